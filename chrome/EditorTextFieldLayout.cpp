// The text field's text model as laid out by the iterator: lengths and substrings, the caret's place,
// the hit test, the text holder's size, the regions repainted after a change, and the painting of
// text and selection.
#include "chrome/EditorTextField.h"

#include "chrome/EditorTextFieldViewport.h"
#include "chrome/TextEditorIterator.h"
#include "chrome/TextHolderComponent.h"

#include <cmath>

// The wrap width is the viewport's maximum visible width less one and a half left indents: 200
// with an indent of 4 gives 200 - 4 - 2 = 194. Without wrapping it is a width no real line
// reaches. In a narrow viewport it can be zero or negative, so the methods below test it before
// they build an iterator.
float EditorTextField::getWordWrapWidth() const
{
    return wordWrap ? (float) (viewport->getMaximumVisibleWidth() - leftIndent - leftIndent / 2) : 1.0e10f;
}

int EditorTextField::getTotalNumChars() const
{
    // A negative count marks the cached total as stale; it is then added up again from the
    // sections.
    if (totalNumChars < 0)
    {
        totalNumChars = 0;
        for (const auto& section : sections)
            totalNumChars += section->getTotalLength();
    }

    return totalNumChars;
}

juce::String EditorTextField::getText() const
{
    juce::MemoryOutputStream out (256);
    out.preallocate ((size_t) getTotalNumChars());
    for (const auto& section : sections)
        section->appendSubstring (out, { 0, section->getTotalLength() });
    return out.toUTF8();
}

juce::String EditorTextField::getTextSubstring (int start, int end) const
{
    if (end <= start)
        return {};

    juce::MemoryOutputStream out (256);
    int i = 0;

    for (const auto& section : sections)
    {
        if (i >= end)
            break;

        const int next = i + section->getTotalLength();
        // Sections that end at or before start are skipped. The range is in the section's own
        // indices and its end may lie past the section, so appendSubstring has to stop there:
        // characters 3 to 8 over two sections of 5 give { 3, 8 } and then { 0, 3 }.
        if (next > start)
            section->appendSubstring (out, { std::max (0, start - i), end - i });
        i = next;
    }

    return out.toUTF8();
}

void EditorTextField::getCharPosition (int index, float& x, float& y, float& lineHeight) const
{
    const float wrapWidth = getWordWrapWidth();

    if (wrapWidth <= 0.0f || sections.empty())
    {
        x = y = 0.0f;
        lineHeight = currentFont.getHeight();
        return;
    }

    TextEditorIterator i (sections, wrapWidth);

    while (i.next())
    {
        if (i.getAtomEnd() >= index)
        {
            i.updateLineHeight();

            // An atom that ends exactly at the index does not hold it; the position is the start
            // of the next atom, perhaps on the next line. The line height is updated all the same,
            // because after the last atom the code below the loop reads it.
            if (i.getAtomEnd() > index)
            {
                x = i.indexToX (index);
                y = i.lineY;
                lineHeight = i.lineHeight;
                return;
            }
        }
    }

    // Past the end: after a final line break this is the start of the next line.
    x = i.atomX;
    y = i.lineY;
    lineHeight = i.lineHeight;
}

int EditorTextField::indexAtPosition (float x, float y) const
{
    const float wrapWidth = getWordWrapWidth();

    if (wrapWidth > 0.0f)
    {
        TextEditorIterator i (sections, wrapWidth);

        while (i.next())
        {
            if (i.lineY + (float) getHeight() > y)
                i.updateLineHeight();

            if (i.lineY + i.lineHeight > y)
            {
                // The line found starts below the point, so the point lay to the right of the
                // previous line's last atom: the answer is the index just before this atom, 11 for
                // an atom that starts at 12, and 0 for a point above the text.
                if (i.lineY > y)
                    return std::max (0, i.indexInText - 1);
                if (i.atomX >= x)
                    return i.indexInText;
                if (x < i.atomRight)
                    return i.xToIndex (x);
            }
        }
    }

    return getTotalNumChars();
}

void EditorTextField::updateTextHolderSize()
{
    const float wrapWidth = getWordWrapWidth();
    if (wrapWidth <= 0.0f)
        return;

    float maxWidth = 0.0f;
    TextEditorIterator i (sections, wrapWidth);
    while (i.next())
        maxWidth = std::max (maxWidth, i.atomRight);

    // After the loop the iterator stands on the last line, whose bottom gives the height; empty
    // text still gets one line of the current font. The extra pixel in each direction makes up for
    // rounding down.
    const int w = leftIndent + (int) std::nearbyint (maxWidth) + 1;
    const int h = topIndent + (int) std::nearbyint (std::max (i.lineY + i.lineHeight, currentFont.getHeight())) + 1;
    if (w == textHolder->getWidth() && h == textHolder->getHeight())
        return;
    textHolder->setSize (w, h);
    // Off screen, JUCE repaints nothing for a resize: text past the old edge would never be drawn.
    repaint();
}

void EditorTextField::repaintText (int start, int end)
{
    const float wrapWidth = getWordWrapWidth();
    if (wrapWidth <= 0.0f)
        return;

    // A negative end means down to the bottom of the holder, so it must not be swapped with start.
    if (end > 0 && end < start)
        std::swap (start, end);

    float x = 0.0f, y = 0.0f, lineHeight = currentFont.getHeight();
    TextEditorIterator i (sections, wrapWidth);
    i.getCharPosition (start, x, y, lineHeight);
    const int y1 = (int) y;

    int y2;
    if (end < 0)
    {
        y2 = textHolder->getHeight();
    }
    else
    {
        i.getCharPosition (end, x, y, lineHeight);
        y2 = (int) (y + lineHeight * 2.0f);
    }

    textHolder->repaint (0, y1, textHolder->getWidth(), y2 - y1);
}

void EditorTextField::drawContent (juce::Graphics& g)
{
    const float wrapWidth = getWordWrapWidth();
    if (wrapWidth <= 0.0f)
        return;

    g.setOrigin (leftIndent, topIndent);
    const auto clip = g.getClipBounds();
    juce::Colour selectedTextColour;

    TextEditorIterator i (sections, wrapWidth);
    // Whole lines above the clip are passed over, with 200 pixels to spare for a tall line that
    // starts above the clip and reaches into it.
    while (i.lineY + 200.0f < (float) clip.getY() && i.next())
    {
    }

    if (selectionEnd > selectionStart)
    {
        g.setColour (colour (highlightColourId).withMultipliedAlpha (1.0f));
        selectedTextColour = colour (highlightedTextColourId);

        // The selection's background is painted in a pass of its own on a copy, so that the text
        // pass starts from the same atom and draws over it.
        TextEditorIterator i2 (i);
        while (i2.next() && i2.lineY < (float) clip.getBottom())
        {
            i2.updateLineHeight();
            if (i2.lineY + i2.lineHeight >= (float) clip.getY() && selectionEnd >= i2.indexInText
                && selectionStart <= i2.getAtomEnd())
                i2.drawSelection (g, selectionStart, selectionEnd);
        }
    }

    const UniformTextSection* lastSection = nullptr;

    while (i.next() && i.lineY < (float) clip.getBottom())
    {
        if (i.lineY + i.lineHeight < (float) clip.getY())
            continue;

        // Both ends are inclusive, so with nothing selected the atom at the caret takes this
        // branch too, with an empty range and the unset colour.
        if (selectionEnd >= i.indexInText && selectionStart <= i.getAtomEnd())
        {
            i.drawSelectedText (g, selectionStart, selectionEnd, selectedTextColour);
            lastSection = nullptr;
        }
        else
        {
            i.draw (g, lastSection);
        }
    }
}
