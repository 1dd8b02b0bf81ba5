#pragma once
// A spline for editor tests, behind a "spline" record of fake words: points in time order (added after
// equal times, never re-sorted on set), each with its two control points, which setPoint leaves where
// they are. Indices and onsets that name no point are refused and counted, and so are writes made
// without the object's lock, so that a test sees an editor that sent one.
#include "editors/bpf/SplineGuiInterface.h"
#include "kit/FakeDataObject.h"

#include <string>
#include <vector>

namespace testkit
{
class FakeSplineObject : public FakeDataObject
{
public:
    struct Point
    {
        double time, value;
        double firstTime, firstValue;
        double secondTime, secondValue;

        bool operator== (const Point& o) const
        {
            return time == o.time && value == o.value && firstTime == o.firstTime && firstValue == o.firstValue
                   && secondTime == o.secondTime && secondValue == o.secondValue;
        }
    };
    using Points = std::vector<Point>;

    /** Points of a time and a value, their controls gap time units after and before them at their
        value. */
    static Points withControls (const std::vector<std::pair<double, double>>& points, double gap = 10.0);

    explicit FakeSplineObject (Points initial = {});

    Points points;
    _vopa_guiInterfaceSpline* getRecord() { return &record; }

    /** addPoint answers -1 and adds nothing. */
    bool refuseAdds = false;
    /** Index or onset arguments that named no point. */
    int rejectedCalls = 0;
    /** Writes made without the lock held. */
    int unlockedWrites = 0;
    /** The writes, in order: "set I", "first I", "second I", "add I", "remove I N". */
    std::vector<std::string> writes;

    // The words' bodies.
    Point* at (int onset, int index);
    int add (int onset, double time, double value);
    void remove (int index, int count);
    void noteWrite (const std::string& what);

private:
    _vopa_guiInterfaceSpline record {};

public:
    FakeSplineObject (const FakeSplineObject&) = delete;
    FakeSplineObject& operator= (const FakeSplineObject&) = delete;
};
} // namespace testkit
