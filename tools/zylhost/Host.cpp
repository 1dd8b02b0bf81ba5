/*
 * Runs the commands of a script against a simulated Max host and prints what comes of them, line
 * by line. runCommand looks up a line's first word in the table, checks the number of words, calls
 * the handler and, if it succeeded, lets runDue work off queued calls and repaints. Boxes and
 * externals live in targets, zyl data objects in data; both are reached by name under namesMutex,
 * and creationOrder gives the order for painting and, reversed, for freeing. Console, outlet and
 * notification lines arrive through callbacks that the constructor registers. shutdown frees the
 * named objects, then quits the host.
 */
#include "Host.h"

#include "maxhost.h"
#include "qor.h"
#include "zyl_script.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace zylhost {

namespace {
std::string joinWords(const std::vector<Word>& a, size_t from)
{
    std::string s;
    for (size_t i = from; i < a.size(); ++i) {
        if (i > from)
            s += ' ';
        s += a[i].text;
    }
    return s;
}

// Reads count consecutive words into out. A missing word or one that is no number gives false, and
// by then the entries before it are already written.
bool numbers(const std::vector<Word>& a, size_t from, size_t count, double* out)
{
    for (size_t i = 0; i < count; ++i)
        if (from + i >= a.size() || !parseNumber(a[from + i], out[i]))
            return false;
    return true;
}

// A name or selector in an output line, in double quotes when it holds a space (as symbols print).
std::string word(const std::string& text)
{
    return text.find(' ') == std::string::npos ? text : "\"" + text + "\"";
}

// A Unicode scalar value: a code point that is no surrogate.
bool isScalarValue(long code)
{
    return code >= 0 && code <= 0x10ffff && !(code >= 0xd800 && code <= 0xdfff);
}

// The code point of a text that holds exactly one well-formed UTF-8 character (shortest form,
// no surrogate, at most U+10FFFF).
bool singleCharacter(const std::string& text, long& code)
{
    if (text.empty())
        return false;
    // Plain char may be signed; without the cast a lead byte such as 0xC3 would be negative and
    // pass for ASCII.
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    // The lead byte's top bits give the length: 0 for one byte, 110 for two, 1110 for three, 11110
    // for four. Anything else, such as a continuation byte, gives 0 and is refused.
    size_t length = byte(0) < 0x80 ? 1 : (byte(0) >> 5) == 0x6 ? 2 : (byte(0) >> 4) == 0xe ? 3 : (byte(0) >> 3) == 0x1e ? 4 : 0;
    if (length == 0 || text.size() != length)
        return false;
    // Strips the length bits from the lead byte; each later byte adds six bits. For C3 A9: 0xC3 &
    // 0x1F = 3, then 3 << 6 | 0x29 = 0xE9, the code point of é.
    code = length == 1 ? byte(0) : byte(0) & (0x7f >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80)
            return false;
        code = (code << 6) | (byte(i) & 0x3f);
    }
    // The least code point that needs each length, indexed by length. C0 80 decodes to 0, which is
    // below 0x80, so that overlong form is refused.
    static const long shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    return code >= shortest[length] && isScalarValue(code);
}

// Keeps one console post on one output line.
std::string oneLine(const char* text)
{
    std::string s;
    // Null counts as an empty text. A newline becomes a backslash and an n, and carriage returns
    // are dropped.
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == '\n')
            s += "\\n";
        else if (*p != '\r')
            s += *p;
    }
    return s;
}
}  // namespace

// The callbacks are static functions that get this back as their context pointer, so the Host must
// stay at the same address until the destructor unregisters them.
Host::Host(std::string scriptFolder) : folder(std::move(scriptFolder))
{
    maxhost_set_console_sink(&Host::onConsole, this);
    maxhost_set_outlet_sink(&Host::onOutlet, this);
    maxhost_set_notify_spy(&Host::onNotify, this);
    maxhost_set_object_namer(&Host::nameObject, this);
    maxhost_add_pointer_atom_type(QOR_ATOM_OBJECT);
    maxhost_add_pointer_atom_type(QOR_ATOM_POINTER);
}

// Takes back the four callbacks so that none reaches a Host that is gone. Objects are not freed
// here; that is the work of shutdown, which must come first if their last lines are to be printed.
Host::~Host()
{
    maxhost_set_console_sink(nullptr, nullptr);
    maxhost_set_outlet_sink(nullptr, nullptr);
    maxhost_set_notify_spy(nullptr, nullptr);
    maxhost_set_object_namer(nullptr, nullptr);
}

void Host::printLine(const std::string& line)
{
    // Held for the whole line, so that lines from different threads do not mix. Flushing at once
    // lets the output so far survive a crash in an object.
    std::lock_guard<std::mutex> lock(outputMutex);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Finds the name for an object by searching targets for its address; failing that, asks a zyl
// object for its bound name. Null and unnamed objects give a dash, which the output lines show as
// their source.
std::string Host::sourceName(const void* object) const
{
    if (!object)
        return "-";
    {
        std::lock_guard<std::recursive_mutex> lock(namesMutex);
        for (auto& t : targets)
            if (t.second == object)
                return t.first;
    }
    if (zyl_script_is_zyl_object(const_cast<void*>(object)))
        if (const char* n = zyl_script_name_of(static_cast<t_object*>(const_cast<void*>(object))))
            return n;
    return "-";
}

// Gives the text shown for an object: its name in angle brackets, a question mark there for a zyl
// object without one, or null for another unnamed object. The pointer refers to a string kept per
// thread, so it holds until the next call on that thread.
const char* Host::nameObject(void* ctx, void* object)
{
    thread_local std::string text;
    auto* host = static_cast<Host*>(ctx);
    if (zyl_script_is_zyl_object(object)) {
        const char* n = zyl_script_name_of(static_cast<t_object*>(object));
        text = std::string("<") + (n ? n : "?") + ">";
        return text.c_str();
    }
    std::string n = host->sourceName(object);
    if (n == "-")
        return nullptr;
    text = "<" + n + ">";
    return text.c_str();
}

std::string Host::atomsText(long argc, const t_atom* argv) const
{
    char* t = maxhost_atoms_text(argc, argv);
    std::string s = t ? t : "";
    sysmem_freeptr(t);
    return s;
}

void Host::onConsole(void* ctx, t_object* source, int kind, const char* text)
{
    auto* host = static_cast<Host*>(ctx);
    const char* kindWord = kind == MAXHOST_ERROR ? "error" : kind == MAXHOST_WARN ? "warn" : "post";
    host->printLine(std::string(kindWord) + " " + word(host->sourceName(source)) + " " + oneLine(text));
}

// Prints the selector and its atoms, for example out b list 1 2. The unnamed long is left out of
// the line, and a null selector gives an empty word.
void Host::onOutlet(void* ctx, t_object* owner, long, t_symbol* s, long argc, const t_atom* argv)
{
    auto* host = static_cast<Host*>(ctx);
    std::string line = "out " + word(host->sourceName(owner)) + " " + word(s ? s->s_name : "");
    if (argc > 0)
        line += " " + host->atomsText(argc, argv);
    host->printLine(line);
}

void Host::onNotify(void* ctx, t_object* sender, t_symbol* msg, void* data)
{
    auto* host = static_cast<Host*>(ctx);
    {
        std::lock_guard<std::recursive_mutex> lock(host->namesMutex);
        // Notifications are printed just for objects picked with the spy command; the rest are
        // dropped here.
        if (!host->spied.count(sender))
            return;
    }
    std::string line = "notify " + word(host->sourceName(sender)) + " " + word(msg ? msg->s_name : "");
    // data is an untyped pointer, so its kind is found out first: a symbol is printed as such, an
    // attribute by the name it returns, and any other object through an object atom.
    if (data) {
        t_atom a;
        if (maxhost_is_symbol(data))
            atom_setsym(&a, static_cast<t_symbol*>(data));
        else if (object_classname(data) == gensym("attr_offset"))
            atom_setsym(&a, static_cast<t_symbol*>(object_method(data, gensym("getname"))));
        else
            atom_setobj(&a, data);
        line += " " + host->atomsText(1, &a);
    }
    host->printLine(line);
}

bool Host::checkName(const Word& name, std::string& error) const
{
    if (name.text.empty()) {
        error = "a name cannot be empty";
        return false;
    }
    // Max keeps words that begin with '#' for itself (#P the patcher, #B the box, #0 to #9).
    if (name.text[0] == '#') {
        error = "name '" + name.text + "' is reserved by the platform";
        return false;
    }
    std::lock_guard<std::recursive_mutex> lock(namesMutex);
    // Boxes, externals and data objects share one set of names, so one word never stands for two
    // things.
    if (targets.count(name.text) || data.count(name.text)) {
        error = "name '" + name.text + "' is already in use";
        return false;
    }
    return true;
}

t_object* Host::findTarget(const Word& name, std::string& error) const
{
    std::lock_guard<std::recursive_mutex> lock(namesMutex);
    auto it = targets.find(name.text);
    if (it == targets.end()) {
        error = "unknown box or object '" + name.text + "'";
        return nullptr;
    }
    return it->second;
}

t_object* Host::findBox(const Word& name, std::string& error) const
{
    t_object* x = findTarget(name, error);
    if (x && !maxhost_is_box(x)) {
        error = "'" + name.text + "' is not a box";
        return nullptr;
    }
    return x;
}

// For commands that act as the user's pointer or keyboard, which need an open view as well as a
// box.
t_object* Host::findViewBox(const Word& name, std::string& error) const
{
    t_object* box = findBox(name, error);
    if (box && !maxhost_patcher_view()) {
        error = "the patcher view is closed";
        return nullptr;
    }
    return box;
}

const Host::DataObject* Host::findData(const Word& name, std::string& error) const
{
    std::lock_guard<std::recursive_mutex> lock(namesMutex);
    auto it = data.find(name.text);
    // The object is tested along with the name, since an entry can outlast its object. The pointer
    // returned leads into the table and is used after the lock is released, so the entry must stay
    // in place meanwhile.
    if (it == data.end() || !zyl_script_is_zyl_object(it->second.object)) {
        error = "unknown data object '" + name.text + "'";
        return nullptr;
    }
    return &it->second;
}

std::vector<t_atom> Host::atoms(const Args& a, size_t from) const
{
    std::vector<t_atom> out;
    for (size_t i = from; i < a.size(); ++i)
        out.push_back(typedAtom(a[i]));
    return out;
}

// Alternates between queued calls and repaints until a round has neither, since each can give rise
// to the other. It follows each successful command and each step of wait, so a script sees the
// results of a line before the next one runs.
void Host::runDue()
{
    // Bounded: a paint that asks for another paint must not hang the host.
    for (int round = 0; round < 100; ++round) {
        long ran = maxhost_drain();
        // Copied under the lock, in creation order, so that painting, which may call back into
        // this class, runs without it.
        std::vector<t_object*> boxes;
        {
            std::lock_guard<std::recursive_mutex> lock(namesMutex);
            for (auto& name : creationOrder) {
                auto it = targets.find(name);
                if (it != targets.end() && maxhost_is_box(it->second))
                    boxes.push_back(it->second);
            }
        }
        bool painted = false;
        for (t_object* b : boxes)
            if (maxhost_box_redraw_requested(b, 1) && maxhost_patcher_view()) {
                maxhost_box_paint(b);
                painted = true;
            }
        if (!ran && !painted)
            return;
    }
}

// The commands a script can run: each word with its usage, the words a line of it holds (its own word
// included; no upper bound where it takes a list) and its handler. A line whose count does not fit,
// or whose handler finds the arguments do not fit, fails with the usage.
const std::vector<Host::Command>& Host::commands()
{
    static const std::vector<Command> table = {
        {"new", "new NAME CLASS [ARGS...]", 3, anyCount, &Host::cmdNew},
        {"box", "box NAME [X Y W H [P]] [@ATTR VALUES...]...", 2, anyCount, &Host::cmdBox},
        {"obj", "obj NAME CLASS [ARGS...]", 3, anyCount, &Host::cmdObj},
        {"send", "send BOX SEL [ATOMS...]", 3, anyCount, &Host::cmdSend},
        {"sendt", "sendt BOX SEL [ATOMS...]", 3, anyCount, &Host::cmdSendt},
        {"attr", "attr BOX NAME [VALUES...]", 3, anyCount, &Host::cmdAttr},
        {"getattr", "getattr BOX NAME", 3, 3, &Host::cmdGetattr},
        {"inspect", "inspect BOX NAME", 3, 3, &Host::cmdInspect},
        {"mouse", "mouse BOX down|drag|up|move|enter|leave|dblclick|dragdelta X Y [MODS]", 5, 6, &Host::cmdMouse},
        {"wheel", "wheel BOX X Y DX DY [MODS]", 6, 7, &Host::cmdWheel},
        {"key", "key BOX CODE [MODS [CHAR]]", 3, 5, &Host::cmdKey},
        {"rect", "rect BOX X Y W H", 6, 6, &Host::cmdRect},
        {"window", "window W H", 3, 3, &Host::cmdWindow},
        {"lockview", "lockview 0|1", 2, 2, &Host::cmdLockview},
        {"cursor", "cursor", 1, 1, &Host::cmdCursor},
        {"closeview", "closeview", 1, 1, &Host::cmdCloseview},
        {"free", "free BOX", 2, 2, &Host::cmdFree},
        {"edit", "edit NAME OP [ARGS...]", 3, anyCount, &Host::cmdEdit},
        {"editt", "editt NAME OP [ARGS...]", 3, anyCount, &Host::cmdEditt},
        {"print", "print NAME", 2, 2, &Host::cmdPrint},
        {"refs", "refs NAME", 2, 2, &Host::cmdRefs},
        {"spy", "spy BOX", 2, 2, &Host::cmdSpy},
        {"wait", "wait MS", 2, 2, &Host::cmdWait},
        {"png", "png BOX FILE", 3, 3, &Host::cmdPng},
        {"pixel", "pixel BOX X Y", 4, 4, &Host::cmdPixel},
        {"save", "save BOX", 2, 2, &Host::cmdSave},
        {"echo", "echo TEXT...", 1, anyCount, &Host::cmdEcho},
    };
    return table;
}

bool Host::runCommand(const std::vector<Word>& words, std::string& error)
{
    if (words.empty())
        return true;
    // Max passes a message's atom count as a short.
    if (words.size() > 32767) {
        error = "too many words on one line (at most 32767)";
        return false;
    }
    const auto& table = commands();
    const auto command = std::find_if(table.begin(), table.end(),
                                      [&](const Command& c) { return words[0].text == c.word; });
    if (command == table.end()) {
        error = "unknown command '" + words[0].text + "'";
        return false;
    }
    const bool fits = words.size() >= command->minWords && words.size() <= command->maxWords;
    // A handler runs once the count fits, so it may read its words up to minWords without testing;
    // it tests the size for the optional ones.
    const Outcome outcome = fits ? (this->*command->run)(words, error) : Outcome::usage;
    if (outcome == Outcome::usage)
        error = std::string("usage: ") + command->usage;
    if (outcome != Outcome::done)
        return false;
    runDue();
    return true;
}

Host::Outcome Host::cmdNew(const Args& a, std::string& error)
{
    // A data object's name may be bound again; the object it named loses the name's reference.
    bool rebind;
    {
        std::lock_guard<std::recursive_mutex> lock(namesMutex);
        rebind = data.count(a[1].text) > 0;
    }
    if (!rebind && !checkName(a[1], error))
        return Outcome::failed;
    const ZylScriptOps* ops = zyl_script_find_class(a[2].text.c_str());
    if (!ops) {
        error = "no class " + a[2].text;
        return Outcome::failed;
    }
    std::vector<t_atom> args = atoms(a, 3);
    std::string why;
    t_object* x = ops->create(static_cast<long>(args.size()), args.data(), why);
    if (!x) {
        error = "cannot make " + a[2].text + ": " + why;
        return Outcome::failed;
    }
    // sourceName does not search data; it gets the name of a data object from zyl, so the name has
    // to be bound there as well as stored below.
    zyl_script_bind_name(x, gensym(a[1].text.c_str()));
    std::lock_guard<std::recursive_mutex> lock(namesMutex);
    data[a[1].text] = {x, ops};
    return Outcome::done;
}

namespace {
// A lone @ and a quoted word such as "@x" are ordinary arguments, so a value can begin with @ if
// it is quoted.
bool isAttrWord(const Word& w)
{
    return !w.quoted && w.text.size() > 1 && w.text[0] == '@';
}

// The arguments before the first @NAME, and the @NAME VALUES... groups as a dictionary.
t_dictionary* splitBoxArgs(const std::vector<Word>& a, size_t from, std::vector<t_atom>& args)
{
    // For box b 10 20 @p 1 2 @q, reading from word 2, args gets 10 and 20, and the dictionary gets
    // p with 1 2 and q with no values.
    size_t i = from;
    for (; i < a.size() && !isAttrWord(a[i]); ++i)
        args.push_back(typedAtom(a[i]));
    // Passes to the caller, which frees it; makeNamed does so whether or not the object was made.
    t_dictionary* attrs = dictionary_new();
    while (i < a.size()) {
        t_symbol* name = gensym(a[i].text.c_str() + 1);
        std::vector<t_atom> values;
        for (++i; i < a.size() && !isAttrWord(a[i]); ++i)
            values.push_back(typedAtom(a[i]));
        dictionary_appendatoms(attrs, name, static_cast<long>(values.size()), values.data());
    }
    return attrs;
}
}  // namespace

Host::Outcome Host::cmdBox(const Args& a, std::string& error)
{
    if (!checkName(a[1], error))
        return Outcome::failed;
    t_symbol* cls = gensym("zyl.editor");
    if (!class_findbyname(gensym("box"), cls)) {
        error = "this zylhost has no zyl.editor class";
        return Outcome::failed;
    }
    return makeNamed(a, 2, cls, "the box could not be made", error) ? Outcome::done : Outcome::failed;
}

Host::Outcome Host::cmdObj(const Args& a, std::string& error)
{
    if (!checkName(a[1], error))
        return Outcome::failed;
    t_symbol* cls = gensym(a[2].text.c_str());
    if (!maxhost_external_class(cls)) {
        error = "unknown class '" + a[2].text + "'";
        return Outcome::failed;
    }
    return makeNamed(a, 3, cls, "the object could not be made", error) ? Outcome::done : Outcome::failed;
}

// Expects the name to have been checked by the caller. The object enters targets after it is made,
// so sourceName cannot find it there while it is being constructed.
bool Host::makeNamed(const Args& a, size_t firstArg, t_symbol* cls, const char* failure, std::string& error)
{
    std::vector<t_atom> args;
    t_dictionary* attrs = splitBoxArgs(a, firstArg, args);
    t_object* x = maxhost_new_object(cls, static_cast<long>(args.size()), args.data(), attrs);
    object_free(attrs);
    if (!x) {
        error = failure;
        return false;
    }
    std::lock_guard<std::recursive_mutex> lock(namesMutex);
    targets[a[1].text] = x;
    creationOrder.push_back(a[1].text);
    return true;
}

Host::Outcome Host::cmdSend(const Args& a, std::string& error)
{
    return send(a, false, error);
}

Host::Outcome Host::cmdSendt(const Args& a, std::string& error)
{
    return send(a, true, error);
}

Host::Outcome Host::send(const Args& a, bool fromScheduler, std::string& error)
{
    t_object* x = findTarget(a[1], error);
    if (!x)
        return Outcome::failed;
    // The type of the third word decides: send b foo 1 goes out as foo with 1, send b 5 6 as list
    // with 5 6, and send b 5 as int with 5. In the last two the number itself is kept as an
    // argument.
    t_atom first = typedAtom(a[2]);
    t_symbol* selector;
    std::vector<t_atom> args;
    if (first.a_type == A_SYM) {
        selector = first.a_w.w_sym;
        args = atoms(a, 3);
    } else {
        // A number first: "int" or "float" alone, a list with more.
        args = atoms(a, 2);
        selector = args.size() > 1 ? gensym("list") : gensym(first.a_type == A_LONG ? "int" : "float");
    }
    // The copies captured here keep the atoms alive for the call; mutable is needed because
    // typedmess takes them as non-const. The cast to short cannot overflow, as runCommand limits a
    // line to 32767 words.
    auto deliver = [=]() mutable { typedmess(x, selector, static_cast<short>(args.size()), args.data()); };
    if (fromScheduler)
        scheduler.run(deliver);
    else
        deliver();
    return Outcome::done;
}

Host::Outcome Host::cmdAttr(const Args& a, std::string& error)
{
    t_object* x = findTarget(a[1], error);
    if (!x)
        return Outcome::failed;
    t_symbol* name = gensym(a[2].text.c_str());
    if (!object_attr_get(x, name)) {
        error = "'" + a[1].text + "' has no attribute '" + a[2].text + "'";
        return Outcome::failed;
    }
    std::vector<t_atom> values = atoms(a, 3);
    if (!inspectorOffers(x, name, values, error))
        return Outcome::failed;
    if (object_attr_setvalueof(x, name, static_cast<long>(values.size()), values.data()) != MAX_ERR_NONE) {
        error = "'" + a[1].text + "' refused the value of attribute '" + a[2].text + "'";
        return Outcome::failed;
    }
    return Outcome::done;
}

// The inspector offers an enumerated attribute's items only: an index of one for "enumindex", one
// of them for "enum".
bool Host::inspectorOffers(t_object* x, t_symbol* name, const std::vector<t_atom>& values, std::string& error) const
{
    // Reads an attribute of the attribute, such as its style. The values are copied before the
    // buffer is freed; a failed read gives an empty vector.
    auto attrAttr = [&](const char* which) {
        long ac = 0;
        t_atom* av = nullptr;
        std::vector<t_atom> out;
        if (object_attr_attr_getvalueof(x, name, gensym(which), &ac, &av) == MAX_ERR_NONE)
            out.assign(av, av + ac);
        sysmem_freeptr(av);
        return out;
    };
    std::vector<t_atom> style = attrAttr("style");
    t_symbol* kind = style.empty() ? nullptr : atom_getsym(style.data());
    // Other attributes pass, and the object itself judges the value when cmdAttr sets it.
    if (kind != gensym("enumindex") && kind != gensym("enum"))
        return true;
    std::vector<t_atom> items = attrAttr("enumvals");
    std::string choices = atomsText(static_cast<long>(items.size()), items.data());
    if (kind == gensym("enumindex")) {
        // Exactly one value, typed as an integer, is accepted: with three items 0, 1 and 2 pass,
        // while 3, -1 and a float are refused.
        const t_atom* v = values.empty() ? nullptr : values.data();
        if (values.size() == 1 && v->a_type == A_LONG && v->a_w.w_long >= 0
            && v->a_w.w_long < static_cast<t_atom_long>(items.size()))
            return true;
        error = "attribute '" + std::string(name->s_name) + "' of '" + sourceName(x) + "' takes an index from 0 to "
                + std::to_string(static_cast<long>(items.size()) - 1) + " (" + choices + ")";
        return false;
    }
    // Both sides are compared as printed, so an item matches the typed word whatever atom types
    // the two have.
    if (values.size() == 1)
        for (const t_atom& item : items)
            if (atomsText(1, &item) == atomsText(1, values.data()))
                return true;
    error = "attribute '" + std::string(name->s_name) + "' of '" + sourceName(x) + "' takes one of: " + choices;
    return false;
}

Host::Outcome Host::cmdGetattr(const Args& a, std::string& error)
{
    t_object* x = findTarget(a[1], error);
    if (!x)
        return Outcome::failed;
    long ac = 0;
    t_atom* av = nullptr;
    if (object_attr_getvalueof(x, gensym(a[2].text.c_str()), &ac, &av) != MAX_ERR_NONE) {
        sysmem_freeptr(av);
        error = "'" + a[1].text + "' has no readable attribute '" + a[2].text + "'";
        return Outcome::failed;
    }
    std::string line = "attr " + word(a[1].text) + " " + word(a[2].text);
    if (ac > 0)
        line += " " + atomsText(ac, av);
    sysmem_freeptr(av);
    printLine(line);
    return Outcome::done;
}

// What the inspector shows of an attribute besides its value: whether it is enabled, and its choices.
Host::Outcome Host::cmdInspect(const Args& a, std::string& error)
{
    t_object* x = findTarget(a[1], error);
    if (!x)
        return Outcome::failed;
    t_symbol* name = gensym(a[2].text.c_str());
    if (!object_attr_get(x, name)) {
        error = "'" + a[1].text + "' has no attribute '" + a[2].text + "'";
        return Outcome::failed;
    }
    std::string line = "inspect " + word(a[1].text) + " " + word(a[2].text)
                       + (object_attr_getdisabled(x, name) ? " disabled" : " enabled");
    long ac = 0;
    t_atom* av = nullptr;
    if (object_attr_attr_getvalueof(x, name, gensym("enumvals"), &ac, &av) == MAX_ERR_NONE && ac > 0)
        line += " " + atomsText(ac, av);
    sysmem_freeptr(av);
    printLine(line);
    return Outcome::done;
}

Host::Outcome Host::cmdMouse(const Args& a, std::string& error)
{
    double xy[2];
    long mods = 0;
    // Arguments are read before the box is looked up, so a malformed number gives the usage even
    // when the name is unknown. Without MODS the modifiers are 0.
    if (!numbers(a, 3, 2, xy) || (a.size() == 6 && !parseLong(a[5], mods)))
        return Outcome::usage;
    t_object* box = findViewBox(a[1], error);
    if (!box)
        return Outcome::failed;
    // The action word is not tested earlier: when maxhost_box_mouse turns the event down, the
    // usage is shown.
    if (maxhost_box_mouse(box, a[2].text.c_str(), xy[0], xy[1], mods) != MAX_ERR_NONE)
        return Outcome::usage;
    return Outcome::done;
}

Host::Outcome Host::cmdWheel(const Args& a, std::string& error)
{
    double v[4];
    long mods = 0;
    if (!numbers(a, 2, 4, v) || (a.size() == 7 && !parseLong(a[6], mods)))
        return Outcome::usage;
    t_object* box = findViewBox(a[1], error);
    if (!box)
        return Outcome::failed;
    maxhost_box_wheel(box, v[0], v[1], v[2], v[3], mods);
    return Outcome::done;
}

Host::Outcome Host::cmdKey(const Args& a, std::string& error)
{
    long code = 0, mods = 0, character = 0;
    if (!parseLong(a[2], code) || (a.size() >= 4 && !parseLong(a[3], mods)))
        return Outcome::usage;
    // CHAR may be a code point or the character itself: 233 and é both give 233. A word that
    // parses as a number is taken as a code point, and surrogates are refused in either form.
    if (a.size() == 5 && !(parseLong(a[4], character) ? isScalarValue(character) : singleCharacter(a[4].text, character)))
        return Outcome::usage;
    t_object* box = findViewBox(a[1], error);
    if (!box)
        return Outcome::failed;
    maxhost_box_key(box, code, mods, character);
    return Outcome::done;
}

Host::Outcome Host::cmdRect(const Args& a, std::string& error)
{
    double v[4];
    if (!numbers(a, 2, 4, v))
        return Outcome::usage;
    t_object* box = findBox(a[1], error);
    if (!box)
        return Outcome::failed;
    t_rect r{v[0], v[1], v[2], v[3]};
    jbox_set_patching_rect(box, &r);
    return Outcome::done;
}

Host::Outcome Host::cmdWindow(const Args& a, std::string& error)
{
    double v[2];
    if (!numbers(a, 1, 2, v))
        return Outcome::usage;
    t_object* view = maxhost_patcher_view();
    if (!view) {
        error = "the patcher view is closed";
        return Outcome::failed;
    }
    // The window command changes the size alone, so the view's present corner is read back and
    // passed on; if the rect cannot be read, the corner becomes (0, 0).
    long ac = 0;
    t_atom* av = nullptr;
    object_attr_getvalueof(view, gensym("rect"), &ac, &av);
    double x = ac >= 2 ? atom_getfloat(av) : 0, y = ac >= 2 ? atom_getfloat(av + 1) : 0;
    sysmem_freeptr(av);
    maxhost_view_set_rect(x, y, v[0], v[1]);
    return Outcome::done;
}

Host::Outcome Host::cmdCursor(const Args&, std::string& error)
{
    // The names of t_jmouse_cursortype, in its order.
    static const char* const shapes[] = {
        "none", "arrow", "wait", "ibeam", "crosshair", "copying", "pointinghand", "dragginghand",
        "resize_leftright", "resize_updown", "resize_fourway", "resize_topedge", "resize_bottomedge",
        "resize_leftedge", "resize_rightedge", "resize_topleftcorner", "resize_toprightcorner",
        "resize_bottomleftcorner", "resize_bottomrightcorner"};
    if (!maxhost_patcher_view()) {
        error = "the patcher view is closed";
        return Outcome::failed;
    }
    const long shape = maxhost_view_cursor();
    if (maxhost_view_pointer_hidden())
        printLine("cursor hidden");
    else
        printLine(std::string("cursor ") + (shape >= 0 && shape < long(std::size(shapes)) ? shapes[shape] : "arrow"));
    return Outcome::done;
}

Host::Outcome Host::cmdCloseview(const Args&, std::string&)
{
    maxhost_view_close();
    return Outcome::done;
}

Host::Outcome Host::cmdEcho(const Args& a, std::string&)
{
    printLine(joinWords(a, 1));
    return Outcome::done;
}

Host::Outcome Host::cmdLockview(const Args& a, std::string& error)
{
    long on = 0;
    if (!parseLong(a[1], on) || (on != 0 && on != 1))
        return Outcome::usage;
    if (!maxhost_patcher_view()) {
        error = "the patcher view is closed";
        return Outcome::failed;
    }
    maxhost_view_set_locked(on);
    return Outcome::done;
}

Host::Outcome Host::cmdFree(const Args& a, std::string& error)
{
    t_object* x = findTarget(a[1], error);
    if (!x)
        return Outcome::failed;
    maxhost_free_object(x);  // still named and spied, so that its last notifications show
    std::lock_guard<std::recursive_mutex> lock(namesMutex);
    spied.erase(x);  // a later object may be made at the same address
    targets.erase(a[1].text);
    creationOrder.erase(std::remove(creationOrder.begin(), creationOrder.end(), a[1].text), creationOrder.end());
    return Outcome::done;
}

Host::Outcome Host::cmdEdit(const Args& a, std::string& error)
{
    return edit(a, false, error);
}

Host::Outcome Host::cmdEditt(const Args& a, std::string& error)
{
    return edit(a, true, error);
}

Host::Outcome Host::edit(const Args& a, bool fromScheduler, std::string& error)
{
    const DataObject* d = findData(a[1], error);
    if (!d)
        return Outcome::failed;
    std::vector<t_atom> args = atoms(a, 3);
    std::string op = a[2].text, why;
    bool ok = false;
    // Captures by reference, unlike the message in send, so scheduler.run must not return before
    // the edit has finished: ok and why are read straight after it.
    auto run = [&] { ok = d->ops->edit(d->object, op.c_str(), static_cast<long>(args.size()), args.data(), why); };
    if (fromScheduler)
        scheduler.run(run);
    else
        run();
    if (!ok)
        error = "cannot " + op + " " + a[1].text + ": " + why;
    return ok ? Outcome::done : Outcome::failed;
}

Host::Outcome Host::cmdPrint(const Args& a, std::string& error)
{
    const DataObject* d = findData(a[1], error);
    if (!d)
        return Outcome::failed;
    for (const std::string& line : d->ops->print(d->object))
        printLine("data " + word(a[1].text) + " " + line);
    return Outcome::done;
}

Host::Outcome Host::cmdRefs(const Args& a, std::string& error)
{
    const DataObject* d = findData(a[1], error);
    if (!d)
        return Outcome::failed;
    printLine("refs " + word(a[1].text) + " " + std::to_string(zyl_script_refcount(d->object)));
    return Outcome::done;
}

// Looks in targets alone, so data objects cannot be spied on. Spying is by address, and cmdFree
// ends it.
Host::Outcome Host::cmdSpy(const Args& a, std::string& error)
{
    t_object* x = findTarget(a[1], error);
    if (!x)
        return Outcome::failed;
    std::lock_guard<std::recursive_mutex> lock(namesMutex);
    spied.insert(x);
    return Outcome::done;
}

Host::Outcome Host::cmdWait(const Args& a, std::string&)
{
    double ms = 0;
    if (!parseNumber(a[1], ms) || ms < 0)
        return Outcome::usage;
    // JUCE's timers run in real time, for as long as the wait but at most a second; the virtual
    // clock keeps pace with that real time, so that clocks and JUCE's timers take turns.
    constexpr double maxRealMs = 1000;
    // For wait 5000, real is 1000: after 250 real milliseconds part is 0.25 and the virtual clock
    // is sent to start + 1250. wait 0 makes part 1 at once, giving one step and no dispatching.
    const double start = maxhost_now(), real = std::min(ms, maxRealMs);
    const auto began = std::chrono::steady_clock::now();
    long firings = 100000;  // for the whole wait: a clock that keeps re-arming itself goes on later
    for (;;) {
        double elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
        double part = real > 0 ? std::min(1.0, elapsed / real) : 1.0;
        // The last step goes to start + ms itself, so rounding in the product cannot leave the
        // target short.
        firings -= maxhost_advance_to(part < 1 ? start + ms * part : start + ms, firings);
        runDue();
        if (part >= 1)
            return Outcome::done;
        // Between 1 and 10 ms, rounded up: at least 1 so that the message loop gets a turn, at
        // most 10 so that the virtual clock is brought up to date often.
        int slice = static_cast<int>(std::clamp(std::ceil(real - elapsed), 1.0, 10.0));
        juce::MessageManager::getInstance()->runDispatchLoopUntil(slice);
    }
}

Host::Outcome Host::cmdPng(const Args& a, std::string& error)
{
    t_object* box = findBox(a[1], error);
    if (!box)
        return Outcome::failed;
    if (!maxhost_patcher_view()) {
        error = "the patcher view is closed";
        return Outcome::failed;
    }
    if (!maxhost_box_fits_picture(box)) {
        error = "'" + a[1].text + "' is too large to paint (at most 32767 pixels a side and 16777216 in all)";
        return Outcome::failed;
    }
    // Paints afresh, so the file shows the present state and not the last repaint.
    if (!maxhost_box_paint(box)) {
        error = "'" + a[1].text + "' cannot be painted";
        return Outcome::failed;
    }
    std::string path = a[2].text;
    if (path.empty() || path[0] != '/')
        path = folder + "/" + path;
    if (cairo_surface_write_to_png(maxhost_box_picture(box), path.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + path;
        return Outcome::failed;
    }
    return Outcome::done;
}

Host::Outcome Host::cmdPixel(const Args& a, std::string& error)
{
    long x = 0, y = 0;
    if (!parseLong(a[2], x) || !parseLong(a[3], y))
        return Outcome::usage;
    t_object* box = findBox(a[1], error);
    if (!box)
        return Outcome::failed;
    // Reads the last painted picture without painting again; since runDue repaints boxes that ask
    // for it after each successful command, that is normally up to date.
    cairo_surface_t* picture = maxhost_box_picture(box);
    if (!picture) {
        error = "'" + a[1].text + "' has not been painted";
        return Outcome::failed;
    }
    int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    if (x < 0 || y < 0 || x >= w || y >= h) {
        error = "the point is outside the picture (" + std::to_string(w) + " x " + std::to_string(h) + ")";
        return Outcome::failed;
    }
    // Needed before reading the pixels directly, so that pending drawing has reached them.
    cairo_surface_flush(picture);
    const unsigned char* row = cairo_image_surface_get_data(picture) + y * cairo_image_surface_get_stride(picture);
    // An ARGB32 pixel is one 32-bit word in the machine's byte order, so shifting finds alpha in
    // the top byte on any machine.
    uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    unsigned alpha = (p >> 24) & 0xff;
    // Cairo stores colours multiplied by alpha; this divides it out again, with rounding. For v =
    // 64 and alpha = 128: (64 * 255 + 64) / 128 = 128. Alpha 0 gives 0, which avoids dividing by
    // zero.
    auto channel = [alpha](uint32_t v) {
        v &= 0xff;
        return alpha ? std::min(255u, (v * 255 + alpha / 2) / alpha) : 0u;
    };
    printLine("pixel " + word(a[1].text) + " " + std::to_string(x) + " " + std::to_string(y) + " "
              + std::to_string(channel(p >> 16)) + " " + std::to_string(channel(p >> 8)) + " "
              + std::to_string(channel(p)) + " " + std::to_string(alpha));
    return Outcome::done;
}

Host::Outcome Host::cmdSave(const Args& a, std::string& error)
{
    t_object* x = findTarget(a[1], error);
    if (!x)
        return Outcome::failed;
    t_dictionary* d = maxhost_saved_attributes(x);
    std::string line = "saved " + word(a[1].text);
    long n = 0;
    t_symbol** keys = nullptr;
    // With no dictionary, or no keys, the line ends after the name. The atoms read in the loop
    // stay the dictionary's own and are not freed, so the dictionary is freed after them.
    if (d && dictionary_getkeys(d, &n, &keys) == MAX_ERR_NONE) {
        for (long i = 0; i < n; ++i) {
            long ac = 0;
            t_atom* av = nullptr;
            dictionary_getatoms(d, keys[i], &ac, &av);
            line += std::string(" @") + keys[i]->s_name;
            if (ac > 0)
                line += " " + atomsText(ac, av);
        }
        dictionary_freekeys(d, n, keys);
    }
    if (d)
        object_free(d);
    printLine(line);
    return Outcome::done;
}

// Frees the named boxes and externals, last made first, then quits the host. The entries in data
// are left as they are.
void Host::shutdown()
{
    std::vector<std::string> order;
    {
        std::lock_guard<std::recursive_mutex> lock(namesMutex);
        // Copied so that the list can be walked without holding the lock while objects are freed.
        order = creationOrder;
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        t_object* x = nullptr;
        {
            std::lock_guard<std::recursive_mutex> lock(namesMutex);
            auto found = targets.find(*it);
            if (found != targets.end())
                x = found->second;
        }
        // The name is removed after the object is freed, as in cmdFree, so its last lines still
        // carry it.
        if (x)
            maxhost_free_object(x);
        {
            std::lock_guard<std::recursive_mutex> lock(namesMutex);
            targets.erase(*it);
        }
        // Work queued by the object's end runs before the next object is freed.
        maxhost_drain();
    }
    maxhost_drain();
    maxhost_quit();
}

}  // namespace zylhost
