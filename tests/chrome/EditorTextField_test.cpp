// The text field as a component: replacing and inserting text, caret and selection, the caret blink,
// scrolling, the listener protocol and the picture.
#include "TextFieldDoubles.h"

#include <gtest/gtest.h>

using namespace chrometest;

using TextFieldFixture = FieldFixture;

TEST_F (TextFieldFixture, SetTextNotifiesOnlyWhenAskedAndTheTextDiffers)
{
    auto& f = make (200, 24, "abc");
    f.setText ("abc", true);                   // the same text
    f.setText ("xyz", false);
    EXPECT_TRUE (delivered().isEmpty());

    f.setText ("hello", true);
    EXPECT_EQ (delivered(), juce::StringArray ({ "changed" }));
    EXPECT_EQ (f.getText(), "hello");
}

TEST_F (TextFieldFixture, SetTextKeepsTheCaretIndexOrTheEndOfASingleLine)
{
    // The caret follows the end only if it stood there in a single-line field. Otherwise its index
    // is kept and clamped to the new length: from 4 in "hello", setting "hi" gives 2, while 2
    // stays 2 in "longer text".
    struct Case { bool multiLine; int caret; const char* newText; int expectedCaret; };
    const Case cases[] = {
        { false, 5, "hi", 2 },          // at the end: the new end
        { false, 5, "longer text", 11 },
        { false, 2, "longer text", 2 },
        { false, 4, "hi", 2 },          // clamped
        { true, 5, "longer text", 5 },  // multi-line keeps the index
    };

    for (const auto& c : cases)
    {
        auto& f = make (200, 60, "hello", c.multiLine);
        f.setCaretPosition (c.caret);
        f.setText (c.newText, false);
        EXPECT_EQ (f.getCaretPosition(), c.expectedCaret) << c.multiLine << " " << c.caret << " " << c.newText;
    }

    // The same text changes nothing: the selection stays.
    auto& f = make (200, 24, "hello");
    f.setHighlightedRegion (1, 3);
    f.setText ("hello", true);
    EXPECT_EQ (f.getHighlightedRegion(), juce::Range<int> (1, 4));
}

TEST_F (TextFieldFixture, InsertedTextFollowsLineBreakRulesAndRestrictions)
{
    struct Case { bool multiLine; int maxLength; const char* allowed; const char* before; int caret; const char* inserted;
                  const char* expected; int expectedCaret; };
    // A single line turns each CR and LF into a space, so CR LF becomes two spaces and the caret
    // ends at 4. A multi-line field folds CR LF into one LF but leaves a lone CR as it is. With
    // digits and the point allowed, "1a2.b3" loses its letters and the caret ends at 4.
    const Case cases[] = {
        { false, 0, "", "", 0, "a\r\nb", "a  b", 4 },
        { true, 0, "", "", 0, "a\r\nb", "a\nb", 3 },
        { false, 0, "", "", 0, "a\rb\nc", "a b c", 5 },
        { true, 0, "", "", 0, "a\rb", "a\rb", 3 },
        // Four characters and a maximum of five: only the first of three fits; the caret aimed three
        // further is clamped to the end.
        { false, 5, "", "abcd", 4, "xyz", "abcdx", 5 },
        { false, 5, "", "abcde", 5, "xyz", "abcde", 5 },
        { false, 0, "0123456789.", "", 0, "1a2.b3", "12.3", 4 },
        { false, 0, "", "ab", 1, "", "ab", 1 },
    };

    for (const auto& c : cases)
    {
        auto& f = make (300, 60, c.before, c.multiLine);
        f.setInputRestrictions (c.maxLength, c.allowed);
        f.setCaretPosition (c.caret);
        f.insertTextAtCursor (c.inserted);
        EXPECT_EQ (f.getText(), c.expected) << c.inserted;
        EXPECT_EQ (f.getCaretPosition(), c.expectedCaret) << c.inserted;
        EXPECT_EQ (delivered(), juce::StringArray ({ "changed" })) << c.inserted;  // posted even when nothing changed
    }
}

TEST_F (TextFieldFixture, InsertingReplacesTheSelection)
{
    auto& f = make (300, 24, "hello world");
    f.setHighlightedRegion (6, 5);
    EXPECT_EQ (f.getHighlightedText(), "world");
    f.insertTextAtCursor ("there");
    EXPECT_EQ (f.getText(), "hello there");
    EXPECT_EQ (f.getCaretPosition(), 11);
    EXPECT_EQ (f.getHighlightedRegion(), juce::Range<int> (11, 11));
}

TEST_F (TextFieldFixture, SelectingMovesTheNearerEndAndSwapsWhenItPassesTheOther)
{
    auto& f = make (300, 24, "0123456789");

    // The steps run on one field, so each starts from the selection the one before left. While
    // selecting, 2 stays fixed and the other end follows the caret. Going from 5 to 1 gives 1 to
    // 2, not 1 to 5: the end already being moved keeps moving, although the start is nearer to the
    // new index. A move without selecting collapses the range.
    struct Step { int index; bool selecting; int start, end, caret; };
    const Step steps[] = {
        { 2, false, 2, 2, 2 },
        { 5, true, 2, 5, 5 },        // a tie moves the end
        { 1, true, 1, 2, 1 },        // passed the start: the ends swap
        { 4, true, 2, 4, 4 },
        { 3, true, 2, 3, 3 },
        { 20, true, 2, 10, 10 },     // clamped
        { -5, false, 0, 0, 0 },
    };

    for (const auto& s : steps)
    {
        f.moveCursorTo (s.index, s.selecting);
        EXPECT_EQ (f.getHighlightedRegion(), juce::Range<int> (s.start, s.end)) << s.index;
        EXPECT_EQ (f.getCaretPosition(), s.caret) << s.index;
    }

    // A negative length reaches backwards: 7 - 3 = 4, so the range is 4 to 7.
    f.setHighlightedRegion (7, -3);
    EXPECT_EQ (f.getHighlightedText(), "456");
    f.setCaretPosition (99);
    EXPECT_EQ (f.getCaretPosition(), 10);
}

TEST_F (TextFieldFixture, CutAndCopyGoThroughTheClipboard)
{
    auto& f = make (300, 24, "hello world");
    f.setHighlightedRegion (0, 5);
    f.copy();
    f.setHighlightedRegion (6, 5);
    // cut() removes the selection without copying it. The clipboard still holds "hello" from the
    // copy above, so the paste gives "hello hello" and not "hello world".
    f.cut();
    EXPECT_EQ (f.getText(), "hello ");
    f.paste();
    EXPECT_EQ (f.getText(), "hello hello");

    f.setHighlightedRegion (3, 0);      // copying nothing keeps the clipboard
    f.copy();
    f.cut();                            // cutting nothing moves the caret to the selection end
    EXPECT_EQ (f.getText(), "hello hello");
    // The caret is at 3, so "hello" goes between "hel" and "lo hello".
    f.paste();
    EXPECT_EQ (f.getText(), "helhellolo hello");
}

TEST_F (TextFieldFixture, ListenersAreToldInDescendingPointerOrderOnce)
{
    auto& f = make (200, 24, "");
    f.removeListener (&events);
    // Both listeners sit in one array because the order check compares their addresses, which C++
    // defines for elements of the same array but not for unrelated objects.
    FieldEvents pair[2];
    juce::Array<FieldEvents*> order;
    for (auto& l : pair)
        l.onEvent = [&order, &l] { order.add (&l); };

    f.addListener (&pair[0]);
    f.addListener (&pair[1]);
    // The repeated add and the null one must both be ignored: one insertion is expected to give
    // two calls.
    f.addListener (&pair[0]);
    f.addListener (nullptr);
    f.insertTextAtCursor ("x");
    testkit::pumpMessages (5);
    ASSERT_EQ (order.size(), 2);
    EXPECT_GT (order[0], order[1]);

    f.removeListener (&pair[1]);
    f.insertTextAtCursor ("y");
    testkit::pumpMessages (5);
    EXPECT_EQ (order.size(), 3);
}

TEST_F (TextFieldFixture, AListenerDeletingTheFieldStopsTheDelivery)
{
    auto& f = make (200, 24, "");
    FieldEvents pair[2];
    f.removeListener (&events);
    f.addListener (&pair[0]);
    f.addListener (&pair[1]);
    // Delivery runs from the highest address down, so the listener that deletes the field has to
    // be the higher one. The lower would be called last, with nobody left to be spared.
    auto* higher = &pair[0] > &pair[1] ? &pair[0] : &pair[1];
    auto* lower = higher == &pair[0] ? &pair[1] : &pair[0];
    higher->onEvent = [this] { field.reset(); };

    // The event is only posted here. The field goes during the pump, after which f refers to a
    // destroyed object and must not be used.
    f.insertTextAtCursor ("x");
    testkit::pumpMessages (5);
    EXPECT_EQ (field, nullptr);
    EXPECT_EQ (higher->events.size(), 1);
    EXPECT_TRUE (lower->events.isEmpty());

    // A message for a field deleted before delivery is dropped.
    auto& g = make (200, 24, "");
    g.insertTextAtCursor ("x");
    // Deletes the field while its message is still queued. make() has put the fixture's listener
    // on this field, so a call that got through would show in events.
    field.reset();
    testkit::pumpMessages (5);
    EXPECT_TRUE (events.events.isEmpty());
}

TEST_F (TextFieldFixture, CaretBlinkRequestsAHostRefreshEveryPeriodEvenUnfocused)
{
    // The blink's timer is driven by hand: on a busy machine real ticks come late.
    auto& f = make (200, 24, "abc");
    // The component viewed by the viewport is itself the blink's timer. Casting to a reference
    // throws if that stops being so, which fails the test instead of dereferencing null.
    auto& blink = dynamic_cast<juce::Timer&> (*f.getViewport().getViewedComponent());
    f.setCaretVisible (true);
    EXPECT_TRUE (blink.isTimerRunning());
    EXPECT_EQ (blink.getTimerInterval(), EditorTextField::caretBlinkInterval);

    host.actions.clear();
    blink.timerCallback();
    EXPECT_FALSE (f.isCaretFlashOn());
    EXPECT_EQ (host.actions, juce::StringArray ({ "refresh" }));

    // A caret move turns the flash on again and keeps the blink going.
    f.moveCursorTo (1, false);
    EXPECT_TRUE (f.isCaretFlashOn());
    EXPECT_TRUE (blink.isTimerRunning());

    f.focusLost (juce::Component::focusChangedDirectly);
    EXPECT_FALSE (f.isCaretFlashOn());
    EXPECT_FALSE (blink.isTimerRunning());
    EXPECT_TRUE (delivered().isEmpty());   // losing the focus tells no listener
}

TEST_F (TextFieldFixture, BlinkTicksToggleTheCaretAndRefreshOnlyWhenItIsVisible)
{
    auto& f = make (200, 24, "abc");
    host.actions.clear();
    // The flash starts on, so the first tick turns it off and the second on again. Both ask the
    // host for a refresh.
    f.timerCallbackInt();
    EXPECT_FALSE (f.isCaretFlashOn());
    f.timerCallbackInt();
    EXPECT_TRUE (f.isCaretFlashOn());
    EXPECT_EQ (host.actions, juce::StringArray ({ "refresh", "refresh" }));

    f.setCaretVisible (false);
    // With the caret hidden a tick has nothing to redraw, so the count stays at 2.
    f.timerCallbackInt();
    EXPECT_EQ (host.actions.size(), 2);

    TestField quiet (nullptr);        // without a host listener the field still works
    quiet.setSize (100, 24);
    quiet.timerCallbackInt();
    quiet.mouseEnter (press (quiet, 1, 1));
    quiet.insertTextAtCursor ("ok");
    EXPECT_EQ (quiet.getText(), "ok");
}

TEST_F (TextFieldFixture, CursorChangesGoToTheHost)
{
    auto& f = make (200, 24, "abc");
    host.cursors.clear();
    f.setCaretVisible (false);
    f.setCaretVisible (true);
    f.mouseExit (press (f, 1, 1));
    f.mouseEnter (press (f, 1, 1));
    f.setEnabled (false);
    using C = juce::MouseCursor;
    // Hiding the caret gives the normal cursor and showing it the I-beam; leaving and entering do
    // the same. Disabling the field still sends the I-beam last.
    EXPECT_EQ (host.cursors, (std::vector<C::StandardCursorType> { C::NormalCursor, C::IBeamCursor, C::NormalCursor,
                                                                   C::IBeamCursor, C::IBeamCursor }));
}

TEST_F (TextFieldFixture, ALongSingleLineScrollsToKeepTheCaretInView)
{
    auto& f = make (100, 24, "");
    f.setText ("the quick brown fox jumps over the lazy dog", false);   // the caret goes to the end
    ASSERT_EQ (f.getCaretPosition(), 43);
    EXPECT_GT (f.getViewX(), 0);
    // Points are in the field's coordinates, not the text's: near the right edge of 100 the last
    // index shows, while at the left edge more than 20 characters have scrolled away.
    EXPECT_EQ (f.getTextIndexAt (95, 12), 43);
    EXPECT_GT (f.getTextIndexAt (5, 12), 20);

    f.setCaretPosition (0);
    EXPECT_EQ (f.getViewX(), 0);
    EXPECT_EQ (f.getTextIndexAt (4, 12), 0);

    f.setScrollToShowCursor (false);
    // Scrolling to the caret is off, so moving from 0 to 43 leaves the view where the jump to 0
    // put it.
    f.setCaretPosition (43);
    EXPECT_EQ (f.getViewX(), 0);
}

TEST_F (TextFieldFixture, MultiLineScrollsDownToTheCaret)
{
    auto& f = make (100, 40, "1\n2\n3\n4\n5\n6\n7", true);
    // Each digit and line break takes one index, so 12 is just before the "7" on the last line.
    f.setCaretPosition (12);
    EXPECT_GT (f.getViewY(), 0);
    const auto caret = f.getCaretRectangle();
    // The caret rectangle is in text coordinates. Adding the indent of 4 and taking off the scroll
    // turns it into viewport coordinates, where the visible height is 40 less a border of 1 at top
    // and bottom, 38.
    EXPECT_LE (caret.getBottom() + 4 - (float) f.getViewY(), 38.0f);
    f.setCaretPosition (0);
    EXPECT_EQ (f.getViewY(), 0);
}

//==============================================================================
namespace
{
// Gives each painted part its own colour, so that a pixel tells which part drew it. The shadow is
// transparent until a test wants the bevel, since it would darken the pixels near the edge.
struct FieldPicture : FieldFixture
{
    TestField& makePainted (const juce::String& text, bool multiLine = false)
    {
        auto& f = make (200, 30, text, multiLine);
        f.setColour (EditorTextField::backgroundColourId, juce::Colours::white);
        f.setColour (EditorTextField::textColourId, juce::Colours::black);
        f.applyFontToAllText (juce::Font (14.0f));
        f.setColour (EditorTextField::caretColourId, juce::Colours::red);
        f.setColour (EditorTextField::highlightColourId, juce::Colours::yellow);
        f.setColour (EditorTextField::highlightedTextColourId, juce::Colours::blue);
        f.setColour (EditorTextField::outlineColourId, juce::Colours::green);
        f.setColour (EditorTextField::shadowColourId, juce::Colours::transparentBlack);
        return f;
    }

    /** The field's pixel at a point of the text, (0, 0) being the first line's top left. */
    static juce::Colour atText (const juce::Image& image, TestField& f, float x, float y)
    {
        // Adds the border of 1 and the indent of 4, then takes off the scroll: unscrolled, (3, 2)
        // in the text is pixel (8, 7).
        return image.getPixelAt (1 + 4 + (int) x - f.getViewX(), 1 + 4 + (int) y - f.getViewY());
    }
};
} // namespace

TEST_F (FieldPicture, CaretIsAFlashingBarAfterTheText)
{
    auto& f = makePainted ("abc");
    f.setCaretPosition (3);
    const auto caret = f.getCaretRectangle();
    auto image = testkit::paintToImage (f);
    EXPECT_TRUE (testkit::coloursClose (atText (image, f, caret.getX() + 1.0f, caret.getCentreY()), juce::Colours::red, 10));
    EXPECT_GT (testkit::countPixelsDifferentFrom (image, { 5, 2, 30, 26 }, juce::Colours::white), 20);   // the text

    f.timerCallbackInt();   // flash off
    image = testkit::paintToImage (f);
    EXPECT_TRUE (testkit::coloursClose (atText (image, f, caret.getX() + 1.0f, caret.getCentreY()), juce::Colours::white, 10));

    f.setCaretVisible (false);
    // The second tick brings the flash back on, so it is the hidden caret alone that keeps the
    // pixel white.
    f.timerCallbackInt();   // flash on, but hidden
    image = testkit::paintToImage (f);
    EXPECT_TRUE (testkit::coloursClose (atText (image, f, caret.getX() + 1.0f, caret.getCentreY()), juce::Colours::white, 10));
}

TEST_F (FieldPicture, SelectionIsHighlightedAndItsTextRecoloured)
{
    auto& f = makePainted ("abc def");
    f.setHighlightedRegion (4, 3);
    f.setCaretVisible (false);
    auto image = testkit::paintToImage (f);

    float x = 0.0f, y = 0.0f, h = 0.0f;
    // Index 5 is the "e". Small letters without a stem leave the top of the line free, so 2 pixels
    // down the ground can be read without hitting a glyph.
    f.getCharPosition (5, x, y, h);
    // Above the "e" the highlight shows; above the "a" of the unselected word the ground stays white.
    EXPECT_TRUE (testkit::coloursClose (atText (image, f, x + 2.0f, 2.0f), juce::Colours::yellow, 10));
    EXPECT_TRUE (testkit::coloursClose (atText (image, f, 3.0f, 2.0f), juce::Colours::white, 10));

    // Blue needs low red, which leaves out white and yellow. Pure blue and the green outline are
    // too bright to count as black, so the counts measure the two words and not the frame or the
    // highlight.
    int blue = 0, black = 0;
    for (int px = 0; px < image.getWidth(); ++px)
        for (int py = 0; py < image.getHeight(); ++py)
        {
            const auto c = image.getPixelAt (px, py);
            blue += c.getBlue() > 150 && c.getRed() < 100 ? 1 : 0;
            black += c.getBrightness() < 0.3f ? 1 : 0;
        }
    EXPECT_GT (blue, 10);    // the selected word
    EXPECT_GT (black, 10);   // the other
}

TEST_F (FieldPicture, PromptShowsOnlyWhileEmpty)
{
    auto& f = makePainted ("");
    // A red caret would pass the magenta test below, which looks for low green and high red but
    // not at blue.
    f.setCaretVisible (false);
    f.setTextToShowWhenEmpty ("type here", juce::Colours::magenta);
    auto magentaIn = [] (const juce::Image& image) {
        int n = 0;
        for (int px = 0; px < image.getWidth(); ++px)
            for (int py = 0; py < image.getHeight(); ++py)
                n += image.getPixelAt (px, py).getGreen() < 120 && image.getPixelAt (px, py).getRed() > 150 ? 1 : 0;
        return n;
    };

    EXPECT_GT (magentaIn (testkit::paintToImage (f)), 10);
    f.insertTextAtCursor ("x");
    EXPECT_EQ (magentaIn (testkit::paintToImage (f)), 0);
}

TEST_F (FieldPicture, OutlineAndBevelOnlyWhileEnabled)
{
    auto& f = makePainted ("abc");
    f.setCaretVisible (false);
    auto image = testkit::paintToImage (f);
    // The outline is two pixels deep at the left: x = 0 and x = 1 are both green, and x = 2 is
    // already background.
    for (auto p : { juce::Point<int> (0, 15), juce::Point<int> (1, 15), juce::Point<int> (199, 15), juce::Point<int> (100, 1) })
        EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (p.x, p.y), juce::Colours::green, 2)) << p.toString();
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (2, 25), juce::Colours::white, 2));

    // The bevel's shadow fades inward from the outline.
    f.setColour (EditorTextField::shadowColourId, juce::Colours::black);
    image = testkit::paintToImage (f);
    const float b2 = image.getPixelAt (2, 25).getBrightness(), b3 = image.getPixelAt (3, 25).getBrightness();
    EXPECT_LT (b2, b3);
    EXPECT_LT (b3, image.getPixelAt (6, 25).getBrightness());
    // Plain green has a brightness of about 0.5, so a value below 0.4 shows that the shadow
    // darkens the outline as well.
    EXPECT_LT (image.getPixelAt (0, 15).getBrightness(), 0.4f);

    // The shadow colour is still black here, so white at x = 2 means that the bevel is left out,
    // not that it is transparent.
    f.setEnabled (false);
    image = testkit::paintToImage (f);
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (0, 15), juce::Colours::white, 2));
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (2, 25), juce::Colours::white, 2));
}

TEST_F (FieldPicture, BackgroundColourDecidesOpacity)
{
    auto& f = makePainted ("abc");
    EXPECT_TRUE (f.isOpaque());
    // JUCE may skip painting what lies behind an opaque component, so the flag must go once the
    // background lets something through.
    f.setColour (EditorTextField::backgroundColourId, juce::Colours::white.withAlpha (0.5f));
    EXPECT_FALSE (f.isOpaque());
}
