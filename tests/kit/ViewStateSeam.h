#pragma once
// A seam for tests of a family's views that fake what the view would have measured of its data, or
// who its host is, without building the data or the host that would give it.
#include "framework/VopaEditor.h"

namespace testkit
{
struct ViewStateSeam : VopaEditor
{
    static void setContentDomain (VopaEditor& view, double start, double length)
    {
        view.*(&ViewStateSeam::contentHMin) = start;
        view.*(&ViewStateSeam::contentLength) = length;
    }

    static void setListener (VopaEditor& view, VopaEditorListener* l) { view.*(&ViewStateSeam::listener) = l; }

    static bool tellsSelectionsTo (VopaEditor& view, VopaEditorSelectionListener* l)
    {
        return (view.*(&ViewStateSeam::selectionListeners)).contains (l);
    }
};

/** The domain start and length the view measured. */
inline void setContentDomain (VopaEditor& view, double start, double length)
{
    ViewStateSeam::setContentDomain (view, start, length);
}
/** Keeps the view's measured start. */
inline void setContentLength (VopaEditor& view, double length)
{
    ViewStateSeam::setContentDomain (view, view.getContentHMin(), length);
}
inline void setListener (VopaEditor& view, VopaEditorListener* l) { ViewStateSeam::setListener (view, l); }
/** Whether the view tells its selections to the listener. */
inline bool tellsSelectionsTo (VopaEditor& view, VopaEditorSelectionListener* l)
{
    return ViewStateSeam::tellsSelectionsTo (view, l);
}
} // namespace testkit
