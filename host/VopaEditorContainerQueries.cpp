// Property queries: the box-wide properties and those of one view, answered as host atoms. Nothing is
// changed by a query; a property, keyword or sub-keyword that names nothing gives no answer.
#include "host/VopaEditorContainer.h"
#include "host/ZylEditorAtoms.h"

#include "container/EditorContainer.h"
#include "host/ViewValueAtoms.h"

#include <algorithm>

using namespace zylatoms;

namespace
{
/** An answer of at most queryAnswerSize atoms; what goes beyond is cut. */
class Answer
{
public:
    // The storage is borrowed: it must outlive this object and have room for queryAnswerSize
    // atoms, because next() checks against that limit and not against the array's real length.
    explicit Answer (t_atom* storage) : atoms (storage) {}

    // Counts the atoms really written, not those asked for, so it can serve directly as the length
    // of the message.
    int size() const { return count; }

    // Like the other adders, it asks next() for a slot and drops the value when there is none, so
    // callers need not check for room.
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
        // Each component takes its own slot, so an answer that is nearly full can end partway
        // through a colour. Opaque red gives 255 0 0, with 1.0 after it when the alpha is asked
        // for.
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

    /** A colour as addColour does; a pointer as an object. */
    void addItem (const ViewItem& item, bool colourWithAlpha)
    {
        // An item of kind none, or of a kind not listed, adds no atom, so the items after it move
        // up one place.
        switch (item.kind)
        {
            case ViewItem::Kind::integer: addLong ((t_atom_long) item.integerValue); break;
            case ViewItem::Kind::real:    addFloat (item.realValue); break;
            case ViewItem::Kind::word:    addWord (item.text); break;
            case ViewItem::Kind::colour:  addColour (item.colour, colourWithAlpha); break;
            case ViewItem::Kind::pointer: addObject (item.pointer); break;
            case ViewItem::Kind::none:
            default:                      break;
        }
    }

    void addObject (void* object)
    {
        if (t_atom* a = next())
            qor_atom_setobject (a, static_cast<qor_object*> (object));
    }

private:
    // The one place where the limit is kept. When the answer is full it returns null without
    // raising count, so size() never exceeds queryAnswerSize.
    t_atom* next() { return count < VopaEditorContainer::queryAnswerSize ? &atoms[count++] : nullptr; }

    t_atom* atoms;
    int count = 0;
};

// These words are what the patch receives. A unit outside the enum is answered as milliseconds, so
// the result is never null and can go straight to gensym.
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

// Bottom also serves as the answer for a value outside the enum.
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

// The mixed layouts are spelled as one word, so the layout always takes a single atom and split
// sizes can follow it.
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

void answerRegion (EditorContainer& c, Answer& out)
{
    // Both start at 0, so the answer has two defined numbers even if the container leaves them
    // untouched.
    double start = 0.0, end = 0.0;
    c.getRegionSelectionBounds (&start, &end);
    out.addFloat (start);
    out.addFloat (end);
}

void answerForemost (EditorContainer& c, Answer& out)
{
    const int foremost = c.getForemost();
    // The index goes out first in any case, so a receiver must accept an answer of one atom as
    // well as two.
    out.addLong (foremost);
    // No views, no object: a null reference never goes out.
    if (void* object = c.getEditorObject (foremost))
        out.addObject (object);
}

void answerLayout (EditorContainer& c, Answer& out)
{
    out.addWord (gensym (layoutWord (c.getLayout())));
    // A superposed layout is answered by its name alone. For the others, one number follows per
    // split size, up to the limit of the answer.
    if (c.getLayout() != VopaTypes::layout_superposed)
        for (float size : c.getSplitSizes())
            out.addFloat (size);
}
/** One answer of "get": the property (with its other names), the sub-keyword (empty: none; null: any
    words after the property are ignored), what it answers, and how. */
struct BoxQuery
{
    // Names separated by spaces, each of them accepted: "dscroll domainscrollbar" answers to
    // either word.
    const char* properties;
    // Empty and null differ: the empty "cursor" row answers only when no sub-keyword was given,
    // while the null "layout" row answers whatever follows the name.
    const char* sub;
    const char* description;
    // Writes only the values. getProperty has already put the sub-keyword in front, so an answer
    // function must not add it again.
    void (*answer) (EditorContainer& c, Answer& out);
};

// Searched from top to bottom, and the first fitting row wins. A row with a null sub-keyword would
// therefore hide later rows of the same property. A row added here is also listed by
// getBoxQueryForms.
const BoxQuery boxQueries[] = {
    { "cursor", "", "the cursor's time", [] (EditorContainer& c, Answer& out) { out.addFloat (c.getCursorTime()); } },
    { "cursor", "color", "R G B", [] (EditorContainer& c, Answer& out) { out.addColour (c.getCursorColor(), false); } },
    { "cursor", "size", "pixels", [] (EditorContainer& c, Answer& out) { out.addLong (c.getCursorSize()); } },
    { "cursor", "visible", "0 or 1", [] (EditorContainer& c, Answer& out) { out.addFlag (c.isCursorVisible()); } },
    { "domain", "bounds", "MIN MAX", [] (EditorContainer& c, Answer& out) { out.addFloat (c.getDomainMin()); out.addFloat (c.getDomainMax()); } },
    { "domain", "min", "MIN", [] (EditorContainer& c, Answer& out) { out.addFloat (c.getDomainMin()); } },
    { "domain", "max", "MAX", [] (EditorContainer& c, Answer& out) { out.addFloat (c.getDomainMax()); } },
    { "domain", "range", "MAX - MIN", [] (EditorContainer& c, Answer& out) { out.addFloat (c.getDomainRange()); } },
    { "domain", "center", "the middle of the domain",
      [] (EditorContainer& c, Answer& out) { out.addFloat (c.getDomainMin() + (c.getDomainMax() - c.getDomainMin()) * 0.5); } },
    { "dscroll domainscrollbar", "color", "R G B", [] (EditorContainer& c, Answer& out) { out.addColour (c.getDomainScrollbarColor(), false); } },
    { "dscroll domainscrollbar", "size", "pixels", [] (EditorContainer& c, Answer& out) { out.addLong (c.domainScrollbarSize); } },
    { "dscroll domainscrollbar", "visible", "0 or 1", [] (EditorContainer& c, Answer& out) { out.addFlag (c.domainScrollbarVisible); } },
    { "ruler domainruler", "bgcolor", "R G B", [] (EditorContainer& c, Answer& out) { out.addColour (c.getDomainRulerBackground(), false); } },
    { "ruler domainruler", "fgcolor", "R G B", [] (EditorContainer& c, Answer& out) { out.addColour (c.getDomainRulerForeground(), false); } },
    { "ruler domainruler", "size", "pixels", [] (EditorContainer& c, Answer& out) { out.addLong (c.domainRulerSize); } },
    { "ruler domainruler", "visible", "0 or 1", [] (EditorContainer& c, Answer& out) { out.addFlag (c.domainRulerVisible); } },
    { "ruler domainruler", "grid", "0 or 1", [] (EditorContainer& c, Answer& out) { out.addFlag (c.domainRulerGridVisible); } },
    { "ruler domainruler", "position", "top or bottom",
      [] (EditorContainer& c, Answer& out) { out.addWord (gensym (c.domainRulerOnTop ? "top" : "bottom")); } },
    { "ruler domainruler", "unit", "milliseconds, seconds, minutes or none",
      [] (EditorContainer& c, Answer& out) { out.addWord (gensym (timeUnitWord (c.domainRulerTimeUnit))); } },
    { "toolbar", "bgcolor", "R G B A", [] (EditorContainer& c, Answer& out) { out.addColour (c.getToolbarBackgroundColor(), true); } },
    { "toolbar", "size", "pixels", [] (EditorContainer& c, Answer& out) { out.addLong (c.toolbarSize); } },
    { "toolbar", "visible", "0 invisible, 1 visible, 2 retractable", [] (EditorContainer& c, Answer& out) { out.addLong (c.toolbarVisibility); } },
    { "toolbar", "position", "top, bottom, left or right",
      [] (EditorContainer& c, Answer& out) { out.addWord (gensym (sideWord (c.toolbarPosition))); } },
    { "tabs", "size", "pixels", [] (EditorContainer& c, Answer& out) { out.addLong (c.tabsSize); } },
    { "tabs", "visible", "0 or 1", [] (EditorContainer& c, Answer& out) { out.addFlag (c.tabsVisible); } },
    { "infopanel rangeruler", "grid", "0 or 1", [] (EditorContainer& c, Answer& out) { out.addFlag (c.rangeRulerGridVisible); } },
    { "infopanel rangeruler", "size", "pixels", [] (EditorContainer& c, Answer& out) { out.addLong (c.rangeRulerSize); } },
    { "infopanel rangeruler", "visible", "0 or 1", [] (EditorContainer& c, Answer& out) { out.addFlag (c.rangeRulerVisible); } },
    { "region", "", "START END", [] (EditorContainer& c, Answer& out) { answerRegion (c, out); } },
    { "region", "color", "R G B", [] (EditorContainer& c, Answer& out) { out.addColour (c.getRegionSelectionColor(), false); } },
    { "region", "visible", "1 while a region is selected, else 0", [] (EditorContainer& c, Answer& out) { out.addFlag (c.isRegionSelected()); } },
    { "foremost", nullptr, "INDEX OBJECT (no object without views)", [] (EditorContainer& c, Answer& out) { answerForemost (c, out); } },
    { "layout", nullptr, "the layout, then unless superposed the split sizes as fractions of the box", [] (EditorContainer& c, Answer& out) { answerLayout (c, out); } },
    { "orientation", nullptr, "horizontal or vertical", [] (EditorContainer& c, Answer& out) { out.addWord (c.getOrientation()); } },
    { "opacity", nullptr, "0-1", [] (EditorContainer& c, Answer& out) { out.addFloat (c.getOpacity()); } },
    { "bgcolor", nullptr, "R G B", [] (EditorContainer& c, Answer& out) { out.addColour (c.getBackgroundColor(), false); } },
    { "tool", nullptr, "the current tool's name",
      [] (EditorContainer& c, Answer& out) { out.addWord (c.getCurrentTool() != nullptr ? c.getCurrentTool()->name : juce::String ("edit")); } },
};
} // namespace

void VopaEditorContainer::outputProperty (t_symbol* name, int argc, t_atom* argv)
{
    // A null argv is accepted only together with a count of 0.
    if (container == nullptr || name == nullptr || argc < 0 || (argc > 0 && argv == nullptr))
        return;
    t_atom answer[queryAnswerSize] {};
    int count = 0;
    // Symbols from gensym are unique for each name, so comparing the pointers compares the names.
    if (name != gensym ("view"))
    {
        // A first argument that is no word is treated as absent: "cursor 5" is answered like
        // "cursor", with the cursor's time.
        getProperty (name, argc > 0 && isWord (argv[0]) ? argv[0].a_w.w_sym : gensym (""), &count, answer);
        sendAnswer (name, count, answer);
        return;
    }
    // "view" needs an index and a keyword, in that order. The two are taken off before the rest is
    // passed on, so "view 0 grid color" leaves one argument, "color".
    if (argc < 2 || ! isNumber (argv[0]) || ! isWord (argv[1]))
        return;
    getViewProperty (toInt (argv[0]), argv[1].a_w.w_sym, argc - 2, argv + 2, &count, answer);
    sendAnswer (name, count, answer);
}

void VopaEditorContainer::sendAnswer (t_symbol* selector, int count, t_atom* answer)
{
    // Keeps the loops below inside the answer array. A count of 0 means that nothing was found,
    // and then no message leaves the outlet.
    count = std::min (count, queryAnswerSize);
    if (count <= 0)
        return;
    // A receiver that lets an object of the answer go must not destroy it under the send.
    for (int i = 0; i < count; ++i)
        if (qor_object* object = qor_atom_getobject (&answer[i]))
            zyleditor_retain_object (object);
    // Control passes to the patch here, and it may act on the box or on the objects before the
    // call returns.
    zylext_outlet_message (owner, 0, selector, count, answer);
    // Covers the same atoms as the loop before the send, so each reference taken is given back
    // once. If the receiver dropped the others, this release is the one that destroys the object.
    for (int i = 0; i < count; ++i)
        if (qor_object* object = qor_atom_getobject (&answer[i]))
            zyleditor_release_object (object);
}

void VopaEditorContainer::getProperty (t_symbol* name, t_symbol* sub, int* count, t_atom* answer)
{
    *count = 0;
    if (container == nullptr || name == nullptr)
        return;
    const juce::String property = zylatoms::text (name);
    const juce::String asked = zylatoms::text (sub);
    const juce::MessageManagerLock lock;
    // The property must be among the row's names and the sub-keyword must match exactly, unless
    // the row ignores it. If no row fits, the count stays 0, which sendAnswer takes as nothing to
    // send.
    for (const BoxQuery& query : boxQueries)
        if (juce::StringArray::fromTokens (query.properties, " ", "").contains (property)
            && (query.sub == nullptr || asked == query.sub))
        {
            Answer out (answer);
            // A sub-keyword's answer begins with it.
            if (query.sub != nullptr && *query.sub != 0)
                out.addWord (sub);
            // Runs under the lock taken above, since it reads the container. For "cursor size"
            // with a size of 2, the answer is the word "size" followed by 2.
            query.answer (*container, out);
            *count = out.size();
            return;
        }
}

// Built from the table that getProperty searches, so the list and the accepted queries agree. It
// needs neither a container nor the lock. A form's sub-keyword may be null.
std::vector<VopaEditorContainer::BoxQueryForm> VopaEditorContainer::getBoxQueryForms()
{
    std::vector<BoxQueryForm> forms;
    for (const BoxQuery& query : boxQueries)
        forms.push_back ({ query.properties, query.sub, query.description });
    return forms;
}

void VopaEditorContainer::getViewProperty (int view, t_symbol* keyword, int argc, t_atom* argv, int* count,
                                           t_atom* answer)
{
    *count = 0;
    if (container == nullptr || keyword == nullptr || argc < 0 || (argc > 0 && argv == nullptr))
        return;
    const juce::MessageManagerLock lock;
    EditorContainer& c = *container;
    // Besides giving no answer for an empty box, this makes view 0 a valid fallback for the index
    // below.
    if (! c.hasEditors())
        return;
    // An index out of range falls back to the first view: with 3 views, both 7 and -1 are answered
    // for view 0. The answer carries the index really used, so the receiver can notice.
    const int index = view >= 0 && view < c.getNumViews() ? view : 0;
    const ViewValue arguments = viewValueOf (argc, argv);
    const juce::String k = zylatoms::text (keyword);
    // A sub-keyword ("header visible", "grid color") counts only as the one argument.
    bool sub = false;
    // findForm reports through sub whether the single argument was read as a sub-keyword. With no
    // argument or several, the row is found by the keyword alone and the arguments go to its
    // getter.
    const auto* row = arguments.size() == 1 ? ViewProperties::findForm (k, arguments, sub) : ViewProperties::find (k, {});
    // A row without a getter cannot be queried and is treated like an unknown keyword.
    if (row == nullptr || row->getview == nullptr)
        return;
    ViewValue value;
    // A sub-keyword has done its work in choosing the row, so the getter then receives no
    // arguments.
    row->getview (c, index, *c.getView (index), sub ? ViewValue() : arguments, value);

    Answer out (answer);
    // The answer repeats the question before the values: "view 1 grid color" gives 1, grid, color
    // and then the colour.
    out.addLong (index);
    out.addWord (keyword);
    // sub can be true only in the form with one argument, so argv[0] exists here.
    if (sub)
        out.addWord (argv[0].a_w.w_sym);
    // A sub-keyword's colour answers its alpha too.
    for (const auto& item : value)
        out.addItem (item, sub);
    *count = out.size();
}
