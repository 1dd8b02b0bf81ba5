/*
 * Turns a press, drag and release on a view into a region selection made through listener. The
 * press starts the region and marks the view as selecting, the drag moves the region's end while
 * that mark is set, and the release ends both. Moves, enters, exits and double clicks are only
 * reported, through hover.
 */
#include "container/RegionTool.h"

#include "framework/EditorToolListener.h"
#include "framework/VopaContainer.h"
#include "framework/VopaEditor.h"

RegionTool::RegionTool (VopaContainer* c, EditorToolListener* l) : EditorTool (c, l, "region") {}

EditorTool* createRegionTool (VopaContainer* c, EditorToolListener* l) { return new RegionTool (c, l); }

void RegionTool::hover (const juce::MouseEvent& e, VopaTypes::mouse_interaction kind)
{
    auto* view = viewOf (e);
    if (view == nullptr)
        return;
    // Set before the report, and to 0 where the press and the drag set 1.
    result = 0;
    report (kind, pointerOf (*view, e));
}

void RegionTool::mouseMove (const juce::MouseEvent& e) { hover (e, VopaTypes::mouse_move); }
void RegionTool::mouseEnter (const juce::MouseEvent& e) { hover (e, VopaTypes::mouse_enter); }
void RegionTool::mouseExit (const juce::MouseEvent& e) { hover (e, VopaTypes::mouse_exit); }
void RegionTool::mouseDoubleClick (const juce::MouseEvent& e) { hover (e, VopaTypes::mouse_doubleclick); }

void RegionTool::mouseDown (const juce::MouseEvent& e)
{
    auto* view = viewOf (e);
    if (view == nullptr)
        return;
    front (*view);
    listener->startRegionSelection (pressOf (*view, e).time, shiftHeld (e));
    view->setSelectingRegion (true);
    // The arrows follow the domain axis, which runs up and down in a vertical container.
    showCursor (e, container->isVertical() ? juce::MouseCursor::UpDownResizeCursor : juce::MouseCursor::LeftRightResizeCursor,
                view->getListener());
    container->refresh();
    result = 1;
    report (VopaTypes::mouse_down, pointerOf (*view, e));
}

void RegionTool::mouseDrag (const juce::MouseEvent& e)
{
    auto* view = viewOf (e);
    if (view == nullptr || ! view->isSelectingRegion())
        return;
    // The whole interval is sent again on each step, from press to pointer, so the second time can
    // be the earlier one.
    listener->setRegionSelection (pressOf (*view, e).time, pointerOf (*view, e).time);
    container->refresh();
    result = 1;
    report (VopaTypes::mouse_drag, pointerOf (*view, e));
}

void RegionTool::mouseUp (const juce::MouseEvent& e)
{
    auto* view = viewOf (e);
    if (view == nullptr)
        return;
    // A release without a region under way skips the ending but still refreshes and reports.
    if (view->isSelectingRegion())
    {
        listener->endSelectionRegion();
        view->endSelectingRegion();
        showCursor (e, juce::MouseCursor::NormalCursor, view->getListener());
        result = 1;
    }
    container->refresh();
    report (VopaTypes::mouse_up, pointerOf (*view, e));
}
