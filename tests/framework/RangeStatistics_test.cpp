// The reminmax statistics merged run by run give those of all the values at once.
#include "framework/RangeStatistics.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
/** o1..o4 of values as the records give them: minimum, maximum, mean less and plus one deviation. */
RangeStatistics::Summary measured (const std::vector<double>& values, size_t from, size_t to)
{
    double min = values[from], max = values[from], sum = 0.0, squares = 0.0;
    for (size_t i = from; i < to; ++i)
    {
        min = std::min (min, values[i]);
        max = std::max (max, values[i]);
        sum += values[i];
        squares += values[i] * values[i];
    }
    const double n = double (to - from), mean = sum / n, deviation = std::sqrt (squares / n - mean * mean);
    return RangeStatistics::Summary::of (n, min, max, mean - deviation, mean + deviation);
}
} // namespace

TEST (RangeStatistics, RunsMergedGiveTheStatisticsOfAllTheirValues)
{
    std::vector<double> values;
    for (int i = 0; i < 1000; ++i)
        values.push_back (std::sin (i * 0.37) * 10.0 + (i > 900 ? 50.0 : 0.0));

    // The held frames, then appends of one, of a few and of many values.
    auto merged = measured (values, 0, 600);
    for (auto [from, to] : { std::pair<size_t, size_t> { 600, 601 }, { 601, 610 }, { 610, 1000 } })
        merged = merged.merged (measured (values, from, to));

    double o[4] {}, expected[4] {};
    merged.statistics (o[0], o[1], o[2], o[3]);
    measured (values, 0, 1000).statistics (expected[0], expected[1], expected[2], expected[3]);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR (o[i], expected[i], 1e-9) << i;
}

TEST (RangeStatistics, StatisticsOfNoValueMergeAsNothing)
{
    const auto held = RangeStatistics::Summary::of (10.0, -1.0, 3.0, 0.5, 1.5);
    // Left unordered by a record that found no value, or counting none.
    for (const auto& none : { RangeStatistics::Summary::of (4.0, 3.4e38, -3.4e38, 3.4e38, -3.4e38),
                              RangeStatistics::Summary::of (0.0, 0.0, 1.0, 0.0, 1.0) })
    {
        double o[4] { 7.0, 7.0, 7.0, 7.0 };
        none.statistics (o[0], o[1], o[2], o[3]);
        EXPECT_EQ (o[0], 7.0);
        held.merged (none).statistics (o[0], o[1], o[2], o[3]);
        EXPECT_EQ (std::vector<double> (o, o + 4), std::vector<double> ({ -1.0, 3.0, 0.5, 1.5 }));
        none.merged (held).statistics (o[0], o[1], o[2], o[3]);
        EXPECT_EQ (std::vector<double> (o, o + 4), std::vector<double> ({ -1.0, 3.0, 0.5, 1.5 }));
    }
}
