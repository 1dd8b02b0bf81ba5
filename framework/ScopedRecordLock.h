#pragma once
// Holds a GUI-interface record's lock on one object for a scope, so that every path out of a bracket
// releases it. The lock is re-entrant for the holding thread; a missing record or word locks nothing.
#include "framework/VopaGuiInterface.h"

class ScopedRecordLock
{
public:
    ScopedRecordLock (_vopa_guiInterface* r, void* o, void* c, int flag = 0) : record (r), object (o), client (c)
    {
        if (record != nullptr && record->lock != nullptr)
            record->lock (object, client, flag);
    }

    ~ScopedRecordLock()
    {
        if (record != nullptr && record->unlock != nullptr)
            record->unlock (object, client);
    }

    ScopedRecordLock (const ScopedRecordLock&) = delete;
    ScopedRecordLock& operator= (const ScopedRecordLock&) = delete;

private:
    _vopa_guiInterface* record;
    void* object;
    void* client;
};
