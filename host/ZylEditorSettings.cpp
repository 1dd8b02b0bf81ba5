// The box's property setters, shared by its attributes and its property messages. Each stores the
// value in the record first, then applies it to the container (directly, or through
// VopaEditorContainer, which reads the record), and most ask for a repaint. The record's fields are
// what a patch saves and what the queries report.
//
// Every direct call into the container holds the message-manager lock: the messages that act at
// once ("region", "orientation", "layout", ...) may arrive on the scheduler thread.
#include "host/VopaEditorContainer.h"
#include "host/ZylEditorAtoms.h"

#include "container/EditorContainer.h"
#include "framework/VopaUtilities.h"

#include <algorithm>
#include <functional>

namespace
{
using namespace zylatoms;

void repaint (zyleditor* x)
{
    qelem_set (x->repaint_qelem);
}

void store (double* field, double red, double green, double blue, double alpha)
{
    field[0] = red;
    field[1] = green;
    field[2] = blue;
    field[3] = alpha;
}

void storeColour (double* field, juce::Colour c)
{
    store (field, c.getRed() / 255.0, c.getGreen() / 255.0, c.getBlue() / 255.0, c.getAlpha() / 255.0);
}

juce::Colour namedColour (t_symbol* name, juce::Colour fallback)
{
    return juce::Colours::findColourForName (text (name), fallback);
}

/** The domain scrollbar's and the region's "background": the box's background made brighter. */
juce::Colour brighterBackground (zyleditor* x)
{
    return zyleditor_colour (x->bgcolor).withAlpha (1.0f).brighter (0.4f);
}

//==================================================================================================
// Colour arguments. A colour is stored in its field as four fractions; the container then gets the
// field's colour. Each reader answers whether the atoms had one of its forms; when not, the field
// is left alone.

/** Three or more atoms whose first three are numbers: a long first makes each of the three an
    integer over 255, a float first keeps them as they are; a fourth number is the alpha. */
bool readMixedNumbers (double* field, long argc, const t_atom* argv)
{
    if (argc < 3 || ! isNumber (argv[0]) || ! isNumber (argv[1]) || ! isNumber (argv[2]))
        return false;
    double c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = argv[0].a_type == A_LONG ? (double) atom_getlong (&argv[i]) / 255.0 : atom_getfloat (&argv[i]);
    const double alpha = argc >= 4 && isNumber (argv[3]) ? atom_getfloat (&argv[3]) : 1.0;
    store (field, c[0], c[1], c[2], alpha);
    return true;
}

using ColourNames = std::function<juce::Colour (t_symbol*)>;

/** Exactly one symbol, three numbers or four floats: the domain ruler's, the domain scrollbar's and
    the tabs' colours. Three numbers must all be longs where onlyLongs is set; otherwise three numbers
    with a float among them follow the mixed rule. */
bool readStrictColour (double* field, long argc, const t_atom* argv, bool onlyLongs, const ColourNames& named)
{
    if (argc == 1 && isWord (argv[0]))
    {
        storeColour (field, named (argv[0].a_w.w_sym));
        return true;
    }
    if (argc == 3)
    {
        const bool allLongs = std::all_of (argv, argv + 3, [] (const t_atom& a) { return a.a_type == A_LONG; });
        if (allLongs)
        {
            store (field, argv[0].a_w.w_long / 255.0, argv[1].a_w.w_long / 255.0, argv[2].a_w.w_long / 255.0, 1.0);
            return true;
        }
        return ! onlyLongs && readMixedNumbers (field, argc, argv);
    }
    if (argc == 4 && std::all_of (argv, argv + 4, [] (const t_atom& a) { return a.a_type == A_FLOAT; }))
    {
        store (field, argv[0].a_w.w_float, argv[1].a_w.w_float, argv[2].a_w.w_float, argv[3].a_w.w_float);
        return true;
    }
    return false;
}

/** A symbol (exactly one, or first whatever follows where symbolFirst is set), or the mixed rule:
    the toolbar's, the region's, the cursor's and the split bars' colours. */
bool readMixedColour (double* field, long argc, const t_atom* argv, bool symbolFirst, const ColourNames& named)
{
    if (argc >= 1 && isWord (argv[0]) && (argc == 1 || symbolFirst))
    {
        storeColour (field, named (argv[0].a_w.w_sym));
        return true;
    }
    return readMixedNumbers (field, argc, argv);
}

ColourNames opaqueNamed (juce::Colour fallback)
{
    return [fallback] (t_symbol* name) { return namedColour (name, fallback).withAlpha (1.0f); };
}

/** "background" gives the box's background made brighter, other names as named. */
ColourNames namedOrBrighterBackground (zyleditor* x, juce::Colour fallback)
{
    return [x, fallback] (t_symbol* name)
    { return is (name, "background") ? brighterBackground (x) : namedColour (name, fallback).withAlpha (1.0f); };
}

/** One number, truncated, into the field. */
bool readLong (t_atom_long& field, long argc, const t_atom* argv)
{
    if (! oneNumber (argc, argv))
        return false;
    field = atom_getlong (&argv[0]);
    return true;
}

/** The first atom, a number, truncated into the field. */
bool readFirstLong (t_atom_long& field, long argc, const t_atom* argv)
{
    if (! firstIsNumber (argc, argv))
        return false;
    field = atom_getlong (&argv[0]);
    return true;
}
} // namespace

EditorContainer* zyleditor_container (zyleditor* x)
{
    return x->container != nullptr ? x->container->getContainer() : nullptr;
}

//==================================================================================================

namespace
{
int applyDomain (zyleditor* x, t_symbol* s, long argc, t_atom* argv)
{
    EditorContainer* c = zyleditor_container (x);
    if (c == nullptr)
        return 0;
    double rangeMax;
    {
        const juce::MessageManagerLock lock;
        rangeMax = c->getRangeMax();
    }
    if (rangeMax > 0.0)
    {
        const int result = x->container->setDomain (s, (int) argc, argv);
        double min = 0.0, max = 0.0;
        if (! is (s, "reset"))
        {
            const juce::MessageManagerLock lock;
            min = c->getDomainMin();
            max = c->getDomainMax();
        }
        if (result > 0)
        {
            x->domain_bounds[0] = min;
            x->domain_bounds[1] = max;
            repaint (x);
        }
        return result;
    }
    // No content to fit to yet: the bounds wait in the record for the data. Those the views could not
    // map (beyond single precision) change nothing, as they would once the data came.
    const bool number = firstIsNumber (argc, argv) && VopaUtilities::isFiniteAsFloat (atom_getfloat (&argv[0]));
    const bool second = argc >= 2 && isNumber (argv[1]);
    if (is (s, "max") && number)
        x->domain_bounds[1] = atom_getfloat (&argv[0]);
    else if (is (s, "min") && number)
        x->domain_bounds[0] = atom_getfloat (&argv[0]);
    else if (is (s, "bounds") && number && ! (second && ! VopaUtilities::isFiniteAsFloat (atom_getfloat (&argv[1]))))
    {
        x->domain_bounds[0] = atom_getfloat (&argv[0]);
        if (second)
            x->domain_bounds[1] = atom_getfloat (&argv[1]);
    }
    repaint (x);
    return 1;
}
} // namespace

int zyleditor_set_domain (zyleditor* x, t_symbol* s, long argc, t_atom* argv)
{
    if (x->container != nullptr && x->container->holdDomain (s, argc, argv))
        return 1;
    return applyDomain (x, s, argc, argv);
}

void zyleditor_release_domain (zyleditor* x)
{
    if (x->container == nullptr)
        return;
    for (auto& held : x->container->takeHeldDomain())
        applyDomain (x, held[0].a_w.w_sym, (long) held.size() - 1, held.data() + 1);
}

void zyleditor_set_orientation (zyleditor* x, t_symbol* s)
{
    // Another word would store vertical while the views stay as they are, and a reloaded patch would
    // turn them: it changes nothing.
    const bool horizontal = is (s, "horizontal");
    if (! horizontal && ! is (s, "vertical"))
        return;
    x->orientation = horizontal ? 0 : 1;
    if (EditorContainer* c = zyleditor_container (x))
    {
        const juce::MessageManagerLock lock;
        c->setOrientation (horizontal ? VopaTypes::orientation_horizontal : VopaTypes::orientation_vertical);
    }
    repaint (x);
}

void zyleditor_set_layout (zyleditor* x, ZylEditorLayoutE layout, long argc, t_atom* argv)
{
    x->layout = layout;
    if (x->container != nullptr)
        x->container->setLayout (layout, (int) argc, argv);
    repaint (x);
}

bool zyleditor_set_bgcolor (zyleditor* x, t_symbol*, long argc, t_atom* argv)
{
    auto all = [&] (long n, long type)
    { return argc >= n && std::all_of (argv, argv + n, [type] (const t_atom& a) { return a.a_type == type; }); };
    if (argc == 4 && all (4, A_FLOAT))
        store (x->bgcolor, argv[0].a_w.w_float, argv[1].a_w.w_float, argv[2].a_w.w_float, argv[3].a_w.w_float);
    // Integers 0-255 take an optional alpha, as every other colour of the box does.
    else if ((argc == 3 || (argc == 4 && isNumber (argv[3]))) && all (3, A_LONG))
        store (x->bgcolor, argv[0].a_w.w_long / 255.0, argv[1].a_w.w_long / 255.0, argv[2].a_w.w_long / 255.0,
               argc == 4 ? atom_getfloat (&argv[3]) : 1.0);
    else if (argc == 1 && isWord (argv[0]))
        storeColour (x->bgcolor, namedColour (argv[0].a_w.w_sym, juce::Colours::white).withAlpha (1.0f));
    else
        return false;
    if (x->container != nullptr)
        x->container->setColorShades (zyleditor_colour (x->bgcolor));
    repaint (x);
    return true;
}

void zyleditor_set_opacity (zyleditor* x, double value)
{
    x->opacity = single (value);
    if (EditorContainer* c = zyleditor_container (x))
    {
        const juce::MessageManagerLock lock;
        c->setOpacity (x->opacity);
    }
    repaint (x);
}

void zyleditor_set_autoupdate (zyleditor* x, double value)
{
    const float period = single (value);
    if (period == x->autoupdate)
        return;
    if (period != 0.0f)
    {
        // Below 40 ms, and for a value that is not a number, the period is 40 ms.
        x->autoupdate = period > 40.0f ? period : 40.0f;
        clock_fdelay (x->polling_clock, x->autoupdate);
    }
    else
    {
        // The box keeps hearing its objects' changes; it only stops drawing them until asked.
        x->autoupdate = 0.0f;
        clock_unset (x->polling_clock);
    }
}

void zyleditor_set_alignviewbounds (zyleditor* x, t_atom_long value)
{
    x->alignviewbounds = value;
    if (EditorContainer* c = zyleditor_container (x))
    {
        const juce::MessageManagerLock lock;
        c->setAlignViewBounds (toInt (value));
    }
    repaint (x);
}

void zyleditor_set_autoviewbounds (zyleditor* x, int mode)
{
    if (EditorContainer* c = zyleditor_container (x))
    {
        const juce::MessageManagerLock lock;
        c->setViewAutoBounds (-1, (VopaTypes::autobounds_mode) mode);
    }
}

void zyleditor_set_outputkeys (zyleditor* x, t_atom_long value)
{
    x->outputkeys = value;
    if (EditorContainer* c = zyleditor_container (x))
    {
        const juce::MessageManagerLock lock;
        c->outputKeys = toInt (value);
    }
}

//==================================================================================================
// The chrome's properties.

void zyleditor_set_domainruler_property (zyleditor* x, t_symbol* s, long argc, t_atom* argv)
{
    if (is (s, "visible"))
        readLong (x->domainruler_visible, argc, argv);
    else if (is (s, "size"))
        readLong (x->domainruler_size, argc, argv);
    else if (is (s, "grid"))
        readLong (x->domainruler_grid, argc, argv);
    else if (is (s, "position") && argc == 1)
    {
        if (isWord (argv[0]))
            x->domainruler_position = is (argv[0].a_w.w_sym, "top") ? 0 : 1;
        else
            readLong (x->domainruler_position, argc, argv);
    }
    else if (is (s, "unit") && argc >= 1)
    {
        if (isWord (argv[0]))
        {
            t_symbol* unit = argv[0].a_w.w_sym;
            x->domainruler_unit = is (unit, "milliseconds") ? 0 : is (unit, "seconds") ? 1 : is (unit, "minutes") ? 2 : 3;
        }
        else
            readFirstLong (x->domainruler_unit, argc, argv);
    }
    else if (is (s, "fgcolor"))
        readStrictColour (x->domainruler_fgcolor, argc, argv, false, opaqueNamed (juce::Colours::black));
    else if (is (s, "bgcolor"))
        readStrictColour (x->domainruler_bgcolor, argc, argv, false, opaqueNamed (juce::Colours::white));
    if (x->container != nullptr)
        x->container->setDomainRulerProperty (s);
    repaint (x);
}

int zyleditor_set_toolbar_property (zyleditor* x, t_symbol* s, long argc, t_atom* argv)
{
    const bool symbolFirst = argc >= 1 && isWord (argv[0]);
    if (is (s, "visible"))
    {
        if (symbolFirst)
        {
            t_symbol* v = argv[0].a_w.w_sym;
            x->toolbar_visible = is (v, "invisible") ? 0 : is (v, "visible") ? 1 : 2;
        }
        else if (! readFirstLong (x->toolbar_visible, argc, argv))
            return -1;
    }
    else if (is (s, "position"))
    {
        if (symbolFirst)
        {
            static const char* const sides[] = { "top", "bottom", "left", "right" };
            for (int i = 0; i < 4; ++i)
                if (is (argv[0].a_w.w_sym, sides[i]))
                    x->toolbar_position = i;
        }
        else if (! readFirstLong (x->toolbar_position, argc, argv))
            return -1;
    }
    else if (is (s, "size"))
    {
        if (! readFirstLong (x->toolbar_size, argc, argv))
            return -1;
    }
    else if (is (s, "bgcolor"))
    {
        if (! readMixedColour (x->toolbar_bgcolor, argc, argv, false, opaqueNamed (juce::Colours::white)))
            return -1;
    }
    else
        return 0;
    const int result = x->container != nullptr && x->container->setToolbarProperty (s) ? 1 : 0;
    repaint (x);
    return result;
}

void zyleditor_set_domainscrollbar_property (zyleditor* x, t_symbol* s, long argc, t_atom* argv)
{
    if (is (s, "color"))
        readStrictColour (x->domainscrollbar_color, argc, argv, true,
                          namedOrBrighterBackground (x, juce::Colours::white));
    else if (is (s, "visible"))
        readLong (x->domainscrollbar_visible, argc, argv);
    else if (is (s, "size"))
        readLong (x->domainscrollbar_size, argc, argv);
    if (x->container != nullptr)
        x->container->setDomainScrollbarProperty (s, (int) argc, argv);
    repaint (x);
}

void zyleditor_set_tabs_property (zyleditor* x, t_symbol* s, long argc, t_atom* argv)
{
    if (is (s, "bgcolor"))
        readStrictColour (x->tabs_bgcolor, argc, argv, true, opaqueNamed (juce::Colours::white));
    else if (is (s, "visible"))
        readLong (x->tabs_visible, argc, argv);
    else if (is (s, "size"))
        readLong (x->tabs_size, argc, argv);
    else if (is (s, "position") && argc >= 1)
    {
        if (isWord (argv[0]))
            x->tabs_position = is (argv[0].a_w.w_sym, "top") ? 0 : 1;
        else
            readFirstLong (x->tabs_position, argc, argv);
    }
    if (x->container != nullptr)
        x->container->setTabsProperty (s);
    repaint (x);
}

void zyleditor_set_rangeruler_property (zyleditor* x, t_symbol* s, long argc, t_atom* argv)
{
    if (is (s, "visible"))
        readLong (x->rangeruler_visible, argc, argv);
    else if (is (s, "size"))
        readLong (x->rangeruler_size, argc, argv);
    else if (is (s, "grid"))
        readLong (x->rangeruler_grid, argc, argv);
    if (x->container != nullptr)
        x->container->setRangeRulerProperty (s);
    repaint (x);
}

//==================================================================================================
// The region, the cursor and the split bars.

void zyleditor_set_region_property (zyleditor* x, t_symbol* s, long argc, t_atom* argv)
{
    EditorContainer* c = zyleditor_container (x);
    if (is (s, "color"))
    {
        if (! readMixedColour (x->region_color, argc, argv, true, namedOrBrighterBackground (x, juce::Colours::black)))
        {
            object_error ((t_object*) x, "invalid arguments for region property '%s'", s->s_name);
            return;
        }
        if (c != nullptr)
        {
            const juce::MessageManagerLock lock;
            c->setRegionSelectionColor (false, zyleditor_colour (x->region_color));
        }
        repaint (x);
        return;
    }

    const bool bare = s == nullptr || s == gensym ("");
    const bool isBegin = is (s, "begin"), isEnd = is (s, "end");
    if (! (bare || isBegin || isEnd))
    {
        repaint (x);
        return;
    }
    if (bare ? ! (argc == 2 && isNumber (argv[0]) && isNumber (argv[1])) : ! oneNumber (argc, argv))
    {
        if (bare)
            object_error ((t_object*) x, "invalid arguments for region");
        else
            object_error ((t_object*) x, "invalid arguments for region property '%s'", s->s_name);
        return;
    }
    const float v = single (atom_getfloat (&argv[0]));
    float begin, end;
    if (bare)
    {
        const float w = single (atom_getfloat (&argv[1]));
        begin = std::min (v, w);
        end = std::max (v, w);
    }
    else if (isBegin)
    {
        const bool pastEnd = x->region_end > 0.0f && v > x->region_end;
        begin = pastEnd ? x->region_end : v;
        end = pastEnd ? v : x->region_end;
    }
    else
    {
        begin = std::min (x->region_begin, v);
        end = std::max (x->region_begin, v);
    }
    if (c != nullptr)
    {
        const juce::MessageManagerLock lock;
        c->setRegionSelectionBounds (begin, end);
    }
    x->region_begin = begin;
    x->region_end = end;
    repaint (x);
}

int zyleditor_set_cursor_property (zyleditor* x, t_symbol* s, long argc, t_atom* argv)
{
    EditorContainer* c = zyleditor_container (x);
    const juce::MessageManagerLock lock;
    if (s == nullptr || s == gensym (""))
    {
        if (! oneNumber (argc, argv))
            return -1;
        x->cursor_position = single (atom_getfloat (&argv[0]));
        if (c != nullptr)
            c->moveCursor (atom_getfloat (&argv[0]));
        return 1;
    }
    if (is (s, "visible") || is (s, "size") || is (s, "followmouse"))
    {
        t_atom_long& field = is (s, "visible") ? x->cursor_visible : is (s, "size") ? x->cursor_size : x->cursor_followmouse;
        if (! readFirstLong (field, argc, argv))
            return -1;
        if (c == nullptr)
            return 1;
        if (is (s, "visible"))
            c->setCursorVisible (toInt (field));
        else if (is (s, "size"))
            c->setCursorSize (toPixelSize (field));
        else
        {
            c->setCursorFollowMouse (toInt (field));
            return 2;
        }
        return 1;
    }
    if (is (s, "color"))
    {
        if (! readMixedColour (x->cursor_color, argc, argv, false, opaqueNamed (juce::Colours::black)))
            return -1;
        if (c != nullptr)
            c->setCursorColor (zyleditor_colour (x->cursor_color));
    }
    return 1;
}

void zyleditor_set_split_property (zyleditor* x, t_symbol* s, long argc, t_atom* argv)
{
    EditorContainer* c = zyleditor_container (x);
    if (s == nullptr || s == gensym (""))
    {
        if (x->container != nullptr)
            x->container->setSplit ((int) argc, argv);
        repaint (x);
        return;
    }
    const bool isVisible = is (s, "visible"), isSize = is (s, "size"), isColour = is (s, "color");
    if (! (isVisible || isSize || isColour))
    {
        object_error ((t_object*) x, "undefined split property '%s'", s->s_name);
        return;
    }
    auto containerBackground = [c] (t_symbol* name)
    {
        if (! is (name, "background"))
            return namedColour (name, juce::Colours::black).withAlpha (1.0f);
        if (c == nullptr)
            return juce::Colours::white;
        const juce::MessageManagerLock lock;
        return c->getBackgroundColor();
    };
    const bool read = isColour ? readMixedColour (x->split_color, argc, argv, true, containerBackground)
                               : readFirstLong (isVisible ? x->split_visible : x->split_size, argc, argv);
    if (! read)
    {
        object_error ((t_object*) x, "invalid arguments for split property '%s'", s->s_name);
        return;
    }
    if (c != nullptr)
    {
        const juce::MessageManagerLock lock;
        if (isVisible)
            c->setSplitVisible (x->split_visible != 0);
        else if (isSize)
            c->setSplitSize (toPixelSize (x->split_size));
        else
            c->setSplitColor (false, zyleditor_colour (x->split_color));
    }
    repaint (x);
}
