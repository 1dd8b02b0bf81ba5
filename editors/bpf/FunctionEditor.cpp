/*
 * Measures, edits and paints a break-point function whose points are reached through a few record
 * calls: pointCount, readPoint, writePoint, removePoint, and a pointer walk for records that are
 * not read by index. The measures turn the points into a content length, a first time and a value
 * range. An edit holds the record lock only around its reads and writes; once that block ends, it
 * brings the inherited selection back into line with the points. The ruler methods draw from one
 * shared scale.
 */
#include "editors/bpf/FunctionEditor.h"

#include "framework/HostPointLists.h"
#include "framework/PixelConversion.h"
#include "framework/PointMarkers.h"
#include "framework/VopaUtilities.h"

#include <limits>

using namespace BreakPoint;

FunctionEditor::FunctionEditor (void* o, void* c, VopaEditorListener* l, VopaContainer* cont)
    : BreakPointEditor (o, c, l, cont)
{
    backgroundLight = container->getBackgroundColor().brighter (0.2f);
    backgroundDark = container->getBackgroundColor().darker (0.2f);
    opacity = container->getOpacity();
}

FunctionEditor::~FunctionEditor() = default;

//==================================================================================================
// Record access.

bool FunctionEditor::isVectorRecord()
{
    // Reading by index is the default; a view that answers false here has its points walked with
    // firstPoint and nextPoint instead, so it must override those two as well.
    return true;
}

// Null ends a walk before its first step, and the NaN time sends initOriginalLength on to search
// by index.
void* FunctionEditor::firstPoint (void*, double& time, double& value)
{
    time = value = std::numeric_limits<double>::quiet_NaN();
    return nullptr;
}

void* FunctionEditor::nextPoint (void*, void*, double& time, double& value)
{
    time = value = std::numeric_limits<double>::quiet_NaN();
    return nullptr;
}

int FunctionEditor::editedPointCount()
{
    return pointCount (object);
}

double FunctionEditor::editedPointTime (int index)
{
    double t = 0.0, v = 0.0;
    readPoint (object, index, t, v);
    return t;
}

//==================================================================================================
// Measures.

void FunctionEditor::initOriginalLength (bool lock, void* target, double* length, double* hMin)
{
    // Without points the length is 1 and not 0, so the content still has an extent.
    if (pointCount (target) <= 0)
    {
        *length = 1.0;
        *hMin = 0.0;
        return;
    }

    const ScopedRecordLock held (lock, *this, target);

    const int count = pointCount (target);
    double t = 0.0, v = 0.0;

    // Searches back from the end for a time a float holds: times 0, 500, NaN give a length of 500.
    // A result of zero or less becomes 1.
    int i = count - 1;
    readPoint (target, i, t, v);
    while (! isFinite (t) && i > 0)
        readPoint (target, --i, t, v);
    *length = isFinite (t) && t > 0.0 ? t : 1.0;

    // Searching forward by index, whatever the storage.
    if (isVectorRecord())
        readPoint (target, 0, t, v);
    else
        firstPoint (target, t, v);
    for (int j = 1; ! isFinite (t) && j < count; ++j)
        readPoint (target, j, t, v);
    const double first = isFinite (t) ? t : 0.0;


    // A forced minimum wins over the first point's time. The content never starts after zero: a
    // first time of 250 gives 0, while -100 stays -100.
    const double start = forcedHMinOn ? forcedHMin : first;
    *hMin = start > 0.0 ? 0.0 : start;
}

void FunctionEditor::init_v_range (bool lock, void* target, double* min, double* max)
{
    const ScopedRecordLock held (lock, *this, target);

    const int count = pointCount (target);
    if (count <= 0)
    {
        *min = 0.0;
        *max = 1.0;
    }
    else
    {
        // Starting from inverted infinities, the first number folded replaces both ends. A NaN
        // fails both comparisons and so is passed over.
        double low = std::numeric_limits<double>::infinity(), high = -low;
        auto fold = [&] (double v)
        {
            if (v < low)
                low = v;
            if (v > high)
                high = v;
        };

        double t = 0.0, v = 0.0;
        if (isVectorRecord())
        {
            for (int i = 0; i < count; ++i)
            {
                readPoint (target, i, t, v);
                fold (v);
            }
        }
        else
        {
            for (void* h = firstPoint (target, t, v); h != nullptr; h = nextPoint (target, h, t, v))
                fold (v);
        }

        // A flat function still needs a range with some height: values that are all 5 give 5 to 6.
        if (low == high)
            high = high + 1.0;
        *min = low;
        *max = high;
    }

}

//==================================================================================================
// Deleting, and the host's edit lists.

void FunctionEditor::deleteViewSelection()
{
    std::vector<EditorAtom> report;
    report.reserve (maxReportAtoms);
    report.push_back (EditorAtom::fromText ("delete"));
    {
        const ScopedRecordLock lock (*this, object);
        const int count = pointCount (object);
        // The selection ascends, so it is removed from its end to keep the indices still to come
        // valid. With 2 and 5 selected, removing 2 first would make 5 name the former point 6.
        for (int k = selection.size(); --k >= 0;)
        {
            const int index = selection.getUnchecked (k);
            if (index < 0 || index >= count)
                continue;
            removePoint (index);
            // The cap shortens only the report; points past it are still removed.
            if ((int) report.size() < maxReportAtoms)
                report.push_back (EditorAtom::fromInteger (index));
        }
    }
    // Cleared before objectChanged, which would otherwise check indices of points that are gone.
    selection.clear();

    objectChanged (VopaTypes::change_other);
    container->refresh();
    sendReport (report);
}

void FunctionEditor::setViewValues (int count, EditorAtom* atoms)
{
    {
        const ScopedRecordLock lock (*this, object);
        HostPointLists::forEachSet (count, atoms, pointCount (object),
                                    [this] (int index, double t, double v) { writePoint (index, t, v); });
    }
    // The host may have changed the times of selected points. Without taking them anew, the next
    // change would drop those points from the selection.
    recordSelectedTimes();
    container->refresh();
}

void FunctionEditor::deleteViewValues (int count, EditorAtom* atoms)
{
    {
        const ScopedRecordLock lock (*this, object);
        // The list is worked out once, against the count before the first removal.
        for (const int index : HostPointLists::deletions (count, atoms, pointCount (object)))
            removePoint (index);
    }
    // After removals an old index may name another point, so nothing stays selected.
    editorDeselectAll();
    container->refresh();
}

//==================================================================================================
// Settings.

void FunctionEditor::setDataOnset (int onset) { dataOnset = onset; }
int FunctionEditor::getDataOnset() { return dataOnset; }

void FunctionEditor::backgroundColorChanged()
{
    backgroundLight = backgroundColour.brighter (0.2f);
    backgroundDark = backgroundColour.darker (0.2f);
    contrastColour = juce::Colour::contrasting (backgroundColour, foregroundColour);
}

void FunctionEditor::foregroundColorChanged()
{
    contrastColour = juce::Colour::contrasting (backgroundColour, foregroundColour);
}

//==================================================================================================
// Keys.

void FunctionEditor::stepSelectionWithKey (int dx, int dy)
{
    auto along = axisDelta (dx, dy);
    if (along.y != 0)
    {
        double largest = 0.0, smallest = 0.0;
        {
            const ScopedRecordLock lock (*this, object);
            getSelectionValuePixels (&largest, &smallest);
        }
        // The step is cut so that the whole selection stops at the edge and keeps its shape: with
        // an extent of 100 and the largest at 95, a step of 10 becomes 5; with the smallest at 3,
        // -10 becomes -3.
        if (along.y < 0 && along.y + smallest < 0.0)
            along.y = -PixelConversion::toPixel (smallest);
        else if (along.y > 0 && along.y + largest > valueExtent())
            along.y = PixelConversion::toPixel (valueExtent() - largest);
    }
    const auto screen = screenDelta (along.x, along.y);
    {
        const ScopedRecordLock lock (*this, object);
        moveSelectionBy (screen.x, screen.y);
    }
    // The points' times may have moved, so the selected range and the times kept for the next
    // check are taken again.
    updateSelectionRect();
}

//==================================================================================================
// Drawing: the background picture's grids and zero line, and the value-ruler strip.

void FunctionEditor::paintEditorBackground (juce::Graphics& g)
{
    g.fillAll (isLayoutSuperposedLike() ? backgroundColour.withAlpha (0.0f) : backgroundColour);
    drawViewDomainBounds (g);
    drawDomainRulerGrid (g);
    drawRangeRulerGrid (g);
    // Drawn after the grids, so the zero line lies over them.
    g.setColour (backgroundLight.withAlpha (1.0f));
    drawLineAcrossDomain (g, valuePixel (0.0));
}

void FunctionEditor::drawZeroLine (juce::Graphics& g)
{
    PointMarkers::drawZeroLine (g, *this);
}

void FunctionEditor::getRangeValueSteps (double* step, int* labelEvery, double* subStep, int* subCount)
{
    // Uses the same scale and font height as drawRangeRulerGrid, so the steps answered match the
    // grid drawn.
    const auto scale = ValueRulerScale::forView (*this, (int) infoFont.getHeight());
    *step = scale.step;
    *labelEvery = scale.labelEvery;
    *subStep = scale.subStep;
    *subCount = scale.subCount;
}

void FunctionEditor::drawRangeRulerGrid (juce::Graphics& g)
{
    ValueRulerStrip::paintGrid (g, *this, ValueRulerScale::forView (*this, (int) infoFont.getHeight()));
}

void FunctionEditor::paintRulerStrip (juce::Graphics& g, ValueRulerStrip::Style style)
{
    // These three fields replace whatever the caller set; the rest of the style is kept.
    style.font = infoFont;
    style.text = foregroundColour;
    style.darkEdge = backgroundDark;
    ValueRulerStrip::paint (g, *this, style, pointCount (object) > 0, juce::jmin (contentMin, viewMin));
}
