// A markers view made by the editor container from the stand-in's records (rows for a sequence of
// markers, events for a track's markers), laid out and painted with the container's domain, and
// edited with its report reaching the container's listener.
#include "MarkersTestFixture.h"

#include "container/EditorContainer.h"

using namespace markerstest;

namespace
{
qor_object* make (const char* className, std::vector<t_atom> atoms)
{
    qor_object* o = qor_object_create (qor_class_get_by_name (gensym (className)), (long) atoms.size(), atoms.data());
    qor_object_retain (o);
    return o;
}

t_atom symbolAtom (const char* s)
{
    t_atom a;
    atom_setsym (&a, gensym (s));
    return a;
}

t_atom floatAtom (double v)
{
    t_atom a;
    atom_setfloat (&a, v);
    return a;
}

TEST (MarkersInContainer, TheContainerMakesAndShowsMarkersViews)
{
    zyllib_init();
    // The data outlives the container and its views.
    qor_object* sequence = make ("sequence", { symbolAtom ("marker"), floatAtom (200.0), floatAtom (800.0) });
    qor_object* track = make ("track", {});
    auto* listRecord = static_cast<_vopaGuiInterfaceMarkers*> (qor_class_gui_interface_get (track_class, gensym ("markers")));
    int index = 0;
    listRecord->addMarker (track, nullptr, "", &index, 0, 1, 2, 3, 4, 400.0, 0, 0, -1, -1);
    {
        ReportingListener listener;
        EditorContainer container (&listener);
        container.setSize (500, 300);

        auto* rowsView = dynamic_cast<MarkersEditor*> (container.createEditor (
            sequence, nullptr, (_vopa_guiInterface*) qor_class_gui_interface_get (sequence_class, gensym ("markers"))));
        auto* listView = dynamic_cast<MarkersEditor*> (container.createEditor (track, nullptr, &listRecord->header));
        ASSERT_NE (rowsView, nullptr);
        ASSERT_NE (listView, nullptr);
        EXPECT_TRUE (rowsView->isRows());
        EXPECT_FALSE (listView->isRows());
        container.createMultiEditor ({ rowsView, listView });

        // The domain takes the longer data: the last marker at 800 lies at the right end of the view.
        EXPECT_EQ (rowsView->getContentLength(), 800.0);
        const auto image = testkit::paintToImage (container, juce::Colours::white);
        const auto area = container.getLocalArea (rowsView, rowsView->getLocalBounds());
        const int x = area.getX() + rowsView->pixelOf (200.0);
        const int y = area.getCentreY();
        EXPECT_LT (image.getPixelAt (x, y).getPerceivedBrightness(), 0.4f);
        EXPECT_GT (image.getPixelAt (x + 3, y).getPerceivedBrightness(), 0.8f);

        // An edit reaches the container's listener with the view's index.
        listView->setSelection ({ 0 }, false);
        ASSERT_TRUE (listView->keyPressed (key (juce::KeyPress::deleteKey)));
        EXPECT_EQ (listener.reports, std::vector<std::string> { "delete 0" });
        EXPECT_EQ (listener.lastView, container.getIndexOfView (listView));
        EXPECT_EQ (listRecord->getSize (track, nullptr), 0);
    }
    qor_object_release (track);
    qor_object_release (sequence);
}
TEST (MarkersInContainer, TheEditToolMovesTwoSelectedMarkersWithOneReport)
{
    zyllib_init();
    qor_object* sequence = make ("sequence", { symbolAtom ("marker"), floatAtom (100.0), floatAtom (200.0),
                                               floatAtom (300.0), floatAtom (400.0) });
    auto* record = static_cast<_vopaGuiInterfaceMarkers*> (qor_class_gui_interface_get (sequence_class, gensym ("markers")));
    {
        ReportingListener listener;
        EditorContainer container (&listener);
        container.setSize (400, 200);
        auto* view = dynamic_cast<MarkersEditor*> (container.createEditor (sequence, nullptr, &record->header));
        ASSERT_NE (view, nullptr);
        container.createMultiEditor ({ view });
        view->setSelection ({ 1, 2 }, false);

        // A press on a selected marker keeps the selection; the drag only records its offset; the
        // release writes both markers and sends one report, later markers first.
        const auto area = container.getLocalArea (view, view->getLocalBounds());
        const int x = area.getX() + view->pixelOf (200.0), y = area.getCentreY();
        const double later = 300.0 + view->domainDistance (10), earlier = 200.0 + view->domainDistance (10);
        EXPECT_EQ (container.setMouseDown (x, y, juce::ModifierKeys()), 2);
        EXPECT_TRUE (view->isMovingSelection());
        container.setMouseDrag (x + 4, y, juce::ModifierKeys());
        container.setMouseDrag (x + 10, y, juce::ModifierKeys());
        EXPECT_EQ (record->getMarkerTime (sequence, nullptr, 1), 200.0);
        EXPECT_TRUE (listener.reports.empty());
        container.setMouseUp (x + 10, y, juce::ModifierKeys());

        EXPECT_FALSE (view->isMovingSelection());
        EXPECT_EQ (record->getMarkerTime (sequence, nullptr, 1), earlier);
        EXPECT_EQ (record->getMarkerTime (sequence, nullptr, 2), later);
        ASSERT_EQ (listener.reports.size(), 1u);
        EXPECT_EQ (listener.reports[0], "set 2 " + number (later).toStdString() + " 1 " + number (earlier).toStdString());
        EXPECT_EQ (view->getSelection(), (juce::Array<int> { 2, 1 }));
    }
    qor_object_release (sequence);
}
} // namespace
