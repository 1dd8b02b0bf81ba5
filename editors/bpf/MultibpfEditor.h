#pragma once
// The view of the "multibpf" interface: one object that holds several break-point functions over one
// point count (every function has a point at each index, with its own time and value), read and
// written only through its multibpf record. The shown functions lie side by side in bands across the
// value axis ("juxtaposed", one band each) or all over the whole view ("superposed"), each in a colour
// of the colour mode and drawn in one of six shapes. Edits act on the foremost function; the selection
// is one list of point indices, marked in every function. A command double click on a band opens an
// ordinary editor on that function inside the view, with a bar above it that closes it.
//
// Sources: MultibpfEditor.cpp (construction, settings, bands, measures, changes, configuration),
// MultibpfEditorEditing.cpp (hit test, selection, adding and moving points, their previews),
// MultibpfEditorKeys.cpp (keys, deletion, the host's edit lists, the inner editor),
// MultibpfEditorDrawing.cpp (paint, bands and their frames, colours, names, the value-ruler strip),
// MultibpfEditorShapes.cpp (the shapes' renderers, by index and walked).
#include "chrome/InnerEditorHolder.h"
#include "editors/bpf/BreakPointEditor.h"
#include "editors/bpf/FunctionBins.h"
#include "editors/bpf/KeptBandPictures.h"
#include "editors/bpf/MultibpfGuiInterface.h"
#include "editors/bpf/SegmentBatch.h"
#include "framework/ColourModes.h"
#include "framework/FarEdgePixel.h"
#include "framework/PixelConversion.h"
#include "framework/PointSelection.h"
#include "framework/ShownChannels.h"
#include "framework/SolidShapeWriter.h"

#include <optional>
#include <vector>

class MultibpfEditor : public BreakPointEditor
{
public:
    /** The pixels the dots of the diameter drawn offset pixels up and left of the points from
        from to to may touch. */
    static juce::Rectangle<int> dotPixels (juce::Point<int> from, juce::Point<int> to, double diameter, int offset);

    MultibpfEditor (void* object, void* client, _vopa_guiInterfaceMultibpf* record, VopaContainer* container,
                    VopaEditorListener* listener);
    ~MultibpfEditor() override;

    /** Whether an opaque "bpf" or "lines" pass into a band's picture holds its dots and joints back
        until something else draws, leaving out those its strokes fill over (on unless turned off, as
        a drawing to compare with does). */
    void setDotsHeldBack (bool held) { dotsHeldBack = held; }

    using BreakPointEditor::getSelection;
    using BreakPointEditor::objectChanged;
    using BreakPointEditor::setSelection;
    using VopaEditor::init_v_range;
    using VopaEditor::initOriginalLength;

    enum Shape : int
    {
        shapeBpf = 0,
        shapeLines = 1,
        shapePeaks = 2,
        shapeSteps = 3,
        shapeEnvelope = 4,
        shapeEnvelopeBpf = 5
    };

    enum Layout : int
    {
        juxtaposed = 0,
        superposed = 1
    };

    /** One function's band: where it lies across the value axis and the values it spans. Along the
        domain axis every band covers the whole view. */
    struct Band
    {
        int function = -1;
        /** Its place among the shown functions, -1 when it is not shown. */
        int position = -1;
        /** First pixel and extent along the value axis. */
        int start = 0, size = 0;
        /** The value at the band's low edge and the span of values over it (never 0). */
        double valueMin = 0.0, valueRange = 1.0;
        bool vertical = false;

        /** pixel, with what it asks of the band worked out once: for a walk over many values. */
        struct ValuePixels
        {
            double valueMin, size, range, base;
            bool vertical;
            int operator() (double v) const
            {
                const double offset = (v - valueMin) * size / range;
                return PixelConversion::toPixel ((vertical ? base + offset : base - offset) + 0.5);
            }
        };
        ValuePixels valuePixels() const
        {
            return { valueMin, (double) size, PixelConversion::usableRange (valueRange),
                     (double) (vertical ? start : start + size), vertical };
        }
        /** The pixel of a value along the value axis: values grow upwards (rightwards when vertical). */
        int pixel (double v) const { return valuePixels() (v); }
        /** The value at a pixel along the value axis. */
        double valueAt (int pixel) const;
        /** The values a move of the given pixels along the value axis spans (see valueDistance). */
        double distance (int pixels) const;
        /** Where a value that is not finite stands. */
        int middle() const { return start + size / 2; }
        /** screenPoint in the band's orientation (the view's, when it was laid out), without asking the
            container: a crowded band asks it for every point. */
        juce::Point<int> screenPoint (int domainPix, int valuePix) const
        {
            return vertical ? juce::Point<int> (valuePix, domainPix) : juce::Point<int> (domainPix, valuePix);
        }
    };

    //==============================================================================================
    // Fields.

    /** The background brightened and darkened by 0.2, for the value-ruler strip. */
    juce::Colour infoBackgroundBrighter, infoBackgroundDarker;
    /** The mark of the value 0 in the value-ruler strip. */
    juce::Colour zeroMarkColour;
    /** The function names' and the strip's labels' font; its style follows setFontStyle. */
    juce::Font namesFont { 10.0f, juce::Font::italic };
    /** The readouts' and the non-finite marks' font. */
    juce::Font coordinatesFont { 10.0f, juce::Font::italic };
    /** Not owned. */
    _vopa_guiInterfaceMultibpf* multibpfInterface = nullptr;
    // The selection (shared by all functions) and the move of points, inside the band, are the
    // base's.
    float pointSize = 5.0f;
    int shape = shapeBpf;
    /** The colour mode (ColourModes::Mode); the base's colorMode texts are not used here. */
    int colorModeIndex = ColourModes::fgcolor;
    int functionLayout = juxtaposed;
    /** The shown functions and their order. */
    ShownChannels shown;
    bool drawNames = false;
    /** The editor opened on one function, with its bar. */
    InnerEditorHolder inner { *this };

    //==============================================================================================
    // juce::Component.

    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

    //==============================================================================================
    // VopaEditor.

    _vopa_guiInterface* getInterface() override;
    void replaceInnerEditor (juce::Component* oldEditor, juce::Component* replacement) override;
    void replaceObject (void* newObject, _vopa_guiInterface* record) override;
    void objectChanged (VopaTypes::change_type change) override;
    /** Fills again the kept bins over the rows, and asks the ranges again. */
    void rowsWritten (int first, int last) override;
    /** Its writes refilled or forgot what the view keeps as it made them: nothing is read again, and
        a picture drawn since shows them unless the measures that follow move the bounds. */
    void ownChangeHeard (VopaTypes::change_type change, int first, int last) override;
    /** The picture alone depends on the size: what the view keeps of its object stays. */
    void sizeChanged() override;
    juce::String getConfigAsString() override;
    void drawInfoBackground (juce::Graphics& g) override;
    void paintEditorForeground (juce::Graphics& g, void* objectToPaint) override;
    void paintEditorBackground (juce::Graphics& g) override;
    void backgroundColorChanged() override;
    void foregroundColorChanged() override;
    void setColorMode (juce::StringArray modes) override;
    juce::StringArray getColorMode() override;
    void setViewLayout (juce::String layout) override;
    juce::String getViewLayout() override;
    void setViewForemost (int function) override;
    void setViewAutoBounds (VopaTypes::autobounds_mode mode) override;
    bool setShape (juce::String name) override;
    juce::String getShape() override;
    void setDrawNames (bool draw) override;
    bool getDrawNames() override;
    void setVisibleIndexes (bool all, juce::Array<int> indexes) override;
    juce::Array<int> getVisibleIndexes() override;
    void deleteViewSelection() override;
    void setFontStyle (juce::Font::FontStyleFlags style) override;
    void setViewValues (int count, EditorAtom* atoms) override;
    void addViewValues (int count, EditorAtom* atoms) override;
    void deleteViewValues (int count, EditorAtom* atoms) override;
    void addToLocation (int x, int y, bool shift) override;
    bool clickOnData (int x, int y) override;
    void startDragging (int x, int y, int dx, int dy, bool shift, bool alt) override;
    void dragSelection (int x, int y, int dx, int dy, bool shift, bool alt) override;
    void endMovingSelection() override;
    void doubleClick (int x, int y, bool command, bool shift) override;
    void closeInnerEditor() override;
    VopaEditor* getInnerEditor() override;
    void initOriginalLength (bool lock, void* objectToMeasure, double* length, double* domainStart) override;
    void init_v_range (bool lock, void* objectToMeasure, double* min, double* max) override;

    //==============================================================================================
    // Record and model (MultibpfEditor.cpp).

    /** The number of functions and of points of the editor's object; 0 without the record's word. */
    int getFunctionCount();
    int getPointCount();
    /** The number of shown functions. */
    int getShownCount();
    /** The band of a function and its value scale, in whole pixels (the layout of editing). */
    Band getBpfBounds (int function);
    void getBpfBounds (void* objectToMeasure, int function, double* valueMin, double* valueRange, int* bandStart,
                       int* bandSize);
    juce::String getVisibleIndexesAsString();
    /** The colour mode from the configuration's default, "fgcolor". */
    void init_color_mode();

    //==============================================================================================
    // Pointer editing and selection (MultibpfEditorEditing.cpp).

    /** The function of the band under a point (juxtaposed only), -1 for none. */
    int getFunctionAtPoint (int x, int y);
    /** The point of a function under (x, y), -1 for none; in the superposed layout (or for a function
        below 0) the first shown function with one, written to hitFunction. */
    int multibpfGetPointAt (void* objectToRead, int function, int x, int y, int* hitFunction, double* time,
                            double* value);
    bool bpfIsSelected (int index);
    /** Empty when no foremost function is there. */
    void updateSelectionRect() override;
    /** Replaces the selection by the points of the function inside the selected time range. */
    void bpfSelectInRange (int function, double start, double end);
    void bpfGetMinMaxValuePixInSelection (float* max, float* min);
    void bpfSelectionGetMinXDistance (float* forward, float* backward);
    void bpfClipMovingDeltaXY (int dx, int dy);
    /** Writes the selected points of a function displaced by screen pixels; called with the record
        locked. Answers their report, sent once the lock is given back: a patch that writes the object
        as it hears it writes nothing the view takes for its own. */
    std::vector<EditorAtom> bpfMoveSelection (int function, int dx, int dy);
    /** Nothing while no foremost function is there. */
    void updateLengthAndZoomToKeepDomain() override;

    void drawBpfViewSelection (juce::Graphics& g, void* objectToPaint, bool points);
    void drawStepsViewSelection (juce::Graphics& g, void* objectToPaint);
    void drawPeeksViewSelection (juce::Graphics& g, void* objectToPaint);
    juce::String getDraggingCoordinatesString();

    //==============================================================================================
    // Keys, host edits and the inner editor (MultibpfEditorKeys.cpp).

    void moveSelectionToUp (bool shift);
    void moveSelectionToDown (bool shift);
    void changeSelectionToLeft (bool shift);
    void changeSelectionToRight (bool shift);
    void openEditorForBpf (int function);

    //==============================================================================================
    // Drawing (MultibpfEditorDrawing.cpp, MultibpfEditorShapes.cpp).

    juce::Colour getBpfColor (void* objectToPaint, int function);
    /** The bands of the shown functions as drawn (fractional band sizes), for one shape. */
    void drawMultiBpfView (juce::Graphics& g, void* objectToPaint, bool points);
    void drawMultiEnvelopeView (juce::Graphics& g, void* objectToPaint, bool points);
    void drawMultiPeeksView (juce::Graphics& g, void* objectToPaint);
    void drawMultiStepsView (juce::Graphics& g, void* objectToPaint);
    /** One band: its frame, zero line and name, and its function in the shape. */
    void drawBpfView (juce::Graphics& g, void* objectToPaint, int function, int position, int start, int size,
                      bool points);
    void drawEnvelopeView (juce::Graphics& g, void* objectToPaint, int function, int position, int start, int size,
                           bool points);
    void drawPeeksView (juce::Graphics& g, void* objectToPaint, int function, int position, int start, int size);
    void drawStepsView (juce::Graphics& g, void* objectToPaint, int function, int position, int start, int size);
    void drawBpfNames (juce::Graphics& g, void* objectToPaint, int function, juce::Colour colour, int start, int size);
    /** One band of the value-ruler strip. */
    void drawSingleViewInfoBackground (juce::Graphics& g, juce::Font font, int function, int position, int start,
                                       int size, juce::String minText, int minWidth, juce::String maxText, int maxWidth,
                                       int fontHeight);

    void drawPeeksViewAsVector (juce::Graphics& g, void* objectToPaint, const Band& band);
    void drawPeeksViewAsPointList (juce::Graphics& g, void* objectToPaint, const Band& band);
    void drawStepsViewAsVector (juce::Graphics& g, void* objectToPaint, const Band& band);
    void drawStepsViewAsPointList (juce::Graphics& g, void* objectToPaint, const Band& band);
    void drawBpfViewAsVector (juce::Graphics& g, void* objectToPaint, const Band& band, bool points);
    void drawBpfViewAsPointList (juce::Graphics& g, void* objectToPaint, const Band& band, bool points);
    void drawEnvelopeViewAsVector (juce::Graphics& g, void* objectToPaint, const Band& band, bool points);
    void drawEnvelopeViewAsPointList (juce::Graphics& g, void* objectToPaint, const Band& band, bool points);
    /** The column reducers: one line across the value axis at a pixel column for a run of points
        that fall into it, over the smallest and largest of their values. */
    void drawPeeksViewForIntervalAsVector (juce::Graphics& g, void* objectToPaint, const Band& band, double min,
                                           double max, int column);
    void drawStepViewForIntervalAsVector (juce::Graphics& g, void* objectToPaint, const Band& band, double min,
                                          double max, int column);
    void drawBpfViewForIntervalAsVector (juce::Graphics& g, void* objectToPaint, const Band& band, double min,
                                         double max, int column);
    void drawBpfStep (juce::Graphics& g, const Band& band, bool selected, double time, double value, double nextTime,
                      double nextValue);
    void drawBpfPoint (juce::Graphics& g, const Band& band, bool points, int index, bool selected, double time,
                       double value, double nextTime, double nextValue);
    /** A bin's box in the band (domain, then value pixels), its low corner drawn on a far edge. */
    struct BinBox
    {
        int dLow, qLow, dHigh, qHigh;
    };
    /** Once the batch is reduced, with joints of even thickness: where the strokes of the points from
        to to (the first at ti, vi, the rest read from kept or the record, at most a finest bin's and
        the point before) lie within what the batch covers, draws the joints that drawing them one by
        one would draw, the segments' pixels past the box, and answers true; false, with nothing drawn,
        where they do not or two points in a row share a pixel column. */
    bool drawJointsApartFromStrokes (juce::Graphics& g, const Band& band, void* target, const FunctionBins* kept,
                                     double ti, double vi, int from, int to, BinBox box);
    void drawEnvelopeForPoint (juce::Graphics& g, const Band& band, bool selected, double time, double value,
                               double nextTime, double nextValue);
    void drawNanOrInfText (juce::Graphics& g, double value, int x, int y, bool vertical);

protected:
    /** The points of the foremost function. */
    int editedPointCount() override;
    double editedPointTime (int index) override;
    /** A change moves the rows of every function alike: the first function's time, whichever is
        foremost, so that a change of the foremost function leaves the check alone. */
    double selectedPointTime (int index) override;
    void selectPointsInTimeRange() override;
    /** Along the inner editor too. */
    void refreshSelection() override;

private:
    // Record access that tolerates a missing word; a read that writes nothing leaves NaN.
    void readPoint (void* target, int function, int index, double& time, double& value);
    void* firstPoint (void* target, int function, double& time, double& value);
    void* nextPoint (void* target, int function, void* handle, double& time, double& value);
    bool isVectorRecord();
    int functionCountOf (void* target);
    int pointCountOf (void* target);

    /** The value scale of a band: the function's own range with automatic bounds, else the view's. */
    void bandScale (void* target, int function, double& valueMin, double& valueRange);
    /** The record's value range of a function, left as it was when the function has none; the
        object's are kept until it changes. */
    void functionValueRange (void* target, int function, double& min, double& max);

    // What the view keeps of its object across renders, each function's: the value range the record
    // gives and the bins of its points. A pass over every point for each, so every render asking
    // again cost as much as the points it reads. Forgotten when points come or go or the object
    // changes unseen; values written in place fill the bins over their rows again.
    struct KeptRange
    {
        bool known = false;
        double min = 0.0, max = 0.0;
    };
    std::vector<KeptRange> keptRanges;
    std::vector<FunctionBins> keptBins;
    void forgetKeptData();
    /** After values of a function (every one for -1) were written in place in points first to last. */
    void refillKeptData (int function, int first, int last);
    /** After values of a function were written in place in the points listed, in any order. */
    void refillKeptData (int function, std::vector<int> written);
    /** The object's bins of a function, built on first use; null for another object, a record read by
        walking, or a drawing that shows too few of the function's points to build them for. */
    const FunctionBins* binsOf (void* target, int function, int visiblePoints);
    /** Every function's bins are built by the measure of the values, which reads every point anyway. */
    const FunctionBins* builtBinsOf (void* target, int function);
    /** What the drawing of every juxtaposed band reads besides its function and its band. */
    KeptBandPictures::Look bandsLook (void* target, int shape, int bands, juce::Rectangle<int> bandArea);
    /** What the drawing of a function's band reads of its own. */
    KeptBandPictures::BandLook bandLook (void* target, int function, int start, int size);
    /** What a change of the object asks once the kept data has followed it. */
    void followChange (VopaTypes::change_type change);
    /** After the object changed: the shown list and the foremost function name functions it has. */
    void recheckFunctions();
    bool isForemostValid();
    void moveForemostBy (int step);
    /** Moves the selection by whole pixels along the domain axis, one key step. */
    void moveSelectionAlongDomain (int pixels);
    void moveSelectionAlongValue (bool up, bool shift);
    /** Calls visit(band, index, domain pixel, value pixel) for each selected point of each shown
        function where the move in progress puts it: along the domain axis in every band, along the
        value axis only in the foremost function's. */
    using MovedMarkVisitor = std::function<void (const Band& band, int index, int domainPix, int valuePix)>;
    void forEachMovedMark (void* objectToPaint, const MovedMarkVisitor& visit);
    /** A function's new time and value for a point displaced by whole pixels in its band. */
    void movedCoordinates (const Band& band, double time, double value, int domainDelta, int valueDelta,
                           double& newTime, double& newValue);

    // Drawing helpers (MultibpfEditorDrawing.cpp, MultibpfEditorShapes.cpp).
    /** The colour of the function being drawn, to which a highlight returns. */
    juce::Colour functionColour;
    /** The pixels of the band being drawn, for its marks and segments: a point a pixel column asks for
        them often enough that the mapping's look-ups would cost more than reading the point. */
    AxisPixels bandPixels;
    /** The pictures of the juxtaposed bands, kept across renders: a write draws again only the bands
        of the functions it changed. */
    KeptBandPictures keptBands;
    /** While a band is drawn into its kept picture through a fresh Graphics, that picture; null otherwise. */
    juce::Image* bandPicture = nullptr;
    /** While a "bpf" or "lines" pass draws into bandPicture in the function's colour, what writes its
        dots and joints straight into the picture; none otherwise. */
    std::optional<SolidShapeWriter> dotWriter;
    SolidShapeWriter::KeptShapes dotShapes;
    /** The dots and joints of an opaque pass with a batch open, written only when something else is
        to be drawn or the batch filled: the batch's opaque runs replace their pixels, so one whose
        pixels the runs hold by then (most of those drawn before the batch was reduced) is not
        written. Those left are written in their order, nothing drawn between, so the bytes are the
        same. */
    struct PendingDot
    {
        juce::Rectangle<float> box;
        juce::Point<int> at;
        double diameter;
        int offset;
    };
    std::vector<PendingDot> pendingDots;
    /** The end of the segment drawBpfPoint drew last in the pass, point index (none: -1), where the
        next one starts. */
    struct SegmentEnd
    {
        int index;
        double time, value;
        juce::Point<int> point;
    };
    SegmentEnd segmentEnd { -1, 0.0, 0.0, {} };
    /** Writes the pending dots the batch's runs do not hold, before anything else draws. */
    void writePendingDots();
    bool dotsHeldBack = true;
    juce::Rectangle<double> dotArea;
    juce::Rectangle<int> dotClip;
    /** While a "bpf" or "lines" pass gathers its segments, the batch; null otherwise. */
    SegmentBatch batch;
    SegmentBatch* segmentBatch = nullptr;
    /** The far edges on screen of the band being drawn, as FarEdgePixel takes them: the view's along
        the domain axis, the band's own along the value axis. */
    juce::Point<int> bandEdges;
    /** Where a point's mark is drawn: on a far edge of the band, on its last pixel inside. */
    juce::Point<int> drawnInBand (juce::Point<int> p) const { return FarEdgePixel::drawnPoint (p, bandEdges.x, bandEdges.y); }
    /** A segment between two screen points, moved inside where it lies along a far edge of the band:
        into the batch while one is open, else drawn. */
    void drawSegment (juce::Graphics& g, juce::Point<int> a, juce::Point<int> b, int thickness);
    /** Fills the gathered segments in the function's colour and closes the batch. */
    void fillSegmentBatch (juce::Graphics& g);
    enum class BandRenderer
    {
        bpf,
        envelope,
        peaks,
        steps
    };
    void drawBands (juce::Graphics& g, void* objectToPaint, BandRenderer renderer, bool points);
    void drawBand (juce::Graphics& g, void* objectToPaint, BandRenderer renderer, bool points, int function,
                   int position, int start, int size);
    Band drawingBand (void* objectToPaint, int function, int position, int start, int size);
    /** The first and last index of the points drawn by index: the visible ones and one on each side. */
    void getVisibleInterval (void* objectToPaint, int function, int& first, int& last);
    bool isSelectedIn (void* objectToPaint, int index);
    bool isDense (int pointsAlongView);
    /** The mark of one point of "bpf", "lines" or an envelope drawn with a line thickness: the mark of
        a value that is not finite (with a joint there when jointAtNonFinite), the dot and ring, or
        without dots a joint, from the thickness jointFrom on. Given mapped, the point's place on
        screen, worked out already. */
    void drawBpfMark (juce::Graphics& g, const Band& band, bool points, bool selected, double time, double value,
                      int thickness, int jointFrom, bool jointAtNonFinite, const juce::Point<int>* mapped = nullptr);
    /** The diameter of a point's dot: pointSize, growing with the line's thickness. */
    double dotDiameter (int thickness) const;
    /** A point's dot or joint: through the dot writer where there is one and the dot lies in the
        drawable area, else through g. */
    void drawDotMark (juce::Graphics& g, juce::Point<int> at, double diameter, int offset);
    /** Opens the dot writer when the pass draws into its band's picture, in g's colour, the function's. */
    void openDotWriter (const juce::Graphics& g);
    /** Whether drawing a dot at p would change nothing: it lies wholly outside the band's picture the
        dot writer writes into, or the opaque strokes of the batch open fill it over whole (see
        SegmentBatch::coversPixels). */
    bool marksNothing (juce::Point<int> p, double diameter, int offset) const;
    /** The mark of a value that is not finite beside the band's middle, at a domain pixel, away pixels
        further from the middle. */
    void drawNonFiniteMarkAt (juce::Graphics& g, const Band& band, double value, int domainPixel, int away);
    /** One bar from the zero line to the value with its highlight, or the mark of one not finite. */
    void drawPeak (juce::Graphics& g, const Band& band, bool selected, double time, double value);
    /** A block from the zero line to the value (the middle for one not finite, with its mark) between
        two domain pixels: filled when wider than lineUpTo pixels, its highlight one pixel larger all
        round; else a line at the first. */
    void drawStepBlock (juce::Graphics& g, const Band& band, bool selected, int a, int b, double value, int lineUpTo);
    /** The start of a walked drawing: the point before the first visible one. */
    struct Walk
    {
        void* start = nullptr;
        double time = 0.0, value = 0.0;
        int index = 0;
    };
    Walk findWalkStart (void* objectToPaint, int function);
    /** The points the density test counts for a walked drawing. */
    int walkedPointsForDensity (void* objectToPaint, int function, const Walk& walk);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultibpfEditor)
};

/** The factory through which the container makes a view of a "multibpf" record; the caller owns it. */
MultibpfEditor* createMultibpfEditor (void* object, void* client, _vopa_guiInterfaceMultibpf* record,
                                      VopaContainer* container, VopaEditorListener* listener);
