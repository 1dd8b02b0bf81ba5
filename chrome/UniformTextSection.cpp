/*
 * Cuts a string into atoms and stores the width of each, so that later reads need no measuring.
 * The constructor fills the list through initialiseAtoms; split and append move atoms between two
 * sections, and setFont measures them anew. No character positions are stored: methods that take
 * an index walk the atoms and add up numChars, so numChars has to agree with atomText after every
 * edit.
 */
#include "chrome/UniformTextSection.h"

namespace
{
bool isLineEnd (juce::juce_wchar c)
{
    return c == '\r' || c == '\n';
}

bool isSpaceOnLine (juce::juce_wchar c)
{
    return juce::CharacterFunctions::isWhitespace (c) && ! isLineEnd (c);
}
} // namespace

UniformTextSection::UniformTextSection (const juce::String& text, const juce::Font& sectionFont, juce::Colour sectionColour)
    : font (sectionFont), colour (sectionColour)
{
    initialiseAtoms (text);
}

float UniformTextSection::measure (const juce::Font& font, const juce::String& text)
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    return font.getStringWidthFloat (text);
}

// Adds to the atoms already present without clearing them. "ab", two spaces, "c" and a carriage
// return with line feed become four atoms of 2, 2, 1 and 1 characters: six counted for seven in
// the source.
void UniformTextSection::initialiseAtoms (const juce::String& text)
{
    auto t = text.getCharPointer();

    while (! t.isEmpty())
    {
        auto start = t;
        int numChars = 0;

        if (isSpaceOnLine (*t))
        {
            do
            {
                ++t;
                ++numChars;
            } while (isSpaceOnLine (*t));
        }
        else if (*t == '\r')
        {
            ++t;
            ++numChars;
            if (*t == '\n')
            {
                // The pair is one line break standing for one character: keep the line feed.
                ++start;
                ++t;
            }
        }
        else if (*t == '\n')
        {
            ++t;
            ++numChars;
        }
        else
        {
            while (! t.isEmpty() && ! juce::CharacterFunctions::isWhitespace (*t))
            {
                ++t;
                ++numChars;
            }
        }

        TextAtom atom;
        atom.atomText = juce::String (start, (size_t) numChars);
        atom.width = measure (font, atom.atomText);
        atom.numChars = numChars;
        atoms.push_back (std::move (atom));
    }
}

std::unique_ptr<UniformTextSection> UniformTextSection::split (int index)
{
    auto tail = std::make_unique<UniformTextSection> (juce::String(), font, colour);
    int i = 0;

    for (size_t a = 0; a < atoms.size(); ++a)
    {
        auto& atom = atoms[a];
        const int next = i + atom.numChars;

        // The index falls on a boundary, so whole atoms move and keep their widths. In "hello
        // world", index 5 moves the space and "world".
        if (index == i)
        {
            tail->atoms.assign (atoms.begin() + (long) a, atoms.end());
            atoms.erase (atoms.begin() + (long) a, atoms.end());
            break;
        }

        // The index falls inside a word or a run of spaces. In "hello world", index 3 leaves "hel"
        // here and gives the tail "lo", the space and "world"; both halves are measured again.
        if (index > i && index < next)
        {
            TextAtom second;
            second.atomText = atom.atomText.substring (index - i);
            second.width = measure (font, second.atomText);
            second.numChars = second.atomText.length();
            tail->atoms.push_back (std::move (second));
            tail->atoms.insert (tail->atoms.end(), atoms.begin() + (long) a + 1, atoms.end());

            atom.atomText = atom.atomText.substring (0, index - i);
            atom.width = measure (font, atom.atomText);
            atom.numChars = index - i;
            atoms.erase (atoms.begin() + (long) a + 1, atoms.end());
            break;
        }

        i = next;
    }

    // An index below zero, or at or past the total length, matches no atom: the tail is empty and
    // this section is unchanged.
    return tail;
}

void UniformTextSection::append (UniformTextSection& other)
{
    if (other.atoms.empty())
        return;

    auto first = other.atoms.begin();

    if (! atoms.empty())
    {
        auto& last = atoms.back();
        // Two words meeting at the seam become one atom, as initialiseAtoms would have made them;
        // whitespace on either side keeps them apart.
        if (! juce::CharacterFunctions::isWhitespace (last.atomText.getLastCharacter()) && ! first->isWhitespace())
        {
            last.atomText += first->atomText;
            last.numChars += first->numChars;
            last.width = measure (font, last.atomText);
            ++first;
        }
    }

    // These atoms keep the widths from the other section, which hold here only if both fonts are
    // the same.
    atoms.insert (atoms.end(), first, other.atoms.end());
    other.atoms.clear();
}

// The range counts from the start of this section. For "hello world" and 3 to 7, the atoms give
// "lo", the space and "w".
void UniformTextSection::appendSubstring (juce::MemoryOutputStream& out, juce::Range<int> range) const
{
    int i = 0;

    for (const auto& atom : atoms)
    {
        if (i >= range.getEnd())
            break;

        const int next = i + atom.numChars;
        if (next > range.getStart())
            out << atom.atomText.substring (std::max (range.getStart() - i, 0), std::min (range.getEnd() - i, atom.numChars));

        i = next;
    }
}

void UniformTextSection::setFont (const juce::Font& newFont)
{
    if (newFont == font)
        return;

    font = newFont;
    for (auto& atom : atoms)
        atom.width = measure (font, atom.atomText);
}

int UniformTextSection::getTotalLength() const
{
    int total = 0;
    for (const auto& atom : atoms)
        total += atom.numChars;
    return total;
}
