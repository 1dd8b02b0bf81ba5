/*
 * Keeps tab names, colours and buttons in step and lays the buttons out along one side, with
 * scroll arrows when they do not fit. Names and colours are parallel arrays, while a button finds
 * its entry through its own tab index, so inserting or removing has to renumber buttons too.
 * Adding, removing, renaming or selecting a tab leads to resized(), which works out the visible
 * range from the buttons' lengths and the scroll direction last chosen with an arrow. Selection
 * updates toggles and layout before the currentTabChanged hook runs. Buttons paint themselves by
 * calling back into drawTabButton.
 */
#include "chrome/EditorTabbedButtonBar.h"

#include "chrome/EditorTabBarButton.h"
#include "chrome/TabAreaBehindFrontButtonComponent.h"
#include "chrome/TabBarArrowButton.h"
#include "framework/PixelConversion.h"
#include "framework/TabbedContainerOwner.h"
#include "framework/VopaEditorListener.h"

namespace
{
// Tabs may shrink to this share of their best length before the arrows appear.
constexpr double minimumScale = 0.9;
} // namespace

// The owner must not be null: it is asked for its listener here and for view colours and
// visibility when tabs are drawn.
EditorTabbedButtonBar::EditorTabbedButtonBar (TabbedContainerOwner* ownerToUse, Orientation orientationToUse)
    : orientation (orientationToUse), owner (ownerToUse)
{
    setBufferedToImage (true);
    // The bar itself lets clicks through and only its children take them, so empty space beside
    // the tabs does not block what lies below.
    setInterceptsMouseClicks (false, true);

    behindFrontTab = std::make_unique<TabAreaBehindFrontButtonComponent> (*this);
    behindFrontTab->setInterceptsMouseClicks (false, false);
    addAndMakeVisible (*behindFrontTab);

    setFocusContainerType (FocusContainerType::focusContainer);

    // The add button exists only if the listener allows new views at this moment, so later code
    // has to test it for null.
    auto* listener = owner->getVopaListener();
    if (listener != nullptr && listener->canAppendNewView())
    {
        addTabButton = createAddTabButton();
        addAndMakeVisible (*addTabButton);
        addTabButton->addListener (this);
        addTabButton->setAlwaysOnTop (true);
        addTabButton->setTriggeredOnMouseDown (true);
    }
}

EditorTabbedButtonBar::~EditorTabbedButtonBar()
{
    // The tab buttons hold a reference to this bar, so they go first, while its members still
    // exist.
    tabButtons.clear();
    incrementArrow.reset();
    decrementArrow.reset();
}

//==============================================================================
void EditorTabbedButtonBar::addTab (const juce::String& name, juce::Colour colour, int insertIndex)
{
    // A tab without a name is refused, and an index outside the list means the end.
    if (name.isEmpty())
        return;

    if (insertIndex < 0 || insertIndex > tabNames.size())
        insertIndex = tabNames.size();

    // Buttons at or after the insertion point move up by one before the new one takes that index.
    // Otherwise two buttons would answer to the same index in getTabButton.
    for (auto* button : tabButtons)
        if (button->getTabIndex() >= insertIndex)
            button->setTabIndex (button->getTabIndex() + 1);

    tabNames.insert (insertIndex, name);
    tabColours.insert (insertIndex, colour);

    auto* button = createTabButton (name, insertIndex);
    tabButtons.insert (insertIndex, button);
    addAndMakeVisible (button, insertIndex);

    // A tab inserted before the current one keeps the current index on another tab.
    updateToggleStates();
    resized();

    // The first tab added to a bar with no current tab becomes current and is announced as a
    // change.
    if (currentTabIndex < 0)
        setCurrentTabIndex (0, true);
}

void EditorTabbedButtonBar::removeTab (int index)
{
    if (index < 0 || index >= tabNames.size())
        return;

    const int oldIndex = currentTabIndex;
    // Clearing the index makes the call at the end count as a change, even when the tab that moves
    // into the place has the same index.
    if (index == currentTabIndex)
        currentTabIndex = -1;

    tabNames.remove (index);
    tabColours.remove (index);

    // Runs backwards because removing an entry shifts those after it.
    for (int i = tabButtons.size(); --i >= 0;)
        if (tabButtons[i]->getTabIndex() == index)
            tabButtons.remove (i);

    for (auto* button : tabButtons)
        if (button->getTabIndex() > index)
            button->setTabIndex (button->getTabIndex() - 1);

    // The current index may stay while the tab at it changed: the front mark goes to that tab.
    updateToggleStates();
    resized();
    // The bar keeps its picture, and a child leaving a tree off the desktop invalidates none of it.
    repaint();

    // Keeps the old position where it still exists, else takes the last tab. With three tabs and
    // the last one current, removing it selects index 1. When the only tab goes, this gives 0,
    // which setCurrentTabIndex turns into -1, so the hook hears that no tab is left.
    const int newIndex = oldIndex < 0 ? 0 : std::min (oldIndex, std::max (0, tabNames.size() - 1));
    setCurrentTabIndex (newIndex, true);
}

// An index outside the list selects nothing and is stored as -1. The hook runs on every real
// change, whatever sendChange says; that flag only controls the change message to listeners.
void EditorTabbedButtonBar::setCurrentTabIndex (int index, bool sendChange)
{
    if (index == currentTabIndex)
        return;

    if (index < 0 || index >= tabNames.size())
        index = -1;

    currentTabIndex = index;
    // Toggles and layout are settled before anyone is told, so a hook that looks at the bar finds
    // the new front tab in place.
    updateToggleStates();
    resized();

    if (sendChange)
        sendChangeMessage();

    currentTabChanged (index, index >= 0 ? tabNames[index] : juce::String());
}

juce::String EditorTabbedButtonBar::getCurrentTabName() const
{
    return currentTabIndex >= 0 ? tabNames[currentTabIndex] : juce::String();
}

void EditorTabbedButtonBar::clearTabs()
{
    tabNames.clear();
    tabColours.clear();
    currentTabIndex = -1;

    incrementArrow.reset();
    decrementArrow.reset();
    tabButtons.clear();
    repaint();

    setCurrentTabIndex (-1, true);
}

void EditorTabbedButtonBar::setTabName (int index, const juce::String& name)
{
    if (index < 0 || index >= tabNames.size() || tabNames[index] == name)
        return;

    // A longer or shorter name changes the tab's best length, so the whole row is laid out again.
    tabNames.set (index, name);
    if (auto* button = getTabButton (index))
        button->setButtonText (name);
    resized();
}

// Only names and colours move. Buttons keep their indices and look both up through them when
// painting, so the button at a place shows whatever entry has moved there. A target outside the
// list means the end.
void EditorTabbedButtonBar::moveTab (int from, int to)
{
    if (from < 0 || from >= tabNames.size())
        return;

    if (to < 0 || to >= tabNames.size())
        to = tabNames.size() - 1;

    tabNames.move (from, to);
    tabColours.move (from, to);
    resized();
}

void EditorTabbedButtonBar::setTabBackgroundColour (int index, juce::Colour colour)
{
    if (index < 0 || index >= tabColours.size() || tabColours[index] == colour)
        return;

    tabColours.set (index, colour);
    repaint();
}

juce::Colour EditorTabbedButtonBar::getTabBackgroundColour (int index) const
{
    // Callers may ask for an index that has no tab, and get a fully transparent colour back.
    if (index < 0 || index >= tabColours.size())
        return juce::Colours::transparentBlack;
    return tabColours[index];
}

void EditorTabbedButtonBar::setOrientation (Orientation newOrientation)
{
    if (newOrientation == orientation)
        return;

    orientation = newOrientation;

    // Children lay themselves out by the bar's side, so they are told even if their size stays the
    // same.
    for (auto* child : getChildren())
        child->resized();

    // Made again with the arrow directions of the new side.
    incrementArrow.reset();
    decrementArrow.reset();

    resized();
}

void EditorTabbedButtonBar::refresh()
{
    updateToggleStates();
    resized();
}

// Searches by the button's own index, not its place in the array. It returns null for an index
// without a button, which callers have to expect.
EditorTabBarButton* EditorTabbedButtonBar::getTabButton (int index) const
{
    for (auto* button : tabButtons)
        if (button->getTabIndex() == index)
            return button;
    return nullptr;
}

// Adds up the best lengths with neighbours overlapping, and also hands each button half the
// overlap for its hit test. At depth 21 the overlap is 8 + 8 = 16, so three tabs of 100 need 16 +
// 3 * 84 = 268 pixels.
int EditorTabbedButtonBar::getTabsTotalLength()
{
    const int depth = isVertical() ? getWidth() : getHeight();
    const int overlap = getTabButtonOverlap (depth) + 2 * getTabButtonSpaceAroundImage();

    int total = overlap;
    for (auto* button : tabButtons)
    {
        total += button->getBestTabLength (depth) - overlap;
        button->setOverlapPixels (overlap / 2);
    }
    return total;
}

void EditorTabbedButtonBar::updateToggleStates()
{
    // Sends no notification, because this only mirrors the current index and must not act like a
    // click.
    for (auto* button : tabButtons)
        button->setToggleState (button->getTabIndex() == currentTabIndex, juce::dontSendNotification);
}

//==============================================================================
int EditorTabbedButtonBar::getTabButtonOverlap (int depth)
{
    // Integer division: a depth of 21 gives 8 and a depth of 20 gives 7. The added pixel keeps the
    // slant above zero on very thin bars.
    return depth / 3 + 1;
}

int EditorTabbedButtonBar::getTabButtonSpaceAroundImage()
{
    return 4;
}

// Builds a trapezoid that is narrower on the side away from the content. A top tab of 100 by 21
// has an indent of 8, so its upper edge runs from 8 to 92 and its base from 0 to 100. The last two
// points push the closing edge 4 pixels past the base, which keeps that edge's outline outside the
// tab's rectangle.
void EditorTabbedButtonBar::createTabButtonShape (juce::Path& path, int width, int height, int, const juce::String&,
                                                  juce::Button&, Orientation o, bool, bool, bool)
{
    const float w = (float) width, h = (float) height;
    const int depth = (o == TabsAtLeft || o == TabsAtRight) ? width : height;
    const float indent = (float) getTabButtonOverlap (depth);

    juce::Path shape;
    switch (o)
    {
        case TabsAtLeft:
            shape.startNewSubPath (w, 0.0f);
            shape.lineTo (0.0f, indent);
            shape.lineTo (0.0f, h - indent);
            shape.lineTo (w, h);
            shape.lineTo (w + 4.0f, h + 4.0f);
            shape.lineTo (w + 4.0f, -4.0f);
            break;

        case TabsAtRight:
            shape.startNewSubPath (0.0f, 0.0f);
            shape.lineTo (w, indent);
            shape.lineTo (w, h - indent);
            shape.lineTo (0.0f, h);
            shape.lineTo (-4.0f, h + 4.0f);
            shape.lineTo (-4.0f, -4.0f);
            break;

        case TabsAtBottom:
            shape.startNewSubPath (0.0f, 0.0f);
            shape.lineTo (indent, h);
            shape.lineTo (w - indent, h);
            shape.lineTo (w, 0.0f);
            shape.lineTo (w + 4.0f, -4.0f);
            shape.lineTo (-4.0f, -4.0f);
            break;

        case TabsAtTop:
        default:
            shape.startNewSubPath (0.0f, h);
            shape.lineTo (indent, 0.0f);
            shape.lineTo (w - indent, 0.0f);
            shape.lineTo (w, h);
            shape.lineTo (w + 4.0f, h + 4.0f);
            shape.lineTo (-4.0f, h + 4.0f);
            break;
    }

    shape.closeSubPath();
    path = shape.createPathWithRoundedCorners (3.0f);
}

void EditorTabbedButtonBar::drawTabButton (juce::Graphics& g, int width, int height, juce::Colour colour, int tabIndex,
                                           const juce::String& text, juce::Button& button, Orientation o,
                                           bool isMouseOver, bool isMouseDown, bool isFrontTab)
{
    const bool sideways = o == TabsAtLeft || o == TabsAtRight;
    const int depth = sideways ? width : height;

    juce::Path shape;
    createTabButtonShape (shape, width, height, tabIndex, text, button, o, isMouseOver, isMouseDown, isFrontTab);
    fillTabButtonShape (g, shape, colour, tabIndex, text, button, o, isMouseOver, isMouseDown, isFrontTab);

    // The text gives up the slanted ends: a tab 100 wide and 21 high leaves 84 pixels starting at
    // 8.
    const int indent = getTabButtonOverlap (depth);
    if (sideways)
        drawTabButtonText (g, 0, indent, width, height - 2 * indent, colour, tabIndex, text, button, o,
                           isMouseOver, isMouseDown, isFrontTab);
    else
        drawTabButtonText (g, indent, 0, width - 2 * indent, height, colour, tabIndex, text, button, o,
                           isMouseOver, isMouseDown, isFrontTab);
}

void EditorTabbedButtonBar::fillTabButtonShape (juce::Graphics& g, const juce::Path& path, juce::Colour colour, int,
                                                const juce::String&, juce::Button&, Orientation, bool, bool,
                                                bool isFrontTab)
{
    g.setColour (isFrontTab ? colour : colour.withMultipliedAlpha (0.9f));
    g.fillPath (path);

    g.setColour (juce::Colours::black.withAlpha (isEnabled() ? 0.5f : 0.25f));
    g.strokePath (path, juce::PathStrokeType (isFrontTab ? 1.0f : 0.5f));
}

// Lays the name out as a horizontal line of length by depth, then turns and moves it into place,
// so one layout serves all four sides.
void EditorTabbedButtonBar::drawTabButtonText (juce::Graphics& g, int x, int y, int width, int height, juce::Colour,
                                               int tabIndex, const juce::String& text, juce::Button& button,
                                               Orientation o, bool isMouseOver, bool isMouseDown, bool)
{
    const bool sideways = o == TabsAtLeft || o == TabsAtRight;
    const int length = sideways ? height : width;
    const int depth = sideways ? width : height;

    juce::Font font ((float) depth * 0.6f);
    font.setUnderline (button.hasKeyboardFocus (false));

    juce::GlyphArrangement glyphs;
    // Tabs under 24 pixels deep get one line, deeper ones a line for every 12 pixels: 24 allows
    // two and 36 allows three.
    glyphs.addFittedText (font, text.trim(), 0.0f, 0.0f, (float) length, (float) depth,
                          juce::Justification::centred, depth < 24 ? 1 : depth / 12, 0.0f);

    juce::AffineTransform transform;
    // A clockwise quarter turn sends the text's depth towards negative x, so it is moved back by
    // the width. The opposite turn on the left side makes the text run upwards, so there it starts
    // from the lower end.
    if (o == TabsAtRight)
        transform = juce::AffineTransform::rotation (juce::MathConstants<float>::halfPi)
                        .translated ((float) (x + width), (float) y);
    else if (o == TabsAtLeft)
        transform = juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi)
                        .translated ((float) x, (float) (y + height));
    else
        transform = juce::AffineTransform::translation ((float) x, (float) y);

    // A hidden view's name is turned lighter on dark colours and darker on light ones, and struck through.
    auto colour = owner->getViewForegroundColor (tabIndex);
    const bool viewVisible = owner->isViewVisible (tabIndex);
    if (! viewVisible)
        colour = colour.getBrightness() >= 0.8f ? colour.darker (0.6f) : colour.brighter (0.6f);

    // The disabled value is set last, so it overrides the hover and pressed states.
    float alpha = 1.0f;
    if (! (isMouseOver || isMouseDown))
        alpha = 0.8f;
    if (! button.isEnabled())
        alpha = 0.3f;

    g.setColour (colour.withMultipliedAlpha (alpha));
    glyphs.draw (g, transform);

    if (! viewVisible)
    {
        if (owner->isVertical())
            g.drawVerticalLine (x + width / 2, (float) (y + 1), (float) (y + height - 1));
        else
            g.drawHorizontalLine (y + height / 2, (float) (x + 1), (float) (x + width - 1));
    }
}

// Does nothing here. A bar with content to switch, such as EditorTabCompButtonBar, overrides it.
void EditorTabbedButtonBar::currentTabChanged (int, const juce::String&)
{
}

void EditorTabbedButtonBar::popupMenuClickOnTab (int, const juce::String&)
{
}

// An arrow moves one end of the visible range by a tab and makes that end the anchor; resized()
// then works out the other end. If tabs 0 to 2 show, the increment arrow sets the last to 3 and
// the row is filled backwards from there.
void EditorTabbedButtonBar::buttonClicked (juce::Button* button)
{
    if (button == incrementArrow.get())
    {
        if (lastVisibleTab < tabNames.size() - 1)
            ++lastVisibleTab;
        scrollFromFirst = false;
    }
    else if (button == decrementArrow.get())
    {
        if (firstVisibleTab > 0)
            --firstVisibleTab;
        scrollFromFirst = true;
    }
    else if (button != nullptr && button == addTabButton.get())
    {
        owner->appendNewTab();
    }

    resized();
}

void EditorTabbedButtonBar::buttonStateChanged (juce::Button*)
{
}

EditorTabBarButton* EditorTabbedButtonBar::createTabButton (const juce::String& name, int tabIndex)
{
    // The caller takes over the new button; addTab puts it into tabButtons.
    return new EditorTabBarButton (name, *this, tabIndex);
}

//==============================================================================
std::unique_ptr<TabBarArrowButton> EditorTabbedButtonBar::createTabBarExtrasButton (bool isIncrement, bool horizontal)
{
    // The two arrows of a pair differ by 0.5, and a vertical bar adds 0.25 to both.
    const float direction = horizontal ? (isIncrement ? 0.0f : 0.5f) : (isIncrement ? 0.25f : 0.75f);
    return std::make_unique<TabBarArrowButton> (isIncrement ? "incrTabs" : "decrTabs", direction,
                                                juce::Colours::grey, owner->getVopaListener());
}

std::unique_ptr<juce::Button> EditorTabbedButtonBar::createAddTabButton()
{
    auto makeImage = [] (juce::Colour plusColour)
    {
        auto image = std::make_unique<juce::DrawableComposite>();

        auto disc = std::make_unique<juce::DrawablePath>();
        juce::Path discPath;
        discPath.addEllipse (-10.0f, -10.0f, 120.0f, 120.0f);
        disc->setPath (discPath);
        disc->setFill (juce::Colour (0x99ffffff));
        // The composite deletes its children, so ownership passes to it with release().
        image->addAndMakeVisible (disc.release());

        // The plus sign is cut out of the circle by even-odd filling.
        auto plus = std::make_unique<juce::DrawablePath>();
        juce::Path plusPath;
        plusPath.addEllipse (0.0f, 0.0f, 100.0f, 100.0f);
        plusPath.addRectangle (22.0f, 43.0f, 56.0f, 14.0f);
        // The upright is two pieces, above and below the crossbar. A single piece would overlap
        // the crossbar, and even-odd filling would then fill the centre of the plus again.
        plusPath.addRectangle (43.0f, 22.0f, 14.0f, 21.0f);
        plusPath.addRectangle (43.0f, 57.0f, 14.0f, 21.0f);
        plusPath.setUsingNonZeroWinding (false);
        plus->setPath (plusPath);
        plus->setFill (plusColour);
        image->addAndMakeVisible (plus.release());

        return image;
    };

    auto normal = makeImage (juce::Colour (0x59000000));
    auto over = makeImage (juce::Colour (0xcc000000));

    auto button = std::make_unique<juce::DrawableButton> ("tabs", juce::DrawableButton::ImageFitted);
    // The button keeps its own copies of the drawables, so the local ones may go at the end of the
    // method.
    button->setImages (normal.get(), over.get());
    return button;
}

// Measures all tabs, decides whether they fit, shrink or scroll, then places the visible ones and
// finally the front tab, the layer behind it and the add button. It works from the current state
// alone, so it can be called after any change to tabs, scrolling or size.
void EditorTabbedButtonBar::resized()
{
    const int w = getWidth(), h = getHeight();
    const bool sideways = isVertical();
    const int depth = sideways ? w : h;
    const int length = sideways ? h : w;
    const int n = tabNames.size();

    const int total = getTabsTotalLength();
    const int overlap = getTabButtonOverlap (depth) + 2 * getTabButtonSpaceAroundImage();

    // Tabs shrink evenly down to 0.9. With a total of 268, a length of 250 gives a scale of about
    // 0.93. At a length of 240 even 268 * 0.9 = 241.2 is too much, so the arrows appear.
    const double fitScale = total <= length ? 1.0 : std::max ((double) length / total, minimumScale);
    // Too long when the tabs would have to shrink below the minimum scale (tested without the
    // rounding of length / total * total).
    const bool tooLong = total * minimumScale > length;
    double scale = fitScale;

    auto bestLength = [this, depth] (int index)
    {
        auto* button = getTabButton (index);
        return button != nullptr ? button->getBestTabLength (depth) : 0;
    };

    if (! tooLong)
    {
        // When everything fits there is nothing to scroll, so the arrows go and the range covers
        // all tabs; with no tabs the last index becomes -1.
        incrementArrow.reset();
        decrementArrow.reset();
        firstVisibleTab = 0;
        lastVisibleTab = n - 1;
        visibleTabCount = n;
    }
    else
    {
        const bool horizontal = ! sideways;
        for (auto* arrow : { &incrementArrow, &decrementArrow })
        {
            // Existing arrows are kept. A click on one arrives here through buttonClicked, and
            // making a new one would delete the arrow whose click is still being handled.
            if (*arrow == nullptr)
            {
                *arrow = createTabBarExtrasButton (arrow == &incrementArrow, horizontal);
                addAndMakeVisible (**arrow);
                (*arrow)->addListener (this);
                (*arrow)->setAlwaysOnTop (true);
                (*arrow)->setTriggeredOnMouseDown (true);
            }
        }

        auto centreArrow = [] (juce::Component& arrow, int cx, int cy) { arrow.setBounds (cx - 5, cy - 5, 10, 10); };
        int available;
        if (! sideways)
        {
            centreArrow (*incrementArrow, w - 3, 5);
            centreArrow (*decrementArrow, 5, 5);
            available = w - 3;
        }
        else if (orientation == TabsAtRight)
        {
            centreArrow (*incrementArrow, w - 3, h - 4);
            centreArrow (*decrementArrow, w - 3, 5);
            available = h - 4;
        }
        else
        {
            centreArrow (*incrementArrow, 5, h - 4);
            centreArrow (*decrementArrow, 5, 5);
            available = h - 4;
        }

        // Removing tabs may have left the scroll position past the end.
        firstVisibleTab = juce::jlimit (0, std::max (0, n - 1), firstVisibleTab);
        // The upper limit never drops below 0, because a bar without tabs can get here too: before
        // it has a size, its total is 9 against a length of 0.
        lastVisibleTab = juce::jlimit (0, std::max (0, n - 1), lastVisibleTab);

        int run = 0, count = 0;
        if (scrollFromFirst)
        {
            // Fills forwards from the first visible tab for as long as the tabs fit at the
            // smallest scale. Tab 0 is let in whatever its length.
            for (int i = firstVisibleTab; i < n; ++i)
            {
                const int next = run + bestLength (i) - overlap;
                if (i > 0 && next * minimumScale > available)
                {
                    run += overlap;
                    break;
                }
                ++count;
                run = next;
            }
            lastVisibleTab = firstVisibleTab + count - 1;
        }
        else
        {
            // Fills backwards from the last visible tab. With 237 pixels available, an overlap of
            // 16 and tabs of 100, the lengths 100 and 184 pass, but 268 * 0.9 = 241.2 does not.
            // Two tabs show, and run ends at 168 + 16 = 184.
            for (int i = lastVisibleTab; i >= 0; --i)
            {
                if ((run + bestLength (i)) * minimumScale > available)
                {
                    run += overlap;
                    break;
                }
                ++count;
                run += bestLength (i) - overlap;
            }
            firstVisibleTab = lastVisibleTab - count + 1;
        }

        scale = std::max ((double) available / PixelConversion::usableRange (run), minimumScale);
        visibleTabCount = count;
    }

    int pos = 0;
    for (int index = 0; index < n; ++index)
    {
        auto* button = getTabButton (index);
        if (button == nullptr)
            continue;

        // Tabs outside the range are only hidden; they keep their buttons and take up no room in
        // the row.
        if (index < firstVisibleTab || index > lastVisibleTab)
        {
            button->setVisible (false);
            continue;
        }

        const int tabLength = PixelConversion::toPixel (bestLength (index) * scale);
        if (sideways)
            button->setBounds (0, pos, w, tabLength);
        else
            button->setBounds (pos, 0, tabLength, h);
        // Sending each tab to the back in turn leaves every visible tab lying over the one after
        // it where they overlap.
        button->toBack();
        button->setVisible (true);
        // The next tab starts inside this one. At full scale, tabs of 100 with an overlap of 16
        // start at 0, 84 and 168.
        pos += tabLength - overlap;
    }

    behindFrontTab->setBounds (getLocalBounds());
    if (auto* front = getTabButton (currentTabIndex))
    {
        // Raised without taking the keyboard focus. The layer then goes directly behind it and so
        // above the other tabs, an order that the toBack calls above would undo if they came
        // later.
        front->toFront (false);
        behindFrontTab->toBehind (front);
    }

    if (addTabButton != nullptr)
    {
        // The add button follows the last tab, so it is hidden while the row is scrolled away from
        // the end.
        if (tooLong && lastVisibleTab != n - 1)
        {
            addTabButton->setVisible (false);
        }
        else
        {
            // Thin bars use their full depth, others two thirds of it but at least 15: a depth of
            // 14 gives 14, 21 gives 15 and 30 gives 20.
            const int side = depth < 15 ? depth : std::max (15, 2 * (depth / 3));
            if (sideways)
                addTabButton->setBounds (w / 2 - side / 2, pos + overlap / 2, side, side);
            else
                addTabButton->setBounds (pos + overlap / 2, h / 2 - side / 2, side, side);
            addTabButton->setVisible (true);
        }
    }
}
