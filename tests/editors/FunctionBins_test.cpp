// The bins over a function's points: at every level, each bin spans the times of its points when all are
// numbers a float holds (else it has none), and the values that are numbers, infinities included.
#include "editors/bpf/FunctionBins.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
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
    FunctionBins::Bin bin { nan, nan, nan, nan };
    bool timed = true, anyTime = false, anyValue = false;
    for (int i = from; i <= to; ++i)
    {
        const auto& p = points[(size_t) i];
        if (! (std::abs (p.time) <= (double) std::numeric_limits<float>::max()))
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
} // namespace

TEST (FunctionBins, EachBinHoldsWhatItsPointsSpan)
{
    const double inf = std::numeric_limits<double>::infinity();
    std::mt19937 random (7);
    std::uniform_real_distribution<double> number (-100.0, 100.0);
    std::vector<BinPoint> points (5000);
    for (auto& p : points)
        p = { number (random), number (random) };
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
        }
    }

    EXPECT_EQ (bins.coarsestLevelStartingAt (0), 3);
    EXPECT_EQ (bins.coarsestLevelStartingAt (512), 2);
    EXPECT_EQ (bins.coarsestLevelStartingAt (72), 0);
    EXPECT_EQ (bins.coarsestLevelStartingAt (73), -1);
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
