#pragma once
// The value scale of a view, shared by the value-ruler strips and the value grids of the views that
// have a value axis: a step fitted to the view's value bounds, how many steps lie between two labels
// so that labels of the font's height do not crowd, the sub-ticks of one step, and the walks over
// the label positions and the grid lines, both bounded whatever the bounds hold.
#include <cmath>

class VopaEditor;

class ValueRulerScale
{
public:
    double step = 1.0;
    /** Steps between two labels: 1, 2, 4 or 6. */
    int labelEvery = 1;
    double subStep = 0.5;
    /** Sub-divisions of one step: 10, 5, 3 or 2. */
    int subCount = 2;

    double labelStep() const { return labelEvery * step; }

    /** The scale of the view's value bounds for labels fontHeight pixels high. */
    static ValueRulerScale forView (VopaEditor& view, int fontHeight);

    /** The step for value bounds: a power of ten, or a fifth of one, below the span (the larger
        half when the bounds straddle zero); 1 for a span that is not positive or not finite. */
    static double stepForBounds (double viewMin, double viewMax);

    /** Calls visit(v) for the label positions start + k * labelStep, k = 0, 1, 2, ..., each snapped
        to whole steps toward zero, while the snapped value lies below viewMax. Positions whose ticks
        and sub-ticks all lie below viewMin are skipped, and so is a position that snaps to the last
        one visited (around zero, or where the step is below the resolution); the walk ends at
        viewMax, or after maxPositions. */
    template <typename Visit>
    void forEachLabelPosition (double start, double viewMin, double viewMax, Visit&& visit) const
    {
        const double spacing = labelStep();
        if (! (spacing > 0.0) || ! std::isfinite (spacing) || ! std::isfinite (start))
            return;

        // What a position draws reaches one label step and one step of sub-ticks above it, and
        // snapping toward zero may lift it by one more step.
        double k = 0.0;
        const double reach = spacing + subCount * subStep + step;
        const double skip = std::floor ((viewMin - reach - start) / spacing) - 1.0;
        if (skip > 0.0 && std::isfinite (skip))
            k = skip;

        bool visited = false;
        double previous = 0.0;
        for (int n = 0; n < maxPositions; ++n, k += 1.0)
        {
            // Adding zero turns a -0 snapped from just below zero into 0.
            const double v = std::trunc ((start + k * spacing) / step) * step + 0.0;
            if (! (v < viewMax))
                return;
            if (visited && ! (v > previous))
                continue;
            visit (v);
            visited = true;
            previous = v;
        }
    }

    /** Calls visit(v) for the grid lines viewMin + step + k * labelStep while below viewMax: one
        step above the lower bound, then every label step, not snapped to the step. */
    template <typename Visit>
    void forEachGridLine (double viewMin, double viewMax, Visit&& visit) const
    {
        const double spacing = labelStep();
        if (! (spacing > 0.0) || ! std::isfinite (spacing))
            return;
        double previous = 0.0;
        for (int n = 0; n < maxPositions; ++n)
        {
            const double v = viewMin + step + n * spacing;
            if (! (v < viewMax) || (n > 0 && ! (v > previous)))
                return;
            visit (v);
            previous = v;
        }
    }

    /** More positions than any view shows (a label step spans at least a fiftieth of the span). */
    static constexpr int maxPositions = 4096;
};
