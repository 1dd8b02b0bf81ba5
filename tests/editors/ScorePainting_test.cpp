// The score view's pictures at chosen pixels: staff lines and the middle-C line at their rows, notes
// as bars at theirs, accidentals ending at the onset pixel, clefs in their strip, the piano roll's
// lines and keyboard, both orientations, and the feedback of a drag over the kept picture.
#include "ScoreFixture.h"

#include "resources/VopaEditorData.h"

using namespace scoretest;

namespace
{
bool isInk (juce::Colour c)
{
    return c.getPerceivedBrightness() < 0.35f;
}

// A stave colour at alpha 0.2 over white.
bool isLight (juce::Colour c)
{
    return c.getRed() > 170 && c.getRed() < 235 && c.getRed() == c.getGreen() && c.getGreen() == c.getBlue();
}

bool isBlank (juce::Colour c)
{
    return c.getRed() > 245 && c.getGreen() > 245 && c.getBlue() > 245;
}

// The dark pixels of an area that the same rows at column `plainX` (where no note is) do not have:
// what was drawn over the staff lines.
int countDarkOverStaff (const juce::Image& image, juce::Rectangle<int> area, int plainX)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += isInk (image.getPixelAt (x, y)) && ! isInk (image.getPixelAt (plainX, y)) ? 1 : 0;
    return n;
}

int countDark (const juce::Image& image, juce::Rectangle<int> area)
{
    int n = 0;
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += isInk (image.getPixelAt (x, y)) ? 1 : 0;
    return n;
}

// A column (or row) of pixels across the pitch axis, as the tests read the staves.
std::vector<int> darkRowsAt (const juce::Image& image, int x)
{
    std::vector<int> rows;
    for (int y = 0; y < image.getHeight(); ++y)
        if (isInk (image.getPixelAt (x, y)))
            rows.push_back (y);
    return rows;
}
} // namespace

class ScorePainting : public ScoreFixture, public ::testing::Test
{
protected:
    juce::Image paint() { return testkit::paintToImage (*editor, juce::Colours::white); }
};

TEST_F (ScorePainting, StavesFollowingTheNotesDrawTheTrebleStaffTheMiddleCLineAndTheNotes)
{
    // Notes 60 and 72: the bounds become 58 to 78 and the staves move up by 112 pixels.
    auto& e = makeEditor (true, { 100, 60, 100, 300, 72, 100 });
    e.setShape ("staves");
    e.setViewAutoBounds (VopaTypes::autobounds_minmax);
    ASSERT_EQ (e.getViewMin(), 58.0);
    ASSERT_EQ (e.getViewMax(), 78.0);
    const auto image = paint();

    // Away from the notes only the treble staff is black; the middle-C line (row 56) is light.
    EXPECT_EQ (darkRowsAt (image, 700), (std::vector<int> { 16, 24, 32, 40, 48 }));
    EXPECT_TRUE (isLight (image.getPixelAt (700, 56)));
    EXPECT_TRUE (isBlank (image.getPixelAt (700, 64))) << "no bass staff drawn";

    // Pitch 60 is a bar on rows 55 to 57 from its onset to its end, pitch 72 on rows 27 to 29.
    for (int y : { 55, 56, 57 })
        EXPECT_TRUE (isInk (image.getPixelAt (150, y))) << y;
    EXPECT_FALSE (isInk (image.getPixelAt (150, 54)));
    EXPECT_FALSE (isInk (image.getPixelAt (150, 58)));
    EXPECT_TRUE (isInk (image.getPixelAt (100, 56)));
    EXPECT_FALSE (isInk (image.getPixelAt (200, 56)));
    for (int y : { 27, 28, 29 })
        EXPECT_TRUE (isInk (image.getPixelAt (350, y))) << y;
}

TEST_F (ScorePainting, AccidentalsEndAtTheOnsetPixel)
{
    // C sharp and E flat, with C and G to hold the bounds.
    auto& e = makeEditor (true, { 100, 60, 50, 300, 61, 50, 500, 63, 50, 700, 79, 50 });
    e.setShape ("staves");
    const auto image = paint();
    const int sharpRow = ScorePitchScale::pitchRow (ScorePitchScale::staves, 61, 127);
    const int flatRow = ScorePitchScale::pitchRow (ScorePitchScale::staves, 63, 127);

    EXPECT_GT (countDarkOverStaff (image, { 292, sharpRow - 6, 8, 13 }, 900), 10) << "sharp in the 8 pixels before the onset";
    EXPECT_EQ (countDarkOverStaff (image, { 280, sharpRow - 6, 12, 13 }, 900), 0);
    EXPECT_GT (countDarkOverStaff (image, { 492, flatRow - 9, 8, 13 }, 900), 10) << "flat in the 8 pixels before the onset";
    EXPECT_EQ (countDarkOverStaff (image, { 480, flatRow - 9, 12, 13 }, 900), 0);
    // The flat's bowl lies on the note's row, its stem above it.
    EXPECT_GT (countDarkOverStaff (image, { 492, flatRow - 9, 8, 5 }, 900), 0);
    // Naturals have none.
    const int naturalRow = ScorePitchScale::pitchRow (ScorePitchScale::staves, 60, 127);
    EXPECT_EQ (countDarkOverStaff (image, { 92, naturalRow - 9, 8, 13 }, 900), 0);
}

TEST_F (ScorePainting, ClefsAndBarsStandInTheStavesStrip)
{
    container.rangeRulerVisible = true;
    container.rangeRulerSize = 40;
    auto& e = makeEditor (true, { 100, 60, 100, 300, 72, 100 });
    e.setShape ("staves");
    e.setViewAutoBounds (VopaTypes::autobounds_minmax);
    paint();
    const auto& strip = e.getRangeRulerImage();
    ASSERT_EQ (strip.getWidth(), 40);

    // The treble clef of the staff whose lowest line is row 48: rows 5 to 60, columns 11 to 31.
    EXPECT_GT (countDark (strip, { 11, 5, 21, 56 }), 60);
    EXPECT_EQ (countDark (strip, { 11, 61, 21, 40 }), 0);
    // The staff's bars: dark at column 7, light at column 34, from its top line to its bottom one.
    EXPECT_TRUE (isInk (strip.getPixelAt (7, 30)));
    EXPECT_TRUE (isLight (strip.getPixelAt (34, 30)));
    EXPECT_TRUE (isInk (strip.getPixelAt (9, 16)));
    EXPECT_TRUE (isBlank (strip.getPixelAt (3, 16))) << "the lines start at 7";
}

TEST_F (ScorePainting, TheBassClefSitsOnItsStaff)
{
    container.rangeRulerVisible = true;
    container.rangeRulerSize = 40;
    auto& e = makeEditor (true, {});
    e.setShape ("staves");
    paint();
    // The staff at k 14 (pitches 43 to 57): lines on rows 208 to 176; the clef covers its top four.
    const auto& strip = e.getRangeRulerImage();
    EXPECT_GT (countDark (strip, { 12, 176, 19, 27 }), 40);
    EXPECT_TRUE (isInk (strip.getPixelAt (7, 190)));
}

TEST_F (ScorePainting, PianorollLinesNotesAndKeyboard)
{
    container.rangeRulerVisible = true;
    container.rangeRulerSize = 40;
    auto& e = makeEditor (true, { 100, 127, 100, 300, 61, 100 });
    e.selectedIndexes.add (1);
    const auto image = paint();

    // Pitch 127 is a bar on rows 17 to 19; the frame line above it is row 15.
    for (int y : { 17, 18, 19 })
        EXPECT_TRUE (isInk (image.getPixelAt (150, y))) << y;
    EXPECT_TRUE (isInk (image.getPixelAt (700, 15)));
    // Pitch 126 (a multiple of 3) has a light line, pitch 120 (a C) a black one.
    EXPECT_TRUE (isLight (image.getPixelAt (700, 21)));
    EXPECT_TRUE (isInk (image.getPixelAt (700, 39)));
    EXPECT_TRUE (isBlank (image.getPixelAt (700, 24)));
    // The selected note is drawn in the contrasting colour.
    const int selectedRow = ScorePitchScale::pitchRow (ScorePitchScale::pianoroll, 61, 127);
    EXPECT_EQ (image.getPixelAt (350, selectedRow), e.getContrastColour());

    // The keyboard: C sharp a black key 16 long, its neighbours white keys 24 long; the frame at 34.
    const auto& strip = e.getRangeRulerImage();
    const int keyRow = ScorePitchScale::pitchRow (ScorePitchScale::pianoroll, 61, 127) - 1;
    EXPECT_TRUE (isInk (strip.getPixelAt (15, keyRow)));
    EXPECT_TRUE (isInk (strip.getPixelAt (26, keyRow)));
    EXPECT_TRUE (isBlank (strip.getPixelAt (27, keyRow)));
    EXPECT_TRUE (isBlank (strip.getPixelAt (15, keyRow + 3))) << "C, a white key";
    EXPECT_TRUE (isInk (strip.getPixelAt (34, 200)));
    EXPECT_TRUE (isInk (strip.getPixelAt (10, 200)));
}

TEST_F (ScorePainting, TheVerticalOrientationMirrorsThePitchAxis)
{
    container.vertical = true;
    container.rangeRulerVisible = true;
    container.rangeRulerSize = 40;
    auto& e = makeEditor (true, { 100, 127, 50, 300, 61, 100 }, 400, 1000);
    auto image = paint();
    // Pitch 127 at x 400 - 18: a bar on columns 381 to 383 from y 100 to 149.
    for (int x : { 381, 382, 383 })
        EXPECT_TRUE (isInk (image.getPixelAt (x, 120))) << x;
    EXPECT_FALSE (isInk (image.getPixelAt (380, 120)));
    EXPECT_FALSE (isInk (image.getPixelAt (382, 150)));
    // The keyboard runs down the strip from row 11.
    const int keyColumn = 400 - ScorePitchScale::pitchRow (ScorePitchScale::pianoroll, 61, 127);
    EXPECT_TRUE (isInk (e.getRangeRulerImage().getPixelAt (keyColumn + 1, 15)));
    EXPECT_TRUE (isBlank (e.getRangeRulerImage().getPixelAt (keyColumn + 1, 28)));

    // Staves: the treble staff's lines at x = width - row, its sharp just above the onset.
    e.setShape ("staves");
    e.setViewAutoBounds (VopaTypes::autobounds_minmax);
    image = paint();
    for (int row : { 16, 24, 32, 40, 48 })
        EXPECT_TRUE (isInk (image.getPixelAt (400 - row, 700))) << row;
    EXPECT_TRUE (isLight (image.getPixelAt (400 - 56, 700)));
    const int sharpColumn = 400 - ScorePitchScale::pitchRow (ScorePitchScale::staves, 61, e.getViewMax());
    EXPECT_GT (countDark (image, { sharpColumn - 6, 292, 13, 8 }), 10);
    EXPECT_EQ (countDark (image, { sharpColumn - 6, 280, 13, 12 }), 0);
    // The treble clef lies along the strip, from x0 - 12 where x0 is the staff's lowest line.
    EXPECT_GT (countDark (e.getRangeRulerImage(), { 400 - 48 - 12, 10, 56, 21 }), 60);
}

TEST_F (ScorePainting, AMoveDragDrawsOutlinesOverTheKeptPicture)
{
    auto& e = makeEditor (true, { 100, 60, 100 });
    paint();
    const int row = ScorePitchScale::pitchRow (ScorePitchScale::pianoroll, 60, 127);
    e.startDragging (150, row, 0, 0, false, false);
    ASSERT_TRUE (e.isMovingSelection());
    e.dragSelection (150, row, 0, -4, false, false);
    // An outside change marks the picture dirty, but it is not re-rendered during the drag.
    locked ([&] { realRecord (score)->setDuration (score, nullptr, nullptr, 0, 300.0); });
    e.markBackgroundDirty();
    const auto image = paint();
    EXPECT_FALSE (isInk (image.getPixelAt (250, row + 1))) << "the longer note is not drawn yet";

    EXPECT_TRUE (isInk (image.getPixelAt (150, row))) << "the note where it was";
    // The outline, 2 pixels thick around rows row - 2 to row + 2, moved up 4: rows row - 6 and row - 5.
    const auto outline = image.getPixelAt (150, row - 6);
    EXPECT_FALSE (isBlank (outline));
    EXPECT_FALSE (isBlank (image.getPixelAt (150, row - 5)));
    EXPECT_TRUE (isBlank (image.getPixelAt (150, row - 7)));
    EXPECT_TRUE (e.isBackgroundDirty());
}

TEST_F (ScorePainting, AStackedViewBehindTheFrontOneDrawsNoOpacityFill)
{
    container.opacity = 1.0f;
    container.background = juce::Colours::yellow;
    auto& e = makeEditor (true, {});
    e.setBackgroundColor (juce::Colours::yellow);
    e.setForemost (false);
    auto image = testkit::paintToImage (e);
    EXPECT_TRUE (image.getPixelAt (500, 301).isTransparent());

    e.setForemost (true);
    e.markOpacityDirty();
    image = testkit::paintToImage (e);
    EXPECT_EQ (image.getPixelAt (500, 301), juce::Colours::yellow);
}

TEST (ScoreImages, EachHasItsSizeAndLiesAsItsUprightImageTurnedClockwise)
{
    struct Pair
    {
        const char* upright;
        int uprightSize;
        const char* lying;
        int lyingSize;
        int width, height;
    };
    const Pair pairs[] = {
        { VopaEditorData::violin_v_png, VopaEditorData::violin_v_pngSize, VopaEditorData::violin_h_png,
          VopaEditorData::violin_h_pngSize, 21, 56 },
        { VopaEditorData::bass_v_png, VopaEditorData::bass_v_pngSize, VopaEditorData::bass_h_png,
          VopaEditorData::bass_h_pngSize, 19, 27 },
        { VopaEditorData::bemol_v_png, VopaEditorData::bemol_v_pngSize, VopaEditorData::bemol_h_png,
          VopaEditorData::bemol_h_pngSize, 8, 13 },
        { VopaEditorData::diesis_v_png, VopaEditorData::diesis_v_pngSize, VopaEditorData::diesis_h_png,
          VopaEditorData::diesis_h_pngSize, 8, 13 },
    };
    for (const auto& p : pairs)
    {
        const auto upright = juce::ImageCache::getFromMemory (p.upright, p.uprightSize);
        const auto lying = juce::ImageCache::getFromMemory (p.lying, p.lyingSize);
        ASSERT_EQ (upright.getWidth(), p.width);
        ASSERT_EQ (upright.getHeight(), p.height);
        ASSERT_EQ (lying.getWidth(), p.height);
        ASSERT_EQ (lying.getHeight(), p.width);
        int inked = 0;
        for (int r = 0; r < p.height; ++r)
            for (int c = 0; c < p.width; ++c)
            {
                ASSERT_EQ (upright.getPixelAt (c, r), lying.getPixelAt (p.height - 1 - r, c));
                inked += upright.getPixelAt (c, r).getAlpha() > 128 ? 1 : 0;
            }
        EXPECT_GT (inked, 20);
    }
}
