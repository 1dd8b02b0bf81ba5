#pragma once
// What the random scripts and their checks share: the words of a line, a number as a script writes
// it, and the views that take `view N set|add|delete` back through the box's inlet.
#include <sstream>
#include <string>
#include <vector>

namespace zylfuzz
{
inline std::vector<std::string> wordsOf (const std::string& line)
{
    std::istringstream in (line);
    std::vector<std::string> w;
    for (std::string word; in >> word;)
        w.push_back (word);
    return w;
}

inline std::string number (double v)
{
    std::ostringstream s;
    s << v;
    return s.str();
}

/** The reference promises that a report of these views reads as their own `view N` edit forms. */
inline bool takesInletEdits (const std::string& interface)
{
    return interface == "bpf" || interface == "spline" || interface == "multibpf" || interface == "markers";
}
} // namespace zylfuzz
