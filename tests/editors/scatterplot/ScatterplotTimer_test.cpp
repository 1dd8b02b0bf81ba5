// The scatterplot's drawing timer with real timers: its rhythm while a drawing drag is held, drag steps
// that do not postpone it, the stop at the release, what each drawn point does, and a view destroyed
// while a tick waits for the message thread. Counts have wide margins, so a busy machine passes.
#include "ScatterplotFixture.h"

namespace
{
using namespace scattertest;

struct ScatterplotTimer : ScatterplotFixture
{
    int points() const { return editor->getOwnPoints().nodes.size(); }

    /** A press that adds a point at (x, y), then the first drawing step to the same place. */
    void startDrawing (juce::Point<int> p)
    {
        editor->addToLocation (p.x, p.y, false);
        ASSERT_TRUE (editor->isDrawing());
        editor->dragWithCommand (p.x, p.y, 0, 0);
    }
};

TEST_F (ScatterplotTimer, AHeldDragAddsPointsAtTheIntervalAndTheReleaseStopsThem)
{
    container.toolInterval = 40;
    show ("fmat", "2 values 1 1");
    const double started = juce::Time::getMillisecondCounterHiRes();
    startDrawing (at (5, 5));
    testkit::pumpMessages (600);
    const double elapsed = juce::Time::getMillisecondCounterHiRes() - started;
    // One point an interval, never more; on a busy machine some ticks may come late.
    const int drawn = points() - 2;
    EXPECT_GE (drawn, 3);
    EXPECT_LE (drawn, (int) (elapsed / 40.0) + 1);

    editor->endDrawing();
    EXPECT_FALSE (editor->isDrawingTimerRunning());
    const int afterRelease = points();
    testkit::pumpMessages (200);
    EXPECT_EQ (points(), afterRelease);

    // Every drawn point lies where the pointer held still, and only the press reported.
    for (int i = 1; i < points(); ++i)
        EXPECT_EQ (std::pair (node (i).x(), node (i).y()), std::pair (5.0, 5.0)) << i;
    EXPECT_EQ (listener.reports, juce::StringArray ({ "add 5 5" }));
    EXPECT_EQ (listener.actions.size(), points() - 2);
}

TEST_F (ScatterplotTimer, DragStepsWithinTheIntervalDoNotPostponeThePoints)
{
    container.toolInterval = 100;
    show ("fmat", "2 values 1 1");
    startDrawing (at (2, 2));
    for (int step = 1; step <= 25; ++step)
    {
        editor->dragWithCommand (at (2, 2).x, at (2, 2).y, step, 0);
        testkit::pumpMessages (20);
    }
    editor->endDrawing();
    EXPECT_GE (points() - 2, 2);
}

TEST_F (ScatterplotTimer, ADrawnPointEmptiesThePointSelectionAndKeepsTheConnections)
{
    container.toolInterval = 30;
    auto& view = show ("graph", "2 values 1 1 2 2 chain");
    view.setLinkedViewIndex (0);
    startDrawing (at (5, 5));
    view.editorSelectAll();
    ASSERT_FALSE (view.getSelectedConnections().isEmpty());
    for (int i = 0; i < 100 && points() < 5; ++i)
        testkit::pumpMessages (20);
    view.endDrawing();
    EXPECT_GE (points(), 5);
    EXPECT_TRUE (view.getSelectedNodes().isEmpty());
    EXPECT_EQ (view.getSelectedConnections().size(), 1);
}

TEST_F (ScatterplotTimer, InTheVerticalOrientationPointsAreDrawnUnderThePointer)
{
    container.vertical = true;
    container.toolInterval = 30;
    show ("fmat", "2 values 1 1");
    startDrawing (at (3, 7));
    for (int i = 0; i < 100 && points() < 3; ++i)
        testkit::pumpMessages (20);
    editor->endDrawing();
    ASSERT_GE (points(), 3);
    EXPECT_EQ (std::pair (node (2).x(), node (2).y()), std::pair (3.0, 7.0));
}

TEST_F (ScatterplotTimer, AViewDestroyedWhileATickWaitsForTheMessageThreadStopsTheTickFirst)
{
    container.toolInterval = 1;
    show ("fmat", "2 values 1 1");
    startDrawing (at (5, 5));
    const int rows = realRecord (object)->getSize (object, nullptr);
    const int actions = listener.actions.size();

    // This thread is the message thread and pumps no message from here on, so a tick that has begun
    // waits for the message manager's lock until the destruction stops its timer.
    for (int i = 0; i < 10000 && editor->getDrawingTicksBegun() == 0; ++i)
        juce::Thread::sleep (1);
    ASSERT_GT (editor->getDrawingTicksBegun(), 0);
    editor.reset();
    container.views.clear();

    // The tick gave up: it added nothing, and the lock it asked for, granted now, changes nothing.
    testkit::pumpMessages (20);
    EXPECT_EQ (realRecord (object)->getSize (object, nullptr), rows);
    EXPECT_EQ (listener.actions.size(), actions);
}
} // namespace
