#pragma once
// Selection changes exchanged between an editor and its inspector or small container, by element
// index or by event pointer. The arrays are copies owned by the callee.
#include <juce_core/juce_core.h>

class VopaEditorSelectionListener
{
public:
    virtual ~VopaEditorSelectionListener() = default;

    virtual void selectionByIndexChanged (int index, juce::Array<int> indices) = 0;
    virtual void selectionByEventChanged (int index, juce::Array<void*> events) = 0;
};
