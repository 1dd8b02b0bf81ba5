// The box's attributes as the inspector shows them: the box-wide ones in "01-Globals" and
// "03-Toolbar" to "10-Split", the view ones in "02-View", and the hidden ones after the categories.
// Each is an offset attribute on its record field with a label, an order, a style and its choices.
// The view attributes share one getter and one setter that act on the view chosen by "view_track",
// so their storage is never used.
#include "host/ZylEditor.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>

// offsetof on the record, which holds one C++ member (the image) after every attribute field.
#define ZYL_FIELD(field) ((long) offsetof (zyleditor, field))

namespace
{
enum Kind
{
    longValue,
    float32Value,
    float64Value,
    symbolValue,
    atomValue,
    colour // four float64, in the "rgba" style
};

enum Flags
{
    saved = 1,
    painted = 2,
    hidden = 4,
    viewAccessors = 8, // the shared view getter and setter
    trackAccessors = 16 // the getter and setter of "view_track"
};

struct Attribute
{
    const char* name;
    Kind kind;
    long size; // 1, or the array's length (its greatest length when variable)
    long offset;
    int flags;
    const char* label = nullptr;
    int order = 0;
    const char* style = nullptr;
    const char* choices = nullptr;
    long attrFlags = 0;
};

struct Category
{
    const char* name; // null for the hidden attributes
    std::initializer_list<Attribute> attributes;
};

constexpr int box = saved | painted;
constexpr int boxNoPaint = saved;
constexpr int view = painted | viewAccessors;
constexpr int viewNoPaint = viewAccessors;
constexpr int hiddenView = hidden | viewAccessors;
const long scratch = ZYL_FIELD (view_scratch);

const Category categories[] = {
    { "01-Globals",
      {
          { "orientation", longValue, 1, ZYL_FIELD (orientation), box, "Editor Orientation", 101, "enumindex",
            "Horizontal Vertical" },
          { "layout", longValue, 1, ZYL_FIELD (layout), box, "Editor Layout", 102, "enumindex",
            "Superposed Juxtaposed Mixedjuxtaposed Mixedsuperposed" },
          { "opacity", float32Value, 1, ZYL_FIELD (opacity), box, "Editor Opacity", 103 },
          { "domain_bounds", float64Value, 2, ZYL_FIELD (domain_bounds), box, "Domain Bounds", 104 },
          { "bgcolor", colour, 4, ZYL_FIELD (bgcolor), box, "Background Color", 105, "rgba" },
          { "autoupdate", float32Value, 1, ZYL_FIELD (autoupdate), box, "Editor Refresh Delay", 106 },
          { "alignviewbounds", longValue, 1, ZYL_FIELD (alignviewbounds), box, "Align View Bounds", 107, "onoff" },
          { "windresize", longValue, 1, ZYL_FIELD (windresize), box, "Resize Editor With Patcher Window", 108,
            "onoff" },
          { "outputvalues", longValue, 1, ZYL_FIELD (outputvalues), box, "Output Edited Values", 109, "onoff" },
          { "outputmouse", longValue, 1, ZYL_FIELD (outputmouse), boxNoPaint, "Output Mouse Position", 110, "onoff" },
          { "outputkeys", longValue, 1, ZYL_FIELD (outputkeys), boxNoPaint, "Output Keys", 111, "onoff" },
          { "outputselection", longValue, 1, ZYL_FIELD (outputselection), boxNoPaint, "Output Selection", 112,
            "onoff" },
      } },
    { "02-View",
      {
          { "view_track", longValue, 1, ZYL_FIELD (view_track), trackAccessors, "Choose Track", 201, "enumindex",
            "0" },
          { "view_visible", longValue, 1, scratch, view, "View Visible", 202, "onoff" },
          { "view_interface", symbolValue, 1, scratch, viewNoPaint, "Choose View Interface", 203, "enum", "" },
          { "view_bounds", float32Value, 2, scratch, view, "View Bounds Min/Max", 204 },
          { "view_autobounds", longValue, 1, scratch, view, "Fit View Bounds To Content", 205, "onoff" },
          { "view_shape", symbolValue, 1, scratch, view, "View Shape", 206, "enum", "lines peaks points zeropeaks" },
          { "view_thickness", longValue, 1, scratch, view, "Lines Thickness", 207 },
          { "view_name", symbolValue, 1, scratch, view, "View Name", 208 },
          { "view_fgcolor", colour, 4, scratch, view, "View Foreground Color", 209, "rgba" },
          { "view_bgcolor", colour, 4, scratch, view, "View Background Color", 210, "rgba" },
          { "view_stavecolor", colour, 4, scratch, view, "View Staves Color", 211, "rgba" },
          { "view_colormode", symbolValue, 1, scratch, view, "View Color Mode", 212 },
          { "view_colorpattern", atomValue, 256, scratch, view, "View Color Pattern", 213 },
          { "view_fgcolorgradient", longValue, 1, scratch, view, "View Foreground Color Gradient", 214, "onoff" },
          { "view_depth", float32Value, 2, scratch, view, "Color-View Depth Min/Max", 215 },
          { "view_step", float32Value, 1, scratch, view, "View Step", 216 },
          { "view_showmean", longValue, 1, scratch, view, "Show View Mean", 217, "onoff" },
          { "view_showname", longValue, 1, scratch, view, "Show View Name", 218, "onoff" },
          { "view_showcolnames", longValue, 1, scratch, view, "Multi-View Show Column Names", 219, "onoff" },
          // Declared a second time: the second declaration takes the first one's place.
          { "view_showname", longValue, 1, scratch, view, "Show View Name in Juxtapposed Layout", 220, "onoff" },
          { "view_layout", symbolValue, 1, scratch, view, "View Layout", 221, "enum", "juxtaposed superposed" },
          { "view_mixedlayout", symbolValue, 1, scratch, view, "Layout Group With Mixed Layout", 222, "enum",
            "juxtaposed superposed" },
          { "view_opacity", float32Value, 1, scratch, view, "View Opacity", 223 },
          { "view_foremost", longValue, 1, scratch, view, "View Foremost Index", 224 },
          { "view_visibleindexes", longValue, 256, scratch, view, "View Visible Indexes", 225 },
          { "view_paramcols", atomValue, 256, scratch, view, "View Graphic Parameter Columns", 226 },
          { "view_header_visible", longValue, 1, scratch, view, "Matrix Header Visible", 227, "enumindex",
            "all columns rows none" },
          { "view_header_fgcolor", colour, 4, scratch, view, "Matrix Header Foreground Color", 228, "rgba" },
          { "view_header_bgcolor", colour, 4, scratch, view, "Matrix Header Background Color", 229, "rgba" },
          { "view_header_bordercolor", colour, 4, scratch, view, "Matrix Header Border Color", 230, "rgba" },
          { "view_header_fontstyle", longValue, 1, scratch, view, "Matrix Header Font Style", 231, "enumindex",
            "plain bold italic" },
          { "view_grid_visible", longValue, 1, scratch, view, "Matrix Grid Visible", 232, "onoff" },
          { "view_grid_color", colour, 4, scratch, view, "Matrix Grid Color", 233, "rgba" },
          { "view_scrollbars_visible", longValue, 1, scratch, view, "Matrix Scrollbars Visible", 234, "onoff" },
          { "view_toolbar_visible", longValue, 1, scratch, view, "Matrix Toolbar Visible", 235, "enumindex",
            "invisible visible retractable" },
          { "view_fontsize", longValue, 1, scratch, view, "View Font Size", 236 },
          { "view_fontstyle", longValue, 1, scratch, view, "View Font Style", 237, "enumindex",
            "plain bold italic underlined" },
          { "view_highlight_color", colour, 4, scratch, view, "View Highlight Color", 238, "rgba" },
      } },
    { "03-Toolbar",
      {
          { "toolbar_visible", longValue, 1, ZYL_FIELD (toolbar_visible), box, "Toolbar Visible", 301, "enumindex",
            "invisible visible retractable" },
          { "toolbar_position", longValue, 1, ZYL_FIELD (toolbar_position), box, "Toolbar Position", 302,
            "enumindex", "Top Bottom Left Right" },
          { "toolbar_size", longValue, 1, ZYL_FIELD (toolbar_size), box, "Toolbar Size", 303 },
          { "toolbar_bgcolor", colour, 4, ZYL_FIELD (toolbar_bgcolor), box, "Toolbar Background Color", 304, "rgba" },
      } },
    { "04-Tabs",
      {
          { "tabs_visible", longValue, 1, ZYL_FIELD (tabs_visible), box, "Tabs Visible", 401, "onoff" },
          { "tabs_position", longValue, 1, ZYL_FIELD (tabs_position), box, "Tabs Position", 402, "enumindex",
            "top left" },
          { "tabs_size", longValue, 1, ZYL_FIELD (tabs_size), box, "Tabs Size", 403 },
      } },
    { "05-DomainScrollbar",
      {
          { "domainscrollbar_visible", longValue, 1, ZYL_FIELD (domainscrollbar_visible), box, "Scrollbar Visible",
            501, "onoff" },
          { "domainscrollbar_size", longValue, 1, ZYL_FIELD (domainscrollbar_size), box, "Domain Scrollbar Size",
            502 },
          { "domainscrollbar_color", colour, 4, ZYL_FIELD (domainscrollbar_color), box, "Domain Scrollbar Color",
            503, "rgba" },
      } },
    { "06-DomainRuler",
      {
          { "domainruler_visible", longValue, 1, ZYL_FIELD (domainruler_visible), box, "Domain Ruler Visible", 601,
            "onoff" },
          { "domainruler_position", longValue, 1, ZYL_FIELD (domainruler_position), box, "Domain Ruler Position",
            602, "enumindex", "Top Bottom" },
          { "domainruler_size", longValue, 1, ZYL_FIELD (domainruler_size), box, "Domain Ruler Size", 603 },
          { "domainruler_grid", longValue, 1, ZYL_FIELD (domainruler_grid), box, "Domain Ruler Grid Visible", 604,
            "onoff" },
          { "domainruler_bgcolor", colour, 4, ZYL_FIELD (domainruler_bgcolor), box,
            "Domain Ruler Background Color", 605, "rgba" },
          { "domainruler_fgcolor", colour, 4, ZYL_FIELD (domainruler_fgcolor), box,
            "Domain Ruler Foreground Color", 606, "rgba" },
          { "domainruler_unit", longValue, 1, ZYL_FIELD (domainruler_unit), box, "Domain Ruler Time Unit", 607,
            "enumindex", "milliseconds seconds minutes none" },
      } },
    { "07-RangeRuler",
      {
          { "rangeruler_visible", longValue, 1, ZYL_FIELD (rangeruler_visible), box, "Range Ruler Visible", 701,
            "onoff" },
          { "rangeruler_size", longValue, 1, ZYL_FIELD (rangeruler_size), box, "Range Ruler Size", 702 },
          { "rangeruler_grid", longValue, 1, ZYL_FIELD (rangeruler_grid), box, "RangeRuler Grid Visible", 703,
            "onoff" },
      } },
    { "08-Region",
      {
          { "region_begin", float32Value, 1, ZYL_FIELD (region_begin), box, "Region Selection Begin", 801 },
          { "region_end", float32Value, 1, ZYL_FIELD (region_end), box, "Region Selection End", 802 },
          { "region_color", colour, 4, ZYL_FIELD (region_color), box, "Region Color", 803, "rgba" },
      } },
    { "09-Cursor",
      {
          { "cursor_position", float32Value, 1, ZYL_FIELD (cursor_position), box, "Cursor Time Position", 901 },
          { "cursor_visible", longValue, 1, ZYL_FIELD (cursor_visible), box, "Cursor Visible", 902, "onoff" },
          { "cursor_size", longValue, 1, ZYL_FIELD (cursor_size), box, "Cursor Size", 903 },
          { "cursor_color", colour, 4, ZYL_FIELD (cursor_color), box, "Cursor Color", 904, "rgba" },
          { "cursor_followmouse", longValue, 1, ZYL_FIELD (cursor_followmouse), box,
            "Cursor Follows Mouse with CursorTool", 905, "onoff" },
      } },
    { "10-Split",
      {
          { "split_visible", longValue, 1, ZYL_FIELD (split_visible), box, "Split Bars Visible", 1001, "onoff" },
          { "split_size", longValue, 1, ZYL_FIELD (split_size), box, "Split Bars Size", 1002 },
          { "split_color", colour, 4, ZYL_FIELD (split_color), box, "Split Bars Color", 1003, "rgba" },
      } },
    { nullptr,
      {
          { "domain_min", float64Value, 1, ZYL_FIELD (domain_bounds[0]), hidden },
          { "domain_max", float64Value, 1, ZYL_FIELD (domain_bounds[1]), hidden },
          { "autoviewbounds", longValue, 1, scratch, hidden, nullptr, 0, nullptr, nullptr,
            ATTR_GET_OPAQUE_USER | ATTR_SET_OPAQUE_USER },
          { "view_max", float32Value, 1, scratch, hiddenView },
          { "view_min", float32Value, 1, scratch, hiddenView },
          { "view_depth_max", float32Value, 1, scratch, hiddenView },
          { "view_depth_min", float32Value, 1, scratch, hiddenView },
          { "view_drawmean", longValue, 1, scratch, hiddenView },
          { "view_drawnames", longValue, 1, scratch, hiddenView },
      } },
};

const char* typeName (Kind kind)
{
    switch (kind)
    {
        case longValue:    return "long";
        case float32Value: return "float32";
        case symbolValue:  return "symbol";
        case atomValue:    return "atom";
        case float64Value:
        case colour:
        default:           return "float64";
    }
}

t_symbol* typeOf (Kind kind)
{
    return gensym (typeName (kind));
}

void declare (t_class* c, const Attribute& a)
{
    const bool shared = (a.flags & viewAccessors) != 0;
    const bool track = (a.flags & trackAccessors) != 0;
    const method getter = shared  ? (method) zyleditor_get_attribute_view
                          : track ? (method) zyleditor_view_track_get
                                  : nullptr;
    const method setter = shared  ? (method) zyleditor_set_attribute_view
                          : track ? (method) zyleditor_view_track_set
                                  : (a.kind == colour ? (method) jgraphics_attr_setrgba : nullptr);
    t_object* attr = a.size > 1 ? attr_offset_array_new (a.name, typeOf (a.kind), a.size, a.attrFlags, getter,
                                                         setter, 0, a.offset)
                                : attr_offset_new (a.name, typeOf (a.kind), a.attrFlags, getter, setter, a.offset);
    class_addattr (c, attr);
    if (a.label != nullptr)
        class_attr_addattr_parse (c, a.name, "label", _sym_symbol, 0, a.label);
    if (a.flags & saved)
        class_attr_addattr_parse (c, a.name, "save", _sym_long, 0, "1");
    if (a.flags & painted)
        class_attr_addattr_parse (c, a.name, "paint", _sym_long, 0, "1");
    if (a.order != 0)
        class_attr_addattr_format (c, a.name, "order", _sym_long, 0, "l", (long) a.order);
    if (a.style != nullptr)
        class_attr_addattr_parse (c, a.name, "style", _sym_symbol, 0, a.style);
    if (a.choices != nullptr)
        class_attr_addattr_parse (c, a.name, "enumvals", _sym_atom, 0, a.choices);
    if (a.flags & hidden)
        class_attr_addattr_parse (c, a.name, "invisible", _sym_long, 0, "1");
}
} // namespace

void zyleditor_declare_attributes (t_class* c)
{
    for (const Category& category : categories)
    {
        if (category.name != nullptr)
            class_sticky (c, _sym_sticky_attr, _sym_category,
                          attribute_new_parse ("category", nullptr, 0, category.name));
        for (const Attribute& a : category.attributes)
            declare (c, a);
        if (category.name != nullptr)
            class_sticky_clear (c, _sym_sticky_attr, _sym_category);
    }
    zyleditor_set_box_attribute_accessors (c);
}

std::vector<ZylEditorAttribute> zyleditor_attributes()
{
    std::vector<ZylEditorAttribute> list;
    for (const Category& category : categories)
        for (const Attribute& a : category.attributes)
        {
            const ZylEditorAttribute entry { a.name,
                                             typeName (a.kind),
                                             a.size,
                                             a.label,
                                             category.name,
                                             a.style,
                                             (a.attrFlags & ATTR_GET_OPAQUE_USER) == 0,
                                             (a.attrFlags & ATTR_SET_OPAQUE_USER) == 0,
                                             (a.flags & viewAccessors) != 0 };
            auto same = std::find_if (list.begin(), list.end(),
                                      [&] (const ZylEditorAttribute& e) { return std::strcmp (e.name, a.name) == 0; });
            if (same != list.end())
                *same = entry;
            else
                list.push_back (entry);
        }
    return list;
}
