/*
 * Turns a pointer displacement into a move the selection may make. begin stores the limits, each
 * drag step applies the axis lock and passes the result to clip, and finish leaves the limits as
 * they are. Each step starts from the whole distance since the press, so a clipped move recovers
 * when the pointer comes back.
 */
#include "framework/PointMoveConstraint.h"

#include "framework/PixelConversion.h"
#include "framework/VopaEditor.h"

#include <cstdlib>

void PointMoveConstraint::begin (double minPix, double maxPix, double after, double before, int valueLimitPix)
{
    valueLimit = valueLimitPix;
    minValuePix = minPix;
    maxValuePix = maxPix;
    gapAfter = after;
    gapBefore = before;
}

void PointMoveConstraint::reset (int valueExtent, int domainExtent)
{
    // The reverse of a real span, largest 0 and smallest the extent, so a move of up to the full
    // extent passes either way.
    maxValuePix = 0.0;
    minValuePix = valueExtent;
    valueLimit = -1;
    gapAfter = gapBefore = domainExtent;
}

void PointMoveConstraint::drag (VopaEditor& view, int dx, int dy, bool shiftAndAlt)
{
    if (! shiftAndAlt && axisLock)
        axisLock = axisChosen = false;
    else if (shiftAndAlt && ! axisLock)
    {
        axisLock = true;
        axisChosen = false;
    }

    if (axisLock)
    {
        if (! axisChosen)
        {
            axisHorizontal = std::abs (dy) < std::abs (dx) ? 1 : 0;
            axisChosen = true;
        }
        if (axisHorizontal == 1)
            dy = 0;
        else
            dx = 0;
    }

    clip (view, dx, dy);
}

void PointMoveConstraint::clip (VopaEditor& view, int dx, int dy)
{
    const auto parts = view.axisDelta (dx, dy);
    int dt = parts.x, dv = parts.y;

    // With gapBefore 12, a dt of -20 leaves -8 and becomes -12. Truncation keeps a fractional gap
    // from being overshot.
    if (dt < 0 && dt + gapBefore < 0)
        dt = -PixelConversion::toPixel (gapBefore);
    else if (dt > 0 && gapAfter - dt < 0)
        dt = PixelConversion::toPixel (gapAfter);

    const int limit = valueLimit >= 0 ? valueLimit : view.valueExtent();
    if (dv < 0 && dv + minValuePix < 0)
        dv = -PixelConversion::toPixel (minValuePix);
    else if (dv > 0 && dv + maxValuePix > limit)
        dv = PixelConversion::toPixel (limit - maxValuePix);

    const auto screen = view.screenDelta (dt, dv);
    pendingDeltaX = screen.x;
    pendingDeltaY = screen.y;
}

void PointMoveConstraint::finish()
{
    pendingDeltaX = pendingDeltaY = 0;
    axisLock = axisChosen = false;
}
