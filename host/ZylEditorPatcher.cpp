// What the box hears from its patcher: its own changes and freeing, and those of the patcher views
// that show it; and keeping its size in step with its patcher window.
#include "host/VopaEditorContainer.h"

#include "framework/PixelConversion.h"

#include <algorithm>

namespace
{
/** The window's width and height, read from a patcher view's "rect". */
bool windowSize (t_object* view, t_atom_long& width, t_atom_long& height)
{
    // Starting with a zero count and a null pointer asks the attribute getter to allocate the
    // atoms, which this function then has to free.
    long argc = 0;
    t_atom* argv = nullptr;
    // Four atoms are required because width and height are the third and fourth of the rectangle.
    // On failure the caller's width and height keep their values.
    const bool ok = view != nullptr && object_attr_getvalueof (view, _sym_rect, &argc, &argv) == MAX_ERR_NONE
                    && argc >= 4;
    if (ok)
    {
        width = atom_getlong (&argv[2]);
        height = atom_getlong (&argv[3]);
    }
    sysmem_freeptr (argv);
    return ok;
}

// The distance from the box's far edge to the window's edge. A window 800 wide with a box at 100
// that is 300 wide gives 400; a box reaching past the edge gives a negative margin.
int margin (t_atom_long windowEdge, double start, double extent)
{
    return PixelConversion::toPixel ((double) windowEdge - (start + extent));
}

/** The size that keeps the margins: never below 10 by 10. */
void followWindow (zyleditor* x, t_object* view)
{
    t_atom_long width = 0, height = 0;
    if (! windowSize (view, width, height))
        return;
    t_object* box = &x->header.box.b_ob;
    // The reverse of margin(): the position stays and the extent takes up the change. With a right
    // margin of 400 and a box at 100, a window widened from 800 to 1000 makes the box 500 wide
    // instead of 300.
    auto fit = [&] (t_rect& r, int rightMargin, int bottomMargin)
    {
        r.width = std::max (10, PixelConversion::toPixel ((double) width - rightMargin - r.x));
        r.height = std::max (10, PixelConversion::toPixel ((double) height - bottomMargin - r.y));
    };
    // Both from the margins as they were: setting the patching rectangle measures them again, from
    // a presentation rectangle that has not followed the window yet.
    t_rect patching {}, presentation {};
    jbox_get_patching_rect (box, &patching);
    jbox_get_presentation_rect (box, &presentation);
    // Margins 0 and 1 are right and bottom for the patching rectangle, 2 and 3 the same for the
    // presentation rectangle, as zyleditor_resize_with_window stores them.
    fit (patching, x->window_margins[0], x->window_margins[1]);
    fit (presentation, x->window_margins[2], x->window_margins[3]);
    jbox_set_patching_rect (box, &patching);
    jbox_set_presentation_rect (box, &presentation);
}

// Gives null when every view is locked or none is listed; zyleditor_notify then leaves bounds and
// margins as they are.
t_object* firstUnlockedView (zyleditor* x)
{
    for (long i = 0; i < (long) linklist_getsize (x->patcher_views); ++i)
    {
        auto* view = static_cast<t_object*> (linklist_getindex (x->patcher_views, i));
        if (! patcherview_get_locked (view))
            return view;
    }
    return nullptr;
}
} // namespace

// Stores the setting and measures the margins followWindow will keep. It also runs again from
// zyleditor_notify when the box is moved or resized in an unlocked view, so the margins follow the
// user's edits.
void zyleditor_resize_with_window (zyleditor* x, int on)
{
    x->windresize = on;
    int margins[4] = { 0, 0, 0, 0 };
    t_object* patcher = nullptr;
    t_atom_long width = 0, height = 0;
    if (on == 1 && object_obex_lookup (x, gensym ("#P"), &patcher) == MAX_ERR_NONE
        && windowSize (jpatcher_get_firstview (patcher), width, height))
    {
        t_object* box = &x->header.box.b_ob;
        t_rect p {}, q {};
        jbox_get_patching_rect (box, &p);
        jbox_get_presentation_rect (box, &q);
        margins[0] = margin (width, p.x, p.width);
        margins[1] = margin (height, p.y, p.height);
        margins[2] = margin (width, q.x, q.width);
        margins[3] = margin (height, q.y, q.height);
    }
    // All four are replaced together: when the patcher or its window cannot be read, the stored
    // margins become zero instead of keeping old values.
    std::copy (margins, margins + 4, x->window_margins);
}

t_max_err zyleditor_notify (zyleditor* x, t_symbol* s, t_symbol* msg, void* sender, void* data)
{
    // With no container the box only passes the notification on to jbox_notify, which gets every
    // message in either case.
    if (x->container != nullptr)
    {
        if (msg == _sym_attr_modified)
        {
            auto* name = static_cast<t_symbol*> (object_method (data, _sym_getname));
            if (name == _sym_patching_rect || name == _sym_presentation_rect)
            {
                if (t_object* view = firstUnlockedView (x))
                {
                    zyleditor_rebounds_container (x, view);
                    zyleditor_resize_with_window (x, (int) x->windresize);
                }
            }
            else if (name == _sym_rect && x->windresize != 0)
                followWindow (x, static_cast<t_object*> (sender));
        }
        else if (msg == _sym_free)
        {
            // The box's own freeing: pending work is dropped and the clock stopped, so that no
            // further tick asks for a refresh.
            if (sender == x)
            {
                x->refresh_pending = 0;
                x->data_changed = 0;
                clock_unset (x->polling_clock);
            }
            else if (object_classname (sender) == gensym ("patcherview"))
            {
                // The view is going away by itself, so it is only detached and taken off the list,
                // not freed. Once the last view has gone, the content is cleared too.
                object_detach_byptr (x, sender);
                linklist_chuckobject (x->patcher_views, sender);
                if (linklist_getsize (x->patcher_views) == 0)
                    zyleditor_clear_content (x);
            }
        }
    }
    return jbox_notify (&x->header.box, s, msg, sender, data);
}
