// The pixels view: its depth, colour modes and configuration text; its columns and rows drawn as
// cells, sampled and averaged; the press that inspects and toggles a cell, the drag that changes it,
// and the overlay over the inspected cell. Column i lies at pixels W i / columns along the domain.
#include "FrameFakes.h"

using namespace frametest;

namespace
{
// Builds a view for the matrix a test wants to see. show sets the data and its depth first because
// a new view reads them; a second call replaces the view, so a mode or depth set on the old one is
// gone.
struct PixelsView : FrameFixture
{
    /** A view of w by h pixels over a matrix of rows by columns, its depth lo to hi. */
    template <typename F>
    void show (int rows, int columns, F value, int w, int h, double lo, double hi, const char* mode = "rainbow")
    {
        data.fill (rows, columns, value);
        data.minMax[0] = lo;
        data.minMax[1] = hi;
        showDomain (columns);
        editor = makePixels (w, h);
        editor->setColorMode ({ mode });
    }

    // Reads the storage directly, so checking a cell adds no getValue to the call log.
    float cell (int row, int column) const { return data.values[(size_t) (row * data.columns + column)]; }

    std::unique_ptr<PixelsEditor> editor;
};
} // namespace

TEST_F (PixelsView, ANewViewTakesItsDepthAndLengthFromTheObject)
{
    // Unequal counts tell the axes apart: the 5 columns give the content length, the 3 rows the
    // top of the value axis.
    show (3, 5, [] (int, int) { return 0.0; }, 50, 30, -2.0, 7.0);
    EXPECT_EQ (editor->getDepth(), juce::Array<double> ({ -2.0, 7.0 }));
    EXPECT_EQ (editor->getContentLength(), 5.0);
    EXPECT_EQ (editor->getViewMax(), 3.0);
    EXPECT_EQ (editor->getTypeName(), "pixels");

    const auto text = editor->getConfigAsString();
    EXPECT_TRUE (text.startsWith ("interface pixels, visible 1")) << text;
    // With the object's own depth and the rainbow mode neither word is written; the two setters
    // below bring both in.
    EXPECT_FALSE (text.contains ("depth") || text.contains ("colormode")) << text;
    editor->setColorMode ({ "binary_colors" });
    editor->setDepth ({ 0.5, 2.0 });
    EXPECT_TRUE (editor->getConfigAsString().endsWith (", colormode binary, depth 0.5 2")) << editor->getConfigAsString();

    // Any automatic mode reads the object's range again.
    data.minMax[1] = 9.0;
    // Even the mean and deviation mode ends at the plain minimum and maximum, and the depth set by
    // hand, 0.5 to 2, is dropped.
    editor->setViewAutoBounds (VopaTypes::autobounds_meanstddev);
    EXPECT_EQ (editor->getDepth(), juce::Array<double> ({ -2.0, 9.0 }));
}

TEST_F (PixelsView, TheColourModeWords)
{
    show (1, 1, [] (int, int) { return 0.0; }, 10, 10, 0.0, 1.0);
    const std::pair<const char*, const char*> cases[] = { { "binary", "binary" },     { "fgcolor", "fgcolor" },
                                                          { "pattern", "fgcolor" },   { "all_colors", "rainbow" },
                                                          { "binary_colors", "binary" }, { "fore_color", "fgcolor" } };
    for (const auto& [word, answer] : cases)
    {
        editor->setColorMode ({ word });
        EXPECT_EQ (editor->getColorMode(), juce::StringArray (answer)) << word;
    }
}

TEST_F (PixelsView, BinaryShowsTheForegroundAboveTheMiddle)
{
    // The middle of the depth is 0.5, so 0.6 shows black and 0.4 white. Two columns on 20 pixels
    // put x = 5 in the first and x = 15 in the second.
    show (1, 2, [] (int, int c) { return c == 0 ? 0.6 : 0.4; }, 20, 10, 0.0, 1.0, "binary");
    const auto image = paint (*editor);
    EXPECT_EQ (rgb (at (image, 5, 5)), "0 0 0");
    EXPECT_EQ (rgb (at (image, 15, 5)), "255 255 255");
}

TEST_F (PixelsView, TheRainbowHasAlphaPointNineAndWrapsBeyondTheDepth)
{
    show (1, 1, [] (int, int) { return 0.0; }, 10, 10, 0.0, 1.0);
    // 0.9 * 255 = 229.5, which rounds to 230.
    EXPECT_EQ (editor->pixels_valuecolor (0.5f).getAlpha(), 230);
    EXPECT_EQ (editor->pixels_valuecolor (1.5f), juce::Colour (0.61f, 1.0f, 1.0f, 0.9f));
}

TEST_F (PixelsView, ColumnsAreCellsOrOneSampledColumnAPixel)
{
    // Each of the 20 columns is 20 pixels wide, so pixel 19 is the last of column 0 and pixel 20
    // the first of column 1.
    show (1, 20, [] (int, int c) { return c; }, 400, 10, 0.0, 19.0, "fgcolor");
    auto image = paint (*editor);
    EXPECT_EQ (at (image, 10, 5), editor->pixels_valuecolor (0.0f));
    EXPECT_EQ (at (image, 19, 5), editor->pixels_valuecolor (0.0f));
    EXPECT_EQ (at (image, 20, 5), editor->pixels_valuecolor (1.0f));

    // 2000 columns on 400 pixels: pixel j shows column 5 j + 5, the last pixel none.
    show (1, 2000, [] (int, int c) { return c % 10; }, 400, 10, 0.0, 9.0, "fgcolor");
    image = paint (*editor);
    // Values repeat every ten columns: pixel 0 takes column 5, value 5, and pixel 1 column 10,
    // value 0. Pixel 399 would need column 2000, one past the last, so the backdrop stays.
    EXPECT_EQ (at (image, 0, 5), editor->pixels_valuecolor (5.0f));
    EXPECT_EQ (at (image, 1, 5), editor->pixels_valuecolor (0.0f));
    EXPECT_EQ (rgb (at (image, 399, 5)), "255 255 255");
}

TEST_F (PixelsView, ManyRowsAreAveragedInGroupsFromTheLowEdge)
{
    for (bool vertical : { false, true })
    {
        container.vertical = vertical;
        // 300 rows on 100 pixels: groups of 3, the lowest at the bottom (or at the left).
        show (300, 1, [] (int r, int) { return r; }, 100, 100, 0.0, 299.0, "fgcolor");
        const auto image = paint (*editor);
        // Rows 0, 1 and 2 average to 1 at the low edge, rows 297, 298 and 299 to 298 at the high
        // one. Showing the first row of a group instead would give 0 and 297.
        EXPECT_EQ (vertical ? at (image, 0, 50) : at (image, 50, 99), editor->pixels_valuecolor (1.0f)) << vertical;
        EXPECT_EQ (vertical ? at (image, 99, 50) : at (image, 50, 0), editor->pixels_valuecolor (298.0f)) << vertical;
    }
}

TEST_F (PixelsView, ABinaryPressTogglesTheCellBetweenTheDepthsEnds)
{
    struct Case
    {
        double lo, hi, before, after;
    };
    // The depth 10 to 20 shows that a press writes the depth's ends and not a fixed 0 and 1.
    const Case cases[] = { { 0, 1, 1, 0 }, { 0, 1, 0, 1 }, { 10, 20, 20, 10 }, { 10, 20, 10, 20 } };
    for (const auto& c : cases)
    {
        show (2, 2, [&] (int, int) { return c.before; }, 20, 20, c.lo, c.hi, "binary");
        // Pixel (15, 5): column 1, row 1 (rows grow upwards).
        editor->startDragging (15, 5, 0, 0, false, false);
        EXPECT_EQ (cell (1, 1), c.after) << c.before;
        EXPECT_EQ (cell (0, 0), c.before);
        // The entry has no "unlocked" suffix, so the write must happen under the object's lock.
        EXPECT_EQ (data.calls.back(), "setValue 1 1");
        editor->endMovingSelection();
    }
}

TEST_F (PixelsView, ADragStepsTheValueByTheDepthsWidthClampedToIt)
{
    struct Case
    {
        double hi, start;
        int up;
        bool shift;
        double expected;
    };
    // The step per pixel follows the depth's width: 0.01 for 5, 0.1 for 50, 1 for 500, 10 for
    // 5000, and shift makes it ten times larger. Going up 500 pixels at 0.1 would bring 10 to 60,
    // which is cut to 50; going down would give -40, cut to 0.
    const Case cases[] = { { 50, 10, 1, false, 10.1 }, { 50, 10, 1, true, 11.0 },   { 5, 1, 1, false, 1.01 },
                           { 500, 10, 1, false, 11.0 }, { 5000, 10, 1, false, 20.0 }, { 50, 10, 7, false, 10.7 },
                           { 50, 10, 500, false, 50.0 }, { 50, 10, -500, false, 0.0 } };
    for (const auto& c : cases)
    {
        show (1, 1, [&] (int, int) { return c.start; }, 10, 10, 0.0, c.hi);
        editor->startDragging (5, 5, 0, 0, false, false);
        // Screen y grows downwards, so an upward drag is a negative offset.
        editor->dragSelection (5, 5, 0, -c.up, c.shift, false);
        EXPECT_NEAR (cell (0, 0), c.expected, 1e-4) << c.hi << " " << c.up;
        editor->endMovingSelection();
    }

    // Vertical: rightwards raises the value.
    container.vertical = true;
    show (1, 1, [] (int, int) { return 10.0; }, 10, 10, 0.0, 50.0);
    editor->startDragging (5, 5, 0, 0, false, false);
    // Three pixels to the right at 0.1 each turn 10 into 10.3.
    editor->dragSelection (5, 5, 3, 0, false, false);
    EXPECT_NEAR (cell (0, 0), 10.3, 1e-4);
}

TEST_F (PixelsView, APressOutsideTheMatrixInspectsAndWritesNothing)
{
    // Two columns on a domain of four: the right half holds no cell, nor does a point before 0.
    show (1, 2, [] (int, int) { return 0.0; }, 40, 10, 0.0, 1.0, "binary");
    // Now 40 pixels cover 4 units, so the two columns end at x = 20. The point x = -1 lies at -0.1
    // on the domain, which a plain cast to int would turn into column 0.
    showDomain (4.0);
    for (int x : { 30, -1 })
    {
        editor->startDragging (x, 5, 0, 0, false, false);
        EXPECT_FALSE (editor->isMovingSelection()) << x;
        EXPECT_EQ (editor->getInspectedColumn(), -1);
    }
    editor->dragSelection (30, 5, 0, -10, false, false);
    // Binary mode makes a wrongly accepted press visible, since it would turn a 0 into 1.
    EXPECT_EQ (data.values, std::vector<float> ({ 0.0f, 0.0f }));
    EXPECT_TRUE (listener.actions.isEmpty());
    EXPECT_TRUE (data.calls.empty());
}

TEST_F (PixelsView, AnInspectionAsksTheHostForAnUnboundedDrag)
{
    show (1, 2, [] (int, int) { return 0.0; }, 20, 10, 0.0, 1.0);
    editor->startDragging (5, 5, 0, 0, false, false);
    EXPECT_TRUE (editor->isMovingSelection());
    EXPECT_EQ (editor->getInspectedColumn(), 0);
    editor->endMovingSelection();
    // The list is compared whole and in order, so a missing or repeated request fails.
    EXPECT_EQ (listener.actions, juce::StringArray ({ "unboundMouseDrag", "infiniteMouseDrag" }));
    EXPECT_EQ (editor->getInspectedColumn(), -1);
}

TEST_F (PixelsView, TheInspectedValueIsCutToFitItsCell)
{
    show (1, 1, [] (int, int) { return 0.0; }, 10, 10, 0.0, 1.0);
    juce::Font font (12.0f);
    // The middle cases give exactly the width of the shorter text, so text that just fits must be
    // kept. At 200 pixels there is room for two decimals; 1 pixel cannot hold even the digit,
    // which leaves the dots.
    const std::pair<int, const char*> cases[] = { { 200, "3.14" },
                                                  { font.getStringWidth ("3.1"), "3.1" },
                                                  { font.getStringWidth ("3"), "3" },
                                                  { 1, "..." } };
    for (const auto& [extent, text] : cases)
        EXPECT_EQ (editor->fittedValueText (3.14159, extent), text) << extent;
    EXPECT_EQ (editor->fittedValueText (2.0, 200), "2");
}

TEST_F (PixelsView, TheOverlayDimsAllButTheInspectedCellAndWritesItsValueInIt)
{
    for (bool vertical : { false, true })
    {
        container.vertical = vertical;
        // Equal values give the matrix one colour, so pixel (1, 1) of the plain picture can stand
        // for the colour of the inspected cell too.
        show (4, 4, [] (int, int) { return 0.0; }, 80, 80, 0.0, 1.0, "fgcolor");
        const auto plain = paint (*editor);
        editor->startDragging (30, 50, 0, 0, false, false);
        const int column = editor->getInspectedColumn(), row = editor->getInspectedRow();
        const auto inspected = paint (*editor);

        const int d0 = editor->domainPixel (column), d1 = editor->domainPixel (column + 1.0);
        const int v0 = editor->valuePixel (row), v1 = editor->valuePixel (row + 1.0);
        // Where values grow upwards on the screen, v1 lies above v0, so the smaller one is the
        // start and the distance is taken without its sign.
        const auto cellArea = editor->screenRect (d0, juce::jmin (v0, v1), d1 - d0, std::abs (v1 - v0));
        EXPECT_EQ (cellArea.getWidth(), 20) << vertical;
        EXPECT_NE (at (inspected, 2, 2), at (plain, 2, 2)) << vertical;
        EXPECT_NE (at (inspected, 77, 77), at (plain, 77, 77)) << vertical;
        // The cell keeps its colour but for its value, written within it.
        EXPECT_EQ (at (inspected, cellArea.getX() + 1, cellArea.getY() + 1), at (plain, 1, 1)) << vertical;
        const int inCell = testkit::countPixelsDifferentFrom (inspected, cellArea, at (plain, 1, 1));
        const int nearby = testkit::countPixelsDifferentFrom (inspected, cellArea.expanded (6), at (plain, 1, 1));
        EXPECT_GT (inCell, 0) << vertical;
        // The ring around the cell has 32 * 32 - 20 * 20 = 624 pixels, and each must differ from
        // the plain colour. Subtracting the count inside the cell takes its text out of the sum.
        EXPECT_EQ (nearby - inCell, cellArea.expanded (6).getWidth() * cellArea.expanded (6).getHeight()
                                        - cellArea.getWidth() * cellArea.getHeight())
            << "only the dimming around the cell, no text: " << vertical;
        editor->endMovingSelection();
    }
}

TEST_F (PixelsView, ADepthBeyondSinglePrecisionStillColoursAndSteps)
{
    show (1, 1, [] (int, int) { return 0.5; }, 10, 10, 0.0, 1.0);
    // These ends lie far beyond the largest float, about 3.4e38, so arithmetic in single precision
    // would meet infinities and could end in NaN. The colour expected here is fully transparent
    // black.
    editor->setDepth ({ -1.0e300, 1.0e300 });
    EXPECT_EQ (editor->pixels_valuecolor (0.5f), juce::Colour());
    editor->setColorMode ({ "binary" });
    EXPECT_NO_THROW (paint (*editor));
    editor->startDragging (5, 5, 0, 0, false, false);
    editor->dragSelection (5, 5, 0, -1, false, false);
    // An infinite value would pass; what is refused is NaN, which a step between infinite ends
    // could produce.
    EXPECT_FALSE (std::isnan (cell (0, 0))) << "the ends of the depth, as floats, are what the press writes";
    editor->endMovingSelection();
}
