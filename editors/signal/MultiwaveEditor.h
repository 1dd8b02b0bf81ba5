#pragma once
// The view of every wave (column) of a signal object: the waves juxtaposed in one band each across the
// value axis, or superposed over the whole view, each in a colour of the colour mode, the shown waves
// and their order chosen by a list of visible indexes. One range of samples is selected for all waves;
// drawing and the value keys edit the foremost wave. A command double click in the juxtaposed layout
// opens an inner editor on one wave, with a bar above it. Edits are reported as "set", the wave, the
// first and the last index.
#include "chrome/InnerEditorHolder.h"
#include "editors/signal/SignalEditor.h"
#include "editors/signal/SignalGuiInterfaces.h"
#include "framework/ShownChannels.h"

#include <vector>

class MultiwaveEditor : public SignalEditor
{
public:
    /** One minimum, maximum and mean per wave: the value bounds of each wave's band. */
    struct MinMaxMeanValue
    {
        std::vector<double> min, max, mean;
        int size = 0;

        /** Nothing when n is the size; otherwise n reset entries (the largest float as minimum, its
            negation as maximum, mean 0). */
        void setSize (int n);
        void set (int wave, double low, double high);
        /** A wave's bounds, 0 and 0 past the size. */
        void get (int wave, double& low, double& high) const;
    };

    MultiwaveEditor (void* object, void* client, _vopaGuiInterfaceMultiwave* record, VopaContainer* container,
                     VopaEditorListener* listener);
    ~MultiwaveEditor() override;

    using SignalEditor::init_v_range;
    using SignalEditor::initOriginalLength;
    using SignalEditor::objectChanged;
    using SignalEditor::setViewBounds;

    //==============================================================================================
    // Fields.

    /** The wave names and the strip's labels; its style follows setFontStyle. */
    juce::Font textFont;
    _vopaGuiInterfaceMultiwave* multiwaveInterface = nullptr;
    bool drawNames = false;
    /** The colour mode (ColourModes::Mode); the base's colorMode texts are not used here. */
    int colorModeIndex = 1;
    /** 0 juxtaposed, 1 superposed. */
    int waveLayout = 0;
    /** The shown waves and their band order. */
    ShownChannels shownWaves;
    MinMaxMeanValue waveBounds;
    /** The editor opened on one wave, with its bar. */
    InnerEditorHolder inner { *this };

    enum Layout : int
    {
        juxtaposed = 0,
        superposed = 1
    };

    //==============================================================================================
    // VopaEditor.

    _vopa_guiInterface* getInterface() override;
    void replaceObject (void* newObject, _vopa_guiInterface* record) override;
    void objectChanged (VopaTypes::change_type change) override;
    void objectChanged (VopaTypes::change_type change, int from, int to) override;
    void rowsWritten (int first, int last) override;
    juce::String getConfigAsString() override;

    void backgroundColorChanged() override;
    void foregroundColorChanged() override;
    bool setShape (juce::String word) override;
    void setColorMode (juce::StringArray words) override;
    juce::StringArray getColorMode() override;
    void setViewLayout (juce::String word) override;
    juce::String getViewLayout() override;
    void setViewForemost (int wave) override;
    void setViewMin (double min) override;
    void setViewMax (double max) override;
    void setViewBounds (double min, double max) override;
    void setViewBounds (float* mins, float* maxs, int count) override;
    void setDrawNames (bool draw) override { drawNames = draw; }
    bool getDrawNames() override { return drawNames; }
    void setVisibleIndexes (bool all, juce::Array<int> indexes) override;
    juce::Array<int> getVisibleIndexes() override { return shownWaves.indexes; }
    void setFontStyle (juce::Font::FontStyleFlags style) override;

    juce::Rectangle<double> getSelectionBounds() override;
    void deleteViewSelection() override;

    double editorGetInvXIndex (double pixel) override;
    void addToLocation (int x, int y, bool shift) override;
    void startDragging (int x, int y, int dx, int dy, bool extend, bool alt) override;
    void dragWithCommand (int x, int y, int dx, int dy) override;
    void doubleClick (int x, int y, bool command, bool shift) override;
    void closeInnerEditor() override;
    VopaEditor* getInnerEditor() override { return inner.get(); }
    /** Swaps the open inner editor for another (an interface change of the inner view). The old one
        is taken out, not deleted: the caller owns it from then on; this editor owns the replacement. */
    void replaceInnerEditor (juce::Component* oldEditor, juce::Component* replacement) override;

    void init_v_range (bool lock, void* objectToMeasure, double* min, double* max) override;
    /** The base's measure, then, with automatic bounds off, every wave's bounds become the view's. */
    void init_v_range (bool lock, VopaTypes::autobounds_mode mode) override;
    void update_v_range (bool lock, int from, int to);
    void setViewAutoBounds (VopaTypes::autobounds_mode mode) override;
    void setViewBoundsToContent() override;

    void paintEditorBackground (juce::Graphics& g) override;
    void paintEditorForeground (juce::Graphics& g, void* objectToPaint) override;
    void drawInfoBackground (juce::Graphics& g) override;

    //==============================================================================================
    // Own operations.

    int sampleCountOf (void* objectToMeasure) override;
    /** The number of waves of the editor's object. */
    int getWaveCount();
    /** The waves shown: all of them, or the listed ones. */
    int getShownCount();
    /** The wave at a band position, or -1. */
    int getWaveAtPosition (int position);

    void initColorMode();
    juce::Colour getWaveColor (void* objectToPaint, int wave);
    void drawWaveNames (juce::Graphics& g, void* objectToPaint, int wave, juce::Colour waveColour,
                        juce::Colour bandColour, int bandOffset, int bandSize);
    /** The wave under a point, or -1. */
    int getWaveIndexAtPoint (int x, int y);
    void openEditorForWave (int wave);
    /** Adds the value of -pixels pixels to the selected samples of the foremost wave. */
    void incrementSelection (int pixels);
    double moveSelectionEndToLeft (bool shift);
    double moveSelectionEndToRight (bool shift);
    double moveSelectionStartToRight (bool shift);
    double moveSelectionToRight (bool shift);
    juce::String getVisibleIndexesAsString();
    /** One band of the value-ruler strip: its frame, its wave's bounds, the separator after it and
        its zero line. */
    void drawSingleViewInfoBackground (juce::Graphics& g, juce::Font font, int wave, int band, int position,
                                       int bandSize, juce::String minText, int minTextWidth, juce::String maxText,
                                       int maxTextWidth, int textHeight);

    void drawMultiLinesView (juce::Graphics& g, void* objectToPaint);
    void drawMultiEnvelopeView (juce::Graphics& g, void* objectToPaint);
    void drawMultiPointsView (juce::Graphics& g, void* objectToPaint);
    void drawMultiPeaksView (juce::Graphics& g, void* objectToPaint);
    void drawMultiZeroPeaksView (juce::Graphics& g, void* objectToPaint);
    void drawLinesView (juce::Graphics& g, void* objectToPaint, int wave, int band, int bandOffset, int bandSize);
    void drawEnvelopeView (juce::Graphics& g, void* objectToPaint, int wave, int band, int bandOffset, int bandSize);
    void drawPointsView (juce::Graphics& g, void* objectToPaint, int wave, int band, int bandOffset, int bandSize);
    void drawPeaksView (juce::Graphics& g, void* objectToPaint, int wave, int band, int bandOffset, int bandSize);
    void drawZeroPeaksView (juce::Graphics& g, void* objectToPaint, int wave, int band, int bandOffset, int bandSize);

    // The zoom cache.
    /** Rebuilds the whole cache; widen lets each wave's bounds grow to its data. */
    void initZoomCache (bool lock, bool widen);
    void getMinMaxMeanInRange (void* objectToRead, int wave, double samplesPerPixel, const StridedSamples& samples,
                               int start, int n, double* min, double* max, double* mean);
    void getMinMaxMeanFromCache (int wave, double samplesPerPixel, int start, int n, double* min, double* max,
                                 double* mean);
    void deleteZoomCache() { zoomCache.release(); }

    // SignalShapeHost.
    int shapeDomainPixel (double index) override { return indexToPixel (index); }
    double shapeIndexAtPixel (double pixel) override { return editorGetInvXIndex (pixel); }
    int shapeValuePixel (const SignalPass& pass, double value) override;
    void shapeLookUp (const SignalPass& pass, double samplesPerPixel, int start, int n, double* min, double* max,
                      double* mean) override;

protected:
    int indexToPixel (double index) override;
    bool lengthFloorsAtZero() override { return false; }
    void rebuildCacheForPaint() override { initZoomCache (true, true); }
    void rebuildCacheForSize() override { initZoomCache (true, false); }
    void rebuildCacheForLookUp() override { initZoomCache (false, true); }
    /** The bar 15 pixels high at the top, the inner editor below it. */
    void layOutChildren() override;
    bool paintsOpacityPicture() override { return inner.get() == nullptr; }
    void reportEdit (int from, int to) override { sendSetReport ({ viewForemost, from, to }); }
    void arrowKeyPressed (int keyCode, const juce::ModifierKeys& mods, int n) override;

private:
    /** One wave's value range over the samples from to to: its statistics combined by the reminmax
        rule, or its extremes. */
    void measureWave (void* target, int wave, int from, int to, bool fromStats, double& low, double& high);
    /** One wave's extremes over all its samples: from its finest cached bins where binExtremes gives
        them, else read. */
    void waveExtremes (void* target, int wave, int samples, double& low, double& high);
    /** The waves the zoom cache keeps, read; answers the sample count. */
    int readCachedWaves (std::vector<StridedSamples>& channels);
    /** The listed waves in band order (stale entries included; drawing skips them). */
    juce::Array<int> getListedWaves (void* objectToPaint);
    /** getWave for one wave of an object; release with releaseWaves. */
    StridedSamples readWave (void* objectToRead, int wave);
    /** The foremost wave when it is one of the object's waves. */
    bool getForemostWave (int& wave);
    void stepForemost (bool next);
    void moveSelectionTowardStart (const juce::ModifierKeys& mods, int n);
    void moveSelectionTowardEnd (const juce::ModifierKeys& mods);
    /** The band layout of the points, peaks and zero-peaks shapes: each band drawn straight into g. */
    void drawBandsDirect (juce::Graphics& g, void* objectToPaint, int shapeToDraw);
    /** The band layout of the lines and envelope shapes: juxtaposed bands through one band image. */
    void drawBandsThroughImage (juce::Graphics& g, void* objectToPaint, int shapeToDraw);
    /** One wave into one band, with its frame, zero line and name. */
    void drawWave (juce::Graphics& g, void* objectToPaint, int wave, int band, int bandOffset, int bandSize,
                   int shapeToDraw);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiwaveEditor)
};

/** A new multiwave editor, owned by the caller. */
MultiwaveEditor* createMultiwaveEditor (void* object, void* client, _vopaGuiInterfaceMultiwave* record,
                                        VopaContainer* container, VopaEditorListener* listener);
