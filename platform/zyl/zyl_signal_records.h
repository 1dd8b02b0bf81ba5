// The signal classes of the library: fvec (a float vector, one wave) and fmat (a float matrix, each
// column a wave). Gives them their samples, their "wave" and "multiwave" GUI-interface records and
// their script operations.
#pragma once

#include "zyl_script.h"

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

}  // namespace zyl
