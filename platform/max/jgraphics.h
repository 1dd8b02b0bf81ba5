// Drawing: the patcher's graphics calls, drawn with cairo.
#pragma once
#include "ext_obex.h"

ZYL_MAX_BEGIN

typedef struct _jgraphics t_jgraphics;   // a drawing context
typedef struct _jsurface t_jsurface;     // an image surface

typedef struct _jrgba {
    double red;
    double green;
    double blue;
    double alpha;
} t_jrgba;

typedef struct _rect {
    double x;
    double y;
    double width;
    double height;
} t_rect;

typedef struct _pt {
    double x;
    double y;
} t_pt;

typedef struct _size {
    double width;
    double height;
} t_size;

typedef enum _jgraphics_format {
    JGRAPHICS_FORMAT_ARGB32 = 0,  // premultiplied, native-endian 32-bit pixels
    JGRAPHICS_FORMAT_RGB24,
    JGRAPHICS_FORMAT_A8
} t_jgraphics_format;

// Surfaces. A surface made for caller's data wraps it without copying: the caller keeps it alive.
t_jsurface* jgraphics_image_surface_create(t_jgraphics_format format, int width, int height);
t_jsurface* jgraphics_image_surface_create_for_data(unsigned char* data, t_jgraphics_format format, int width,
                                                    int height, int stride, method freefun, void* freearg);
int jgraphics_image_surface_get_width(t_jsurface* s);
int jgraphics_image_surface_get_height(t_jsurface* s);
void jgraphics_image_surface_get_pixel(t_jsurface* s, int x, int y, t_jrgba* color);
void jgraphics_surface_destroy(t_jsurface* s);
t_max_err jgraphics_image_surface_writepng(t_jsurface* surface, const char* filename, short path, long dpi);

// Contexts
t_jgraphics* jgraphics_create(t_jsurface* target);
void jgraphics_destroy(t_jgraphics* g);
// Draws the src part of the surface, unscaled, into dest (clipped to both).
void jgraphics_image_surface_draw(t_jgraphics* g, t_jsurface* s, t_rect srcRect, t_rect destRect);
void jgraphics_image_surface_draw_fast(t_jgraphics* g, t_jsurface* s);

void jgraphics_set_source_rgba(t_jgraphics* g, double red, double green, double blue, double alpha);
void jgraphics_set_source_rgb(t_jgraphics* g, double red, double green, double blue);
void jgraphics_set_source_jrgba(t_jgraphics* g, t_jrgba* rgba);
void jgraphics_set_line_width(t_jgraphics* g, double width);
double jgraphics_get_line_width(t_jgraphics* g);
void jgraphics_rectangle(t_jgraphics* g, double x, double y, double width, double height);
void jgraphics_move_to(t_jgraphics* g, double x, double y);
void jgraphics_line_to(t_jgraphics* g, double x, double y);
void jgraphics_close_path(t_jgraphics* g);
void jgraphics_new_path(t_jgraphics* g);
void jgraphics_stroke(t_jgraphics* g);
void jgraphics_stroke_preserve(t_jgraphics* g);
void jgraphics_fill(t_jgraphics* g);
void jgraphics_fill_preserve(t_jgraphics* g);
void jgraphics_paint(t_jgraphics* g);
void jgraphics_save(t_jgraphics* g);
void jgraphics_restore(t_jgraphics* g);
void jgraphics_translate(t_jgraphics* g, double tx, double ty);

// The colour attribute setter: four numbers, red green blue alpha, into four doubles.
t_max_err jgraphics_attr_setrgba(t_object* x, t_object* attr, long argc, t_atom* argv);

ZYL_MAX_END
