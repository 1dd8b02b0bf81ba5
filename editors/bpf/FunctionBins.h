#pragma once
// Levels of bins over the points of a break-point function read by index, kept across renders: bins
// of 8 points, of 64, of 512 and so on, each with the span of its points' times (when every one of
// them is a number a float holds), and of its values. A drawing that reduces the points of one pixel
// column to one line folds whole bins that lie in the column instead of reading their points, and
// draws what reading them would have drawn, so a render reads a few points a column, not every point;
// and the range of the function's values is that of its bins, reading only the points of bins that
// hold a value a float does not. Every point lies in exactly one bin of each level; a level's last bin may be
// short. Each bin also keeps the least step in time between one of its points and the point before it,
// which tells a drawing that no two points of the bin in a row fall in one pixel column.
//
// The bins keep the points themselves too, as floats, where every one of them is a float and they
// are not too many: a render reads them here, a point in eight bytes next to the one before, rather
// than through the record, a call under its lock and a row of every function for each point.
//
// The owner builds a function's levels from the record once, fills again the bins over the points it
// is told were written in place, and forgets them when points come or go. Each finest bin also keeps a
// print of its points' bits, so that a refill tells whether the points it read differ from those the
// bins were filled from: a row written in place may leave a function as it was.
#include <algorithm>
#include <cstdint>
#include <vector>

class FunctionBins
{
public:
    /** The times of a bin's points span tMin to tMax, every one a number a float holds and no value
        NaN (else tMin is NaN); their values that are numbers span vMin to vMax (NaN when none is).
        tStep is the least distance in time from one of its points to the point before it (0 where
        either time is not a number a float holds; infinite for a bin of the first point alone). */
    struct Bin
    {
        double tMin, tMax, vMin, vMax, tStep;
    };

    static constexpr int fanOut = 8;
    /** The most points whose copy the bins keep (8 bytes each). */
    static constexpr int maxKeptPoints = 1 << 20;
    /** Bins of 8^10 points still count in an int. */
    static constexpr int maxLevels = 10;
    static constexpr int sizes[maxLevels] = { 8, 64, 512, 4096, 32768, 262144, 2097152, 16777216, 134217728,
                                              1073741824 };

    /** Builds the levels over count points read with read(index, time, value). */
    template <typename Read>
    void build (int count, Read&& read)
    {
        levels.clear();
        prints.clear();
        points.clear();
        pointCount = count;
        if (count < fanOut)
            return;
        if (count <= maxKeptPoints)
            points.resize ((size_t) count);
        levels.emplace_back ((size_t) ((count + fanOut - 1) / fanOut));
        prints.resize (levels.back().size());
        fillFinest (0, binCount (0) - 1, read);
        while (getLevels() < maxLevels && binSize (getLevels()) <= count)
            addCoarserLevel();
    }

    /** The bins over the points first to last filled again from the record, as after their values
        were written in place; the count of points is the one built over. Answers whether the points
        read differ from those the bins held (always true without levels): two sets of points with
        the same print are taken for the same. */
    template <typename Read>
    bool refill (int first, int last, Read&& read)
    {
        first = first < 0 ? 0 : first;
        last = last >= pointCount ? pointCount - 1 : last;
        if (levels.empty())
            return true;
        if (first > last)
            return false;
        // The point after the last one written steps from it.
        const int stepped = last + 1 < pointCount ? last + 1 : last;
        const bool changed = fillFinest (first / fanOut, stepped / fanOut, read);
        for (int level = 1; level < getLevels(); ++level)
            mergeCoarser (level, first / binSize (level), stepped / binSize (level));
        return changed;
    }

    void forget()
    {
        levels.clear();
        prints.clear();
        points.clear();
        pointCount = -1;
    }

    /** Whether the levels describe a function of count points. */
    bool describes (int count) const { return pointCount == count; }

    int getLevels() const { return (int) levels.size(); }

    /** Whether the bins hold a copy of the points, each as the record gives it. */
    bool holdsPoints() const { return ! points.empty(); }
    /** A point of the copy (holdsPoints), by index. */
    void point (int index, double& time, double& value) const
    {
        const auto& p = points[(size_t) index];
        time = p.time;
        value = p.value;
    }
    /** The points in a bin of a level: 8 at level 0, 64 at level 1, ... */
    static constexpr int binSize (int level) { return sizes[level]; }
    const Bin& bin (int level, int index) const { return levels[(size_t) level][(size_t) index]; }
    int binCount (int level) const { return (int) levels[(size_t) level].size(); }

    /** The coarsest level whose bins start at index (none: -1). */
    int coarsestLevelStartingAt (int index) const
    {
        // A walk asks at nearly every point: level L's bins start at the multiples of 8^(L + 1), so
        // the index's trailing zero bits tell, a third of them each.
        if (levels.empty())
            return -1;
        const int fit = index == 0 ? getLevels() : __builtin_ctz ((unsigned) index) / 3;
        return (fit < getLevels() ? fit : getLevels()) - 1;
    }

    /** Folds the values a float holds into low and high, reading (read(index, time, value)) only the
        points of the finest bins that hold another; false without levels (fewer points than a bin). */
    template <typename Read>
    bool foldFiniteRange (double& low, double& high, Read&& read) const
    {
        if (levels.empty())
            return false;
        for (int b = 0; b < binCount (getLevels() - 1); ++b)
            foldFiniteRange (getLevels() - 1, b, low, high, read);
        return true;
    }

private:
    static Bin emptyBin();
    static void include (Bin& bin, double time, double value);
    /** The step in time from the point before, as Bin::tStep counts it. */
    static double stepBetween (double before, double time);
    static void merge (Bin& bin, const Bin& part);
    void addCoarserLevel();
    /** Bins from to to of a coarser level merged again from the level below. */
    void mergeCoarser (int level, int from, int to);

    static bool holdsFiniteOnly (const Bin& bin);
    static void foldFinite (double value, double& low, double& high);

    template <typename Read>
    void foldFiniteRange (int level, int index, double& low, double& high, Read&& read) const
    {
        const Bin& b = bin (level, index);
        if (holdsFiniteOnly (b))
        {
            foldFinite (b.vMin, low, high);
            foldFinite (b.vMax, low, high);
            return;
        }
        const int first = index * fanOut;
        if (level > 0)
        {
            for (int k = first; k < first + fanOut && k < binCount (level - 1); ++k)
                foldFiniteRange (level - 1, k, low, high, read);
            return;
        }
        double t = 0.0, v = 0.0;
        for (int i = first; i < first + fanOut && i < pointCount; ++i)
        {
            read (i, t, v);
            foldFinite (v, low, high);
        }
    }

    /** Answers whether any bin's print changed. */
    template <typename Read>
    bool fillFinest (int from, int to, Read&& read)
    {
        double t = 0.0, v = 0.0, before = 0.0;
        if (from > 0)
            read (from * fanOut - 1, before, v);
        bool changed = false;
        for (int b = from; b <= to; ++b)
        {
            Bin bin = emptyBin();
            std::uint64_t print = 0;
            const int start = b * fanOut;
            for (int i = start; i < pointCount && i < start + fanOut; ++i)
            {
                read (i, t, v);
                keep (i, t, v);
                include (bin, t, v);
                if (i > 0)
                    bin.tStep = std::min (bin.tStep, stepBetween (before, t));
                before = t;
                print = stamp (stamp (print, t), v);
            }
            levels[0][(size_t) b] = bin;
            changed = changed || prints[(size_t) b] != print;
            prints[(size_t) b] = print;
        }
        return changed;
    }

    /** The point into the copy, which is dropped at the first point a float does not hold as it is. */
    void keep (int index, double time, double value)
    {
        if (points.empty())
            return;
        const KeptPoint p { (float) time, (float) value };
        if (sameBits (p.time, time) && sameBits (p.value, value))
            points[(size_t) index] = p;
        else
            points = {};
    }
    static bool sameBits (float kept, double given);

    /** A print folded with the bits of one more number. */
    static std::uint64_t stamp (std::uint64_t print, double x);

    std::vector<std::vector<Bin>> levels;
    /** The print of each finest bin's points, in order. */
    std::vector<std::uint64_t> prints;
    struct KeptPoint
    {
        float time, value;
    };
    std::vector<KeptPoint> points;
    int pointCount = -1;
};
