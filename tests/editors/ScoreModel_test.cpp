// The score view's model: the pitch axis of both shapes and its inverse, the bands and the automatic
// bounds, the shape and its configuration text, the length, both orientations.
#include "ScoreFixture.h"

using namespace scoretest;

// In the piano roll a pitch takes three pixels and 127 lies at row 18, so 126 is at 18 + 3 = 21
// and 0 at 18 + 3 * 127 = 399. In the staves each natural takes four pixels and a black key shares
// the row of its natural: 60 and 61 both lie at 168, while 63 lies with 64, two steps up, at 168 -
// 8 = 160. Several pitches can share a row, so the inverse needs its own table.
TEST (ScorePitchScale, RowsAndTheirReadingsInBothShapes)
{
    struct Case
    {
        int shape;
        double pitch;
        int row;
    };
    const Case rows[] = {
        { ScorePitchScale::staves, 60, 168 }, { ScorePitchScale::staves, 127, 12 },  { ScorePitchScale::staves, 0, 308 },
        { ScorePitchScale::staves, 61, 168 }, { ScorePitchScale::staves, 63, 160 },  { ScorePitchScale::pianoroll, 127, 18 },
        { ScorePitchScale::pianoroll, 126, 21 }, { ScorePitchScale::pianoroll, 0, 399 },
    };
    for (const auto& c : rows)
        EXPECT_EQ (ScorePitchScale::pitchRow (c.shape, c.pitch, 127.0), c.row) << c.shape << " " << c.pitch;

    // The rows between two pitches show how the inverse rounds. In the piano roll, rows 19 and 20
    // already read as 126, the pitch whose own row is 21, and only row 18 itself reads as 127.
    struct Reading
    {
        int shape;
        float row;
        double pitch;
    };
    // The staves: a step's two upper pixels read as its natural, its two lower ones as the black key
    // below (none below C).
    const Reading readings[] = {
        { ScorePitchScale::staves, 168, 60 }, { ScorePitchScale::staves, 171, 60 }, { ScorePitchScale::staves, 167, 61 },
        { ScorePitchScale::staves, 166, 61 },
        { ScorePitchScale::staves, 164, 62 }, { ScorePitchScale::staves, 162, 63 }, { ScorePitchScale::staves, 172, 59 },
        { ScorePitchScale::staves, 12, 127 }, { ScorePitchScale::pianoroll, 18, 127 }, { ScorePitchScale::pianoroll, 19, 126 },
        { ScorePitchScale::pianoroll, 20, 126 }, { ScorePitchScale::pianoroll, 21, 126 },
    };
    for (const auto& r : readings)
        EXPECT_EQ (ScorePitchScale::pitchAtRow (r.shape, r.row, 127.0), r.pitch) << r.shape << " " << r.row;

    // A highest pitch below 127 moves the staves so that it lies at row 16.
    EXPECT_EQ (ScorePitchScale::stavesShift (78.0), 112.0);
    // Pitch 78 shares the row of 77, ten naturals above 60, which is 168 - 40 = 128 when the
    // highest pitch is 127. Less the shift of 112 that gives 16.
    EXPECT_EQ (ScorePitchScale::pitchRow (ScorePitchScale::staves, 78.0, 78.0), 16);
}

// Piano roll bands are octaves cut to the MIDI range, so 125 gets 120 to 127 instead of 120 to
// 131. Staves bands are uneven. Pitches outside 0 to 127 take the nearest end band in both shapes:
// -5 gives 0 to 11 and 300 gives 111 to 127.
TEST (ScorePitchScale, BandsAndAccidentals)
{
    struct Case
    {
        int shape, pitch, bottom, top;
    };
    const Case cases[] = {
        { ScorePitchScale::staves, 0, 0, 9 },       { ScorePitchScale::staves, 50, 43, 57 },
        { ScorePitchScale::staves, 60, 58, 62 },    { ScorePitchScale::staves, 64, 63, 78 },
        { ScorePitchScale::staves, 127, 111, 127 }, { ScorePitchScale::pianoroll, 50, 48, 59 },
        { ScorePitchScale::pianoroll, 64, 60, 71 }, { ScorePitchScale::pianoroll, 125, 120, 127 },
        { ScorePitchScale::pianoroll, -5, 0, 11 },  { ScorePitchScale::staves, 300, 111, 127 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (ScorePitchScale::bandBottom (c.shape, c.pitch), c.bottom) << c.shape << " " << c.pitch;
        EXPECT_EQ (ScorePitchScale::bandTop (c.shape, c.pitch), c.top) << c.shape << " " << c.pitch;
    }

    const ScorePitchScale::Accidental byClass[] = { ScorePitchScale::none,  ScorePitchScale::sharp, ScorePitchScale::none,
                                                    ScorePitchScale::flat,  ScorePitchScale::none,  ScorePitchScale::none,
                                                    ScorePitchScale::sharp, ScorePitchScale::none,  ScorePitchScale::sharp,
                                                    ScorePitchScale::none,  ScorePitchScale::flat,  ScorePitchScale::none };
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ (ScorePitchScale::accidental (60 + c), byClass[c]) << c;
    // Twelve semitones up, -11 would be class 1, a sharp; a negative pitch gets no accidental
    // instead of being wrapped.
    EXPECT_EQ (ScorePitchScale::accidental (-11), ScorePitchScale::none);
}

// Not parameterised, unlike ScoreTest: each test picks its storage through makeEditor's first
// argument.
class ScoreModel : public ScoreFixture, public ::testing::Test
{
};

TEST_F (ScoreModel, ConstructionDefaults)
{
    auto& e = makeEditor (true, { 0, 60, 250.9 });
    EXPECT_EQ (e.getViewMin(), 0.0);
    EXPECT_EQ (e.getViewMax(), 127.0);
    EXPECT_EQ (e.getViewRange(), 127.0);
    EXPECT_EQ (e.getShape(), "pianoroll");
    EXPECT_EQ (e.getTypeName(), "score");
    EXPECT_EQ (e.getViewName(), "score");
    // The length read at construction keeps its fraction; a later objectChanged cuts it to whole
    // units.
    EXPECT_DOUBLE_EQ (e.getContentLength(), 250.9);
    EXPECT_TRUE (e.isOpaque());
    // Compared by address: the view holds the fixture's watched copy, so its writes pass through
    // LockWatch.
    EXPECT_EQ (e.getInterface(), &record.header);
}

TEST_F (ScoreModel, AnEmptyScoreMeasuresOneUnit)
{
    auto& e = makeEditor (false, {});
    EXPECT_EQ (e.getContentLength(), 1.0);
}

// setShape returns true only for a known word, matched by case, that differs from the current
// shape. The configuration text names the shape only when it is not the default piano roll.
TEST_F (ScoreModel, ShapeWords)
{
    auto& e = makeEditor (true, {});
    EXPECT_FALSE (e.setShape ("Staves"));
    EXPECT_FALSE (e.setShape ("pianoroll"));
    EXPECT_TRUE (e.setShape ("staves"));
    EXPECT_FALSE (e.setShape ("staves"));
    EXPECT_EQ (e.getShape(), "staves");
    EXPECT_TRUE (e.getConfigAsString().startsWith ("interface score, "));
    EXPECT_TRUE (e.getConfigAsString().endsWith (", shape staves"));
    EXPECT_TRUE (e.setShape ("pianoroll"));
    EXPECT_TRUE (e.getConfigAsString().endsWith (", domainalign time"));
}

TEST_F (ScoreModel, AutomaticBoundsWidenThePitchesToWholeBands)
{
    struct Case
    {
        std::vector<double> notes;
        const char* shape;
        double min, max;
    };
    // The lowest pitch gives the minimum through its band's bottom and the highest gives the
    // maximum through its band's top. For 50 and 64 in the staves, the bands 43 to 57 and 63 to 78
    // give 43 and 78.
    const Case cases[] = {
        { { 0, 50, 10, 10, 64, 10 }, "staves", 43, 78 },
        { { 0, 50, 10, 10, 64, 10 }, "pianoroll", 48, 71 },
        { { 0, 60, 10, 10, 72, 10 }, "staves", 58, 78 },
        // Without notes the whole range stays (the bands of no pitch would give 111 over 9).
        { {}, "staves", 0, 127 },
        { {}, "pianoroll", 0, 127 },
    };
    for (const auto& c : cases)
    {
        // A fixture holds one score and destroys it at its end, so each case gets its own.
        ScoreFixture f;
        auto& e = f.makeEditor (true, c.notes);
        e.setShape (c.shape);
        e.setViewAutoBounds (VopaTypes::autobounds_minmax);
        EXPECT_EQ (e.getViewMin(), c.min) << c.shape;
        EXPECT_EQ (e.getViewMax(), c.max) << c.shape;
    }

    // The shape keeps the bounds following the notes; turning them off gives the whole range back.
    auto& e = makeEditor (true, { 0, 50, 10, 10, 64, 10 });
    e.setViewAutoBounds (VopaTypes::autobounds_minmax);
    // The bounds were set in the piano roll, where the minimum is 48; changing the shape alone
    // must compute them again with the staves' bands.
    e.setShape ("staves");
    EXPECT_EQ (e.getViewMin(), 43.0);
    e.setViewAutoBounds (VopaTypes::autobounds_off);
    EXPECT_EQ (e.getViewMin(), 0.0);
    EXPECT_EQ (e.getViewMax(), 127.0);
    EXPECT_FALSE (e.boundsToContent);
}

TEST_F (ScoreModel, TheLengthGrowsToWholeUnitsAndNeverShrinks)
{
    auto& e = makeEditor (true, { 0, 60, 100 });
    const int updates = container.updateContainerCalls;
    // Written through the real record, as another object would do it, so the view learns the new
    // length from objectChanged.
    locked ([&] { realRecord (score)->setDuration (score, nullptr, nullptr, 0, 250.9); });
    e.objectChanged (VopaTypes::change_other);
    EXPECT_EQ (e.getContentLength(), 250.0);
    EXPECT_EQ (container.updateContainerCalls, updates + 1);

    // The content now ends at 10, but the view keeps 250 and asks for no further container update.
    locked ([&] { realRecord (score)->setDuration (score, nullptr, nullptr, 0, 10.0); });
    e.objectChanged (VopaTypes::change_other);
    EXPECT_EQ (e.getContentLength(), 250.0);
    EXPECT_EQ (container.updateContainerCalls, updates + 1);
}

TEST_F (ScoreModel, TheVerticalOrientationMirrorsPitchesFromTheRightEdgeAndClampsItsReading)
{
    // Set before the editor is made, so that its 400 pixels of width carry pitch and its 1000 of
    // height carry time.
    container.vertical = true;
    auto& e = makeEditor (true, {}, 400, 1000);
    for (auto shape : { "pianoroll", "staves" })
    {
        e.setShape (shape);
        // Pitch 60 in the piano roll has row 219 and so lies at x = 400 - 219 = 181.
        for (double p : { 0.0, 60.0, 127.0 })
            EXPECT_EQ (e.editorGetX (p), 400 - ScorePitchScale::pitchRow (e.shape, p, 127.0)) << shape << p;
        // Time runs down: 1000 pixels over 1000 units.
        EXPECT_EQ (e.editorGetY (250.0), 250);
        EXPECT_EQ (e.getInvY (250.0f), 250.0);
    }

    // The loop ended on the staves, where row 12 is the place of pitch 127. Readings beyond the
    // shown range are held at its ends.
    e.setViewBounds (50.0, 70.0);
    EXPECT_EQ (e.editorGetInvX (400.0f - 12.0f), 70.0); // pitch 127's place reads as the highest shown
    EXPECT_EQ (e.editorGetInvX (0.0f), 50.0);
}

// Zoom and scroll are changed after the editor is made and must still take effect: (150 - 100) * 2
// = 100 pixels, and back, 100 / 2 + 100 = 150.
TEST_F (ScoreModel, TheTimeAxisFollowsTheContainersZoomAndScroll)
{
    auto& e = makeEditor (true, {});
    container.zoom = 2.0;
    container.domainMin = 100.0; // transposition -100
    EXPECT_EQ (e.editorGetX (150.0), 100);
    EXPECT_DOUBLE_EQ (e.editorGetInvX (100.0f), 150.0);
}
