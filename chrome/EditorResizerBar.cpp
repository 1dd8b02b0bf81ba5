/*
 * Turns mouse movement on a split bar into position requests to its listener, which supplies the
 * position at the press and receives the new one during the drag. A press has to come before a
 * drag, because it stores the start that later distances are added to. The orientation picks both
 * the measured axis and the cursor, and the hover flag set by the mouse handlers changes what is
 * painted.
 */
#include "chrome/EditorResizerBar.h"

#include "framework/EditorResizerListener.h"

namespace
{
const juce::Colour highlightColour (0x190000ff);
} // namespace

// The listener must not be null, since the mouse handlers call it directly. The two neighbours are
// only stored here and handed back by the getters.
EditorResizerBar::EditorResizerBar (EditorResizerListener* listenerToUse, juce::Component* beforeComponent,
                                    juce::Component* afterComponent, bool shouldDragHorizontally)
    : listener (listenerToUse), before (beforeComponent), after (afterComponent),
      horizontalDrag (shouldDragHorizontally)
{
    setRepaintsOnMouseActivity (true);
    setMouseCursor (getResizeCursor());
}

juce::MouseCursor::StandardCursorType EditorResizerBar::getResizeCursor() const
{
    return horizontalDrag ? juce::MouseCursor::LeftRightResizeCursor : juce::MouseCursor::UpDownResizeCursor;
}

void EditorResizerBar::setOrientation (bool shouldDragHorizontally)
{
    horizontalDrag = shouldDragHorizontally;
    // The cursor depends on the drag axis, so it has to be set again after the flag changes.
    setMouseCursor (getResizeCursor());
}

void EditorResizerBar::setColor (bool shouldUseDefaultLook, juce::Colour newColour)
{
    defaultLook = shouldUseDefaultLook;
    colour = newColour;
}

void EditorResizerBar::setHover (bool shouldHover)
{
    // Events come from the host, not from a JUCE mouse source, so the hover look is repainted here.
    if (hover != shouldHover)
    {
        hover = shouldHover;
        repaint();
    }
}

void EditorResizerBar::mouseDown (const juce::MouseEvent&)
{
    setHover (true);
    // If the listener reports 120 here and the mouse is later 15 pixels from the press, mouseDrag
    // asks for 135.
    dragStartPosition = listener->getBarCurrentPosition (this);
}

void EditorResizerBar::mouseDrag (const juce::MouseEvent& e)
{
    // Always measured from the press, so a drag back to the start restores the start position.
    const int distance = horizontalDrag ? e.getDistanceFromDragStartX() : e.getDistanceFromDragStartY();
    setHover (true);
    listener->setBarPosition (this, dragStartPosition + distance);
}

void EditorResizerBar::mouseUp (const juce::MouseEvent&)
{
    listener->endResizing (this);
}

void EditorResizerBar::mouseEnter (const juce::MouseEvent&)
{
    setHover (true);
    listener->cursorChanged (getResizeCursor());
}

void EditorResizerBar::mouseExit (const juce::MouseEvent&)
{
    setHover (false);
    listener->cursorChanged (juce::MouseCursor::NormalCursor);
}

void EditorResizerBar::mouseDoubleClick (const juce::MouseEvent&)
{
    listener->resizerDoubleClicked (this);
}

void EditorResizerBar::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();

    if (! defaultLook)
    {
        g.setColour (colour.withAlpha (hover ? 0.8f : 0.95f));
        g.fillAll();
    }
    else if (hover && highlight)
    {
        g.setColour (highlightColour);
        g.fillAll();
    }

    // Lighter top and left edges and darker right and bottom ones give a raised look. The dark
    // lines come last, so they win the corners they share with the light ones.
    g.setColour (colour.brighter (0.2f));
    g.drawHorizontalLine (0, 0.0f, (float) w);
    g.drawVerticalLine (0, 0.0f, (float) h);

    g.setColour (colour.darker (0.2f));
    g.drawVerticalLine (w - 1, 0.0f, (float) h);
    g.drawHorizontalLine (h - 1, 0.0f, (float) w);
}
