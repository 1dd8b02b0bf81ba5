// The table's properties, their text forms, the configuration text it writes, and the colours a
// record's own settings fix.
#include "MatrixFakes.h"

using namespace matrixtest;

namespace
{
using MatrixProperties = MatrixTest;

// Sets properties on a MatrixEditor and compares its getters and its configuration text with the
// expected values. The table's own settings string, rowsEditable and row count are set before
// makeEditor, because they shape the editor that is made. An editor whose record brings settings
// turns later colour and header changes away and writes a different form of the text. Each
// makeEditor call destroys the editor before it, so earlier references end there. In this test the
// fixed rows make the toolbar item read invisible, while editable rows start retractable and leave
// the item out.
TEST_F (MatrixProperties, AFreshTableWritesTheBorderAndToolbarItemsOnly)
{
    auto& e = makeEditor (300, 200);
    EXPECT_EQ (e.getConfigAsString(), "interface matrix, visible 1, autobounds 0, hidenotforemost 0, allbuffersvisible 0, "
                                      "domainalign time, header bordercolor 200 200 200 1, toolbar visible invisible");

    table.rowsEditable = 1;
    EXPECT_FALSE (makeEditor (300, 200).getConfigAsString().contains ("toolbar"));
}

// The text has its own item order, which the setters here follow. Cell font style is written as a
// number, 2 for italic, but header font style as a word.
TEST_F (MatrixProperties, ChangedPropertiesAreWrittenInTheirOrder)
{
    table.rowsEditable = 1;
    auto& e = makeEditor (300, 200);
    e.setHeaderForegroundColor (juce::Colour (10, 20, 30));
    e.setHeaderBackgroundColor (juce::Colour (1, 2, 3));
    e.setGridColor (juce::Colour (4, 5, 6));
    // This value leaves the border item out of the text, whereas a fresh editor writes its 200 200
    // 200.
    e.setHeaderBorderColor (juce::Colour (220, 220, 220));
    e.setHeaderVisible (VopaTypes::header_rows);
    e.setHeaderFontStyle (juce::Font::bold);
    e.setGridVisible (false);
    e.setScrollbarsVisible (false);
    e.setFontSize (14);
    e.setFontStyle (juce::Font::italic);
    e.setToolbarVisible (VopaTypes::toolbar_visible);
    EXPECT_EQ (e.getConfigAsString(),
               "interface matrix, visible 1, autobounds 0, hidenotforemost 0, allbuffersvisible 0, domainalign time, "
               "header fgcolor 10 20 30 1, header bgcolor 1 2 3 1, grid color 4 5 6 1, header visible rows, "
               "header fontstyle bold, grid visible 0, scrollbars visible 0, fontsize 14, fontstyle 2, "
               "toolbar visible visible");

    struct Case
    {
        int header, style, toolbar;
        const char *headerText, *styleText, *toolbarText;
    };
    // The numbers are the raw enum and JUCE style values; 4 is the underlined flag. Together with
    // the rows and bold settings above, these cases cover the text forms.
    for (auto c : { Case { 3, 4, 0, "none", "underlined", "invisible" }, Case { 1, 0, 2, "columns", "plain", "retractable" },
                    Case { 0, 2, 1, "all", "italic", "visible" } })
    {
        e.setHeaderVisible ((VopaTypes::header_visibility) c.header);
        e.setHeaderFontStyle (c.style);
        e.setToolbarVisible (c.toolbar);
        EXPECT_EQ (e.getHeaderVisibleAsString(), c.headerText);
        EXPECT_EQ (e.getHeaderFontStyleAsString(), c.styleText);
        EXPECT_EQ (e.getToolbarVisibleAsString(), c.toolbarText);
    }
}

TEST_F (MatrixProperties, ARecordsOwnSettingsFixTheColours)
{
    // The string has to be in place before the editor is made. It fixes more than the colours it
    // names: header visibility and header font style also hold against the setters below.
    table.configString = "bgcolor 250 250 200 1, header bgcolor 255 0 0 1, grid color 1 2 3 1";
    auto& e = makeEditor (300, 200);
    EXPECT_TRUE (e.usesDefaultColours());
    EXPECT_EQ (e.getHeaderBackgroundColor(), juce::Colours::red);
    EXPECT_EQ (e.getTableBackground(), juce::Colour (250, 250, 200));

    e.setHeaderBackgroundColor (juce::Colours::blue);
    e.setGridColor (juce::Colours::blue);
    e.setHeaderVisible (VopaTypes::header_none);
    e.setHeaderFontStyle (juce::Font::bold);
    e.setBackgroundColor (juce::Colours::black);
    EXPECT_EQ (e.getHeaderBackgroundColor(), juce::Colours::red);
    EXPECT_EQ (e.getGridColor(), juce::Colour (1, 2, 3));
    EXPECT_EQ (e.getHeaderVisible(), VopaTypes::header_all);
    EXPECT_EQ (e.getHeaderFontStyle(), juce::Font::italic);
    EXPECT_EQ (e.getTableBackground(), juce::Colour (250, 250, 200)); // stored, not drawn
    // Grid visibility is no colour.
    e.setGridVisible (false);
    EXPECT_FALSE (e.getGridVisible());

    // This form lists standard colours rather than those in force: the header background reads 220
    // 220 220 although red is drawn, and the black background set above does not appear. The
    // hidden grid does, because that change was accepted.
    EXPECT_EQ (e.getConfigAsString(),
               "interface matrix, bgcolor 255 255 255 1, fgcolor 0 0 0 1, header bgcolor 220 220 220, "
               "header fgcolor 0 0 0, header bordercolor 200 200 200, header grid color 240 240 240, "
               "header fontstyle italic, grid visible 0, toolbar visible invisible");
    // The picture uses the colours the settings left.
    const auto image = testkit::paintToImage (e);
    // The point lies in the header corner, which is at least 30 pixels wide and 20 high, with no
    // toolbar above it to shift it.
    EXPECT_EQ (image.getPixelAt (3, 3), juce::Colours::red);
}

TEST_F (MatrixProperties, AnEmptyOrMissingTextFixesNothing)
{
    table.configString = "";
    EXPECT_FALSE (makeEditor (300, 200).usesDefaultColours());
    table.configStringIsNull = true;
    auto& e = makeEditor (300, 200);
    EXPECT_FALSE (e.usesDefaultColours());
    // With nothing fixed, the setter that was ignored under a record's settings takes effect.
    e.setHeaderBackgroundColor (juce::Colours::blue);
    EXPECT_EQ (e.getHeaderBackgroundColor(), juce::Colours::blue);
}

// Row numbers reach 12345, so the row header must fit five digits plus 8 pixels, and is at least
// 30 wide. The row height is not proportional to the font: size 10 gives 20, while size 30 gives
// 34, the font plus 4.
TEST_F (MatrixProperties, FontsSetTheRowHeightAndTheRowHeaderWidth)
{
    table.resize (12345, 2);
    auto& e = makeEditor (300, 200);
    EXPECT_EQ (e.getRowHeight(), 20);
    e.setFontSize (30);
    EXPECT_EQ (e.getCellFont().getHeight(), 30.0f);
    EXPECT_EQ (e.getHeaderFont().getHeight(), 30.0f);
    EXPECT_EQ (e.getRowHeight(), 34);
    EXPECT_EQ (e.getColumnHeaderHeight(), 34);
    EXPECT_EQ (e.getRowHeaderWidth(), juce::jmax (30, e.getHeaderFont().getStringWidth ("12345") + 8));
    // Clears the refreshes counted during the earlier changes, so that the count shows just the
    // repeated size.
    container.refreshCalls = 0;
    e.setFontSize (30);
    EXPECT_EQ (container.refreshCalls, 0); // unchanged: nothing

    // Size applies to both fonts, but this style reaches the cells alone; the header has its own
    // setter.
    e.setFontStyle (juce::Font::bold);
    EXPECT_TRUE (e.getCellFont().isBold());
    EXPECT_FALSE (e.getHeaderFont().isBold());
    // An explicit height replaces the one derived from the font, even when it is smaller than the
    // 30-pixel text.
    e.setColumnHeaderHeigh (7);
    EXPECT_EQ (e.getColumnHeaderHeight(), 7);
}
} // namespace
