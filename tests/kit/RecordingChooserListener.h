#pragma once
// An IndexChooserListener double for the index chooser and its markers container: it answers from
// public fields and keeps the clicks it hears as text ("chosen 3", "command 2", "alt 1"). A plain
// choice makes the index current, as a listener that shows the chosen buffer would.
#include "framework/IndexChooserListener.h"

#include <string>
#include <vector>

namespace testkit
{
class RecordingChooserListener : public IndexChooserListener
{
public:
    int count = 0;
    int current = -1;
    bool vertical = false;
    VopaTypes::position_type position = VopaTypes::position_bottom;
    /** Labels by index; an index past the list has the empty label. */
    juce::StringArray labels;
    juce::Array<int> disabled;
    juce::Component* trackShapeView = nullptr;
    int trackShapeViewCalls = 0;
    /** What getBuffersSummaryInterface and getBuffersInfoInterface hand out. */
    void* summaryObject = nullptr;
    _vopaGuiInterfaceBuffersSummary* summaryRecord = nullptr;
    void* infoObject = nullptr;
    _vopaGuiInterfaceBuffersInfo* infoRecord = nullptr;
    bool choiceMakesCurrent = true;

    std::vector<std::string> clicks;

    void indexChosen (int index) override
    {
        clicks.push_back ("chosen " + std::to_string (index));
        if (choiceMakesCurrent)
            current = index;
    }
    void indexCommandClicked (int index) override { clicks.push_back ("command " + std::to_string (index)); }
    void indexAltClicked (int index) override { clicks.push_back ("alt " + std::to_string (index)); }
    int getNumIndexes() override { return count; }
    juce::Component* getTrackShapeView() override
    {
        ++trackShapeViewCalls;
        return trackShapeView;
    }
    juce::String getIndexLabel (int index) override { return labels[index]; }
    int getCurrentIndex() override { return current; }
    bool isChooserVertical() override { return vertical; }
    VopaTypes::position_type getIndexChooserPosition() override { return position; }
    void reservedOperation() override {}
    void getBuffersSummaryInterface (void** object, void** client, _vopaGuiInterfaceBuffersSummary** record) override
    {
        *object = summaryObject;
        *client = nullptr;
        *record = summaryRecord;
    }
    void getBuffersInfoInterface (void** object, void** client, _vopaGuiInterfaceBuffersInfo** record) override
    {
        *object = infoObject;
        *client = nullptr;
        *record = infoRecord;
    }
    bool isIndexEnabled (int index) override { return ! disabled.contains (index); }
};
} // namespace testkit
