#pragma once
// One view property as a row of the table of view properties: its keyword (and sub-keyword), how
// the "view" message reads and checks its arguments and which per-view setter of the owner it calls,
// what "getview" and its attribute answer, how the configuration text reads and writes it, and the
// attribute that shows it in the inspector. A column left empty means the property has no such form:
// that surface changes nothing and answers nothing for it.
#include "framework/ViewPropertyOwner.h"
#include "framework/ViewPropertyValue.h"

#include <vector>

class VopaEditor;

/** An attribute's choices for the views of some interfaces. */
struct ViewChoices
{
    /** Interface names separated by spaces; null for every interface not listed before. */
    const char* interfaces;
    const char* choices;
};

struct ViewProperty
{
    /** Reads the arguments and calls the owner's setter; false when they do not fit. */
    using Setter = bool (*) (ViewPropertyOwner& owner, int view, const ViewValue& arguments);
    /** Appends a view's value to the answer. index: the view's index in the owner. */
    using Getter = void (*) (ViewPropertyOwner& owner, int index, VopaEditor& view, const ViewValue& arguments,
                             ViewValue& answer);
    /** Reads a configuration-text value (what follows the keyword and its space, untrimmed). */
    using ConfigReader = void (*) (ViewPropertyOwner& owner, const juce::String& value);
    /** The configuration-text value of a view, or empty when the item is left out. */
    using ConfigWriter = juce::String (*) (VopaEditor& view);

    /** What an attribute's setter takes before the row's setter reads it. */
    enum class Intake
    {
        none,         // no attribute
        firstNumber,  // a number first: that number alone
        firstItem,    // a number or a word first: that one alone
        firstWord,    // a word first: that word alone
        oneWord,      // exactly one word
        all,          // every atom
        nonEmpty,     // at least one atom: every atom
        wordList,     // a word first: every atom
        numberList,   // a number first: every atom
        twoNumbers,   // two numbers first: every atom
        colour,       // one name, or four numbers
        subNumber,    // a number first: its integer
        subColour,    // one name, or four numbers as reals
        depthEnd,     // a number first: one end of the depth
        host          // the host's own (the interface change)
    };

    /** The type of an attribute's value, as the host declares it. */
    enum class AttributeType
    {
        integer,
        real,
        word,
        atoms,
        colour // four reals
    };

    /** How the inspector shows an attribute; a label left null hides it. */
    struct Inspector
    {
        const char* label = nullptr;
        int order = 0;
        AttributeType type = AttributeType::integer;
        /** 1, or the array's length (its greatest length when variable). */
        int size = 1;
        const char* style = nullptr;
        /** The choices of an enumerated style before any view is chosen. */
        const char* choices = nullptr;
    };

    /** An attribute's value when no view is chosen. */
    enum class NoView
    {
        nothing,
        emptyWord,
        black,
        zeroToOne,
        zero,
        one,
        off,
        on,
        retractable,
        defaultFontSize
    };

    const char* keyword = "";
    const char* sub = "";
    /** For the reference: the arguments in words, and what the property does. */
    const char* arguments = "";
    const char* description = "";

    Setter set = nullptr;
    /** The attribute's own setter where it is not the message's. */
    Setter attributeSet = nullptr;
    Getter getview = nullptr;
    Getter attributeValue = nullptr;
    ConfigReader readConfig = nullptr;
    ConfigWriter writeConfig = nullptr;

    Intake intake = Intake::none;
    NoView noView = NoView::nothing;
    /** Interface names separated by spaces that enable the attribute; null: always enabled. */
    const char* enabledBy = nullptr;
    /** The attribute's choices by interface, ending with a null entry; null: fixed choices. */
    const ViewChoices* choices = nullptr;
    Inspector inspector;
    /** The inspector lists the views by name, so a change of name updates it. */
    bool renamesView = false;

    bool hasAttribute() const { return intake != Intake::none; }
    /** "view_" then the keyword, then "_" and the sub-keyword when there is one. */
    juce::String attributeName() const;
    /** The answer of an attribute when no view is chosen. */
    ViewValue noViewValue() const;
    /** Whether the attribute is enabled for a view of the interface. */
    bool enabledFor (const juce::String& interfaceName) const;
    /** The attribute's choices for a view of the interface; null when they stay as they are. */
    const char* choicesFor (const juce::String& interfaceName) const;
};

namespace ViewProperties
{
/** Every row, in the order the configuration text writes its items and the reference lists them. */
const std::vector<ViewProperty>& all();

/** The row of the keyword and sub-keyword (empty: none), or null. */
const ViewProperty* find (const juce::String& keyword, const juce::String& sub);
/** The row a form reaches: that of its first argument as sub-keyword when there is one, else that
    of the keyword alone; subArgument tells whether the first argument was taken. */
const ViewProperty* findForm (const juce::String& keyword, const ViewValue& arguments, bool& subArgument);
/** The row whose attribute has the name, or null. */
const ViewProperty* findAttribute (const juce::String& attributeName);

/** The arguments an attribute's value hands its row's setter; false when the value does not fit. */
bool attributeArguments (const ViewProperty& row, const ViewValue& value, ViewValue& arguments);

/** The configuration text's items of the base editor, each "keyword value", joined by ", ". */
juce::String writeConfig (VopaEditor& view);
/** Reads one configuration-text item through the rows; an item no row reads changes nothing. */
void readConfigItem (ViewPropertyOwner& owner, const juce::String& item);
} // namespace ViewProperties
