#pragma once
// The strip of small tabs, one per index (typically one per buffer of the shown object), with which
// the user picks the current index, and at its end the two buttons that show or hide the buffers
// summary and the buffers info over the views. It learns everything about the indices from its
// listener and reports clicks to it; without a listener it shows its two buttons only. Instead of
// the tabs it can show a component the listener supplies (the track-shape view).
//
// The strip lies along one side of the container, and its tabs run along it: left to right at the
// top and the bottom, top to bottom on the sides, turned a quarter turn when the listener says the
// chooser is vertical. The static picture is cached in an image, rebuilt only when the listener's
// count, current index or turned flag, the size, a setting or the dirty flag changed.
//
// Drawing and geometry are written once against the strip's own axes (along the tabs, across them);
// IndexChooserPainting.cpp maps them to the eight arrangements.
#include "framework/EditorContainerListener.h"
#include "framework/VopaComponent.h"
#include "framework/VopaTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class IndexChooserListener;
class IndexChooserOwner;
class VopaEditor;

class IndexChooser : public VopaComponent, public EditorContainerListener
{
public:
    IndexChooser (IndexChooserOwner* owner, IndexChooserListener* listener);
    /** Deletes the buffers summary and info editors; the owner must no longer show them. */
    ~IndexChooser() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    void containerChanged() override;
    void containerNoRepaint (bool noRepaint) override;

    //==============================================================================================
    // Settings.

    void setListener (IndexChooserListener* newListener);
    /** Re-reads the indices from the listener; the arguments have no lasting effect. */
    void setRange (int first, int count);
    /** Redraws the strip, or the track-shape view in its place. */
    void refresh();
    using juce::Component::setSize;
    /** The strip's thickness: the font becomes size - 4 high, at least 4. */
    void setSize (int size);
    void setPosition (VopaTypes::position_type newPosition);
    void setShape (VopaTypes::indexchooser_shape newShape);
    void setIndexChooserForegroundColor (juce::Colour colour);
    /** Also derives the selection and line colours from it. */
    void setIndexChooserBackgroundColor (juce::Colour colour);
    void setCurrentIndex (int index);
    /** Shows or hides the buffers summary (info) over the views; at most one of the two is shown. A
        view that cannot be made (no listener, no record) is not shown. */
    void setBuffersSummaryVisible (bool show);
    void setBuffersInfoVisible (bool show);

    //==============================================================================================
    // Queries.

    /** The buffers summary (info) editor, made on first use from the listener's record and kept; told
        that its object changed on every call. Null without a listener, a record or an editor for it. */
    VopaEditor* getBuffersSummary();
    VopaEditor* getBuffersInfo();
    juce::Component* getTrackShapeView();
    /** The listener's label of the index, or its number counted from 1 when that is empty. */
    juce::String getTextByIndex (int index);
    juce::TextLayout getTextLayout (juce::String text, juce::Font textFont, juce::Colour colour, float maxWidth);
    /** 2 plus the pitch of every tab: the length all tabs need. */
    int getButtonsLength();
    bool isIndexChooserClipped() const { return clipped; }
    /** The summary button lies at the far end of the strip (top, bottom and right). */
    bool summaryAtEnd() const;
    /** The index whose tab holds the point, or -1. */
    int getClickedIndex (int x, int y);
    /** Scrolls the tabs so that the current one shows. */
    void makeSelectedIndexVisible();
    /** Whether the point lies on the button; with act, a click on it. */
    bool clickOnSummaryButton (int x, int y, bool act);
    bool clickOnInfoButton (int x, int y, bool act);

    juce::Colour getIndexChooserBackground() const { return backgroundColour; }
    juce::Colour getIndexChooserForeground() const { return foregroundColour; }
    juce::Colour getSelectionColour() const { return selectionColour; }
    juce::Colour getLineColour() const { return lineColour; }
    float getFontHeight() const { return font.getHeight(); }
    juce::Rectangle<int> getSummaryButton() const { return summary.button; }
    juce::Rectangle<int> getInfoButton() const { return info.button; }
    bool isBuffersSummaryShown() const { return summary.shown; }
    bool isBuffersInfoShown() const { return info.shown; }
    int getIndexCount() const { return indexCount; }
    int getCurrentIndex() const { return currentIndex; }
    bool isTurned() const { return turned; }
    int getScrollOffset() const { return scrollOffset; }
    VopaTypes::position_type getPosition() const { return position; }
    VopaTypes::indexchooser_shape getShape() const { return shape; }

private:
    /** One of the two buttons with the view it opens. */
    struct BuffersView
    {
        juce::Rectangle<int> button;
        bool shown = false;
        std::unique_ptr<VopaEditor> editor;
    };

    /** The strip's own axes: along the tabs and across them, from the base line that faces the views,
        mapped to the component's pixels for the side it lies on and whether it is turned. */
    struct Strip
    {
        bool horizontal;  // the tabs run along x
        bool reversed;    // they run right to left
        bool baseAtFar;   // the base line is the last row (column) across
        float labelAngle; // labels turned by this, 0 for upright ones
        int length, thickness;

        juce::Rectangle<int> toScreen (int along, int across, int alongSize, int acrossSize) const;
    };

    Strip getStrip() const;
    /** The long axis is x: a strip at the top or the bottom, or turned on a side. */
    bool runsAlongX() const;
    /** As the drag scrolling sees it: from the container's orientation and the side. */
    bool isStripVertical();
    int getLabelWidth (const juce::String& label) const;
    /** The side of both buttons along the strip. */
    int getButtonSide() const;

    void initChooser();
    void initSummaryButton();
    void initInfoButton();
    /** Both buttons, then the clipped flag. */
    void initButtons();
    void initBackgroundOffscreen();
    void repaintUnlessSuppressed();

    BuffersView& other (BuffersView& view) { return &view == &summary ? info : summary; }
    /** Makes the view's editor on first use; reports the change to it. */
    VopaEditor* getBuffersView (BuffersView& view);
    void showBuffersView (BuffersView& view, bool show);
    bool clickOnButton (BuffersView& view, int x, int y, bool act);

    // Painting (IndexChooserPainting.cpp).
    void paintChooser (juce::Graphics& g);
    void paintTabs (juce::Graphics& g, const Strip& strip);
    void paintTab (juce::Graphics& g, const Strip& strip, int d, int index, const juce::String& label, int m);
    void paintLabel (juce::Graphics& g, const Strip& strip, int d, const juce::String& label, int m, juce::Colour colour);
    void paintSummaryButton (juce::Graphics& g);
    void paintInfoButton (juce::Graphics& g);
    /** The band under the button cleared, the button filled (tinted: then laid over with the info
        button's blue) and outlined, in the outline colour it leaves set. */
    void paintButtonBase (juce::Graphics& g, const BuffersView& view, bool tinted);
    void drawTurnedText (juce::Graphics& g, const juce::String& text, juce::Colour colour, float width,
                         float angle, juce::Rectangle<int> target);

    IndexChooserOwner* owner;
    IndexChooserListener* listener;
    juce::Colour backgroundColour { juce::Colours::white };
    juce::Colour foregroundColour { juce::Colours::black };
    juce::Colour selectionColour { juce::Colours::lightgrey };
    juce::Colour lineColour { juce::Colours::white.darker (0.3f) };
    juce::Font font { 12.0f, juce::Font::plain };
    int indexCount = 0;
    int currentIndex = -1;
    juce::Image backgroundImage;
    VopaTypes::position_type position = VopaTypes::position_top;
    bool turned = false;
    bool clipped = false;
    BuffersView summary, info;
    VopaTypes::indexchooser_shape shape = VopaTypes::indexchooser_buttons;
    bool dragScrolling = false;
    bool dragged = false;
    int scrollOffset = 0;
    int dragStartOffset = 0;
    bool dirty = false;
    bool noRepaint = false;
    juce::Component::SafePointer<juce::Component> trackShapeView;
    bool trackShapeViewAsked = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IndexChooser)
};

/** A new chooser registered with the owner as a container listener; the caller owns it. */
IndexChooser* createIndexChooser (IndexChooserOwner* owner, IndexChooserListener* listener);
