#pragma once
// The time ruler along the shared domain axis: ticks and time labels of the visible domain, or only
// its two bounds, drawn once into a cached image. Dragging on it scrolls or zooms the domain; a
// double click restores the default zoom.
#include "framework/EditorContainerListener.h"
#include "framework/VopaComponent.h"
#include "framework/VopaTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

class EditorDomainRulerOwner;
class VopaEditorListener;

class EditorDomainRuler : public VopaComponent, public EditorContainerListener
{
public:
    explicit EditorDomainRuler (EditorDomainRulerOwner* owner);
    ~EditorDomainRuler() override = default;

    void setDomainRulerForegroundColor (juce::Colour colour);
    void setDomainRulerBackgroundColor (juce::Colour colour);
    void setDomainRulerTimeUnit (VopaTypes::time_unit_type unit);
    void setDomainRulerDashesVisible (bool visible);
    void setTimeUnitVisible (bool visible);
    void setShowJustBounds (bool justBounds);

    juce::Colour getDomainRulerForegroundColor() const { return foregroundColour; }
    juce::Colour getDomainRulerBackgroundColor() const { return backgroundColour; }
    bool isDomainRulerForegroundColorSet() const { return foregroundColourSet; }
    bool isDomainRulerBackgroundColorSet() const { return backgroundColourSet; }
    VopaTypes::time_unit_type getDomainRulerTimeUnit() const { return timeUnit; }
    bool areDashesVisible() const { return dashesVisible; }
    bool isTimeUnitVisible() const { return timeUnitVisible; }
    bool isShowingJustBounds() const { return showJustBounds; }
    /** The major (labelled) step in milliseconds. */
    double getTimeStep() const { return timeStep; }

    void containerChanged() override;
    void containerNoRepaint (bool noRepaint) override;

    void resized() override;
    void paint (juce::Graphics& g) override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;

    int rulerGetX (double value);
    double rulerGetInvX (float pixel);
    double getFirstVisibleTimeStep (int factor);
    int getRulerTextWidth (const juce::String& text);
    juce::TextLayout getRulerTextLayout (const juce::String& text, const juce::Font& font,
                                         juce::Colour colour, float maxWidth);

private:
    void initRuler();
    void initOffscreen();
    void paintRuler (juce::Graphics& g);
    void drawRuler (juce::Graphics& g);
    /** The significant digits that write labels stepMs apart between from and to apart. */
    int labelDigits (double from, double to, double stepMs) const;
    void drawRulerBounds (juce::Graphics& g);
    void drawTimeUnit (juce::Graphics& g);
    juce::Colour getRulerForeground();
    void repaintUnlessSuppressed();
    VopaEditorListener* getListener();

    /** Length along the domain and thickness across it. */
    int getLength() const;
    int getThickness() const;
    bool isVertical() const;
    /** Pixels per millisecond; a zero visible range counts as 1. */
    double getPixelScale();

    EditorDomainRulerOwner* owner;
    juce::Colour backgroundColour, foregroundColour;
    bool backgroundColourSet = false, foregroundColourSet = false;
    float lastRangeMax = 0.0f, lastZoom = 1.0f, lastTransposition = 0.0f;
    bool lastOnTop = true;
    double timeStep = 1.0;
    VopaTypes::time_unit_type timeUnit = VopaTypes::time_unit_ms;
    bool dashesVisible = true;
    bool timeUnitVisible = true;
    bool showJustBounds = false;
    bool noRepaint = false;
    bool zooming = false;
    bool dragModeChosen = false;
    int lastDragDistanceX = 0, lastDragDistanceY = 0;
    int mouseDownX = 0, mouseDownY = 0;
    juce::Image offscreen;
    juce::Font labelFont { 10.0f, juce::Font::italic };
    juce::Font unitFont { 8.0f, juce::Font::italic };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorDomainRuler)
};

/** A new ruler for the owner; the caller owns it and registers it as container listener. */
EditorDomainRuler* createEditorDomainRuler (EditorDomainRulerOwner* owner);
