#include "InletInput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace inletfuzz
{
namespace
{
/** Reads bytes from the front; past the end every byte is 0. */
class Reader
{
public:
    Reader (const uint8_t* d, size_t n) : data (d), size (n) {}

    bool atEnd() const { return position >= size; }

    uint8_t byte() { return position < size ? data[position++] : 0; }

    uint64_t eight()
    {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v |= (uint64_t) byte() << (8 * i);
        return v;
    }

    std::string bytes (size_t n)
    {
        std::string s;
        for (size_t i = 0; i < n && ! atEnd(); ++i)
            s += (char) byte();
        return s;
    }

private:
    const uint8_t* data;
    size_t size;
    size_t position = 0;
};

class Writer
{
public:
    void byte (unsigned v) { out.push_back ((uint8_t) v); }

    void eight (uint64_t v)
    {
        for (int i = 0; i < 8; ++i)
            byte ((unsigned) (v >> (8 * i)) & 0xff);
    }

    std::vector<uint8_t> out;
};

constexpr uint8_t textSelector = 255;
constexpr uint8_t wideCount = 240;
constexpr size_t maxText = 64;

int indexOf (const std::vector<std::string>& list, const std::string& s)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == s)
            return (int) i;
    return -1;
}

Atom readAtom (Reader& r)
{
    Atom a;
    a.kind = (Atom::Kind) (r.byte() % 8);
    switch (a.kind)
    {
        case Atom::smallInt:   a.integer = (int8_t) r.byte(); break;
        case Atom::wideInt:    a.integer = (int64_t) r.eight(); break;
        case Atom::edgeFloat:  a.integer = r.byte() % edgeFloats().size(); break;
        case Atom::wideFloat:
        {
            const uint64_t bits = r.eight();
            std::memcpy (&a.real, &bits, sizeof bits);
            break;
        }
        case Atom::word:       a.integer = r.byte() % words().size(); break;
        case Atom::text:       a.symbol = r.bytes (r.byte() % maxText); break;
        case Atom::object:
        case Atom::objectName: a.integer = r.byte() % objects().size(); break;
    }
    return a;
}

void writeAtom (Writer& w, const Atom& a)
{
    w.byte (a.kind);
    switch (a.kind)
    {
        case Atom::smallInt:  w.byte ((uint8_t) (int8_t) a.integer); break;
        case Atom::wideInt:   w.eight ((uint64_t) a.integer); break;
        case Atom::wideFloat:
        {
            uint64_t bits;
            std::memcpy (&bits, &a.real, sizeof bits);
            w.eight (bits);
            break;
        }
        case Atom::text:
            w.byte ((unsigned) std::min (a.symbol.size(), maxText - 1));
            for (size_t i = 0; i < std::min (a.symbol.size(), maxText - 1); ++i)
                w.byte ((uint8_t) a.symbol[i]);
            break;
        case Atom::edgeFloat:
        case Atom::word:
        case Atom::object:
        case Atom::objectName: w.byte ((unsigned) a.integer); break;
    }
}

std::string readSelector (Reader& r)
{
    const uint8_t s = r.byte();
    if (s == textSelector)
        return r.bytes (r.byte() % maxText);
    return words()[s % words().size()];
}

void writeSelector (Writer& w, const std::string& selector)
{
    const int i = indexOf (words(), selector);
    if (i >= 0)
        return w.byte ((unsigned) i);
    w.byte (textSelector);
    w.byte ((unsigned) std::min (selector.size(), maxText - 1));
    for (size_t k = 0; k < std::min (selector.size(), maxText - 1); ++k)
        w.byte ((uint8_t) selector[k]);
}

std::vector<Atom> readAtoms (Reader& r)
{
    size_t count = r.byte();
    if (count >= wideCount)
        count = (r.byte() | (size_t) r.byte() << 8) % (maxAtoms + 1);
    else
        count %= 24;
    std::vector<Atom> atoms;
    for (size_t i = 0; i < count && ! r.atEnd(); ++i)
        atoms.push_back (readAtom (r));
    return atoms;
}

void writeAtoms (Writer& w, const std::vector<Atom>& atoms)
{
    const size_t count = std::min (atoms.size(), maxAtoms);
    if (count < 24)
        w.byte ((unsigned) count);
    else
    {
        w.byte (wideCount);
        w.byte (count & 0xff);
        w.byte (count >> 8);
    }
    for (size_t i = 0; i < count; ++i)
        writeAtom (w, atoms[i]);
}

/** A symbol as a script word: quoted where it would read as a number or split in two. A symbol ends
    at a NUL byte, as the box sees it. */
std::string scriptWord (const std::string& bytes)
{
    const std::string s = bytes.substr (0, bytes.find ('\0'));
    bool plain = ! s.empty() && s[0] != '#' && s[0] != '"';
    for (char c : s)
        plain = plain && c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '"' && c != '\0';
    char* end = nullptr;
    if (plain)
        std::strtod (s.c_str(), &end);
    const bool number = plain && end != nullptr && *end == '\0';
    return plain && ! number ? s : "\"" + s + "\"";
}

std::string scriptAtom (const Atom& a)
{
    char text[64];
    auto real = [&] (double v)
    {
        if (std::isnan (v))
            return std::string ("nan"); // a symbol in a script: the run itself sends a float
        if (std::isinf (v))
            return std::string (v > 0 ? "1e999" : "-1e999");
        std::snprintf (text, sizeof text, "%.15g", v);
        if (std::strtod (text, nullptr) != v)
            std::snprintf (text, sizeof text, "%.17g", v);
        std::string s = text;
        if (s.find_first_of (".e") == std::string::npos)
            s += ".";
        return s;
    };
    switch (a.kind)
    {
        case Atom::smallInt:
        case Atom::wideInt:    return std::to_string (a.integer);
        case Atom::edgeFloat:  return real (edgeFloats()[(size_t) a.integer]);
        case Atom::wideFloat:  return real (a.real);
        case Atom::word:       return scriptWord (words()[(size_t) a.integer]);
        case Atom::text:       return scriptWord (a.symbol);
        case Atom::object:
        case Atom::objectName: return objects()[(size_t) a.integer].name;
    }
    return "";
}
} // namespace

const std::vector<std::string>& words()
{
    static const std::vector<std::string> list = {
        // The box's messages, in registration order.
        "set", "replace", "get", "append", "insert", "interfaces", "persistence", "infopanel", "rangeruler", "ruler",
        "domainruler", "layout", "split", "orientation", "bgcolor", "foremost", "view", "domain", "cursor", "region",
        "dscroll", "domainscrollbar", "opacity", "autoupdate", "alignviewbounds", "autoviewbounds", "tabs", "tool",
        "toolbar", "windresize", "outputvalues", "outputmouse", "clear", "forceredraw", "state", "getbgcolor",
        "getdomain", "getforemost", "getlayout", "getopacity", "getorientation", "getcursor", "getview",
        "getrangeruler", "getruler", "getdomainruler", "getscrollbar", "getdomainscrollbar", "gettabs", "getregion",
        "gettoolbar",
        // Typed input.
        "int", "float", "symbol", "list", "zylobject",
        // Attributes.
        "patching_rect", "presentation_rect", "outputkeys", "outputselection", "domain_bounds", "toolbar_visible",
        "toolbar_position", "toolbar_size", "toolbar_bgcolor", "tabs_visible", "tabs_position", "tabs_size",
        "domainscrollbar_visible", "domainscrollbar_size", "domainscrollbar_color", "domainruler_visible",
        "domainruler_position", "domainruler_size", "domainruler_grid", "domainruler_bgcolor", "domainruler_fgcolor",
        "domainruler_unit", "rangeruler_visible", "rangeruler_size", "rangeruler_grid", "region_begin", "region_end",
        "region_color", "cursor_position", "cursor_visible", "cursor_size", "cursor_color", "cursor_followmouse",
        "split_visible", "split_size", "split_color", "domain_min", "domain_max", "view_track", "view_visible",
        "view_interface", "view_bounds", "view_autobounds", "view_shape", "view_thickness", "view_name",
        "view_fgcolor", "view_bgcolor", "view_colormode", "view_colorpattern", "view_depth", "view_step",
        "view_showname", "view_layout", "view_mixedlayout", "view_opacity", "view_foremost", "view_visibleindexes",
        "view_paramcols", "view_header_visible", "view_grid_visible", "view_fontsize", "view_max", "view_min",
        // Property keywords and their words.
        "visible", "size", "grid", "position", "unit", "fgcolor", "color", "min", "max", "bounds", "center", "range",
        "reset", "begin", "end", "followmouse", "top", "bottom", "left", "right", "superposed", "juxtaposed",
        "mixedjuxtaposed", "mixedsuperposed", "horizontal", "vertical", "edit", "draw", "scrollzoom", "lock",
        "background", "red", "invisible", "retractable", "milliseconds", "seconds", "minutes", "off", "minmax",
        "reminmax", "meanstddev", "mainminmax", "interface", "bpf", "spline", "multibpf", "markers", "score", "wave",
        "fvec", "multiwave", "pixels", "sonogram", "spectrogram", "traces", "matrix", "summary", "info",
        "scatterplot", "current", "add", "delete", "selection", "name", "header", "scrollbars", "highlight", "shape",
        "thickness", "mode", "depth", "step", "fontsize", "fontstyle", "bold", "",
        // Data changes (edit operations).
        "changed", "config", "remove", "line", "ring", "names", "other", "label", "link", "unlink",
    };
    return list;
}

const std::vector<double>& edgeFloats()
{
    static const std::vector<double> list = {
        0.0, -0.0, 0.5, 1.0, -1.0, 2.5, 40.0, 255.0, 1e3, 1e9, 3e9, 1e19, 1e38, 1e300, -1e300,
        std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(), std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), 9.2233720368547758e18,
        -9.2233720368547758e18, 2147483648.0, 0.1,
    };
    return list;
}

const std::vector<ObjectSpec>& objects()
{
    static const std::vector<ObjectSpec> list = {
        { "fa", "bpf", "0 0 1 1 2 0.5 3 0.25" },
        { "fb", "bpf", "" },
        { "fs", "fvec", "size 64 sine 16" },
        { "fm", "fmat", "2 size 32 sine 8" },
        { "fg", "graph", "3 size 16 noise 4 chain labels a b" },
        { "ft", "track", "scoob 0 60 1 1 62 1" },
        { "fq", "sequence", "scoob 0 60 1" },
        { "fd", "dict", "" },
        { "fx", "mat", "" },
    };
    return list;
}

std::vector<Step> read (const uint8_t* data, size_t size)
{
    Reader r (data, size);
    std::vector<Step> steps;
    while (! r.atEnd() && steps.size() < maxSteps)
    {
        const uint8_t head = r.byte();
        Step s;
        s.kind = (Step::Kind) ((head & 7) % Step::kinds);
        s.fromScheduler = (head & 8) != 0;
        switch (s.kind)
        {
            case Step::send:
            case Step::callLibrary:
            case Step::setAttribute:
                s.selector = readSelector (r);
                s.atoms = readAtoms (r);
                break;
            case Step::wait:
                s.ms = r.byte() * 4.0;
                break;
            case Step::paint:
                break;
            case Step::changeObject:
                s.object = r.byte() % (int) objects().size();
                s.selector = readSelector (r);
                s.atoms = readAtoms (r);
                break;
            case Step::kinds:
                break;
        }
        steps.push_back (std::move (s));
    }
    return steps;
}

std::vector<uint8_t> write (const std::vector<Step>& steps)
{
    Writer w;
    for (const Step& s : steps)
    {
        w.byte (s.kind | (s.fromScheduler ? 8u : 0u));
        switch (s.kind)
        {
            case Step::send:
            case Step::callLibrary:
            case Step::setAttribute:
                writeSelector (w, s.selector);
                writeAtoms (w, s.atoms);
                break;
            case Step::wait:
                w.byte ((unsigned) std::min (255.0, std::max (0.0, s.ms / 4.0)));
                break;
            case Step::paint:
            case Step::kinds:
                break;
            case Step::changeObject:
                w.byte ((unsigned) s.object);
                writeSelector (w, s.selector);
                writeAtoms (w, s.atoms);
                break;
        }
    }
    return w.out;
}

std::string script (const std::vector<Step>& steps)
{
    std::string out = "box b";
    for (long v : boxRect)
        out += " " + std::to_string (v);
    out += "\n";
    for (const ObjectSpec& o : objects())
        out += std::string ("new ") + o.name + " " + o.cls + (*o.arguments ? " " : "") + o.arguments + "\n";
    for (const Step& s : steps)
    {
        std::string atoms;
        for (const Atom& a : s.atoms)
            atoms += " " + scriptAtom (a);
        const std::string thread = s.fromScheduler ? "t" : "";
        switch (s.kind)
        {
            case Step::send:         out += "send" + thread + " b " + scriptWord (s.selector) + atoms; break;
            case Step::callLibrary:  out += "send" + thread + " b " + scriptWord (s.selector) + atoms + " # library-side"; break;
            case Step::setAttribute: out += "attr b " + scriptWord (s.selector) + atoms; break;
            case Step::wait:         out += "wait " + std::to_string ((long) s.ms); break;
            case Step::paint:        out += "pixel b 1 1"; break;
            case Step::changeObject:
                out += "edit" + thread + " " + objects()[(size_t) s.object].name + " " + scriptWord (s.selector) + atoms;
                break;
            case Step::kinds:        break;
        }
        out += "\n";
    }
    return out;
}
} // namespace inletfuzz
