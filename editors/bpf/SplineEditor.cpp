// SplineEditor: construction, record access, shapes, modes and settings, the host's edit lists and
// the sampling of the drawn curve.
#include "editors/bpf/SplineEditor.h"

#include "framework/HostPointLists.h"

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// The index of a name here is its Shape value: setShape stores the index it finds and getShape
// indexes with it, so "splinerect" at 2 is shapeSplineRect. Reordering the table or the enum alone
// would give shapes the wrong names.
const char* const shapeNames[] = { "spline", "envelope", "splinerect", "enveloperect" };
// Kept in the order of the Mode enum for the same reason; isCubic and isLocked test the stored
// index against those values.
const char* const modeNames[] = { "quadratic", "cubic", "quadraticlocked", "cubiclocked" };
} // namespace

SplineEditor* createSplineEditor (void* object, void* client, _vopa_guiInterfaceSpline* record,
                                  VopaContainer* container, VopaEditorListener* listener)
{
    return new SplineEditor (object, client, record, container, listener);
}

SplineEditor::SplineEditor (void* o, void* c, _vopa_guiInterfaceSpline* record, VopaContainer* cont,
                            VopaEditorListener* l)
    : FunctionEditor (o, c, l, cont), splineInterface (record)
{
    // A derived copy, so it has to be recomputed whenever the foreground changes;
    // foregroundColorChanged does that.
    foregroundHalf = foregroundColour.withMultipliedAlpha (0.5f);
    rangeEdges.singleTransition = true;
    // Called from the body, when splineInterface is set and virtual calls reach this class's
    // overrides; from the base constructor they would not.
    finishConstruction();
}

SplineEditor::~SplineEditor() = default;

//==================================================================================================
// Record access.

int SplineEditor::pointCount (void* target)
{
    // No record, or a record without a size function, counts as an empty object, so getSamples
    // returns an empty array instead of reading points.
    if (splineInterface == nullptr || splineInterface->getSize == nullptr)
        return 0;
    return splineInterface->getSize (target, client);
}

void SplineEditor::readPoint (void* target, int index, double& time, double& value)
{
    // Set beforehand so that a missing function, or one that leaves its outputs alone, yields NaN
    // and not the caller's previous values.
    time = value = std::numeric_limits<double>::quiet_NaN();
    if (splineInterface != nullptr && splineInterface->getPoint != nullptr)
        splineInterface->getPoint (target, client, dataOnset, index, &time, &value);
}

void SplineEditor::readFirstControl (void* target, int index, double& time, double& value)
{
    time = value = std::numeric_limits<double>::quiet_NaN();
    if (splineInterface != nullptr && splineInterface->getFirstControlPoint != nullptr)
        splineInterface->getFirstControlPoint (target, client, dataOnset, index, &time, &value);
}

void SplineEditor::readSecondControl (void* target, int index, double& time, double& value)
{
    time = value = std::numeric_limits<double>::quiet_NaN();
    if (splineInterface != nullptr && splineInterface->getSecondControlPoint != nullptr)
        splineInterface->getSecondControlPoint (target, client, dataOnset, index, &time, &value);
}

_vopa_guiInterface* SplineEditor::getInterface()
{
    return splineInterface != nullptr ? &splineInterface->header : nullptr;
}

juce::Point<int> SplineEditor::pixelOf (double time, double value)
{
    // Takes domain and value pixels in that order; screenPoint turns them into screen x and y for
    // the current orientation.
    return screenPoint (domainPixel (time), valuePixel (value));
}

juce::Point<int> SplineEditor::pointPixelOf (void* target, int index)
{
    double t = 0.0, v = 0.0;
    readPoint (target, index, t, v);
    return pixelOf (t, v);
}

void SplineEditor::readControl (void* target, Control which, int index, double& time, double& value)
{
    if (which == Control::first)
        readFirstControl (target, index, time, value);
    else
        readSecondControl (target, index, time, value);
}

juce::Point<int> SplineEditor::controlPixelOf (void* target, Control which, int index)
{
    double t = 0.0, v = 0.0;
    readControl (target, which, index, t, v);
    return pixelOf (t, v);
}

void SplineEditor::writeControl (Control which, int index, double time, double value)
{
    // Needs a record that is not null; only the setter itself may be missing, and then the write
    // does nothing.
    auto* word = which == Control::first ? splineInterface->setFirstControlPoint : splineInterface->setSecondControlPoint;
    if (word != nullptr)
        word (object, client, dataOnset, index, time, value);
}

juce::Point<double> SplineEditor::moveControl (Control which, int index, juce::Point<double> distance)
{
    double t = 0.0, v = 0.0;
    readControl (object, which, index, t, v);
    // The distance is in data units: a control at time 100, value 0.5 moved by (10, -0.25) goes to
    // (110, 0.25). The result is the position requested, not one read back from the record.
    const juce::Point<double> moved (t + distance.x, v + distance.y);
    writeControl (which, index, moved.x, moved.y);
    return moved;
}

double SplineEditor::timeAtPixel (juce::Point<int> p)
{
    // axisDelta splits a screen position into its domain part (x) and value part (y); valueAtPixel
    // uses the other half.
    return domainAt (axisDelta (p.x, p.y).x);
}

double SplineEditor::valueAtPixel (juce::Point<int> p)
{
    return valueAt (axisDelta (p.x, p.y).y);
}

//==================================================================================================
// Shapes, modes and settings.

namespace
{
// The index of an exactly matching name, -1 for none.
template <size_t N>
int nameIndex (const char* const (&names)[N], const juce::String& name)
{
    // The comparison is exact, including case.
    for (size_t i = 0; i < N; ++i)
        if (name == names[i])
            return (int) i;
    return -1;
}
} // namespace

bool SplineEditor::setShape (juce::String name)
{
    const int found = nameIndex (shapeNames, name);
    // An unknown name leaves the shape as it was and answers false, the same answer as for the
    // shape already set; true means that the shape really changed.
    if (found < 0)
        return false;
    const bool changed = shape != found;
    shape = found;
    return changed;
}

juce::String SplineEditor::getShape()
{
    // The field is public, so a number outside the enum reads as "spline" instead of indexing past
    // the table.
    return shape >= shapeEnvelope && shape <= shapeEnvelopeRect ? shapeNames[shape] : shapeNames[shapeSpline];
}

bool SplineEditor::setMode (juce::String name)
{
    const int found = nameIndex (modeNames, name);
    if (found < 0)
        return false;
    const bool changed = mode != found;
    mode = found;
    return changed;
}

juce::String SplineEditor::getMode()
{
    return mode >= modeCubic && mode <= modeCubicLocked ? modeNames[mode] : modeNames[modeQuadratic];
}

juce::String SplineEditor::getConfigAsString()
{
    auto text = "interface spline, " + getBasicConfigAsString();
    // Settings at their default are left out; with shape 1 the text gains ", shape envelope".
    if (shape != shapeSpline)
        text << ", shape " << getShape();
    if (lineThickness != 1)
        text << ", thickness " << lineThickness;
    return text;
}

void SplineEditor::foregroundColorChanged()
{
    FunctionEditor::foregroundColorChanged();
    foregroundHalf = foregroundColour.withMultipliedAlpha (0.5f);
}

//==================================================================================================
// Changes of the object.

void SplineEditor::replaceObject (void* newObject, _vopa_guiInterface* record)
{
    object = newObject;
    // The inverse of getInterface, which hands out the address of the record's header. Object and
    // record are replaced together before anything is reloaded, since every record call passes the
    // object to the record's functions.
    splineInterface = reinterpret_cast<_vopa_guiInterfaceSpline*> (record);
    // The qualified name calls the base version directly, past any override.
    VopaEditor::initOriginalLength (true);
    objectChanged (VopaTypes::change_other);
}


//==================================================================================================
// The host's edit lists: applied under the lock, without a report.

void SplineEditor::addViewValues (int count, EditorAtom* atoms)
{
    {
        // The inner block ends the lock before the selection times are recorded and the container
        // is refreshed.
        const ScopedRecordLock lock (*this, object);
        HostPointLists::forEachAdd (count, atoms, [this] (double t, double v)
        {
            // The new point's first control point sits on it.
            const int index = splineInterface->addPoint (object, client, dataOnset, t, v);
            // A negative index means that no point was added, so there is no control point to
            // place.
            if (index >= 0)
                splineInterface->setFirstControlPoint (object, client, dataOnset, index, t, v);
        });
    }
    recordSelectedTimes();
    container->refresh();
}

void SplineEditor::writePoint (int index, double time, double value)
{
    // Takes no lock of its own.
    splineInterface->setPoint (object, client, dataOnset, index, time, value);
}

void SplineEditor::removePoint (int index)
{
    splineInterface->removePoints (object, client, index, 1);
}

//==================================================================================================
// Sampling the drawn curve.

bool SplineEditor::getIntersection (juce::Path path, const juce::Line<float>& line, juce::Point<float>* point)
{
    // Segments are tried in path order, so where the line crosses the curve several times the
    // crossing nearest the path's start wins, not the one nearest the line's start.
    juce::PathFlatteningIterator segments (path, juce::AffineTransform(), juce::Path::defaultToleranceForMeasurement);
    while (segments.next())
    {
        const juce::Line<float> segment (segments.x1, segments.y1, segments.x2, segments.y2);
        juce::Point<float> crossing;
        if (segment.intersects (line, crossing))
        {
            if (point != nullptr)
                *point = crossing;
            return true;
        }
    }
    return false;
}

juce::Path SplineEditor::buildSamplingPath()
{
    juce::Path path;
    const int count = pointCount (object);
    double t = 0.0, v = 0.0, ct = 0.0, cv = 0.0, st = 0.0, sv = 0.0;
    // Point 0 is read unconditionally, so callers check first that the object has a point.
    readPoint (object, 0, t, v);
    path.startNewSubPath (pixelOf (t, v).toFloat());
    for (int i = 1; i < count; ++i)
    {
        // The segment from point i - 1 to i leaves along the first control of i - 1 and, when
        // cubic, arrives along the second control of i. Thus n points give n - 1 segments.
        readFirstControl (object, i - 1, ct, cv);
        readPoint (object, i, t, v);
        const auto end = pixelOf (t, v).toFloat();
        if (isCubic())
        {
            readSecondControl (object, i, st, sv);
            path.cubicTo (pixelOf (ct, cv).toFloat(), pixelOf (st, sv).toFloat(), end);
        }
        else
        {
            path.quadraticTo (pixelOf (ct, cv).toFloat(), end);
        }
    }
    return path;
}

juce::Array<float> SplineEditor::getSamples (int count, bool withTimes)
{
    const int size = pointCount (object);
    if (size < 1)
        return {};
    double first = 0.0, last = 0.0, v = 0.0;
    // The range runs from the first point's time to the last one's; the values read into v are not
    // used.
    readPoint (object, 0, first, v);
    readPoint (object, size - 1, last, v);
    return getSamples (count, withTimes, first, last);
}

juce::Array<float> SplineEditor::getSamples (int count, bool withTimes, double from, double to)
{
    juce::Array<float> samples;
    if (pointCount (object) < 1 || count < 1)
        return samples;

    // Sampling lines run across the value axis at equally spaced domain pixels, in either orientation.
    const int start = domainPixel (from), end = domainPixel (to);
    // Both ends are included: pixels 10 to 110 with count 5 give a step of 25 and samples at 10,
    // 35, 60, 85 and 110. A count of 1 would divide by zero; its single sample lies at the start,
    // whatever the step.
    const double step = count > 1 ? (end - start) / (count - 1.0) : (double) (end - start);
    // Built once, in screen pixels, and shared by all the samples.
    const auto path = buildSamplingPath();
    const int reach = valueExtent() - 10;

    for (int k = 0; k < count; ++k)
    {
        // Computed from the start each time, so that rounding does not accumulate.
        const int c = PixelConversion::toPixel (k * step + start);
        const juce::Line<float> across (screenPoint (c, 0).toFloat(), screenPoint (c, reach).toFloat());
        juce::Point<float> hit;
        if (getIntersection (path, across, &hit))
        {
            // In vertical orientation the domain runs along screen y, so the parts of the crossing
            // swap roles.
            const bool vertical = isVerticalOrientation();
            if (withTimes)
                samples.add ((float) domainAt (vertical ? hit.y : hit.x));
            samples.add ((float) valueAt (vertical ? hit.x : hit.y));
        }
        else
        {
            // A miss still adds its entries, with value 0, so the array holds count values, or 2 *
            // count numbers as time and value pairs. An object with one point has no segment to
            // cross, so its samples all take this branch.
            if (withTimes)
                samples.add ((float) domainAt (c));
            samples.add (0.0f);
        }
    }
    return samples;
}
