#include "BoxScripts.h"
#include "ScriptWords.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <list>
#include <map>
#include <set>
#include <sstream>

namespace zylfuzz
{
namespace
{
using Words = std::vector<std::string>;

//==================================================================================================
// Data kinds: how a script makes an object of each, of a realistic size, and edits it in ways that
// always run.

struct Made
{
    std::string lines;
    /** Its print is short enough to compare. */
    bool printable = true;
};

struct DataKind
{
    const char* label;
    /** The `new` words of a small object, for the probe. */
    const char* probe;
    std::function<Made (Random&, const std::string& name)> make;
    /** An edit operation with its arguments that runs on any object of the kind; empty for none. */
    std::function<std::string (Random&)> edit;
};

/** One of a few sizes, each less likely than the one before it. */
long sizeOf (Random& r, const std::vector<long>& sizes)
{
    size_t i = 0;
    while (i + 1 < sizes.size() && r.percent (55))
        ++i;
    return sizes[i];
}

Made makeFunction (Random& r, const std::string& name)
{
    Made m;
    m.lines = "new " + name + " bpf\n";
    const long points = sizeOf (r, { 400, 40, 3000, 3, 20000, 0, 1 });
    m.printable = points <= 3000;
    double t = r.between (-50, 50);
    // At most 16000 pairs a line: a line holds 32767 words.
    for (long done = 0; done < points;)
    {
        std::string line = "edit " + name + " append";
        for (long k = 0; k < 16000 && done < points; ++k, ++done)
        {
            t += r.percent (5) ? 0.0 : r.between (1, 40) / 10.0;
            line += " " + number (t) + " " + number (r.between (-1000, 1000) / 500.0);
        }
        m.lines += line + "\n";
    }
    return m;
}

Made makeSignal (Random& r, const std::string& name, bool matrix)
{
    const long rows = sizeOf (r, { 4410, 64, 44100, 1000000, 1 });
    const long columns = rows < 1000000 ? r.between (1, 4) : 1;
    std::string head = "new " + name + (matrix ? " fmat " + std::to_string (columns) : " fvec");
    std::string words = " size " + std::to_string (rows) + " sine " + std::to_string (r.between (2, 500));
    if (r.percent (30))
        words += " noise 0.1 " + std::to_string (r.between (1, 9));
    if (r.percent (15) && rows > 10)
        words += " nan 3 " + std::to_string (r.between (1, 5));
    return { head + words + "\n", true };
}

Made makeFunctions (Random& r, const std::string& name)
{
    const long functions = r.between (1, 3), points = sizeOf (r, { 50, 5, 500, 1 });
    std::string line = "new " + name + " multibpf " + std::to_string (functions);
    for (long p = 0; p < points; ++p)
        for (long f = 0; f < functions; ++f)
            line += " " + std::to_string (p * 10) + " " + number (r.between (-100, 100) / 50.0);
    return { line + "\n", true };
}

Made makeScore (Random& r, const std::string& name, const char* cls)
{
    std::string line = "new " + name + " " + cls + " scoob";
    for (long n = sizeOf (r, { 60, 8, 600, 1, 0 }); n > 0; --n)
        line += " " + std::to_string (r.between (0, 20000)) + " " + std::to_string (r.between (30, 100)) + " "
                + std::to_string (r.between (10, 2000));
    return { line + "\n", true };
}

Made makeMarkers (Random& r, const std::string& name)
{
    std::string line = "new " + name + " sequence marker";
    for (long n = sizeOf (r, { 50, 5, 500, 1, 0 }); n > 0; --n)
        line += " " + std::to_string (r.between (0, 10000));
    return { line + "\n", true };
}

std::string pairs (Random& r, long most)
{
    std::string s;
    for (long n = r.between (1, most); n > 0; --n)
        s += " " + std::to_string (r.between (-100, 2000)) + " " + number (r.between (-100, 100) / 50.0);
    return s;
}

std::string notes (Random& r)
{
    std::string s;
    for (long n = r.between (1, 4); n > 0; --n)
        s += " " + std::to_string (r.between (0, 20000)) + " " + std::to_string (r.between (30, 100)) + " "
             + std::to_string (r.between (10, 2000));
    return s;
}

const std::vector<DataKind>& dataKinds()
{
    static const std::vector<DataKind> kinds = {
        { "bpf", "bpf 0 0 10 1", makeFunction,
          [] (Random& r) { return r.percent (80) ? "append" + pairs (r, 20) : "replace" + pairs (r, 30); } },
        { "fvec", "fvec size 64 sine 16", [] (Random& r, const std::string& n) { return makeSignal (r, n, false); },
          [] (Random& r) { return "append " + std::to_string (r.between (1, 500)) + " sine 40"; } },
        { "fmat", "fmat 2 size 32 sine 8", [] (Random& r, const std::string& n) { return makeSignal (r, n, true); },
          [] (Random& r) { return "append " + std::to_string (r.between (1, 500)); } },
        { "multibpf", "multibpf 2 0 0 0 1 10 1 10 0", makeFunctions,
          [] (Random& r) { return "add 0" + pairs (r, 5); } },
        { "track", "track scoob 0 60 100", [] (Random& r, const std::string& n) { return makeScore (r, n, "track"); },
          [] (Random& r) { return r.percent (70) ? "add" + notes (r) : "addmarker " + std::to_string (r.between (0, 9000)); } },
        { "sequence", "sequence scoob 0 60 100",
          [] (Random& r, const std::string& n) { return makeScore (r, n, "sequence"); },
          [] (Random& r) { return r.percent (80) ? "add" + notes (r) : "replace" + notes (r); } },
        { "markers", "sequence marker 10 20", makeMarkers,
          [] (Random& r) { return r.percent (85) ? "addmarker " + std::to_string (r.between (0, 9000)) : "clearmarkers"; } },
        { "frames", "track fmat", [] (Random&, const std::string& n) { return Made { "new " + n + " track fmat\n", true }; },
          nullptr },
        { "numbers", "sequence number", [] (Random&, const std::string& n) { return Made { "new " + n + " sequence number\n", true }; },
          nullptr },
        { "dict", "dict", [] (Random&, const std::string& n) { return Made { "new " + n + " dict\n", true }; }, nullptr },
        { "mat", "mat", [] (Random&, const std::string& n) { return Made { "new " + n + " mat\n", true }; }, nullptr },
    };
    return kinds;
}

//==================================================================================================
// Atoms.

const Words hugeNumbers = { "2147483647", "2147483648", "-2147483648", "-2147483649", "4294967296",
                            "9223372036854775807", "-9223372036854775808", "1e308", "-1e308", "1e999",
                            "-1e999", "1e-320", "3e9", "-3e9", "1073741824", "32768", "65536", "1e15" };
const Words oddWords = { "x", "nan", "inf", "", "\"\"", "\"two words\"", "-", "#x", "bold", "none", "0x10", "gone" };
const Words tools = { "edit", "draw", "scrollzoom", "cursor", "region", "lock" };
const Words layouts = { "superposed", "juxtaposed", "mixedjuxtaposed", "mixedsuperposed" };
const Words orientations = { "horizontal", "vertical" };
const Words shapes = { "bpf",      "lines",   "peaks",   "steps",      "envelope",     "envelopebpf", "spline",
                       "splinerect", "enveloperect", "minmax", "reminmax", "meanstddev", "pianoroll", "staves",
                       "points",   "bars",    "cells",   "rainbow",    "blocks" };
const Words boundsModes = { "off", "minmax", "reminmax", "meanstddev", "mainminmax", "0", "1", "2" };
const Words positions = { "top", "bottom", "left", "right" };
const Words units = { "milliseconds", "seconds", "minutes" };
const Words colourModes = { "fgcolor", "rainbow", "pattern", "foreshades", "gradient" };
const Words headerWords = { "all", "columns", "rows", "none", "0", "3" };
const Words toolbarWords = { "invisible", "visible", "retractable" };

/** The message forms of the box. A word that begins with '%' stands for an argument: %I a view index,
    %N a number, %P a size in pixels, %F a fraction, %C a colour, %B on or off, %K a time of the
    domain, %D a data object, %V an interface name, %S a short list of numbers, %T a tool, %L a layout,
    %O an orientation, %H a shape, %A an autobounds mode, %Q a side, %U a time unit, %M a colour
    mode, %E a header word, %R a toolbar word; any other word is itself. */
const Words& messageForms()
{
    static const Words forms = {
        // Content.
        "set %D", "set %D %V", "set %D %V %D %V", "set %D %D %D", "replace %D", "replace %D %D", "append %D",
        "append %D %V", "insert %I %D", "insert %I %D %V", "interfaces %V", "interfaces %V %V", "interfaces %I %V",
        "interfaces clear", "interfaces current", "clear",
        // Settings of the box and its chrome.
        "persistence %B", "infopanel grid %B", "infopanel visible %B", "infopanel size %P", "rangeruler visible %B",
        "rangeruler size %P", "rangeruler grid %B", "ruler visible %B", "ruler position %Q", "ruler unit %U",
        "ruler size %P", "ruler grid %B", "ruler fgcolor %C", "ruler bgcolor %C", "domainruler visible %B",
        "domainruler size %P", "domainruler bgcolor %C", "layout %L", "layout %L %F %F", "split visible %B",
        "split size %P", "split color %C", "split %F %F %F", "orientation %O", "bgcolor %C", "foremost %I",
        "domain bounds %K %K", "domain min %K", "domain max %K", "domain center %K", "domain range %K",
        "domain reset", "domain %K %K", "cursor %K", "cursor visible %B", "cursor color %C", "cursor size %P",
        "cursor followmouse %B", "cursor position %K", "region %K %K", "region begin %K", "region end %K",
        "region visible %B", "region color %C", "dscroll visible %B", "dscroll size %P", "dscroll color %C",
        "domainscrollbar visible %B", "domainscrollbar size %P", "opacity %F", "autoupdate %N", "autoupdate %P",
        "alignviewbounds %B", "autoviewbounds %A", "tabs visible %B", "tabs position %Q", "tabs size %P",
        "tabs bgcolor %C", "tool %T", "toolbar visible %R", "toolbar position %Q", "toolbar size %P",
        "toolbar bgcolor %C", "windresize %B", "outputvalues %B", "outputmouse %B", "forceredraw", "state",
        // Views.
        "view %I fgcolor %C", "view %I bgcolor %C", "view %I bounds %N %N", "view %I min %N", "view %I max %N",
        "view %I center %N", "view %I range %N", "view %I autobounds %A", "view %I visible %B", "view %I shape %H",
        "view %I thickness %P", "view %I opacity %F", "view %I foremost %B", "view %I name %D",
        "view %I showname %B", "view %I colormode %M", "view %I colorpattern %C", "view %I depth %N %N",
        "view %I step %N", "view %I layout %L", "view %I mixedlayout %L", "view %I fontsize %P",
        "view %I fontstyle %N", "view %I header visible %E", "view %I header fontstyle %N",
        "view %I header bgcolor %C", "view %I grid %B", "view %I highlight %C", "view %I toolbar visible %R",
        "view %I scrollbars %B", "view %I selection %S", "view %I set %S", "view %I add %S", "view %I delete %S",
        "view %I interface %V", "view %I visibleindexes %S", "view %I paramcols %S", "view %I drawmean %B",
        "view %I drawnames %B", "view %I stavecolor %C", "view %I fgcolorgradient %C",
        // Queries.
        "get orientation", "get region visible", "get ruler fgcolor", "get domain", "get view %I", "getbgcolor",
        "getdomain bounds", "getdomain center", "getforemost", "getlayout", "getopacity", "getorientation",
        "getcursor", "getcursor color", "getview %I bounds", "getview %I interface", "getview %I selection",
        "getview %I fontstyle", "getview %I shape", "getrangeruler size", "getruler unit", "getdomainruler grid",
        "getscrollbar size", "getdomainscrollbar color", "gettabs visible", "getregion", "getregion begin",
        "gettoolbar visible",
        // Typed input and attributes as messages.
        "int %N", "float %N", "list %N %N", "%N", "%N %N %N", "symbol %D", "zylobject %D", "%D",
        "view_interface %V", "view_track %I", "view_shape %H", "view_fgcolor %C", "view_bounds %N %N",
        "view_autobounds %A", "domain_bounds %K %K", "domain_min %K", "cursor_position %K", "region_begin %K",
        "toolbar_visible %B", "layout %L", "orientation %O", "patching_rect %N %N %P %P",
    };
    return forms;
}

//==================================================================================================
// The writer.

struct Box
{
    std::string name;
    long width = 160, height = 100;
    int views = 0;
    /** Something may have changed the data it shows: a gesture, a key, a data message. */
    bool editing = false;
    /** No change can be waiting for its poll: nothing happened since a wait longer than a poll and
        the re-bounding after a resize. */
    bool settled = false;
    /** Its polling period was sent: a wait may no longer cover a poll. */
    bool pollingSent = false;
    /** A press was left without its release: what waited for the release comes with the next press. */
    bool pressHeld = false;
    std::set<std::string> shown;
};

struct Data
{
    std::string name;
    size_t kind = 0;
    bool printable = true;
    /** Changed by an edit, or shown in a box that edits. */
    bool touched = false;
};

class Writer
{
public:
    Writer (Random& random, const ViewKinds& v) : r (random), kinds (v) {}

    std::string write()
    {
        for (long n = r.between (1, 4); n > 0; --n)
            makeData ("d" + std::to_string (data.size()), r.below (dataKinds().size()));
        // Hears every change of every object, to tell the box's reports of writes from refused ones.
        emit ("obj " + watcher + " zyltest");
        std::string hold = "send " + watcher + " hold";
        for (const auto& d : data)
            hold += " " + d.name;
        emit (hold);
        watching = true;
        for (long n = r.percent (80) ? 1 : 2; n > 0; --n)
            makeBox();
        showAll();
        for (long lines = r.between (8, 60); lines > 0; --lines)
            step();
        finish();
        return text;
    }

private:
    void emit (const std::string& line) { text += line + "\n"; }

    //==============================================================================================
    // Words.

    std::string hostile() { return r.percent (70) ? r.pick (hugeNumbers) : r.pick (oddWords); }

    std::string smallNumber()
    {
        return r.percent (50) ? std::to_string (r.between (-10, 300)) : number (r.between (-2000, 30000) / 100.0);
    }

    std::string viewIndex (const Box& box)
    {
        // The edges as often as the middle.
        if (r.percent (50))
        {
            const Words edges = { "0", "-1", std::to_string (box.views), std::to_string (box.views - 1), "1073741824",
                                  "2147483647", "2147483648", "-2147483648", "9223372036854775807" };
            return r.pick (edges);
        }
        return std::to_string (r.between (0, std::max (0, box.views - 1)));
    }

    std::string colour()
    {
        std::string s;
        const bool bytes = r.percent (30);
        for (int i = r.percent (70) ? 4 : 3; i > 0; --i)
            s += (s.empty() ? "" : " ") + (bytes ? std::to_string (r.between (0, 255)) : number (r.between (0, 100) / 100.0));
        return s;
    }

    std::string dataName()
    {
        if (data.empty() || r.percent (5))
            return r.percent (50) || boxes.empty() ? "gone" : boxes.front().name;
        return r.pick (data).name;
    }

    std::string interfaceName()
    {
        static const Words unknown = { "nosuch", "spectrogram", "current", "clear", "matrix", "" };
        if (kinds.all().empty() || r.percent (10))
            return r.pick (unknown);
        return r.pick (kinds.all());
    }

    std::string argument (char slot, Box& box)
    {
        switch (slot)
        {
            case 'I': return viewIndex (box);
            case 'N': return r.percent (85) ? smallNumber() : r.pick (hugeNumbers);
            case 'P': return std::to_string (r.percent (90) ? r.between (0, 300) : r.between (-5, 40000));
            case 'F': return number (r.between (-10, 110) / 100.0);
            case 'C': return colour();
            case 'B': return std::to_string (r.percent (90) ? r.between (0, 1) : r.between (-1, 3));
            case 'K': return r.percent (90) ? number (r.between (-100, 30000) / 10.0) : r.pick (hugeNumbers);
            case 'D': return dataName();
            case 'V': return interfaceName();
            case 'S':
            {
                std::string s;
                for (long n = r.between (0, 9); n > 0; --n)
                    s += (s.empty() ? "" : " ") + (r.percent (80) ? std::to_string (r.between (-2, 60)) : smallNumber());
                return s;
            }
            case 'T': return r.pick (tools);
            case 'L': return r.pick (layouts);
            case 'O': return r.pick (orientations);
            case 'H': return r.pick (shapes);
            case 'A': return r.pick (boundsModes);
            case 'Q': return r.pick (positions);
            case 'U': return r.pick (units);
            case 'M': return r.pick (colourModes);
            case 'E': return r.pick (headerWords);
            case 'R': return r.pick (toolbarWords);
            default: return std::string ("%") + slot;
        }
    }

    /** A form with its arguments; now and then one of them hostile, cut short or followed by more. */
    std::string expand (const std::string& form, Box& box)
    {
        std::istringstream in (form);
        Words words;
        for (std::string w; in >> w;)
            words.push_back (w.size() == 2 && w[0] == '%' ? argument (w[1], box) : w);
        if (r.percent (25) && words.size() > 1)
            words[1 + r.below (words.size() - 1)] = hostile();
        if (r.percent (8))
            words.resize (1 + r.below (words.size()));
        if (r.percent (5))
            words.push_back (hostile());
        std::string s;
        for (const auto& w : words)
            if (! w.empty())
                s += (s.empty() ? "" : " ") + w;
        return s;
    }

    //==============================================================================================
    // Objects and boxes.

    void makeData (const std::string& name, size_t kind)
    {
        const Made made = dataKinds()[kind].make (r, name);
        text += made.lines;
        emit ("echo zylfuzz made " + name);
        emit ("refs " + name);
        if (made.printable)
            emit ("print " + name);
        if (watching)
            emit ("send " + watcher + " hold " + name);
        auto found = std::find_if (data.begin(), data.end(), [&] (const Data& d) { return d.name == name; });
        if (found == data.end())
            found = data.insert (data.end(), Data { name });
        *found = Data { name, kind, made.printable, false };
        // The object the name named before may still be shown; the new one is not.
        for (auto& b : boxes)
            b.shown.erase (name);
    }

    void makeBox()
    {
        Box box;
        box.name = "b" + std::to_string (madeBoxes++);
        box.width = r.percent (85) ? r.between (40, 400) : r.between (1, 1200);
        box.height = r.percent (85) ? r.between (30, 300) : r.between (1, 900);
        std::string line = "box " + box.name + " 0 0 " + std::to_string (box.width) + " " + std::to_string (box.height);
        if (r.percent (20))
            line += " @orientation " + std::to_string (r.between (0, 1));
        emit (line);
        boxes.push_back (box);
    }

    Box& anyBox()
    {
        if (boxes.empty())
            makeBox();
        return *std::next (boxes.begin(), (long) r.below (boxes.size()));
    }

    /** Every object in some box, each under an interface its kind offers, where it offers one. */
    void showAll()
    {
        for (auto& box : boxes)
        {
            std::string line = "send " + box.name + " set";
            for (const auto& d : data)
            {
                if (r.percent (30) && &d != &data.front())
                    continue;
                line += " " + d.name;
                const auto& offered = kinds.of (d.kind);
                if (! offered.empty() && r.percent (80))
                    line += " " + r.pick (offered);
                shows (box, d.name);
            }
            emit (line);
            box.views = (int) box.shown.size();
            emit ("wait " + std::to_string (r.between (0, 20)));
        }
    }

    void shows (Box& box, const std::string& name)
    {
        for (auto& d : data)
            if (d.name == name)
                box.shown.insert (name);
    }

    void edits (Box& box)
    {
        box.editing = true;
    }

    //==============================================================================================
    // Lines.

    void step()
    {
        stepLines();
        emit ("echo zylfuzz step");
    }

    void stepLines()
    {
        const size_t roll = r.below (100);
        Box& box = anyBox();
        if (roll < 85 || roll >= 91)
            unsettle();
        if (roll < 36)
            message (box);
        else if (roll < 58)
            gesture (box);
        else if (roll < 63)
            key (box);
        else if (roll < 67)
            wheel (box);
        else if (roll < 77)
            content (box);
        else if (roll < 85)
            editData (r.percent (40));
        else if (roll < 91)
            waitLine (r.percent (85) ? r.between (0, 10) : r.between (10, 300));
        else if (roll < 93)
            boxLife();
        else if (roll < 95)
            pressPoints();
        else if (roll < 97)
            emit ("pixel " + box.name + " " + std::to_string (r.between (0, 3)) + " " + std::to_string (r.between (0, 3)));
        else
            emit ("rect " + box.name + " 0 0 " + std::to_string (r.between (1, 500)) + " " + std::to_string (r.between (1, 400)));
    }

    void message (Box& box, bool mayUseScheduler = true)
    {
        const std::string line = expand (r.pick (messageForms()), box);
        const bool scheduler = mayUseScheduler && r.percent (20);
        emit (std::string (scheduler ? "sendt " : "send ") + box.name + " " + line);
        noteMessage (box, line);
    }

    /** A wait; one longer than a poll and the re-bounding after a resize leaves no change waiting. */
    void waitLine (long ms)
    {
        emit ("wait " + std::to_string (ms));
        if (ms >= settleWait)
            for (auto& b : boxes)
                b.settled = ! b.pollingSent;
    }

    void unsettle()
    {
        for (auto& b : boxes)
            b.settled = false;
    }

    /** What a message may do to the data and to the views the script counts. */
    void noteMessage (Box& box, const std::string& line)
    {
        std::istringstream in (line);
        Words words;
        for (std::string w; in >> w;)
            words.push_back (w);
        if (words.empty())
            return;
        if (words[0] == "autoupdate")
            box.pollingSent = true;
        for (const auto& w : words)
            shows (box, w);
        const std::string& s = words[0];
        const bool noViews = box.views == 0 || box.shown.empty();
        if (s == "view" && words.size() > 2 && (words[2] == "set" || words[2] == "add" || words[2] == "delete"))
            edits (box);
        if (s == "clear")
            box.views = 0;
        else if (s == "set" || s == "replace" || s == "interfaces")
            box.views = std::max (box.views, (int) words.size() - 1);
        // Interfaces given to a box with no views (before any data, or after a clear) show objects the
        // box makes, which no zyltest box holds. The check learns it from the box's foremost report
        // where the views are stacked; not every layout or step makes one, so it is told here too
        // (until a report names a shown object: the box may refuse the data it is given next).
        if (s == "interfaces" && noViews)
            emit ("echo zylfuzz own " + box.name);
        else if (s == "append" || s == "insert")
            ++box.views;
    }

    std::string point (const Box& box)
    {
        if (r.percent (12))
        {
            static const Words far = { "300000000", "-300000000", "1000000000", "-1000000000", "2500000000",
                                       "-2500000000", "1e12", "8000000", "-8000000" };
            return r.percent (50) ? r.pick (far) + " " + std::to_string (r.between (0, box.height))
                                  : std::to_string (r.between (0, box.width)) + " " + r.pick (far);
        }
        return std::to_string (r.between (-10, box.width + 10)) + " " + std::to_string (r.between (-10, box.height + 10));
    }

    std::string modifiers()
    {
        static const std::vector<long> mods = { 0, 0, 0, 0, 2, 1, 8, 4, 3, 9, 5, 0x10, 0x12, 0x11, 0x80, 0xff };
        return std::to_string (r.pick (mods));
    }

    /** A press, drags and a release in a tool, with things happening meanwhile. Now and then one in
        the draw or edit tool on a box with no change waiting, whose visible domain is asked for
        around every event until something else happens: the press may not move it. */
    void gesture (Box& box)
    {
        edits (box);
        bool checking = ! box.pollingSent && r.percent (35);
        if (checking && box.pressHeld)
        {
            emit ("mouse " + box.name + " up " + point (box));
            box.pressHeld = false;
            box.settled = false;
        }
        if (checking)
        {
            // Zoomed in, where a domain that moves shows.
            if (r.percent (50))
            {
                const long from = r.between (0, 2000);
                emit ("send " + box.name + " domain bounds " + std::to_string (from) + " "
                      + std::to_string (from + r.between (1, 500)));
                box.settled = false;
            }
            if (! box.settled)
                waitLine (settleWait);
            emit ("send " + box.name + " tool " + (r.percent (50) ? "draw" : "edit"));
            emit ("send " + box.name + " outputmouse 1");
            emit ("echo zylfuzz still " + box.name);
            askDomain (box);
        }
        else if (r.percent (85))
            emit ("send " + box.name + " tool " + r.pick (tools));
        const std::string mods = modifiers();
        auto event = [&] (const std::string& line)
        {
            emit (line);
            if (checking)
                askDomain (box);
            emit ("echo zylfuzz step");
        };
        if (r.percent (30))
            emit ("mouse " + box.name + " move " + point (box));
        event ("mouse " + box.name + " down " + point (box) + " " + mods);
        for (long n = r.between (0, 12); n > 0; --n)
        {
            event ("mouse " + box.name + " drag " + point (box) + " " + (r.percent (90) ? mods : modifiers()));
            if (r.percent (25))
            {
                if (checking)
                    emit ("echo zylfuzz moved");
                checking = false;
                if (! meanwhile (box))
                    return;
            }
        }
        box.pressHeld = ! r.percent (92);
        if (! box.pressHeld)
            event ("mouse " + box.name + " up " + point (box) + " " + mods);
        if (checking && r.percent (30))
            event (keyLine (box));
        if (checking)
            emit ("echo zylfuzz moved");
        unsettle();
        if (r.percent (10))
            emit ("mouse " + box.name + " dblclick " + point (box) + " " + mods);
        if (r.percent (10))
            emit ("mouse " + box.name + " " + r.pick (Words { "leave", "enter", "dragdelta" }) + " " + point (box));
    }

    void askDomain (const Box& box) { emit ("send " + box.name + " getdomain bounds"); }

    /** A scatterplot box of its own, in either orientation, its domain zoomed in: a few points apart
        along the domain, sized in data units or in fixed pixels along either axis, both or neither.
        A press at each point's centre, where it is drawn, must select that point (the check reads the
        selection each press reports). Sizes stay below the points' spacing in pixels, along the
        domain and across it, so that no point drawn as its sizes say covers another. */
    void pressPoints()
    {
        const bool vertical = r.percent (50);
        const long along = r.between (200, 600), across = r.between (60, 240);
        const std::string id = std::to_string (madeBoxes++), box = "s" + id, graph = "g" + id;
        emit ("box " + box + " 0 0 " + std::to_string (vertical ? across : along) + " "
              + std::to_string (vertical ? along : across) + " @orientation " + (vertical ? "1" : "0")
              + " @toolbar_visible 0 @tabs_visible 0 @domainscrollbar_visible 0 @outputselection 1");
        // The view lies one pixel in; a domain pixel is trunc (scale x (t - min) + 0.5), so a point
        // placed at a whole pixel's time is drawn centred there.
        const long domainPixels = along - 2, valuePixels = across - 2, count = r.between (2, 6);
        const long spacing = domainPixels / (count + 1), largest = std::min (spacing, valuePixels / 2) - 6;
        const double span = r.between (1, 10000) / 100.0, start = r.between (-500, 500) * span / 100.0;
        const double range = r.between (1, 10000) / 100.0, low = r.between (-500, 500) * range / 100.0;
        // Each size: none, in data units of its axis, or in fixed pixels.
        const int widthKind = (int) r.below (3), heightKind = (int) r.below (3);
        auto size = [&] (int kind, double unitsAPixel) -> std::string
        {
            const double pixels = (double) r.between (0, std::max (0L, largest));
            return kind == 0 ? "" : " " + exact (kind == 1 ? pixels * unitsAPixel : pixels);
        };
        std::string values, names = " names x y";
        names += widthKind == 1 ? " width" : widthKind == 2 ? " fixedwidth" : "";
        names += heightKind == 1 ? " height" : heightKind == 2 ? " fixedheight" : "";
        std::vector<std::pair<long, long>> centres;
        // Two points far outside the domain on either side, so that its bounds lie within the content.
        for (long k = -1; k <= count; ++k)
        {
            const long atDomain = k < 0 ? -domainPixels : k == count ? 2 * domainPixels : (k + 1) * spacing;
            const long atValue = r.between (largest / 2 + 3, valuePixels - largest / 2 - 3);
            // Values run up the screen, and across it from the left in the vertical orientation.
            const long fromLow = vertical ? atValue : valuePixels - atValue;
            values += " " + exact (start + (double) atDomain * span / (double) domainPixels) + " "
                      + exact (low + (double) fromLow * range / (double) valuePixels)
                      + size (widthKind, span / (double) domainPixels) + size (heightKind, range / (double) valuePixels);
            if (k >= 0 && k < count)
                centres.push_back (vertical ? std::make_pair (1 + atValue, 1 + atDomain) : std::make_pair (1 + atDomain, 1 + atValue));
        }
        const int columns = 2 + (widthKind != 0) + (heightKind != 0);
        emit ("new " + graph + " graph " + std::to_string (columns) + " values" + values + names);
        emit ("send " + box + " set " + graph + " scatterplot");
        emit ("send " + box + " tool edit");
        emit ("send " + box + " domain bounds " + exact (start) + " " + exact (start + span));
        emit ("send " + box + " view 0 bounds " + exact (low) + " " + exact (low + range));
        emit ("wait " + std::to_string (r.between (0, 30)));
        // Each point once, in any order, from no selection: every press changes the selection.
        std::vector<size_t> order (centres.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        for (size_t i = order.size(); i > 1; --i)
            std::swap (order[i - 1], order[r.below (i)]);
        for (const size_t i : order)
        {
            const auto at = std::to_string (centres[i].first) + " " + std::to_string (centres[i].second);
            emit ("echo zylfuzz press " + box + " " + std::to_string (i + 1));
            emit ("mouse " + box + " down " + at);
            emit ("mouse " + box + " up " + at);
        }
        emit ("echo zylfuzz pressed");
        emit ("free " + box);
    }

    static std::string exact (double v)
    {
        std::ostringstream s;
        s.precision (12);
        s << v;
        return s.str();
    }

    /** Something that happens in the middle of a drag; false when it was the box's end. */
    bool meanwhile (Box& box)
    {
        switch (r.below (10))
        {
            case 0: emit ("send " + box.name + " view " + viewIndex (box) + " interface " + interfaceName()); break;
            case 1: content (box); break;
            case 2: editData (true); break;
            case 3: emit ("edit" + std::string (r.percent (70) ? "t " : " ") + dataName() + " changed " + r.pick (Words { "append", "remove", "replace", "x" })); break;
            case 4: message (box); break;
            case 5: rebind(); break;
            case 6: emit ("wait " + std::to_string (r.between (0, 30))); break;
            case 7: emit ("send " + box.name + " view_interface " + interfaceName()); break;
            case 8: boxLife (&box); break;
            default: freeBox (box); return false;
        }
        return true;
    }

    void key (Box& box)
    {
        edits (box);
        emit (keyLine (box));
    }

    std::string keyLine (const Box& box)
    {
        static const std::vector<long> codes = { -2, -3, -4, -5, -6, -7, -8, -9, -10, -11, -12, -13, -14, -15, -16, -54,
                                                 -55, -1, 97, 65, 99, 118, 120, 122, 48, 49, 127, 8, 32, 0, 300 };
        std::string line = "key " + box.name + " " + std::to_string (r.pick (codes)) + " " + modifiers();
        if (r.percent (50))
            line += " " + std::to_string (r.percent (80) ? r.between (32, 126) : r.between (0, 0x10ffff) & ~0x800L);
        return line;
    }

    void wheel (Box& box)
    {
        edits (box);
        auto delta = [&] { return r.percent (85) ? number (r.between (-300, 300) / 100.0) : r.pick (Words { "1e9", "-1e9", "1e300", "0" }); };
        emit ("wheel " + box.name + " " + point (box) + " " + delta() + " " + delta() + " " + modifiers());
    }

    /** A content message, now and then with a name rebound just before or after it. */
    void content (Box& box)
    {
        if (r.percent (20))
            rebind();
        static const Words forms = { "set %D", "set %D %V", "set %D %V %D", "replace %D", "replace %D %D %D",
                                     "append %D", "append %D %V", "insert %I %D", "insert %I %D %V",
                                     "interfaces %V", "interfaces %V %V", "clear" };
        const std::string line = expand (r.pick (forms), box);
        emit (std::string (r.percent (25) ? "sendt " : "send ") + box.name + " " + line);
        noteMessage (box, line);
        if (r.percent (20))
            rebind();
    }

    void rebind()
    {
        if (data.empty())
            return;
        const Data d = r.pick (data);
        makeData (d.name, r.percent (70) ? d.kind : r.below (dataKinds().size()));
    }

    void editData (bool fromScheduler)
    {
        if (data.empty())
            return;
        Data& d = data[r.below (data.size())];
        const auto& edit = dataKinds()[d.kind].edit;
        const std::string head = std::string (fromScheduler ? "editt " : "edit ") + d.name;
        if (! edit || r.percent (25))
        {
            emit (head + " changed" + (r.percent (60) ? " " + r.pick (Words { "append", "add", "remove", "replace" }) : ""));
            return;
        }
        emit (head + " " + edit (r));
        d.touched = true;
    }

    void freeBox (Box& box)
    {
        emit ("free " + box.name);
        retire (box);
        boxes.remove_if ([&] (const Box& b) { return &b == &box; });
    }

    /** A box other than the one kept goes, and maybe another comes. */
    void boxLife (const Box* kept = nullptr)
    {
        if (boxes.size() > (kept != nullptr ? 1u : 0u) && r.percent (60))
        {
            auto other = std::next (boxes.begin(), (long) r.below (boxes.size()));
            if (&*other != kept)
                freeBox (*other);
        }
        if (boxes.empty() || r.percent (50))
        {
            makeBox();
            if (! data.empty() && r.percent (80))
            {
                Box& box = boxes.back();
                const std::string line = "set " + r.pick (data).name;
                emit ("send " + box.name + " " + line);
                noteMessage (box, line);
            }
        }
    }

    /** A box's edits may have reached whatever it showed. */
    void retire (const Box& box)
    {
        if (! box.editing)
            return;
        for (auto& d : data)
            if (box.shown.count (d.name))
                d.touched = true;
    }

    void finish()
    {
        // Whatever the boxes wrote, every object keeps finite times.
        emit ("echo zylfuzz times");
        for (const auto& d : data)
            if (d.printable)
                emit ("print " + d.name);
        for (const auto& box : boxes)
        {
            emit ("free " + box.name);
            retire (box);
        }
        emit ("free " + watcher);
        emit ("wait 1");
        emit ("echo zylfuzz end");
        for (const auto& d : data)
        {
            emit ("echo zylfuzz final " + d.name);
            emit ("refs " + d.name);
            if (d.printable && ! d.touched)
                emit ("print " + d.name);
        }
        emit ("echo zylfuzz done");
    }

    /** Longer than a poll (120 ms) and the re-bounding after a resize (250 ms). */
    static constexpr long settleWait = 260;
    const std::string watcher = "w";
    bool watching = false;

    Random& r;
    const ViewKinds& kinds;
    std::string text;
    std::vector<Data> data;
    std::list<Box> boxes;
    int madeBoxes = 0;
};
} // namespace

//==================================================================================================
// The probe.

std::string ViewKinds::probeScript()
{
    // The interface icons of the box's toolbar: each view a box can show has one.
    static const Words toolbar = { "bpf",   "info",  "markers", "matrix",   "multibpf", "multiwave", "pixels",
                                   "scatterplot", "score", "sonogram", "spline", "summary", "traces", "wave" };
    std::string s;
    for (size_t k = 0; k < dataKinds().size(); ++k)
    {
        const std::string n = std::to_string (k);
        s += "new p" + n + " " + dataKinds()[k].probe + "\nbox q" + n + "\n";
        for (const auto& name : toolbar)
            s += "send q" + n + " set p" + n + " " + name + "\necho zylfuzz try " + n + " " + name + "\nsend q" + n
                 + " getview 0 interface\n";
        s += "free q" + n + "\n";
    }
    return s;
}

void ViewKinds::read (const std::string& output)
{
    // A kind offers the interface its view shows once the box was asked for it.
    byKind.assign (dataKinds().size(), {});
    every.clear();
    std::istringstream lines (output);
    size_t kind = byKind.size();
    std::string tried;
    for (std::string line; std::getline (lines, line);)
    {
        std::istringstream in (line);
        Words w;
        for (std::string word; in >> word;)
            w.push_back (word);
        if (w.size() == 4 && w[0] == "zylfuzz" && w[1] == "try")
        {
            kind = (size_t) std::stoul (w[2]);
            tried = w[3];
        }
        else if (w.size() == 6 && w[0] == "out" && w[2] == "view" && w[4] == "interface" && w[5] == tried
                 && kind < byKind.size())
            byKind[kind].push_back (tried);
    }
    std::set<std::string> seen;
    for (const auto& names : byKind)
        for (const auto& n : names)
            if (seen.insert (n).second)
                every.push_back (n);
}

const std::vector<std::string>& ViewKinds::of (size_t kind) const
{
    static const std::vector<std::string> none;
    return kind < byKind.size() ? byKind[kind] : none;
}

std::string ViewKinds::describe() const
{
    std::string s;
    for (size_t k = 0; k < dataKinds().size(); ++k)
    {
        s += std::string (k ? "; " : "") + dataKinds()[k].label + ":";
        for (const auto& n : of (k))
            s += " " + n;
    }
    return s;
}

std::string writeBoxScript (Random& r, const ViewKinds& kinds)
{
    return Writer (r, kinds).write();
}

//==================================================================================================
// The check.

namespace
{
bool isFinite (const std::string& number)
{
    char* end = nullptr;
    const double v = std::strtod (number.c_str(), &end);
    return end != number.c_str() && std::isfinite (v);
}

/** What every box script must keep, whatever it does: a press, drag or key with the draw or edit tool
    on a view leaves the visible domain where it was (but for a delete that shrank the content under it,
    after which the domain scrollbar pulls the visible part back inside); a box reports a write only when the object heard
    of a change (the watcher reports each); every object keeps finite times. */
std::string checkInvariants (const std::string& output)
{
    std::string problems;
    auto problem = [&problems] (const std::string& what)
    {
        if (std::count (problems.begin(), problems.end(), '\n') < 12)
            problems += what + "\n";
    };

    std::string still, write;
    Words domains;
    std::set<std::string> ownObjects;
    bool pressed = false, heard = false, deleted = false;
    // A press at the drawn centre of a point of a scatterplot box, not yet answered by a selection.
    std::string pressBox, pressRow;
    std::istringstream lines (output);
    for (std::string line; std::getline (lines, line);)
    {
        const Words w = wordsOf (line);
        if (w.size() == 3 && w[0] == "zylfuzz" && w[1] == "own")
        {
            ownObjects.insert (w[2]);
            continue;
        }
        if (! pressBox.empty() && w.size() >= 2 && w[0] == "zylfuzz")
            problem ("a press at the centre of point " + pressRow + " of " + pressBox + " selected nothing");
        if (! pressBox.empty() && w.size() >= 5 && w[0] == "out" && w[1] == pressBox && w[2] == "view" && w[4] == "selection")
        {
            const std::string got = line.substr (line.find ("selection") + 10);
            if (got != pressRow)
                problem ("a press at the centre of point " + pressRow + " of " + pressBox + " selected " + got);
            pressBox.clear();
        }
        if (w.size() == 4 && w[0] == "zylfuzz" && w[1] == "press")
        {
            pressBox = w[2];
            pressRow = w[3];
            continue;
        }
        if (w.size() >= 2 && w[0] == "zylfuzz")
            pressBox.clear();
        if (w.size() >= 2 && w[0] == "zylfuzz")
        {
            // A step ends here: a write it reported must have been heard.
            if (! write.empty() && ! heard)
                problem ("a write reported though the object heard of no change: " + write);
            write.clear();
            heard = false;
            if (w[1] == "still" && w.size() == 3)
            {
                still = w[2];
                domains.clear();
                pressed = deleted = false;
            }
            else if (w[1] == "moved")
            {
                if (pressed && std::adjacent_find (domains.begin(), domains.end(), std::not_equal_to<>()) != domains.end())
                    problem ("a gesture with the draw or edit tool moved the visible domain of " + still + " from "
                             + domains.front() + " to " + domains.back());
                still.clear();
            }
            continue;
        }
        if (w.size() >= 5 && w[0] == "out" && w[1] == still && w[2] == "mouse" && w[3] == "down")
            pressed = true;
        else if (w.size() == 6 && w[0] == "out" && w[1] == still && w[2] == "domain" && w[3] == "bounds")
        {
            if (deleted)
                domains.clear();
            domains.push_back (w[4] + " " + w[5]);
            deleted = false;
        }
        else if (w.size() == 5 && w[0] == "out" && w[2] == "foremost")
        {
            // Views given interfaces before any data show objects the box made, which no zyltest box
            // holds: their writes are heard by nobody here.
            if (w[4] == "<?>")
                ownObjects.insert (w[1]);
            else
                ownObjects.erase (w[1]);
        }
        else if (w.size() >= 5 && w[0] == "out" && w[1] != "w" && w[2] == "view"
                 && (w[4] == "set" || w[4] == "add" || w[4] == "delete"))
        {
            if (ownObjects.count (w[1]) == 0)
                write = line.substr (0, 200);
            deleted = deleted || (w[1] == still && w[4] == "delete");
        }
        else if (w.size() >= 3 && w[0] == "out" && w[1] == "w" && w[2] == "changed")
            heard = true;
        else if (w.size() >= 5 && w[0] == "data"
                 && (w[2] == "point" || w[2] == "note" || w[2] == "marker" || w[2] == "event"))
        {
            // A point of several functions gives a time and a value for each.
            for (size_t k = 4; k < w.size(); k += w[2] == "point" ? 2 : w.size())
                if (! isFinite (w[k]))
                    problem ("an object holds a time that is not finite: " + line.substr (0, 200));
        }
    }
    return problems;
}
} // namespace

std::string checkBoxScript (const std::string& output)
{
    const std::string broken = checkInvariants (output);
    if (! broken.empty())
        return broken;

    // The lines each marker introduces: an object's references and contents.
    std::map<std::string, Words> made, atEnd;
    Words* section = nullptr;
    std::string name;
    bool done = false;
    std::istringstream lines (output);
    for (std::string line; std::getline (lines, line);)
    {
        if (line.compare (0, 8, "zylfuzz ") == 0)
        {
            std::istringstream in (line.substr (8));
            std::string what;
            in >> what >> name;
            section = what == "made" ? &(made[name] = {}) : what == "final" ? &(atEnd[name] = {}) : nullptr;
            done = what == "done";
        }
        else if (section != nullptr && (line.compare (0, 5 + name.size() + 1, "refs " + name + " ") == 0
                                        || line.compare (0, 5 + name.size() + 1, "data " + name + " ") == 0))
            section->push_back (line);
    }
    if (! done)
        return {};

    std::string problems;
    for (const auto& [object, after] : atEnd)
    {
        const Words& before = made[object];
        const bool printed = std::any_of (after.begin(), after.end(), [] (const std::string& l) { return l.compare (0, 5, "data ") == 0; });
        Words expected = before;
        if (! printed)
            expected.erase (std::remove_if (expected.begin(), expected.end(), [] (const std::string& l) { return l.compare (0, 5, "data ") == 0; }),
                            expected.end());
        if (after == expected)
            continue;
        problems += object + (printed ? ": references or contents differ" : ": references differ") + "\n  made:";
        for (size_t i = 0; i < std::min<size_t> (expected.size(), 6); ++i)
            problems += "\n    " + expected[i];
        problems += "\n  at the end:";
        for (size_t i = 0; i < std::min<size_t> (after.size(), 6); ++i)
            problems += "\n    " + after[i];
        problems += "\n";
    }
    return problems;
}
} // namespace zylfuzz
