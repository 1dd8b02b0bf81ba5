// The traces view over an event list: each event's traces held to the next event (the last one to the
// end of the range), hit tests that span an event to its successor, time selections snapped to event
// times, and moves that find their events again from the selection's times at every step.
#include "editors/frames/TracesEditor.h"
#include "editors/frames/TracesFakeEvents.h"
#include "kit/RecordingContainer.h"
#include "kit/RecordingEditorListener.h"
#include "kit/TestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// 100 by 60 pixels over 0 to 4, values 0 to 6 (V(v) = 60 - 10 v): events at 0, 1 and 3, each a band of
// thickness 1 in colour 1, at 2, 3 and 4.
struct EventsView
{
    EventsView()
    {
        events.add (0.0, { { 2.0, 1.0, 1.0 } });
        events.add (1.0, { { 3.0, 1.0, 1.0 } });
        events.add (3.0, { { 4.0, 1.0, 1.0 } });
        container.layout = VopaTypes::layout_juxtaposed;
        container.domainMax = container.rangeMax = 4.0;
        editor.reset (createTracesEditor (events.object(), nullptr, &events.record, &container, &listener));
        editor->setSize (100, 60);
        editor->setViewBounds (0.0, 6.0);
        editor->setDepth ({ 0.0, 1.0 });
        editor->setShape ("steps");
    }

    double value (int event) const { return events.events[(size_t) event]->traces[0][0]; }

    tracestest::FakeTracesEvents events;
    testkit::RecordingContainer container;
    testkit::RecordingEditorListener listener;
    std::unique_ptr<TracesEditor> editor;
};

bool drawnAt (const juce::Image& image, int x, int y)
{
    return testkit::countPixelsDifferentFrom (image, { x, y, 1, 1 }, juce::Colours::white, 10) > 0;
}
} // namespace

TEST (TracesEventsTest, EachEventHoldsToTheNextAndTheLastToTheEndOfTheRange)
{
    EventsView v;
    const auto image = testkit::paintToImage (*v.editor, juce::Colours::white);
    EXPECT_TRUE (drawnAt (image, 10, 40));
    EXPECT_TRUE (drawnAt (image, 50, 30));
    EXPECT_FALSE (drawnAt (image, 50, 40));
    EXPECT_TRUE (drawnAt (image, 90, 20));
    EXPECT_EQ (v.editor->getContentLength(), 4.0);
}

TEST (TracesEventsTest, APressOnATraceSelectsItsEventUpToTheNextOne)
{
    EventsView v;
    auto& e = *v.editor;
    e.startDragging (50, 30, 0, 0, false, false);
    ASSERT_TRUE (e.isMovingSelection());
    EXPECT_EQ (e.getSelectionBounds(), juce::Rectangle<double> (1.0, 0.0, 2.0, 0.0));
    e.dragSelection (50, 30, 0, -10, false, false);
    e.endMovingSelection();
    EXPECT_EQ (v.value (0), 2.0);
    EXPECT_EQ (v.value (1), 4.0);
    EXPECT_EQ (v.value (2), 4.0);

    // The last event's span runs to the end of the range.
    e.startDragging (90, 20, 0, 0, false, false);
    EXPECT_EQ (e.getSelectionBounds(), juce::Rectangle<double> (3.0, 0.0, 1.0, 0.0));
    e.endMovingSelection();
}

TEST (TracesEventsTest, AMoveReachesTheLastEventWhenItsSelectionReachesPastIt)
{
    struct Case
    {
        const char* what;
        juce::Array<int> selection;
        int x, y;
        std::vector<double> moved;
    };
    // The last event (at 4, row 20) pressed alone; every event selected and one of them dragged; a
    // selection ending at the last event's time leaves it.
    for (const auto& c : { Case { "the last event", {}, 90, 20, { 2.0, 3.0, 5.0 } },
                           Case { "every event", { 0, 4 }, 10, 40, { 3.0, 4.0, 5.0 } },
                           Case { "up to the last", { 0, 3 }, 10, 40, { 3.0, 4.0, 4.0 } } })
    {
        EventsView v;
        auto& e = *v.editor;
        if (! c.selection.isEmpty())
            e.setSelection (c.selection, true);
        e.startDragging (c.x, c.y, 0, 0, false, false);
        ASSERT_TRUE (e.isMovingSelection()) << c.what;
        e.dragSelection (c.x, c.y, 0, -10, false, false);
        e.endMovingSelection();
        EXPECT_EQ ((std::vector<double> { v.value (0), v.value (1), v.value (2) }), c.moved) << c.what;
    }
}

TEST (TracesEventsTest, ATimeSelectionSnapsToTheEventsThatHoldItsEnds)
{
    EventsView v;
    auto& e = *v.editor;
    e.startDragging (30, 55, 0, 0, false, false);
    ASSERT_TRUE (e.isSelecting());
    e.setSelectionRect (30, 55, 25, 0);
    e.endSelecting();
    EXPECT_EQ (e.getSelectionBounds(), juce::Rectangle<double> (1.0, 0.0, 2.0, 0.0));
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 1, 3 }));
}

TEST (TracesEventsTest, AMoveFindsItsEventsAgainAfterThePatchRemovedOne)
{
    EventsView v;
    auto& e = *v.editor;
    e.setSelection ({ 0, 3 }, true);
    e.startDragging (50, 30, 0, 0, false, false);
    ASSERT_TRUE (e.isMovingSelection());
    v.events.remove (0);
    e.dragSelection (50, 30, 0, -10, false, false);
    e.endMovingSelection();
    EXPECT_EQ (v.events.unknownHandles, 0);
    EXPECT_EQ (v.value (0), 4.0);
    EXPECT_EQ (v.value (1), 4.0);
}

// An event list counts its traces over its events: a trace the list gains is drawn once the change is
// told, not hidden behind the count the view took before.
TEST (TracesEventsTest, ATraceTheListGainsIsDrawnOnceTheChangeIsTold)
{
    EventsView v;
    EXPECT_FALSE (drawnAt (testkit::paintToImage (*v.editor, juce::Colours::white), 10, 10));
    for (auto& event : v.events.events)
        event->traces.push_back ({ 5.0, 1.0, 1.0 });
    v.events.traceCount = 2;
    v.editor->objectChanged (VopaTypes::change_other);
    const auto image = testkit::paintToImage (*v.editor, juce::Colours::white);
    EXPECT_TRUE (drawnAt (image, 10, 10));
    EXPECT_TRUE (drawnAt (image, 10, 40));
}
