// The signal classes of the library: fvec (a float vector, one wave) and fmat (a float matrix, each
// column a wave). Gives them their samples, their "wave" and "multiwave" GUI-interface records and
// their script operations.
#pragma once

#include "zyl_held_insertions.h"
#include "zyl_script.h"

#include <vector>

namespace zyl {

class SignalData;

// Call once from the library's initialisation, after the classes exist. `common` handles what every
// class's script understands (changed, config): the signal classes hand it what they do not know.
void initSignalClasses(const ZylScriptOps& common);

// What the fmat's other records (multibpf) share with the signal records: the samples of an fvec or
// fmat object (null for any other object), the records' lock and unlock words, and a change made
// through a record, told at once outside a bracket opened with the lock word and once the outermost
// bracket closes inside one.
SignalData* signalDataOf(void* object);
void signalRecordLock(void* object, void* client, int flag);
void signalRecordUnlock(void* object, void* client);
// Values written in place (qor_s_other) into rows first .. last are told with their rows; first
// above last for rows not known.
void signalRecordChanged(void* object, t_symbol* change, long first = 1, long last = 0);
// Inside a bracket opened with the lock word, holds the removal of `count` rows from `index` on when
// it lies below every removal held, to apply them all in one pass when the rows are next touched or
// the bracket closes; false, and nothing changed, otherwise (the caller removes at once).
bool signalHoldRowRemoval(void* object, long long index, long long count);

// Rows added through a record inside a bracket, held by its holder until the rows are next touched
// otherwise or the bracket closes, then inserted in one pass.
struct HeldRows {
    HeldInsertions places;
    std::vector<float> values;  // a row of values an id, one a column
    int function = -1;          // the function whose times place them
    int unordered = -1;         // a function found out of time order in this bracket
};
// For the thread inside a bracket opened with the lock word: its held rows, the held removals applied
// first; null for any other thread or object. signalStoredData: the rows as stored, without the held
// ones (null likewise).
HeldRows* signalHeldRows(void* object);
SignalData* signalStoredData(void* object);

}  // namespace zyl
