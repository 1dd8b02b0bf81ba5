/*
 * Answers the C-style records that a view calls from one FakeFrames which a test edits freely.
 * Functions in the two shared records get the object as a void pointer, turn it back with framesOf
 * and work on its fields, so the records hold no state of their own. A test fills the data first,
 * then sets the domain and makes an editor through the fixture, which wires it to a recording
 * container and listener. It can then check the picture, the values written back, the call log and
 * the counts of borrows.
 */
#pragma once
// Test doubles for the sonogram and pixels views: a matrix of frames by bins (optionally a ring) or a
// track of small matrices at times, answering the "sonogram" and "pixels" records and logging the
// statistics they are asked for; a fixture that places frame i at pixel i * W / frames.
#include "editors/frames/PixelsEditor.h"
#include "editors/frames/SonogramEditor.h"
#include "kit/FakeDataObject.h"
#include "kit/RecordingContainer.h"
#include "kit/RecordingEditorListener.h"
#include "kit/TestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace frametest
{
// Events must stand in ascending time, since getEventAt keeps the highest index whose time has
// come.
struct FakeEvent
{
    double time;
    int rows, columns;
    std::vector<float> values;
};

/** Frames of bins (rows by columns, row after row), or events when `events` is used. */
class FakeFrames : public testkit::FakeDataObject
{
public:
    FakeFrames() : testkit::FakeDataObject ("frames") {}

    int rows = 0, columns = 0;
    std::vector<float> values;
    // Handed through getMatrix untouched: the fake does no ring arithmetic, and measure takes
    // frames in storage order whatever the onset.
    int ringOnset = -1, ringSize = 0, ringOn = 0;
    bool matrix = true;
    // getLength replaces a negative length by the row count, but getNextEvent reports it as it
    // stands at the end of a track, so a test that walks events should set it.
    double length = -1.0; // -1: the row count
    std::vector<FakeEvent> events;
    // Serves by its address alone: getNextEvent and getEndEvent return the same pointer, so a
    // caller can compare the two to see that a track has ended.
    int endMarker = 0;

    // What the statistics answer; a call leaves its outputs alone when `answer` is false. With
    // `fromValues`, a matrix's minMax and rangeStats (and meanDeviation, of all frames) are those of
    // the finite values of the frames asked for, as the zyl library's records measure them.
    bool answer = true, fromValues = false;
    double minMax[2] { 0.0, 1.0 };
    double rangeStats[4] { 0.0, 1.0, 0.0, 1.0 };
    double meanDeviation[2] { 0.0, 0.5 };
    /** "getMinMax -1 0", one entry per call. */
    std::vector<std::string> calls;
    // The pixels record's getData and releaseData count here too, so equal counts mean that as
    // many borrows ended as began.
    int getMatrixCalls = 0, releaseCalls = 0;

    /** Rows by columns, each value made from its row and column. */
    template <typename F>
    void fill (int r, int c, F value)
    {
        rows = r;
        columns = c;
        // This may move the storage, so a pointer lent by getMatrix or getData must not be used
        // after a fill.
        values.assign ((size_t) r * (size_t) c, 0.0f);
        for (int i = 0; i < r; ++i)
            for (int j = 0; j < c; ++j)
                values[(size_t) i * (size_t) c + (size_t) j] = (float) value (i, j);
    }

    /** Sets minMax and rangeStats to the statistics of frames from..to (-1, 0: all of them). */
    void measure (int from, int to)
    {
        // The pair -1, 0 is a code for the whole matrix, while 0, 0 is the first frame alone. With
        // no rows, `to` becomes -1 and the loop below visits nothing.
        if (from == -1 && to == 0)
            to = rows - 1;
        double min = 0.0, max = 0.0, sum = 0.0, squares = 0.0, count = 0.0;
        // Frames become one run of values: with 4 columns, frames 1 to 2 are indices 4 to 11. A
        // start below zero or an end past the last row is cut to the matrix.
        for (size_t i = (size_t) std::max (from, 0) * (size_t) columns; i < std::min ((size_t) (to + 1) * (size_t) columns, values.size()); ++i)
        {
            const double v = values[i];
            if (! std::isfinite (v))
                continue;
            min = count == 0.0 ? v : std::min (min, v);
            max = count == 0.0 ? v : std::max (max, v);
            sum += v;
            squares += v * v;
            ++count;
        }
        const double mean = count > 0.0 ? sum / count : 0.0;
        // For equal values, rounding can bring the mean of squares just below the squared mean;
        // the clamp keeps the root from being NaN. Values 1 and 3 give 10 / 2 - 4 = 1, so a mean
        // of 2 and a range of 1 to 3.
        const double deviation = std::sqrt (std::max (0.0, count > 0.0 ? squares / count - mean * mean : 0.0));
        minMax[0] = min;
        minMax[1] = max;
        rangeStats[0] = min;
        rangeStats[1] = max;
        rangeStats[2] = mean - deviation;
        rangeStats[3] = mean + deviation;
    }

    // A call made without the object's lock gets a suffix, so a test that expects the exact text
    // of an entry also checks that the view held the lock.
    void log (const std::string& word, int from, int to)
    {
        calls.push_back (word + " " + std::to_string (from) + " " + std::to_string (to)
                         + (getLock().isHeldByCurrentThread() ? "" : " unlocked"));
    }
};

inline FakeFrames& framesOf (void* o)
{
    // A void pointer must go back to the type it was made from, hence the stop at FakeDataObject,
    // which objectPointer passes, before the step down to FakeFrames.
    return *static_cast<FakeFrames*> (static_cast<testkit::FakeDataObject*> (o));
}

inline void* objectPointer (FakeFrames& f)
{
    return static_cast<testkit::FakeDataObject*> (&f);
}

/** The event handles are indices + 1 cast to pointers; the end marker is the object's own field. */
inline void* eventHandle (int i) { return reinterpret_cast<void*> ((intptr_t) i + 1); }
// The offset of one keeps event 0 distinct from the null that stands for no event.
inline int eventIndex (void* e) { return (int) reinterpret_cast<intptr_t> (e) - 1; }

struct FakeSonoRecord
{
    FakeSonoRecord()
    {
        testkit::fillFakeHeader (record.header, "sonogram");
        record.getFrameCount = [] (void* o, void*) { return framesOf (o).matrix ? framesOf (o).rows : (int) framesOf (o).events.size(); };
        record.getBinCount = [] (void* o, void*)
        {
            auto& f = framesOf (o);
            if (f.matrix)
                return f.columns;
            // A track has as many bins as its tallest event: events of 3 and 5 rows give 5. An
            // event's rows are its bins, whereas a matrix has its bins in the columns.
            int bins = 0;
            for (const auto& e : f.events)
                bins = std::max (bins, e.rows);
            return bins;
        };
        record.getLength = [] (void* o, void*) { auto& f = framesOf (o); return f.length >= 0.0 ? f.length : (double) f.rows; };
        record.getMatrix = [] (void* o, void*, int* r, int* c, float** v, int* onset, int* size, int* on)
        {
            auto& f = framesOf (o);
            ++f.getMatrixCalls;
            *r = f.rows;
            *c = f.columns;
            *v = f.values.empty() ? nullptr : f.values.data();
            *onset = f.ringOnset;
            *size = f.ringSize;
            *on = f.ringOn;
        };
        record.releaseMatrix = [] (void* o, void*) { ++framesOf (o).releaseCalls; };
        record.getMinMax = [] (void* o, void*, int from, int to, double* min, double* max)
        {
            auto& f = framesOf (o);
            f.log ("getMinMax", from, to);
            if (f.fromValues)
                f.measure (from, to);
            if (f.answer)
            {
                *min = f.minMax[0];
                *max = f.minMax[1];
            }
        };
        record.getRangeStats = [] (void* o, void*, int from, int to, double* o1, double* o2, double* o3, double* o4)
        {
            auto& f = framesOf (o);
            f.log ("getRangeStats", from, to);
            if (f.fromValues)
                f.measure (from, to);
            if (f.answer)
            {
                *o1 = f.rangeStats[0];
                *o2 = f.rangeStats[1];
                *o3 = f.rangeStats[2];
                *o4 = f.rangeStats[3];
            }
        };
        record.getMeanStdDev = [] (void* o, void*, double* mean, double* deviation)
        {
            auto& f = framesOf (o);
            f.log ("getMeanStdDev", 0, 0);
            if (f.fromValues)
            {
                f.measure (-1, 0);
                // measure leaves the ends mean - deviation and mean + deviation, so their midpoint
                // and half their distance give the pair back: 1 and 3 yield mean 2, deviation 1.
                f.meanDeviation[0] = 0.5 * (f.rangeStats[2] + f.rangeStats[3]);
                f.meanDeviation[1] = 0.5 * (f.rangeStats[3] - f.rangeStats[2]);
            }
            if (f.answer)
            {
                *mean = f.meanDeviation[0];
                *deviation = f.meanDeviation[1];
            }
        };
        record.isMatrix = [] (void* o, void*) { return framesOf (o).matrix ? 1 : 0; };
        record.getEventAt = [] (void* o, void*, double* time, void** object, int* r, int* c, float** v, int* index,
                                double t) -> void*
        {
            auto& f = framesOf (o);
            if (f.events.empty())
                return nullptr;
            // The last event at or before t, else the first.
            int at = 0;
            // The last match wins: times 0, 10, 20 with t = 15 give index 1, while t = -1 matches
            // nothing and leaves index 0.
            for (int i = 0; i < (int) f.events.size(); ++i)
                if (f.events[(size_t) i].time <= t)
                    at = i;
            describe (f, at, time, object, r, c, v);
            *index = at;
            return eventHandle (at);
        };
        record.getNextEvent = [] (void* o, void*, void* e, double* time, void** object, int* r, int* c, float** v) -> void*
        {
            auto& f = framesOf (o);
            const int next = eventIndex (e) + 1;
            // Past the last event the time alone is written; the other outputs keep what the
            // caller had.
            if (next >= (int) f.events.size())
            {
                *time = f.length;
                return &f.endMarker;
            }
            describe (f, next, time, object, r, c, v);
            return eventHandle (next);
        };
        record.getPreviousEvent = [] (void* o, void*, void* e, double* time, void** object, int* r, int* c, float** v) -> void*
        {
            auto& f = framesOf (o);
            const int previous = eventIndex (e) - 1;
            if (previous < 0)
                return nullptr;
            describe (f, previous, time, object, r, c, v);
            return eventHandle (previous);
        };
        record.getEndEvent = [] (void* o, void*) -> void* { return &framesOf (o).endMarker; };
    }

    // Fills the outputs for the three event lookups. The values still belong to the event, so the
    // pointer holds until its vector changes.
    static void describe (FakeFrames& f, int i, double* time, void** object, int* r, int* c, float** v)
    {
        auto& e = f.events[(size_t) i];
        *time = e.time;
        *object = nullptr;
        *r = e.rows;
        *c = e.columns;
        *v = e.values.empty() ? nullptr : e.values.data();
    }

    _vopa_guiInterfaceSono record {};
};

inline FakeSonoRecord& sonoRecord()
{
    // Built on first use and kept until the program ends, so an editor may hold the record's
    // address.
    static FakeSonoRecord r;
    return r;
}

/** The "pixels" record over the same matrix: rows up the value axis, columns along the domain. */
struct FakePixelsRecord
{
    FakePixelsRecord()
    {
        testkit::fillFakeHeader (record.header, "pixels");
        record.getColumnCount = [] (void* o, void*) { return framesOf (o).columns; };
        record.getRowCount = [] (void* o, void*) { return framesOf (o).rows; };
        record.getData = [] (void* o, void*, float** v)
        {
            auto& f = framesOf (o);
            ++f.getMatrixCalls;
            *v = f.values.empty() ? nullptr : f.values.data();
        };
        record.getValue = [] (void* o, void*, int row, int column) -> double
        {
            auto& f = framesOf (o);
            f.log ("getValue", row, column);
            // at() throws once the index passes the end, so a view that asks beyond the storage
            // fails the test instead of reading stray memory.
            return f.values.at ((size_t) row * (size_t) f.columns + (size_t) column);
        };
        record.setValue = [] (void* o, void*, int row, int column, double value)
        {
            auto& f = framesOf (o);
            f.log ("setValue", row, column);
            f.values.at ((size_t) row * (size_t) f.columns + (size_t) column) = (float) value;
        };
        record.releaseData = [] (void* o, void*) { ++framesOf (o).releaseCalls; };
        // The two extremes are not logged, so a test can demand an empty call log although the
        // view has read its depth.
        record.getMaxValue = [] (void* o, void*) { return framesOf (o).minMax[1]; };
        record.getMinValue = [] (void* o, void*) { return framesOf (o).minMax[0]; };
    }

    _vopa_guiInterfacePixels record {};
};

inline FakePixelsRecord& pixelsRecord()
{
    static FakePixelsRecord r;
    return r;
}

/** A view of W by H pixels over the domain 0 .. span (step 1, offset 0, zoom 1). */
struct FrameFixture : ::testing::Test
{
    FrameFixture()
    {
        container.vopaListener = &listener;
        container.opacity = 1.0f;
        container.layout = VopaTypes::layout_juxtaposed;
    }

    // The whole span fits the view at zoom 1: 400 pixels over a span of 20 give 20 pixels a unit.
    // A span beyond the data leaves the far end empty.
    void showDomain (double span)
    {
        container.domainMin = 0.0;
        container.domainMax = span;
        container.rangeMax = span;
        container.zoom = 1.0;
    }

    std::unique_ptr<SonogramEditor> makeSonogram (int w, int h)
    {
        std::unique_ptr<SonogramEditor> editor (
            createSonogramEditor (objectPointer (data), nullptr, &sonoRecord().record, &container, &listener));
        editor->setSize (w, h);
        container.views.add (editor.get());
        return editor;
    }

    // The view takes its depth from the record's minimum and maximum when it is made, so
    // data.minMax must be set before this call. The caller owns the view; the container gets a
    // bare pointer.
    std::unique_ptr<PixelsEditor> makePixels (int w, int h)
    {
        std::unique_ptr<PixelsEditor> editor (
            createPixelsEditor (objectPointer (data), nullptr, &pixelsRecord().record, &container, &listener));
        editor->setSize (w, h);
        container.views.add (editor.get());
        return editor;
    }

    // On the white backdrop, pixels that the view leaves undrawn read 255 255 255.
    juce::Image paint (juce::Component& c) { return testkit::paintToImage (c, juce::Colours::white); }

    FakeFrames data;
    testkit::RecordingContainer container;
    testkit::RecordingEditorListener listener;
};

inline juce::Colour at (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y);
}

/** "R G B" of a colour. */
inline juce::String rgb (juce::Colour c)
{
    return juce::String (c.getRed()) + " " + juce::String (c.getGreen()) + " " + juce::String (c.getBlue());
}
} // namespace frametest
