/*
 * Draws a small cross over a tab and turns a press on it into the removal of that tab's view. The
 * enter, move and exit handlers keep one hovered flag that paint reads; the tab supplies the
 * colour and is told when to hide the cross.
 */
#include "chrome/DeleteTabButton.h"

#include "chrome/EditorTabBarButton.h"
#include "chrome/EditorTabbedButtonBar.h"
#include "chrome/HostModifiers.h"

DeleteTabButton::DeleteTabButton (EditorTabBarButton& tabToUse)
    : tab (tabToUse)
{
}

void DeleteTabButton::mouseDown (const juce::MouseEvent&)
{
    // The owner removes the view at once, and with it the tab and this cross: nothing may follow.
    tab.removeThisTab();
}

void DeleteTabButton::mouseMove (const juce::MouseEvent& e)
{
    hovered = true;
    // Checked on movement, so once a key is let go this handler hides the cross at the next mouse
    // move.
    if (! HostModifiers::allHeld (e.mods, HostModifiers::command | HostModifiers::alt))
        tab.setDeleteButtonVisible (false);
}

void DeleteTabButton::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void DeleteTabButton::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void DeleteTabButton::paint (juce::Graphics& g)
{
    auto base = tab.getTabBackgroundColor();
    if (! tab.isForemostTab())
        base = base.withMultipliedAlpha (0.9f);

    // Without the mouse over it the fill is fully transparent, and just the cross shows.
    g.setColour (hovered ? base.contrasting (0.3f).withAlpha (0.6f) : juce::Colours::transparentWhite);
    g.fillAll();

    const float w = (float) getWidth(), h = (float) getHeight();
    g.setColour (juce::Colours::black);
    g.drawLine (2.0f, 2.0f, w - 2.0f, h - 2.0f, 1.5f);
    g.drawLine (2.0f, h - 2.0f, w - 2.0f, 2.0f, 1.5f);
}
