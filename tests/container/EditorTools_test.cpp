// The six tools, driven through the host's entry points on test views: what each gesture asks of the
// view and the container, what is reported, and the result code the host gets back.
#include "InputFixture.h"
#include "container/ScrollZoomTool.h"

using namespace containertest;

namespace
{
using Tools = InputFixture;

/** One host event and what it should give. */
struct Step
{
    enum Kind
    {
        down,
        drag,
        up,
        move,
        enter,
        exit,
        dblclick,
        wheel
    };
    Kind kind;
    // Position in container pixels, not view pixels; mods holds raw juce::ModifierKeys flags, so
    // several can be combined with |, as in shift | alt.
    int x, y, mods;
    // The code the host's entry point returns for this event, compared exactly.
    int result;
    // Positions here are in time and value. An empty string means the event must report nothing.
    const char* log;   // the reports, joined by " | "
    // Positions here are in view pixels. An empty string means the tool must leave the view's
    // interaction methods alone for this event.
    const char* calls; // the view's interaction calls, joined by " | "
};

// Passes the step to the entry point for its kind and hands back that call's result code, so a
// table row can exercise the same path the host uses.
int send (EditorContainer& c, const Step& s)
{
    const juce::ModifierKeys m (s.mods);
    switch (s.kind)
    {
        case Step::down:     return c.setMouseDown (s.x, s.y, m);
        case Step::drag:     return c.setMouseDrag (s.x, s.y, m);
        case Step::up:       return c.setMouseUp (s.x, s.y, m);
        case Step::move:     return c.setMouseMove (s.x, s.y, m);
        case Step::enter:    return c.setMouseEnter (s.x, s.y, m);
        case Step::exit:     return c.setMouseExit (s.x, s.y, m);
        case Step::dblclick: return c.setMouseDblClick (s.x, s.y, m);
        // A step has no field for wheel amounts, so each wheel event uses the fixed pair 0.0 and
        // 1.0.
        case Step::wheel:    return c.setMouseWheel (s.x, s.y, m, 0.0, 1.0);
    }
    // Reached only if kind holds none of the enumerators. No step expects -1, so such a row fails
    // its result check.
    return -1;
}

const int shift = InputFixture::shift, alt = InputFixture::alt, command = InputFixture::command;
const int rightButton = InputFixture::rightButton;
} // namespace

// One gesture sequence for one tool, run on a container of its own. Nothing carries over from one
// script to the next, so scripts can be reordered or added freely.
struct ToolScript
{
    const char* name;
    // Selected before setUp runs, so setUp can rely on the tool being the current one.
    VopaTypes::tool_name tool;
    /** Set up the view before the steps. */
    std::function<void (TestBpfEditor&, EditorContainer&)> setUp;
    // Played in order on the same container, so a step may depend on those before it. In the
    // region script, for example, the drag after the release expects result 1 with no report,
    // which holds only because the gesture has already ended.
    std::vector<Step> steps;
};

// Container pixel (x, y) is view pixel (x, y - 20): time x / 10, value 1 - (y - 20) / 50.
TEST_F (Tools, GesturesReportsAndResults)
{
    // Scripts without preparation need a callable all the same: calling an empty std::function
    // throws std::bad_function_call.
    auto none = [] (TestBpfEditor&, EditorContainer&) {};
    // Worked through for the first script: the press at (30, 70) is view pixel (30, 50), so time
    // 30 / 10 = 3 and value 1 - 50 / 50 = 0, giving "mouse down 3 0" and "startDragging 30 50 0
    // 0". The drag to (40, 45) is view pixel (40, 25), so time 4 and value 1 - 25 / 50 = 0.5. The
    // view call gets the press point and the offset from it, 10 and -25.
    const ToolScript scripts[] = {
        { "edit: a plain press selects, the drag stretches the rectangle", VopaTypes::tool_edit,
          [] (TestBpfEditor& v, EditorContainer&) { v.dragSelects = true; },
          { { Step::down, 30, 70, 0, 2, "selection | mouse down 3 0", "startDragging 30 50 0 0" },
            { Step::drag, 40, 45, 0, 1, "mouse drag 4 0.5", "setSelectionRect 30 50 10 -25" },
            { Step::up, 40, 45, 0, 1, "selection | mouse up 4 0.5", "endSelecting" } } },
        { "edit: moving the selection, then a press that only ends", VopaTypes::tool_edit,
          [] (TestBpfEditor& v, EditorContainer&) { v.dragMoves = true; },
          { { Step::down, 30, 70, shift, 2, "selection | mouse down 3 0", "startDragging 30 50 0 0 shift" },
            { Step::drag, 50, 70, shift, 2, "mouse drag 5 0", "dragSelection 30 50 20 0 shift" },
            { Step::up, 50, 70, 0, 2, "mouse up 5 0", "endMovingSelection" },
            { Step::drag, 60, 70, 0, 0, "mouse drag 6 0", "" } } },
        { "edit: alt selects a region", VopaTypes::tool_edit, none,
          { { Step::down, 30, 70, alt, 2, "mouse down 3 0", "editorDeselectAll | hidePasteCursor" },
            { Step::drag, 50, 70, alt, 1, "region 3 5 | mouse drag 5 0", "" },
            { Step::up, 50, 70, alt, 1, "region 3 5 | mouse up 5 0", "endSelectingRegion" } } },
        { "edit: a region selected backwards", VopaTypes::tool_edit, none,
          { { Step::down, 30, 70, alt, 2, "mouse down 3 0", "editorDeselectAll | hidePasteCursor" },
            { Step::drag, 10, 70, alt, 1, "region 1 3 | mouse drag 1 0", "" },
            { Step::up, 10, 70, alt, 1, "region 1 3 | mouse up 1 0", "endSelectingRegion" },
            { Step::down, 50, 70, 0, 2, "region 0 0 | selection | mouse down 5 0", "startDragging 50 50 0 0" } } },
        { "edit: shift with alt drags a selection instead", VopaTypes::tool_edit, none,
          { { Step::down, 30, 70, shift | alt, 2, "selection | mouse down 3 0", "startDragging 30 50 0 0 shift alt" } } },
        { "edit: command adds, command with alt its other action", VopaTypes::tool_edit, none,
          { { Step::down, 30, 70, command, 2, "mouse down 3 0", "addToLocation 30 50" },
            { Step::drag, 40, 70, command, 2, "mouse drag 4 0", "dragWithCommand 30 50 10 0" },
            { Step::up, 40, 70, command, 2, "mouse up 4 0", "endDrawing" },
            { Step::down, 30, 70, command | alt, 2, "mouse down 3 0", "commandAltInteraction 30 50" } } },
        { "edit: grabbing the cursor", VopaTypes::tool_edit,
          [] (TestBpfEditor&, EditorContainer& c) { c.moveCursor (5.0, 0.0); },
          { { Step::down, 51, 70, 0, 2, "cursor 5 0 down | mouse down 5.1 0", "" },
            { Step::drag, 60, 45, 0, 3, "cursor 6 0.5 drag | mouse drag 6 0.5", "" },
            { Step::up, 60, 45, 0, 3, "cursor 6 | mouse up 6 0.5", "" },
            { Step::dblclick, 60, 45, 0, 3, "hidden | cursor visible 0 | mouse doubleclick 6 0.5", "" },
            { Step::dblclick, 30, 45, shift, 2, "mouse doubleclick 3 0.5", "doubleClick 30 25 shift" } } },
        { "edit: moves and wheels", VopaTypes::tool_edit,
          [] (TestBpfEditor& v, EditorContainer&) { v.positionChanges = true; },
          { { Step::enter, 30, 70, 0, 0, "mouse enter 3 0", "" },
            { Step::move, 30, 70, 0, 0, "mouse enter 3 0 | mouse move 3 0", "" },
            { Step::move, 40, 70, command, 1, "mouse move 4 0", "changePosition 40 50 command" },
            { Step::wheel, 40, 70, 0, 0, "", "" },
            { Step::exit, 40, 70, 0, 0, "mouse exit 4 0", "mouseExitFromEditor 40 50" } } },
        { "cursor: presses and drags move the cursor", VopaTypes::tool_cursor, none,
          { { Step::down, 30, 70, 0, 2, "cursor 3 0 down | mouse down 3 0", "" },
            { Step::drag, 40, 45, 0, 3, "cursor 4 0.5 drag", "" },
            { Step::drag, 50, 45, rightButton, 3, "", "" },
            { Step::up, 40, 45, 0, 3, "cursor 4 0.5 up | mouse up 4 0.5", "" },
            { Step::move, 30, 70, 0, 0, "mouse enter 3 0 | mouse move 3 0", "" },
            { Step::dblclick, 30, 70, 0, 3, "hidden | cursor visible 0 | mouse doubleclick 3 0", "" } } },
        { "cursor: following the mouse", VopaTypes::tool_cursor,
          [] (TestBpfEditor&, EditorContainer& c) { c.setCursorFollowMouse (1); },
          { { Step::enter, 30, 70, 0, 3, "cursor 3 0 drag | mouse enter 3 0", "" },
            { Step::exit, 30, 70, 0, 0, "", "" } } },
        { "draw: a press adds, a drag draws; a release shows where the pointer is", VopaTypes::tool_draw, none,
          { { Step::down, 30, 70, 0, 2, "mouse down 3 0", "addToLocation 30 50" },
            { Step::drag, 40, 70, 0, 2, "mouse drag 4 0", "dragWithCommand 30 50 10 0" },
            { Step::up, 40, 70, 0, 2, "mouse up 4 0", "endDrawing | changePosition 40 50 command" },
            { Step::up, 40, 70, 0, 0, "mouse up 4 0", "changePosition 40 50 command" },
            { Step::down, 30, 70, alt, 2, "mouse down 3 0", "commandAltInteraction 30 50" },
            { Step::dblclick, 30, 70, 0, 2, "", "" } } },
        { "draw: a press on data grabs it", VopaTypes::tool_draw,
          [] (TestBpfEditor& v, EditorContainer&) { v.onData = v.dragMoves = v.positionChanges = true; },
          { { Step::down, 30, 70, shift, 2, "mouse down 3 0", "startDragging 30 50 0 0 shift" },
            { Step::drag, 35, 70, 0, 2, "mouse drag 3.5 0", "dragSelection 30 50 5 0" },
            { Step::up, 35, 70, 0, 2, "mouse up 3.5 0", "endMovingSelection | changePosition 35 50 command" },
            { Step::dblclick, 35, 70, command, 2, "", "doubleClick 35 50 command" },
            { Step::move, 30, 70, 0, 1, "mouse enter 3 0 | mouse move 3 0",
              "changePosition 30 50 command | changePosition 30 50 command" } } },
        { "region: drags select a region", VopaTypes::tool_region, none,
          { { Step::down, 30, 70, 0, 2, "pointer leftright | mouse down 3 0", "" },
            { Step::drag, 50, 70, 0, 1, "region 3 5 | mouse drag 5 0", "" },
            { Step::up, 50, 70, 0, 1, "region 3 5 | pointer normal | mouse up 5 0", "endSelectingRegion" },
            { Step::drag, 60, 70, 0, 1, "", "" },
            { Step::dblclick, 60, 70, 0, 0, "mouse doubleclick 6 0", "" } } },
        { "lock: a press only fronts", VopaTypes::tool_lock, none,
          { { Step::down, 30, 70, 0, 2, "", "" },
            { Step::drag, 50, 70, 0, 1, "", "" },
            { Step::up, 50, 70, 0, 1, "", "" },
            { Step::dblclick, 50, 70, 0, 1, "", "" },
            { Step::move, 50, 70, 0, 1, "", "" } } },
    };

    for (const auto& script : scripts)
    {
        SCOPED_TRACE (script.name);
        // A new container per script drops the previous one's cursor, region, selection and tool
        // results, which would otherwise change what the first step reports.
        container = std::make_unique<EditorContainer> (&listener);
        // The view has to exist before view (0) is dereferenced on the next line.
        create();
        auto& v = *view (0);
        container->setTool (script.tool);
        script.setUp (v, *container);
        // Discards what choosing the tool and setting up reported, such as the cursor move in the
        // grabbing script, so the first step sees only its own reports.
        takeLog();

        for (size_t i = 0; i < script.steps.size(); ++i)
        {
            const auto& s = script.steps[i];
            // The view's calls pile up until cleared, so this has to come before the event for the
            // comparison below to cover this step alone.
            v.calls.clear();
            // The event must be sent before the log and the calls are read. These are EXPECT
            // checks, so a failing step is reported by its index and the rest of the script still
            // runs.
            EXPECT_EQ (send (*container, s), s.result) << "step " << i;
            EXPECT_EQ (takeLog(), s.log) << "step " << i;
            EXPECT_EQ (v.calls.joinIntoString (" | "), s.calls) << "step " << i;
        }
    }
}

TEST_F (Tools, APressFrontsTheViewUnderIt)
{
    for (const auto tool : { VopaTypes::tool_edit, VopaTypes::tool_draw, VopaTypes::tool_scrollzoom,
                             VopaTypes::tool_cursor, VopaTypes::tool_region, VopaTypes::tool_lock })
    {
        SCOPED_TRACE ((int) tool);
        container = std::make_unique<EditorContainer> (&listener);
        create (2, VopaTypes::layout_juxtaposed, 100, 120, juxtaposed);
        container->setTool (tool);
        // Without this starting point, finding view 1 in front after the press would prove
        // nothing.
        ASSERT_EQ (container->getForemost(), 0);
        // getBounds() is relative to the view's parent, and the centre is passed on as container
        // pixels without conversion.
        const auto inSecond = view (1)->getBounds().getCentre();
        // All six tools give 2 for the press that fronts a view, whatever else they do with it.
        EXPECT_EQ (container->setMouseDown (inSecond.x, inSecond.y, mods()), 2);
        EXPECT_EQ (container->getForemost(), 1);
    }
}

TEST_F (Tools, TheEditToolGrabsTheCursorWhereItIsDrawn)
{
    // The view starts 30 pixels in, after the range ruler: the cursor at time 5 is drawn at container
    // column 30 + 50 and a press there grabs it.
    container->rangeRulerVisible = true;
    create (2, VopaTypes::layout_juxtaposed, 130, 120, juxtaposed);
    container->rangeRulerVisible = true;
    container->resized();
    // The pixel arithmetic below depends on this offset, so the test stops here if the ruler does
    // not take its 30 pixels.
    ASSERT_EQ (view (0)->getX(), 30);
    // Of the 130 pixels 100 are left for the view, which shows 10 units of time, so time 5 lies 50
    // pixels into it and at container column 80.
    container->moveCursor (5.0);
    const int y = view (0)->getBounds().getCentreY();

    EXPECT_EQ (container->setMouseDown (80, y, mods()), 2);
    EXPECT_TRUE (container->isCursorSelected());
    // The press returns 2, but the release that lets go of the cursor returns 3, as in the cursor
    // grabbing script above.
    EXPECT_EQ (container->setMouseUp (80, y, mods()), 3);
    EXPECT_FALSE (container->isCursorSelected());

    // Thirty pixels further the press is an ordinary one.
    container->setMouseDown (110, y, mods());
    EXPECT_FALSE (container->isCursorSelected());
    // The press's return value was not kept, so the code is read from the edit tool itself.
    EXPECT_EQ (container->getTool (VopaTypes::tool_edit)->result, 2);
}

//==================================================================================================
// The scroll-zoom tool.

TEST_F (Tools, ScrollDragsMoveTheDomainWithinTheContent)
{
    create();
    auto& k = *container;
    // The view is 100 pixels wide and now shows 5 units of time, hence 5 / 100 = 0.05 for each
    // pixel.
    k.incrementXZoom (500); // [0, 5]: a pixel is 0.05
    k.setTool (VopaTypes::tool_scrollzoom);
    takeLog();

    EXPECT_EQ (k.setMouseDown (50, 70, mods()), 2);
    EXPECT_EQ (takeLog(), "pointer hand");
    // Ten pixels to the left move the domain by 10 * 0.05 = 0.5 to the right, so the content
    // follows the pointer. Both ends are checked below because a scroll must keep the length of
    // the domain.
    EXPECT_EQ (k.setMouseDrag (40, 70, mods()), 1);
    EXPECT_EQ (takeLog(), "range");
    EXPECT_DOUBLE_EQ (k.getDomainMin(), 0.5);
    EXPECT_DOUBLE_EQ (k.getDomainMax(), 5.5);

    // Towards larger pixels the start never goes below 0.
    k.setMouseDrag (70, 70, mods());
    EXPECT_EQ (k.getDomainMin(), 0.0);

    // Shift moves ten times as far; towards smaller pixels the end stops at the end of the content.
    k.setMouseDrag (60, 70, mods (shift));
    EXPECT_DOUBLE_EQ (k.getDomainMin(), 5.0);
    // Sixty more pixels ask for a move of 30, but the domain already ends at 10 and stays there.
    k.setMouseDrag (0, 70, mods (shift));
    EXPECT_DOUBLE_EQ (k.getDomainMax(), 10.0);

    // Drops the range reports of the drags since the last check, leaving only the pointer change
    // of the release.
    takeLog();
    EXPECT_EQ (k.setMouseUp (0, 70, mods()), 1);
    EXPECT_EQ (takeLog(), "pointer normal");
}

TEST_F (Tools, CommandDragsZoomAlongOrAcrossTheAxis)
{
    // One command drag starting from the default zoom of 1, on a horizontal or a vertical
    // container.
    struct Case
    {
        bool vertical;
        juce::Point<int> drag; // from the press, in view pixels
        bool aboutThePress;    // zooms about the press (across the axis) instead of the domain's start
        // Ten pixels change the zoom by 0.02, so a drag gives 1.02 or 0.98 depending on its
        // direction.
        double zoom;
    };
    // The longer component of the drag picks the axis: { 1, -10 } on a horizontal container is
    // mostly upwards, so it counts as across the time axis despite the one pixel along it. Along
    // the axis, larger pixels zoom in; across it, upwards or to the left does.
    const Case cases[] = {
        { false, { 10, 0 }, false, 1.02 },  { false, { -10, 0 }, false, 0.98 },
        { false, { 1, -10 }, true, 1.02 },  { false, { 1, 10 }, true, 0.98 },
        { true, { 0, 10 }, false, 1.02 },   { true, { -10, 1 }, true, 1.02 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.vertical ? "vertical " : "horizontal ") + c.drag.toString());
        container = std::make_unique<EditorContainer> (&listener);
        if (c.vertical)
            container->setOrientation (VopaTypes::orientation_vertical);
        create (1, VopaTypes::layout_superposed, c.vertical ? 120 : 100, c.vertical ? 100 : 120);
        auto& k = *container;
        k.setTool (VopaTypes::tool_scrollzoom);
        auto* v = view (0);
        const auto press = c.vertical ? juce::Point<int> (50, 30) : juce::Point<int> (30, 70);
        // The editorGetInv functions are given view pixels, while the press is in container
        // pixels.
        const auto local = v->getLocalPoint (&k, press);
        // Reads the time under the same pixel each time it is called. Comparing the value before
        // and after the zoom shows whether the press point stayed in place.
        auto domainAtPress = [&] { return c.vertical ? v->editorGetInvY (local.y) : v->editorGetInvX (local.x); };
        const double before = domainAtPress();

        k.setMouseDown (press.x, press.y, mods (command));
        EXPECT_TRUE (k.isZooming());
        EXPECT_EQ (k.setMouseDrag (press.x + c.drag.x, press.y + c.drag.y, mods (command)), 1);
        EXPECT_NEAR (k.getZoom(), c.zoom, 1e-12);
        if (c.aboutThePress)
            EXPECT_NEAR (domainAtPress(), before, 1e-9);
        else
            EXPECT_EQ (k.getDomainMin(), 0.0);

        // The axis stays for the whole gesture: a drag back along the other axis changes nothing.
        const double zoom = k.getZoom();
        // Picks the direction the first drag did not use. Horizontal across moved in y, so this
        // one moves in x; vertical across moved in x, so this one moves in y; the two drags along
        // the axis are the other way round.
        const auto other = c.aboutThePress != c.vertical ? juce::Point<int> (30, 0) : juce::Point<int> (0, 30);
        // Added to the end of the first drag rather than to the press, so the change since the
        // last event lies purely on the other axis.
        const auto second = press + c.drag + other;
        k.setMouseDrag (second.x, second.y, mods (command));
        // Compared exactly, since an ignored drag must leave the zoom untouched and not merely
        // close.
        EXPECT_EQ (k.getZoom(), zoom);

        // Released without the command key: the zoom gesture has to end even if the key was let go
        // first.
        k.setMouseUp (press.x, press.y, mods());
        EXPECT_FALSE (k.isZooming());
    }
}

TEST_F (Tools, ACommandDoubleClickRestoresTheDefaultZoom)
{
    create();
    auto& k = *container;
    k.setTool (VopaTypes::tool_scrollzoom);
    k.setDomainBounds (2.0, 4.0);
    takeLog();
    auto* tool = k.getTool (VopaTypes::tool_scrollzoom);
    // A marker value the tool does not set here. The host gets the tool's stored result back, so
    // reading 7 shows that the plain double click left it alone.
    tool->result = 7;
    EXPECT_EQ (k.setMouseDblClick (30, 70, mods()), 7) << "a plain double click does nothing";
    EXPECT_EQ (k.getDomainMax(), 4.0);
    EXPECT_EQ (k.setMouseDblClick (30, 70, mods (command)), 1);
    EXPECT_EQ (k.getDomainMin(), 0.0);
    EXPECT_EQ (k.getDomainMax(), 10.0);
    // The log was not emptied between the two double clicks, so this single report also shows that
    // the plain one reported nothing.
    EXPECT_EQ (takeLog(), "range");
}

namespace
{
/** The scroll-zoom tool fed touches: each event says which touch it comes from. */
class TouchTool : public ScrollZoomTool
{
public:
    using ScrollZoomTool::ScrollZoomTool;
    // Has to be set before each event is passed in, because the events themselves do not tell the
    // touches apart.
    int touch = -1; // -1: the mouse

protected:
    // Ignores the event, since touchEvent builds them all from the main mouse source, and answers
    // from the field: first whether it is a touch, then its index.
    InputSource sourceOf (const juce::MouseEvent&) override { return { touch >= 0, touch }; }
};

// Builds an event as the view would receive it, with both points in view pixels. It carries no
// modifier keys, so any zooming it causes comes from the number of touches and not from command.
juce::MouseEvent touchEvent (juce::Component& view, juce::Point<int> at, juce::Point<int> pressedAt)
{
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at.toFloat(), {}, 1.0f,
                             juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                             juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &view, &view,
                             juce::Time::getCurrentTime(), pressedAt.toFloat(), juce::Time::getCurrentTime(), 1, true);
}
} // namespace

TEST_F (Tools, TouchesScrollAloneAndZoomTogether)
{
    create();
    auto& k = *container;
    auto& v = *view (0);
    // This tool is not the container's current one. The test calls its handlers directly, and it
    // acts on the container passed to it.
    TouchTool tool (&k, &k);

    // One touch scrolls.
    k.incrementXZoom (500); // [0, 5]
    tool.touch = 0;
    tool.mouseDown (touchEvent (v, { 50, 50 }, { 50, 50 }));
    EXPECT_FALSE (tool.zooming);
    tool.mouseDrag (touchEvent (v, { 40, 50 }, { 50, 50 }));
    EXPECT_DOUBLE_EQ (k.getDomainMin(), 0.5);
    tool.mouseUp (touchEvent (v, { 40, 50 }, { 50, 50 }));
    // The count must be back at 0 here, or the first touch of the loop below would already count
    // as a second one.
    EXPECT_EQ (tool.touchCount, 0);

    // A second touch zooms; only the newest touch acts, and three touches act ten times as much.
    for (const int touches : { 2, 3 })
    {
        SCOPED_TRACE (touches);
        // Returns to zoom 1 so that both rounds start from the same state, the first after the
        // scroll above and the second after the two-touch round.
        k.setDefaultZoom (false);
        for (int i = 0; i < touches; ++i)
        {
            tool.touch = i;
            // The touches land at x = 20, 30 and 40, each with its press point equal to its
            // position, so nothing has moved yet.
            tool.mouseDown (touchEvent (v, { 20 + 10 * i, 50 }, { 20 + 10 * i, 50 }));
        }
        EXPECT_TRUE (tool.zooming);
        EXPECT_TRUE (k.isZooming());

        // An older touch only keeps its distance (and fixes the axis: across, upwards).
        tool.touch = 0;
        // Ten pixels upwards would be enough to zoom if this touch were the newest.
        tool.mouseDrag (touchEvent (v, { 20, 40 }, { 20, 50 }));
        EXPECT_EQ (k.getZoom(), 1.0);

        tool.touch = touches - 1;
        const juce::Point<int> down (20 + 10 * (touches - 1), 50);
        // The newest touch makes the same ten pixel move: 0.02 with two touches, and ten times
        // that, 0.2, with three.
        tool.mouseDrag (touchEvent (v, down + juce::Point<int> (0, -10), down));
        EXPECT_NEAR (k.getZoom(), touches > 2 ? 1.2 : 1.02, 1e-12);

        // A double tap restores the default zoom.
        tool.mouseDoubleClick (touchEvent (v, down, down));
        EXPECT_EQ (k.getZoom(), 1.0);
        // Only the newest touch is released, yet the count drops to 0 and zooming ends, so one
        // release finishes the gesture for all of them. The next round relies on that.
        tool.mouseUp (touchEvent (v, down, down));
        EXPECT_EQ (tool.touchCount, 0);
        EXPECT_FALSE (k.isZooming());
    }
}

TEST_F (Tools, EventsOnAComponentThatIsNotAViewAreIgnored)
{
    create();
    juce::Component notAView;
    notAView.setSize (10, 10);
    // Casts 0 to 5 to the tool names, so this bound has to follow the enumeration if its values
    // change.
    for (int t = 0; t < 6; ++t)
    {
        auto* tool = container->getTool ((VopaTypes::tool_name) t);
        // A marker that shows whether a handler wrote a result although the component is not a
        // view.
        tool->result = 9;
        const auto e = touchEvent (notAView, { 1, 1 }, { 1, 1 });
        tool->mouseDown (e);
        tool->mouseDrag (e);
        tool->mouseMove (e);
        tool->mouseEnter (e);
        tool->mouseExit (e);
        // The edit tool sets its result to 0 even for a foreign component; the other five leave
        // the marker as it was.
        EXPECT_EQ (tool->result, t == VopaTypes::tool_edit ? 0 : 9) << tool->name;
    }
    // Checked once after the loop, so it covers all six tools together.
    EXPECT_EQ (takeLog(), "");
}
