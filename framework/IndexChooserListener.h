#pragma once
// What the index chooser learns about its indices (count, labels, current, enabled, the buffers
// summary and info records) and where it reports clicks.
#include "framework/VopaGuiInterface.h"
#include "framework/VopaTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

class IndexChooserListener
{
public:
    virtual ~IndexChooserListener() = default;

    /** A plain click on a tab, after the chooser made that index current. */
    virtual void indexChosen (int index) = 0;
    virtual void indexCommandClicked (int index) = 0;
    virtual void indexAltClicked (int index) = 0;
    virtual int getNumIndexes() = 0;
    /** The component shown instead of the tabs; it must also be a VopaContainer. Not owned by the
        chooser. */
    virtual juce::Component* getTrackShapeView() = 0;
    /** The label of a tab; empty asks for the number index + 1. */
    virtual juce::String getIndexLabel (int index) = 0;
    virtual int getCurrentIndex() = 0;
    virtual bool isChooserVertical() = 0;
    /** The side of the box the chooser sits on. */
    virtual VopaTypes::position_type getIndexChooserPosition() = 0;
    /** Keeps its slot; nothing calls it. */
    virtual void reservedOperation() = 0;
    /** Fills the object, client and record of the buffers summary; all three start as null. */
    virtual void getBuffersSummaryInterface (void** object, void** client,
                                             _vopaGuiInterfaceBuffersSummary** record) = 0;
    virtual void getBuffersInfoInterface (void** object, void** client,
                                          _vopaGuiInterfaceBuffersInfo** record) = 0;
    /** False strikes the tab's label through. */
    virtual bool isIndexEnabled (int index) = 0;
};
