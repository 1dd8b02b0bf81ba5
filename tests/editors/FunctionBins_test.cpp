// The bins over a function's points: at every level, each bin spans the times of its points when all are
// numbers a float holds and no value is NaN (else it has none), and the values that are numbers,
// infinities included, and keeps the least step in time from one of its points to the point before.
#include "editors/bpf/FunctionBins.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{
struct BinPoint
{
    double time, value;
};

/** What a bin of the points from..to should hold, point by point. */
FunctionBins::Bin expectedBin (const std::vector<BinPoint>& points, int from, int to)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    FunctionBins::Bin bin { nan, nan, nan, nan, std::numeric_limits<double>::infinity() };
    bool timed = true, anyTime = false, anyValue = false;
    auto floatTime = [] (double t) { return std::abs (t) <= (double) std::numeric_limits<float>::max(); };
    for (int i = from; i <= to; ++i)
    {
        const auto& p = points[(size_t) i];
        if (i > 0)
        {
            const double before = points[(size_t) i - 1].time;
            bin.tStep = std::min (bin.tStep, floatTime (before) && floatTime (p.time) ? std::abs (p.time - before) : 0.0);
        }
        if (! (std::abs (p.time) <= (double) std::numeric_limits<float>::max()) || std::isnan (p.value))
            timed = false;
        else
        {
            bin.tMin = anyTime ? std::min (bin.tMin, p.time) : p.time;
            bin.tMax = anyTime ? std::max (bin.tMax, p.time) : p.time;
            anyTime = true;
        }
        if (! std::isnan (p.value))
        {
            bin.vMin = anyValue ? std::min (bin.vMin, p.value) : p.value;
            bin.vMax = anyValue ? std::max (bin.vMax, p.value) : p.value;
            anyValue = true;
        }
    }
    if (! timed)
        bin.tMin = bin.tMax = nan;
    return bin;
}

void expectSame (double a, double b)
{
    if (std::isnan (b))
        EXPECT_TRUE (std::isnan (a));
    else
        EXPECT_EQ (a, b);
}

void expectBinsOf (const FunctionBins& bins, const std::vector<BinPoint>& points)
{
    for (int level = 0; level < bins.getLevels(); ++level)
    {
        const int size = FunctionBins::binSize (level);
        for (int b = 0; b * size < (int) points.size(); ++b)
        {
            SCOPED_TRACE ("level " + std::to_string (level) + ", bin " + std::to_string (b));
            const auto expected = expectedBin (points, b * size, std::min ((int) points.size(), (b + 1) * size) - 1);
            const auto& bin = bins.bin (level, b);
            expectSame (bin.tMin, expected.tMin);
            expectSame (bin.tMax, expected.tMax);
            expectSame (bin.vMin, expected.vMin);
            expectSame (bin.vMax, expected.vMax);
            EXPECT_EQ (bin.tStep, expected.tStep);
        }
    }
}

std::vector<BinPoint> randomPoints (int count, unsigned seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<double> number (-100.0, 100.0);
    std::vector<BinPoint> points ((size_t) count);
    for (auto& p : points)
        p = { number (random), number (random) };
    return points;
}
} // namespace

TEST (FunctionBins, EachBinHoldsWhatItsPointsSpan)
{
    const double inf = std::numeric_limits<double>::infinity();
    auto points = randomPoints (5000, 7);
    // Times a float does not hold, values that are not numbers or infinite, and one bin of 64 without
    // any value that is a number.
    points[10].time = 1e300;
    points[300].time = std::nan ("");
    points[301].value = std::nan ("");
    points[302].value = inf;
    points[999].value = -inf;
    for (int i = 1024; i < 1088; ++i)
        points[(size_t) i].value = std::nan ("");

    FunctionBins bins;
    bins.build ((int) points.size(), [&] (int i, double& t, double& v) { t = points[(size_t) i].time, v = points[(size_t) i].value; });
    EXPECT_TRUE (bins.describes (5000));
    ASSERT_EQ (bins.getLevels(), 4); // bins of 8, 64, 512 and 4096 points
    expectBinsOf (bins, points);

    EXPECT_EQ (bins.coarsestLevelStartingAt (0), 3);
    EXPECT_EQ (bins.coarsestLevelStartingAt (512), 2);
    EXPECT_EQ (bins.coarsestLevelStartingAt (72), 0);
    EXPECT_EQ (bins.coarsestLevelStartingAt (73), -1);
}

TEST (FunctionBins, TheCoarsestLevelStartingAtAnIndexIsTheCoarsestWhoseBinSizeDividesIt)
{
    // Six levels (bins of 8 to 262144 points), so the coarsest is capped by the levels kept too.
    FunctionBins bins;
    bins.build (300000, [] (int i, double& t, double& v) { t = i, v = 0.0; });
    ASSERT_EQ (bins.getLevels(), 6);
    for (int index = 0; index < 300000; ++index)
    {
        int expected = -1;
        while (expected + 1 < bins.getLevels() && index % FunctionBins::binSize (expected + 1) == 0)
            ++expected;
        ASSERT_EQ (bins.coarsestLevelStartingAt (index), expected) << index;
    }
}

TEST (FunctionBins, FewerPointsThanABinHaveNoLevels)
{
    FunctionBins bins;
    bins.build (7, [] (int i, double& t, double& v) { t = i, v = i; });
    EXPECT_TRUE (bins.describes (7));
    EXPECT_EQ (bins.getLevels(), 0);
    EXPECT_EQ (bins.coarsestLevelStartingAt (0), -1);
    bins.forget();
    EXPECT_FALSE (bins.describes (7));
}

TEST (FunctionBins, BinsFilledAgainHoldWhatTheWrittenPointsSpan)
{
    const double inf = std::numeric_limits<double>::infinity();
    auto points = randomPoints (5003, 8);
    FunctionBins bins;
    auto read = [&] (int i, double& t, double& v) { t = points[(size_t) i].time, v = points[(size_t) i].value; };
    bins.build ((int) points.size(), read);

    // Spans written in place, each told alone: within a bin, across bins of every level, the short
    // last bin, and a span past the points' end that is cut to them.
    struct Span
    {
        int first, last;
        BinPoint written;
    };
    const Span spans[] = { { 9, 9, { 1e6, 1e6 } },      { 60, 70, { -1e6, std::nan ("") } },
                           { 4090, 4100, { 1e300, inf } }, { 5001, 5002, { -300.0, -inf } },
                           { 1000, 1000, { 5.0, 5.0 } },   { 5002, 9000, { 7.0, 7.0 } } };
    for (const auto& span : spans)
    {
        for (int i = span.first; i <= std::min (span.last, 5002); ++i)
            points[(size_t) i] = span.written;
        SCOPED_TRACE ("points " + std::to_string (span.first) + " to " + std::to_string (span.last));
        EXPECT_TRUE (bins.refill (span.first, span.last, read));
        expectBinsOf (bins, points);
    }
    // A bin's last point moved to the time of the next bin's first, which steps from it by nothing now.
    points[1015].time = points[1016].time;
    EXPECT_TRUE (bins.refill (1015, 1015, read));
    expectBinsOf (bins, points);
    EXPECT_TRUE (bins.describes (5003));
}

TEST (FunctionBins, ARefillTellsWhetherThePointsItReadChanged)
{
    // Changes that leave every bin's span as it was are told too: a view draws only what changed.
    struct Case
    {
        const char* what;
        int first, last;
        std::function<void (std::vector<BinPoint>&)> write;
        bool changed;
    };
    const Case cases[] = {
        { "nothing", 96, 103, [] (std::vector<BinPoint>&) {}, false },
        { "a value inside its bin's span", 101, 101,
          [] (std::vector<BinPoint>& p) { p[101].value = (p[100].value + p[102].value) / 2; }, true },
        { "a time inside its bin's span", 101, 101,
          [] (std::vector<BinPoint>& p) { p[101].time = std::nextafter (p[101].time, 0.0); }, true },
        { "two points swapped", 100, 101, [] (std::vector<BinPoint>& p) { std::swap (p[100], p[101]); }, true },
        { "a value not a number, written again", 103, 103, [] (std::vector<BinPoint>& p) { p[103].value = std::nan (""); },
          false },
        { "the short last bin", 5002, 5002, [] (std::vector<BinPoint>& p) { p[5002].value += 1.0; }, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto points = randomPoints (5003, 10);
        points[103].value = std::nan ("");
        FunctionBins bins;
        auto read = [&] (int i, double& t, double& v) { t = points[(size_t) i].time, v = points[(size_t) i].value; };
        bins.build ((int) points.size(), read);
        c.write (points);
        EXPECT_FALSE (bins.refill (2000, 2010, read));
        EXPECT_EQ (bins.refill (c.first, c.last, read), c.changed);
        // Filled again, the bins hold what was read: the same points again change nothing.
        EXPECT_FALSE (bins.refill (c.first, c.last, read));
    }
}

TEST (FunctionBins, TheRangeOfValuesAFloatHoldsReadsOnlyBinsHoldingOthers)
{
    auto points = randomPoints (5000, 9);
    points[20].value = std::numeric_limits<double>::infinity();
    points[3000].value = -1e300;
    points[3001].value = std::nan ("");
    points[4999].value = 150.0;
    FunctionBins bins;
    long reads = 0;
    auto read = [&] (int i, double& t, double& v)
    {
        ++reads;
        t = points[(size_t) i].time, v = points[(size_t) i].value;
    };
    bins.build ((int) points.size(), read);

    double expectedLow = 1e9, expectedHigh = -1e9;
    for (const auto& p : points)
        if (std::abs (p.value) <= (double) std::numeric_limits<float>::max())
            expectedLow = std::min (expectedLow, p.value), expectedHigh = std::max (expectedHigh, p.value);
    reads = 0;
    double low = 1e9, high = -1e9;
    ASSERT_TRUE (bins.foldFiniteRange (low, high, read));
    EXPECT_EQ (low, expectedLow);
    EXPECT_EQ (high, 150.0);
    EXPECT_EQ (high, expectedHigh);
    // The two finest bins holding a value a float does not: 16 points.
    EXPECT_EQ (reads, 16);

    FunctionBins few;
    few.build (7, read);
    EXPECT_FALSE (few.foldFiniteRange (low, high, read));
}

TEST (FunctionBins, KeepTheirPointsBitForBitWhereEachIsAFloat)
{
    // Points read from the copy must be those the record gives, NaN's bits included; one number a
    // float does not hold as it is, and the copy is not kept.
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    double payload = 0.0;
    const std::uint64_t payloadBits = 0x7ff8000000000001ULL;
    std::memcpy (&payload, &payloadBits, sizeof payload);
    struct Case
    {
        const char* name;
        int index;
        BinPoint point;
        bool kept;
    };
    const Case cases[] = {
        { "floats only", 3, { 0.5f, -0.25f }, true },
        { "a NaN, infinities and -0", 9, { -0.0, nan }, true },
        { "an infinite time", 17, { inf, -inf }, true },
        { "a value no float holds", 40, { 1.0, 0.1 }, false },
        { "a time beyond floats", 0, { 1e300, 1.0 }, false },
        { "a NaN with a payload", 99, { 2.0, payload }, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::vector<BinPoint> points ((size_t) 100);
        for (size_t i = 0; i < points.size(); ++i)
            points[i] = { (double) (float) (0.37 * (double) i), (double) (float) std::sin ((double) i) };
        points[(size_t) c.index] = c.point;
        auto read = [&] (int i, double& t, double& v) { t = points[(size_t) i].time, v = points[(size_t) i].value; };
        FunctionBins bins;
        bins.build ((int) points.size(), read);
        ASSERT_EQ (bins.holdsPoints(), c.kept);
        for (int i = 0; c.kept && i < (int) points.size(); ++i)
        {
            double t = 0.0, v = 0.0;
            bins.point (i, t, v);
            EXPECT_EQ (std::memcmp (&t, &points[(size_t) i].time, sizeof t), 0) << i;
            EXPECT_EQ (std::memcmp (&v, &points[(size_t) i].value, sizeof v), 0) << i;
        }
    }
}

TEST (FunctionBins, TheirPointsFollowARefillOrGoWhereOneIsNoFloat)
{
    std::vector<BinPoint> points ((size_t) 64, BinPoint { 1.0, 2.0 });
    auto read = [&] (int i, double& t, double& v) { t = points[(size_t) i].time, v = points[(size_t) i].value; };
    FunctionBins bins;
    bins.build ((int) points.size(), read);
    ASSERT_TRUE (bins.holdsPoints());
    points[20] = { 3.0, 4.0 };
    bins.refill (20, 20, read);
    double t = 0.0, v = 0.0;
    bins.point (20, t, v);
    EXPECT_EQ (t, 3.0);
    EXPECT_EQ (v, 4.0);
    points[41].value = 0.1;
    bins.refill (41, 41, read);
    EXPECT_FALSE (bins.holdsPoints());

    // Too many points to copy.
    FunctionBins many;
    many.build (FunctionBins::maxKeptPoints + 1, [] (int i, double& ti, double& vi) { ti = i, vi = 0.0; });
    EXPECT_FALSE (many.holdsPoints());
}
