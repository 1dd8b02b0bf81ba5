// The cursor: a time (and a value) drawn over all views as a band across the domain axis, or as a
// cross on the foremost view; the tools and the host move it, and the edit tool grabs it.
#include "container/EditorContainer.h"

void EditorContainer::initCursorOffscreen()
{
    // The cursor is drawn straight over the views; no offscreen picture of it is kept.
}

void EditorContainer::initHighlightOffscreen()
{
    // The views draw their highlights themselves; no offscreen picture is kept.
}

void EditorContainer::redrawShownCursor()
{
    if (cursorVisible)
    {
        initCursorOffscreen();
        refresh();
    }
}

void EditorContainer::moveCursor (double time)
{
    cursorTime = time;
    redrawShownCursor();
}

void EditorContainer::moveCursor (double time, double value)
{
    cursorValue = value;
    moveCursor (time);
}

void EditorContainer::setCursorVisible (int visible)
{
    cursorVisible = visible == 1;
    if (listener != nullptr)
        listener->setCursorVisible (cursorVisible);
    initCursorOffscreen();
    refresh();
}

void EditorContainer::setCursorSize (int size)
{
    cursorSize = std::max (size, 1);
    redrawShownCursor();
}

void EditorContainer::setCursorShape (VopaTypes::cursor_shape shape)
{
    cursorShape = shape;
    redrawShownCursor();
}

void EditorContainer::setCursorSelected (bool selected)
{
    cursorSelected = selected;
    redrawShownCursor();
}

//==================================================================================================
// Drawing. Everything is measured along the domain axis (x when horizontal, y when vertical) and
// across it, in container pixels, from where the first view actually lies.

void EditorContainer::paintOverChildren (juce::Graphics& g)
{
    paintCursor (g);
}

juce::Rectangle<int> EditorContainer::getViewArea (VopaEditor& view)
{
    // A view whose tab is not current has no parent; it keeps the place its tab gives it.
    auto* parent = view.getParentComponent();
    if (parent == nullptr)
        parent = tabbedContainer.get();
    return parent != nullptr ? getLocalArea (parent, view.getBounds()) : view.getBounds();
}

juce::Range<int> EditorContainer::getCursorAcrossExtent (VopaEditor& first)
{
    const bool vertical = isVertical();
    const auto firstArea = getViewArea (first);
    if (isLayoutSuperposed())
        return vertical ? firstArea.getHorizontalRange() : firstArea.getVerticalRange();

    // The view area across the domain axis, measured in the horizontal frame: between the strips at
    // the top (domain ruler, toolbar, chooser) and those at the bottom (scrollbar too).
    auto onSide = [] (bool shown, VopaTypes::position_type position, VopaTypes::position_type side, int size)
    { return shown && position == side ? size : 0; };
    const bool toolbarShown = isToolbarShown();
    const int T = getToolbarThickness(), I = std::max (0, indexChooserSize);
    const int D = domainRulerVisible ? std::max (0, domainRulerSize) : 0;
    const int S = domainScrollbarVisible ? std::max (0, domainScrollbarSize) : 0;
    const int frameHeight = vertical ? getWidth() : getHeight();

    int top = (domainRulerOnTop ? D : 0) + onSide (toolbarShown, toolbarPosition, VopaTypes::position_top, T)
              + onSide (indexChooserVisible, indexChooserPosition, VopaTypes::position_top, I);
    const int bottom = frameHeight - S - (domainRulerOnTop ? 0 : D)
                       - onSide (toolbarShown, toolbarPosition, VopaTypes::position_bottom, T)
                       - onSide (indexChooserVisible, indexChooserPosition, VopaTypes::position_bottom, I);

    // In the mixed layouts the band starts below the tab bar of the tabbed views.
    if (! isLayoutJuxtaposed() && tabsPositionFlag && getNumSuperposedEditors() > 0)
        top += getTabDepth();

    const auto frame = toContainer ({ 0, top, 1, std::max (0, bottom - top) }, getWidth());
    return vertical ? frame.getHorizontalRange() : frame.getVerticalRange();
}

bool EditorContainer::isCursorInVisibleDomain() const
{
    // The default time, -1, lies before any domain starting at 0; a band around it would still reach
    // into the view's first pixels.
    return std::min (domainMin, domainMax) <= cursorTime && cursorTime <= std::max (domainMin, domainMax);
}

void EditorContainer::paintCursor (juce::Graphics& g)
{
    auto* first = views[0];
    if (! cursorVisible || first == nullptr || ! isCursorInVisibleDomain())
        return;

    const bool vertical = isVertical();
    const auto firstArea = getViewArea (*first);
    const auto along = vertical ? firstArea.getVerticalRange() : firstArea.getHorizontalRange();
    const int at = along.getStart() + first->domainPixel (cursorTime);
    if (at < along.getStart() || at > along.getEnd())
        return;

    // A rectangle from its place and size along the domain axis and across it.
    auto rect = [vertical] (int alongStart, int alongSize, int acrossStart, int acrossSize)
    {
        return vertical ? juce::Rectangle<int> (acrossStart, alongStart, acrossSize, alongSize)
                        : juce::Rectangle<int> (alongStart, acrossStart, alongSize, acrossSize);
    };
    const auto fill = cursorSelected ? cursorLightColour : cursorColour;
    const auto line = cursorSelected ? cursorColour : cursorDarkColour;
    const auto across = getCursorAcrossExtent (*first);

    if (cursorShape == VopaTypes::cursor_shape_line)
    {
        g.setColour (fill);
        g.fillRect (rect (at - cursorSize / 2, cursorSize, across.getStart(), across.getLength()));
        g.setColour (line);
        g.fillRect (rect (at, 1, across.getStart(), across.getLength()));
        return;
    }

    // The cross marks the time and the value on the foremost view.
    auto* front = views[getForemost()];
    if (front == nullptr || front->getWidth() <= 0 || front->getHeight() <= 0)
        return;
    const int valuePix = front->valuePixel (cursorValue);
    if (valuePix <= 0 || valuePix >= front->valueExtent())
        return;

    const auto frontArea = getViewArea (*front);
    const int frontAlong = (vertical ? frontArea.getY() : frontArea.getX()) + front->domainPixel (cursorTime);
    const int valueAt = (vertical ? frontArea.getX() : frontArea.getY()) + valuePix;
    const auto centre = vertical ? juce::Point<int> (valueAt, frontAlong) : juce::Point<int> (frontAlong, valueAt);

    g.setColour (fill);
    g.fillEllipse (juce::Rectangle<float> ((float) cursorSize, (float) cursorSize).withCentre (centre.toFloat()));
    if (cursorShape != VopaTypes::cursor_shape_cross)
        return;

    g.setColour (line);
    const auto frontAlongRange = vertical ? frontArea.getVerticalRange() : frontArea.getHorizontalRange();
    // Along the domain axis at the value, across the view; and the band's line at the time.
    g.fillRect (vertical ? juce::Rectangle<int> (valueAt, frontAlongRange.getStart(), 1, frontAlongRange.getLength())
                         : juce::Rectangle<int> (frontAlongRange.getStart(), valueAt, frontAlongRange.getLength(), 1));
    g.fillRect (rect (at, 1, across.getStart(), across.getLength()));
}

//==================================================================================================
// Grabbing. The zone is the band's own width plus one pixel, across the whole height of the views.

bool EditorContainer::isMouseOnCursor (int x, int y, juce::Component* view)
{
    // A hidden cursor, or one outside the visible domain, cannot be grabbed: the press is the user's
    // on the data under it.
    auto* first = views[0];
    if (! cursorVisible || first == nullptr || view == nullptr || ! isCursorInVisibleDomain())
        return false;

    const bool vertical = isVertical();
    auto* asView = dynamic_cast<VopaEditor*> (view);
    const bool stacked = isLayoutSuperposed() || isLayoutMixedSuperposed()
                         || (isLayoutMixedJuxtaposed() && isSuperposedGroup (asView));
    const int S = domainScrollbarVisible ? std::max (0, domainScrollbarSize) : 0;
    const int half = cursorSize / 2;
    juce::Rectangle<int> zone;

    if (cursorShape == VopaTypes::cursor_shape_line)
    {
        if (vertical)
        {
            const int left = S;
            const int width = stacked ? view->getWidth() : getWidth() - left;
            zone = { left, first->editorGetY (cursorTime) + view->getY() - half, width, cursorSize + 1 };
        }
        else
        {
            const int top = stacked ? view->getY() : 0;
            zone = { first->editorGetX (cursorTime) + view->getX() - half, top, cursorSize + 1, getHeight() - top - S };
        }
    }
    else
    {
        auto* front = views[getForemost()];
        if (front == nullptr)
            return false;
        const juce::Point<int> centre = vertical
                                            ? juce::Point<int> (front->editorGetX (cursorValue) + view->getX(),
                                                                first->editorGetY (cursorTime) + view->getY())
                                            : juce::Point<int> (first->editorGetX (cursorTime) + view->getX(),
                                                                front->editorGetY (cursorValue) + view->getY());
        zone = { centre.x - half, centre.y - half, cursorSize, cursorSize };
    }

    return zone.contains (x, y);
}
