#pragma once
// The view of frames of bins as a colour image along the shared domain: one matrix whose rows are
// frames and whose columns are bins (possibly a ring of frames), or a track whose events each carry a
// small matrix. The bins run up the value axis; each value becomes a colour through the depth, in
// rainbow or foreground-gradient mode. The depth is given, or follows the data in an automatic mode.
// The view edits no data: the mouse selects a range of time, snapped to frame or event boundaries at
// the release.
//
// The selection is kept as domain positions, whatever the step and offset: the frame numbers that the
// host reads and sets are converted at the edges.
#include "framework/BackgroundRange.h"
#include "editors/frames/FrameBinPainter.h"
#include "editors/frames/SonogramGuiInterface.h"
#include "framework/FramePixelWalk.h"
#include "framework/RangeStatistics.h"
#include "framework/TimeRangeEdges.h"
#include "framework/ValueColourScale.h"
#include "framework/VopaEditor.h"

struct StridedSamples;

class SonogramEditor : public VopaEditor
{
public:
    SonogramEditor (void* object, void* client, _vopa_guiInterfaceSono* record, VopaContainer* container,
                    VopaEditorListener* listener);
    ~SonogramEditor() override;

    using VopaEditor::getSelection;
    using VopaEditor::init_v_range;
    using VopaEditor::initOriginalLength;
    using VopaEditor::objectChanged;
    using VopaEditor::setSelection;

    /** The paste cursor's time once hidden. */
    static constexpr double hiddenPasteCursor = TimeRangeEdges::noPasteCursor;

    //==============================================================================================
    // Record, depth and configuration (SonogramEditor.cpp).

    _vopa_guiInterface* getInterface() override;
    void replaceObject (void* newObject, _vopa_guiInterface* newRecord) override;
    /** Re-reads the length, the bounds and the depth. An append that only added frames to a matrix
        widens a minmax depth (or the data's own range, while no depth is given) by those frames
        instead of measuring the whole matrix again, and one that added none since the last measure
        keeps the depth; so does a move. */
    void objectChanged (VopaTypes::change_type change) override;
    void objectChanged (VopaTypes::change_type change, int from, int to) override;
    /** Nothing the view reads depends on its size: the picture is drawn again, nothing measured. */
    void sizeChanged() override;
    juce::String getConfigAsString() override;
    void backgroundColorChanged() override;
    void foregroundColorChanged() override;
    void setColorMode (juce::StringArray modes) override;
    juce::StringArray getColorMode() override;
    void setViewBoundsToContent() override;
    void setViewAutoBounds (VopaTypes::autobounds_mode mode) override;
    void setDepth (juce::Array<double> values) override;
    void setStep (double newStep) override;
    void setOffset (double newOffset) override;
    bool isOpaque() override { return true; }

    juce::Array<int> getParameterColumnIndexes() override;
    juce::StringArray getParameterColumnNames() override;
    void setParameterDisplayRange (int index, juce::String name, double min, double max) override;
    void getParameterDisplayRange (int index, juce::String name, double* min, double* max) override;
    bool hasParameterDisplayRange (int index, juce::String name) override;
    int getNumParametersWithDisplayRange() override { return 1; }
    void setParameterAutoDisplayRange (int index, juce::String name, VopaTypes::param_autorange_mode mode) override;
    int getNumParametersWithAutoDisplayRange() override;
    bool hasParameterAutoDisplayRange (int index, juce::String name) override;

    void initOriginalLength (bool lock, void* objectToMeasure, double* length, double* hMin) override;
    void init_v_range (bool lock, void* objectToMeasure, double* min, double* max) override;

    void init_color_mode();
    /** The depth from the data by the automatic mode (the view's autobounds or the colour range's,
        the lower number first); emptied when neither is on. A matrix of more values than the message
        thread may read at once (more for a mode set than `afterChange`) is measured in the
        background, the depth kept until the measure lands. With `lock` false the caller holds the
        record's lock: no measure may be under way then. */
    void init_depth_range (bool lock, bool afterChange = false);
    /** The depth after frames from..to changed: minmax widens it by them, the other modes measure
        the whole data again; nothing while a measure runs in the background (it takes them in). */
    void update_depth_range (bool lock, int from, int to);

    //==============================================================================================
    // Drawing (SonogramEditorPainting.cpp).

    void paint (juce::Graphics& g) override;
    void resized() override;
    void paintEditorBackground (juce::Graphics& g) override;
    void paintEditorForeground (juce::Graphics& g, void* objectToPaint) override;
    void drawInfoBackground (juce::Graphics& g) override;

    juce::Colour sonogram_valuecolor (double value);
    /** The domain pixel of frame i, and the fractional frame at a domain pixel. */
    int editorGetXFromIndex (double index);
    double editorGetInvXIndex (double pixel) override;

    //==============================================================================================
    // Selection and the track's events (SonogramEditorSelection.cpp).

    juce::Array<int> getSelection() override;
    void setSelection (juce::Array<int> indices, bool asRange) override;
    bool selectionAsRange() override { return true; }
    juce::Rectangle<double> getSelectionBounds() override;
    void setSelectionBounds (double start, double length) override;
    void editorDeselectAll() override;
    void editorSelectAll() override;
    void hidePasteCursor() override;

    void startDragging (int x, int y, int dx, int dy, bool shift, bool alt) override;
    void setSelectionRect (int x, int y, int dx, int dy) override;
    void endSelecting() override;
    void endSelectingRegion() override;
    void doubleClick (int x, int y, bool command, bool shift) override;

    /** The first event to draw (the one whose span reaches into the view), with its data; none (null
        or the end marker) when there is nothing to draw. */
    void* getFirstVisible (void* track, double* time, void** eventObject, int* rows, int* columns, float** values);
    /** The event at which drawing stops. */
    void* getNextAfterLastVisible (void* track);
    /** The event found for t, with the time, object and index of the event that holds t; the end
        marker when there is none, the outputs then untouched. */
    void* trackGetEventAt (void* track, double t, double* time, void** eventObject, int* index);
    /** Where a selection ending at t ends once snapped: the start of the next frame or event. */
    double getNextEventTime (double t);

    /** Whether the data's range is being measured in the background, for those that wait for it. */
    bool isMeasuringData() const
    {
        return backgroundRange.isMeasuring() || backgroundDepth.isMeasuring() || backgroundFrames.isMeasuring();
    }

    /** The selection's two ends and the paste cursor, as domain positions. */
    double getSelectionStart() const { return selectionStart; }
    double getSelectionEnd() const { return selectionEnd; }
    double getPasteCursorTime() const { return pasteCursorTime; }

private:
    // Record reads, each with the record's lock when asked.
    bool objectIsMatrix (void* target);
    int frameCountOf (void* target, bool lock);
    void setDepthRange (double lo, double hi);
    /** A handle that names no event: null or the end marker. */
    bool isNoEvent (void* track, void* event);
    /** How much of the data a change measures the depth over. */
    enum class DepthMeasure
    {
        whole,
        frames, // frames from..to only
        none
    };
    /** What a change re-reads: the length, the bounds and the depth; then a repaint. */
    void remeasure (DepthMeasure depth, int from, int to);

    /** While no depth is given, the colours span the data's own minimum and maximum, measured as the
        minmax mode measures them: one colour for every value would hide the data. */
    void shownDepth (double& low, double& high);
    /** Forgets the data's range after a change (a large matrix is measured again in the background,
        its old colours kept meanwhile), or widens it by frames from..to. */
    void dataChanged (DepthMeasure depth, int from, int to);
    /** Takes in the minimum and maximum of frames from..to (-1, 0: all of them). */
    void measureDataRange (int from, int to);
    /** A matrix of more values than the message thread may read at once (with the record's lock, or
        taking it). */
    bool isLargeMatrix (long long values);
    bool measuresInBackground (long long values);
    /** The reminmax statistics of the data held, the record's lock held: frames from..to appended
        after those held in a large matrix are measured alone and merged with theirs; otherwise
        (from..to -1, 0, a small matrix or a track) the whole data is measured again. */
    void measureHeldStatistics (int from, int to, double& o1, double& o2, double& o3, double& o4);
    /** A first range from frames spread across a large matrix, as many values as a change may read
        on the message thread: for its first picture, while the whole is measured. */
    void measureSampledFrames();
    /** Starts `measure` over the matrix's frames (returned), a piece at a time, each piece read
        under the record's lock. */
    int measureInBackground (BackgroundRange& measure, std::function<void (int from, int to, int bins)> read,
                             BackgroundRange::Landed landed);
    void measureDataInBackground();
    void dataRangeMeasured (double min, double max);
    /** The automatic mode in effect (autobounds_off for none), as init_depth_range picks it. */
    int depthMode() const;
    void measureDepthInBackground (int mode);
    /** The depth from what the background measure gathered, the frames appended since taken in. */
    void depthMeasured (double min, double max, RangeStatistics::Summary statistics);

    // Drawing.
    ValueColourScale::Parameters colourParameters();
    /** The frames a picture of `rows` frames shows, start..end, and how many fall in a pixel column;
        false when it shows none. */
    bool shownFrameSpan (int rows, int columns, int& start, int& end, double& framesPerPixel);
    /** The pixel columns of a picture of many frames a pixel, each with the frame it shows. */
    std::vector<FramePixelWalk::Column> sampledColumns (int start, int end, double framesPerPixel, int rows);
    /** Whether the picture keeps showing the kept one while the frames it would show are read once on
        a thread of its own: a large matrix's memory, moved since the last picture read it (a library's
        append may move it whole), can be slow to read the first time a page is read again. */
    bool readsMovedFramesFirst();
    void drawMatrix (FrameBinPainter& painter, void* target);
    void drawMatrixFrames (FrameBinPainter& painter, int start, int end, const StridedSamples& frames);
    void drawSampledFrames (FrameBinPainter& painter, int start, int end, double framesPerPixel,
                            const StridedSamples& frames);
    void drawTrack (FrameBinPainter& painter, void* track);
    /** One frame: bins values[first] .. values[first + bins - 1] of `total` values, between the
        domain pixels p0 and p1. */
    void spectro_draw_monodimensional_fmat (FrameBinPainter& painter, int p0, int p1, long long first, int bins,
                                            long long total, const float* values);
    /** An event matrix whose rows are (position, amplitude, ...): one line a row at its position. */
    void spectro_draw_bidimensional_fmat (FrameBinPainter& painter, int p0, int p1, int rows, int columns,
                                          const float* values);
    void paintSonogramSelection (juce::Graphics& g);
    void paintPasteCursor (juce::Graphics& g);

    // Selection.
    /** The frame whose span holds a domain position, truncated toward zero. */
    int frameAt (double t);
    void refreshOutermost();

    juce::Colour stripEdgeColor;
    _vopa_guiInterfaceSono* record = nullptr;
    int colorMode = 0;
    bool depthIsDefault = true;
    VopaTypes::param_autorange_mode colorAutoRangeMode = (VopaTypes::param_autorange_mode) 0;
    double selectionStart = -1.0, selectionEnd = -1.0;
    /** The drag's edge, its last distance and whether it extends a selection. */
    TimeRangeEdges rangeEdges;
    double pasteCursorTime = -1.0;
    /** The matrix's frame count when it was last measured: an append adds the frames after it. */
    int measuredFrames = -1;
    /** The data's minimum and maximum, measured at the first paint that needs them after a change. */
    double dataLow = 0.0, dataHigh = 0.0;
    bool dataRangeKnown = false;
    /** While the background measure runs: the range of the frames appended since it started, and
        whether the data changed again so that it must run once more. */
    double appendedLow = 0.0, appendedHigh = 0.0;
    bool measureAgain = false;

    /** The reminmax statistics of frames 0 .. heldFrames - 1 of a matrix (-1: none held, as when the
        depth follows another mode, whose changes are not measured by these). */
    RangeStatistics::Summary heldStatistics;
    int heldFrames = -1;

    /** What the frame painter fills and colours by, kept from paint to paint. */
    FrameBinCanvas framePicture;

    /** The mode and the frames of the depth being measured in the background, and whether the data
        changed since so that it must be measured once more. */
    int depthModeMeasured = 0, depthFramesMeasured = 0;
    bool depthMeasureAgain = false;

    /** The matrix's memory where the last picture, or the thread that read its frames first, read it. */
    const float* framesRead = nullptr;

    /** Last, so that they stop before the rest of the view goes. */
    BackgroundRange backgroundRange, backgroundDepth, backgroundFrames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SonogramEditor)
};

/** A new sonogram editor, owned by the caller. */
SonogramEditor* createSonogramEditor (void* object, void* client, _vopa_guiInterfaceSono* record,
                                      VopaContainer* container, VopaEditorListener* listener);
