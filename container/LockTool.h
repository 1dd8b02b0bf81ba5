#pragma once
// The lock tool: a press makes the view foremost and nothing else, so no data can change.
#include "container/EditorTool.h"

class LockTool : public EditorTool
{
public:
    LockTool (VopaContainer* container, EditorToolListener* listener);

    void mouseDown (const juce::MouseEvent& e) override;
};
