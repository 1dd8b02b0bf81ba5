/*
 * Gives tests of the mouse routing a container whose effects can be read back as text. create()
 * fills the container with views over one domain and then empties the listener's reports; whatever
 * the test does next lands in two places, the listener's log for what is reported outwards and
 * each view's calls for what it was asked to do. takeLog() hands out the first and empties it,
 * while calls is read directly and keeps growing. The views also switch their gesture flags as the
 * calls come in, so code that reads the flags sees a drag begin and end.
 */
#pragma once
// A container of 100 x 120 pixels with no chrome but the tab bar (20 pixels), whose views the input
// routing takes for views, span the domain [0, 10] and record what the tools ask of them. A view
// pixel (x, y) lies at container pixel (x, y + 20) and stands for time x / 10 and value
// 1 - y / 50; so a press at container pixel (30, 70) means time 3, value 0.
#include "ContainerFixture.h"

namespace containertest
{
/** Records, in one ordered log, every report of the tools and the container. */
class InputListener : public testkit::RecordingEditorListener
{
public:
    juce::StringArray log;

    static juce::String kindName (VopaTypes::mouse_interaction kind)
    {
        // The order has to follow the values of mouse_interaction, which serve as the index. A
        // value outside 0 to 6 gives "?" and never reads past the array.
        const char* names[] = { "down", "up", "drag", "move", "enter", "exit", "doubleclick" };
        return (int) kind >= 0 && (int) kind < 7 ? names[(int) kind] : "?";
    }

    void outputMouse (VopaTypes::mouse_interaction kind, double t, double v) override
    {
        log.add ("mouse " + kindName (kind) + " " + juce::String (t) + " " + juce::String (v));
    }
    void outputCursor (double t, double v, VopaTypes::mouse_interaction kind) override
    {
        log.add ("cursor " + juce::String (t) + " " + juce::String (v) + " " + kindName (kind));
    }
    void outputRange() override { log.add ("range"); }
    void setCursorVisible (bool visible) override { log.add (visible ? "shown" : "hidden"); }
    void outputEditorSelection (juce::Component*, juce::Rectangle<double>, const juce::String&) override
    {
        log.add ("selection");
    }
    void outputAtoms (int count, EditorAtom* list) override
    {
        // The base class still gets the report; the log keeps only text made from the list, not
        // the pointer.
        RecordingEditorListener::outputAtoms (count, list);
        log.add (describe (count, list));
    }
    void outputProperty (int view, const juce::String& property) override
    {
        RecordingEditorListener::outputProperty (view, property);
        log.add (juce::String (view) + " " + property);
    }
    void cursorChanged (juce::MouseCursor::StandardCursorType cursor) override
    {
        RecordingEditorListener::cursorChanged (cursor);
        // The name starts as the enum's number, so a cursor without a case below is still logged
        // and can be told from the named four.
        juce::String name (cursor);
        switch (cursor)
        {
            case juce::MouseCursor::NormalCursor:          name = "normal"; break;
            case juce::MouseCursor::DraggingHandCursor:    name = "hand"; break;
            case juce::MouseCursor::LeftRightResizeCursor: name = "leftright"; break;
            case juce::MouseCursor::UpDownResizeCursor:    name = "updown"; break;
            default: break;
        }
        log.add ("pointer " + name);
    }
};

/** A view the routing hands to the current tool (its class name holds "BpfEditor"); it records the
    interaction calls and answers as the test sets it up. */
class TestBpfEditor : public TestView
{
public:
    using TestView::TestView;

    juce::StringArray calls;
    /** Answers of clickOnData, isChangingPosition and changePosition. */
    bool onData = false, changingPosition = false, positionChanges = false;
    /** What startDragging starts: a selection rectangle, or moving the selection. */
    bool dragSelects = false, dragMoves = false;

    // Each word brings its own leading space, so the result can be appended as it is: shift and
    // alt give " shift alt", neither gives an empty string.
    static juce::String flags (bool shift, bool alt)
    {
        return juce::String (shift ? " shift" : "") + (alt ? " alt" : "");
    }

    // The queries answered here and in isChangingPosition() leave no trace in calls;
    // changePosition() both records and answers.
    bool clickOnData (int, int) override { return onData; }
    bool isChangingPosition() override { return changingPosition; }
    bool changePosition (int x, int y, bool command) override
    {
        calls.add ("changePosition " + juce::String (x) + " " + juce::String (y) + (command ? " command" : ""));
        return positionChanges;
    }
    void addToLocation (int x, int y, bool shift) override
    {
        calls.add ("addToLocation " + juce::String (x) + " " + juce::String (y) + flags (shift, false));
        // Set without a condition, unlike the flags in startDragging(), and held until
        // endDrawing() clears it.
        gesture.drawing = true;
    }
    void commandAltInteraction (int x, int y, bool shift) override
    {
        calls.add ("commandAltInteraction " + juce::String (x) + " " + juce::String (y) + flags (shift, false));
    }
    void startDragging (int x, int y, int dx, int dy, bool shift, bool alt) override
    {
        calls.add ("startDragging " + juce::String (x) + " " + juce::String (y) + " " + juce::String (dx) + " "
                   + juce::String (dy) + flags (shift, alt));
        // Assigned from the test's choice on every start, so a drag with both choices false also
        // clears what an earlier one left. No method of this class turns selectingRegion on;
        // endSelectingRegion() only turns it off.
        gesture.selecting = dragSelects;
        gesture.movingSelection = dragMoves;
    }
    void setSelectionRect (int x, int y, int dx, int dy) override
    {
        calls.add ("setSelectionRect " + juce::String (x) + " " + juce::String (y) + " " + juce::String (dx) + " "
                   + juce::String (dy));
    }
    void dragSelection (int x, int y, int dx, int dy, bool shift, bool alt) override
    {
        calls.add ("dragSelection " + juce::String (x) + " " + juce::String (y) + " " + juce::String (dx) + " "
                   + juce::String (dy) + flags (shift, alt));
    }
    void dragWithCommand (int x, int y, int dx, int dy) override
    {
        calls.add ("dragWithCommand " + juce::String (x) + " " + juce::String (y) + " " + juce::String (dx) + " "
                   + juce::String (dy));
    }
    void endSelecting() override
    {
        calls.add ("endSelecting");
        gesture.selecting = false;
    }
    void endSelectingRegion() override
    {
        calls.add ("endSelectingRegion");
        gesture.selectingRegion = false;
    }
    void endMovingSelection() override
    {
        calls.add ("endMovingSelection");
        gesture.movingSelection = false;
    }
    void endDrawing() override
    {
        calls.add ("endDrawing");
        gesture.drawing = false;
    }
    void doubleClick (int x, int y, bool command, bool shift) override
    {
        calls.add ("doubleClick " + juce::String (x) + " " + juce::String (y) + (command ? " command" : "")
                   + flags (shift, false));
    }
    void mouseExitFromEditor (int x, int y, bool) override
    {
        calls.add ("mouseExitFromEditor " + juce::String (x) + " " + juce::String (y));
    }
    void editorDeselectAll() override { calls.add ("editorDeselectAll"); }
    void hidePasteCursor() override { calls.add ("hidePasteCursor"); }
};

struct InputFixture : ::testing::Test
{
    // Declared before the container because members are destroyed in reverse order: the container
    // goes first, and its listener is still there to the end.
    InputListener listener;
    std::unique_ptr<EditorContainer> container;

    // Flag bits of juce::ModifierKeys, with command as JUCE has it on macOS. They combine with |,
    // so shift | alt is 5, and mods() turns the result into the keys of an event.
    static constexpr int shift = 1, ctrl = 2, alt = 4, command = 8, rightButton = 32;

    InputFixture() { container = std::make_unique<EditorContainer> (&listener); }

    static juce::ModifierKeys mods (int flags = 0) { return juce::ModifierKeys (flags); }

    /** Views in one layout, over the domain [0, 10]; only the tab bar around them. */
    void create (int count = 1, VopaTypes::layout_type layout = VopaTypes::layout_superposed, int w = 100, int h = 120,
                 const juce::String& group = superposed)
    {
        // The chrome is switched off before the size and the layout are set. Of the default height
        // of 120 the tab bar takes 20, which leaves superposed views of 100 x 100 pixels.
        auto& c = *container;
        c.rangeRulerVisible = false;
        c.domainRulerVisible = false;
        c.domainScrollbarVisible = false;
        c.toolbarVisibility = VopaTypes::toolbar_invisible;
        c.setSize (w, h);
        c.setLayout (layout, {});
        juce::Array<VopaEditor*> views;
        for (int i = 0; i < count; ++i)
        {
            auto* v = new TestBpfEditor (c, &listener, juce::String::charToString ((juce::juce_wchar) ('a' + i)),
                                         juce::Colours::grey, group);
            v->length = 10.0;
            views.add (v);
        }
        c.createMultiEditor (views);
        // Clearing comes last, so that reports caused by the set-up are dropped and the log starts
        // with the test's first action.
        listener.log.clear();
        listener.clearReports();
    }

    TestBpfEditor* view (int index) { return dynamic_cast<TestBpfEditor*> (container->getView (index)); }

    /** Takes the log, leaving it empty. */
    juce::String takeLog()
    {
        // One string holds the whole sequence, as in "range | selection", so a comparison checks
        // the order and the absence of extra reports too. A second call without new events gives
        // an empty string.
        auto text = listener.log.joinIntoString (" | ");
        listener.log.clear();
        return text;
    }
};
} // namespace containertest
