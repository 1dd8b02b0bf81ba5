// Property queries: the box-wide properties and those of one view, answered as host atoms. Nothing is
// changed by a query; a property, keyword or sub-keyword that names nothing gives no answer.
#include "host/VopaEditorContainer.h"

#include "container/EditorContainer.h"
#include "host/ZylEditorAtoms.h"

#include <algorithm>

using namespace zylatoms;

namespace
{
/** An answer of at most queryAnswerSize atoms; what goes beyond is cut. */
class Answer
{
public:
    explicit Answer (t_atom* storage) : atoms (storage) {}

    int size() const { return count; }

    void addLong (t_atom_long value)
    {
        if (t_atom* a = next())
            atom_setlong (a, value);
    }

    void addFlag (bool value) { addLong (value ? 1 : 0); }

    void addFloat (double value)
    {
        if (t_atom* a = next())
            atom_setfloat (a, value);
    }

    void addWord (t_symbol* word)
    {
        if (t_atom* a = next())
            atom_setsym (a, word);
    }

    void addWord (const juce::String& word) { addWord (VopaEditorContainer::getSymbolFromString (word)); }

    /** Red, green and blue 0 to 255, then, when asked, the alpha 0 to 1. */
    void addColour (juce::Colour colour, bool withAlpha)
    {
        addLong (colour.getRed());
        addLong (colour.getGreen());
        addLong (colour.getBlue());
        if (withAlpha)
            addFloat (colour.getFloatAlpha());
    }

    void addAtom (const t_atom& atom)
    {
        if (t_atom* a = next())
            *a = atom;
    }

    void addObject (void* object)
    {
        if (t_atom* a = next())
            qor_atom_setobject (a, static_cast<qor_object*> (object));
    }

private:
    t_atom* next() { return count < VopaEditorContainer::queryAnswerSize ? &atoms[count++] : nullptr; }

    t_atom* atoms;
    int count = 0;
};

const char* timeUnitWord (VopaTypes::time_unit_type unit)
{
    switch (unit)
    {
        case VopaTypes::time_unit_sec:  return "seconds";
        case VopaTypes::time_unit_min:  return "minutes";
        case VopaTypes::time_unit_none: return "none";
        case VopaTypes::time_unit_ms:
        default:                        return "milliseconds";
    }
}

const char* sideWord (VopaTypes::position_type side)
{
    switch (side)
    {
        case VopaTypes::position_top:   return "top";
        case VopaTypes::position_left:  return "left";
        case VopaTypes::position_right: return "right";
        case VopaTypes::position_bottom:
        default:                        return "bottom";
    }
}

const char* layoutWord (VopaTypes::layout_type layout)
{
    switch (layout)
    {
        case VopaTypes::layout_juxtaposed:       return "juxtaposed";
        case VopaTypes::layout_mixed_juxtaposed: return "mixedjuxtaposed";
        case VopaTypes::layout_mixed_superposed: return "mixedsuperposed";
        case VopaTypes::layout_superposed:
        default:                                 return "superposed";
    }
}

} // namespace

juce::Colour VopaEditorContainer::getDrawnForegroundColour (VopaEditor& view)
{
    auto* innermost = view.getInnermostEditor();
    return innermost->useDefaultColours ? innermost->defaultForegroundColour : innermost->foregroundColour;
}

juce::Colour VopaEditorContainer::getDrawnBackgroundColour (VopaEditor& view)
{
    auto* innermost = view.getInnermostEditor();
    return innermost->useDefaultColours ? innermost->defaultBackgroundColour : innermost->backgroundColour;
}

std::vector<t_atom> VopaEditorContainer::getParameterColumnAtoms (VopaEditor& view)
{
    const juce::Array<int> columns = view.getParameterColumnIndexes();
    const juce::StringArray names = view.getParameterColumnNames();
    std::vector<t_atom> atoms ((size_t) names.size());
    for (int i = 0; i < names.size(); ++i)
    {
        t_atom* a = &atoms[(size_t) i];
        if (names[i] != "-")
            atom_setsym (a, getSymbolFromString (names[i]));
        else if (i >= columns.size())
            atom_setlong (a, 0);
        else if (columns[i] == -1)
            atom_setsym (a, gensym ("-"));
        else
            atom_setlong (a, columns[i]);
    }
    return atoms;
}

void VopaEditorContainer::outputProperty (t_symbol* name, int argc, t_atom* argv)
{
    if (container == nullptr || name == nullptr || argc < 0 || (argc > 0 && argv == nullptr))
        return;
    t_atom answer[queryAnswerSize] {};
    int count = 0;
    if (name != gensym ("view"))
    {
        getProperty (name, argc > 0 && isWord (argv[0]) ? argv[0].a_w.w_sym : gensym (""), &count, answer);
        sendAnswer (name, count, answer);
        return;
    }
    if (argc < 2 || ! isNumber (argv[0]) || ! isWord (argv[1]))
        return;
    getViewProperty (toInt (argv[0]), argv[1].a_w.w_sym, argc - 2, argv + 2, &count, answer);
    sendAnswer (name, count, answer);
}

void VopaEditorContainer::sendAnswer (t_symbol* selector, int count, t_atom* answer)
{
    count = std::min (count, queryAnswerSize);
    if (count <= 0)
        return;
    // A receiver that lets an object of the answer go must not destroy it under the send.
    for (int i = 0; i < count; ++i)
        if (qor_object* object = qor_atom_getobject (&answer[i]))
            zyleditor_retain_object (object);
    zylext_outlet_message (owner, 0, selector, count, answer);
    for (int i = 0; i < count; ++i)
        if (qor_object* object = qor_atom_getobject (&answer[i]))
            zyleditor_release_object (object);
}

void VopaEditorContainer::getProperty (t_symbol* name, t_symbol* sub, int* count, t_atom* answer)
{
    *count = 0;
    if (container == nullptr || name == nullptr)
        return;
    if (sub == nullptr)
        sub = gensym ("");
    const juce::MessageManagerLock lock;
    EditorContainer& c = *container;
    Answer out (answer);
    const auto property = [name] (const char* word) { return name == gensym (word); };
    // A sub-keyword's answer begins with it.
    const auto asked = [&out, sub] (const char* word)
    {
        if (sub != gensym (word))
            return false;
        out.addWord (sub);
        return true;
    };

    if (property ("cursor"))
    {
        if (sub == gensym (""))
            out.addFloat (c.getCursorTime());
        else if (asked ("color"))
            out.addColour (c.getCursorColor(), false);
        else if (asked ("size"))
            out.addLong (c.getCursorSize());
        else if (asked ("visible"))
            out.addFlag (c.isCursorVisible());
    }
    else if (property ("domain"))
    {
        const double min = c.getDomainMin(), max = c.getDomainMax();
        if (asked ("bounds"))
        {
            out.addFloat (min);
            out.addFloat (max);
        }
        else if (asked ("min"))
            out.addFloat (min);
        else if (asked ("max"))
            out.addFloat (max);
        else if (asked ("range"))
            out.addFloat (c.getDomainRange());
        else if (asked ("center"))
            out.addFloat (min + (max - min) * 0.5);
    }
    else if (property ("dscroll") || property ("domainscrollbar"))
    {
        if (asked ("color"))
            out.addColour (c.getDomainScrollbarColor(), false);
        else if (asked ("size"))
            out.addLong (c.domainScrollbarSize);
        else if (asked ("visible"))
            out.addFlag (c.domainScrollbarVisible);
    }
    else if (property ("ruler") || property ("domainruler"))
    {
        if (asked ("bgcolor"))
            out.addColour (c.getDomainRulerBackground(), false);
        else if (asked ("fgcolor"))
            out.addColour (c.getDomainRulerForeground(), false);
        else if (asked ("size"))
            out.addLong (c.domainRulerSize);
        else if (asked ("visible"))
            out.addFlag (c.domainRulerVisible);
        else if (asked ("grid"))
            out.addFlag (c.domainRulerGridVisible);
        else if (asked ("position"))
            out.addWord (gensym (c.domainRulerOnTop ? "top" : "bottom"));
        else if (asked ("unit"))
            out.addWord (gensym (timeUnitWord (c.domainRulerTimeUnit)));
    }
    else if (property ("toolbar"))
    {
        if (asked ("bgcolor"))
            out.addColour (c.getToolbarBackgroundColor(), true);
        else if (asked ("size"))
            out.addLong (c.toolbarSize);
        else if (asked ("visible"))
            out.addLong (c.toolbarVisibility);
        else if (asked ("position"))
            out.addWord (gensym (sideWord (c.toolbarPosition)));
    }
    else if (property ("tabs"))
    {
        if (asked ("size"))
            out.addLong (c.tabsSize);
        else if (asked ("visible"))
            out.addFlag (c.tabsVisible);
    }
    else if (property ("infopanel") || property ("rangeruler"))
    {
        if (asked ("grid"))
            out.addFlag (c.rangeRulerGridVisible);
        else if (asked ("size"))
            out.addLong (c.rangeRulerSize);
        else if (asked ("visible"))
            out.addFlag (c.rangeRulerVisible);
    }
    else if (property ("region"))
    {
        if (sub == gensym (""))
        {
            double start = 0.0, end = 0.0;
            c.getRegionSelectionBounds (&start, &end);
            out.addFloat (start);
            out.addFloat (end);
        }
        else if (asked ("color"))
            out.addColour (c.getRegionSelectionColor(), false);
        else if (asked ("visible"))
            out.addFlag (c.isRegionSelected());
    }
    else if (property ("foremost"))
    {
        const int foremost = c.getForemost();
        out.addLong (foremost);
        // No views, no object: a null reference never goes out.
        if (void* object = c.getEditorObject (foremost))
            out.addObject (object);
    }
    else if (property ("layout"))
    {
        out.addWord (gensym (layoutWord (c.getLayout())));
        if (c.getLayout() != VopaTypes::layout_superposed)
            for (float size : c.getSplitSizes())
                out.addFloat (size);
    }
    else if (property ("orientation"))
        out.addWord (c.getOrientation());
    else if (property ("opacity"))
        out.addFloat (c.getOpacity());
    else if (property ("bgcolor"))
        out.addColour (c.getBackgroundColor(), false);
    else if (property ("tool"))
        out.addWord (c.getCurrentTool() != nullptr ? c.getCurrentTool()->name : juce::String ("edit"));

    *count = out.size();
}

void VopaEditorContainer::getViewProperty (int view, t_symbol* keyword, int argc, t_atom* argv, int* count,
                                           t_atom* answer)
{
    *count = 0;
    if (container == nullptr || keyword == nullptr || argc < 0 || (argc > 0 && argv == nullptr))
        return;
    const juce::MessageManagerLock lock;
    EditorContainer& c = *container;
    if (! c.hasEditors())
        return;
    const int index = view >= 0 && view < c.getNumViews() ? view : 0;
    VopaEditor& v = *c.getView (index);
    const juce::String k = juce::String::fromUTF8 (keyword->s_name);
    // "header", "grid" and "highlight" take exactly one further word.
    t_symbol* sub = argc == 1 && isWord (argv[0]) ? argv[0].a_w.w_sym : nullptr;
    const auto subIs = [sub] (const char* word) { return sub != nullptr && sub == gensym (word); };

    Answer out (answer);
    out.addLong (index);
    out.addWord (keyword);
    double min = 0.0, max = 0.0;
    v.getViewBounds (&min, &max);

    if (k == "bounds")
    {
        out.addFloat (min);
        out.addFloat (max);
    }
    else if (k == "autobounds")
        out.addLong (v.getViewAutoBounds());
    else if (k == "min")
        out.addFloat (min);
    else if (k == "max")
        out.addFloat (max);
    else if (k == "range")
        out.addFloat (max - min);
    else if (k == "center")
        out.addFloat (min + (max - min) * 0.5);
    else if (k == "name")
        out.addWord (c.getTabName (index));
    else if (k == "colormode")
        for (const auto& mode : v.getColorMode())
            out.addWord (mode);
    else if (k == "colorpattern")
        for (const auto& name : v.getColorPatternNames())
            out.addWord (name);
    else if (k == "layout")
        out.addWord (v.getViewLayout());
    else if (k == "mixedlayout")
        out.addWord (v.getMixedLayoutGroup());
    else if (k == "fgcolorgradient")
        out.addFlag (v.getForegroundColorGradient());
    else if (k == "shape")
        out.addWord (v.getShape());
    else if (k == "visibleindexes")
        for (int entry : v.getVisibleIndexes())
            out.addLong (entry);
    else if (k == "paramcols")
        for (const t_atom& a : getParameterColumnAtoms (v))
            out.addAtom (a);
    else if (k == "step")
        out.addFloat (v.step);
    else if (k == "fgcolor")
        out.addColour (getDrawnForegroundColour (v), false);
    else if (k == "bgcolor")
        out.addColour (getDrawnBackgroundColour (v), false);
    else if (k == "depth")
        for (double value : v.getDepth())
            out.addFloat (value);
    else if (k == "interface")
    {
        auto* record = v.getInterface();
        out.addWord (gensym (record != nullptr && record->name != nullptr ? record->name : ""));
    }
    else if (k == "visible")
        out.addFlag (v.visible);
    else if (k == "fontsize")
        out.addLong (v.getFontSize());
    else if (k == "header")
    {
        if (subIs ("bgcolor") || subIs ("fgcolor") || subIs ("bordercolor"))
        {
            out.addWord (sub);
            out.addColour (subIs ("bgcolor")   ? v.getHeaderBackgroundColor()
                           : subIs ("fgcolor") ? v.getHeaderForegroundColor()
                                               : v.getHeaderBorderColor(),
                           true);
        }
        else if (subIs ("visible"))
        {
            // The header keeps one of four modes; the answer tells only whether it is the first.
            out.addWord (sub);
            out.addLong (v.getHeaderVisible() == VopaTypes::header_all ? 0 : 1);
        }
        else
            return;
    }
    else if (k == "grid")
    {
        if (subIs ("visible"))
        {
            out.addWord (sub);
            out.addFlag (v.getGridVisible());
        }
        else if (subIs ("color"))
        {
            out.addWord (sub);
            out.addColour (v.getGridColor(), true);
        }
        else
            return;
    }
    else if (k == "highlight")
    {
        if (subIs ("color"))
        {
            out.addWord (sub);
            out.addColour (v.highlightColour, true);
        }
        else
            return;
    }
    else if (k == "selection")
    {
        const bool kindGiven = argc >= 1 && isWord (argv[0]);
        const juce::String kind = kindGiven ? text (argv[0]) : juce::String();
        const juce::Array<int> selection = kindGiven ? v.getSelection (kind) : v.getSelection();
        if (kindGiven)
            out.addWord (argv[0].a_w.w_sym);
        if (selection.isEmpty())
            out.addLong (-1);
        else if (selection.size() > 1 && v.selectionAsRange())
        {
            out.addLong (selection[0]);
            out.addLong (selection[1]);
        }
        else
            for (int entry : selection)
                out.addLong (entry);
    }
    else
        return;
    *count = out.size();
}
