// The inspector panel of a markers view: how its editor is made and set up, where the panel and its
// bar lie, the bar's drags and double click, and the selections kept in step both ways.
#include "MarkersTestFixture.h"
#include "kit/ViewStateSeam.h"

using namespace markerstest;

namespace
{
class MarkersInspector : public MarkersTest
{
protected:
    MarkersEditor::MarkersInspector& shown()
    {
        editor->setSelection ({ 0 }, false);
        editor->keyPressed (key (juce::KeyPress::spaceKey));
        return *editor->markersInspector;
    }

    MarkersEditor::MarkersInspector::InspectorToolbar& bar() { return *editor->markersInspector->inspectorToolbar; }
};

INSTANTIATE_TEST_SUITE_P (Storage, MarkersInspector, ::testing::Bool(), storageName);

TEST_P (MarkersInspector, TheInspectorsEditorIsMadeByTheContainerAndSetUp)
{
    add ({ 1.0 });
    auto& view = makeEditor (1000, 200);
    auto* panel = view.getMarkersInspector();
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (view.getMarkersInspector(), panel); // made once
    auto* inner = container.made;
    EXPECT_EQ (panel->inspectorEditor.get(), inner);
    EXPECT_EQ (inner->record, inspectorRecord());
    EXPECT_EQ (inner->getTypeName(), "inspector");
    EXPECT_EQ (inner->getParentEditor(), &view);
    EXPECT_EQ (inner->toolbar, (int) VopaTypes::toolbar_invisible);
    EXPECT_EQ (inner->getBackgroundColour(), juce::Colour (240, 240, 240));
    EXPECT_EQ (inner->headerStyle, (int) juce::Font::bold);
    EXPECT_EQ (inner->grid, juce::Colour (228, 228, 228));
    EXPECT_FALSE (view.inspectorVisible); // made, not shown
    const auto& toolbar = *panel->inspectorToolbar;
    EXPECT_TRUE (juce::String (typeid (toolbar).name()).contains ("InspectorToolbar"));
}

TEST_P (MarkersInspector, WithoutATableViewThereIsNoPanel)
{
    add ({ 1.0 });
    container.makesEditors = false;
    auto& view = makeEditor (1000, 200);
    view.setSelection ({ 0 }, false);
    view.keyPressed (key (juce::KeyPress::spaceKey));
    EXPECT_EQ (view.markersInspector, nullptr);
    EXPECT_FALSE (view.inspectorVisible);

    record.getInspectorInterface = [] (void*, void*) -> _vopa_guiInterface* { return nullptr; };
    container.makesEditors = true;
    view.doubleClick (100, 50, false, false);
    EXPECT_EQ (selection(), std::vector<int> { 0 });
    EXPECT_FALSE (view.inspectorVisible);
    EXPECT_EQ (container.made, nullptr);
}

TEST_P (MarkersInspector, ThePanelTakesTheLowerHalfUnderItsBar)
{
    add ({ 1.0 });
    makeEditor (1000, 200);
    auto& panel = shown();
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 100, 1000, 100));
    EXPECT_EQ (bar().getBounds(), juce::Rectangle<int> (0, 0, 1000, 8));
    EXPECT_EQ (panel.inspectorEditor->getBounds(), juce::Rectangle<int> (0, 8, 1000, 92));

    // The bar's raised bevel inside a dark frame, at chosen pixels of the whole view.
    const auto image = picture();
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (500, 100), juce::Colours::lightgrey));
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (500, 101), juce::Colours::darkgrey));
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (500, 102), juce::Colours::lightgrey.brighter (0.3f)));
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (500, 105), juce::Colours::lightgrey.darker (0.3f)));
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (997, 104), juce::Colours::lightgrey.darker (0.3f)));
}

TEST_P (MarkersInspector, DraggingTheBarResizesThePanelWithinTheView)
{
    add ({ 1.0 });
    auto& view = makeEditor (1000, 200);
    auto& panel = shown();
    struct Case
    {
        int to; // the pointer's y in the bar, pressed at 3; each drag starts where the last left the panel
        int height;
    };
    for (const auto& c : std::vector<Case> { { -47, 150 }, { -297, 200 }, { 253, 8 }, { -39, 50 } })
    {
        bar().mouseDown (testkit::mouseEvent (bar(), { 500, 3 }, { 500, 3 }));
        bar().mouseDrag (testkit::mouseEvent (bar(), { 500, c.to }, { 500, 3 }));
        bar().mouseUp (testkit::mouseEvent (bar(), { 500, c.to }, { 500, 3 }));
        EXPECT_EQ (panel.getHeight(), c.height) << c.to;
        EXPECT_EQ (panel.getBottom(), 200);
        EXPECT_EQ (bar().pressY, 0);
    }
    EXPECT_DOUBLE_EQ (view.inspectorRelativeSize, 0.25);
}

TEST_P (MarkersInspector, DoubleClickingTheBarHidesThePanelAndSpaceShowsItAsItWas)
{
    add ({ 1.0 });
    auto& view = makeEditor (1000, 200);
    auto& panel = shown();
    view.setInspectorRelativeSize (0.75);
    bar().mouseDoubleClick (testkit::mouseEvent (bar(), { 10, 3 }, { 10, 3 }, 0, 2));
    EXPECT_FALSE (view.inspectorVisible);
    EXPECT_FALSE (panel.isVisible());
    view.keyPressed (key (juce::KeyPress::spaceKey));
    EXPECT_TRUE (panel.isVisible());
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 50, 1000, 150));

    view.reset();
    EXPECT_FALSE (view.inspectorVisible);
    EXPECT_EQ (view.markersInspector.get(), &panel); // hidden, kept
}

TEST_P (MarkersInspector, SelectionsFollowEachOther)
{
    add ({ 1.0, 2.0, 3.0, 4.0, 5.0 });
    auto& view = makeEditor (1000, 200);
    auto& panel = shown();
    auto* table = container.made;
    EXPECT_EQ (table->selection, juce::Array<int> { 0 }); // handed over when shown

    view.setSelection ({}, false);
    view.startDragging (300, 20, 0, 0, false, false);
    view.endMovingSelection();
    view.startDragging (500, 20, 0, 0, true, false);
    view.endMovingSelection();
    // Rows go over as rows; a list view tells its selection by event, which the table does not take.
    if (rows())
        EXPECT_EQ (table->selection, (juce::Array<int> { 2, 4 }));
    else
        EXPECT_EQ (table->selection, juce::Array<int> { 0 });

    table->selectRows ({ 1 });
    EXPECT_EQ (selection(), std::vector<int> { 1 });
    EXPECT_TRUE (testkit::tellsSelectionsTo (view, &panel));
    EXPECT_TRUE (testkit::tellsSelectionsTo (*table, &view));

    view.objectChanged (VopaTypes::change_add);
    EXPECT_EQ (table->changes, juce::Array<int> { (int) VopaTypes::change_add });

    editor.reset(); // the panel goes with the view and detaches itself first
}
} // namespace
