#pragma once
// Enumerations shared by the container, the editors, the chrome and the host object. Their numeric
// values travel through attributes and messages, so they are fixed and must not be renumbered.
#include <juce_core/juce_core.h>

struct VopaTypes
{
    /** Alphabetical; also the order of the toolbar's interface icons. */
    enum interface_name : int
    {
        interface_bpf = 0,
        interface_info = 1,
        interface_markers = 2,
        interface_matrix = 3,
        interface_multibpf = 4,
        interface_multiwave = 5,
        interface_pixels = 6,
        interface_scatterplot = 7,
        interface_score = 8,
        interface_sonogram = 9,
        interface_spline = 10,
        interface_summary = 11,
        interface_traces = 12,
        interface_wave = 13
    };

    enum tool_name : int
    {
        tool_edit = 0, // the default tool
        tool_draw = 1,
        tool_scrollzoom = 2,
        tool_cursor = 3,
        tool_region = 4,
        tool_lock = 5
    };

    /** Domain values are always milliseconds; the unit only chooses ruler steps and label texts. */
    enum time_unit_type : int
    {
        time_unit_ms = 0,
        time_unit_sec = 1,
        time_unit_min = 2,
        time_unit_none = 3 // no unit label
    };

    enum mouse_interaction : int
    {
        mouse_down = 0,
        mouse_up = 1,
        mouse_drag = 2,
        mouse_move = 3,
        mouse_enter = 4,
        mouse_exit = 5,
        mouse_doubleclick = 6
    };

    enum autobounds_mode : int
    {
        autobounds_off = 0,
        autobounds_minmax = 1,
        autobounds_reminmax = 2,
        autobounds_meanstddev = 3,
        autobounds_mainminmax = 4
    };

    /** There is no kind 0. `change_other` is values written with every element in its place;
        `change_move` is elements moved with their count kept (rows rotated, sorted, a time
        changed that reorders events). */
    enum change_type : int
    {
        change_append = 1,
        change_add = 2,
        change_remove = 3,
        change_replace = 4,
        change_other = 5,
        change_move = 6
    };

    /** Whether every element that was there before stands where it stood (values may differ,
        rows may follow): a selection, a pressed element or an open field can stay on its index. */
    static bool keepsElementsInPlace (change_type change);
    /** Whether every element that was there before still exists (none removed, nothing replaced):
        an element held by its address is the one it was, since no address was freed for another. */
    static bool keepsElementsAlive (change_type change);

    enum layout_type : int
    {
        layout_superposed = 0,
        layout_juxtaposed = 1,
        layout_mixed_juxtaposed = 2,
        layout_mixed_superposed = 3
    };

    enum orientation_type : int
    {
        orientation_horizontal = 0, // domain along x
        orientation_vertical = 1    // domain along y
    };

    enum modifier_key : int
    {
        modifier_command = 0,
        modifier_control = 1,
        modifier_alt = 2,
        modifier_shift = 3
    };

    enum cursor_shape : int
    {
        cursor_shape_line = 0,
        cursor_shape_cross = 1
    };

    enum header_visibility : int
    {
        header_all = 0,
        header_columns = 1,
        header_rows = 2,
        header_none = 3
    };

    enum position_type : int
    {
        position_top = 0,
        position_bottom = 1,
        position_left = 2,
        position_right = 3
    };

    enum toolbar_visibility : int
    {
        toolbar_invisible = 0,
        toolbar_visible = 1,
        toolbar_retractable = 2
    };

    /** Any value other than 0 shows the track-shape view. */
    enum indexchooser_shape : int
    {
        indexchooser_buttons = 0,
        indexchooser_trackshape = 1
    };

    /** Any value outside 1 to 3 means no automatic display range. */
    enum param_autorange_mode : int
    {
        param_autorange_none = 0,
        param_autorange_minmax = 1,
        param_autorange_reminmax = 2,
        param_autorange_meanstddev = 3
    };

    /** A per-view orientation; no value is fixed and nothing reads it. */
    enum vieworientation_type : int
    {
    };

    /** "off", "minmax", "reminmax", "meanstddev" or "mainminmax", compared exactly (case matters);
        any other keyword is off. */
    static autobounds_mode getAutoBoundsMode (const juce::String& keyword);

    VopaTypes() = delete;
};
