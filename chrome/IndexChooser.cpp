/*
 * Runs a strip of tabs, one per index, with a summary and an info button at its end. The listener
 * supplies the number of indices, the current one, the labels and the orientation; this class
 * keeps copies, and paint() compares them with the listener's answers to decide whether the
 * offscreen picture must be rebuilt. Changes that this comparison cannot see have to set the dirty
 * flag or rebuild the picture directly. A release of the mouse goes to a button, which shows or
 * hides a buffers view through the owner, or to a tab, which is reported to the listener. In any
 * shape but buttons, the listener's own view covers the strip and the painting and mouse code here
 * stands still.
 */
#include "chrome/IndexChooser.h"

#include "chrome/HostModifiers.h"
#include "framework/IndexChooserListener.h"
#include "framework/IndexChooserOwner.h"
#include "framework/PixelConversion.h"
#include "framework/VopaContainer.h"
#include "framework/VopaEditor.h"
#include "framework/VopaUtilities.h"

#include <limits>

namespace
{
constexpr float quarterTurn = 1.5707964f;

// A label wider than this is measured as this wide, so that the walks over all tabs add up within an
// int; no strip is that long.
constexpr int widestLabel = 1 << 24;

bool isSide (VopaTypes::position_type p)
{
    return p == VopaTypes::position_left || p == VopaTypes::position_right;
}
} // namespace

IndexChooser* createIndexChooser (IndexChooserOwner* owner, IndexChooserListener* listener)
{
    return new IndexChooser (owner, listener);
}

IndexChooser::IndexChooser (IndexChooserOwner* ownerToUse, IndexChooserListener* listenerToUse)
    : VopaComponent ("indexchooser"), owner (ownerToUse), listener (listenerToUse)
{
    setOpaque (false);
    owner->addEditorContainerListener (this);
    initChooser();
}

IndexChooser::~IndexChooser()
{
    backgroundImage = {};
}

//==================================================================================================
// Geometry.

bool IndexChooser::runsAlongX() const
{
    // True at the top or bottom in the upright orientation, and on the left or right in the turned
    // one.
    return isSide (position) == turned;
}

bool IndexChooser::summaryAtEnd() const
{
    return position == VopaTypes::position_top || position == VopaTypes::position_bottom
           || position == VopaTypes::position_right;
}

IndexChooser::Strip IndexChooser::getStrip() const
{
    Strip strip {};
    const bool side = isSide (position), left = position == VopaTypes::position_left;
    strip.horizontal = runsAlongX();
    strip.reversed = side && turned;
    // The base line lies on the edge that faces the views.
    strip.baseAtFar = side ? left : (position == VopaTypes::position_top) != turned;
    // The label angles are in radians. On an upright left side the labels are turned by three
    // quarters and read upwards, on the right by one quarter and read downwards; in the turned
    // orientation the left needs no turn and the right half of one.
    if (! side)
        strip.labelAngle = turned ? quarterTurn : 0.0f;
    else if (! turned)
        strip.labelAngle = left ? 4.712389f : quarterTurn;
    else
        strip.labelAngle = left ? 0.0f : 3.1415927f;
    strip.length = strip.horizontal ? getWidth() : getHeight();
    strip.thickness = strip.horizontal ? getHeight() : getWidth();
    return strip;
}

// Layout code works in distances along and across the strip, and this alone turns them into x and
// y. On a reversed strip of length 200, a piece of 30 at 10 lands at 200 - 10 - 30 = 160.
juce::Rectangle<int> IndexChooser::Strip::toScreen (int along, int across, int alongSize, int acrossSize) const
{
    const int a = reversed ? length - along - alongSize : along;
    const int c = baseAtFar ? thickness - across - acrossSize : across;
    return horizontal ? juce::Rectangle<int> (a, c, alongSize, acrossSize) : juce::Rectangle<int> (c, a, acrossSize, alongSize);
}

int IndexChooser::getButtonSide() const
{
    // The side follows the font: a height of 15 gives 10 + 4 = 14.
    return (int) (font.getHeight() * 2.0f / 3.0f) + 4;
}

int IndexChooser::getLabelWidth (const juce::String& label) const
{
    return juce::jlimit (0, widestLabel, font.getStringWidth (label));
}

// The buttons lie at the end of the strip towards which the tabs run, the summary button outermost,
// one pixel apart.
void IndexChooser::initSummaryButton()
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    const auto strip = getStrip();
    const int b = getButtonSide();
    // On a strip of 200 with a side of 14 the summary button starts at 185 and the info button at
    // 170, which leaves a pixel between them and one at the end. On a reversed strip both lie at
    // the left.
    summary.button = strip.toScreen (strip.length - b - 1, 1, b, juce::jmax (0, strip.thickness - 2));
}

void IndexChooser::initInfoButton()
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    const auto strip = getStrip();
    const int b = getButtonSide();
    info.button = strip.toScreen (strip.length - 2 * b - 2, 1, b, juce::jmax (0, strip.thickness - 2));
}

// Must run after any change of size, font, position, orientation or index count, since the button
// places and the clipped flag depend on all of them.
void IndexChooser::initButtons()
{
    initSummaryButton();
    initInfoButton();
    // The room left by the buttons takes the summary button's width, or its height when turned, whichever
    // way the strip runs.
    const int b = turned ? summary.button.getHeight() : summary.button.getWidth();
    const juce::int64 area = (runsAlongX() ? getWidth() : getHeight()) - 2 * b - 2;
    // Each tab counts for at least a button's side, and that test comes first because it needs no
    // label measured. On a strip of 200 with buttons 14 wide the area is 170, so 13 tabs already
    // clip it at 182. Without a listener the strip is not clipped and cannot scroll.
    clipped = listener != nullptr
              && (area < (juce::int64) getButtonSide() * indexCount || area < getButtonsLength());
}

int IndexChooser::getButtonsLength()
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    juce::int64 length = 2;
    // Each tab takes its label's width and 6 pixels more: labels of 10 and 20 give 2 + 16 + 26 =
    // 44. makeSelectedIndexVisible and getClickedIndex step by the same amount and have to stay in
    // line with it.
    for (int i = 0; i < indexCount; ++i)
        length += getLabelWidth (getTextByIndex (i)) + 6;
    // The cap leaves room within an int for the button sizes that mouseDrag adds.
    return (int) juce::jmin (length, (juce::int64) std::numeric_limits<int>::max() / 4);
}

juce::String IndexChooser::getTextByIndex (int index)
{
    const auto label = listener != nullptr ? listener->getIndexLabel (index) : juce::String();
    // An index without a label shows its number counted from one, so index 0 reads "1".
    return label.isEmpty() ? juce::String (index + 1) : label;
}

juce::TextLayout IndexChooser::getTextLayout (juce::String text, juce::Font textFont, juce::Colour colour, float maxWidth)
{
    return VopaUtilities::makeTextLayout (text, textFont, colour, maxWidth);
}

int IndexChooser::getClickedIndex (int x, int y)
{
    const bool side = isSide (position);
    if (side && turned)
    {
        // Right to left from the far end.
        int l = scrollOffset + getWidth() - 1;
        // In a width of 200 without scrolling, a first label of 10 answers for x from 183 to 197,
        // and the next tab begins at 181. The pixel between two tabs belongs to neither and gives
        // -1.
        for (int i = 0; i < indexCount && l - 2 >= x; ++i)
        {
            const int m = getLabelWidth (getTextByIndex (i));
            if (x >= l - m - 6)
                return i;
            l -= m + 6;
        }
        return -1;
    }

    const int p = runsAlongX() ? x : y;
    // The first tab starts one pixel earlier on an upright side than at the top or bottom. A label
    // of 10 at 2 answers for 2 to 16, and the next tab starts at 18.
    int g = scrollOffset + (side ? 1 : 2);
    for (int i = 0; i < indexCount && g <= p; ++i)
    {
        const int m = getLabelWidth (getTextByIndex (i));
        if (p <= g + m + 4)
            return i;
        g += m + 6;
    }
    return -1;
}

bool IndexChooser::isStripVertical()
{
    // Asks the owner for the orientation, whereas runsAlongX uses the flag copied from the
    // listener. While the two agree, this is the opposite of runsAlongX.
    return owner->isVertical() != isSide (position);
}

void IndexChooser::makeSelectedIndexVisible()
{
    // An index outside the range leaves the offset alone, but the strip is still redrawn.
    if (currentIndex >= 0 && currentIndex < indexCount)
    {
        const bool vertical = isStripVertical();
        const int available = (vertical ? getHeight() : getWidth())
                              - (vertical ? summary.button.getHeight() : summary.button.getWidth());
        int before = 0;
        for (int i = 0; i < currentIndex; ++i)
            before += getLabelWidth (getTextByIndex (i)) + 6;
        const int through = before + getLabelWidth (getTextByIndex (currentIndex)) + 6;

        if (vertical || ! turned)
        {
            // A tab that starts beyond the visible part is brought to its end: with 100 pixels
            // available and tabs of 30, index 4 runs from 120 to 150, the offset becomes -52 and
            // the tab shows at 68 to 98. A tab wholly before the start is brought to the start,
            // and one that is partly visible may stay where it is.
            if (available < before + scrollOffset)
                scrollOffset = available - through - 2;
            else if (scrollOffset + through < 0)
                scrollOffset = -before;
        }
        else
        {
            // The same for tabs that run from right to left, where the offset grows instead of
            // falling: the example above gives 52.
            if (available < before - scrollOffset)
                scrollOffset = through - available + 2;
            else if (through < scrollOffset)
                scrollOffset = before;
        }
    }
    dirty = true;
    repaintUnlessSuppressed();
}

//==================================================================================================
// Life of the picture.

void IndexChooser::initChooser()
{
    // Everything starts over from the listener's state, so the strip also scrolls back to its
    // beginning.
    scrollOffset = dragStartOffset = 0;
    if (listener == nullptr)
    {
        turned = false;
        indexCount = 0;
        currentIndex = -1;
    }
    else
    {
        indexCount = juce::jmax (0, listener->getNumIndexes());
        currentIndex = listener->getCurrentIndex();
        turned = listener->isChooserVertical();
    }
    // This comes last, as the button places depend on the orientation and the clipped flag on the
    // count.
    initButtons();
}

void IndexChooser::initBackgroundOffscreen()
{
    const int w = getWidth(), h = getHeight();
    // For a size outside these bounds the previous picture, if there is one, is kept.
    if (w < 1 || w > 99999 || h < 1 || h > 99999)
        return;
    if (! backgroundImage.isValid() || backgroundImage.getWidth() != w || backgroundImage.getHeight() != h)
        backgroundImage = juce::Image (juce::Image::ARGB, w, h, false);
    // A new image is created without being cleared and an old one still holds the last picture, so
    // both are wiped here.
    backgroundImage.clear (backgroundImage.getBounds(), juce::Colours::transparentWhite);
    juce::Graphics g (backgroundImage);
    paintChooser (g);
}

void IndexChooser::repaintUnlessSuppressed()
{
    if (! noRepaint)
        repaint();
}

void IndexChooser::paint (juce::Graphics& g)
{
    if (shape != VopaTypes::indexchooser_buttons)
        return;

    // Without a listener there are no indices; the picture of the buttons still follows the size.
    const int n = listener != nullptr ? juce::jmax (0, listener->getNumIndexes()) : 0;
    const int c = listener != nullptr ? listener->getCurrentIndex() : -1;
    const bool turnedNow = listener != nullptr && listener->isChooserVertical();
    const bool resized = backgroundImage.getWidth() != getWidth() || backgroundImage.getHeight() != getHeight();

    // While scrolling, the picture is redrawn from the copies held here; changes at the listener
    // are picked up by the first paint after the release.
    if (dragScrolling)
    {
        initBackgroundOffscreen();
    }
    else if (! backgroundImage.isValid() || n != indexCount)
    {
        // A different number of indices invalidates the offset and the copies, so the chooser is
        // set up anew.
        initChooser();
        initBackgroundOffscreen();
        dirty = false;
    }
    else if (resized || turnedNow != turned || c != currentIndex || dirty)
    {
        // The orientation is taken over before initButtons, which lays out the buttons by it. The
        // scroll offset is kept in this branch.
        turned = turnedNow;
        initButtons();
        if (c != currentIndex)
        {
            // The copy is updated first because makeSelectedIndexVisible reads it.
            currentIndex = c;
            if (summary.shown && summary.editor != nullptr)
                summary.editor->objectChanged (VopaTypes::change_other);
            if (clipped)
                makeSelectedIndexVisible();
        }
        initBackgroundOffscreen();
        // Cleared only after the rebuild, since makeSelectedIndexVisible sets it again; left set,
        // it would have the picture rebuilt on the next paint as well.
        dirty = false;
    }

    if (backgroundImage.isValid())
        g.drawImageAt (backgroundImage, 0, 0);
}

void IndexChooser::resized()
{
    if (trackShapeView != nullptr && trackShapeView->isVisible())
    {
        trackShapeView->setBounds (getLocalBounds());
        // setBounds calls resized() only when the size changes, so the view is told explicitly to
        // lay itself out even at the same size.
        trackShapeView->resized();
    }
    initButtons();
}

void IndexChooser::containerChanged()
{
    dirty = true;
    repaintUnlessSuppressed();
}

void IndexChooser::containerNoRepaint (bool shouldNotRepaint)
{
    noRepaint = shouldNotRepaint;
}

//==================================================================================================
// Settings.

void IndexChooser::setListener (IndexChooserListener* newListener)
{
    listener = newListener;
    initChooser();
    initBackgroundOffscreen();
    repaintUnlessSuppressed();
}

// The arguments are not used: the count is read again from the listener, and the strip returns to
// its start.
void IndexChooser::setRange (int, int)
{
    initChooser();
    initBackgroundOffscreen();
    refresh();
}

void IndexChooser::refresh()
{
    if (shape != VopaTypes::indexchooser_buttons)
    {
        // The cast gives null when there is no view or it is not a container, and then only this
        // component is repainted.
        if (auto* view = dynamic_cast<VopaContainer*> (trackShapeView.getComponent()))
            view->containerRefresh (0, false, false);
    }
    else
    {
        dirty = true;
    }
    repaintUnlessSuppressed();
}

void IndexChooser::setSize (int size)
{
    // Sizes below 9 share the smallest font height of 4; from there on the height is the size less
    // 4, so 20 gives 16. The buttons follow the font, so they are laid out again afterwards.
    font.setHeight (size < 9 ? 4.0f : (float) (size - 4));
    initButtons();
    initBackgroundOffscreen();
    repaintUnlessSuppressed();
}

void IndexChooser::setPosition (VopaTypes::position_type newPosition)
{
    position = newPosition;
    resized();
    initButtons();
    initBackgroundOffscreen();
    repaintUnlessSuppressed();
}

void IndexChooser::setShape (VopaTypes::indexchooser_shape newShape)
{
    if (newShape == shape)
        return;
    shape = newShape;

    if (shape != VopaTypes::indexchooser_buttons)
    {
        getTrackShapeView();
        // The listener may have no such view; the strip then stays empty, since paint() draws
        // nothing in this shape.
        if (trackShapeView != nullptr)
            addAndMakeVisible (*trackShapeView);
        resized();
        return;
    }

    if (trackShapeView != nullptr)
    {
        // The view is only hidden and detached, not deleted, so that a later change of shape can
        // show it again.
        trackShapeView->setVisible (false);
        removeChildComponent (trackShapeView.getComponent());
    }
    initButtons();
    initBackgroundOffscreen();
    repaintUnlessSuppressed();
}

juce::Component* IndexChooser::getTrackShapeView()
{
    // The listener is asked once, even if it answers null or the view is deleted later. Without a
    // listener the question stays open for one set afterwards.
    if (trackShapeView == nullptr && ! trackShapeViewAsked && listener != nullptr)
    {
        trackShapeViewAsked = true;
        trackShapeView = listener->getTrackShapeView();
    }
    return trackShapeView.getComponent();
}

void IndexChooser::setIndexChooserForegroundColor (juce::Colour colour)
{
    foregroundColour = colour;
    initBackgroundOffscreen();
    repaintUnlessSuppressed();
}

void IndexChooser::setIndexChooserBackgroundColor (juce::Colour colour)
{
    backgroundColour = colour;
    const float hue = colour.getHue(), brightness = colour.getBrightness(), saturation = colour.getSaturation();
    // For hues above 0.1 and up to 0.5 a high brightness is enough to darken the selection;
    // elsewhere the colour must also be pale. Pure yellow and white are darkened, while pure red,
    // bright but fully saturated, is brightened.
    const bool darken = (hue > 0.1f && hue <= 0.5f) ? brightness >= 0.9f : brightness >= 0.9f && saturation <= 0.6f;
    selectionColour = darken ? colour.darker (0.6f) : colour.brighter (0.6f);
    lineColour = brightness <= 0.6f ? colour.brighter (0.6f) : colour.darker (0.3f);
    initBackgroundOffscreen();
    repaintUnlessSuppressed();
}

void IndexChooser::setCurrentIndex (int index)
{
    // This changes the copy without telling the listener. The listener has to hold the same index,
    // or the next paint outside a drag puts the listener's own back.
    currentIndex = index;
    if (summary.shown && summary.editor != nullptr)
        summary.editor->objectChanged (VopaTypes::change_other);
    if (clipped)
        makeSelectedIndexVisible();
}

//==================================================================================================
// The buffers views.

VopaEditor* IndexChooser::getBuffersView (BuffersView& view)
{
    // The view is made on first use and then kept. If the listener gives no record it stays null,
    // and the next call asks again.
    if (view.editor == nullptr && listener != nullptr)
    {
        void* object = nullptr;
        void* client = nullptr;
        if (&view == &summary)
        {
            _vopaGuiInterfaceBuffersSummary* record = nullptr;
            listener->getBuffersSummaryInterface (&object, &client, &record);
            if (record != nullptr)
                view.editor.reset (owner->createBuffersSummaryEditor (object, client, record));
        }
        else
        {
            _vopaGuiInterfaceBuffersInfo* record = nullptr;
            listener->getBuffersInfoInterface (&object, &client, &record);
            if (record != nullptr)
                view.editor.reset (owner->createBuffersInfoEditor (object, client, record));
        }
    }
    // A view that already exists is told as well, so each call brings it up to the current state.
    if (view.editor != nullptr)
        view.editor->objectChanged (VopaTypes::change_other);
    return view.editor.get();
}

VopaEditor* IndexChooser::getBuffersSummary()
{
    return getBuffersView (summary);
}

VopaEditor* IndexChooser::getBuffersInfo()
{
    return getBuffersView (info);
}

void IndexChooser::showBuffersView (BuffersView& view, bool show)
{
    // A view that cannot be made is never shown; hiding always goes through.
    auto* editor = show ? getBuffersView (view) : view.editor.get();
    if (show && editor == nullptr)
        return;
    // When a view is hidden that was never made, the owner receives a null editor.
    view.shown = show;
    if (&view == &summary)
        owner->setBuffersSummaryVisible (editor, show);
    else
        owner->setBuffersInfoVisible (editor, show);
    initBackgroundOffscreen();
    repaintUnlessSuppressed();
}

void IndexChooser::setBuffersSummaryVisible (bool show)
{
    showBuffersView (summary, show);
}

void IndexChooser::setBuffersInfoVisible (bool show)
{
    showBuffersView (info, show);
}

bool IndexChooser::clickOnButton (BuffersView& view, int x, int y, bool act)
{
    // With act false this is a plain hit test, which mouseDown uses. The result tells mouseUp that
    // the button has taken the click, even when there is no view to show.
    const bool inside = view.button.contains (x, y);
    if (! inside || ! act)
        return inside;

    // Without a view to show, the click does nothing, not even hide the other one.
    if (! view.shown && getBuffersView (view) == nullptr)
        return inside;
    // The other view is hidden before this one is switched, so a click never leaves both shown.
    auto& otherView = other (view);
    if (otherView.shown)
        showBuffersView (otherView, false);
    showBuffersView (view, ! view.shown);
    return inside;
}

bool IndexChooser::clickOnSummaryButton (int x, int y, bool act)
{
    return clickOnButton (summary, x, y, act);
}

bool IndexChooser::clickOnInfoButton (int x, int y, bool act)
{
    return clickOnButton (info, x, y, act);
}

//==================================================================================================
// Mouse. The buttons act on the release; a press on a clipped strip arms scrolling by drag, and a
// release after a drag selects nothing.

void IndexChooser::mouseDown (const juce::MouseEvent& e)
{
    if (shape != VopaTypes::indexchooser_buttons)
        return;
    // A press on a button must not arm scrolling, or a small movement before the release would
    // swallow the click.
    if (clickOnSummaryButton (e.x, e.y, false) || clickOnInfoButton (e.x, e.y, false))
        return;

    for (auto* view : { &summary, &info })
    {
        if (view->shown)
        {
            if (auto* editor = getBuffersView (*view))
                editor->repaint();
            break;
        }
    }
    if (clipped)
        dragScrolling = true;
    repaintUnlessSuppressed();
}

void IndexChooser::mouseDrag (const juce::MouseEvent& e)
{
    if (shape != VopaTypes::indexchooser_buttons || ! dragScrolling)
        return;

    const bool vertical = isStripVertical();
    const int length = vertical ? getHeight() : getWidth();
    const int b = vertical ? summary.button.getHeight() : summary.button.getWidth();
    const int distance = vertical ? e.getDistanceFromDragStartY() : e.getDistanceFromDragStartX();
    // With the tabs right to left the offset grows to show the last ones; the reach is never negative.
    const int reach = juce::jmax (0, getButtonsLength() + 2 * b - length + 1);
    // Tabs of 400 in all on a strip of 200 with buttons of 14 give a reach of 400 + 28 - 200 + 1 =
    // 229. The sign of the offset has to match the direction in which getClickedIndex walks.
    const bool rightToLeft = owner->isVertical() && isSide (position);
    scrollOffset = rightToLeft ? juce::jlimit (0, reach, dragStartOffset + distance)
                               : juce::jlimit (-reach, 0, dragStartOffset + distance);
    // One drag event on an armed strip is enough to make the release select nothing, however short
    // the way.
    dragged = true;
    dirty = true;
    repaintUnlessSuppressed();
}

void IndexChooser::mouseUp (const juce::MouseEvent& e)
{
    if (shape != VopaTypes::indexchooser_buttons)
        return;
    dragScrolling = false;
    dragStartOffset = scrollOffset;

    // The buttons are asked before the tabs, because tabs on a clipped strip can run on beneath
    // them; once a button takes the click, the rest is not evaluated.
    if (! dragged && ! clickOnSummaryButton (e.x, e.y, true) && ! clickOnInfoButton (e.x, e.y, true))
    {
        const int k = getClickedIndex (e.x, e.y);
        if (k >= 0 && listener != nullptr)
        {
            // Command goes before Alt when both are held. Neither changes the current index here;
            // that is left to the listener.
            if (HostModifiers::anyHeld (e.mods, HostModifiers::command))
                listener->indexCommandClicked (k);
            else if (HostModifiers::anyHeld (e.mods, HostModifiers::alt))
                listener->indexAltClicked (k);
            else
            {
                // With the copy set already, the next paint sees no change of index if the
                // listener accepts the choice, and so does not scroll the strip; the dirty flag
                // below still has it redrawn. If the listener keeps another index, that paint goes
                // back to it.
                currentIndex = k;
                listener->indexChosen (k);
            }
        }
        dirty = true;
        repaintUnlessSuppressed();
    }
    // Cleared only after the test above, ready for the next press.
    dragged = false;
}
