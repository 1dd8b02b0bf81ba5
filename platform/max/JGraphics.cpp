// Drawing calls over cairo.
#include "maxcore.h"
#include "jgraphics.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

// Wraps cairo image surfaces and contexts in small heap structs, which the create calls return and
// the destroy calls delete. Colour, line width and transform live in the cairo context; the
// wrapper adds only a record of the last rectangle. jgraphics_rectangle sets that record, and the
// stroke calls use it to move one-pixel borders onto whole pixels. A null context makes a drawing
// call do nothing.
struct _jsurface {
    cairo_surface_t* surface;
    // Called with freearg when the surface is destroyed; null where cairo allocated the pixels
    // itself.
    method freefun;
    void* freearg;
};

struct _jgraphics {
    cairo_t* cr;
    // The current path is exactly one rectangle with whole-pixel corners; a one-pixel stroke of it
    // is drawn on its outer pixel ring so that borders come out crisp.
    bool singleRect = false;
    double rx = 0, ry = 0, rw = 0, rh = 0;
};

namespace {
cairo_format_t cairoFormat(t_jgraphics_format f)
{
    switch (f) {
    case JGRAPHICS_FORMAT_RGB24:
        return CAIRO_FORMAT_RGB24;
    case JGRAPHICS_FORMAT_A8:
        return CAIRO_FORMAT_A8;
    default:
        return CAIRO_FORMAT_ARGB32;
    }
}

bool whole(double v)
{
    return std::floor(v) == v;
}
}  // namespace

cairo_surface_t* maxcore::cairoSurface(t_jsurface* s)
{
    return s ? s->surface : nullptr;
}

extern "C" {

t_jsurface* jgraphics_image_surface_create(t_jgraphics_format format, int width, int height)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    cairo_surface_t* s = cairo_image_surface_create(cairoFormat(format), width, height);
    // cairo reports failure through an error surface rather than null, so the status is checked
    // and that surface released.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return new _jsurface{s, nullptr, nullptr};
}

// The caller's pixels are used in place, so they must outlive the surface. A stride below cairo's
// minimum is refused: ARGB32 at width 10 needs at least 40 bytes. When null is returned, freefun
// has not been called and the data still belongs to the caller.
t_jsurface* jgraphics_image_surface_create_for_data(unsigned char* data, t_jgraphics_format format, int width,
                                                    int height, int stride, method freefun, void* freearg)
{
    if (!data || width <= 0 || height <= 0 || stride < cairo_format_stride_for_width(cairoFormat(format), width))
        return nullptr;
    cairo_surface_t* s = cairo_image_surface_create_for_data(data, cairoFormat(format), width, height, stride);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return new _jsurface{s, freefun, freearg};
}

int jgraphics_image_surface_get_width(t_jsurface* s)
{
    return s ? cairo_image_surface_get_width(s->surface) : 0;
}

int jgraphics_image_surface_get_height(t_jsurface* s)
{
    return s ? cairo_image_surface_get_height(s->surface) : 0;
}

void jgraphics_image_surface_get_pixel(t_jsurface* s, int x, int y, t_jrgba* color)
{
    if (!color)
        return;
    *color = {0, 0, 0, 0};
    // Another format or a point outside the surface leaves the transparent black set above.
    if (!s || x < 0 || y < 0 || x >= jgraphics_image_surface_get_width(s) || y >= jgraphics_image_surface_get_height(s)
        || cairo_image_surface_get_format(s->surface) != CAIRO_FORMAT_ARGB32)
        return;
    // Completes pending drawing before the pixels are read directly.
    cairo_surface_flush(s->surface);
    const unsigned char* row = cairo_image_surface_get_data(s->surface) + y * cairo_image_surface_get_stride(s->surface);
    uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    // Stored colours are premultiplied by alpha, so each is divided by it: 0x80400000 has alpha
    // 128/255 and red 64/255, giving red 0.5. Zero alpha yields 0 instead of a division by zero.
    double a = ((p >> 24) & 0xff) / 255.0;
    auto channel = [a](uint32_t v) { return a > 0 ? std::min(1.0, (v & 0xff) / 255.0 / a) : 0.0; };
    *color = {channel(p >> 16), channel(p >> 8), channel(p), a};
}

void jgraphics_surface_destroy(t_jsurface* s)
{
    if (!s)
        return;
    // cairo lets go of the pixels before freefun releases them. A context still open on this
    // surface holds its own cairo reference, so destroy the context first.
    cairo_surface_destroy(s->surface);
    if (s->freefun)
        s->freefun(s->freearg);
    delete s;
}

t_max_err jgraphics_image_surface_writepng(t_jsurface* surface, const char* filename, short, long)
{
    if (!surface || !filename)
        return MAX_ERR_INVALID_PTR;
    return cairo_surface_write_to_png(surface->surface, filename) == CAIRO_STATUS_SUCCESS ? MAX_ERR_NONE : MAX_ERR_GENERIC;
}

t_jgraphics* jgraphics_create(t_jsurface* target)
{
    if (!target)
        return nullptr;
    auto* g = new _jgraphics;
    g->cr = cairo_create(target->surface);
    cairo_set_line_width(g->cr, 1.0);
    return g;
}

void jgraphics_destroy(t_jgraphics* g)
{
    if (!g)
        return;
    cairo_destroy(g->cr);
    delete g;
}

void jgraphics_image_surface_draw(t_jgraphics* g, t_jsurface* s, t_rect src, t_rect dst)
{
    if (!g || !s)
        return;
    // Unscaled: the part of src that exists in the surface, placed at dst's corner, within dst.
    double sw = jgraphics_image_surface_get_width(s);
    double sh = jgraphics_image_surface_get_height(s);
    // Where src starts left of or above the surface, the destination moves by the same amount.
    // With src at x -2 and width 10, a surface 5 wide, and dst at x 20 and width 10, x0 is 0, w is
    // 5 and dx is 22.
    double x0 = std::max(0.0, src.x), y0 = std::max(0.0, src.y);
    double w = std::min({src.x + src.width, sw}) - x0;
    double h = std::min({src.y + src.height, sh}) - y0;
    w = std::min(w, dst.width - (x0 - src.x));
    h = std::min(h, dst.height - (y0 - src.y));
    if (w <= 0 || h <= 0)
        return;
    double dx = dst.x + (x0 - src.x), dy = dst.y + (y0 - src.y);
    cairo_save(g->cr);
    // cairo_save does not keep the path, so a path under construction is lost here.
    cairo_new_path(g->cr);
    // This offset puts surface pixel (x0, y0) at (dx, dy).
    cairo_set_source_surface(g->cr, s->surface, dx - x0, dy - y0);
    cairo_rectangle(g->cr, dx, dy, w, h);
    cairo_fill(g->cr);
    cairo_restore(g->cr);
    g->singleRect = false;
}

void jgraphics_image_surface_draw_fast(t_jgraphics* g, t_jsurface* s)
{
    double w = jgraphics_image_surface_get_width(s), h = jgraphics_image_surface_get_height(s);
    jgraphics_image_surface_draw(g, s, {0, 0, w, h}, {0, 0, w, h});
}

void jgraphics_set_source_rgba(t_jgraphics* g, double red, double green, double blue, double alpha)
{
    if (g)
        cairo_set_source_rgba(g->cr, red, green, blue, alpha);
}

void jgraphics_set_source_rgb(t_jgraphics* g, double red, double green, double blue)
{
    jgraphics_set_source_rgba(g, red, green, blue, 1.0);
}

void jgraphics_set_source_jrgba(t_jgraphics* g, t_jrgba* c)
{
    if (c)
        jgraphics_set_source_rgba(g, c->red, c->green, c->blue, c->alpha);
}

void jgraphics_set_line_width(t_jgraphics* g, double width)
{
    if (g)
        cairo_set_line_width(g->cr, width);
}

double jgraphics_get_line_width(t_jgraphics* g)
{
    return g ? cairo_get_line_width(g->cr) : 0;
}

void jgraphics_rectangle(t_jgraphics* g, double x, double y, double width, double height)
{
    if (!g)
        return;
    // A current point means the path already holds something, so a second rectangle turns the flag
    // off. Sides must be at least 1 because the stroke shortens them by 1.
    g->singleRect = !cairo_has_current_point(g->cr) && whole(x) && whole(y) && whole(width) && whole(height)
                    && width >= 1 && height >= 1;
    g->rx = x;
    g->ry = y;
    g->rw = width;
    g->rh = height;
    cairo_rectangle(g->cr, x, y, width, height);
}

void jgraphics_move_to(t_jgraphics* g, double x, double y)
{
    if (g) {
        cairo_move_to(g->cr, x, y);
        g->singleRect = false;
    }
}

void jgraphics_line_to(t_jgraphics* g, double x, double y)
{
    if (g) {
        cairo_line_to(g->cr, x, y);
        g->singleRect = false;
    }
}

void jgraphics_close_path(t_jgraphics* g)
{
    if (g)
        cairo_close_path(g->cr);
}

void jgraphics_new_path(t_jgraphics* g)
{
    if (g) {
        cairo_new_path(g->cr);
        g->singleRect = false;
    }
}

void jgraphics_stroke_preserve(t_jgraphics* g)
{
    if (!g)
        return;
    if (g->singleRect && cairo_get_line_width(g->cr) == 1.0) {
        // A stroke is centred on its path, so the rectangle moves in by half a pixel. Unscaled,
        // 10, 10, 20, 20 becomes 10.5, 10.5, 19, 19, and its vertical lines fill pixel columns 10
        // and 29.
        cairo_new_path(g->cr);
        cairo_rectangle(g->cr, g->rx + 0.5, g->ry + 0.5, g->rw - 1, g->rh - 1);
    }
    cairo_stroke_preserve(g->cr);
}

void jgraphics_stroke(t_jgraphics* g)
{
    if (!g)
        return;
    jgraphics_stroke_preserve(g);
    jgraphics_new_path(g);
}

void jgraphics_fill_preserve(t_jgraphics* g)
{
    if (g)
        cairo_fill_preserve(g->cr);
}

void jgraphics_fill(t_jgraphics* g)
{
    if (g) {
        cairo_fill(g->cr);
        g->singleRect = false;
    }
}

void jgraphics_paint(t_jgraphics* g)
{
    if (g)
        cairo_paint(g->cr);
}

void jgraphics_save(t_jgraphics* g)
{
    if (g)
        cairo_save(g->cr);
}

void jgraphics_restore(t_jgraphics* g)
{
    if (g)
        cairo_restore(g->cr);
}

void jgraphics_translate(t_jgraphics* g, double tx, double ty)
{
    if (g)
        cairo_translate(g->cr, tx, ty);
}

t_max_err jgraphics_attr_setrgba(t_object* x, t_object* attr, long argc, t_atom* argv)
{
    maxcore::AttrData* d = maxcore::attrData(attr);
    // The values are written as doubles straight into the object, so the attribute must be stored
    // at an offset and typed float64.
    if (!x || !d || !d->isOffset || d->type != gensym("float64") || !argv)
        return MAX_ERR_GENERIC;
    auto* c = reinterpret_cast<double*>(reinterpret_cast<char*>(x) + d->offset);
    // Writes no more than the attribute's size or four channels; with argc 3 the fourth keeps its
    // value.
    long n = std::min<long>(argc, std::min<long>(d->size, 4));
    for (long i = 0; i < n; ++i)
        c[i] = std::clamp(atom_getfloat(argv + i), 0.0, 1.0);
    return MAX_ERR_NONE;
}

}  // extern "C"
