/*
 * Draws the value scales of the container's views as strips lined up with those views, and turns
 * drags on them into new value bounds. Painting and hit testing share boundsInRuler, so a press
 * finds the view whose strip lies under it. A press fixes the view and its index, each drag event
 * picks scroll or zoom and passes a pixel delta to runValueDrag, and the release clears that
 * state. New bounds go to the container first, then the listener is told, then the views are
 * refreshed. The noRepaint flag holds back the ruler's own repaints throughout, and the container
 * refresh that follows a change of bounds.
 */
#include "chrome/EditorRangeRuler.h"

#include "chrome/EditorRangeRulerOwner.h"
#include "chrome/HostModifiers.h"
#include "chrome/UnboundDrag.h"
#include "framework/PixelConversion.h"
#include "framework/VopaEditor.h"
#include "framework/VopaEditorListener.h"

#include <algorithm>

namespace
{
// Movement within one drag event, not since the press, that is needed to change between scrolling
// and zooming.
constexpr int modeSwitchPixels = 6;

bool isJuxtaposedGroup (VopaEditor& view)
{
    return view.getMixedLayoutGroup() == "juxtaposed";
}
} // namespace

EditorRangeRuler* createRangeRuler (EditorRangeRulerOwner* container)
{
    auto* ruler = new EditorRangeRuler (container);
    // Registration happens here and not in the constructor: a ruler built directly would hear of
    // no container changes.
    container->addEditorContainerListener (ruler);
    return ruler;
}

EditorRangeRuler::EditorRangeRuler (EditorRangeRulerOwner* containerToUse)
    : container (containerToUse)
{
    setOpaque (false);
    // The painted picture is kept and reused until repaint() is called, so whatever changes the
    // look of the ruler has to lead to a repaint.
    setBufferedToImage (true);
}

void EditorRangeRuler::containerChanged()
{
    repaintUnlessSuppressed();
}

void EditorRangeRuler::containerNoRepaint (bool shouldNotRepaint)
{
    // Only stores the flag. Lifting the suppression repaints nothing by itself; the next change or
    // resize does.
    noRepaint = shouldNotRepaint;
}

void EditorRangeRuler::resized()
{
    repaintUnlessSuppressed();
}

void EditorRangeRuler::repaintUnlessSuppressed()
{
    if (! noRepaint)
        repaint();
}

VopaEditorListener* EditorRangeRuler::getListener()
{
    return container->getVopaListener();
}

VopaEditor* EditorRangeRuler::getForemostView()
{
    // An index outside the list of views, such as -1, gives a null view, which callers have to
    // expect.
    const int foremost = container->getForemost();
    if (foremost < 0 || foremost >= container->getNumViews())
        return nullptr;
    return container->getView (foremost);
}

//==============================================================================
juce::Rectangle<int> EditorRangeRuler::boundsInRuler (juce::Component& component) const
{
    // Up through the component's parents (a tabbed container, a group inside it) to the container
    // that holds this ruler too.
    auto bounds = component.getBounds();
    // This local is the ruler's parent component and hides the member of the same name. The walk
    // adds up parent positions below it: a view at y 30 in a holder at y 10, with the ruler at y
    // 5, gives 30 + 10 - 5 = 35.
    auto* container = getParentComponent();
    for (auto* p = component.getParentComponent(); p != nullptr && p != container; p = p->getParentComponent())
        bounds += p->getPosition();
    return bounds - getPosition();
}

bool EditorRangeRuler::isBeside (juce::Component& component, int x, int y) const
{
    // Only the position along the ruler decides.
    const auto b = boundsInRuler (component);
    // The far edge is excluded, so of two views that touch, at 0 to 100 and 100 to 200, position
    // 100 belongs to the second alone. A vertical container lays its value axis along x, hence the
    // swap of coordinates.
    return container->isVertical() ? (x >= b.getX() && x < b.getRight()) : (y >= b.getY() && y < b.getBottom());
}

VopaEditor* EditorRangeRuler::getEditorByPosition (int x, int y)
{
    // Superposed: whichever view is in front, wherever the press lands.
    if (container->isLayoutSuperposed())
        return getForemostView();

    // Juxtaposed: the view beside the press. Mixed: a juxtaposed view beside it, whose strip is drawn
    // over the stacked one, else the foremost view beside the superposed group.
    const bool juxtaposed = container->isLayoutJuxtaposed();
    // The first match wins, and a position in a gap between views falls through to null.
    for (int i = 0; i < container->getNumViews(); ++i)
    {
        auto* view = container->getView (i);
        if (view != nullptr && (juxtaposed || isJuxtaposedGroup (*view)) && isBeside (*view, x, y))
            return view;
    }

    if (! juxtaposed)
        if (auto* holder = container->getTabbedContainer())
            if (isBeside (*holder, x, y))
                return getForemostView();

    return nullptr;
}

//==============================================================================
void EditorRangeRuler::drawStrip (juce::Graphics& g, VopaEditor& view, juce::Rectangle<int> area)
{
    // A strip drawn before the view last changed its length along the value axis (the box resized) is
    // on the old scale: the view draws it anew.
    const auto& strip = view.getRangeRulerImage();
    // The strip's length along the value axis: its width when the view is vertical, else its
    // height. It is compared with at least 1, so a view with no extent yet can still match a one
    // pixel strip.
    const int stripExtent = view.isVerticalOrientation() ? strip.getWidth() : strip.getHeight();
    if (strip.isNull() || stripExtent != std::max (1, view.valueExtent()))
        view.createAndDrawRangeRulerBackground();

    // The picture is fetched again because the view may just have drawn a new one. It is placed at
    // the top left of the area at its own size, since scaling would move the marks away from the
    // values they stand for.
    if (view.getRangeRulerImage().isValid())
        g.drawImageWithin (view.getRangeRulerImage(), area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                           juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yTop
                               | juce::RectanglePlacement::doNotResize);
}

void EditorRangeRuler::paint (juce::Graphics& g)
{
    const auto background = container->getBackgroundColor();
    // Alpha is forced to 1 so that the separators stay solid even over a translucent background.
    const Shades shades { background.brighter (0.4f).withAlpha (1.0f), background.darker (0.4f).withAlpha (1.0f),
                          background.brighter (0.6f).withAlpha (1.0f) };

    g.fillAll (background);

    if (container->isVertical())
        paintVertical (g, shades);
    else
        paintHorizontal (g, shades);
}

void EditorRangeRuler::paintHorizontal (juce::Graphics& g, const Shades& shades)
{
    const auto light = shades.light, dark = shades.dark, lighter = shades.lighter;
    const int w = getWidth();
    const int n = container->getNumViews();
    const bool superposed = container->isLayoutSuperposed();
    const bool juxtaposed = container->isLayoutJuxtaposed();
    auto* holder = container->getTabbedContainer();

    // A line at some y runs across the whole strip.
    auto line = [&g, w] (int y, juce::Colour c)
    {
        g.setColour (c);
        g.drawHorizontalLine (y, 0.0f, (float) w);
    };

    auto drawStacked = [&]
    {
        auto* view = getForemostView();
        if (view == nullptr || holder == nullptr)
            return;
        // The strip has to start level with the view and not with its holder, so a visible tab bar
        // pushes it down by the bar's size.
        int y0 = boundsInRuler (*holder).getY();
        if (container->isTabBarShown())
        {
            y0 += container->getTabBarSize();
            line (y0 - 1, light);
            line (y0, dark);
        }
        drawStrip (g, *view, { 0, y0, w, view->getHeight() });
        // Lines go on after the strip, because this one covers the strip's last pixel row.
        line (y0 + view->getHeight() - 1, lighter);
        line (y0 + view->getHeight(), dark);
    };

    auto drawBeside = [&] (VopaEditor& view, bool first)
    {
        const int top = boundsInRuler (view).getY();
        // A hidden view loses its strip but keeps its separator lines.
        if (view.isViewVisible())
            drawStrip (g, view, { 0, top, w, view.getHeight() });
        if (first)
        {
            line (top - 2, lighter);
            line (top - 1, dark);
        }
        line (top + view.getHeight(), lighter);
        line (top + view.getHeight() + 1, dark);
    };

    if (superposed && n > 0)
    {
        drawStacked();
    }
    else if (juxtaposed)
    {
        for (int i = 0; i < n; ++i)
            if (auto* view = container->getView (i))
                drawBeside (*view, i == 0);
    }
    else if (n > 0 && holder != nullptr)
    {
        drawStacked();
    }

    // Drawn after the stacked strip so that these strips cover it where they meet.
    // getEditorByPosition tests the same views first, which keeps presses in step with what is
    // seen.
    for (int i = 0; i < n; ++i)
        if (auto* view = container->getView (i))
            if (isJuxtaposedGroup (*view))
                drawBeside (*view, i == 0);

    g.setColour (light);
    g.drawVerticalLine (w, 0.0f, (float) getHeight());
    g.setColour (dark);
    g.drawVerticalLine (w - 1, 0.0f, (float) getHeight());
}

void EditorRangeRuler::paintVertical (juce::Graphics& g, const Shades& shades)
{
    const auto light = shades.light, dark = shades.dark, lighter = shades.lighter;
    const int h = getHeight();
    const int n = container->getNumViews();
    const bool superposed = container->isLayoutSuperposed();
    const bool juxtaposed = container->isLayoutJuxtaposed();
    auto* holder = container->getTabbedContainer();

    // A line at some x runs across the whole strip.
    auto line = [&g, h] (int x, juce::Colour c)
    {
        g.setColour (c);
        g.drawVerticalLine (x, 0.0f, (float) h);
    };

    auto drawStacked = [&]
    {
        auto* view = getForemostView();
        if (view == nullptr || holder == nullptr)
            return;
        const int x0 = boundsInRuler (*holder).getX();
        // Unlike in paintHorizontal, the tab bar does not shift the strip; it only adds the two
        // lines at the far end.
        if (container->isTabBarShown())
        {
            line (x0 + view->getWidth() + 1, lighter);
            line (x0 + view->getWidth(), dark);
        }
        drawStrip (g, *view, { x0, 0, view->getWidth(), h });
        line (x0 + 1, lighter);
        line (x0, dark);
    };

    // A strip along its view, between lines at its start and, for the first view, at its end too.
    auto drawBeside = [&] (VopaEditor& view, bool first)
    {
        const int left = boundsInRuler (view).getX();
        if (view.isViewVisible())
            drawStrip (g, view, { left, 0, view.getWidth(), h });
        if (first)
        {
            line (left + view.getWidth() + 1, lighter);
            line (left + view.getWidth(), dark);
        }
        line (left + 1, lighter);
        line (left, dark);
    };

    if (superposed && n > 0)
    {
        drawStacked();
    }
    else if (juxtaposed)
    {
        for (int i = 0; i < n; ++i)
            if (auto* view = container->getView (i))
                drawBeside (*view, i == 0);
    }
    else if (n > 0)
    {
        if (holder != nullptr)
            drawStacked();

        for (int i = 0; i < n; ++i)
            if (auto* view = container->getView (i))
                if (isJuxtaposedGroup (*view))
                    drawBeside (*view, i == 0);
    }

    g.setColour (light);
    g.drawHorizontalLine (h, 0.0f, (float) getWidth());
    g.setColour (dark);
    g.drawHorizontalLine (h - 1, 0.0f, (float) getWidth());
}

//==============================================================================
void EditorRangeRuler::mouseDown (const juce::MouseEvent& e)
{
    zooming = false;
    // Held through a SafePointer, which turns null if the view is deleted during the drag; the
    // later handlers test for that.
    pressedEditor = getEditorByPosition (e.x, e.y);
    auto* view = pressedEditor.getComponent();
    if (view == nullptr)
        return;

    // The whole drag addresses the view by this index, in setViewBounds and in outputProperty.
    pressedViewIndex = container->getIndexOfView (view);
    container->setForemost (view);
    dragModeChosen = false;
    UnboundDrag::begin (getListener());
}

void EditorRangeRuler::mouseDrag (const juce::MouseEvent& e)
{
    if (pressedEditor == nullptr)
        return;

    const bool vertical = container->isVertical();
    const int dx = e.getDistanceFromDragStartX();
    const int dy = e.getDistanceFromDragStartY();
    // The mode is judged with a factor of 1, so held modifier keys change the speed of a drag but
    // not the choice between scroll and zoom.
    const int ax = std::abs (HostModifiers::dragSteps (dx, lastDragDistanceX, 1));
    const int ay = std::abs (HostModifiers::dragSteps (dy, lastDragDistanceY, 1));

    if (! dragModeChosen)
    {
        // Moving along the value axis scrolls and moving across it zooms; a tie scrolls.
        zooming = vertical ? ay > ax : ax > ay;
        dragModeChosen = true;

        const auto cursor = ! zooming ? juce::MouseCursor::DraggingHandCursor
                            : vertical ? juce::MouseCursor::LeftRightResizeCursor
                                       : juce::MouseCursor::UpDownResizeCursor;
        setMouseCursor (cursor);
        if (auto* listener = getListener())
            listener->cursorChanged (cursor);
    }
    else if (zooming)
    {
        // Changing mode takes a clear move the other way within one event. When zooming in a
        // container that is not vertical, ax = 3 and ay = 7 change to scrolling, while ax = 3 and
        // ay = 5 keep the zoom.
        if (vertical ? (ax >= ay && ax >= modeSwitchPixels) : (ay >= ax && ay >= modeSwitchPixels))
            zooming = false;
    }
    else if (vertical ? (ay >= ax && ay >= modeSwitchPixels) : (ax >= ay && ax >= modeSwitchPixels))
    {
        zooming = true;
    }

    const int k = HostModifiers::dragStepFactor (e.mods);
    const int stepsX = HostModifiers::dragSteps (dx, lastDragDistanceX, k);
    const int stepsY = HostModifiers::dragSteps (dy, lastDragDistanceY, k);
    const int delta = zooming ? (vertical ? stepsY : stepsX) : (vertical ? stepsX : stepsY);

    // Stored only after both step counts are taken, as those compare the new distance with the
    // previous one.
    lastDragDistanceX = dx;
    lastDragDistanceY = dy;
    runValueDrag (delta);
}

void EditorRangeRuler::runValueDrag (int delta)
{
    // Tested again, since mouseDrag may have called the listener after its own test.
    auto* view = pressedEditor.getComponent();
    if (view == nullptr)
        return;

    const bool vertical = container->isVertical();
    double vMin = 0.0, vMax = 1.0;
    view->getViewBounds (&vMin, &vMax);
    const double cMin = view->getContentMin(), cMax = view->getContentMax();

    auto toPixel = [view, vertical] (double v) { return vertical ? view->editorGetX (v) : view->editorGetY (v); };
    auto toValue = [view, vertical] (double p) { return vertical ? view->editorGetInvX (p) : view->editorGetInvY (p); };

    const int pMin = toPixel (vMin), pMax = toPixel (vMax);
    double newMin, newMax;

    if (zooming)
    {
        // The ends move in opposite pixel directions. With value 0 at pixel 200 and 100 at pixel
        // 0, a delta of 10 gives -5 to 105 here, but -5 to 95 when scrolling. Zooming is not held
        // to the content here.
        newMin = toValue ((double) pMin + delta);
        newMax = toValue ((double) pMax - delta);
    }
    else
    {
        newMin = toValue ((double) pMin + delta);
        newMax = toValue ((double) pMax + delta);
        const double width = newMax - newMin;
        // Content range over visible range. Narrowing to float lets a ratio a hair below 1 count
        // as 1, so rounding does not pick the other branch.
        const float ratio = (float) ((cMax - cMin) / PixelConversion::usableRange (vMax - vMin));

        if (ratio >= 1.0f)
        {
            // The content is taller than the view: scroll within it.
            if (newMin >= cMin && newMax > cMax)
            {
                // Stops at the content's end, or stays put if the view was already there or
                // beyond. With content 0 to 200, a view of 90 to 190 scrolled by 20 becomes 110 to
                // 210 and is set back to 100 to 200.
                newMax = cMax <= vMax ? vMax : cMax;
                newMin = newMax - width;
            }
            else if (newMin < cMin)
            {
                newMin = vMin <= cMin ? vMin : cMin;
                newMax = newMin + width;
            }
        }
        else
        {
            // The view is taller than the content: keep the content in view.
            if ((! vertical && delta > 0) || (vertical && delta < 0))
            {
                // These moves lower the values, so the content's top is what could leave the view.
                // With content 0 to 100, a view of -20 to 180 lowered by 90 would be -110 to 90
                // and is held at -100 to 100.
                if (newMax < cMax)
                {
                    newMax = cMax;
                    newMin = newMax - width;
                }
            }
            else if (newMin > cMin)
            {
                newMin = cMin;
                newMax = newMin + width;
            }
        }
    }

    // Both ends must have changed. A scroll held at its limit gets one old bound back exactly, so
    // nothing is sent even if rounding shifted the other end.
    if (newMin != vMin && newMax != vMax)
    {
        const int index = pressedViewIndex;
        container->setViewBounds (index, newMin, newMax);
        repaintUnlessSuppressed();
        if (auto* listener = getListener())
            listener->outputProperty (index, "bounds");
        container->containerRefresh (-1, true, true);
        if (! noRepaint)
            container->refresh();
    }
}

void EditorRangeRuler::mouseUp (const juce::MouseEvent&)
{
    pressedEditor = nullptr;
    pressedViewIndex = -1;
    zooming = false;
    dragModeChosen = false;
    // The next drag measures its distance from zero again; a leftover value would make its first
    // step jump.
    lastDragDistanceX = 0;
    lastDragDistanceY = 0;
    container->refresh();

    UnboundDrag::end (*this, getListener());

    container->refresh();
}

void EditorRangeRuler::mouseDoubleClick (const juce::MouseEvent& e)
{
    pressedEditor = getEditorByPosition (e.x, e.y);
    if (pressedEditor == nullptr)
        return;

    // The index kept from the last press: -1 once it was released, which fits every view.
    const int index = pressedViewIndex;
    container->setViewBoundsToContent (index);
    repaintUnlessSuppressed();
    if (auto* listener = getListener())
        listener->outputProperty (index, "bounds");
    container->containerRefresh (-1, true, true);
    if (! noRepaint)
        container->refresh();
}
