/*
 * Walks the atoms of a section list in order and gives each one a horizontal range, a line and an
 * index in the text. Callers step with next() and, while it returns true, measure or draw the
 * current atom with the const methods, which read the place that next() left. A word too wide for
 * a line is copied into tempAtom and handed out piece by piece. The list is held by reference and
 * the atom and section pointers lead into it, so it must stay alive and unchanged during the walk.
 */
#include "chrome/TextEditorIterator.h"

#include <cmath>

namespace
{
/** To the nearest integer, halves to even. */
float roundedToInt (float v)
{
    return std::nearbyint (v);
}
} // namespace

TextEditorIterator::TextEditorIterator (const TextSectionList& sectionList, float wrapWidth)
    : sections (sectionList), wordWrapWidth (wrapWidth)
{
    // With an empty list currentSection stays null, and next() returns false before using it.
    if (! sections.empty())
    {
        currentSection = sections.front().get();
        lineHeight = currentSection->font.getHeight();
        maxDescent = currentSection->font.getDescent();
    }
}

TextEditorIterator::TextEditorIterator (const TextEditorIterator& other)
    : indexInText (other.indexInText),
      lineY (other.lineY),
      lineHeight (other.lineHeight),
      maxDescent (other.maxDescent),
      atomX (other.atomX),
      atomRight (other.atomRight),
      atom (other.atom),
      currentSection (other.currentSection),
      sections (other.sections),
      sectionIndex (other.sectionIndex),
      atomIndex (other.atomIndex),
      wordWrapWidth (other.wordWrapWidth),
      tempAtom (other.tempAtom)
{
    // A broken word lives inside the iterator, so the copy must point to its own piece and not
    // into the other object.
    if (other.atom == &other.tempAtom)
        atom = &tempAtom;
}

void TextEditorIterator::beginNewLine()
{
    atomX = 0.0f;
    lineY += lineHeight;
}

void TextEditorIterator::moveToEndOfLastAtom()
{
    if (atom == nullptr)
        return;

    // Leaves atomX and lineY at the place after the text, which is the start of a new line when
    // the text ends in a newline.
    atomX = atomRight;
    if (atom->isNewLine())
        beginNewLine();
}

// tempAtom.atomText holds the text from the current piece on, and numChars the length of that
// piece, 0 before the first. Twenty-five letters with ten to a line come out as 10, 10 and 5; the
// next call finds nothing remaining and returns false.
bool TextEditorIterator::nextPieceOfBrokenWord()
{
    const int remaining = tempAtom.atomText.length() - tempAtom.numChars;
    if (remaining <= 0)
        return false;

    tempAtom.atomText = tempAtom.atomText.substring (tempAtom.numChars);
    atomX = 0.0f;
    // The first piece takes the current line, since next() has already begun a new one where
    // needed.
    if (tempAtom.numChars > 0)
        lineY += lineHeight;
    indexInText += tempAtom.numChars;

    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (currentSection->font, tempAtom.atomText, 0.0f, 0.0f);
    const int numGlyphs = glyphs.getNumGlyphs();

    int split = 0;
    // Counts the glyphs whose right edge still fits on a line that starts at 0.
    while (split < numGlyphs && ! shouldWrap (glyphs.getGlyph (split).getRight()))
        ++split;

    // A glyph wider than the whole line still gets a line of its own, so no text is left without a
    // place and every call moves on.
    if (numGlyphs == 0)
        split = remaining;
    split = juce::jlimit (1, remaining, split);

    tempAtom.numChars = split;
    tempAtom.width = split <= numGlyphs ? glyphs.getGlyph (split - 1).getRight() : 0.0f;
    atomRight = atomX + tempAtom.width;
    return true;
}

// First hands out what is left of a broken word. Otherwise it enters the next section with atoms
// if this one is used up, or looks ahead when a word ends its section; then it moves past the
// previous atom, places the new one and wraps it if needed.
bool TextEditorIterator::next()
{
    if (atom == &tempAtom && nextPieceOfBrokenWord())
        return true;

    if (sectionIndex >= (int) sections.size())
    {
        moveToEndOfLastAtom();
        return false;
    }

    bool forceNewLine = false;

    if (atomIndex >= currentSection->getNumAtoms())
    {
        // Sections without atoms are passed over, though their fonts still raise the line height
        // and descent.
        do
        {
            if (++sectionIndex >= (int) sections.size())
            {
                moveToEndOfLastAtom();
                return false;
            }

            atomIndex = 0;
            currentSection = sections[(size_t) sectionIndex].get();
            lineHeight = std::max (lineHeight, currentSection->font.getHeight());
            maxDescent = std::max (maxDescent, currentSection->font.getDescent());
        } while (currentSection->getNumAtoms() == 0);
    }
    else if (atomIndex == currentSection->getNumAtoms() - 1)
    {
        const auto* lastAtom = currentSection->getAtom (atomIndex);

        if (! lastAtom->isWhitespace())
        {
            // A word may run on into the following sections: it wraps as one.
            float right = atomRight + lastAtom->width;
            float runningLineHeight = lineHeight, runningDescent = maxDescent;

            // Adds up the first atoms of the following sections until the word ends or overflows.
            // With a wrap width of 100, a word ending at 80 and continued by 30 in the next
            // section reaches 110, so it is moved down although its first part would fit.
            for (size_t s = (size_t) sectionIndex + 1; s < sections.size(); ++s)
            {
                const auto& section = *sections[s];
                const auto* nextAtom = section.getAtom (0);
                if (nextAtom == nullptr || nextAtom->isWhitespace())
                    break;

                right += nextAtom->width;
                runningLineHeight = std::max (runningLineHeight, section.font.getHeight());
                runningDescent = std::max (runningDescent, section.font.getDescent());

                if (shouldWrap (right))
                {
                    lineHeight = runningLineHeight;
                    maxDescent = runningDescent;
                    forceNewLine = true;
                    break;
                }

                if (section.getNumAtoms() > 1)
                    break;
            }
        }
    }

    if (atom != nullptr)
    {
        // The previous atom is left behind only now, because the look-ahead above measures from
        // its right edge.
        atomX = atomRight;
        indexInText += atom->numChars;
        if (atom->isNewLine())
            beginNewLine();
    }

    atom = currentSection->getAtom (atomIndex);
    atomRight = atomX + atom->width;
    ++atomIndex;

    if (shouldWrap (atomRight) || forceNewLine)
    {
        // With a wrap width of 100, a space from 98 to 103 ends at 100; a word after it starts
        // there and wraps.
        if (atom->isWhitespace())
        {
            // Whitespace stays at the end of its line, cut to the line.
            atomRight = std::min (atomRight, wordWrapWidth);
        }
        else
        {
            // Measured as if the atom stood at the start of a line, to tell a word that needs a
            // new line from one that fits on none.
            atomRight = atom->width;

            if (shouldWrap (atomRight))
            {
                // Wider than a line: laid out in pieces of as many glyphs as fit.
                tempAtom = *atom;
                tempAtom.width = 0.0f;
                tempAtom.numChars = 0;
                atom = &tempAtom;

                // A long word that already stands at the start of a line stays on it.
                if (atomX > 0.0f)
                    beginNewLine();

                // The atom is now tempAtom with no characters used, so this call places its first
                // piece.
                return next();
            }

            beginNewLine();
        }
    }

    return true;
}

// next() raises the height only on entering a section, so atoms earlier on the line would miss a
// taller font further on. This looks ahead with copies of the indices and leaves the iterator's
// place alone.
void TextEditorIterator::updateLineHeight()
{
    float x = atomRight;
    int tempSectionIndex = sectionIndex;
    int tempAtomIndex = atomIndex;
    const UniformTextSection* section = currentSection;

    while (! shouldWrap (x) && tempSectionIndex < (int) sections.size())
    {
        bool enteredSection = false;

        if (tempAtomIndex >= section->getNumAtoms())
        {
            if (++tempSectionIndex >= (int) sections.size())
                break;

            tempAtomIndex = 0;
            section = sections[(size_t) tempSectionIndex].get();
            enteredSection = true;
        }

        const auto* nextAtom = section->getAtom (tempAtomIndex);
        if (nextAtom == nullptr)
            break;

        x += nextAtom->width;
        if (shouldWrap (x) || nextAtom->isNewLine())
            break;

        // The font counts only once the section's first atom is known to fit on this line.
        if (enteredSection)
        {
            lineHeight = std::max (lineHeight, section->font.getHeight());
            maxDescent = std::max (maxDescent, section->font.getDescent());
        }

        ++tempAtomIndex;
    }
}

void TextEditorIterator::getCharPosition (int index, float& x, float& y, float& lineHeightFound)
{
    while (next())
    {
        // The end is exclusive: an atom of 3 characters at index 4 holds 4 to 6, and index 7
        // belongs to the next one.
        if (getAtomEnd() > index)
        {
            x = indexToX (index);
            y = lineY;
            lineHeightFound = lineHeight;
            return;
        }
    }

    x = atomX;
    y = lineY;
    lineHeightFound = lineHeight;
}

juce::GlyphArrangement TextEditorIterator::layOutAtom (float y, bool trimmed) const
{
    juce::GlyphArrangement glyphs;
    // Here y is the baseline, and the glyphs start at atomX, so their edges compare directly with
    // atomRight.
    glyphs.addLineOfText (currentSection->font, trimmed ? atom->getTrimmedText() : atom->atomText, atomX, y);
    return glyphs;
}

float TextEditorIterator::indexToX (int index) const
{
    if (index <= indexInText)
        return atomX;
    if (index >= getAtomEnd())
        return atomRight;

    auto glyphs = layOutAtom (0.0f, false);
    if (index - indexInText >= glyphs.getNumGlyphs())
        return atomRight;

    // Keeps the place inside whitespace that was cut to the line.
    return std::min (atomRight, glyphs.getGlyph (index - indexInText).getLeft());
}

int TextEditorIterator::xToIndex (float x) const
{
    // A newline gives its own index, so a point to the right of a line's text lands before the
    // break.
    if (x <= atomX || atom->isNewLine())
        return indexInText;
    if (x >= atomRight)
        return getAtomEnd();

    auto glyphs = layOutAtom (0.0f, false);
    const int limit = std::min (atom->numChars, glyphs.getNumGlyphs());

    for (int j = 0; j < limit; ++j)
    {
        const auto& glyph = glyphs.getGlyph (j);
        // The middle of a glyph decides: for one from 10 to 20, x = 14 gives the index before it
        // and x = 15 the one after.
        if (x < (glyph.getLeft() + glyph.getRight()) / 2.0f)
            return indexInText + j;
    }

    return getAtomEnd();
}

void TextEditorIterator::draw (juce::Graphics& g, const UniformTextSection*& lastSection) const
{
    if (atom->isWhitespace())
        return;

    // The caller keeps lastSection between atoms, so colour and font are set only when the section
    // changes.
    if (lastSection != currentSection)
    {
        lastSection = currentSection;
        g.setColour (currentSection->colour);
        g.setFont (currentSection->font);
    }

    // The baseline comes from the line's largest descent, so mixed fonts share it: a line at 20,
    // 16 high with descent 4, has it at 32.
    layOutAtom (roundedToInt (lineY + lineHeight - maxDescent), true).draw (g);
}

void TextEditorIterator::drawSelectedText (juce::Graphics& g, int selectionStart, int selectionEnd,
                                           juce::Colour selectedTextColour) const
{
    if (atom->isWhitespace())
        return;

    auto glyphs = layOutAtom (roundedToInt (lineY + lineHeight - maxDescent), true);

    // The end is cut off first so that the glyph numbers before it still hold. For an atom from 10
    // to 15 and a selection from 12 to 14, one glyph is drawn after, two before and two as
    // selected.
    if (selectionEnd < getAtomEnd())
    {
        auto after = glyphs;
        after.removeRangeOfGlyphs (0, selectionEnd - indexInText);
        glyphs.removeRangeOfGlyphs (selectionEnd - indexInText, -1);
        g.setColour (currentSection->colour);
        after.draw (g);
    }

    if (selectionStart > indexInText)
    {
        auto before = glyphs;
        before.removeRangeOfGlyphs (selectionStart - indexInText, -1);
        glyphs.removeRangeOfGlyphs (0, selectionStart - indexInText);
        g.setColour (currentSection->colour);
        before.draw (g);
    }

    g.setColour (selectedTextColour);
    glyphs.draw (g);
}

void TextEditorIterator::drawSelection (juce::Graphics& g, int selectionStart, int selectionEnd) const
{
    const int startX = (int) roundedToInt (indexToX (selectionStart));
    const int endX = (int) roundedToInt (indexToX (selectionEnd));
    const int y = (int) roundedToInt (lineY);
    const int nextY = (int) roundedToInt (lineY + lineHeight);
    // Both edges are rounded and then subtracted, so neighbouring lines meet without a gap: a line
    // at 10.4 and 15.3 high fills 10 to 26.
    g.fillRect (startX, y, endX - startX, nextY - y);
}
