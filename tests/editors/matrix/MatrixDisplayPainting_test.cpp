// The table's picture at chosen pixels: background, grid, headers, object cells, fitted texts,
// selection bands and the foremost frame. Glyph shapes are never compared; text is only counted.
#include "MatrixFakes.h"

using namespace matrixtest;

namespace
{
const juce::Colour white = juce::Colours::white;
const juce::Colour headerGrey { 220, 220, 220 };
const juce::Colour borderGrey { 200, 200, 200 };
const juce::Colour gridGrey { 240, 240, 240 };
const juce::Colour band = white.overlaidWith (juce::Colours::lightblue.withAlpha (0.2f));

class MatrixPainting : public MatrixTest
{
protected:
    juce::Image picture() { return testkit::paintToImage (*editor, white); }

    /** The left edge of a column and the top of a row band in the picture. */
    int left (int column) { return display().getGeometry().columnLeft (column); }
    int top (int row) { return display().getGeometry().rowTop (row); }
    int width (int column) { return display().getGeometry().columnWidth (column); }
};

TEST_F (MatrixPainting, GridHeadersAndCells)
{
    numberCells();
    table.names = { "first" };
    makeEditor (330, 230);
    const auto image = picture();
    const int c1 = left (1);

    EXPECT_EQ (image.getPixelAt (3, 3), headerGrey);             // the corner
    EXPECT_EQ (image.getPixelAt (c1 + 3, 5), headerGrey);       // the column header band
    EXPECT_EQ (image.getPixelAt (c1 + 3, 0), borderGrey);       // its upper line
    EXPECT_EQ (image.getPixelAt (c1, 10), borderGrey);          // a column's border in the band
    EXPECT_EQ (image.getPixelAt (3, top (3) + 3), headerGrey);  // the row header column
    EXPECT_EQ (image.getPixelAt (c1, top (3) + 3), gridGrey);   // between two columns
    EXPECT_EQ (image.getPixelAt (c1 + 3, top (3)), gridGrey);   // between two rows
    EXPECT_EQ (image.getPixelAt (c1 + 3, top (3) + 3), white);  // inside a cell, off its text

    // Texts: every visible cell's number and label, none in an empty place.
    EXPECT_GT (testkit::countPixelsDifferentFrom (image, { c1 + 2, top (4) + 2, width (1) - 4, 16 }, white), 5);
    EXPECT_GT (testkit::countPixelsDifferentFrom (image, { 2, top (4) + 2, 26, 16 }, headerGrey), 3);
    EXPECT_GT (testkit::countPixelsDifferentFrom (image, { left (0) + 2, 2, width (0) - 4, 16 }, headerGrey), 5);
}

TEST_F (MatrixPainting, ObjectCellsShowTheirNameOnAGreyBox)
{
    FakeTable held;
    table.cells[1][1] = { 3, 0.0, 0, "held", &held };
    table.cells[2][1] = { 4, 0.0, 0, "never shown", nullptr };
    table.cells[3][1] = { 7, 0.0, 0, "nor this", nullptr };
    makeEditor (330, 230);
    const auto image = picture();
    const int x = left (1), y = top (1);
    EXPECT_EQ (image.getPixelAt (x, y + 10), juce::Colour (0xff808080));
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (x + 3, y + 3), white.overlaidWith (juce::Colour (0xffd3d3d3).withAlpha (0.5f)), 2));
    EXPECT_GT (testkit::countPixelsDifferentFrom (image, { x + 2, y + 2, width (1) - 4, 16 }, image.getPixelAt (x + 3, y + 3)), 5);
    EXPECT_EQ (testkit::countPixelsDifferentFrom (image, { x + 2, top (2) + 2, width (1) - 4, 36 }, white), 0);
}

TEST_F (MatrixPainting, LongTextsStayInsideTheirColumns)
{
    table.cells[0][0] = FakeCell::ofText (std::string (255, 'W'));
    table.cells[1][0] = FakeCell::of (3.14159265358979e10);
    table.cells[2][0] = FakeCell::ofInt (2147483647);
    makeEditor (330, 230);
    const auto image = picture();
    // Nothing spills over into column 1, which holds no text.
    EXPECT_EQ (testkit::countPixelsDifferentFrom (image, { left (1) + 1, top (0) + 1, width (1) - 2, 58 }, white), 0);
    for (int row = 0; row < 3; ++row)
        EXPECT_GT (testkit::countPixelsDifferentFrom (image, { left (0) + 1, top (row) + 2, width (0) - 2, 16 }, white), 5);
}

TEST_F (MatrixPainting, SelectionBandsCrossOverTheSelectedCell)
{
    makeEditor (330, 230);
    editor->setSelection ({ 1 }, false);
    editor->setSelection ({ 2 }, false, "col");
    const auto image = picture();
    const int inColumn = left (2) + 5, outside = left (0) + 5;
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (outside, top (1) + 5), band, 2));
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (inColumn, top (5) + 5), band, 2));
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (inColumn, top (1) + 5),
                                        band.overlaidWith (juce::Colours::lightblue.withAlpha (0.2f)), 2));
    EXPECT_EQ (image.getPixelAt (outside, top (5) + 5), white);
    // Neither band enters the row headers.
    EXPECT_EQ (image.getPixelAt (5, top (1) + 5), headerGrey);
}

TEST_F (MatrixPainting, TheFirstVisibleRowMayStandBetweenTwoRows)
{
    table.resize (100, 3);
    makeEditor (330, 230);
    editor->getVerticalScrollBar()->setCurrentRangeStart (50.0);
    ASSERT_DOUBLE_EQ (editor->getFirstVisibleRow(), 2.5);
    editor->setSelection ({ 3 }, false);
    const auto image = picture();
    // Row 3's band runs from 30 to 50: half a row below the header band's lower edge.
    EXPECT_EQ (top (3), 30);
    EXPECT_EQ (image.getPixelAt (left (0) + 5, 29), white);
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (left (0) + 5, 31), band, 2));
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (left (0) + 5, 49), band, 2));
}

TEST_F (MatrixPainting, TablesWithoutColumnsOrRows)
{
    table.resize (4, 0);
    makeEditor (330, 230);
    auto image = picture();
    // Row labels and headers, no columns: the band is empty but for its lines, the cells area bare.
    EXPECT_EQ (image.getPixelAt (100, 10), headerGrey);
    EXPECT_GT (testkit::countPixelsDifferentFrom (image, { 2, 22, 26, 76 }, headerGrey), 5);
    EXPECT_EQ (testkit::countPixelsDifferentFrom (image, { 31, 21, 299, 19 }, white), 0);

    table.resize (0, 3);
    makeEditor (330, 230);
    image = picture();
    EXPECT_EQ (image.getPixelAt (left (1) + 3, 20), borderGrey); // the band's lower edge
    EXPECT_EQ (testkit::countPixelsDifferentFrom (image, { 2, 22, 26, 200 }, headerGrey), 0); // no labels
}

TEST_F (MatrixPainting, WithoutHeadersTheCellsStartAtTheCornerAndTheFrameTakesTheBackground)
{
    numberCells();
    container.layout = VopaTypes::layout_juxtaposed;
    makeEditor (330, 230);
    editor->setBackgroundColor (juce::Colour (40, 40, 60));
    editor->setForemost (true);
    auto image = picture();
    EXPECT_EQ (image.getPixelAt (0, 100), headerGrey.contrasting (0.2f));

    editor->setHeaderVisible (VopaTypes::header_none);
    image = picture();
    EXPECT_EQ (left (0), 0);
    EXPECT_EQ (top (0), 0);
    EXPECT_EQ (image.getPixelAt (0, 100), juce::Colour (40, 40, 60).contrasting (0.2f));
    EXPECT_EQ (image.getPixelAt (100, 5), juce::Colour (40, 40, 60));

    // Rows only: no column band; columns only: no row headers.
    editor->setHeaderVisible (VopaTypes::header_rows);
    EXPECT_EQ (top (0), 0);
    EXPECT_EQ (left (0), editor->getRowHeaderWidth());
    editor->setHeaderVisible (VopaTypes::header_columns);
    EXPECT_EQ (top (0), 20);
    EXPECT_EQ (left (0), 0);
}
} // namespace
