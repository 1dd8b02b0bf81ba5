// The accessors of the box-wide attributes. Each setter takes the values the inspector or a loading
// patch gives and hands them to the property setter the messages share; a value of another form is
// refused, so nothing is stored or applied and nothing hears of a change. Only the region bounds and
// the cursor position have getters of their own: they read the container, where the mouse moves them.
#include "host/VopaEditorContainer.h"
#include "host/ZylEditorAtoms.h"

#include "container/EditorContainer.h"

#include <type_traits>

namespace
{
using namespace zylatoms;

using Setter = t_max_err (*) (zyleditor*, t_object*, long, t_atom*);
using Getter = t_max_err (*) (zyleditor*, t_object*, long*, t_atom**);

bool firstThreeNumbers (long argc, const t_atom* argv)
{
    return argc >= 3 && argv != nullptr && isNumber (argv[0]) && isNumber (argv[1]) && isNumber (argv[2]);
}

bool fourNumbers (long argc, const t_atom* argv)
{
    return argc == 4 && firstThreeNumbers (argc, argv) && isNumber (argv[3]);
}

t_symbol* word (const char* text)
{
    return gensym (text);
}

/** The forms of the atoms an attribute's setter takes. */
enum Form
{
    number,             // one number
    numberOrSymbol,     // one number or one symbol
    symbolOrFourNumbers,
    symbolOrColour      // one symbol, or three or more atoms whose first three are numbers
};

bool fits (Form form, long argc, const t_atom* argv)
{
    switch (form)
    {
        case number:              return oneNumber (argc, argv);
        case numberOrSymbol:      return oneNumber (argc, argv) || oneWord (argc, argv);
        case symbolOrFourNumbers: return oneWord (argc, argv) || fourNumbers (argc, argv);
        case symbolOrColour:      return oneWord (argc, argv) || firstThreeNumbers (argc, argv);
    }
    return false;
}

/** The atoms, when they have the form, to a property setter. */
template <auto set, Form form>
t_max_err property (zyleditor* x, const char* name, long argc, t_atom* argv)
{
    if (! fits (form, argc, argv))
        return MAX_ERR_GENERIC;
    set (x, word (name), argc, argv);
    return MAX_ERR_NONE;
}

// One attribute setter per attribute, named by its attribute.
#define ZYL_PROPERTY(attribute, setter, name, form)                                                             \
    t_max_err set_##attribute (zyleditor* x, t_object*, long argc, t_atom* argv)                              \
    {                                                                                                          \
        return property<setter, form> (x, name, argc, argv);                                                   \
    }

//==================================================================================================
// "01-Globals"

t_max_err set_orientation (zyleditor* x, t_object*, long argc, t_atom* argv)
{
    if (! oneNumber (argc, argv))
        return MAX_ERR_GENERIC;
    zyleditor_set_orientation (x, word (atom_getlong (&argv[0]) == 0 ? "horizontal" : "vertical"));
    return MAX_ERR_NONE;
}

t_max_err set_layout (zyleditor* x, t_object*, long argc, t_atom* argv)
{
    static const char* const names[] = { "superposed", "juxtaposed", "mixedjuxtaposed", "mixedsuperposed" };
    if (argc != 1 || argv == nullptr)
        return MAX_ERR_GENERIC;
    int layout = -1;
    if (isNumber (argv[0]))
    {
        const t_atom_long k = atom_getlong (&argv[0]);
        layout = k >= 1 && k <= 3 ? (int) k : 0;
    }
    else if (argv[0].a_type == A_SYM)
        for (int i = 0; i < 4; ++i)
            if (argv[0].a_w.w_sym == word (names[i]))
                layout = i;
    if (layout < 0)
        return MAX_ERR_GENERIC;
    zyleditor_set_layout (x, (ZylEditorLayoutE) layout, 0, nullptr);
    return MAX_ERR_NONE;
}

t_max_err set_domain_bounds (zyleditor* x, t_object*, long argc, t_atom* argv)
{
    if (argc == 2 && isNumber (argv[0]) && isNumber (argv[1]))
    {
        if (atom_getfloat (&argv[0]) != 0.0 || atom_getfloat (&argv[1]) != 0.0)
            zyleditor_set_domain (x, word ("bounds"), 2, argv);
        else
            zyleditor_set_domain (x, word ("reset"), 0, nullptr);
        return MAX_ERR_NONE;
    }
    if (! oneNumber (argc, argv))
        return MAX_ERR_GENERIC;
    t_atom zero;
    atom_setfloat (&zero, 0.0);
    zyleditor_set_domain (x, word ("min"), 1, &zero);
    zyleditor_set_domain (x, word ("max"), 1, argv);
    return MAX_ERR_NONE;
}

t_max_err set_bgcolor (zyleditor* x, t_object*, long argc, t_atom* argv)
{
    // Of the background setter's forms only four floats fit four atoms.
    if (argc != 4 || argv == nullptr)
        return MAX_ERR_GENERIC;
    for (long i = 0; i < 4; ++i)
        if (argv[i].a_type != A_FLOAT)
            return MAX_ERR_GENERIC;
    zyleditor_set_bgcolor (x, nullptr, argc, argv);
    return MAX_ERR_NONE;
}

/** One number: the setter with its value, a float as it is, or an integer truncated. */
template <typename Value, void (*set) (zyleditor*, Value)>
t_max_err numberValue (zyleditor* x, t_object*, long argc, t_atom* argv)
{
    if (! oneNumber (argc, argv))
        return MAX_ERR_GENERIC;
    if constexpr (std::is_floating_point_v<Value>)
        set (x, atom_getfloat (&argv[0]));
    else if constexpr (std::is_same_v<Value, int>)
        set (x, toInt (atom_getlong (&argv[0])));
    else
        set (x, atom_getlong (&argv[0]));
    return MAX_ERR_NONE;
}

/** A flag of the record that only the record keeps. */
template <t_atom_long zyleditor::*field, bool repaints>
t_max_err set_flag (zyleditor* x, t_object*, long argc, t_atom* argv)
{
    if (! oneNumber (argc, argv))
        return MAX_ERR_GENERIC;
    x->*field = atom_getlong (&argv[0]);
    if (repaints)
        qelem_set (x->repaint_qelem);
    return MAX_ERR_NONE;
}

//==================================================================================================
// The chrome, the region, the cursor and the split bars: "03-Toolbar" to "10-Split".

/** The cursor's setters show their change at the next refresh, and set no queue element. */
void setCursorProperty (zyleditor* x, t_symbol* s, long argc, t_atom* argv)
{
    if (zyleditor_set_cursor_property (x, s, argc, argv) > 0)
        x->refresh_pending = 1;
}

ZYL_PROPERTY (toolbar_visible, zyleditor_set_toolbar_property, "visible", numberOrSymbol)
ZYL_PROPERTY (toolbar_position, zyleditor_set_toolbar_property, "position", number)
ZYL_PROPERTY (toolbar_size, zyleditor_set_toolbar_property, "size", number)
ZYL_PROPERTY (toolbar_bgcolor, zyleditor_set_toolbar_property, "bgcolor", symbolOrFourNumbers)
ZYL_PROPERTY (tabs_visible, zyleditor_set_tabs_property, "visible", number)
ZYL_PROPERTY (tabs_position, zyleditor_set_tabs_property, "position", number)
ZYL_PROPERTY (tabs_size, zyleditor_set_tabs_property, "size", number)
ZYL_PROPERTY (domainscrollbar_visible, zyleditor_set_domainscrollbar_property, "visible", number)
ZYL_PROPERTY (domainscrollbar_size, zyleditor_set_domainscrollbar_property, "size", number)
ZYL_PROPERTY (domainscrollbar_color, zyleditor_set_domainscrollbar_property, "color", symbolOrFourNumbers)
ZYL_PROPERTY (domainruler_visible, zyleditor_set_domainruler_property, "visible", number)
ZYL_PROPERTY (domainruler_position, zyleditor_set_domainruler_property, "position", number)
ZYL_PROPERTY (domainruler_size, zyleditor_set_domainruler_property, "size", number)
ZYL_PROPERTY (domainruler_grid, zyleditor_set_domainruler_property, "grid", number)
// The domain ruler's colours reach the ruler as the other colour attributes reach theirs, so that a
// saved patch shows them again.
ZYL_PROPERTY (domainruler_bgcolor, zyleditor_set_domainruler_property, "bgcolor", symbolOrFourNumbers)
ZYL_PROPERTY (domainruler_fgcolor, zyleditor_set_domainruler_property, "fgcolor", symbolOrFourNumbers)
ZYL_PROPERTY (domainruler_unit, zyleditor_set_domainruler_property, "unit", number)
ZYL_PROPERTY (rangeruler_visible, zyleditor_set_rangeruler_property, "visible", number)
ZYL_PROPERTY (rangeruler_size, zyleditor_set_rangeruler_property, "size", number)
ZYL_PROPERTY (rangeruler_grid, zyleditor_set_rangeruler_property, "grid", number)

/** A region of 0 to 0 is what a box with no region saves: restored, or set while no region is
    selected, it selects none, so the box looks and answers as the box that was saved. */
template <float zyleditor::*end, float zyleditor::*other, bool first>
t_max_err set_region_end (zyleditor* x, t_object*, long argc, t_atom* argv)
{
    if (! oneNumber (argc, argv))
        return MAX_ERR_GENERIC;
    if (atom_getfloat (&argv[0]) == 0.0 && x->*other == 0.0f)
    {
        bool selected = false;
        if (EditorContainer* c = x->container != nullptr ? x->container->getContainer() : nullptr)
        {
            const juce::MessageManagerLock lock;
            selected = c->isRegionSelected();
        }
        if (! selected)
        {
            x->*end = 0.0f;
            return MAX_ERR_NONE;
        }
    }
    zyleditor_set_region_property (x, word (first ? "begin" : "end"), argc, argv);
    return MAX_ERR_NONE;
}

ZYL_PROPERTY (region_color, zyleditor_set_region_property, "color", symbolOrColour)
ZYL_PROPERTY (cursor_position, setCursorProperty, "", number)
ZYL_PROPERTY (cursor_visible, setCursorProperty, "visible", number)
ZYL_PROPERTY (cursor_size, setCursorProperty, "size", number)
ZYL_PROPERTY (cursor_color, setCursorProperty, "color", symbolOrColour)
ZYL_PROPERTY (cursor_followmouse, setCursorProperty, "followmouse", number)
ZYL_PROPERTY (split_visible, zyleditor_set_split_property, "visible", number)
ZYL_PROPERTY (split_size, zyleditor_set_split_property, "size", number)
ZYL_PROPERTY (split_color, zyleditor_set_split_property, "color", symbolOrColour)

//==================================================================================================
// Hidden.

ZYL_PROPERTY (domain_min, zyleditor_set_domain, "min", number)
ZYL_PROPERTY (domain_max, zyleditor_set_domain, "max", number)

t_max_err set_autoviewbounds (zyleditor* x, t_object*, long argc, t_atom* argv)
{
    if (oneNumber (argc, argv))
        zyleditor_set_autoviewbounds (x, toInt (atom_getlong (&argv[0])));
    else if (oneWord (argc, argv))
        zyleditor_set_autoviewbounds (x, VopaTypes::getAutoBoundsMode (text (argv[0].a_w.w_sym)));
    else
        return MAX_ERR_GENERIC;
    return MAX_ERR_NONE;
}

//==================================================================================================
// Getters.

/** One float atom into the caller's atoms, or into one allocated for it. */
t_max_err reportFloat (double value, long* argc, t_atom** argv)
{
    if (*argc < 1 || *argv == nullptr)
    {
        *argv = (t_atom*) sysmem_newptr (sizeof (t_atom));
        if (*argv == nullptr)
        {
            *argc = 0;
            return MAX_ERR_OUT_OF_MEM;
        }
    }
    *argc = 1;
    atom_setfloat (*argv, value);
    return MAX_ERR_NONE;
}

/** The region's ends as the container has them; the one asked for is stored and reported. */
template <float zyleditor::*end, bool first>
t_max_err get_region_end (zyleditor* x, t_object*, long* argc, t_atom** argv)
{
    double begin = x->region_begin, finish = x->region_end;
    if (EditorContainer* c = x->container != nullptr ? x->container->getContainer() : nullptr)
    {
        const juce::MessageManagerLock lock;
        c->getRegionSelectionBounds (&begin, &finish);
    }
    x->*end = single (first ? begin : finish);
    return reportFloat (x->*end, argc, argv);
}

t_max_err get_cursor_position (zyleditor* x, t_object*, long* argc, t_atom** argv)
{
    if (EditorContainer* c = x->container != nullptr ? x->container->getContainer() : nullptr)
    {
        const juce::MessageManagerLock lock;
        x->cursor_position = single (c->getCursorTime());
    }
    return reportFloat (x->cursor_position, argc, argv);
}

struct Accessors
{
    const char* attribute;
    Setter setter;
    Getter getter = nullptr;
};

const Accessors accessors[] = {
    { "orientation", set_orientation },
    { "layout", set_layout },
    { "opacity", numberValue<double, zyleditor_set_opacity> },
    { "domain_bounds", set_domain_bounds },
    { "bgcolor", set_bgcolor },
    { "autoupdate", numberValue<double, zyleditor_set_autoupdate> },
    { "alignviewbounds", numberValue<t_atom_long, zyleditor_set_alignviewbounds> },
    { "windresize", numberValue<int, zyleditor_resize_with_window> },
    { "outputvalues", set_flag<&zyleditor::outputvalues, true> },
    { "outputmouse", set_flag<&zyleditor::outputmouse, false> },
    { "outputkeys", numberValue<t_atom_long, zyleditor_set_outputkeys> },
    { "outputselection", set_flag<&zyleditor::outputselection, false> },
    { "toolbar_visible", set_toolbar_visible },
    { "toolbar_position", set_toolbar_position },
    { "toolbar_size", set_toolbar_size },
    { "toolbar_bgcolor", set_toolbar_bgcolor },
    { "tabs_visible", set_tabs_visible },
    { "tabs_position", set_tabs_position },
    { "tabs_size", set_tabs_size },
    { "domainscrollbar_visible", set_domainscrollbar_visible },
    { "domainscrollbar_size", set_domainscrollbar_size },
    { "domainscrollbar_color", set_domainscrollbar_color },
    { "domainruler_visible", set_domainruler_visible },
    { "domainruler_position", set_domainruler_position },
    { "domainruler_size", set_domainruler_size },
    { "domainruler_grid", set_domainruler_grid },
    { "domainruler_bgcolor", set_domainruler_bgcolor },
    { "domainruler_fgcolor", set_domainruler_fgcolor },
    { "domainruler_unit", set_domainruler_unit },
    { "rangeruler_visible", set_rangeruler_visible },
    { "rangeruler_size", set_rangeruler_size },
    { "rangeruler_grid", set_rangeruler_grid },
    { "region_begin", set_region_end<&zyleditor::region_begin, &zyleditor::region_end, true>,
      get_region_end<&zyleditor::region_begin, true> },
    { "region_end", set_region_end<&zyleditor::region_end, &zyleditor::region_begin, false>,
      get_region_end<&zyleditor::region_end, false> },
    { "region_color", set_region_color },
    { "cursor_position", set_cursor_position, get_cursor_position },
    { "cursor_visible", set_cursor_visible },
    { "cursor_size", set_cursor_size },
    { "cursor_color", set_cursor_color },
    { "cursor_followmouse", set_cursor_followmouse },
    { "split_visible", set_split_visible },
    { "split_size", set_split_size },
    { "split_color", set_split_color },
    { "domain_min", set_domain_min },
    { "domain_max", set_domain_max },
    { "autoviewbounds", set_autoviewbounds },
};
} // namespace

void zyleditor_set_box_attribute_accessors (t_class* c)
{
    for (const Accessors& a : accessors)
        CLASS_ATTR_ACCESSORS (c, a.attribute, a.getter, a.setter);
}
