// The patcher's mouse and key events become calls on the container, with JUCE's modifier flags and
// key codes, and points moved into the picture's own pixels; whatever changed on screen is refreshed
// at once through mouse_qelem.
#include "host/VopaEditorContainer.h"

#include "container/EditorContainer.h"
#include "framework/PixelConversion.h"

#include <cmath>

namespace
{
/** Runs an event on the container under the message lock; what it answers true for is redrawn. */
template <typename Event>
void forward (zyleditor* x, Event&& event)
{
    if (x->container == nullptr)
        return;
    zyleditor_take_changes (x);
    const juce::MessageManagerLock lock;
    const int handling = x->handling_event;
    x->handling_event = 1;
    const bool changed = event (*x->container->getContainer());
    x->handling_event = handling;
    if (changed)
        qelem_set (x->mouse_qelem);
}

using MouseCall = int (EditorContainer::*) (int, int, juce::ModifierKeys);

/** A point in the box as a pixel of the picture, which is drawn in from the box's corner: the box's
    pixel (the point truncated), moved by the inset. */
juce::Point<int> picturePixel (t_pt pt)
{
    return { PixelConversion::toPixel (std::trunc (pt.x) - zyleditor_picture_inset),
             PixelConversion::toPixel (std::trunc (pt.y) - zyleditor_picture_inset) };
}

/** Forwards a point as it is: the picture's pixel for a point, the distance moved for a drag delta. */
void forwardMouse (zyleditor* x, juce::Point<int> pixel, long modifiers, MouseCall call)
{
    forward (x, [&] (EditorContainer& container)
    {
        return (container.*call) (pixel.x, pixel.y, VopaEditorContainer::getJuceModifiersFromMaxModifiers (modifiers))
               != 0;
    });
}

void forwardMouse (zyleditor* x, t_pt pt, long modifiers, MouseCall call)
{
    forwardMouse (x, picturePixel (pt), modifiers, call);
}
} // namespace

void zyleditor_mousedown (zyleditor* x, t_object*, t_pt pt, long modifiers)
{
    // A gesture that ended without a release still held the domain.
    zyleditor_release_domain (x);
    forwardMouse (x, pt, modifiers, &EditorContainer::setMouseDown);
}

void zyleditor_mousedrag (zyleditor* x, t_object*, t_pt pt, long modifiers)
{
    forwardMouse (x, pt, modifiers, &EditorContainer::setMouseDrag);
}

void zyleditor_mousedragdelta (zyleditor* x, t_object*, t_pt pt, long modifiers)
{
    // A distance, not a place: nothing to move it by.
    const juce::Point<int> distance (PixelConversion::toPixel (pt.x), PixelConversion::toPixel (pt.y));
    forwardMouse (x, distance, modifiers, &EditorContainer::setMouseDragDelta);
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
    zyleditor_release_domain (x);
}

void zyleditor_dblclick (zyleditor* x, t_object*, t_pt pt, long modifiers)
{
    forwardMouse (x, pt, modifiers, &EditorContainer::setMouseDblClick);
}

void zyleditor_mousewheel (zyleditor* x, t_object*, t_pt pt, long modifiers, double dx, double dy)
{
    forward (x, [&] (EditorContainer& container)
    {
        const auto pixel = picturePixel (pt);
        return container.setMouseWheel (pixel.x, pixel.y, VopaEditorContainer::getJuceModifiersFromMaxModifiers (modifiers),
                                        dx, dy)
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
