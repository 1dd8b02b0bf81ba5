// Draws the score view's clef and accidental images and the toolbar's icons (Icons.cpp) from vector
// paths of our own and writes them as PNGs (RGBA, 8 bits per channel) into the folder given as
// argument. The clefs and accidentals are black with anti-aliased alpha.
// Run by `make glyphs`; the build embeds the committed PNGs and never needs this program.
//
// Each upright image ("_v") is drawn so that the staff rows the score view places it against fall on
// its features; the lying image ("_h") is the upright one turned a quarter clockwise, pixel by pixel.
// A pixel row r has its centre at y = r + 0.5, so a feature on row r is drawn at r + 0.5.
//   treble, 21 x 56: staff lines on rows 11, 19, 27, 35 (the G line, the spiral's centre) and 43
//   bass,   19 x 27: staff lines on rows 0, 8 (the F line, the head), 16 and 24
//   flat,    8 x 13: the note's row is row 9, the bowl's centre
//   sharp,   8 x 13: the note's row is row 6, between the two bars
// The accidentals end at their right edge, which the view puts just before the note's onset.
#include "CairoImages.h"
#include "Icons.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace
{
using namespace CairoImages;

// The G clef: a spiral around the G line, the body rising to a curl above the staff, and the stem
// falling through the spiral to a hook below the staff.
void drawTreble (cairo_t* cr)
{
    // The spiral, from its centre outwards, then up along the body to the top curl and down the stem.
    cairo_move_to (cr, 11.5, 35.5);
    cairo_curve_to (cr, 13.8, 34.2, 12.8, 30.8, 9.8, 31.2);
    cairo_curve_to (cr, 6.0, 31.8, 4.3, 36.0, 5.3, 39.4);
    cairo_curve_to (cr, 6.4, 42.8, 10.0, 44.4, 13.2, 43.8);
    cairo_curve_to (cr, 16.8, 43.1, 18.4, 39.6, 17.3, 36.2);
    cairo_curve_to (cr, 16.3, 32.8, 13.2, 30.3, 11.2, 27.5);
    cairo_curve_to (cr, 8.2, 23.2, 7.0, 17.5, 8.8, 11.5);
    cairo_curve_to (cr, 10.2, 6.6, 12.6, 2.2, 14.4, 2.4);
    cairo_curve_to (cr, 16.2, 2.6, 15.8, 7.4, 13.8, 10.8);
    cairo_curve_to (cr, 12.0, 13.9, 10.4, 17.2, 10.6, 22.0);
    cairo_curve_to (cr, 10.9, 30.0, 12.4, 41.0, 12.3, 48.0);
    cairo_curve_to (cr, 12.2, 51.6, 10.0, 53.4, 7.6, 52.6);
    strokeWidth (cr, 1.5);

    // The broad lower left and bottom of the spiral.
    cairo_move_to (cr, 9.8, 31.2);
    cairo_curve_to (cr, 6.0, 31.8, 4.3, 36.0, 5.3, 39.4);
    cairo_curve_to (cr, 6.4, 42.8, 10.0, 44.4, 13.2, 43.8);
    strokeWidth (cr, 2.3);

    dot (cr, 7.8, 50.6, 2.0);
}

// The F clef: a head on the F line, an arc over it to the right that sweeps down to the lower left,
// and two dots either side of the F line.
void drawBass (cairo_t* cr)
{
    dot (cr, 4.2, 8.5, 2.6);

    cairo_move_to (cr, 2.4, 7.6);
    cairo_curve_to (cr, 3.0, 2.0, 12.4, 0.4, 13.0, 7.2);
    cairo_curve_to (cr, 13.6, 14.2, 8.4, 20.4, 1.6, 25.0);
    strokeWidth (cr, 1.6);

    // The arc is broadest where it turns down.
    cairo_move_to (cr, 11.0, 2.8);
    cairo_curve_to (cr, 12.6, 4.2, 13.2, 6.2, 13.0, 8.8);
    cairo_curve_to (cr, 12.8, 11.6, 11.8, 13.8, 10.2, 16.0);
    strokeWidth (cr, 2.4);

    dot (cr, 16.6, 4.5, 1.35);
    dot (cr, 16.6, 12.5, 1.35);
}

// The flat: a stem and a bowl centred on the note's row.
void drawFlat (cairo_t* cr)
{
    cairo_move_to (cr, 1.5, 0.3);
    cairo_line_to (cr, 1.5, 12.7);
    strokeWidth (cr, 1.2);

    cairo_move_to (cr, 1.5, 8.6);
    cairo_curve_to (cr, 3.0, 6.3, 7.2, 5.6, 6.7, 8.4);
    cairo_curve_to (cr, 6.4, 10.3, 3.6, 11.9, 1.5, 12.6);
    strokeWidth (cr, 1.4);
}

// The sharp: two upright strokes and two broad bars rising to the right, centred on the note's row.
void drawSharp (cairo_t* cr)
{
    cairo_move_to (cr, 2.5, 1.4);
    cairo_line_to (cr, 2.5, 12.8);
    cairo_move_to (cr, 5.5, 0.2);
    cairo_line_to (cr, 5.5, 11.6);
    strokeWidth (cr, 1.0);

    cairo_move_to (cr, 0.4, 5.2);
    cairo_line_to (cr, 7.6, 3.0);
    cairo_move_to (cr, 0.4, 10.0);
    cairo_line_to (cr, 7.6, 7.8);
    strokeWidth (cr, 1.9);
}

bool writePair (const std::string& folder, const char* name, int width, int height, const Drawing& draw)
{
    auto* upright = render (width, height, draw);
    auto* lying = turnClockwise (upright);
    const bool ok = write (upright, folder + "/" + name + "_v.png") && write (lying, folder + "/" + name + "_h.png");
    cairo_surface_destroy (lying);
    cairo_surface_destroy (upright);
    return ok;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: glyphs OUTPUT-FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const bool ok = writePair (folder, "violin", 21, 56, drawTreble) && writePair (folder, "bass", 19, 27, drawBass)
                    && writePair (folder, "bemol", 8, 13, drawFlat) && writePair (folder, "diesis", 8, 13, drawSharp)
                    && writeIcons (folder);
    return ok ? 0 : 1;
}
