#pragma once
// The markers view of the index-chooser markers container: one marker per buffer of an object, read
// through a buffer-chooser markers record. Choosing a buffer means pressing its marker, so a press
// selects exactly the pressed marker and starts moving it, and does nothing else: no marker is added,
// no time range is selected, Shift toggles nothing, and no coordinate texts are shown. While the
// chosen marker is dragged, the marker it would land on is shown in the chooser colour.
#include "editors/events/MarkersEditor.h"

class IndexChooserMarkersEditor : public MarkersEditor
{
public:
    IndexChooserMarkersEditor (void* object, void* client, _vopaGuiInterfaceBufferChooserMarkers* record,
                               VopaContainer* container, VopaEditorListener* listener);

    /** Where the dragged marker would land, laid over its outline. */
    juce::Colour chooserSelectionColour;

    /** The container redraws the view with its strip after a change of the domain. */
    using MarkersEditor::parentChainRefresh;

    void addToLocation (int x, int y, bool keepSelection) override;
    void startDragging (int x, int y, int dx, int dy, bool shift, bool alt) override;
    void setSelectionRect (int x, int y, int dx, int dy) override;
    juce::String getDraggingCoordinatesString() override;
    juce::String getMovingCoordinatesString() override;
    void markersDrawSolidSelection (juce::Graphics& g) override;
    void updateSelectionRect() override;

private:
    /** The time of the marker that a marker moved to the pixel would land on: the one under the
        probe, else the first (moving earlier) or the last one; false when there is none. */
    bool getLandingTime (int probe, bool earlier, double& time);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IndexChooserMarkersEditor)
};

/** A new view on the record, read with the markers words; the caller owns it. */
IndexChooserMarkersEditor* createIndexChooserMarkersEditor (void* object, void* client,
                                                            _vopaGuiInterfaceBufferChooserMarkers* record,
                                                            VopaContainer* container, VopaEditorListener* listener);
