// Making the component tree visible: it is rendered into an off-screen image, the container's own
// cache, whose pixels the host draws through a surface, without a copy; the paint method fits the
// tree to the box first.
#include "host/VopaEditorContainer.h"

#include "framework/PixelConversion.h"

#include <algorithm>

namespace
{
/** A larger tree is not rendered: no patcher view shows a picture that large, and its image would
    take more memory than a box should. */
constexpr double maxImagePixels = 4096.0 * 4096.0;
/** Nor a tree wider or higher than this. */
constexpr int maxImageSide = 32767;

bool renderable (const juce::Rectangle<int>& area)
{
    return area.getWidth() <= maxImageSide && area.getHeight() <= maxImageSide
           && (double) area.getWidth() * (double) area.getHeight() <= maxImagePixels;
}

void attachToView (zyleditor* x, t_object* view)
{
    if (linklist_objptr2index (x->patcher_views, view) >= 0)
        return;
    object_attach_byptr (x, view);
    linklist_append (x->patcher_views, view);
}
} // namespace

void zyleditor_update_offscreen (zyleditor* x)
{
    VopaEditorContainer* component = x->container;
    if (component == nullptr)
        return;
    const int w = component->getWidth(), h = component->getHeight();
    if (w <= 0 || h <= 0 || ! renderable (component->getLocalBounds()))
        return;
    if (critical_tryenter (x->critical) != 0)
        return;
    {
        const juce::MessageManagerLock lock;
        // The surface wraps the image's own pixels, which stay where they are until the image is
        // made again at another size; the record's reference keeps them while the surface lives.
        const juce::Image picture = component->renderPicture();
        if (picture.isValid())
        {
            x->image = picture;
            x->picture_outdated = 0;
            const juce::Image::BitmapData pixels (x->image, juce::Image::BitmapData::readOnly);
            t_jsurface* previous = x->surface;
            x->surface = jgraphics_image_surface_create_for_data (pixels.data, JGRAPHICS_FORMAT_ARGB32, w, h,
                                                                  pixels.lineStride, nullptr, nullptr);
            if (previous != nullptr)
                jgraphics_surface_destroy (previous);
        }
    }
    critical_exit (x->critical);
}

void zyleditor_paint (zyleditor* x, t_object* view)
{
    if (x->container == nullptr)
        return;
    auto* g = (t_jgraphics*) patcherview_get_jgraphics (view);
    attachToView (x, view);
    if (! x->box_registered)
    {
        object_attach_byptr_register (x, x, _sym_box);
        x->box_registered = 1;
    }
    if (x->windresize != 0 && x->window_margins[0] == 0)
        zyleditor_resize_with_window (x, (int) x->windresize);

    t_rect rect {};
    jbox_get_rect_for_view (&x->header.box.b_ob, view, &rect);
    zyleditor_rebounds_container (x, view);
    if (x->picture_outdated != 0)
        zyleditor_update_offscreen (x);

    if (critical_tryenter (x->critical) != 0)
        return;
    // The picture in from the box's corner, at its own size and within the border.
    if (x->surface != nullptr)
    {
        const double w = jgraphics_image_surface_get_width (x->surface);
        const double h = jgraphics_image_surface_get_height (x->surface);
        const double inset = zyleditor_picture_inset;
        jgraphics_image_surface_draw (g, x->surface, t_rect { 0, 0, w, h },
                                      t_rect { inset, inset, rect.width - 2 * inset, rect.height - 2 * inset });
    }
    t_jrgba grey { 0.5, 0.5, 0.5, 1.0 };
    jgraphics_set_source_jrgba (g, &grey);
    jgraphics_rectangle (g, 0, 0, rect.width, rect.height);
    jgraphics_stroke (g);
    critical_exit (x->critical);
}

void zyleditor_rebounds_container (zyleditor* x, t_object* view)
{
    t_rect rect {};
    jbox_get_rect_for_view (&x->header.box.b_ob, view, &rect);
    using PixelConversion::toPixel;
    // JUCE keeps a negative size as 0; asking for 0 keeps a box with no area from refitting at every paint.
    const double inset = zyleditor_picture_inset;
    const juce::Rectangle<int> wanted (toPixel (rect.x + inset), toPixel (rect.y + inset),
                                       std::max (0, toPixel (rect.width - 2 * inset)),
                                       std::max (0, toPixel (rect.height - 2 * inset)));
    // A box too large to render keeps its tree at the last size: the chrome makes pictures at its own
    // size as it is laid out.
    if (wanted == x->container->getBounds() || ! renderable (wanted))
        return;
    {
        const juce::MessageManagerLock lock;
        x->container->setBounds (wanted);
    }
    x->picture_outdated = 1;
    clock_unset (x->rebounds_clock);
    clock_fdelay (x->rebounds_clock, 250);
}

void reboundsClockCallback (zyleditor* x)
{
    if (x->container == nullptr)
        return;
    // No data changed: told as a change of values, a view would measure its data again.
    x->size_changed = 1;
    x->data_changed = 1;
    x->refresh_pending = 1;
}
