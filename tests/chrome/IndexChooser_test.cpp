// The index chooser on its own: an owner double that records what the chooser asks of the container,
// and a recording listener. Labels are measured with the chooser's own font, so no test depends on
// glyph metrics.
#include "ChromeDoubles.h"

#include "chrome/IndexChooser.h"
#include "framework/IndexChooserOwner.h"
#include "kit/RecordingChooserListener.h"
#include "kit/RecordingContainer.h"

#include <gtest/gtest.h>

#include <memory>

using namespace chrometest;

namespace
{
/** A buffers view: counts the changes it hears and its own deletion. */
class BuffersEditor : public testkit::StubEditor
{
public:
    // The counter belongs to the owner double and is held by reference, so it still shows the
    // deletion after the editor is gone. The owner must outlive the editor.
    BuffersEditor (VopaContainer* container, int& deletionCount)
        : StubEditor (nullptr, nullptr, nullptr, container), deletions (deletionCount)
    {
    }
    ~BuffersEditor() override { ++deletions; }

    using StubEditor::objectChanged;
    // Overriding one overload would hide the others of that name in the base class, hence the
    // using line above.
    void objectChanged (VopaTypes::change_type change) override { changes.add ((int) change); }

    juce::Array<int> changes;
    int& deletions;
};

// Records show and hide requests as text, and makes the buffers editors on demand. It must outlive
// the chooser, because the editors it made count their deletion in it.
class ChooserOwner : public IndexChooserOwner
{
public:
    bool vertical = false;
    // When false, both create functions return null, the case of a container that cannot make the
    // editor.
    bool makesEditors = true;
    juce::Array<EditorContainerListener*> listeners;
    /** "summary show", "info hide", ... */
    juce::StringArray calls;
    // The component shown last, or null after a hide. It is not owned here.
    juce::Component* shownSummary = nullptr;
    juce::Component* shownInfo = nullptr;
    int editorsMade = 0, editorsDeleted = 0;
    testkit::RecordingContainer container;

    // Separate from the listener's own vertical flag, which is the one that turns the chooser in
    // most of these tests.
    bool isVertical() override { return vertical; }
    void addEditorContainerListener (EditorContainerListener* l) override { listeners.add (l); }
    void setBuffersSummaryVisible (juce::Component* c, bool show) override
    {
        calls.add (juce::String ("summary ") + (show ? "show" : "hide"));
        shownSummary = show ? c : nullptr;
    }
    void setBuffersInfoVisible (juce::Component* c, bool show) override
    {
        calls.add (juce::String ("info ") + (show ? "show" : "hide"));
        shownInfo = show ? c : nullptr;
    }
    // The arguments are ignored, so the records the listener hands out are not read by this
    // double.
    VopaEditor* createBuffersSummaryEditor (void*, void*, _vopaGuiInterfaceBuffersSummary*) override { return make(); }
    VopaEditor* createBuffersInfoEditor (void*, void*, _vopaGuiInterfaceBuffersInfo*) override { return make(); }

private:
    // Gives the new editor away: the chooser that asked for it has to delete it.
    VopaEditor* make()
    {
        if (! makesEditors)
            return nullptr;
        ++editorsMade;
        return new BuffersEditor (&container, editorsDeleted);
    }
};

/** A track-shape view: a component that is also a container, as the chooser requires. */
class TrackShapeView : public juce::Component, public testkit::RecordingContainer
{
};

// One zeroed record shared by all tests. It is cast to the summary and the info record types,
// where the tests need no more than a pointer that is not null.
_vopa_guiInterface& someRecord()
{
    static _vopa_guiInterface header {};
    return header;
}

// The chooser is declared last and so destroyed first, while the owner and the listener it points
// to still exist.
class IndexChooserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set for every test, so the buttons have something to show unless a test takes the
        // records away again.
        listener.summaryRecord = reinterpret_cast<_vopaGuiInterfaceBuffersSummary*> (&someRecord());
        listener.infoRecord = reinterpret_cast<_vopaGuiInterfaceBuffersInfo*> (&someRecord());
    }

    /** A chooser with the listener (or none), on a side, turned as the listener says. */
    IndexChooser& make (bool withListener, VopaTypes::position_type side = VopaTypes::position_bottom, int w = 200,
                        int h = 15)
    {
        // The new chooser is made before reset() deletes the old one. A reference returned by an
        // earlier make() is dead from here on.
        chooser.reset (createIndexChooser (&owner, withListener ? &listener : nullptr));
        chooser->setBounds (0, 0, w, h);
        chooser->setPosition (side);
        return *chooser;
    }

    // Uses the chooser's present font height, so the result changes when the thickness does. A
    // chooser must have been made first.
    int labelWidth (int index) { return juce::Font (chooser->getFontHeight()).getStringWidth (chooser->getTextByIndex (index)); }

    /** Where the tab of the index starts along an upright strip at the bottom: 1 past the offset. */
    int tabStart (int index)
    {
        // A tab is its label plus 6 pixels. With offset 0 and labels 7 wide, tab 2 starts at 1 +
        // 13 + 13 = 27. The offset is part of the sum, so the result is right for a scrolled strip
        // too and is negative for tabs scrolled out.
        int d = chooser->getScrollOffset() + 1;
        for (int i = 0; i < index; ++i)
            d += labelWidth (i) + 6;
        return d;
    }

    // Press and release at the same point with no drag between them. Tabs and buttons act on the
    // release, so a press alone would show nothing.
    void click (int x, int y, int mods = 0)
    {
        chooser->mouseDown (press (*chooser, x, y, mods));
        chooser->mouseUp (press (*chooser, x, y, mods));
    }

    void clickCentre (juce::Rectangle<int> r) { click (r.getCentreX(), r.getCentreY()); }

    // More than a look: painting also makes the chooser take the count and current index from its
    // listener, so some tests call this just for that effect.
    juce::Image picture() { return testkit::paintToImage (*chooser, juce::Colours::white); }

    ChooserOwner owner;
    testkit::RecordingChooserListener listener;
    std::unique_ptr<IndexChooser> chooser;
};
} // namespace

//==================================================================================================
// Construction and sizes.

TEST_F (IndexChooserTest, ANewChooserWithoutListenerHasNoIndicesAndRegistersWithItsOwner)
{
    auto& c = make (false);
    EXPECT_EQ (c.getIndexCount(), 0);
    EXPECT_EQ (c.getCurrentIndex(), -1);
    EXPECT_FALSE (c.isTurned());
    EXPECT_FALSE (c.isIndexChooserClipped());
    // Starting values. Setting bounds 15 thick does not derive the font and the buttons; setSize
    // (15) in the next test gives 11 for both.
    EXPECT_EQ (c.getFontHeight(), 12.0f);
    EXPECT_EQ (c.getSummaryButton().getWidth(), 12);
    // Stops the test here if the list is empty, since the next line reads its first entry.
    ASSERT_EQ (owner.listeners.size(), 1);
    EXPECT_EQ (owner.listeners[0], &c);
    EXPECT_EQ (c.getSelectionColour(), juce::Colours::lightgrey);
    EXPECT_EQ (c.getLineColour(), juce::Colours::white.darker (0.3f));
}

TEST_F (IndexChooserTest, TheThicknessSetsTheFontAndTheButtons)
{
    auto& c = make (true);
    // The font is the thickness less 4. The button widths fit seven tenths of the thickness
    // rounded up: 9 gives 6.3, so 7, and 24 gives 16.8, so 17.
    struct Case
    {
        int size;
        float font;
        int button;
    };
    for (auto k : { Case { 15, 11.0f, 11 }, Case { 8, 4.0f, 6 }, Case { 9, 5.0f, 7 }, Case { 24, 20.0f, 17 } })
    {
        // The chooser's own setSize() with one argument, the thickness, not the one for width and
        // height.
        c.setSize (k.size);
        EXPECT_EQ (c.getFontHeight(), k.font) << k.size;
        EXPECT_EQ (c.getSummaryButton().getWidth(), k.button) << k.size;
    }
}

TEST_F (IndexChooserTest, TheButtonsLieAtTheEndTowardsWhichTheTabsRun)
{
    // The listener's turn, the side and the strip's size go in; the places of the two buttons come
    // out.
    struct Case
    {
        VopaTypes::position_type side;
        bool turned;
        int w, h;
        juce::Rectangle<int> summary, info;
    };
    using P = VopaTypes::position_type;
    // One pixel is left free round the buttons: 200 - 12 - 1 = 187 for the summary, then 187 - 12
    // - 1 = 174 for the info. Across the strip 15 - 2 = 13 remain.
    const juce::Rectangle<int> alongX { 187, 1, 12, 13 }, infoAlongX { 174, 1, 12, 13 };
    const juce::Rectangle<int> alongY { 1, 187, 13, 12 }, infoAlongY { 1, 174, 13, 12 };
    // Tabs that run from right to left end at the left, so the summary is at 1 and the info at 1 +
    // 12 + 1 = 14.
    const juce::Rectangle<int> leftEnd { 1, 1, 12, 13 }, infoLeftEnd { 14, 1, 12, 13 };
    const Case cases[] = {
        { P::position_top, false, 200, 15, alongX, infoAlongX },   { P::position_bottom, false, 200, 15, alongX, infoAlongX },
        { P::position_left, false, 15, 200, alongY, infoAlongY },  { P::position_right, false, 15, 200, alongY, infoAlongY },
        { P::position_top, true, 15, 200, alongY, infoAlongY },    { P::position_bottom, true, 15, 200, alongY, infoAlongY },
        { P::position_left, true, 200, 15, leftEnd, infoLeftEnd }, { P::position_right, true, 200, 15, leftEnd, infoLeftEnd },
    };
    for (const auto& k : cases)
    {
        // Set before make(), because the new chooser takes its turn from the listener.
        listener.vertical = k.turned;
        auto& c = make (true, k.side, k.w, k.h);
        EXPECT_EQ (c.getSummaryButton(), k.summary) << k.side << " " << k.turned;
        EXPECT_EQ (c.getInfoButton(), k.info) << k.side << " " << k.turned;
    }
}

TEST_F (IndexChooserTest, EmptyLabelsAreTheNumbersFromOne)
{
    listener.count = 10;
    // Covers an empty label at index 0 and, at index 9, one beyond the two that are given; both
    // fall back to index + 1.
    listener.labels = { "", "two" };
    auto& c = make (true);
    EXPECT_EQ (c.getTextByIndex (0), "1");
    EXPECT_EQ (c.getTextByIndex (1), "two");
    EXPECT_EQ (c.getTextByIndex (9), "10");
}

//==================================================================================================
// The picture in the eight arrangements.

TEST_F (IndexChooserTest, TheBaseLineFacesTheViewsAndTheCurrentTabIsFilledWhereTheTabsStart)
{
    // Three points to probe: one on the base line, one on the edge across from it, and one inside
    // the first tab but before its label.
    struct Case
    {
        VopaTypes::position_type side;
        bool turned;
        int w, h;
        juce::Point<int> base, opposite, fill;
    };
    using P = VopaTypes::position_type;
    // The base line is on the edge next to the views: for a strip at the bottom that is its top
    // row, y = 0. Turned left and right strips start at the right end, so their first tab is
    // probed at x = 197.
    const Case cases[] = {
        { P::position_bottom, false, 200, 15, { 100, 0 }, { 100, 14 }, { 2, 7 } },
        { P::position_top, false, 200, 15, { 100, 14 }, { 100, 0 }, { 2, 7 } },
        { P::position_left, false, 15, 200, { 14, 100 }, { 0, 100 }, { 7, 2 } },
        { P::position_right, false, 15, 200, { 0, 100 }, { 14, 100 }, { 7, 2 } },
        { P::position_top, true, 15, 200, { 0, 100 }, { 14, 100 }, { 7, 2 } },
        { P::position_bottom, true, 15, 200, { 14, 100 }, { 0, 100 }, { 7, 2 } },
        { P::position_left, true, 200, 15, { 100, 14 }, { 100, 0 }, { 197, 7 } },
        { P::position_right, true, 200, 15, { 100, 0 }, { 100, 14 }, { 197, 7 } },
    };
    listener.count = 3;
    listener.current = 0;
    for (const auto& k : cases)
    {
        listener.vertical = k.turned;
        auto& c = make (true, k.side, k.w, k.h);
        const auto image = picture();
        const auto where = juce::String (k.side) + (k.turned ? " turned" : "");
        EXPECT_EQ (image.getPixelAt (k.base.x, k.base.y), c.getLineColour()) << where;
        EXPECT_EQ (image.getPixelAt (k.opposite.x, k.opposite.y), juce::Colours::white) << where;
        EXPECT_EQ (image.getPixelAt (k.fill.x, k.fill.y), c.getSelectionColour()) << where;

        // With no current index, the labels are the only pixels in their grey: drawn, upright or turned.
        listener.current = -1;
        // Without a current tab there is no selection fill in the picture.
        const auto labels = picture();
        const auto labelGrey = juce::Colours::black.brighter (0.4f);
        // The helper counts the pixels that differ from the label grey, so the total less that
        // count is the number of pixels close to it.
        EXPECT_GT (k.w * k.h - testkit::countPixelsDifferentFrom (labels, labels.getBounds(), labelGrey, 30), 5) << where;
        // Put back for the next arrangement, which expects tab 0 to be filled again.
        listener.current = 0;
    }
}

TEST_F (IndexChooserTest, AtTheBottomADisabledIndexIsStruckThroughAtHalfTheThickness)
{
    listener.count = 3;
    listener.current = 0;
    // Index 2 stays enabled and serves as the counterexample at the same place in its own tab.
    listener.disabled = { 1 };
    auto& c = make (true);
    const auto image = picture();
    // 15 / 2 is 7 in whole numbers, so the row is 8.
    const int y = 15 - 15 / 2;
    // Label width plus 3 in a tab that is label width plus 6 puts the probe three pixels before
    // the next tab.
    const int endOfStrike1 = tabStart (1) + labelWidth (1) + 3, endOfStrike2 = tabStart (2) + labelWidth (2) + 3;
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (endOfStrike1, y), juce::Colours::black.brighter (0.4f), 2));
    EXPECT_EQ (image.getPixelAt (endOfStrike2, y), juce::Colours::white);

    // Elsewhere no index is asked about, and none is struck through.
    c.setPosition (VopaTypes::position_top);
    // The same pixel as before, so its being white now is due to the new side alone.
    EXPECT_EQ (picture().getPixelAt (endOfStrike1, y), juce::Colours::white);
}

TEST_F (IndexChooserTest, WithoutListenerOnlyTheButtonsAreDrawn)
{
    auto& c = make (false);
    const auto image = picture();
    // Not even the base line is drawn, which at the bottom would run through this row.
    EXPECT_EQ (image.getPixelAt (100, 0), juce::Colours::white);
    // A button covers 12 * 13 = 156 pixels, so more than 100 means that it is filled and not just
    // outlined.
    EXPECT_GT (testkit::countPixelsDifferentFrom (image, c.getSummaryButton(), juce::Colours::white), 100);
    EXPECT_GT (testkit::countPixelsDifferentFrom (image, c.getInfoButton(), juce::Colours::white), 100);
}

TEST_F (IndexChooserTest, APictureFollowsTheListenersCountAndCurrentIndex)
{
    listener.count = 2;
    listener.current = 0;
    auto& c = make (true);
    EXPECT_EQ (picture().getPixelAt (tabStart (0) + 1, 7), c.getSelectionColour());

    // The chooser is not told of the change; the next painting has to find it.
    listener.count = 3;
    listener.current = 2;
    const auto image = picture();
    // Checked after the picture, because it is the painting that fetched the new count.
    EXPECT_EQ (c.getIndexCount(), 3);
    // One pixel into the tab, ahead of the label, so that only a fill could colour it.
    EXPECT_EQ (image.getPixelAt (tabStart (0) + 1, 7), juce::Colours::white);
    EXPECT_EQ (image.getPixelAt (tabStart (2) + 1, 7), c.getSelectionColour());
}

TEST_F (IndexChooserTest, TheBackgroundColourGivesTheSelectionAndLineColours)
{
    // Selection and line are decided separately: pure red gets a brighter selection but a darker
    // line.
    struct Case
    {
        juce::Colour background;
        bool selectionDarker, lineDarker;
    };
    const Case cases[] = {
        { juce::Colours::white, true, true },
        { juce::Colours::black, false, false },
        { juce::Colour::fromHSV (0.3f, 0.8f, 0.95f, 1.0f), true, true },  // green hues darken when bright
        { juce::Colour::fromHSV (0.0f, 1.0f, 1.0f, 1.0f), false, true },  // others only when pale too
        { juce::Colour::fromHSV (0.7f, 0.3f, 0.5f, 1.0f), false, false },
    };
    auto& c = make (true);
    for (const auto& k : cases)
    {
        c.setIndexChooserBackgroundColor (k.background);
        EXPECT_EQ (c.getIndexChooserBackground(), k.background);
        // The selection moves by 0.6 either way, while the line moves by 0.3 when darker and 0.6
        // when brighter.
        EXPECT_EQ (c.getSelectionColour(), k.selectionDarker ? k.background.darker (0.6f) : k.background.brighter (0.6f))
            << k.background.toString();
        EXPECT_EQ (c.getLineColour(), k.lineDarker ? k.background.darker (0.3f) : k.background.brighter (0.6f))
            << k.background.toString();
    }
}

//==================================================================================================
// Clicks on tabs.

TEST_F (IndexChooserTest, APlainClickMakesTheIndexCurrentThenReportsIt)
{
    listener.count = 3;
    // The listener will not take over the choice itself, so the current index of 1 below must come
    // from the chooser.
    listener.choiceMakesCurrent = false;
    auto& c = make (true);
    click (tabStart (1) + 3, 7);
    EXPECT_EQ (listener.clicks, (std::vector<std::string> { "chosen 1" }));
    EXPECT_EQ (c.getCurrentIndex(), 1);
}

TEST_F (IndexChooserTest, CommandAndAltClicksReportWithoutChoosing)
{
    listener.count = 3;
    auto& c = make (true);
    click (tabStart (2) + 3, 7, command);
    click (tabStart (0) + 3, 7, alt);
    // With both keys held, command wins and a single report is made.
    click (tabStart (0) + 3, 7, command | alt);
    EXPECT_EQ (listener.clicks, (std::vector<std::string> { "command 2", "alt 0", "command 0" }));
    // The reports alone leave the chooser without a current index.
    EXPECT_EQ (c.getCurrentIndex(), -1);
}

TEST_F (IndexChooserTest, AClickBesideTheTabsChoosesNothing)
{
    listener.count = 3;
    make (true);
    // Three tabs with one-digit labels need about 41 pixels and the buttons start at 174, so 120
    // is bare strip.
    click (120, 7);
    EXPECT_TRUE (listener.clicks.empty());
}

TEST_F (IndexChooserTest, EachArrangementFindsTheTabUnderThePointer)
{
    using P = VopaTypes::position_type;
    listener.count = 4;
    for (auto side : { P::position_top, P::position_bottom, P::position_left, P::position_right })
    {
        for (bool turned : { false, true })
        {
            listener.vertical = turned;
            // The strip lies across for top and bottom when not turned, and for left and right
            // when turned.
            const bool alongX = (side == P::position_left || side == P::position_right) == turned;
            auto& c = make (true, side, alongX ? 200 : 15, alongX ? 15 : 200);
            const int m0 = labelWidth (0), m2 = labelWidth (2);
            const bool sideOnly = (side == P::position_left || side == P::position_right) && ! turned;
            // Will be a point near the middle of tab 2: the strip's start, the two tabs before it
            // and half of its label. For turned left and right strips the sum is taken back from
            // the right end. Left and right strips that are not turned start one pixel earlier
            // than the others.
            int middle = 0;
            if (alongX && turned)
                middle = 200 - 1 - (m0 + 6) - (labelWidth (1) + 6) - m2 / 2 - 4;
            else
                middle = (sideOnly ? 1 : 2) + (m0 + 6) + (labelWidth (1) + 6) + m2 / 2 + 2;
            const auto at = alongX ? juce::Point<int> (middle, 7) : juce::Point<int> (7, middle);
            EXPECT_EQ (c.getClickedIndex (at.x, at.y), 2) << side << " " << turned;
            // Four short tabs end well before the middle of the 200 pixels from either end, and
            // the buttons are further on, so 100 hits nothing.
            EXPECT_EQ (c.getClickedIndex (alongX ? 100 : 7, alongX ? 7 : 100), -1) << side << " " << turned;
        }
    }
}

//==================================================================================================
// Drag scrolling and the current tab kept in view.

TEST_F (IndexChooserTest, DraggingAClippedStripScrollsTheTabsAndTheReleaseChoosesNothing)
{
    listener.count = 30;
    auto& c = make (true, VopaTypes::position_bottom, 100, 15);
    ASSERT_TRUE (c.isIndexChooserClipped());
    // The farthest scroll: the length of the tabs plus two buttons of 12, less the strip's 100,
    // plus 1. A tab length of 500 would give 500 + 24 - 100 + 1 = 425.
    const int reach = c.getButtonsLength() + 2 * 12 - 100 + 1;

    c.mouseDown (press (c, 20, 7));
    c.mouseDrag (dragTo (c, 20, 7, -30, 7));
    EXPECT_EQ (c.getScrollOffset(), -50);
    // The release ends a drag that scrolled, so it must not count as a click on the tab below it.
    c.mouseUp (dragTo (c, 20, 7, -30, 7));
    EXPECT_TRUE (listener.clicks.empty());

    // The next drag starts from there, and the offset stays within the tabs' length.
    c.mouseDown (press (c, 20, 7));
    // -50 + 75 would be 25, which is cut to 0.
    c.mouseDrag (dragTo (c, 20, 7, 95, 7));
    EXPECT_EQ (c.getScrollOffset(), 0);
    // Far beyond the end on purpose, to reach the lower limit whatever the labels measure.
    c.mouseDrag (dragTo (c, 20, 7, -5000, 7));
    EXPECT_EQ (c.getScrollOffset(), -reach);
    c.mouseUp (dragTo (c, 20, 7, -5000, 7));

    // A click on a scrolled tab chooses it.
    click (tabStart (28) + 3, 7);
    // tabStart() includes the scroll offset, so the click was aimed at where tab 28 now lies.
    EXPECT_EQ (listener.clicks, (std::vector<std::string> { "chosen 28" }));
}

TEST_F (IndexChooserTest, TabsRunningRightToLeftScrollTheOtherWay)
{
    listener.count = 30;
    // The listener's flag turns the chooser; the owner is made to agree with it.
    listener.vertical = true;
    owner.vertical = true;
    auto& c = make (true, VopaTypes::position_left, 100, 15);
    ASSERT_TRUE (c.isIndexChooserClipped());
    c.mouseDown (press (c, 80, 7));
    c.mouseDrag (dragTo (c, 80, 7, 120, 7));
    EXPECT_EQ (c.getScrollOffset(), 40);
    // Measured from the press at 80, where the offset was 0: -80 is cut to 0.
    c.mouseDrag (dragTo (c, 80, 7, 0, 7));
    EXPECT_EQ (c.getScrollOffset(), 0);
    c.mouseUp (dragTo (c, 80, 7, 0, 7));
}

TEST_F (IndexChooserTest, TheRoomForTheTabsLeavesTwoButtonsMeasuredAcrossASideStrip)
{
    // Three tabs need about 41 pixels. Along a 100-pixel strip at the top, the buttons leave 74; at the
    // left, buttons 38 pixels wide leave 22.
    listener.count = 3;
    // Each button takes its width plus 1: 100 - 2 * 13 = 74, more than the 41 needed.
    EXPECT_FALSE (make (true, VopaTypes::position_top, 100, 40).isIndexChooserClipped());
    // 100 - 2 * 39 = 22, too little for the tabs. The strip is as long as the one above; only its
    // side differs.
    EXPECT_TRUE (make (true, VopaTypes::position_left, 40, 100).isIndexChooserClipped());
    listener.vertical = true;
    // Turning exchanges width and height but not the rule: top still has room, and the right side,
    // like the left, does not.
    EXPECT_FALSE (make (true, VopaTypes::position_top, 40, 100).isIndexChooserClipped());
    EXPECT_TRUE (make (true, VopaTypes::position_right, 100, 40).isIndexChooserClipped());
}

TEST_F (IndexChooserTest, AStripThatHoldsItsTabsDoesNotScroll)
{
    listener.count = 3;
    auto& c = make (true);
    ASSERT_FALSE (c.isIndexChooserClipped());
    const int x = tabStart (1) + 3;
    c.mouseDown (press (c, x, 7));
    c.mouseDrag (dragTo (c, x, 7, x - 40, 7));
    EXPECT_EQ (c.getScrollOffset(), 0);
    // Released at the pressed point. As nothing scrolled, the drag in between does not cancel the
    // click.
    c.mouseUp (press (c, x, 7));
    EXPECT_EQ (listener.clicks, (std::vector<std::string> { "chosen 1" }));
}

TEST_F (IndexChooserTest, ANewCurrentIndexOutOfViewScrollsItIntoView)
{
    listener.count = 30;
    auto& c = make (true, VopaTypes::position_bottom, 100, 15);
    // Painted once with the old index, so that the next painting sees a change.
    picture();
    listener.current = 20;
    picture();
    EXPECT_EQ (c.getCurrentIndex(), 20);
    EXPECT_LT (c.getScrollOffset(), 0);
    // Taken after the scroll, so this is where the tab lies on the strip now.
    const int start = tabStart (20);
    EXPECT_GE (start, 0);
    // The tab's end must stay clear of the last 12 pixels, the width of one button.
    EXPECT_LE (start + labelWidth (20) + 4, 100 - 12);

    // Scrolls at once here, without a painting.
    c.setCurrentIndex (0);
    EXPECT_EQ (c.getScrollOffset(), 0);
}

//==================================================================================================
// The summary and info buttons.

TEST_F (IndexChooserTest, TheButtonsShowOneBuffersViewAtATimeAndActOnTheRelease)
{
    auto& c = make (true);
    c.mouseDown (press (c, c.getInfoButton().getCentreX(), 7));
    // The press alone must not show anything yet.
    EXPECT_TRUE (owner.calls.isEmpty());
    c.mouseUp (press (c, c.getInfoButton().getCentreX(), 7));
    EXPECT_TRUE (c.isBuffersInfoShown());

    // The info view is showing at this point, so this click has to hide it before the summary
    // appears; the order is checked in the list of calls below.
    clickCentre (c.getSummaryButton());
    EXPECT_FALSE (c.isBuffersInfoShown());
    EXPECT_TRUE (c.isBuffersSummaryShown());
    clickCentre (c.getSummaryButton());
    EXPECT_FALSE (c.isBuffersSummaryShown());

    EXPECT_EQ (owner.calls, juce::StringArray ({ "info show", "info hide", "summary show", "summary hide" }));
    // Three clicks but two editors: hiding keeps the editor, and the second click on the summary
    // makes no new one.
    EXPECT_EQ (owner.editorsMade, 2);
    EXPECT_EQ (owner.shownSummary, nullptr);
}

TEST_F (IndexChooserTest, AButtonPressDoesNothingWithoutAViewToShow)
{
    // Each case takes away one thing a buffers view needs: the listener, its records, or the
    // editor from the owner.
    struct Case
    {
        const char* what;
        bool withListener, withRecord, makesEditors;
    };
    for (auto k : { Case { "no listener", false, true, true }, Case { "no record", true, false, true },
                    Case { "no editor", true, true, false } })
    {
        // The owner is shared by the cases, so calls from an earlier one must not be counted.
        owner.calls.clear();
        owner.makesEditors = k.makesEditors;
        listener.summaryRecord = k.withRecord ? reinterpret_cast<_vopaGuiInterfaceBuffersSummary*> (&someRecord()) : nullptr;
        listener.infoRecord = k.withRecord ? reinterpret_cast<_vopaGuiInterfaceBuffersInfo*> (&someRecord()) : nullptr;
        auto& c = make (k.withListener);
        clickCentre (c.getSummaryButton());
        clickCentre (c.getInfoButton());
        // Asks directly, without a click, and must come to the same nothing.
        c.setBuffersSummaryVisible (true);
        EXPECT_TRUE (owner.calls.isEmpty()) << k.what;
        EXPECT_FALSE (c.isBuffersSummaryShown() || c.isBuffersInfoShown()) << k.what;
        EXPECT_EQ (c.getBuffersSummary(), nullptr) << k.what;
    }
}

TEST_F (IndexChooserTest, TheBuffersEditorsAreMadeOnceToldOfChangesAndDeletedWithTheChooser)
{
    auto& c = make (true);
    // The cast gives access to the recorded changes, and it fails if the editor did not come from
    // the owner double.
    auto* summary = dynamic_cast<BuffersEditor*> (c.getBuffersSummary());
    ASSERT_NE (summary, nullptr);
    // A second request returns the same editor instead of making another.
    EXPECT_EQ (c.getBuffersSummary(), summary);
    EXPECT_EQ (summary->changes, juce::Array<int> ({ 5, 5 }));

    c.setBuffersSummaryVisible (true);
    // Forgets what came from making and showing the editor, so that the next check sees only the
    // two calls that follow.
    summary->changes.clear();
    c.setCurrentIndex (1);
    c.mouseDown (press (c, 20, 7));
    EXPECT_EQ (summary->changes, juce::Array<int> ({ 5, 5 }));

    // Makes the info editor without showing it, so the count below covers a shown editor and a
    // hidden one.
    c.getBuffersInfo();
    // Deletes both editors, so the summary pointer and the reference c must not be used after
    // this. The counter is in the owner and still readable.
    chooser.reset();
    EXPECT_EQ (owner.editorsDeleted, 2);
}

//==================================================================================================
// The track-shape view, and the paths without listener.

TEST_F (IndexChooserTest, ATrackShapeTakesTheListenersViewOnceAndHandsItTheRefreshes)
{
    // Belongs to the test and not to the chooser. It is destroyed before the fixture's chooser,
    // and JUCE's Component destructor takes it out of its parent then.
    TrackShapeView view;
    listener.trackShapeView = &view;
    listener.count = 3;
    auto& c = make (true);

    c.setShape (VopaTypes::indexchooser_trackshape);
    EXPECT_EQ (view.getParentComponent(), &c);
    // The view covers the whole chooser, buttons included.
    EXPECT_EQ (view.getBounds(), c.getLocalBounds());
    c.refresh();
    // Exactly one: taking the view in did not refresh it already.
    EXPECT_EQ (view.containerRefreshCalls, 1);

    // Its own mouse handling is off meanwhile.
    click (tabStart (1) + 3, 7);
    // The same click would choose index 1 in the buttons shape.
    EXPECT_TRUE (listener.clicks.empty());

    c.setShape (VopaTypes::indexchooser_buttons);
    EXPECT_EQ (view.getParentComponent(), nullptr);
    c.setShape (VopaTypes::indexchooser_trackshape);
    // The chooser kept the view while showing the buttons, so coming back did not ask the listener
    // again.
    EXPECT_EQ (listener.trackShapeViewCalls, 1);
    EXPECT_EQ (view.getParentComponent(), &c);
}

TEST_F (IndexChooserTest, EveryPathIsSafeWithoutListener)
{
    auto& c = make (false);
    // Most of the calls from here on have no result to check; the test passes over them if they
    // return.
    c.setRange (0, 5);
    c.refresh();
    c.setCurrentIndex (3);
    c.makeSelectedIndexVisible();
    c.setShape (VopaTypes::indexchooser_trackshape);
    c.refresh();
    c.setShape (VopaTypes::indexchooser_buttons);
    c.mouseDown (press (c, 20, 7));
    // With no listener there are no tabs to scroll, which the offset of 0 further down confirms.
    c.mouseDrag (dragTo (c, 20, 7, 60, 7));
    c.mouseUp (dragTo (c, 20, 7, 60, 7));
    c.setBuffersSummaryVisible (false);
    EXPECT_EQ (c.getClickedIndex (5, 7), -1);
    EXPECT_EQ (c.getTrackShapeView(), nullptr);
    EXPECT_EQ (c.getScrollOffset(), 0);
    picture();

    // A listener set later brings its indices.
    listener.count = 4;
    listener.current = 2;
    // Reads the count and the current index at once; no painting is needed before the two checks.
    c.setListener (&listener);
    EXPECT_EQ (c.getIndexCount(), 4);
    EXPECT_EQ (c.getCurrentIndex(), 2);
}
