/*
 * Turns any byte string into a bounded run of steps, and turns steps back into bytes or into
 * script lines. read() and write() share one layout, a head byte with the kind and the scheduler
 * bit and then the fields of that kind, so a change to one side needs the same change to the
 * other. A choice from a table is stored as an index, wrapped to the table's size on reading,
 * which makes the order of such a table part of the input format. scriptHeader() gives the lines
 * that set a run up, and scriptLine() the text of one step, for box b or for the second box r.
 */
#include "InletInput.h"

#include "qor.h"
#include "zyl_script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>

namespace inletfuzz
{
namespace
{
/** Reads bytes from the front; past the end every byte is 0. */
class Reader
{
public:
    // Borrows the bytes without copying them, so the buffer must outlive the reader.
    Reader (const uint8_t* d, size_t n) : data (d), size (n) {}

    bool atEnd() const { return position >= size; }

    // Giving 0 at the end instead of failing lets a step that is cut short still be filled in.
    uint8_t byte() { return position < size ? data[position++] : 0; }

    // Lowest byte first, as Writer::eight() stores them, whatever the machine's own order: the
    // bytes 1, 2 and six zeros give 0x0201.
    uint64_t eight()
    {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v |= (uint64_t) byte() << (8 * i);
        return v;
    }

    // Text stops at the end of the input where the fixed-size fields are filled with zeros: asked
    // for 10 bytes with 3 left, it gives 3 characters.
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
    // Keeps the low eight bits only, so a caller has to clamp or split a larger value first; 256
    // would be stored as 0.
    void byte (unsigned v) { out.push_back ((uint8_t) v); }

    void eight (uint64_t v)
    {
        for (int i = 0; i < 8; ++i)
            byte ((unsigned) (v >> (8 * i)) & 0xff);
    }

    std::vector<uint8_t> out;
};

// Announces a selector spelled out as a length and its bytes. Every lower byte picks from words(),
// so that list can hold at most 255 entries.
constexpr uint8_t textSelector = 255;
// A count byte from here up means that the count itself follows in two more bytes.
constexpr uint8_t wideCount = 240;
// Length bytes are taken modulo this, so a text has at most 63 bytes. The writers cut at maxText -
// 1 because a length of 64 would read back as 0.
constexpr size_t maxText = 64;

int indexOf (const std::vector<std::string>& list, const std::string& s)
{
    // The first match wins; -1 makes writeSelector() spell the text out.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == s)
            return (int) i;
    return -1;
}

// One kind byte, then as many bytes as that kind needs. The modulo makes any kind byte valid: 12
// gives 12 % 10 = 2, an edgeFloat. Kinds that pick from a table keep just the index, and the value
// is looked up when the atom is used, as scriptAtom() does.
Atom readAtom (Reader& r)
{
    Atom a;
    a.kind = (Atom::Kind) (r.byte() % Atom::kinds);
    switch (a.kind)
    {
        // The cast brings in the sign: byte 200 becomes -56.
        case Atom::smallInt:   a.integer = (int8_t) r.byte(); break;
        case Atom::wideInt:    a.integer = (int64_t) r.eight(); break;
        case Atom::edgeFloat:  a.integer = r.byte() % edgeFloats().size(); break;
        case Atom::wideFloat:
        {
            const uint64_t bits = r.eight();
            // Copies the bit pattern instead of converting a number, so NaNs, infinities and
            // denormals can all come out of the input.
            std::memcpy (&a.real, &bits, sizeof bits);
            break;
        }
        case Atom::word:       a.integer = r.byte() % words().size(); break;
        case Atom::text:       a.symbol = r.bytes (r.byte() % maxText); break;
        case Atom::object:
        case Atom::objectName: a.integer = r.byte() % objects().size(); break;
        case Atom::edgeIndex:  a.integer = r.byte() % edgeIndices().size(); break;
        case Atom::interface:  a.integer = r.byte() % interfaceNames().size(); break;
        case Atom::kinds:      break;
    }
    return a;
}

// The mirror of readAtom(), field for field. A table index goes out as one byte and reads back
// unchanged while it is below both 256 and the table's size.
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
            // The length has to equal the number of bytes written after it, so both use the same
            // cut. Otherwise the reader would take the next atom's bytes for text, or text for an
            // atom.
            w.byte ((unsigned) std::min (a.symbol.size(), maxText - 1));
            for (size_t i = 0; i < std::min (a.symbol.size(), maxText - 1); ++i)
                w.byte ((uint8_t) a.symbol[i]);
            break;
        case Atom::edgeFloat:
        case Atom::word:
        case Atom::object:
        case Atom::objectName:
        case Atom::edgeIndex:
        case Atom::interface:  w.byte ((unsigned) a.integer); break;
        case Atom::kinds:      break;
    }
}

// Coordinates: a byte of pixels about the box (-16 to 207), or one of the far points a pointer
// captured by the box reports.
constexpr unsigned nearPixels = 224;
const double farPoints[] = { -1e9, 1e9, 2147483648.0, -2147483649.0, 3e8, -3e8, 8e6, -8e6, 1e12, -1e12, 0.5, 2.5e9, -2.5e9, 65536.0, -0.25, 1e-300 };

// Byte 0 is -16, 16 is 0 and 223 is 207. The 32 bytes from 224 up cover the 16 far points twice:
// 224 and 240 both give -1e9.
double readCoordinate (Reader& r)
{
    const unsigned b = r.byte();
    return b < nearPixels ? (double) b - 16.0 : farPoints[(b - nearPixels) % std::size (farPoints)];
}

void writeCoordinate (Writer& w, double v)
{
    // Only whole pixels in the near range have a byte of their own. Everything else goes to the
    // nearest far point, so the result can differ from the input: 3e9 is closest to 2.5e9, index
    // 11, and is written as 235.
    if (v == std::floor (v) && v >= -16.0 && v < nearPixels - 16.0)
        return w.byte ((unsigned) (v + 16.0));
    size_t closest = 0;
    for (size_t i = 1; i < std::size (farPoints); ++i)
        if (std::abs (farPoints[i] - v) < std::abs (farPoints[closest] - v))
            closest = i;
    w.byte (nearPixels + (unsigned) closest);
}

// Wheel deltas: eighths from -16 to 15.875, or a far one.
const double farDeltas[] = { 1e9, -1e9, 1e300, -1e300, 0.0, 1e-300 };

// Byte 128 is no movement, 140 is (140 - 128) / 8 = 1.5, and the last near byte, 249, is 15.125.
// The six bytes from 250 up index farDeltas directly, so that table must keep exactly six entries.
double readDelta (Reader& r)
{
    const uint8_t b = r.byte();
    return b < 250 ? ((int) b - 128) / 8.0 : farDeltas[b - 250];
}

void writeDelta (Writer& w, double v)
{
    // Just the entries after index 3, 0.0 and 1e-300, get their far bytes, 254 and 255. Other
    // values are clamped and rounded to eighths below.
    for (size_t i = 0; i < std::size (farDeltas); ++i)
        if (v == farDeltas[i] && i > 3)
            return w.byte (250 + (unsigned) i);
    // The upper limit of 15 gives 15 * 8 + 128 = 248, which stays below the far bytes that start
    // at 250.
    w.byte ((unsigned) (std::lround (std::clamp (v, -16.0, 15.0) * 8.0) + 128));
}

/** A Unicode scalar value from three bytes; a surrogate becomes the replacement character. */
long readCharacter (Reader& r)
{
    // Three bytes reach 0xffffff, beyond the last code point 0x10ffff, so larger values wrap:
    // 0x110041 becomes 0x41.
    const long c = (long) ((r.byte() | (unsigned) r.byte() << 8 | (unsigned) r.byte() << 16) % 0x110000);
    return c >= 0xd800 && c <= 0xdfff ? 0xfffd : c;
}

// A byte past the end of words() wraps round, so each byte but textSelector names a listed word.
std::string readSelector (Reader& r)
{
    const uint8_t s = r.byte();
    if (s == textSelector)
        return r.bytes (r.byte() % maxText);
    return words()[s % words().size()];
}

void writeSelector (Writer& w, const std::string& selector)
{
    // A listed word takes one byte; any other selector costs two bytes and its text, cut to 63
    // bytes.
    const int i = indexOf (words(), selector);
    if (i >= 0)
        return w.byte ((unsigned) i);
    w.byte (textSelector);
    w.byte ((unsigned) std::min (selector.size(), maxText - 1));
    for (size_t k = 0; k < std::min (selector.size(), maxText - 1); ++k)
        w.byte ((uint8_t) selector[k]);
}

// Usually a short list: a count byte below wideCount gives 0 to 23 atoms. From wideCount up, two
// more bytes give 0 to maxAtoms, so long lists occur too.
std::vector<Atom> readAtoms (Reader& r)
{
    size_t count = r.byte();
    if (count >= wideCount)
        count = (r.byte() | (size_t) r.byte() << 8) % (maxAtoms + 1);
    else
        count %= 24;
    std::vector<Atom> atoms;
    // Checking for the end keeps a large count on a short input from adding up to 1100 atoms made
    // of nothing but zero bytes.
    for (size_t i = 0; i < count && ! r.atEnd(); ++i)
        atoms.push_back (readAtom (r));
    return atoms;
}

void writeAtoms (Writer& w, const std::vector<Atom>& atoms)
{
    const size_t count = std::min (atoms.size(), maxAtoms);
    // 24 is the modulus readAtoms() applies to a short count, so 24 itself already needs the wide
    // form. A count of 300 is written as 240, 44, 1.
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
    // When there is no NUL, find() gives npos and substr() keeps the whole string.
    const std::string s = bytes.substr (0, bytes.find ('\0'));
    bool plain = ! s.empty() && s[0] != '#' && s[0] != '"';
    for (char c : s)
        plain = plain && c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '"' && c != '\0';
    char* end = nullptr;
    if (plain)
        std::strtod (s.c_str(), &end);
    // A number only if strtod() used up the whole word. "inf" is one and gets quotes, while "info"
    // stops at the "o" and stays bare.
    const bool number = plain && end != nullptr && *end == '\0';
    return plain && ! number ? s : "\"" + s + "\"";
}

// The text of one atom. views resolves the two count markers among the edge indices. With twins
// set, references to the run's objects name their twins, so the line for the second box leaves the
// first box's objects alone. Table indices must be in range, as readAtom() leaves them.
std::string scriptAtom (const Atom& a, int views, bool twins)
{
    char text[64];
    auto real = [&] (double v)
    {
        if (std::isnan (v))
            return std::string ("nan"); // a symbol in a script: the run itself sends a float
        // strtod() overflows 1e999 to infinity, so the word still reads as a number.
        if (std::isinf (v))
            return std::string (v > 0 ? "1e999" : "-1e999");
        // 15 digits keep 0.1 as "0.1"; only a value that does not read back equal gets 17, which
        // are enough for any double.
        std::snprintf (text, sizeof text, "%.15g", v);
        if (std::strtod (text, nullptr) != v)
            std::snprintf (text, sizeof text, "%.17g", v);
        std::string s = text;
        // Without a point or an exponent the word would read as an int: 40.0 prints as "40" and
        // becomes "40.".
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
        case Atom::text:
            // A text atom can happen to spell an object's name, and then it has to be switched to
            // the twin as well.
            for (size_t i = 0; twins && i < objects().size(); ++i)
                if (a.symbol == objects()[i].name)
                    return twinName (i);
            return scriptWord (a.symbol);
        case Atom::object:
        case Atom::objectName: return twins ? twinName ((size_t) a.integer) : objects()[(size_t) a.integer].name;
        case Atom::edgeIndex:  return std::to_string (edgeIndex ((size_t) a.integer, views));
        case Atom::interface:  return scriptWord (interfaceNames()[(size_t) a.integer]);
        case Atom::kinds:      break;
    }
    return "";
}

// 17 significant digits bring any finite double back exactly. Unlike real() in scriptAtom(), it
// adds no point to a whole number, so 40.0 is "40".
std::string number (double v)
{
    char text[64];
    std::snprintf (text, sizeof text, "%.17g", v);
    return text;
}
} // namespace

// An index into this list is stored as one byte, so inserting or reordering entries changes what
// existing inputs mean. Appending keeps the indices already written, up to the 255 entries that
// textSelector allows.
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
        "addmarker", "removemarker", "setmarker", "clearmarkers", "time", "duration",
    };
    return list;
}

// Zeros of both signs, the limits of double, the non-finite values, and numbers around the ends of
// the 32-bit and 64-bit integer ranges. Atoms hold the position, so the order matters here too.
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

// Steps refer to these by position. When a class occurs twice, the seed converter takes the first:
// "sequence" is fq, not fk.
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
        { "fk", "sequence", "marker 10 20 30" },
        // Values that are not numbers, among numbers.
        { "fn", "traces", "1 values 0.5 0.5 1 nan 0.5 1 inf 0.5 1 -inf 0.5 1 0.6 0.5 1" },
        { "fp", "multibpf", "2 0 0 0 nan 10 inf 10 1 20 -inf 20 0.5" },
    };
    return list;
}

// "fa" gives "rfa". The index wraps, so it may be any value.
std::string twinName (size_t object)
{
    return std::string ("r") + objects()[object % objects().size()].name;
}

// countOfViews and countLessOne are markers, not indices, and have to go through edgeIndex()
// before use. INT64_MIN lies just below them and is meant literally.
const std::vector<int64_t>& edgeIndices()
{
    static const std::vector<int64_t> list = {
        0, -1, countOfViews, countLessOne, 1, 1073741824, 2147483647, 2147483646, 2147483648LL, -2147483648LL,
        -2147483649LL, 4294967296LL, 127, 128, 255, 256, INT64_MAX, INT64_MIN,
    };
    return list;
}

// With 3 views, entry 2 gives 3, one past the last view, and entry 3 gives 2, the last one. With
// no views the latter gives -1.
int64_t edgeIndex (size_t i, int views)
{
    const int64_t v = edgeIndices()[i % edgeIndices().size()];
    return v == countOfViews ? views : v == countLessOne ? views - 1 : v;
}

// Built on the first call and kept for the rest of the process, so the classes have to be
// available by then. Reading or writing a script line for an interface atom can be that first
// call.
const std::vector<std::string>& interfaceNames()
{
    // Asked of the library's classes, so that the interfaces that land are fuzzed as they come.
    static const std::vector<std::string> list = []
    {
        std::vector<std::string> names;
        for (const ObjectSpec& spec : objects())
        {
            zyl_script_find_class (spec.cls); // the library is up
            qor_class* cls = qor_class_get_by_name (gensym (spec.cls));
            const char* found[QOR_GUI_INTERFACE_MAX];
            // A class that is not found adds no names.
            const int n = cls != nullptr ? qor_class_gui_interface_list (cls, QOR_GUI_INTERFACE_MAX, found, nullptr) : 0;
            // Several classes can offer the same interface; each name is kept once, as a
            // std::string of its own.
            for (int i = 0; i < n; ++i)
                if (std::find (names.begin(), names.end(), found[i]) == names.end())
                    names.push_back (found[i]);
        }
        // readAtom() takes a byte modulo this list's size, so an empty list would mean a division
        // by zero.
        if (names.empty())
            names.push_back ("bpf");
        return names;
    }();
    return list;
}

// Step::code of a mouse event is a position in this list.
const std::vector<std::string>& mouseKinds()
{
    static const std::vector<std::string> list = { "down", "drag", "up", "move", "enter", "leave", "dblclick", "dragdelta" };
    return list;
}

namespace
{
// Fills in the fields of the three user events: 4 bytes for a mouse event, 5 for a wheel turn, 6
// for a key. Coordinates and deltas are read in separate statements, which fixes their order to
// the one writeEvent() uses.
void readEvent (Reader& r, Step& s)
{
    switch (s.kind)
    {
        case Step::mouse:
            s.code = r.byte() % (long) mouseKinds().size();
            s.x = readCoordinate (r);
            s.y = readCoordinate (r);
            s.modifiers = r.byte();
            break;
        case Step::wheel:
            s.x = readCoordinate (r);
            s.y = readCoordinate (r);
            s.dx = readDelta (r);
            s.dy = readDelta (r);
            s.modifiers = r.byte();
            break;
        case Step::key:
            // Passing through int16_t lets negative key codes occur: two bytes of 255 give -1.
            s.code = (int16_t) (r.byte() | (unsigned) r.byte() << 8);
            s.modifiers = r.byte();
            s.character = readCharacter (r);
            break;
        default: break;
    }
}

// Keeps the low 8 bits of the modifiers, the low 16 of a key code and the low 24 of a character;
// higher bits are dropped.
void writeEvent (Writer& w, const Step& s)
{
    switch (s.kind)
    {
        case Step::mouse:
            w.byte ((unsigned) s.code);
            writeCoordinate (w, s.x);
            writeCoordinate (w, s.y);
            w.byte ((unsigned) s.modifiers & 0xff);
            break;
        case Step::wheel:
            writeCoordinate (w, s.x);
            writeCoordinate (w, s.y);
            writeDelta (w, s.dx);
            writeDelta (w, s.dy);
            w.byte ((unsigned) s.modifiers & 0xff);
            break;
        case Step::key:
            w.byte ((unsigned) s.code & 0xff);
            w.byte ((unsigned) (s.code >> 8) & 0xff);
            w.byte ((unsigned) s.modifiers & 0xff);
            w.byte ((unsigned) s.character & 0xff);
            w.byte ((unsigned) (s.character >> 8) & 0xff);
            w.byte ((unsigned) (s.character >> 16) & 0xff);
            break;
        default: break;
    }
}

// The head byte: the low four bits are the kind, the next one is the thread, and the top three are
// ignored. Four bits leave room for 16 kinds. Head 21 is 16 + 5, a changeObject on the scheduler
// thread.
constexpr uint8_t kindBits = 15, schedulerBit = 16;
} // namespace

// Each turn takes at least the head byte, so the loop ends, and bytes left after maxSteps steps
// are ignored. Empty input gives an empty run.
std::vector<Step> read (const uint8_t* data, size_t size)
{
    Reader r (data, size);
    std::vector<Step> steps;
    while (! r.atEnd() && steps.size() < maxSteps)
    {
        const uint8_t head = r.byte();
        Step s;
        // The masked value can exceed the last kind, so it wraps: 12 % 11 = 1, a callLibrary.
        s.kind = (Step::Kind) ((head & kindBits) % Step::kinds);
        s.fromScheduler = (head & schedulerBit) != 0;
        switch (s.kind)
        {
            case Step::send:
            case Step::callLibrary:
            case Step::setAttribute:
                s.selector = readSelector (r);
                s.atoms = readAtoms (r);
                break;
            case Step::wait:
                // Units of 4 ms, so one byte covers 0 to 1020 ms.
                s.ms = r.byte() * 4.0;
                break;
            case Step::changeObject:
                // The modulo here is what lets scriptLine() index objects() directly.
                s.object = r.byte() % (int) objects().size();
                s.selector = readSelector (r);
                s.atoms = readAtoms (r);
                break;
            case Step::rebind:
                s.object = r.byte() % (int) objects().size();
                break;
            case Step::mouse:
            case Step::wheel:
            case Step::key:
                readEvent (r, s);
                break;
            case Step::paint:
            case Step::freeBox:
            case Step::kinds:
                break;
        }
        steps.push_back (std::move (s));
    }
    return steps;
}

// The inverse of read() for values the layout can hold; others are clamped, cut or rounded. It
// writes every step it is given, while read() stops at maxSteps, so a caller splits longer runs.
std::vector<uint8_t> write (const std::vector<Step>& steps)
{
    Writer w;
    for (const Step& s : steps)
    {
        w.byte (s.kind | (s.fromScheduler ? schedulerBit : 0u));
        switch (s.kind)
        {
            case Step::send:
            case Step::callLibrary:
            case Step::setAttribute:
                writeSelector (w, s.selector);
                writeAtoms (w, s.atoms);
                break;
            case Step::wait:
                // The fraction is dropped: 10 ms is 2.5 units, written as 2, and reads back as 8
                // ms.
                w.byte ((unsigned) std::min (255.0, std::max (0.0, s.ms / 4.0)));
                break;
            case Step::changeObject:
                w.byte ((unsigned) s.object);
                writeSelector (w, s.selector);
                writeAtoms (w, s.atoms);
                break;
            case Step::rebind:
                w.byte ((unsigned) s.object);
                break;
            case Step::mouse:
            case Step::wheel:
            case Step::key:
                writeEvent (w, s);
                break;
            case Step::paint:
            case Step::freeBox:
            case Step::kinds:
                break;
        }
    }
    return w.out;
}

namespace
{
// Both boxes get the same rectangle: "box b 0 0 160 100", then the same for r.
std::string boxLines()
{
    std::string rect;
    for (long v : boxRect)
        rect += " " + std::to_string (v);
    return "box b" + rect + "\nbox r" + rect + "\n";
}

// Object 0 gives "new fa bpf 0 0 1 1 2 0.5 3 0.25", and its twin the same line with "rfa". The
// space before the arguments is left out when there are none.
std::string newLine (size_t i, bool twin)
{
    const ObjectSpec& o = objects()[i];
    return "new " + (twin ? twinName (i) : std::string (o.name)) + " " + o.cls + (*o.arguments ? " " : "") + o.arguments + "\n";
}
} // namespace

// Object and twin are made from the same arguments, so both boxes start with equal data.
std::string scriptHeader()
{
    std::string out = boxLines();
    for (size_t i = 0; i < objects().size(); ++i)
        out += newLine (i, false) + newLine (i, true);
    return out;
}

// One step as text, ending in a newline, or an empty string when the step has nothing for the
// second box. The caller passes the count of views at the time the step runs, since edge indices
// depend on it. object and code must be in range, as read() leaves them.
std::string scriptLine (const Step& s, int views, bool second)
{
    // The second box gets what reaches the box through its inlet and the patch, not the user's events.
    const std::string box = second ? "r" : "b";
    // A wait names no box, and freeing already deals with both boxes in the first line, so writing
    // either again would repeat it.
    switch (s.kind)
    {
        case Step::wait:
        case Step::paint:
        case Step::mouse:
        case Step::wheel:
        case Step::key:
        case Step::freeBox:
            if (second)
                return "";
            break;
        default: break;
    }
    std::string atoms;
    for (const Atom& a : s.atoms)
        atoms += " " + scriptAtom (a, views, second);
    // Only sends and edits have a form for the scheduler thread; for other kinds the flag does not
    // show in the script.
    const std::string thread = s.fromScheduler ? "t" : "";
    const std::string at = " " + number (s.x) + " " + number (s.y);
    const std::string mods = " " + std::to_string (s.modifiers);
    switch (s.kind)
    {
        case Step::send:         return "send" + thread + " " + box + " " + scriptWord (s.selector) + atoms + "\n";
        // Written like a send; the trailing remark is what tells a reader of the script the two
        // kinds apart.
        case Step::callLibrary:  return "send" + thread + " " + box + " " + scriptWord (s.selector) + atoms + " # library-side\n";
        case Step::setAttribute: return "attr " + box + " " + scriptWord (s.selector) + atoms + "\n";
        case Step::wait:         return "wait " + std::to_string ((long) s.ms) + "\n";
        case Step::paint:        return "pixel b 1 1\n";
        case Step::changeObject:
            return "edit" + thread + " " + (second ? twinName ((size_t) s.object) : std::string (objects()[(size_t) s.object].name))
                   + " " + scriptWord (s.selector) + atoms + "\n";
        case Step::mouse:        return "mouse b " + mouseKinds()[(size_t) s.code] + at + mods + "\n";
        case Step::wheel:        return "wheel b" + at + " " + number (s.dx) + " " + number (s.dy) + mods + "\n";
        case Step::key:          return "key b " + std::to_string (s.code) + mods + " " + std::to_string (s.character) + "\n";
        // Repeating the object's "new" line binds the name again; the second box's line does so
        // for the twin.
        case Step::rebind:       return newLine ((size_t) s.object % objects().size(), second);
        // Both boxes are freed before either is made again, with the rectangles the header gave
        // them.
        case Step::freeBox:      return "free b\nfree r\n" + boxLines();
        case Step::kinds:        break;
    }
    return "";
}
} // namespace inletfuzz
