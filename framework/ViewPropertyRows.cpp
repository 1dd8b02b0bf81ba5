// The table of view properties. The rows' order is the order in which the configuration text writes
// its items (bgcolor, fgcolor, bounds, visible, autobounds, hidenotforemost, allbuffersvisible,
// domainalign) and the reference lists the properties.
#include "framework/ViewProperty.h"

#include "framework/VopaEditor.h"
#include "framework/VopaUtilities.h"
#include "framework/TextBytes.h"

#include <algorithm>

using namespace ViewValues;
using Intake = ViewProperty::Intake;
using NoView = ViewProperty::NoView;
using Type = ViewProperty::AttributeType;

namespace
{
//==================================================================================================
// Reading the message's arguments.

/** The view a setter of one view reaches: an index beyond the last addresses the last. */
int addressed (ViewPropertyOwner& owner, int view)
{
    // With three views, 7 gives 2. A negative index gives 0, not every view, so callers for which
    // it means every view must test for that first. The limits presume at least one view.
    return juce::jlimit (0, owner.getNumViews() - 1, view);
}

// The setter is a template argument, so each instance is a plain function without captures and
// fits the table's Setter pointer. The same holds for the other templates here.
template <void (ViewPropertyOwner::*setter) (int, juce::Colour)>
bool colourAlone (ViewPropertyOwner& owner, int view, const ViewValue& a)
{
    juce::Colour colour;
    // The true asks for a colour that takes up the whole value. When it cannot be read, the owner
    // is not called and the view keeps its colour.
    if (! readColour (a, true, colour))
        return false;
    (owner.*setter) (view, colour);
    return true;
}

/** A sub-keyword's colour: a name may be followed by more. */
template <void (ViewPropertyOwner::*setter) (int, juce::Colour)>
bool subColour (ViewPropertyOwner& owner, int view, const ViewValue& a)
{
    juce::Colour colour;
    // The false is the one difference from colourAlone: what follows a colour name is then ignored
    // instead of making the form fail.
    if (! readColour (a, false, colour))
        return false;
    (owner.*setter) (view, colour);
    return true;
}

/** A flag from a first number: only 1 sets it. */
template <void (ViewPropertyOwner::*setter) (int, bool)>
bool flag (ViewPropertyOwner& owner, int view, const ViewValue& a)
{
    // The test covers an empty value too, so a[0] exists below. Items after the first are ignored:
    // "1 0" sets the flag, while 0, 2 and 0.5 all clear it.
    if (! firstIsNumber (a))
        return false;
    (owner.*setter) (view, a[0].realValue == 1.0);
    return true;
}

/** A word that must be alone. */
template <void (ViewPropertyOwner::*setter) (int, juce::String)>
bool word (ViewPropertyOwner& owner, int view, const ViewValue& a)
{
    // The refusal applies to the value as it arrives here. An attribute with the intake firstWord
    // has been cut to its first word before, so a longer value passes that way although the same
    // words fail in a message.
    if (! oneWord (a))
        return false;
    (owner.*setter) (view, a[0].text);
    return true;
}

/** The integer of a first number. */
template <void (ViewPropertyOwner::*setter) (int, int)>
bool firstInteger (ViewPropertyOwner& owner, int view, const ViewValue& a)
{
    // Only the first item is read, and it goes on as a number, so the meaning of values other than
    // 0 and 1 is the owner's matter.
    if (! firstIsNumber (a))
        return false;
    (owner.*setter) (view, a[0].toInt());
    return true;
}

/** A name is given to one view only (no index names none); an index past the last names the last, as
    every row addresses views. */
bool setName (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    if (! oneWord (a))
        return false;
    // With three views, index 9 names the view at 2. A negative index still returns true: the form
    // was well made, though no view is renamed.
    if (v >= 0)
        o.setViewName (std::min (v, o.getNumViews() - 1), a[0].text);
    return true;
}
// The row for the layout cuts its attribute to one word with firstWord, and so does the shape's,
// so the strict test in word applies in practice to messages.
bool setLayout (ViewPropertyOwner& o, int v, const ViewValue& a) { return word<&ViewPropertyOwner::setViewLayout> (o, v, a); }
bool setShape (ViewPropertyOwner& o, int v, const ViewValue& a) { return word<&ViewPropertyOwner::setViewShape> (o, v, a); }

bool setForeground (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    return colourAlone<&ViewPropertyOwner::setViewForegroundColor> (o, v, a);
}

bool setBackground (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    return colourAlone<&ViewPropertyOwner::setViewBackgroundColor> (o, v, a);
}

bool setStaveColour (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    return colourAlone<&ViewPropertyOwner::setViewStaveColor> (o, v, a);
}

bool setColourMode (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    if (! firstIsWord (a))
        return false;
    // The modes go on as a list, because one view may take several words. None of them is checked
    // here against the choices the inspector offers.
    o.setViewColorMode (v, words (a));
    return true;
}

bool setColourPattern (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    if (a.empty())
        return false;
    // A name that is no known colour needs a substitute. One view lends its own foreground colour;
    // a negative index addresses every view, so no single foreground would fit and black is used.
    const juce::Colour fallback = v < 0 ? juce::Colours::black : o.getViewForegroundColor (addressed (o, v));
    const juce::StringArray names = words (a);
    juce::Array<juce::Colour> colours;
    // Each name adds a colour, known or not, so both lists keep the same length and order. With a
    // red foreground, "blue nosuch" gives blue and red.
    for (const auto& name : names)
        colours.add (juce::Colours::findColourForName (name, fallback));
    o.setViewColorPattern (v, colours, names);
    return true;
}

bool setGradient (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    // Stricter than flag: "1 0" is refused here but accepted there. The attribute's value has
    // already been cut to one number by its intake.
    if (! oneNumber (a))
        return false;
    o.setViewForegroundColorGradient (v, a[0].realValue == 1.0);
    return true;
}

bool setOpacity (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    if (! firstIsNumber (a))
        return false;
    // The number is passed on at single precision and no range is imposed here.
    o.setViewOpacity (v, (float) a[0].realValue);
    return true;
}

bool setMixedLayout (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    if (! firstIsWord (a))
        return false;
    // Words after the first are ignored, where setLayout refuses them.
    o.setViewMixedLayoutGroup (v, a[0].text);
    return true;
}

// The index is that of a buffer inside the view, while v picks the view.
bool setForemost (ViewPropertyOwner& o, int v, const ViewValue& a) { return firstInteger<&ViewPropertyOwner::setViewForemost> (o, v, a); }
bool setFontSize (ViewPropertyOwner& o, int v, const ViewValue& a) { return firstInteger<&ViewPropertyOwner::setViewFontSize> (o, v, a); }

bool setVisibleIndexes (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    // "all" counts only as the first word, and the list passed with it is empty because the flag
    // alone decides. The attribute's intake numberList wants a number first, so "all" can arrive
    // by message but not by attribute.
    if (firstIsWord (a) && a[0].isWord ("all"))
        o.setViewVisibleIndexes (v, true, {});
    else if (firstIsNumber (a))
        o.setViewVisibleIndexes (v, false, integers (a));
    else
        return false;
    return true;
}

/** A name stands for a column by name (index -1); a number for a column by index (name "-"). */
bool setParameterColumns (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    // The lists are filled in step, so an entry at the same position in both describes one column.
    // "freq 2" gives the names "freq" and "-" with the columns -1 and 2, the same pair that
    // readParameterColumns builds from text.
    juce::StringArray names;
    juce::Array<int> columns;
    for (const auto& item : a)
    {
        // An item that is neither word nor number adds to neither list, which keeps the positions
        // aligned.
        if (item.isWord())
        {
            names.add (item.text);
            columns.add (-1);
        }
        else if (item.isNumber())
        {
            names.add ("-");
            columns.add (item.toInt());
        }
    }
    // An empty value is refused so that it cannot wipe the columns already set.
    if (a.empty())
        return false;
    o.setViewParameterColumnNames (v, names, columns);
    return true;
}

/** Anything but numbers clears the highlight. */
bool setHighlighted (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    // This never refuses: an empty value or a word passes an empty list, and that is how a message
    // clears the highlight.
    o.setViewHighlightedIndexes (v, firstIsNumber (a) ? integers (a) : juce::Array<int>(), 0);
    return true;
}

bool setHighlightColour (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    // The looser reading applies, as for the other colours that have a sub-keyword; the plain
    // colour rows use colourAlone.
    return subColour<&ViewPropertyOwner::setViewHighlightColor> (o, v, a);
}

// These three share the rule that only exactly 1 switches on. drawmean and showmean both use the
// first, drawnames and showcolnames the last, so a change here reaches both keywords of a pair.
bool setDrawMean (ViewPropertyOwner& o, int v, const ViewValue& a) { return flag<&ViewPropertyOwner::setViewDrawMean> (o, v, a); }
bool setDrawViewName (ViewPropertyOwner& o, int v, const ViewValue& a) { return flag<&ViewPropertyOwner::setViewDrawViewName> (o, v, a); }
bool setDrawNames (ViewPropertyOwner& o, int v, const ViewValue& a) { return flag<&ViewPropertyOwner::setViewDrawNames> (o, v, a); }

bool setThickness (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    // Exactly one number is wanted, so "2 3" is refused. An attribute's longer list has been cut
    // to its first number before it gets here.
    if (! oneNumber (a))
        return false;
    o.setViewLineThickness (v, a[0].toInt());
    return true;
}

bool setStep (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    if (! oneNumber (a))
        return false;
    o.setViewStep (v, a[0].realValue);
    return true;
}

/** Two numbers: the minimum and the range. */
bool setMin (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    // "min -1 2" sets the bounds to -1 and 1, as the second number is added to the first. The
    // minimum passes through single precision in both branches while the range stays double. The
    // attribute hands over one number, so it reaches the first branch only.
    if (oneNumber (a))
        o.setViewMin (v, a[0].toSingle());
    else if (a.size() >= 2 && a[0].isNumber() && a[1].isNumber())
        o.setViewBounds (v, a[0].toSingle(), a[0].toSingle() + a[1].realValue);
    else
        return false;
    return true;
}

bool setMax (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    // There is no form with two numbers here, unlike setMin, so a second number makes the form
    // fail.
    if (! oneNumber (a))
        return false;
    o.setViewMax (v, a[0].realValue);
    return true;
}

bool setBounds (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    // Words are tested first and whatever follows them is ignored. A lone number is refused
    // because it would leave the other bound open, so "bounds 5" changes nothing while "bounds 5
    // 8" sets 5 and 8.
    if (firstIsWord (a) && a[0].isWord ("content"))
        o.setViewBoundsToContent (v);
    else if (firstIsWord (a) && a[0].isWord ("default"))
        o.setViewBoundsDefault (v);
    else if (a.size() >= 2 && a[0].isNumber() && a[1].isNumber())
        o.setViewBounds (v, a[0].realValue, a[1].realValue);
    else
        return false;
    return true;
}

bool setAutoBounds (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    if (! firstIsNumber (a))
        return false;
    o.setViewAutoBounds (v, (VopaTypes::autobounds_mode) a[0].toInt());
    return true;
}

/** The width only when it is the second of exactly two numbers; -1 keeps the present one. */
bool setCenter (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    if (! firstIsNumber (a))
        return false;
    // "center 5 2" passes 5 and 2; "center 5" and "center 5 2 9" both pass 5 and -1, since the
    // second number counts only when it ends the value.
    const bool width = a.size() == 2 && a[1].isNumber();
    o.setViewCenter (v, a[0].toSingle(), width ? a[1].toSingle() : -1.0);
    return true;
}

bool setRange (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    if (! oneNumber (a))
        return false;
    // The same marker serves the other way round: -1 stands in the centre's place, so only the
    // extent is given. A range of 4 about a centre of 10 is meant to give 8 and 12.
    o.setViewCenter (v, -1.0, a[0].realValue);
    return true;
}

bool setDepth (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    if (! firstIsNumber (a))
        return false;
    // All numbers of the list are kept, not just two. A message may give one number alone, while
    // the attribute's intake twoNumbers asks for at least two.
    o.setViewDepth (v, reals (a));
    return true;
}

/** One end of the depth, the other kept at single precision. */
template <bool upper>
bool setDepthEnd (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    // The index must name an existing view exactly. It is not moved to the last view, and a
    // negative one is refused, because the other end has to be read from one particular view.
    if (! firstIsNumber (a) || v < 0 || v >= o.getNumViews())
        return false;
    const juce::Array<double> current = o.getView (v)->getDepth();
    // A missing end counts as 0. With a depth of 0.25 and 0.75, setting the upper end to 2 passes
    // 0.25 and 2; with an empty depth it passes 0 and 2.
    const double lower = current.isEmpty() ? 0.0 : (double) (float) current[0];
    const double higher = current.size() < 2 ? 0.0 : (double) (float) current[1];
    // Both ends are passed together because the owner's setter replaces the whole depth. The upper
    // flag decides which place takes the new number.
    o.setViewDepth (v, { upper ? lower : a[0].realValue, upper ? a[0].realValue : higher });
    return true;
}

/** A style by word or number. */
template <void (ViewPropertyOwner::*setter) (int, juce::Font::FontStyleFlags)>
bool style (ViewPropertyOwner& owner, int view, const ViewValue& a)
{
    // The test for an empty value must come first, as a[0] is read right after it.
    if (a.empty() || ! (a[0].isWord() || a[0].isNumber()))
        return false;
    (owner.*setter) (view, fontStyle (a[0]));
    return true;
}

// The attribute's intake firstItem lets a word or a number through, so both forms reach this from
// either side.
bool setFontStyle (ViewPropertyOwner& o, int v, const ViewValue& a) { return style<&ViewPropertyOwner::setViewFontStyle> (o, v, a); }

bool setHeaderVisible (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    if (a.empty() || ! (a[0].isWord() || a[0].isNumber()))
        return false;
    // Words and numbers are both turned into a mode by headerVisibility. The attribute's intake
    // subNumber hands over an integer, so words come in by message.
    o.setViewHeaderVisible (v, headerVisibility (a[0]));
    return true;
}

bool setHeaderFontStyle (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    // Though style takes words too, this attribute hands over an integer through subNumber, unlike
    // the one for the view's own font style.
    return style<&ViewPropertyOwner::setViewHeaderFontStyle> (o, v, a);
}

bool setHeaderBackground (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    // The header's three colours differ only in the owner's setter. Their attributes pass four
    // numbers as reals, so an integer 1 arrives as 1.0.
    return subColour<&ViewPropertyOwner::setViewHeaderBackgroundColor> (o, v, a);
}

bool setHeaderForeground (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    return subColour<&ViewPropertyOwner::setViewHeaderForegroundColor> (o, v, a);
}

bool setHeaderBorder (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    return subColour<&ViewPropertyOwner::setViewHeaderBorderColor> (o, v, a);
}

// The number is passed on unchanged instead of being reduced to a flag, so how values other than 0
// and 1 count is decided by the owner.
bool setGridVisible (ViewPropertyOwner& o, int v, const ViewValue& a) { return firstInteger<&ViewPropertyOwner::setViewGridVisible> (o, v, a); }

bool setGridColour (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    return subColour<&ViewPropertyOwner::setViewGridColor> (o, v, a);
}

bool setScrollbarsVisible (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    if (! firstIsNumber (a))
        return false;
    // Any integer but 0 shows the scrollbars, so 2 shows them, whereas 2 clears the settings that
    // go through flag.
    o.setViewScrollbarsVisible (v, a[0].toInt() != 0);
    return true;
}

/** A number is the mode; of the words, any but "invisible" and "visible" is retractable. */
bool setToolbarVisible (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    // The number is tested first and cast as it stands. The attribute supplies an integer through
    // subNumber, so the words serve the message.
    if (firstIsNumber (a))
        o.setViewToolbarVisible (v, (VopaTypes::toolbar_visibility) a[0].toInt());
    else if (firstIsWord (a))
        o.setViewToolbarVisible (v, a[0].isWord ("invisible") ? VopaTypes::toolbar_invisible
                                    : a[0].isWord ("visible") ? VopaTypes::toolbar_visible
                                                              : VopaTypes::toolbar_retractable);
    else
        return false;
    return true;
}

/** Integers only, -1 left out; every view takes the selection with its own range flag. */
bool setSelection (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    // This must come before addressed and getView, which both need at least one view.
    if (o.getNumViews() == 0)
        return false;
    // A leading word is the kind, so the indexes then start at the second item.
    const bool kindGiven = firstIsWord (a);
    juce::Array<int> indexes;
    // Only items stored as integers count; a real such as 3.0 is skipped. Dropping -1 makes the
    // getter's answer for no selection usable as input: "-1" gives an empty list, and "KIND 2 -1
    // 5" gives 2 and 5 for that kind.
    for (size_t i = kindGiven ? 1 : 0; i < a.size(); ++i)
        if (a[i].kind == ViewItem::Kind::integer && a[i].integerValue != -1)
            indexes.add (a[i].toInt());
    // With three views, a negative index runs from 0 to 2 and index 7 runs from 2 to 2, so the
    // loop below serves both cases.
    const int first = v < 0 ? 0 : addressed (o, v);
    const int last = v < 0 ? o.getNumViews() - 1 : addressed (o, v);
    for (int i = first; i <= last; ++i)
    {
        // The flag is read inside the loop because one view may select ranges while the next
        // selects single entries. This is why the owner is called per view and not once with a
        // negative index.
        const bool asRanges = o.getView (i)->selectionAsRange();
        if (kindGiven)
            o.setViewSelection (i, indexes, asRanges, a[0].text);
        else
            o.setViewSelection (i, indexes, asRanges);
    }
    return true;
}

bool setVisible (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    // The number form must stand alone, but words after "solo" are ignored. The attribute hands
    // over one number, so "solo" can come by message only. The view index goes on as given,
    // negative included.
    if (oneNumber (a))
        o.setViewVisible (v, a[0].toInt());
    else if (firstIsWord (a) && a[0].isWord ("solo"))
        o.setSoloView (v);
    else
        return false;
    return true;
}

template <void (ViewPropertyOwner::*setter) (int, int, EditorAtom*)>
bool values (ViewPropertyOwner& o, int v, const ViewValue& a)
{
    // An empty value is refused, so the owner gets at least one argument's worth of data to work
    // on.
    if (a.empty())
        return false;
    // The vector must live until the setter returns, because the owner receives a pointer into it.
    std::vector<EditorAtom> atoms = editorAtoms (a);
    (o.*setter) (v, (int) atoms.size(), atoms.data());
    return true;
}

//==================================================================================================
// Reading a view.

using Args = const ViewValue&;
using Owner = ViewPropertyOwner&;

// Words are appended after what the answer already holds, one item for each, and an empty list
// adds nothing. The getters likewise append and do not clear, so a caller starts with the answer
// it wants to extend.
void add (ViewValue& out, const juce::StringArray& words)
{
    for (const auto& w : words)
        out.push_back (ViewItem::word (w));
}

/** The view's value bounds, lower then upper. */
std::pair<double, double> boundsOf (VopaEditor& v)
{
    // getViewBounds writes through the two pointers; the zeros are what is answered if it leaves
    // them untouched. The getters for the bounds, each single end, the range and the centre all go
    // through here and so agree with each other.
    double min = 0.0, max = 0.0;
    v.getViewBounds (&min, &max);
    return { min, max };
}

void bounds (Owner, int, VopaEditor& v, Args, ViewValue& out)
{
    const auto [min, max] = boundsOf (v);
    out.push_back (ViewItem::real (min));
    out.push_back (ViewItem::real (max));
}

void minimum (Owner, int, VopaEditor& v, Args, ViewValue& out) { out.push_back (ViewItem::real (boundsOf (v).first)); }
void maximum (Owner, int, VopaEditor& v, Args, ViewValue& out) { out.push_back (ViewItem::real (boundsOf (v).second)); }

void range (Owner, int, VopaEditor& v, Args, ViewValue& out)
{
    const auto [min, max] = boundsOf (v);
    // Derived on each request, not stored: bounds of 2 and 6 answer 4.
    out.push_back (ViewItem::real (max - min));
}

void centre (Owner, int, VopaEditor& v, Args, ViewValue& out)
{
    const auto [min, max] = boundsOf (v);
    // Half the extent is added to the lower bound: bounds of 2 and 6 answer 4, the number that
    // setCenter would take to keep them in place.
    out.push_back (ViewItem::real (min + (max - min) * 0.5));
}

void interfaceName (Owner, int, VopaEditor& v, Args, ViewValue& out)
{
    // Both the record and its name may be null. An empty word is then answered, so the answer has
    // one item in each case.
    auto* record = v.getInterface();
    out.push_back (ViewItem::word (record != nullptr && record->name != nullptr ? TextBytes::text (record->name)
                                                                               : juce::String()));
}

// The tab belongs to the owner, so this asks by index and leaves the view unused. An owner without
// tabs answers an empty word by default, while viewName reads the name the view itself holds.
void tabName (Owner o, int i, VopaEditor&, Args, ViewValue& out) { out.push_back (ViewItem::word (o.getTabName (i))); }
void viewName (Owner, int, VopaEditor& v, Args, ViewValue& out) { out.push_back (ViewItem::word (v.getViewName())); }

/** The colours a view draws with: those of the innermost editor, its defaults when it draws with them. */
void foreground (Owner, int, VopaEditor& v, Args, ViewValue& out)
{
    auto* e = v.getInnermostEditor();
    out.push_back (ViewItem::colourOf (e->getDrawnForegroundColour()));
}

void background (Owner, int, VopaEditor& v, Args, ViewValue& out)
{
    auto* e = v.getInnermostEditor();
    out.push_back (ViewItem::colourOf (e->getDrawnBackgroundColour()));
}

// The staves' colour is also taken from the innermost editor, whereas most getters below ask the
// view itself.
void staveColour (Owner, int, VopaEditor& v, Args, ViewValue& out) { out.push_back (ViewItem::colourOf (v.getInnermostEditor()->getStaveColour())); }
// This answers one word per mode, so the length varies with the view.
void colourMode (Owner, int, VopaEditor& v, Args, ViewValue& out) { add (out, v.getColorMode()); }
void colourPattern (Owner, int, VopaEditor& v, Args, ViewValue& out) { add (out, v.getColorPatternNames()); }
// Flags are answered as the integers 1 and 0, which the matching setters accept again.
void gradient (Owner, int, VopaEditor& v, Args, ViewValue& out) { out.push_back (ViewItem::integer (v.getForegroundColorGradient() ? 1 : 0)); }
void autoBounds (Owner, int, VopaEditor& v, Args, ViewValue& out) { out.push_back (ViewItem::integer (v.getViewAutoBounds())); }
void step (Owner, int, VopaEditor& v, Args, ViewValue& out) { out.push_back (ViewItem::real (v.getStep())); }

void depth (Owner, int, VopaEditor& v, Args, ViewValue& out)
{
    // There are as many items as the view keeps, so an empty depth answers nothing, while depthMin
    // and depthMax still answer one number.
    for (double d : v.getDepth())
        out.push_back (ViewItem::real (d));
}

void depthMin (Owner, int, VopaEditor& v, Args, ViewValue& out)
{
    const auto d = v.getDepth();
    // The fallback of 0 equals what the attribute shows when no view is chosen.
    out.push_back (ViewItem::real (d.isEmpty() ? 0.0 : d[0]));
}

void depthMax (Owner, int, VopaEditor& v, Args, ViewValue& out)
{
    const auto d = v.getDepth();
    // The fallback is 1, so an empty depth reads as 0 to 1. A depth holding just 0.5 answers 0.5
    // for the lower end and 1 for the upper.
    out.push_back (ViewItem::real (d.size() < 2 ? 1.0 : d[1]));
}

void visible (Owner, int, VopaEditor& v, Args, ViewValue& out) { out.push_back (ViewItem::integer (v.isViewVisible() ? 1 : 0)); }
void layout (Owner, int, VopaEditor& v, Args, ViewValue& out) { out.push_back (ViewItem::word (v.getViewLayout())); }
void mixedLayout (Owner, int, VopaEditor& v, Args, ViewValue& out) { out.push_back (ViewItem::word (v.getMixedLayoutGroup())); }
void opacity (Owner, int, VopaEditor& v, Args, ViewValue& out) { out.push_back (ViewItem::real (v.getViewOpacity())); }
void foremost (Owner, int, VopaEditor& v, Args, ViewValue& out) { out.push_back (ViewItem::integer (v.getViewForemost())); }

void visibleIndexes (Owner, int, VopaEditor& v, Args, ViewValue& out)
{
    // One integer per shown buffer; the answer is a plain list of numbers even when the view was
    // told to show all.
    for (int index : v.getVisibleIndexes())
        out.push_back (ViewItem::integer (index));
}

void shape (Owner, int, VopaEditor& v, Args, ViewValue& out) { out.push_back (ViewItem::word (v.getShape())); }
void thickness (Owner, int, VopaEditor& v, Args, ViewValue& out) { out.push_back (ViewItem::integer (v.getLineThickness())); }
void drawMean (Owner, int, VopaEditor& v, Args, ViewValue& out) { out.push_back (ViewItem::integer (v.getDrawMean() ? 1 : 0)); }
void drawViewName (Owner, int, VopaEditor& v, Args, ViewValue& out) { out.push_back (ViewItem::integer (v.getDrawViewName() ? 1 : 0)); }
void drawNames (Owner, int, VopaEditor& v, Args, ViewValue& out) { out.push_back (ViewItem::integer (v.getDrawNames() ? 1 : 0)); }
void fontSize (Owner, int, VopaEditor& v, Args, ViewValue& out) { out.push_back (ViewItem::integer (v.getFontSize())); }
void fontStyleOf (Owner, int, VopaEditor& v, Args, ViewValue& out) { out.push_back (ViewItem::integer (v.getFontStyle())); }

/** A name as a word; a column by index as its index, or the word "-" for -1, or 0 past the list. */
void parameterColumns (Owner, int, VopaEditor& v, Args, ViewValue& out)
{
    // The names decide how many items are answered. With names "freq", "-", "-", "-" and indexes
    // -1, 2, -1, the answer is the word freq, the integer 2, the word "-" and the integer 0.
    const juce::Array<int> columns = v.getParameterColumnIndexes();
    const juce::StringArray names = v.getParameterColumnNames();
    for (int i = 0; i < names.size(); ++i)
    {
        if (names[i] != "-")
            out.push_back (ViewItem::word (names[i]));
        else if (i >= columns.size())
            out.push_back (ViewItem::integer (0));
        else if (columns[i] == -1)
            out.push_back (ViewItem::word ("-"));
        else
            out.push_back (ViewItem::integer (columns[i]));
    }
}

void highlightColour (Owner, int, VopaEditor& v, Args, ViewValue& out) { out.push_back (ViewItem::colourOf (v.getHighlightColour())); }
// The attribute uses this because its style is an index into a list of choices and needs the mode
// itself. getview uses headerShown below.
void headerVisible (Owner, int, VopaEditor& v, Args, ViewValue& out) { out.push_back (ViewItem::integer (v.getHeaderVisible())); }

/** The header keeps one of four modes; this answer tells only whether it is the first. */
void headerShown (Owner, int, VopaEditor& v, Args, ViewValue& out)
{
    // The mode for all headers answers 0, while columns, rows and none each answer 1, so the
    // number must not be read as "visible".
    out.push_back (ViewItem::integer (v.getHeaderVisible() == VopaTypes::header_all ? 0 : 1));
}

void headerFontStyle (Owner, int, VopaEditor& v, Args, ViewValue& out) { out.push_back (ViewItem::integer (v.getHeaderFontStyle())); }
void headerBackground (Owner, int, VopaEditor& v, Args, ViewValue& out) { out.push_back (ViewItem::colourOf (v.getHeaderBackgroundColor())); }
void headerForeground (Owner, int, VopaEditor& v, Args, ViewValue& out) { out.push_back (ViewItem::colourOf (v.getHeaderForegroundColor())); }
void headerBorder (Owner, int, VopaEditor& v, Args, ViewValue& out) { out.push_back (ViewItem::colourOf (v.getHeaderBorderColor())); }
void gridVisible (Owner, int, VopaEditor& v, Args, ViewValue& out) { out.push_back (ViewItem::integer (v.getGridVisible() ? 1 : 0)); }
void gridColour (Owner, int, VopaEditor& v, Args, ViewValue& out) { out.push_back (ViewItem::colourOf (v.getGridColor())); }
void scrollbarsVisible (Owner, int, VopaEditor& v, Args, ViewValue& out) { out.push_back (ViewItem::integer (v.getScrollbarsVisible() ? 1 : 0)); }
void toolbarVisible (Owner, int, VopaEditor& v, Args, ViewValue& out) { out.push_back (ViewItem::integer (v.getToolbarVisible())); }

/** The kind when asked; -1 for none; a range selection as its two ends. */
void selection (Owner, int, VopaEditor& v, Args a, ViewValue& out)
{
    // The same test as in setSelection, so asking with a kind and setting with a kind read the
    // word alike.
    const bool kindGiven = firstIsWord (a);
    const juce::Array<int> selected = kindGiven ? v.getSelection (a[0].text) : v.getSelection();
    // The kind is echoed first, so the answer has the form that setSelection takes.
    if (kindGiven)
        out.push_back (a[0]);
    // An integer is given even for no selection, so the answer is not empty. setSelection drops -1
    // again, which lets this answer be sent back to clear a selection.
    if (selected.isEmpty())
        out.push_back (ViewItem::integer (-1));
    else if (selected.size() > 1 && v.selectionAsRange())
    {
        // A range view answers just these two entries: a selection of 3 and 9 answers 3 and 9. A
        // single entry does not come here and goes through the loop below.
        out.push_back (ViewItem::integer (selected[0]));
        out.push_back (ViewItem::integer (selected[1]));
    }
    else
        for (int entry : selected)
            out.push_back (ViewItem::integer (entry));
}

//==================================================================================================
// The configuration text.

/** A value's list: split at single spaces, each piece trimmed; the piece after the last space only
    when it is not empty, so a trailing space adds nothing while doubled spaces give empty pieces. */
juce::StringArray splitList (const juce::String& rest)
{
    // "a  b " gives "a", an empty piece and "b": the spaces are at 1, 2 and 4, and nothing is left
    // after the last one.
    juce::StringArray pieces;
    int from = 0;
    for (int space = rest.indexOfChar (' '); space >= 0; space = rest.indexOfChar (from, ' '))
    {
        pieces.add (rest.substring (from, space).trim());
        // Stepping past the space is what moves the search on; without it the same space would be
        // found again without end.
        from = space + 1;
    }
    const auto last = rest.substring (from).trim();
    // An empty value therefore gives an empty list, not a list with one empty piece.
    if (last.isNotEmpty())
        pieces.add (last);
    return pieces;
}

// The null tells parseColor that the end position is not wanted, which suits readers whose whole
// value is one colour. readColourGradient needs that position and calls parseColor itself.
juce::Colour colourText (const juce::String& text) { return VopaUtilities::parseColor (text, nullptr); }

// The readers here pass view 0, as the text belongs to one editor. They return nothing, so text
// that cannot be used is not reported.
void readBackground (Owner o, const juce::String& t) { o.setViewBackgroundColor (0, colourText (t)); }
void readForeground (Owner o, const juce::String& t) { o.setViewForegroundColor (0, colourText (t)); }
void readHeaderBackground (Owner o, const juce::String& t) { o.setViewHeaderBackgroundColor (0, colourText (t)); }
void readHeaderForeground (Owner o, const juce::String& t) { o.setViewHeaderForegroundColor (0, colourText (t)); }
void readHeaderBorder (Owner o, const juce::String& t) { o.setViewHeaderBorderColor (0, colourText (t)); }
void readGridColour (Owner o, const juce::String& t) { o.setViewGridColor (0, colourText (t)); }

/** Any other word shows the whole header. */
void readHeaderVisible (Owner o, const juce::String& t)
{
    // The words are compared exactly and the value arrives untrimmed, so a trailing space would
    // otherwise turn "none" into the fallback.
    const auto w = t.trim();
    o.setViewHeaderVisible (0, w == "columns" ? VopaTypes::header_columns
                               : w == "rows"  ? VopaTypes::header_rows
                               : w == "none"  ? VopaTypes::header_none
                                              : VopaTypes::header_all);
}

/** Any other word is italic. */
void readHeaderFontStyle (Owner o, const juce::String& t)
{
    // Trimming comes first because the comparisons are exact. A number is not read as style bits
    // here, unlike in the message, and falls through to italic as any other text does.
    const auto w = t.trim();
    // Empty text takes the fallback too. The numeric modes that the message accepts are not read
    // here: "2" shows the whole header.
    o.setViewHeaderFontStyle (0, w == "plain"        ? juce::Font::plain
                                 : w == "bold"       ? juce::Font::bold
                                 : w == "underlined" ? juce::Font::underlined
                                                     : juce::Font::italic);
}

/** Both numbers or nothing: a lone number would otherwise collapse the bounds to 0 and 0. */
void readBounds (Owner o, const juce::String& t)
{
    // For "0 1.5" the space is at 1 and there is no further one, so the bounds are 0 and 1.5. For
    // "0 1 9" the second piece ends at the space at 3 and the 9 is ignored.
    const int second = t.indexOfChar (' ');
    if (second < 0)
        return;
    const int third = t.indexOfChar (second + 1, ' ');
    const auto first = t.substring (0, second).trim();
    // Without a further space the second number runs to the end of the text, so the two cases need
    // different substrings.
    const auto last = (third < 0 ? t.substring (second + 1) : t.substring (second + 1, third)).trim();
    // Both numbers are read at single precision before they are widened to double, so a written
    // value may come back slightly changed.
    o.setViewBounds (0, first.getFloatValue(), last.getFloatValue());
}

void readDepth (Owner o, const juce::String& t)
{
    // The numbers are read at single precision and their count is not limited. A piece that is no
    // number counts as 0, and empty text passes an empty depth.
    juce::Array<double> values;
    for (auto& piece : splitList (t))
        values.add (piece.getFloatValue());
    o.setViewDepth (0, values);
}

void readParameterColumns (Owner o, const juce::String& t)
{
    juce::StringArray names;
    juce::Array<int> indexes;
    for (auto& piece : splitList (t))
    {
        // Written numbers stand for indexes, and a piece in float form counts as one too:
        // getIntValue keeps its integer part, so "2.7" becomes 2. Both tests are needed before a
        // piece may be taken as a name.
        const bool number = VopaUtilities::stringIsInt (piece) || VopaUtilities::stringIsFloat (piece);
        // "-" and -1 mark the unused half of a pair, the same convention as in
        // setParameterColumns, so the owner and the getter need no separate case for columns read
        // from text.
        names.add (number ? juce::String ("-") : piece);
        indexes.add (number ? piece.getIntValue() : -1);
    }
    o.setViewParameterColumnNames (0, names, indexes);
}

// The pieces are passed on as words without a check, a number included, whereas the message needs
// a word first.
void readColourMode (Owner o, const juce::String& t) { o.setViewColorMode (0, splitList (t)); }

/** The second colour is found only after a first one that carries its alpha. */
void readColourGradient (Owner o, const juce::String& t)
{
    const auto value = t.trim();
    // The start value of -1 means that no end was found. The second colour is then looked for in
    // an empty text and is whatever parseColor gives for that.
    int end = -1;
    const auto first = VopaUtilities::parseColor (value, &end);
    // The position counts from the start of the trimmed value, so the rest must be cut from that
    // same string and not from t.
    const auto after = end > 0 ? value.substring (end).trim() : juce::String();
    o.setViewColorGradientBounds (0, first, colourText (after));
}

// Any integer but 0 shows the view. Text that does not start with a number reads as 0 and hides
// it, so "solo" has no meaning here.
void readVisible (Owner o, const juce::String& t) { o.setViewVisible (0, t.trim().getIntValue() != 0 ? 1 : 0); }
// Only the outer spaces are removed; a value of several words goes on as one string, which the
// message would refuse.
void readLayout (Owner o, const juce::String& t) { o.setViewLayout (0, t.trim()); }
void readOpacity (Owner o, const juce::String& t) { o.setViewOpacity (0, t.trim().getFloatValue()); }
void readShape (Owner o, const juce::String& t) { o.setViewShape (0, t.trim()); }

/** Only the listed modes: any other number would be kept, written back and act as automatic. */
void readAutoBounds (Owner o, const juce::String& t)
{
    // Text without a number reads as 0 and so counts as a mode number, not as a missing value.
    const int mode = t.trim().getIntValue();
    // The test relies on the modes being numbered without gaps between these two names. A mode
    // added outside that span would still be written by writeAutoBounds but ignored when read
    // back.
    if (mode >= VopaTypes::autobounds_off && mode <= VopaTypes::autobounds_mainminmax)
        o.setViewAutoBounds (0, (VopaTypes::autobounds_mode) mode);
}

// The value is reduced to 1 or 0, so the owner's integer parameter gets no other number from the
// text.
void readAllBuffersVisible (Owner o, const juce::String& t) { o.setViewAllBuffersVisible (0, t.trim().getIntValue() != 0 ? 1 : 0); }

void readDomainAlign (Owner o, const juce::String& t)
{
    const auto value = t.trim();
    // "-" stands for no group, because an item with an empty value would be left out when writing.
    // writeDomainAlign makes the reverse change, so a group cannot itself be called "-" and
    // survive a round trip.
    o.setViewDomainAlignGroup (0, value == "-" ? juce::String() : value);
}

// Both answers are text, so an item written through this is present even when the flag is off.
juce::String flagText (bool on) { return on ? "1" : "0"; }

juce::String writeBackground (VopaEditor& v)
{
    // A colour equal to the default is left out, so the view keeps following its default when the
    // text is read again. A colour set on purpose to the same value cannot be told apart from it.
    return v.getBackgroundColour() != v.getDefaultBackgroundColour() ? VopaUtilities::colourToString (v.getBackgroundColour()) : juce::String();
}

juce::String writeForeground (VopaEditor& v)
{
    // The same rule as for the background, each compared with its own default.
    return v.getForegroundColour() != v.getDefaultForegroundColour() ? VopaUtilities::colourToString (v.getForegroundColour()) : juce::String();
}

/** Left out while the bounds are those of the content. */
juce::String writeBounds (VopaEditor& v)
{
    // Both ends must be equal, and exactly so. If just one differs, both are written, as
    // readBounds needs two numbers.
    if (v.getViewMin() == v.getContentMin() && v.getViewMax() == v.getContentMax())
        return {};
    // One space between the numbers is what readBounds splits at.
    return VopaUtilities::numberToString (v.getViewMin()) + " " + VopaUtilities::numberToString (v.getViewMax());
}

juce::String writeVisible (VopaEditor& v) { return flagText (v.isViewVisible()); }
// The mode is written as a number because readAutoBounds reads a number; the enumerator's order
// therefore matters to stored text.
juce::String writeAutoBounds (VopaEditor& v) { return juce::String ((int) v.getViewAutoBounds()); }
// The row has this writer but no reader, so readConfigItem passes over the item when the text
// comes back.
juce::String writeHideNotForemost (VopaEditor& v) { return flagText (v.getHideWhenNotForemost()); }
juce::String writeAllBuffersVisible (VopaEditor& v) { return flagText (v.getAllBuffersVisible()); }
// An empty string would make writeConfig drop the item, and a group set earlier would then stay in
// force on reading. The "-" states that there is none.
juce::String writeDomainAlign (VopaEditor& v) { return v.getDomainAlignGroup().isEmpty() ? juce::String ("-") : v.getDomainAlignGroup(); }

//==================================================================================================
// The rows.

const ViewChoices shapeChoices[] = {
    { "bpf multibpf", "bpf peaks lines steps" },
    { "wave multiwave", "lines peaks points zeropeaks" },
    { "score", "staves pianoroll" },
    { "markers", "slight solid" },
    { "traces", "lines steps" },
    { nullptr, "-" },
};

// The first entry that lists the interface wins. The last entry has null choices, so an interface
// such as scatterplot gets null and the choices stay as they are, while the shapes' last entry
// replaces them with "-".
const ViewChoices colourModeChoices[] = {
    { "multibpf", "fgcolor rainbow pattern" },
    { "sonogram traces", "fgcolor rainbow" },
    { "pixels", "fgcolor rainbow binary" },
    { nullptr, nullptr },
};

/** A row written as a chain of its columns. */
struct Row
{
    // The finished columns. The chain methods fill this in place and return the row, and makeRows
    // later copies it out.
    ViewProperty p;

    // The pointers are stored and the text is not copied, so the strings must outlive the table.
    // The literals used in makeRows do.
    Row (const char* keyword, const char* sub = "") { p.keyword = keyword; p.sub = sub; }
    Row& doc (const char* arguments, const char* description) { p.arguments = arguments; p.description = description; return *this; }
    // This serves the message, and the attribute as well when the row gives no setter of its own.
    Row& set (ViewProperty::Setter s) { p.set = s; return *this; }
    // Used by the ends of the depth, which have no message setter at all: they can be changed
    // through their attributes only.
    Row& setByAttribute (ViewProperty::Setter s) { p.attributeSet = s; return *this; }
    /** Answered alike by "getview" and the attribute. */
    Row& get (ViewProperty::Getter g) { p.getview = g; p.attributeValue = g; return *this; }
    // For rows whose two answers differ or where one is absent: "name" answers the tab to getview
    // and the view's name to the attribute, and "range" has no attribute. Called after get, it
    // replaces just one of the two.
    Row& getview (ViewProperty::Getter g) { p.getview = g; return *this; }
    Row& attributeValue (ViewProperty::Getter g) { p.attributeValue = g; return *this; }
    // Both columns are assigned, so leaving out the writer sets it to null. configWritten must
    // therefore not come before this in a chain, or its writer is lost.
    Row& config (ViewProperty::ConfigReader r, ViewProperty::ConfigWriter w = nullptr) { p.readConfig = r; p.writeConfig = w; return *this; }
    // For an item that is written but not read: the reader is left as it was, null in the one row
    // that uses this.
    Row& configWritten (ViewProperty::ConfigWriter w) { p.writeConfig = w; return *this; }
    // An intake other than none is what makes hasAttribute true and lets findAttribute see the
    // row. Rows without this call have no attribute.
    Row& attribute (Intake intake, NoView noView, const char* enabledBy = nullptr, const ViewChoices* choices = nullptr)
    {
        p.intake = intake;
        p.noView = noView;
        // With null the attribute is enabled for each interface. This governs enabledFor alone;
        // the setters in the row do not consult it.
        p.enabledBy = enabledBy;
        p.choices = choices;
        return *this;
    }
    // Changing the name alters the list of views the inspector shows, so a caller can tell from
    // this that more than one attribute needs updating.
    Row& renames() { p.renamesView = true; return *this; }
    /** Where the inspector shows the attribute; a row with an attribute but no label is hidden. */
    Row& shown (const char* label, int order, Type type, const char* style = nullptr, const char* choices = nullptr)
    {
        // The call ends in typed, which sets the size again, so sized must come after this in a
        // chain. For a colour, typed also replaces the style given here.
        p.inspector.label = label;
        p.inspector.order = order;
        p.inspector.style = style;
        p.inspector.choices = choices;
        return typed (type);
    }
    // Rows that have an attribute but are hidden from the inspector, such as "min" and
    // "depth_max", call this directly: the value's type is needed even without a label.
    Row& typed (Type type, int size = 1)
    {
        p.inspector.type = type;
        // A colour is four reals whatever size was asked for, and any other type takes the size
        // given, which is 1 when it comes from shown.
        p.inspector.size = type == Type::colour ? 4 : size;
        // This must follow the style assignment in shown, so that a colour ends with the style
        // "rgba" without each colour row naming it.
        if (type == Type::colour)
            p.inspector.style = "rgba";
        return *this;
    }
    // Sets the size after shown has reset it: 2 for the pairs of bounds and depth, 256 as the
    // greatest length of the variable lists.
    Row& sized (int size) { p.inspector.size = size; return *this; }
};

// The names are matched as whole words by enabledFor, so they must be spelt as the interfaces are
// and separated by single spaces. A constant is shared where rows must stay enabled for the same
// views.
constexpr const char* boundsViews = "bpf multibpf wave multiwave score sonogram pixels scatterplot traces";
// Used by the rows about several buffers in one view: layout, opacity, foremost, visible indexes
// and column names.
constexpr const char* multiViews = "multibpf multiwave";
// A subset of boundsViews: the views listed here have value bounds as well as a depth.
constexpr const char* depthViews = "sonogram pixels scatterplot traces";

// A new row needs a pair of keyword and sub-keyword not used before, since find returns the first
// match and a second would be unreachable. The attribute name must be unique too: keyword
// "depth_min" and keyword "depth" with sub-keyword "min" would both give view_depth_min. A row
// placed elsewhere also moves its item in the configuration text, while the place in the inspector
// follows the number given to shown.
std::vector<ViewProperty> makeRows()
{
    // A keyword may have a bare row as well as rows with a sub-keyword, as "highlight" has:
    // "highlight color red" reaches the colour row and "highlight 3" the bare one. "header" and
    // "grid" have no bare row, so an unknown word after them finds nothing.
    const Row rows[] = {
        Row ("interface").doc ("", "The view's interface; \"view N interface NAME\" shows the view's object through another.")
            .get (interfaceName).attribute (Intake::host, NoView::emptyWord)
            .shown ("Choose View Interface", 203, Type::word, "enum", ""),
        Row ("name").doc ("NAME", "The view's name; getview answers the name on its tab, empty with fewer than two views.")
            .set (setName).getview (tabName).attributeValue (viewName).attribute (Intake::oneWord, NoView::emptyWord).renames()
            .shown ("View Name", 208, Type::word),
        Row ("bgcolor").doc ("NAME | R G B [A]", "The background colour: a colour name, or red, green and blue as integers 0-255 or as fractions of 1, and an alpha 0-1.")
            .set (setBackground).get (background).config (readBackground, writeBackground).attribute (Intake::colour, NoView::black)
            .shown ("View Background Color", 210, Type::colour),
        Row ("fgcolor").doc ("NAME | R G B [A]", "The foreground colour, as bgcolor.")
            .set (setForeground).get (foreground).config (readForeground, writeForeground).attribute (Intake::colour, NoView::black)
            .shown ("View Foreground Color", 209, Type::colour),
        Row ("stavecolor").doc ("NAME | R G B [A]", "The colour of the score's staves.")
            .set (setStaveColour).attributeValue (staveColour).attribute (Intake::colour, NoView::black, "score")
            .shown ("View Staves Color", 211, Type::colour),
        Row ("colormode").doc ("MODE ...", "How values are coloured: fgcolor, rainbow, pattern, binary, as the interface offers.")
            .set (setColourMode).get (colourMode).config (readColourMode)
            .attribute (Intake::wordList, NoView::emptyWord, "multibpf multiwave sonogram pixels scatterplot traces", colourModeChoices)
            .shown ("View Color Mode", 212, Type::word),
        Row ("colorpattern").doc ("NAME ...", "The colours of the pattern colour mode, by name.")
            .set (setColourPattern).get (colourPattern).attribute (Intake::nonEmpty, NoView::nothing)
            .shown ("View Color Pattern", 213, Type::atoms).sized (256),
        Row ("colorgradient").doc ("R G B A R G B A", "The two ends of the colour gradient (configuration text only).")
            .config (readColourGradient),
        Row ("fgcolorgradient").doc ("0 | 1", "Whether the traces are drawn in a gradient of the foreground colour.")
            .set (setGradient).get (gradient).attribute (Intake::firstNumber, NoView::off, "traces")
            .shown ("View Foreground Color Gradient", 214, Type::integer, "onoff"),
        Row ("bounds").doc ("MIN MAX | content | default", "The value bounds; content fits them to the data, default restores the interface's.")
            .set (setBounds).get (bounds).config (readBounds, writeBounds).attribute (Intake::all, NoView::zeroToOne, boundsViews)
            .shown ("View Bounds Min/Max", 204, Type::real).sized (2),
        Row ("min").doc ("MIN | MIN RANGE", "The lower value bound; with a range, both bounds.")
            .set (setMin).get (minimum).attribute (Intake::firstNumber, NoView::zero)
            .typed (Type::real),
        Row ("max").doc ("MAX", "The upper value bound.").set (setMax).get (maximum).attribute (Intake::firstNumber, NoView::one)
            .typed (Type::real),
        Row ("range").doc ("RANGE", "The extent of the value bounds about their centre.").set (setRange).getview (range),
        Row ("center").doc ("CENTRE [RANGE]", "The centre of the value bounds, and their extent.").set (setCenter).getview (centre),
        Row ("step").doc ("STEP", "The time of one sample, in milliseconds (1/44.1 at first).").set (setStep).get (step).attribute (Intake::firstNumber, NoView::one, "wave multiwave")
            .shown ("View Step", 216, Type::real),
        Row ("depth").doc ("MIN [MAX ...]", "The value range that the colours span; the scatterplot, whose inspector offers it, keeps none.")
            .set (setDepth).get (depth).config (readDepth).attribute (Intake::twoNumbers, NoView::zeroToOne, depthViews)
            .shown ("Color-View Depth Min/Max", 215, Type::real).sized (2),
        Row ("depth_min").doc ("MIN", "The lower end of the depth (attribute only).")
            .setByAttribute (setDepthEnd<false>).attributeValue (depthMin).attribute (Intake::depthEnd, NoView::zero)
            .typed (Type::real),
        Row ("depth_max").doc ("MAX", "The upper end of the depth (attribute only).")
            .setByAttribute (setDepthEnd<true>).attributeValue (depthMax).attribute (Intake::depthEnd, NoView::one)
            .typed (Type::real),
        Row ("visible").doc ("0 | 1 | solo", "Shows or hides the view; solo shows it alone.")
            .set (setVisible).get (visible).config (readVisible, writeVisible).attribute (Intake::firstNumber, NoView::on)
            .shown ("View Visible", 202, Type::integer, "onoff"),
        Row ("autobounds").doc ("MODE", "Fits the value bounds to the content: 0 off, 1 on, 2 to the main buffer's.")
            .set (setAutoBounds).get (autoBounds).config (readAutoBounds, writeAutoBounds)
            .attribute (Intake::firstNumber, NoView::off, "bpf multibpf wave multiwave score scatterplot")
            .shown ("Fit View Bounds To Content", 205, Type::integer, "onoff"),
        Row ("hidenotforemost").doc ("0 | 1", "Whether the view hides while it is not the foremost (configuration text, written only).")
            .configWritten (writeHideNotForemost),
        Row ("allbuffersvisible").doc ("0 | 1", "Whether every buffer is shown (configuration text only).")
            .config (readAllBuffersVisible, writeAllBuffersVisible),
        Row ("domainalign").doc ("GROUP | -", "The group whose views share their domain (configuration text only).")
            .config (readDomainAlign, writeDomainAlign),
        Row ("layout").doc ("juxtaposed | superposed", "How a multi-view lays out its buffers.")
            .set (setLayout).get (layout).config (readLayout).attribute (Intake::firstWord, NoView::emptyWord, multiViews)
            .shown ("View Layout", 221, Type::word, "enum", "juxtaposed superposed"),
        Row ("mixedlayout").doc ("juxtaposed | superposed", "The view's group in the mixed layouts.")
            .set (setMixedLayout).get (mixedLayout).attribute (Intake::firstWord, NoView::emptyWord)
            .shown ("Layout Group With Mixed Layout", 222, Type::word, "enum", "juxtaposed superposed"),
        Row ("opacity").doc ("OPACITY", "The opacity of a multi-view's buffers, 0-1.")
            .set (setOpacity).attributeValue (opacity).config (readOpacity).attribute (Intake::firstNumber, NoView::one, multiViews)
            .shown ("View Opacity", 223, Type::real),
        Row ("foremost").doc ("INDEX", "The foremost buffer of a multi-view.")
            .set (setForemost).attributeValue (foremost).attribute (Intake::firstNumber, NoView::off, multiViews)
            .shown ("View Foremost Index", 224, Type::integer),
        Row ("visibleindexes").doc ("all | INDEX ...", "The buffers a multi-view shows.")
            .set (setVisibleIndexes).get (visibleIndexes).attribute (Intake::numberList, NoView::nothing, multiViews)
            .shown ("View Visible Indexes", 225, Type::integer).sized (256),
        Row ("shape").doc ("SHAPE", "How the values are drawn, as the interface offers.")
            .set (setShape).get (shape).config (readShape)
            .attribute (Intake::firstWord, NoView::emptyWord, "bpf multibpf wave multiwave score traces", shapeChoices)
            .shown ("View Shape", 206, Type::word, "enum", "lines peaks points zeropeaks"),
        Row ("thickness").doc ("PIXELS", "The thickness of lines.")
            .set (setThickness).attributeValue (thickness).attribute (Intake::firstNumber, NoView::on, "bpf multibpf wave multiwave markers traces")
            .shown ("Lines Thickness", 207, Type::integer),
        Row ("drawmean").doc ("0 | 1", "Whether the mean is drawn; the same as showmean.")
            .set (setDrawMean).attributeValue (drawMean).attribute (Intake::firstNumber, NoView::on)
            .typed (Type::integer),
        Row ("showmean").doc ("0 | 1", "Whether the mean is drawn.")
            .set (setDrawMean).attributeValue (drawMean).attribute (Intake::firstNumber, NoView::on, "wave multiwave")
            .shown ("Show View Mean", 217, Type::integer, "onoff"),
        Row ("showname").doc ("0 | 1", "Whether the view's name is drawn in the juxtaposed layout.")
            .set (setDrawViewName).attributeValue (drawViewName).attribute (Intake::firstNumber, NoView::off)
            .shown ("Show View Name in Juxtapposed Layout", 220, Type::integer, "onoff"),
        Row ("drawnames").doc ("0 | 1", "Whether the column names are drawn; the same as showcolnames.")
            .set (setDrawNames).attributeValue (drawNames).attribute (Intake::firstNumber, NoView::on)
            .typed (Type::integer),
        Row ("showcolnames").doc ("0 | 1", "Whether a multi-view draws its column names.")
            .set (setDrawNames).attributeValue (drawNames).attribute (Intake::firstNumber, NoView::on, multiViews)
            .shown ("Multi-View Show Column Names", 219, Type::integer, "onoff"),
        Row ("fontsize").doc ("SIZE", "The size of the view's text, at least 4.")
            .set (setFontSize).get (fontSize).attribute (Intake::firstNumber, NoView::defaultFontSize, "multibpf multiwave matrix markers")
            .shown ("View Font Size", 236, Type::integer),
        Row ("fontstyle").doc ("STYLE | plain | bold | italic | underlined", "The style of the view's text; a number is style bits (1 bold, 2 italic, 4 underlined).")
            .set (setFontStyle).attributeValue (fontStyleOf).attribute (Intake::firstItem, NoView::off, "multibpf multiwave score matrix markers")
            .shown ("View Font Style", 237, Type::integer, "enum", "plain bold italic underlined"),
        Row ("paramcols").doc ("NAME | INDEX ...", "The columns that drive the graphic parameters, by name or by index.")
            .set (setParameterColumns).get (parameterColumns).config (readParameterColumns)
            .attribute (Intake::nonEmpty, NoView::nothing, "markers scatterplot traces")
            .shown ("View Graphic Parameter Columns", 226, Type::atoms).sized (256),
        Row ("highlight").doc ("INDEX ...", "The highlighted indexes; anything else clears them.").set (setHighlighted),
        Row ("highlight", "color").doc ("NAME | R G B [A]", "The highlight colour.")
            .set (setHighlightColour).get (highlightColour).attribute (Intake::subColour, NoView::black, "scatterplot")
            .shown ("View Highlight Color", 238, Type::colour),
        Row ("header", "visible").doc ("all | columns | rows | none | MODE", "Which headers the matrix shows; getview answers 0 for all, else 1.")
            .set (setHeaderVisible).getview (headerShown).attributeValue (headerVisible).config (readHeaderVisible)
            .attribute (Intake::subNumber, NoView::off, "matrix")
            .shown ("Matrix Header Visible", 227, Type::integer, "enumindex", "all columns rows none"),
        Row ("header", "fontstyle").doc ("plain | bold | italic | STYLE", "The style of the matrix headers' text.")
            .set (setHeaderFontStyle).attributeValue (headerFontStyle).config (readHeaderFontStyle)
            .attribute (Intake::subNumber, NoView::off, "matrix")
            .shown ("Matrix Header Font Style", 231, Type::integer, "enumindex", "plain bold italic"),
        Row ("header", "fgcolor").doc ("NAME | R G B [A]", "The colour of the matrix headers' text.")
            .set (setHeaderForeground).get (headerForeground).config (readHeaderForeground).attribute (Intake::subColour, NoView::black, "matrix")
            .shown ("Matrix Header Foreground Color", 228, Type::colour),
        Row ("header", "bgcolor").doc ("NAME | R G B [A]", "The background of the matrix headers.")
            .set (setHeaderBackground).get (headerBackground).config (readHeaderBackground).attribute (Intake::subColour, NoView::black, "matrix")
            .shown ("Matrix Header Background Color", 229, Type::colour),
        Row ("header", "bordercolor").doc ("NAME | R G B [A]", "The colour of the matrix headers' borders.")
            .set (setHeaderBorder).get (headerBorder).config (readHeaderBorder).attribute (Intake::subColour, NoView::black, "matrix")
            .shown ("Matrix Header Border Color", 230, Type::colour),
        Row ("grid", "visible").doc ("0 | 1", "Whether the matrix draws its grid; only 1 shows it.")
            .set (setGridVisible).get (gridVisible).attribute (Intake::subNumber, NoView::on, "matrix")
            .shown ("Matrix Grid Visible", 232, Type::integer, "onoff"),
        Row ("grid", "color").doc ("NAME | R G B [A]", "The colour of the grid.")
            .set (setGridColour).get (gridColour).config (readGridColour).attribute (Intake::subColour, NoView::black, "score matrix")
            .shown ("Matrix Grid Color", 233, Type::colour),
        Row ("scrollbars", "visible").doc ("0 | 1", "Whether the matrix shows its scrollbars.")
            .set (setScrollbarsVisible).attributeValue (scrollbarsVisible).attribute (Intake::subNumber, NoView::on, "matrix")
            .shown ("Matrix Scrollbars Visible", 234, Type::integer, "onoff"),
        Row ("toolbar", "visible").doc ("invisible | visible | retractable | MODE", "How the matrix shows its toolbar.")
            .set (setToolbarVisible).attributeValue (toolbarVisible).attribute (Intake::subNumber, NoView::retractable, "matrix")
            .shown ("Matrix Toolbar Visible", 235, Type::integer, "enumindex", "invisible visible retractable"),
        Row ("selection").doc ("[KIND] INDEX ...", "The selected indexes (a range view: its first and last), of a kind when one is named; getview answers -1 for none.")
            .set (setSelection).getview (selection),
        Row ("set").doc ("VALUE ...", "Writes values into the view's object, as \"Edits through the inlet\" says for each view.").set (values<&ViewPropertyOwner::setViewValues>),
        Row ("add").doc ("VALUE ...", "Adds points or markers to the view's object.").set (values<&ViewPropertyOwner::addViewValues>),
        Row ("delete").doc ("VALUE ...", "Deletes points or markers of the view's object, by index.").set (values<&ViewPropertyOwner::deleteViewValues>),
    };
    // The chain helper is dropped and the columns alone are copied. The copies share the pointers
    // to literals, functions and choice lists, all of which last as long as the program.
    std::vector<ViewProperty> table;
    for (const auto& row : rows)
        table.push_back (row.p);
    return table;
}
} // namespace

const std::vector<ViewProperty>& ViewProperties::all()
{
    // Built on the first call and constant afterwards, so the row pointers that find, findForm and
    // findAttribute return stay valid and can be kept. Being local, it is also ready for a call
    // made while other static objects are still being initialised.
    static const std::vector<ViewProperty> rows = makeRows();
    return rows;
}
