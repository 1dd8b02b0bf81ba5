#pragma once
// Test doubles for the signal editors: a float signal (rows by columns, optionally a ring) that answers
// the "wave" and "multiwave" records and logs their calls; a listener that keeps the reports and the
// clipboard requests; a container that makes wave editors for an inner view; a fixture that sets the
// container's domain so that sample i lies at pixel i * width / samples.
#include "editors/signal/MultiwaveEditor.h"
#include "editors/signal/WaveEditor.h"
#include "kit/FakeDataObject.h"
#include "kit/RecordingContainer.h"
#include "kit/RecordingEditorListener.h"
#include "kit/TestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace signaltest
{
/** A signal of rows by columns floats, stored row by row. */
class FakeSignal : public testkit::FakeDataObject
{
public:
    explicit FakeSignal (std::vector<float> values = {}, int columnCount = 1)
        : testkit::FakeDataObject ("signal"), samples (std::move (values)), columns (columnCount)
    {
        for (int c = 0; c < columns; ++c)
            names.push_back ("wave" + std::to_string (c));
    }

    struct Call
    {
        std::string word;
        int channel, from, to;
        double a, b;
        bool locked;
    };

    int rows() const { return columns > 0 ? (int) samples.size() / columns : 0; }
    size_t at (int column, int row) const
    {
        const int r = ringOnset > 0 ? (ringOnset + row) % rows() : row;
        return (size_t) r * (size_t) columns + (size_t) column;
    }
    float get (int column, int row) const { return samples[at (column, row)]; }

    /** Inclusive and clipped, as a record of the library does. */
    bool clip (int& from, int& to) const
    {
        if (rows() <= 0 || to < 0 || from > rows() - 1 || from > to)
            return false;
        from = std::max (from, 0);
        to = std::min (to, rows() - 1);
        return true;
    }

    void log (const char* word, int channel, int from, int to, double a = 0.0, double b = 0.0)
    {
        calls.push_back ({ word, channel, from, to, a, b, getLock().isHeldByCurrentThread() });
    }

    /** Whether a call logged since the calls were last cleared was `word`. */
    bool wasCalled (const std::string& word) const
    {
        return std::any_of (calls.begin(), calls.end(), [&word] (const Call& c) { return c.word == word; });
    }

    std::vector<float> samples;
    int columns = 1;
    int ringOnset = 0;
    std::vector<std::string> names;
    std::vector<Call> calls;
    int getDataCalls = 0, releaseCalls = 0;
    /** What getRangeStats answers. */
    double stats[4] { 0.0, 1.0, 0.0, 1.0 };
};

/** The object pointer the records take. */
inline void* objectPointer (FakeSignal& s)
{
    return static_cast<testkit::FakeDataObject*> (&s);
}

/** n samples from `first` upwards by `step`. */
inline std::vector<float> ramp (int n, float first = 0.0f, float step = 0.01f)
{
    std::vector<float> v ((size_t) n);
    for (int i = 0; i < n; ++i)
        v[(size_t) i] = first + step * (float) i;
    return v;
}

inline FakeSignal& signalOf (void* object)
{
    return *static_cast<FakeSignal*> (static_cast<testkit::FakeDataObject*> (object));
}

inline int fakeGetSize (void* o, void*) { return signalOf (o).rows(); }
inline int fakeGetCount (void* o, void*) { return signalOf (o).columns; }

inline void fakeGetData (void* o, void*, int channel, float** values, int* size, int* stride, int* ringOnset,
                         int* ringSize, int* ringOn)
{
    auto& s = signalOf (o);
    ++s.getDataCalls;
    if (channel < 0 || channel >= s.columns || s.samples.empty())
    {
        *values = nullptr;
        *size = 0;
        return;
    }
    *values = s.samples.data() + channel;
    *size = s.rows();
    *stride = s.columns;
    *ringOnset = s.ringOnset;
    *ringSize = s.rows();
    *ringOn = s.ringOnset > 0 ? 1 : 0;
}

inline void fakeRelease (void* o, void*) { ++signalOf (o).releaseCalls; }

inline void fakeGetMinMax (void* o, void*, int channel, int from, int to, double* min, double* max)
{
    auto& s = signalOf (o);
    s.log ("getMinMax", channel, from, to);
    if (! s.clip (from, to))
        return;
    bool found = false;
    for (int r = from; r <= to; ++r)
    {
        const double v = s.get (channel, r);
        if (std::isnan (v))
            continue;
        *min = found ? std::min (*min, v) : v;
        *max = found ? std::max (*max, v) : v;
        found = true;
    }
}

inline void fakeGetRangeStats (void* o, void*, int channel, int from, int to, double* o1, double* o2, double* o3,
                               double* o4)
{
    auto& s = signalOf (o);
    s.log ("getRangeStats", channel, from, to);
    *o1 = s.stats[0];
    *o2 = s.stats[1];
    *o3 = s.stats[2];
    *o4 = s.stats[3];
}

inline void fakeSetRangeLine (void* o, void*, int channel, int from, int to, double a, double b)
{
    auto& s = signalOf (o);
    s.log ("setRangeLine", channel, from, to, a, b);
    const int first = from, last = to;
    if (! s.clip (from, to))
        return;
    for (int r = from; r <= to; ++r)
        s.samples[s.at (channel, r)] = (float) (last == first ? a : a + (b - a) * (r - first) / (last - first));
}

inline void fakeAddToRange (void* o, void*, int channel, int from, int to, double delta)
{
    auto& s = signalOf (o);
    s.log ("addToRange", channel, from, to, delta);
    if (! s.clip (from, to))
        return;
    for (int r = from; r <= to; ++r)
        s.samples[s.at (channel, r)] += (float) delta;
}

inline void fakeDeleteRows (void* o, void*, int from, int to)
{
    auto& s = signalOf (o);
    s.log ("deleteRange", -1, from, to);
    if (! s.clip (from, to))
        return;
    s.samples.erase (s.samples.begin() + (long) from * s.columns, s.samples.begin() + (long) (to + 1) * s.columns);
}

inline void fakeDeleteChannelRange (void* o, void* c, int, int from, int to) { fakeDeleteRows (o, c, from, to); }

/** The "wave" record over FakeSignal. */
struct FakeWaveRecord
{
    FakeWaveRecord()
    {
        testkit::fillFakeHeader (record.header, "wave");
        record.getSize = fakeGetSize;
        record.getData = fakeGetData;
        record.releaseData = fakeRelease;
        record.getMinMax = fakeGetMinMax;
        record.getRangeStats = fakeGetRangeStats;
        record.setRangeLine = fakeSetRangeLine;
        record.addToRange = fakeAddToRange;
        record.deleteRange = fakeDeleteChannelRange;
    }

    _vopaGuiInterfaceWave record {};
};

inline FakeWaveRecord& waveRecord()
{
    static FakeWaveRecord r;
    return r;
}

inline void fakeGetWaveObject (void* o, void*, int wave, void** object, void** record, char** name)
{
    auto& s = signalOf (o);
    s.log ("getWaveObject", wave, 0, 0);
    if (wave < 0 || wave >= s.columns)
        return;
    *object = o;
    *record = &waveRecord().record;
    std::snprintf (*name, 256, "%s", s.names[(size_t) wave].c_str());
}

inline const char* fakeGetWaveName (void* o, void*, int wave)
{
    auto& s = signalOf (o);
    return wave >= 0 && wave < s.columns ? s.names[(size_t) wave].c_str() : "";
}

/** The "multiwave" record over FakeSignal. */
struct FakeMultiwaveRecord
{
    FakeMultiwaveRecord()
    {
        testkit::fillFakeHeader (record.header, "multiwave");
        record.getCount = fakeGetCount;
        record.getSize = fakeGetSize;
        record.getWave = fakeGetData;
        record.releaseWaves = fakeRelease;
        record.getMinMax = fakeGetMinMax;
        record.getRangeStats = fakeGetRangeStats;
        record.setRangeLine = fakeSetRangeLine;
        record.addToRange = fakeAddToRange;
        record.getWaveObject = fakeGetWaveObject;
        record.getWaveName = fakeGetWaveName;
        record.deleteRange = fakeDeleteRows;
    }

    _vopaGuiInterfaceMultiwave record {};
};

inline FakeMultiwaveRecord& multiwaveRecord()
{
    static FakeMultiwaveRecord r;
    return r;
}

/** Keeps each report as text ("set 0 3 5"), and the clipboard requests. */
class ReportingListener : public testkit::RecordingEditorListener
{
public:
    void outputChangedValues (int view, int count, EditorAtom* atoms) override
    {
        juce::StringArray words;
        words.add (juce::String (view));
        for (int i = 0; i < count; ++i)
            words.add (atoms[i].type == EditorAtom::type_text ? atoms[i].text : juce::String (atoms[i].integer));
        reports.add (words.joinIntoString (" "));
    }
    void copyFromView (int view, double start, double length, bool cut) override
    {
        clipboard.add ((cut ? "cut " : "copy ") + juce::String (view) + " " + juce::String (start) + " " + juce::String (length));
    }
    void pasteToView (int view, double start, double length, bool shift) override
    {
        clipboard.add ("paste " + juce::String (view) + " " + juce::String (start) + " " + juce::String (length) + " "
                       + juce::String ((int) shift));
        if (onPaste)
            onPaste();
    }
    void pasteAddBuffer() override { clipboard.add ("addbuffer"); }
    void pasteAddTrack() override { clipboard.add ("addtrack"); }

    juce::StringArray reports;
    juce::StringArray clipboard;
    std::function<void()> onPaste;
};

/** Makes a wave editor for a "wave" record, as the container's factory does. */
class SignalContainer : public testkit::RecordingContainer
{
public:
    VopaEditor* createEditor (void* o, void* c, _vopa_guiInterface* record) override
    {
        ++createEditorCalls;
        if (record == nullptr || juce::String (record->name) != "wave")
            return nullptr;
        return createWaveEditor (o, c, reinterpret_cast<_vopaGuiInterfaceWave*> (record), this, vopaListener);
    }

    int createEditorCalls = 0;
};

/** A view of W by H pixels over `samples` samples of step 1: sample i lies at pixel i * W / samples. */
struct SignalFixture : ::testing::Test
{
    SignalFixture()
    {
        container.vopaListener = &listener;
        container.opacity = 1.0f;
    }

    /** The domain from first to first + span samples (step 1, offset 0). */
    void showDomain (double first, double span)
    {
        container.domainMin = first;
        container.domainMax = first + span;
        container.rangeMax = span;
        container.zoom = 1.0;
    }

    template <typename Editor>
    void place (Editor& editor, int w, int h)
    {
        editor.setStep (1.0);
        editor.setSize (w, h);
        container.views.add (&editor);
    }

    static juce::KeyPress key (int code, int rawModifiers = 0)
    {
        return juce::KeyPress (code, juce::ModifierKeys (rawModifiers), 0);
    }

    juce::Image paint (juce::Component& c) { return testkit::paintToImage (c, juce::Colours::white); }

    SignalContainer container;
    ReportingListener listener;
};

/** Whether a pixel is dark (the black foreground), allowing for anti-aliasing. */
inline bool dark (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getPerceivedBrightness() < 0.5f;
}

/** How many pixels of the column (x) or row (y) are dark. */
inline int darkInColumn (const juce::Image& image, int x)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        n += dark (image, x, y) ? 1 : 0;
    return n;
}

inline int darkInRow (const juce::Image& image, int y)
{
    int n = 0;
    for (int x = 0; x < image.getWidth(); ++x)
        n += dark (image, x, y) ? 1 : 0;
    return n;
}

/** Whether a pixel of a picture on white is inked by a drawn line or shape. */
inline bool ink (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getPerceivedBrightness() < 0.75f;
}
} // namespace signaltest
