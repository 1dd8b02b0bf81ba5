// The keys of a markers view and the lists of values the host sends it, in both storages.
#include "MarkersTestFixture.h"

#include "chrome/HostModifiers.h"
#include "kit/ViewStateSeam.h"

#include <algorithm>
#include <functional>

using namespace markerstest;

namespace
{
// Short names for the host's modifier bits, combined with | and passed to key() as one number.
constexpr int shift = HostModifiers::shift, alt = HostModifiers::alt, command = HostModifiers::command;

// Each test builds its markers first, then the view, sends keys or host lists to it, and reads the
// result back from the object, the selection or the listener. The storage decides whether the view
// names a marker by row or by event, so a few expectations differ between the two runs.
class MarkersKeys : public MarkersTest
{
protected:
    // The type of each C++ literal chooses the type of the atom: 2 becomes an integer atom, 2.0 a
    // float and "x" a text. Write the decimal point whenever a case is meant to send a float.
    juce::Array<EditorAtom> atoms (std::initializer_list<juce::var> values)
    {
        juce::Array<EditorAtom> list;
        for (const auto& v : values)
            list.add (v.isString() ? EditorAtom::fromText (v.toString())
                      : v.isInt()  ? EditorAtom::fromInteger ((int) v)
                                   : EditorAtom::fromFloat ((double) v));
        return list;
    }
};

// Bool() runs every test of the suite twice, with false for the walked list and true for rows. The
// names come from storageName.
INSTANTIATE_TEST_SUITE_P (Storage, MarkersKeys, ::testing::Bool(), storageName);

TEST_P (MarkersKeys, ArrowsStepTheSelectionAlongTheMarkers)
{
    add ({ 0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0 });
    auto& view = makeEditor();
    struct Case
    {
        std::vector<int> before;
        int code, mods;
        std::vector<int> after;
    };
    // A plain arrow leaves one marker selected, the neighbour beyond the end of the selection it
    // points to: from { 3, 4 } right gives 5 and left gives 2. With shift the neighbour joins the
    // selection instead. At the first or last marker there is no neighbour and the selection
    // stays.
    const std::vector<Case> cases = {
        { { 3, 4 }, juce::KeyPress::rightKey, 0, { 5 } },
        { { 3, 4 }, juce::KeyPress::rightKey, shift, { 3, 4, 5 } },
        { { 6 }, juce::KeyPress::rightKey, 0, { 6 } },
        { { 6 }, juce::KeyPress::rightKey, shift, { 6 } },
        { { 3, 4 }, juce::KeyPress::leftKey, 0, { 2 } },
        { { 3, 4 }, juce::KeyPress::leftKey, shift, { 2, 3, 4 } },
        { { 0, 1 }, juce::KeyPress::leftKey, shift, { 0, 1 } },
        { { 0 }, juce::KeyPress::leftKey, 0, { 0 } },
        { { 3 }, juce::KeyPress::upKey, 0, { 3 } }, // along the values in a horizontal view: nothing
    };
    for (const auto& c : cases)
    {
        // Each case sets its own selection, so the cases do not depend on their order.
        view.setSelection (juce::Array<int> (c.before.data(), (int) c.before.size()), false);
        // The key counts as taken even where the selection cannot change.
        EXPECT_TRUE (view.keyPressed (key (c.code, c.mods)));
        EXPECT_EQ (selection(), c.after) << c.code << " " << c.mods;
    }
    // Stepping through markers edits nothing, so the host hears of no change.
    EXPECT_TRUE (listener.reports.empty());

    // The orientation changes after the view was made, so the keys have to follow what the
    // container says when they arrive. Down now steps from 3 to 4, and right, which lies along the
    // values, does nothing.
    container.vertical = true;
    view.setSelection ({ 3 }, false);
    view.keyPressed (key (juce::KeyPress::downKey));
    EXPECT_EQ (selection(), std::vector<int> { 4 });
    view.keyPressed (key (juce::KeyPress::rightKey));
    EXPECT_EQ (selection(), std::vector<int> { 4 });
}

TEST_P (MarkersKeys, CommandArrowsMoveAndStretchByOneOrFivePixels)
{
    // At 100 pixels a unit one pixel is 0.01 and five are 0.05. The duration of 0.02 is two
    // pixels, short enough for a five-pixel step to reach past zero.
    add ({ Marker { 1.0, 0.02 }, Marker { 2.0 } });
    auto& view = makeEditor();
    view.setSelection ({ 0 }, false);

    // The flags taken while the view was built and the selection set would otherwise be counted
    // below.
    lockFlags().clear();
    view.keyPressed (key (juce::KeyPress::rightKey, command));
    EXPECT_EQ (listener.reports.back(), "set 0 1.01");
    EXPECT_EQ (std::count (lockFlags().begin(), lockFlags().end(), 1), 0);
    // Shift makes the step five pixels: 1.01 + 0.05 = 1.06.
    view.keyPressed (key (juce::KeyPress::rightKey, command | shift));
    EXPECT_EQ (listener.reports.back(), "set 0 1.06");
    view.keyPressed (key (juce::KeyPress::leftKey, command));
    EXPECT_EQ (listener.reports.back(), "set 0 1.05");
    EXPECT_EQ (std::count (lockFlags().begin(), lockFlags().end(), 1), 1); // toward earlier times

    // With alt added the arrows change the duration and leave the time alone: 0.02 - 0.01 = 0.01.
    view.keyPressed (key (juce::KeyPress::leftKey, command | alt));
    EXPECT_EQ (listener.reports.back(), "set duration 0 0.01");
    // Five pixels less would be 0.01 - 0.05 = -0.04; a duration stops at 0.
    view.keyPressed (key (juce::KeyPress::leftKey, command | alt | shift));
    EXPECT_EQ (listener.reports.back(), "set duration 0 0");
    EXPECT_EQ (marker (0).duration, 0.0);
    view.keyPressed (key (juce::KeyPress::rightKey, command | alt));
    EXPECT_EQ (listener.reports.back(), "set duration 0 0.01");
}

// A key the view knows is taken even with nothing to act on, while unknown keys such as q and
// return are passed on by returning false.
TEST_P (MarkersKeys, KeysWithAnEmptySelectionAreTakenAndChangeNothing)
{
    add ({ 1.0 });
    auto& view = makeEditor();
    for (int code : { (int) juce::KeyPress::deleteKey, (int) juce::KeyPress::backspaceKey,
                      (int) juce::KeyPress::leftKey, (int) juce::KeyPress::rightKey, (int) juce::KeyPress::spaceKey,
                      (int) 'b', (int) 't', (int) 'x' })
        EXPECT_TRUE (view.keyPressed (key (code))) << code;
    EXPECT_FALSE (view.keyPressed (key ('q')));
    EXPECT_FALSE (view.keyPressed (key (juce::KeyPress::returnKey)));
    EXPECT_EQ (times(), std::vector<double> { 1.0 });
    EXPECT_TRUE (listener.reports.empty());
}

TEST_P (MarkersKeys, CommandKeysAskTheHost)
{
    add ({ 1.0, 2.0 });
    auto& view = makeEditor();
    // These two numbers reach the listener as a start of 1.5 and a length of 2.
    view.setSelectionBounds (1.5, 2.0);
    EXPECT_TRUE (view.keyPressed (key ('c', command)));
    EXPECT_TRUE (view.keyPressed (key ('x', command)));
    EXPECT_TRUE (view.keyPressed (key ('v', command | shift)));
    EXPECT_TRUE (view.keyPressed (key ('b', command | alt)));
    EXPECT_TRUE (view.keyPressed (key ('t', command | alt)));
    // The last number of a copy is the cut flag, 0 for c and 1 for x; the last number of the paste
    // is its shift flag. The two requests with alt carry no range.
    EXPECT_EQ (listener.requests, (juce::StringArray { "copy 0 1.5 2 0", "copy 0 1.5 2 1", "paste 0 1.5 2 1",
                                                       "pasteAddBuffer", "pasteAddTrack" }));

    view.editorDeselectAll();
    EXPECT_TRUE (view.keyPressed (key ('a', command)));
    EXPECT_EQ (selection(), (std::vector<int> { 0, 1 }));
    // The whole list is compared, so the earlier copy and paste keys must have added no action of
    // their own.
    EXPECT_EQ (listener.actions, juce::StringArray { "refresh" });
}

TEST_P (MarkersKeys, SpaceShowsTheInspectorForOneMarkerAndHidesItAgain)
{
    add ({ 1.0, 2.0 });
    auto& view = makeEditor (1000, 200);
    // With two markers selected space is still taken, but no inspector opens.
    view.setSelection ({ 0, 1 }, false);
    EXPECT_TRUE (view.keyPressed (key (juce::KeyPress::spaceKey)));
    EXPECT_FALSE (view.inspectorVisible);

    view.setSelection ({ 1 }, false);
    EXPECT_TRUE (view.keyPressed (key (juce::KeyPress::spaceKey)));
    ASSERT_TRUE (view.inspectorVisible);
    EXPECT_TRUE (view.markersInspector->isVisible());
    EXPECT_EQ (view.markersInspector->getParentComponent(), &view);

    // While the inspector is shown it gets the keys, and the view consumes none.
    EXPECT_FALSE (view.keyPressed (key (juce::KeyPress::deleteKey)));
    EXPECT_EQ (times().size(), 2u);
    // The return value is false although this key does close the inspector, so it cannot be used
    // to tell whether anything happened.
    EXPECT_FALSE (view.keyPressed (key (juce::KeyPress::spaceKey)));
    EXPECT_FALSE (view.inspectorVisible);
    // Closing only takes the inspector out of the view; the pointer stays valid and is used again
    // here.
    EXPECT_EQ (view.markersInspector->getParentComponent(), nullptr);
}

TEST_P (MarkersKeys, HostSetListsTakeParameterWordsOrTimes)
{
    add ({ Marker { 1.0 }, Marker { 2.0 }, Marker { 3.0 } });
    auto& view = makeEditor();
    struct Case
    {
        juce::Array<EditorAtom> list;
        // The field to read back, which need not be the word that heads the list.
        const char* field;
        std::vector<double> values; // of rows 0, 1, 2
    };
    // After the word come pairs of row and value. The lone 9 at the end of the offset list has no
    // value and is dropped, and in the cue list rows 5 and -1 do not exist, so only row 2 changes.
    const std::vector<Case> cases = {
        { atoms ({ "duration", 0, 2.5 }), "duration", { 2.5, 0, 0 } },
        { atoms ({ "duration", 0, 2 }), "duration", { 2, 0, 0 } }, // a value typed as an integer counts
        { atoms ({ "offset", 1, -0.5, 2, 0.25, 9 }), "offset", { 0, -0.5, 0.25 } },
        { atoms ({ "cue", 5, 1.5, -1, 1.5, 2, 7.5 }), "cue", { -1, -1, 7.5 } },
        { atoms ({ "cue2", 0, 3.0 }), "cue2", { 3.0, -1, -1 } },
        { atoms ({ "colour", 0, 3.0 }), "cue2", { 3.0, -1, -1 } },
    };
    for (const auto& c : cases)
    {
        // The case is const, so its own data() would point to const atoms; the copy gives a
        // pointer to atoms that may be written.
        auto list = c.list;
        view.setViewValues (list.size(), list.data());
        for (int row = 0; row < 3; ++row)
        {
            const auto v = marker (row);
            const double value = std::string (c.field) == "duration" ? v.duration
                               : std::string (c.field) == "offset"   ? v.offset
                               : std::string (c.field) == "cue"      ? v.cue
                                                                     : v.cue2;
            EXPECT_EQ (value, c.values[(size_t) row]) << c.field << " " << row;
        }
    }

    // The number 5.0 is not turned into text, so the label of row 2 stays empty.
    auto labels = atoms ({ "label", 1, "two", 2, 5.0 });
    view.setViewValues (labels.size(), labels.data());
    EXPECT_STREQ (marker (1).label, "two");
    EXPECT_STREQ (marker (2).label, "");

    // Pairs of index and time, each naming its marker as the markers are at that moment (a time typed
    // as an integer counts); an index past the markers and a lone last atom are skipped.
    auto moves = atoms ({ 0, 2.5, 0, 2.75, 1, 4, 7, 1.0, 2 });
    view.setViewValues (moves.size(), moves.data());
    EXPECT_EQ (times(), (std::vector<double> { 2.5, 3.0, 4.0 }));
    // Changes that come from the host are not reported back to it.
    EXPECT_TRUE (listener.reports.empty());
    EXPECT_EQ (refusedCalls(), 0);
}

TEST_P (MarkersKeys, HostAddAndDeleteLists)
{
    add ({ 0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0 });
    auto& view = makeEditor();
    view.setSelection ({ 6 }, false);

    // The rows are those from before the list was applied: 5 and 2 remove the times 5.0 and 2.0.
    // Deleting row 2 first and then row 5 of what remains would take 6.0 instead. The second 5,
    // the rows -1 and 9, the text and the float 2.0 remove nothing more.
    auto deletions = atoms ({ 5, 2, 5, -1, 9, "x", 2.0 });
    view.deleteViewValues (deletions.size(), deletions.data());
    EXPECT_EQ (times(), (std::vector<double> { 0.0, 1.0, 3.0, 4.0, 6.0 }));
    // The two removals share a single lock with flag 1.
    EXPECT_EQ (std::count (lockFlags().begin(), lockFlags().end(), 1), 1);
    // The selection is left alone, but never names a marker that is gone.
    EXPECT_EQ (selection(), rows() ? std::vector<int> {} : std::vector<int> { 4 });

    // Each number is a time, the integer 7 included, and the text is skipped. The markers land in
    // time order, not list order, so row 3 below is the one added at 1.5.
    auto additions = atoms ({ 1.5, 7, "y", 0.25 });
    view.addViewValues (additions.size(), additions.data());
    EXPECT_EQ (times(), (std::vector<double> { 0.0, 0.25, 1.0, 1.5, 3.0, 4.0, 6.0, 7.0 }));
    const auto added = marker (3);
    EXPECT_EQ (added.cue, -1.0);
    EXPECT_EQ (added.cue2, -1.0);
    EXPECT_TRUE (listener.reports.empty());
    EXPECT_EQ (refusedCalls(), 0);
}

// A host whose paste changes the markers.
struct PastingListener : ReportingListener
{
    // Must be set before the key is sent: calling an empty std::function throws. The override also
    // replaces the recording one, so no paste request is kept as text.
    std::function<void()> paste;
    void pasteToView (int, double, double, bool) override { paste(); }
};

TEST_P (MarkersKeys, PasteThatChangesTheCountKeepsTheDomain)
{
    add ({ 1.0, 4.0 });
    auto& view = makeEditor();
    PastingListener pasting;
    pasting.paste = [this]
    {
        int index = 0;
        standIn().addMarker (sequence, nullptr, "", &index, 0, 1, 2, 3, 4, 9.0, 0.5, 0, -1, -1);
    };
    // The assignment sets the container's listener and its value is passed on as the view's, so
    // both point to the same object.
    testkit::setListener (view, container.vopaListener = &pasting); // the host, as the view and its container know it
    view.keyPressed (key ('v', command));
    EXPECT_EQ (view.getContentLength(), 9.5);
    EXPECT_EQ (container.updateContainerCalls, 1);
}

TEST_P (MarkersKeys, APasteThatLeavesNoMarkerKeepsTheDomainAsItWas)
{
    add ({ 1.0, 4.0 });
    auto& view = makeEditor();
    PastingListener clearing;
    clearing.paste = [this]
    {
        // Removing row 0 until none is left needs no index to keep in step.
        while (standIn().getSize (sequence, nullptr) > 0)
            standIn().removeMarker (sequence, nullptr, nullptr, 0);
    };
    testkit::setListener (view, container.vopaListener = &clearing);
    view.keyPressed (key ('v', command));
    // A view made over an empty object starts with a length of 1, but one emptied by a paste keeps
    // its old 4.0 and does not ask the container to update.
    EXPECT_EQ (view.getContentLength(), 4.0);
    EXPECT_EQ (container.updateContainerCalls, 0);
    EXPECT_EQ (refusedCalls(), 0);
}
} // namespace
