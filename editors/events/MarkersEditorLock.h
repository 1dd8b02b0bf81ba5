#pragma once
// The record's lock on a markers view's own object, for a scope. The flag is 0 but for the two edits
// that pass 1 (the host's delete lists, the keys that move or stretch toward earlier times).
#include "editors/events/MarkersEditor.h"
#include "framework/ScopedRecordLock.h"

class MarkersEditor::Lock : public ScopedRecordLock
{
public:
    explicit Lock (MarkersEditor& editor, int flag = 0)
        : ScopedRecordLock (editor.getInterface(), editor.object, editor.client, flag)
    {
    }
};
