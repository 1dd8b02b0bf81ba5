// One pixel column of uniform frames reduced: the band edges, the means, runs cut at the data's end,
// values, colours and thicknesses that are not finite, and the same columns folded from kept bins.
#include "editors/frames/TracesFrameBins.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>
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

TracesTraceSamples trace (const std::vector<float>& values, const std::vector<float>* colours,
                          const std::vector<float>* widths)
{
    TracesTraceSamples t;
    t.values = column (values);
    t.hasColours = colours != nullptr;
    t.hasThicknesses = widths != nullptr;
    if (colours != nullptr)
        t.colours = column (*colours);
    if (widths != nullptr)
        t.thicknesses = column (*widths);
    return t;
}

bool sameDouble (double a, double b)
{
    return (std::isnan (a) && std::isnan (b)) || a == b;
}
} // namespace

TEST (TracesColumnReductionTest, ARunSpansItsBandsAndAveragesItsValuesAndColours)
{
    const std::vector<float> values { 1, 3, 2, 4 }, colours { 0, 1, 0.5f, 0.5f }, widths { 2, 0, 1, 0 };
    TracesColumnReduction r;
    ASSERT_TRUE (TracesColumnReduction::reduce (trace (values, &colours, &widths), 0, 3.0, r));
    EXPECT_EQ (r.min, 0.0);
    EXPECT_EQ (r.max, 3.0);
    EXPECT_EQ (r.mean, 2.0);
    EXPECT_EQ (r.meanColour, 0.5);

    // Cut at the data's end: the means are over the frames read.
    ASSERT_TRUE (TracesColumnReduction::reduce (trace (values, &colours, nullptr), 2, 3.0, r));
    EXPECT_EQ (r.mean, 3.0);
    EXPECT_EQ (r.min, 2.0);
    EXPECT_FALSE (TracesColumnReduction::reduce (trace (values, &colours, &widths), 4, 3.0, r));
    EXPECT_FALSE (TracesColumnReduction::reduce (trace (values, &colours, &widths), 0, 0.5, r));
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
        TracesColumnReduction r;
        ASSERT_TRUE (TracesColumnReduction::reduce (trace (values, &colours, &widths), 0, 2.0, r));
        EXPECT_EQ (r.isFinite(), k.finite) << k.value << " " << k.colour << " " << k.width;
        if (! k.finite)
            continue;
        EXPECT_EQ (r.min, k.min) << k.colour << " " << k.width;
        EXPECT_EQ (r.max, k.max) << k.colour << " " << k.width;
        EXPECT_EQ (r.meanColour, k.meanColour) << k.colour << " " << k.width;
    }
}

namespace
{
/** The rows of n frames of two traces, every column drawn from [-half, half). */
std::vector<float> randomRows (int n, int seed, float half)
{
    std::vector<float> rows ((size_t) n * 6);
    juce::Random random (seed);
    for (auto& v : rows)
        v = random.nextFloat() * 2.0f * half - half;
    return rows;
}

/** n frames of two traces, each of a value, a colour and a thickness. */
TracesFrameData twoTraces (std::vector<float>& rows, int n)
{
    TracesFrameData frames;
    frames.values = rows.data();
    frames.rowStride = 6;
    frames.traceStride = 3;
    frames.frameCount = n;
    frames.traceCount = 2;
    return frames;
}

void expectSameColumn (const TracesColumnReduction& read, const TracesColumnReduction& other, const std::string& when)
{
    for (const auto& [a, b] : { std::pair { read.min, other.min }, std::pair { read.max, other.max },
                                std::pair { read.mean, other.mean }, std::pair { read.meanColour, other.meanColour } })
        ASSERT_TRUE (sameDouble (a, b)) << when << ": " << a << " " << b;
}

// Every trace's columns at every zoom: folded from the bins as read from the frames, to the last bit;
// and so every trace's at once, folded or read.
void expectBinsFoldAsFramesRead (TracesFrameBins& bins, const TracesFrameData& frames, const char* when)
{
    std::vector<TracesTraceSamples> traces;
    for (int trace = 0; trace < frames.traceCount; ++trace)
        traces.push_back (frames.traceSamples (trace, 0, 1, 2));
    for (const double perPixel : { 1.0, 255.5, 256.0, 700.3, 3000.0, 20000.0 })
    {
        // Each zoom a render of its own, not the one that gathered the bins: runs fold their blocks.
        bins.update (frames, 0, 1, 2);
        for (long long first = 0; first < frames.frameCount; first += 37)
        {
            std::vector<TracesColumnReduction> allFolded, allRead;
            const bool foldedAll = bins.reduceTraces (traces, first, perPixel, allFolded);
            const bool readAll = TracesColumnReduction::reduceTraces (traces, first, perPixel, allRead);
            for (int trace = 0; trace < frames.traceCount; ++trace)
            {
                const auto& samples = traces[(size_t) trace];
                const auto at = std::string (when) + " trace " + std::to_string (trace) + " "
                                + std::to_string (perPixel) + " " + std::to_string (first);
                TracesColumnReduction read, folded;
                const bool wasRead = TracesColumnReduction::reduce (samples, first, perPixel, read);
                ASSERT_EQ (wasRead, bins.reduce (trace, samples, first, perPixel, folded));
                ASSERT_EQ (wasRead, foldedAll);
                ASSERT_EQ (wasRead, readAll);
                expectSameColumn (read, folded, at);
                expectSameColumn (read, allFolded[(size_t) trace], at + " all folded");
                expectSameColumn (read, allRead[(size_t) trace], at + " all read");
            }
        }
    }
}
} // namespace

TEST (TracesColumnReductionTest, ColumnsFoldedFromTheBinsAreTheColumnsReadFromTheFrames)
{
    // Two traces of three columns over 10,000 frames: value, colour, thickness; a ring starting at
    // frame 777; a few values that are not numbers, in the last bins only, and infinite ones.
    constexpr int n = 10000;
    auto rows = randomRows (n, 7, 50.0f);
    for (const int frame : { 9100, 9613 })
        rows[(size_t) frame * 6 + 3] = notANumber;
    // Infinite values of both signs, whose sum is not a number though no value is.
    rows[(size_t) 7001 * 6] = infinite;
    rows[(size_t) 7002 * 6] = -infinite;
    // A bin whose sums depend on their grouping: a huge value and its opposite among small ones.
    rows[(size_t) 5001 * 6] = 1.0e20f;
    rows[(size_t) 5100 * 6] = -1.0e20f;

    auto frames = twoTraces (rows, n);
    for (const int ring : { -1, 777 })
    {
        frames.ringOnset = ring;
        frames.ringSize = ring > 0 ? n : -1;
        frames.ringOn = ring > 0 ? 1 : 0;
        TracesFrameBins bins;
        ASSERT_TRUE (bins.update (frames, 0, 1, 2));
        expectBinsFoldAsFramesRead (bins, frames, "gathered");
        EXPECT_EQ (bins.getGatherCount(), 1);
        bins.update (frames, 0, 1, 2);
        EXPECT_EQ (bins.getGatherCount(), 1);
        bins.update (frames, 0, -1, 2);
        EXPECT_EQ (bins.getGatherCount(), 2);
    }
}

TEST (TracesColumnReductionTest, FramesWrittenInPlaceAreGatheredAgainWhereMarkedStale)
{
    constexpr int n = 3000;
    std::vector<float> rows ((size_t) n * 6, 1.0f);
    const auto frames = twoTraces (rows, n);
    TracesFrameBins bins;
    ASSERT_TRUE (bins.update (frames, 0, 1, 2));

    // Frames in the first, a middle and the last bin of either trace, and a span across bins.
    for (const auto& [first, last] : { std::pair { 0, 0 }, std::pair { 1000, 1000 }, std::pair { 2999, 2999 },
                                       std::pair { 500, 1300 } })
    {
        for (int f = first; f <= last; ++f)
            for (int column : { 0, 4, 5 })
                rows[(size_t) f * 6 + (size_t) column] += 7.0f;
        bins.markStale (first, last);
        bins.update (frames, 0, 1, 2);
        expectBinsFoldAsFramesRead (bins, frames, "written");
    }
    EXPECT_EQ (bins.getGatherCount(), 1);
}

TEST (TracesColumnReductionTest, BinsAreGatheredAsRunsReachThem)
{
    constexpr int n = 3000;
    std::vector<float> rows ((size_t) n * 6);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = (float) (i % 13);
    const auto frames = twoTraces (rows, n);
    const auto samples = frames.traceSamples (0, 0, 1, 2);
    TracesFrameBins bins;
    ASSERT_TRUE (bins.update (frames, 0, 1, 2));
    // No run has reached a bin yet: a column reads their frames.
    TracesColumnReduction read, folded;
    ASSERT_TRUE (TracesColumnReduction::reduce (samples, 0, 3000.0, read));
    ASSERT_TRUE (bins.reduce (0, samples, 0, 3000.0, folded));
    expectSameColumn (read, folded, "none reached");

    // The first bins reached; then frames written in a bin reached and in one not yet.
    std::vector<TracesColumnReduction> out;
    ASSERT_TRUE (bins.reduceTraces ({ samples, frames.traceSamples (1, 0, 1, 2) }, 0, 600.0, out));
    for (const int frame : { 100, 2500 })
    {
        rows[(size_t) frame * 6 + 4] += 7.0f;
        bins.markStale (frame, frame);
    }
    bins.update (frames, 0, 1, 2);
    expectBinsFoldAsFramesRead (bins, frames, "reached in part");
    EXPECT_EQ (bins.getGatherCount(), 1);
}

TEST (TracesColumnReductionTest, BinsAskedForAgainAreGatheredTheSecondTime)
{
    constexpr int n = 3000;
    std::vector<float> rows ((size_t) n * 6, 1.0f);
    const auto frames = twoTraces (rows, n);
    TracesFrameBins bins;
    EXPECT_FALSE (bins.updateWhenAskedAgain (frames, 0, 1, 2));
    EXPECT_EQ (bins.getGatherCount(), 0);
    // Other columns are another source: asked for once more before they are gathered.
    EXPECT_FALSE (bins.updateWhenAskedAgain (frames, 0, -1, 2));
    EXPECT_TRUE (bins.updateWhenAskedAgain (frames, 0, -1, 2));
    EXPECT_EQ (bins.getGatherCount(), 1);
    EXPECT_TRUE (bins.updateWhenAskedAgain (frames, 0, -1, 2));
    EXPECT_EQ (bins.getGatherCount(), 1);
    // Forgotten, they are read once again before they are gathered again.
    bins.forget();
    EXPECT_FALSE (bins.updateWhenAskedAgain (frames, 0, -1, 2));
    EXPECT_TRUE (bins.updateWhenAskedAgain (frames, 0, -1, 2));
    EXPECT_EQ (bins.getGatherCount(), 2);
}

TEST (TracesColumnReductionTest, ABinWhoseSumsDependOnTheirGroupingIsReadNotFolded)
{
    // In the third bin (frames 512 to 767) of the first trace: a value below a float's normal range
    // that 1 then swallows, and 1 taken off again in a later block, so that reading the frames and
    // folding blocks give other sums; in values or in colours, an infinite colour beside them (it
    // counts as none, and hides nothing). The small value at each of four frames in a row, which
    // the bins look at together.
    struct Case
    {
        int column;
        bool infiniteColour;
        int small;
    };
    for (const auto& c : { Case { 0, false, 520 }, Case { 1, false, 520 }, Case { 1, true, 520 }, Case { 0, false, 521 },
                           Case { 1, false, 522 }, Case { 0, false, 523 } })
    {
        constexpr int n = 3000;
        std::vector<float> rows ((size_t) n * 6, 0.0f);
        rows[(size_t) c.small * 6 + (size_t) c.column] = std::ldexp (1.0f, -140);
        rows[600 * 6 + (size_t) c.column] = 1.0f;
        rows[601 * 6 + (size_t) c.column] = -1.0f;
        if (c.infiniteColour)
            rows[530 * 6 + 1] = infinite;
        const auto frames = twoTraces (rows, n);
        TracesFrameBins bins;
        ASSERT_TRUE (bins.update (frames, 0, 1, 2));
        expectBinsFoldAsFramesRead (bins, frames, c.column == 0 ? "values" : "colours");
    }
}

TEST (TracesColumnReductionTest, EveryTraceAtOnceIsEachTraceReadAloneWhicheverColumnsItHas)
{
    // Runs of odd and even lengths from odd and even frames, over colours and thicknesses that are
    // not finite at odd and even frames, and zeros of both signs among the edges.
    constexpr int n = 1000;
    auto rows = randomRows (n, 11, 10.0f);
    for (const auto& [frame, column, v] : { std::tuple { 10, 1, infinite }, std::tuple { 11, 2, notANumber },
                                            std::tuple { 300, 4, -infinite }, std::tuple { 301, 5, infinite },
                                            std::tuple { 40, 0, -0.0f }, std::tuple { 41, 0, 0.0f } })
        rows[(size_t) frame * 6 + (size_t) column] = v;
    const auto frames = twoTraces (rows, n);
    for (const auto& [colour, thickness] : { std::pair { 1, 2 }, std::pair { -1, 2 }, std::pair { 1, -1 },
                                             std::pair { -1, -1 } })
    {
        std::vector<TracesTraceSamples> traces;
        for (int trace = 0; trace < frames.traceCount; ++trace)
            traces.push_back (frames.traceSamples (trace, 0, colour, thickness));
        for (const double perPixel : { 2.0, 3.0, 255.0, 700.5 })
            for (long long first = 0; first < n; first += 29)
            {
                std::vector<TracesColumnReduction> all;
                const bool readAll = TracesColumnReduction::reduceTraces (traces, first, perPixel, all);
                for (int trace = 0; trace < frames.traceCount; ++trace)
                {
                    TracesColumnReduction alone;
                    ASSERT_EQ (readAll, TracesColumnReduction::reduce (traces[(size_t) trace], first, perPixel, alone));
                    expectSameColumn (alone, all[(size_t) trace],
                                      std::to_string (colour) + " " + std::to_string (thickness) + " trace "
                                          + std::to_string (trace) + " " + std::to_string (perPixel) + " "
                                          + std::to_string (first));
                }
            }
    }
}
