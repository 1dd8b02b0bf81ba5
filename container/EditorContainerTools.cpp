// The current tool, which every view has as mouse listener, and the toolbar's icons.
#include "container/EditorContainer.h"

#include <resources/EditorToolbarImages.h>

// Switches the mouse tool shared by the views, finds the editor in front, and supplies the
// toolbar's images. A tool works by being a mouse listener on the views, so switching moves that
// registration from the old tool to the new one and then tells the container's listeners. Icons
// come from tables that pair a horizontal with a vertical picture, and the container's orientation
// chooses between them at each request. Images go through JUCE's shared cache, which
// InitToolbarImages fills ahead of use.
void EditorContainer::setTool (VopaTypes::tool_name tool)
{
    // Choosing the current tool again neither registers it a second time nor notifies the
    // listeners.
    if (tool == currentToolName)
        return;

    // Must run while currentTool still points to the old tool. Once it is overwritten, the old one
    // would stay registered and react to the mouse beside the new one.
    for (auto* view : views)
        view->removeMouseListener (currentTool);

    currentToolName = tool;
    switch (tool)
    {
        case VopaTypes::tool_draw:       currentTool = drawTool.get(); break;
        case VopaTypes::tool_scrollzoom: currentTool = scrollZoomTool.get(); break;
        case VopaTypes::tool_cursor:     currentTool = cursorTool.get(); break;
        case VopaTypes::tool_region:     currentTool = regionTool.get(); break;
        case VopaTypes::tool_lock:       currentTool = lockTool.get(); break;
        case VopaTypes::tool_edit:
        // A value outside the list selects the edit tool, and toolIcons falls back to the edit
        // icon in the same way.
        default:                         currentTool = editTool.get(); break;
    }

    for (auto* view : views)
        view->addMouseListener (currentTool, true);

    // Comes last, so a listener that asks for the tool finds it already in place on the views.
    notifyEditorContainerListeners();
}

// Returns the inner editor of the foremost view when it has one, otherwise the view itself. The
// range check covers an empty list and an index left over from a longer one, giving null.
VopaEditor* EditorContainer::getCurrentEditor()
{
    const int f = getForemost();
    if (f < 0 || f >= views.size())
        return nullptr;
    auto* view = views.getUnchecked (f);
    if (auto* inner = view->getInnerEditor())
        return inner;
    return view;
}

namespace
{
// Points to image data compiled into the program and does not own it. The size must belong to the
// same picture, as the decoder relies on it.
struct Icon
{
    const char* data;
    int size;
};

/** An interface's icon, horizontal and vertical; the matrix has one for both. */
std::pair<Icon, Icon> interfaceIcons (VopaTypes::interface_name name)
{
    using namespace EditorToolbarImages;
    switch (name)
    {
        case VopaTypes::interface_bpf:         return { { bpf_png, bpf_pngSize }, { bpf_v_png, bpf_v_pngSize } };
        case VopaTypes::interface_info:        return { { info_png, info_pngSize }, { info_v_png, info_v_pngSize } };
        case VopaTypes::interface_markers:     return { { markers_png, markers_pngSize }, { markers_v_png, markers_v_pngSize } };
        case VopaTypes::interface_multibpf:    return { { multibpf_png, multibpf_pngSize }, { multibpf_v_png, multibpf_v_pngSize } };
        case VopaTypes::interface_multiwave:   return { { multiwave_png, multiwave_pngSize }, { multiwave_v_png, multiwave_v_pngSize } };
        case VopaTypes::interface_pixels:      return { { pixels_png, pixels_pngSize }, { pixels_v_png, pixels_v_pngSize } };
        case VopaTypes::interface_scatterplot: return { { scatterplot_png, scatterplot_pngSize }, { scatterplot_v_png, scatterplot_v_pngSize } };
        case VopaTypes::interface_score:       return { { score_png, score_pngSize }, { score_v_png, score_v_pngSize } };
        case VopaTypes::interface_sonogram:    return { { sonogram_png, sonogram_pngSize }, { sonogram_v_png, sonogram_v_pngSize } };
        case VopaTypes::interface_spline:      return { { spline_png, spline_pngSize }, { spline_v_png, spline_v_pngSize } };
        case VopaTypes::interface_summary:     return { { summary_png, summary_pngSize }, { summary_v_png, summary_v_pngSize } };
        case VopaTypes::interface_traces:      return { { traces_png, traces_pngSize }, { traces_v_png, traces_v_pngSize } };
        case VopaTypes::interface_wave:        return { { wave_png, wave_pngSize }, { wave_v_png, wave_v_pngSize } };
        case VopaTypes::interface_matrix:
        // An unlisted interface gets the matrix icon, so a caller has a picture for any value.
        default:                               return { { matrix_png, matrix_pngSize }, { matrix_png, matrix_pngSize } };
    }
}

/** A tool's icon, horizontal and vertical; the region and scroll-zoom tools have one for both. */
std::pair<Icon, Icon> toolIcons (VopaTypes::tool_name name)
{
    using namespace EditorToolbarImages;
    switch (name)
    {
        case VopaTypes::tool_draw:       return { { draw_tool_png, draw_tool_pngSize }, { draw_tool_v_png, draw_tool_v_pngSize } };
        case VopaTypes::tool_scrollzoom: return { { scroll_zoom_tool_png, scroll_zoom_tool_pngSize }, { scroll_zoom_tool_png, scroll_zoom_tool_pngSize } };
        case VopaTypes::tool_cursor:     return { { cursor_tool_png, cursor_tool_pngSize }, { cursor_tool_v_png, cursor_tool_v_pngSize } };
        case VopaTypes::tool_region:     return { { region_tool_png, region_tool_pngSize }, { region_tool_png, region_tool_pngSize } };
        case VopaTypes::tool_lock:       return { { lock_tool_png, lock_tool_pngSize }, { lock_tool_v_png, lock_tool_v_pngSize } };
        case VopaTypes::tool_edit:
        default:                         return { { edit_tool_png, edit_tool_pngSize }, { edit_tool_v_png, edit_tool_v_pngSize } };
    }
}

// ImageCache uses the data's address as its key: the first request decodes the picture, and later
// ones share the result for as long as the cache holds it. Icons with one picture for both
// orientations therefore share one image.
juce::Image load (const Icon& icon)
{
    return juce::ImageCache::getFromMemory (icon.data, icon.size);
}
} // namespace

// The orientation is read at the time of the call, so images fetched before it changes have to be
// fetched again.
juce::Image EditorContainer::getInterfaceImage (VopaTypes::interface_name name)
{
    const auto icons = interfaceIcons (name);
    return load (isVertical() ? icons.second : icons.first);
}

juce::Image EditorContainer::getToolImage (VopaTypes::tool_name name)
{
    const auto icons = toolIcons (name);
    return load (isVertical() ? icons.second : icons.first);
}

// Discards the returned images, since the aim is to have them decoded in the cache. The loops
// cover the values from 0 to interface_wave and from 0 to tool_lock. A name added beyond those
// bounds is not preloaded unless the bound moves too, but it is still decoded when first asked
// for.
void EditorContainer::InitToolbarImages()
{
    for (int i = 0; i <= VopaTypes::interface_wave; ++i)
        load (interfaceIcons ((VopaTypes::interface_name) i).first);
    for (int i = 0; i <= VopaTypes::interface_wave; ++i)
        load (interfaceIcons ((VopaTypes::interface_name) i).second);
    for (int i = 0; i <= VopaTypes::tool_lock; ++i)
        load (toolIcons ((VopaTypes::tool_name) i).first);
    for (int i = 0; i <= VopaTypes::tool_lock; ++i)
        load (toolIcons ((VopaTypes::tool_name) i).second);
}
