// The host's mouse and key events. The component tree has no native window, so the host hands each
// event over with a pixel of the container; it goes to the component under the pointer (or the one
// last pressed) as a JUCE event made here, or to the current tool when that component is a view.
// Components are told apart by words in their run-time class names, so that a family's classes need
// not be known here. Moves also keep the hover state that turns host moves into enters and exits.
#include "container/EditorContainer.h"

#include "chrome/DeleteTabButton.h"
#include "chrome/EditorTabBarButton.h"
#include "chrome/HostModifiers.h"
#include "chrome/TabBarArrowButton.h"

#include <typeinfo>

namespace
{
/** The run-time class name; GCC's is mangled, but the identifiers stay whole inside it. */
juce::String classNameOf (juce::Component& c)
{
    // Through a reference to a class with virtual methods, typeid names the object's actual class
    // and not juce::Component.
    return typeid (c).name();
}

// Finds the word anywhere in the name, so "EditorTabBarButton" also has the word "Button". Callers
// must therefore test the longer words first.
bool hasWord (const juce::String& name, const char* word)
{
    return name.contains (word);
}
} // namespace

// Decides whether events go to the current tool or to the component itself. The word may stand
// anywhere in the name, so a class nested in a listed one counts as a view too, unless it is
// excluded first.
bool EditorContainer::isVopaEditor (const char* className)
{
    const juce::String name (className);
    // The markers view's own bar is nested in the view's class and takes its events itself.
    if (name.contains ("InspectorToolbar"))
        return false;
    // A new family of views needs its word here, or its presses and moves go to the component and
    // bypass the tool.
    for (auto* word : { "BpfEditor", "MarkersEditor", "MultibpfEditor", "MultiwaveEditor", "PixelsEditor",
                        "ScatterplotEditor", "ScoreEditor", "SonogramEditor", "SplineEditor", "TracesEditor",
                        "WaveEditor" })
        if (name.contains (word))
            return true;
    return false;
}

// Gives the deepest component at a pixel of the container, or null outside it: at a width of 400,
// x may be 0 to 399. The container's own visibility is not asked about.
juce::Component* EditorContainer::getComponentAt (int x, int y)
{
    if (x < 0 || y < 0 || x >= getWidth() || y >= getHeight() || ! hitTest (x, y))
        return nullptr;

    // JUCE paints children in index order, so walking backwards meets the topmost first. Each
    // child searches its own subtree, and a hidden one finds nothing.
    for (int i = getNumChildComponents(); --i >= 0;)
    {
        auto* child = getChildComponent (i);
        if (auto* found = child->getComponentAt (child->getLocalPoint (this, juce::Point<int> (x, y))))
            return found;
    }
    return this;
}

// Falls back to the container itself outside its bounds, so callers always have a target.
juce::Component& EditorContainer::getTargetAt (juce::Point<int> pointer)
{
    auto* found = getComponentAt (pointer.x, pointer.y);
    return found != nullptr ? *found : *this;
}

// Climbs from the component to the container. Every step below the container must be visible, and
// a view of the current layout must also pass isShown, as a view can be out of sight without being
// hidden as a component.
bool EditorContainer::isShownHere (juce::Component& component)
{
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
    {
        if (c == this)
            return true;
        if (! c->isVisible())
            return false;
        if (auto* view = dynamic_cast<VopaEditor*> (c); view != nullptr && views.contains (view) && ! isShown (*view))
            return false;
    }
    // Not in the tree: a view kept in reserve, or one taken out of the layout.
    return false;
}

// Drags, releases and keys find their target here. One that is no longer shown is forgotten for
// good, so it does not get the events back if it reappears before the next press. A deleted one
// already reads as null through the weak reference.
juce::Component* EditorContainer::getShownPressedComponent()
{
    auto* pressed = pressedComponent.get();
    if (pressed != nullptr && ! isShownHere (*pressed))
    {
        pressedComponent = nullptr;
        return nullptr;
    }
    return pressed;
}

// Empties each slot that holds the view or something inside it, without sending an exit. Empty
// slots pass through unharmed, since isParentOf is false for null.
void EditorContainer::forgetInputWithin (juce::Component& view)
{
    for (auto* slot : { &pressedComponent, &hoveredView, &hoveredTextField, &hoveredResizerBar, &hoveredRowsToolbar,
                        &hoveredTabButton, &hoveredDeleteTabButton, &hoveredComponent })
        if (auto* held = slot->get(); held == &view || view.isParentOf (held))
            *slot = nullptr;
}

// pointer and press are container pixels and are converted for the target: with a target at (100,
// 50), the pointer (120, 60) arrives as (20, 10). The target is the event's component and the
// container its originator. The click count is 1 even for a double click, so receivers must go by
// the method called.
juce::MouseEvent EditorContainer::makeMouseEvent (juce::Component& target, juce::Point<int> pointer,
                                                  juce::ModifierKeys mods, juce::Point<int> press,
                                                  juce::Time pressedAt, bool dragged)
{
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(),
                             target.getLocalPoint (this, pointer).toFloat(), mods, 1.0f,
                             juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                             juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &target, this,
                             juce::Time::getCurrentTime(), target.getLocalPoint (this, press).toFloat(), pressedAt, 1,
                             dragged);
}

//==================================================================================================
// Press, drag, release, wheel, double click and enter.

int EditorContainer::setMouseDown (int x, int y, juce::ModifierKeys mods)
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    const juce::Point<int> pointer (x, y);
    pressTime = juce::Time::getCurrentTime();
    // Kept for the drags that follow: pressPosition goes into each drag event, and dragPosition is
    // where relative drags start counting.
    pressPosition = dragPosition = pointer;

    auto& target = getTargetAt (pointer);
    pressedComponent = &target;
    // Runs before the event is delivered, so the listener hears of a changed modifier before
    // anything the press sets off.
    checkModifiersChange (mods);

    // The event, the name and viewHeld are all worked out before delivery, because the target may
    // be gone afterwards.
    const auto e = makeMouseEvent (target, pointer, mods, pointer, pressTime, false);
    const auto name = classNameOf (target);
    viewHeld = isVopaEditor (name.toRawUTF8());

    // A press may delete its target (a tab's cross removes the view), so nothing touches it afterwards.
    if (hasWord (name, "EditorTabBarButton"))
    {
        // If the cast fails despite the name, control leaves the chain and the target gets a plain
        // mouseDown at the end.
        if (auto* tab = dynamic_cast<EditorTabBarButton*> (&target))
        {
            tab->clicked (mods);
            return 1;
        }
    }
    else if (hasWord (name, "DeleteTabButton"))
    {
        target.mouseDown (e);
        return 2;
    }
    else if (hasWord (name, "TabBarArrowButton"))
    {
        if (auto* arrow = dynamic_cast<TabBarArrowButton*> (&target))
        {
            // The arrow gets no mouseDown, only its pressed state, which setMouseUp takes back.
            arrow->setMousePressed (true);
            return 1;
        }
    }
    else if (hasWord (name, "Button"))
    {
        // Reached only by buttons that match none of the three words above, all of which contain
        // "Button" too.
        target.mouseDown (e);
        return 1;
    }
    else if (hasWord (name, "MarkersEditor") && hasWord (name, "InspectorToolbar"))
    {
        // isVopaEditor refuses this bar, so it handles the press itself, but the host gets the
        // same 2 as for a press on a view.
        target.mouseDown (e);
        return 2;
    }
    else if (isVopaEditor (name.toRawUTF8()))
    {
        currentTool->mouseDown (e);
        return 2;
    }

    target.mouseDown (e);
    return 1;
}

// The component pressed last keeps the drag even when the pointer leaves it; only without one does
// the drag go to whatever lies under the pointer. The event carries the place and time of the
// press, so the receiver can measure from there.
int EditorContainer::routeDrag (juce::Point<int> pointer, juce::ModifierKeys mods)
{
    auto* target = getShownPressedComponent();
    if (target == nullptr)
        target = &getTargetAt (pointer);
    checkModifiersChange (mods);

    const auto e = makeMouseEvent (*target, pointer, mods, pressPosition, pressTime, true);
    if (isVopaEditor (classNameOf (*target).toRawUTF8()))
    {
        currentTool->mouseDrag (e);
        // The tool reports through a field instead of a return value, so it has to be read after
        // the event and before the tool is given another.
        return currentTool->result;
    }
    target->mouseDrag (e);
    return 1;
}

int EditorContainer::setMouseDrag (int x, int y, juce::ModifierKeys mods)
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    return routeDrag ({ x, y }, mods);
}

int EditorContainer::setMouseDragDelta (int dx, int dy, juce::ModifierKeys mods)
{
    // Relative moves add up from the press: after a press at (100, 100), the steps (5, 0) and (5,
    // 3) drag to (105, 100) and then (110, 103). The sum is not held within the container.
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    const auto pointer = dragPosition + juce::Point<int> (dx, dy);
    const int result = routeDrag (pointer, mods);
    dragPosition = pointer;
    return result;
}

// viewHeld is dropped first, so no gesture counts as under way while the release is handled. The
// pressed component is kept, because keys go on being sent to it until another press.
int EditorContainer::setMouseUp (int x, int y, juce::ModifierKeys mods)
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    viewHeld = false;
    const juce::Point<int> pointer (x, y);
    auto* target = getShownPressedComponent();
    // Unlike a drag, a release without a shown pressed component goes to the container and not to
    // whatever is under the pointer.
    if (target == nullptr)
        target = this;
    checkModifiersChange (mods);

    // The release point also serves as the press position, so the event shows no distance from the
    // press although it is marked as dragged.
    const auto e = makeMouseEvent (*target, pointer, mods, pointer, pressTime, true);
    const auto name = classNameOf (*target);
    if (isVopaEditor (name.toRawUTF8()))
    {
        currentTool->mouseUp (e);
        return currentTool->result;
    }
    if (hasWord (name, "TabBarArrowButton"))
        if (auto* arrow = dynamic_cast<TabBarArrowButton*> (target))
        {
            arrow->setMousePressed (false);
            return 1;
        }
    target->mouseUp (e);
    return 1;
}

// Leaves the pressed component as it was, and returns 0 whichever component takes the wheel.
int EditorContainer::setMouseWheel (int x, int y, juce::ModifierKeys mods, double deltaX, double deltaY)
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    const juce::Point<int> pointer (x, y);
    auto& target = getTargetAt (pointer);
    checkModifiersChange (mods);

    juce::MouseWheelDetails wheel;
    wheel.deltaX = (float) deltaX;
    wheel.deltaY = (float) deltaY;
    wheel.isReversed = false;
    wheel.isSmooth = true;
    wheel.isInertial = false;

    // The wheel goes under the pointer, whatever was pressed last. The tools take no wheel, so a view
    // gets it itself: one that does not scroll passes it up, as every component does, to the container.
    target.mouseWheelMove (makeMouseEvent (target, pointer, mods, pointer, juce::Time::getCurrentTime(), true), wheel);
    return 0;
}

// True from a press on a view until the release. viewHeld alone is not enough: the view may be
// hidden, deleted or taken out of the layout in between, and then the gesture is over.
bool EditorContainer::isGestureUnderWay()
{
    return viewHeld && getShownPressedComponent() != nullptr;
}

int EditorContainer::setMouseDblClick (int x, int y, juce::ModifierKeys mods)
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    const juce::Point<int> pointer (x, y);
    auto& target = getTargetAt (pointer);
    // Later keys and drags go to this component, as after a single press, but viewHeld and the
    // press position stay as they were.
    pressedComponent = &target;
    checkModifiersChange (mods);

    const auto e = makeMouseEvent (target, pointer, mods, pointer, juce::Time::getCurrentTime(), true);
    if (isVopaEditor (classNameOf (target).toRawUTF8()))
    {
        currentTool->mouseDoubleClick (e);
        return currentTool->result;
    }
    target.mouseDoubleClick (e);
    return 0;
}

// Delivers the enter without filling a hover slot; those are kept by the moves.
int EditorContainer::setMouseEnter (int x, int y, juce::ModifierKeys mods)
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    const juce::Point<int> pointer (x, y);
    auto& target = getTargetAt (pointer);
    checkModifiersChange (mods);

    const auto e = makeMouseEvent (target, pointer, mods, pointer, pressTime, true);
    if (isVopaEditor (classNameOf (target).toRawUTF8()))
    {
        currentTool->mouseEnter (e);
        return currentTool->result;
    }
    target.mouseEnter (e);
    return 0;
}

//==================================================================================================
// Hover.

bool EditorContainer::enterOrMove (juce::WeakReference<juce::Component>& slot, juce::Component& target,
                                   juce::Point<int> pointer, juce::ModifierKeys mods)
{
    const auto now = juce::Time::getCurrentTime();
    // A filled slot keeps its component and passes the move on to it; only an empty one takes the
    // target and enters it. True means that an enter was sent, which callers turn into a result of
    // 1.
    if (auto* held = slot.get())
    {
        held->mouseMove (makeMouseEvent (*held, pointer, mods, pointer, now, true));
        return false;
    }
    slot = &target;
    target.mouseEnter (makeMouseEvent (target, pointer, mods, pointer, now, true));
    return true;
}

void EditorContainer::exitSlot (juce::WeakReference<juce::Component>& slot, juce::Point<int> pointer,
                                juce::ModifierKeys mods, int& result, bool setsResult)
{
    auto* held = slot.get();
    // Emptied before the exit is delivered, so code run by the exit already finds nothing hovered
    // here. A component deleted meanwhile gives null and leaves the result alone.
    slot = nullptr;
    if (held == nullptr)
        return;
    held->mouseExit (makeMouseEvent (*held, pointer, mods, pointer, juce::Time::getCurrentTime(), true));
    if (setsResult)
        result = 1;
}

// The view's counterpart of exitSlot, with the exit going to the tool. When a view was hovered,
// the result is replaced by the tool's, even by 0, so the order of the exit calls decides what the
// host gets.
void EditorContainer::exitHoveredView (juce::Point<int> pointer, juce::ModifierKeys mods, int& result)
{
    auto* view = hoveredView.get();
    hoveredView = nullptr;
    if (view == nullptr)
        return;
    currentTool->mouseExit (makeMouseEvent (*view, pointer, mods, pointer, juce::Time::getCurrentTime(), true));
    result = currentTool->result;
}

// The toolbar's hover is a flag and not a slot, so it is cleared even when the toolbar no longer
// exists. With raiseResult a 0 may become 1, but a higher result is never lowered.
void EditorContainer::exitToolbar (juce::Point<int> pointer, juce::ModifierKeys mods, int& result, bool raiseResult)
{
    if (! toolbarHovered)
        return;
    toolbarHovered = false;
    if (toolbar == nullptr)
        return;
    toolbar->mouseExit (makeMouseEvent (*toolbar, pointer, mods, pointer, juce::Time::getCurrentTime(), true));
    // A folding toolbar always changes the picture.
    if (raiseResult && result == 0
        && (toolbar->needsRedraw || toolbarVisibility == VopaTypes::toolbar_retractable))
        result = 1;
}

// kept is compared by address and names the slot to spare; null spares none. The toolbar, the
// tab's cross and hoveredComponent are not covered and have to be handled by the caller.
void EditorContainer::exitHoversBut (const juce::WeakReference<juce::Component>* kept, juce::Point<int> pointer,
                                     juce::ModifierKeys mods, int& result)
{
    // The view goes first because its exit may overwrite the result; the slots after it can still
    // set it to 1.
    if (kept != &hoveredView)
        exitHoveredView (pointer, mods, result);
    for (auto* slot : { &hoveredTextField, &hoveredResizerBar, &hoveredRowsToolbar, &hoveredTabButton })
        if (slot != kept)
            exitSlot (*slot, pointer, mods, result);
}

// Each move picks one branch by the target's class name, sends the enter or move there, and then
// exits the hovers that this branch ends. The value returned gathers what these steps report.
int EditorContainer::setMouseMove (int x, int y, juce::ModifierKeys mods)
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    const juce::Point<int> pointer (x, y);
    auto& target = getTargetAt (pointer);
    checkModifiersChange (mods);

    const auto name = classNameOf (target);
    const auto now = juce::Time::getCurrentTime();
    auto event = [&] (juce::Component& c) { return makeMouseEvent (c, pointer, mods, pointer, now, true); };
    int result = 0;

    if (hasWord (name, "EditorToolbar") && toolbar != nullptr)
    {
        bool entered = false;
        if (! toolbarHovered)
        {
            toolbarHovered = true;
            toolbar->mouseEnter (event (*toolbar));
            entered = true;
        }
        toolbar->mouseMove (event (*toolbar));
        // Read after the move, which may have changed needsRedraw. The first move over the toolbar
        // gives 1 in any case.
        result = (toolbar->needsRedraw || entered) ? 1 : 0;
        exitHoversBut (nullptr, pointer, mods, result);
    }
    else if (hasWord (name, "MatrixRowsToolbar"))
    {
        // Only the first move enters the bar. Later ones give 0 and are not passed on, and the
        // other hovers stay as they are.
        if (hoveredRowsToolbar.get() == nullptr)
        {
            hoveredRowsToolbar = &target;
            target.mouseEnter (event (target));
            result = 1;
        }
    }
    else if (isVopaEditor (name.toRawUTF8()))
    {
        int enterResult = 0;
        if (hoveredView.get() != &target)
        {
            // The old view's exit must come before the new one's enter, but what the tool reports
            // for it is dropped, so only the new view decides the result.
            int ignored = 0;
            exitHoveredView (pointer, mods, ignored);
            hoveredView = &target;
            currentTool->mouseEnter (event (target));
            // Saved now because the mouseMove below may overwrite the tool's result.
            enterResult = currentTool->result;
        }
        currentTool->mouseMove (event (target));
        // The move's own result counts unless it is 0: a move of 0 after an enter of 1 gives 1,
        // and a move of 2 gives 2.
        result = currentTool->result != 0 ? currentTool->result : enterResult;
        exitToolbar (pointer, mods, result, true);
        exitHoversBut (&hoveredView, pointer, mods, result);
    }
    else if (hasWord (name, "EditorTextField"))
    {
        result = enterOrMove (hoveredTextField, target, pointer, mods) ? 1 : 0;
        exitToolbar (pointer, mods, result, true);
        exitHoversBut (&hoveredTextField, pointer, mods, result);
    }
    else if (hasWord (name, "EditorResizerBar"))
    {
        result = enterOrMove (hoveredResizerBar, target, pointer, mods) ? 1 : 0;
        exitToolbar (pointer, mods, result, true);
        exitHoversBut (&hoveredResizerBar, pointer, mods, result);
    }
    else if (hasWord (name, "EditorTabBarButton"))
    {
        // All tabs share one slot, so it is compared by component: going from one tab to its
        // neighbour exits the first and then enters the second.
        if (hoveredTabButton.get() == &target)
        {
            target.mouseMove (event (target));
        }
        else
        {
            if (auto* old = hoveredTabButton.get())
                old->mouseExit (event (*old));
            hoveredTabButton = &target;
            target.mouseEnter (event (target));
        }
        result = 1;
        // False because the result is already 1 for any move over a tab, and leaving the cross
        // should not touch it.
        exitSlot (hoveredDeleteTabButton, pointer, mods, result, false);
        exitToolbar (pointer, mods, result, false);
        exitHoveredView (pointer, mods, result);
        exitSlot (hoveredTextField, pointer, mods, result);
        exitSlot (hoveredRowsToolbar, pointer, mods, result);
    }
    else if (hasWord (name, "DeleteTabButton"))
    {
        // Leaves hoveredTabButton filled, so going from a tab to a cross sends the tab no exit.
        // The result is 2 for both an enter and a move.
        enterOrMove (hoveredDeleteTabButton, target, pointer, mods);
        result = 2;
    }
    else
    {
        // Takes every remaining component, the container itself included. A new one gets the enter
        // and then the move from the same host event.
        if (hoveredComponent.get() != &target)
        {
            if (auto* old = hoveredComponent.get())
                old->mouseExit (event (*old));
            hoveredComponent = &target;
            target.mouseEnter (event (target));
        }
        target.mouseMove (event (target));
        exitToolbar (pointer, mods, result, true);
        exitHoversBut (nullptr, pointer, mods, result);
    }

    return result;
}

// Ends the hovers when the pointer leaves the container, without looking for a target, since the
// position may lie outside.
int EditorContainer::setMouseExit (int x, int y, juce::ModifierKeys mods)
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    const juce::Point<int> pointer (x, y);
    checkModifiersChange (mods);

    int result = 0;
    if (toolbarHovered)
    {
        exitToolbar (pointer, mods, result, false);
        // Set although exitToolbar was told not to raise the result; the exit of a hovered view
        // just below may still replace it.
        result = 1;
    }
    exitHoveredView (pointer, mods, result);
    exitSlot (hoveredResizerBar, pointer, mods, result);
    exitSlot (hoveredRowsToolbar, pointer, mods, result);
    exitSlot (hoveredTabButton, pointer, mods, result);
    // The exit is delivered, but the result stays as it is, because an ordinary component's exit
    // does not count for the host.
    exitSlot (hoveredComponent, pointer, mods, result, false);
    return result;
}

//==================================================================================================
// Keys and modifiers.

bool EditorContainer::setKeyPressed (long keyCode, long character, juce::ModifierKeys mods)
{
    // Keys follow the last press and not JUCE's keyboard focus. Without a shown pressed component
    // the key reaches nobody, yet it is still output to the listener, and the method returns true
    // in every case.
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED

    if (keyCode == juce::KeyPress::tabKey && HostModifiers::anyHeld (mods, HostModifiers::shift))
    {
        // Shift+Tab brings the next tabbed view forward; it never reaches a component.
        if (isLayoutSuperposed() || isLayoutMixedSuperposed() || (isLayoutMixedJuxtaposed() && tabbedContainer != nullptr))
        {
            // Wraps round after the last view: with three views the foremost goes from 0 to 1, to
            // 2 and back to 0.
            const int f = getForemost();
            setForemost (f < views.size() - 1 ? f + 1 : 0);
        }
    }
    else if (auto* target = getShownPressedComponent())
    {
        target->keyPressed (juce::KeyPress ((int) keyCode, mods, (juce::juce_wchar) character));
    }

    checkModifiersChange (mods);
    // The modifier argument is only a filler here, since outputKey ignores it when the first
    // argument is false.
    outputKey (false, VopaTypes::modifier_command, (int) keyCode, true);
    return true;
}

// Compares the modifiers with those of the previous event, since the host reports them only along
// with other events. Going from control and shift to shift alone outputs one "key control up".
void EditorContainer::checkModifiersChange (juce::ModifierKeys mods)
{
    if (outputKeys != 0)
    {
        const std::pair<int, VopaTypes::modifier_key> order[] = { { HostModifiers::command, VopaTypes::modifier_command },
                                                                  { HostModifiers::ctrl, VopaTypes::modifier_control },
                                                                  { HostModifiers::alt, VopaTypes::modifier_alt },
                                                                  { HostModifiers::shift, VopaTypes::modifier_shift } };
        // The order is fixed, so modifiers that change together are output as command, control,
        // alt and then shift.
        for (auto [bit, key] : order)
        {
            const bool now = HostModifiers::anyHeld (mods, bit);
            const bool before = HostModifiers::anyHeld (lastModifiers, bit);
            if (now != before)
                outputKey (true, key, -1, now);
        }
    }
    // Stored even while key output is off, so switching it on does not report changes that
    // happened long before.
    lastModifiers = mods;
}

// Sends one of two messages: "key", a name and "down" or "up" for a modifier, or "key" and the
// code as a number for any other key, where down is not used.
void EditorContainer::outputKey (bool isModifier, VopaTypes::modifier_key key, int keyCode, bool down)
{
    if (outputKeys == 0 || listener == nullptr)
        return;

    if (isModifier)
    {
        const char* const names[] = { "command", "control", "alt", "shift" };
        // The key's value is the index into names, so the enum must keep the order command,
        // control, alt, shift from 0. A value outside that range is sent as an empty name.
        const int k = (int) key;
        EditorAtom atoms[] = { EditorAtom::fromText ("key"), EditorAtom::fromText (k >= 0 && k < 4 ? names[k] : ""),
                               EditorAtom::fromText (down ? "down" : "up") };
        // The atoms live on the stack, so the array is valid only until outputAtoms returns.
        listener->outputAtoms (3, atoms);
    }
    else
    {
        EditorAtom atoms[] = { EditorAtom::fromText ("key"), EditorAtom::fromFloat ((double) keyCode) };
        listener->outputAtoms (2, atoms);
    }
}
