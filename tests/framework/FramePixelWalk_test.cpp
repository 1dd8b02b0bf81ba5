// Which source each pixel column shows when the sources outnumber the pixels, and the groups of bins
// one-pixel lines show when the bins outnumber them.
#include "framework/FramePixelWalk.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{
using Walk = FramePixelWalk;

// An expected text ends in a space, as each column adds one, and an empty list gives an empty
// text.
std::string describe (const std::vector<Walk::Column>& columns)
{
    std::string text;
    for (const auto& c : columns)
        text += std::to_string (c.pixel) + ":" + std::to_string (c.source) + " ";
    return text;
}
} // namespace

// The position advances by the step before a pixel reads it: from 0.0 by 2.0, pixel 0 stands at
// 2.0. Nearest shows source 2, lastInSpan the one before it, 1. At pixel 3 the position equals the
// count of 8: lastInSpan still shows 7, while nearest lists nothing.
TEST (FramePixelWalk, SampledColumnsFollowTheRoundingAndStopAtTheLastSource)
{
    struct Case
    {
        const char* what;
        Walk::Sampling sampling;
        const char* expected;
    };
    using R = Walk::Rounding;
    // A sampling gives the first and last pixel (inclusive), the view's width, the start position,
    // the step, the number of sources, the rounding and the single-precision flag. From pixel -2
    // by 2.5, pixel 0 stands at 7.5 and shows 8, as halves round up.
    const Case cases[] = {
        // Two sources a pixel: the later of each pair; the last source is still shown when the
        // position reaches the count.
        { "last in span", { 0, 6, 4, 0.0, 2.0, 8, R::lastInSpan, false }, "0:1 1:3 2:5 3:7 " },
        { "nearest", { 0, 6, 4, 0.0, 2.0, 8, R::nearest, false }, "0:2 1:4 2:6 " },
        // The walk may begin before the view; those pixels advance the position unlisted.
        { "begins before the view", { -2, 3, 4, 0.0, 2.5, 100, R::nearest, false }, "0:8 1:10 2:13 3:15 " },
        { "sources before 0 are passed over", { 0, 3, 10, -6.0, 2.0, 100, R::nearest, false }, "2:0 3:2 " },
        { "last pixel cut at the view", { 0, 50, 3, 0.0, 2.0, 100, R::nearest, false }, "0:2 1:4 2:6 " },
        { "past the count: nothing", { 0, 3, 4, 0.0, 3.0, 4, R::lastInSpan, false }, "0:2 " },
        { "no step", { 0, 3, 4, 0.0, 0.0, 100, R::nearest, false }, "" },
        { "no sources", { 0, 3, 4, 0.0, 2.0, 0, R::nearest, false }, "" },
        { "no view", { 0, 3, 0, 0.0, 2.0, 100, R::nearest, false }, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (describe (Walk::sampledColumns (c.sampling)), c.expected) << c.what;
}

TEST (FramePixelWalk, AThousandFramesInFiveHundredPixelsShowTheLaterOfEachPair)
{
    // Pixel 500 lies outside a view 500 wide, so columns 0 to 499 remain; the last stands at 1000,
    // equal to the count, and shows 999.
    const auto columns = Walk::sampledColumns ({ 0, 500, 500, 0.0, 2.0, 1000, Walk::Rounding::lastInSpan, false });
    ASSERT_EQ (columns.size(), 500u);
    for (int x = 0; x < 500; ++x)
        ASSERT_EQ (columns[(size_t) x].source, 2 * x + 1) << x;
}

TEST (FramePixelWalk, ASinglePrecisionPositionDriftsAsAFloatDoes)
{
    // 0.1 is not a float: a hundred thousand steps of it land away from 10000 in single precision.
    const Walk::Sampling single { 0, 99999, 100000, 0.0, 0.1, 1 << 30, Walk::Rounding::nearest, true };
    // Only this flag differs between the two walks, so any difference in the last source comes
    // from the precision of the summed position.
    auto twin = single;
    twin.singlePrecision = false;
    EXPECT_EQ (Walk::sampledColumns (twin).back().source, 10000);
    EXPECT_NE (Walk::sampledColumns (single).back().source, 10000);
}

TEST (FramePixelWalk, AFarStartIsBoundedByTheView)
{
    // A billion steps of 1.5 bring the position from -1.5e9 to 0 just before pixel 0, so each of
    // the 100 visible pixels has a source.
    const auto columns = Walk::sampledColumns ({ -1000000000, 1000000000, 100, -1.5e9, 1.5, 1 << 30,
                                                 Walk::Rounding::nearest, false });
    ASSERT_EQ (columns.size(), 100u);
    EXPECT_EQ (columns.front().pixel, 0);
    EXPECT_EQ (columns.back().pixel, 99);
}

TEST (FramePixelWalk, GroupSizeIsTheInverseRoundedHalfUp)
{
    // 1 / 0.4 is 2.5 and gives 3, while 1024 / 200 is 5.12 and gives 5. A ratio of zero or below
    // has no usable inverse and gives 1.
    const std::pair<double, int> cases[] = { { 1.0, 1 }, { 0.5, 2 }, { 0.4, 3 }, { 0.3, 3 }, { 200.0 / 1024.0, 5 },
                                             { 0.0, 1 }, { -1.0, 1 } };
    for (const auto& [ratio, size] : cases)
        EXPECT_EQ (Walk::groupSize (ratio), size) << ratio;
}

// The high bin is exclusive, as 5 to 5 shows nothing, but it only decides whether a group may
// start. The group at 26 keeps its 5 bins though high is 30; only the limit shortens a group, as
// with 8 and 9 below a limit of 10.
TEST (FramePixelWalk, BinGroupsStartAtTheLowestShownBinAndStopAtTheLines)
{
    struct Case
    {
        const char* what;
        int low, high, limit, lines, size;
        std::vector<std::array<int, 3>> expected; // line, first, count
    };
    const Case cases[] = {
        { "cut at the limit", 0, 10, 10, 100, 4, { { 0, 0, 4 }, { 1, 4, 4 }, { 2, 8, 2 } } },
        { "from a shown bin above 0", 16, 30, 64, 100, 5, { { 0, 16, 5 }, { 1, 21, 5 }, { 2, 26, 5 } } },
        { "at most one group a line", 0, 100, 100, 2, 10, { { 0, 0, 10 }, { 1, 10, 10 } } },
        { "nothing shown", 5, 5, 10, 10, 1, {} },
        { "no lines", 0, 5, 10, 0, 1, {} },
    };
    for (const auto& c : cases)
    {
        std::vector<std::array<int, 3>> got;
        for (const auto& g : Walk::binGroups (c.low, c.high, c.limit, c.lines, c.size))
            got.push_back ({ g.line, g.first, g.count });
        EXPECT_EQ (got, c.expected) << c.what;
    }

    // 1024 bins on 200 lines: groups of 5, the last line showing bins 995 to 999.
    const auto groups = Walk::binGroups (0, 1024, 1024, 200, Walk::groupSize (200.0 / 1024.0));
    // 1024 bins would need 205 groups of 5, so the 200 lines end the list and bins from 1000 on
    // are in no group.
    ASSERT_EQ (groups.size(), 200u);
    EXPECT_EQ (groups.back().first, 995);
    EXPECT_EQ (groups.back().count, 5);
}

TEST (FramePixelWalk, BinLinesHoldTheBinsThatStartInThem)
{
    struct Case
    {
        const char* what;
        double origin, linesPerBin;
        int low, high, limit, lines;
        std::vector<std::array<int, 3>> expected; // line, first, count
    };
    const Case cases[] = {
        { "two bins a line", 0.0, 0.5, 0, 6, 6, 10, { { 0, 0, 2 }, { 1, 2, 2 }, { 2, 4, 2 } } },
        { "a third: a start on a line's edge stays on it", 0.0, 300.0 / 900.0, 0, 7, 7, 300,
          { { 0, 0, 3 }, { 1, 3, 3 }, { 2, 6, 1 } } },
        { "uneven: one or two bins a line", 0.0, 338.0 / 512.0, 0, 5, 5, 338, { { 0, 0, 2 }, { 1, 2, 2 }, { 2, 4, 1 } } },
        { "bins below the origin are left out", 2.5, 0.5, 0, 8, 8, 10, { { 0, 3, 2 }, { 1, 5, 2 }, { 2, 7, 1 } } },
        { "no line past the last", 0.0, 0.5, 0, 100, 100, 2, { { 0, 0, 2 }, { 1, 2, 2 } } },
        { "cut at the limit", 0.0, 0.5, 0, 10, 3, 10, { { 0, 0, 2 }, { 1, 2, 1 } } },
        { "no lines", 0.0, 0.5, 0, 10, 10, 0, {} },
        { "no scale", 0.0, 0.0, 0, 10, 10, 10, {} },
    };
    for (const auto& c : cases)
    {
        std::vector<std::array<int, 3>> got;
        for (const auto& g : Walk::binLines (c.origin, c.linesPerBin, c.low, c.high, c.limit, c.lines))
            got.push_back ({ g.line, g.first, g.count });
        EXPECT_EQ (got, c.expected) << c.what;
    }
}
