/*
 * Passes painting and timer ticks on to the text field and keeps no text or caret state of its
 * own.
 */
#include "chrome/TextHolderComponent.h"

#include "chrome/EditorTextField.h"

TextHolderComponent::TextHolderComponent (EditorTextField& field) : owner (field)
{
    setWantsKeyboardFocus (false);
    // The holder itself takes no clicks, but its children still can.
    setInterceptsMouseClicks (false, true);
    setMouseCursor (juce::MouseCursor::ParentCursor);
}

void TextHolderComponent::restartTimer()
{
    startTimer (EditorTextField::caretBlinkInterval);
}

void TextHolderComponent::paint (juce::Graphics& g)
{
    owner.drawContent (g);
}

void TextHolderComponent::timerCallback()
{
    owner.timerCallbackInt();
}
