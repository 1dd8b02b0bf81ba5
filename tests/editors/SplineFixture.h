#pragma once
// A spline view on a test container and listener, over a fake spline. The view is 200 x 100 pixels
// (100 x 200 in the vertical orientation) over the domain 0 to 100 and the values -1 to 1, so that a
// time t lies at pixel 2 t along the domain axis and a value v at 50 - 50 v (horizontal) or
// 50 + 50 v (vertical) along the value axis.
#include "BpfFixture.h"
#include "editors/bpf/SplineEditor.h"
#include "kit/FakeSplineObject.h"

/** A number as the reports' text shows it. */
inline juce::String n (double v)
{
    return juce::String (v);
}

struct SplineFixture
{
    using Point = testkit::FakeSplineObject::Point;
    using Points = testkit::FakeSplineObject::Points;

    explicit SplineFixture (Points points = {}, bool vertical = false) : data (std::move (points))
    {
        container.vertical = vertical;
        container.domainMin = 0.0;
        container.domainMax = 100.0;
        container.rangeMax = 100.0;
        container.vopaListener = &listener;
        make();
    }

    void make()
    {
        editor.reset (createSplineEditor (&data, &client, data.getRecord(), &container, &listener));
        container.views.clear();
        container.views.add (editor.get());
        if (container.vertical)
            editor->setSize (100, 200);
        else
            editor->setSize (200, 100);
        editor->setViewBounds (-1.0, 1.0);
    }

    /** The screen point of a time and a value. */
    juce::Point<int> at (double t, double v) { return editor->screenPoint (editor->domainPixel (t), editor->valuePixel (v)); }

    juce::Image paint() { return testkit::paintToImage (*editor, juce::Colours::white); }

    /** The last report's atoms as text: "set 1 30 0.5". */
    juce::String lastReport() const
    {
        if (listener.reports.empty())
            return {};
        const auto& r = listener.reports.back();
        return testkit::RecordingEditorListener::describe ((int) r.atoms.size(), const_cast<EditorAtom*> (r.atoms.data()));
    }

    /** No call left the lock taken or wrote without it, and none named a missing point. */
    void expectCleanRecordUse() const
    {
        EXPECT_EQ (data.getLock().depth(), 0);
        EXPECT_EQ (data.getLock().unbalancedUnlocks.load(), 0);
        EXPECT_EQ (data.unlockedWrites, 0);
        EXPECT_EQ (data.rejectedCalls, 0);
    }

    static inline char client = 0;
    testkit::FakeSplineObject data;
    ZoomingContainer container;
    testkit::RecordingEditorListener listener;
    std::unique_ptr<SplineEditor> editor;
};
