#pragma once
// A break-point view on a test container and listener, over a function of either storage. The view is
// 200 x 100 pixels (100 x 200 in the vertical orientation) over the domain 0 to 100 and the values -1
// to 1, so that a time t lies at pixel 2 t along the domain axis and a value v at 50 - 50 v
// (horizontal) or 50 + 50 v (vertical) along the value axis.
#include "editors/bpf/BpfEditor.h"
#include "kit/FakeBpfObject.h"
#include "kit/RecordingContainer.h"
#include "kit/RecordingEditorListener.h"
#include "kit/TestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

struct BpfFixture
{
    explicit BpfFixture (bool storedAsVector = true, testkit::FakeBpfObject::Points points = {},
                         bool vertical = false)
        : data (storedAsVector, std::move (points))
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
        editor.reset (createBpfEditor (&data, &client, data.getRecord(), &container, &listener));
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
        juce::StringArray words;
        for (const auto& a : listener.reports.back().atoms)
            words.add (a.type == EditorAtom::type_text      ? a.text
                       : a.type == EditorAtom::type_integer ? juce::String (a.integer)
                                                            : juce::String (a.value));
        return words.joinIntoString (" ");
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
    testkit::FakeBpfObject data;
    ZoomingContainer container;
    testkit::RecordingEditorListener listener;
    std::unique_ptr<BpfEditor> editor;
};

/** The two storages and the two orientations, for parameterised tests. */
struct BpfLayout
{
    bool byIndex, vertical;
};

inline std::string bpfLayoutName (const ::testing::TestParamInfo<BpfLayout>& info)
{
    return std::string (info.param.byIndex ? "ByIndex" : "Walked") + (info.param.vertical ? "Vertical" : "Horizontal");
}

inline auto allBpfLayouts()
{
    return ::testing::Values (BpfLayout { true, false }, BpfLayout { false, false }, BpfLayout { true, true },
                              BpfLayout { false, true });
}

/** Five points over 0 to 100 that go up, down and back, shared by the editing and key tests. */
inline const testkit::FakeBpfObject::Points fivePoints { { 10.0, 0.0 }, { 30.0, 0.5 }, { 50.0, -0.5 }, { 70.0, 0.2 }, { 90.0, 0.0 } };

inline bool isDark (juce::Colour c, float below = 0.5f)
{
    return c.getAlpha() > 0 && c.getPerceivedBrightness() < below;
}

inline bool isWhite (juce::Colour c)
{
    return testkit::coloursClose (c, juce::Colours::white, 3);
}
