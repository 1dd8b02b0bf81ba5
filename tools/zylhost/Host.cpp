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

bool wrongArgs(std::string& error, const char* usage)
{
    error = std::string("usage: ") + usage;
    return false;
}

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
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    size_t length = byte(0) < 0x80 ? 1 : (byte(0) >> 5) == 0x6 ? 2 : (byte(0) >> 4) == 0xe ? 3 : (byte(0) >> 3) == 0x1e ? 4 : 0;
    if (length == 0 || text.size() != length)
        return false;
    code = length == 1 ? byte(0) : byte(0) & (0x7f >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80)
            return false;
        code = (code << 6) | (byte(i) & 0x3f);
    }
    static const long shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    return code >= shortest[length] && isScalarValue(code);
}

// Keeps one console post on one output line.
std::string oneLine(const char* text)
{
    std::string s;
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == '\n')
            s += "\\n";
        else if (*p != '\r')
            s += *p;
    }
    return s;
}
}  // namespace

Host::Host(std::string scriptFolder) : folder(std::move(scriptFolder))
{
    maxhost_set_console_sink(&Host::onConsole, this);
    maxhost_set_outlet_sink(&Host::onOutlet, this);
    maxhost_set_notify_spy(&Host::onNotify, this);
    maxhost_set_object_namer(&Host::nameObject, this);
    maxhost_add_pointer_atom_type(QOR_ATOM_OBJECT);
    maxhost_add_pointer_atom_type(QOR_ATOM_POINTER);
}

Host::~Host()
{
    maxhost_set_console_sink(nullptr, nullptr);
    maxhost_set_outlet_sink(nullptr, nullptr);
    maxhost_set_notify_spy(nullptr, nullptr);
    maxhost_set_object_namer(nullptr, nullptr);
}

void Host::printLine(const std::string& line)
{
    std::lock_guard<std::mutex> lock(outputMutex);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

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
        if (!host->spied.count(sender))
            return;
    }
    std::string line = "notify " + word(host->sourceName(sender)) + " " + word(msg ? msg->s_name : "");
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

void Host::runDue()
{
    // Bounded: a paint that asks for another paint must not hang the host.
    for (int round = 0; round < 100; ++round) {
        long ran = maxhost_drain();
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

bool Host::runCommand(const std::vector<Word>& words, std::string& error)
{
    if (words.empty())
        return true;
    // Max passes a message's atom count as a short.
    if (words.size() > 32767) {
        error = "too many words on one line (at most 32767)";
        return false;
    }
    const std::string& c = words[0].text;
    bool ok;
    if (c == "new")
        ok = cmdNew(words, error);
    else if (c == "box")
        ok = cmdBox(words, error);
    else if (c == "obj")
        ok = cmdObj(words, error);
    else if (c == "send")
        ok = cmdSend(words, false, error);
    else if (c == "sendt")
        ok = cmdSend(words, true, error);
    else if (c == "attr")
        ok = cmdAttr(words, error);
    else if (c == "getattr")
        ok = cmdGetattr(words, error);
    else if (c == "inspect")
        ok = cmdInspect(words, error);
    else if (c == "mouse")
        ok = cmdMouse(words, error);
    else if (c == "wheel")
        ok = cmdWheel(words, error);
    else if (c == "key")
        ok = cmdKey(words, error);
    else if (c == "rect")
        ok = cmdRect(words, error);
    else if (c == "window")
        ok = cmdWindow(words, error);
    else if (c == "lockview")
        ok = cmdLockview(words, error);
    else if (c == "cursor")
        ok = cmdCursor(words, error);
    else if (c == "closeview") {
        ok = words.size() == 1 || wrongArgs(error, "closeview");
        if (ok)
            maxhost_view_close();
    } else if (c == "free")
        ok = cmdFree(words, error);
    else if (c == "edit")
        ok = cmdEdit(words, false, error);
    else if (c == "editt")
        ok = cmdEdit(words, true, error);
    else if (c == "print")
        ok = cmdPrint(words, error);
    else if (c == "refs")
        ok = cmdRefs(words, error);
    else if (c == "spy")
        ok = cmdSpy(words, error);
    else if (c == "wait")
        ok = cmdWait(words, error);
    else if (c == "png")
        ok = cmdPng(words, error);
    else if (c == "pixel")
        ok = cmdPixel(words, error);
    else if (c == "save")
        ok = cmdSave(words, error);
    else if (c == "echo") {
        printLine(joinWords(words, 1));
        ok = true;
    } else {
        error = "unknown command '" + c + "'";
        return false;
    }
    if (ok)
        runDue();
    return ok;
}

bool Host::cmdNew(const Args& a, std::string& error)
{
    if (a.size() < 3)
        return wrongArgs(error, "new NAME CLASS [ARGS...]");
    // A data object's name may be bound again; the object it named loses the name's reference.
    bool rebind;
    {
        std::lock_guard<std::recursive_mutex> lock(namesMutex);
        rebind = data.count(a[1].text) > 0;
    }
    if (!rebind && !checkName(a[1], error))
        return false;
    const ZylScriptOps* ops = zyl_script_find_class(a[2].text.c_str());
    if (!ops) {
        error = "no class " + a[2].text;
        return false;
    }
    std::vector<t_atom> args = atoms(a, 3);
    std::string why;
    t_object* x = ops->create(static_cast<long>(args.size()), args.data(), why);
    if (!x) {
        error = "cannot make " + a[2].text + ": " + why;
        return false;
    }
    zyl_script_bind_name(x, gensym(a[1].text.c_str()));
    std::lock_guard<std::recursive_mutex> lock(namesMutex);
    data[a[1].text] = {x, ops};
    return true;
}

namespace {
bool isAttrWord(const Word& w)
{
    return !w.quoted && w.text.size() > 1 && w.text[0] == '@';
}

// The arguments before the first @NAME, and the @NAME VALUES... groups as a dictionary.
t_dictionary* splitBoxArgs(const std::vector<Word>& a, size_t from, std::vector<t_atom>& args)
{
    size_t i = from;
    for (; i < a.size() && !isAttrWord(a[i]); ++i)
        args.push_back(typedAtom(a[i]));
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

bool Host::cmdBox(const Args& a, std::string& error)
{
    if (a.size() < 2)
        return wrongArgs(error, "box NAME [X Y W H [P]] [@ATTR VALUES...]...");
    if (!checkName(a[1], error))
        return false;
    t_symbol* cls = gensym("zyl.editor");
    if (!class_findbyname(gensym("box"), cls)) {
        error = "this zylhost has no zyl.editor class";
        return false;
    }
    return makeNamed(a, 2, cls, "the box could not be made", error);
}

bool Host::cmdObj(const Args& a, std::string& error)
{
    if (a.size() < 3)
        return wrongArgs(error, "obj NAME CLASS [ARGS...]");
    if (!checkName(a[1], error))
        return false;
    t_symbol* cls = gensym(a[2].text.c_str());
    if (!maxhost_external_class(cls)) {
        error = "unknown class '" + a[2].text + "'";
        return false;
    }
    return makeNamed(a, 3, cls, "the object could not be made", error);
}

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

bool Host::cmdSend(const Args& a, bool fromScheduler, std::string& error)
{
    if (a.size() < 3)
        return wrongArgs(error, fromScheduler ? "sendt BOX SEL [ATOMS...]" : "send BOX SEL [ATOMS...]");
    t_object* x = findTarget(a[1], error);
    if (!x)
        return false;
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
    auto deliver = [=]() mutable { typedmess(x, selector, static_cast<short>(args.size()), args.data()); };
    if (fromScheduler)
        scheduler.run(deliver);
    else
        deliver();
    return true;
}

bool Host::cmdAttr(const Args& a, std::string& error)
{
    if (a.size() < 3)
        return wrongArgs(error, "attr BOX NAME [VALUES...]");
    t_object* x = findTarget(a[1], error);
    if (!x)
        return false;
    t_symbol* name = gensym(a[2].text.c_str());
    if (!object_attr_get(x, name)) {
        error = "'" + a[1].text + "' has no attribute '" + a[2].text + "'";
        return false;
    }
    std::vector<t_atom> values = atoms(a, 3);
    if (!inspectorOffers(x, name, values, error))
        return false;
    if (object_attr_setvalueof(x, name, static_cast<long>(values.size()), values.data()) != MAX_ERR_NONE) {
        error = "'" + a[1].text + "' refused the value of attribute '" + a[2].text + "'";
        return false;
    }
    return true;
}

// The inspector offers an enumerated attribute's items only: an index of one for "enumindex", one
// of them for "enum".
bool Host::inspectorOffers(t_object* x, t_symbol* name, const std::vector<t_atom>& values, std::string& error) const
{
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
    if (kind != gensym("enumindex") && kind != gensym("enum"))
        return true;
    std::vector<t_atom> items = attrAttr("enumvals");
    std::string choices = atomsText(static_cast<long>(items.size()), items.data());
    if (kind == gensym("enumindex")) {
        const t_atom* v = values.empty() ? nullptr : values.data();
        if (values.size() == 1 && v->a_type == A_LONG && v->a_w.w_long >= 0
            && v->a_w.w_long < static_cast<t_atom_long>(items.size()))
            return true;
        error = "attribute '" + std::string(name->s_name) + "' of '" + sourceName(x) + "' takes an index from 0 to "
                + std::to_string(static_cast<long>(items.size()) - 1) + " (" + choices + ")";
        return false;
    }
    if (values.size() == 1)
        for (const t_atom& item : items)
            if (atomsText(1, &item) == atomsText(1, values.data()))
                return true;
    error = "attribute '" + std::string(name->s_name) + "' of '" + sourceName(x) + "' takes one of: " + choices;
    return false;
}

bool Host::cmdGetattr(const Args& a, std::string& error)
{
    if (a.size() != 3)
        return wrongArgs(error, "getattr BOX NAME");
    t_object* x = findTarget(a[1], error);
    if (!x)
        return false;
    long ac = 0;
    t_atom* av = nullptr;
    if (object_attr_getvalueof(x, gensym(a[2].text.c_str()), &ac, &av) != MAX_ERR_NONE) {
        sysmem_freeptr(av);
        error = "'" + a[1].text + "' has no readable attribute '" + a[2].text + "'";
        return false;
    }
    std::string line = "attr " + word(a[1].text) + " " + word(a[2].text);
    if (ac > 0)
        line += " " + atomsText(ac, av);
    sysmem_freeptr(av);
    printLine(line);
    return true;
}

// What the inspector shows of an attribute besides its value: whether it is enabled, and its choices.
bool Host::cmdInspect(const Args& a, std::string& error)
{
    if (a.size() != 3)
        return wrongArgs(error, "inspect BOX NAME");
    t_object* x = findTarget(a[1], error);
    if (!x)
        return false;
    t_symbol* name = gensym(a[2].text.c_str());
    if (!object_attr_get(x, name)) {
        error = "'" + a[1].text + "' has no attribute '" + a[2].text + "'";
        return false;
    }
    std::string line = "inspect " + word(a[1].text) + " " + word(a[2].text)
                       + (object_attr_getdisabled(x, name) ? " disabled" : " enabled");
    long ac = 0;
    t_atom* av = nullptr;
    if (object_attr_attr_getvalueof(x, name, gensym("enumvals"), &ac, &av) == MAX_ERR_NONE && ac > 0)
        line += " " + atomsText(ac, av);
    sysmem_freeptr(av);
    printLine(line);
    return true;
}

bool Host::cmdMouse(const Args& a, std::string& error)
{
    static const char* usage = "mouse BOX down|drag|up|move|enter|leave|dblclick|dragdelta X Y [MODS]";
    double xy[2];
    long mods = 0;
    if (a.size() < 5 || a.size() > 6 || !numbers(a, 3, 2, xy) || (a.size() == 6 && !parseLong(a[5], mods)))
        return wrongArgs(error, usage);
    t_object* box = findViewBox(a[1], error);
    if (!box)
        return false;
    if (maxhost_box_mouse(box, a[2].text.c_str(), xy[0], xy[1], mods) != MAX_ERR_NONE)
        return wrongArgs(error, usage);
    return true;
}

bool Host::cmdWheel(const Args& a, std::string& error)
{
    double v[4];
    long mods = 0;
    if (a.size() < 6 || a.size() > 7 || !numbers(a, 2, 4, v) || (a.size() == 7 && !parseLong(a[6], mods)))
        return wrongArgs(error, "wheel BOX X Y DX DY [MODS]");
    t_object* box = findViewBox(a[1], error);
    if (!box)
        return false;
    maxhost_box_wheel(box, v[0], v[1], v[2], v[3], mods);
    return true;
}

bool Host::cmdKey(const Args& a, std::string& error)
{
    long code = 0, mods = 0, character = 0;
    if (a.size() < 3 || a.size() > 5 || !parseLong(a[2], code) || (a.size() >= 4 && !parseLong(a[3], mods)))
        return wrongArgs(error, "key BOX CODE [MODS [CHAR]]");
    if (a.size() == 5 && !(parseLong(a[4], character) ? isScalarValue(character) : singleCharacter(a[4].text, character)))
        return wrongArgs(error, "key BOX CODE [MODS [CHAR]]");
    t_object* box = findViewBox(a[1], error);
    if (!box)
        return false;
    maxhost_box_key(box, code, mods, character);
    return true;
}

bool Host::cmdRect(const Args& a, std::string& error)
{
    double v[4];
    if (a.size() != 6 || !numbers(a, 2, 4, v))
        return wrongArgs(error, "rect BOX X Y W H");
    t_object* box = findBox(a[1], error);
    if (!box)
        return false;
    t_rect r{v[0], v[1], v[2], v[3]};
    jbox_set_patching_rect(box, &r);
    return true;
}

bool Host::cmdWindow(const Args& a, std::string& error)
{
    double v[2];
    if (a.size() != 3 || !numbers(a, 1, 2, v))
        return wrongArgs(error, "window W H");
    t_object* view = maxhost_patcher_view();
    if (!view) {
        error = "the patcher view is closed";
        return false;
    }
    long ac = 0;
    t_atom* av = nullptr;
    object_attr_getvalueof(view, gensym("rect"), &ac, &av);
    double x = ac >= 2 ? atom_getfloat(av) : 0, y = ac >= 2 ? atom_getfloat(av + 1) : 0;
    sysmem_freeptr(av);
    maxhost_view_set_rect(x, y, v[0], v[1]);
    return true;
}

bool Host::cmdCursor(const Args& a, std::string& error)
{
    // The names of t_jmouse_cursortype, in its order.
    static const char* const shapes[] = {
        "none", "arrow", "wait", "ibeam", "crosshair", "copying", "pointinghand", "dragginghand",
        "resize_leftright", "resize_updown", "resize_fourway", "resize_topedge", "resize_bottomedge",
        "resize_leftedge", "resize_rightedge", "resize_topleftcorner", "resize_toprightcorner",
        "resize_bottomleftcorner", "resize_bottomrightcorner"};
    if (a.size() != 1)
        return wrongArgs(error, "cursor");
    if (!maxhost_patcher_view()) {
        error = "the patcher view is closed";
        return false;
    }
    const long shape = maxhost_view_cursor();
    if (maxhost_view_pointer_hidden())
        printLine("cursor hidden");
    else
        printLine(std::string("cursor ") + (shape >= 0 && shape < long(std::size(shapes)) ? shapes[shape] : "arrow"));
    return true;
}

bool Host::cmdLockview(const Args& a, std::string& error)
{
    long on = 0;
    if (a.size() != 2 || !parseLong(a[1], on) || (on != 0 && on != 1))
        return wrongArgs(error, "lockview 0|1");
    if (!maxhost_patcher_view()) {
        error = "the patcher view is closed";
        return false;
    }
    maxhost_view_set_locked(on);
    return true;
}

bool Host::cmdFree(const Args& a, std::string& error)
{
    if (a.size() != 2)
        return wrongArgs(error, "free BOX");
    t_object* x = findTarget(a[1], error);
    if (!x)
        return false;
    maxhost_free_object(x);  // still named and spied, so that its last notifications show
    std::lock_guard<std::recursive_mutex> lock(namesMutex);
    spied.erase(x);  // a later object may be made at the same address
    targets.erase(a[1].text);
    creationOrder.erase(std::remove(creationOrder.begin(), creationOrder.end(), a[1].text), creationOrder.end());
    return true;
}

bool Host::cmdEdit(const Args& a, bool fromScheduler, std::string& error)
{
    if (a.size() < 3)
        return wrongArgs(error, fromScheduler ? "editt NAME OP [ARGS...]" : "edit NAME OP [ARGS...]");
    const DataObject* d = findData(a[1], error);
    if (!d)
        return false;
    std::vector<t_atom> args = atoms(a, 3);
    std::string op = a[2].text, why;
    bool ok = false;
    auto run = [&] { ok = d->ops->edit(d->object, op.c_str(), static_cast<long>(args.size()), args.data(), why); };
    if (fromScheduler)
        scheduler.run(run);
    else
        run();
    if (!ok)
        error = "cannot " + op + " " + a[1].text + ": " + why;
    return ok;
}

bool Host::cmdPrint(const Args& a, std::string& error)
{
    if (a.size() != 2)
        return wrongArgs(error, "print NAME");
    const DataObject* d = findData(a[1], error);
    if (!d)
        return false;
    for (const std::string& line : d->ops->print(d->object))
        printLine("data " + word(a[1].text) + " " + line);
    return true;
}

bool Host::cmdRefs(const Args& a, std::string& error)
{
    if (a.size() != 2)
        return wrongArgs(error, "refs NAME");
    const DataObject* d = findData(a[1], error);
    if (!d)
        return false;
    printLine("refs " + word(a[1].text) + " " + std::to_string(zyl_script_refcount(d->object)));
    return true;
}

bool Host::cmdSpy(const Args& a, std::string& error)
{
    if (a.size() != 2)
        return wrongArgs(error, "spy BOX");
    t_object* x = findTarget(a[1], error);
    if (!x)
        return false;
    std::lock_guard<std::recursive_mutex> lock(namesMutex);
    spied.insert(x);
    return true;
}

bool Host::cmdWait(const Args& a, std::string& error)
{
    double ms = 0;
    if (a.size() != 2 || !parseNumber(a[1], ms) || ms < 0)
        return wrongArgs(error, "wait MS");
    // JUCE's timers run in real time, for as long as the wait but at most a second; the virtual
    // clock keeps pace with that real time, so that clocks and JUCE's timers take turns.
    constexpr double maxRealMs = 1000;
    const double start = maxhost_now(), real = std::min(ms, maxRealMs);
    const auto began = std::chrono::steady_clock::now();
    long firings = 100000;  // for the whole wait: a clock that keeps re-arming itself goes on later
    for (;;) {
        double elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
        double part = real > 0 ? std::min(1.0, elapsed / real) : 1.0;
        firings -= maxhost_advance_to(part < 1 ? start + ms * part : start + ms, firings);
        runDue();
        if (part >= 1)
            return true;
        int slice = static_cast<int>(std::clamp(std::ceil(real - elapsed), 1.0, 10.0));
        juce::MessageManager::getInstance()->runDispatchLoopUntil(slice);
    }
}

bool Host::cmdPng(const Args& a, std::string& error)
{
    if (a.size() != 3)
        return wrongArgs(error, "png BOX FILE");
    t_object* box = findBox(a[1], error);
    if (!box)
        return false;
    if (!maxhost_patcher_view()) {
        error = "the patcher view is closed";
        return false;
    }
    if (!maxhost_box_fits_picture(box)) {
        error = "'" + a[1].text + "' is too large to paint (at most 32767 pixels a side and 16777216 in all)";
        return false;
    }
    if (!maxhost_box_paint(box)) {
        error = "'" + a[1].text + "' cannot be painted";
        return false;
    }
    std::string path = a[2].text;
    if (path.empty() || path[0] != '/')
        path = folder + "/" + path;
    if (cairo_surface_write_to_png(maxhost_box_picture(box), path.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool Host::cmdPixel(const Args& a, std::string& error)
{
    long x = 0, y = 0;
    if (a.size() != 4 || !parseLong(a[2], x) || !parseLong(a[3], y))
        return wrongArgs(error, "pixel BOX X Y");
    t_object* box = findBox(a[1], error);
    if (!box)
        return false;
    cairo_surface_t* picture = maxhost_box_picture(box);
    if (!picture) {
        error = "'" + a[1].text + "' has not been painted";
        return false;
    }
    int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    if (x < 0 || y < 0 || x >= w || y >= h) {
        error = "the point is outside the picture (" + std::to_string(w) + " x " + std::to_string(h) + ")";
        return false;
    }
    cairo_surface_flush(picture);
    const unsigned char* row = cairo_image_surface_get_data(picture) + y * cairo_image_surface_get_stride(picture);
    uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    unsigned alpha = (p >> 24) & 0xff;
    auto channel = [alpha](uint32_t v) {
        v &= 0xff;
        return alpha ? std::min(255u, (v * 255 + alpha / 2) / alpha) : 0u;
    };
    printLine("pixel " + word(a[1].text) + " " + std::to_string(x) + " " + std::to_string(y) + " "
              + std::to_string(channel(p >> 16)) + " " + std::to_string(channel(p >> 8)) + " "
              + std::to_string(channel(p)) + " " + std::to_string(alpha));
    return true;
}

bool Host::cmdSave(const Args& a, std::string& error)
{
    if (a.size() != 2)
        return wrongArgs(error, "save BOX");
    t_object* x = findTarget(a[1], error);
    if (!x)
        return false;
    t_dictionary* d = maxhost_saved_attributes(x);
    std::string line = "saved " + word(a[1].text);
    long n = 0;
    t_symbol** keys = nullptr;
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
    return true;
}

void Host::shutdown()
{
    std::vector<std::string> order;
    {
        std::lock_guard<std::recursive_mutex> lock(namesMutex);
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
        if (x)
            maxhost_free_object(x);
        {
            std::lock_guard<std::recursive_mutex> lock(namesMutex);
            targets.erase(*it);
        }
        maxhost_drain();
    }
    maxhost_drain();
    maxhost_quit();
}

}  // namespace zylhost
