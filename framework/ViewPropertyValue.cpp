/*
 * Builds tagged items that hold a number, word, colour or pointer, then reads lists of them back
 * as typed results. Numeric items carry an integer and a real form together, so the readers can
 * take either one without converting again. The ViewValues functions either test the shape of a
 * list, pull out the items of one kind, or interpret items as a colour, font style, header setting
 * or editor atoms. They keep no state between calls and leave their input list unchanged.
 */
#include "framework/ViewPropertyValue.h"

#include "framework/PixelConversion.h"
#include "framework/VopaUtilities.h"

#include <algorithm>
#include <climits>

// The kind records which form the caller supplied; the other form is derived by integer() or
// real(). Code that needs to tell 1 from 1.0, such as readColour(), must look at the kind.
ViewItem ViewItem::number (bool isInteger, int64_t asInteger, double asReal)
{
    ViewItem item;
    item.kind = isInteger ? Kind::integer : Kind::real;
    item.integerValue = asInteger;
    item.realValue = asReal;
    return item;
}

ViewItem ViewItem::integer (int64_t value)
{
    // Above 2^53 the real form may be rounded, while the integer form stays exact.
    return number (true, value, (double) value);
}

ViewItem ViewItem::real (double value)
{
    return number (false, PixelConversion::truncatedLong (value), value);
}

ViewItem ViewItem::word (const juce::String& text)
{
    ViewItem item;
    item.kind = Kind::word;
    item.text = text;
    return item;
}

ViewItem ViewItem::colourOf (juce::Colour colour)
{
    ViewItem item;
    item.kind = Kind::colour;
    item.colour = colour;
    return item;
}

ViewItem ViewItem::pointerTo (void* pointer)
{
    ViewItem item;
    item.kind = Kind::pointer;
    item.pointer = pointer;
    return item;
}

int ViewItem::toInt() const
{
    // Clamps in 64 bits before narrowing, so 3000000000 gives 2147483647 instead of wrapping.
    return integerValue < INT_MIN ? INT_MIN : integerValue > INT_MAX ? INT_MAX : (int) integerValue;
}

double ViewItem::toSingle() const
{
    return PixelConversion::toSingle (realValue);
}

namespace ViewValues
{
bool oneNumber (const ViewValue& v)
{
    return v.size() == 1 && v[0].isNumber();
}

bool oneWord (const ViewValue& v)
{
    return v.size() == 1 && v[0].isWord();
}

// The empty test must come first, because indexing an empty list is undefined.
bool firstIsNumber (const ViewValue& v)
{
    return ! v.empty() && v[0].isNumber();
}

bool firstIsWord (const ViewValue& v)
{
    return ! v.empty() && v[0].isWord();
}

ViewValue from (const ViewValue& v, size_t index)
{
    // An index at or past the end gives an empty list, and the test also keeps the iterator within
    // range.
    return index < v.size() ? ViewValue (v.begin() + (std::ptrdiff_t) index, v.end()) : ViewValue();
}

// Other kinds are skipped, so positions can shift: 1, a word, 2 gives two entries.
juce::Array<int> integers (const ViewValue& v)
{
    juce::Array<int> list;
    for (const auto& item : v)
        if (item.isNumber())
            list.add (item.toInt());
    return list;
}

juce::Array<double> reals (const ViewValue& v)
{
    juce::Array<double> list;
    for (const auto& item : v)
        if (item.isNumber())
            list.add (item.realValue);
    return list;
}

juce::StringArray words (const ViewValue& v)
{
    juce::StringArray list;
    for (const auto& item : v)
        if (item.isWord())
            list.add (item.text);
    return list;
}

// Only the low eight bits are kept, so out-of-range values wrap: integer 300 becomes 44 and -1
// becomes 255.
static juce::uint8 component (const ViewItem& item, bool integers)
{
    const int64_t value = integers ? item.integerValue : PixelConversion::truncatedLong (item.realValue * 255.0);
    return (juce::uint8) (value & 0xFF);
}

// An unknown name returns false but still overwrites colour with the fallback; the other failures
// leave it untouched.
bool readColour (const ViewValue& v, bool nameAlone, juce::Colour& colour)
{
    if (firstIsWord (v))
    {
        if (nameAlone && v.size() != 1)
            return false;
        // No named colour is this faint, so getting it back means the name is none.
        const juce::Colour none (0x01000000u);
        colour = juce::Colours::findColourForName (v[0].text, none);
        return colour != none;
    }
    if (v.size() < 3 || ! v[0].isNumber() || ! v[1].isNumber() || ! v[2].isNumber())
        return false;
    // The first component decides the scale for all three. After a real 1.0, an integer 1 counts
    // as full intensity through its real form.
    const bool integers = v[0].kind == ViewItem::Kind::integer;
    colour = juce::Colour (component (v[0], integers), component (v[1], integers), component (v[2], integers));
    if (v.size() >= 4 && v[3].isNumber())
    {
        // Alpha runs from 0 to 1 even beside integer components, so 128 is clamped to opaque. NaN
        // is tested separately because it would pass through jlimit.
        const double alpha = v[3].realValue;
        colour = colour.withAlpha ((float) (std::isnan (alpha) ? 0.0 : juce::jlimit (0.0, 1.0, alpha)));
    }
    return true;
}

// One word selects one style; unknown words and non-numeric, non-word items give plain.
juce::Font::FontStyleFlags fontStyle (const ViewItem& item)
{
    if (item.isNumber())
        return VopaUtilities::fontStyleOf (item.toInt());
    if (item.isWord ("bold"))
        return juce::Font::bold;
    if (item.isWord ("italic"))
        return juce::Font::italic;
    if (item.isWord ("underlined"))
        return juce::Font::underlined;
    return juce::Font::plain;
}

VopaTypes::header_visibility headerVisibility (const ViewItem& item)
{
    if (item.isNumber())
        return (VopaTypes::header_visibility) item.toInt();
    if (item.isWord ("columns"))
        return VopaTypes::header_columns;
    if (item.isWord ("rows"))
        return VopaTypes::header_rows;
    if (item.isWord ("none"))
        return VopaTypes::header_none;
    return VopaTypes::header_all;
}

// Unlike integers(), this keeps positions: a colour item leaves a default atom in its slot. Items
// beyond maxValues are dropped.
std::vector<EditorAtom> editorAtoms (const ViewValue& v)
{
    std::vector<EditorAtom> values (std::min (v.size(), maxValues));
    for (size_t i = 0; i < values.size(); ++i)
    {
        const ViewItem& item = v[i];
        if (item.kind == ViewItem::Kind::integer)
            values[i] = EditorAtom::fromInteger ((int32_t) item.toInt());
        else if (item.kind == ViewItem::Kind::real)
            values[i] = EditorAtom::fromFloat (item.realValue);
        else if (item.isWord())
            values[i] = EditorAtom::fromText (item.text);
        else if (item.kind == ViewItem::Kind::pointer)
            values[i] = EditorAtom::fromPointer (item.pointer);
    }
    return values;
}
} // namespace ViewValues
