#pragma once
// What the index chooser needs of the container that owns it: its orientation, its listener list,
// the two buffers views it shows over the views, and the editors of those views, which the matrix
// family makes. The editor container implements it beside its other owner interfaces; the operations
// it shares with them keep their names and signatures, so one member answers all.
#include "framework/VopaGuiInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>

class EditorContainerListener;
class VopaEditor;

class IndexChooserOwner
{
public:
    virtual ~IndexChooserOwner() = default;

    virtual bool isVertical() = 0;
    virtual void addEditorContainerListener (EditorContainerListener* listener) = 0;

    /** Shows the component over the views, or takes the shown one away. */
    virtual void setBuffersSummaryVisible (juce::Component* summary, bool show) = 0;
    virtual void setBuffersInfoVisible (juce::Component* info, bool show) = 0;

    /** A new editor of the buffers summary (or info) record, with the owner as its container and the
        owner's host listener; the caller owns it. Null where no editor can show the record. */
    virtual VopaEditor* createBuffersSummaryEditor (void* object, void* client,
                                                    _vopaGuiInterfaceBuffersSummary* record) = 0;
    virtual VopaEditor* createBuffersInfoEditor (void* object, void* client, _vopaGuiInterfaceBuffersInfo* record) = 0;
};
