#pragma once
// The viewport of a text field, for the field's own source files.
#include "chrome/EditorTextField.h"

/** Resizes the text holder when the visible width, and so the wrap width, changes. */
class EditorTextField::TextEditorViewport : public juce::Viewport
{
public:
    explicit TextEditorViewport (EditorTextField& field) : owner (field) {}

    void visibleAreaChanged (const juce::Rectangle<int>&) override
    {
        // Scrollbars that come and go change the wrap width again: do not chase them.
        if (reentrant)
            return;

        const float wrapWidth = owner.getWordWrapWidth();
        if (wrapWidth != lastWordWrapWidth)
        {
            lastWordWrapWidth = wrapWidth;
            const juce::ScopedValueSetter<bool> guard (reentrant, true);
            owner.updateTextHolderSize();
        }
    }

private:
    EditorTextField& owner;
    float lastWordWrapWidth = 0.0f;
    bool reentrant = false;
};
