// The scatterplot's written rows drawn again over the points' layer kept from the last picture: the
// picture must be the one a full drawing makes, to the byte, wherever the moved point lies among
// points drawn above and below it, whatever draws the points (sprites, masks, turned shapes), and
// whatever else changed meanwhile.
#include "ScatterplotFixture.h"

#include <string>
#include <vector>

namespace
{
using namespace scattertest;

/** A graph of crowded points over the whole view: x, y, then columns named as given (the third from 0
    to twice half), a label on every row where asked. */
std::string keptGraph (int rows, const std::string& names, bool labelled, const std::string& half = "0.5")
{
    std::string text = "4 size " + std::to_string (rows)
                       + " column 0 noise 5 7 constant 5 column 1 noise 5 8 constant 5 column 2 noise " + half
                       + " 9 constant " + half + " column 3 noise 1 10 constant 0 names x y " + names;
    if (labelled)
    {
        text += " labels";
        for (int i = 0; i < rows; ++i)
            text += " " + std::to_string (i);
    }
    return text;
}

struct ScatterplotKeptPoints : ScatterplotFixture
{
    /** Row's point moved by (dx, dy) in data units, as a drag writes it, and its change heard. */
    void move (int row, double dx, double dy)
    {
        const auto& n = node (row);
        realRecord (object)->setPointPosition (object, nullptr, row, -1, 0, 1, n.x() + dx, n.y() + dy);
        editor->rowsWritten (row, row);
    }

    /** The row hit at every third pixel over the view and around it, -1 for none. */
    std::vector<int> hits()
    {
        std::vector<int> rows;
        for (int y = -2; y < 102; y += 3)
            for (int x = -2; x < 202; x += 3)
            {
                const auto* hit = editor->scatterplotGetNodeAt (x, y);
                rows.push_back (hit != nullptr ? hit->index() : -1);
            }
        return rows;
    }

    /** The rows each of a few bands selects, the band dropped after each. */
    std::vector<juce::Array<int>> held()
    {
        std::vector<juce::Array<int>> rows;
        for (const auto& band : { juce::Rectangle<int> (0, 0, 200, 100), juce::Rectangle<int> (50, 30, 40, 20),
                                  juce::Rectangle<int> (120, 60, 1, 1), juce::Rectangle<int> (3, 3, 30, 90),
                                  // Along the view's edges and in its corners, where the places are cut.
                                  juce::Rectangle<int> (0, 0, 0, 0), juce::Rectangle<int> (1, 1, 0, 0),
                                  juce::Rectangle<int> (200, 100, 0, 0), juce::Rectangle<int> (0, 40, 1, 20),
                                  juce::Rectangle<int> (150, 50, 50, 50), juce::Rectangle<int> (190, 0, 10, 100) })
        {
            editor->setSelectionRect (band.getX(), band.getY(), band.getWidth(), band.getHeight());
            editor->endSelecting();
            rows.push_back (editor->getSelection());
            editor->editorDeselectAll();
        }
        return rows;
    }

    /** Whether the picture as it stands is the one a full drawing makes. */
    bool asDrawnWhole()
    {
        const auto shown = picture();
        editor->markBackgroundDirty();
        return testkit::samePixels (shown, picture());
    }
};

TEST_F (ScatterplotKeptPoints, AMovedPointLooksAsInAFullDrawing)
{
    struct Case
    {
        const char* names;
        bool labelled;
        int row;
        const char* widest = "0.5";
    };
    // One look (sprites), many (masks, labels thinned), turned points, points up to 800 pixels across
    // (too large for a mask); the row among the first, the middle and the topmost, each moved where
    // others lie above and below it.
    const Case cases[] = {
        { "a b", false, 3 },           { "a b", false, 999 },          { "width fillcolor", true, 10 },
        { "width fillcolor", true, 500 }, { "width fillcolor", true, 1999 }, { "width angle", false, 700 },
        { "width b", false, 1999, "20" }, { "width fillcolor", false, 1990, "20" },
    };
    for (const auto& c : cases)
    {
        show ("graph", keptGraph (2000, c.names, c.labelled, c.widest));
        picture();
        const int before = editor->getPicturesFromKeptPoints();
        for (const double by : { 1.5, -3.0, 0.25 })
        {
            move (c.row, by, 0.5 * by);
            EXPECT_TRUE (asDrawnWhole()) << c.names << " " << c.row << " " << by;
        }
        EXPECT_GT (editor->getPicturesFromKeptPoints(), before) << c.names << " " << c.row;
    }
}

TEST_F (ScatterplotKeptPoints, ADragReleasedThenHeardLooksAsInAFullDrawing)
{
    for (const bool vertical : { false, true })
    {
        container.vertical = vertical;
        auto& view = show ("graph", keptGraph (500, "width fillcolor", true));
        picture();
        const int before = view.getPicturesFromKeptPoints();
        const int row = 499;
        const auto p = at (node (row).x(), node (row).y());
        view.startDragging (p.x, p.y, 0, 0, false, false);
        view.dragSelection (p.x, p.y, 7, -5, false, false);
        view.endMovingSelection();
        // Before the change is heard the model is as it was.
        EXPECT_TRUE (asDrawnWhole()) << vertical;
        editor->rowsWritten (row, row);
        EXPECT_TRUE (asDrawnWhole()) << vertical;
        EXPECT_EQ (view.getPicturesFromKeptPoints(), before + 2) << vertical;
    }
}

TEST_F (ScatterplotKeptPoints, PressesAndBandsFindWhatTheyFindWithoutTheKeptPlaces)
{
    // Points of every size (some of none), turned ones, and zero widths that take the heights.
    for (const char* names : { "width height", "width angle", "a height" })
    {
        show ("graph", keptGraph (300, names, false));
        picture();
        move (150, 0.5, 0.5);
        picture();
        ASSERT_EQ (editor->getPicturesFromKeptPoints(), 1) << names;
        const auto throughPlaces = hits();
        const auto heldThroughPlaces = held();
        // A view just made, never painted, walks every node.
        open();
        EXPECT_EQ (throughPlaces, hits()) << names;
        EXPECT_EQ (heldThroughPlaces, held()) << names;
    }
}

TEST_F (ScatterplotKeptPoints, BandsPassByPointsJustBeyondTheViewWhosePlacesAreCut)
{
    // Small points just beyond each edge, then just within it: the first reach the view only by the
    // margin of their places, which the view cuts.
    show ("fmat", "4 values -0.2 5 0.1 0.2 10.2 5 0.1 0.2 5 10.4 0.1 0.2 5 -0.4 0.1 0.2"
                  " 0.1 5 0.1 0.2 9.9 5 0.1 0.2 5 9.8 0.1 0.2 5 0.2 0.1 0.2 names x y width height");
    picture();
    const auto heldThroughPlaces = held();
    EXPECT_EQ (heldThroughPlaces.front(), juce::Array<int> ({ 4, 5, 6, 7 }));
    open();
    EXPECT_EQ (heldThroughPlaces, held());
}

TEST_F (ScatterplotKeptPoints, ChangesBesidesTheRowsAreDrawnWhole)
{
    auto& view = show ("graph", keptGraph (1000, "width fillcolor", false));
    picture();
    const int before = view.getPicturesFromKeptPoints();
    // A colour changed, then a row written, before the next picture.
    view.setForegroundColor (juce::Colours::red);
    move (400, 1.0, 1.0);
    EXPECT_TRUE (asDrawnWhole());
    // A point moved out of sight changes which points are in sight, and so how they are drawn.
    move (400, 40.0, 0.0);
    EXPECT_TRUE (asDrawnWhole());
    // The domain moved after the row was written.
    move (300, 1.0, 0.0);
    container.domainMin = 1.0;
    container.domainMax = 11.0;
    EXPECT_TRUE (asDrawnWhole());
    EXPECT_EQ (view.getPicturesFromKeptPoints(), before);
}
TEST_F (ScatterplotKeptPoints, PointsLeftOverASettledLayerLookAsIfEachWereDrawn)
{
    // Translucent points larger than the view, crowded until every pixel is one no blend of their look
    // changes: the drawing stops there, unless a point left would draw otherwise (another size where
    // there are few looks, another opacity, turned, with a marker). Each picture (labels and all), that
    // of a row moved over the kept layer and the next full drawing, as they are when every point is drawn.
    struct Case
    {
        const char* width;
        const char* name; // the last column's, and its words
        const char* last;
        bool labelled = false;
    };
    const Case cases[] = {
        { "noise 4 9 constant 12", "edgeopacity", "constant 1" },
        { "noise 1 9 constant 15", "edgeopacity", "constant 0.4" },
        { "constant 14", "edgeopacity", "constant 1" },
        { "constant 14 spike 590 10", "edgeopacity", "constant 1" },
        { "noise 1 9 constant 15", "angle", "constant 0 spike 590 0.5" },
        { "noise 1 9 constant 15", "type", "constant 0 spike 590 3" },
        { "noise 1 9 constant 15", "edgeopacity", "constant 1 spike 595 0.5" },
        { "constant 14", "edgeopacity", "constant 1 spike 599 0" },
        { "noise 1 9 constant 15", "edgeopacity", "constant 1", true },
    };
    constexpr int rows = 600;
    for (const auto& c : cases)
    {
        auto words = "5 size " + std::to_string (rows)
                     + " column 0 noise 5 7 constant 5 column 1 noise 5 8 constant 5 column 2 " + c.width
                     + " column 3 constant 0.3 column 4 " + c.last + " names x y width fillopacity " + c.name;
        for (int i = 0; c.labelled && i < rows; ++i)
            words += (i == 0 ? " labels " : " ") + std::to_string (i);
        std::vector<juce::Image> pictures[2];
        for (const bool stop : { false, true })
        {
            const bool was = ScatterplotEditor::stopOverSettledLayer (stop);
            show ("graph", words);
            auto& shown = pictures[stop ? 1 : 0];
            shown.push_back (picture());
            move (rows - 20, 0.5, -0.5);
            shown.push_back (picture());
            editor->markBackgroundDirty();
            shown.push_back (picture());
            ScatterplotEditor::stopOverSettledLayer (was);
        }
        for (size_t i = 0; i < pictures[0].size(); ++i)
            EXPECT_TRUE (testkit::samePixels (pictures[0][i], pictures[1][i]))
                << c.width << ", " << c.name << " " << c.last << (c.labelled ? ", labelled: " : ": ") << i;
    }
}

TEST_F (ScatterplotKeptPoints, PointsOfManySizesLeftOverALayerSettledForTheirMasksLookAsIfEachWereDrawn)
{
    // A fill and an outline both at 0.3 (the opacity columns' bounds set by two rows), sizes of many
    // quarter pixels, some past a mask's side: the layer settles for what the points drawn directly
    // blend and for the masks made, never for every blend of the look, and the drawing stops where
    // every point left has a size whose mask passes it by; a size first seen late (a row near the end,
    // or one among the last rows) must still draw. Pictures as when every point is drawn.
    for (const char* late : { "spike 1490 0.37", "spike 1200 0.61 spike 1499 1.9", "" })
    {
        const std::string words = std::string ("5 size 1500 column 0 noise 5 7 constant 5 column 1 noise 5 8 constant 5 "
                                               "column 2 noise 6.5 9 constant 6.5 ")
                                  + late
                                  + " column 3 constant 0.3 spike 0 0 spike 1 1 column 4 constant 0.3 spike 0 0 spike 1 1"
                                    " names x y width fillopacity edgeopacity";
        juce::Image pictures[2];
        for (const bool stop : { false, true })
        {
            const bool was = ScatterplotEditor::stopOverSettledLayer (stop);
            show ("fmat", words);
            pictures[stop ? 1 : 0] = picture();
            ScatterplotEditor::stopOverSettledLayer (was);
        }
        EXPECT_TRUE (testkit::samePixels (pictures[0], pictures[1])) << late;
    }
}
} // namespace

TEST_F (ScatterplotKeptPoints, PointsDrawnByTheirCoverageAreDrawnWholeAfterAMove)
{
    // Crowded translucent points of one colour compose in any order, and are drawn so: no row drawn
    // again in the kept layer would match that, so a moved point draws the picture whole.
    show ("graph", keptGraph (2000, "width fillopacity", false, "20"));
    picture();
    ASSERT_TRUE (editor->pointsDrawnByCoverage());
    const int before = editor->getPicturesFromKeptPoints();
    for (const int row : { 3, 1990 })
    {
        move (row, 1.5, 0.75);
        EXPECT_TRUE (asDrawnWhole()) << row;
    }
    EXPECT_EQ (editor->getPicturesFromKeptPoints(), before);
}
