// The view attributes act on the view that "view_track" chooses: their getter reads it, their setter
// turns the value into a view property keyword. The inspector update offers the views' names as the
// "view_track" choices and enables what the chosen view's interface uses.
#include "host/VopaEditorContainer.h"

#include "container/EditorContainer.h"
#include "host/ZylEditorAtoms.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

using namespace zylatoms;

namespace
{
/** The choice texts are kept within the host's buffer of this many bytes. */
constexpr size_t choicesCapacity = 2048;

int viewCount (zyleditor* x)
{
    const juce::MessageManagerLock lock;
    EditorContainer* c = zyleditor_container (x);
    return c != nullptr ? c->getNumViews() : 0;
}

/** The view "view_track" chooses, or null; the caller holds the message-manager lock. */
VopaEditor* chosenView (zyleditor* x)
{
    EditorContainer* c = zyleditor_container (x);
    if (c == nullptr || x->view_track < 0 || x->view_track >= c->getNumViews())
        return nullptr;
    return c->getView ((int) x->view_track);
}

/** The attribute's property: its name after the first underscore. */
t_symbol* propertyOf (t_object* attr)
{
    auto* name = static_cast<t_symbol*> (object_method (attr, _sym_getname));
    const char* underscore = name != nullptr ? std::strchr (name->s_name, '_') : nullptr;
    return gensym (underscore != nullptr ? underscore + 1 : "");
}

/** A choice text: a space, then each name followed by a space, cut before a name that would not fit. */
class Choices
{
public:
    Choices() : text (" ") {}

    void add (const char* name)
    {
        if (name == nullptr || full)
            return;
        const size_t length = std::strlen (name);
        if (text.size() + length + 1 >= choicesCapacity)
        {
            full = true;
            return;
        }
        text.append (name).append (" ");
    }

    const char* c_str() const { return text.c_str(); }

private:
    std::string text;
    bool full = false;
};

void setChoices (zyleditor* x, const char* attribute, const char* choices)
{
    object_attr_addattr_parse (&x->header.box.b_ob, attribute, "enumvals", _sym_atom, 0, choices);
}

//==================================================================================================
// Reading a view.

class Value
{
public:
    void addLong (t_atom_long v) { atom_setlong (next(), v); }
    void addFloat (double v) { atom_setfloat (next(), v); }
    void addSymbol (t_symbol* s) { atom_setsym (next(), s); }
    void addText (const juce::String& s) { addSymbol (VopaEditorContainer::getSymbolFromString (s)); }
    void addAtom (const t_atom& a) { *next() = a; }

    /** Four floats: each 8-bit channel over 255. */
    void addColour (juce::Colour c)
    {
        for (juce::uint8 channel : { c.getRed(), c.getGreen(), c.getBlue(), c.getAlpha() })
            addFloat (channel / 255.0);
    }

    /** Into the caller's atoms when they are enough, else into new ones the caller frees. */
    t_max_err write (long* argc, t_atom** argv) const
    {
        const long n = (long) atoms.size();
        if (*argv == nullptr || *argc < n)
        {
            *argv = (t_atom*) sysmem_newptr ((long) sizeof (t_atom) * std::max (n, 1L));
            if (*argv == nullptr)
            {
                *argc = 0;
                return MAX_ERR_OUT_OF_MEM;
            }
        }
        std::copy (atoms.begin(), atoms.end(), *argv);
        *argc = n;
        return MAX_ERR_NONE;
    }

private:
    t_atom* next()
    {
        atoms.emplace_back();
        return &atoms.back();
    }

    std::vector<t_atom> atoms;
};

/** A property's value for the chosen view; the caller holds the message-manager lock. */
Value viewValue (t_symbol* p, VopaEditor& v)
{
    Value value;
    double min = 0.0, max = 0.0;
    v.getViewBounds (&min, &max);
    const juce::Array<double> depth = v.getDepth();
    VopaEditor& innermost = *v.getInnermostEditor();

    if (is (p, { "interface" }))
    {
        auto* record = v.getInterface();
        value.addSymbol (gensym (record != nullptr && record->name != nullptr ? record->name : ""));
    }
    else if (is (p, { "fgcolor" }))
        value.addColour (VopaEditorContainer::getDrawnForegroundColour (v));
    else if (is (p, { "bgcolor" }))
        value.addColour (VopaEditorContainer::getDrawnBackgroundColour (v));
    else if (is (p, { "stavecolor" }))
        value.addColour (innermost.staveColour);
    else if (is (p, { "header_fgcolor" }))
        value.addColour (v.getHeaderForegroundColor());
    else if (is (p, { "header_bgcolor" }))
        value.addColour (v.getHeaderBackgroundColor());
    else if (is (p, { "header_bordercolor" }))
        value.addColour (v.getHeaderBorderColor());
    else if (is (p, { "grid_color" }))
        value.addColour (v.getGridColor());
    else if (is (p, { "highlight_color" }))
        value.addColour (v.highlightColour);
    else if (is (p, { "name" }))
        value.addText (v.getViewName());
    else if (is (p, { "shape" }))
        value.addText (v.getShape());
    else if (is (p, { "layout" }))
        value.addText (v.getViewLayout());
    else if (is (p, { "mixedlayout" }))
        value.addText (v.getMixedLayoutGroup());
    else if (is (p, { "colormode" }))
        for (const auto& mode : v.getColorMode())
            value.addText (mode);
    else if (is (p, { "colorpattern" }))
        for (const auto& name : v.getColorPatternNames())
            value.addText (name);
    else if (is (p, { "visibleindexes" }))
        for (int index : v.getVisibleIndexes())
            value.addLong (index);
    else if (is (p, { "paramcols" }))
        for (const t_atom& a : VopaEditorContainer::getParameterColumnAtoms (v))
            value.addAtom (a);
    else if (is (p, { "thickness" }))
        value.addLong (v.lineThickness);
    else if (is (p, { "fgcolorgradient" }))
        value.addLong (v.getForegroundColorGradient() ? 1 : 0);
    else if (is (p, { "bounds" }))
    {
        value.addFloat (min);
        value.addFloat (max);
    }
    else if (is (p, { "min" }))
        value.addFloat (min);
    else if (is (p, { "max" }))
        value.addFloat (max);
    else if (is (p, { "autobounds" }))
        value.addLong (v.getViewAutoBounds());
    else if (is (p, { "step" }))
        value.addFloat (v.step);
    else if (is (p, { "depth" }))
        for (double d : depth)
            value.addFloat (d);
    else if (is (p, { "depth_min" }))
        value.addFloat (depth.isEmpty() ? 0.0 : depth[0]);
    else if (is (p, { "depth_max" }))
        value.addFloat (depth.size() < 2 ? 1.0 : depth[1]);
    else if (is (p, { "visible" }))
        value.addLong (v.visible ? 1 : 0);
    else if (is (p, { "drawmean", "showmean" }))
        value.addLong (v.getDrawMean() ? 1 : 0);
    else if (is (p, { "showname" }))
        value.addLong (v.getDrawViewName() ? 1 : 0);
    else if (is (p, { "drawnames", "showcolnames" }))
        value.addLong (v.getDrawNames() ? 1 : 0);
    else if (is (p, { "header_visible" }))
        value.addLong (v.getHeaderVisible());
    else if (is (p, { "header_fontstyle" }))
        value.addLong (v.getHeaderFontStyle());
    else if (is (p, { "grid_visible" }))
        value.addLong (v.getGridVisible() ? 1 : 0);
    else if (is (p, { "scrollbars_visible" }))
        value.addLong (v.getScrollbarsVisible() ? 1 : 0);
    else if (is (p, { "toolbar_visible" }))
        value.addLong (v.getToolbarVisible());
    else if (is (p, { "opacity" }))
        value.addFloat (v.viewOpacity);
    else if (is (p, { "foremost" }))
        value.addLong (v.viewForemost);
    else if (is (p, { "fontsize" }))
        value.addLong (v.getFontSize());
    else if (is (p, { "fontstyle" }))
        value.addLong (v.getFontStyle());
    return value;
}

/** A property's value when no view is chosen. */
Value noViewValue (t_symbol* p)
{
    Value value;
    if (is (p, { "interface", "name", "shape", "layout", "mixedlayout", "colormode" }))
        value.addSymbol (gensym (""));
    else if (is (p, { "fgcolor", "bgcolor", "stavecolor", "header_fgcolor", "header_bgcolor", "header_bordercolor",
                      "grid_color", "highlight_color" }))
        value.addColour (juce::Colours::black);
    else if (is (p, { "bounds", "depth" }))
    {
        value.addFloat (0.0);
        value.addFloat (1.0);
    }
    else if (is (p, { "min", "depth_min" }))
        value.addFloat (0.0);
    else if (is (p, { "max", "depth_max", "step", "opacity" }))
        value.addFloat (1.0);
    else if (is (p, { "thickness", "visible", "drawmean", "showmean", "drawnames", "showcolnames", "grid_visible",
                      "scrollbars_visible" }))
        value.addLong (1);
    else if (is (p, { "fgcolorgradient", "autobounds", "showname", "header_visible", "header_fontstyle", "foremost",
                      "fontstyle" }))
        value.addLong (0);
    else if (is (p, { "toolbar_visible" }))
        value.addLong (2);
    else if (is (p, { "fontsize" }))
        value.addLong (10);
    return value;
}

//==================================================================================================
// Changing a view.

/** Asks for another interface for the chosen view; false without a chosen view. */
bool askInterface (zyleditor* x, t_symbol* name)
{
    t_atom a[5];
    {
        const juce::MessageManagerLock lock;
        VopaEditor* v = chosenView (x);
        if (v == nullptr)
            return false;
        auto* record = v->getInterface();
        qor_atom_setpointer (&a[0], static_cast<juce::Component*> (v));
        qor_atom_setpointer (&a[1], v->object);
        qor_atom_setpointer (&a[2], v->client);
        atom_setsym (&a[3], name);
        atom_setsym (&a[4], gensym (record != nullptr && record->name != nullptr ? record->name : ""));
    }
    // Later, on the main thread, where the change finds the view again or drops the request.
    defer_low (x, (method) zyleditor_change_interface_delayed, nullptr, 5, a);
    return true;
}

/** The chosen view's depth with one end replaced; false without a chosen view. */
bool depthWithEnd (zyleditor* x, bool upper, const t_atom& end, t_atom* depth)
{
    const juce::MessageManagerLock lock;
    VopaEditor* v = chosenView (x);
    if (v == nullptr)
        return false;
    const juce::Array<double> current = v->getDepth();
    const double lower = current.isEmpty() ? 0.0 : (double) (float) current[0];
    const double higher = current.size() < 2 ? 0.0 : (double) (float) current[1];
    atom_setfloat (&depth[0], upper ? lower : atom_getfloat (&end));
    atom_setfloat (&depth[1], upper ? atom_getfloat (&end) : higher);
    return true;
}

bool allNumbers (long argc, const t_atom* argv)
{
    for (long i = 0; i < argc; ++i)
        if (! isNumber (argv[i]))
            return false;
    return true;
}

/** A colour for a sub-keyword: one name as it is, or four numbers as floats. */
bool colourAtoms (long argc, const t_atom* argv, t_atom* out, long& n)
{
    if (argc == 1 && isWord (argv[0]))
    {
        out[0] = argv[0];
        n = 1;
        return true;
    }
    if (argc != 4 || ! allNumbers (argc, argv))
        return false;
    for (long i = 0; i < 4; ++i)
        atom_setfloat (&out[i], atom_getfloat (&argv[i]));
    n = 4;
    return true;
}

//==================================================================================================
// Enabling by interface.

/** The interfaces that use each attribute; every other interface, and no chosen view, disables it. */
struct Use
{
    const char* attribute;
    std::initializer_list<const char*> interfaces;
};

const Use uses[] = {
    { "view_shape", { "bpf", "multibpf", "wave", "multiwave", "score", "traces" } },
    { "view_opacity", { "multibpf", "multiwave" } },
    { "view_foremost", { "multibpf", "multiwave" } },
    { "view_stavecolor", { "score" } },
    { "view_bounds", { "bpf", "multibpf", "wave", "multiwave", "score", "sonogram", "pixels", "scatterplot", "traces" } },
    { "view_autobounds", { "bpf", "multibpf", "wave", "multiwave", "score", "scatterplot" } },
    { "view_colormode", { "multibpf", "multiwave", "sonogram", "pixels", "scatterplot", "traces" } },
    { "view_fgcolorgradient", { "traces" } },
    { "view_layout", { "multibpf", "multiwave" } },
    { "view_step", { "wave", "multiwave" } },
    { "view_visibleindexes", { "multibpf", "multiwave" } },
    { "view_paramcols", { "markers", "scatterplot", "traces" } },
    { "view_thickness", { "bpf", "multibpf", "wave", "multiwave", "markers", "traces" } },
    { "view_depth", { "sonogram", "pixels", "scatterplot", "traces" } },
    { "view_showmean", { "wave", "multiwave" } },
    { "view_showcolnames", { "multibpf", "multiwave" } },
    { "view_header_visible", { "matrix" } },
    { "view_header_fgcolor", { "matrix" } },
    { "view_header_bgcolor", { "matrix" } },
    { "view_header_bordercolor", { "matrix" } },
    { "view_header_fontstyle", { "matrix" } },
    { "view_grid_visible", { "matrix" } },
    { "view_scrollbars_visible", { "matrix" } },
    { "view_toolbar_visible", { "matrix" } },
    { "view_grid_color", { "score", "matrix" } },
    { "view_highlight_color", { "scatterplot" } },
    { "view_fontsize", { "multibpf", "multiwave", "matrix", "markers" } },
    { "view_fontstyle", { "multibpf", "multiwave", "score", "matrix", "markers" } },
};

/** The shape and colour-mode choices per interface; a null colour mode keeps the present choices. */
struct Look
{
    std::initializer_list<const char*> interfaces;
    const char* shapes;
    const char* colorModes;
};

const Look looks[] = {
    { { "bpf" }, "bpf peaks lines steps", nullptr },
    { { "multibpf" }, "bpf peaks lines steps", "fgcolor rainbow pattern" },
    { { "wave", "multiwave" }, "lines peaks points zeropeaks", nullptr },
    { { "score" }, "staves pianoroll", nullptr },
    { { "sonogram" }, "-", "fgcolor rainbow" },
    { { "pixels" }, "-", "fgcolor rainbow binary" },
    { { "markers" }, "slight solid", nullptr },
    { { "traces" }, "lines steps", "fgcolor rainbow" },
};
} // namespace

//==================================================================================================
// "view_track".

t_max_err zyleditor_view_track_get (zyleditor* x, t_object*, long* argc, t_atom** argv)
{
    const int count = viewCount (x);
    if (count == 0 || x->view_track < 0)
        x->view_track = 0;
    else
        x->view_track = std::min<t_atom_long> (x->view_track, count);
    Value value;
    value.addLong (x->view_track);
    return value.write (argc, argv);
}

t_max_err zyleditor_view_track_set (zyleditor* x, t_object*, long argc, t_atom* argv)
{
    if (argc < 1 || argv == nullptr || ! isNumber (argv[0]))
        return MAX_ERR_NONE;
    const int count = viewCount (x);
    const t_atom_long track = atom_getlong (&argv[0]);
    x->view_track = count == 0 || track < 0 ? 0 : std::min<t_atom_long> (track, count);
    zyleditor_init_view_attributes (x);
    return MAX_ERR_NONE;
}

//==================================================================================================
// The shared accessors.

t_max_err zyleditor_get_attribute_view (zyleditor* x, t_object* attr, long* argc, t_atom** argv)
{
    if (argc == nullptr || argv == nullptr)
        return MAX_ERR_INVALID_PTR;
    t_symbol* p = propertyOf (attr);
    Value value;
    {
        const juce::MessageManagerLock lock;
        VopaEditor* v = chosenView (x);
        value = v != nullptr ? viewValue (p, *v) : noViewValue (p);
    }
    return value.write (argc, argv);
}

t_max_err zyleditor_set_attribute_view (zyleditor* x, t_object* attr, long argc, t_atom* argv)
{
    if (x->container == nullptr || argc < 0 || (argc > 0 && argv == nullptr))
        return MAX_ERR_NONE;
    t_symbol* p = propertyOf (attr);
    const bool numberFirst = argc >= 1 && isNumber (argv[0]);
    const bool wordFirst = argc >= 1 && isWord (argv[0]);
    t_symbol* keyword = p;
    long n = 0;
    t_atom atoms[5];
    const t_atom* given = atoms;

    if (is (p, { "visible", "thickness", "fgcolorgradient", "autobounds", "step", "min", "max", "opacity", "foremost",
                 "fontsize", "fontstyle", "showmean", "showname", "showcolnames", "drawmean", "drawnames" }))
    {
        if (! numberFirst)
            return MAX_ERR_NONE;
        given = argv;
        n = 1;
    }
    else if (is (p, { "shape", "layout", "mixedlayout" }))
    {
        if (! wordFirst)
            return MAX_ERR_NONE;
        given = argv;
        n = 1;
    }
    else if (is (p, { "name" }))
    {
        if (argc != 1 || ! wordFirst)
            return MAX_ERR_NONE;
        given = argv;
        n = 1;
    }
    else if (is (p, { "colormode", "colorpattern", "paramcols", "visibleindexes", "bounds", "depth" }))
    {
        const bool fits = is (p, { "colormode" })        ? wordFirst
                          : is (p, { "visibleindexes" }) ? numberFirst
                          : is (p, { "bounds" })         ? true
                          : is (p, { "depth" })          ? argc >= 2 && numberFirst && isNumber (argv[1])
                                                         : argc >= 1;
        if (! fits)
            return MAX_ERR_NONE;
        given = argv;
        n = argc;
    }
    else if (is (p, { "fgcolor", "bgcolor", "stavecolor" }))
    {
        if (! ((argc == 1 && wordFirst) || (argc == 4 && allNumbers (argc, argv))))
            return MAX_ERR_NONE;
        given = argv;
        n = argc;
    }
    else if (is (p, { "header_visible", "header_fontstyle", "grid_visible", "scrollbars_visible", "toolbar_visible" }))
    {
        if (! numberFirst)
            return MAX_ERR_NONE;
        const std::string name = p->s_name;
        const size_t underscore = name.find ('_');
        keyword = gensym (name.substr (0, underscore).c_str());
        atom_setsym (&atoms[0], gensym (name.substr (underscore + 1).c_str()));
        atom_setlong (&atoms[1], atom_getlong (&argv[0]));
        n = 2;
    }
    else if (is (p, { "header_fgcolor", "header_bgcolor", "header_bordercolor", "grid_color", "highlight_color" }))
    {
        const std::string name = p->s_name;
        const size_t underscore = name.find ('_');
        long colourCount = 0;
        if (! colourAtoms (argc, argv, atoms + 1, colourCount))
            return MAX_ERR_NONE;
        keyword = gensym (name.substr (0, underscore).c_str());
        atom_setsym (&atoms[0], gensym (name.substr (underscore + 1).c_str()));
        n = 1 + colourCount;
    }
    else if (is (p, { "depth_min", "depth_max" }))
    {
        if (! numberFirst || ! depthWithEnd (x, is (p, { "depth_max" }), argv[0], atoms))
            return MAX_ERR_NONE;
        keyword = gensym ("depth");
        n = 2;
    }
    else if (is (p, { "interface" }))
    {
        if (argc == 1 && wordFirst)
            askInterface (x, argv[0].a_w.w_sym);
        return MAX_ERR_NONE;
    }
    else
        return MAX_ERR_NONE;

    std::vector<t_atom> passed (given, given + n);
    x->container->setViewProperty ((int) juce::jlimit<t_atom_long> (INT_MIN, INT_MAX, x->view_track), keyword,
                                   (int) n, passed.data());
    qelem_set (x->repaint_qelem);
    return MAX_ERR_NONE;
}

//==================================================================================================
// The inspector.

void zyleditor_init_inspector (zyleditor* x)
{
    Choices views;
    bool any = false;
    {
        const juce::MessageManagerLock lock;
        if (EditorContainer* c = zyleditor_container (x))
            for (int i = 0; i < c->getNumViews(); ++i)
            {
                VopaEditor* v = c->getView (i);
                t_symbol* name = VopaEditorContainer::getSymbolFromString (v->getViewName());
                views.add (name != gensym ("") ? name->s_name : v->typeName.toRawUTF8());
                any = true;
            }
    }
    setChoices (x, "view_track", any ? views.c_str() : "0");
    zyleditor_init_view_attributes (x);
}

void zyleditor_init_view_attributes (zyleditor* x)
{
    Choices interfaces;
    t_symbol* name = gensym ("");
    bool chosen = false;
    {
        const juce::MessageManagerLock lock;
        if (VopaEditor* v = chosenView (x))
        {
            chosen = true;
            auto* record = v->getInterface();
            if (record != nullptr && record->name != nullptr)
                name = gensym (record->name);
            if (record != nullptr && record->listInterfaces != nullptr)
            {
                const char* listed[256] {};
                const char* labels[256] {};
                int count = 0;
                record->listInterfaces (v->object, v->client, &count, listed, labels);
                for (int i = 0; i < juce::jlimit (0, 256, count); ++i)
                    interfaces.add (listed[i]);
            }
        }
    }
    setChoices (x, "view_interface", chosen ? interfaces.c_str() : "-");

    for (const Use& use : uses)
        object_attr_setdisabled (&x->header.box.b_ob, gensym (use.attribute), is (name, use.interfaces) ? 0 : 1);

    const char* shapes = "-";
    for (const Look& look : looks)
        if (is (name, look.interfaces))
        {
            shapes = look.shapes;
            if (look.colorModes != nullptr)
                setChoices (x, "view_colormode", look.colorModes);
        }
    setChoices (x, "view_shape", shapes);
}
