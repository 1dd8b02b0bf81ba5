// The view properties of the "view" message and of the view attributes: a keyword and its arguments
// drive one per-view setter of the container. Forms that fit no row change nothing and report
// nothing.
#include "host/VopaEditorContainer.h"

#include "container/EditorContainer.h"
#include "framework/VopaUtilities.h"
#include "host/ZylEditorAtoms.h"

#include <algorithm>
#include <cstdint>

using namespace zylatoms;

namespace
{
/** The most values "set", "add" and "delete" pass to a view. */
constexpr int maxViewValues = 1024;

/** A colour component: integers 0 to 255, or, when the colour's first component is a float, a
    fraction of 255; the low eight bits either way. */
juce::uint8 component (const t_atom& a, bool integers)
{
    const t_atom_long value = integers ? atom_getlong (&a) : truncated (atom_getfloat (&a) * 255.0);
    return (juce::uint8) (value & 0xFF);
}

/** The colour of a name or of three numbers and an optional alpha; false when the atoms are neither.
    nameAlone: the name form must be the only atom. */
bool readColour (int argc, const t_atom* argv, juce::Colour fallback, bool nameAlone, juce::Colour& colour)
{
    if (argc >= 1 && isWord (argv[0]))
    {
        if (nameAlone && argc != 1)
            return false;
        colour = juce::Colours::findColourForName (text (argv[0]), fallback);
        return true;
    }
    if (argc < 3 || ! isNumber (argv[0]) || ! isNumber (argv[1]) || ! isNumber (argv[2]))
        return false;
    const bool integers = argv[0].a_type == A_LONG;
    colour = juce::Colour (component (argv[0], integers), component (argv[1], integers), component (argv[2], integers));
    if (argc >= 4 && isNumber (argv[3]))
    {
        const double alpha = atom_getfloat (&argv[3]);
        colour = colour.withAlpha ((float) (std::isnan (alpha) ? 0.0 : juce::jlimit (0.0, 1.0, alpha)));
    }
    return true;
}

juce::Font::FontStyleFlags fontStyle (const t_atom& a)
{
    if (isNumber (a))
        return VopaUtilities::fontStyleOf (toInt (a));
    if (isWord (a, "bold"))
        return juce::Font::bold;
    if (isWord (a, "italic"))
        return juce::Font::italic;
    if (isWord (a, "underlined"))
        return juce::Font::underlined;
    return juce::Font::plain;
}

VopaTypes::header_visibility headerVisibility (const t_atom& a)
{
    if (isNumber (a))
        return (VopaTypes::header_visibility) toInt (a);
    if (isWord (a, "columns"))
        return VopaTypes::header_columns;
    if (isWord (a, "rows"))
        return VopaTypes::header_rows;
    if (isWord (a, "none"))
        return VopaTypes::header_none;
    return VopaTypes::header_all;
}

/** The integers of an index list; a float is truncated, a word skipped. */
juce::Array<int> integers (int argc, const t_atom* argv)
{
    juce::Array<int> list;
    for (int i = 0; i < argc; ++i)
        if (isNumber (argv[i]))
            list.add (toInt (argv[i]));
    return list;
}

juce::Array<double> numbers (int argc, const t_atom* argv)
{
    juce::Array<double> list;
    for (int i = 0; i < argc; ++i)
        if (isNumber (argv[i]))
            list.add (atom_getfloat (&argv[i]));
    return list;
}

juce::StringArray words (int argc, const t_atom* argv)
{
    juce::StringArray list;
    for (int i = 0; i < argc; ++i)
        if (isWord (argv[i]))
            list.add (text (argv[i]));
    return list;
}

/** The value lists of "set", "add" and "delete"; atoms a view cannot take stay unset. */
std::vector<EditorAtom> editorAtoms (int argc, const t_atom* argv)
{
    std::vector<EditorAtom> values ((size_t) std::min (argc, maxViewValues));
    for (size_t i = 0; i < values.size(); ++i)
    {
        const t_atom& a = argv[i];
        if (a.a_type == A_LONG)
            values[i] = EditorAtom::fromInteger ((int32_t) toInt (a));
        else if (a.a_type == A_FLOAT)
            values[i] = EditorAtom::fromFloat (a.a_w.w_float);
        else if (isWord (a))
            values[i] = EditorAtom::fromText (text (a));
        else if (a.a_type == QOR_ATOM_POINTER)
            values[i] = EditorAtom::fromPointer (static_cast<void*> (a.a_w.w_obj));
    }
    return values;
}
} // namespace

void VopaEditorContainer::setViewProperty (int view, t_symbol* keyword, int argc, t_atom* argv)
{
    if (container == nullptr || keyword == nullptr || argc < 0 || (argc > 0 && argv == nullptr))
        return;
    const juce::MessageManagerLock lock;
    EditorContainer& c = *container;
    if (! c.hasEditors())
        return;
    const juce::String k = juce::String::fromUTF8 (keyword->s_name);
    // The view a setter of one view reaches: an index beyond the last addresses the last.
    const int addressed = juce::jlimit (0, c.getNumViews() - 1, view);
    juce::Colour colour;

    if (k == "name")
    {
        if (oneWord (argc, argv))
        {
            c.setViewName (view, text (argv[0]));
            qelem_set (owner->inspector_qelem);
        }
    }
    else if (k == "fgcolor" || k == "bgcolor" || k == "stavecolor")
    {
        const bool foreground = k == "fgcolor";
        if (readColour (argc, argv, foreground ? juce::Colours::black : juce::Colours::white, true, colour))
        {
            if (foreground)
                c.setViewForegroundColor (view, colour);
            else if (k == "bgcolor")
                c.setViewBackgroundColor (view, colour);
            else
                c.setViewStaveColor (view, colour);
        }
    }
    else if (k == "colormode")
    {
        if (firstIsWord (argc, argv))
            c.setViewColorMode (view, words (argc, argv));
    }
    else if (k == "colorpattern")
    {
        if (argc >= 1)
        {
            const juce::Colour fallback = view < 0 ? juce::Colours::black : c.getViewForegroundColor (addressed);
            const juce::StringArray names = words (argc, argv);
            juce::Array<juce::Colour> colours;
            for (const auto& name : names)
                colours.add (juce::Colours::findColourForName (name, fallback));
            c.setViewColorPattern (view, colours, names);
        }
    }
    else if (k == "fgcolorgradient")
    {
        if (oneNumber (argc, argv))
            c.setViewForegroundColorGradient (view, atom_getfloat (&argv[0]) == 1.0);
    }
    else if (k == "opacity")
    {
        if (firstIsNumber (argc, argv))
            c.setViewOpacity (view, (float) atom_getfloat (&argv[0]));
    }
    else if (k == "layout")
    {
        if (oneWord (argc, argv))
            c.setViewLayout (view, text (argv[0]));
    }
    else if (k == "mixedlayout")
    {
        if (firstIsWord (argc, argv))
            c.setViewMixedLayoutGroup (view, text (argv[0]));
    }
    else if (k == "foremost")
    {
        if (firstIsNumber (argc, argv))
            c.setViewForemost (view, toInt (argv[0]));
    }
    else if (k == "visibleindexes")
    {
        if (firstIsWord (argc, argv) && isWord (argv[0], "all"))
            c.setViewVisibleIndexes (view, true, {});
        else if (firstIsNumber (argc, argv))
            c.setViewVisibleIndexes (view, false, integers (argc, argv));
    }
    else if (k == "paramcols")
    {
        juce::StringArray names;
        juce::Array<int> columns;
        for (int i = 0; i < argc; ++i)
        {
            if (isWord (argv[i]))
            {
                names.add (text (argv[i]));
                columns.add (-1);
            }
            else if (isNumber (argv[i]))
            {
                names.add ("-");
                columns.add (toInt (argv[i]));
            }
        }
        if (argc >= 1)
            c.setViewParameterColumnNames (view, names, columns);
    }
    else if (k == "highlight")
    {
        if (firstIsWord (argc, argv) && isWord (argv[0], "color"))
        {
            if (readColour (argc - 1, argv + 1, juce::Colours::grey, false, colour))
                c.setViewHighlightColor (view, colour);
        }
        else
            c.setViewHighlightedIndexes (view, firstIsNumber (argc, argv) ? integers (argc, argv) : juce::Array<int>(), 0);
    }
    else if (k == "drawmean" || k == "showmean" || k == "showname" || k == "drawnames" || k == "showcolnames")
    {
        if (firstIsNumber (argc, argv))
        {
            const bool on = atom_getfloat (&argv[0]) == 1.0;
            if (k == "showname")
                c.setViewDrawViewName (view, on);
            else if (k == "drawnames" || k == "showcolnames")
                c.setViewDrawNames (view, on);
            else
                c.setViewDrawMean (view, on);
        }
    }
    else if (k == "shape")
    {
        if (oneWord (argc, argv))
            c.setViewShape (view, text (argv[0]));
    }
    else if (k == "thickness")
    {
        if (oneNumber (argc, argv))
            c.setViewLineThickness (view, toInt (argv[0]));
    }
    else if (k == "step")
    {
        if (oneNumber (argc, argv))
            c.setViewStep (view, atom_getfloat (&argv[0]));
    }
    else if (k == "min")
    {
        if (oneNumber (argc, argv))
            c.setViewMin (view, single (argv[0]));
        else if (argc >= 2 && isNumber (argv[0]) && isNumber (argv[1]))
            c.setViewBounds (view, single (argv[0]), single (argv[0]) + atom_getfloat (&argv[1]));
    }
    else if (k == "max")
    {
        if (oneNumber (argc, argv))
            c.setViewMax (view, atom_getfloat (&argv[0]));
    }
    else if (k == "bounds")
    {
        if (firstIsWord (argc, argv) && isWord (argv[0], "content"))
            c.setViewBoundsToContent (view);
        else if (firstIsWord (argc, argv) && isWord (argv[0], "default"))
            c.setViewBoundsDefault (view);
        else if (argc >= 2 && isNumber (argv[0]) && isNumber (argv[1]))
            c.setViewBounds (view, atom_getfloat (&argv[0]), atom_getfloat (&argv[1]));
    }
    else if (k == "autobounds")
    {
        if (firstIsNumber (argc, argv))
            c.setViewAutoBounds (view, (VopaTypes::autobounds_mode) toInt (argv[0]));
    }
    else if (k == "center")
    {
        if (firstIsNumber (argc, argv))
        {
            const bool width = argc == 2 && isNumber (argv[1]);
            c.setViewCenter (view, single (argv[0]), width ? single (argv[1]) : -1.0);
        }
    }
    else if (k == "range")
    {
        if (oneNumber (argc, argv))
            c.setViewCenter (view, -1.0, atom_getfloat (&argv[0]));
    }
    else if (k == "depth")
    {
        if (firstIsNumber (argc, argv))
            c.setViewDepth (view, numbers (argc, argv));
    }
    else if (k == "fontsize")
    {
        if (firstIsNumber (argc, argv))
            c.setViewFontSize (view, toInt (argv[0]));
    }
    else if (k == "fontstyle")
    {
        if (argc >= 1 && (isWord (argv[0]) || isNumber (argv[0])))
            c.setViewFontStyle (view, fontStyle (argv[0]));
    }
    else if (k == "header")
    {
        if (argc < 2 || ! isWord (argv[0]))
            return;
        const t_atom& value = argv[1];
        if (isWord (argv[0], "visible"))
        {
            if (isWord (value) || isNumber (value))
                c.setViewHeaderVisible (view, headerVisibility (value));
        }
        else if (isWord (argv[0], "fontstyle"))
        {
            if (isWord (value) || isNumber (value))
                c.setViewHeaderFontStyle (view, fontStyle (value));
        }
        else if (isWord (argv[0], "bgcolor"))
        {
            if (readColour (argc - 1, argv + 1, juce::Colours::white, false, colour))
                c.setViewHeaderBackgroundColor (view, colour);
        }
        else if (isWord (argv[0], "fgcolor"))
        {
            if (readColour (argc - 1, argv + 1, juce::Colours::white, false, colour))
                c.setViewHeaderForegroundColor (view, colour);
        }
        else if (isWord (argv[0], "bordercolor"))
        {
            if (readColour (argc - 1, argv + 1, juce::Colours::grey, false, colour))
                c.setViewHeaderBorderColor (view, colour);
        }
    }
    else if (k == "grid")
    {
        if (argc >= 2 && isWord (argv[0], "visible") && isNumber (argv[1]))
            c.setViewGridVisible (view, toInt (argv[1]));
        else if (argc >= 2 && isWord (argv[0], "color")
                 && readColour (argc - 1, argv + 1, juce::Colours::grey, false, colour))
            c.setViewGridColor (view, colour);
    }
    else if (k == "scrollbars")
    {
        if (argc >= 2 && isWord (argv[0], "visible") && isNumber (argv[1]))
            c.setViewScrollbarsVisible (view, toInt (argv[1]) != 0);
    }
    else if (k == "toolbar")
    {
        if (argc < 2 || ! isWord (argv[0], "visible"))
            return;
        if (isNumber (argv[1]))
            c.setViewToolbarVisible (view, (VopaTypes::toolbar_visibility) toInt (argv[1]));
        else if (isWord (argv[1]))
            c.setViewToolbarVisible (view, isWord (argv[1], "invisible") ? VopaTypes::toolbar_invisible
                                           : isWord (argv[1], "visible") ? VopaTypes::toolbar_visible
                                                                         : VopaTypes::toolbar_retractable);
    }
    else if (k == "selection")
    {
        const bool kindGiven = firstIsWord (argc, argv);
        const juce::String kind = kindGiven ? text (argv[0]) : juce::String();
        juce::Array<int> indexes;
        for (int i = kindGiven ? 1 : 0; i < argc; ++i)
            if (argv[i].a_type == A_LONG && argv[i].a_w.w_long != -1)
                indexes.add (toInt (argv[i]));
        // Every view takes the selection with its own range flag.
        const int first = view < 0 ? 0 : addressed;
        const int last = view < 0 ? c.getNumViews() - 1 : addressed;
        for (int i = first; i <= last; ++i)
        {
            const bool asRanges = c.getView (i)->selectionAsRange();
            if (kindGiven)
                c.setViewSelection (i, indexes, asRanges, kind);
            else
                c.setViewSelection (i, indexes, asRanges);
        }
    }
    else if (k == "visible")
    {
        if (oneNumber (argc, argv))
            c.setViewVisible (view, toInt (argv[0]));
        else if (firstIsWord (argc, argv) && isWord (argv[0], "solo"))
            c.setSoloView (view);
    }
    else if (k == "set" || k == "add" || k == "delete")
    {
        if (argc < 1)
            return;
        std::vector<EditorAtom> values = editorAtoms (argc, argv);
        if (k == "set")
            c.setViewValues (view, (int) values.size(), values.data());
        else if (k == "add")
            c.addViewValues (view, (int) values.size(), values.data());
        else
            c.deleteViewValues (view, (int) values.size(), values.data());
    }
}
