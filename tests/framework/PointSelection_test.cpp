// The check of a point selection against data that changed before the view heard of it: an index
// stays while it names a point whose time is the one taken, or one selected since the times were
// taken; it goes when it is past the points or names a point of another time.
#include "framework/PointSelection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
juce::Array<int> indices (std::initializer_list<int> list)
{
    juce::Array<int> a;
    for (int i : list)
        a.add (i);
    return a;
}

struct Times
{
    std::vector<double> at;
    double operator() (int i) const { return at[(size_t) i]; }
};
} // namespace

TEST (PointSelectionCheck, KeepsTheIndicesThatStillNameTheirPoints)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Times before { { 0, 25, 50, 75, 100 } };
    struct Case
    {
        const char* what;
        std::vector<double> after;
        juce::Array<int> selectedSince; // selected after the times were taken
        juce::Array<int> kept;
    };
    const Case cases[] = {
        { "nothing changed", { 0, 25, 50, 75, 100 }, {}, indices ({ 1, 3, 4 }) },
        { "two removed, two appended", { 0, 25, 50, 110, 120 }, {}, indices ({ 1 }) },
        { "two removed", { 0, 25, 50 }, {}, indices ({ 1 }) },
        { "one removed before them", { 25, 50, 75, 100 }, {}, indices ({}) },
        { "appended after them", { 0, 25, 50, 75, 100, 110 }, {}, indices ({ 1, 3, 4 }) },
        { "values changed, not times", { 0, 25, 50, 75, 100 }, {}, indices ({ 1, 3, 4 }) },
        { "a time moved", { 0, 25, 50, 80, 100 }, {}, indices ({ 1, 4 }) },
        { "an index selected since stays", { 0, 25, 50, 110, 120 }, indices ({ 2 }), indices ({ 1, 2 }) },
        { "a time that is not a number", { 0, 25, 50, nan, 100 }, {}, indices ({ 1, 4 }) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto selection = indices ({ 1, 3, 4 });
        PointSelection::SelectedTimes taken;
        taken.take (selection, (int) before.at.size(), before);
        for (int i : c.selectedSince)
            selection.addUsingDefaultSort (i);

        const Times after { c.after };
        const bool dropped = taken.dropChanged (selection, (int) after.at.size(), after);
        EXPECT_EQ (selection, c.kept);
        EXPECT_EQ (dropped, c.kept.size() != 3 + c.selectedSince.size());
    }
}

TEST (PointSelectionCheck, TimesThatAreNotNumbersStillMatchEachOther)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Times times { { 0, nan, 50 } };
    auto selection = indices ({ 0, 1 });
    PointSelection::SelectedTimes taken;
    taken.take (selection, 3, times);
    EXPECT_FALSE (taken.dropChanged (selection, 3, times));
    EXPECT_EQ (selection, indices ({ 0, 1 }));
}
