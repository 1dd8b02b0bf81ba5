/*
 * Builds a panel around a second editor of the markers object the first time it is asked for, then
 * keeps it, so that hiding only detaches it from the view. Selections pass both ways through
 * listener lists that the panel joins when built and leaves when destroyed. A value edited in the
 * inspector's table goes out as a report under the markers view's index. Neither hiding the panel
 * nor storing a new relative size in a drag lays the view out, so the bar's handlers call
 * resized() afterwards.
 */
#include "editors/events/MarkersInspector.h"

#include "chrome/EditorInnerBar.h"
#include "framework/EditorReport.h"

//==================================================================================================
// The markers view's side.

MarkersEditor::MarkersInspector* MarkersEditor::getMarkersInspector()
{
    // A failed attempt leaves the pointer null, so the next call tries again and callers must test
    // the result.
    if (markersInspector == nullptr)
    {
        _vopa_guiInterface* record = nullptr;
        {
            // The inner scope releases the record's lock before the editor is built; only the
            // question to the record runs under it.
            ScopedRecordLock lock (*this, object);
            record = markersInterface->getInspectorInterface (object, client);
        }
        if (record != nullptr)
            markersInspector.reset (createMarkersInspector (object, client, record));
    }
    return markersInspector.get();
}

// The caller owns the returned panel, and the panel owns the editor made here. Null when the
// container makes no editor.
MarkersEditor::MarkersInspector* MarkersEditor::createMarkersInspector (void* inspectedObject, void* inspectedClient,
                                                                        _vopa_guiInterface* record)
{
    auto* editor = container->createEditor (inspectedObject, inspectedClient, record);
    if (editor == nullptr)
        return nullptr;

    editor->setTypeName ("inspector");
    editor->setParentEditor (this);
    editor->setToolbarVisible (VopaTypes::toolbar_invisible);
    editor->setBackgroundColor (juce::Colour (240, 240, 240));
    editor->setHeaderFontStyle (juce::Font::bold);
    editor->setGridColor (juce::Colour (228, 228, 228));
    return new MarkersInspector (editor, this);
}

void MarkersEditor::setInspectorVisible (bool shouldBeVisible)
{
    // This test also protects the hiding branch, which uses markersInspector unchecked: the flag
    // turns true only once a panel exists.
    if (shouldBeVisible == inspectorVisible)
        return;

    if (shouldBeVisible)
    {
        auto* panel = getMarkersInspector();
        if (panel == nullptr)
            return;
        inspectorVisible = true;
        addAndMakeVisible (panel);
        // A selection made before the panel was built never reached its editor, so it is copied at
        // each showing.
        panel->inspectorEditor->setSelection (getSelection(), false);
    }
    else
    {
        inspectorVisible = false;
        markersInspector->setVisible (false);
        removeChildComponent (markersInspector.get());
    }
}

void MarkersEditor::setInspectorRelativeSize (double relativeSize)
{
    inspectorRelativeSize = relativeSize;
    resized();
}

void MarkersEditor::showInspector()
{
    setInspectorVisible (true);
    resized();
}

void MarkersEditor::reportInnerCell (int row, int, const juce::String& columnName, const EditorAtom& value)
{
    // The inspector's table names its columns as the markers' fields are named: a write goes out in
    // the form that writes the same field through this view, so that the report, sent to this view,
    // writes what was stored. A column that no form of this view writes is not reported.
    const bool isTime = columnName == "time";
    const int field = isTime || columnName == "-" ? -1 : getParameterColumnNames().indexOf (columnName);
    // The time column has no parameter index and skips this test. For the others, field < 0 must
    // be tested first, as it would index the array.
    if (! isTime && (field < 0 || getParameterColumnIndexes()[field] < 0))
        return;
    const bool label = field == defaultColumnNames.indexOf ("label");
    if (label ? value.type != EditorAtom::type_text : ! value.isNumber())
        return;
    // The position among the shown names also indexes defaultColumnNames, so both lists must keep
    // one order. Time 250 in row 3 goes out as "set" with the group 3 250; other columns add their
    // default name after "set".
    EditorReport report = isTime ? EditorReport { "set" } : EditorReport { "set", defaultColumnNames[field].toRawUTF8() };
    report.addGroup ({ EditorAtom::fromInteger (row), value });
    report.send (listener, viewIndex());
}

//==================================================================================================
// The panel.

MarkersEditor::MarkersInspector::MarkersInspector (VopaEditor* editor, MarkersEditor* markers)
    : markersEditor (markers), inspectorEditor (editor)
{
    addAndMakeVisible (inspectorEditor.get());
    inspectorToolbar = std::make_unique<InspectorToolbar> (this);
    addAndMakeVisible (inspectorToolbar.get());
    inspectorEditor->addSelectionListener (markersEditor);
    markersEditor->selectionListeners.addIfNotAlreadyThere (this);
}

// Both listener entries go before the editor does, so no list keeps a dangling pointer. The
// markers view's list must still exist here.
MarkersEditor::MarkersInspector::~MarkersInspector()
{
    removeChildComponent (inspectorEditor.get());
    removeChildComponent (inspectorToolbar.get());
    inspectorEditor->removeSelectionListener (markersEditor);
    markersEditor->selectionListeners.removeFirstMatchingValue (this);
    inspectorToolbar.reset();
    inspectorEditor.reset();
}

void MarkersEditor::MarkersInspector::resized()
{
    inspectorToolbar->setBounds (0, 0, getWidth(), barHeight);
    inspectorEditor->setBounds (0, barHeight, getWidth(), getHeight() - barHeight);
}

void MarkersEditor::MarkersInspector::selectionByIndexChanged (int, juce::Array<int> indexes)
{
    inspectorEditor->setSelection (indexes, false);
}

void MarkersEditor::MarkersInspector::selectionByEventChanged (int, juce::Array<void*>) {}

//==================================================================================================
// The bar.

MarkersEditor::MarkersInspector::InspectorToolbar::InspectorToolbar (MarkersInspector* panel) : inspector (panel) {}

void MarkersEditor::MarkersInspector::InspectorToolbar::paint (juce::Graphics& g)
{
    paintRaisedBar (g, getWidth(), getHeight());
}

void MarkersEditor::MarkersInspector::InspectorToolbar::mouseDown (const juce::MouseEvent& e)
{
    pressY = e.y;
}

void MarkersEditor::MarkersInspector::InspectorToolbar::mouseDrag (const juce::MouseEvent& e)
{
    auto* markers = inspector->markersEditor;
    const int viewHeight = markers->getHeight();
    if (viewHeight <= 0)
        return;
    // The panel's top edge follows the pointer, between the view's top and the bar's own height.
    const int wanted = viewHeight + pressY - inspector->getY() - e.y;
    // In a view 200 high with the panel at y 150, a press at 3 dragged to -17 wants 200 + 3 - 150
    // + 17 = 70: the pointer rose 20 pixels and the height grew from 50 to 70, stored as 0.35.
    const int height = wanted < barHeight ? barHeight : juce::jmin (wanted, viewHeight);
    markers->inspectorRelativeSize = (double) height / viewHeight;
    markers->resized();
    markers->repaint();
}

void MarkersEditor::MarkersInspector::InspectorToolbar::mouseUp (const juce::MouseEvent&)
{
    pressY = 0;
}

void MarkersEditor::MarkersInspector::InspectorToolbar::mouseDoubleClick (const juce::MouseEvent&)
{
    auto* markers = inspector->markersEditor;
    if (markers->inspectorVisible)
        markers->setInspectorVisible (false);
    markers->resized();
}
