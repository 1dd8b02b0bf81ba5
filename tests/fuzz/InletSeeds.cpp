// The inlet fuzzer's seed corpus, from zylhost scripts and tables of cases: in each, what reaches a
// zyl.editor box (its messages, its attributes, the time that passes, the changes of its data
// objects, the mouse, wheel and key events of the patcher view, names bound again and the box freed
// and made anew) becomes one run of the fuzzer's input.
//
//   inlet_fuzz_seeds OUTDIR FILE...
#include "InletInput.h"
#include "ScriptLine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>

namespace
{
using namespace inletfuzz;

// Callers turn the -1 into a fallback: event() takes the first mouse kind, and atom() keeps the
// word as text.
int indexOf (const std::vector<std::string>& list, const std::string& s)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == s)
            return (int) i;
    return -1;
}

/** The run's object of the class, or its first. */
int objectOfClass (const std::string& cls)
{
    // A script may use a class the run has no object of; index 0 then stands in, so the step is
    // kept and its index stays valid.
    for (size_t i = 0; i < objects().size(); ++i)
        if (cls == objects()[i].cls)
            return (int) i;
    return 0;
}

// Feeds on script lines in order and collects the steps they amount to. A command counts only if
// its box or object was introduced by an earlier line, so order matters. A step holds no box name:
// all boxes of a script merge into the one box of the run. Use a new converter for each script, as
// the names and steps it has gathered stay with it.
class Converter
{
public:
    // Lines that do not split, and commands or forms not listed here, are passed over without a
    // message, so a script may contain more than a run can express.
    void line (const std::string& text)
    {
        std::vector<zylhost::Word> w;
        std::string error;
        if (! zylhost::splitLine (text, w, error) || w.empty())
            return;
        const std::string& c = w[0].text;
        if (c == "new" && w.size() >= 3)
            made (w[1].text, w[2].text);
        else if ((c == "mouse" || c == "wheel" || c == "key") && w.size() >= 3 && boxes.count (w[1].text))
            event (c, w);
        else if (c == "free" && w.size() == 2 && boxes.count (w[1].text))
        {
            Step s;
            s.kind = Step::freeBox;
            steps.push_back (s);
        }
        else if (c == "box" && w.size() >= 2)
            box (w);
        else if ((c == "send" || c == "sendt") && w.size() >= 3 && boxes.count (w[1].text))
            send (w, c == "sendt");
        else if (c == "attr" && w.size() >= 3 && boxes.count (w[1].text))
            steps.push_back (step (Step::setAttribute, w[2].text, w, 3));
        else if (c == "wait" && w.size() == 2)
        {
            Step s;
            s.kind = Step::wait;
            // 1020 is 255 * 4, the longest wait one byte can hold. A word that is not a number
            // gives 0.
            s.ms = std::min (1020.0, std::max (0.0, std::atof (w[1].text.c_str())));
            steps.push_back (s);
        }
        else if ((c == "png" || c == "pixel") && w.size() >= 2 && boxes.count (w[1].text))
        {
            // Either command becomes a plain paint; its file name or pixel position is dropped.
            Step s;
            s.kind = Step::paint;
            steps.push_back (s);
        }
        else if ((c == "edit" || c == "editt") && w.size() >= 3 && dataObjects.count (w[1].text))
        {
            Step s = step (Step::changeObject, w[2].text, w, 3);
            // The condition above has found the name, so this lookup does not add an entry.
            s.object = dataObjects[w[1].text];
            s.fromScheduler = c == "editt";
            steps.push_back (s);
        }
    }

    std::vector<Step> steps;

private:
    /** A name bound again is the run's object of its class bound anew. */
    void made (const std::string& name, const std::string& cls)
    {
        // Looked up before the assignment below, which would make every name seem known. The first
        // "new" of a name gives no step because the run makes its objects itself.
        const bool again = dataObjects.count (name) != 0;
        dataObjects[name] = objectOfClass (cls);
        if (! again)
            return;
        Step s;
        s.kind = Step::rebind;
        s.object = dataObjects[name];
        steps.push_back (s);
    }

    static double number (const zylhost::Word& w)
    {
        return std::strtod (w.text.c_str(), nullptr);
    }

    // Base 0 accepts hexadecimal and octal as well: "0x10" is 16 and "010" is 8.
    static long integer (const zylhost::Word& w)
    {
        return std::strtol (w.text.c_str(), nullptr, 0);
    }

    /** The first character of a key's CHAR word: a number, or one UTF-8 character. */
    static long character (const std::string& text)
    {
        // Unsigned bytes are needed for the comparisons below, since a plain char may be negative
        // from 0x80 up.
        const auto* b = reinterpret_cast<const unsigned char*> (text.c_str());
        if (text.empty() || (b[0] >= '0' && b[0] <= '9'))
            return std::strtol (text.c_str(), nullptr, 0);
        // The lead byte tells how many continuation bytes follow. For "é", the bytes 0xc3 0xa9,
        // that is 1: the lead keeps 3, the next adds 0x29, and 3 << 6 | 0x29 is 0xe9.
        const int extra = b[0] >= 0xf0 ? 3 : b[0] >= 0xe0 ? 2 : b[0] >= 0xc0 ? 1 : 0;
        long c = b[0] & (0x7f >> extra);
        // The size check stops at the end of a sequence that is cut short.
        for (int i = 1; i <= extra && i < (int) text.size(); ++i)
            c = c << 6 | (b[i] & 0x3f);
        return c;
    }

    // Needs at least three words, which line() has checked. A mouse or wheel line with too few
    // words for its position adds no step; modifiers and the character may be missing and are then
    // 0.
    void event (const std::string& command, const std::vector<zylhost::Word>& w)
    {
        Step s;
        auto at = [&] (size_t i) -> const zylhost::Word* { return i < w.size() ? &w[i] : nullptr; };
        if (command == "mouse" && w.size() >= 5)
        {
            s.kind = Step::mouse;
            // An unknown kind of mouse event becomes index 0, "down".
            s.code = std::max (0, indexOf (mouseKinds(), w[2].text));
            s.x = number (w[3]);
            s.y = number (w[4]);
            s.modifiers = at (5) ? integer (w[5]) : 0;
        }
        else if (command == "wheel" && w.size() >= 6)
        {
            s.kind = Step::wheel;
            s.x = number (w[2]);
            s.y = number (w[3]);
            s.dx = number (w[4]);
            s.dy = number (w[5]);
            s.modifiers = at (6) ? integer (w[6]) : 0;
        }
        else if (command == "key")
        {
            s.kind = Step::key;
            s.code = integer (w[2]);
            s.modifiers = at (3) ? integer (w[3]) : 0;
            s.character = at (4) ? character (w[4].text) : 0;
        }
        else
            return;
        steps.push_back (s);
    }

    void box (const std::vector<zylhost::Word>& w)
    {
        boxes.insert (w[1].text);
        // The saved attributes, as the patch gives them to the new box.
        for (size_t i = 2; i < w.size(); ++i)
        {
            if (w[i].quoted || w[i].text.size() < 2 || w[i].text[0] != '@')
                continue;
            // An attribute's values run up to the next unquoted word that starts with "@"; a
            // quoted "@" word is a value. In "box b 0 0 160 100 @bgcolor 1 0 0 @tabs_size 20" the
            // first group is words 6 to 9.
            size_t end = i + 1;
            while (end < w.size() && (w[end].quoted || w[end].text[0] != '@'))
                ++end;
            std::vector<zylhost::Word> group (w.begin() + (long) i, w.begin() + (long) end);
            steps.push_back (step (Step::setAttribute, w[i].text.substr (1), group, 1));
            // The loop's own increment then lands on the next "@" word.
            i = end - 1;
        }
    }

    // A leading symbol is the message name, and the words after it are the atoms. Without one the
    // message is named by its content, and the first value counts as an atom too: "send b 5" is
    // int, "send b 0.5" float, "send b 1 2 3" list.
    void send (const std::vector<zylhost::Word>& w, bool fromScheduler)
    {
        const t_atom first = zylhost::typedAtom (w[2]);
        Step s;
        if (first.a_type == A_SYM)
            s = step (Step::send, w[2].text, w, 3);
        else
            s = step (Step::send, w.size() > 3 ? "list" : first.a_type == A_LONG ? "int" : "float", w, 2);
        s.fromScheduler = fromScheduler;
        steps.push_back (s);
    }

    // from is the first word that is an atom; words beyond maxAtoms are dropped, the same limit
    // writeAtoms() has.
    Step step (Step::Kind kind, const std::string& selector, const std::vector<zylhost::Word>& w, size_t from)
    {
        Step s;
        s.kind = kind;
        s.selector = selector;
        for (size_t i = from; i < w.size() && s.atoms.size() < maxAtoms; ++i)
            s.atoms.push_back (atom (w[i]));
        return s;
    }

    // The order of the tests decides: numbers first, then names bound by "new", so that an object
    // name which is also a listed word stays a reference. What is left is kept as text, which
    // write() cuts to 63 bytes.
    Atom atom (const zylhost::Word& word)
    {
        const t_atom t = zylhost::typedAtom (word);
        Atom a;
        if (t.a_type == A_LONG)
        {
            a.integer = t.a_w.w_long;
            // 127 fits the one-byte form; 128 takes eight bytes.
            a.kind = a.integer >= -128 && a.integer <= 127 ? Atom::smallInt : Atom::wideInt;
        }
        else if (t.a_type == A_FLOAT)
        {
            a.kind = Atom::wideFloat;
            a.real = t.a_w.w_float;
        }
        else if (dataObjects.count (word.text))
        {
            a.kind = Atom::objectName;
            a.integer = dataObjects[word.text];
        }
        else if (const int i = indexOf (words(), word.text); i >= 0)
        {
            a.kind = Atom::word;
            a.integer = i;
        }
        else
        {
            a.kind = Atom::text;
            a.symbol = word.text;
        }
        return a;
    }

    std::set<std::string> boxes;
    // From a script's object name to the index in objects() of the object that stands for it.
    std::map<std::string, int> dataObjects;
};
} // namespace

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: inlet_fuzz_seeds OUTDIR FILE...\n";
        return 2;
    }
    const std::string folder = argv[1];
    int written = 0;
    for (int i = 2; i < argc; ++i)
    {
        const std::string path = argv[i];
        // In a .cases table only lines starting with "> " hold script text, and the two characters
        // are removed before conversion.
        const bool table = path.size() > 6 && path.compare (path.size() - 6, 6, ".cases") == 0;
        std::ifstream in (path);
        // A new converter for each file keeps one script's names and steps out of the next.
        Converter converter;
        std::string text;
        while (std::getline (in, text))
        {
            if (table && text.compare (0, 2, "> ") != 0)
                continue;
            converter.line (table ? text.substr (2) : text);
        }
        // One run of at most the fuzzer's steps each; a long script gives several.
        for (size_t from = 0; from < converter.steps.size(); from += maxSteps)
        {
            // 150 steps give runs of 64, 64 and 22, with the suffixes .0, .1 and .2. A file that
            // yields no steps gives no run.
            const size_t to = std::min (converter.steps.size(), from + maxSteps);
            const std::vector<Step> run (converter.steps.begin() + (long) from, converter.steps.begin() + (long) to);
            const std::vector<uint8_t> bytes = write (run);
            // Without a slash, find_last_of() gives npos, and adding 1 wraps it to 0, so the whole
            // path is the name.
            const std::string name = path.substr (path.find_last_of ('/') + 1) + "." + std::to_string (from / maxSteps);
            // Binary mode keeps a byte equal to a newline from being translated on platforms that
            // do so.
            std::ofstream out (folder + "/" + name, std::ios::binary);
            out.write (reinterpret_cast<const char*> (bytes.data()), (std::streamsize) bytes.size());
            ++written;
        }
    }
    std::cout << "inlet_fuzz_seeds: " << written << " runs\n";
    return 0;
}
