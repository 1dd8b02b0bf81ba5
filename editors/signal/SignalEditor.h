#pragma once
// What the two signal editors share: one range of selected sample indexes with its paste cursor, the
// selection drag, drawing straight lines into the data with the mouse, the editing letters, the
// arrow-key read-out and its timer, the zoom cache, and the composition of the view from its cached
// pictures and the overlays drawn at every paint. WaveEditor shows one channel, MultiwaveEditor all
// waves of an object; each supplies its record calls, its index-to-pixel mapping and its reports.
#include "editors/signal/SignalShapePainter.h"
#include "framework/CallbackTimer.h"
#include "framework/MinMaxZoomCache.h"
#include "framework/VopaEditor.h"

#include <functional>
#include <memory>
#include <vector>

class SignalEditor : public VopaEditor, public SignalShapeHost
{
public:
    SignalEditor (void* object, void* client, VopaContainer* container, VopaEditorListener* listener,
                  MinMaxZoomCache::Arithmetic cacheArithmetic);
    ~SignalEditor() override;

    using VopaEditor::getSelection;
    using VopaEditor::init_v_range;
    using VopaEditor::initOriginalLength;
    using VopaEditor::objectChanged;
    using VopaEditor::setSelection;
    using VopaEditor::setViewBounds;

    /** The shapes, in the order of their words. */
    enum Shape : int
    {
        shapeLines = SignalShapes::lines,
        shapePoints = SignalShapes::points,
        shapePeaks = SignalShapes::peaks,
        shapeZeroPeaks = SignalShapes::zeroPeaks,
        shapeEnvelope = SignalShapes::envelope
    };

    /** 1/44.1 rounded to single precision: milliseconds per sample at 44.1 kHz. */
    static constexpr double defaultStep = 0.022675737738609314;

    //==============================================================================================
    // Fields.

    juce::Colour bevelLightColour, bevelDarkColour, zeroAxisColour;
    /** The read-out texts drawn over the view. */
    juce::Font labelFont { 10.0f, juce::Font::italic };
    /** Means are computed (cache) and drawn (lines) only while set. */
    bool drawMean = true;
    /** The value range is a stand-by range, replaced rather than widened by the next change. */
    bool provisionalRange = true;
    /** The first and last selected sample; empty when equal (-1, -1 after a deselection). */
    int selectionStart = -1, selectionEnd = -1;
    int lastDragExtent = -1;
    int dragEdge = 4;
    bool extendingSelection = false;
    /** Set by an arrow-key change of the selection, cleared by the timer: the read-out shows. */
    bool arrowKeysActive = false;
    std::unique_ptr<CallbackTimer> arrowKeysTimer;
    int shape = shapeLines;
    /** The previous point of a mouse drawing. */
    int lastDrawX = 0, lastDrawY = 0;
    /** The pointer read-out follows the mouse. */
    bool changingPosition = false;
    int positionX = -1, positionY = -1;
    /** Where the paste cursor shows while the selection is empty; negative: nowhere. */
    int pasteCursorIndex = -1;
    MinMaxZoomCache zoomCache;

    //==============================================================================================
    // Shared overrides.

    juce::Array<int> getSelection() override;
    void setSelection (juce::Array<int> indexes, bool asRanges) override;
    bool selectionAsRange() override { return true; }
    void setSelectionBounds (double start, double duration) override;
    void editorDeselectAll() override;
    void editorSelectAll() override;
    void hidePasteCursor() override;

    void addToLocation (int x, int y, bool shift) override;
    void startDragging (int x, int y, int dx, int dy, bool extend, bool alt) override;
    void setSelectionRect (int x, int y, int dx, int dy) override;
    void endSelecting() override;
    void endSelectingRegion() override;
    bool isChangingPosition() override { return changingPosition; }
    bool changePosition (int x, int y, bool on) override;

    void setStep (double newStep) override;
    void setOffset (double newOffset) override;
    void setDrawMean (bool draw) override { drawMean = draw; }
    bool getDrawMean() override { return drawMean; }
    juce::String getShape() override;

    void resized() override;
    bool keyPressed (const juce::KeyPress& key) override;
    bool keyStateChanged (bool) override { return false; }
    VopaEditor& shapeView() override { return *this; }
    void paint (juce::Graphics& g) override;

    //==============================================================================================
    // Shared operations.

    /** "%.7g - %.7g": the time and value of the last drawn point, or of the pointer. */
    juce::String getDrawingValueString();
    juce::String getMovingCoordinatesString();
    void arrowKeysTimerCallback();
    /** Keeps the last sample where it was on the screen after a paste changed the data's length. */
    void updateLengthAndZoomToKeepDomain();
    /** The sample count of the data the editor shows. */
    int getSampleCount() { return sampleCountOf (object); }
    /** The record's sample count of an object (the editor's own or one of its buffers). */
    virtual int sampleCountOf (void* objectToMeasure) = 0;
    /** The domain length of an object's samples, from the offset; hMin is 0. */
    void initOriginalLength (bool lock, void* objectToMeasure, double* length, double* hMin) override;

protected:
    /** The domain pixel of a (fractional) sample index. */
    virtual int indexToPixel (double index) = 0;
    /** Paint's rebuild of the zoom cache, with the record's lock. */
    virtual void rebuildCacheForPaint() = 0;
    /** The rebuild after the view's size changed, with the record's lock. */
    virtual void rebuildCacheForSize() = 0;
    /** The rebuild when a look-up finds the cache stale: drawing already holds the record's lock. */
    virtual void rebuildCacheForLookUp() = 0;
    /** Lays out what the view holds besides its data, before the cache follows a new size. */
    virtual void layOutChildren() {}
    /** Whether paint lays the opacity picture under the data. */
    virtual bool paintsOpacityPicture() { return true; }
    /** Reports the edit of samples from..to on the outlet. */
    virtual void reportEdit (int from, int to) = 0;
    /** An arrow key, with n the pixels it moves by (5 with shift, else 1). */
    virtual void arrowKeyPressed (int keyCode, const juce::ModifierKeys& mods, int n) = 0;

    /** The sample index under a domain pixel, truncated toward zero. */
    int indexUnder (double pixel);
    /** A point's coordinate along the domain axis. */
    int domainCoordinate (int x, int y) { return axisDelta (x, y).x; }
    /** The value n pixels away from the value 0 along the value axis, toward larger values. */
    double valueOfPixels (int n);
    /** The selection as indexes a record may take: false when it is empty or lies outside the data. */
    bool selectionWithinData (int& from, int& to);
    /** One drawing step: from the last drawn point to (x, y), as a sample range and its two values,
        each value given by valueAt(x, y). False when there is nothing to write. */
    bool drawingSegment (int x, int y, int size, const std::function<double (int, int)>& valueAt, int& from, int& to,
                         double& firstValue, double& secondValue);
    /** Sends "set" and the atoms on the container's listener. */
    void sendSetReport (juce::Array<int> values);
    void stopArrowKeysTimer();
    void startArrowKeysTimer();
    /** After an arrow key: the read-out shows, the view is refreshed, the timer starts. */
    void showArrowKeysReadout (bool markDirty);
    /** The colours derived from the background (bevels, zero axis) and the contrasting colour. */
    void updateBackgroundDerivedColours (juce::Colour bevelBase);
    /** A shape word: its number, or -1 for a word that names none. */
    static int shapeFromWord (const juce::String& word);
    /** Redraws the innermost editor's container. */
    void refreshInnermost();

    /** Rebuilds the whole zoom cache from the channels that read() hands out (returning the sample
        count); release() ends the reads; afterBuild() runs with the record still read. With
        `valuesKept` (only the view's width changed since the last build) the cache is filled from
        the blocks it kept, where it has them. */
    void buildZoomCache (bool lock, const std::function<int (std::vector<StridedSamples>&)>& read,
                         const std::function<void()>& release, const std::function<void()>& afterBuild = {},
                         bool valuesKept = false);
    /** Refills the zoom cache's bins over samples first..last from the channels read() hands out, the
        record locked: false, with nothing done, when the cache cannot follow (build it then). */
    bool refillZoomCache (const std::function<int (std::vector<StridedSamples>&)>& read,
                          const std::function<void()>& release, int first, int last);
    /** After a refill: the picture is drawn again and the bounds measured, each cached channel's
        extremes taken from its finest bins (binExtremes) rather than read. */
    void measureFromRefilledBins();
    /** While measureFromRefilledBins measures the view's own object: a cached channel's extremes from
        its finest bins; false when they must be read. */
    bool binExtremes (void* objectToMeasure, int channel, double& low, double& high) const;
    /** The look-up of one pixel column of channel `channel` of an object: from the cache for the
        editor's own object when the column spans a finest bin, else read directly. */
    void lookUpColumn (void* objectToRead, int channel, double samplesPerPixel, const StridedSamples& samples,
                       int start, int n, double* min, double* max, double* mean);
    /** The domain length of n samples: (n - 1) steps from the offset (n - 1 taken as at least 0 when
        asked), one step more for peaks and zero-peaks, 1 when that is not positive. */
    double lengthOfSamples (int n, bool floorAtZero);
    /** Whether an empty object's length counts from sample 0 rather than from one step before it. */
    virtual bool lengthFloorsAtZero() = 0;
    /** Changes the shape; re-measures the length when peaks or zero-peaks come or go. */
    bool changeShape (int newShape);
    /** The configuration text's start: the interface, the base items, and the shape and thickness
        where they differ from the defaults. */
    juce::String configStart (const juce::String& interfaceName);
    /** The reminmax rule: a spread (o1, o2) and a second pair (o3, o4) combined into low and high. */
    static void combineRangeStats (double o1, double o2, double o3, double o4, double& low, double& high);
    /** After samples changed, with their measured low and high: a stand-by range is replaced; other
        bounds only widen, and then the content bounds follow and the listeners are told. Non-finite
        measures change nothing. */
    void widenViewBounds (double low, double high);
    /** The fractional index at a pixel and its index, stepped one further in `direction` when the
        pixel maps back onto `current`: each key press moves by at least one sample. */
    int indexStepping (double pixel, int current, int direction, double& fractional);
    /** The selection band, or the paste cursor while the selection is empty. */
    void paintSelectionAndCursor (juce::Graphics& g);
    /** The selection, drawing or pointer read-out at the top left (horizontal containers only). */
    void paintReadout (juce::Graphics& g);

private:
    bool boundsFromBins = false;
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SignalEditor)
};
