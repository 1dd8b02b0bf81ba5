// The text field's text model and layout: atoms and sections, wrapping, the caret's place, the hit
// test and the text holder's size.
#include "TextFieldDoubles.h"
#include "chrome/TextEditorIterator.h"
#include "chrome/UniformTextSection.h"

#include <gtest/gtest.h>

using namespace chrometest;

namespace
{
/** Made on demand: a font made before JUCE starts would outlive its typeface cache. */
juce::Font font14()
{
    return juce::Font (14.0f);
}

// Expected widths come from the same font the layout uses, so the tests hold for whatever typeface
// the machine supplies.
float widthOf (const juce::String& text, const juce::Font& font = font14())
{
    return font.getStringWidthFloat (text);
}

// Control characters are spelled out, so a line-break atom compares as a visible "\\n" and can be
// read in a failure message.
juce::StringArray atomTexts (const UniformTextSection& section)
{
    juce::StringArray texts;
    for (int i = 0; i < section.getNumAtoms(); ++i)
        texts.add (section.getAtom (i)->atomText.replace ("\r", "\\r").replace ("\n", "\\n").replace ("\t", "\\t"));
    return texts;
}

struct Place { float x, y, h; };

Place placeOf (EditorTextField& field, int index)
{
    // Zeroed first, because getCharPosition hands its results back through references.
    Place p {};
    field.getCharPosition (index, p.x, p.y, p.h);
    return p;
}
} // namespace

TEST (UniformTextSection, TextIsCutIntoWordsSpacesAndSingleLineBreaks)
{
    UniformTextSection section ("ab  cd\r\nef\n\rg\t h", font14(), juce::Colours::black);

    // The pair \r\n becomes one atom reading "\n", while \n\r is two breaks and so two atoms. A
    // tab and the space after it share one whitespace atom.
    EXPECT_EQ (atomTexts (section), juce::StringArray ({ "ab", "  ", "cd", "\\n", "ef", "\\n", "\\r", "g", "\\t ", "h" }));
    EXPECT_EQ (section.getAtom (3)->numChars, 1);             // the pair counts one character
    EXPECT_EQ (section.getTotalLength(), 15);                   // one less than the 16 given
    EXPECT_FLOAT_EQ (section.getAtom (0)->width, widthOf ("ab"));
    EXPECT_TRUE (section.getAtom (3)->isNewLine());
    EXPECT_TRUE (section.getAtom (3)->isWhitespace());
    EXPECT_FALSE (section.getAtom (2)->isWhitespace());

    juce::MemoryOutputStream out;
    // The range counts the pair as one character and leaves out its end: b is 1, c is 4, the break
    // is 6 and the last f is 8, so 1 to 9 starts inside the first atom and ends after "ef".
    section.appendSubstring (out, { 1, 9 });
    EXPECT_EQ (out.toString(), "b  cd\nef");
}

TEST (UniformTextSection, SplitInsideAnAtomMeasuresBothHalves)
{
    struct Case { int index; juce::StringArray head, tail; };
    // Index 3 cuts through a word, 5 falls between two atoms and cuts none, and 0 and 8 are the
    // two ends, where one side is left without atoms.
    const Case cases[] = {
        { 3, { "abc" }, { "de", " ", "fg" } },
        { 5, { "abcde" }, { " ", "fg" } },
        { 0, {}, { "abcde", " ", "fg" } },
        { 8, { "abcde", " ", "fg" }, {} },
    };

    for (const auto& c : cases)
    {
        UniformTextSection section ("abcde fg", font14(), juce::Colours::red);
        auto tail = section.split (c.index);
        EXPECT_EQ (atomTexts (section), c.head) << c.index;
        EXPECT_EQ (atomTexts (*tail), c.tail) << c.index;
        EXPECT_EQ (tail->colour, juce::Colours::red);
        // No character may be lost or doubled by the cut: the two lengths add up to the 8 of
        // "abcde fg".
        EXPECT_EQ (section.getTotalLength() + tail->getTotalLength(), 8);
        if (c.index == 3)
        {
            EXPECT_FLOAT_EQ (section.getAtom (0)->width, widthOf ("abc"));
            EXPECT_FLOAT_EQ (tail->getAtom (0)->width, widthOf ("de"));
        }
    }
}

TEST (UniformTextSection, AppendJoinsAWordCutAtTheSeam)
{
    UniformTextSection head ("one tw", font14(), juce::Colours::black);
    UniformTextSection tail ("o three", font14(), juce::Colours::black);
    // The last atom "tw" and the first atom "o" are both parts of a word, so they merge into one
    // atom. Its width must be that of "two" measured whole, since kerning can make it differ from
    // the sum of the parts.
    head.append (tail);
    EXPECT_EQ (atomTexts (head), juce::StringArray ({ "one", " ", "two", " ", "three" }));
    EXPECT_FLOAT_EQ (head.getAtom (2)->width, widthOf ("two"));
    // append takes the atoms out of its argument, so the section passed in is empty afterwards.
    EXPECT_EQ (tail.getNumAtoms(), 0);

    UniformTextSection spaced ("a ", font14(), juce::Colours::black);
    UniformTextSection word ("b", font14(), juce::Colours::black);
    // Here the seam lies after a space, so the atoms are put side by side without merging.
    spaced.append (word);
    EXPECT_EQ (atomTexts (spaced), juce::StringArray ({ "a", " ", "b" }));

    const juce::Font bigger (20.0f);
    // Widths are stored in the atoms, so a new font has to measure them again.
    spaced.setFont (bigger);
    EXPECT_FLOAT_EQ (spaced.getAtom (0)->width, widthOf ("a", bigger));
}

TEST (TextEditorIterator, CopyContinuesIndependentlyFromTheSamePlace)
{
    TextSectionList sections;
    sections.push_back (std::make_unique<UniformTextSection> ("mmmmmmmmmm next", font14(), juce::Colours::black));
    TextEditorIterator i (sections, 40.0f);   // the long word is laid out in pieces
    ASSERT_TRUE (i.next());
    // The copy is taken partway through the cut-up word, when the iterator still has a remainder
    // to lay out. The original then advances first: if the two shared that remainder, the copy
    // would come out one piece further on.
    TextEditorIterator copy (i);
    ASSERT_TRUE (i.next());
    ASSERT_TRUE (copy.next());
    EXPECT_EQ (copy.indexInText, i.indexInText);
    EXPECT_FLOAT_EQ (copy.lineY, i.lineY);
    EXPECT_EQ (copy.getAtom()->numChars, i.getAtom()->numChars);
}

//==============================================================================
using TextLayoutFixture = FieldFixture;

TEST_F (TextLayoutFixture, CarriageReturnAndLineFeedReadBackAsOneLineFeed)
{
    auto& f = make (200, 80, "a\r\nb", true);
    EXPECT_EQ (f.getTotalNumChars(), 3);
    EXPECT_EQ (f.getText(), "a\nb");
    // Index 2 is "b", because the pair takes up index 1 alone. A pair counted as two breaks would
    // put "b" on a third line.
    EXPECT_FLOAT_EQ (placeOf (f, 2).y, font14().getHeight());
}

TEST_F (TextLayoutFixture, SubstringsAcrossSections)
{
    auto& f = make (300, 24, "hello ");
    f.setCaretPosition (6);
    // The colour set here applies to what is inserted next and leaves "hello " as it was. Text of
    // another colour needs its own section, hence the two sections asserted below.
    f.setColour (EditorTextField::textColourId, juce::Colours::red);
    f.insertTextAtCursor ("world");
    ASSERT_EQ (f.getNumSections(), 2);

    struct Case { int start, end; const char* expected; };
    // The seam lies at 6, so 3 to 8 takes "lo " from the first section and "wo" from the second.
    // An empty or reversed range gives an empty string, and ends outside the text are clipped to 0
    // and 11.
    const Case cases[] = { { 0, 11, "hello world" }, { 3, 8, "lo wo" }, { 6, 6, "" }, { 8, 3, "" }, { 9, 50, "ld" }, { -4, 2, "he" } };
    for (const auto& c : cases)
        EXPECT_EQ (f.getTextSubstring (c.start, c.end), c.expected) << c.start << " " << c.end;
}

TEST_F (TextLayoutFixture, CaretAfterAFinalLineBreakStandsOnANewLine)
{
    const float lh = font14().getHeight();
    auto& f = make (200, 80, "ab\n", true);

    const auto end = placeOf (f, 3);
    EXPECT_FLOAT_EQ (end.x, 0.0f);
    EXPECT_FLOAT_EQ (end.y, lh);
    // The empty line after the break counts toward the height. The sum of the line heights is
    // rounded once, not line by line, and std::nearbyint takes halves to the even number, unlike
    // std::round.
    EXPECT_EQ (f.getTextHeight(), 4 + (int) std::nearbyint (2.0f * lh) + 1);

    f.setText ("ab", false);
    EXPECT_EQ (f.getTextHeight(), 4 + (int) std::nearbyint (lh) + 1);
    EXPECT_EQ (f.getTextWidth(), 4 + (int) std::nearbyint (widthOf ("ab")) + 1);
    EXPECT_FLOAT_EQ (placeOf (f, 1).x, widthOf ("a"));
}

TEST_F (TextLayoutFixture, HitTestAboveBelowAndBesideTheLines)
{
    const float lh = font14().getHeight();
    auto& f = make (200, 80, "ab\ncd\nef", true);

    struct Case { float x, y; int expected; };
    // The characters sit at a 0, b 1, break 2, c 3, d 4, break 5, e 6, f 7, so 8 is the end of the
    // text. Heights are given in lines: 1.5 is the middle of "cd". Within a line the nearer edge
    // of a glyph decides, so a point 1 px to either side of the edge between c and d gives 4.
    const Case cases[] = {
        { 5.0f, -10.0f, 0 },                  // above the first line
        { 5.0f, 4.0f * lh, 8 },               // below the last line
        { 150.0f, 2.5f * lh, 8 },             // right of the last line's end
        { 150.0f, 0.5f * lh, 2 },             // right of another line: before the next line's first character
        { 150.0f, 1.5f * lh, 5 },
        { -3.0f, 1.5f * lh, 3 },              // left of a line: its first character
        { widthOf ("c") + 1.0f, 1.5f * lh, 4 },
        { widthOf ("c") - 1.0f, 1.5f * lh, 4 },  // nearer the glyph's right edge
        { 1.0f, 1.5f * lh, 3 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (f.indexAtPosition (c.x, c.y), c.expected) << c.x << " " << c.y;
}

TEST_F (TextLayoutFixture, WithoutWordWrapLinesEndOnlyAtLineBreaks)
{
    auto& f = make (60, 80, "a very long line of words\nnext", true, false);
    // Wrapping is turned off by a width no real line reaches, so the line breaks alone end the
    // lines.
    EXPECT_FLOAT_EQ (f.getWordWrapWidth(), 1.0e10f);
    // Index 20 starts "words", which would be far beyond the first line if the 60 px field
    // wrapped. Index 26 is the "n" after the break at 25.
    EXPECT_FLOAT_EQ (placeOf (f, 20).y, 0.0f);
    EXPECT_FLOAT_EQ (placeOf (f, 26).y, font14().getHeight());
    EXPECT_GT (f.getTextWidth(), 60);
}

TEST_F (TextLayoutFixture, WrappedLinesKeepTheirTrailingSpaceAndCutLongWords)
{
    const float lh = font14().getHeight();
    // 104 wide: a viewport of 100, so a wrap width of 100 - 4 - 2.
    auto& f = make (104, 200, "aaaa bbbb cccc dddd mmmmmmmmmmmmmmmmmmmm", true, true);
    ASSERT_FLOAT_EQ (f.getWordWrapWidth(), 94.0f);

    // Words move down whole; the space before a break stays at the end of its line.
    int firstOnNextLine = 0;
    // Where the first break falls depends on the font, so it is worked out here. The prefix is
    // measured up to the end of the word without its trailing space, for start 5 as "aaaa bbbb",
    // because that space does not count against the width.
    for (int start : { 0, 5, 10, 15 })
        if (widthOf (juce::String ("aaaa bbbb cccc dddd ").substring (0, start + 4)) > 94.0f)
        {
            firstOnNextLine = start;
            break;
        }
    // A result of 0 would mean that no break was found, and index firstOnNextLine - 1 below would
    // then be -1.
    ASSERT_GT (firstOnNextLine, 0);
    EXPECT_FLOAT_EQ (placeOf (f, firstOnNextLine).x, 0.0f);
    EXPECT_FLOAT_EQ (placeOf (f, firstOnNextLine).y, lh);
    EXPECT_FLOAT_EQ (placeOf (f, firstOnNextLine - 1).y, 0.0f);

    // The long word: pieces of as many glyphs as fit, each on a line of its own.
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font14(), "mmmmmmmmmmmmmmmmmmmm", 0.0f, 0.0f);
    int fit = 0;
    // Finds how many glyphs fit by their right edges, with a small tolerance for float rounding.
    while (fit < glyphs.getNumGlyphs() && glyphs.getGlyph (fit).getRight() - 0.0001f < 94.0f)
        ++fit;
    // At least two glyphs must fit, so that a piece has distinct first and last glyphs, and fewer
    // than 20, so that a second piece exists.
    ASSERT_GT (fit, 1);
    ASSERT_LT (fit, 20);

    const int word = 20;
    // Read from the field, since the number of lines taken by the short words varies with the
    // font.
    const float wordLine = placeOf (f, word).y;
    EXPECT_FLOAT_EQ (placeOf (f, word).x, 0.0f);
    EXPECT_FLOAT_EQ (placeOf (f, word + fit - 1).y, wordLine);
    EXPECT_FLOAT_EQ (placeOf (f, word + fit).y, wordLine + lh);
    EXPECT_FLOAT_EQ (placeOf (f, word + fit).x, 0.0f);
    EXPECT_LE (f.getTextWidth(), 4 + 94 + 1);
    // The hit test must cut the word at the same place as the caret lookup: a point just inside
    // the second piece gives that piece's first index.
    EXPECT_EQ (f.indexAtPosition (1.0f, wordLine + lh + 1.0f), word + fit);
}

TEST_F (TextLayoutFixture, WordSpreadOverSectionsWrapsAsOneWord)
{
    auto& f = make (104, 200, "aaaa bbbb", true, true);
    f.setCaretPosition (9);
    f.setColour (EditorTextField::textColourId, juce::Colours::red);
    f.insertTextAtCursor ("cccccccc");
    ASSERT_EQ (f.getNumSections(), 2);
    // The first section fits by itself, and the line becomes too wide with the second one added. A
    // layout that looked no further than the section's end would therefore leave "bbbb" on the
    // first line.
    ASSERT_LT (widthOf ("aaaa bbbb"), 94.0f);
    ASSERT_GT (widthOf ("aaaa bbbbcccccccc"), 94.0f);

    EXPECT_FLOAT_EQ (placeOf (f, 5).x, 0.0f);                       // the break comes before the first piece
    EXPECT_FLOAT_EQ (placeOf (f, 5).y, font14().getHeight());
    EXPECT_FLOAT_EQ (placeOf (f, 9).x, widthOf ("bbbb"));
    EXPECT_FLOAT_EQ (placeOf (f, 9).y, font14().getHeight());
}

TEST_F (TextLayoutFixture, LineHeightIsTheLargestFontMetSoFar)
{
    const juce::Font big (30.0f);
    auto& f = make (300, 200, "a", true);
    f.setCaretPosition (1);
    f.setFont (big);
    f.insertTextAtCursor ("B");
    f.setFont (font14());
    // The text is now "aB", "c" and "d" on three lines, with c at index 3 and d at 5. Only B has
    // the 30 point font.
    f.insertTextAtCursor ("\nc\nd");

    const auto second = placeOf (f, 3), third = placeOf (f, 5);
    EXPECT_FLOAT_EQ (placeOf (f, 0).h, big.getHeight());             // the rest of the line is looked at
    EXPECT_FLOAT_EQ (second.y, big.getHeight());
    EXPECT_FLOAT_EQ (second.h, big.getHeight());                      // never shrinks for later lines
    EXPECT_FLOAT_EQ (third.y, 2.0f * big.getHeight());
}

TEST_F (TextLayoutFixture, GlyphWiderThanTheLineStillGetsALine)
{
    // A 12 px field: a wrap width of 2, narrower than any glyph.
    auto& f = make (12, 200, "mm m", true, true);
    ASSERT_FLOAT_EQ (f.getWordWrapWidth(), 2.0f);

    float lastY = -1.0f;
    // Index 2 is the space, which stays at the end of its line and so starts no new one.
    for (int i : { 0, 1, 3 })
    {
        const auto p = placeOf (f, i);
        EXPECT_GT (p.y, lastY) << i;       // each glyph on a line of its own, none dropped
        EXPECT_FLOAT_EQ (p.x, 0.0f) << i;
        lastY = p.y;
    }

    EXPECT_EQ (f.getText(), "mm m");
    EXPECT_EQ (f.indexAtPosition (1.0f, placeOf (f, 1).y + 1.0f), 1);
    EXPECT_EQ (f.indexAtPosition (1.0f, 1000.0f), 4);
    // Three glyphs need three lines, though none of them fits. The font height is truncated to
    // keep the bound below the exact sum.
    EXPECT_GT (f.getTextHeight(), 3 * (int) font14().getHeight());
    testkit::paintToImage (f);             // painting ends too
}

TEST_F (TextLayoutFixture, NoRoomToWrapLeavesTheTextUnplaced)
{
    auto& f = make (6, 100, "abc", true, true);     // a wrap width of 2 - 4 - 2
    ASSERT_LE (f.getWordWrapWidth(), 0.0f);
    // With a width of -4 no atom is placed, so the lookup falls back to the origin and the font's
    // own height, and the hit test runs through to the end of the text, 3.
    const auto p = placeOf (f, 2);
    EXPECT_FLOAT_EQ (p.x, 0.0f);
    EXPECT_FLOAT_EQ (p.y, 0.0f);
    EXPECT_FLOAT_EQ (p.h, font14().getHeight());
    EXPECT_EQ (f.indexAtPosition (0.0f, 0.0f), 3);
    testkit::paintToImage (f);
}
