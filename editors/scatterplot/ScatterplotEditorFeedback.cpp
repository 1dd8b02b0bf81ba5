// ScatterplotEditor: the drawing timer's tick, and what the paint draws over the plot for the gesture
// under way: the selection's highlight, the rubber band, the coordinate read-outs, the ghosts of a
// move, the preview of a resize and the connection being dragged.
#include "editors/scatterplot/ScatterplotEditor.h"

#include "framework/ClippedPainting.h"
#include "framework/PixelConversion.h"

#include <cmath>
#include <vector>

using P = ScatterplotParameters;

namespace
{
const juce::Colour ghostGrey = juce::Colours::grey.withAlpha (0.5f);

/** Both sizes 0 give 4 by 4; one 0 takes the other's value. */
juce::Point<double> sizeOrFour (double w, double h)
{
    if (w == 0.0 && h == 0.0)
        return { 4.0, 4.0 };
    // A size of (0, 6) becomes 6 by 6, while (8, 6) stays as it is.
    return { w != 0.0 ? w : h, h != 0.0 ? h : w };
}

juce::Rectangle<float> centred (juce::Point<double> c, double w, double h)
{
    // A centre of (10, 20) with a size of 4 by 6 gives a box from (8, 17). The sums are done in
    // double and narrowed to float last.
    return { (float) (c.x - 0.5 * w), (float) (c.y - 0.5 * h), (float) w, (float) h };
}

// A gesture's previews take their sizes from the data and the drag, unbounded: they are cut to what
// the rasteriser can draw.
juce::Path turnedEllipse (juce::Rectangle<float> box, const juce::AffineTransform& turn)
{
    juce::Path ellipse;
    ellipse.addEllipse (box);
    ellipse.applyTransform (turn);
    return ellipse;
}
} // namespace

//==================================================================================================
// The drawing tick, on the timer's own thread.

void ScatterplotEditor::drawingTimerCallback()
{
    // Counted before the wait for the message thread, so ticks that give up are included.
    ++drawingTicksBegun;
    // The wait gives up when the message thread stops the timer, which waits for this tick to end;
    // only a juce::Thread can be told to give up, so a tick anywhere else could deadlock.
    jassert (juce::Thread::getCurrentThread() != nullptr);
    const juce::MessageManagerLock messageLock (juce::Thread::getCurrentThread());
    // The gesture may have ended while this thread waited, so its state is read after the lock is
    // gained and not before.
    if (! messageLock.lockWasGained() || ! gesture.drawing)
        return;

    const auto d = dataPosition (drawPosition.x, drawPosition.y);
    {
        // The record lock covers just the write and is released before the model, the listener and
        // the container are called. The message lock is held to the end of the tick, as repainting
        // from this thread requires.
        const ScopedRecordLock lock (*this, object);
        scatterplotInterface->addPoint (object, client, parameters.columnCodes[P::x], parameters.columnCodes[P::y], d.x, d.y);
    }
    pictures.backgroundDirty = true;
    selectedNodes.clear();
    // Comes after addPoint, since the point has to be in the record before the model can take it
    // in.
    appendPointToModel();
    if (! noRepaint)
        repaint();
    if (listener != nullptr)
        listener->doAction ("refresh");
    container->refresh();
}

//==================================================================================================
// Feedback.

void ScatterplotEditor::drawFeedback (juce::Graphics& g)
{
    g.setColour (contrastColour);
    // At most one kind of feedback is drawn in a paint, and the order of the tests decides which:
    // a rubber band hides a move, and a move hides a connection.
    if (gesture.selecting)
    {
        g.setOpacity (0.3f);
        g.fillRect (selectionRect);
    }
    else if (gesture.movingSelection)
    {
        // The text is drawn before the opacity is lowered, so it stays in the full contrast colour
        // while the ghosts are half transparent.
        drawCoordinatesText (g, getDraggingCoordinatesString());
        g.setOpacity (0.5f);
        if (resizingSelection)
            drawScatterplotSelectedDiametreChange (g);
        else
            drawScatterplotMovingSelection (g);
    }
    else if (drawingConnection)
    {
        g.setOpacity (0.5f);
        drawScatterplotMovingConnection (g);
    }
    else if (changingPosition)
    {
        drawCoordinatesText (g, getMovingCoordinatesString());
    }
}

void ScatterplotEditor::drawCoordinatesText (juce::Graphics& g, const juce::String& text)
{
    // The read-out is shown in the horizontal orientation only.
    if (isVerticalOrientation())
        return;
    g.setFont (textFont);
    ClippedPainting::drawText (g, text, { 2, 2, getWidth() - 4, 10 }, juce::Justification::centredLeft);
}

juce::String ScatterplotEditor::getDraggingCoordinatesString()
{
    // The dragged point can be gone before the gesture ends; the text is then empty.
    const auto* node = draggedNode.get();
    if (node == nullptr)
        return {};
    const auto distance = dataDistance (dragDistance.x, dragDistance.y);
    // The point's value plus the drag in data units, the same sum that moveSelection writes: an x
    // of 1.5 dragged by 0.25 reads 1.75. Numbers are cut to seven significant digits.
    return juce::String::formatted ("%.7g - %.7g", node->x() + distance.x, node->y() + distance.y);
}

juce::String ScatterplotEditor::getMovingCoordinatesString()
{
    // The axes need no exchange here, because drawCoordinatesText shows nothing in the vertical
    // orientation.
    return juce::String::formatted ("%.7g - %.7g", editorGetInvX (pointerPosition.x), editorGetInvY (pointerPosition.y));
}

void ScatterplotEditor::drawSelection (juce::Graphics& g)
{
    const auto at = geometry();
    const int vw = getWidth(), vh = getHeight();
    // The list is kept between paints and emptied, not built anew, so a large selection need not
    // allocate each time.
    auto& shown = highlightScratch.shown;
    shown.clear();
    const auto& selected = selectedNodes.items();
    for (int i = 0; i < selected.size(); ++i)
    {
        // Nodes lie apart in memory: the one a few ahead is asked for while this one is measured.
        if (i + 16 < selected.size())
        {
            const auto* ahead = reinterpret_cast<const char*> (selected.getUnchecked (i + 16));
            __builtin_prefetch (ahead);
            // A node need not start on a cache line, so its first 64 bytes can reach into a second
            // one; this asks for that one too.
            __builtin_prefetch (ahead + 63);
        }
        const auto* node = selected.getUnchecked (i);
        if (! node->isFinite())
            continue;
        const auto c = at.position (*node);
        const auto raw = pixelSize (at, *node);
        const auto size = sizeOrFour (raw.a, raw.b);
        const auto box = centred (c.toDouble(), size.x, size.y);
        const int left = PixelConversion::toPixel (box.getX()), top = PixelConversion::toPixel (box.getY());
        const int w = PixelConversion::toPixel (size.x), h = PixelConversion::toPixel (size.y);
        // Points out of sight are dropped here, so the count that decides about the mask is of
        // visible highlights and not of the whole selection.
        if (boxInSight (left, top, w, h, vw, vh))
            shown.push_back ({ c, size, node->angle() });
    }

    // Crowded highlights are laid over one mask, blended once; those it cannot take are drawn after it.
    g.setColour (ghostGrey);
    const bool crowded = (int) shown.size() > ScatterplotHighlightMask::crowded;
    if (crowded)
    {
        ScatterplotHighlightMask mask (highlightScratch, vw, vh, ghostGrey);
        // The refused highlights are moved to the front of the same list. The write position never
        // passes the one being read, so nothing unread is overwritten: if the second and fourth of
        // five are refused, they end up first and second and the other three are cut off. Turned
        // ellipses are never offered to the mask.
        auto kept = shown.begin();
        for (const auto& s : shown)
            if (s.angle != 0.0 || ! mask.add (s.centre, s.size.x, s.size.y))
                *kept++ = s;
        shown.erase (kept, shown.end());
        mask.drawInto (g);
    }
    // Without a crowd this draws every visible highlight; after the mask, just those it left over.
    for (const auto& s : shown)
    {
        const auto c = s.centre.toDouble();
        const auto box = centred (c, s.size.x, s.size.y);
        if (s.angle == 0.0)
        {
            ScatterplotHighlightMask::drawOne (g, box);
            continue;
        }
        const auto ellipse = turnedEllipse (box, rotationAbout (s.angle, (float) c.x, (float) c.y));
        ClippedPainting::fillPath (g, ellipse);
        ClippedPainting::strokePath (g, ellipse, juce::PathStrokeType (3.0f));
    }
    for (auto* link : selectedConnections.items())
        drawSelectedConnection (g, *link);
}

void ScatterplotEditor::drawSelectedConnection (juce::Graphics& g, const Connection& link)
{
    auto* list = listOf (&link);
    const auto* start = list != nullptr ? list->find (link.from) : nullptr;
    const auto* end = list != nullptr ? list->find (link.to) : nullptr;
    // A link that no list holds has neither end and stops here too. An end without numbers has no
    // position to draw to.
    if (start == nullptr || end == nullptr || ! start->isFinite() || ! end->isFinite())
        return;
    const auto at = geometry();
    const float thickness = (float) juce::jlimit (0, 1000, link.thickness);
    g.setColour (link.color);
    if (start != end)
    {
        juce::Line<float> line (at.position (*start).toFloat(), at.position (*end).toFloat());
        // The allowance is the line's width plus the arrowhead's length, thickness + 2 + 10: a
        // thickness of 3 is drawn 5 wide and clipped with 15. It has to grow with either, or a
        // head could be cut at the edge.
        if (ClippedPainting::clipLine (g, line, thickness + 12.0f))
            g.drawArrow (line, thickness + 2.0f, 5.0f, 10.0f);
        return;
    }
    // Both ends are the same point, so a line would have no length; an arc beside the point stands
    // for the connection.
    const auto c = at.position (*start).toDouble();
    const auto size = loopSize (at, *start);
    const juce::PathStrokeType stroke (thickness + 1.0f);
    juce::Path outline;
    stroke.createStrokeWithArrowheads (outline, loopArc (c.x, c.y, size.x, size.y), 5.0f, 5.0f, 1.0f, 1.0f, {}, 1.0f);
    ClippedPainting::strokePath (g, outline, stroke);
}

void ScatterplotEditor::drawScatterplotSelectedDiametreChange (juce::Graphics& g)
{
    // Only sizes read from columns can change; fixed sizes have no preview.
    if (! (parameters.hasColumn (P::width) || parameters.hasColumn (P::height)) || selectedNodes.isEmpty())
        return;
    const auto at = geometry();
    const auto along = axisDelta (dragDistance.x, dragDistance.y);
    for (auto* node : selectedNodes.items())
    {
        if (! node->isFinite())
            continue;
        const auto c = at.position (*node).toDouble();
        const auto size = pixelSize (at, *node);
        // The drag is added once to the whole size and the centre stays, so 20 pixels dragged by 6
        // become 26, three more on each side. A size of 0 is shown as 4 and does not follow the
        // drag.
        const double w = size.a != 0.0 ? size.a + along.x : 4.0;
        const double h = size.b != 0.0 ? size.b + along.y : 4.0;
        if (node->angle() == 0.0)
        {
            ClippedPainting::fillEllipse (g, centred (c, w, h));
            continue;
        }
        g.setColour (ghostGrey);
        ClippedPainting::fillPath (g, turnedEllipse (centred (c, w, h), rotationAbout (node->angle(), (float) c.x, (float) c.y)));
    }
}

void ScatterplotEditor::drawScatterplotMovingSelection (juce::Graphics& g)
{
    // Without a drag the ghosts would lie exactly on their points.
    if (dragDistance.isOrigin() || selectedNodes.isEmpty())
        return;
    const auto at = geometry();
    for (auto* node : selectedNodes.items())
    {
        if (! node->isFinite())
            continue;
        const auto c = (at.position (*node) + dragDistance).toDouble();
        const auto raw = pixelSize (at, *node);
        // The same rule as in drawSelection, so a ghost is as large as the highlight it came from.
        const auto size = sizeOrFour (raw.a, raw.b);
        if (node->angle() == 0.0)
        {
            ClippedPainting::fillEllipse (g, centred (c, size.x, size.y));
            continue;
        }
        // The grey stays the current colour for the ghosts that follow.
        g.setColour (ghostGrey);
        ClippedPainting::fillPath (g, turnedEllipse (centred (c, size.x, size.y),
                                                     rotationAbout (node->angle(), (float) c.x, (float) c.y)));
    }
}

void ScatterplotEditor::drawScatterplotMovingConnection (juce::Graphics& g)
{
    const auto* source = connectionSource.get();
    if (source == nullptr)
        return;
    const auto at = geometry();
    const auto start = at.position (*source).toDouble();
    // Follows the pointer until a point lies under it; the end then jumps to that point's centre
    // and the point is filled to mark it.
    auto end = start + connectionGrabOffset + dragDistance.toDouble();
    if (const auto* target = scatterplotGetNodeAt ((int) end.x, (int) end.y))
    {
        end = at.position (*target).toDouble();
        // A size becomes pixels as the distance between its own place on the axis and that of 0,
        // which cancels the axis offset. With 0 at pixel 200 and a height of 5 at pixel 150, the
        // result is 50; the absolute value covers axes that run against the pixels.
        const double w = std::abs (at.axes.domain (target->width()) - at.axes.domain (0.0));
        const double h = std::abs (at.axes.value (target->height()) - at.axes.value (0.0));
        ClippedPainting::fillEllipse (g, centred (end, w, h));
    }
    juce::Line<float> line (start.toFloat(), end.toFloat());
    // The allowance follows the same rule as for a selected connection: a width of 1 plus a head
    // of 10.
    if (ClippedPainting::clipLine (g, line, 11.0f))
        g.drawArrow (line, 1.0f, 5.0f, 10.0f);
}
