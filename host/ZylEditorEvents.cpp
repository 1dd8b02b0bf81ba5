// The patcher's mouse and key events become calls on the container, with JUCE's modifier flags and
// key codes; whatever changed on screen is refreshed at once through mouse_qelem.
#include "host/VopaEditorContainer.h"

#include "container/EditorContainer.h"
#include "framework/PixelConversion.h"

namespace
{
/** Runs an event on the container under the message lock; what it answers true for is redrawn. */
template <typename Event>
void forward (zyleditor* x, Event&& event)
{
    if (x->container == nullptr)
        return;
    const juce::MessageManagerLock lock;
    if (event (*x->container->getContainer()))
        qelem_set (x->mouse_qelem);
}

using MouseCall = int (EditorContainer::*) (int, int, juce::ModifierKeys);

void forwardMouse (zyleditor* x, t_pt pt, long modifiers, MouseCall call)
{
    forward (x, [&] (EditorContainer& container)
    {
        return (container.*call) (PixelConversion::toPixel (pt.x), PixelConversion::toPixel (pt.y),
                                  VopaEditorContainer::getJuceModifiersFromMaxModifiers (modifiers))
               != 0;
    });
}
} // namespace

void zyleditor_mousedown (zyleditor* x, t_object*, t_pt pt, long modifiers)
{
    forwardMouse (x, pt, modifiers, &EditorContainer::setMouseDown);
}

void zyleditor_mousedrag (zyleditor* x, t_object*, t_pt pt, long modifiers)
{
    forwardMouse (x, pt, modifiers, &EditorContainer::setMouseDrag);
}

void zyleditor_mousedragdelta (zyleditor* x, t_object*, t_pt pt, long modifiers)
{
    forwardMouse (x, pt, modifiers, &EditorContainer::setMouseDragDelta);
}

void zyleditor_mouseenter (zyleditor* x, t_object*, t_pt pt, long modifiers)
{
    forwardMouse (x, pt, modifiers, &EditorContainer::setMouseEnter);
}

void zyleditor_mouseexit (zyleditor* x, t_object*, t_pt pt, long modifiers)
{
    forwardMouse (x, pt, modifiers, &EditorContainer::setMouseExit);
}

void zyleditor_mousemove (zyleditor* x, t_object*, t_pt pt, long modifiers)
{
    forwardMouse (x, pt, modifiers, &EditorContainer::setMouseMove);
}

void zyleditor_mouseup (zyleditor* x, t_object*, t_pt pt, long modifiers)
{
    forwardMouse (x, pt, modifiers, &EditorContainer::setMouseUp);
}

void zyleditor_dblclick (zyleditor* x, t_object*, t_pt pt, long modifiers)
{
    forwardMouse (x, pt, modifiers, &EditorContainer::setMouseDblClick);
}

void zyleditor_mousewheel (zyleditor* x, t_object*, t_pt pt, long modifiers, double dx, double dy)
{
    forward (x, [&] (EditorContainer& container)
    {
        return container.setMouseWheel (PixelConversion::toPixel (pt.x), PixelConversion::toPixel (pt.y),
                                        VopaEditorContainer::getJuceModifiersFromMaxModifiers (modifiers), dx, dy)
               != 0;
    });
}

long zyleditor_key (zyleditor* x, t_object*, long keycode, long modifiers, long textcharacter)
{
    forward (x, [&] (EditorContainer& container)
    {
        return container.setKeyPressed (VopaEditorContainer::getJuceKeyCodeFromMaxKeyCode (keycode), textcharacter,
                                        VopaEditorContainer::getJuceModifiersFromMaxModifiers (modifiers));
    });
    return 0;
}
