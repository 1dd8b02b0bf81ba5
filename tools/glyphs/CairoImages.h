#pragma once
// Drawing an image with cairo, turning it a quarter turn and writing it as PNG: what the score's
// glyphs and the toolbar's icons share.
#include <cairo.h>

#include <functional>
#include <string>

namespace CairoImages
{
using Drawing = std::function<void (cairo_t*)>;

void strokeWidth (cairo_t* cr, double width);
void dot (cairo_t* cr, double x, double y, double radius);

/** A transparent ARGB image drawn with round caps and joins, the source black to start with. */
cairo_surface_t* render (int width, int height, const Drawing& draw);
/** A quarter turn clockwise: pixel (c, r) of an image h rows high goes to (h - 1 - r, c). */
cairo_surface_t* turnClockwise (cairo_surface_t* upright);
bool write (cairo_surface_t* surface, const std::string& path);
} // namespace CairoImages
