#pragma once
// The markers view: time-stamped markers (a time, a duration, an offset, two cue values and a label
// each) of a data object, read and written only through the object's "markers" record, shown as lines
// or bands along the domain, and selected, added, moved, stretched and deleted with the mouse, the
// keys and the host's lists. An inspector panel can show a second editor of the same object under
// the markers (MarkersInspector.h).
//
// The record keeps the markers either as rows addressed by index or as events walked as a list; it
// says which at every call (isVector), so the view never caches the answer. A selection keeps rows or
// events accordingly. Events are the object's handles: they are checked against the object's list
// before any use, so an external change never leaves the view holding a freed one.
//
// Like the base, the fields are public: the inspector, the index-chooser view built on this one and
// the container read them.
#include "editors/events/MarkersGuiInterface.h"
#include "framework/TimeRangeEdges.h"
#include "framework/VopaEditor.h"

#include <functional>
#include <memory>

class MarkersEditor : public VopaEditor, public VopaEditorSelectionListener
{
public:
    class MarkersInspector;

    MarkersEditor (void* object, void* client, _vopaGuiInterfaceMarkers* record, VopaContainer* container,
                   VopaEditorListener* listener);
    ~MarkersEditor() override;

    using VopaEditor::drawHighlight;
    using VopaEditor::getSelection;
    using VopaEditor::initOriginalLength;
    using VopaEditor::init_v_range;
    using VopaEditor::objectChanged;
    using VopaEditor::setSelection;

    /** One marker as the record answers it; unwritten outputs keep these defaults. */
    struct Values
    {
        double time = 0.0, duration = 0.0, offset = 0.0, cue = -1.0, cue2 = -1.0;
        char* label = nullptr;
    };

    //==============================================================================================
    // Fields.

    juce::Colour rulerLightColour, rulerShadowColour;
    juce::Colour selectionRangeColour;
    juce::Colour selectedBandColour, bandColour, offsetBandColour, selectedOffsetBandColour;
    _vopaGuiInterfaceMarkers* markersInterface = nullptr;
    /** 0 slight, 1 solid. */
    int markerShape = 0;
    /** The selection in list storage, in the order of selection. */
    juce::Array<void*> selectedEvents;
    /** The selection in row storage. */
    juce::Array<int> selectedIndexes;
    /** Column indexes passed to the record; -1 none. */
    int durationColumn = -1, offsetColumn = -1, cueColumn = -1, cue2Column = -1, labelColumn = -1;
    /** The names the columns are looked up by; "-" means given by number. */
    juce::String durationColumnName { "duration" }, offsetColumnName { "offset" }, cueColumnName { "cue" },
        cue2ColumnName { "cue2" }, labelColumnName { "label" };
    const juce::StringArray defaultColumnNames { "duration", "offset", "cue", "cue2", "label" };
    /** The state of a range drag: the edge it moves (selectionEdge), whether it extends the range
        (extendingRange) and its last step (lastRangeDragOffset). */
    TimeRangeEdges rangeDrag;
    /** The selection range in domain time; equal values mean none. */
    double selectionBoundsStart = 0.0, selectionBoundsEnd = 0.0;
    /** hiddenPasteCursor or below: hidden. */
    double pasteCursorTime = hiddenPasteCursor;
    /** The pixel offset of a drag of the selected markers. */
    int dragDeltaX = 0, dragDeltaY = 0;
    juce::Font markersFont;
    bool changingPosition = false, changingDuration = false, changingOffset = false;
    int positionX = -1, positionY = -1;
    /** The marker under the press of a drag: a row, or an event. */
    int dragReferenceIndex = -1;
    void* dragReferenceEvent = nullptr;
    /** Set by a press on a row, cleared by the first drag step: the picture is rebuilt meanwhile. */
    bool backgroundRedrawPending = false;
    std::unique_ptr<MarkersInspector> markersInspector;
    /** The share of the view's height that the inspector takes. */
    double inspectorRelativeSize = 0.5;
    bool inspectorVisible = false;
    juce::Array<int> highlightedIndexes;
    int highlightedBufferIndex = -1;

    static constexpr double hiddenPasteCursor = TimeRangeEdges::noPasteCursor;

    //==============================================================================================
    // Added operations.

    virtual MarkersInspector* getMarkersInspector();
    virtual juce::String getDraggingCoordinatesString();
    virtual juce::String getMovingCoordinatesString();
    virtual void markersDrawSolidSelection (juce::Graphics& g);
    virtual void markersDrawSelectedDurationChange (juce::Graphics& g);
    virtual void markersDrawSelectedOffsetChange (juce::Graphics& g);
    virtual void markersDrawSlightHighlight (juce::Graphics& g, float scale);
    virtual void markersDrawSolidHighlight (juce::Graphics& g, float scale);
    /** The selection range from the first to the last entry of the selection. */
    virtual void updateSelectionRect();
    void selectionByIndexChanged (int count, juce::Array<int> indexes) override;
    void selectionByEventChanged (int count, juce::Array<void*> events) override;

    //==============================================================================================
    // The base's operations.

    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    bool keyStateChanged (bool isKeyDown) override;
    void resized() override;
    _vopa_guiInterface* getInterface() override;
    void replaceObject (void* newObject, _vopa_guiInterface* record) override;
    void reset() override;
    void objectChanged (VopaTypes::change_type change) override;
    void objectChanged (VopaTypes::change_type change, int first, int second) override;
    /** Rows let go of the selection and the drag under way. Events are followed through changes
        that free none; a removal or a replace may free the address of a held one for a new marker,
        so they are let go of then too. */
    bool dropHeldElements (VopaTypes::change_type change) override;
    /** The inspector's editor while there is one. */
    VopaEditor* getNestedEditor() override;
    juce::String getConfigAsString() override;
    void drawInfoBackground (juce::Graphics& g) override;
    void drawHighlight (juce::Graphics& g) override;
    void drawHighlight (juce::Graphics& g, float scale) override;
    void paintEditorForeground (juce::Graphics& g, void* objectToPaint) override;
    void paintEditorBackground (juce::Graphics& g) override;
    void backgroundColorChanged() override;
    void foregroundColorChanged() override;
    bool setShape (juce::String shape) override;
    juce::String getShape() override;
    void setHighlightedIndexes (juce::Array<int> indexes, int buffer) override;
    bool isHighlighted() override;
    void setParameterColumnNames (juce::StringArray names, juce::Array<int> indexes) override;
    void setParameterColumn (juce::String column, int index, juce::String name) override;
    juce::Array<int> getParameterColumnIndexes() override;
    juce::StringArray getParameterColumnNames() override;
    juce::Array<int> getSelection() override;
    int getHeldSelectionCount() override { return isRows() ? selectedIndexes.size() : selectedEvents.size(); }
    void setSelection (juce::Array<int> items, bool asRanges) override;
    juce::Rectangle<double> getSelectionBounds() override;
    void setSelectionBounds (double start, double length) override;
    void deleteViewSelection() override;
    void editorDeselectAll() override;
    void editorSelectAll() override;
    void hidePasteCursor() override;
    void setFontSize (int size) override;
    void setFontStyle (juce::Font::FontStyleFlags style) override;
    /** The inspector's writes, in this view's "set" forms. */
    void reportInnerCell (int row, int column, const juce::String& columnName, const EditorAtom& value) override;
    void setViewValues (int count, EditorAtom* atoms) override;
    void addViewValues (int count, EditorAtom* atoms) override;
    void deleteViewValues (int count, EditorAtom* atoms) override;
    void addToLocation (int x, int y, bool keepSelection) override;
    void commandAltInteraction (int x, int y, bool shift) override;
    bool clickOnData (int x, int y) override;
    void startDragging (int x, int y, int, int, bool shift, bool alt) override;
    void setSelectionRect (int x, int y, int dx, int dy) override;
    void dragSelection (int x, int y, int dx, int dy, bool, bool) override;
    void endSelecting() override;
    void endSelectingRegion() override;
    void endMovingSelection() override;
    bool isChangingPosition() override;
    bool changePosition (int x, int y, bool show) override;
    void doubleClick (int x, int y, bool, bool) override;
    void initOriginalLength (bool lock, void* objectToMeasure, double* length, double* hMin) override;
    void init_v_range (bool lock, void* objectToMeasure, double* min, double* max) override;

    //==============================================================================================
    // Model (MarkersEditor.cpp).

    /** The time at a pixel along the domain axis, and the pixel of a time. */
    double timeAt (int pixel);
    int pixelOf (double t);
    /** The domain-axis coordinate of a point of the view. */
    int domainCoordinate (int x, int y);

    /** The record keeps rows addressed by index (rather than events walked as a list). */
    bool isRows();
    int getMarkerCount();
    /** Looks the five columns up by name, with the record's lock when asked to. */
    void init_column_indexes (bool lock);
    bool isParameterColumnNamesDefault();
    juce::String getParameterColumnNamesAsString();

    /** Row storage: one row with the current columns; false for a row that is not there. */
    bool readRow (void* from, int row, Values& values);
    /** List storage: the three times of an event. */
    void readTimes (void* from, void* event, Values& values);

    // Look-ups. The time at a pixel is along the domain axis.
    void* getFirstVisibleEvent (void* from, double* time, double* duration, double* offset, double* cue,
                                double* cue2, char** label);
    void* getNextAfterLastVisibleEvent (void* from);
    int getFirstVisibleIndex (void* from, double* time);
    int getLastVisibleIndex (void* from, double* time);
    void* markersGetEventAt (void* from, int pixel);
    int markersGetIndexAt (void* from, int pixel);
    bool isOnMarker (void* from, int x, int y);
    /** List walks: the first event of an object, and the event after or before another, with their
        values; null when there is none. */
    void* firstEvent (void* from, Values& values);
    void* nextEvent (void* from, void* event, Values& values);
    void* previousEvent (void* from, void* event, Values& values);
    /** The time of an object's first marker; 0 without markers. */
    double getFirstTime (void* from);
    /** The events of an object in list order, read in one walk (bounded by its count). */
    juce::Array<void*> getAllEvents (void* from);
    juce::Array<void*> selectedEventsInMoveOrder (int pixels);
    /** The list position of an event; the event count when it is not there. -1 in row storage. */
    int getIndexOf (void* from, void* event);
    /** The event at a list position; null past the end, and in row storage. */
    void* getEventByIndex (void* from, int index);
    int markersGetIndexByTime (void* from, double time);

    /** Forgets selected rows past the count and selected events the object no longer has, and the
        drag's reference marker likewise, so that neither ever reaches the record. */
    void dropStaleSelection();

    //==============================================================================================
    // Selection and mouse editing (MarkersEditorSelection.cpp, MarkersEditorMouse.cpp).

    void markersSelect (void* event);
    void markersSelectInsert (int position, void* event);
    void markerIndexSelect (int index);
    void markerIndexSelectInsert (int position, int index);
    void markersDeselect (void* event);
    void markerIndexDeselect (int index);
    bool markersIsSelected (void* event);
    bool markerIndexIsSelected (int index);
    bool isLastMarkerSelected();
    bool markersIsSelectionEmpty();
    int markersGetSelectionSize();
    void markersSetMovingSelection (bool moving);
    void getFirstSelectedMarker (double* time, double* cue, double* cue2, char** label);
    void markersSelectInRange (double start, double end);

    void markersMoveSelection (int pixels);
    void markersChangeDurationInSelection (int pixels);
    void markersChangeOffsetInSelection (int pixels);

    //==============================================================================================
    // Keys and host edits (MarkersEditorKeys.cpp).

    void decrementSelectionWithKey (const juce::KeyPress& key);
    void incrementSelectionWithKey (const juce::KeyPress& key);
    void updateLengthAndZoomToKeepDomain();
    void updateZoomToNewLength (int pixel, double length);

    //==============================================================================================
    // Inspector (MarkersInspector.cpp).

    MarkersInspector* createMarkersInspector (void* inspectedObject, void* inspectedClient, _vopa_guiInterface* record);
    void setInspectorVisible (bool shouldBeVisible);
    void setInspectorRelativeSize (double relativeSize);
    /** Shows the panel when it is hidden and the object offers one, then places it. */
    void showInspector();

    //==============================================================================================
    // Drawing (MarkersEditorPainting.cpp, MarkersEditorFeedback.cpp).

    void drawMarkersAsList (juce::Graphics& g, void* from);
    void drawMarkersAsVector (juce::Graphics& g, void* from);
    void drawSlightMarkersAsList (juce::Graphics& g, void* from);
    void drawSolidMarkersAsList (juce::Graphics& g, void* from);
    void drawSlightMarkersAsVector (juce::Graphics& g, void* from);
    void drawSolidMarkersAsVector (juce::Graphics& g, void* from);
    int getMarkerTextWidth (const juce::String& text);
    /** The frame a foremost view among tabs draws over its picture, in pixels. */
    static constexpr int frameWidth = 2;
    /** Whether the view draws that frame. */
    bool drawsFrame();
    /** Whether the picture was drawn for the frame, and holds a marker where the frame would lie: the
        frame coming or going then draws the picture again. */
    bool picturedWithFrame = false, picturedEdgeMarker = false;
    /** The unrounded pixel of a time along the domain axis (x when horizontal, y when vertical), and
        of a value along the value axis. */
    double editorGetFX (double t);
    double editorGetFY (double t);

    void markersDrawSelection (juce::Graphics& g);
    void markersDrawSlightSelection (juce::Graphics& g);

protected:
    int viewIndex();
    /** Calls visit with each selected marker's values, read from the editor's own object: the selected
        events in list storage, the given rows in row storage. Markers whose time is not finite are
        left out; a duration or offset that is not finite reads as 0. */
    void forEachMarkerOf (const juce::Array<int>& rows, const std::function<void (const Values&)>& visit);
    /** A rounded band along time from a pixel, over the view's extent across time (inset: 4 pixels in
        on both sides). */
    void fillAlongTime (juce::Graphics& g, int start, int length, bool inset);
    /** The pixel offset of the drag along the domain axis. */
    int dragDelta();

private:
    /** The drawing member of a shape and a storage. */
    void drawMarkers (juce::Graphics& g, void* from, bool solid, bool rows);
    void drawHighlightMarks (juce::Graphics& g, float scale, bool solid);
    /** The selection band or the paste cursor, then the coordinate text and the drag's outlines. */
    void drawFeedback (juce::Graphics& g);
    /** The durations (never below 0) or the offsets of the selected markers, pixels longer. */
    void stretchSelection (int pixels, bool offsets);
    /** Host lists: the marker at a list position or row, as the record's words address it. */
    void* eventAt (int index);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MarkersEditor)
};

/** A new markers view; the caller (the container) owns it. */
MarkersEditor* createMarkersEditor (void* object, void* client, _vopaGuiInterfaceMarkers* record,
                                    VopaContainer* container, VopaEditorListener* listener);
