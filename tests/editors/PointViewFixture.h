#pragma once
// What the fixtures of the break-point views share: a view on a test container and listener over a
// fake object, the container's domain 0 to 100 and the view bounds -1 to 1; the view's picture, its
// last report as text, and the check that the view used the object's record cleanly.
#include "kit/RecordingContainer.h"
#include "kit/RecordingEditorListener.h"
#include "kit/TestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

// A container whose visible domain follows its zoom, as the editor container's does.
class ZoomingContainer : public testkit::RecordingContainer
{
public:
    void setZoom (double z) override
    {
        zoom = z;
        domainMax = domainMin + getRange() / z;
    }
};

template <typename Data, typename Editor, typename Container = ZoomingContainer>
struct PointViewFixture
{
    template <typename... DataArguments>
    explicit PointViewFixture (bool vertical, DataArguments&&... dataArguments)
        : data (std::forward<DataArguments> (dataArguments)...)
    {
        container.vertical = vertical;
        container.domainMin = 0.0;
        container.domainMax = 100.0;
        container.rangeMax = 100.0;
        container.vopaListener = &listener;
    }

    /** Shows a view just made as the container's only one, with its size along the domain axis and
        across it, and the view bounds -1 to 1. */
    void show (Editor* made, int along, int across)
    {
        editor.reset (made);
        container.views.clear();
        container.views.add (editor.get());
        setSize (along, across);
        editor->setViewBounds (-1.0, 1.0);
    }

    /** The size along the domain axis and across it. */
    void setSize (int along, int across)
    {
        if (container.vertical)
            editor->setSize (across, along);
        else
            editor->setSize (along, across);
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

    /** No call left the lock taken or wrote without it, and none named a missing function or point. */
    void expectCleanRecordUse() const
    {
        EXPECT_EQ (data.getLock().depth(), 0);
        EXPECT_EQ (data.getLock().unbalancedUnlocks.load(), 0);
        EXPECT_EQ (data.unlockedWrites, 0);
        EXPECT_EQ (data.rejectedCalls, 0);
    }

    static inline char client = 0;
    Data data;
    Container container;
    testkit::RecordingEditorListener listener;
    std::unique_ptr<Editor> editor;
};
