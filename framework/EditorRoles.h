#pragma once
// The roles a view may take on beside what every view does. Each is a set of operations the
// container, the tools and the host call on any view; by default they do nothing and answer
// "nothing here", so a family overrides only the roles it plays. The base editor takes them all on.
#include "framework/EditorAtom.h"
#include "framework/VopaTypes.h"
#include "framework/VopaUtilities.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A selection of indexes (points, samples, markers, rows, frames) or a region, which the container
    reads and sets and the host's "selection" messages drive. */
class SelectionRole
{
public:
    virtual ~SelectionRole() = default;

    virtual juce::Array<int> getSelection() { return {}; }
    /** How many elements the selection holds, whether or not the data still has them: a view that
        holds events by their address may hold some a change made elsewhere has freed. */
    virtual int getHeldSelectionCount() { return getSelection().size(); }
    /** The selection of one kind of element; the views of one kind answer for any. */
    virtual juce::Array<int> getSelection (juce::String) { return getSelection(); }
    virtual void setSelection (juce::Array<int>, bool) {}
    virtual void setSelection (juce::Array<int> indices, bool asRanges, juce::String)
    {
        setSelection (indices, asRanges);
    }
    /** Whether the selection is read as ranges of indexes (first, last pairs). */
    virtual bool selectionAsRange() { return false; }
    /** Whether the selection is drawn over the view's pictures at every paint rather than into them,
        so that a new selection leaves the pictures as they are. */
    virtual bool drawsSelectionOverPictures() const { return false; }
    virtual juce::Rectangle<double> getSelectionBounds() { return {}; }
    virtual void setSelectionBounds (double, double) {}
    virtual void deleteViewSelection() {}
    virtual void editorDeselectAll() {}
    virtual void editorSelectAll() {}
    virtual void hidePasteCursor() {}
};

/** The steps of the mouse gestures the container's input routing hands to the view under the pointer,
    in view coordinates: an add or a move at a point, a drag of points or of a selection, a
    double-click, the pointer leaving. A view that edits with the mouse overrides the ones it takes. */
class GestureRole
{
public:
    virtual ~GestureRole() = default;

    virtual void addToLocation (int, int, bool) {}
    virtual void commandAltInteraction (int, int, bool) {}
    /** Whether a press at (x, y) lands on the data (a point, a marker, a note) rather than off it. */
    virtual bool clickOnData (int, int) { return false; }
    virtual void startDragging (int, int, int, int, bool, bool) {}
    virtual void setSelectionRect (int, int, int, int) {}
    virtual void dragSelection (int, int, int, int, bool, bool) {}
    virtual void dragWithCommand (int, int, int, int) {}
    virtual void endSelecting() {}
    virtual void endSelectingRegion() {}
    virtual void endMovingSelection() {}
    virtual bool isChangingPosition() { return false; }
    /** The pointer's position read-out at (x, y), shown or hidden; answers whether the view shows one. */
    virtual bool changePosition (int, int, bool) { return false; }
    virtual void doubleClick (int, int, bool, bool) {}
    virtual void mouseExitFromEditor (int, int, bool) {}
};

/** Edits the host gives as lists of values ("set", "add" and "delete"), and its undo and redo. */
class HostEditRole
{
public:
    virtual ~HostEditRole() = default;

    virtual void setViewValues (int, EditorAtom*) {}
    virtual void addViewValues (int, EditorAtom*) {}
    virtual void deleteViewValues (int, EditorAtom*) {}
    virtual void undo() {}
    virtual void redo() {}
};

/** The drawing options some families take: a shape or mode word, the mean line, the channel names,
    a foreground gradient, which channels are shown and which indexes are highlighted. A setter that
    answers a flag answers whether the view took the word. */
class DrawingOptionsRole
{
public:
    virtual ~DrawingOptionsRole() = default;

    virtual bool setShape (juce::String) { return false; }
    virtual juce::String getShape() { return {}; }
    virtual bool setMode (juce::String) { return false; }
    virtual juce::String getMode() { return {}; }
    virtual void setDrawMean (bool) {}
    virtual bool getDrawMean() { return false; }
    virtual void setDrawNames (bool) {}
    virtual bool getDrawNames() { return false; }
    virtual void setForegroundColorGradient (bool) {}
    virtual bool getForegroundColorGradient() { return false; }
    virtual void setVisibleIndexes (bool, juce::Array<int>) {}
    virtual juce::Array<int> getVisibleIndexes() { return {}; }
    virtual void setHighlightedIndexes (juce::Array<int>, int) {}
    virtual bool isHighlighted() { return false; }
};

/** Which columns of a matrix a view reads as which parameters (time, duration, colour...), with their
    defaults and their data and display ranges: the markers, traces and scatterplot views. */
class ParameterColumnsRole
{
public:
    virtual ~ParameterColumnsRole() = default;

    virtual void setParameterColumnNames (juce::StringArray, juce::Array<int>) {}
    /** Whether a column decides where along the domain the view's elements lie (the scatterplot's x),
        so that other columns show another domain. */
    virtual bool columnsPlaceDomain() { return false; }
    virtual void setParameterColumn (juce::String, int, juce::String) {}
    virtual void setParameterDefault (juce::String, double) {}
    virtual juce::Array<int> getParameterColumnIndexes() { return {}; }
    virtual juce::StringArray getParameterColumnNames() { return {}; }
    virtual void setParameterDataRange (int, juce::String, double, double) {}
    virtual void setParameterDisplayRange (int, juce::String, double, double) {}
    virtual void getParameterDisplayRange (int, juce::String, double*, double*) {}
    virtual bool hasParameterDisplayRange (int, juce::String) { return false; }
    virtual int getNumParametersWithDisplayRange() { return 0; }
    virtual void setParameterAutoDisplayRange (int, juce::String, VopaTypes::param_autorange_mode) {}
    virtual int getNumParametersWithAutoDisplayRange() { return 0; }
    virtual bool hasParameterAutoDisplayRange (int, juce::String) { return false; }
};

/** The settings of a view drawn as a table: its header, grid, scrollbars and toolbar. The getters'
    defaults are what the box reports for a view without a table. */
class TableSettingsRole
{
public:
    virtual ~TableSettingsRole() = default;

    virtual void setHeaderVisible (VopaTypes::header_visibility) {}
    virtual VopaTypes::header_visibility getHeaderVisible() { return VopaTypes::header_none; }
    virtual void setHeaderFontStyle (juce::Font::FontStyleFlags) {}
    /** The style flags as a number; the flags form does the work. */
    virtual void setHeaderFontStyle (int style) { setHeaderFontStyle (VopaUtilities::fontStyleOf (style)); }
    virtual juce::Font::FontStyleFlags getHeaderFontStyle() { return juce::Font::italic; }
    virtual void setHeaderBackgroundColor (juce::Colour) {}
    virtual juce::Colour getHeaderBackgroundColor() { return juce::Colours::white; }
    virtual void setHeaderForegroundColor (juce::Colour) {}
    virtual juce::Colour getHeaderForegroundColor() { return juce::Colours::black; }
    virtual void setHeaderBorderColor (juce::Colour) {}
    virtual juce::Colour getHeaderBorderColor() { return juce::Colours::white; }
    virtual void setGridVisible (bool) {}
    virtual bool getGridVisible() { return false; }
    virtual void setGridColor (juce::Colour) {}
    virtual juce::Colour getGridColor() { return juce::Colours::white; }
    virtual void setScrollbarsVisible (bool) {}
    virtual bool getScrollbarsVisible() { return false; }
    virtual void setToolbarVisible (VopaTypes::toolbar_visibility) {}
    /** The visibility as a number; the enumerated form does the work. */
    virtual void setToolbarVisible (int visibility) { setToolbarVisible ((VopaTypes::toolbar_visibility) visibility); }
    virtual VopaTypes::toolbar_visibility getToolbarVisible() { return VopaTypes::toolbar_invisible; }
    virtual int getColumnHeaderHeight() { return -1; }
    virtual void setColumnHeaderHeigh (int) {}
};
