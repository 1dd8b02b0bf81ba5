#include "ScriptLine.h"

#include <cerrno>
#include <cstdlib>
#include <regex>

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
            i = end + 1;
        } else {
            size_t end = line.find_first_of(" \t\r\n", i);
            if (end == std::string::npos)
                end = line.size();
            w.text = line.substr(i, end - i);
            i = end;
        }
        words.push_back(w);
    }
    return true;
}

static bool isInt(const std::string& s)
{
    static const std::regex re("-?[0-9]+");
    return std::regex_match(s, re);
}

static bool isFloat(const std::string& s)
{
    static const std::regex re("-?([0-9]+\\.[0-9]*|\\.[0-9]+|[0-9]+(\\.[0-9]*)?[eE][-+]?[0-9]+|\\.[0-9]+[eE][-+]?[0-9]+)");
    return std::regex_match(s, re);
}

t_atom typedAtom(const Word& word)
{
    t_atom a;
    if (!word.quoted && isInt(word.text)) {
        errno = 0;
        long v = std::strtol(word.text.c_str(), nullptr, 10);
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
    static const std::regex hex("0[xX][0-9a-fA-F]+");
    if (word.quoted)
        return false;
    errno = 0;
    if (isInt(word.text))
        value = std::strtol(word.text.c_str(), nullptr, 10);
    else if (std::regex_match(word.text, hex))
        value = std::strtol(word.text.c_str(), nullptr, 16);
    else
        return false;
    return errno == 0;
}

bool parseNumber(const Word& word, double& value)
{
    if (word.quoted || !(isInt(word.text) || isFloat(word.text)))
        return false;
    value = std::strtod(word.text.c_str(), nullptr);
    return true;
}

}  // namespace zylhost
