/*
 * Turns pointer events on a two-part strip into row edits of the owning editor. Enter and exit
 * change the strip's height, and only in the retractable mode; a press runs its edit at once and
 * records which half was hit, which paint highlights until mouseUp resets it. The hit test and the
 * highlight share getHalfWidth, so both follow the label and its font.
 */
#include "editors/matrix/MatrixRowsToolbar.h"

MatrixEditor::MatrixRowsToolbar::MatrixRowsToolbar (MatrixEditor* owner) : editor (owner) {}

int MatrixEditor::MatrixRowsToolbar::getHalfWidth() const
{
    return (int) (0.5 * font.getStringWidth (text));
}

void MatrixEditor::MatrixRowsToolbar::retract (int height)
{
    if (editor->toolbarVisible != VopaTypes::toolbar_retractable)
        return;
    setBounds (0, 0, editor->getWidth(), height);
    editor->relayoutKeepingScroll();
}

void MatrixEditor::MatrixRowsToolbar::mouseEnter (const juce::MouseEvent&)
{
    retract (expandedHeight);
}

void MatrixEditor::MatrixRowsToolbar::mouseExit (const juce::MouseEvent&)
{
    retract (retractedHeight);
}

void MatrixEditor::MatrixRowsToolbar::mouseDown (const juce::MouseEvent& e)
{
    const int half = getHalfWidth();
    if (e.x <= half)
    {
        pressedHalf = 0;
        // Raised before the edit call, so the flag is already set while the edit runs. A press
        // beyond both halves edits nothing and leaves pressedHalf at 2.
        editor->keepVerticalScroll = true;
        editor->deleteViewSelection();
    }
    else if (e.x <= 2 * half)
    {
        pressedHalf = 1;
        editor->keepVerticalScroll = true;
        editor->addRowBeforeSelection();
    }
    repaint();
}

void MatrixEditor::MatrixRowsToolbar::mouseUp (const juce::MouseEvent&)
{
    pressedHalf = 2;
    repaint();
}

void MatrixEditor::MatrixRowsToolbar::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const int half = getHalfWidth();
    const auto background = editor->getTableBackground();
    g.fillAll (background);

    const bool labelled = h == expandedHeight;
    if (labelled && pressedHalf < 2)
    {
        g.setColour (background.contrasting (0.2f));
        g.fillRect (pressedHalf == 0 ? 3 : half + 1, 1, half, h - 2);
    }

    g.setColour (editor->darkerBackgroundColor);
    g.drawRect (1, 1, w - 2, h - 2, 1);

    if (labelled)
    {
        g.setColour (editor->getTableForeground());
        g.setFont (font);
        // At the expanded height of 14 the baseline is (14 - 10) * 0.5 + 8 = 10.
        g.drawSingleLineText (text, 2, (int) ((h - 10) * 0.5 + 8));
    }
}
