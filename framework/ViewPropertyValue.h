#pragma once
// A view property's arguments or answer as a neutral list of numbers and words, so that the host's
// atoms, an attribute's value and an answer share one reader and one check wherever they come from.
#include "framework/EditorAtom.h"
#include "framework/VopaTypes.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <vector>

struct ViewItem
{
    enum class Kind
    {
        none,    // an atom no property reads
        integer,
        real,
        word,
        colour,  // answers only: each surface writes it in its own form
        pointer
    };

    Kind kind = Kind::none;
    /** A number read as an integer: truncated toward zero and saturated, as the host reads atoms. */
    int64_t integerValue = 0;
    double realValue = 0.0;
    juce::String text;
    juce::Colour colour;
    void* pointer = nullptr;

    /** A number keeps both readings, so a reader may take either, as the host's atoms allow. */
    static ViewItem number (bool isInteger, int64_t asInteger, double asReal);
    static ViewItem integer (int64_t value);
    static ViewItem real (double value);
    static ViewItem word (const juce::String& text);
    static ViewItem colourOf (juce::Colour colour);
    static ViewItem pointerTo (void* pointer);
    static ViewItem none() { return {}; }

    bool isNumber() const { return kind == Kind::integer || kind == Kind::real; }
    bool isWord() const { return kind == Kind::word; }
    bool isWord (const char* word) const { return isWord() && text == word; }
    /** The integer reading within the int range. */
    int toInt() const;
    /** The real reading at single precision. */
    double toSingle() const;
};

using ViewValue = std::vector<ViewItem>;

namespace ViewValues
{
/** Exactly one item, a number / a word. */
bool oneNumber (const ViewValue& v);
bool oneWord (const ViewValue& v);
/** At least one item, the first a number / a word. */
bool firstIsNumber (const ViewValue& v);
bool firstIsWord (const ViewValue& v);
/** The items from the index on. */
ViewValue from (const ViewValue& v, size_t index);

/** The integers of the numbers (truncated), the reals of the numbers, the words; other items skipped. */
juce::Array<int> integers (const ViewValue& v);
juce::Array<double> reals (const ViewValue& v);
juce::StringArray words (const ViewValue& v);

/** A colour of a name or of three numbers and an optional alpha 0 to 1; false when the items are
    neither, or the name is no colour's. Components are integers 0 to 255, or fractions of 255 when the first is not an integer;
    the low eight bits either way. nameAlone: the name form must be the only item. */
bool readColour (const ViewValue& v, bool nameAlone, juce::Colour& colour);
/** A number as style bits, or "bold", "italic", "underlined"; anything else is plain. */
juce::Font::FontStyleFlags fontStyle (const ViewItem& item);
/** A number as the mode, or "columns", "rows", "none"; anything else is all. */
VopaTypes::header_visibility headerVisibility (const ViewItem& item);
/** The values "set", "add" and "delete" hand a view: at most maxValues, what a view cannot take unset. */
std::vector<EditorAtom> editorAtoms (const ViewValue& v);
constexpr size_t maxValues = 1024;
} // namespace ViewValues
