#pragma once
// A run of a text field's text in one font and one colour, held as atoms: words, runs of other
// whitespace, and single line breaks, each measured once in the section's font.
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

struct TextAtom
{
    /** The characters; a carriage return and line feed pair keeps only the line feed. */
    juce::String atomText;
    float width = 0.0f;
    /** How many characters of the text the atom stands for. */
    int numChars = 0;

    bool isWhitespace() const { return juce::CharacterFunctions::isWhitespace (atomText[0]); }
    bool isNewLine() const { return atomText[0] == '\r' || atomText[0] == '\n'; }
    /** The first numChars characters: what is drawn. */
    juce::String getTrimmedText() const { return atomText.substring (0, numChars); }
};

class UniformTextSection
{
public:
    UniformTextSection (const juce::String& text, const juce::Font& font, juce::Colour colour);
    UniformTextSection (const UniformTextSection&) = default;
    UniformTextSection& operator= (const UniformTextSection&) = delete;

    void initialiseAtoms (const juce::String& text);
    /** Moves everything from the character index on into a new section of the same font and colour. */
    std::unique_ptr<UniformTextSection> split (int index);
    /** Takes over the other section's atoms, joining a word cut at the seam; the other is left empty. */
    void append (UniformTextSection& other);
    void appendSubstring (juce::MemoryOutputStream& out, juce::Range<int> range) const;
    void setFont (const juce::Font& newFont);

    int getTotalLength() const;
    int getNumAtoms() const { return (int) atoms.size(); }
    const TextAtom* getAtom (int index) const
    {
        return index >= 0 && index < (int) atoms.size() ? &atoms[(size_t) index] : nullptr;
    }

    /** The width of the text in the font, measured under the message-manager lock, since text may be
        measured away from the message thread. */
    static float measure (const juce::Font& font, const juce::String& text);

    juce::Font font;
    juce::Colour colour;

private:
    std::vector<TextAtom> atoms;
};

using TextSectionList = std::vector<std::unique_ptr<UniformTextSection>>;
