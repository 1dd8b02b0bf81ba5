// One line of a script, split into words; a word in double quotes may hold spaces.
#pragma once

#include "ext.h"

#include <string>
#include <vector>

namespace zylhost {
struct Word {
    std::string text;
    bool quoted = false;
};

// Splits the line at spaces and tabs; a word that begins with a double quote runs to the next
// one; text from a word that begins with '#' on is a comment. False and a reason when a quote
// is not closed or a word holds a NUL byte.
bool splitLine(const std::string& line, std::vector<Word>& words, std::string& error);

// Types a word as a message box does: 12 and -3 are ints, 1.5, 1. and -0.25 floats,
// anything else (and any quoted word) a symbol.
t_atom typedAtom(const Word& word);

// Reads an int (decimal or 0x hex); false when the word is not one.
bool parseLong(const Word& word, long& value);
// Reads a finite number (int or float); false when the word is not one, or too large.
bool parseNumber(const Word& word, double& value);
}  // namespace zylhost
