/*
 * Gives mouse tools their shared groundwork: it turns pixels into domain values and passes effects
 * on to three receivers, namely the container, its tool face and the host listener. The host
 * listener is fetched from the container at each use and may be null, which silently drops the
 * report. The container and the tool face are used unchecked, so both must be set and outlive the
 * tool.
 */
#include "container/EditorTool.h"

#include "chrome/HostModifiers.h"
#include "framework/EditorToolListener.h"
#include "framework/VopaContainer.h"
#include "framework/VopaEditor.h"

EditorTool::EditorTool (VopaContainer* containerToUse, EditorToolListener* listenerToUse, const juce::String& toolName)
    : listener (listenerToUse), name (toolName), container (containerToUse)
{
}

VopaEditor* EditorTool::viewOf (const juce::MouseEvent& e)
{
    return dynamic_cast<VopaEditor*> (e.eventComponent);
}

EditorTool::DomainPoint EditorTool::pointAt (VopaEditor& view, int x, int y) const
{
    // In a vertical container the domain runs along y: a pixel at x 10, y 200 takes its time from
    // 200 and its value from 10.
    if (container->isVertical())
        return { view.editorGetInvY ((double) y), view.editorGetInvX ((double) x) };
    return { view.editorGetInvX ((double) x), view.editorGetInvY ((double) y) };
}

int EditorTool::alongDomain (int x, int y) const
{
    return container->isVertical() ? y : x;
}

void EditorTool::front (VopaEditor& view)
{
    container->setForemost (container->getIndexOfView (&view));
}

void EditorTool::report (VopaTypes::mouse_interaction kind, DomainPoint at)
{
    if (auto* host = container->getVopaListener())
        host->outputMouse (kind, at.time, at.value);
}

void EditorTool::showCursor (const juce::MouseEvent& e, juce::MouseCursor::StandardCursorType type, VopaEditorListener* to)
{
    e.eventComponent->setMouseCursor (type);
    // Without a listener the component's own cursor still changes.
    if (to != nullptr)
        to->cursorChanged (type);
}

void EditorTool::hideCursor()
{
    listener->setCursorSelected (false);
    listener->setCursorVisible (0);
    if (auto* host = container->getVopaListener())
    {
        // The count passed on must match this array's length. Without a host the cursor is hidden
        // all the same.
        EditorAtom atoms[] = { EditorAtom::fromText ("cursor"), EditorAtom::fromText ("visible"), EditorAtom::fromInteger (0) };
        host->outputAtoms (3, atoms);
    }
}

void EditorTool::takeKeyboardFocus (const juce::MouseEvent& e)
{
    if (e.eventComponent->isShowing())
        e.eventComponent->grabKeyboardFocus();
}

bool EditorTool::shiftHeld (const juce::MouseEvent& e) { return HostModifiers::anyHeld (e.mods, HostModifiers::shift); }
bool EditorTool::altHeld (const juce::MouseEvent& e) { return HostModifiers::anyHeld (e.mods, HostModifiers::alt); }
bool EditorTool::commandHeld (const juce::MouseEvent& e) { return HostModifiers::anyHeld (e.mods, HostModifiers::command); }
bool EditorTool::isPopup (const juce::MouseEvent& e) { return HostModifiers::anyHeld (e.mods, HostModifiers::popup); }
