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

struct SplineFixture : PointViewFixture<testkit::FakeSplineObject, SplineEditor>
{
    using Point = testkit::FakeSplineObject::Point;
    using Points = testkit::FakeSplineObject::Points;

    explicit SplineFixture (Points points = {}, bool vertical = false) : PointViewFixture (vertical, std::move (points))
    {
        make();
    }

    void make() { show (createSplineEditor (&data, &client, data.getRecord(), &container, &listener), 200, 100); }
};
