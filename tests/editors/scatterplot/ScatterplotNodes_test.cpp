// The nodes a scatterplot model keeps for its rows: every value read back as it was given, in single
// precision only where that holds it exactly, and the nodes held before a list turns wide found again.
#include "editors/scatterplot/ScatterplotPoints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Stricter and looser than ==: two NaNs count as the same, while 0.0 and -0.0 count as different,
// so a sign lost in storage shows up.
bool sameValue (double a, double b)
{
    return (std::isnan (a) && std::isnan (b)) || (a == b && std::signbit (a) == std::signbit (b));
}

TEST (ScatterplotNodes, EveryValueReadsBackAsGivenAndOnlyFloatsStayNarrow)
{
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* what;
        ScatterplotNodeValues values;
        // wide is expected of the whole list, finite of the added node alone. They vary
        // independently: an infinity is not finite, yet a float holds it exactly, so the list
        // stays narrow.
        bool wide, finite;
    };
    // 0.1 has no exact float and 1e300 exceeds the float range, so both widen the list. So does
    // any angle other than positive zero, or a nonzero type, even where a float could hold it.
    const Case cases[] = {
        { "floats", { 1.5, -2.25, 3.0, 0.0, 0.0, 0 }, false, true },
        { "negative zero", { -0.0, 0.0, -0.0, 4.0, 0.0, 0 }, false, true },
        { "no float", { 0.1, 2.0, 3.0, 4.0, 0.0, 0 }, true, true },
        { "beyond a float", { 1.0, 1e300, 3.0, 4.0, 0.0, 0 }, true, true },
        { "an angle", { 1.0, 2.0, 3.0, 4.0, 0.25, 0 }, true, true },
        { "an angle of negative zero", { 1.0, 2.0, 3.0, 4.0, -0.0, 0 }, true, true },
        { "a marker", { 1.0, 2.0, 3.0, 4.0, 0.0, 3 }, true, true },
        { "not a number", { nan, 2.0, 3.0, 4.0, 0.0, 0 }, true, false },
        { "infinite", { 1.0, 2.0, inf, 4.0, 0.0, 0 }, false, false },
        { "infinite height", { 1.0, 2.0, 3.0, -inf, 0.0, 0 }, false, false },
        { "an angle not a number", { 1.0, 2.0, 3.0, 4.0, nan, 0 }, true, false },
    };
    for (const auto& c : cases)
    {
        ScatterplotNodes nodes;
        // A narrow row goes in first, so that a case that widens the list has an earlier node to
        // carry over; its x is read again at the end.
        nodes.add ({ 5.0, 6.0, 7.0, 8.0, 0.0, 0 });
        const auto& node = nodes.add (c.values);
        EXPECT_EQ (nodes.isWide(), c.wide) << c.what;
        EXPECT_EQ (node.isFinite(), c.finite) << c.what;
        EXPECT_EQ (node.index(), 1) << c.what;
        const auto& v = c.values;
        EXPECT_TRUE (sameValue (node.x(), v.x) && sameValue (node.y(), v.y) && sameValue (node.width(), v.width)
                     && sameValue (node.height(), v.height) && sameValue (node.angle(), v.angle))
            << c.what;
        EXPECT_EQ (node.type(), v.type) << c.what;
        EXPECT_EQ (nodes.getFirst()->x(), 5.0) << c.what;
    }
}

TEST (ScatterplotNodes, NarrowNodesTakeTwentyBytesARow)
{
    ScatterplotNodes nodes;
    // Halves and quarters up to 4999.5 are exact in a float, so no row widens the list.
    for (int i = 0; i < 10000; ++i)
        nodes.add ({ i * 0.5, -i * 0.25, 1.0 + (i % 7), 0.0, 0.0, 0 });
    EXPECT_FALSE (nodes.isWide());
    // The spare half byte a row allows 5000 bytes in total beyond the nodes' twenty each.
    EXPECT_LE ((double) nodes.bytes() / nodes.size(), 20.5);
}

TEST (ScatterplotNodes, NodesHeldBeforeTheListTurnsWideAreFoundAgain)
{
    ScatterplotNodes nodes;
    for (int i = 0; i < 300; ++i)
        nodes.add ({ (double) i, 1.0, 2.0, 2.0, 0.0, 0 });
    // Both pointers are taken while the list is narrow; after the set below they serve only as
    // keys for movedTo.
    auto* held = nodes[5];
    auto* last = nodes[299];
    // The selection is not among the values given to add, so the move itself has to carry it.
    held->selected = true;

    // Written in place, then added: either way every node moves, once.
    nodes.set (299, { 0.1, 1.0, 2.0, 2.0, 0.0, 0 });
    ASSERT_TRUE (nodes.isWide());
    ASSERT_TRUE (nodes.moved());
    EXPECT_EQ (nodes.movedTo (held), nodes[5]);
    EXPECT_EQ (nodes.movedTo (last), nodes[299]);
    EXPECT_TRUE (nodes[5]->selected);
    EXPECT_FALSE (nodes[6]->selected);
    const ScatterplotNarrowNode elsewhere {};
    EXPECT_EQ (nodes.movedTo (&elsewhere), nullptr);
    nodes.forgetMoved();
    EXPECT_FALSE (nodes.moved());

    // Row 299 is left out because its x was overwritten with 0.1.
    for (int i = 0; i < 299; ++i)
        ASSERT_TRUE (nodes[i]->x() == i && nodes[i]->index() == i) << i;
    EXPECT_EQ (nodes[299]->x(), 0.1);
    nodes.add ({ 1.0, 1.0, 1.0, 1.0, 0.0, 0 });
    // The list is already wide, so another row moves nothing.
    EXPECT_FALSE (nodes.moved());
    EXPECT_EQ (nodes.getLast()->index(), 300);
}
} // namespace
