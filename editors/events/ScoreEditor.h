#pragma once
// The score view: notes (onset, pitch 0 to 127, duration) on the shared time axis, shown as a piano
// roll (3 pixels a semitone) or on treble and bass staves (4 pixels a diatonic step, with sharps and
// flats). Notes are read and written only through the score record, by index or by event as the
// record chooses. The pitch axis is perpendicular to the time axis: upwards in the horizontal
// orientation, to the right in the vertical one.
//
// ScoreEditor.cpp: the model, settings, bounds and mappings. ScoreEditorPainting.cpp: the drawing.
// ScoreEditorEditing.cpp: the selection, the edits and their reports. ScoreEditorInput.cpp: the mouse
// gestures and the keys.
#include "editors/events/ScoreGuiInterface.h"
#include "editors/events/ScorePitchScale.h"
#include "framework/VopaEditor.h"

#include <functional>

class EditorReport;

class ScoreEditor : public VopaEditor
{
public:
    ScoreEditor (void* object, void* client, _vopaGuiInterfaceScore* record, VopaContainer* container,
                 VopaEditorListener* listener);
    ~ScoreEditor() override;

    using VopaEditor::getSelection;
    using VopaEditor::initOriginalLength;
    using VopaEditor::init_v_range;
    using VopaEditor::objectChanged;
    using VopaEditor::setSelection;

    //==============================================================================================
    // Fields.

    /** The stave colour at alpha 0.2: grey staves, semitone lines, the middle-C line. */
    juce::Colour staveLightColour;
    /** Not owned. */
    _vopaGuiInterfaceScore* scoreInterface = nullptr;
    /** The selection of each addressing, in the order the notes were selected, each note once. */
    juce::Array<void*> selectedEvents;
    juce::Array<int> selectedIndexes;
    /** The rubber band, never of negative size. */
    juce::Rectangle<int> selectionRect;
    /** The displacement of the move or duration drag under way; at most one is not 0. */
    int dragDeltaX = 0, dragDeltaY = 0;
    /** The move drag's axis is fixed: at its first step, for the rest of the drag. */
    bool dragAxisChosen = false;
    /** That axis: 1 along x, 0 along y, -1 not yet chosen. */
    int dragAlongX = -1;
    /** The drag under way changes durations rather than moving notes. */
    bool changingDuration = false;
    int shape = ScorePitchScale::pianoroll;
    /** The pitch bounds follow the notes. */
    bool boundsToContent = false;
    /** The background of each shape, the component's size. */
    juce::Image stavesImage, pianorollImage;

    //==============================================================================================
    // The model (ScoreEditor.cpp).

    _vopa_guiInterface* getInterface() override;
    void replaceObject (void* newObject, _vopa_guiInterface* record) override;
    void objectChanged (VopaTypes::change_type change) override;
    void objectChanged (VopaTypes::change_type change, int first, int second) override;
    /** Notes by index let go of the selection and the drag under way. Events are followed through
        changes that free none; a removal or a replace may free the address of a held one for a new
        note, so they are let go of then too. */
    bool dropHeldElements (VopaTypes::change_type change) override;
    void initOriginalLength (bool lock, void* objectToMeasure, double* length, double* hMin) override;
    /** Nothing: the view's bounds are pitches, not values of the data. */
    void init_v_range (bool, void*, double*, double*) override {}

    /** "staves" or "pianoroll", exactly; false for any other word or the shape in force. */
    bool setShape (juce::String newShape) override;
    juce::String getShape() override;
    void setViewAutoBounds (VopaTypes::autobounds_mode mode) override;
    void setViewBoundsToContent() override;
    void setViewBoundsDefault() override;
    /** The notes' highest pitch raised to the top of its band, the lowest lowered to the bottom of its
        band (by the current shape). */
    int getMaximumPitchInScore();
    int getMinimumPitchInScore();

    bool isOpaque() override { return true; }
    juce::String getConfigAsString() override;
    void backgroundColorChanged() override;
    void foregroundColorChanged() override;
    void setStaveColor (juce::Colour colour) override;
    void resized() override;

    /** Time to pixels along the time axis, pitch to pixels along the pitch axis. */
    int editorGetX (double v) override;
    int editorGetY (double v) override;
    /** The inverses: horizontally the time at x and the pitch at y (not clamped), vertically the pitch
        at x (clamped to the view's bounds) and the time at y. */
    double editorGetInvX (float x);
    double getInvY (float y);
    /** What the tools read and report under the pointer: the pitch the view draws there, not the
        bounds spread over the view. */
    double editorGetInvX (double x) override { return editorGetInvX ((float) x); }
    double editorGetInvY (double y) override { return getInvY ((float) y); }


    //==============================================================================================
    // Drawing (ScoreEditorPainting.cpp).

    void paint (juce::Graphics& g) override;
    void paintEditorBackground (juce::Graphics& g) override;
    void paintEditorForeground (juce::Graphics& g, void* objectToPaint) override;
    /** The range-ruler strip: the staves with clefs, or a keyboard. */
    void drawInfoBackground (juce::Graphics& g) override;

    void createAndDrawStavesBackgroundImages();
    void createAndDrawPianorollBackgroundImages();
    void drawStavesBackground (juce::Graphics& g);
    void drawPianorollBackground (juce::Graphics& g);
    void drawStavesInfoBackground (juce::Graphics& g);
    void drawPianorollInfoBackground (juce::Graphics& g);
    /** Staff k's lines from start to end along the time axis (with its bars in the strip). */
    void drawGrayStaff (juce::Graphics& g, int k, int start, int end, double shift, bool withBars);
    void drawBlackStaff (juce::Graphics& g, int k, int start, int end, double shift, bool bassClef,
                         bool withClefAndBars);
    void drawScoreAsVector (juce::Graphics& g, void* objectToPaint);
    void drawScoreAsList (juce::Graphics& g, void* objectToPaint);
    /** The notes near the visible time span. */
    int getFirstVisibleIndex (void* objectToPaint);
    int getLastVisibleIndex (void* objectToPaint);
    void* getFirstVisibleEvent (void* objectToPaint, double* onset, double* pitch, double* duration);
    void* getNextAfterLastVisibleEvent (void* objectToPaint);
    /** The outlines of the selected notes during a move or a duration drag. */
    void scoreDrawSelection (juce::Graphics& g);
    void scoreDrawSelectedDurationChange (juce::Graphics& g);

    //==============================================================================================
    // Selection, edits and reports (ScoreEditorEditing.cpp).

    juce::Array<int> getSelection() override;
    int getHeldSelectionCount() override { return isIndexed() ? selectedIndexes.size() : selectedEvents.size(); }
    void setSelection (juce::Array<int> entries, bool asRanges) override;
    juce::Rectangle<double> getSelectionBounds() override;
    void editorDeselectAll() override;
    void editorSelectAll() override;
    /** The delete keys' edit; expects the record's lock held. */
    void deleteViewSelection() override;
    /** Moves the selection by pixels: in time along the time axis, else in pitch; expects the lock. */
    void scoreMoveSelection (int dx, int dy);
    /** Moves the selection's ends by pixels (durations at least 1); expects the lock. */
    void scoreChangeDurationForSelection (int delta);
    /** Semitones, held within the view's bounds; expects the lock. */
    void scoreIncrementPitchInSelection (int step);
    /** Pixels at the current zoom, durations whole and at least 10; expects the lock. */
    void scoreIncrementDurationInSelection (int step);
    /** A command-click: a note of duration 100 at the pointer, selected; the drag that follows moves it. */
    void addToLocation (int x, int y, bool keepSelection) override;

    void scoreIndexSelect (int index);
    void scoreSelect (void* event);
    void scoreSelectInsert (int position, void* event);

    //==============================================================================================
    // Mouse gestures and keys (ScoreEditorInput.cpp).

    void startDragging (int x, int y, int dx, int dy, bool shift, bool alt) override;
    void setSelectionRect (int x, int y, int w, int h) override;
    void dragSelection (int x, int y, int dx, int dy, bool shift, bool alt) override;
    void endSelecting() override;
    void endMovingSelection() override;
    void endSelectingRegion() override;
    /** A command-alt press: on a note, a duration drag of the selection; elsewhere a new note whose
        end the drag then pulls. */
    void commandAltInteraction (int x, int y, bool keepSelection) override;
    /** Adds the notes of the visible range inside the rectangle to the selection. */
    void scoreSelectInRect (juce::Rectangle<int> r);
    /** The first note whose box (2 pixels around its bar) holds the point: -1 or null when none. */
    int scoreGetIndexAt (void* objectToSearch, int x, int y);
    void* scoreGetEventAt (void* objectToSearch, int x, int y);
    bool keyPressed (const juce::KeyPress& key) override;
    bool keyStateChanged (bool) override { return false; }

private:
    /** The shortest note a drag of its end leaves. */
    static constexpr double shortestDraggedDuration = 1.0;

    bool isIndexed();

    struct NoteValues
    {
        double onset = 0.0, pitch = 0.0, duration = 0.0;
    };
    /** A note as the record names it: by index (event null) or by event (index -1). */
    struct NoteRef
    {
        int index = -1;
        void* event = nullptr;
        bool isValid() const { return index >= 0 || event != nullptr; }
    };
    using NoteVisitor = std::function<void (const NoteValues&, NoteRef)>;

    NoteValues readNote (void* objectToRead, int index);
    NoteValues readEvent (void* objectToRead, void* event);
    NoteValues read (NoteRef ref);
    int getScoreSize (void* objectToRead);

    /** Time and pitch along their axes, whichever screen axis each runs along. */
    int timePixel (double t) { return domainPixel (t); }
    int pitchPixel (double p) { return valuePixel (p); }
    /** The time and the pitch read at a pixel of their axes: the horizontal time unrounded, the
        vertical time cut to a whole number; the pitch whole and within the view's bounds. */
    double timeAt (int pixel);
    double pitchAt (int pixel);
    /** The time a move of the given pixels along the time axis spans (see domainDistance), as this
        view's time axis maps it. */
    double timeDistance (int pixels);
    /** A y coordinate read: cut to a whole number, and held within the view's bounds horizontally. */
    double readY (int y);
    double withinViewBounds (double pitch);
    /** Whether the point lies within 2 pixels of the note's bar, ends included. */
    bool noteBoxContains (const NoteValues& n, int x, int y);
    /** The note under the point in the record's addressing; invalid when none. */
    NoteRef noteAt (int x, int y);

    bool isSelected (NoteRef ref);
    void select (NoteRef ref);
    void deselect (NoteRef ref);
    /** The note's index, or its event's position counted from the first. */
    int positionOf (NoteRef ref);
    /** Drops selected events that are no longer in the score and indexes past its end, so that no
        stale entry reaches the record. Takes the lock for its walk. */
    void pruneSelection();
    bool selectionIsEmpty();
    /** The position of an event, counted from the first; the number of events when it is not met. */
    int getPositionOfEvent (void* event);
    /** Every event of the object, in order. */
    juce::Array<void*> getAllEvents();
    /** The positions of the events as they stand now, found in one walk; the number of events for
        one that is not met. */
    std::function<int (void*)> positionsOfEvents();
    /** The notes' lowest and highest pitch cut to whole numbers; false for an empty score. */
    bool getPitchRangeInScore (int& low, int& high);
    void applyContentBounds();
    void sendReport (const EditorReport& report);

    /** The notes near the visible time span, as drawing and the rubber band visit them. */
    void forEachVisibleIndex (void* objectToVisit, const NoteVisitor& visit);
    void forEachVisibleEvent (void* objectToVisit, const NoteVisitor& visit);
    /** The selected notes in selection order, last first in indexed mode when asked (as the moves
        visit them). */
    void forEachSelected (bool lastFirstWhenIndexed, const std::function<void (NoteRef)>& visit);

    void drawNote (juce::Graphics& g, const NoteValues& n, bool selected);
    /** Keeps the shape's image at the view's size, cleared, and draws that shape's background into it. */
    void createAndDrawShapeImage (juce::Image& image, void (ScoreEditor::*drawBackground) (juce::Graphics&));
    void drawStaffItems (juce::Graphics& g, int start, int end, bool inStrip);
    void drawLineAcrossTime (juce::Graphics& g, int row, int start, int end);
    void drawBarAlongPitch (juce::Graphics& g, int at, int row1, int row2);
    void drawMiddleCLine (juce::Graphics& g, int start, int end, double shift, bool withBars);
    juce::Colour stripBackground();

    /** The arrow keys' navigation: the note after the selection's last or before its first, instead
        of the selection or, with shift, added to it. */
    void selectNeighbour (bool next, bool shift);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScoreEditor)
};

/** The view for a "score" record; owned by the caller. */
VopaEditor* createScoreEditor (void* object, void* client, _vopaGuiInterfaceScore* record, VopaContainer* container,
                               VopaEditorListener* listener);
