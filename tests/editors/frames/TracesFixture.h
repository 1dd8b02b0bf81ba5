#pragma once
// A traces view over an object of the zyl stand-in, made by the script class "traces" from its words,
// in a recording container whose domain puts domain position t at pixel t * extent / (max - min) from
// min; with the record's words at hand to read the data back. The object's class answers the record:
// frames for an fmat, an event list for a track.
#include "editors/frames/TracesEditor.h"
#include "kit/RecordingContainer.h"
#include "kit/RecordingEditorListener.h"
#include "kit/TestKit.h"

#include "platform/ScriptAtoms.h"
#include "zyl.h"
#include "zyl_script.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tracestest
{
/** The "traces" record of a class: fmat_class for frames, track_class for event lists. */
inline _vopa_guiInterfaceTraces* tracesRecord (qor_class* cls = nullptr)
{
    zyllib_init();
    return static_cast<_vopa_guiInterfaceTraces*> (
        qor_class_gui_interface_get (cls != nullptr ? cls : fmat_class, gensym ("traces")));
}

/** A data object made by a zylhost class from its `new` words; holds one reference. */
struct ScriptObject
{
    ScriptObject (const char* className, const std::vector<const char*>& words)
    {
        zyllib_init();
        auto atoms = typedAtoms (words);
        std::string error;
        object = reinterpret_cast<qor_object*> (
            zyl_script_find_class (className)->create ((long) atoms.size(), atoms.data(), error));
        EXPECT_NE (object, nullptr) << error;
        if (object != nullptr)
            qor_object_retain (object);
    }
    ~ScriptObject()
    {
        if (object != nullptr)
            qor_object_release (object);
    }
    ScriptObject (const ScriptObject&) = delete;
    ScriptObject& operator= (const ScriptObject&) = delete;

    qor_object* object = nullptr;
};

struct TracesView
{
    TracesView (const std::vector<const char*>& words, int width = 100, int height = 60, bool vertical = false,
                const char* className = "traces")
        : data (className, words)
    {
        container.vertical = vertical;
        container.layout = VopaTypes::layout_juxtaposed;
        container.views.add (nullptr);
        record = tracesRecord (data.object != nullptr ? data.object->cls : nullptr);
        editor.reset (createTracesEditor (data.object, nullptr, record, &container, &listener));
        container.views.set (0, editor.get());
        editor->setSize (vertical ? height : width, vertical ? width : height);
    }

    /** Shows min .. max of a domain that runs from 0 to max. */
    void showDomain (double min, double max)
    {
        container.domainMin = min;
        container.domainMax = max;
        container.rangeMax = max;
        container.zoom = max / (max - min);
        editor->markBackgroundDirty();
    }

    void setValueBounds (double min, double max)
    {
        editor->setViewBounds (min, max);
        editor->markBackgroundDirty();
    }

    /** The layout most tests draw on: the domain 0 to 4 (a frame 25 pixels of a view 100 long), the
        values 0 to 6 (10 pixels a unit on a view 60 across) and the depth 0 to 1. */
    void showFourUnitsBySix()
    {
        showDomain (0.0, 4.0);
        setValueBounds (0.0, 6.0);
        editor->setDepth ({ 0.0, 1.0 });
    }

    juce::Image paint() { return testkit::paintToImage (*editor, juce::Colours::white); }

    /** Trace `trace`'s column `column` of frame `frame`, read through the record as the view reads it. */
    float element (int frame, int trace, int column)
    {
        int rowStride = 0, traceStride = 0, onset = -1, size = -1, on = 0;
        float* values = nullptr;
        record->getData (data.object, nullptr, &rowStride, &traceStride, &values, &onset, &size, &on);
        const int row = onset > 0 && size > 0 && on > 0 ? (onset + frame) % size : frame;
        const float v = values[row * rowStride + trace * traceStride + column];
        record->releaseData (data.object, nullptr);
        return v;
    }

    /** Frames with times: value, colour and thickness of one trace of one frame. */
    std::vector<double> segment (int frame, int trace)
    {
        double t0 = 0, t1 = 0, v0 = 0, v1 = 0, c0 = 0, c1 = 0, w0 = 0, w1 = 0;
        record->getSegment (data.object, nullptr, frame, trace, -1, 0, 1, 2, &t0, &t1, &v0, &v1, &c0, &c1, &w0, &w1,
                            nullptr, nullptr);
        return { v0, c0, w0 };
    }

    testkit::RecordingContainer container;
    testkit::RecordingEditorListener listener;
    ScriptObject data;
    _vopa_guiInterfaceTraces* record = nullptr;
    std::unique_ptr<TracesEditor> editor;
};

/** The colour a view's fill leaves over white. */
inline juce::Colour overWhite (juce::Colour c)
{
    return juce::Colours::white.overlaidWith (c);
}
} // namespace tracestest
