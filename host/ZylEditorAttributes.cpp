// The box's attributes as the inspector shows them: the box-wide ones in "01-Globals" and
// "03-Toolbar" to "10-Split", the view ones in "02-View", and the hidden ones after the categories.
// Each is an offset attribute on its record field with a label, an order, a style and its choices.
// The view attributes are the rows of the table of view properties that have one: they share one
// getter and one setter that act on the view chosen by "view_track", so their storage is never used.
#include "host/ZylEditor.h"

#include "framework/ViewProperty.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>

// offsetof on the record, which holds one C++ member (the image) after every attribute field.
#define ZYL_FIELD(field) ((long) offsetof (zyleditor, field))

namespace
{
// The storage an attribute uses. kindOf picks one for a view row, typeName turns it into the type
// name the class is given. Colour has the same type name as float64Value and is kept apart because
// declare gives it a different setter.
enum Kind
{
    longValue,
    float32Value,
    float64Value,
    symbolValue,
    atomValue,
    colour // four float64, in the "rgba" style
};

// Bits that are combined with | and tested one by one in declare, so a new flag needs the next
// free power of two, 32. For example saved | painted is 3, and a hidden view attribute is 8 | 4 =
// 12.
enum Flags
{
    saved = 1,
    painted = 2,
    hidden = 4,
    viewAccessors = 8, // the shared view getter and setter
    trackAccessors = 16 // the getter and setter of "view_track"
};

// One attribute as declare registers it. It is filled by position in the tables, so the order of
// the fields is part of their meaning: a new field belongs at the end, with a default, or every
// row shifts. Rows may stop after flags, as domain_min does.
struct Attribute
{
    // Borrowed, not copied: a literal for the box attributes, the text of a static string list for
    // the view ones.
    const char* name;
    Kind kind;
    // Above 1, declare registers an array attribute instead of a single value.
    long size; // 1, or the array's length (its greatest length when variable)
    // In bytes from the start of the zyleditor record.
    long offset;
    int flags;
    // Null writes no label; the hidden attributes have none.
    const char* label = nullptr;
    // 0 means that no order is written, so a real position starts at 1.
    int order = 0;
    const char* style = nullptr;
    // The words in one string, separated by spaces. With the "enumindex" style the stored number
    // is a word's position: in "Top Bottom Left Right" a 2 is Left. Reordering the words changes
    // what saved boxes mean.
    const char* choices = nullptr;
    // Handed to the attribute's constructor as it is. The opaque bits also decide whether
    // zyleditor_attributes reports the attribute as readable and settable.
    long attrFlags = 0;
};

// A group of attributes under one inspector heading. The initializer_list only refers to its rows:
// they live as long as the static table below, whereas a Category built as a passing local and
// copied out would leave the copy pointing at dead rows.
struct Category
{
    // Compared with "02-View" in declared, so renaming that category in the table alone would drop
    // the view attributes from it.
    const char* name; // null for the hidden attributes
    std::initializer_list<Attribute> attributes;
};

// The usual flags of a box attribute: stored with the patcher, and the box redrawn on a change.
constexpr int box = saved | painted;
// For the attributes that only switch a report on or off: nothing drawn depends on them, so a
// change needs no redraw.
constexpr int boxNoPaint = saved;
// The one offset given to every view row and to autoviewbounds, which have no field of their own
// here. As they all point at the same bytes, a view row declared without the shared accessors
// would read and overwrite the value of the others.
const long scratch = ZYL_FIELD (view_scratch);

// The categories are registered in this order. Each order number is the category's number times
// 100 plus a position, so 1002 is the second of "10-Split". "02-View" lists only view_track, and
// declared appends the view rows to it. domain_min and domain_max point at the two elements of
// domain_bounds, so all three share storage, and only domain_bounds has the saved flag: the pair
// is written to the patcher once.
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
      } },
};

/** For the reference: what a number of a box attribute counts, and the least value it stores. */
struct Unit
{
    // The attribute's name, spelled as in the categories, since unitOf matches it exactly.
    const char* name;
    // Text for the reader, which may be a range such as "0-1" rather than a unit.
    const char* unit;
    // Only a description: nothing in this table enforces the limit. Null where none is stated.
    const char* floor = nullptr;
};

// An attribute missing from here, such as bgcolor, is reported with neither unit nor floor.
const Unit units[] = {
    { "opacity", "0-1" },
    { "domain_bounds", "the domain's unit" },
    { "domain_min", "the domain's unit" },
    { "domain_max", "the domain's unit" },
    { "autoupdate", "milliseconds", "40, or 0 (off); below 40 is stored as 40" },
    { "toolbar_size", "pixels" },
    { "tabs_size", "pixels" },
    { "domainscrollbar_size", "pixels" },
    { "domainruler_size", "pixels" },
    { "rangeruler_size", "pixels" },
    { "region_begin", "the domain's unit" },
    { "region_end", "the domain's unit" },
    { "cursor_position", "the domain's unit" },
    { "cursor_size", "pixels" },
    { "split_size", "pixels" },
};

/** What the reference says of the box-wide attributes that no message of the same name describes. */
const std::pair<const char*, const char*> descriptions[] = {
    { "domain_bounds", "The visible domain, its start and end (saved with the box)." },
    { "domain_min", "The start of the visible domain (not saved; domain_bounds is)." },
    { "domain_max", "The end of the visible domain (not saved; domain_bounds is)." },
    { "outputkeys", "Whether the keys pressed over the box are reported (key)." },
    { "outputselection", "Whether every change of a view's selection is reported (view N selection)." },
    { "view_track", "The view that the view_* attributes show and set." },
    { "toolbar_visible", "Whether the toolbar is shown: 0 invisible, 1 visible, 2 retractable." },
    { "toolbar_position", "The side the toolbar sits on: 0 top, 1 bottom, 2 left, 3 right." },
    { "toolbar_size", "The toolbar's thickness in pixels." },
    { "toolbar_bgcolor", "The toolbar's background colour." },
    { "tabs_visible", "Whether the tabs of the superposed views are shown." },
    { "tabs_position", "The side the tabs sit on: 0 top, 1 left." },
    { "tabs_size", "The depth of the tabs in pixels." },
    { "domainscrollbar_visible", "Whether the domain scrollbar is shown." },
    { "domainscrollbar_size", "The domain scrollbar's thickness in pixels." },
    { "domainscrollbar_color", "The domain scrollbar's colour." },
    { "domainruler_visible", "Whether the domain ruler is shown." },
    { "domainruler_position", "The side the domain ruler sits on: 0 top, 1 bottom." },
    { "domainruler_size", "The domain ruler's thickness in pixels." },
    { "domainruler_grid", "Whether the domain ruler's ticks are drawn across the views as a grid." },
    { "domainruler_bgcolor", "The domain ruler's background colour." },
    { "domainruler_fgcolor", "The colour of the domain ruler's ticks and labels." },
    { "domainruler_unit", "The unit of the domain ruler's labels: 0 milliseconds, 1 seconds, 2 minutes, 3 none." },
    { "rangeruler_visible", "Whether the range ruler (the value axis beside the views) is shown." },
    { "rangeruler_size", "The range ruler's width in pixels." },
    { "rangeruler_grid", "Whether the range ruler's ticks are drawn across the views as a grid." },
    { "region_begin", "The start of the selected region." },
    { "region_end", "The end of the selected region." },
    { "region_color", "The colour of the selected region." },
    { "cursor_position", "The cursor's time; below 0 no cursor is drawn." },
    { "cursor_visible", "Whether the cursor is drawn." },
    { "cursor_size", "The cursor's width in pixels." },
    { "cursor_color", "The cursor's colour." },
    { "cursor_followmouse", "Whether the cursor follows the pointer while the cursor tool is chosen." },
    { "split_visible", "Whether the split bars between juxtaposed views are shown." },
    { "split_size", "The split bars' thickness in pixels." },
    { "split_color", "The split bars' colour." },
};

// Finds the description by comparing the characters, as equal names may sit at different
// addresses. Null when the table has no entry, as for orientation, and the caller passes that null
// on.
const char* descriptionOf (const char* name)
{
    for (const auto& [attribute, description] : descriptions)
        if (std::strcmp (attribute, name) == 0)
            return description;
    return nullptr;
}

// Returns a pointer into the static table, so it stays valid and must not be freed; null when the
// name has no unit. toolbar_size gives the "pixels" row.
const Unit* unitOf (const char* name)
{
    for (const Unit& u : units)
        if (std::strcmp (u.name, name) == 0)
            return &u;
    return nullptr;
}

// Translates the type of a view property into the kind used for the box attributes, so that one
// declare serves both.
Kind kindOf (ViewProperty::AttributeType type)
{
    switch (type)
    {
        case ViewProperty::AttributeType::real:   return float32Value;
        case ViewProperty::AttributeType::word:   return symbolValue;
        case ViewProperty::AttributeType::atoms:  return atomValue;
        case ViewProperty::AttributeType::colour: return colour;
        // Shares the default, so a type added to ViewProperty without a case here is declared as a
        // long.
        case ViewProperty::AttributeType::integer:
        default:                                  return longValue;
    }
}

/** The view attributes the inspector shows (in their order) or hides. A shown one repaints the box
    at once, but an interface change, which repaints when it lands. */
std::vector<Attribute> viewAttributes (bool shown)
{
    // Pairs a row with its attribute's name. The name is held as a string because Attribute keeps
    // only a raw pointer to its text.
    struct Named
    {
        juce::String name;
        const ViewProperty* row;
    };
    // Built on the first call and used by both the shown and the hidden one. It must stay static
    // and unchanged afterwards: the attributes returned point into its strings, and a local list
    // would leave those pointers dangling.
    static const std::vector<Named> named = []
    {
        std::vector<Named> list;
        // The address of each row is kept, which relies on all() giving access to lasting rows and
        // not to a temporary copy.
        for (const auto& row : ViewProperties::all())
            if (row.hasAttribute())
                list.push_back ({ row.attributeName(), &row });
        // Stable, so that rows with the same order number keep the sequence of the property table:
        // orders 203, 202, 202 become the two 202s as they stood, then 203.
        std::stable_sort (list.begin(), list.end(),
                          [] (const Named& a, const Named& b) { return a.row->inspector.order < b.row->inspector.order; });
        return list;
    }();

    std::vector<Attribute> list;
    for (const auto& [name, row] : named)
    {
        const auto& shownAs = row->inspector;
        // A label is what makes a row a shown one. The calls with true and with false therefore
        // split the rows between them, with none in both and none left out.
        if ((shownAs.label != nullptr) != shown)
            continue;
        // Gives 8 | 4 = 12 for a hidden row, 8 | 2 = 10 for a shown one, and 8 alone for a shown
        // one with host intake. The saved bit is not among them, so no view attribute is saved
        // with the box through its own "save" mark.
        const int flags = viewAccessors
                          | (! shown ? hidden : row->intake != ViewProperty::Intake::host ? painted : 0);
        // The name's pointer stays good after the return because it refers to the static list, not
        // to a copy made in this loop.
        list.push_back ({ name.toRawUTF8(), kindOf (shownAs.type), shownAs.size, scratch, flags, shownAs.label,
                          shownAs.order, shownAs.style, shownAs.choices });
    }
    return list;
}

/** Every category with its attributes, the view ones among them. */
const std::vector<std::pair<const char*, std::vector<Attribute>>>& declared()
{
    // Assembled once, on first use. Registration and the reference both read this list, so what is
    // documented is what is declared.
    static const auto all = []
    {
        std::vector<std::pair<const char*, std::vector<Attribute>>> list;
        for (const Category& category : categories)
        {
            // A copy, since an initializer_list cannot grow and the view rows have to be appended.
            std::vector<Attribute> attributes (category.attributes);
            // The null test comes first because strcmp must not be given the null name of the
            // hidden group.
            const bool view = category.name != nullptr && std::strcmp (category.name, "02-View") == 0;
            // One test serves both groups: view is true for "02-View", which gets the labelled
            // rows, and false for the nameless group, which gets the others.
            if (view || category.name == nullptr)
                for (const Attribute& a : viewAttributes (view))
                    attributes.push_back (a);
            list.emplace_back (category.name, std::move (attributes));
        }
        return list;
    }();
    return all;
}

// The type name that the class and the reference both use. A colour is named "float64" and differs
// from a single number only by its size of 4.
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

// Registers one attribute and then its inspector properties. class_addattr has to come before the
// class_attr_addattr calls, which look the attribute up in the class by name.
void declare (t_class* c, const Attribute& a)
{
    const bool shared = (a.flags & viewAccessors) != 0;
    const bool track = (a.flags & trackAccessors) != 0;
    // A null getter leaves the attribute with the standard one, which reads the field at its
    // offset.
    const method getter = shared  ? (method) zyleditor_get_attribute_view
                          : track ? (method) zyleditor_view_track_get
                                  : nullptr;
    // The shared accessors are tested before the kind, so a view colour goes to the view setter
    // and only a box colour to jgraphics_attr_setrgba. Other box attributes get null here, the
    // standard setter.
    const method setter = shared  ? (method) zyleditor_set_attribute_view
                          : track ? (method) zyleditor_view_track_set
                                  : (a.kind == colour ? (method) jgraphics_attr_setrgba : nullptr);
    // domain_bounds, of size 2, takes the array form and opacity, of size 1, the plain one. The 0
    // before the offset says that the record has no field counting the elements in use.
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
    // Formatted from a number, not parsed from text. The cast matters: the value travels as a
    // variable argument, where "l" expects a long and an int would not be widened.
    if (a.order != 0)
        class_attr_addattr_format (c, a.name, "order", _sym_long, 0, "l", (long) a.order);
    if (a.style != nullptr)
        class_attr_addattr_parse (c, a.name, "style", _sym_symbol, 0, a.style);
    // Parsed as atoms, so the string is split at its spaces and each word becomes one choice; a
    // choice of two words cannot be written this way, hence Mixedjuxtaposed.
    if (a.choices != nullptr)
        class_attr_addattr_parse (c, a.name, "enumvals", _sym_atom, 0, a.choices);
    if (a.flags & hidden)
        class_attr_addattr_parse (c, a.name, "invisible", _sym_long, 0, "1");
}
} // namespace

// Adds every declared attribute to the class, one category after another, and finishes with the
// accessors of the box attributes, once the attributes they concern are on the class.
void zyleditor_declare_attributes (t_class* c)
{
    for (const auto& [name, attributes] : declared())
    {
        // The sticky category applies to each attribute added while it is set, so it has to be set
        // before the inner loop.
        if (name != nullptr)
            class_sticky (c, _sym_sticky_attr, _sym_category, attribute_new_parse ("category", nullptr, 0, name));
        for (const Attribute& a : attributes)
            declare (c, a);
        // Ends the category's hold. Without it the hidden group, which sets none of its own, would
        // be added under "10-Split".
        if (name != nullptr)
            class_sticky_clear (c, _sym_sticky_attr, _sym_category);
    }
    zyleditor_set_box_attribute_accessors (c);
}

// Flattens the declared categories into one list for the reference, joining each attribute with
// its unit and description. It reads only the static tables, so it needs neither a class nor a
// box.
std::vector<ZylEditorAttribute> zyleditor_attributes()
{
    std::vector<ZylEditorAttribute> list;
    for (const auto& [category, attributes] : declared())
        for (const Attribute& a : attributes)
        {
            const Unit* unit = unitOf (a.name);
            // Filled by position, so it must follow the field order of ZylEditorAttribute. The
            // opaque flags are inverted into two yes-or-no values: autoviewbounds has both flags
            // and gives false twice.
            const ZylEditorAttribute entry { a.name,
                                             typeName (a.kind),
                                             a.size,
                                             a.label,
                                             category,
                                             a.style,
                                             a.choices,
                                             unit != nullptr ? unit->unit : nullptr,
                                             unit != nullptr ? unit->floor : nullptr,
                                             (a.attrFlags & ATTR_GET_OPAQUE_USER) == 0,
                                             (a.attrFlags & ATTR_SET_OPAQUE_USER) == 0,
                                             (a.flags & viewAccessors) != 0,
                                             descriptionOf (a.name) };
            // Keeps each name once. A later declaration replaces the earlier entry but stays in
            // its place: a, b, then a again gives the second a followed by b.
            auto same = std::find_if (list.begin(), list.end(),
                                      [&] (const ZylEditorAttribute& e) { return std::strcmp (e.name, a.name) == 0; });
            if (same != list.end())
                *same = entry;
            else
                list.push_back (entry);
        }
    return list;
}
