/*
 * Keeps a visible range inside a total range and turns it into a thumb position in pixels, and
 * mouse positions back into ranges. Thumb drags, track presses, the wheel, keys and the arrow
 * buttons all end in setCurrentRange, which clamps, moves the thumb and then tells the listeners.
 * The track is laid out by resized, and updateThumbPosition places the thumb in it, so the track
 * must be current before the thumb is computed. A held track press goes on paging from the timer,
 * using the last mouse position stored by mouseDown and mouseDrag.
 */
#include "chrome/ViewScrollBar.h"

#include "chrome/ViewScrollBarButton.h"
#include "framework/PixelConversion.h"
#include "framework/ViewScrollBarListener.h"

ViewScrollBar::ViewScrollBar (VopaEditor* editorToUse, bool isVertical, bool buttonsVisible)
    : editor (editorToUse), vertical (isVertical)
{
    // Reads vertical to choose the arrow directions, so the initialiser list must have set it by
    // now.
    setButtonVisibility (buttonsVisible);
    setRepaintsOnMouseActivity (true);
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);

    if (upButton != nullptr)
    {
        upButton->addListener (this);
        downButton->addListener (this);
    }
}

ViewScrollBar::~ViewScrollBar()
{
    stopTimer();
}

//==============================================================================
void ViewScrollBar::setRangeLimits (double newMinimum, double newMaximum)
{
    // Both limits are stored before the range is clamped, since the clamp reads them.
    minimum = newMinimum;
    maximum = newMaximum;
    setCurrentRange (rangeStart, rangeSize);
    // Needed even when the range itself stayed the same: a range of 0 to 10 fills a total of 10
    // but only a tenth of a total of 100.
    updateThumbPosition();
}

// The size is clamped first because the start depends on it. With limits 0 to 100, a start of 95
// and a size of 20 give a start of 80, so the range keeps its size and ends at the maximum.
void ViewScrollBar::setCurrentRange (double newStart, double newSize)
{
    const double size = newSize < 0.0 ? 0.0 : std::min (newSize, maximum - minimum);
    const double start = newStart < minimum ? minimum : std::min (newStart, maximum - size);

    // An unchanged range tells nobody, which also ends the loop when a listener sets the same
    // range again.
    if (start == rangeStart && size == rangeSize)
        return;

    rangeStart = start;
    rangeSize = size;
    updateThumbPosition();
    callListeners();
}

void ViewScrollBar::setCurrentRangeStart (double newStart)
{
    setCurrentRange (newStart, rangeSize);
}

void ViewScrollBar::setSingleStepSize (double newStep)
{
    singleStepSize = newStep;
}

void ViewScrollBar::moveScrollbarInSteps (int steps)
{
    setCurrentRange (rangeStart + steps * singleStepSize, rangeSize);
}

void ViewScrollBar::moveScrollbarInPages (int pages)
{
    setCurrentRange (rangeStart + pages * rangeSize, rangeSize);
}

void ViewScrollBar::scrollToTop()
{
    setCurrentRange (minimum, rangeSize);
}

void ViewScrollBar::scrollToBottom()
{
    setCurrentRange (maximum - rangeSize, rangeSize);
}

void ViewScrollBar::addListener (ViewScrollBarListener* listener)
{
    if (listener != nullptr)
        listeners.add (listener);
}

void ViewScrollBar::removeListener (ViewScrollBarListener* listener)
{
    listeners.remove (listener);
}

// The start is copied first, so each listener in this round gets the same value even if an earlier
// one moves the bar. The checker ends the round if a listener deletes the bar.
void ViewScrollBar::callListeners()
{
    const double start = rangeStart;
    juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [this, start] (ViewScrollBarListener& l) { l.scrollBarMoved (this, start); });
}

//==============================================================================
void ViewScrollBar::setOrientation (bool shouldBeVertical)
{
    if (shouldBeVertical == vertical)
        return;

    vertical = shouldBeVertical;
    if (upButton != nullptr)
    {
        upButton->direction = vertical ? ViewScrollBarButton::up : ViewScrollBarButton::left;
        downButton->direction = vertical ? ViewScrollBarButton::down : ViewScrollBarButton::right;
    }

    // The track and the buttons lie along the other side now.
    resized();
}

// Takes effect at once, because updateThumbPosition also decides whether the bar is visible.
void ViewScrollBar::setAutoHide (bool autoHide)
{
    alwaysVisible = ! autoHide;
    updateThumbPosition();
}

// Old buttons are dropped and new ones built for the current orientation, so pointers from
// getUpButton and getDownButton do not survive this call.
void ViewScrollBar::setButtonVisibility (bool buttonsVisible)
{
    upButton.reset();
    downButton.reset();

    if (buttonsVisible)
    {
        upButton = std::make_unique<ViewScrollBarButton> (vertical ? ViewScrollBarButton::up : ViewScrollBarButton::left, *this);
        downButton = std::make_unique<ViewScrollBarButton> (vertical ? ViewScrollBarButton::down : ViewScrollBarButton::right, *this);
        addAndMakeVisible (*upButton);
        addAndMakeVisible (*downButton);
    }

    // The track gives room to the buttons, or takes theirs.
    resized();
}

// Twice the shorter side: a bar 16 wide and 200 high has a minimum of 32.
int ViewScrollBar::getMinimumScrollbarThumbSize (ViewScrollBar& bar) const
{
    return 2 * std::min (bar.getWidth(), bar.getHeight());
}

int ViewScrollBar::getScrollbarButtonSize (ViewScrollBar& bar) const
{
    return (bar.isVertical() ? bar.getWidth() : bar.getHeight()) + 2;
}

// Nothing to do here: a ViewScrollBarButton moves the bar itself through setCurrentRange.
void ViewScrollBar::viewScrollbarButtonClicked (juce::Component*)
{
}

//==============================================================================
void ViewScrollBar::updateThumbPosition()
{
    const double total = maximum - minimum;
    const int minimumThumb = getMinimumScrollbarThumbSize (*this);

    // The thumb takes the same share of the track as the range takes of the total. On a track of
    // 164 starting at 18, a range of 25 out of 100 gives 41 pixels. An empty total fills the
    // track.
    int newSize = total > 0.0 ? PixelConversion::toPixel (thumbAreaSize * rangeSize / total) : thumbAreaSize;
    // A thumb raised to the minimum stays a pixel shorter than the track, so it still has room to
    // travel. On a track of length zero this gives -1, which the next line brings back to 0.
    if (newSize < minimumThumb)
        newSize = std::min (minimumThumb, thumbAreaSize - 1);
    newSize = std::max (0, std::min (newSize, thumbAreaSize));

    int newStart = thumbAreaStart;
    // The start is scaled over the space the thumb leaves free, not over the whole track, so the
    // thumb touches the far end exactly when the range does. In the example above, a start of 50
    // gives 18 + 50 * 123 / 75 = 100. The test also keeps the divisor above zero.
    if (total > rangeSize)
        newStart += PixelConversion::toPixel ((rangeStart - minimum) * (thumbAreaSize - newSize) / (total - rangeSize));

    setVisible (alwaysVisible || (total > rangeSize && rangeSize > 0.0));

    if (newStart == thumbStart && newSize == thumbSize)
        return;

    // The strip covers the old and the new thumb, from 4 pixels before to 8 pixels past them, so
    // it has to be worked out before the stored position is replaced.
    const int from = std::min (thumbStart, newStart) - 4;
    const int length = std::max (thumbStart + thumbSize, newStart + newSize) + 8 - from;
    if (vertical)
        repaint (0, from, getWidth(), length);
    else
        repaint (from, 0, length, getHeight());

    thumbStart = newStart;
    thumbSize = newSize;
}

void ViewScrollBar::resized()
{
    const int length = vertical ? getHeight() : getWidth();
    // Each button gets at most half the length, so on a bar 30 long and 16 wide two buttons of 15
    // meet in the middle instead of overlapping.
    const int buttonSize = upButton != nullptr ? std::min (length / 2, getScrollbarButtonSize (*this)) : 0;

    // Below the minimum thumb plus 32 pixels, which is 64 for a bar 16 wide, there is no track at
    // all and paint draws nothing.
    if (length < getMinimumScrollbarThumbSize (*this) + 32)
    {
        thumbAreaStart = length / 2;
        thumbAreaSize = 0;
    }
    else
    {
        thumbAreaStart = buttonSize;
        thumbAreaSize = length - 2 * buttonSize;
    }

    if (upButton != nullptr)
    {
        const int downStart = thumbAreaStart + thumbAreaSize;
        if (vertical)
        {
            upButton->setBounds (0, 0, getWidth(), buttonSize);
            downButton->setBounds (0, downStart, getWidth(), buttonSize);
        }
        else
        {
            upButton->setBounds (0, 0, buttonSize, getHeight());
            downButton->setBounds (downStart, 0, buttonSize, getHeight());
        }
    }

    updateThumbPosition();
}

void ViewScrollBar::paint (juce::Graphics& g)
{
    if (thumbAreaSize <= 0)
        return;

    // A track no longer than the minimum thumb is drawn as an empty slot. A bar 16 wide and 64
    // high with buttons has a track of 28, below its minimum of 32.
    const int thumbLength = thumbAreaSize > getMinimumScrollbarThumbSize (*this) ? thumbSize : 0;
    const auto track = vertical ? juce::Rectangle<int> (0, thumbAreaStart, getWidth(), thumbAreaSize)
                                : juce::Rectangle<int> (thumbAreaStart, 0, thumbAreaSize, getHeight());
    drawScrollbar (g, track, thumbStart, thumbLength);
}

void ViewScrollBar::drawScrollbar (juce::Graphics& g, juce::Rectangle<int> track, int thumbStartPosition,
                                   int thumbLength) const
{
    // A rounded slot shaded across the bar, a white thumb with a faint shade on its far half.
    const float x = (float) track.getX(), y = (float) track.getY();
    const float width = (float) track.getWidth(), height = (float) track.getHeight();
    const float breadth = vertical ? width : height;
    // A bar 16 wide has a slot indent of 1 and a thumb indent of 2, leaving a thumb 12 broad; at
    // 15 or less both indents shrink by one.
    const float slotIndent = std::min (track.getWidth(), track.getHeight()) > 15 ? 1.0f : 0.0f;
    const float thumbIndent = slotIndent + 1.0f;

    juce::Path slot, thumb;
    slot.addRoundedRectangle (x + slotIndent, y + slotIndent, width - 2.0f * slotIndent, height - 2.0f * slotIndent,
                              (breadth - 2.0f * slotIndent) * 0.5f);

    if (thumbLength > 0)
    {
        const float along = (float) thumbStartPosition + thumbIndent;
        const float thumbLong = (float) thumbLength - 2.0f * thumbIndent;
        const float thumbBroad = breadth - 2.0f * thumbIndent;
        if (vertical)
            thumb.addRoundedRectangle (x + thumbIndent, along, thumbBroad, thumbLong, thumbBroad * 0.5f);
        else
            thumb.addRoundedRectangle (along, y + thumbIndent, thumbLong, thumbBroad, thumbBroad * 0.5f);
    }

    // Gradient ends at fractions of the breadth, measured from the near edge across the bar.
    auto across = [&] (float fraction) {
        return vertical ? juce::Point<float> (x + width * fraction, 0.0f) : juce::Point<float> (0.0f, y + height * fraction);
    };

    const auto thumbColour = juce::Colours::white;
    g.setGradientFill (juce::ColourGradient (thumbColour.overlaidWith (juce::Colour (0x44000000)), across (0.0f),
                                             thumbColour.overlaidWith (juce::Colour (0x19000000)), across (0.7f), false));
    g.fillPath (slot);

    g.setGradientFill (juce::ColourGradient (juce::Colours::transparentBlack, across (0.6f),
                                             juce::Colour (0x19000000), across (1.0f), false));
    g.fillPath (slot);

    g.setColour (thumbColour);
    g.fillPath (thumb);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0x10000000), across (0.6f),
                                             juce::Colours::transparentBlack, across (1.0f), false));
    {
        // The clip limits the shade to the far half of the thumb; the saved state restores it
        // before the outline below, which goes all the way round.
        juce::Graphics::ScopedSaveState state (g);
        if (vertical)
            g.reduceClipRegion (track.getX() + track.getWidth() / 2, track.getY(), track.getWidth(), track.getHeight());
        else
            g.reduceClipRegion (track.getX(), track.getY() + track.getHeight() / 2, track.getWidth(), track.getHeight());
        g.fillPath (thumb);
    }

    g.setColour (juce::Colour (0x4c000000));
    g.strokePath (thumb, juce::PathStrokeType (0.4f));
}

//==============================================================================
int ViewScrollBar::positionAlong (const juce::MouseEvent& e) const
{
    return vertical ? e.y : e.x;
}

void ViewScrollBar::mouseDown (const juce::MouseEvent& e)
{
    const int p = positionAlong (e);
    draggingThumb = false;
    lastMousePosition = dragStartMousePosition = p;
    // The start is taken before any paging below changes it.
    dragStartRange = rangeStart;
    pageRepeatOn = true;
    pageRepeatInterval = initialRepeatInterval;

    if (p < thumbStart)
    {
        setCurrentRange (rangeStart - rangeSize, rangeSize);
        startTimer (firstRepeatDelay);
    }
    else if (p < thumbStart + thumbSize)
    {
        // Dragging needs a thumb with room to move, which keeps the divisor in mouseDrag above
        // zero, and a track long enough for paint to show the thumb.
        draggingThumb = thumbSize < thumbAreaSize && getMinimumScrollbarThumbSize (*this) < thumbAreaSize;
    }
    else
    {
        setCurrentRange (rangeStart + rangeSize, rangeSize);
        startTimer (firstRepeatDelay);
    }
}

void ViewScrollBar::mouseDrag (const juce::MouseEvent& e)
{
    const int p = positionAlong (e);

    if (draggingThumb)
    {
        const double travel = (double) (thumbAreaSize - thumbSize);
        // Measured from the press, not from the previous event, so rounding does not add up. With
        // a travel of 123 pixels and 75 units to scroll, 41 pixels move the range by 25.
        setCurrentRange (dragStartRange + (maximum - minimum - rangeSize) * (p - dragStartMousePosition) / travel, rangeSize);
    }
    else
    {
        // The timer reads this, so paging follows the pointer while the button is held.
        lastMousePosition = p;
    }
}

void ViewScrollBar::mouseUp (const juce::MouseEvent&)
{
    draggingThumb = false;
    pageRepeatOn = false;
    pageRepeatInterval = initialRepeatInterval;
    stopTimer();
    repaint();
}

void ViewScrollBar::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Any movement counts for at least one step: a delta of 0.05 gives 1 step and 0.25 gives 2.5.
    // A positive delta moves towards the minimum, and zero moves nothing.
    double steps = vertical ? wheel.deltaY : wheel.deltaX;
    if (steps < 0.0)
        steps = std::min (10.0 * steps, -1.0);
    else if (steps > 0.0)
        steps = std::max (10.0 * steps, 1.0);

    setCurrentRange (rangeStart - singleStepSize * steps, rangeSize);
}

// Both arrow pairs work in either orientation. A handled key returns true even at the end of the
// range, where clamping leaves nothing to move; a hidden bar leaves the key to others.
bool ViewScrollBar::keyPressed (const juce::KeyPress& key)
{
    if (! isVisible())
        return false;

    double start;
    if (key.isKeyCode (juce::KeyPress::upKey) || key.isKeyCode (juce::KeyPress::leftKey))
        start = rangeStart - singleStepSize;
    else if (key.isKeyCode (juce::KeyPress::downKey) || key.isKeyCode (juce::KeyPress::rightKey))
        start = rangeStart + singleStepSize;
    else if (key.isKeyCode (juce::KeyPress::pageUpKey))
        start = rangeStart - rangeSize;
    else if (key.isKeyCode (juce::KeyPress::pageDownKey))
        start = rangeStart + rangeSize;
    else if (key.isKeyCode (juce::KeyPress::homeKey))
        start = minimum;
    else if (key.isKeyCode (juce::KeyPress::endKey))
        start = maximum - rangeSize;
    else
        return false;

    setCurrentRange (start, rangeSize);
    return true;
}

void ViewScrollBar::timerCallback()
{
    if (! pageRepeatOn)
    {
        stopTimer();
        return;
    }

    // An empty visible range has no pages to move by.
    if (rangeSize > 0.0)
    {
        // Long totals move by several pages per tick: 8 pages in total move by 1, 50 by 5, 500 by
        // 5 and 5000 by 5.
        const double pages = (maximum - minimum) / rangeSize;
        double move = 1.0;
        if (pages / 10.0 <= 1.0)
            move = 1.0;
        else if (pages / 100.0 <= 1.0)
            move = pages / 10.0;
        else if (pages / 1000.0 < 1.0)
            move = pages / 100.0;
        else
            move = pages / 1000.0;

        // Paging pauses once the thumb lies under the pointer, but the timer runs on, so dragging
        // further along the track resumes it.
        if (lastMousePosition < thumbStart)
            setCurrentRange (rangeStart - move * rangeSize, rangeSize);
        else if (lastMousePosition > thumbStart + thumbSize)
            setCurrentRange (rangeStart + move * rangeSize, rangeSize);
    }

    pageRepeatInterval = nextRepeatInterval (pageRepeatInterval);
    // The timer is restarted only for a new interval; once at the shortest one it simply keeps
    // running.
    if (getTimerInterval() != pageRepeatInterval)
        startTimer (pageRepeatInterval);
}
