/*
 * Looks up rows of the property table and turns the different forms of a value into what a row's
 * functions accept. Lookups walk all() from its start, so the first matching row wins. findForm
 * resolves a keyword with its arguments, attributeArguments prepares a value for the row that
 * findAttribute returns, and readConfigItem both finds the row and calls its reader. writeConfig
 * goes the other way and joins what the rows' writers return. The functions keep no state of their
 * own and share the one constant table.
 */
#include "framework/ViewProperty.h"

#include "framework/VopaEditor.h"

namespace
{
bool listed (const char* names, const juce::String& name)
{
    // Whole tokens are compared, so "wave" is found in "bpf wave" but not in "multiwave".
    return names != nullptr && name.isNotEmpty() && juce::StringArray::fromTokens (names, " ", "").contains (name);
}

/** "header" and "grid" items: the sub-keyword between the first and the second space, the value
    after the second. False when there is no second space. */
bool splitSubKeyword (const juce::String& item, int firstSpace, juce::String& sub, juce::String& value)
{
    // In "header visible none" the first space is at 6 and the second at 14, which gives the
    // sub-keyword "visible" and the value "none".
    const int secondSpace = item.indexOfChar (firstSpace + 1, ' ');
    if (secondSpace < 0)
        return false;
    sub = item.substring (firstSpace + 1, secondSpace).trim();
    value = item.substring (secondSpace + 1);
    return true;
}
} // namespace

juce::String ViewProperty::attributeName() const
{
    // "header" with "visible" gives view_header_visible; "bounds" alone gives view_bounds.
    return "view_" + juce::String (keyword) + (*sub != 0 ? "_" + juce::String (sub) : juce::String());
}

ViewValue ViewProperty::noViewValue() const
{
    switch (noView)
    {
        case NoView::nothing:         return {};
        case NoView::emptyWord:       return { ViewItem::word ({}) };
        case NoView::black:           return { ViewItem::colourOf (juce::Colours::black) };
        case NoView::zeroToOne:       return { ViewItem::real (0.0), ViewItem::real (1.0) };
        case NoView::zero:            return { ViewItem::real (0.0) };
        case NoView::one:             return { ViewItem::real (1.0) };
        case NoView::off:             return { ViewItem::integer (0) };
        case NoView::on:              return { ViewItem::integer (1) };
        case NoView::retractable:     return { ViewItem::integer (VopaTypes::toolbar_retractable) };
        case NoView::defaultFontSize: return { ViewItem::integer (10) };
    }
    return {};
}

bool ViewProperty::enabledFor (const juce::String& interfaceName) const
{
    return enabledBy == nullptr || listed (enabledBy, interfaceName);
}

const char* ViewProperty::choicesFor (const juce::String& interfaceName) const
{
    if (choices == nullptr)
        return nullptr;
    const ViewChoices* entry = choices;
    // The list must end with a null entry, because nothing else stops the walk. An interface
    // listed nowhere, or an empty name, gets that last entry's choices.
    while (entry->interfaces != nullptr && ! listed (entry->interfaces, interfaceName))
        ++entry;
    return entry->choices;
}

namespace ViewProperties
{
const ViewProperty* find (const juce::String& keyword, const juce::String& sub)
{
    for (const auto& row : all())
        if (keyword == row.keyword && sub == row.sub)
            return &row;
    return nullptr;
}

const ViewProperty* findForm (const juce::String& keyword, const ViewValue& arguments, bool& subArgument)
{
    subArgument = false;
    // An empty first word must not be looked up: it would match the bare keyword's row and be
    // reported as a sub-keyword that was taken.
    if (ViewValues::firstIsWord (arguments) && arguments[0].text.isNotEmpty())
        if (const ViewProperty* row = find (keyword, arguments[0].text))
        {
            subArgument = true;
            return row;
        }
    return find (keyword, {});
}

const ViewProperty* findAttribute (const juce::String& attributeName)
{
    for (const auto& row : all())
        if (row.hasAttribute() && row.attributeName() == attributeName)
            return &row;
    return nullptr;
}

bool attributeArguments (const ViewProperty& row, const ViewValue& value, ViewValue& arguments)
{
    using Intake = ViewProperty::Intake;
    const bool numberFirst = ViewValues::firstIsNumber (value);
    const bool wordFirst = ViewValues::firstIsWord (value);
    const bool fourNumbers = value.size() == 4 && ViewValues::integers (value).size() == 4;
    switch (row.intake)
    {
        case Intake::firstNumber:
        // On an empty value resize adds a default item, but the result is then false, so the
        // arguments count only when true is returned.
        case Intake::depthEnd:   arguments = ViewValues::from (value, 0); arguments.resize (1); return numberFirst;
        case Intake::firstItem:  arguments = ViewValues::from (value, 0); arguments.resize (1); return numberFirst || wordFirst;
        case Intake::firstWord:  arguments = ViewValues::from (value, 0); arguments.resize (1); return wordFirst;
        case Intake::oneWord:    arguments = value; return ViewValues::oneWord (value);
        case Intake::all:        arguments = value; return true;
        case Intake::nonEmpty:   arguments = value; return ! value.empty();
        case Intake::wordList:   arguments = value; return wordFirst;
        case Intake::numberList: arguments = value; return numberFirst;
        case Intake::twoNumbers: arguments = value; return value.size() >= 2 && numberFirst && value[1].isNumber();
        case Intake::colour:     arguments = value; return ViewValues::oneWord (value) || fourNumbers;
        case Intake::subNumber:
            arguments = { ViewItem::integer (numberFirst ? value[0].integerValue : 0) };
            return numberFirst;
        case Intake::subColour:
            arguments = value;
            // Integers become reals here, so the row's setter reads the four components on one
            // scale whichever number type the host sent.
            if (fourNumbers)
                for (auto& item : arguments)
                    item = ViewItem::real (item.realValue);
            return ViewValues::oneWord (value) || fourNumbers;
        case Intake::none:
        case Intake::host:
        default:                 return false;
    }
}

juce::String writeConfig (VopaEditor& view)
{
    juce::StringArray items;
    for (const auto& row : all())
        if (row.writeConfig != nullptr)
        {
            const juce::String value = row.writeConfig (view);
            if (value.isNotEmpty())
                items.add (juce::String (row.keyword) + " " + value);
        }
    return items.joinIntoString (", ");
}

void readConfigItem (ViewPropertyOwner& owner, const juce::String& item)
{
    const int space = item.indexOfChar (' ');
    if (space <= 0)
        return; // a keyword without a value
    const juce::String keyword = item.substring (0, space).trim();
    // The bare keyword is tried first. "header visible none" finds no bare "header" row, so the
    // text is split again and the row of "header" and "visible" reads "none".
    if (const ViewProperty* row = find (keyword, {}); row != nullptr && row->readConfig != nullptr)
    {
        row->readConfig (owner, item.substring (space + 1));
        return;
    }
    juce::String sub, value;
    if (! splitSubKeyword (item, space, sub, value) || sub.isEmpty())
        return;
    if (const ViewProperty* row = find (keyword, sub); row != nullptr && row->readConfig != nullptr)
        row->readConfig (owner, value);
}
} // namespace ViewProperties
