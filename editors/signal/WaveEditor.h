#pragma once
// The view of one channel of a signal object (a float vector, or one column of a matrix) as a
// waveform along the shared domain: lines, points, peaks, zero-peaks or an envelope, drawn at any zoom
// through the zoom cache. The user selects a range of samples, draws straight lines into the data,
// nudges the selected samples with the keys and asks for copy and paste; each edit goes into the data
// through the "wave" record and is reported as "set", first index, last index.
#include "editors/signal/SignalEditor.h"
#include "editors/signal/SignalGuiInterfaces.h"

class WaveEditor : public SignalEditor
{
public:
    WaveEditor (void* object, void* client, _vopaGuiInterfaceWave* record, VopaContainer* container,
                VopaEditorListener* listener);
    ~WaveEditor() override;

    using SignalEditor::init_v_range;
    using SignalEditor::initOriginalLength;
    using SignalEditor::objectChanged;
    using SignalEditor::setViewBounds;

    //==============================================================================================
    // Fields.

    /** The mean band of the lines shape: its fill and its outline. */
    juce::Colour meanFillColour, meanOutlineColour;
    _vopaGuiInterfaceWave* waveInterface = nullptr;
    /** The channel shown, passed to every record word that takes one. */
    int dataOnset = 0;

    //==============================================================================================
    // VopaEditor.

    _vopa_guiInterface* getInterface() override;
    void replaceObject (void* newObject, _vopa_guiInterface* record) override;
    void objectChanged (VopaTypes::change_type change) override;
    void objectChanged (VopaTypes::change_type change, int from, int to) override;
    void rowsWritten (int first, int last) override;
    void sizeChanged() override;
    void setDataOnset (int onset) override { dataOnset = onset; }
    int getDataOnset() override { return dataOnset; }
    juce::String getConfigAsString() override;

    void backgroundColorChanged() override;
    void foregroundColorChanged() override;
    bool setShape (juce::String word) override;

    juce::Rectangle<double> getSelectionBounds() override;
    void deleteViewSelection() override;

    double editorGetInvXIndex (double pixel) override;
    void dragWithCommand (int x, int y, int dx, int dy) override;
    void doubleClick (int x, int y, bool command, bool shift) override;

    void init_v_range (bool lock, void* objectToMeasure, double* min, double* max) override;
    /** Widens the view bounds after samples from..to changed; never narrows them. */
    void update_v_range (bool lock, int from, int to);
    void setViewAutoBounds (VopaTypes::autobounds_mode mode) override;
    void setViewBoundsToContent() override;

    void paintEditorBackground (juce::Graphics& g) override;
    void paintEditorForeground (juce::Graphics& g, void* objectToPaint) override;
    void drawInfoBackground (juce::Graphics& g) override;

    //==============================================================================================
    // Own operations.

    /** The domain pixel of a (fractional) sample index. */
    int editorGetXFromIndex (double index);
    int sampleCountOf (void* objectToMeasure) override;

    void drawLinesView (juce::Graphics& g, void* objectToPaint);
    void drawPointsView (juce::Graphics& g, void* objectToPaint);
    void drawPeaksView (juce::Graphics& g, void* objectToPaint);
    void drawZeroPeaksView (juce::Graphics& g, void* objectToPaint);
    void drawEnvelopeView (juce::Graphics& g, void* objectToPaint);
    /** The value grid over the background. */
    void drawRangeRulerGrid (juce::Graphics& g);

    // The zoom cache.
    /** Rebuilds the whole cache; lock brackets the reads with the record's lock. */
    void initZoomCache (bool lock);
    /** The cache for a new width of the view, its samples unchanged: from the blocks it kept. */
    void resizeZoomCache (bool lock);
    /** The minimum, maximum and mean of n samples from start of a column of samplesPerPixel samples
        of object: from the cache for the editor's own object, else read directly. */
    void getMinMaxMeanInRange (void* objectToRead, double samplesPerPixel, const StridedSamples& samples, int start,
                               int n, double* min, double* max, double* mean);
    void getMinMaxMeanFromCache (double samplesPerPixel, int start, int n, double* min, double* max, double* mean);
    void deleteZoomCache() { zoomCache.release(); }

    // SignalShapeHost.
    int shapeDomainPixel (double index) override { return editorGetXFromIndex (index); }
    double shapeIndexAtPixel (double pixel) override { return editorGetInvXIndex (pixel); }
    int shapeValuePixel (const SignalPass& pass, double value) override;
    void shapeLookUp (const SignalPass& pass, double samplesPerPixel, int start, int n, double* min, double* max,
                      double* mean) override;

protected:
    int indexToPixel (double index) override { return editorGetXFromIndex (index); }
    bool lengthFloorsAtZero() override { return true; }
    void rebuildCacheForPaint() override { initZoomCache (true); }
    /** The cache follows a new size when the data is next drawn (drawShape), not at every step of a
        resize, which shows the old picture stretched. */
    void rebuildCacheForSize() override {}
    void rebuildCacheForLookUp() override { initZoomCache (false); }
    void reportEdit (int from, int to) override { sendSetReport ({ from, to }); }
    void arrowKeyPressed (int keyCode, const juce::ModifierKeys& mods, int n) override;

private:
    /** getData for the shown channel of an object; release with releaseData. */
    StridedSamples readChannel (void* objectToRead);
    void releaseChannel (void* objectToRead);
    /** The zoom cache's reads: the shown channel of the view's object, its sample count returned. */
    int readCachedChannel (std::vector<StridedSamples>& channels);
    void drawShape (juce::Graphics& g, void* objectToPaint, int shapeToDraw);
    void nudgeSelection (double delta);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveEditor)
};

/** A new wave editor, owned by the caller. */
WaveEditor* createWaveEditor (void* object, void* client, _vopaGuiInterfaceWave* record, VopaContainer* container,
                              VopaEditorListener* listener);
