// ScatterplotEditor: the factory, construction and destruction, the answers to a replaced object and
// to changed data, the configuration text and the linked view.
#include "editors/scatterplot/ScatterplotEditor.h"

#include "editors/scatterplot/ScatterplotDrawingTimer.h"
#include "framework/TextBytes.h"

ScatterplotEditor* createScatterplotEditor (void* object, void* client, _vopa_guiInterfaceScatterplot* record,
                                            VopaContainer* container, VopaEditorListener* listener)
{
    return new ScatterplotEditor (object, client, record, container, listener);
}

ScatterplotEditor::ScatterplotEditor (void* o, void* c, _vopa_guiInterfaceScatterplot* record, VopaContainer* cont,
                                      VopaEditorListener* l)
    : VopaEditor (o, c, l, cont), scatterplotInterface (record)
{
    brighterBackgroundColor = container->getBackgroundColor().brighter (0.2f);
    darkerBackgroundColor = container->getBackgroundColor().darker (0.2f);
    opacity = container->getOpacity();

    init_column_indexes (false);
    VopaEditor::initOriginalLength (false);
    VopaEditor::init_v_range (false, VopaTypes::autobounds_minmax);

    parameters.defaultEdgeColour = parameters.defaultFillColour = foregroundColour;
    parameters.defaultLabelColour = parameters.defaultConnectionColour = foregroundColour;

    if (auto* tool = container->getCurrentToolListener())
        addMouseListener (tool, false);

    typeName = viewName = TextBytes::text (record != nullptr && record->header.name != nullptr ? record->header.name : "");
    rebuildModel();
}

ScatterplotEditor::~ScatterplotEditor()
{
    // No tick may run on a half-destroyed editor: the stop waits for one under way.
    drawingTimer.reset();
    selectedNodes.clear();
    selectedConnections.clear();
    bufferModels.clear();
    own.clear();
}

_vopa_guiInterface* ScatterplotEditor::getInterface()
{
    return scatterplotInterface != nullptr ? &scatterplotInterface->header : nullptr;
}

void ScatterplotEditor::replaceObject (void* newObject, _vopa_guiInterface* record)
{
    // The rows of the object replaced are read no more: it may go once this returns.
    modelRead.cancel();
    object = newObject;
    scatterplotInterface = reinterpret_cast<_vopa_guiInterfaceScatterplot*> (record);
    forgetExtents();
    initParametersBounds (true);
    VopaEditor::initOriginalLength (true);
    objectChanged (VopaTypes::change_other);
    showValuesWhole();
}

void ScatterplotEditor::showValuesWhole()
{
    // Shown whole, as a new object is; bounds the view was given stay.
    if (! valueBoundsGiven && autoBoundsMode == VopaTypes::autobounds_off)
        init_v_range (true, VopaTypes::autobounds_minmax);
}

void ScatterplotEditor::objectChanged (VopaTypes::change_type)
{
    forgetExtents();
    pictures.backgroundDirty = true;
    init_column_indexes (true);
    updateParametersDisplayRange();
    init_v_range (true, autoBoundsMode);
    rebuildModel();
    if (! noRepaint)
        repaint();
}

void ScatterplotEditor::sizeChanged()
{
    // The model holds data, not pixels: only the extents (which points of pixel sizes widen at the
    // view's scale) are measured again, and the picture is drawn at the new size. A box tells its
    // views once its size has settled, often at the size their picture already has: a picture of
    // this size, domain and bounds, which nothing has marked since, stays as it is.
    init_v_range (true, autoBoundsMode);
    if (hasPicture() && ! pictures.backgroundDirty && ! pictures.layoutChanged
        && pictureFrame == currentFrame())
        return;
    pictures.backgroundDirty = true;
    if (! noRepaint)
        repaint();
}

void ScatterplotEditor::redrawUnchanged()
{
    // Only the object's own changes are heard: shown buffers are read again whatever was heard.
    const auto before = modelInputs();
    forgetExtents();
    pictures.backgroundDirty = true;
    init_column_indexes (true);
    updateParametersDisplayRange();
    init_v_range (true, autoBoundsMode);
    if (allBuffersVisible || before.front() != 0.0 || modelInputs() != before)
        rebuildModel();
    if (! noRepaint)
        repaint();
}

void ScatterplotEditor::rowsWritten (int first, int last)
{
    forgetExtents();
    // Where the kept points' layer shows the rows as they were, only their places are drawn again.
    const bool keptShown = keptPointsShowRows (first, last);
    if (! readRowsAgain (first, last))
    {
        objectChanged (VopaTypes::change_other);
        return;
    }
    if (keptShown && redrawRowsInKeptPoints (first, last))
        showKeptPoints();
}

void ScatterplotEditor::objectChanged (VopaTypes::change_type change, int, int)
{
    objectChanged (change);
}

juce::String ScatterplotEditor::getConfigAsString()
{
    auto text = "interface scatterplot, " + getBasicConfigAsString();
    if (! parameters.columnNamesAreDefault())
        text << ", paramcols " << parameters.columnNamesAsText();
    if (linkedViewName.isNotEmpty())
        text << ", linkedviewid " << linkedViewName;
    else if (linkedViewIndex >= 0)
        text << ", linkedviewid " << linkedViewIndex;
    return text;
}

void ScatterplotEditor::setLinkedViewName (juce::String name)
{
    const int before = linkedViewIndex;
    linkedViewName = name;
    if (name.isEmpty())
        return;
    {
        const ScopedRecordLock lock (*this, object);
        linkedViewIndex = scatterplotInterface->getLinkedViewIndex (object, client, name.toRawUTF8());
    }
    if (linkedViewIndex != before)
    {
        init_column_indexes (true);
        buildScatterplotModel();
    }
}

void ScatterplotEditor::setLinkedViewIndex (int index)
{
    if (index == linkedViewIndex)
        return;
    linkedViewIndex = index;
    init_column_indexes (true);
    buildScatterplotModel();
}

const ScatterplotEditor::PointList* ScatterplotEditor::getBufferPoints (void* buffer) const
{
    const auto found = bufferModels.find (buffer);
    return found != bufferModels.end() ? found->second.get() : nullptr;
}

bool ScatterplotEditor::isDrawingTimerRunning() const
{
    return drawingTimer != nullptr && drawingTimer->isTimerRunning();
}

void ScatterplotEditor::repaintChain()
{
    parentChainRefresh (false);
}

void ScatterplotEditor::repaintSelection()
{
    if (container != nullptr)
        container->refresh();
}
