/*
 * Brings the pressed view to the front and then sets result to 1; without a view, result keeps its
 * earlier value.
 */
#include "container/LockTool.h"

#include "framework/VopaEditor.h"

LockTool::LockTool (VopaContainer* c, EditorToolListener* l) : EditorTool (c, l, "lock") {}

EditorTool* createLockTool (VopaContainer* c, EditorToolListener* l) { return new LockTool (c, l); }

void LockTool::mouseDown (const juce::MouseEvent& e)
{
    auto* view = viewOf (e);
    if (view == nullptr)
        return;
    front (*view);
    result = 1;
}
