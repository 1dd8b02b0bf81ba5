#pragma once
// Points of a break-point function read by index that fall into one pixel column along the domain
// axis: where they are denser than the pixels, a view draws each such run as one line across its
// values instead of point by point. (The traces view walks runs of its own: items each narrower than a
// pixel, across columns, not points within one.)
#include "editors/bpf/BreakPointEditor.h"
#include "editors/bpf/FunctionBins.h"

#include <cmath>

namespace BreakPoint
{
/** The points of a by-index drawing that share one pixel column: the first, how many follow it, and
    the fold of their values (a NaN after the first changes nothing). */
struct ColumnRun
{
    int first = -1, pairs = 0;
    double min = 0.0, max = 0.0;
    /** The largest value before the last point folded. */
    double maxBeforeLast = 0.0;
    double firstTime = 0.0, firstValue = 0.0;

    bool pending() const { return first >= 0; }

    void begin (int index, double time, double value)
    {
        first = index;
        pairs = 0;
        firstTime = time;
        firstValue = min = max = maxBeforeLast = value;
    }

    void fold (double value)
    {
        maxBeforeLast = max;
        if (value < min)
            min = value;
        if (value > max)
            max = value;
        ++pairs;
    }

    /** Folds a whole bin of points, as folding them one by one would; the point after it is folded
        next, which sets maxBeforeLast. */
    void fold (const FunctionBins::Bin& bin, int points)
    {
        if (bin.vMin < min)
            min = bin.vMin;
        if (bin.vMax > max)
            max = bin.vMax;
        pairs += points;
    }
};

/** The point read ahead while looking for a bin to fold, kept for the walk's next step. */
struct ReadAhead
{
    int index = -1;
    double time = 0.0, value = 0.0;
};

/** The coarsest bin starting at from whose points, and the point after it, all fall in the column
    and come no later than last: its level, or -1 when there is none. */
template <typename Read>
int binInColumn (const FunctionBins& bins, const VopaEditor::AxisPixels& pixels, int from, int last, int column,
                 Read&& read, ReadAhead& ahead)
{
    auto inColumn = [&] (const FunctionBins::Bin& bin)
    { return ! std::isnan (bin.tMin) && pixels.domain (bin.tMin) == column && pixels.domain (bin.tMax) == column; };

    // The points from `from` to knownUpTo are known to fall in the column.
    int knownUpTo = -1;
    for (int level = bins.coarsestLevelStartingAt (from); level >= 0; --level)
    {
        const int size = FunctionBins::binSize (level);
        const int after = from + size;
        if (after > last || ! inColumn (bins.bin (level, from / size)))
            continue;
        if (after <= knownUpTo)
            return level;
        knownUpTo = after - 1;
        // The point after the bin starts the next one: when that one too lies in the column, so does
        // the point, without reading it.
        if (after / size < bins.binCount (level) && inColumn (bins.bin (level, after / size)))
            return level;
        ahead.index = after;
        read (after, ahead.time, ahead.value);
        if (isFinite (ahead.time) && pixels.domain (ahead.time) == column)
            return level;
    }
    return -1;
}

/** Where a walk standing on point i with no run pending may go on without reading the points after
    it: to the end j of the coarsest bin starting at i + 1 that lies within last, holds only points
    that draw (times and values a float holds) and for which covered(bin, t, v, i, j) says that nothing
    the points i to j draw would change the picture, and whose point j does not share its column with
    point j - 1, so that no run is pending at j either. Answers j, its time and value read (-1 when
    there is no such bin). */
template <typename Read, typename Covered>
int coveredBinEnd (const FunctionBins& bins, const VopaEditor::AxisPixels& pixels, int i, int last, double t,
                   double v, Read&& read, Covered&& covered, double& endTime, double& endValue)
{
    for (int level = bins.coarsestLevelStartingAt (i + 1); level >= 0; --level)
    {
        const int size = FunctionBins::binSize (level), end = i + size;
        if (end > last)
            continue;
        const auto& bin = bins.bin (level, (i + 1) / size);
        if (std::isnan (bin.tMin) || ! isFinite (bin.vMin) || ! isFinite (bin.vMax) || ! covered (bin, t, v, i, end))
            continue;
        double beforeTime = 0.0, beforeValue = 0.0;
        read (end - 1, beforeTime, beforeValue);
        read (end, endTime, endValue);
        if (! (isFinite (beforeTime) && isFinite (endTime) && pixels.domain (beforeTime) == pixels.domain (endTime)))
            return end;
    }
    return -1;
}

/** Walks the points first to last of a function by index (read(i, time, value)), gathering the
    points that share a pixel column into runs: leave(run, i, t, v, nextT, nextV) for each pair (i,
    i + 1) that does not share one (the run pending when point i ends it), then reachesLast(run, t, v)
    when a run goes on to the last point, whose time and value are left in lastTime and lastValue.
    With the function's bins, whole bins inside a run are folded without reading their points, and
    whole bins that covered(bin, t, v, i, j) says would change nothing (see coveredBinEnd) are passed over. */
template <typename Read, typename Leave, typename ReachesLast, typename Covered>
void walkColumns (const VopaEditor::AxisPixels& pixels, int first, int last, Read&& read, Leave&& leave,
                  ReachesLast&& reachesLast, double& lastTime, double& lastValue, const FunctionBins* bins,
                  Covered&& covered)
{
    ColumnRun run;
    ReadAhead ahead;
    double t = 0.0, v = 0.0, nextT = 0.0, nextV = 0.0;
    read (first, t, v);
    bool timed = isFinite (t);
    int column = pixels.domain (t);
    for (int i = first; i < last; ++i)
    {
        if (bins != nullptr && timed && ! run.pending())
        {
            const int end = coveredBinEnd (*bins, pixels, i, last, t, v, read, covered, nextT, nextV);
            if (end >= 0)
            {
                t = nextT;
                v = nextV;
                timed = isFinite (t);
                column = pixels.domain (t);
                i = end - 1;
                continue;
            }
        }
        if (bins != nullptr && timed)
        {
            const int level = binInColumn (*bins, pixels, i + 1, last, column, read, ahead);
            if (level >= 0)
            {
                // Point i is the run's first or inside it; the bin's last point is not its last one.
                const int size = FunctionBins::binSize (level);
                if (! run.pending())
                    run.begin (i, t, v);
                run.fold (bins->bin (level, (i + 1) / size), size);
                i += size - 1;
                continue;
            }
        }

        if (ahead.index == i + 1)
        {
            nextT = ahead.time;
            nextV = ahead.value;
        }
        else
        {
            read (i + 1, nextT, nextV);
        }
        const bool nextTimed = isFinite (nextT);
        const int nextColumn = pixels.domain (nextT);
        if (timed && nextTimed && column == nextColumn)
        {
            if (! run.pending())
                run.begin (i, t, v);
            run.fold (nextV);
        }
        else
        {
            leave (run, i, t, v, nextT, nextV);
            run.first = -1;
        }
        t = nextT;
        v = nextV;
        timed = nextTimed;
        column = nextColumn;
    }
    // A run that reaches the last drawn point is drawn too, or its column would stay empty.
    if (run.pending())
        reachesLast (run, t, v);
    lastTime = t;
    lastValue = v;
}

/** walkColumns with no bin passed over. */
template <typename Read, typename Leave, typename ReachesLast>
void walkColumns (const VopaEditor::AxisPixels& pixels, int first, int last, Read&& read, Leave&& leave,
                  ReachesLast&& reachesLast, double& lastTime, double& lastValue, const FunctionBins* bins = nullptr)
{
    walkColumns (pixels, first, last, read, leave, reachesLast, lastTime, lastValue, bins,
                 [] (const FunctionBins::Bin&, double, double, int, int) { return false; });
}
} // namespace BreakPoint
