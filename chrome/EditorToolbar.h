#pragma once
// The strip of icons along one side of the views: the six tools, then one icon for each interface
// under which the current view's data can be shown. A press on a tool makes it current, a press on an
// interface asks the current view to change to it. The current tool and interface are highlighted,
// the icon under the pointer is outlined and named in a tooltip, and a strip too short for its icons
// scrolls by dragging. A retractable toolbar folds to a thin strip and unfolds under the pointer.
//
// Geometry along the strip: with thickness t, icons of side i = t - 6 follow each other every
// c = t - 5 pixels from 3 on; two separator lines and a gap of 8 pixels part the tools from the
// interfaces. In a vertical container the toolbar at the top or bottom lies along a side, and the one
// on the left or right runs from right to left (the whole box is the horizontal one turned a quarter).
#include "chrome/EditorTooltip.h"
#include "framework/EditorContainerListener.h"
#include "framework/EditorToolbarOwner.h"
#include "framework/VopaComponent.h"
#include "framework/VopaEditor.h"

#include <memory>

class EditorToolbar : public VopaComponent, public EditorContainerListener
{
public:
    EditorToolbar (EditorToolbarOwner* owner, bool showTools);
    ~EditorToolbar() override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void moved() override;

    void containerChanged() override;
    void containerNoRepaint (bool noRepaint) override;

    void setToolbarBackgroundColor (juce::Colour colour);
    juce::Colour getToolbarBackgroundColor() const { return backgroundColour; }

    /** Reads the interfaces of the editor's data; null for none. */
    void updateToEditor (VopaEditor* editor);
    /** The length the icons need along the strip. */
    int getToolsLength();
    /** The joint index of the current interface's icon (the first interface's when not listed). */
    int getCurrentInterfaceIndex();
    /** The icon of an interface name: the first of the family words it contains, or an exact name. */
    juce::Image getImageForInterface (const juce::String& name);
    /** The name of the hovered icon: the tool's name, or the interface's label. */
    juce::String getTooltip();
    /** The joint index of the icon at a point (tools 0 to 5, then the interfaces), or -1. */
    int getImageSelectedIndex (int x, int y);
    void showTooltip();
    void forgetHover();
    void initBackgroundOffscreen();
    void paintToolbar (juce::Graphics& g);

    // State, for the container and the tests.
    int getHoveredIndex() const { return hoveredIndex; }
    bool isClipped() const { return clipped; }
    int getScrollOffset() const { return scrollOffset; }
    int getInterfaceCount() const { return interfaceNames.size(); }
    const juce::StringArray& getInterfaceNames() const { return interfaceNames; }
    const juce::StringArray& getInterfaceLabels() const { return interfaceLabels; }
    VopaEditor* getShownEditor() const { return currentEditor.getComponent(); }
    EditorTooltip& getTooltipComponent() { return *tooltip; }

    /** Room for the interface names a record lists. */
    static constexpr int maxInterfaces = 256;

private:
    /** Icons stacked from the top: along the left or right side of the views. */
    bool isStacked();
    /** The horizontal toolbar of a vertical container, which runs from right to left. */
    bool isMirrored();
    int getLongLength();
    int getThickness();
    int getPitch() { return getThickness() - 5; }
    int getIconSide() { return getThickness() - 6; }
    /** The offset-free start along the strip of the icon with this joint index. */
    int getIconStart (int index);
    /** The square of an element of this size whose offset-free start along the strip is p0. */
    juce::Rectangle<int> placeAlong (int p0, int size, int across, int acrossSize);
    juce::Rectangle<int> getIconSquare (int index);
    /** The number of icons, tools included. */
    int getIconCount() const { return (showTools ? 6 : 0) + interfaceNames.size(); }
    void repaintUnlessSuppressed();

    EditorToolbarOwner* owner;
    juce::Colour backgroundColour { juce::Colours::lightgrey.withAlpha (0.5f) };
    /** Held safely: the current view can be replaced and deleted at any time. */
    juce::Component::SafePointer<VopaEditor> currentEditor;
    void* currentObject = nullptr;
    juce::String currentInterfaceName;
    /** Copied from the record, whose texts need not outlive the next update. */
    juce::StringArray interfaceNames, interfaceLabels;
    bool showTools;
    bool mouseInside = false;
    int hoveredIndex = -1;
    bool noRepaint = false;
    juce::Image backgroundImage;
    std::unique_ptr<EditorTooltip> tooltip;
    bool clipped = false;
    bool dragScrolling = false;
    int scrollOffset = 0;
    int dragStartOffset = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorToolbar)
};

/** A new toolbar owned by the caller; the container shows the tools. */
EditorToolbar* createEditorToolbar (EditorToolbarOwner* container, bool showTools);
