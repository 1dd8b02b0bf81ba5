/*
 * Turns a script line into words by a left-to-right scan, then types single words by their
 * spelling. The scanners check the whole word first, so strtol and strtod never meet trailing text
 * and only the range remains open. The quoted flag set while splitting keeps a quoted number from
 * being read as one.
 */
#include "ScriptLine.h"

#include <cerrno>
#include <cstdlib>
#include <cctype>
#include <cmath>

namespace zylhost {

bool splitLine(const std::string& line, std::vector<Word>& words, std::string& error)
{
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        // Only a '#' at the start of a word opens a comment; a#b stays one word.
        if (c == '#')
            break;
        Word w;
        if (c == '"') {
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos) {
                error = "unclosed quote";
                return false;
            }
            w.text = line.substr(i + 1, end - i - 1);
            w.quoted = true;
            // The next word may start right after the closing quote, so "a"b gives the two words a
            // and b.
            i = end + 1;
        } else {
            size_t end = line.find_first_of(" \t\r\n", i);
            if (end == std::string::npos)
                end = line.size();
            w.text = line.substr(i, end - i);
            i = end;
        }
        // A symbol's text ends at a NUL byte: "a<NUL>x" would be the symbol a.
        if (w.text.find('\0') != std::string::npos) {
            error = "a word cannot hold a NUL byte";
            return false;
        }
        words.push_back(w);
    }
    return true;
}

// Hand-written scanners: a word may be as long as a line, and regular expressions recurse per
// character.
static size_t digitsFrom(const std::string& s, size_t i)
{
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i;
    return i;
}

// A lone minus has no digit after start and is refused, as is a leading plus.
static bool isInt(const std::string& s)
{
    size_t start = (!s.empty() && s[0] == '-') ? 1 : 0;
    return s.size() > start && digitsFrom(s, start) == s.size();
}

// -?(digits.digits* | .digits | digits) [eE[-+]digits], with a point or an exponent.
static bool isFloat(const std::string& s)
{
    size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
    size_t intEnd = digitsFrom(s, i);
    bool intDigits = intEnd > i;
    i = intEnd;
    bool point = false, fracDigits = false;
    if (i < s.size() && s[i] == '.') {
        point = true;
        size_t fracEnd = digitsFrom(s, i + 1);
        fracDigits = fracEnd > i + 1;
        i = fracEnd;
    }
    // A lone "." or "-." has no digit on either side of the point, while "1." and ".5" pass.
    if (!intDigits && !fracDigits)
        return false;
    bool exponent = false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '-' || s[j] == '+'))
            ++j;
        size_t expEnd = digitsFrom(s, j);
        if (expEnd == j)
            return false;
        exponent = true;
        i = expEnd;
    }
    // Plain digits such as 12 fail here and are left to isInt.
    return i == s.size() && (point || exponent);
}

// Takes no sign, so -0x10 is not hex, and needs at least one digit after 0x.
static bool isHex(const std::string& s)
{
    if (s.size() < 3 || s[0] != '0' || (s[1] != 'x' && s[1] != 'X'))
        return false;
    for (size_t i = 2; i < s.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i])))
            return false;
    return true;
}

t_atom typedAtom(const Word& word)
{
    t_atom a;
    if (!word.quoted && isInt(word.text)) {
        errno = 0;
        long v = std::strtol(word.text.c_str(), nullptr, 10);
        // An int too large for long, such as 99999999999999999999, sets errno and falls through to
        // become the float 1e20.
        if (errno == 0) {
            atom_setlong(&a, v);
            return a;
        }
    }
    if (!word.quoted && (isFloat(word.text) || isInt(word.text))) {
        atom_setfloat(&a, std::strtod(word.text.c_str(), nullptr));
        return a;
    }
    atom_setsym(&a, gensym(word.text.c_str()));
    return a;
}

bool parseLong(const Word& word, long& value)
{
    if (word.quoted)
        return false;
    errno = 0;
    if (isInt(word.text))
        value = std::strtol(word.text.c_str(), nullptr, 10);
    else if (isHex(word.text))
        value = std::strtol(word.text.c_str(), nullptr, 16);
    else
        return false;
    // On overflow the result is false, but value already holds the clamped number.
    return errno == 0;
}

bool parseNumber(const Word& word, double& value)
{
    if (word.quoted || !(isInt(word.text) || isFloat(word.text)))
        return false;
    value = std::strtod(word.text.c_str(), nullptr);
    // 1e999 reads as infinity and is refused, with value already overwritten.
    return std::isfinite(value);
}

}  // namespace zylhost
