/*
 * Draws on in-memory cairo surfaces and saves them: render lends a fresh context to the caller's
 * drawing, turnClockwise copies the result pixel by pixel into a new surface, and write saves
 * either. The caller owns both returned surfaces and must destroy them.
 */
#include "CairoImages.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace CairoImages
{
void strokeWidth (cairo_t* cr, double width)
{
    cairo_set_line_width (cr, width);
    cairo_stroke (cr);
}

void dot (cairo_t* cr, double x, double y, double radius)
{
    // Begins a sub-path with no current point; otherwise the arc would be joined by a line to the
    // point before it.
    cairo_new_sub_path (cr);
    cairo_arc (cr, x, y, radius, 0.0, 2.0 * M_PI);
    cairo_fill (cr);
}

cairo_surface_t* render (int width, int height, const Drawing& draw)
{
    auto* surface = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, width, height);
    auto* cr = cairo_create (surface);
    cairo_set_antialias (cr, CAIRO_ANTIALIAS_GOOD);
    cairo_set_line_cap (cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join (cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba (cr, 0.0, 0.0, 0.0, 1.0);
    draw (cr);
    cairo_destroy (cr);
    cairo_surface_flush (surface);
    return surface;
}

cairo_surface_t* turnClockwise (cairo_surface_t* upright)
{
    const int w = cairo_image_surface_get_width (upright), h = cairo_image_surface_get_height (upright);
    auto* turned = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, h, w);
    cairo_surface_flush (turned);
    const int fromStride = cairo_image_surface_get_stride (upright);
    const int toStride = cairo_image_surface_get_stride (turned);
    const unsigned char* from = cairo_image_surface_get_data (upright);
    unsigned char* to = cairo_image_surface_get_data (turned);
    // Each surface has its own stride in bytes, and a pixel takes 4. With h = 56, pixel (0, 0)
    // lands in row 0, column 55.
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            std::memcpy (to + c * toStride + (h - 1 - r) * 4, from + r * fromStride + c * 4, 4);
    cairo_surface_mark_dirty (turned);
    return turned;
}

bool write (cairo_surface_t* surface, const std::string& path)
{
    const bool ok = cairo_surface_write_to_png (surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    if (! ok)
        std::fprintf (stderr, "glyphs: cannot write %s\n", path.c_str());
    return ok;
}
} // namespace CairoImages
