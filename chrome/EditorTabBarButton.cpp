/*
 * Handles one tab's presses, painting, hit area and delete cross, while the bar holds its name,
 * colour and shape. The tab index is the link between the two, so it must be kept current whenever
 * tabs are inserted or removed. Presses become calls on the bar or its owner, and painting and hit
 * testing both start from the same active area and the same shape, so what is seen matches what
 * can be pressed.
 */
#include "chrome/EditorTabBarButton.h"

#include "chrome/DeleteTabButton.h"
#include "chrome/EditorTabbedButtonBar.h"
#include "chrome/HostModifiers.h"
#include "framework/EditorAtom.h"
#include "framework/TabbedContainerOwner.h"

namespace
{
bool bothCommandAndAlt (const juce::ModifierKeys& mods)
{
    return HostModifiers::allHeld (mods, HostModifiers::command | HostModifiers::alt);
}
} // namespace

EditorTabBarButton::EditorTabBarButton (const juce::String& name, EditorTabbedButtonBar& barToUse, int index)
    : juce::Button (name), bar (barToUse), tabIndex (index)
{
    deleteButton = std::make_unique<DeleteTabButton> (*this);
    setWantsKeyboardFocus (false);
}

EditorTabBarButton::~EditorTabBarButton() = default;

int EditorTabBarButton::getTabButtonBestWidth (int, const juce::String& text, int depth, juce::Button&)
{
    // The bar draws tab text at the same 0.6 of the depth, so both factors must change together or
    // names will no longer fit the measured width.
    const juce::Font font ((float) depth * 0.6f);
    return font.getStringWidth (text.trim()) + 2 * bar.getTabButtonOverlap (depth);
}

int EditorTabBarButton::getBestTabLength (int depth)
{
    // The length stays between 2 and 7 times the depth. At depth 20 the text gets 7 pixels on both
    // sides, so a 60 pixel name gives 74, a 10 pixel name is raised from 24 to 40, and a very long
    // one stops at 140.
    return juce::jlimit (2 * depth, 7 * depth,
                         getTabButtonBestWidth (tabIndex, bar.getTabName (tabIndex), depth, *this));
}

void EditorTabBarButton::clicked (const juce::ModifierKeys& modifiers)
{
    // The order of the tests sets the priority: popup wins over the other keys, and Command wins
    // over Alt when both are held.
    if (HostModifiers::anyHeld (modifiers, HostModifiers::popup))
    {
        bar.popupMenuClickOnTab (tabIndex, bar.getTabName (tabIndex));
        return;
    }

    // The owner may rebuild the tabs, and delete this button, while it acts: keep what the report needs.
    auto* owner = bar.getOwner();
    const int index = tabIndex;

    if (HostModifiers::anyHeld (modifiers, HostModifiers::command))
    {
        owner->setViewVisible (index, owner->isViewVisible (index) ? 0 : 1);
        // The owner may keep the view shown (the current tab's): the report says what the view is.
        const int visible = owner->isViewVisible (index) ? 1 : 0;
        EditorAtom atoms[] = { EditorAtom::fromText ("visible"), EditorAtom::fromInteger (visible) };
        owner->outputViewAtoms (index, 2, atoms);
    }
    else if (HostModifiers::anyHeld (modifiers, HostModifiers::alt))
    {
        owner->setSoloView (index);
        EditorAtom atoms[] = { EditorAtom::fromText ("visible"), EditorAtom::fromText ("solo") };
        owner->outputViewAtoms (index, 2, atoms);
    }
    else
    {
        // Pressing the tab that is already current does nothing, as the bar returns early for an
        // unchanged index.
        bar.setCurrentTabIndex (index, true);
    }
}

// Leaves a 4 pixel margin on every side but the one facing the content. A top tab of 100 by 25
// gives x 4, y 4, width 92 and height 21, reaching the bottom edge.
void EditorTabBarButton::getActiveArea (int& x, int& y, int& w, int& h) const
{
    const auto o = bar.getOrientation();
    const int width = getWidth(), height = getHeight();

    x = o != EditorTabbedButtonBar::TabsAtRight ? 4 : 0;
    y = o != EditorTabbedButtonBar::TabsAtBottom ? 4 : 0;
    const int right = o != EditorTabbedButtonBar::TabsAtLeft ? width - 4 : width;
    const int bottom = o != EditorTabbedButtonBar::TabsAtTop ? height - 4 : height;
    w = right - x;
    h = bottom - y;
}

void EditorTabBarButton::paintButton (juce::Graphics& g, bool isMouseOverButton, bool isButtonDown)
{
    int x, y, w, h;
    getActiveArea (x, y, w, h);
    g.setOrigin (x, y);
    bar.drawTabButton (g, w, h, getTabBackgroundColor(), tabIndex, bar.getTabName (tabIndex), *this,
                       bar.getOrientation(), isMouseOverButton, isButtonDown, getToggleState());
}

// The middle of the tab counts over its full depth. Only the ends, overlapPixels deep, are tested
// against the slanted shape, so that a press beside the slant can reach the neighbour lying there.
bool EditorTabBarButton::hitTest (int mx, int my)
{
    int x, y, w, h;
    getActiveArea (x, y, w, h);
    const auto o = bar.getOrientation();

    if (o == EditorTabbedButtonBar::TabsAtTop || o == EditorTabbedButtonBar::TabsAtBottom)
    {
        if (mx >= x + overlapPixels && mx < x + w - overlapPixels && my >= 0 && my < getHeight())
            return true;
    }
    else if (mx >= 0 && mx < getWidth() && my >= y + overlapPixels && my < y + h - overlapPixels)
    {
        return true;
    }

    juce::Path shape;
    bar.createTabButtonShape (shape, w, h, tabIndex, bar.getTabName (tabIndex), *this, o, false, false,
                              getToggleState());
    // The shape starts at the origin of the active area, as in paintButton, so the point is
    // shifted by the same offset.
    return shape.contains ((float) (mx - x), (float) (my - y));
}

// The cross is a square of half the tab's depth plus one pixel on each side. In the last case a
// tab of 100 by 24 puts a 14 by 14 cross at 43, 8.
void EditorTabBarButton::resized()
{
    const int w = getWidth(), h = getHeight();
    const auto o = bar.getOrientation();
    const bool ownerVertical = bar.getOwner()->isVertical();

    if (ownerVertical && o == EditorTabbedButtonBar::TabsAtRight)
        deleteButton->setBounds (w / 8 - 1, h / 2 - w / 4 - 1, w / 2 + 2, w / 2 + 2);
    else if (! ownerVertical && o != EditorTabbedButtonBar::TabsAtTop)
        deleteButton->setBounds (w / 4 + w / 8 - 1, h / 2 - w / 4 - 1, w / 2 + 2, w / 2 + 2);
    else
        deleteButton->setBounds (w / 2 - h / 4 - 1, h / 4 + h / 8 - 1, h / 2 + 2, h / 2 + 2);
}

void EditorTabBarButton::setDeleteButtonVisible (bool shouldBeVisible)
{
    deleteButtonVisible = shouldBeVisible;

    if (shouldBeVisible)
    {
        addAndMakeVisible (*deleteButton);
    }
    else
    {
        deleteButton->setVisible (false);
        removeChildComponent (deleteButton.get());
    }

    resized();
}

void EditorTabBarButton::mouseEnter (const juce::MouseEvent& e)
{
    juce::Button::mouseEnter (e);
    if (bothCommandAndAlt (e.mods))
        setDeleteButtonVisible (true);
}

void EditorTabBarButton::mouseMove (const juce::MouseEvent& e)
{
    // Checked on each move, so the cross follows keys pressed or released while the mouse is
    // already over the tab.
    setDeleteButtonVisible (bothCommandAndAlt (e.mods));
}

void EditorTabBarButton::mouseExit (const juce::MouseEvent& e)
{
    juce::Button::mouseExit (e);
    setDeleteButtonVisible (false);
}

juce::Colour EditorTabBarButton::getTabBackgroundColor() const
{
    return bar.getTabBackgroundColour (tabIndex);
}

bool EditorTabBarButton::isForemostTab() const
{
    return tabIndex == bar.getCurrentTabIndex();
}

void EditorTabBarButton::removeThisTab()
{
    // The owner may delete this button during the call, so no member may be used after it.
    bar.getOwner()->removeTab (tabIndex);
}
