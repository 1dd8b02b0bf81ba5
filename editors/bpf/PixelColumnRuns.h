#pragma once
// Points of a break-point function read by index that fall into one pixel column along the domain
// axis: where they are denser than the pixels, a view draws each such run as one line across its
// values instead of point by point.
#include "editors/bpf/BreakPointEditor.h"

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
};

/** Walks the points first to last of a function by index (read(i, time, value)), gathering the
    points that share a pixel column into runs: leave(run, i, t, v, nextT, nextV) for each pair (i,
    i + 1) that does not share one (the run pending when point i ends it), then reachesLast(run, t, v)
    when a run goes on to the last point, whose time and value are left in lastTime and lastValue. */
template <typename Read, typename Leave, typename ReachesLast>
void walkColumns (const VopaEditor::AxisPixels& pixels, int first, int last, Read&& read, Leave&& leave,
                  ReachesLast&& reachesLast, double& lastTime, double& lastValue)
{
    ColumnRun run;
    double t = 0.0, v = 0.0, nextT = 0.0, nextV = 0.0;
    read (first, t, v);
    bool timed = isFinite (t);
    int column = pixels.domain (t);
    for (int i = first; i < last; ++i)
    {
        read (i + 1, nextT, nextV);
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
} // namespace BreakPoint
