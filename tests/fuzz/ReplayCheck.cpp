#include "ReplayCheck.h"
#include "ScriptWords.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace zylfuzz
{
namespace
{
using Words = std::vector<std::string>;

/** An outlet line's atoms as zylhost prints them: a symbol with a space in double quotes, an empty
    symbol as nothing between two spaces. */
Words atomsOf (const std::string& text)
{
    Words w;
    for (size_t at = 0; at <= text.size();)
    {
        size_t end = text.find (' ', at);
        if (at < text.size() && text[at] == '"')
        {
            const size_t close = text.find ('"', at + 1);
            end = close == std::string::npos ? std::string::npos : text.find (' ', close);
        }
        if (end == std::string::npos)
            end = text.size();
        w.push_back (text.substr (at, end - at));
        at = end + 1;
    }
    return w;
}

bool isNumber (const std::string& word, double& v)
{
    char* end = nullptr;
    v = std::strtod (word.c_str(), &end);
    return ! word.empty() && *end == '\0';
}

/** Printed to six significant digits, two numbers may differ by one unit in the sixth; and a
    function's value where a point was added, read off its line at the reported time, by that
    rounding of the time times the line's slope (at most 4 in the scripts' functions). */
bool sameWord (const std::string& a, const std::string& b)
{
    double x = 0.0, y = 0.0;
    if (a == b)
        return true;
    if (! isNumber (a, x) || ! isNumber (b, y) || ! std::isfinite (x) || ! std::isfinite (y))
        return false;
    return std::abs (x - y) <= 1.0001e-5 * std::max (std::abs (x), std::abs (y)) + 5e-3;
}

bool sameLine (const std::string& a, const std::string& b)
{
    const Words x = wordsOf (a), y = wordsOf (b);
    if (x.size() != y.size())
        return false;
    for (size_t i = 0; i < x.size(); ++i)
        if (! sameWord (x[i], y[i]))
            return false;
    return true;
}

/** A report's atoms as script words that type as the report's atoms did; empty when one cannot be
    typed. A label is a symbol, quoted so that a number's text stays a text. */
std::string typed (const Words& atoms)
{
    std::string line;
    const bool labels = atoms.size() > 2 && atoms[1] == "set" && atoms[2] == "label";
    for (size_t i = 0; i < atoms.size(); ++i)
    {
        std::string w = atoms[i];
        const bool label = labels && i > 3 && (i - 3) % 2 == 0;
        if (label && (w.empty() || w[0] != '"'))
        {
            if (w.find ('"') != std::string::npos)
                return {};
            w = "\"" + w + "\"";
        }
        else if (! label)
        {
            if (w == "inf")
                w = "1e999";
            else if (w == "-inf")
                w = "-1e999";
            else if (w == "nan" || w == "-nan" || w.empty() || w[0] == '"')
                return {};
        }
        line += (line.empty() ? "" : " ") + w;
    }
    return line;
}
} // namespace

ReplayCheck::ReplayCheck (const std::string& script)
{
    const Words w = wordsOf (script.substr (0, script.find ('\n')));
    if (w.size() < 6 || w[0] != "#" || w[1] != "zylfuzz" || w[2] != "replay" || w.size() % 2 != 0)
        return;
    boxA = w[3];
    boxB = w[4];
    views = std::atoi (w[5].c_str());
    for (size_t i = 6; i + 1 < w.size(); i += 2)
        twins.emplace_back (w[i], w[i + 1]);
}

std::string ReplayCheck::afterStep()
{
    ++step;
    phase = Phase::replaying;
    if (! apart.empty() || ! broken.empty())
        return {};
    std::string lines;
    for (int k = 0; k < views; ++k)
            lines += "send " + boxA + " getview " + std::to_string (k) + " interface\n";
    waitedMark = "zylfuzz sync " + std::to_string (step);
    return lines + "echo " + waitedMark + "\n";
}

std::string ReplayCheck::onOutput (const std::string& output)
{
    switch (phase)
    {
        case Phase::replaying: return replay (output);
        case Phase::comparing: compare (output); break;
        case Phase::idle: break;
    }
    phase = Phase::idle;
    return {};
}

std::string ReplayCheck::replay (const std::string& output)
{
    // The step's edit reports and changes of interface, in order, and the interfaces of the views at
    // its end. B follows A's changes of interface; it was set up as A was.
    const std::string head = "out " + boxA + " ";
    std::string feed;
    replayed.clear();
    std::istringstream lines (output);
    for (std::string line; std::getline (lines, line);)
    {
        if (line.compare (0, head.size(), head) != 0)
            continue;
        const Words w = wordsOf (line);
        if (w.size() == 6 && w[2] == "view" && w[4] == "interface")
        {
            const bool known = interfaces.count (w[3]) != 0;
            if (known && interfaces[w[3]] != w[5])
                feed += "send " + boxB + " view " + w[3] + " interface " + w[5] + "\n";
            interfaces[w[3]] = w[5];
            continue;
        }
        if (! (w.size() >= 5 && w[2] == "view" && (w[4] == "set" || w[4] == "add" || w[4] == "delete")))
            continue;
        const std::string report = line.substr (head.size());
        Words atoms = atomsOf (report);
        const std::string interface = interfaces.count (atoms[1]) ? interfaces[atoms[1]] : "none";
        if (! takesInletEdits (interface))
        {
            apart = "view " + atoms[1] + " (" + interface + ") takes no edits through the inlet: " + report;
            return {};
        }
        atoms.erase (atoms.begin());
        const std::string words = typed (atoms);
        if (words.empty())
        {
            apart = "a report no script can type: " + report;
            return {};
        }
        const std::string sent = "send " + boxB + " view " + words;
        feed += sent + "\n";
        replayed += "\n    " + sent.substr (0, 200);
    }
    for (const auto& [object, twin] : twins)
        feed += "print " + object + "\nprint " + twin + "\n";
    phase = Phase::comparing;
    waitedMark = "zylfuzz compared " + std::to_string (step);
    return feed + "echo " + waitedMark + "\n";
}

void ReplayCheck::compare (const std::string& output)
{
    std::map<std::string, Words> printed;
    std::istringstream lines (output);
    for (std::string line; std::getline (lines, line);)
    {
        const Words w = wordsOf (line);
        if (w.size() >= 2 && w[0] == "data")
            printed[w[1]].push_back (line.substr (6 + w[1].size()));
    }
    for (const auto& [object, twin] : twins)
    {
        const Words& a = printed[object];
        const Words& b = printed[twin];
        size_t i = 0;
        while (i < a.size() && i < b.size() && sameLine (a[i], b[i]))
            ++i;
        if (i == a.size() && i == b.size())
            continue;
        // A view that takes no edits through the inlet may write without a report (a table's rows
        // inserted from its toolbar): what changed with nothing to replay is its, and out of reach.
        const auto other = std::find_if (interfaces.begin(), interfaces.end(), [] (const auto& v) { return ! takesInletEdits (v.second); });
        if (replayed.empty() && other != interfaces.end())
        {
            apart = object + " changed with no report, beside view " + other->first + " (" + other->second
                    + "), which takes no edits through the inlet";
            return;
        }
        broken = "after step " + std::to_string (step - 1) + ", box " + boxB + " given box " + boxA
                 + "'s edit reports holds other data than " + boxA + ": " + object + " and its twin " + twin
                 + " differ\n  replayed in this step:" + (replayed.empty() ? std::string (" nothing") : replayed)
                 + "\n  " + object + ": " + (i < a.size() ? a[i].substr (0, 200) : "(no more lines)") + "\n  " + twin
                 + ": " + (i < b.size() ? b[i].substr (0, 200) : "(no more lines)") + "\n";
        return;
    }
}
} // namespace zylfuzz
