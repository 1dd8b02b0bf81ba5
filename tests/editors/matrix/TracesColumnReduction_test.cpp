// One pixel column of uniform frames reduced: the band edges, the means, runs cut at the data's end,
// and values, colours and thicknesses that are not finite.
#include "editors/matrix/TracesColumnReduction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinite = std::numeric_limits<float>::infinity();

StridedSamples column (const std::vector<float>& v)
{
    StridedSamples s;
    s.values = v.data();
    s.size = (int) v.size();
    s.stride = 1;
    return s;
}
} // namespace

TEST (TracesColumnReductionTest, ARunSpansItsBandsAndAveragesItsValuesAndColours)
{
    const std::vector<float> values { 1, 3, 2, 4 }, colours { 0, 1, 0.5f, 0.5f }, widths { 2, 0, 1, 0 };
    const auto v = column (values), c = column (colours), w = column (widths);
    TracesColumnReduction r;
    ASSERT_TRUE (TracesColumnReduction::reduce (v, &c, &w, 0, 3.0, r));
    EXPECT_EQ (r.min, 0.0);
    EXPECT_EQ (r.max, 3.0);
    EXPECT_EQ (r.mean, 2.0);
    EXPECT_EQ (r.meanColour, 0.5);

    // Cut at the data's end: the means are over the frames read.
    ASSERT_TRUE (TracesColumnReduction::reduce (v, &c, nullptr, 2, 3.0, r));
    EXPECT_EQ (r.mean, 3.0);
    EXPECT_EQ (r.min, 2.0);
    EXPECT_FALSE (TracesColumnReduction::reduce (v, &c, &w, 4, 3.0, r));
    EXPECT_FALSE (TracesColumnReduction::reduce (v, &c, &w, 0, 0.5, r));
}

TEST (TracesColumnReductionTest, AColourOrThicknessThatIsNotFiniteCountsAsNoneAndAValueHidesTheColumn)
{
    struct Case
    {
        float value, colour, width;
        bool finite;
        double min, max, meanColour;
    };
    // The second frame of two, after one at 1 with colour 1 and no thickness.
    for (const auto& k : { Case { 3, notANumber, 2, true, 1, 4, 0.5 }, Case { 3, infinite, 2, true, 1, 4, 0.5 },
                           Case { 3, 1, notANumber, true, 1, 3, 1 }, Case { 3, 1, infinite, true, 1, 3, 1 },
                           Case { 3, 1, -infinite, true, 1, 3, 1 }, Case { notANumber, 1, 0, false, 0, 0, 0 },
                           Case { infinite, 1, 0, false, 0, 0, 0 } })
    {
        const std::vector<float> values { 1, k.value }, colours { 1, k.colour }, widths { 0, k.width };
        const auto v = column (values), c = column (colours), w = column (widths);
        TracesColumnReduction r;
        ASSERT_TRUE (TracesColumnReduction::reduce (v, &c, &w, 0, 2.0, r));
        EXPECT_EQ (r.isFinite(), k.finite) << k.value << " " << k.colour << " " << k.width;
        if (! k.finite)
            continue;
        EXPECT_EQ (r.min, k.min) << k.colour << " " << k.width;
        EXPECT_EQ (r.max, k.max) << k.colour << " " << k.width;
        EXPECT_EQ (r.meanColour, k.meanColour) << k.colour << " " << k.width;
    }
}
