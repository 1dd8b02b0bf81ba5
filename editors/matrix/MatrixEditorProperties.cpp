// The table's properties (headers, grid, scrollbars, rows toolbar, fonts) and the configuration text
// it writes about itself. While the colours are fixed by the record's own settings, the header and
// grid colours, the header visibility and its font style stay as those settings left them.
#include "editors/matrix/MatrixEditor.h"

#include "chrome/ViewScrollBar.h"
#include "editors/matrix/MatrixRowsToolbar.h"
#include "framework/VopaUtilities.h"

//==================================================================================================
// Headers and grid.

void MatrixEditor::setHeaderVisible (VopaTypes::header_visibility visibility)
{
    // The guard comes before the store, so a request made under fixed colours is dropped, not kept
    // for later.
    if (useDefaultColours || visibility == headerVisible)
        return;
    headerVisible = visibility;
    // The row-header width counts as 0 while row headers are hidden, so switching them changes the
    // room beside them and the column widths are worked out again before the repaint.
    initColumnsWidth();
    pictures.backgroundDirty = true;
    repaint();
}

void MatrixEditor::setHeaderFontStyle (juce::Font::FontStyleFlags style)
{
    if (useDefaultColours || (int) style == headerFontStyle)
        return;
    headerFontStyle = style;
    headerFont.setStyleFlags (style);
    // A style can change how wide header text runs, so this takes the full font path instead of a
    // plain repaint.
    fontsChanged();
}

namespace
{
/** The colour setters that act every time, unless the colours are fixed. */
void setTableColour (MatrixEditor& editor, juce::Colour& field, juce::Colour colour)
{
    // The member setters pass their own private field by reference, so this free function needs
    // just the editor's public calls.
    if (editor.usesDefaultColours())
        return;
    field = colour;
    editor.markBackgroundDirty();
    editor.repaint();
}
} // namespace

void MatrixEditor::setHeaderBackgroundColor (juce::Colour colour)
{
    setTableColour (*this, headerBackgroundColor, colour);
}

void MatrixEditor::setHeaderForegroundColor (juce::Colour colour)
{
    setTableColour (*this, headerForegroundColor, colour);
}

void MatrixEditor::setHeaderBorderColor (juce::Colour colour)
{
    setTableColour (*this, headerBorderColor, colour);
}

void MatrixEditor::setGridColor (juce::Colour colour)
{
    setTableColour (*this, gridColor, colour);
}

// Unlike the grid colour, the grid's visibility can change while the colours are fixed;
// getConfigAsString writes it in both cases.
void MatrixEditor::setGridVisible (bool shouldBeVisible)
{
    if (shouldBeVisible == gridVisible)
        return;
    gridVisible = shouldBeVisible;
    pictures.backgroundDirty = true;
    repaint();
}

//==================================================================================================
// Scrollbars, rows toolbar and fonts.

void MatrixEditor::setScrollbarsVisible (bool shouldBeVisible)
{
    if (shouldBeVisible == scrollbarsVisible)
        return;
    scrollbarsVisible = shouldBeVisible;
    // Both bars are used without a null check, so they must exist before this is called.
    verticalScrollBar->setVisible (shouldBeVisible);
    horizontalScrollBar->setVisible (shouldBeVisible);
    // The answer, whether a bar was shown or hidden, is not needed here because the layout below
    // runs either way.
    initScrollbars (true, true);
    resized();
    pictures.backgroundDirty = true;
    repaint();
}

void MatrixEditor::setToolbarVisible (VopaTypes::toolbar_visibility visibility)
{
    // A table whose rows cannot be edited ignores the request entirely: toolbarVisible keeps its
    // old value, and so does the configuration text.
    if (rowsEditable == 0 || rowsToolbar == nullptr || visibility == toolbarVisible)
        return;
    toolbarVisible = visibility;
    // This relies on the order of the enum: values from toolbar_visible upwards show the bar. One
    // that is neither visible nor retractable keeps the bar's present height.
    rowsToolbarShown = visibility >= VopaTypes::toolbar_visible;
    rowsToolbar->setVisible (rowsToolbarShown);
    if (rowsToolbarShown)
    {
        const int height = visibility == VopaTypes::toolbar_visible       ? MatrixRowsToolbar::expandedHeight
                           : visibility == VopaTypes::toolbar_retractable ? MatrixRowsToolbar::retractedHeight
                                                                          : rowsToolbar->getHeight();
        rowsToolbar->setBounds (0, 0, getWidth(), height);
    }
    // The flag is up just for this one layout, so the rows stay where they were scrolled while the
    // toolbar takes or gives back height, and later layouts are unaffected.
    keepVerticalScroll = true;
    resized();
    keepVerticalScroll = false;
    pictures.backgroundDirty = true;
    repaint();
}

int MatrixEditor::getColumnHeaderHeight()
{
    // Zero and negative heights mean "not set" and follow the row height. With a cell font 12 high
    // that is max (20, 16) = 20; with one 22 high it is 26.
    return columnHeaderHeight > 0 ? columnHeaderHeight : getRowHeight();
}

void MatrixEditor::setFontSize (int size)
{
    // An open nested editor takes the size alone. This comes before the equality test, so a size
    // equal to the table's own still reaches it, and the table's fontSize and fonts stay
    // unchanged.
    if (auto* nested = inner.get())
    {
        nested->setFontSize (size);
        return;
    }
    if (size == fontSize)
        return;
    // The requested size is what is stored, compared and written to the configuration; the fonts
    // get the height derived from it, the same for cells and headers.
    fontSize = size;
    cellFont.setHeight (getDrawnFontHeight (size));
    headerFont.setHeight (getDrawnFontHeight (size));
    fontsChanged();
}

void MatrixEditor::setFontStyle (juce::Font::FontStyleFlags style)
{
    if ((int) style == fontStyle)
        return;
    fontStyle = style;
    cellFont.setStyleFlags (style);
    fontsChanged();
}

void MatrixEditor::fontsChanged()
{
    // Measured first, because the layout places the columns beside the row headers and needs their
    // new width.
    initHeaderWidth();
    resized();
    setterRefresh (true);
}

//==================================================================================================
// Text forms and the configuration text.

juce::String MatrixEditor::getHeaderVisibleAsString() const
{
    switch (headerVisible)
    {
        case VopaTypes::header_none:    return "none";
        case VopaTypes::header_rows:    return "rows";
        case VopaTypes::header_columns: return "columns";
        default:                        return "all";
    }
}

juce::String MatrixEditor::getHeaderFontStyleAsString() const
{
    switch (headerFontStyle)
    {
        case juce::Font::underlined: return "underlined";
        case juce::Font::italic:     return "italic";
        case juce::Font::bold:       return "bold";
        default:                     return "plain";
    }
}

juce::String MatrixEditor::getToolbarVisibleAsString() const
{
    switch (toolbarVisible)
    {
        case VopaTypes::toolbar_visible:   return "visible";
        case VopaTypes::toolbar_invisible: return "invisible";
        default:                           return "retractable";
    }
}

juce::String MatrixEditor::getConfigAsString()
{
    auto colour = [] (juce::Colour c) { return VopaUtilities::colourToString (c); };
    juce::String text = "interface matrix";
    // Fixed colours are written as constant text, whatever the fields hold.
    if (useDefaultColours)
    {
        text << ", bgcolor 255 255 255 1, fgcolor 0 0 0 1, header bgcolor 220 220 220, header fgcolor 0 0 0, "
                "header bordercolor 200 200 200, header grid color 240 240 240, header fontstyle italic";
    }
    else
    {
        // Here a header or grid setting is written when it differs from the value it is compared
        // with: a grid colour of 240 240 240 adds nothing.
        text << ", " << getBasicConfigAsString();
        if (headerForegroundColor != juce::Colours::black)
            text << ", header fgcolor " << colour (headerForegroundColor);
        if (headerBackgroundColor != defaultHeaderBackgroundColor)
            text << ", header bgcolor " << colour (headerBackgroundColor);
        if (gridColor != defaultGridColor)
            text << ", grid color " << colour (gridColor);
        if (headerBorderColor != defaultHeaderBackgroundColor)
            text << ", header bordercolor " << colour (headerBorderColor);
        if (headerVisible != VopaTypes::header_all)
            text << ", header visible " << getHeaderVisibleAsString();
        if (headerFontStyle != juce::Font::italic)
            text << ", header fontstyle " << getHeaderFontStyleAsString();
    }

    // These settings can change under fixed colours too, so they follow both branches. A hidden
    // grid and font size 14 add ", grid visible 0, fontsize 14".
    if (! gridVisible)
        text << ", grid visible 0";
    if (! scrollbarsVisible)
        text << ", scrollbars visible 0";
    if (fontSize != 10)
        text << ", fontsize " << fontSize;
    if (fontStyle == juce::Font::italic)
        text << ", fontstyle 2";
    // Retractable is the value left unwritten; an invisible toolbar adds ", toolbar visible
    // invisible".
    if (toolbarVisible != VopaTypes::toolbar_retractable)
        text << ", toolbar visible " << getToolbarVisibleAsString();
    return text;
}
