#pragma once
// Levels of bins over the points of a break-point function read by index, kept across renders: bins
// of 8 points, of 64, of 512 and so on, each with the span of its points' times (when every one of
// them is a number a float holds) and of its values. A drawing that reduces the points of one pixel
// column to one line folds whole bins that lie in the column instead of reading their points, and
// draws what reading them would have drawn, so a render reads a few points a column, not every point.
// Every point lies in exactly one bin of each level; a level's last bin may be short.
//
// The owner builds a function's levels from the record on first use and forgets them on every change
// of the object: the bins cannot tell that a point changed.
#include <vector>

class FunctionBins
{
public:
    /** The times of a bin's points span tMin to tMax, every one a number (else tMin is NaN); their
        values that are numbers span vMin to vMax (NaN when none is). */
    struct Bin
    {
        double tMin, tMax, vMin, vMax;
    };

    static constexpr int fanOut = 8;
    /** Bins of 8^10 points still count in an int. */
    static constexpr int maxLevels = 10;
    static constexpr int sizes[maxLevels] = { 8, 64, 512, 4096, 32768, 262144, 2097152, 16777216, 134217728,
                                              1073741824 };

    /** Builds the levels over count points read with read(index, time, value). */
    template <typename Read>
    void build (int count, Read&& read)
    {
        levels.clear();
        pointCount = count;
        if (count < fanOut)
            return;
        levels.emplace_back();
        auto& first = levels.back();
        first.reserve ((size_t) ((count + fanOut - 1) / fanOut));
        double t = 0.0, v = 0.0;
        for (int start = 0; start < count; start += fanOut)
        {
            Bin bin = emptyBin();
            for (int i = start; i < count && i < start + fanOut; ++i)
            {
                read (i, t, v);
                include (bin, t, v);
            }
            first.push_back (bin);
        }
        while (getLevels() < maxLevels && binSize (getLevels()) <= count)
            addCoarserLevel();
    }

    void forget()
    {
        levels.clear();
        pointCount = -1;
    }

    /** Whether the levels describe a function of count points. */
    bool describes (int count) const { return pointCount == count; }

    int getLevels() const { return (int) levels.size(); }
    /** The points in a bin of a level: 8 at level 0, 64 at level 1, ... */
    static int binSize (int level) { return sizes[level]; }
    const Bin& bin (int level, int index) const { return levels[(size_t) level][(size_t) index]; }
    int binCount (int level) const { return (int) levels[(size_t) level].size(); }

    /** The coarsest level whose bins start at index (none: -1). */
    int coarsestLevelStartingAt (int index) const;

private:
    static Bin emptyBin();
    static void include (Bin& bin, double time, double value);
    static void merge (Bin& bin, const Bin& part);
    void addCoarserLevel();

    std::vector<std::vector<Bin>> levels;
    int pointCount = -1;
};
