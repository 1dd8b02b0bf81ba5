#pragma once
// The component that holds every view of one box. It makes views from GUI-interface records, places
// them in one of four layouts (superposed in tabs, juxtaposed in a row with split bars, or mixed by
// each view's group word) in either orientation, builds and lays out its chrome around them, keeps
// the foremost view and the shared domain in step with the content, and passes data changes on.
//
// One class with several faces: the views, tools and chrome reach it through the interfaces it
// implements, and every face's call lands on the same member. Its code is split by concern:
// EditorContainer.cpp (construction, foremost view, change propagation), EditorContainerViewList.cpp,
// EditorContainerLayouts.cpp, EditorContainerGeometry.cpp, EditorContainerSplit.cpp,
// EditorContainerDomain.cpp (domain, zoom, scroll), EditorContainerCursor.cpp, EditorContainerRegion.cpp,
// EditorContainerInput.cpp (host mouse and keys), EditorContainerTools.cpp (tool choice, icons) and
// EditorContainerViewSetters.cpp.
#include "chrome/EditorDomainRuler.h"
#include "chrome/EditorDomainScrollbar.h"
#include "chrome/EditorRangeRuler.h"
#include "chrome/EditorRangeRulerOwner.h"
#include "chrome/EditorResizerBar.h"
#include "chrome/EditorTabbedContainer.h"
#include "chrome/EditorToolbar.h"
#include "chrome/IndexChooser.h"
#include "container/EditorTool.h"
#include "framework/EditorContainerListener.h"
#include "framework/EditorDomainRulerOwner.h"
#include "framework/EditorResizerListener.h"
#include "framework/EditorToolbarOwner.h"
#include "framework/EditorToolListener.h"
#include "framework/IndexChooserOwner.h"
#include "framework/ScrollZoomListener.h"
#include "framework/TabbedContainerOwner.h"
#include "framework/VopaComponent.h"
#include "framework/VopaContainer.h"
#include "framework/ViewPropertyOwner.h"
#include "framework/VopaEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

class IndexChooserListener;

/** Where the changes told to a view were made, as the kinds of those made elsewhere (0: none): by
    others than the view itself (view), and by others than its nested editor (nested); the view's own
    edits are those it made in an event. Apart from that, whether the view wrote every change itself
    under its record lock, in an event or for a message (ownWritesOnly). */
struct ChangesElsewhere
{
    int view = 0, nested = 0;
    bool ownWritesOnly = false;
};

class EditorContainer : public juce::Component,
                        public VopaContainer,
                        public ScrollZoomListener,
                        public EditorToolListener,
                        public EditorResizerListener,
                        public TabbedContainerOwner,
                        public EditorDomainRulerOwner,
                        public EditorRangeRulerOwner,
                        public EditorToolbarOwner,
                        public IndexChooserOwner,
                        public ViewPropertyOwner
{
public:
    /** Every report of the container goes to the listener, which is not owned. */
    explicit EditorContainer (VopaEditorListener* listener);
    ~EditorContainer() override;

    //==============================================================================================
    // Settings of the chrome and the layout. The host's property setters store them and then lay the
    // container out again; resized() and the split sizes read them.

    bool usePlaceholders = true;
    /** 1: every view shows the union of all views' value bounds. */
    int alignViewBoundsSetting = 0;
    /** 1: after a data change the domain is fitted to the content again. */
    int autoDomainBounds = 0;

    bool rangeRulerVisible = true;
    int rangeRulerSize = 30;
    bool rangeRulerGridVisible = false;

    bool domainRulerVisible = true;
    int domainRulerSize = 15;
    bool domainRulerGridVisible = false;
    VopaTypes::time_unit_type domainRulerTimeUnit = VopaTypes::time_unit_ms;
    bool domainRulerOnTop = true;

    bool domainScrollbarVisible = true;
    int domainScrollbarSize = 10;

    bool indexChooserVisible = false;
    VopaTypes::position_type indexChooserPosition = VopaTypes::position_bottom;
    int indexChooserSize = 15;
    VopaTypes::indexchooser_shape indexChooserShape = VopaTypes::indexchooser_buttons;

    /** The component shown over the views for each, or null; the index chooser owns them. */
    bool buffersSummaryVisible = false, buffersInfoVisible = false;
    VopaEditor* buffersSummary = nullptr;
    VopaEditor* buffersInfo = nullptr;

    bool tabsVisible = true;
    int tabsSize = 20;
    /** The tab bar lies across the stacking axis (top when horizontal, right when vertical). */
    bool tabsPositionFlag = true;

    VopaTypes::toolbar_visibility toolbarVisibility = VopaTypes::toolbar_visible;
    /** A retractable toolbar that is folded takes 5 pixels. */
    bool toolbarRetracted = false;
    int toolbarSize = 30;
    VopaTypes::position_type toolbarPosition = VopaTypes::position_bottom;

    /** Split-bar thickness, and whether the bars take room at all. */
    int splitSize = 2;
    bool splitVisible = true;

    /** Set with the views' own flags and the chrome's; repaints are skipped while it is set. */
    bool noRepaint = false;

    //==============================================================================================
    // Construction steps (EditorContainer.cpp); each does its step again when called.

    void InitContainer();
    void initRangeRuler();
    void initEditorDomainRuler();
    void InitTools();
    void InitToolbar();
    void createDomainScrollbar();
    void InitIndexChooser();
    void initTabbedContainer();
    void removeDomainScrollbar();
    void setCursorColor (juce::Colour colour);

    //==============================================================================================
    // Views, the foremost view, change propagation (EditorContainer.cpp).

    VopaEditor* createEditor (void* object, void* client, _vopa_guiInterface* record) override;
    bool hasEditors() const { return ! views.isEmpty(); }
    void* getEditorObject (int view);
    int getIndexOfView (juce::Component* view) override;

    void setForemost (int view) override;
    void setForemost (VopaEditor* view) override;
    int getForemost() override { return foremost; }

    /** Every shown view's size has settled: each rebuilds what depends on it, then the container
        follows as after a change. */
    void viewsResized();
    /** Tells a view (every shown view for -1) of a change of its object. The changes made elsewhere
        may have moved the elements the view or its nested editor holds, which each lets go of first
        (VopaEditor::letGoOfElements), reporting a selection that this empties or shrinks. Values
        written in place into known rows (firstRow 0 or more) are told as such
        (VopaEditor::rowsWritten), and changes the view's writes alone made as its own
        (VopaEditor::ownChangeHeard). */
    void objectChanged (int view, VopaTypes::change_type change, ChangesElsewhere elsewhere = {}, int firstRow = -1,
                        int lastRow = -1);
    /** Every shown view drawn again as after values written (objectChanged (-1, other)), but a view
        for which heardChange says no change of its object was heard since it was last told of one is
        told so (VopaEditor::redrawUnchanged). */
    void redrawViews (const std::function<bool (int view)>& heardChange);
    /** Lets the view and its nested editor go of what they hold where the changes made elsewhere may
        have moved it, reporting the view's selection when that changed it. */
    void letGoOfElements (VopaEditor& view, ChangesElsewhere elsewhere);
    /** The index of the view that holds the component last pressed, which keys and drags go to; -1
        for none. */
    int getPressedViewIndex();
    /** Recomputes range max and HMin from the views; true when range max changed. */
    bool alignEditors (bool keepDomain);
    void alignViewBounds();
    void updateDomainScrollbar (bool visibleRange);
    void updateContainer (bool relayout, bool keepDomain) override;
    void containerRefresh (int view, bool dirty, bool rulers) override;
    void refresh() override;
    void refreshIndexChooser();
    void addEditorContainerListener (EditorContainerListener* listener) override;
    void notifyEditorContainerListeners();
    void notifyEditorContainerListenersNoRepaint();

    // Accessors.
    bool isLayoutSuperposed() override { return layout == VopaTypes::layout_superposed; }
    bool isLayoutJuxtaposed() override { return layout == VopaTypes::layout_juxtaposed; }
    bool isLayoutMixedJuxtaposed() override { return layout == VopaTypes::layout_mixed_juxtaposed; }
    bool isLayoutMixedSuperposed() override { return layout == VopaTypes::layout_mixed_superposed; }
    VopaTypes::layout_type getLayout() const { return layout; }
    bool isVertical() override { return orientation == VopaTypes::orientation_vertical; }
    bool getUsePlaceholders() override { return usePlaceholders; }
    float getOpacity() override { return opacity; }
    bool getOpacityProgressive() override { return opacityProgressive; }
    juce::Colour getBackgroundColor() override { return backgroundColour; }
    juce::Colour getRegionSelectionColor() override { return regionColour; }
    bool getRegionSelectionVisible() override { return regionVisible; }
    bool isRangeRulerVisible() override { return rangeRulerVisible; }
    int getRangeRulerSize() override { return rangeRulerSize; }
    bool isRangeRulerGridVisible() override { return rangeRulerGridVisible; }
    VopaTypes::time_unit_type getDomainRulerTimeUnit() override { return domainRulerTimeUnit; }
    bool isDomainRulerGridVisible() override { return domainRulerGridVisible; }
    bool isDomainRulerOnTop() override { return domainRulerOnTop; }
    double getDomainMin() override { return domainMin; }
    double getDomainMax() override { return domainMax; }
    double getDomainRange() override { return domainRange; }
    double getHMin() override { return hMin; }
    double getZoom() override { return zoom; }
    double getTransposition() override { return transposition; }
    bool isZooming() override { return zooming; }
    void setRangeMax (double newRangeMax) override { rangeMax = newRangeMax; }
    double getCursorTime() override { return cursorTime; }
    double getCursorValue() override { return cursorValue; }
    void setForemostSelectionVisible (bool shouldBeVisible) override { foremostSelectionVisible = shouldBeVisible; }
    bool isForemostSelectionVisible() override { return foremostSelectionVisible; }
    bool isHighlightDisplayOptimized() override { return highlightDisplayOptimized; }
    double getToolInterval() override { return toolInterval; }
    VopaEditorListener* getVopaListener() override { return listener; }
    void outputViewAtoms (int view, int count, EditorAtom* atoms) override;
    bool isViewVisible (int view) override;
    juce::Colour getViewForegroundColor (int view) override;

    // What the range ruler reads of the layout around the views.
    int getNumViews() override { return views.size(); }
    VopaEditor* getView (int index) override { return views[index]; }
    EditorTabbedContainer* getTabbedContainer() override { return tabbedContainer.get(); }
    bool isTabBarShown() override { return tabsVisible; }
    int getTabBarSize() override { return tabsSize; }
    bool isIndexChooserShown() override { return indexChooserVisible; }
    VopaTypes::position_type getIndexChooserPosition() override { return indexChooserPosition; }
    int getIndexChooserSize() override { return indexChooserSize; }

    // The chrome and the parts of the layout, for the host and the tests; each may be null.
    EditorRangeRuler* getRangeRuler() const { return rangeRuler.get(); }
    EditorDomainRuler* getDomainRuler() const { return domainRuler.get(); }
    EditorDomainScrollbar* getDomainScrollbar() const { return domainScrollbar.get(); }
    EditorToolbar* getToolbar() const { return toolbar.get(); }
    IndexChooser* getIndexChooser() const { return indexChooser.get(); }
    juce::Component* getJuxtaposedGroup() const { return juxtaposedGroup.get(); }
    const juce::OwnedArray<EditorResizerBar>& getSplitBars() const { return splitBars; }
    const juce::Array<float>& getSplitSizes() const { return splitSizes; }
    EditorTool* getTool (VopaTypes::tool_name tool) const;
    VopaTypes::tool_name getCurrentToolName() override { return currentToolName; }

    //==============================================================================================
    // The view list (EditorContainerViewList.cpp).

    void appendEditor (VopaEditor* view, bool relayout);
    void insertEditor (int index, VopaEditor* view);
    void replaceEditor (int index, VopaEditor* oldView, VopaEditor* newView);
    /** Takes the view out of the list and the layout; the caller owns it again. */
    void removeEditor (juce::Component* view, bool relayout);
    void clearEditors (bool refreshAfter);
    void clearEditorsExceptedIndex (int index, bool refreshAfter);
    void deleteEditorsAndReplacements();
    void repaintAllEditors();
    void changeViewName (int view, juce::String name);
    void setViewName (int view, juce::String name) override;

    //==============================================================================================
    // Layouts, tabs and the solo view (EditorContainerLayouts.cpp).

    void createMultiEditor (juce::Array<VopaEditor*> newViews);
    void createSuperposedMultiEditor (juce::Array<VopaEditor*> newViews);
    void createJuxtaposedMultiEditor (juce::Array<VopaEditor*> newViews);
    void createMixedJuxtaposedMultiEditor (juce::Array<VopaEditor*> newViews);
    void createMixedSuperposedMultiEditor (juce::Array<VopaEditor*> newViews);
    void setLayout (VopaTypes::layout_type newLayout, juce::Array<float> ratios);
    void setMixedJuxtaposedLayout (juce::Array<float> ratios);
    void setMixedSuperposedLayout (juce::Array<float> ratios);
    void setOrientation (VopaTypes::orientation_type newOrientation);
    /** "vertical" or "horizontal". */
    juce::String getOrientation();

    void currentTabChanged (int tab) override;
    void setSoloView (int view) override;
    void removeTab (int tab) override;
    void appendNewTab() override;
    void setOpacity (int tab, float newOpacity) override;
    void refreshTabbedContainer();

    void setOpacity (float newOpacity);
    void setColorShades (juce::Colour colour);
    void setSplitColor (bool defaultLook, juce::Colour colour);
    void paint (juce::Graphics& g) override;
    void exportAsPostScript (juce::LowLevelGraphicsPostScriptRenderer* renderer);
    void mouseDown (const juce::MouseEvent& e) override;

    int getEditorsVisibleSize();
    int getNumSuperposedEditors();
    int getNumSuperposedEditors (juce::Array<VopaEditor*> list);
    int getNumJuxtaposedVisibleEditors();
    /** The last view, in list order, of the "superposed" group. */
    VopaEditor* getFirstSuperposedEditor();

    //==============================================================================================
    // Geometry (EditorContainerGeometry.cpp).

    void resized() override;

    //==============================================================================================
    // Split sizes and split bars (EditorContainerSplit.cpp).

    void initJuxtaposedEditorsSizes (juce::Array<float> ratios);
    void findJuxtaposedEditorsSizes();
    void initSplitBars();
    void clearSplitBars();
    void removeSplitBars();
    void addSplitBars();
    void outputSplit();

    int getBarCurrentPosition (EditorResizerBar* bar) override;
    void setBarPosition (EditorResizerBar* bar, int position) override;
    void endResizing (EditorResizerBar* bar) override;
    void cursorChanged (juce::MouseCursor::StandardCursorType cursor) override;
    void resizerDoubleClicked (EditorResizerBar* bar) override;

    //==============================================================================================
    // Domain, zoom and scroll (EditorContainerDomain.cpp). Every view maps the domain with domain min
    // and domain range, so changing them scrolls and zooms all views; each change is reported to the
    // host (domainChanged). Equal arguments change nothing and report nothing.

    double getRangeMax() override { return rangeMax; }
    double getRangeMin();
    double getRange() override;
    double getVisibleMin() override;
    double getVisibleMax() override;
    double getVisibleRange();
    juce::Colour getDomainScrollbarColor();

    void setDomain (double min, double max);
    void setDomainMin (double min);
    void setDomainMax (double max);
    void setDomainBounds (double min, double max) override;
    /** -1 for the centre or the width keeps the present one. */
    void setDomainCenter (double center, double width);
    void setZoom (double newZoom) override;
    void setZooming (bool isZooming, bool valueAxis) override;
    void setDefaultZoom (bool alt) override;
    void scrollBarMoved (double start) override;
    void ZoomChanged (double newZoom) override;
    /** Each step scales the zoom by 0.2 percent. */
    void incrementXZoom (int steps) override;
    /** Zooms keeping the domain value under the pixel (of the first view) in place. */
    void incrementXZoomFixedPoint (int steps, int pixel) override;
    void refreshDomainScrollbar();

    //==============================================================================================
    // The cursor, drawn over every view (EditorContainerCursor.cpp).

    bool getCursorFollowMouse() override { return cursorFollowsMouse; }
    void setCursorFollowMouse (int follows) { cursorFollowsMouse = follows == 1; }
    void moveCursor (double time) override;
    void moveCursor (double time, double value) override;
    void setCursorSelected (bool selected) override;
    /** x and y in the coordinates of the view's parent. */
    bool isMouseOnCursor (int x, int y, juce::Component* view) override;
    /** Only 1 shows it. */
    void setCursorVisible (int visible) override;
    bool isCursorVisible() const { return cursorVisible; }
    bool isCursorSelected() const { return cursorSelected; }
    void setCursorSize (int size);
    int getCursorSize() const { return cursorSize; }
    juce::Colour getCursorColor() const { return cursorColour; }
    void setCursorShape (VopaTypes::cursor_shape shape);
    void paintOverChildren (juce::Graphics& g) override;
    void paintCursor (juce::Graphics& g);
    void initCursorOffscreen();
    void initHighlightOffscreen();
    juce::Image getCursorOffscreen() const { return cursorImage; }
    juce::Image getHighlightOffscreen() const { return highlightImage; }

    //==============================================================================================
    // The region selection, a domain interval reported as "region" (EditorContainerRegion.cpp).

    void startRegionSelection (double at, bool extend) override;
    void setRegionSelection (double anchor, double current) override;
    void endSelectionRegion() override;
    void deselectRegion() override;
    bool isRegionSelected() const { return regionSelected; }
    void getRegionSelectionBounds (double* start, double* end) override;
    /** Sets a region without reporting it. */
    void setRegionSelectionBounds (double start, double end);
    void setRegionSelectionColor (bool followsBackground, juce::Colour colour);
    void setRegionSelectionVisible (int visible);
    bool doRegionSelection (juce::Component* view) override;

    //==============================================================================================
    // Host mouse and keys (EditorContainerInput.cpp). The host calls these with a pixel of the
    // container and its modifier keys; the result tells it what to do: 0 nothing, 1 feedback
    // (hover, selection rectangle, region, scroll, zoom, foremost view), 2 an edit, 3 the cursor.
    // Any non-zero result asks the host to refresh and redraw the box.

    /** Non-zero: keys and modifier changes are reported as "key"; the host's attribute writes it. */
    int outputKeys = 0;

    int setMouseDown (int x, int y, juce::ModifierKeys mods);
    int setMouseDrag (int x, int y, juce::ModifierKeys mods);
    /** A drag by (dx, dy) from where the last delta drag (or the press) left the pointer. */
    int setMouseDragDelta (int dx, int dy, juce::ModifierKeys mods);
    int setMouseUp (int x, int y, juce::ModifierKeys mods);
    int setMouseMove (int x, int y, juce::ModifierKeys mods);
    int setMouseEnter (int x, int y, juce::ModifierKeys mods);
    int setMouseExit (int x, int y, juce::ModifierKeys mods);
    int setMouseWheel (int x, int y, juce::ModifierKeys mods, double deltaX, double deltaY);
    int setMouseDblClick (int x, int y, juce::ModifierKeys mods);
    /** Whether a view pressed is still held (no release yet) and shown: the pointer of its gesture
        maps through the domain the press found, so the host holds domain changes until it ends. */
    bool isGestureUnderWay();
    /** Always true. */
    bool setKeyPressed (long keyCode, long character, juce::ModifierKeys mods);

    /** The deepest component at a container pixel; null outside the container or where its hit test
        refuses. The container's own visibility is not required. */
    juce::Component* getComponentAt (int x, int y);
    using juce::Component::getComponentAt;
    /** Whether a run-time class name names a view, whose events go to the current tool. */
    static bool isVopaEditor (const char* className);
    void checkModifiersChange (juce::ModifierKeys mods);
    void outputKey (bool isModifier, VopaTypes::modifier_key key, int keyCode, bool down);

    //==============================================================================================
    // Tool choice and icons (EditorContainerTools.cpp).

    void setTool (VopaTypes::tool_name tool) override;
    EditorTool* getCurrentTool() const { return currentTool; }
    juce::MouseListener* getCurrentToolListener() override { return currentTool; }
    void setToolInterval (double interval) { toolInterval = interval; }
    /** The foremost view, or its inner editor when it has one; null without a valid foremost view. */
    VopaEditor* getCurrentEditor() override;
    /** The icons, from the images embedded in the program, turned for the vertical orientation. */
    juce::Image getInterfaceImage (VopaTypes::interface_name name) override;
    juce::Image getToolImage (VopaTypes::tool_name name) override;
    /** Decodes every icon once into the image cache, ahead of the first paint. */
    static void InitToolbarImages();

    // What the toolbar reads and sets of its place.
    VopaTypes::position_type getToolbarPosition() override { return toolbarPosition; }
    VopaTypes::toolbar_visibility getToolbarVisibility() override { return toolbarVisibility; }
    bool isToolbarRetracted() override { return toolbarRetracted; }
    void setToolbarRetracted (bool retracted) override { toolbarRetracted = retracted; }
    juce::Component& getToolbarParent() override { return *this; }

    //==============================================================================================
    // Per-view property setters (EditorContainerViewSetters.cpp).

    /** The view of the current tab is never hidden: its tab would show it again at once. */
    void setViewVisible (int view, int visible) override;
    /** Any non-zero value shows all buffers. */
    void setViewAllBuffersVisible (int view, int visible) override;

    // The view index comes first: a negative one addresses every view, any other the view
    // min(index, count - 1). Each setter then refreshes the views concerned, lays them out, rebuilds
    // the highlight picture or aligns the value bounds of all views, as its property needs.

    void setViewForegroundColor (int view, juce::Colour colour) override;
    /** Also the colour of the view's tab. Nothing at all with no views. */
    void setViewBackgroundColor (int view, juce::Colour colour) override;
    void setViewStaveColor (int view, juce::Colour colour) override;
    void setViewHighlightColor (int view, juce::Colour colour) override;
    /** 0 for "index", 1 for any other word. */
    void setViewHighlightMode (int view, juce::String mode);
    void setViewColorMode (int view, juce::StringArray modes) override;
    void setViewColorPattern (int view, juce::Array<juce::Colour> colours, juce::StringArray names) override;
    void setViewColorGradientBounds (int view, juce::Colour first, juce::Colour second) override;
    void setViewForegroundColorGradient (int view, bool gradient) override;
    void setViewOpacity (int view, float opacity) override;
    void setViewForemost (int view, int value) override;
    void setViewLayout (int view, juce::String layoutWord) override;
    void setViewMixedLayoutGroup (int view, juce::String group) override;
    void setViewOrientation (int view, VopaTypes::vieworientation_type viewOrientation);
    /** Refreshes only when a view takes the word. */
    void setViewShape (int view, juce::String shape) override;
    void setViewMode (int view, juce::String mode);
    void setViewLineThickness (int view, int thickness) override;
    void setViewPointDiameter (int view, double diameter);
    /** Kept within 0 to 1. */
    void setViewBuffersOpacity (int view, float buffersOpacity);
    /** Kept within -1 (none) and the view's buffer count - 1. */
    void setViewForemostVisibleBuffer (int view, int buffer);
    void setViewVisibleBufferIndices (int view, bool all, juce::Array<int> indices);
    void setViewInactiveBufferIndices (int view, bool all, juce::Array<int> indices);
    void setViewVisibleIndexes (int view, bool all, juce::Array<int> indexes) override;
    void setViewWeights (int view, juce::Array<double> weights);
    void setViewHighlightedIndexes (int view, juce::Array<int> indexes, int value) override;
    void setViewParameterColumnNames (int view, juce::StringArray names, juce::Array<int> columns) override;
    void setViewParameterColumn (int view, juce::String name, int column, juce::String secondName);
    void setViewParameterDefault (int view, juce::String name, double value);
    void setViewParameterDataRange (int view, int index, juce::String name, double min, double max);
    void setViewParameterDisplayRange (int view, int index, juce::String name, double min, double max);
    void setViewParameterAutoDisplayRange (int view, int index, juce::String name,
                                           VopaTypes::param_autorange_mode mode);
    void setViewLinkedViewIndex (int view, int index);
    void setViewLinkedViewName (int view, juce::String name);
    void setViewSelection (int view, juce::Array<int> indexes, bool asRanges) override;
    void setViewSelection (int view, juce::Array<int> indexes, bool asRanges, juce::String kind) override;
    void setViewSelectionBounds (int view, double start, double end);
    /** A single view that already has the value changes nothing. */
    void setViewStep (int view, double step) override;
    void setViewOffset (int view, double offset);
    void setViewForcedOriginalHMin (int view, bool forced, double hMinValue);
    void setViewMin (int view, double min) override;
    void setViewMax (int view, double max) override;
    /** Ordered first; equal values v give v to v + 1. */
    void setViewBounds (int view, double min, double max) override;
    void setViewBoundsToContent (int view) override;
    /** Fits the bounds and rebuilds the highlight picture, with no refresh. */
    void viewBoundsToContent (int view);
    void setViewBoundsDefault (int view) override;
    /** -1 for the centre or the extent keeps the view's present one. */
    void setViewCenter (int view, double centre, double extent) override;
    void setViewAutoBounds (int view, VopaTypes::autobounds_mode mode) override;
    /** A listener is registered with each view once; null registers none. */
    void setViewAutoBounds (int view, VopaTypes::autobounds_mode mode, VopaEditorAutoBoundsListener* boundsListener);
    void setViewDepth (int view, juce::Array<double> values) override;
    void setViewDrawMean (int view, bool draw) override;
    /** At least 4. */
    void setViewFontSize (int view, int size) override;
    void setViewFontStyle (int view, juce::Font::FontStyleFlags style) override;
    void setViewDrawNames (int view, bool draw) override;
    void setViewDrawViewName (int view, bool draw) override;
    void setViewDrawDomainBounds (int view, bool draw);
    void setViewDrawBounds (int view, bool draw);
    void setViewHeaderVisible (int view, VopaTypes::header_visibility visibility) override;
    void setViewHeaderFontStyle (int view, juce::Font::FontStyleFlags style) override;
    void setViewHeaderBackgroundColor (int view, juce::Colour colour) override;
    void setViewHeaderForegroundColor (int view, juce::Colour colour) override;
    void setViewHeaderBorderColor (int view, juce::Colour colour) override;
    /** Only 1 shows the grid. */
    void setViewGridVisible (int view, int visible) override;
    void setViewGridColor (int view, juce::Colour colour) override;
    /** Lays out and refreshes only when a view's group changed. */
    void setViewDomainAlignGroup (int view, juce::String group) override;
    void setViewHideWhenNotForemost (int view, int hide);
    void setViewValues (int view, int count, EditorAtom* atoms) override;
    void addViewValues (int view, int count, EditorAtom* atoms) override;
    void deleteViewValues (int view, int count, EditorAtom* atoms) override;
    void setViewScrollbarsVisible (int view, bool shouldBeVisible) override;
    void setViewToolbarVisible (int view, VopaTypes::toolbar_visibility visibility) override;

    /** Only 1 gives every view the union of all views' bounds. */
    void setAlignViewBounds (int setting);
    /** The union of all views' value bounds; with no views 2147483647 and -2147483647. */
    void getCurrentMaxViewBounds (double* min, double* max);

    //==============================================================================================
    // Settings of the chrome and of the container as a whole (EditorContainerSettings.cpp). Each
    // stores its value unchecked, passes it to the chrome component concerned and then lays out,
    // refreshes or repaints. A setter that adds, removes or re-depths a component that does not exist
    // only stores.

    void setDomainScrollbarColor (bool useContainerBackground, juce::Colour colour);
    void setDomainScrollbarVisible (bool shouldBeVisible);
    void setDomainScrollbarSize (int size);

    void setRangeRulerVisible (bool shouldBeVisible);
    void setRangeRulerSize (int size);
    void setRangeRulerGridVisible (bool shouldBeVisible);

    void setDomainRulerVisible (bool shouldBeVisible);
    void setDomainRulerPosition (bool onTop);
    void setDomainRulerTimeUnit (VopaTypes::time_unit_type unit);
    void setDomainRulerGridVisible (bool shouldBeVisible);
    void setDomainRulerShowJustBounds (bool justBounds);
    void setDomainRulerSize (int size);
    void setDomainRulerForegroundColor (juce::Colour colour);
    void setDomainRulerBackgroundColor (juce::Colour colour);
    void setDomainRulerDashesVisible (bool shouldBeVisible);
    void setDomainRulerTimeUnitVisible (bool shouldBeVisible);
    juce::Colour getDomainRulerBackground();
    juce::Colour getDomainRulerForeground();

    void setIndexChooserVisible (bool shouldBeVisible);
    void setIndexChooserListener (IndexChooserListener* chooserListener);
    void setIndexChooserPosition (VopaTypes::position_type position);
    void setIndexChooserSize (int size);
    void setIndexChooserShape (VopaTypes::indexchooser_shape shape);
    void setIndexChooserRange (int first, int count);
    void setIndexChooserForegroundColor (juce::Colour colour);
    void setIndexChooserBackgroundColor (juce::Colour colour);
    juce::Colour getIndexChooserBackground();
    juce::Colour getIndexChooserForeground();
    /** Shows the index chooser's buffers view over the views, or takes the shown one away. */
    void setBuffersSummaryVisible (juce::Component* summary, bool show) override;
    void setBuffersInfoVisible (juce::Component* info, bool show) override;
    /** The editors of the chooser's buffers views, made by the matrix family's factories. */
    VopaEditor* createBuffersSummaryEditor (void* object, void* client, _vopaGuiInterfaceBuffersSummary* record) override;
    VopaEditor* createBuffersInfoEditor (void* object, void* client, _vopaGuiInterfaceBuffersInfo* record) override;

    void setToolbarVisible (VopaTypes::toolbar_visibility visibility);
    void setToolbarPosition (VopaTypes::position_type position);
    void setToolbarSize (int size);
    void setToolbarBackgroundColor (juce::Colour colour);
    juce::Colour getToolbarBackgroundColor();

    /** The container's background only: views, tabs, rulers and scrollbar keep their colours. */
    void setTabsBarBackgroundColor (juce::Colour colour);
    void setTabsVisible (bool shouldBeVisible);
    void setTabsSize (int size);
    void setTabsPosition (bool acrossStack);

    void setSplit (juce::Array<float> ratios);
    /** Acts only in the juxtaposed layout and only on a change. */
    void setSplitVisible (bool shouldBeVisible);
    void setSplitSize (int size);
    void setSplitHighlight (bool shouldHighlight);

    void setNoRepaint (bool shouldNotRepaint);
    void setAutoDomainBounds (int setting);

    int getContainerTextWidth (juce::String text, juce::Font font);
    /** The visible domain. */
    void getHorizontalRange (double* min, double* max);
    /** Empty unless there are tabs and at least two views. */
    juce::String getTabName (int index) override;
    bool isForemost (VopaEditor* view);

    /** The names of the properties whose values differ from fixed reference values, in a fixed order. */
    juce::StringArray getChangedContainerProperties();
    juce::StringArray getChangedDomainScrollbarProperties();
    juce::StringArray getChangedTabsProperties();
    juce::StringArray getChangedRulerProperties();

private:
    //==============================================================================================
    // Helpers shared by the facets.

    int getTabDepth() const { return tabsVisible ? std::max (0, tabsSize) : 0; }
    /** The container's length, domain and rulers after views were told of a change. */
    void followViewChanges (VopaTypes::change_type change);
    /** Below 1 the toolbar is hidden, as its setter has it; above 2 it is shown. */
    bool isToolbarShown() const { return toolbarVisibility >= VopaTypes::toolbar_visible; }
    /** The toolbar strip when it is shown: 5 pixels while a retractable toolbar is folded. */
    int getToolbarThickness() const { return toolbarRetracted ? 5 : std::max (0, toolbarSize); }
    /** The length a hidden view's placeholder bar takes in a row. */
    static constexpr int placeholderLength = 10;
    /** Shown: its visible flag is set, and it is foremost or not hidden when it is not. */
    static bool isShown (VopaEditor& view);
    static bool isSuperposedGroup (VopaEditor* view);
    static bool isJuxtaposedGroup (VopaEditor* view);
    /** The split bars' parent: the juxtaposed group in the mixed-superposed layout, else this. */
    juce::Component& getSplitBarParent();
    void deleteView (VopaEditor* view);
    void hideAndDeleteTabbedContainer();
    void ensureTabbedContainer();
    /** A tab made while views are created: the type name and the container's background. */
    void addCreatedTab (VopaEditor* view, int position);
    /** A tab made while the layout is rebuilt: the view's name and its own background. */
    void addRebuiltTab (VopaEditor* view);
    void ensureJuxtaposedTab();
    bool groupHoldsViews() const;
    void removeJuxtaposedTabIfEmpty();
    void rebuildSplitBars (bool recomputeSizes = true);
    /** Gives the view a tab and its bounds under the tab bar, sized as the reference (the tabbed
        container when null). */
    void placeInTabs (VopaEditor* view, int tab, juce::Component* sizeReference);
    /** Makes the view a child of the row: the container, or the group of the mixed-superposed layout. */
    void placeInRow (VopaEditor* view);
    /** Lists the new views (or those of the superposed group) and gives each a tab; tab 0 current. */
    void listInTabs (const juce::Array<VopaEditor*>& newViews, bool superposedGroupOnly);
    /** The previous foremost view loses its foremost state, the new one gains it, and the host hears
        "foremost". */
    void moveForemostState (int previous, int index);
    /** The host hears "foremost", unless a layout is being rebuilt (see ForemostReports). */
    void reportForemost();
    /** While one lives, the layout is rebuilt: the tabs it selects on the way report nothing, and the
        host hears "foremost" once at its end, only when the foremost view moved. */
    struct ForemostReports
    {
        explicit ForemostReports (EditorContainer& c);
        ~ForemostReports();
        EditorContainer& container;
        const int before;
        const bool outermost;
    };
    /** The foremost view gains its foremost state and every other view loses it. */
    void markForemostView();
    void resizePlaceholders();
    /** The container's bounds when it was last laid out: a layout within the same bounds is not a resize. */
    juce::Rectangle<int> laidOutBounds;
    void layOutJuxtaposed (juce::Rectangle<int> area, int frameHeight);
    void layOutMixedJuxtaposed (juce::Rectangle<int> area, int frameHeight);
    void layOutMixedSuperposed (int frameHeight);
    void placeSplitBars (int x, int width, bool inGroup);
    /** The horizontal frame, turned a quarter turn clockwise in the vertical orientation, into the
        coordinates of a component outerWidth wide; toFrame undoes it. */
    juce::Rectangle<int> toContainer (juce::Rectangle<int> frame, int outerWidth) const;
    juce::Rectangle<int> toFrame (juce::Rectangle<int> bounds, int outerWidth) const;
    /** The container's length along the stacking axis. */
    float getStackLength() const;
    /** Split size of a slot, 0 past the list. */
    float getSplitSize (int slot) const;
    int getSplitBarThickness() const;

    // Settings helpers (EditorContainerSettings.cpp, EditorContainerViewSetters.cpp).
    /** The views' sizes computed again for the room the chrome now leaves, where they have sizes. */
    void resizeJuxtaposedViews();
    /** A buffers view of the index chooser shown over the views, or the shown one taken away. */
    void showBuffersView (VopaEditor*& shownView, bool& shownFlag, juce::Component* view, bool show);
    /** Forgets the buffers views shown over the views, before the chooser that owns them goes. */
    void dropBuffersViews();
    /** After new value bounds: every view gets the union when aligned, then the highlight picture
        when asked for, then the refresh of the views concerned. */
    void finishViewBounds (int index, bool highlight);
    /** The region colour derived from the background, while it follows the background. */
    void deriveRegionColour();
    /** The colour paint fills the container with; where it is opaque, JUCE and the box's picture
        need not clear or fill under the container. */
    void setFillColour (juce::Colour colour);

    //==============================================================================================
    VopaEditorListener* listener;
    juce::Array<EditorContainerListener*> containerListeners;
    juce::Array<VopaEditor*> views;
    int foremost = 0;
    bool foremostReportsHeld = false;
    bool tabReplaceGuard = false;
    VopaTypes::layout_type layout = VopaTypes::layout_superposed;
    VopaTypes::orientation_type orientation = VopaTypes::orientation_horizontal;
    float opacity = 0.0f;
    bool opacityProgressive = false;
    juce::Colour backgroundColour { juce::Colours::white };

    double rangeMax = 1.0, hMin = 0.0;
    double domainMin = 0.0, domainMax = 0.0, domainRange = 0.0;
    double zoom = 1.0, transposition = 0.0;
    bool zooming = false, zoomingValueAxis = false;
    bool foremostSelectionVisible = true;
    bool highlightDisplayOptimized = false;

    double cursorTime = -1.0, cursorValue = 0.0;
    bool cursorVisible = true, cursorFollowsMouse = false, cursorSelected = false;
    int cursorSize = 3;
    juce::Colour cursorColour { juce::Colours::red }, cursorDarkColour, cursorLightColour;
    VopaTypes::cursor_shape cursorShape = VopaTypes::cursor_shape_line;
    juce::Image cursorImage, highlightImage;

    bool regionColourFollowsBackground = true;
    juce::Colour regionColour { juce::Colours::black };
    double regionStart = 0.0, regionEnd = 0.0;
    bool regionSelected = false, regionVisible = true;
    /** 0 to 3 while an edge is dragged, 4 idle. */
    int regionDragState = 4;
    double regionDragDistance = 0.0;
    bool regionExtend = false;

    std::unique_ptr<EditorRangeRuler> rangeRuler;
    std::unique_ptr<EditorDomainRuler> domainRuler;
    std::unique_ptr<EditorDomainScrollbar> domainScrollbar;
    std::unique_ptr<IndexChooser> indexChooser;
    std::unique_ptr<EditorToolbar> toolbar;
    std::unique_ptr<EditorTabbedContainer> tabbedContainer;
    /** The juxtaposed views of the mixed-superposed layout, shown as the tab "[juxtaposed]". */
    std::unique_ptr<juce::Component> juxtaposedGroup;

    juce::OwnedArray<EditorResizerBar> splitBars;
    /** The look the split bars were last given: bars made later, whenever a layout or the view list
        makes them anew, take it too. None until one is given. */
    struct SplitLook
    {
        bool defaultLook;
        juce::Colour colour;
    };
    std::optional<SplitLook> splitLook;
    juce::Array<float> splitSizes;
    /** Ratios given while the container had no size, for the first computation that has one. */
    juce::Array<float> splitRatios;

    /** Edit, draw, scroll-zoom, region, cursor and lock, in the order they are made. */
    std::unique_ptr<EditorTool> editTool, drawTool, scrollZoomTool, regionTool, cursorTool, lockTool;
    EditorTool* currentTool = nullptr;
    VopaTypes::tool_name currentToolName = VopaTypes::tool_edit;
    double toolInterval = 200.0;

    // Domain and cursor helpers.
    /** The steps that follow a domain change, as flags, run in this order. */
    enum DomainTail
    {
        tailReport = 1,     // domainChanged to the host
        tailScrollbar = 2,  // the domain scrollbar follows
        tailHighlight = 4,
        tailCursor = 8,
        tailRefresh = 16,   // every shown view redrawn
        tailRepaint = 32
    };
    /** Both ends of the domain, and its width from them; no report. */
    void placeDomain (double min, double max);
    /** The zoom of the present domain: the content's length over the domain's width. */
    void zoomToDomain();
    /** The domain spans the content as a fit to it leaves it, neither narrowed nor moved since. */
    bool domainFitsContent() const { return domainMin == hMin && domainMax == rangeMax; }
    /** Measures the views' length again (alignEditors). When the length or the domain changed, a kept
        domain stays over the new length, the zoom and the transposition following it, and the views,
        rulers, scrollbar, highlight and cursor are brought up to the new axis. */
    void alignToLength (bool keepDomain);
    void finishDomainChange (int steps);
    /** The zoom steps' bounds: 0.01 (in single precision) below, and above a zoom that still leaves
        a visible range of a billionth of the domain's magnitude. */
    double limitZoom (double newZoom) const;
    double getZoomCeiling() const;
    /** A step or offset for one view (none when it has it already) or all, and the domain refit to it;
        a domain the user moved stays where it is. */
    void placeViewsInDomain (int view, double (VopaEditor::* get)() const, void (VopaEditor::* set) (double),
                             double value);
    /** A view's bounds in the container's coordinates. */
    juce::Rectangle<int> getViewArea (VopaEditor& view);
    /** The cursor band's extent across the domain axis, in container pixels. */
    juce::Range<int> getCursorAcrossExtent (VopaEditor& first);
    /** Whether the view is the content of the current tab (never so in the juxtaposed layout). */
    bool isCurrentTabView (VopaEditor& view);
    /** Only a cursor whose time lies within the visible domain is drawn or grabbed. */
    bool isCursorInVisibleDomain() const;
    /** A change to the cursor's look or place shows only while it is visible. */
    void redrawShownCursor();

    // Host input (EditorContainerInput.cpp).
    /** The deepest component at a pixel, the container itself where there is none. */
    juce::Component& getTargetAt (juce::Point<int> pointer);
    /** A host event for a component: the pointer and the press in its coordinates. */
    juce::MouseEvent makeMouseEvent (juce::Component& target, juce::Point<int> pointer, juce::ModifierKeys mods,
                                     juce::Point<int> press, juce::Time pressedAt, bool dragged);
    int routeDrag (juce::Point<int> pointer, juce::ModifierKeys mods);
    /** The hover exits of a move; each adjusts the result as the slot's kind says. */
    void exitToolbar (juce::Point<int> pointer, juce::ModifierKeys mods, int& result, bool raiseResult);
    void exitHoveredView (juce::Point<int> pointer, juce::ModifierKeys mods, int& result);
    void exitSlot (juce::WeakReference<juce::Component>& slot, juce::Point<int> pointer, juce::ModifierKeys mods,
                   int& result, bool setsResult = true);
    /** Leaves the hovered view and the hovered parts, all but `kept`, in the order a move exits them. */
    void exitHoversBut (const juce::WeakReference<juce::Component>* kept, juce::Point<int> pointer,
                        juce::ModifierKeys mods, int& result);
    /** Moves onto a slot's kind: a move for the component it holds, else an enter; true when entered. */
    bool enterOrMove (juce::WeakReference<juce::Component>& slot, juce::Component& target, juce::Point<int> pointer,
                      juce::ModifierKeys mods);

    /** Whether the component is shown: this container, or inside it with every component up to here
        visible and every view on the way shown. */
    bool isShownHere (juce::Component& component);
    /** The component last pressed while it is still shown; one that is not is forgotten. */
    juce::Component* getShownPressedComponent();
    /** Forgets the press and the hovers held by the view or inside it, before it leaves the layout:
        shown again later it takes no keys or mouse until it is pressed again. */
    void forgetInputWithin (juce::Component& view);

    /** The component last pressed or double-clicked; drags, releases and keys follow it. */
    juce::WeakReference<juce::Component> pressedComponent;
    bool viewHeld = false;
    juce::Time pressTime;
    juce::Point<int> pressPosition, dragPosition;
    juce::ModifierKeys lastModifiers;
    bool toolbarHovered = false;
    juce::WeakReference<juce::Component> hoveredView, hoveredTextField, hoveredResizerBar, hoveredRowsToolbar,
        hoveredTabButton, hoveredDeleteTabButton, hoveredComponent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorContainer)
};
