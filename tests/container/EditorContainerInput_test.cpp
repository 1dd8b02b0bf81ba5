// The host's mouse and key events: which component each reaches (told apart by class name), the
// events made for it, the hover enters and exits, keys and modifier reports, Shift+Tab, the tool
// choice, and the result code the host gets for each.
#include "InputFixture.h"
#include "chrome/EditorTabBarButton.h"
#include "chrome/TabBarArrowButton.h"

#include <functional>

using namespace containertest;

namespace
{
using Input = InputFixture;

/** A component that records the events it gets, with positions in its own coordinates. */
class Probe : public juce::Component
{
public:
    // One entry per event in order of arrival, so a comparison checks order and count as well as
    // positions.
    juce::StringArray events;

    static juce::String at (const juce::MouseEvent& e)
    {
        return " " + juce::String (e.x) + " " + juce::String (e.y);
    }
    void mouseDown (const juce::MouseEvent& e) override { events.add ("down" + at (e)); }
    void mouseDrag (const juce::MouseEvent& e) override
    {
        // The press position is converted to this component's coordinates too, and can be negative
        // when the press happened elsewhere.
        events.add ("drag" + at (e) + " from " + juce::String (e.getMouseDownX()) + " " + juce::String (e.getMouseDownY()));
    }
    void mouseUp (const juce::MouseEvent& e) override { events.add ("up" + at (e)); }
    void mouseEnter (const juce::MouseEvent& e) override { events.add ("enter" + at (e)); }
    void mouseMove (const juce::MouseEvent& e) override { events.add ("move" + at (e)); }
    void mouseExit (const juce::MouseEvent& e) override { events.add ("exit" + at (e)); }
    void mouseDoubleClick (const juce::MouseEvent& e) override { events.add ("dblclick" + at (e)); }
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& w) override
    {
        events.add ("wheel " + juce::String (w.deltaX) + " " + juce::String (w.deltaY));
    }
    bool keyPressed (const juce::KeyPress& key) override
    {
        // Key code, raw modifier flags, then the typed character: 'b' with Shift held reads "key
        // 98 1 b".
        events.add ("key " + juce::String (key.getKeyCode()) + " " + juce::String (key.getModifiers().getRawFlags()) + " "
                    + juce::String::charToString (key.getTextCharacter()));
        // Claims the key, so JUCE does not offer it to a parent component.
        return true;
    }

    // Reading also empties the list, so each expectation covers what happened since the previous
    // call, and an empty string means that nothing arrived.
    juce::String take()
    {
        auto text = events.joinIntoString (" | ");
        events.clear();
        return text;
    }
};

// Class names the routing knows by their words.
class PlainProbe : public Probe {};
// These classes add nothing to Probe except a type name. The name is what the routing looks at, so
// renaming one changes which rule it meets.
class TestDeleteTabButton : public Probe {};
class TestOtherButton : public Probe {};
class TestEditorTextField : public Probe {};
class TestEditorResizerBar : public Probe {};
class TestMatrixRowsToolbar : public Probe {};
class TestMatrixEditor : public Probe {};
// Nesting puts both words into the type name, which therefore contains a view's class name
// although the class is not a view.
struct MarkersEditor
{
    class InspectorToolbar : public Probe {};
};

/** A view with an inner editor. */
class OuterBpfEditor : public TestBpfEditor
{
public:
    using TestBpfEditor::TestBpfEditor;
    // Not owned: the test that sets it also clears it and deletes the editor.
    VopaEditor* inner = nullptr;
    VopaEditor* getInnerEditor() override { return inner; }
};

struct CountingListener : EditorContainerListener
{
    int changes = 0;
    void containerChanged() override { ++changes; }
    void containerNoRepaint (bool) override {}
};
} // namespace

TEST_F (Input, TheClassNamesOfViews)
{
    struct Case
    {
        const char* name;
        bool view;
    };
    // Ending in "Editor" is not enough, as the matrix shows, and case matters, as "bpfeditor"
    // shows. The nested inspector toolbar contains "MarkersEditor" and still must not count as a
    // view.
    const Case cases[] = {
        { "BpfEditor", true },        { "MultibpfEditor", true },    { "N13MarkersEditorE", true },
        { "WaveEditor", true },       { "MultiwaveEditor", true },   { "SplineEditor", true },
        { "ScoreEditor", true },      { "SonogramEditor", true },    { "TracesEditor", true },
        { "PixelsEditor", true },     { "ScatterplotEditor", true }, { "MatrixEditor", false },
        { "SummaryEditor", false },   { "InfoEditor", false },       { "N13MarkersEditor16InspectorToolbarE", false },
        { "EditorToolbar", false },   { "bpfeditor", false },        { "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (EditorContainer::isVopaEditor (c.name), c.view) << c.name;
}

TEST_F (Input, TheComponentUnderThePointer)
{
    create();
    auto& k = *container;
    // The container is 100 by 120 and its far edges are exclusive, so x = 100 and y = 120 already
    // lie outside, just as x = -1 does.
    EXPECT_EQ (k.getComponentAt (-1, 10), nullptr);
    EXPECT_EQ (k.getComponentAt (100, 10), nullptr);
    EXPECT_EQ (k.getComponentAt (10, 120), nullptr);
    EXPECT_EQ (k.getComponentAt (30, 70), view (0));

    PlainProbe top, hidden;
    top.setBounds (0, 60, 20, 20);
    hidden.setBounds (0, 60, 40, 40);
    k.addAndMakeVisible (top);
    // Added without being made visible, and in front of the view, so the hit at (30, 70) has to
    // skip it.
    k.addChildComponent (hidden);
    EXPECT_EQ (k.getComponentAt (10, 70), &top);
    EXPECT_EQ (k.getComponentAt (30, 70), view (0)) << "an invisible child is passed over";

    // With nothing there the container itself; its own visibility does not matter.
    k.setVisible (false);
    // Without the tabs there is no view left, and (60, 30) misses both probes, so the search ends
    // at the container.
    k.removeChildComponent (k.getTabbedContainer());
    EXPECT_EQ (k.getComponentAt (60, 30), &k);
}

TEST_F (Input, APressReachesTheComponentItsClassNames)
{
    create (2);
    auto& k = *container;
    PlainProbe plain;
    TestDeleteTabButton cross;
    TestOtherButton button;
    TestMatrixEditor matrix;
    MarkersEditor::InspectorToolbar inspector;
    struct Case
    {
        Probe* probe;
        int result;
    };
    // The delete cross and the inspector give 2, the same code as a press on a view; the others
    // give 1, even the matrix with its name ending in "Editor".
    const Case cases[] = { { &plain, 1 }, { &cross, 2 }, { &button, 1 }, { &matrix, 1 }, { &inspector, 2 } };
    for (const auto& c : cases)
    {
        // The press at (15, 65) is 5, 5 from this corner, so the recorded text proves that the
        // position was converted.
        c.probe->setBounds (10, 60, 20, 20);
        k.addAndMakeVisible (c.probe);
        EXPECT_EQ (k.setMouseDown (15, 65, mods()), c.result) << typeid (*c.probe).name();
        EXPECT_EQ (c.probe->take(), "down 5 5") << typeid (*c.probe).name();
        // Taken out again so that the next probe is the one hit.
        k.removeChildComponent (c.probe);
    }

    // A view's press goes to the current tool and is always an edit for the host.
    k.setTool (VopaTypes::tool_lock);
    // The lock tool's own result is 1, as the next line shows, but the host is told 2. A view's
    // press does not hand the tool's result on.
    EXPECT_EQ (k.setMouseDown (50, 70, mods()), 2);
    EXPECT_EQ (k.getTool (VopaTypes::tool_lock)->result, 1);

    // A tab is clicked with the host's modifiers: a plain click fronts its view.
    ASSERT_EQ (k.getForemost(), 0);
    auto* tabs = k.getTabbedContainer();
    auto* secondTab = tabs->getTabbedButtonBar().getTabButton (1);
    ASSERT_NE (secondTab, nullptr);
    // The button sits deep inside the tab bar, so its centre is converted to the container's
    // coordinates, the ones the host's events use.
    const auto onTab = k.getLocalArea (secondTab, secondTab->getLocalBounds()).getCentre();
    EXPECT_EQ (k.setMouseDown (onTab.x, onTab.y, mods()), 1);
    EXPECT_EQ (k.getForemost(), 1);

    // Outside the container the container itself has it.
    EXPECT_EQ (k.setMouseDown (-5, -5, mods()), 1);
}

TEST_F (Input, ATabArrowRepeatsFromThePressToTheRelease)
{
    create();
    auto& k = *container;
    TabBarArrowButton arrow ("right", 0.0f, juce::Colours::black, &listener);
    arrow.setBounds (80, 0, 20, 20);
    k.addAndMakeVisible (arrow);
    EXPECT_EQ (k.setMouseDown (90, 10, mods()), 1);
    EXPECT_TRUE (arrow.isMousePressed());
    // The release has to reach the arrow, or it would stay in its pressed state.
    EXPECT_EQ (k.setMouseUp (90, 10, mods()), 1);
    EXPECT_FALSE (arrow.isMousePressed());
    k.removeChildComponent (&arrow);
}

TEST_F (Input, DragsAndReleasesFollowThePressedComponent)
{
    create();
    auto& k = *container;
    PlainProbe pressed, other;
    pressed.setBounds (0, 0, 50, 50);
    other.setBounds (50, 0, 50, 50);
    k.addAndMakeVisible (pressed);
    k.addAndMakeVisible (other);

    k.setMouseDown (10, 10, mods());
    // The pointer is over the other probe by now, but the drag stays with the component that took
    // the press.
    EXPECT_EQ (k.setMouseDrag (70, 20, mods()), 1);
    EXPECT_EQ (pressed.take(), "down 10 10 | drag 70 20 from 10 10");

    // Delta drags add up from the press.
    EXPECT_EQ (k.setMouseDragDelta (3, 0, mods()), 1);
    EXPECT_EQ (k.setMouseDragDelta (3, 0, mods()), 1);
    EXPECT_EQ (pressed.take(), "drag 13 10 from 10 10 | drag 16 10 from 10 10");

    // Released over the other probe, yet delivered to the pressed one.
    EXPECT_EQ (k.setMouseUp (70, 20, mods()), 1);
    EXPECT_EQ (pressed.take(), "up 70 20");
    EXPECT_EQ (other.take(), "");
}

TEST_F (Input, ADeletedPressedComponentLeavesDragsToThePointerAndReleasesToTheContainer)
{
    create();
    auto& k = *container;
    // Held by pointer so that it can be destroyed between press and drag.
    auto pressed = std::make_unique<PlainProbe>();
    PlainProbe other;
    pressed->setBounds (0, 0, 50, 50);
    other.setBounds (50, 0, 50, 50);
    k.addAndMakeVisible (*pressed);
    k.addAndMakeVisible (other);

    k.setMouseDown (10, 10, mods());
    pressed.reset();
    EXPECT_EQ (k.setMouseDrag (70, 20, mods()), 1);
    // With the pressed component gone, the drag falls to whatever lies under the pointer. In that
    // probe's coordinates (70, 20) is 20 20, and the press at (10, 10) becomes 10 - 50 = -40, 10.
    EXPECT_EQ (other.take(), "drag 20 20 from -40 10");
    EXPECT_EQ (k.setMouseUp (70, 20, mods()), 1);
    // A release is treated differently from a drag: the container takes it, so a component that
    // saw no press gets no stray release.
    EXPECT_EQ (other.take(), "");
    // The key is still reported as handled although no component is left to receive it.
    EXPECT_TRUE (k.setKeyPressed ('a', 'a', mods()));
}

TEST_F (Input, TheWheelGoesUnderThePointerWhateverWasPressed)
{
    create();
    auto& k = *container;
    // The container's parent hears what the container passes on.
    PlainProbe outside, first, second;
    // JUCE components pass unused wheel events to their parent, so a probe as the parent shows
    // what leaves the container.
    outside.addChildComponent (k);
    first.setBounds (0, 0, 50, 50);
    second.setBounds (50, 0, 50, 50);
    k.addAndMakeVisible (first);
    k.addAndMakeVisible (second);

    EXPECT_EQ (k.setMouseWheel (70, 20, mods(), 0.5, -1.0), 0);
    EXPECT_EQ (second.take(), "wheel 0.5 -1") << "no press needed";
    k.setMouseDown (10, 10, mods());
    k.setMouseUp (10, 10, mods());
    // The press and release before this were on the first probe; the wheel ignores them and goes
    // by the pointer's position.
    k.setMouseWheel (70, 20, mods(), 0.0, 1.0);
    EXPECT_EQ (second.take(), "wheel 0 1");
    EXPECT_EQ (first.take(), "down 10 10 | up 10 10");

    // A view does not scroll itself: its wheel goes on to the container, which passes it up.
    k.setMouseWheel (50, 90, mods(), 0.0, 2.0);
    EXPECT_EQ (outside.take(), "wheel 0 2");
    EXPECT_EQ (first.take() + second.take(), "");
    // The container belongs to the fixture and outlives these local probes, so they are separated
    // before they go out of scope.
    outside.removeChildComponent (&k);
    k.removeChildComponent (&first);
    k.removeChildComponent (&second);
}

TEST_F (Input, APressedComponentWhoseViewIsNoLongerShownTakesNoKeysOrMouse)
{
    // A probe inside view 0 of two juxtaposed views (each 50 pixels high, the first from y = 0) is
    // pressed; then its view leaves the picture.
    struct Case
    {
        const char* name;
        // Each action may hand over a view through the second argument, which keeps that view
        // alive until the pass is over or deletes it then.
        std::function<void (EditorContainer&, std::unique_ptr<VopaEditor>&)> hide;
        bool comesBack;
    };
    const Case cases[] = {
        { "replaced, then back in its place",
          [] (EditorContainer& k, std::unique_ptr<VopaEditor>& kept)
          {
              auto* old = k.getView (0);
              auto* other = new TestBpfEditor (k, nullptr, "other", juce::Colours::grey, juxtaposed);
              k.replaceEditor (0, old, other);
              // The old view, with the probe still inside, is back in its place at the end. Being
              // shown again must not bring the earlier press back to life.
              k.replaceEditor (0, other, old);
              kept.reset (other);
          },
          true },
        { "hidden", [] (EditorContainer& k, std::unique_ptr<VopaEditor>&) { k.setViewVisible (0, 0); }, false },
        { "removed",
          [] (EditorContainer& k, std::unique_ptr<VopaEditor>& kept)
          {
              // The pointer is taken before the removal, since afterwards index 0 would name the
              // other view.
              kept.reset (k.getView (0));
              k.removeEditor (kept.get(), true);
          },
          false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        container = std::make_unique<EditorContainer> (&listener);
        create (2, VopaTypes::layout_juxtaposed, 100, 100, juxtaposed);
        auto& k = *container;
        PlainProbe probe;
        // View 0 starts at the container's origin, so positions inside the probe equal the
        // container's.
        probe.setBounds (0, 0, 20, 20);
        view (0)->addAndMakeVisible (probe);
        k.setMouseDown (10, 10, mods());
        // Confirms that the probe does receive keys after the press, so the silence checked later
        // is due to the view's leaving.
        EXPECT_TRUE (k.setKeyPressed ('a', 'a', mods()));
        EXPECT_EQ (probe.take(), "down 10 10 | key 97 0 a");

        std::unique_ptr<VopaEditor> kept;
        c.hide (k, kept);
        EXPECT_TRUE (k.setKeyPressed ('b', 'b', mods()));
        k.setMouseDrag (10, 80, mods());
        // Drag and release happen at y = 80, over the second view, and the host still gets a
        // regular result.
        EXPECT_EQ (k.setMouseUp (10, 80, mods()), 1);
        EXPECT_EQ (probe.take(), "");
        if (c.comesBack)
        {
            // The probe is reachable again, which rules out its absence as the reason for the
            // empty result below.
            EXPECT_TRUE (probe.isShowing() || k.isParentOf (&probe));
            k.setKeyPressed ('c', 'c', mods());
            EXPECT_EQ (probe.take(), "") << "forgotten, until it is pressed again";
            k.setMouseDown (10, 10, mods());
            k.setKeyPressed ('d', 'd', mods());
            EXPECT_EQ (probe.take(), "down 10 10 | key 100 0 d");
        }
        // The probe is a local variable inside a view with a different lifetime, so it is taken
        // out before the container is destroyed.
        if (probe.getParentComponent() != nullptr)
            probe.getParentComponent()->removeChildComponent (&probe);
        container.reset();
    }
}

TEST_F (Input, DoubleClicksAndEntersGoUnderThePointer)
{
    create();
    auto& k = *container;
    PlainProbe probe;
    probe.setBounds (0, 0, 50, 50);
    k.addAndMakeVisible (probe);
    EXPECT_EQ (k.setMouseEnter (10, 10, mods()), 0);
    EXPECT_EQ (k.setMouseDblClick (10, 10, mods()), 0);
    EXPECT_EQ (probe.take(), "enter 10 10 | dblclick 10 10");

    // The double click presses: keys go to the component.
    k.setKeyPressed ('b', 'b', mods (shift));
    EXPECT_EQ (probe.take(), "key 98 1 b");
}

TEST_F (Input, HoverEntersMovesAndExitsWithTheirResults)
{
    create();
    auto& k = *container;
    PlainProbe plain;
    TestEditorTextField field;
    TestEditorResizerBar bar;
    TestMatrixRowsToolbar rows;
    TestDeleteTabButton cross;
    // Five slots of 10 pixels side by side: subtracting a probe's left edge from the pointer's x
    // gives the position it should record.
    plain.setBounds (0, 0, 10, 10);
    field.setBounds (10, 0, 10, 10);
    bar.setBounds (20, 0, 10, 10);
    rows.setBounds (30, 0, 10, 10);
    cross.setBounds (40, 0, 10, 10);
    for (Probe* p : std::initializer_list<Probe*> { &plain, &field, &bar, &rows, &cross })
        k.addAndMakeVisible (p);

    struct Case
    {
        int x, y;
        int result;
        const char* plain;
        const char* field;
        const char* bar;
        const char* rows;
        const char* cross;
    };
    // The rows build on each other and cannot be reordered. The plain probe gets an enter and a
    // move at once, the text field first an enter and then moves. Leaving the field for the bar at
    // x = 25 records an exit at 25 - 10 = 15.
    const Case cases[] = {
        { 5, 5, 0, "enter 5 5 | move 5 5", "", "", "", "" },
        { 6, 5, 0, "move 6 5", "", "", "", "" },
        { 15, 5, 1, "", "enter 5 5", "", "", "" },
        { 16, 5, 0, "", "move 6 5", "", "", "" },
        { 25, 5, 1, "", "exit 15 5", "enter 5 5", "", "" },
        { 35, 5, 1, "", "", "", "enter 5 5", "" }, // the rows toolbar exits nothing
        { 36, 5, 0, "", "", "", "", "" },          // and gets no move
        { 45, 5, 2, "", "", "", "", "enter 5 5" },
        { 46, 5, 2, "", "", "", "", "move 6 5" },
        { 50, 70, 1, "", "", "exit 30 70", "exit 20 70", "" }, // onto the view: the bars exit
        { 5, 5, 0, "move 5 5", "", "", "", "" },     // the plain component never left its slot
    };
    // Every probe is emptied after each move, so an unexpected event shows up in the row that
    // caused it.
    for (size_t i = 0; i < std::size (cases); ++i)
    {
        const auto& c = cases[i];
        EXPECT_EQ (k.setMouseMove (c.x, c.y, mods()), c.result) << "move " << i;
        EXPECT_EQ (plain.take(), c.plain) << "move " << i;
        EXPECT_EQ (field.take(), c.field) << "move " << i;
        EXPECT_EQ (bar.take(), c.bar) << "move " << i;
        EXPECT_EQ (rows.take(), c.rows) << "move " << i;
        EXPECT_EQ (cross.take(), c.cross) << "move " << i;
    }

    // The host's exit: the view (through the tool) and the plain component leave; the text field and
    // the delete cross keep their slots.
    k.setMouseMove (50, 70, mods());
    // The pointer is put on the text field, so the host's exit happens with that slot filled.
    k.setMouseMove (15, 5, mods());
    field.take();
    EXPECT_EQ (k.setMouseExit (-1, -1, mods()), 0);
    EXPECT_EQ (plain.take(), "exit -1 -1");
    // A move without a new enter, and result 0: the field still counts as entered after the host's
    // exit. Had its slot been cleared, this would be an enter with result 1.
    EXPECT_EQ (k.setMouseMove (15, 5, mods()), 0);
    EXPECT_EQ (field.take(), "move 5 5");

    // The rows toolbar's exit is feedback.
    k.setMouseMove (35, 5, mods());
    EXPECT_EQ (k.setMouseExit (-1, -1, mods()), 1);
    for (Probe* p : std::initializer_list<Probe*> { &plain, &field, &bar, &rows, &cross })
        k.removeChildComponent (p);
}

TEST_F (Input, HoveringAViewGoesThroughTheTool)
{
    create (2, VopaTypes::layout_juxtaposed, 100, 120, juxtaposed);
    auto& k = *container;
    // The views' answer decides the result the host gets: 1 while this is set, 0 once it is
    // cleared below.
    view (0)->positionChanges = view (1)->positionChanges = true;
    k.setTool (VopaTypes::tool_draw);
    const auto a = view (0)->getBounds().getCentre(), b = view (1)->getBounds().getCentre();

    // Cuts the last two words from each log entry, its coordinates, and empties the log, so the
    // comparisons concern the kind and order of events alone.
    auto kinds = [this]
    {
        juce::StringArray words;
        for (auto& entry : listener.log)
            words.add (entry.upToLastOccurrenceOf (" ", false, false).upToLastOccurrenceOf (" ", false, false));
        listener.log.clear();
        return words.joinIntoString (" | ");
    };

    EXPECT_EQ (k.setMouseMove (a.x, a.y, mods()), 1);
    EXPECT_EQ (kinds(), "mouse enter | mouse move");
    view (0)->positionChanges = false;
    view (1)->positionChanges = false;
    EXPECT_EQ (k.setMouseMove (a.x + 1, a.y, mods()), 0);
    EXPECT_EQ (kinds(), "mouse move");

    // Onto the other view: the tool exits the first (in its coordinates) and enters the second.
    view (0)->calls.clear();
    EXPECT_EQ (k.setMouseMove (b.x, b.y, mods()), 0);
    // The exit is given in the first view's coordinates although the pointer is already in the
    // second, so its y lies beyond the first view's bottom edge.
    EXPECT_EQ (view (0)->calls.joinIntoString (" | "), "changePosition 50 " + juce::String (b.y - view (0)->getY()));
    EXPECT_EQ (kinds(), "mouse exit | mouse enter | mouse move");
}

TEST_F (Input, ModifiersAndKeysAreReportedInOrder)
{
    create();
    auto& k = *container;
    k.setKeyPressed ('a', 'a', mods());
    // Nothing is reported, but the held command key is still remembered, which explains the first
    // entry of the list below.
    k.setMouseMove (50, 70, mods (command));
    EXPECT_EQ (listener.atoms.size(), 0) << "nothing while key output is off";

    k.outputKeys = 1;
    k.setMouseMove (50, 70, mods());
    k.setMouseMove (50, 70, mods (command));
    // Every kind of event is compared with the modifiers of the one before, and just the
    // differences are reported: command was held already, so the drag adds "shift down" alone.
    k.setMouseDrag (50, 70, mods (command | shift));
    k.setMouseUp (50, 70, mods());
    k.setMouseMove (50, 70, mods (ctrl | alt));
    // Control and alt are held from the move before. Command and shift are therefore reported as
    // pressed, and the key itself comes after them.
    k.setKeyPressed ('a', 'a', mods (shift | command | alt | ctrl));
    k.setKeyPressed (juce::KeyPress::returnKey, 0, mods());
    // Within one event the modifiers come in a fixed order: command, control, alt, shift. The last
    // event shows all four being released ahead of key 13.
    EXPECT_EQ (listener.atoms.joinIntoString (" | "),
               // The move made while the output was off left command held.
               "key command up | key command down | key shift down | key command up | key shift up | "
               "key control down | key alt down | "
               "key command down | key shift down | key 97 | "
               "key command up | key control up | key alt up | key shift up | key 13");
}

TEST_F (Input, KeysGoToThePressedComponent)
{
    create();
    auto& k = *container;
    PlainProbe probe;
    probe.setBounds (0, 0, 50, 50);
    k.addAndMakeVisible (probe);
    // Handled as far as the host can tell, even though no component receives it.
    EXPECT_TRUE (k.setKeyPressed ('x', 'x', mods()));
    EXPECT_EQ (probe.take(), "") << "nothing pressed yet";

    k.setMouseDown (10, 10, mods());
    // The release does not end the key routing: the probe keeps receiving keys until something
    // else is pressed or it leaves the picture.
    k.setMouseUp (10, 10, mods());
    probe.take();
    // Tab without Shift is an ordinary key and reaches the probe.
    EXPECT_TRUE (k.setKeyPressed (juce::KeyPress::tabKey, '\t', mods()));
    EXPECT_TRUE (k.setKeyPressed ('x', 'X', mods (shift)));
    EXPECT_EQ (probe.take(), "key 9 0 \t | key 120 1 X");
    k.removeChildComponent (&probe);
}

TEST_F (Input, ShiftTabFrontsTheNextTabbedView)
{
    struct Case
    {
        VopaTypes::layout_type layout;
        const char* group;
        // Starting from the last of three views, the first step has to wrap round to 0. The
        // juxtaposed layout has no tabs to step through, so view 2 stays in front.
        std::vector<int> foremost; // after each Shift+Tab, from view 2
    };
    const Case cases[] = {
        { VopaTypes::layout_superposed, superposed, { 0, 1, 2 } },
        { VopaTypes::layout_mixed_superposed, superposed, { 0, 1, 2 } },
        { VopaTypes::layout_mixed_juxtaposed, superposed, { 0, 1, 2 } },
        { VopaTypes::layout_juxtaposed, juxtaposed, { 2, 2, 2 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (layoutName (c.layout));
        container = std::make_unique<EditorContainer> (&listener);
        create (3, c.layout, 100, 120, c.group);
        auto& k = *container;
        k.outputKeys = 1;
        k.setForemost (2);
        ASSERT_EQ (k.getForemost(), 2);
        // Discards what setForemost may have reported, so the list below holds the three key
        // strokes alone.
        listener.atoms.clear();
        for (const int expected : c.foremost)
        {
            EXPECT_TRUE (k.setKeyPressed (juce::KeyPress::tabKey, '\t', mods (shift)));
            EXPECT_EQ (k.getForemost(), expected);
        }
        // Shift stays down through all three strokes and is reported once, while each Tab is
        // reported, including where no view comes to the front.
        EXPECT_EQ (listener.atoms.joinIntoString (" | "), "key shift down | key 9 | key 9 | key 9");
    }
}

TEST_F (Input, TheToolChoice)
{
    create();
    auto& k = *container;
    CountingListener counter;
    k.addEditorContainerListener (&counter);

    k.setTool (VopaTypes::tool_edit);
    EXPECT_EQ (counter.changes, 0) << "the current tool again";

    const char* names[] = { "edit", "draw", "scrollzoom", "cursor", "region", "lock" };
    // Edit is current at the start, so it comes last in the list; that way each of the six calls
    // is a change and the count reaches 6.
    for (int t : { 1, 2, 3, 4, 5, 0 })
    {
        k.setTool ((VopaTypes::tool_name) t);
        EXPECT_EQ (k.getCurrentTool()->name, names[t]);
        EXPECT_EQ (k.getCurrentToolListener(), k.getCurrentTool());
        EXPECT_EQ (k.getCurrentToolName(), (VopaTypes::tool_name) t);
    }
    EXPECT_EQ (counter.changes, 6);

    // Any other value is the edit tool.
    k.setTool ((VopaTypes::tool_name) 9);
    EXPECT_EQ (k.getCurrentTool()->name, "edit");
    EXPECT_EQ (counter.changes, 7);
}

TEST_F (Input, TheCurrentEditorIsTheForemostViewOrItsInnerEditor)
{
    auto& k = *container;
    EXPECT_EQ (k.getCurrentEditor(), nullptr);
    create (2);
    EXPECT_EQ (k.getCurrentEditor(), view (0));

    auto* outer = new OuterBpfEditor (k, &listener, "outer", juce::Colours::grey, superposed);
    auto* inner = new TestBpfEditor (k, &listener, "inner", juce::Colours::grey, superposed);
    outer->inner = inner;
    k.appendEditor (outer, true);
    // The outer view was appended after the two created ones, which makes its index 2.
    k.setForemost (2);
    EXPECT_EQ (k.getCurrentEditor(), inner);
    // The outer view stays in the container after this test body, so its pointer is cleared before
    // the inner editor is deleted; otherwise getInnerEditor() would return a dangling pointer.
    outer->inner = nullptr;
    delete inner;
}
