// The toolbar and its tooltip on a fake owner whose icons are squares of one colour each: the strip's
// length and scrolling, the hit test in the three arrangements, the icon of an interface name, hover,
// presses, folding, the tooltip's place and pictures at chosen pixels.
#include "ChromeDoubles.h"
#include "chrome/EditorToolbar.h"
#include "kit/TestKit.h"

#include <gtest/gtest.h>

using namespace chrometest;

namespace
{
/** The interfaces a test object offers; the record reads them from the object. */
struct InterfaceList
{
    // The two vectors run in parallel: listFromObject reads labels at the same positions as names,
    // so labels needs at least as many entries as names.
    std::vector<const char*> names, labels;
    // Changes the count that is reported, not how many entries are written, so a test can claim
    // 300 interfaces while three are filled in. As -1 is taken, a negative count has to be tested
    // with another value, such as -5.
    int reportedCount = -1; // -1: the number of names
    // Goes up with each query, which lets a test show that the toolbar did not ask again.
    int calls = 0;
};

// Stands in for the record's own listing function. The object pointer is the InterfaceList that
// ListedView gave to its base class, so swapping the view's object swaps the list without touching
// the record.
extern "C" void listFromObject (void* object, void*, int* count, const char** names, const char** labels)
{
    auto* list = static_cast<InterfaceList*> (object);
    ++list->calls;
    // At most 256 entries are written into the caller's arrays, whatever count is reported below.
    // The pointers are handed out as they are, so the strings must outlive their use; the tests
    // pass literals.
    const int n = (int) std::min<size_t> (list->names.size(), 256);
    for (int i = 0; i < n; ++i)
    {
        names[i] = list->names[(size_t) i];
        labels[i] = list->labels[(size_t) i];
    }
    *count = list->reportedCount != -1 ? list->reportedCount : n;
}

// A view whose data object is an InterfaceList and whose record lists that object's interfaces.
// The container's listener is read at construction, so it has to be set before the view is made.
class ListedView : public testkit::StubEditor
{
public:
    ListedView (FakeContainer& c, InterfaceList& list, const char* name) : StubEditor (&list, nullptr, c.listener, &c)
    {
        // This is the name the toolbar looks up in the list to find the current interface:
        // "multiwave" in a list of wave and multiwave gives the second one, while a name that is
        // not listed gives the first.
        record.name = name;
        record.listInterfaces = listFromObject;
    }
    // The record is a member of the view, so the pointer is good only as long as the view lives.
    _vopa_guiInterface* getInterface() override { return &record; }
    _vopa_guiInterface record {};
};

// Writes down requests to change the interface and carries none of them out. The view's record
// therefore keeps its old name after a request, and a later press on that old interface still
// counts as a press on the current one.
class InterfaceListener : public RecordingListener
{
public:
    juce::StringArray changes; // "old -> new"
    // The new name comes before the old one in the parameters, the reverse of the order in the
    // recorded text.
    void changeEditorInterface (juce::Component*, void*, void*, const juce::String& newName,
                                const juce::String& oldName) override
    {
        changes.add (oldName + " -> " + newName);
    }
};

/** Tool k and interface n are squares of their own colours. */
juce::Colour toolColour (int k) { return juce::Colour::fromHSV ((float) k / 6.0f, 0.9f, 0.8f, 1.0f).withRotatedHue (0.03f); }
// Red alone tells the interfaces apart. The sum fits a byte up to n = 16, where it is 10 + 240 =
// 250; a larger n would wrap round.
juce::Colour interfaceColour (int n) { return juce::Colour ((juce::uint8) (10 + 15 * n), 40, 200); }

// One flat colour, so a test can read a pixel anywhere inside the icon and get the same answer. 24
// pixels is also the icon size of a strip 30 thick.
juce::Image square (juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, 24, 24, true);
    image.clear (image.getBounds(), colour);
    return image;
}

// Plays both the container and the parent component of the toolbar. Its answers are plain public
// fields: a test sets them, then calls containerChanged() or sends a mouse event, and the toolbar
// asks again.
class Owner : public juce::Component, public EditorToolbarOwner
{
public:
    bool vertical = false;
    VopaTypes::position_type position = VopaTypes::position_bottom;
    VopaTypes::toolbar_visibility visibility = VopaTypes::toolbar_visible;
    bool retracted = false;
    VopaTypes::tool_name tool = VopaTypes::tool_edit;
    VopaEditor* editor = nullptr;
    InterfaceListener hostListener;
    // Pointers only; the toolbar belongs to the fixture.
    std::vector<EditorContainerListener*> listeners;
    // Counts every call of resized(), including the one from the fixture's own setSize(), so a
    // test that counts layouts sets this to 0 first.
    int layouts = 0;

    bool isVertical() override { return vertical; }
    VopaTypes::position_type getToolbarPosition() override { return position; }
    VopaTypes::toolbar_visibility getToolbarVisibility() override { return visibility; }
    bool isToolbarRetracted() override { return retracted; }
    void setToolbarRetracted (bool r) override { retracted = r; }
    void resized() override { ++layouts; }
    VopaTypes::tool_name getCurrentToolName() override { return tool; }
    void setTool (VopaTypes::tool_name t) override { tool = t; }
    VopaEditor* getCurrentEditor() override { return editor; }
    // The enum value is used as the tool's place along the strip, so tool k must show toolColour
    // (k); the pixel tests depend on this.
    juce::Image getToolImage (VopaTypes::tool_name name) override { return square (toolColour ((int) name)); }
    juce::Image getInterfaceImage (VopaTypes::interface_name name) override { return square (interfaceColour ((int) name)); }
    VopaEditorListener* getVopaListener() override { return &hostListener; }
    void addEditorContainerListener (EditorContainerListener* l) override { listeners.push_back (l); }
    // The tooltip becomes a child of this component, not of the toolbar, so it can lie outside the
    // strip and its bounds are in the owner's coordinates.
    juce::Component& getToolbarParent() override { return *this; }
};

// A 600 by 400 owner with one view showing "bpf" and a toolbar. Members are destroyed in reverse
// order, so the toolbar goes before the view, and the view before the list and the container it
// points to.
struct Toolbar : ::testing::Test
{
    Owner owner;
    FakeContainer container;
    // Names and labels differ on purpose: the tooltip must show the label, and a change request
    // must carry the name.
    InterfaceList list { { "bpf", "spline", "multibpf" }, { "Function", "Spline", "Functions" } };
    std::unique_ptr<ListedView> view;
    std::unique_ptr<EditorToolbar> toolbar;

    Toolbar()
    {
        // Has to come before the view is made, because ListedView hands container.listener to its
        // base class in the constructor.
        container.listener = &owner.hostListener;
        owner.setSize (600, 400);
        view = std::make_unique<ListedView> (container, list, "bpf");
        owner.editor = view.get();
        // The fixture takes ownership of the new toolbar. The owner already has its size and its
        // current editor by now.
        toolbar.reset (createEditorToolbar (&owner, true));
        owner.addAndMakeVisible (*toolbar);
    }

    ~Toolbar() override
    {
        // addAndMakeVisible() does not take ownership, so the toolbar is taken out of its parent
        // here and then deleted by the fixture.
        owner.removeChildComponent (toolbar.get());
        toolbar.reset();
    }

    /** Places the toolbar as the container would: along a side, `length` long and `thickness` thick. */
    void place (bool vertical, VopaTypes::position_type position, int length = 400, int thickness = 30)
    {
        owner.vertical = vertical;
        owner.position = position;
        // The strip is stacked, that is upright on the screen, for left and right in a horizontal
        // container and for top and bottom in a vertical one.
        const bool stacked = vertical ? (position == VopaTypes::position_top || position == VopaTypes::position_bottom)
                                      : (position == VopaTypes::position_left || position == VopaTypes::position_right);
        const bool farSide = position == VopaTypes::position_bottom || position == VopaTypes::position_right;
        // A vertical container swaps the sides of the stacked strip: position_top lies at the
        // right edge, x = 600 - 30 = 570, and position_bottom at x = 0. In a horizontal container
        // position_right is the one at 570.
        if (stacked)
            toolbar->setBounds (farSide != vertical ? 600 - thickness : 0, 0, thickness, length);
        else
            toolbar->setBounds (0, farSide ? 400 - thickness : 0, length, thickness);
        // Needed even though the bounds were just set. Horizontal top and vertical left have the
        // same bounds, 0, 0, 400, 30, so going from one to the other changes no size and only this
        // call tells the toolbar.
        toolbar->containerChanged();
    }

    void enterAndMove (int x, int y, int mods = 0)
    {
        toolbar->mouseEnter (mouseEvent (*toolbar, { x, y }, { x, y }, mods));
        toolbar->mouseMove (mouseEvent (*toolbar, { x, y }, { x, y }, mods));
    }
};
} // namespace

TEST_F (Toolbar, TheLengthItNeedsAndDragScrolling)
{
    // Thickness 30: pitch 25, icons 24; three interfaces need 6 * 30 - 19 + 75 pixels.
    place (false, VopaTypes::position_bottom, 200);
    // The ninth icon, index 8, starts at 11 + 25 * 8 = 211, and one more pitch of 25 gives 236.
    EXPECT_EQ (toolbar->getToolsLength(), 236);
    EXPECT_TRUE (toolbar->isClipped());

    // The press fixes the reference for the drags that follow: an offset is the one at the press
    // plus the distance from the press point, not from the previous drag event.
    toolbar->mouseDown (press (*toolbar, 100, 10));
    toolbar->mouseDrag (dragTo (*toolbar, 100, 10, 80, 10));
    EXPECT_EQ (toolbar->getScrollOffset(), -20);
    // The pointer moved by -100, but the offset stops at 200 - 236 - 2 = -38.
    toolbar->mouseDrag (dragTo (*toolbar, 100, 10, 0, 10));
    EXPECT_EQ (toolbar->getScrollOffset(), -38) << "two pixels past the last icon";
    // The distance of +200 is cut to 0, so no gap opens before the first icon.
    toolbar->mouseDrag (dragTo (*toolbar, 100, 10, 300, 10));
    EXPECT_EQ (toolbar->getScrollOffset(), 0);
    // Leaves the strip at 90 - 100 = -10, which the next press must take over.
    toolbar->mouseDrag (dragTo (*toolbar, 100, 10, 90, 10));
    toolbar->mouseUp (press (*toolbar, 90, 10));

    // The next drag goes on from there; a new size starts from 0 again.
    toolbar->mouseDown (press (*toolbar, 100, 10));
    // -10 from the drag before and -5 from this one.
    toolbar->mouseDrag (dragTo (*toolbar, 100, 10, 95, 10));
    EXPECT_EQ (toolbar->getScrollOffset(), -15);
    toolbar->mouseUp (press (*toolbar, 95, 10));
    // 210 is still less than the 236 needed, so the strip remains clipped and the 0 comes from the
    // change of size, not from everything fitting.
    toolbar->setSize (210, 30);
    EXPECT_EQ (toolbar->getScrollOffset(), 0);

    // The mirrored strip scrolls the other way.
    place (true, VopaTypes::position_left, 200);
    // Here the first icon is at the right end, so a drag to the left has nothing to uncover and a
    // drag to the right gives a positive offset, with the same limit of 38.
    toolbar->mouseDown (press (*toolbar, 100, 10));
    toolbar->mouseDrag (dragTo (*toolbar, 100, 10, 0, 10));
    EXPECT_EQ (toolbar->getScrollOffset(), 0);
    toolbar->mouseDrag (dragTo (*toolbar, 100, 10, 200, 10));
    EXPECT_GT (toolbar->getScrollOffset(), 0);
    EXPECT_LE (toolbar->getScrollOffset(), 38);
    toolbar->mouseUp (press (*toolbar, 100, 10));
}

TEST_F (Toolbar, AStripThatFitsIgnoresDrags)
{
    // 236 pixels are needed and 400 are there, so the drag of -50 below must leave the offset
    // alone.
    place (false, VopaTypes::position_bottom, 400);
    EXPECT_FALSE (toolbar->isClipped());
    toolbar->mouseDown (press (*toolbar, 100, 10));
    toolbar->mouseDrag (dragTo (*toolbar, 100, 10, 50, 10));
    EXPECT_EQ (toolbar->getScrollOffset(), 0);
}

TEST_F (Toolbar, TheIconUnderThePointer)
{
    // A distance from the strip's start and the index expected there. Indices 0 to 5 are tools and
    // 6 onwards are interfaces; -1 means no icon.
    struct Case
    {
        int along;
        int index;
    };
    // Along the strip from its start, pitch 25: tools from 3, the separators about 155, interfaces
    // from 162.
    const Case cases[] = { { 0, 0 },    { 3, 0 },    { 27, 0 },   { 28, 1 },   { 152, 5 },  { 153, -1 },
                           { 161, -1 }, { 162, 6 },  { 185, 6 },  { 186, 7 },  { 235, 8 },  { 237, -1 } };
    // One arrangement for each direction the strip can run: left to right, top to bottom and right
    // to left.
    struct Arrangement
    {
        bool vertical;
        VopaTypes::position_type position;
        const char* name;
    };
    // Tool k covers 3 + 25k up to 27 + 25k, so 27 is still tool 0 and 28 is tool 1; the margin
    // before 3 also counts as tool 0. Interface icons start at 11 + 25k, which puts index 7 at
    // 186.
    const Arrangement arrangements[] = { { false, VopaTypes::position_bottom, "across" },
                                         { false, VopaTypes::position_left, "stacked" },
                                         { true, VopaTypes::position_right, "mirrored" } };
    for (const auto& a : arrangements)
    {
        SCOPED_TRACE (a.name);
        place (a.vertical, a.position);
        for (const auto& c : cases)
        {
            // Mirrored, the distance is taken back from the last pixel of the 400: along 0 is x =
            // 399, and along 162 is x = 237.
            const juce::Point<int> at = a.vertical ? juce::Point<int> (399 - c.along, 10)
                                                   : (a.position == VopaTypes::position_left ? juce::Point<int> (10, c.along)
                                                                                              : juce::Point<int> (c.along, 10));
            EXPECT_EQ (toolbar->getImageSelectedIndex (at.x, at.y), c.index) << c.along;
        }
    }

    // A strip of 5 pixels or less has no icons to hit.
    for (const int thickness : { 5, 3 })
    {
        // The pitch of 25 at thickness 30 is five less than the thickness. By the same rule 5
        // would leave 0 and 3 would leave -2, with nothing to divide the strip by.
        place (false, VopaTypes::position_bottom, 400, thickness);
        EXPECT_EQ (toolbar->getImageSelectedIndex (10, 1), -1);
    }
}

TEST_F (Toolbar, TheIconOfAnInterfaceName)
{
    struct Case
    {
        const char* name;
        VopaTypes::interface_name icon;
    };
    // The bpf and wave names also match inside a longer name, with their multi forms preferred:
    // "wavelet" gives wave and "multiwaves" gives multiwave. "summary2" and "splines" show that
    // those two must match whole. Capitals count, bpf wins over wave when both occur, and what
    // matches nothing gets the matrix icon.
    const Case cases[] = {
        { "bpf", VopaTypes::interface_bpf },           { "multibpf", VopaTypes::interface_multibpf },
        { "my bpf", VopaTypes::interface_bpf },        { "wave", VopaTypes::interface_wave },
        { "multiwave", VopaTypes::interface_multiwave }, { "wavelet", VopaTypes::interface_wave },
        { "multiwaves", VopaTypes::interface_multiwave }, { "markers", VopaTypes::interface_markers },
        { "score", VopaTypes::interface_score },       { "sonogram", VopaTypes::interface_sonogram },
        { "pixels", VopaTypes::interface_pixels },     { "traces", VopaTypes::interface_traces },
        { "summary", VopaTypes::interface_summary },   { "summary2", VopaTypes::interface_matrix },
        { "spline", VopaTypes::interface_spline },     { "splines", VopaTypes::interface_matrix },
        { "info", VopaTypes::interface_info },         { "scatterplot", VopaTypes::interface_scatterplot },
        { "Wave", VopaTypes::interface_matrix },       { "", VopaTypes::interface_matrix },
        { "bpf wave", VopaTypes::interface_bpf },
    };
    for (const auto& c : cases)
        EXPECT_EQ (toolbar->getImageForInterface (c.name).getPixelAt (5, 5), interfaceColour ((int) c.icon)) << c.name;
}

TEST_F (Toolbar, HoverNamesTheIconAndPressesAct)
{
    // 400 pixels hold the whole strip, so the offset is 0 and the x values below are distances
    // along the strip: 40 is tool 1, 90 is tool 3, 165 is the first interface and 190 the second.
    place (false, VopaTypes::position_bottom);
    auto& tip = toolbar->getTooltipComponent();

    // The helper press() serves for enter, move and exit too, since it builds an event at a given
    // point.
    toolbar->mouseEnter (press (*toolbar, 40, 10));
    EXPECT_FALSE (toolbar->needsRedraw);
    EXPECT_EQ (toolbar->getHoveredIndex(), -1) << "the enter computes nothing";
    toolbar->mouseMove (press (*toolbar, 40, 10));
    EXPECT_EQ (toolbar->getHoveredIndex(), 1);
    EXPECT_TRUE (toolbar->needsRedraw);
    EXPECT_TRUE (tip.isVisible());
    EXPECT_EQ (tip.text, "draw");
    EXPECT_EQ (tip.getParentComponent(), &owner);
    toolbar->mouseMove (press (*toolbar, 41, 10));
    // Nothing was painted in between, so it is the move itself that sets the flag back to false
    // when the icon stays the same.
    EXPECT_FALSE (toolbar->needsRedraw) << "the same icon";

    toolbar->mouseDown (press (*toolbar, 41, 10));
    EXPECT_EQ (owner.tool, VopaTypes::tool_draw);
    // Joining the whole list also proves that exactly one change was reported.
    EXPECT_EQ (owner.hostListener.properties.joinIntoString (" | "), "-1 tool");

    // Command selects nothing.
    toolbar->mouseMove (press (*toolbar, 90, 10, command));
    // The hover moves to tool 3 first, so it is the modifier that keeps the tool at draw.
    toolbar->mouseDown (press (*toolbar, 90, 10, command));
    EXPECT_EQ (owner.tool, VopaTypes::tool_draw);

    // An interface's label; a press asks the view to change to it.
    toolbar->mouseMove (press (*toolbar, 190, 10));
    EXPECT_EQ (tip.text, "Spline");
    toolbar->mouseDown (press (*toolbar, 190, 10));
    // The request carries the names "bpf" and "spline", although the tooltip showed the label
    // "Spline".
    EXPECT_EQ (owner.hostListener.changes.joinIntoString (" | "), "bpf -> spline");
    toolbar->mouseMove (press (*toolbar, 165, 10));
    // The listener only recorded the request, so the view is still on bpf and this press is on its
    // current interface.
    toolbar->mouseDown (press (*toolbar, 165, 10));
    EXPECT_EQ (owner.hostListener.changes.size(), 1) << "the current interface changes nothing";

    // Off the icons: no name; leaving: no hover.
    toolbar->mouseMove (press (*toolbar, 156, 10));
    // x = 156 lies in the gap from 153 to 161 between the tools and the interfaces. The pointer is
    // still inside the strip, yet the tooltip goes away.
    EXPECT_FALSE (tip.isVisible());
    EXPECT_EQ (tip.text, "");
    toolbar->mouseMove (press (*toolbar, 40, 10));
    toolbar->mouseExit (press (*toolbar, 40, -5));
    EXPECT_EQ (toolbar->getHoveredIndex(), -1);
    EXPECT_TRUE (toolbar->needsRedraw);
    EXPECT_FALSE (tip.isVisible());

    // A move after leaving does nothing until the pointer enters again.
    toolbar->mouseMove (press (*toolbar, 40, 10));
    EXPECT_EQ (toolbar->getHoveredIndex(), -1);
}

TEST_F (Toolbar, ARetractableToolbarUnfoldsUnderThePointer)
{
    place (false, VopaTypes::position_bottom);
    owner.visibility = VopaTypes::toolbar_retractable;
    owner.retracted = true;
    // The fixture's setSize() has already counted as a layout.
    owner.layouts = 0;
    toolbar->mouseEnter (press (*toolbar, 40, 10));
    // The enter alone unfolds the toolbar, without a move, and has the owner lay itself out once
    // so that the strip gets its room.
    EXPECT_FALSE (owner.retracted);
    EXPECT_EQ (owner.layouts, 1);
    EXPECT_TRUE (toolbar->needsRedraw);

    // Any exit folds it, even one that lands inside.
    toolbar->mouseExit (press (*toolbar, 40, 10));
    EXPECT_TRUE (owner.retracted);
    EXPECT_EQ (owner.layouts, 2);
    EXPECT_TRUE (toolbar->needsRedraw);
}

TEST_F (Toolbar, TheTooltipLiesBesideTheToolbarTowardsTheViews)
{
    struct Case
    {
        bool vertical;
        VopaTypes::position_type position;
    };
    // Both container directions with all four sides, so each edge of the owner carries the strip
    // twice.
    const Case cases[] = { { false, VopaTypes::position_top },   { false, VopaTypes::position_bottom },
                           { false, VopaTypes::position_left },  { false, VopaTypes::position_right },
                           { true, VopaTypes::position_top },    { true, VopaTypes::position_bottom },
                           { true, VopaTypes::position_left },   { true, VopaTypes::position_right } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.vertical ? "vertical " : "horizontal ") + juce::String ((int) c.position));
        place (c.vertical, c.position);
        // One tool and one interface: the first lies at the very start of the strip, the second
        // past the separators, where positions are shifted by 8.
        for (const int k : { 0, 7 })
        {
            toolbar->mouseEnter (press (*toolbar, 0, 0));
            // The tooltip is a child of the owner, so the strip has to be put into the owner's
            // coordinates before the two can be compared.
            const auto strip = owner.getLocalArea (toolbar.get(), toolbar->getLocalBounds());
            // The middle of icon k along the strip, in the toolbar.
            const int along = k < 6 ? 3 + 25 * k + 12 : 11 + 25 * k + 12;
            const bool stacked = toolbar->getWidth() == 30;
            // Mirrored, icon 0 is at x = 400 - 1 - 15 = 384.
            const juce::Point<int> at = stacked ? juce::Point<int> (15, along)
                                                : (c.vertical ? juce::Point<int> (toolbar->getWidth() - 1 - along, 15)
                                                              : juce::Point<int> (along, 15));
            toolbar->mouseMove (press (*toolbar, at.x, at.y));
            // The tooltip is placed for the hovered icon, so the checks below mean nothing if the
            // hover is on another one.
            ASSERT_EQ (toolbar->getHoveredIndex(), k);
            const auto tip = toolbar->getTooltipComponent().getBounds();
            const auto iconCentre = strip.getPosition() + at;


            // Follows the direction of the container and not that of the strip: a stacked strip in
            // a horizontal container still has a wide tooltip.
            EXPECT_EQ (tip.getWidth() > tip.getHeight(), ! c.vertical) << "the text reads along it";
            // Beside the icon: next to it along the strip.
            if (stacked)
                EXPECT_NEAR (c.vertical ? tip.getCentreY() : tip.getY() + 8, iconCentre.y, 12) << "k " << k;
            else
                EXPECT_NEAR (tip.getCentreX(), iconCentre.x, 4) << "k " << k;
            // On the side of the views, off the toolbar.
            if (stacked && strip.getX() == 0)
                EXPECT_GE (tip.getX(), strip.getRight()) << "k " << k;
            else if (stacked)
                EXPECT_LE (tip.getRight(), strip.getX() + 1) << "k " << k;
            else if (strip.getY() == 0)
                EXPECT_GE (tip.getY(), strip.getBottom()) << "k " << k;
            else
                EXPECT_LE (tip.getBottom(), strip.getY() + 1) << "k " << k;
        }
    }
}

TEST_F (Toolbar, TheStripAtChosenPixels)
{
    place (false, VopaTypes::position_bottom);
    // The cursor is tool 3, the one left out of the plain colours below along with the hovered
    // tool 1.
    owner.tool = VopaTypes::tool_cursor;
    toolbar->mouseEnter (press (*toolbar, 0, 0));
    toolbar->mouseMove (press (*toolbar, 40, 10)); // over tool 1
    auto image = testkit::paintToImage (*toolbar, juce::Colours::white);

    // Tool k's square starts at 3 + 25k, 3; the other tools show their own colours.
    for (const int k : { 0, 2, 4, 5 })
        EXPECT_EQ (image.getPixelAt (3 + 25 * k + 12, 15), toolColour (k)) << k;
    // The current tool and interface are lit, the hovered tool outlined.
    EXPECT_GT (image.getPixelAt (3 + 25 * 3 + 12, 15).getBrightness(), toolColour (3).getBrightness() + 0.05f);
    // Hovering changes the border only; the middle keeps its plain colour.
    EXPECT_EQ (image.getPixelAt (3 + 25 * 1 + 12, 15), toolColour (1));
    // y = 3 is the icon's top row. The tool's own brightness is 0.8, so more than 0.9 can only be
    // the outline.
    EXPECT_GT (image.getPixelAt (3 + 25 * 1 + 12, 3).getBrightness(), 0.9f) << "the hover outline";
    EXPECT_GT (image.getPixelAt (11 + 25 * 6 + 12, 15).getBrightness(),
               interfaceColour (VopaTypes::interface_bpf).getBrightness() + 0.05f);
    // The interfaces after the separators: spline then multibpf.
    EXPECT_EQ (image.getPixelAt (11 + 25 * 7 + 12, 15), interfaceColour (VopaTypes::interface_spline));
    EXPECT_EQ (image.getPixelAt (11 + 25 * 8 + 12, 15), interfaceColour (VopaTypes::interface_multibpf));
    // x = 155 falls between the last tool and the first interface. Equal red and blue mean grey.
    const auto separator = image.getPixelAt (155, 15);
    EXPECT_EQ (separator.getRed(), separator.getBlue());
    EXPECT_LT (separator.getBrightness(), 0.8f);
    EXPECT_EQ (image.getPixelAt (0, 15).getRed(), juce::Colours::grey.getRed()) << "the outline";

    // Folded: the background and the outline only.
    owner.retracted = true;
    toolbar->setToolbarBackgroundColor (juce::Colours::lightgrey);
    // The exit clears the hover left over from the move to tool 1, so the later picture has no
    // outline on that tool.
    toolbar->mouseExit (press (*toolbar, 0, -5));
    image = testkit::paintToImage (*toolbar, juce::Colours::white);
    EXPECT_EQ (image.getPixelAt (3 + 25 * 2 + 12, 15), juce::Colours::lightgrey);

    // In a vertical container the strip on the left runs from the right.
    owner.retracted = false;
    place (true, VopaTypes::position_left);
    toolbar->setToolbarBackgroundColor (juce::Colours::lightgrey);
    image = testkit::paintToImage (*toolbar, juce::Colours::white);
    // Counted from the right end: margin 3 and half an icon give x = 385, and the next icon is one
    // pitch further left at 360.
    EXPECT_EQ (image.getPixelAt (400 - 3 - 12, 15), toolColour (0));
    EXPECT_EQ (image.getPixelAt (400 - 3 - 25 - 12, 15), toolColour (1));
}

TEST_F (Toolbar, TheTooltipPicture)
{
    EditorTooltip tip;
    tip.text = "scrollzoom";
    // The sizes come from the tooltip's own font, so the test holds whatever font the machine has.
    const int w = tip.font.getStringWidth (tip.text), h = (int) tip.font.getHeight();
    tip.setSize (w + 4, h + 2);
    auto image = testkit::paintToImage (tip);
    EXPECT_EQ (image.getPixelAt (1, 0), juce::Colours::black);
    // With the background black, pixels that differ clearly from black are the text.
    EXPECT_GT (testkit::countPixelsDifferentFrom (image, image.getBounds(), juce::Colours::black, 40), 20);

    // Turned: as tall as the text is long, the text drawn down it.
    tip.vertical = true;
    // The same two lengths with width and height exchanged.
    tip.setSize (h + 2, w + 4);
    image = testkit::paintToImage (tip);
    // The two halves are checked one by one, since text found in just one of them would not show
    // that it runs down the whole length.
    EXPECT_GT (testkit::countPixelsDifferentFrom (image, { 0, w / 2, h + 2, w / 2 }, juce::Colours::black, 40), 5);
    EXPECT_GT (testkit::countPixelsDifferentFrom (image, { 0, 0, h + 2, w / 2 }, juce::Colours::black, 40), 5);
}

TEST_F (Toolbar, TheInterfacesFollowTheCurrentViewAndItsData)
{
    place (false, VopaTypes::position_bottom);
    EXPECT_EQ (toolbar->getInterfaceNames().joinIntoString (" "), "bpf spline multibpf");
    // Interfaces are numbered on from the six tools, so the first in the list is 6.
    EXPECT_EQ (toolbar->getCurrentInterfaceIndex(), 6);
    const int calls = list.calls;
    toolbar->containerChanged();
    // The toolbar remembers which view and which data it listed, and does not query the record
    // again while both are the same.
    EXPECT_EQ (list.calls, calls) << "the same view and data";

    // Another view.
    InterfaceList other { { "wave", "multiwave" }, { "Signal", "Signals" } };
    // Lives on the stack and so dies before the fixture's toolbar. The test sets the owner's
    // editor to null and tells the toolbar before that happens.
    ListedView second (container, other, "multiwave");
    owner.editor = &second;
    toolbar->containerChanged();
    EXPECT_EQ (toolbar->getInterfaceNames().joinIntoString (" "), "wave multiwave");
    EXPECT_EQ (toolbar->getCurrentInterfaceIndex(), 7);

    // Other data in the same view.
    second.object = &list;
    // The view pointer has not changed, only its object, so comparing the views alone would miss
    // this.
    toolbar->containerChanged();
    EXPECT_EQ (toolbar->getInterfaceNames().joinIntoString (" "), "bpf spline multibpf");
    EXPECT_EQ (toolbar->getCurrentInterfaceIndex(), 6) << "multiwave is not listed: the first interface";

    // No view: no interfaces, nothing to hit past the tools.
    owner.editor = nullptr;
    toolbar->containerChanged();
    EXPECT_EQ (toolbar->getInterfaceCount(), 0);
    // x = 170 was the first interface while there was a view.
    EXPECT_EQ (toolbar->getImageSelectedIndex (170, 10), -1);
    // A second call with still no view must get through as well.
    toolbar->containerChanged();
}

TEST_F (Toolbar, ARecordListingMoreThanItHoldsAndAViewThatIsGone)
{
    list.reportedCount = 300;
    // Unlike containerChanged(), this reads the record again for the same view and data, which is
    // why each new reportedCount shows up.
    toolbar->updateToEditor (view.get());
    // Only three entries were filled in by the double; the reported 300 is cut to what the toolbar
    // can hold.
    EXPECT_EQ (toolbar->getInterfaceCount(), EditorToolbar::maxInterfaces);
    list.reportedCount = -5;
    toolbar->updateToEditor (view.get());
    EXPECT_EQ (toolbar->getInterfaceCount(), 0);
    list.reportedCount = -1;
    toolbar->updateToEditor (view.get());

    // The view is deleted before the toolbar hears of it: a press on an interface does nothing.
    place (false, VopaTypes::position_bottom);
    owner.editor = nullptr;
    view.reset();
    // Nobody has called containerChanged() since the view was deleted, so the toolbar must lose
    // the pointer by itself.
    EXPECT_EQ (toolbar->getShownEditor(), nullptr);
    toolbar->mouseEnter (press (*toolbar, 0, 0));
    toolbar->mouseMove (press (*toolbar, 190, 10));
    toolbar->mouseDown (press (*toolbar, 190, 10));
    EXPECT_TRUE (owner.hostListener.changes.isEmpty());
    // The picture is not examined; painting only has to get through with the view gone and its
    // icons still listed.
    testkit::paintToImage (*toolbar);

    // Told of it, the toolbar drops the view's icons: nothing to show, hover or name past the tools.
    toolbar->containerChanged();
    EXPECT_EQ (toolbar->getInterfaceCount(), 0);
    EXPECT_EQ (toolbar->getImageSelectedIndex (190, 10), -1);
    // The pointer has not left since the enter above, so the hover is computed anew and finds
    // nothing here.
    toolbar->mouseMove (press (*toolbar, 190, 10));
    EXPECT_EQ (toolbar->getHoveredIndex(), -1);
}
