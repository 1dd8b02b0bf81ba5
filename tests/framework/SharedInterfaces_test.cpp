// The container joins six interfaces that share operation names; one override must serve them all,
// and the three defaults of VopaContainer must hold when nothing overrides them.
#include "framework/EditorDomainRulerOwner.h"
#include "framework/EditorResizerListener.h"
#include "framework/EditorToolListener.h"
#include "framework/ScrollZoomListener.h"
#include "framework/TabbedContainerOwner.h"
#include "framework/VopaComponent.h"
#include "framework/VopaContainer.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace
{
// A concrete class that joins the six interfaces to a JUCE component, so the tests can call one
// object through each base in turn. Where several bases declare a virtual function with the same
// name and parameters, the single override here takes its place in all of them. Only isVertical,
// ZoomChanged, setZoom and getZoom have results that the tests read; the other overrides return
// fixed values or do nothing, and exist because the class could not be instantiated while a pure
// virtual function was left without a body.
class ContainerShape : public juce::Component,
                       public VopaContainer,
                       public ScrollZoomListener,
                       public EditorToolListener,
                       public EditorResizerListener,
                       public TabbedContainerOwner,
                       public EditorDomainRulerOwner
{
public:
    // Counts the calls that reach ZoomChanged, whichever base they come through; the argument is
    // not kept.
    int zoomCalls = 0;
    // Written by setZoom and read by getZoom, so a value set through one base can be read back
    // through another.
    double zoom = 1.0;

    // Shared by several bases.
    bool isVertical() override { return true; }
    // From here on, override makes the compiler reject a signature that matches no base at all. It
    // says nothing when only one of several bases has changed, since the others still match; the
    // assertion after the class covers that case when the changed function is pure.
    juce::Colour getBackgroundColor() override { return juce::Colours::red; }
    float getOpacity() override { return 0.5f; }
    void setViewVisible (int, int) override {}
    void containerRefresh (int, bool, bool) override {}
    void refresh() override {}
    VopaEditorListener* getVopaListener() override { return nullptr; }
    double getTransposition() override { return 0; }
    double getZoom() override { return zoom; }
    void setZoom (double z) override { zoom = z; }
    double getRange() override { return 0; }
    double getRangeMax() override { return 0; }
    double getHMin() override { return 0; }
    double getDomainMin() override { return 0; }
    double getDomainMax() override { return 0; }
    double getDomainRange() override { return 0; }
    void setDomainBounds (double, double) override {}
    void setZooming (bool, bool) override {}
    void setDefaultZoom (bool) override {}
    void scrollBarMoved (double) override {}
    void ZoomChanged (double) override { ++zoomCalls; }
    void incrementXZoom (int) override {}
    void incrementXZoomFixedPoint (int, int) override {}
    void cursorChanged (juce::MouseCursor::StandardCursorType) override {}

    // VopaContainer
    bool isLayoutSuperposed() override { return false; }
    bool isLayoutJuxtaposed() override { return false; }
    bool isLayoutMixedJuxtaposed() override { return false; }
    bool isLayoutMixedSuperposed() override { return false; }
    bool getUsePlaceholders() override { return false; }
    bool getOpacityProgressive() override { return false; }
    int getForemost() override { return 0; }
    void setForemost (int) override {}
    void setViewAllBuffersVisible (int, int) override {}
    int getIndexOfView (juce::Component*) override { return -1; }
    void updateContainer (bool, bool) override {}
    juce::MouseListener* getCurrentToolListener() override { return nullptr; }
    double getToolInterval() override { return 200; }
    bool getCursorFollowMouse() override { return false; }
    VopaEditor* createEditor (void*, void*, _vopa_guiInterface*) override { return nullptr; }
    bool isRangeRulerGridVisible() override { return false; }
    bool isRangeRulerVisible() override { return false; }
    int getRangeRulerSize() override { return 0; }
    bool isDomainRulerGridVisible() override { return false; }
    VopaTypes::time_unit_type getDomainRulerTimeUnit() override { return VopaTypes::time_unit_ms; }
    void getRegionSelectionBounds (double*, double*) override {}
    juce::Colour getRegionSelectionColor() override { return {}; }
    bool getRegionSelectionVisible() override { return false; }
    bool doRegionSelection (juce::Component*) override { return false; }
    bool isZooming() override { return false; }
    void setRangeMax (double) override {}
    double getVisibleMin() override { return 0; }
    double getVisibleMax() override { return 0; }

    // EditorToolListener
    void moveCursor (double) override {}
    // An overload of its own: the version with one argument does not override this one, so both
    // need a body.
    void moveCursor (double, double) override {}
    void setCursorSelected (bool) override {}
    double getCursorTime() override { return 0; }
    double getCursorValue() override { return 0; }
    bool isMouseOnCursor (int, int, juce::Component*) override { return false; }
    void setCursorVisible (int) override {}
    void startRegionSelection (double, bool) override {}
    void setRegionSelection (double, double) override {}
    void endSelectionRegion() override {}
    void deselectRegion() override {}

    // EditorResizerListener
    int getBarCurrentPosition (EditorResizerBar*) override { return 0; }
    void setBarPosition (EditorResizerBar*, int) override {}
    void endResizing (EditorResizerBar*) override {}
    void resizerDoubleClicked (EditorResizerBar*) override {}

    // TabbedContainerOwner
    bool isViewVisible (int) override { return true; }
    void setSoloView (int) override {}
    juce::Colour getViewForegroundColor (int) override { return {}; }
    void setOpacity (int, float) override {}
    void currentTabChanged (int) override {}
    void outputViewAtoms (int, int, EditorAtom*) override {}
    void removeTab (int) override {}
    void appendNewTab() override {}

    // EditorDomainRulerOwner
    void addEditorContainerListener (EditorContainerListener*) override {}
    bool isDomainRulerOnTop() override { return true; }
};

// If one base changed the parameters or constness of a shared pure function, the override would go
// on serving the other bases and leave that one pure. The class would then be abstract, and the
// build stops here with this message.
static_assert (! std::is_abstract<ContainerShape>::value, "one override serves every base");

TEST (SharedInterfaces, OneOverrideServesEveryBase)
{
    ContainerShape container;

    // The casts matter: a call on container itself would find the override by name and prove
    // nothing about the bases. Through a reference to a base, the call has to go through that
    // base's own virtual function.
    EXPECT_TRUE (static_cast<VopaContainer&> (container).isVertical());
    EXPECT_TRUE (static_cast<TabbedContainerOwner&> (container).isVertical());
    EXPECT_TRUE (static_cast<EditorDomainRulerOwner&> (container).isVertical());

    // One call through each of the two listeners that declare ZoomChanged. A count of 2 shows that
    // both arrive at the same override, and a base with a separate function would leave it at 1.
    static_cast<ScrollZoomListener&> (container).ZoomChanged (2.0);
    static_cast<EditorToolListener&> (container).ZoomChanged (3.0);
    EXPECT_EQ (container.zoomCalls, 2);

    // Set through one interface and read through another: 4.0 replaces the initial 1.0 in the
    // shared field. The value is stored unchanged, so exact comparison of doubles is sound.
    static_cast<EditorDomainRulerOwner&> (container).setZoom (4.0);
    EXPECT_EQ (static_cast<VopaContainer&> (container).getZoom(), 4.0);
}

// ContainerShape must not override the three functions called here, or this test would check the
// override instead of the default.
TEST (SharedInterfaces, VopaContainerDefaults)
{
    ContainerShape container;
    VopaContainer& c = container;

    EXPECT_FALSE (c.isHighlightDisplayOptimized());
    EXPECT_TRUE (c.isForemostSelectionVisible());
    // The default setter ignores its argument, so the getter still answers true after false was
    // passed. A container that needs to hide the selection has to override both.
    c.setForemostSelectionVisible (false);
    EXPECT_TRUE (c.isForemostSelectionVisible());
}

// The flag must be false straight after construction, before anything has set it, and the name
// given to the constructor must reach the one that juce::Component keeps.
TEST (SharedInterfaces, VopaComponentStartsClean)
{
    VopaComponent component ("ruler");
    EXPECT_FALSE (component.needsRedraw);
    EXPECT_EQ (component.getName(), "ruler");
}
} // namespace
