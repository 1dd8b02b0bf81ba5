// BpfEditor: construction, record access, the measures of the content, shapes, settings, changes of
// the object, the host's edit lists and the keys.
#include "editors/bpf/BpfEditor.h"

#include "chrome/HostModifiers.h"
#include "editors/bpf/BreakPointShapes.h"
#include "framework/HostPointLists.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

BpfEditor* createBpfEditor (void* object, void* client, _vopa_guiInterfaceBpf* record, VopaContainer* container,
                            VopaEditorListener* listener)
{
    return new BpfEditor (object, client, record, container, listener);
}

BpfEditor::BpfEditor (void* o, void* c, _vopa_guiInterfaceBpf* record, VopaContainer* cont, VopaEditorListener* l)
    : FunctionEditor (o, c, l, cont), bpfInterface (record)
{
    // Called here because bpfInterface is now set and virtual calls already reach this class's
    // overrides, which they would not do from a base constructor.
    finishConstruction();
}

BpfEditor::~BpfEditor() = default;

//==================================================================================================
// Record access.

int BpfEditor::pointCount (void* target)
{
    // A record that cannot tell its size counts as empty, so getBpfMinMaxMeanValues then answers
    // zeros.
    if (bpfInterface == nullptr || bpfInterface->getSize == nullptr)
        return 0;
    return bpfInterface->getSize (target, client);
}

void BpfEditor::readPoint (void* target, int index, double& time, double& value)
{
    // Preset to NaN so that a record without getPoint yields a recognisable non-value instead of
    // whatever the caller's variables held before.
    time = value = std::numeric_limits<double>::quiet_NaN();
    if (bpfInterface != nullptr && bpfInterface->getPoint != nullptr)
        bpfInterface->getPoint (target, client, dataOnset, index, &time, &value);
}

bool BpfEditor::isVectorRecord()
{
    // Without the callback the object is taken not to be a vector.
    return bpfInterface != nullptr && bpfInterface->isVector != nullptr && bpfInterface->isVector() != 0;
}

void* BpfEditor::firstPoint (void* target, double& time, double& value)
{
    time = value = std::numeric_limits<double>::quiet_NaN();
    if (bpfInterface == nullptr || bpfInterface->getFirstPoint == nullptr)
        return nullptr;
    return bpfInterface->getFirstPoint (target, client, dataOnset, &time, &value);
}

void* BpfEditor::nextPoint (void* target, void* handle, double& time, double& value)
{
    time = value = std::numeric_limits<double>::quiet_NaN();
    // A null handle ends the walk, so the result of one call can be passed straight to the next;
    // time and value are NaN by then.
    if (bpfInterface == nullptr || bpfInterface->getNextPoint == nullptr || handle == nullptr)
        return nullptr;
    return bpfInterface->getNextPoint (target, client, dataOnset, handle, &time, &value);
}

_vopa_guiInterface* BpfEditor::getInterface()
{
    return bpfInterface != nullptr ? &bpfInterface->header : nullptr;
}

//==================================================================================================
// Measures.

void BpfEditor::getBpfMinMaxMeanValues (void* target, int start, int count, double* min, double* max, double* mean)
{
    const int size = pointCount (target);
    *min = *max = *mean = 0.0;
    // An empty or outside range leaves the three zeros in place.
    if (count <= 0 || start < 0 || start >= size)
        return;

    // Cut at the last point: with 10 points, start 7 and count 5 cover points 7 to 9, and the mean
    // is divided by 3, not 5.
    const int end = juce::jmin (size, start + count);
    double t = 0.0, v = 0.0, sum = 0.0;
    // The first point seeds both extremes, since starting from 0 would give a wrong minimum for
    // all-positive values. If it is NaN, both stay NaN because the comparisons below are then
    // false; a later NaN changes only the mean.
    readPoint (target, start, t, v);
    *min = *max = v;
    for (int i = start; i < end; ++i)
    {
        readPoint (target, i, t, v);
        if (v < *min)
            *min = v;
        if (v > *max)
            *max = v;
        sum += v;
    }
    *mean = sum / (end - start);
}

//==================================================================================================
// Shapes and settings.

bool BpfEditor::setShape (juce::String name)
{
    return BreakPointShapes::set (shape, name);
}

juce::String BpfEditor::getShape()
{
    return BreakPointShapes::toWord (shape);
}

void BpfEditor::setPointDiameter (int diameter)
{
    // Diameters of 1, 0 or less all become 1, so the dots never get a zero or negative size.
    bpfPointDiameter = diameter > 1 ? diameter : 1.0;
}

juce::String BpfEditor::getConfigAsString()
{
    auto text = "interface bpf, " + getBasicConfigAsString();
    // Shape and thickness are written only when they differ from the defaults; a thickness of 2
    // adds ", thickness 2".
    if (shape != shapeBpf)
        text << ", shape " << getShape();
    if (lineThickness != 1)
        text << ", thickness " << lineThickness;
    return text;
}

void BpfEditor::replaceObject (void* newObject, _vopa_guiInterface* record)
{
    object = newObject;
    // The cast needs record to be the header of a bpf record, the same pointer that getInterface
    // hands out; any other kind would be misread.
    bpfInterface = reinterpret_cast<_vopa_guiInterfaceBpf*> (record);
    // Runs after both object and bpfInterface are replaced, so that the length is taken from the
    // new pair. The qualified name calls the VopaEditor version even where a subclass overrides
    // it.
    VopaEditor::initOriginalLength (true);
    objectChanged (VopaTypes::change_other);
}


//==================================================================================================
// The host's edit lists: applied under the lock, without a report.

void BpfEditor::addViewValues (int count, EditorAtom* atoms)
{
    {
        // The inner block ends the lock's life before the selected times are recorded and the
        // container is refreshed.
        const ScopedRecordLock lock (*this, object);
        HostPointLists::forEachAdd (count, atoms, [this] (double t, double v)
                                    { bpfInterface->addPoint (object, client, dataOnset, t, v); });
    }
    recordSelectedTimes();
    container->refresh();
}

void BpfEditor::writePoint (int index, double time, double value)
{
    bpfInterface->setPoint (object, client, dataOnset, index, time, value);
}

void BpfEditor::removePoint (int index)
{
    bpfInterface->removePoints (object, client, index, 1);
}

//==================================================================================================
// Keys.

void BpfEditor::getSelectionValuePixels (double* largest, double* smallest)
{
    bpfGetMinMaxValuePixInSelection (largest, smallest);
}

// Takes no lock itself: bpfMoveSelection expects the record to be locked already.
void BpfEditor::moveSelectionBy (int dx, int dy)
{
    bpfMoveSelection (dx, dy);
}

// Handles deletion and the arrows here and leaves other keys to pointClipboardKeyPressed. With
// Command the arrows move the selected points; without it, left and right walk the selection
// through neighbouring points, which Shift extends instead of replacing.
bool BpfEditor::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    const bool command = HostModifiers::anyHeld (mods, HostModifiers::command);
    const bool shift = HostModifiers::anyHeld (mods, HostModifiers::shift);
    const bool alt = HostModifiers::anyHeld (mods, HostModifiers::alt);
    const int code = key.getKeyCode();

    if (code == juce::KeyPress::deleteKey || code == juce::KeyPress::backspaceKey)
    {
        // The key counts as handled even when nothing is selected; the arrows below do the same.
        if (! selection.isEmpty())
            deleteViewSelection();
        return true;
    }

    const bool left = code == juce::KeyPress::leftKey, right = code == juce::KeyPress::rightKey;
    const bool up = code == juce::KeyPress::upKey, down = code == juce::KeyPress::downKey;
    if (left || right || up || down)
    {
        if (selection.isEmpty())
            return true;

        // The steps are screen pixels, and y grows downwards: Command, Shift and up give dx 0 and
        // dy -5.
        const int stepSize = shift ? 5 : 1;
        const int dx = left ? -stepSize : (right ? stepSize : 0);
        const int dy = up ? -stepSize : (down ? stepSize : 0);

        if (command)
        {
            // The move's time bounds hold it along the domain axis.
            stepSelectionWithKey (dx, dy);
        }
        else if (left)
        {
            // Read before editorDeselectAll, which would take the index away. From a first index
            // of 3, left selects point 2 alone, while Shift and left add point 2 to the selection.
            const int first = selection.getFirst();
            if (! shift)
            {
                editorDeselectAll();
                // At index 0 there is no earlier point, so point 0 is selected again and the
                // selection does not become empty.
                bpfSelectPoint (first > 0 ? first - 1 : 0);
            }
            else if (first > 0)
            {
                bpfSelectPoint (first - 1);
            }
        }
        else if (right)
        {
            const int last = selection.getLast();
            const int count = pointCount (object);
            if (! shift)
            {
                editorDeselectAll();
                // Held at the last point: with 10 points and a last index of 9, the smaller of 10
                // and 9 keeps point 9 selected.
                bpfSelectPoint (juce::jmin (last + 1, count - 1));
            }
            else if (last < count - 1)
            {
                bpfSelectPoint (last + 1);
            }
        }
        // Up and down without Command reach this point with the selection unchanged, and still
        // count as handled.
        parentChainRefresh (false);
        return true;
    }

    // The answer of the clipboard handler becomes the answer for the key.
    return pointClipboardKeyPressed (code, command, shift, alt);
}
