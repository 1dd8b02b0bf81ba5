#pragma once
// A break-point view on a test container and listener, over a function of either storage. The view is
// 200 x 100 pixels (100 x 200 in the vertical orientation) over the domain 0 to 100 and the values -1
// to 1, so that a time t lies at pixel 2 t along the domain axis and a value v at 50 - 50 v
// (horizontal) or 50 + 50 v (vertical) along the value axis.
#include "PointViewFixture.h"
#include "editors/bpf/BpfEditor.h"
#include "kit/FakeBpfObject.h"

#include <string>

struct BpfFixture : PointViewFixture<testkit::FakeBpfObject, BpfEditor>
{
    explicit BpfFixture (bool storedAsVector = true, testkit::FakeBpfObject::Points points = {},
                         bool vertical = false)
        : PointViewFixture (vertical, storedAsVector, std::move (points))
    {
        make();
    }

    void make() { show (createBpfEditor (&data, &client, data.getRecord(), &container, &listener), 200, 100); }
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
