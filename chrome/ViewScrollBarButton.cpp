/*
 * Draws an arrow and moves the bar that owns it by its single step, once on the press and again
 * from a timer while held. The button keeps no range of its own: it reads the bar's range and step
 * each time and hands the result to setCurrentRange, which clamps it and tells the bar's
 * listeners. The pressed flag links the mouse methods, the timer and the drawing.
 */
#include "chrome/ViewScrollBarButton.h"

#include "chrome/ViewScrollBar.h"
#include "framework/VopaEditor.h"

ViewScrollBarButton::ViewScrollBarButton (int arrowDirection, ViewScrollBar& owner)
    : direction (arrowDirection), bar (owner)
{
    setWantsKeyboardFocus (false);
}

ViewScrollBarButton::~ViewScrollBarButton()
{
    stopTimer();
}

void ViewScrollBarButton::addListener (ViewScrollBarButtonListener* listener)
{
    listeners.addIfNotAlreadyThere (listener);
}

void ViewScrollBarButton::removeListener (ViewScrollBarButtonListener* listener)
{
    listeners.removeAllInstancesOf (listener);
}

void ViewScrollBarButton::paint (juce::Graphics& g)
{
    // The background of the editor actually shown, the innermost one of the chain.
    if (auto* owner = bar.getEditor())
    {
        auto* shown = owner->getInnermostEditor();
        g.fillAll (shown->getDrawnBackgroundColour());
    }

    const float w = (float) getWidth(), h = (float) getHeight();
    juce::Path arrow;
    switch (direction)
    {
        case up:    arrow.addTriangle (0.5f * w, 0.2f * h, 0.1f * w, 0.7f * h, 0.9f * w, 0.7f * h); break;
        case right: arrow.addTriangle (0.8f * w, 0.5f * h, 0.3f * w, 0.1f * h, 0.3f * w, 0.9f * h); break;
        case down:  arrow.addTriangle (0.5f * w, 0.8f * h, 0.1f * w, 0.3f * h, 0.9f * w, 0.3f * h); break;
        // Covers left, and also any other value of the plain int direction.
        default:    arrow.addTriangle (0.2f * w, 0.5f * h, 0.7f * w, 0.1f * h, 0.7f * w, 0.9f * h); break;
    }

    g.setColour (pressed ? juce::Colours::white.contrasting (0.2f) : juce::Colours::white);
    g.fillPath (arrow);
    g.setColour (juce::Colour (0x80000000));
    g.strokePath (arrow, juce::PathStrokeType (0.5f));
}

void ViewScrollBarButton::moveBarOneStep()
{
    const double step = direction == up || direction == left ? -bar.getSingleStepSize() : bar.getSingleStepSize();
    // At the end of the total the clamped range is unchanged, so a held button tells no listener
    // there.
    bar.setCurrentRange (bar.getCurrentRangeStart() + step, bar.getCurrentRangeSize());
}

void ViewScrollBarButton::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
    moveBarOneStep();
    repeatInterval = ViewScrollBar::initialRepeatInterval;
    startTimer (ViewScrollBar::firstRepeatDelay);
}

// The timer is left running; its next tick sees the cleared flag and stops it. A new press before
// that tick restarts it with the full first delay.
void ViewScrollBarButton::mouseUp (const juce::MouseEvent&)
{
    pressed = false;
    repaint();
}

void ViewScrollBarButton::timerCallback()
{
    if (! pressed)
    {
        stopTimer();
        return;
    }

    moveBarOneStep();
    repeatInterval = ViewScrollBar::nextRepeatInterval (repeatInterval);
    if (getTimerInterval() != repeatInterval)
        startTimer (repeatInterval);
}
