// The toolbar's icons, 24 x 24 pixels (the icon square of the default toolbar), drawn on transparent
// ground in a few colours so that each reads at a glance and no two look alike. The vertical variant
// of an icon is the icon turned a quarter clockwise, as the whole box is in the vertical orientation;
// the region and scroll-zoom tools and the matrix interface have one icon only.
#include "Icons.h"

#include "CairoImages.h"

#include <cmath>
#include <vector>

namespace
{
using namespace CairoImages;

// All coordinates below are literals on this 24-pixel grid, with y growing downwards. Changing the
// number resizes the surface without scaling the drawings.
constexpr int side = 24;

struct Rgb
{
    double r, g, b;
};
const Rgb ink { 0.15, 0.19, 0.25 }, blue { 0.16, 0.42, 0.70 }, orange { 0.87, 0.45, 0.10 },
    red { 0.82, 0.13, 0.13 }, green { 0.18, 0.56, 0.30 }, paleBlue { 0.62, 0.76, 0.92 }, white { 1.0, 1.0, 1.0 },
    grey { 0.58, 0.62, 0.68 };

// Sets the source for whatever is stroked or filled next. It stays in force until set again, so a
// path may be built before or after the call.
void colour (cairo_t* cr, Rgb c, double alpha = 1.0)
{
    cairo_set_source_rgba (cr, c.r, c.g, c.b, alpha);
}

void line (cairo_t* cr, double x0, double y0, double x1, double y1)
{
    cairo_move_to (cr, x0, y0);
    cairo_line_to (cr, x1, y1);
}

// Leaves the path open and undrawn, for the caller to close, fill or stroke. At least one point is
// needed, since points[0] starts the path.
void polyline (cairo_t* cr, const std::vector<std::pair<double, double>>& points)
{
    cairo_move_to (cr, points[0].first, points[0].second);
    for (size_t i = 1; i < points.size(); ++i)
        cairo_line_to (cr, points[i].first, points[i].second);
}

void arrowHead (cairo_t* cr, double x, double y, double dx, double dy, double size)
{
    // A filled head at (x, y) pointing along (dx, dy).
    const double length = std::hypot (dx, dy);
    // Dividing by the length makes (ux, uy) a unit vector, so just the direction counts and it
    // must not be (0, 0). For a tip at (2, 21) pointing along (-1, 0) with size 3.2, the base
    // corners are (5.2, 18.76) and (5.2, 23.24): size long, 1.4 times size wide.
    const double ux = dx / length, uy = dy / length;
    cairo_move_to (cr, x, y);
    cairo_line_to (cr, x - ux * size - uy * size * 0.7, y - uy * size + ux * size * 0.7);
    cairo_line_to (cr, x - ux * size + uy * size * 0.7, y - uy * size - ux * size * 0.7);
    cairo_close_path (cr);
    cairo_fill (cr);
}

//==================================================================================================
// Tools.

// A pointer arrow.
void editTool (cairo_t* cr)
{
    polyline (cr, { { 6.5, 2.5 }, { 6.5, 19.0 }, { 10.4, 15.3 }, { 13.2, 21.6 }, { 15.9, 20.4 }, { 13.2, 14.2 }, { 18.6, 14.2 } });
    cairo_close_path (cr);
    colour (cr, white);
    // Keeps the path, so the outline below follows the very shape that was filled; a plain fill
    // would clear it.
    cairo_fill_preserve (cr);
    colour (cr, ink);
    strokeWidth (cr, 1.4);
}

// A pencil and the line it draws.
void drawTool (cairo_t* cr)
{
    cairo_move_to (cr, 2.5, 21.5);
    cairo_curve_to (cr, 4.0, 17.0, 7.0, 23.0, 8.5, 18.5);
    colour (cr, blue);
    strokeWidth (cr, 1.5);

    // The body runs from the tip at (6, 18) up to the right.
    cairo_save (cr);
    // Puts the origin at the pencil's tip and turns the x axis to point up to the right, so the
    // body can be drawn as if lying flat. Its far end, (15, 0) here, falls near (17.1, 6.9) in the
    // image.
    cairo_translate (cr, 6.5, 17.5);
    cairo_rotate (cr, -M_PI / 4.0);
    cairo_move_to (cr, 0.0, 0.0);
    cairo_line_to (cr, 4.0, -2.4);
    cairo_line_to (cr, 15.0, -2.4);
    cairo_line_to (cr, 15.0, 2.4);
    cairo_line_to (cr, 4.0, 2.4);
    cairo_close_path (cr);
    colour (cr, orange);
    cairo_fill_preserve (cr);
    colour (cr, ink);
    strokeWidth (cr, 1.2);
    line (cr, 4.0, -2.4, 4.0, 2.4);
    line (cr, 12.5, -2.4, 12.5, 2.4);
    strokeWidth (cr, 1.0);
    dot (cr, 0.8, 0.0, 1.0);
    cairo_restore (cr);
}

// A magnifier over a double arrow along the domain.
void scrollZoomTool (cairo_t* cr)
{
    colour (cr, paleBlue);
    dot (cr, 10.0, 9.0, 5.5);
    colour (cr, ink);
    // The fill in dot has cleared the path, so the arc starts with no line leading to it.
    cairo_arc (cr, 10.0, 9.0, 5.5, 0.0, 2.0 * M_PI);
    strokeWidth (cr, 1.8);
    line (cr, 14.0, 13.0, 18.0, 17.0);
    strokeWidth (cr, 2.8);

    colour (cr, blue);
    // The line stops short of the image's edge because the heads take over: their tips are at x =
    // 2 and 22 and their bases at 5.2 and 18.8, just over its ends.
    line (cr, 5.0, 21.0, 19.0, 21.0);
    strokeWidth (cr, 1.5);
    arrowHead (cr, 2.0, 21.0, -1.0, 0.0, 3.2);
    arrowHead (cr, 22.0, 21.0, 1.0, 0.0, 3.2);
}

// The cursor line with its two marks.
void cursorTool (cairo_t* cr)
{
    colour (cr, grey);
    line (cr, 2.5, 12.0, 21.5, 12.0);
    strokeWidth (cr, 1.0);
    colour (cr, red);
    line (cr, 12.0, 5.0, 12.0, 19.0);
    strokeWidth (cr, 2.2);
    arrowHead (cr, 12.0, 6.0, 0.0, 1.0, 4.0);
    arrowHead (cr, 12.0, 18.0, 0.0, -1.0, 4.0);
}

// A band of the domain between its two edges.
void regionTool (cairo_t* cr)
{
    cairo_rectangle (cr, 7.0, 3.0, 10.0, 18.0);
    colour (cr, paleBlue);
    cairo_fill (cr);
    colour (cr, blue);
    line (cr, 7.0, 3.0, 7.0, 21.0);
    line (cr, 17.0, 3.0, 17.0, 21.0);
    strokeWidth (cr, 1.8);
    colour (cr, ink);
    line (cr, 7.0, 3.0, 4.5, 3.0);
    line (cr, 7.0, 21.0, 4.5, 21.0);
    line (cr, 17.0, 3.0, 19.5, 3.0);
    line (cr, 17.0, 21.0, 19.5, 21.0);
    strokeWidth (cr, 1.4);
}

// A padlock.
void lockTool (cairo_t* cr)
{
    colour (cr, ink);
    // With y downwards, going from pi to 2 pi passes over the top: from (7.8, 9) through (12, 4.8)
    // to (16.2, 9), where the two legs take over.
    cairo_arc (cr, 12.0, 9.0, 4.2, M_PI, 2.0 * M_PI);
    line (cr, 7.8, 9.0, 7.8, 11.0);
    line (cr, 16.2, 9.0, 16.2, 11.0);
    strokeWidth (cr, 2.2);
    cairo_rectangle (cr, 5.5, 11.0, 13.0, 10.0);
    cairo_fill (cr);
    colour (cr, white);
    dot (cr, 12.0, 15.0, 1.6);
    line (cr, 12.0, 15.0, 12.0, 18.5);
    strokeWidth (cr, 1.4);
}

//==================================================================================================
// Interfaces.

// A break-point function: segments between marked points.
void bpfIcon (cairo_t* cr)
{
    const std::vector<std::pair<double, double>> points { { 2.5, 18.5 }, { 7.5, 7.0 }, { 12.5, 14.0 }, { 17.0, 5.0 }, { 21.5, 16.0 } };
    colour (cr, ink);
    polyline (cr, points);
    strokeWidth (cr, 1.5);
    colour (cr, blue);
    for (auto& p : points)
        dot (cr, p.first, p.second, 2.0);
}

// An "i" in a circle.
void infoIcon (cairo_t* cr)
{
    colour (cr, blue);
    cairo_arc (cr, 12.0, 12.0, 9.5, 0.0, 2.0 * M_PI);
    strokeWidth (cr, 1.8);
    dot (cr, 12.0, 7.3, 1.6);
    line (cr, 12.0, 11.0, 12.0, 17.5);
    strokeWidth (cr, 2.6);
}

// Flags on stems along a time line.
void markersIcon (cairo_t* cr)
{
    colour (cr, ink);
    line (cr, 1.5, 20.5, 22.5, 20.5);
    strokeWidth (cr, 1.4);
    const double stems[][2] = { { 4.5, 5.0 }, { 11.5, 9.0 }, { 17.5, 4.0 } };
    for (auto& s : stems)
    {
        colour (cr, ink);
        line (cr, s[0], 20.5, s[0], s[1]);
        strokeWidth (cr, 1.4);
        colour (cr, orange);
        cairo_move_to (cr, s[0], s[1]);
        cairo_line_to (cr, s[0] + 5.0, s[1] + 2.2);
        cairo_line_to (cr, s[0], s[1] + 4.4);
        cairo_close_path (cr);
        cairo_fill (cr);
    }
}

// A table with a header row.
void matrixIcon (cairo_t* cr)
{
    cairo_rectangle (cr, 3.0, 3.5, 18.0, 4.5);
    colour (cr, grey);
    cairo_fill (cr);
    colour (cr, ink);
    // Drawn over the grey header, whose lower edge is the first line at y = 8. Frame and grid form
    // one path and share one stroke.
    cairo_rectangle (cr, 3.0, 3.5, 18.0, 17.0);
    for (double y : { 8.0, 12.25, 16.5 })
        line (cr, 3.0, y, 21.0, y);
    for (double x : { 9.0, 15.0 })
        line (cr, x, 3.5, x, 20.5);
    // Square caps carry the grid lines half a line width further, to the frame's outer edge. The
    // setting needs no undoing: render makes a new context for each image.
    cairo_set_line_cap (cr, CAIRO_LINE_CAP_SQUARE);
    strokeWidth (cr, 1.1);
}

// Two break-point functions.
void multibpfIcon (cairo_t* cr)
{
    const std::vector<std::pair<double, double>> first { { 2.5, 19.5 }, { 8.5, 10.0 }, { 14.5, 15.5 }, { 21.5, 5.5 } };
    const std::vector<std::pair<double, double>> second { { 2.5, 6.5 }, { 9.0, 16.5 }, { 15.0, 7.5 }, { 21.5, 14.0 } };
    for (auto* points : { &first, &second })
    {
        colour (cr, points == &first ? blue : orange);
        polyline (cr, *points);
        strokeWidth (cr, 1.4);
        for (auto& p : *points)
            dot (cr, p.first, p.second, 1.8);
    }
}

// Adds a curve of 40 straight pieces from x = 2 to x = 22 to the path; the caller strokes it.
// cycles is the number of periods over that width and phase is in radians.
void sine (cairo_t* cr, double centre, double amplitude, double cycles, double phase)
{
    for (int i = 0; i <= 40; ++i)
    {
        const double x = 2.0 + 20.0 * i / 40.0;
        // Subtracted because y grows downwards, so a positive value rises. With centre 6.5,
        // amplitude 3.5, 2 cycles and phase 0, i = 5 is a quarter period: y = 3 at x = 4.5.
        const double y = centre - amplitude * std::sin (phase + 2.0 * M_PI * cycles * i / 40.0);
        if (i == 0)
            cairo_move_to (cr, x, y);
        else
            cairo_line_to (cr, x, y);
    }
}

// Two signals, one above the other.
void multiwaveIcon (cairo_t* cr)
{
    colour (cr, grey);
    line (cr, 2.0, 12.0, 22.0, 12.0);
    strokeWidth (cr, 0.8);
    colour (cr, blue);
    sine (cr, 6.5, 3.5, 2.0, 0.0);
    strokeWidth (cr, 1.6);
    colour (cr, orange);
    sine (cr, 17.5, 3.5, 1.5, 1.0);
    strokeWidth (cr, 1.6);
}

// A mosaic of coloured cells, without lines.
void pixelsIcon (cairo_t* cr)
{
    const Rgb cells[4][4] = { { blue, orange, green, paleBlue },
                              { red, paleBlue, blue, orange },
                              { green, ink, orange, blue },
                              { paleBlue, blue, red, green } };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            colour (cr, cells[r][c]);
            // The cells lie on whole pixels, from 2 to 22, so anti-aliasing leaves no pale seams
            // between neighbours.
            cairo_rectangle (cr, 2.0 + 5.0 * c, 2.0 + 5.0 * r, 5.0, 5.0);
            cairo_fill (cr);
        }
}

// Dots of several sizes over two axes.
void scatterplotIcon (cairo_t* cr)
{
    colour (cr, ink);
    polyline (cr, { { 3.0, 2.5 }, { 3.0, 21.0 }, { 21.5, 21.0 } });
    strokeWidth (cr, 1.4);
    const double dots[][3] = { { 7.0, 16.0, 1.6 }, { 10.0, 9.0, 2.3 }, { 13.5, 14.0, 1.4 }, { 16.0, 6.0, 1.8 },
                               { 19.0, 11.5, 2.6 }, { 8.5, 5.0, 1.2 }, { 17.0, 17.0, 1.3 } };
    int i = 0;
    for (auto& d : dots)
    {
        colour (cr, i++ % 2 == 0 ? blue : orange);
        dot (cr, d[0], d[1], d[2]);
    }
}

// Notes on a staff.
void scoreIcon (cairo_t* cr)
{
    colour (cr, ink);
    for (double y : { 5.5, 9.0, 12.5, 16.0, 19.5 })
        line (cr, 1.5, y, 22.5, y);
    strokeWidth (cr, 0.9);
    const double notes[][2] = { { 8.0, 16.0 }, { 16.0, 10.75 } };
    for (auto& n : notes)
    {
        // The head is a unit circle, stretched to half-axes 2.6 and 1.8, then tilted, then moved;
        // cairo applies the last call first. Restoring before the stem keeps its line from being
        // stretched and tilted too.
        cairo_save (cr);
        cairo_translate (cr, n[0], n[1]);
        cairo_rotate (cr, -0.45);
        cairo_scale (cr, 2.6, 1.8);
        dot (cr, 0.0, 0.0, 1.0);
        cairo_restore (cr);
        // The tilted head reaches about 2.47 to the right, so the stem at 2.4 touches its edge.
        line (cr, n[0] + 2.4, n[1] - 0.6, n[0] + 2.4, n[1] - 10.0);
        strokeWidth (cr, 1.3);
    }
}

// A spectrum over time: bright partials on dark ground.
void sonogramIcon (cairo_t* cr)
{
    cairo_rectangle (cr, 2.0, 2.0, 20.0, 20.0);
    cairo_set_source_rgb (cr, 0.08, 0.07, 0.22);
    cairo_fill (cr);
    for (int c = 0; c < 10; ++c)
    {
        const double x = 2.0 + 2.0 * c;
        const double bands[][2] = { { 17.0, 1.0 }, { 11.5, 0.75 }, { 6.5, 0.5 } };
        for (auto& b : bands)
        {
            // The sine term keeps heat between 0.1 and 1 times the band's strength, so the colour
            // parts below stay within 0 to 1. Full heat gives (1, 0.9, 0), a bright yellow; low
            // heat fades to dark purple.
            const double heat = b[1] * (0.55 + 0.45 * std::sin (0.7 * c + b[0]));
            cairo_set_source_rgb (cr, 0.3 + 0.7 * heat, 0.1 + 0.8 * heat * heat, 0.35 * (1.0 - heat));
            cairo_rectangle (cr, x, b[0] - 1.5 + 0.5 * std::sin (0.9 * c), 2.0, 3.0);
            cairo_fill (cr);
        }
    }
}

// A smooth curve through two points with the handles that shape it.
void splineIcon (cairo_t* cr)
{
    colour (cr, grey);
    // The handles end at the two control points of the curve below, and the orange squares are
    // centred on them: (6.3 + 1.7, 2.3 + 1.7) = (8, 4). Moving a control point means changing all
    // three.
    line (cr, 3.0, 19.0, 8.0, 4.0);
    line (cr, 21.0, 5.0, 16.0, 20.0);
    strokeWidth (cr, 1.0);
    colour (cr, ink);
    cairo_move_to (cr, 3.0, 19.0);
    cairo_curve_to (cr, 8.0, 4.0, 16.0, 20.0, 21.0, 5.0);
    strokeWidth (cr, 1.7);
    colour (cr, blue);
    dot (cr, 3.0, 19.0, 2.1);
    dot (cr, 21.0, 5.0, 2.1);
    colour (cr, orange);
    cairo_rectangle (cr, 6.3, 2.3, 3.4, 3.4);
    cairo_rectangle (cr, 14.3, 18.3, 3.4, 3.4);
    cairo_fill (cr);
}

// A list of buffers, each with its size.
void summaryIcon (cairo_t* cr)
{
    // Each row holds its y and the x where its bar ends. Round caps add 1.5 at both ends, so the
    // first bar covers 7.5 to 22.5.
    const double rows[][2] = { { 5.5, 21.0 }, { 12.0, 16.5 }, { 18.5, 12.5 } };
    for (auto& r : rows)
    {
        colour (cr, grey);
        cairo_rectangle (cr, 2.5, r[0] - 2.0, 4.0, 4.0);
        cairo_fill (cr);
        colour (cr, blue);
        line (cr, 9.0, r[0], r[1], r[0]);
        strokeWidth (cr, 3.0);
    }
}

// Partials: tracks that start and end at their own times, their thickness following their strength.
void tracesIcon (cairo_t* cr)
{
    struct Track
    {
        Rgb colour;
        double x0, y0, x1, y1;
    };
    const Track tracks[] = { { green, 2.5, 19.0, 21.5, 17.0 }, { blue, 4.5, 12.5, 21.0, 10.5 }, { orange, 8.0, 6.0, 17.5, 4.5 } };
    for (const auto& t : tracks)
    {
        colour (cr, t.colour);
        const int pieces = 8;
        // A stroke has one width, so the track is cut into pieces stroked one by one; the round
        // caps hide the joints. Widths go from about 1.3 at the ends to 3.35 in the middle.
        for (int i = 0; i < pieces; ++i)
        {
            const double a = (double) i / pieces, b = (double) (i + 1) / pieces;
            line (cr, t.x0 + (t.x1 - t.x0) * a, t.y0 + (t.y1 - t.y0) * a, t.x0 + (t.x1 - t.x0) * b,
                  t.y0 + (t.y1 - t.y0) * b);
            strokeWidth (cr, 0.8 + 2.6 * std::sin (M_PI * (i + 0.5) / pieces));
        }
    }
}

// One sampled signal: a vertical line per sample within its envelope.
void waveIcon (cairo_t* cr)
{
    colour (cr, blue);
    for (int i = 0; i <= 20; ++i)
    {
        // With 0.5 added when drawn, each line of width 1 fills exactly one pixel column, from 2
        // to 22, with no blur.
        const double x = 2.0 + i;
        const double envelope = std::sin (M_PI * (i + 0.5) / 21.0);
        // Half the line's height: at least 1, so that quiet samples still show, and at most 9.5,
        // which keeps it between 2.5 and 21.5.
        const double a = 1.0 + 8.5 * envelope * std::fabs (std::sin (1.3 * i));
        line (cr, x + 0.5, 12.0 - a, x + 0.5, 12.0 + a);
    }
    cairo_set_line_cap (cr, CAIRO_LINE_CAP_BUTT);
    strokeWidth (cr, 1.0);
    colour (cr, ink);
    line (cr, 2.0, 12.0, 23.0, 12.0);
    strokeWidth (cr, 0.8);
}

struct Icon
{
    const char* name;
    Drawing draw;
    bool turned; // has a vertical variant
};
} // namespace

// Stops at the first file that cannot be written and returns false; the files written before it
// stay in the folder.
bool writeIcons (const std::string& folder)
{
    const Icon icons[] = {
        { "edit_tool", editTool, true },        { "draw_tool", drawTool, true },
        { "scroll_zoom_tool", scrollZoomTool, false }, { "cursor_tool", cursorTool, true },
        { "region_tool", regionTool, false },   { "lock_tool", lockTool, true },
        { "bpf", bpfIcon, true },               { "info", infoIcon, true },
        { "markers", markersIcon, true },       { "matrix", matrixIcon, false },
        { "multibpf", multibpfIcon, true },     { "multiwave", multiwaveIcon, true },
        { "pixels", pixelsIcon, true },         { "scatterplot", scatterplotIcon, true },
        { "score", scoreIcon, true },           { "sonogram", sonogramIcon, true },
        { "spline", splineIcon, true },         { "summary", summaryIcon, true },
        { "traces", tracesIcon, true },         { "wave", waveIcon, true },
    };

    for (const auto& icon : icons)
    {
        auto* image = render (side, side, icon.draw);
        bool ok = write (image, folder + "/" + icon.name + ".png");
        if (ok && icon.turned)
        {
            auto* turned = turnClockwise (image);
            // Here _v names the turned image, whereas for the clefs and accidentals it names the
            // upright one.
            ok = write (turned, folder + "/" + icon.name + "_v.png");
            cairo_surface_destroy (turned);
        }
        cairo_surface_destroy (image);
        if (! ok)
            return false;
    }
    return true;
}
