// The patcher's mouse and key events become calls on the container, with JUCE's modifier flags and
// key codes; whatever changed on screen is refreshed at once through mouse_qelem.
#include "host/VopaEditorContainer.h"

#include "container/EditorContainer.h"
#include "framework/PixelConversion.h"

namespace
{
using MouseCall = int (EditorContainer::*) (int, int, juce::ModifierKeys);

void forwardMouse (zyleditor* x, t_pt pt, long modifiers, MouseCall call)
{
    if (x->container == nullptr)
        return;
    const juce::MessageManagerLock lock;
    EditorContainer& container = *x->container->getContainer();
    if ((container.*call) (PixelConversion::toPixel (pt.x), PixelConversion::toPixel (pt.y),
                           VopaEditorContainer::getJuceModifiersFromMaxModifiers (modifiers))
        != 0)
        qelem_set (x->mouse_qelem);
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
    if (x->container == nullptr)
        return;
    const juce::MessageManagerLock lock;
    if (x->container->getContainer()->setMouseWheel (PixelConversion::toPixel (pt.x), PixelConversion::toPixel (pt.y),
                                                     VopaEditorContainer::getJuceModifiersFromMaxModifiers (modifiers),
                                                     dx, dy)
        != 0)
        qelem_set (x->mouse_qelem);
}

long zyleditor_key (zyleditor* x, t_object*, long keycode, long modifiers, long textcharacter)
{
    if (x->container == nullptr)
        return 0;
    const juce::MessageManagerLock lock;
    if (x->container->getContainer()->setKeyPressed (VopaEditorContainer::getJuceKeyCodeFromMaxKeyCode (keycode),
                                                     textcharacter,
                                                     VopaEditorContainer::getJuceModifiersFromMaxModifiers (modifiers)))
        qelem_set (x->mouse_qelem);
    return 0;
}
