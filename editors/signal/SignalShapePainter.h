#pragma once
// The five shapes of the signal editors (lines, points, peaks, zero-peaks, envelope), drawn once for
// both orientations and both editors. Close up every sample is drawn by itself; further out each pixel
// column along the domain shows the minimum, maximum and mean of the samples under it, which the
// editor's zoom-cache look-up supplies. The wave editor draws one channel over the whole view, the
// multiwave editor one wave into one band; SignalPass says which, with the few rules in which the two
// differ.
#include "framework/SolidShapeWriter.h"
#include "framework/StridedSamples.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>

class PictureFootprint;
class VopaEditor;

struct SignalPass;

/** The shapes, numbered as the editors' shape field holds them. */
namespace SignalShapes
{
enum : int
{
    lines = 0,
    points = 1,
    peaks = 2,
    zeroPeaks = 3,
    envelope = 4
};
} // namespace SignalShapes

/** What the painter asks of the editor it draws for. */
class SignalShapeHost
{
public:
    virtual ~SignalShapeHost() = default;

    /** The view drawn into, whose orientation-aware helpers place the marks. */
    virtual VopaEditor& shapeView() = 0;

    /** P: the domain pixel of a (fractional) sample index. */
    virtual int shapeDomainPixel (double index) = 0;
    /** I: the fractional sample index at a domain pixel. */
    virtual double shapeIndexAtPixel (double pixel) = 0;
    /** V: the value pixel of a value. */
    virtual int shapeValuePixel (const SignalPass& pass, double value) = 0;
    /** The minimum, maximum and mean of n samples from start, in a column of samplesPerPixel samples. */
    virtual void shapeLookUp (const SignalPass& pass, double samplesPerPixel, int start, int n, double* min,
                              double* max, double* mean) = 0;
};

/** One pass: one channel or wave of one object, drawn into a graphics context. */
struct SignalPass
{
    SignalShapeHost* host = nullptr;
    void* object = nullptr;
    /** The wave drawn (multiwave), or the channel. */
    int wave = 0;
    StridedSamples samples;

    bool vertical = false;
    int width = 0, height = 0;

    /** The value scale: its low end and range, and the band across the value axis it spans. */
    double low = -1.0, range = 2.0;
    int bandOffset = 0, bandSize = 0;

    juce::Colour line, meanFill, meanOutline;
    int thickness = 1;
    /** The mean band is wanted: means are on and the value scale spans 0. */
    bool meanFlag = false;
    /** The multiwave editor's rules (single-precision ratios, no alignment, its thresholds). */
    bool multiwave = false;

    /** The image g draws into, untransformed, when the view knows it: crowded columns, hundreds of
        thin shapes a picture, are then written into its pixels (SolidShapeWriter, the same pixels a
        Graphics fill gives), and the footprint, when given, is marked where they were written. */
    juce::Image* picture = nullptr;
    PictureFootprint* footprint = nullptr;

    /** E: the view's extent along the domain. */
    int extent() const { return vertical ? height : width; }
};

class SignalShapePainter
{
public:
    SignalShapePainter (juce::Graphics& g, const SignalPass& pass);

    /** The shape by its number (SignalShapes): lines for any other. */
    void draw (int shape);
    void drawLines();
    void drawEnvelope();
    void drawPoints();
    void drawPeaks();
    void drawZeroPeaks();

private:
    enum class Shape
    {
        points,
        peaks,
        zeroPeaks
    };

    /** The pass set-up of lines and envelope: false when nothing of the curve can be drawn. */
    bool setUpCurve();
    /** The first sample of pixel column x along the domain: the first whose pixel is x or more. */
    long long columnStart (int x);
    void curveColumns (bool envelope);
    /** The join state from the column before the first drawn. */
    void seedColumn (double min, double max, double mean);
    void linesColumn (int x, double min, double max, double mean, bool thin, bool meanBand);
    void envelopeColumn (int x, double max);
    void drawMarks (Shape shape);
    void markSample (Shape shape, long long i, double q);
    void markColumn (Shape shape, int c, double min, double max);

    int P (double index) { return pass.host->shapeDomainPixel (index); }
    double I (double pixel) { return pass.host->shapeIndexAtPixel (pixel); }
    int V (double value) { return pass.host->shapeValuePixel (pass, value); }
    void lookUp (double samplesPerPixel, int start, int n, double* min, double* max, double* mean)
    {
        pass.host->shapeLookUp (pass, samplesPerPixel, start, n, min, max, mean);
    }
    /** The value pixel nearer the high end of the scale (above when horizontal, right when vertical). */
    int towardHigh (int a, int b) const { return pass.vertical ? juce::jmax (a, b) : juce::jmin (a, b); }
    int towardLow (int a, int b) const { return pass.vertical ? juce::jmin (a, b) : juce::jmax (a, b); }

    // Marks in the view's axes: a domain pixel and a value pixel each.
    juce::Point<float> point (float d, float v);
    /** A line of the given width between two points (JUCE centres it on them). */
    void line (float d0, float v0, float d1, float v1, float width = 1.0f);
    /** Domain pixels d .. d + dLength by value pixels v .. v + vLength; nothing when either is not positive. */
    void fillSpan (int d, int dLength, int v, int vLength);
    static juce::Path quad (juce::Point<float> a, juce::Point<float> b, juce::Point<float> c, juce::Point<float> d);
    /** A filled circle of the given diameter whose box starts half (truncated) a diameter before the point. */
    void dot (float d, float v, int diameter);
    // The thin marks of crowded columns, written into the picture where the pass has one, else drawn
    // through g: a quadrilateral, a line a pixel wide and a line along the value axis.
    void fillQuad (juce::Point<float> a, juce::Point<float> b, juce::Point<float> c, juce::Point<float> d);
    void thinLine (float d0, float v0, float d1, float v1);
    void lineAlongValue (int domainPix, int fromValuePix, int toValuePix);
    /** Marks the footprint where the writer wrote within bounds. */
    void markWritten (juce::Rectangle<float> bounds);

    /** g's colour. A line or dot that covers the whole clip in an opaque colour leaves nothing for the
        lines and dots after it in that colour to change, so they are passed over until the colour is
        set again: the thickest lines then cost one mark, not one a sample. */
    void setColour (juce::Colour colour);

    juce::Graphics& g;
    VopaEditor& view;
    const SignalPass& pass;
    bool opaque = false, covered = false;
    /** Into the pass's picture, while crowded columns are drawn; and g's drawable areas for shapes and
        for lines a pixel wide, within which a shape is written as it is (ClippedPainting's rule). */
    std::optional<SolidShapeWriter> writer;
    juce::Rectangle<double> drawable, drawableForLines;

    // Set up by setUpCurve.
    double first = 0.0, last = 0.0, ratio = 0.0, start = 0.0;

    // The join state of a column pass.
    bool joined = false;
    int maxPx = 0, minPx = 0, top = 0, bottom = 0;
    int meanPx = 0, negPx = 0, meanTop = 0, meanBottom = 0;
};
