// Random zylhost scripts: every command with good and bad arguments, huge and non-finite numbers,
// binary bytes, long lines, sendt and editt, use after free and after closeview. Runs zylhost on
// each until the time is up; a crash (a signal), a sanitizer report or a hang (a script over its
// own time) fails, and the script is kept. Exit 0 or 2 is a fine answer to any script. A replay
// script (ReplayScripts.h) is fed to zylhost line by line, its check (ReplayCheck.h) adding lines
// made from what zylhost printed; it is kept and shown as it ran.
//
//   zylfuzz ZYLHOST [--seed S] [--seconds T] [--timeout T] [--dir DIR] [--only N] [--print N]
//
// DIR (zylfuzz-scripts by default) holds the script being run and, in failures/, the ones that
// failed.
// Script N of seed S is always the same script, so a failure is reproduced with --only N (run
// it) or --print N (write it to standard output).
// ZYL_FUZZ_SEED and ZYL_FUZZ_SECONDS in the environment replace the defaults (seed 1, 60 s).
#include "BoxScripts.h"
#include "FuzzRandom.h"
#include "ReplayCheck.h"
#include "ReplayScripts.h"

#include <sys/wait.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using zylfuzz::Random;
using Words = std::vector<std::string>;

// Values at and just past the limits of 16, 32 and 64 bit integers and of double: 1e999 overflows
// to infinity, 4.9e-324 is the smallest positive double. number() draws from these, so a line
// built with it may be refused and end the script; finite() has its own list for that reason.
const Words edgeNumbers = {
    "0", "-0", "1e308", "-1e308", "1e999", "-1e999", "9223372036854775807", "9223372036854775808",
    "-9223372036854775808", "-9223372036854775809", "99999999999999999999999", "1e-320", "4.9e-324",
    "2147483647", "2147483648", "-2147483649", "4294967296", "32767", "32768", "65535", "0x10",
    "0xffffffffffffffff", "1e19", "9e12", "1e13", "-3e9", "3000000000", "1.", ".5", "-0.25", "1e3"};
// Words that look almost like numbers.
const Words nearNumbers = {"nan", "inf", "-inf", ".", "-", "1e", "0x", "1.2.3", "--1", "+5", "0x1g", "1e+"};
// Extreme, but finite once read as a double, 1e-320 included. Coordinates and sizes come from
// here, so that a strange value reaches the code behind the command and is not turned away as
// infinite.
const Words finiteEdges = {"0", "-0", "1e308", "-1e308", "9e12", "1e-320", "-3e9", "32767", "32768",
                           "4096", "-1", "0.5", "1e10", "9223372036854775807"};
const Words dataClasses = {"bpf", "dict", "fmat", "fvec", "graph", "marker", "mat", "multibpf", "scoob", "sequence", "track"};
const Words boxClasses = {"echotest", "zyltest", "zyltest.bpf"};
// Class names for `obj` in badLine. The last one, bpf, is a good class for `new` but not for
// `obj`.
const Words badClasses = {"pcontrol", "clock", "qelem", "patcherview", "jpatcher", "attr_offset",
                          "dictionary", "outlet", "nosuch", "zyl.editor", "bpf"};
const Words mouseKinds = {"down", "drag", "up", "move", "enter", "leave", "dblclick", "dragdelta"};
// Attribute names stand among the messages on purpose: sendMessage looks the chosen word up in the
// attribute lists and then gives it a value made for that attribute.
const Words echoMessages = {"int", "float", "list", "bang", "tick", "stop", "timer", "poke", "later",
                            "error", "warn", "post", "plainpost", "tell", "self", "resolve", "dragdelta",
                            "mmlock", "private", "anything", "count", "gain", "level", "label",
                            "color", "mode", "flavour", "points", "hidden", "patching_rect",
                            "presentation_rect"};
const Words zylMessages = {"hold", "release", "held", "echo", "replace", "level", "tick", "later",
                           "header", "int", "float", "symbol", "zylobject", "list", "anything", "gain",
                           "tint", "shape", "secret", "patching_rect", "presentation_rect"};
// Words with a # are quoted here, since a bare # at the start of a word would begin a comment.
const Words vocabulary = {"a", "b", "z", "e", "x", "bang", "set", "list", "word", "hello",
                          "sweet", "sour", "append", "add", "remove", "replace", "\"#P\"", "\"#B\"", "@gain",
                          "@count", "@tint", "@", "-", "\\", "{}", "$1", ";", ","};

// Used in two ways: attributeName picks from it, and sendMessage searches it to learn whether a
// message is an attribute's name. A new attribute with a special kind of value needs a case in
// attributeValue too.
const Words echoAttributes = {"count", "gain", "level", "label", "color", "mode", "flavour", "points",
                              "hidden", "patching_rect", "presentation_rect"};
const Words zylAttributes = {"gain", "tint", "shape", "secret", "patching_rect", "presentation_rect"};
const Words editorContentMessages = {"set", "replace", "append", "insert", "interfaces", "clear"};
const Words interfaceNames = {"bpf", "wave", "fvec", "multiwave", "score", "markers", "matrix",
                              "sonogram", "spectrogram", "multibpf", "spline", "scatterplot", "current", "clear"};
const Words editorAttributes = {"patching_rect", "orientation", "layout", "bgcolor", "toolbar_visible",
                                "view_track", "view_shape"};

// An object the script has made so far. The name is kept as it is written in the script, quotes
// included, so it can be put into a later line unchanged; the class decides which messages and
// attributes fit.
struct Target {
    std::string name;
    std::string cls;
};

// Writes one script. Most lines are meant to run, since the first line that cannot run ends the
// script; a few are meant to fail, and those end it.
class ScriptWriter {
public:
    // Keeps a reference to the caller's generator, which must outlive the writer.
    explicit ScriptWriter(Random& random) : r(random) {}

    // Meant for one call per writer, as the text and the lists of live objects carry on from where
    // they stand. The count is of calls to line(), not of lines: a bad line may write two.
    std::string write()
    {
        long lines = r.between(5, 120);
        for (long i = 0; i < lines; ++i)
            line();
        return text;
    }

private:
    void emit(const std::string& line) { text += line + "\n"; }

    // --- words ---------------------------------------------------------------------------------

    std::string smallInt() { return std::to_string(r.between(-20, 300)); }
    // Drawn in hundredths: 1234 gives 12.34, written as 12.340000.
    std::string smallFloat() { return std::to_string(r.between(-2000, 30000) / 100.0); }

    // Not every result is a number: one draw in five reaches the fourth case, and a fifth of those
    // take a near number, so about 4 in 100 are words like 1.2.3.
    std::string number()
    {
        switch (r.below(5)) {
        case 0: return smallInt();
        case 1: return smallFloat();
        case 2: return r.pick(edgeNumbers);
        case 3: return r.percent(80) ? std::to_string(r.between(0, 200)) : r.pick(nearNumbers);
        default: return std::to_string(r.between(0, 1));
        }
    }

    // For places where an infinite or unreadable number would end the script. About 15 in 100 are
    // extreme, the rest are everyday values.
    std::string finite()
    {
        if (r.percent(85))
            return r.percent(50) ? smallInt() : smallFloat();
        return r.pick(finiteEdges);
    }

    // Bytes that may stand in a word: anything but NUL, white space, a line end and a quote.
    char wordByte(bool binary)
    {
        // Draws again until the byte may stand in a word. The ranges keep NUL out by starting at 1
        // or 33; with plain characters, 33 to 126, the quote is the one byte that is still turned
        // away.
        for (;;) {
            char c = binary ? static_cast<char>(r.between(1, 255)) : static_cast<char>(r.between(33, 126));
            if (c != '"' && c != ' ' && c != '\t' && c != '\r' && c != '\n')
                return c;
        }
    }

    // Loops on the size reached and not on a count of draws, because a # drawn for the first place
    // is dropped without adding anything. Later in the word a # is kept.
    std::string bytesWord(bool binary, size_t length)
    {
        std::string w;
        while (w.size() < length) {
            char c = wordByte(binary);
            if (w.empty() && c == '#')
                continue;  // that would start a comment
            w += c;
        }
        return w;
    }

    // wordByte gives no quote, so the two added here are the only ones. Spaces are let in, and
    // with zero characters drawn the result is an empty quoted word.
    std::string quoted()
    {
        std::string w = "\"";
        for (long i = r.between(0, 12); i > 0; --i) {
            char c = r.percent(20) ? ' ' : wordByte(r.percent(30));
            w += c;
        }
        return w + "\"";
    }

    // The names of data and objects are mixed in so that messages often refer to things that
    // exist. Before any exist, the fixed words \"a\" and \"e\" are used, which freshName may also
    // hand out later.
    std::string symbol()
    {
        switch (r.below(8)) {
        case 0: return bytesWord(false, static_cast<size_t>(r.between(1, 12)));
        case 1: return bytesWord(true, static_cast<size_t>(r.between(1, 12)));
        case 2: return quoted();
        case 3: return data.empty() ? "a" : r.pick(data);
        case 4: return targets.empty() ? "e" : r.pick(targets).name;
        default: return r.pick(vocabulary);
        }
    }

    std::string atom() { return r.percent(50) ? number() : symbol(); }

    // Each word brings its own space in front, so the result can be put straight after a command;
    // when none is drawn the line stays as it was.
    std::string atoms(long most)
    {
        std::string s;
        for (long i = r.between(0, most); i > 0; --i)
            s += " " + atom();
        return s;
    }

    // Objects, interface names and indices, as the box's content messages take them, and now and
    // then anything.
    std::string contentAtoms()
    {
        // Two cases of five give a data name, nine times in ten when there is data, so most
        // messages have something to show. The indices start at -2, to include some that cannot be
        // right.
        std::string s;
        for (long i = r.between(0, 8); i > 0; --i) {
            switch (r.below(5)) {
            case 0:
            case 1: s += " " + (data.empty() || r.percent(10) ? symbol() : r.pick(data)); break;
            case 2: s += " " + r.pick(interfaceNames); break;
            case 3: s += " " + std::to_string(r.between(-2, 4)); break;
            default: s += " " + atom(); break;
            }
        }
        return s;
    }

    // Mostly one of nine names, so repeats are common, and the callers deal with a name in use:
    // makeObject takes another, while makeData may make new data under an old data name.
    std::string freshName()
    {
        static const Words names = {"a", "b", "c", "e", "z", "y", "\"two words\"", "n1", "n2"};
        if (r.percent(90))
            return r.pick(names);
        return "x" + bytesWord(true, static_cast<size_t>(r.between(1, 6)));
    }

    // --- state ---------------------------------------------------------------------------------

    bool isTarget(const std::string& n) const
    {
        for (auto& t : targets)
            if (t.name == n)
                return true;
        return false;
    }

    // makeObject asks this to keep an object off a data name, and makeData asks it so that a name
    // made twice is listed once.
    bool isData(const std::string& n) const
    {
        for (auto& d : data)
            if (d == n)
                return true;
        return false;
    }

    // With boxOnly, objects of class echoplain are left out. The result is null when nothing fits.
    // It points into targets, so it must not be used after an object has been added or forgotten.
    const Target* anyTarget(bool boxOnly)
    {
        std::vector<const Target*> found;
        for (auto& t : targets)
            if (!boxOnly || t.cls != "echoplain")
                found.push_back(&t);
        return found.empty() ? nullptr : found[r.below(found.size())];
    }

    // Drops the first entry of that name and does nothing when there is none, as when badLine
    // frees \"e\" before any object was made.
    void forget(const std::string& name)
    {
        for (size_t i = 0; i < targets.size(); ++i)
            if (targets[i].name == name) {
                targets.erase(targets.begin() + static_cast<long>(i));
                return;
            }
    }

    // --- lines ---------------------------------------------------------------------------------

    void line()
    {
        // One roll in 1000 is held against rising bounds, so a branch's share is the gap to the
        // bound before it. A branch whose other condition fails passes the roll on: 450 with no
        // box goes past every box branch to editData, or to waitLine when there is no data either.
        // The order of the bounds therefore matters.
        unsigned roll = static_cast<unsigned>(r.below(1000));
        if (roll < 10) {
            // Ten in 1000 is small because this ends the script: about 37 in 100 scripts of 100
            // calls get through without one.
            badLine();
            return;
        }
        if (roll < 16) {
            binaryLine();
            return;
        }
        if (roll < 20) {
            longLine();
            return;
        }
        // Both are drawn before the branch is known. The order and number of draws decide all that
        // follows, so moving a draw gives other scripts for the same seed.
        const Target* box = anyTarget(true);
        const Target* any = anyTarget(false);
        // With no object yet, one is made whatever the roll says. The branches below rely on this
        // when they use any without a test.
        if (!any || roll < 120) {
            makeObject();
            return;
        }
        if (roll < 170) {
            makeData();
            return;
        }
        if (roll < 420) {
            sendMessage(*any, r.percent(20));
            return;
        }
        if (roll < 500 && box) {
            setAttribute(*box);
            return;
        }
        if (roll < 530 && box) {
            emit(std::string(r.percent(50) ? "getattr " : "inspect ") + box->name + " " + attributeName(*box));
            return;
        }
        // Events need the view: after closeview a mouse line cannot run, which badLine uses on
        // purpose. Here the roll passes to a later branch instead.
        if (roll < 620 && box && viewOpen) {
            event(*box);
            return;
        }
        if (roll < 660 && box) {
            emit("rect " + box->name + " " + finite() + " " + finite() + " " + size() + " " + size());
            return;
        }
        if (roll < 690 && !data.empty()) {
            editData(r.percent(30));
            return;
        }
        if (roll < 710 && !data.empty()) {
            emit((r.percent(50) ? "print " : "refs ") + r.pick(data));
            return;
        }
        if (roll < 780) {
            waitLine();
            return;
        }
        if (roll < 810) {
            // A copy, because forget erases the entry that any points at.
            std::string name = any->name;
            emit("free " + name);
            forget(name);
            return;
        }
        if (roll < 830) {
            emit("spy " + any->name);
            return;
        }
        if (roll < 850) {
            emit("save " + any->name);
            return;
        }
        if (roll < 880 && box) {
            emit("pixel " + box->name + (r.percent(80) ? " 0 0" : " 1 2"));
            return;
        }
        if (roll < 895 && box && viewOpen) {
            // Both names are relative, so the pictures land in the work folder, where zylhost is
            // started and which is emptied before the next script.
            emit("png " + box->name + " " + (r.percent(80) ? "p.png" : "\"a picture.png\""));
            return;
        }
        if (roll < 920 && viewOpen) {
            emit(r.percent(50) ? "window " + finite() + " " + finite() : "lockview " + std::to_string(r.between(0, 1)));
            return;
        }
        if (roll < 930) {
            emit("closeview");
            // Nothing sets this back to true, so from here on the script has no more events,
            // pictures or window lines, apart from those a bad or binary line may hold.
            viewOpen = false;
            return;
        }
        if (roll < 960) {
            emit("echo" + atoms(6));
            return;
        }
        // The random bytes hold no line end, so the comment cannot spill into a second line. The
        // other half are empty lines.
        emit(r.percent(50) ? "# a comment " + bytesWord(true, 8) : "");
    }

    // A width or height: positive four times in five, otherwise finite but perhaps 0, -1 or 1e308.
    std::string size()
    {
        if (r.percent(80))
            return std::to_string(r.between(1, 120));
        return r.pick(finiteEdges);
    }

    void makeObject()
    {
        // A taken name is replaced by o and a counter, such as o3. No name from freshName starts
        // with o or d, and the counter only grows, so these names cannot clash.
        std::string name = freshName();
        if (isTarget(name) || isData(name))
            name = "o" + std::to_string(++made);
        // The product's box, made by "box", where this zylhost has it.
        bool editor = r.percent(3);
        std::string cls = editor ? "zyl.editor" : r.percent(85) ? r.pick(boxClasses) : "echoplain";
        std::string line = editor ? "box " + name : "obj " + name + " " + cls;
        if (r.percent(60)) {
            // Decides once for all four numbers: mostly finite ones that let the object be made,
            // otherwise anything number() gives, nan included, which may end the script here.
            bool sizable = r.percent(85);
            line += " " + (sizable ? finite() : number()) + " " + (sizable ? finite() : number()) + " "
                    + (sizable ? size() : number()) + " " + (sizable ? size() : number());
            if (r.percent(30))
                line += " " + number();
        }
        if (r.percent(25)) {
            // The object is not in targets yet, so a temporary entry carries its class to the
            // attribute functions. An echoplain object gets an attribute it lacks here, so such a
            // line ends the script.
            Target t{name, cls};
            std::string attribute = attributeName(t);
            line += " @" + attribute + " " + attributeValue(t, attribute);
        }
        emit(line);
        // Listed even if zylhost refuses the line: a refusal ends the script, so the lines that
        // follow, wrong or not, are not run.
        targets.push_back({name, cls});
    }

    // Steers clear of object names only. Taking a data name again is wanted: it makes a second
    // object under a name that boxes may still be showing.
    void makeData()
    {
        std::string name = freshName();
        if (isTarget(name))
            name = "d" + std::to_string(++made);
        std::string cls = r.pick(dataClasses);
        std::string args;
        // Only some classes are given arguments, each in its own form. The others get none, since
        // an unwanted argument is an error: `bpf 1` is one of badLine's lines.
        if (cls == "fmat" && r.percent(50))
            args = " " + std::to_string(r.between(0, 64));
        else if (cls == "multibpf" && r.percent(60))
            args = " " + std::to_string(r.between(0, 4)) + " " + atoms(8);
        else if (cls == "graph" && r.percent(60))
            args = " " + std::to_string(r.between(0, 5)) + " size " + std::to_string(r.between(0, 40)) + " noise 5"
                   + (r.percent(50) ? " chain" : "") + (r.percent(30) ? " " + atoms(4) : "");
        else if ((cls == "sequence" || cls == "track") && r.percent(50))
            args = " " + r.pick(Words{"fmat", "number", "marker", "scoob"});
        emit("new " + name + " " + cls + args);
        if (!isData(name))
            data.push_back(name);
    }

    // Any class not named here is taken to have the attributes in zylAttributes, which covers both
    // zyltest and zyltest.bpf. A new class with other attributes needs its own case.
    std::string attributeName(const Target& t)
    {
        if (t.cls == "echoplain")
            return "count";  // none: fails
        if (t.cls == "zyl.editor")
            return r.pick(editorAttributes);
        return r.pick(t.cls == "echotest" ? echoAttributes : zylAttributes);
    }

    // A value the attribute takes, mostly; now and then anything.
    std::string attributeValue(const Target&, const std::string& name)
    {
        // May be empty, so an attribute is sometimes set with no value at all.
        if (r.percent(8))
            return atoms(4);
        if (name == "label")
            return symbol();
        if (name == "mode" || name == "shape")
            return std::to_string(r.between(0, 1));
        if (name == "flavour")
            return r.pick(Words{"sweet", "sour", "\"very bitter\""});
        // These take four values. The ones with rect in their name get finite sizes; a colour gets
        // number(), so it may hold an infinite part or a word.
        if (name == "color" || name == "tint" || name == "patching_rect" || name == "presentation_rect") {
            std::string s;
            for (int i = 0; i < 4; ++i)
                s += (i ? " " : "") + (name.find("rect") != std::string::npos ? size() : number());
            return s;
        }
        if (name == "points") {
            std::string s;
            // Starts at 1, so the list of points is not empty.
            for (long i = r.between(1, 10); i > 0; --i)
                s += (s.empty() ? "" : " ") + number();
            return s;
        }
        return number();
    }

    // The name has to be drawn first, as the kind of value depends on it.
    void setAttribute(const Target& t)
    {
        std::string name = attributeName(t);
        emit("attr " + t.name + " " + name + " " + attributeValue(t, name));
    }

    // Picks a message that suits the object's class, then arguments that suit the message.
    // fromScheduler changes only the command, sendt for send; the rest of the line is made the
    // same way.
    void sendMessage(const Target& t, bool fromScheduler)
    {
        std::string head = std::string(fromScheduler ? "sendt " : "send ") + t.name + " ";
        if (t.cls == "echoplain") {
            emit(head + (r.percent(70) ? "bang" : symbol() + atoms(3)));
            return;
        }
        // The other half of the editor's messages go on below, where it is treated as any class
        // but echotest and gets the zylMessages.
        if (t.cls == "zyl.editor" && r.percent(50)) {
            emit(head + r.pick(editorContentMessages) + contentAtoms());
            return;
        }
        bool echo = t.cls == "echotest";
        std::string sel = r.percent(90) ? r.pick(echo ? echoMessages : zylMessages) : symbol();
        // The order of these tests matters. \"level\" is also an attribute, but is caught here
        // first and gets one number or, one time in ten, a word. Messages that take a data name
        // come next, then attributes with a fitting value, and what is left gets up to six words
        // of any kind.
        if (sel == "tick" || sel == "poke" || sel == "timer" || sel == "level" || sel == "int" || sel == "float")
            emit(head + sel + " " + (r.percent(90) ? number() : symbol()));
        else if (sel == "hold" || sel == "zylobject" || sel == "resolve" || sel == "tell" || sel == "symbol")
            emit(head + sel + " " + (data.empty() || r.percent(30) ? symbol() : r.pick(data)) + atoms(2));
        else if (sel == "dragdelta")
            emit(head + sel + " " + std::to_string(r.between(0, 1)));
        else if (std::find(echoAttributes.begin(), echoAttributes.end(), sel) != echoAttributes.end()
                 || std::find(zylAttributes.begin(), zylAttributes.end(), sel) != zylAttributes.end())
            emit(head + sel + " " + attributeValue(t, sel));
        else if (r.percent(10))
            emit(head + number() + atoms(4));  // typed input: a number first
        else
            emit(head + sel + atoms(6));
    }

    void event(const Target& box)
    {
        // Three events in ten carry modifiers, as a decimal number or in hex. A key line leaves
        // this unused and draws its own, since its arguments come in another order.
        std::string mods = r.percent(70) ? "" : " " + (r.percent(50) ? std::to_string(r.between(0, 255)) : "0x12");
        switch (r.below(3)) {
        case 0:
            emit("mouse " + box.name + " " + r.pick(mouseKinds) + " " + finite() + " " + finite() + mods);
            break;
        case 1:
            emit("wheel " + box.name + " " + finite() + " " + finite() + " " + finite() + " " + finite() + mods);
            break;
        default: {
            // Key code, modifiers and character are told apart by place alone, so the character is
            // written only when modifiers are there too. The codes run from -40 to 300 to include
            // negative ones.
            std::string line = "key " + box.name + " " + std::to_string(r.between(-40, 300));
            if (r.percent(60)) {
                line += " " + std::to_string(r.between(0, 15));
                if (r.percent(70)) {
                    // The ways to give one character: as itself, in UTF-8 of one to four bytes,
                    // quoted, or as a code in decimal or hex up to 0x10ffff, the last in Unicode.
                    // The ones to be refused are in badLine's keyChars.
                    static const Words chars = {"a", "0x41", "66", "0x10ffff", "\xc3\xa9", "\xe2\x82\xac",
                                                "\xf0\x9f\x8e\xb5", "0", "0xfffd", "\"x\""};
                    line += " " + r.pick(chars);
                }
            }
            emit(line);
        }
        }
    }

    // There must be data to pick from; line() tests that before the call.
    void editData(bool fromScheduler)
    {
        std::string head = std::string(fromScheduler ? "editt " : "edit ") + r.pick(data) + " ";
        // `changed` may stand alone or with one word more, while `config` gets a value here each
        // time, since without one it is an error.
        if (r.percent(60))
            emit(head + "changed" + (r.percent(70) ? " " + r.pick(Words{"append", "add", "remove", "replace", "x"}) : ""));
        else
            emit(head + "config " + (r.percent(50) ? quoted() : symbol()));
    }

    void waitLine()
    {
        // A wait of a second or more pumps JUCE for a whole second: a few a script at most.
        if (slowWaits < 2 && r.percent(4)) {
            // Counted over the whole script, so at most two of these long waits add to its time,
            // however many wait lines are drawn.
            ++slowWaits;
            emit("wait " + r.pick(Words{"1e13", "9e12", "1e308", "1000", "1e19", "9223372036854775807"}));
            return;
        }
        // Mostly 0 to 5, else up to 40, and one in five with a fraction: 3 becomes 3.5.
        emit("wait " + std::to_string(r.percent(60) ? r.between(0, 5) : r.between(0, 40)) + (r.percent(20) ? ".5" : ""));
    }

    // Lines that cannot run: each ends the script.
    void badLine()
    {
        // Copied out of targets, so the name can still be used after forget has removed the entry.
        // With no object or data the fixed names are used, and the line then fails for want of the
        // object.
        std::string box = targets.empty() ? "e" : r.pick(targets).name;
        std::string thing = data.empty() ? "a" : r.pick(data);
        // None of these is one valid character: two letters, broken UTF-8, a negative number, a
        // code past 0x10ffff and one from the surrogates.
        static const Words keyChars = {"ab", "\xc0\x81", "\xed\xa0\x80", "\xf4\x90\x80\x80", "0x110000",
                                       "0xd800", "-1", "\xff", "\x80"};
        switch (r.below(20)) {
        case 0: emit(bytesWord(true, 6) + atoms(3)); break;
        case 1: emit(r.pick(Words{"new", "box", "obj", "send", "sendt", "attr", "getattr", "inspect", "mouse",
                                  "wheel", "key", "rect", "window", "lockview", "free", "edit", "editt", "print", "refs",
                                  "spy", "wait", "png", "pixel", "save", "cursor"})); break;
        case 2: emit("wait " + r.pick(Words{"-1", "1e999", "abc", "\"5\"", "1 2", "-1e-300"})); break;
        case 3: emit("rect " + box + " 0 0 " + r.pick(nearNumbers) + " 1"); break;
        // The NUL is added as a char of its own. Inside a string literal it would end the literal
        // and the x after it would be lost.
        case 4: emit(std::string("send ") + box + " a" + '\0' + "x"); break;
        case 5: emit("send " + box + " \"unclosed"); break;
        case 6: emit("new " + r.pick(Words{"\"#P\"", "\"\"", "\"#0\""}) + " bpf"); break;
        // The q gives a name that freshName's own list does not have, so that it is the class that
        // is refused and not a name already taken.
        case 7: emit("obj " + freshName() + "q " + r.pick(badClasses)); break;
        case 8: emit("new " + freshName() + "q " + r.pick(Words{"nosuch", "fmat -1", "fmat 99999999", "bpf 1"})); break;
        case 9: emit("attr " + box + " " + r.pick(Words{"count abc", "mode 7", "color", "patching_rect 1 2",
                                                      "flavour salty", "nosuch 1", "gain"})); break;
        case 10: emit("key " + box + " 65 0 " + r.pick(keyChars)); break;
        case 11: emit("send nobody" + atoms(2)); break;
        case 12: emit("png " + box + " " + r.pick(Words{"nofolder/p.png", "\"\""})); break;
        case 13: emit("pixel " + box + " " + r.pick(Words{"-1 0", "99999 0", "1.5 2", "0"})); break;
        case 14: emit("mouse " + box + " " + r.pick(Words{"jump 1 1", "down 1", "down inf 1", "down 1 1 0xffffffffffffffffff"})); break;
        case 15: emit("edit " + thing + " " + r.pick(Words{"nosuch", "config"})); break;
        // The closeview runs; it is the mouse line after it that fails. viewOpen is cleared so
        // that the writer's picture of the script stays right.
        case 16: emit("closeview"); emit("mouse " + box + " down 1 1"); viewOpen = false; break;
        case 17: emit("lockview " + r.pick(Words{"2", "-1", "x"})); break;
        case 18: emit("print " + box); break;
        // Use after free: the first line runs when the object exists, and the second then names
        // one that is gone.
        default: emit("free " + box); emit("send " + box + " bang"); forget(box); break;
        }
    }

    // Any bytes at all, NUL included. Line ends are dropped, which keeps this to one line, perhaps
    // shorter than the count drawn or even empty.
    void binaryLine()
    {
        std::string line;
        for (long i = r.between(1, 200); i > 0; --i) {
            char c = static_cast<char>(r.between(0, 255));
            if (c != '\n')
                line += c;
        }
        if (line.compare(0, 3, "png") == 0)
            line.insert(0, "x");  // never a picture written somewhere else
        emit(line);
    }

    // Long in four ways: one word of up to 300000 characters, a list of very many short items, a
    // long echo of raw bytes, and one number of very many digits.
    void longLine()
    {
        std::string box = targets.empty() ? "e" : r.pick(targets).name;
        switch (r.below(4)) {
        case 0: emit("send " + box + " " + bytesWord(false, static_cast<size_t>(r.between(1000, 300000)))); break;
        case 1: {
            std::string line = "send " + box + " list";
            // Two neighbouring counts, so that both are tried: with the word list itself in front,
            // the message has 32766 or 32767 words.
            for (long i = r.percent(70) ? 32765 : 32766; i > 0; --i)
                line += " 7";
            emit(line);
            break;
        }
        case 2: emit("echo " + bytesWord(true, static_cast<size_t>(r.between(1000, 100000)))); break;
        // From 309 nines on the number is larger than a double can hold; 300 to 308 nines still
        // fit.
        default: emit("send " + box + " list " + std::string(static_cast<size_t>(r.between(300, 3000)), '9')); break;
        }
    }

    Random& r;
    std::string text;
    // The writer's own idea of which objects exist, kept by makeObject and forget without any
    // answer from zylhost. It holds as long as each line so far has run, which is enough since a
    // failed line ends the script.
    std::vector<Target> targets;
    // Names of data made so far, each listed once. Nothing is taken out: `free` is written for
    // objects only.
    std::vector<std::string> data;
    bool viewOpen = true;
    int slowWaits = 0;
    // Shared by the o names and the d names, so the numbers of each may have gaps.
    long made = 0;
};

// Most scripts are centred on the box; the rest drive every command of zylhost. Every fourth is a
// replay script, checked as it runs; the others are what they were before replay scripts came.
struct Script {
    std::string text;
    // Tells main to hold the output against checkBoxScript. True for replay scripts as well.
    bool boxScript = false;
};

// The result depends on the seed, the index and kinds, and kinds is what zylhost answered to the
// probe. A box script is thus reproduced with a zylhost that lists the same views.
Script scriptFor(uint64_t seed, long index, const zylfuzz::ViewKinds& kinds)
{
    // The product wraps round at 64 bits, which does no harm. A plain sum would give seed 1 with
    // index 2 the same start as seed 2 with index 1; the factor keeps such neighbours apart.
    Random r(seed * 0x100000001b3ULL + static_cast<uint64_t>(index));
    // Indices 3, 7, 11 and so on. Of the rest four in five are box scripts, so out of 100 scripts
    // about 25 are replays, 60 box scripts and 15 from ScriptWriter.
    if (index % 4 == 3) {
        Random replay(r.next());
        return {zylfuzz::writeReplayScript(replay), true};
    }
    if (r.percent(80))
        return {zylfuzz::writeBoxScript(r, kinds), true};
    return {ScriptWriter(r).write(), false};
}

// How a run ended. A status of -1 means there was no normal exit: a signal, a hang or a failed
// start. main may still turn a good outcome into a failure and put its own text in errors.
struct Outcome {
    bool failed = false;
    std::string why;
    std::string errors;
    std::string output;
    int status = -1;
};

// Returns no more than the first `most` bytes. A file that cannot be opened gives an empty string,
// as no bytes were counted.
std::string readSome(const fs::path& path, size_t most)
{
    std::ifstream in(path, std::ios::binary);
    std::string s(most, '\0');
    in.read(&s[0], static_cast<std::streamsize>(most));
    s.resize(static_cast<size_t>(in.gcount()));
    return s;
}

// Whether the build asks for a JUCE assertion (a debug build's) to count as a finding.
bool juceAssertionsFail()
{
    const char* fail = std::getenv("ZYL_JUCE_ASSERTIONS_FAIL");
    return fail != nullptr && std::strcmp(fail, "1") == 0;
}

// What zylhost's end and its standard error say.
void judge(Outcome& o, int status)
{
    // Expects o.errors to be filled already, since the last two tests search it. The order gives
    // the strongest reason first: an exit status means something only when no signal ended the
    // process, and the text is searched only when the exit looked fine.
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (WIFSIGNALED(status)) {
        o.failed = true;
        o.why = "killed by signal " + std::to_string(WTERMSIG(status)) + " (a crash)";
    } else if (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 2) {
        o.failed = true;
        o.why = "exit status " + std::to_string(WEXITSTATUS(status));
    } else if (o.errors.find("Sanitizer") != std::string::npos || o.errors.find("runtime error:") != std::string::npos) {
        // The text has to be searched as well as the status, because a sanitizer such as UBSan can
        // report an error and let the program go on to a normal exit.
        o.failed = true;
        o.why = "a sanitizer report";
    } else if (juceAssertionsFail() && o.errors.find("JUCE Assertion failure") != std::string::npos) {
        o.failed = true;
        o.why = "a JUCE assertion";
    }
}

// Runs zylhost on the script in its own folder; its standard output is kept in the outcome.
Outcome run(const std::string& zylhost, const fs::path& folder, double timeoutSeconds)
{
    // Both outputs go to files and not to pipes, so zylhost cannot block on a full pipe while
    // nobody reads. The caller must give absolute paths, since the child changes folder before it
    // opens or starts anything.
    Outcome o;
    fs::path errors = folder / "stderr.txt", output = folder / "stdout.txt";
    pid_t pid = fork();
    if (pid < 0) {
        o.failed = true;
        o.why = "cannot start zylhost";
        return o;
    }
    if (pid == 0) {
        // The child leaves by _exit, not exit, so that it does not write out the parent's buffered
        // output a second time. Its 125 and 126 reach judge as a bad exit status, so a failed
        // start is counted as a failure.
        if (chdir(folder.c_str()) != 0)
            _exit(125);
        int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(125);
        execl(zylhost.c_str(), zylhost.c_str(), "script.zyl", static_cast<char*>(nullptr));
        _exit(126);
    }
    auto start = std::chrono::steady_clock::now();
    int status = 0;
    for (;;) {
        // Asks without waiting, every 5 ms, so the time limit can be tested in between.
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > timeoutSeconds) {
            kill(pid, SIGKILL);
            // Collects the killed child, or it would stay behind as a zombie. A hang returns
            // before the files are read, so its outcome has no error text.
            waitpid(pid, &status, 0);
            o.failed = true;
            o.why = "no answer within " + std::to_string(static_cast<int>(timeoutSeconds)) + " s (a hang)";
            return o;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Read before judge, which searches it. At most 64 KiB of errors and 64 MiB of output are
    // taken.
    o.errors = readSome(errors, 1 << 16);
    o.output = readSome(output, 1 << 26);
    judge(o, status);
    return o;
}

// A replay script, fed to zylhost line by line: at the end of each step the check's lines follow,
// made from what zylhost printed. Every line fed is kept in the transcript, a script that runs the
// same without the check.
Outcome runChecked(const std::string& zylhost, const fs::path& folder, const std::string& script,
                   double timeoutSeconds, zylfuzz::ReplayCheck& check, std::string& transcript)
{
    Outcome o;
    const fs::path errors = folder / "stderr.txt";
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) {
        o.failed = true;
        o.why = "cannot make a pipe to zylhost";
        return o;
    }
    pid_t pid = fork();
    if (pid < 0) {
        o.failed = true;
        o.why = "cannot start zylhost";
        return o;
    }
    if (pid == 0) {
        // A failed chdir gives -1 here, so it leaves by the same test as a failed open.
        int err = chdir(folder.c_str()) == 0 ? open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
        if (err < 0 || dup2(in[0], 0) < 0 || dup2(out[1], 1) < 0 || dup2(err, 2) < 0)
            _exit(125);
        // The copies on 0 and 1 are what zylhost uses. If it also held the writing end of its own
        // input, it would never see that input end.
        close(in[0]);
        close(in[1]);
        close(out[0]);
        close(out[1]);
        execl(zylhost.c_str(), zylhost.c_str(), "-", static_cast<char*>(nullptr));
        _exit(126);
    }
    // The parent drops the child's ends. While it held out[1], reading zylhost's output would not
    // come to an end after zylhost had gone.
    close(in[0]);
    close(out[1]);
    // With a blocking write, both could stand still: this side waiting for room in the input pipe,
    // zylhost waiting for room in the output pipe that is not being read.
    fcntl(in[1], F_SETFL, fcntl(in[1], F_GETFL) | O_NONBLOCK);
    int input = in[1];
    // Sets input to -1 once closed, so it may be called again on any way out, and the loop sees
    // that there is nothing more to feed.
    auto endInput = [&input] {
        if (input >= 0)
            close(input);
        input = -1;
    };

    std::istringstream lines(script);
    // pending is text not yet written to zylhost. mark is the line being waited for, empty when
    // none is, and checked is how far into output the check has already been given.
    std::string pending, output, mark;
    size_t checked = 0;
    // Text to be sent must go through here, or the transcript would no longer be the script that
    // was run.
    auto feed = [&](const std::string& text) {
        pending += text;
        transcript += text;
    };
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        // The script's lines up to the end of a step, then what the check asks for.
        while (mark.empty() && input >= 0 && pending.size() < (1 << 16)) {
            std::string line;
            if (!std::getline(lines, line)) {
                // The input is closed only when all of the text has been written; until then a
                // later turn comes back here.
                if (pending.empty())
                    endInput();
                break;
            }
            feed(line + "\n");
            if (zylfuzz::ReplayCheck::endsStep(line)) {
                const std::string more = check.afterStep();
                feed(more);
                // No lines from the check means there is nothing to wait for, and the next step
                // follows at once.
                mark = more.empty() ? "" : check.mark();
            }
        }
        pollfd fds[2] = {{out[0], POLLIN, 0}, {input, POLLOUT, 0}};
        // The input is watched only when there is something to write. Otherwise its free room
        // would make poll return at once and the loop would spin.
        const nfds_t count = input >= 0 && !pending.empty() ? 2 : 1;
        // Waits at most 50 ms, so the time limit below is still tested when zylhost says nothing.
        // After an interrupted call both revents are still 0 and the turn does nothing.
        if (poll(fds, count, 50) < 0 && errno != EINTR)
            break;
        if (count == 2 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            // May take only a part of the text; what is left stays in pending for the next turn.
            // SIGPIPE is ignored in main, so a zylhost that has ended shows as an error here and
            // does not kill the fuzzer.
            const ssize_t n = write(input, pending.data(), pending.size());
            if (n > 0)
                pending.erase(0, static_cast<size_t>(n));
            else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                pending.clear();  // zylhost stopped reading: it ended the script
                endInput();
            }
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            char buffer[1 << 16];
            const ssize_t n = read(out[0], buffer, sizeof buffer);
            // The end of the output is the normal way out of the loop.
            if (n == 0)
                break;
            // Past 64 MiB the output is still read but no longer kept, so zylhost is not stopped
            // by a full pipe.
            if (n > 0 && output.size() < (1u << 26))
                output.append(buffer, static_cast<size_t>(n));
        }
        // The mark's line ends the output the check waits for.
        const size_t at = mark.empty() ? std::string::npos : output.find(mark + "\n", checked);
        // The mark must fill a whole line: the search text ends with the line end, and here the
        // start is tested, so the mark at the end of a longer line does not count.
        if (at != std::string::npos && (at == 0 || output[at - 1] == '\n')) {
            const size_t end = at + mark.size() + 1;
            // The check gets just the new part, mark line included. With checked at 100 and a mark
            // of 12 characters found at 250, end is 263 and bytes 100 to 262 are passed on.
            const std::string more = check.onOutput(output.substr(checked, end - checked));
            checked = end;
            mark.clear();
            if (!check.problem().empty()) {
                // After a mismatch the rest of the script is of no use. Closing the input lets
                // zylhost end by itself, and the loop goes on until its output ends.
                pending.clear();
                endInput();
            } else if (!more.empty()) {
                feed(more);
                // The check may want several exchanges in one step; the script goes on only after
                // one that asks for nothing more.
                mark = check.mark();
            }
        }
        // The limit is for the whole script with all its checks, not for one step.
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > timeoutSeconds) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            endInput();
            close(out[0]);
            o.failed = true;
            o.why = "no answer within " + std::to_string(static_cast<int>(timeoutSeconds)) + " s (a hang)";
            return o;
        }
    }
    // Before waitpid, because a zylhost still reading its input would otherwise not end and the
    // wait would not return.
    endInput();
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    o.errors = readSome(errors, 1 << 16);
    o.output = output;
    judge(o, status);
    return o;
}

// The interfaces a view of each data kind offers, as this zylhost's box lists them.
zylfuzz::ViewKinds probeViewKinds(const std::string& zylhost, const fs::path& work, double timeout)
{
    // Uses the same work folder as the scripts and empties it first. A failed probe is reported
    // but does not stop the run.
    fs::remove_all(work);
    fs::create_directories(work);
    // The stream is a temporary, closed at the end of this statement, so the script is fully
    // written before zylhost starts.
    std::ofstream(work / "script.zyl", std::ios::binary) << zylfuzz::ViewKinds::probeScript();
    const Outcome o = run(zylhost, work, timeout);
    // Stricter than judge: status 2 is a fine answer to a random script, but the probe has to run
    // to its end.
    if (o.failed || o.status != 0)
        std::fprintf(stderr, "zylfuzz: the probe of the views failed (%s): each kind is shown with its default view\n%s\n",
                     o.failed ? o.why.c_str() : "exit status", o.errors.substr(0, 2000).c_str());
    zylfuzz::ViewKinds kinds;
    kinds.read(o.output);
    return kinds;
}

// Refuses a missing or empty text, anything after the digits, as in 12x, and negative numbers, and
// ends the program with 2. Since no negative gets through, main can use -1 for an option not
// given.
long numberOption(const char* text, const char* what)
{
    char* end = nullptr;
    long v = std::strtol(text ? text : "", &end, 10);
    if (!text || !*text || *end || v < 0) {
        std::fprintf(stderr, "zylfuzz: %s takes a whole number, not '%s'\n", what, text ? text : "");
        std::exit(2);
    }
    return v;
}

int usage()
{
    std::fprintf(stderr, "usage: zylfuzz ZYLHOST [--seed S] [--seconds T] [--timeout T] [--dir DIR] [--only N] [--print N]\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    // Made absolute because zylhost is started from inside the work folder, where a relative path
    // would lead elsewhere.
    std::string zylhost = fs::absolute(argv[1]).string();
    // The environment is read before the options, so --seed and --seconds win over it.
    uint64_t seed = static_cast<uint64_t>(std::getenv("ZYL_FUZZ_SEED") ? numberOption(std::getenv("ZYL_FUZZ_SEED"), "ZYL_FUZZ_SEED") : 1);
    double seconds = std::getenv("ZYL_FUZZ_SECONDS") ? numberOption(std::getenv("ZYL_FUZZ_SECONDS"), "ZYL_FUZZ_SECONDS") : 60;
    double timeout = 30;
    fs::path dir = "zylfuzz-scripts";
    long only = -1, print = -1;
    // Two at a time, as each option takes a value. An option at the very end has a null value,
    // which numberOption turns away.
    for (int i = 2; i < argc; i += 2) {
        std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--seed")
            seed = static_cast<uint64_t>(numberOption(value, "--seed"));
        else if (arg == "--seconds")
            seconds = numberOption(value, "--seconds");
        else if (arg == "--timeout")
            timeout = numberOption(value, "--timeout");
        else if (arg == "--dir")
            dir = value ? value : "";
        else if (arg == "--only")
            only = numberOption(value, "--only");
        else if (arg == "--print")
            print = numberOption(value, "--print");
        else
            return usage();
    }
    // work is emptied before each script and removed at the end; failures is only added to, so
    // kept scripts outlast a run.
    fs::path work = fs::absolute(dir) / "work", kept = fs::absolute(dir) / "failures";
    std::error_code made;
    fs::create_directories(kept, made);
    if (made) {
        std::fprintf(stderr, "zylfuzz: cannot make %s: %s\n", kept.c_str(), made.message().c_str());
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);  // a replay script's zylhost may end before all its lines are fed
    // Comes before --print because scriptFor needs the kinds to write the same box script that a
    // run would use.
    const zylfuzz::ViewKinds kinds = probeViewKinds(zylhost, work, timeout);
    if (print >= 0) {
        // The script as generated, without the lines a replay check would add. Written by length,
        // since a script may hold NUL bytes.
        const std::string script = scriptFor(seed, print, kinds).text;
        std::fwrite(script.data(), 1, script.size(), stdout);
        return 0;
    }
    if (only < 0)
        std::printf("zylfuzz: views by data kind: %s\n", kinds.describe().c_str());

    // Started after the probe, whose time is therefore not taken from the seconds asked for.
    auto start = std::chrono::steady_clock::now();
    long ran = 0, failures = 0;
    for (long index = only >= 0 ? only : 0;; ++index) {
        // With --only the loop runs that one index and the clock plays no part. Otherwise the time
        // is looked at between scripts, so the last one may run past it, by up to its own time
        // limit.
        if (only >= 0 ? index > only : std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds)
            break;
        const Script script = scriptFor(seed, index, kinds);
        // A fresh folder each time, so files left by one script cannot change what the next one
        // does.
        fs::remove_all(work);
        fs::create_directories(work);
        std::ofstream(work / "script.zyl", std::ios::binary) << script.text;
        // A replay script is kept and shown as it ran, with the lines of its check.
        zylfuzz::ReplayCheck check(script.text);
        // runChecked fills this line by line, so it has to start empty for a replay script; for
        // the others it is the whole script from the start.
        std::string transcript = check.isReplayScript() ? "" : script.text;
        Outcome o = check.isReplayScript() ? runChecked(zylhost, work, script.text, timeout, check, transcript)
                                           : run(zylhost, work, timeout);
        ++ran;
        bool showScript = false;
        // Tested only when zylhost itself ended well, so a crash keeps its own reason and error
        // text.
        if (!o.failed && !check.problem().empty()) {
            o.failed = true;
            o.why = "replaying box A's edit reports into box B gave B other data";
            o.errors = check.problem();
            showScript = true;
        }
        // Status 2 means the script was cut short, so its output is not held to what a full run
        // must show.
        if (!o.failed && script.boxScript && o.status == 0) {
            const std::string broken = zylfuzz::checkBoxScript(o.output);
            if (!broken.empty()) {
                o.failed = true;
                o.why = "what every box script keeps broke";
                o.errors = broken;
                showScript = true;
            }
        }
        if (!o.failed)
            continue;
        ++failures;
        // Seed and index make the name, such as seed1-7.zyl, so the same failure found again
        // replaces its file.
        fs::path keep = kept / ("seed" + std::to_string(seed) + "-" + std::to_string(index) + ".zyl");
        std::ofstream(keep, std::ios::binary) << transcript;
        std::printf("FAIL script %ld of seed %llu: %s\n  kept as %s\n  again: zylfuzz %s --seed %llu --only %ld\n%s\n",
                    index, static_cast<unsigned long long>(seed), o.why.c_str(), keep.c_str(), zylhost.c_str(),
                    static_cast<unsigned long long>(seed), index, o.errors.substr(0, 4000).c_str());
        if (showScript) {
            // The script that shows it, each line cut short: the data lines run long.
            std::istringstream lines(transcript);
            // The file holds the full lines; here at most 160 characters of each are shown.
            for (std::string line; std::getline(lines, line);)
                std::printf("  | %s\n", line.substr(0, 160).c_str());
        }
        // Shows the failure at once, even when the output goes to a file and the run is stopped
        // before its end.
        std::fflush(stdout);
    }
    fs::remove_all(work);
    std::printf("zylfuzz: %ld scripts of seed %llu, %ld failed\n", ran, static_cast<unsigned long long>(seed), failures);
    // 1 says that a script failed; 2 is kept for wrong arguments or a folder that cannot be made.
    return failures ? 1 : 0;
}
