// The markers view's model: construction from the object's configuration, the columns, the data
// length, the configuration text, the shape and highlight settings, and the hit tests of both
// storages.
#include "MarkersTestFixture.h"

using namespace markerstest;

namespace
{
// The empty subclass gives these tests a suite name of their own, to be instantiated for both
// storages apart from the other suites. Most tests fill the object, make a view and compare what
// the view says about it with values worked out from the fixture's 100 pixels a unit.
class MarkersModel : public MarkersTest
{
};

INSTANTIATE_TEST_SUITE_P (Storage, MarkersModel, ::testing::Bool(), storageName);

TEST_P (MarkersModel, AViewStartsFromTheObjectsConfiguration)
{
    auto& plain = makeEditor();
    EXPECT_EQ (plain.getShape(), "slight");
    EXPECT_EQ (plain.getTypeName(), "markers");
    EXPECT_EQ (plain.getParameterColumnIndexes(), (juce::Array<int> { 0, 1, 2, 3, 4 }));
    EXPECT_EQ (plain.getConfigAsString(), "interface markers, " + plain.getBasicConfigAsString());

    // The configuration is written to the object before the view is made, because construction is
    // when the view reads it.
    qor_object_set_config_string (sequence, "shape solid, paramcols duration - cue");
    // makeEditor replaces the fixture's editor, so the reference plain is dangling from here on.
    auto& configured = makeEditor();
    EXPECT_EQ (configured.getShape(), "solid");
    EXPECT_EQ (configured.getParameterColumnNames(), (juce::StringArray { "duration", "-", "cue", "-", "label" }));
    EXPECT_EQ (configured.getParameterColumnIndexes(), (juce::Array<int> { 0, 0, 2, -1, 4 }));
    // The text written back covers all five columns, although the configuration named only three.
    EXPECT_TRUE (configured.getConfigAsString().endsWith (", paramcols duration - cue - label, shape solid"));

    // A text that looks like a format is only ever read as items.
    qor_object_set_config_string (sequence, "%s%n%s, shape %n");
    EXPECT_EQ (makeEditor().getShape(), "slight");
}

TEST_P (MarkersModel, LengthAndStartFollowTheMarkers)
{
    struct Case
    {
        std::vector<Marker> markers;
        double length, start;
    };
    // The length is the latest end measured from 0, not the distance between first and last: a
    // marker at 4 lasting 2 gives 6 even when another lies at -3. The start is 0 unless a marker
    // lies before it.
    const std::vector<Case> cases = {
        { {}, 1.0, 0.0 },
        { { { 2.5 } }, 2.5, 0.0 },
        { { { -3.0 }, { 4.0, 2.0 } }, 6.0, -3.0 },
        { { { -2.0 } }, 1.0, -2.0 }, // an end before 0: the domain keeps a length of 1
    };
    for (const auto& c : cases)
    {
        standIn().header.lock (sequence, nullptr, 0);
        while (record.getSize (sequence, nullptr) > 0)
            standIn().removeMarker (sequence, nullptr, nullptr, 0);
        standIn().header.unlock (sequence, nullptr);
        for (const auto& m : c.markers)
            add (m);
        auto& view = makeEditor();
        EXPECT_EQ (view.getContentLength(), c.length);
        EXPECT_EQ (view.getContentHMin(), c.start);
    }
}

TEST_P (MarkersModel, ColumnsByNameOrByNumber)
{
    auto& view = makeEditor();
    // The name "-" takes its column from the number beside it, so the first entry becomes 4. The
    // entries after it, with neither name nor number, become -1, except the last, which stays at
    // 4.
    view.setParameterColumnNames ({ "-" }, { 4 });
    EXPECT_EQ (view.getParameterColumnIndexes(), (juce::Array<int> { 4, -1, -1, -1, 4 }));
    EXPECT_EQ (view.getParameterColumnNamesAsString(), "- - - - label");
    EXPECT_TRUE (view.getConfigAsString().contains (", paramcols - - - - label"));

    view.setParameterColumn ("cue", 99, {}); // past the columns: the last one
    EXPECT_EQ (view.cueColumn, 4);
    view.setParameterColumn ("offset", -1, "offset");
    EXPECT_EQ (view.offsetColumn, 1);
    // This word is no parameter, so the call changes no column.
    view.setParameterColumn ("nothing", 2, {});
    EXPECT_EQ (view.getParameterColumnNames(), (juce::StringArray { "-", "offset", "-", "-", "label" }));
}

TEST_P (MarkersModel, ShapeFontAndConfigurationText)
{
    auto& view = makeEditor();
    // The return value says whether the shape changed; the view already starts as slight.
    EXPECT_FALSE (view.setShape ("slight"));
    EXPECT_TRUE (view.setShape ("solid"));
    // An unknown word falls back to slight. That is a change here only because the shape was solid
    // before.
    EXPECT_TRUE (view.setShape ("box"));
    EXPECT_EQ (view.getShape(), "slight");

    view.setShape ("solid");
    view.setLineThickness (3);
    view.setFontSize (12);
    view.setFontStyle (juce::Font::bold);
    EXPECT_EQ (view.markersFont.getHeight(), 12.0f);
    EXPECT_TRUE (view.markersFont.isBold());
    // The items come in a fixed order, not that of the calls: the shape was set first and is
    // written last. The style 1 is juce::Font::bold.
    EXPECT_TRUE (view.getConfigAsString().endsWith (", thickness 3, fontsize 12, fontstyle 1, shape solid"));
}

TEST_P (MarkersModel, HighlightKeepsRowsOfTheBufferOnceEach)
{
    add ({ 1.0, 2.0, 3.0, 4.0 });
    auto& view = makeEditor();
    // Four markers make rows 0 to 3, so 5 and -1 are dropped, and the repeated 2 is kept once.
    view.setHighlightedIndexes ({ 5, -1, 5, 2, 2 }, 0);
    EXPECT_EQ (view.highlightedIndexes, juce::Array<int> { 2 });
    EXPECT_TRUE (view.isHighlighted());
    // Row 1 exists, but the buffer does not, and the earlier highlight is cleared rather than
    // kept.
    view.setHighlightedIndexes ({ 1 }, 7); // no such buffer
    EXPECT_FALSE (view.isHighlighted());
}

TEST_P (MarkersModel, HitTestsFindLinesAndDurations)
{
    add ({ Marker { 1.0 }, Marker { 3.0, 1.0 }, Marker { 6.0, 0.0, -0.5 }, Marker { 9.0, 0.5 } });
    auto& view = makeEditor();
    struct Case
    {
        int x;
        int row; // -1: nothing
    };
    // The third marker lies at pixel 600 with an offset of -0.5, so it is hit at 560, before its
    // own line, and not at 500. The second lasts from 300 to 400 and the fourth from 900 to 950,
    // which is why 350 and 940 hit and 990 does not. A line is also hit one pixel beside it, at
    // 101.
    const std::vector<Case> cases = {
        { 100, 0 }, { 101, 0 }, { 300, 1 }, { 350, 1 }, { 200, -1 }, { 560, 2 }, { 500, -1 },
        { 900, 3 }, { 940, 3 }, { 990, -1 },
    };
    for (const auto& c : cases)
    {
        if (rows())
            EXPECT_EQ (view.markersGetIndexAt (sequence, c.x), c.row) << c.x;
        else
            EXPECT_EQ (view.getIndexOf (sequence, view.markersGetEventAt (sequence, c.x)),
                       c.row < 0 ? record.getSize (sequence, nullptr) : c.row)
                << c.x;
        EXPECT_EQ (view.isOnMarker (sequence, c.x, 50), c.row >= 0) << c.x;
        EXPECT_EQ (view.clickOnData (c.x, 50), c.row >= 0) << c.x;
    }
}

TEST_P (MarkersModel, ASingleMarkerCanBeHit)
{
    add ({ 4.0 });
    auto& view = makeEditor();
    EXPECT_TRUE (view.isOnMarker (sequence, 400, 10));
    // With only one marker there is no neighbour to bound the search, yet a click 200 pixels away
    // must still miss.
    EXPECT_FALSE (view.isOnMarker (sequence, 600, 10));
}

TEST_P (MarkersModel, LookUpsByTimeAndPosition)
{
    add ({ 1.0, 2.0, 2.0, 5.0 });
    auto& view = makeEditor();
    // Of the markers sharing a time the first is found, row 1 and not 2. The time must match, so
    // 3.0 finds nothing rather than the nearest.
    EXPECT_EQ (view.markersGetIndexByTime (sequence, 2.0), 1);
    EXPECT_EQ (view.markersGetIndexByTime (sequence, 3.0), -1);
    if (! rows())
    {
        // Rows 1 and 2 have the same time, so getting 2 back shows that an event is told apart by
        // itself and not by its time.
        void* third = view.getEventByIndex (sequence, 2);
        EXPECT_EQ (view.getIndexOf (sequence, third), 2);
        EXPECT_EQ (view.getEventByIndex (sequence, 4), nullptr);
        EXPECT_EQ (view.getEventByIndex (sequence, -1), nullptr);
    }
}

TEST_P (MarkersModel, VisibleRangeOfAScrolledView)
{
    add ({ 1.0, 2.0, 12.0, 13.0, 25.0, 26.0 });
    container.domainMin = 11.0;
    container.domainMax = 21.0;
    auto& view = makeEditor();
    double t = 0.0;
    if (rows())
    {
        // Only rows 2 and 3, at 12 and 13, lie in the domain from 11 to 21. The range also takes
        // in the neighbour before them, row 1 at 2.0.
        EXPECT_EQ (view.getFirstVisibleIndex (sequence, &t), 1);
        EXPECT_EQ (t, 2.0);
        EXPECT_EQ (view.getLastVisibleIndex (sequence, &t), 5);
    }
    else
    {
        MarkersEditor::Values v;
        void* first = view.getFirstVisibleEvent (sequence, &v.time, &v.duration, &v.offset, &v.cue, &v.cue2, &v.label);
        EXPECT_EQ (view.getIndexOf (sequence, first), 1);
        EXPECT_EQ (v.time, 2.0);
        // By event the walk stops at row 4, the marker at 25.0, whereas the row storage above
        // answers 5.
        EXPECT_EQ (view.getIndexOf (sequence, view.getNextAfterLastVisibleEvent (sequence)), 4);
    }
}

TEST_P (MarkersModel, ExternalChangesNeverLeaveStaleMarkersSelected)
{
    add ({ 1.0, 2.0, 3.0, 4.0 });
    auto& view = makeEditor();
    view.setSelection ({ 1, 3 }, false);
    // Another user of the object removes the two selected markers.
    standIn().removeMarker (sequence, nullptr, nullptr, 3);
    // The higher row went first; after removing row 1 there would be no row 3 left to name.
    standIn().removeMarker (sequence, nullptr, nullptr, 1);
    view.objectChanged (VopaTypes::change_remove);
    // Row 3 is gone and row 1 is another marker now; the events are gone.
    EXPECT_EQ (view.getSelection(), rows() ? juce::Array<int> { 1 } : juce::Array<int>());

    view.setSelection ({ 0, 1 }, false);
    // The view still has rows 0 and 1 selected while only one marker remains. A key press, a
    // deletion and a repaint must each cope with that, and a call naming the missing marker would
    // show in refusedCalls.
    standIn().removeMarker (sequence, nullptr, nullptr, 1); // no change told yet
    view.keyPressed (key (juce::KeyPress::rightKey, 8));
    view.keyPressed (key (juce::KeyPress::deleteKey));
    picture();
    EXPECT_EQ (refusedCalls(), 0);
}

TEST_P (MarkersModel, ReplacingTheObjectKeepsTheSelectionThatStillExists)
{
    add ({ 1.0, 2.0 });
    auto& view = makeEditor();
    view.setSelection ({ 1 }, false);
    // Asking for the inspector makes the container create it, which sets container.made for the
    // checks below.
    auto* panel = view.getMarkersInspector();
    ASSERT_NE (panel, nullptr);

    // newSequence hands over a held object, so this test releases it itself; TearDown releases
    // only the fixture's own.
    qor_object* other = newSequence();
    int index = 0;
    standIn().addMarker (other, nullptr, "", &index, 0, 1, 2, 3, 4, 8.0, 0, 0, -1, -1);
    view.replaceObject (other, &record.header);
    EXPECT_EQ (view.getObject(), other);
    EXPECT_EQ (container.made->getObject(), other);
    EXPECT_EQ (container.made->replacedWith, inspectorRecord());
    EXPECT_EQ (view.getContentLength(), 8.0);
    EXPECT_TRUE (view.getSelection().isEmpty()); // row 1 and the old event are not in the new object
    // The view now shows the other object and has to go before that object is released. TearDown
    // resets the editor again, which does nothing on an empty pointer.
    editor.reset();
    qor_object_release (other);
}
} // namespace
