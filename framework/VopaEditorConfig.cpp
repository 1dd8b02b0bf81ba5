// VopaEditor's configuration text: one line of comma-separated items, each a keyword, one space and
// a value. The base writes and reads the items every view has; each editor family appends its own
// items when it writes, and all of them are read here.
#include "framework/VopaEditor.h"

#include "framework/VopaUtilities.h"

namespace
{
// A value's list: split at single spaces, each piece trimmed; the piece after the last space only
// when it is not empty, so a trailing space adds nothing while doubled spaces give empty pieces.
juce::StringArray splitList (const juce::String& rest)
{
    juce::StringArray pieces;
    int from = 0;
    for (int space = rest.indexOfChar (' '); space >= 0; space = rest.indexOfChar (from, ' '))
    {
        pieces.add (rest.substring (from, space).trim());
        from = space + 1;
    }
    const auto last = rest.substring (from).trim();
    if (last.isNotEmpty())
        pieces.add (last);
    return pieces;
}

// "header" and "grid" items: the sub-keyword between the first and the second space, the value
// after the second. False when there is no second space.
bool splitSubKeyword (const juce::String& item, int firstSpace, juce::String& subKeyword, juce::String& value)
{
    const int secondSpace = item.indexOfChar (firstSpace + 1, ' ');
    if (secondSpace < 0)
        return false;
    subKeyword = item.substring (firstSpace + 1, secondSpace).trim();
    value = item.substring (secondSpace + 1);
    return true;
}

VopaTypes::header_visibility headerVisibilityFromWord (const juce::String& word)
{
    if (word == "columns")
        return VopaTypes::header_columns;
    if (word == "rows")
        return VopaTypes::header_rows;
    if (word == "none")
        return VopaTypes::header_none;
    return VopaTypes::header_all;
}

juce::Font::FontStyleFlags fontStyleFromWord (const juce::String& word)
{
    if (word == "plain")
        return juce::Font::plain;
    if (word == "bold")
        return juce::Font::bold;
    if (word == "underlined")
        return juce::Font::underlined;
    return juce::Font::italic;
}
} // namespace

juce::String VopaEditor::getBasicConfigAsString()
{
    juce::StringArray items;
    if (backgroundColour != defaultBackgroundColour)
        items.add ("bgcolor " + VopaUtilities::colourToString (backgroundColour));
    if (foregroundColour != defaultForegroundColour)
        items.add ("fgcolor " + VopaUtilities::colourToString (foregroundColour));
    if (! (viewMin == contentMin) || ! (viewMax == contentMax))
        items.add ("bounds " + VopaUtilities::numberToString (viewMin) + " " + VopaUtilities::numberToString (viewMax));
    items.add ("visible " + juce::String (visible ? 1 : 0));
    items.add ("autobounds " + juce::String ((int) autoBoundsMode));
    items.add ("hidenotforemost " + juce::String (hideWhenNotForemost ? 1 : 0));
    items.add ("allbuffersvisible " + juce::String (allBuffersVisible ? 1 : 0));
    items.add ("domainalign " + (domainAlignGroup.isEmpty() ? juce::String ("-") : domainAlignGroup));
    return items.joinIntoString (", ");
}

void VopaEditor::setConfigByString (juce::String text)
{
    text = text.trim();
    if (text.isEmpty())
        return;

    // A text that starts with a comma is one (unknown) item: nothing of it is split.
    const int firstComma = text.indexOfChar (',');
    if (firstComma <= 0)
    {
        setPropertyByString (text);
        return;
    }

    // Every comma splits, so two in a row give an empty item, which is skipped.
    int from = 0;
    for (int comma = firstComma; comma >= 0; comma = text.indexOfChar (from, ','))
    {
        setPropertyByString (text.substring (from, comma).trim());
        from = comma + 1;
    }
    setPropertyByString (text.substring (from).trim());
}

void VopaEditor::setPropertyByString (juce::String item)
{
    if (item.isEmpty())
        return;

    const int space = item.indexOfChar (' ');
    if (space <= 0)
        return; // a keyword without a value

    const auto keyword = item.substring (0, space).trim();
    const auto rest = item.substring (space + 1);
    const auto value = rest.trim();

    if (keyword == "bgcolor")
    {
        setBackgroundColor (VopaUtilities::parseColor (rest, nullptr));
    }
    else if (keyword == "fgcolor")
    {
        setForegroundColor (VopaUtilities::parseColor (rest, nullptr));
    }
    else if (keyword == "header")
    {
        juce::String subKeyword, subValue;
        if (! splitSubKeyword (item, space, subKeyword, subValue))
            return;
        if (subKeyword == "bgcolor")
            setHeaderBackgroundColor (VopaUtilities::parseColor (subValue, nullptr));
        else if (subKeyword == "fgcolor")
            setHeaderForegroundColor (VopaUtilities::parseColor (subValue, nullptr));
        else if (subKeyword == "bordercolor")
            setHeaderBorderColor (VopaUtilities::parseColor (subValue, nullptr));
        else if (subKeyword == "visible")
            setHeaderVisible (headerVisibilityFromWord (subValue.trim()));
        else if (subKeyword == "fontstyle")
            setHeaderFontStyle (fontStyleFromWord (subValue.trim()));
    }
    else if (keyword == "grid")
    {
        juce::String subKeyword, subValue;
        if (splitSubKeyword (item, space, subKeyword, subValue) && subKeyword == "color")
            setGridColor (VopaUtilities::parseColor (subValue, nullptr));
    }
    else if (keyword == "bounds")
    {
        // Both numbers or nothing: a lone number would otherwise collapse the bounds to 0 and 0.
        const int secondSpace = item.indexOfChar (space + 1, ' ');
        if (secondSpace < 0)
            return;
        const int thirdSpace = item.indexOfChar (secondSpace + 1, ' ');
        const auto first = item.substring (space + 1, secondSpace).trim();
        const auto second = (thirdSpace < 0 ? item.substring (secondSpace + 1)
                                            : item.substring (secondSpace + 1, thirdSpace))
                                .trim();
        setViewBounds (first.getFloatValue(), second.getFloatValue());
    }
    else if (keyword == "depth")
    {
        juce::Array<double> values;
        for (auto& piece : splitList (rest))
            values.add (piece.getFloatValue());
        setDepth (values);
    }
    else if (keyword == "paramcols")
    {
        juce::StringArray names;
        juce::Array<int> indexes;
        for (auto& piece : splitList (rest))
        {
            if (VopaUtilities::stringIsInt (piece) || VopaUtilities::stringIsFloat (piece))
            {
                names.add ("-");
                indexes.add (piece.getIntValue());
            }
            else
            {
                names.add (piece);
                indexes.add (-1);
            }
        }
        setParameterColumnNames (names, indexes);
    }
    else if (keyword == "colormode")
    {
        setColorMode (splitList (rest));
    }
    else if (keyword == "colorgradient")
    {
        int end = -1;
        const auto first = VopaUtilities::parseColor (value, &end);
        // The second colour is found only after a first one that carries its alpha.
        const auto after = end > 0 ? value.substring (end).trim() : juce::String();
        setColorGradientBounds (first, VopaUtilities::parseColor (after, nullptr));
    }
    else if (keyword == "visible")
    {
        const bool v = value.getIntValue() != 0;
        if (v != visible)
        {
            visible = v;
            setPlaceholder (v);
            resized();
        }
    }
    else if (keyword == "layout")
    {
        setViewLayout (value);
    }
    else if (keyword == "opacity")
    {
        setViewOpacity (value.getFloatValue());
    }
    else if (keyword == "shape")
    {
        setShape (value);
    }
    else if (keyword == "autobounds")
    {
        // Only the listed modes: any other number would be kept, written back and act as automatic.
        const int mode = value.getIntValue();
        if (mode >= VopaTypes::autobounds_off && mode <= VopaTypes::autobounds_mainminmax)
            setViewAutoBounds ((VopaTypes::autobounds_mode) mode);
    }
    else if (keyword == "allbuffersvisible")
    {
        setAllBuffersVisible (value.getIntValue() != 0);
    }
    else if (keyword == "domainalign")
    {
        domainAlignGroup = value == "-" ? juce::String() : value;
    }
}
