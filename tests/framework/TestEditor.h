/*
 * Connects a fake data object, a recording container and an optional listener to the base editor,
 * and logs the calls that come back in public counters and arrays for a test to read. Measuring
 * and foreground painting work on the target they are given, not on the member object, so one
 * editor can serve buffers as well. A paint first refreshes the cached pictures where needed, then
 * draws them with the overlays on top. Nothing here resets the records: counts run from
 * construction, so a test compares against an earlier count or uses a fresh editor.
 */
#pragma once
// A small editor family for the base editor's tests. It shows a FakeDataObject whose values lie at
// domain positions 0, 1, 2, ...: it measures them, paints a 3 x 3 square per value in the foreground
// colour, and records what the base asks of it.
#include "framework/VopaEditor.h"
#include "kit/FakeDataObject.h"
#include "kit/PictureSeam.h"
#include "kit/RecordingContainer.h"
#include "kit/RecordingEditorListener.h"
#include "kit/StubEditor.h"

#include <algorithm>
#include <vector>

class TestEditor : public testkit::StubEditor
{
public:
    TestEditor (testkit::FakeDataObject& data, testkit::RecordingContainer& c,
                testkit::RecordingEditorListener* l = nullptr, const char* interfaceName = "bpf")
        : StubEditor (&data, &clientRecord, l, &c), record (interfaceName)
    {
        // Copied once: this constructor does not follow a later change of the container's opacity.
        opacity = c.getOpacity();
        typeName = record.header.name;
        viewName = record.header.name;
    }


    using VopaEditor::initOriginalLength;
    using VopaEditor::init_v_range;
    using VopaEditor::getSelection;
    using VopaEditor::setSelection;

    // The cast is unchecked, so the pointer must be non-null and come from a FakeDataObject.
    static testkit::FakeDataObject& data (void* o) { return *static_cast<testkit::FakeDataObject*> (o); }

    /** A range drag under way, as a family's press would start it. */
    void setSelecting (bool isSelecting) { gesture.selecting = isSelecting; }

    // What the base asked for.
    struct Painted
    {
        void* object;
        // Whether the painting thread held the target's lock at the moment of the call.
        bool lockHeld;
        juce::Colour foreground;
    };
    std::vector<Painted> painted;
    int backgroundPaints = 0;
    int infoBackgroundPaints = 0;
    int backgroundColourChanges = 0;
    int foregroundColourChanges = 0;
    int deselectAllCalls = 0;
    int resizedCalls = 0;
    /** Painting a buffer changes the foreground, as editors that grey out other buffers do. */
    juce::Colour bufferColour { juce::Colours::blue };
    juce::Array<int> headerVisibleCalls;
    juce::Array<int> headerFontStyleCalls;
    juce::Array<juce::Colour> headerColourCalls;
    juce::Array<juce::Colour> gridColourCalls;
    juce::StringArray shapeCalls;
    juce::StringArray parameterNames;
    juce::Array<int> parameterIndexes;

    // A typical family paint: the two pictures, then the overlays.
    void paint (juce::Graphics& g) override
    {
        // During a range drag or a move of the selection the old picture stays, even if dirty; the
        // rebuild waits for the first paint after the gesture. The opacity picture below has no
        // such delay.
        if ((! pictures.backgroundImage.isValid() || pictures.backgroundDirty) && ! gesture.selecting && ! gesture.movingSelection)
            updateBackgroundOffscreens();
        if (pictures.opacityArea.isEmpty() || pictures.opacityDirty)
            updateOpacityOffscreen();
        drawOpacityPicture (g);
        g.drawImageAt (pictures.backgroundImage, 0, 0);
        drawDomainRulerGrid (g);
        drawViewDomainBounds (g);
        drawRegionSelection (g);
    }

    void resized() override { ++resizedCalls; }

    _vopa_guiInterface* getInterface() override { return record.get(); }
    void replaceObject (void* newObject, _vopa_guiInterface*) override { object = newObject; }
    void drawInfoBackground (juce::Graphics& g) override
    {
        ++infoBackgroundPaints;
        g.setColour (juce::Colours::red);
        g.fillRect (0, 0, 1, 1);
    }
    void paintEditorForeground (juce::Graphics& g, void* target) override
    {
        auto& d = data (target);
        // Recorded before the buffer colour is applied, so the entry shows the colour the caller
        // had set. A caller that does not restore it after a buffer would see blue in the next
        // entry.
        painted.push_back ({ target, d.getLock().isHeldByCurrentThread(), foregroundColour });
        if (target != object)
            foregroundColour = bufferColour;
        g.setColour (foregroundColour);
        // The index is the domain position. Subtracting 1 centres the square: a value at pixel
        // (10, 20) covers x 9 to 11 and y 19 to 21.
        for (size_t i = 0; i < d.values.size(); ++i)
            g.fillRect (editorGetX ((double) i) - 1, editorGetY (d.values[i]) - 1, 3, 3);
    }
    void paintEditorBackground (juce::Graphics& g) override
    {
        ++backgroundPaints;
        g.fillAll (backgroundColour);
    }
    void backgroundColorChanged() override { ++backgroundColourChanges; }
    void foregroundColorChanged() override { ++foregroundColourChanges; }
    juce::Array<int> getSelection() override { return selection; }
    void setSelection (juce::Array<int> indices, bool) override { selection = indices; }
    void editorDeselectAll() override
    {
        ++deselectAllCalls;
        selection.clear();
    }

    // The values lie at 0, 1, 2, ...: the domain is their count, starting at 0 (or the forced start).
    void initOriginalLength (bool lock, void* target, double* length, double* hMin) override
    {
        auto& d = data (target);
        // Taken only on request, and held while the count is read. Three values give length 3 and
        // start 0, though the last value lies at 2.
        if (lock)
            record.header.lock (target, client, 0);
        *length = (double) d.values.size();
        *hMin = forcedHMinOn ? forcedHMin : 0.0;
        if (lock)
            record.header.unlock (target, client);
    }

    void init_v_range (bool, void* target, double* min, double* max) override
    {
        auto& d = data (target);
        // With no values the caller's min and max stay as they were, since there is no element to
        // dereference.
        if (d.values.empty())
            return;
        *min = *std::min_element (d.values.begin(), d.values.end());
        *max = *std::max_element (d.values.begin(), d.values.end());
    }

    void setHeaderVisible (VopaTypes::header_visibility v) override { headerVisibleCalls.add ((int) v); }
    void setHeaderFontStyle (juce::Font::FontStyleFlags s) override { headerFontStyleCalls.add ((int) s); }
    void setHeaderBackgroundColor (juce::Colour c) override { headerColourCalls.add (c); }
    void setGridColor (juce::Colour c) override { gridColourCalls.add (c); }
    bool setShape (juce::String s) override
    {
        shapeCalls.add (s);
        return true;
    }
    void setParameterColumnNames (juce::StringArray names, juce::Array<int> indexes) override
    {
        parameterNames = names;
        parameterIndexes = indexes;
    }

    // Only the address is used, as the client pointer; being static, it is the same for every
    // editor and outlives them.
    static inline char clientRecord = 0;
    testkit::FakeGuiRecord record;
    juce::Array<int> selection;
};
