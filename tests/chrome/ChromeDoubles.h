/*
 * Lets chrome widgets run against plain data in place of a real editor container. A widget reads
 * the container's fields as answers and calls back into it; those calls are counted or appended to
 * vectors, and a few also change the state the widget reads next, such as the domain or a view's
 * visibility. The container hands out its listener pointer, so a test sets that field before it
 * builds widgets or views, then checks both records side by side. Where a call has a hook, the
 * hook runs last, after the record is made. The mouse helpers supply the input.
 */
#pragma once
// Doubles for the chrome tests: a container that answers from plain fields and records what the
// widgets ask of it, a recording host listener, and synthesised mouse events.
#include "chrome/EditorRangeRulerOwner.h"
#include "framework/EditorDomainRulerOwner.h"
#include "framework/EditorResizerListener.h"
#include "framework/EditorToolListener.h"
#include "framework/ScrollZoomListener.h"
#include "framework/TabbedContainerOwner.h"
#include "framework/VopaContainer.h"
#include "framework/VopaEditor.h"
#include "framework/VopaEditorListener.h"
#include "kit/StubEditor.h"
#include "kit/TestKit.h"

#include <functional>
#include <vector>

namespace chrometest
{
// Raw modifier bits as the host sets them.
constexpr int shift = 1;
// Each modifier is a bit of its own, so a test can combine several with | in one mods argument.
constexpr int ctrl = 2;
constexpr int alt = 4;
constexpr int command = 8;
constexpr int rightButton = 0x20;

using testkit::mouseEvent;

/** A press at p, drags measured from it. */
inline juce::MouseEvent press (juce::Component& c, int x, int y, int mods = 0)
{
    // Position and press point are the same, so the event shows no drag distance.
    return mouseEvent (c, { x, y }, { x, y }, mods);
}

// Takes the press point first and the current point second, the reverse of the order mouseEvent
// wants. A sequence of drags repeats the same press point, so the offsets add up from the press
// and not from the previous event.
inline juce::MouseEvent dragTo (juce::Component& c, int downX, int downY, int x, int y, int mods = 0)
{
    return mouseEvent (c, { x, y }, { downX, downY }, mods);
}

// Keeps only the notifications that the tests compare. The other overrides are empty, so a widget
// may call them freely, but a test cannot tell from this listener that it did.
class RecordingListener : public VopaEditorListener
{
public:
    juce::StringArray actions;
    // Kept in order of arrival, so a test can check both how often the cursor changed and what it
    // ended as.
    std::vector<juce::MouseCursor::StandardCursorType> cursors;
    juce::StringArray properties; // "view property"
    juce::StringArray viewAtoms;  // "view atom atom ..."
    int outputRangeCalls = 0;
    // The answer canAppendNewView gives; a test sets it to true to offer the widget an extra view.
    bool canAppend = false;

    void viewIndexChanged (int) override {}
    void outputObject (void*) override {}
    void outputProperty (int view, const juce::String& property) override
    {
        properties.add (juce::String (view) + " " + property);
    }
    void outputEditorSelection (juce::Component*, juce::Rectangle<double>, const juce::String&) override {}
    void outputChangedValues (int, int, EditorAtom*) override {}
    void outputAtoms (int, EditorAtom*) override {}
    void outputViewAtoms (int view, int count, EditorAtom* atoms) override
    {
        viewAtoms.add (describe (view, count, atoms));
    }
    void outputMouse (VopaTypes::mouse_interaction, double, double) override {}
    void outputRange() override { ++outputRangeCalls; }
    void outputCursor (double, double, VopaTypes::mouse_interaction) override {}
    void postError (const juce::String&) override {}
    void doAction (const juce::String& action) override { actions.add (action); }
    void cursorChanged (juce::MouseCursor::StandardCursorType cursor) override { cursors.push_back (cursor); }
    void setCursorVisible (bool) override {}
    void changeEditorInterface (juce::Component*, void*, void*, const juce::String&, const juce::String&) override {}
    void removeView (int) override {}
    void appendNewView() override {}
    bool canAppendNewView() override { return canAppend; }
    void copyFromView (int, double, double, bool) override {}
    void pasteToView (int, double, double, bool) override {}
    void pasteAddBuffer() override {}
    void pasteAddTrack() override {}
    void domainChanged (double, double) override {}

    // Turns a call into one string that can be compared whole: view 1 with the text "a" and the
    // integer 3 gives "1 a 3". With a count of 0 only the view number is written and atoms is not
    // read.
    static juce::String describe (int view, int count, EditorAtom* atoms)
    {
        juce::String s (view);
        for (int i = 0; i < count; ++i)
        {
            s << " ";
            // The type decides which field is read. Anything that is neither text nor integer is
            // written from value, so a new atom type would be shown as a number here.
            if (atoms[i].type == EditorAtom::type_text)
                s << atoms[i].text;
            else if (atoms[i].type == EditorAtom::type_integer)
                s << (int) atoms[i].integer;
            else
                s << atoms[i].value;
        }
        return s;
    }
};

/** One object with every face of the container that the chrome talks to, as the editor container is. */
class FakeContainer : public VopaContainer,
                      public ScrollZoomListener,
                      public EditorToolListener,
                      public EditorResizerListener,
                      public TabbedContainerOwner,
                      public EditorDomainRulerOwner,
                      public EditorRangeRulerOwner
{
public:
    // Answers.
    bool vertical = false;
    bool rulerOnTop = true;
    juce::Colour background { juce::Colours::white };
    // The full extent of the content. A negative hMin lengthens the result of getRange; the
    // default zoom goes back to hMin and rangeMax.
    double hMin = 0.0, rangeMax = 1000.0;
    // The visible part. Assigning these two directly leaves zoom as it was; setDomain keeps the
    // three in step.
    double domainMin = 0.0, domainMax = 1000.0;
    double zoom = 1.0;
    float opacity = 1.0f;
    // Not owned. It may stay null, in which case outputViewAtoms drops its atoms.
    RecordingListener* listener = nullptr;
    // Indexed by view and empty at first. Until a test sizes it, isViewVisible answers false for
    // every index and setViewVisible records its call without storing anything.
    std::vector<bool> viewVisible;
    /** A view that setViewVisible does not hide, as the container keeps the current tab's shown. */
    int viewKeptShown = -1;
    // Views beyond the end of this vector are given black.
    std::vector<juce::Colour> viewForeground;
    // What getBarCurrentPosition reports. setBarPosition does not write it back, so every query
    // sees the value the test chose, and the requested positions are found in barPositions.
    int barPosition = 100;
    VopaTypes::layout_type layout = VopaTypes::layout_superposed;
    int foremost = 0;
    // Not owned: whoever creates the views also deletes them, and must not leave a deleted one
    // here while a widget can still ask for it.
    juce::Array<VopaEditor*> views;
    juce::Component* tabbedHolder = nullptr;
    bool tabBarShown = false;
    int tabBarSize = 20;
    bool chooserShown = false;
    VopaTypes::position_type chooserPosition = VopaTypes::position_bottom;
    int chooserSize = 15;
    bool rangeRulerVisible = true;

    // Calls received.
    std::vector<std::pair<double, double>> domainBoundsCalls;
    // Zoom requests are recorded but not carried out, so the domain stays put through a whole drag
    // and each delta can be checked by itself.
    std::vector<std::pair<int, int>> zoomFixedPointCalls; // delta, pixel
    std::vector<int> zoomCalls;
    std::vector<std::pair<bool, bool>> zoomingCalls;
    std::vector<bool> defaultZoomCalls;
    std::vector<double> scrollCalls;
    std::vector<std::pair<int, int>> visibleCalls;
    std::vector<int> soloCalls, currentTabCalls, removeTabCalls;
    std::vector<std::pair<int, float>> opacityCalls;
    std::vector<int> barPositions;
    int endResizingCalls = 0, doubleClickedBarCalls = 0, appendCalls = 0;
    std::vector<juce::MouseCursor::StandardCursorType> resizerCursors;
    std::vector<VopaEditor*> foremostViews;
    struct BoundsCall { int view; double min, max; };
    std::vector<BoundsCall> viewBoundsCalls;
    std::vector<int> boundsToContentCalls;
    int refreshCalls = 0, containerRefreshCalls = 0, updateContainerCalls = 0;

    /** Runs inside the calls that, in the real container, may delete or rebuild chrome. */
    std::function<void()> onUpdateContainer, onRemoveTab, onCurrentTabChanged, onScrollBarMoved;

    // Sets the visible part without recording a call, which makes it fit for arranging a test.
    // rangeMax has to be set first, since the zoom is worked out from it.
    void setDomain (double min, double max)
    {
        domainMin = min;
        domainMax = max;
        // With rangeMax 1000, a domain of 200 to 400 gives zoom 5 and the whole 0 to 1000 gives 1.
        // The bounds must differ for the quotient to be finite.
        zoom = rangeMax / (max - min);
    }

    // Shared faces.
    bool isVertical() override { return vertical; }
    juce::Colour getBackgroundColor() override { return background; }
    float getOpacity() override { return opacity; }
    VopaEditorListener* getVopaListener() override { return listener; }
    void containerRefresh (int, bool, bool) override { ++containerRefreshCalls; }
    void refresh() override { ++refreshCalls; }
    // The domain start with its sign turned: a view that starts at 200 is transposed by -200.
    double getTransposition() override { return -domainMin; }
    double getZoom() override { return zoom; }
    // Changes the factor alone; the domain bounds do not follow.
    void setZoom (double z) override { zoom = z; }
    // Only a negative start widens the range: hMin -200 with rangeMax 1000 gives 1200, while hMin
    // 200 still gives 1000.
    double getRange() override { return hMin < 0.0 ? rangeMax - hMin : rangeMax; }
    double getRangeMax() override { return rangeMax; }
    double getHMin() override { return hMin; }
    double getDomainMin() override { return domainMin; }
    double getDomainMax() override { return domainMax; }
    double getDomainRange() override { return domainMax - domainMin; }
    // Records the request and then applies it, so a widget that reads the domain back, or scrolls
    // again, works from the moved bounds.
    void setDomainBounds (double min, double max) override
    {
        domainBoundsCalls.emplace_back (min, max);
        setDomain (min, max);
    }
    // Only the history is kept; isZooming goes on answering false whatever was set.
    void setZooming (bool z, bool valueAxis) override { zoomingCalls.emplace_back (z, valueAxis); }
    // The flag is recorded and has no effect on the result, which is the whole extent either way.
    // Inside this method the parameter hides the modifier constant of the same name.
    void setDefaultZoom (bool alt) override
    {
        defaultZoomCalls.push_back (alt);
        setDomain (hMin, rangeMax);
    }
    void incrementXZoomFixedPoint (int delta, int pixel) override { zoomFixedPointCalls.emplace_back (delta, pixel); }
    void incrementXZoom (int delta) override { zoomCalls.push_back (delta); }
    // Moves the domain and keeps its length, so zoom needs no update: 200 to 400 moved to 300
    // becomes 300 to 500. The hook runs last and therefore sees the new bounds.
    void scrollBarMoved (double start) override
    {
        scrollCalls.push_back (start);
        // Must be taken before domainMin is overwritten, or the length would be measured from the
        // new start.
        const double length = domainMax - domainMin;
        domainMin = start;
        domainMax = start + length;
        if (onScrollBarMoved)
            onScrollBarMoved();
    }
    void ZoomChanged (double) override {}

    // VopaContainer.
    bool isLayoutSuperposed() override { return layout == VopaTypes::layout_superposed; }
    // The four layout queries compare one field, so no two of them can be true together.
    bool isLayoutJuxtaposed() override { return layout == VopaTypes::layout_juxtaposed; }
    bool isLayoutMixedJuxtaposed() override { return layout == VopaTypes::layout_mixed_juxtaposed; }
    bool isLayoutMixedSuperposed() override { return layout == VopaTypes::layout_mixed_superposed; }
    bool getUsePlaceholders() override { return true; }
    bool getOpacityProgressive() override { return false; }
    int getForemost() override { return foremost; }
    void setForemost (int view) override { foremost = view; }
    // Records the raw flag even for a view that does not exist or a hide that is refused, so
    // visibleCalls shows what was asked and viewVisible what came of it.
    void setViewVisible (int view, int visibleFlag) override
    {
        visibleCalls.emplace_back (view, visibleFlag);
        // With two views and viewKeptShown 1, hiding view 1 leaves it shown while hiding view 0
        // works; showing is never refused. The default of -1 matches no valid index, so then every
        // view can be hidden.
        if (view >= 0 && view < (int) viewVisible.size() && (visibleFlag != 0 || view != viewKeptShown))
            viewVisible[(size_t) view] = visibleFlag != 0;
    }
    void setViewAllBuffersVisible (int, int) override {}
    // Compares addresses and gives -1 for a component that is not among the views, null included
    // unless a null entry is stored.
    int getIndexOfView (juce::Component* view) override
    {
        for (int i = 0; i < views.size(); ++i)
            if (views[i] == view)
                return i;
        return -1;
    }
    // The count goes up before the hook, which may delete the widget that made this call; nothing
    // is done after it.
    void updateContainer (bool, bool) override
    {
        ++updateContainerCalls;
        if (onUpdateContainer)
            onUpdateContainer();
    }
    juce::MouseListener* getCurrentToolListener() override { return nullptr; }
    double getToolInterval() override { return 200.0; }
    bool getCursorFollowMouse() override { return false; }
    VopaEditor* createEditor (void*, void*, _vopa_guiInterface*) override { return nullptr; }
    bool isRangeRulerGridVisible() override { return false; }
    bool isRangeRulerVisible() override { return rangeRulerVisible; }
    int getRangeRulerSize() override { return 30; }
    bool isDomainRulerGridVisible() override { return false; }
    VopaTypes::time_unit_type getDomainRulerTimeUnit() override { return VopaTypes::time_unit_ms; }
    void getRegionSelectionBounds (double* start, double* end) override { *start = *end = 0.0; }
    juce::Colour getRegionSelectionColor() override { return juce::Colours::red; }
    bool getRegionSelectionVisible() override { return false; }
    bool doRegionSelection (juce::Component*) override { return false; }
    bool isZooming() override { return false; }
    void setRangeMax (double r) override { rangeMax = r; }
    // The visible bounds are the domain bounds themselves, with no margin between them.
    double getVisibleMin() override { return domainMin; }
    double getVisibleMax() override { return domainMax; }

    // EditorToolListener.
    void moveCursor (double) override {}
    void moveCursor (double, double) override {}
    void setCursorSelected (bool) override {}
    double getCursorTime() override { return 0.0; }
    double getCursorValue() override { return 0.0; }
    bool isMouseOnCursor (int, int, juce::Component*) override { return false; }
    void setCursorVisible (int) override {}
    void startRegionSelection (double, bool) override {}
    void setRegionSelection (double, double) override {}
    void endSelectionRegion() override {}
    void deselectRegion() override {}

    // EditorDomainRulerOwner.
    void addEditorContainerListener (EditorContainerListener*) override {}
    bool isDomainRulerOnTop() override { return rulerOnTop; }

    // EditorResizerListener.
    int getBarCurrentPosition (EditorResizerBar*) override { return barPosition; }
    void setBarPosition (EditorResizerBar*, int position) override { barPositions.push_back (position); }
    void endResizing (EditorResizerBar*) override { ++endResizingCalls; }
    void cursorChanged (juce::MouseCursor::StandardCursorType cursor) override { resizerCursors.push_back (cursor); }
    void resizerDoubleClicked (EditorResizerBar*) override { ++doubleClickedBarCalls; }

    // TabbedContainerOwner.
    bool isViewVisible (int view) override
    {
        // The lower bound is tested before the cast, since a negative index would turn into a huge
        // unsigned one.
        return view >= 0 && view < (int) viewVisible.size() && viewVisible[(size_t) view];
    }
    void setSoloView (int view) override { soloCalls.push_back (view); }
    juce::Colour getViewForegroundColor (int view) override
    {
        return view >= 0 && view < (int) viewForeground.size() ? viewForeground[(size_t) view] : juce::Colours::black;
    }
    void setOpacity (int tab, float o) override { opacityCalls.emplace_back (tab, o); }
    void currentTabChanged (int tab) override
    {
        currentTabCalls.push_back (tab);
        if (onCurrentTabChanged)
            onCurrentTabChanged();
    }
    // Passes the atoms on, so what a widget sends through the container ends up in the listener's
    // viewAtoms.
    void outputViewAtoms (int view, int count, EditorAtom* atoms) override
    {
        if (listener != nullptr)
            listener->outputViewAtoms (view, count, atoms);
    }
    // The views and their visibility are left alone; a test that needs the tab to be gone does
    // that in onRemoveTab.
    void removeTab (int tab) override
    {
        removeTabCalls.push_back (tab);
        if (onRemoveTab)
            onRemoveTab();
    }
    void appendNewTab() override { ++appendCalls; }

    // EditorRangeRulerOwner.
    int getNumViews() override { return views.size(); }
    // juce::Array returns a default value for an index out of range, so a bad index yields null
    // here.
    VopaEditor* getView (int index) override { return views[index]; }
    juce::Component* getTabbedContainer() override { return tabbedHolder; }
    bool isTabBarShown() override { return tabBarShown; }
    int getTabBarSize() override { return tabBarSize; }
    bool isIndexChooserShown() override { return chooserShown; }
    VopaTypes::position_type getIndexChooserPosition() override { return chooserPosition; }
    int getIndexChooserSize() override { return chooserSize; }
    // The overload by pointer keeps the pointer as well as its index. A view that is not in views
    // leaves foremost at -1.
    void setForemost (VopaEditor* view) override
    {
        foremostViews.push_back (view);
        foremost = getIndexOfView (view);
    }
    void setViewBounds (int view, double min, double max) override
    {
        viewBoundsCalls.push_back ({ view, min, max });
        // An index without a view is still recorded above, and only the forwarding is skipped.
        if (auto* v = views[view])
            v->setViewBounds (min, max);
    }
    void setViewBoundsToContent (int view) override { boundsToContentCalls.push_back (view); }
};

/** The smallest view: a fixed value range and a range-ruler strip filled with one colour. */
class StubView : public testkit::StubEditor
{
public:
    // Copies the container's listener pointer at construction; setting c.listener later does not
    // reach this view.
    StubView (FakeContainer& c, juce::Colour stripColour) : StubEditor (nullptr, nullptr, c.listener, &c), strip (stripColour)
    {
        typeName = "stub";
    }

    juce::Colour strip;
    int closeCalls = 0;
    std::function<void()> onClose;

    // One flat colour lets a test recognise by pixel whose strip was painted and where.
    void drawInfoBackground (juce::Graphics& g) override { g.fillAll (strip); }
    // closeCalls is raised first, so onClose already sees this call counted.
    void closeInnerEditor() override
    {
        ++closeCalls;
        if (onClose)
            onClose();
    }
};
} // namespace chrometest
