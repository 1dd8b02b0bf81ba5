#pragma once
// The score record: the words after the common header through which the score view reads and writes
// a score's notes. A note has an onset (a time on the domain axis), a pitch (semitones, 0 to 127) and
// a duration. The record chooses once how notes are named: by index (their position in onset order)
// or by event (an opaque note address); a word that takes both gets (null, index) or (event, -1).
// The three outputs of the reading words are always onset, pitch, duration.
#include "framework/VopaGuiInterface.h"

extern "C"
{
    /** Non-zero: notes are named by index. Takes no argument at all: the answer is the record's. */
    typedef int (*vopa_score_isVector_fn)();
    typedef int (*vopa_score_getSize_fn) (void* object, void* client);
    /** The end time of the score. */
    typedef double (*vopa_score_getLength_fn) (void* object, void* client);
    typedef void (*vopa_score_setValue_fn) (void* object, void* client, void* event, int index, double value);
    typedef void (*vopa_score_removeNote_fn) (void* object, void* client, void* event, int index);
    /** Null when the score is empty. */
    typedef void* (*vopa_score_getFirstEvent_fn) (void* object, void* client, double* onset, double* pitch,
                                                  double* duration);
    /** The next (previous) event with its values, null past the end. */
    typedef void* (*vopa_score_stepEvent_fn) (void* object, void* client, void* event, double* onset,
                                              double* pitch, double* duration);
    typedef void (*vopa_score_getEvent_fn) (void* object, void* client, void* event, double* onset, double* pitch,
                                            double* duration);
    typedef void (*vopa_score_getNote_fn) (void* object, void* client, int index, double* onset, double* pitch,
                                           double* duration);
    /** Takes the pitch twice, as an integer and as a double of the same whole number; writes the new
        note's index and answers its event. */
    typedef void* (*vopa_score_addNote_fn) (void* object, void* client, int* index, int intPitch, double onset,
                                            double pitch, double duration);

    struct _vopaGuiInterfaceScore
    {
        _vopa_guiInterface header;
        vopa_score_isVector_fn isVector;
        vopa_score_getSize_fn getSize;
        vopa_score_getLength_fn getLength;
        vopa_score_setValue_fn setOnset;
        vopa_score_setValue_fn setDuration;
        vopa_score_removeNote_fn removeNote;
        vopa_score_getFirstEvent_fn getFirstEvent;
        vopa_score_stepEvent_fn getNextEvent;
        vopa_score_stepEvent_fn getPreviousEvent;
        vopa_score_getEvent_fn getEvent;
        vopa_score_getNote_fn getNote;
        vopa_score_addNote_fn addNote;
        vopa_score_setValue_fn setPitch;
    };
}

static_assert (offsetof (_vopaGuiInterfaceScore, isVector) == 80, "score record layout");
static_assert (offsetof (_vopaGuiInterfaceScore, getSize) == 88, "score record layout");
static_assert (offsetof (_vopaGuiInterfaceScore, getLength) == 96, "score record layout");
static_assert (offsetof (_vopaGuiInterfaceScore, setOnset) == 104, "score record layout");
static_assert (offsetof (_vopaGuiInterfaceScore, setDuration) == 112, "score record layout");
static_assert (offsetof (_vopaGuiInterfaceScore, removeNote) == 120, "score record layout");
static_assert (offsetof (_vopaGuiInterfaceScore, getFirstEvent) == 128, "score record layout");
static_assert (offsetof (_vopaGuiInterfaceScore, getNextEvent) == 136, "score record layout");
static_assert (offsetof (_vopaGuiInterfaceScore, getPreviousEvent) == 144, "score record layout");
static_assert (offsetof (_vopaGuiInterfaceScore, getEvent) == 152, "score record layout");
static_assert (offsetof (_vopaGuiInterfaceScore, getNote) == 160, "score record layout");
static_assert (offsetof (_vopaGuiInterfaceScore, addNote) == 168, "score record layout");
static_assert (offsetof (_vopaGuiInterfaceScore, setPitch) == 176, "score record layout");
