#pragma once
// The value-axis ruler beside the views. Each view renders its own scale into a strip picture; the
// ruler places those strips along the views as the layout lays them out, with separator lines.
// Dragging on it scrolls or zooms the value bounds of the view beside the press; a double click fits
// them to the content.
#include "framework/EditorContainerListener.h"
#include "framework/VopaComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

class EditorRangeRulerOwner;
class VopaEditor;
class VopaEditorListener;

class EditorRangeRuler : public VopaComponent, public EditorContainerListener
{
public:
    explicit EditorRangeRuler (EditorRangeRulerOwner* container);
    ~EditorRangeRuler() override = default;

    void containerChanged() override;
    void containerNoRepaint (bool noRepaint) override;

    VopaEditor* getEditorByPosition (int x, int y);
    VopaEditor* getPressedEditor() const { return pressedEditor.getComponent(); }
    int getPressedViewIndex() const { return pressedViewIndex; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;

private:
    /** The separator colours, derived from the container's background. */
    struct Shades
    {
        juce::Colour light, dark, lighter;
    };

    /** Where a component lies in this ruler's coordinates: strips are drawn beside the views where the
        layout put them, and presses are matched against the same places. */
    juce::Rectangle<int> boundsInRuler (juce::Component& component) const;
    bool isBeside (juce::Component& component, int x, int y) const;
    void paintHorizontal (juce::Graphics& g, const Shades& shades);
    void paintVertical (juce::Graphics& g, const Shades& shades);
    void drawStrip (juce::Graphics& g, VopaEditor& view, juce::Rectangle<int> area);
    void runValueDrag (int delta);
    void repaintUnlessSuppressed();
    VopaEditor* getForemostView();
    VopaEditorListener* getListener();

    EditorRangeRulerOwner* container;
    juce::Component::SafePointer<VopaEditor> pressedEditor;
    int pressedViewIndex = -1;
    bool zooming = false;
    bool dragModeChosen = false;
    int lastDragDistanceX = 0, lastDragDistanceY = 0;
    bool noRepaint = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorRangeRuler)
};

/** A new ruler, already registered as the container's listener; the caller owns it. */
EditorRangeRuler* createRangeRuler (EditorRangeRulerOwner* container);
