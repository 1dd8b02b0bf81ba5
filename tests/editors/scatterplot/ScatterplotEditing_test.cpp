// The scatterplot view's mouse and keys: hit tests of points and connections, the press cases, the
// rubber band, moves, resizes, connection drops, adding and deleting points with their reports and
// caps, and the gesture state that survives a rebuild of the model.
#include "ScatterplotFixture.h"

#include <functional>

namespace
{
using namespace scattertest;
using P = ScatterplotParameters;

// Adds the two mouse gestures that many tests repeat. Both helpers call the editor the way a tool
// would: press, change, release. A failed ASSERT in either one only leaves the helper, so the test
// that called it still runs on.
struct ScatterplotEditing : ScatterplotFixture
{
    /** A press, a drag by (dx, dy) and a release of a move, as the edit tool calls them. */
    void moveBy (juce::Point<int> from, int dx, int dy, bool shift = false, bool alt = false)
    {
        // The press picks what will move: an unselected point under the mouse becomes the
        // selection, while a press on one of several selected points keeps them all, which the
        // tests that select everything first rely on.
        editor->startDragging (from.x, from.y, 0, 0, shift, alt);
        ASSERT_TRUE (editor->isMovingSelection());
        // The distance is counted from the press and not from the last step, so one call is enough
        // for the whole drag.
        editor->dragSelection (from.x, from.y, dx, dy, shift, alt);
        editor->endMovingSelection();
    }

    /** A rubber band from a press on an empty place (1, 1), stretched to the given rectangle. */
    void band (juce::Point<int> from, int dx, int dy)
    {
        // Pixel (1, 1) is about x 0.05 and value 9.9, so a test that uses this helper must keep
        // its points and connections away from that corner, or the press would hit them and no
        // band would start.
        editor->startDragging (1, 1, 0, 0, false, false);
        ASSERT_TRUE (editor->isSelecting());
        editor->setSelectionRect (from.x, from.y, dx, dy);
        editor->endSelecting();
    }
};

TEST_F (ScatterplotEditing, TheLaterOfOverlappingPointsIsHitAndSmallPointsAreHitAtFourPixels)
{
    // Points 0 and 1 lie at pixels 100 and 101 across, so a press at 100 is within reach of both,
    // and the later row wins.
    auto& view = show ("fmat", "2 values 5 5 5.05 5 1 1");
    EXPECT_EQ (view.scatterplotGetNodeAt (at (5, 5).x, at (5, 5).y)->index(), 1);
    // The point at (1, 1) has no size column, yet a press one pixel off in both directions still
    // finds it, while four pixels to the side is already a miss.
    EXPECT_EQ (view.scatterplotGetNodeAt (at (1, 1).x + 1, at (1, 1).y + 1)->index(), 2);
    EXPECT_EQ (view.scatterplotGetNodeAt (at (1, 1).x + 4, at (1, 1).y), nullptr);
}

TEST_F (ScatterplotEditing, ARotatedPointIsHitInsideItsRotatedEllipse)
{
    // 40 by 4 pixels, turned a quarter.
    auto& view = show ("fmat", "5 values 5 5 2 0.4 1 1 1 0 0 0 names x y width height angle");
    // The column holds the angles 1 and 0, and the range maps its upper end to half pi, so the
    // first point stands upright.
    view.setParameterDisplayRange (-1, "angle", 0, juce::MathConstants<double>::halfPi);
    // Upright, the ellipse reaches 20 pixels up and down but only 2 to either side: 15 pixels
    // above the centre is inside and 15 to the right is outside. Without the turn both answers
    // would be the other way round.
    EXPECT_NE (view.scatterplotGetNodeAt (at (5, 5).x, at (5, 5).y - 15), nullptr);
    EXPECT_EQ (view.scatterplotGetNodeAt (at (5, 5).x + 15, at (5, 5).y), nullptr);
}

TEST_F (ScatterplotEditing, AConnectionOverAPointIsHitFirst)
{
    // Points 0 and 1 are joined by a level line from pixel 20 to 180 at height 50, and point 2
    // lies on its middle, so a press there could mean either.
    auto& view = show ("graph", "2 values 1 5 9 5 5 5");
    editObject (object, "link", "0 1");
    view.setLinkedViewIndex (0);
    EXPECT_TRUE (view.clickOnData (at (5, 5).x, at (5, 5).y));
    // Two pixels below the line still count as on it. Selecting a connection starts no move, which
    // is why no endMovingSelection follows.
    view.startDragging (at (5, 5).x, at (5, 5).y + 2, 0, 0, false, false);
    EXPECT_EQ (view.getSelectedConnections().size(), 1);
    EXPECT_TRUE (view.getSelectedNodes().isEmpty());
    EXPECT_FALSE (view.isMovingSelection());
    // Four pixels off the line is a miss.
    EXPECT_EQ (view.scatterplotGetConnectionAt (at (3, 5).x, at (3, 5).y + 4), nullptr);

    // Shift toggles it.
    view.startDragging (at (3, 5).x, at (3, 5).y, 0, 0, true, false);
    // The connection was the only one selected, so the toggle leaves nothing.
    EXPECT_TRUE (view.getSelectedConnections().isEmpty());
}

TEST_F (ScatterplotEditing, ShiftPressesAddAndRemovePoints)
{
    auto& view = show ("fmat", "2 values 2 2 8 8");
    // Each press that starts a move is closed with endMovingSelection before the next one, as a
    // release of the mouse would do.
    view.startDragging (at (2, 2).x, at (2, 2).y, 0, 0, false, false);
    view.endMovingSelection();
    view.startDragging (at (8, 8).x, at (8, 8).y, 0, 0, true, false);
    EXPECT_TRUE (view.isMovingSelection());
    view.endMovingSelection();
    EXPECT_EQ (view.getSelection(), (juce::Array<int> { 0, 1 }));

    // Shift on a point that is already selected takes it out, and no move starts from a point that
    // has just left the selection, so there is nothing to end here.
    view.startDragging (at (2, 2).x, at (2, 2).y, 0, 0, true, false);
    EXPECT_FALSE (view.isMovingSelection());
    EXPECT_EQ (view.getSelection(), (juce::Array<int> { 1 }));
}

TEST_F (ScatterplotEditing, AMoveWritesAndReportsTheNewPositions)
{
    for (const bool vertical : { false, true })
    {
        // Set before show, because open picks the editor's size from it and at swaps its axes by
        // it.
        container.vertical = vertical;
        auto& view = show ("fmat", "2 values 2 2 8 8");
        // With both points selected, the press on the first one drags the two together.
        view.editorSelectAll();
        // The listener lives as long as the test, so the report of the first orientation would
        // otherwise still be there in the second.
        listener.reports.clear();
        // 1 along the domain and 2 up the value axis, in screen pixels of the orientation.
        const auto screen = vertical ? juce::Point<int> (20, 20) : juce::Point<int> (20, -20);
        moveBy (at (2, 2), screen.x, screen.y);
        // The report is one message of index, x and y for each point: point 0 goes from (2, 2) to
        // (3, 4) and point 1 from (8, 8) to (9, 10).
        EXPECT_EQ (listener.reports, juce::StringArray ({ "set 0 3 4 1 9 10" })) << vertical;
        EXPECT_EQ (column (0), (std::vector<double> { 3, 9 }));
        EXPECT_EQ (column (1), (std::vector<double> { 4, 10 }));
        EXPECT_EQ (WordLog::writesWithoutLock, 0);
    }
}

TEST_F (ScatterplotEditing, TheViewsOwnEditsAreMeasuredBeforeAnyChangeIsHeard)
{
    // The extents the view keeps are read again after its own writes: the point at x 8, 1 wide, ends
    // at 8.5 before.
    struct Case
    {
        // Names the case in a failure message.
        const char* name;
        std::function<void (ScatterplotEditing&)> edit;
        double length;
    };
    // The lengths follow from 20 pixels being one unit. The move takes the end from 8.5 to 9.5.
    // The resize pulls the width from 1 to 2, so the point at 8 ends at 9. The delete removes both
    // points, and an empty view measures 1.
    const Case cases[] = {
        { "move", [] (ScatterplotEditing& t) { t.moveBy (t.at (8, 8), 20, 0); }, 9.5 },
        { "resize", [] (ScatterplotEditing& t)
          {
              // Drops the selection made before the case, so that the press picks the point at 8
              // alone for the resize.
              t.editor->editorDeselectAll();
              t.editor->commandAltInteraction (t.at (8, 8).x, t.at (8, 8).y, false);
              t.editor->dragSelection (0, 0, 20, 0, false, false);
              t.editor->endMovingSelection();
          }, 9.0 },
        { "delete", [] (ScatterplotEditing& t) { t.editor->deleteViewSelection(); }, 1.0 },
    };
    for (const auto& c : cases)
    {
        // Each case needs a new object, since the edit before it has changed or emptied the last
        // one.
        auto& view = show ("fmat", "3 values 2 2 1 8 8 1 names x y width");
        view.editorSelectAll();
        view.initOriginalLength (true);
        // The length is read once before the edit, so that a stale value would be there to be
        // found afterwards.
        ASSERT_EQ (view.getContentLength(), 8.5);
        // The test sends no objectChanged after the edit, so a new length shows that the view
        // brought its extents up to date by itself.
        c.edit (*this);
        view.initOriginalLength (true);
        EXPECT_EQ (view.getContentLength(), c.length) << c.name;
    }
}

TEST_F (ScatterplotEditing, AMoveOfNoDistanceWritesNothing)
{
    show ("fmat", "2 values 2 2");
    // The press still selects the point and starts a move; only the write and the report are left
    // out when the distance is zero.
    moveBy (at (2, 2), 0, 0);
    EXPECT_TRUE (listener.reports.isEmpty());
    EXPECT_EQ (WordLog::calls["setPointPosition"], 0);
}

TEST_F (ScatterplotEditing, AltAndShiftMoveAlongTheAxisOfTheFirstStep)
{
    struct Case
    {
        int dx, dy;
        juce::Point<int> kept; // of a second step of (30, 30)
    };
    // The larger part of the first step picks the axis: 10 against 4 is horizontal, 4 against 10
    // is vertical whatever its sign, and a tie of 6 and 6 goes to the vertical.
    for (const auto c : { Case { 10, 4, { 30, 0 } }, Case { 4, -10, { 0, 30 } }, Case { 6, 6, { 0, 30 } } })
    {
        auto& view = show ("fmat", "2 values 2 2 4 4");
        view.startDragging (at (2, 2).x, at (2, 2).y, 0, 0, true, true);
        view.dragSelection (0, 0, c.dx, c.dy, true, true);
        // The second step is equal in both directions, so only the axis kept from the first step
        // can decide the result. It gives 30 and not 40, as steps replace each other and do not
        // add up.
        view.dragSelection (0, 0, 30, 30, true, true);
        EXPECT_EQ (view.getDragDistance(), c.kept) << c.dx << " " << c.dy;
    }
}

TEST_F (ScatterplotEditing, AltPressOnAPointStartsAConnectionOnlyWhereTheObjectHasThem)
{
    auto& fmatView = show ("fmat", "2 values 2 2");
    // The same press that starts a connection in a graph is a plain move here.
    fmatView.startDragging (at (2, 2).x, at (2, 2).y, 0, 0, false, true);
    EXPECT_TRUE (fmatView.isMovingSelection());
    fmatView.endMovingSelection();

    auto& view = show ("graph", "2 values 2 2 8 8");
    view.startDragging (at (2, 2).x, at (2, 2).y, 0, 0, false, true);
    EXPECT_TRUE (view.isMovingSelection()); // a connection drag
    // From pixel (40, 80) by 120 right and 60 up, which ends on point 1 at (160, 20).
    view.dragSelection (0, 0, at (8, 8).x - at (2, 2).x, at (8, 8).y - at (2, 2).y, false, true);
    // A rebuild during the drag does not lose its source.
    view.objectChanged (VopaTypes::change_other);
    view.endMovingSelection();
    // One pixel beside the centre still hits point 1, and the release without a drag drops the
    // connection where it began.
    view.startDragging (at (8, 8).x + 1, at (8, 8).y, 0, 0, false, true);
    view.endMovingSelection(); // dropped on its own point: a loop
    view.startDragging (at (2, 2).x, at (2, 2).y, 0, 0, false, true);
    view.dragSelection (0, 0, 50, 0, false, true);
    view.endMovingSelection(); // over no point: nothing

    // The drag to point 1 and the loop make two; the third drag ended at pixel (90, 80), where no
    // point lies. Connections are written to the object but not reported to the listener.
    EXPECT_EQ (WordLog::calls["addConnection"], 2);
    EXPECT_TRUE (listener.reports.isEmpty());
    auto* r = realRecord (object);
    int target = -1;
    double v = 0;
    // Asks the object itself for the first connection of point 0. Only the target matters, so the
    // other results all go into one spare variable.
    r->getConnection (object, nullptr, 0, 0, 0, &target, &v, &v, &v, &v, &v, &v, -1, -1, -1, -1, -1, -1);
    EXPECT_EQ (target, 1);
    // The first connection of point 1 leads back to point 1, which is the loop.
    r->getConnection (object, nullptr, 0, 1, 0, &target, &v, &v, &v, &v, &v, &v, -1, -1, -1, -1, -1, -1);
    EXPECT_EQ (target, 1);
}

TEST_F (ScatterplotEditing, RubberBandsTouchPointsAndConnectionsWhicheverWayTheyAreDragged)
{
    auto& view = show ("graph", "3 values 2 2 0 5 5 3 8 8 0");
    // Both sizes are read from the third column, so point 1 gets 3 units each way and the other
    // two have no size.
    view.setParameterColumn ("width", 2, "");
    view.setParameterColumn ("height", 2, "");
    editObject (object, "link", "0 2");
    view.setLinkedViewIndex (0);

    // The band covers pixels 20 to 50 across and 70 to 100 down. Point 0 lies in it at (40, 80),
    // and so does the start of the line to point 2, which selects the connection too.
    band (at (1, 3), 30, 30); // over point 0 only
    EXPECT_EQ (view.getSelection(), (juce::Array<int> { 0 }));
    EXPECT_EQ (view.getSelectedConnections().size(), 1);

    // Starts at the opposite corner and is dragged back with negative distances. The same point is
    // selected and the rectangle is stored with positive sizes.
    band (at (1, 3) + juce::Point<int> (30, 30), -30, -30);
    EXPECT_EQ (view.getSelection(), (juce::Array<int> { 0 }));
    EXPECT_EQ (view.getSelectionRectangle(), juce::Rectangle<int> (at (1, 3).x, at (1, 3).y, 30, 30));

    // Point 1 is 60 by 30 pixels: a band across its edge, away from its centre, selects it; one wholly
    // inside it does not.
    band (at (5, 5) + juce::Point<int> (25, -2), 10, 4);
    EXPECT_EQ (view.getSelection(), (juce::Array<int> { 1 }));
    band (at (5, 5) + juce::Point<int> (5, -2), 10, 4);
    EXPECT_TRUE (view.getSelection().isEmpty());
}

TEST_F (ScatterplotEditing, ABandAndAClickOffEveryPointShowTheSelectionOverThePictureAsDrawn)
{
    auto& view = show ("fmat", "2 values 2 2 5 5 8 8");
    // Painting first gives the view a picture to keep; the later checks ask whether that one is
    // still in use.
    const auto unselected = picture();
    ASSERT_FALSE (view.isBackgroundDirty());

    band (at (1, 3), 30, 30);
    EXPECT_EQ (view.getSelection(), (juce::Array<int> { 0 }));
    EXPECT_FALSE (view.isBackgroundDirty());
    // The pictures differ although the background was not redrawn, so the selection is painted
    // over it.
    EXPECT_FALSE (testkit::samePixels (unselected, picture()));

    // A press and release on an empty place is a band of no size, which clears the selection.
    view.startDragging (1, 1, 0, 0, false, false);
    view.endSelecting();
    EXPECT_TRUE (view.getSelection().isEmpty());
    EXPECT_FALSE (view.isBackgroundDirty());
    EXPECT_TRUE (testkit::samePixels (unselected, picture()));
}

TEST_F (ScatterplotEditing, AClickOrAResizeReleasedUnmovedKeepsThePictureAndAMoveRedrawsIt)
{
    auto& view = show ("fmat", "4 values 2 2 1 1 8 8 1 1 names x y width height");
    picture();
    ASSERT_FALSE (view.isBackgroundDirty());

    // A press and release without movement still selects point 1, but leaves nothing to redraw.
    moveBy (at (8, 8), 0, 0);
    EXPECT_EQ (view.getSelection(), (juce::Array<int> { 1 }));
    EXPECT_FALSE (view.isBackgroundDirty());
    view.commandAltInteraction (at (2, 2).x, at (2, 2).y, false);
    ASSERT_TRUE (view.isMovingSelection());
    EXPECT_FALSE (view.isBackgroundDirty());
    view.endMovingSelection();
    EXPECT_EQ (view.getSelection(), (juce::Array<int> { 0 }));
    EXPECT_FALSE (view.isBackgroundDirty());
    // The counts cover the whole test so far, the unmoved click and the unmoved resize together.
    EXPECT_EQ (WordLog::calls["setPointPosition"] + WordLog::calls["setPointValue"], 0);
    // What the kept picture shows with the selection over it is what a picture drawn anew shows.
    const auto kept = picture();
    // Forces a full redraw with the same selection, so that the two ways of showing it can be
    // compared pixel by pixel.
    view.markBackgroundDirty();
    EXPECT_TRUE (testkit::samePixels (kept, picture()));

    // Only point 0 is selected, so a real move writes exactly one position.
    moveBy (at (2, 2), 20, 0);
    EXPECT_EQ (WordLog::calls["setPointPosition"], 1);
    // The next paint makes the picture again: marked dirty, or dropped to be made from the kept points.
    EXPECT_TRUE (view.isBackgroundDirty() || ! view.getBackgroundImage().isValid());
}

TEST_F (ScatterplotEditing, AResizeWritesTheSizesAndMirrorsPastZero)
{
    auto& view = show ("fmat", "4 values 5 5 1 1 names x y width height");
    view.commandAltInteraction (at (5, 5).x, at (5, 5).y, false);
    ASSERT_TRUE (view.isMovingSelection());
    view.dragSelection (0, 0, -60, 0, false, false);
    view.endMovingSelection();
    // Its centre plus its width (x 6), pulled 60 pixels to the left, lies 2 units from its centre.
    EXPECT_EQ (column (2), std::vector<double> { 2 });
    // The drag had no vertical part, so the height stays as it was. A resize also sends no report,
    // unlike a move.
    EXPECT_EQ (column (3), std::vector<double> { 1 });
    EXPECT_TRUE (listener.reports.isEmpty());

    // Without a size column there is no resize.
    auto& other = show ("fmat", "2 values 5 5");
    other.commandAltInteraction (at (5, 5).x, at (5, 5).y, false);
    EXPECT_FALSE (other.isMovingSelection());
}

TEST_F (ScatterplotEditing, DeleteOrBackspaceDeletesTheSelectionAndReportsIt)
{
    auto& view = show ("fmat", "2 values 1 1 2 2 3 3");
    // With nothing selected the key is still taken, but the object is not asked to remove
    // anything. Other keys are passed on.
    EXPECT_TRUE (view.keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    EXPECT_EQ (WordLog::calls["removePoints"], 0);
    EXPECT_FALSE (view.keyPressed (juce::KeyPress ('a')));

    // The rows are given out of order on purpose, to show that the report keeps the order of
    // selection.
    view.setSelection ({ 2, 0 }, false);
    EXPECT_TRUE (view.keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey)));
    EXPECT_EQ (listener.reports, juce::StringArray ({ "delete 2 0" })); // in selection order
    // Rows 0 and 2 are gone at once: removing one must not shift the index of the other.
    EXPECT_EQ (column (0), std::vector<double> { 2 });
    EXPECT_EQ (view.getOwnPoints().nodes.size(), 1);
    EXPECT_EQ (WordLog::writesWithoutLock, 0);
}

TEST_F (ScatterplotEditing, ADeleteReportHoldsAtMost1022Indexes)
{
    auto& view = show ("fmat", "2 size 1030");
    view.editorSelectAll();
    // All 1030 points are deleted, though the report can name only some of them.
    view.deleteViewSelection();
    EXPECT_EQ (view.getOwnPoints().nodes.size(), 0);
    ASSERT_EQ (listener.counts.size(), 1u);
    // The word itself and 1022 indexes; the remaining 8 are left out and no second report is sent
    // for them.
    EXPECT_EQ (listener.counts[0], 1023);
}

TEST_F (ScatterplotEditing, AMoveReportHoldsAtMost340Points)
{
    auto& view = show ("fmat", "2 size 400");
    view.editorSelectAll();
    // The points all start at the origin, so the press there hits one of them and the selection
    // moves as a whole by one unit.
    moveBy (at (0, 0), 20, 0);
    ASSERT_EQ (listener.counts.size(), 1u);
    // The word and three numbers for each of 340 points make 1021; one more point would make 1024,
    // over the 1023 that a delete report reaches.
    EXPECT_EQ (listener.counts[0], 1 + 3 * 340);
    EXPECT_EQ (column (0)[399], 1.0); // every point moved
}

TEST_F (ScatterplotEditing, DeletingWhileAllBuffersShowReportsPerBuffer)
{
    auto* owner = makeObject ("fmat", "2 values 1 1 2 2");
    auto* second = makeObject ("fmat", "2 values 5 5 6 6");
    auto* third = makeObject ("fmat", "2 values 8 8");
    // The fixture releases what is in this list, so objects made outside show have to be added by
    // hand.
    objects.insert (objects.end(), { owner, second, third });
    for (auto* b : { owner, second, third })
        qor_object_add_buffer (owner, b);
    object = owner;
    record = WordLog::watched (fmat_class);
    auto& view = open();
    view.setAllBuffersVisible (true);

    // A point of the third buffer, then one of the object's own.
    view.startDragging (at (8, 8).x, at (8, 8).y, 0, 0, false, false);
    view.endMovingSelection();
    // Shift keeps the point of the third buffer selected, so the selection now spans two objects.
    view.startDragging (at (2, 2).x, at (2, 2).y, 0, 0, true, false);
    view.endMovingSelection();
    ASSERT_EQ (view.getSelectedNodes().size(), 2);
    view.deleteViewSelection();
    // Reports come in the order of the buffers, although the point of buffer 2 was selected first.
    // The untouched second buffer has none.
    EXPECT_EQ (listener.reports, juce::StringArray ({ "buffer 0 delete 1", "buffer 2 delete 0" }));
    EXPECT_EQ (WordLog::calls["removePoints"], 3); // the second buffer too, with no rows
    EXPECT_EQ (realRecord (third)->getSize (third, nullptr), 0);
}

TEST_F (ScatterplotEditing, ARebuiltSelectionOfABufferPointBecomesTheOwnPoint)
{
    auto* owner = makeObject ("fmat", "2 values 1 1 2 2");
    auto* second = makeObject ("fmat", "2 values 5 5 6 6");
    objects.insert (objects.end(), { owner, second });
    qor_object_add_buffer (owner, owner);
    qor_object_add_buffer (owner, second);
    object = owner;
    record = WordLog::watched (fmat_class);
    auto& view = open();
    view.setAllBuffersVisible (true);
    view.startDragging (at (6, 6).x, at (6, 6).y, 0, 0, false, false);
    view.endMovingSelection();
    // Before the rebuild the selected node belongs to the second buffer, at its row 1.
    ASSERT_EQ (view.getSelectedNodes().getFirst(), view.getBufferPoints (second)->find (1));
    view.objectChanged (VopaTypes::change_other);
    ASSERT_EQ (view.getSelectedNodes().size(), 1);
    // Only the row number survives the rebuild, and it is looked up among the object's own points,
    // so row 1 of the owner is selected instead.
    EXPECT_EQ (view.getSelectedNodes().getFirst(), view.getOwnPoints().nodes[1]);
}

TEST_F (ScatterplotEditing, APressThatAddsAPointReportsAndSelectsIt)
{
    auto& view = show ("fmat", "2 values 1 1");
    view.setSelection ({ 0 }, false);
    // The last argument keeps the old selection, so the new row 1 joins row 0; without it, as
    // below, the new point is selected alone.
    view.addToLocation (at (5, 4).x, at (5, 4).y, true);
    EXPECT_EQ (listener.reports, juce::StringArray ({ "add 5 4" }));
    EXPECT_EQ (view.getSelection(), (juce::Array<int> { 0, 1 }));
    EXPECT_TRUE (view.isDrawing());
    view.endDrawing();

    // With no tool interval the new point is pressed at once: a move of it starts.
    container.toolInterval = 0;
    view.addToLocation (at (7, 4).x, at (7, 4).y, false);
    EXPECT_EQ (view.getSelection(), (juce::Array<int> { 2 }));
    EXPECT_TRUE (view.isMovingSelection());
    view.endMovingSelection();

    // A point the object refuses is not reported.
    WordLog::refuseAdds = true;
    listener.reports.clear();
    view.addToLocation (at (9, 4).x, at (9, 4).y, false);
    EXPECT_TRUE (listener.reports.isEmpty());
    // The old selection is cleared all the same, as the press did not ask to keep it.
    EXPECT_TRUE (view.getSelection().isEmpty());
}

TEST_F (ScatterplotEditing, SelectionOperations)
{
    // The chain links each point to the next, which gives two connections for three points.
    auto& view = show ("graph", "2 values 1 1 2 2 3 3 chain");
    view.setLinkedViewIndex (0);
    view.editorSelectAll();
    EXPECT_EQ (view.getSelectedConnections().size(), 2);
    // Adds to the selection, and a point that is already in it is not counted twice.
    view.setSelection ({ 1 }, true);
    EXPECT_EQ (view.getSelection().size(), 3);
    // Replaces the selection. Row 7 does not exist and is dropped without harm to row 1. The
    // connections stay selected, as only points are replaced.
    view.setSelection ({ 1, 7 }, false);
    EXPECT_EQ (view.getSelection(), (juce::Array<int> { 1 }));
    EXPECT_EQ (view.getSelectedConnections().size(), 2);

    // From pixel (10, 95), 20 right and 20 up: one unit along the domain and two along the values.
    band (at (0.5, 0.5), 20, -20);
    const auto bounds = view.getSelectionBounds();
    EXPECT_DOUBLE_EQ (bounds.getX(), 0.5);
    EXPECT_DOUBLE_EQ (bounds.getWidth(), 1.0);
    // The height is negative because pixels run downward, from value 2.5 at the top of the band to
    // 0.5 at its bottom.
    EXPECT_DOUBLE_EQ (bounds.getHeight(), -2.0);

    EXPECT_EQ (column (0), (std::vector<double> { 1, 2, 3 }));
    EditorAtom atoms[] = { EditorAtom::fromInteger (0), EditorAtom::fromFloat (9) };
    // These three calls belong to the editor's general interface; in this view they leave the data
    // as it was.
    view.setViewValues (2, atoms);
    view.addViewValues (2, atoms);
    view.deleteViewValues (2, atoms);
    EXPECT_EQ (column (0), (std::vector<double> { 1, 2, 3 }));
}

TEST_F (ScatterplotEditing, TheDraggedPointIsFoundAgainAfterARebuild)
{
    auto& view = show ("fmat", "2 values 2 2");
    view.startDragging (at (2, 2).x, at (2, 2).y, 0, 0, false, false);
    // The string shows the dragged position, x 2 plus one unit, before anything is written to the
    // object.
    view.dragSelection (0, 0, 20, 0, false, false);
    editObject (object, "append", "3");
    // The rebuild replaces the nodes while the mouse is still down, so the gesture has to find its
    // point again and keep its distance.
    view.objectChanged (VopaTypes::change_append);
    EXPECT_EQ (view.getDraggingCoordinatesString(), "3 - 2");
    view.endMovingSelection();
    // The string is there only during a drag.
    EXPECT_EQ (view.getDraggingCoordinatesString(), "");
}
} // namespace
