/*
 * Stands in for the container around an editor: getters read fields, and calls back from the
 * editor are counted, listed or, for a few settings, stored. Stored settings feed later answers,
 * so a domain, zoom or maximum range set by the editor is what it reads next. Requests about the
 * foremost or visible views are just listed and leave the answers as the test set them. Pointers
 * handed out belong to the test and must outlive their use.
 */
#pragma once
// A VopaContainer double for editor tests: every answer is a public field the test sets, and the calls
// an editor makes back (refreshes, visibility, foremost) are recorded.
#include "framework/VopaContainer.h"

#include <utility>
#include <vector>

namespace testkit
{
class RecordingContainer : public VopaContainer
{
public:
    // Answers.
    VopaTypes::layout_type layout = VopaTypes::layout_superposed;
    // Independent of the layout, so a test can combine either direction with any layout.
    bool vertical = false;
    bool usePlaceholders = true;
    juce::Colour background { juce::Colours::white };
    float opacity = 1.0f;
    bool opacityProgressive = false;
    // Stays as the test set it even after setForemost, so a test that needs the new view to be
    // foremost must assign it.
    int foremost = 0;
    /** getIndexOfView answers the position in this list, -1 when absent. */
    juce::Array<juce::Component*> views;
    // Null until a test supplies one, and so is the tool listener below.
    VopaEditorListener* vopaListener = nullptr;
    juce::MouseListener* toolListener = nullptr;
    double toolInterval = 200.0;
    bool cursorFollowMouse = false;
    bool rangeRulerGridVisible = false;
    bool rangeRulerVisible = false;
    int rangeRulerSize = 30;
    bool domainRulerGridVisible = false;
    VopaTypes::time_unit_type timeUnit = VopaTypes::time_unit_ms;
    bool regionVisible = false;
    double regionStart = 0.0, regionEnd = 0.0;
    juce::Colour regionColour { juce::Colours::black };
    // Matters only while regionVisible is true; clearing it keeps the region visible as a setting
    // but makes doRegionSelection answer false.
    bool regionDrawn = true;
    double zoom = 1.0;
    bool zooming = false;
    double rangeMax = 1.0;
    // A negative value also widens what getRange answers.
    double hMin = 0.0;
    // One pair serves as both the whole domain and the visible part, so a test cannot give them
    // different bounds.
    double domainMin = 0.0, domainMax = 1.0;

    // Calls received.
    int refreshCalls = 0;
    // Pairs of view and visible flag, in the order received.
    std::vector<std::pair<int, int>> setViewVisibleCalls;
    std::vector<int> setForemostCalls;
    int containerRefreshCalls = 0;
    int updateContainerCalls = 0;

    bool isVertical() override { return vertical; }
    // The four layout questions compare the same field, so exactly one of them is true for a given
    // named layout.
    bool isLayoutSuperposed() override { return layout == VopaTypes::layout_superposed; }
    bool isLayoutJuxtaposed() override { return layout == VopaTypes::layout_juxtaposed; }
    bool isLayoutMixedJuxtaposed() override { return layout == VopaTypes::layout_mixed_juxtaposed; }
    bool isLayoutMixedSuperposed() override { return layout == VopaTypes::layout_mixed_superposed; }
    bool getUsePlaceholders() override { return usePlaceholders; }
    juce::Colour getBackgroundColor() override { return background; }
    float getOpacity() override { return opacity; }
    bool getOpacityProgressive() override { return opacityProgressive; }
    int getForemost() override { return foremost; }
    // Repeated requests for the same view are kept as separate entries, so a test can tell one
    // call from two.
    void setForemost (int view) override { setForemostCalls.push_back (view); }
    void setViewVisible (int view, int visibleFlag) override { setViewVisibleCalls.emplace_back (view, visibleFlag); }
    // Leaves no trace, so a test cannot tell from this double whether it was called.
    void setViewAllBuffersVisible (int, int) override {}
    // Compares addresses and answers the first match; the array does not own the components.
    int getIndexOfView (juce::Component* view) override { return views.indexOf (view); }
    void updateContainer (bool, bool) override { ++updateContainerCalls; }
    // Takes effect at once without being counted, and the bounds are neither ordered nor checked.
    // After 100 and 300, the range is 200, the visible minimum 100 and the transposition -100.
    void setDomainBounds (double min, double max) override
    {
        domainMin = min;
        domainMax = max;
    }
    void containerRefresh (int, bool, bool) override { ++containerRefreshCalls; }
    void refresh() override { ++refreshCalls; }
    VopaEditorListener* getVopaListener() override { return vopaListener; }
    juce::MouseListener* getCurrentToolListener() override { return toolListener; }
    double getToolInterval() override { return toolInterval; }
    bool getCursorFollowMouse() override { return cursorFollowMouse; }
    // No editor is made here, so code under test that asks for one gets null.
    VopaEditor* createEditor (void*, void*, _vopa_guiInterface*) override { return nullptr; }
    bool isRangeRulerGridVisible() override { return rangeRulerGridVisible; }
    bool isRangeRulerVisible() override { return rangeRulerVisible; }
    int getRangeRulerSize() override { return rangeRulerSize; }
    bool isDomainRulerGridVisible() override { return domainRulerGridVisible; }
    VopaTypes::time_unit_type getDomainRulerTimeUnit() override { return timeUnit; }
    void getRegionSelectionBounds (double* start, double* end) override
    {
        *start = regionStart;
        *end = regionEnd;
    }
    juce::Colour getRegionSelectionColor() override { return regionColour; }
    bool getRegionSelectionVisible() override { return regionVisible; }
    // Both flags are needed, and the component asked about makes no difference.
    bool doRegionSelection (juce::Component*) override { return regionVisible && regionDrawn; }
    // Derived from the domain start so the two cannot disagree after setDomainBounds.
    double getTransposition() override { return -domainMin; }
    double getZoom() override { return zoom; }
    void setZoom (double z) override { zoom = z; }
    bool isZooming() override { return zooming; }
    // The range reaches down to a negative minimum but ignores a positive one: with a maximum of
    // 1, a minimum of -1 gives 2 and a minimum of 0.5 gives 1.
    double getRange() override { return hMin < 0.0 ? rangeMax - hMin : rangeMax; }
    double getRangeMax() override { return rangeMax; }
    void setRangeMax (double r) override { rangeMax = r; }
    double getVisibleMin() override { return domainMin; }
    double getVisibleMax() override { return domainMax; }
    double getDomainMax() override { return domainMax; }
    double getDomainMin() override { return domainMin; }
    double getDomainRange() override { return domainMax - domainMin; }
    double getHMin() override { return hMin; }
};
} // namespace testkit
