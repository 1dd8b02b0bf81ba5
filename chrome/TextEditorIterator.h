#pragma once
// Lays a text field's sections out into lines no wider than the wrap width, one atom at a time, and
// gives each atom its place. Forward only; copying gives an independent iterator at the same place.
// The line height and the maximum descent only grow during one pass.
#include "chrome/UniformTextSection.h"

class TextEditorIterator
{
public:
    TextEditorIterator (const TextSectionList& sections, float wrapWidth);
    TextEditorIterator (const TextEditorIterator& other);
    TextEditorIterator& operator= (const TextEditorIterator&) = delete;

    /** Advances to the next atom and places it; false after the last one. */
    bool next();
    /** Raises the line height to the fonts that the rest of the current line reaches. */
    void updateLineHeight();
    /** Advances to the atom holding the index and gives the caret's place before that character; past
        the text, the place after the last atom. */
    void getCharPosition (int index, float& x, float& y, float& lineHeightFound);

    float indexToX (int index) const;
    int xToIndex (float x) const;
    void draw (juce::Graphics& g, const UniformTextSection*& lastSection) const;
    void drawSelectedText (juce::Graphics& g, int selectionStart, int selectionEnd, juce::Colour selectedTextColour) const;
    void drawSelection (juce::Graphics& g, int selectionStart, int selectionEnd) const;

    const TextAtom* getAtom() const { return atom; }
    int getAtomEnd() const { return indexInText + (atom != nullptr ? atom->numChars : 0); }

    int indexInText = 0;
    float lineY = 0.0f, lineHeight = 0.0f, maxDescent = 0.0f;
    float atomX = 0.0f, atomRight = 0.0f;

private:
    bool shouldWrap (float x) const { return x - 0.0001f >= wordWrapWidth; }
    void beginNewLine();
    void moveToEndOfLastAtom();
    bool nextPieceOfBrokenWord();
    juce::GlyphArrangement layOutAtom (float y, bool trimmed) const;

    const TextAtom* atom = nullptr;
    const UniformTextSection* currentSection = nullptr;
    const TextSectionList& sections;
    int sectionIndex = 0, atomIndex = 0;
    float wordWrapWidth;
    /** The pieces of a word wider than a line. */
    TextAtom tempAtom;
};
