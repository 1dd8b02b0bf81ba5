#pragma once
// Path::addEllipse's four cubic curves, and their flattening as JUCE's edge tables flatten a path:
// the flat pieces a filled or outlined ellipse is drawn from.
#include <juce_graphics/juce_graphics.h>

namespace EllipseFlattening
{
/** Path::addEllipse (area): from its top, four curves clockwise, each its two control points and its end. */
struct Curves
{
    float startX, startY;
    float curves[4][6];
};

inline Curves of (juce::Rectangle<float> area)
{
    const auto hw = area.getWidth() * 0.5f, hw55 = hw * 0.55f;
    const auto hh = area.getHeight() * 0.5f, hh55 = hh * 0.55f;
    const auto cx = area.getX() + hw, cy = area.getY() + hh;
    return { cx,
             cy - hh,
             { { cx + hw55, cy - hh, cx + hw, cy - hh55, cx + hw, cy },
               { cx + hw, cy + hh55, cx + hw55, cy + hh, cx, cy + hh },
               { cx - hw55, cy + hh, cx - hw, cy + hh55, cx - hw, cy },
               { cx - hw, cy - hh55, cx - hw55, cy - hh, cx, cy - hh } } };
}

/** The cubic curve from (x1, y1) as PathFlatteningIterator cuts it at its default tolerance: halved until
    each half lies within it (or can be cut no more), the first half first, each then three pieces
    handed to piece (x1, y1, x2, y2). A curve, or a half, whose points' heights span [top, bottom] where
    reaches (top, bottom) is false is passed by (its pieces lie within those heights). */
template <typename Reaches, typename Piece>
void flattenCurve (float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, Reaches& reaches,
                   Piece& piece)
{
    if (! reaches (juce::jmin (y1, y2, y3, y4), juce::jmax (y1, y2, y3, y4)))
        return;
    constexpr float tolerance = 0.6f, toleranceSquared = tolerance * tolerance;
    const auto m1x = (x1 + x2) * 0.5f, m1y = (y1 + y2) * 0.5f;
    const auto m2x = (x3 + x2) * 0.5f, m2y = (y3 + y2) * 0.5f;
    const auto m3x = (x3 + x4) * 0.5f, m3y = (y3 + y4) * 0.5f;
    const auto m4x = (m1x + m2x) * 0.5f, m4y = (m1y + m2y) * 0.5f;
    const auto m5x = (m3x + m2x) * 0.5f, m5y = (m3y + m2y) * 0.5f;
    const auto error1X = m4x - x2, error1Y = m4y - y2;
    const auto error2X = m5x - x3, error2Y = m5y - y3;
    const bool outsideTolerance = error1X * error1X + error1Y * error1Y > toleranceSquared
                                  || error2X * error2X + error2Y * error2Y > toleranceSquared;
    const bool canBeCut = (m4x != m1x && m4x != m2x) || (m4y != m1y && m4y != m2y) || (m5x != m3x && m5x != m2x)
                          || (m5y != m3y && m5y != m2y);
    if (outsideTolerance && canBeCut)
    {
        const auto midX = (m4x + m5x) * 0.5f, midY = (m4y + m5y) * 0.5f;
        flattenCurve (x1, y1, m1x, m1y, m4x, m4y, midX, midY, reaches, piece);
        flattenCurve (midX, midY, m5x, m5y, m3x, m3y, x4, y4, reaches, piece);
        return;
    }
    piece (x1, y1, m4x, m4y);
    piece (m4x, m4y, m5x, m5y);
    piece (m5x, m5y, x4, y4);
}
} // namespace EllipseFlattening
