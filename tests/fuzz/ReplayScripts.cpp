/*
 * Writes a random script in which box a is worked by mouse, keys, wheel and messages while box b
 * shows twins of its objects. A table of recipes says how each kind of object is made, shown and
 * edited, and one Writer appends the lines to a single text. Its setup makes the objects and both
 * boxes and fixes the views and box size that later steps draw from. Random steps follow, closed
 * by marks at which ReplayCheck replays a's edit reports into b, so a change meant for both boxes
 * is written just after a mark. The header goes in front at the end, once the views are known.
 */
#include "ReplayScripts.h"
#include "ScriptWords.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <vector>

namespace zylfuzz
{
namespace
{
using Words = std::vector<std::string>;

/** '$' stands for the object's name in a recipe's lines. */
std::string named (const std::string& lines, const std::string& name)
{
    // Every '$' is replaced, so a recipe can't use that character for anything else.
    std::string s;
    for (char c : lines)
        s += c == '$' ? name : std::string (1, c);
    return s;
}

/** A value of an object: now and then one that is not a number. */
std::string value (Random& r, unsigned percentNotNumber = 12)
{
    // A caller passes 0 where it wants a plain number.
    if (r.percent (percentNotNumber))
        return r.pick (Words { "nan", "inf", "-inf" });
    // A draw of 35 gives 0.7; the numbers stay within -2 and 2.
    return number (r.between (-100, 100) / 50.0);
}

// Halves print exactly, thirds do not: 1000 / 3 is reported as 333.333, which brings the rounding
// that sameWord allows for into play.
std::string time (Random& r) { return number (r.between (0, 2000) / (r.percent (70) ? 2.0 : 3.0)); }

// Each note is three words, a time and two whole numbers. The text starts with a space, so it can
// follow a command word directly, as in "add" + notes (r, 2).
std::string notes (Random& r, long most)
{
    std::string s;
    for (long n = r.between (1, most); n > 0; --n)
        s += " " + time (r) + " " + std::to_string (r.between (40, 90)) + " " + std::to_string (r.between (10, 200));
    return s;
}

// Like notes, with a leading space, but two words a point. The second is a plain number, never the
// nan or inf that value can give.
std::string pairs (Random& r, long most)
{
    std::string s;
    for (long n = r.between (1, most); n > 0; --n)
        s += " " + time (r) + " " + number (r.between (-100, 100) / 50.0);
    return s;
}

/** A kind of object: how it is made, the views a box shows it in, and the edits of the data that
    always run, each a list of operations made in one poll. */
struct Recipe
{
    // editThroughInlet compares this name to choose its message forms; a kind it does not know
    // gets the plain time and value forms.
    std::string kind;
    /** How often a script shows it, against the others. */
    unsigned weight;
    // Returns whole lines, each with its newline, and '$' where the name goes.
    std::function<std::string (Random&)> make;
    // Each inner list is one way to show the object, its words being the views shown together.
    // Where a script has two objects, setUp takes only the first word of the last list, so the
    // order matters.
    std::vector<Words> views;
    // Gives bare operations: editData adds the command, the '$' and the newline. It is null for a
    // kind whose data is not edited, so test it before calling.
    std::function<Words (Random&)> edit;
};

const std::vector<Recipe>& recipes()
{
    // Built on the first call and kept, so the indices held in Shown::recipe stay good for the
    // whole run.
    static const std::vector<Recipe> list = {
        { "markers", 30,
          [] (Random& r)
          {
              std::string s = "new $ sequence marker";
              for (long n = r.between (1, 30); n > 0; --n)
                  s += " " + time (r);
              s += "\n";
              // Index 0 exists here, since the line above lists at least one marker.
              if (r.percent (40))
                  s += "edit $ setmarker 0 duration " + std::to_string (r.between (0, 100)) + " label intro\n";
              return s;
          },
          { { "markers", "matrix" }, { "matrix", "markers" }, { "markers" } },
          [] (Random& r) -> Words
          {
              switch (r.below (4))
              {
                  case 0: return { "addmarker " + time (r) };
                  // The add comes first so that index 0 names a marker even if earlier edits
                  // emptied the sequence.
                  case 1: return { "addmarker " + time (r), "removemarker 0", "addmarker " + time (r) };
                  case 2: return { "addmarker " + time (r), "setmarker 0 time " + time (r) };
                  default: return { r.percent (20) ? "clearmarkers" : "addmarker " + time (r), "addmarker " + time (r) };
              }
          } },
        { "track", 25,
          [] (Random& r)
          {
              std::string s = "new $ track scoob" + notes (r, 12) + "\n";
              for (long n = r.between (0, 8); n > 0; --n)
                  s += "edit $ addmarker " + time (r) + "\n";
              return s;
          },
          { { "score", "markers" }, { "markers", "matrix" }, { "markers" }, { "score" } },
          [] (Random& r) -> Words
          {
              switch (r.below (5))
              {
                  case 0: return { "replace" + notes (r, 12) };
                  // As with the markers, adding first means there is a note to remove.
                  case 1: return { "add" + notes (r, 2), "remove 0", "add" + notes (r, 2) };
                  case 2: return { "addmarker " + time (r), "removemarker 0", "addmarker " + time (r) };
                  case 3: return { "add" + notes (r, 1), "set 0" + notes (r, 1) };
                  default: return { "addmarker " + time (r) };
              }
          } },
        { "bpf", 15,
          [] (Random& r) { return "new $ bpf" + pairs (r, 40) + "\n"; },
          { { "bpf" }, { "spline" }, { "bpf", "spline" } },
          [] (Random& r) -> Words
          {
              switch (r.below (4))
              {
                  case 0: return { "replace" + pairs (r, 30) };
                  case 1: return { "append" + pairs (r, 3), "remove 0" };
                  case 2: return { "append" + pairs (r, 1), "set 0 " + time (r) + " " + value (r, 0) };
                  default: return { "append" + pairs (r, 5) };
              }
          } },
        { "multibpf", 10,
          [] (Random& r)
          {
              const long functions = r.between (1, 2);
              std::string s = "new $ multibpf " + std::to_string (functions);
              double t = r.between (0, 100);
              // All functions share the time t of a point, and t grows by at least 1 from point to
              // point. Two functions at times 10 and 15 give "10 v 10 v 15 v 15 v", each v a value
              // drawn on its own.
              for (long p = r.between (2, 20); p > 0; --p, t += r.between (1, 100))
                  for (long f = 0; f < functions; ++f)
                      s += " " + number (t) + " " + value (r);
              return s + "\n";
          },
          { { "multibpf" }, { "multibpf", "matrix" }, { "multiwave", "multibpf" } },
          [] (Random& r) -> Words
          {
              // Drawn once, so both branches below use the same text.
              const std::string add = "add 0 " + time (r) + " " + value (r, 0);
              return r.percent (50) ? Words { add } : Words { add, "remove 0" };
          } },
        { "traces", 10,
          [] (Random& r)
          {
              const long traces = r.between (1, 3);
              const bool timed = r.percent (30);
              std::string s = "new $ traces " + std::to_string (traces) + (timed ? " timed" : "") + " values";
              for (long f = 0, frames = r.between (2, 12); f < frames; ++f)
              {
                  // Timed frames adjoin: frame 2 starts with "20 30", frame 3 with "30 40".
                  if (timed)
                      s += " " + std::to_string (f * 10) + " " + std::to_string (f * 10 + 10);
                  for (long k = 0; k < traces; ++k)
                      s += " " + value (r, 20) + " " + value (r, 10) + " " + value (r, 10);
              }
              return s + "\n";
          },
          { { "traces" }, { "traces", "matrix" } },
          [] (Random& r) -> Words
          {
              // Frame 0 is there after the append: nothing removes every frame of a table of traces.
              return { "append 1", "set 0 0 " + value (r, 50) };
          } },
        { "fvec", 5,
          [] (Random& r)
          {
              // The first number after nan is at most 19, below the smallest size of 20, so it
              // lies within any size drawn.
              return "new $ fvec size " + std::to_string (r.between (20, 400)) + " sine 50 nan "
                     + std::to_string (r.between (0, 19)) + " " + std::to_string (r.between (1, 20)) + "\n";
          },
          { { "wave" } },
          [] (Random& r) -> Words { return { "append " + std::to_string (r.between (1, 50)) + " sine 40" }; } },
        { "mat", 5,
          [] (Random& r) { return "new $ mat 3 size " + std::to_string (r.between (1, 8)) + " count\n"; },
          { { "matrix" } },
          nullptr },
    };
    return list;
}

// An object that box a shows and the twin that box b shows in its place. The recipe is an index
// into recipes().
struct Shown
{
    std::string object, twin;
    size_t recipe = 0;
};

// Builds one script. The text, objects and views only grow, so write is meant to be called once
// for each Writer.
class Writer
{
public:
    explicit Writer (Random& random) : r (random) {}

    std::string write()
    {
        // Must come first: the steps pick from the objects and views it fills, and aim within the
        // size it draws.
        setUp();
        for (long n = r.between (10, 40); n > 0; --n)
        {
            step();
            endStep();
        }
        // The loop has closed the last step by now, so its reports are replayed while box b still
        // exists.
        finish();
        // A traces view writes the values it drags where they stand and reports nothing: what it
        // shows has no twin to compare.
        std::string header = "# zylfuzz replay a b " + std::to_string (views.size());
        // The view count covers every view, even of an object left out here, because ReplayCheck
        // asks for the interface of each. Names go in pairs, as its constructor refuses an odd
        // number of words: "# zylfuzz replay a b 2 d0 c0" has eight.
        for (size_t i = 0; i < objects.size(); ++i)
            if (std::none_of (views.begin(), views.end(), [i] (const View& v) { return v.object == i && v.interface == "traces"; }))
                header += " " + objects[i].object + " " + objects[i].twin;
        return header + "\n" + text;
    }

private:
    // Adds the newline itself, unlike both, whose lines bring their own.
    void emit (const std::string& line) { text += line + "\n"; }

    /** The end of a step, where A's reports so far are replayed into B. A change to both objects
        comes after one: B must have followed A up to it. */
    void endStep()
    {
        // ReplayCheck::endsStep looks for exactly this line, so the two must change together.
        static const std::string end = "echo zylfuzz step\n";
        // Skips a second mark when the text already ends in one, as when an edit opens a step. The
        // size is tested first because the subtraction would wrap round on a shorter text.
        if (text.size() < end.size() || text.compare (text.size() - end.size(), end.size(), end) != 0)
            text += end;
    }

    /** The same lines for an object and for its twin. */
    void both (const std::string& lines, const Shown& o)
    {
        // The caller has already drawn the random values, so object and twin get the same ones;
        // drawing again for the twin would set them apart from the start.
        text += named (lines, o.object);
        text += named (lines, o.twin);
    }

    void setUp()
    {
        objects.push_back ({ "d0", "c0", anyRecipe() });
        if (r.percent (25))
            objects.push_back ({ "d1", "c1", anyRecipe() });
        for (const auto& o : objects)
        {
            both (recipes()[o.recipe].make (r), o);
            // finish asks for refs again once the boxes are freed, so the two answers can be set
            // against each other.
            emit ("echo zylfuzz made " + o.object);
            emit ("refs " + o.object);
        }
        // Hears every change of the objects A shows, for the check of reported writes.
        std::string hold = "send w hold";
        for (const auto& o : objects)
            hold += " " + o.object;
        emit ("obj w zyltest");
        emit (hold);

        // Two views of one object, or one view of each of two.
        std::string shows;
        for (const auto& o : objects)
        {
            const auto& offered = recipes()[o.recipe].views;
            // One object gets one or two views, two objects get one each: markers beside a track
            // gives " $d0 markers $d1 score".
            const Words& chosen = objects.size() > 1 ? offered.back() : r.pick (offered);
            for (size_t k = 0; k < (objects.size() > 1 ? 1 : chosen.size()); ++k)
            {
                shows += " $" + o.object + " " + chosen[k];
                // The views are stored in the order the set message lists them, so an index here
                // serves as N in a `view N` message. The subtraction works because o refers to the
                // element inside objects, not to a copy.
                views.push_back ({ (size_t) (&o - objects.data()), chosen[k] });
            }
        }
        width = r.between (200, 520);
        height = r.between (150, 400);
        const std::string size = " 0 0 " + std::to_string (width) + " " + std::to_string (height);
        emit ("box a" + size + (r.percent (60) ? " @outputselection 1" : ""));
        emit ("box b" + size);
        // Both boxes get the same list of views under different names, so view N of b shows the
        // twin of what view N of a shows. Layout, orientation and domain go to a alone, as only
        // data is compared.
        emit ("send a set" + pick (shows, false));
        emit ("send b set" + pick (shows, true));
        if (views.size() > 1)
            emit ("send a layout " + (r.percent (75) ? std::string ("juxtaposed") : r.pick (Words { "superposed", "mixedjuxtaposed" })));
        if (r.percent (25))
            emit ("send a orientation vertical");
        if (r.percent (50))
            emit ("send a domain bounds 0 " + std::to_string (r.between (50, 1100)));
        emit ("wait 150");
        // A mark before any edit. ReplayCheck only notes the first interface it hears for a view;
        // later answers that differ from it are passed on to b.
        emit ("echo zylfuzz step");
    }

    size_t anyRecipe()
    {
        // Summed from the table, so the weights need not add up to 100.
        unsigned total = 0;
        for (const auto& recipe : recipes())
            total += recipe.weight;
        size_t k = 0;
        // Walks the table, taking off each weight passed. A roll of 60 becomes 30 after markers
        // and 5 after track, which is below 15 and so picks bpf. The roll is less than the total,
        // so k stays within the list.
        for (auto roll = (unsigned) r.below (total); roll >= recipes()[k].weight; ++k)
            roll -= recipes()[k].weight;
        return k;
    }

    /** The names in a line of `$NAME` words, as the objects' or as their twins'. */
    std::string pick (const std::string& line, bool twins) const
    {
        std::string s = line;
        for (const auto& o : objects)
        {
            const std::string from = "$" + o.object;
            // Searching from the start again ends because the names put in hold no '$'. For the
            // twins, " $d0 markers $d0 matrix" becomes " c0 markers c0 matrix".
            for (size_t at; (at = s.find (from)) != std::string::npos;)
                s.replace (at, from.size(), twins ? o.twin : o.object);
        }
        return s;
    }

    void step()
    {
        // The bounds are cumulative: clickAndKey takes rolls 25 to 39, which is 15 in 100. Moving
        // one bound changes the share of both its neighbours.
        const size_t roll = r.below (100);
        if (roll < 25)
            gesture();
        else if (roll < 40)
            clickAndKey();
        else if (roll < 44)
            typeIntoField (point());
        else if (roll < 48)
            inspect();
        else if (roll < 58)
            wheel();
        else if (roll < 73)
            editData();
        else if (roll < 80)
            editThroughInlet();
        else if (roll < 90)
            message();
        else
            emit ("wait " + std::to_string (r.percent (60) ? r.between (0, 40) : r.between (100, 300)));
    }

    std::string point()
    {
        // Reaches up to 5 past each edge, so some events land outside the box.
        return std::to_string (r.between (-5, width + 5)) + " " + std::to_string (r.between (-5, height + 5));
    }

    // 0 fills four of the ten places, so it turns up more often than any other value.
    std::string modifiers() { return std::to_string (r.pick (std::vector<long> { 0, 0, 0, 0, 1, 2, 8, 9, 3, 4 })); }

    void gesture()
    {
        if (r.percent (40))
            emit ("send a tool " + r.pick (Words { "edit", "edit", "draw", "cursor", "region" }));
        // Drawn once and used for the press, the drags and the release.
        const std::string mods = modifiers();
        long x = r.between (0, width), y = r.between (0, height);
        emit ("mouse a down " + std::to_string (x) + " " + std::to_string (y) + " " + mods);
        for (long n = r.between (0, 6); n > 0; --n)
        {
            // The pointer wanders from its last place and is not held within the box, so a drag
            // can end well outside it.
            x += r.between (-60, 60);
            y += r.between (-40, 40);
            emit ("mouse a drag " + std::to_string (x) + " " + std::to_string (y) + " " + mods);
            // Changes the data in the middle of a drag. editData may write a mark first, so a step
            // can end between the press and the release.
            if (r.percent (10))
                editData();
        }
        emit ("mouse a up " + std::to_string (x) + " " + std::to_string (y) + " " + mods);
        if (r.percent (10))
            emit ("mouse a dblclick " + point());
    }

    void clickAndKey()
    {
        if (r.percent (70))
        {
            const std::string at = point();
            emit ("mouse a down " + at + " " + (r.percent (80) ? "0" : "2"));
            emit ("mouse a up " + at);
        }
        // Falls between the click and the keys, so the keys may act on data that changed after the
        // click.
        if (r.percent (30))
            editData();
        for (long n = r.between (1, 3); n > 0; --n)
        {
            // -6 is listed twice to come up more often.
            static const std::vector<long> keys = { -6, -7, -6, -9, -10, -11, -12, -2, -4, -3, -5 };
            emit ("key a " + std::to_string (r.pick (keys)) + " " + r.pick (Words { "0", "0", "1", "2", "8" }));
        }
    }

    /** A marker pressed and its inspector opened with Space, a table below the view, then typed
        into. */
    void inspect()
    {
        // Kept so that press and release fall on the same point.
        const std::string at = point();
        emit ("mouse a down " + at);
        emit ("mouse a up " + at);
        emit ("key a -2");
        typeIntoField (std::to_string (r.between (0, width)) + " " + std::to_string (r.between (height / 2, height)));
    }

    /** A table's field opened, typed into, and left by one of the ways that write it. */
    void typeIntoField (const std::string& at)
    {
        emit ("mouse a dblclick " + at);
        // Mixes plain numbers with text that is no number or only starts as one, and 1e999, which
        // is beyond the range of a double.
        static const Words texts = { "45", "1e3", "-2", "0.5", "1e999", "12abc", "1,5", "-", "700", "3" };
        // The cast through unsigned char keeps the code from being negative, as the codes of
        // special keys in this script are. A '4' is sent as "key a 52 0 52".
        for (char c : r.pick (texts))
            emit ("key a " + std::to_string ((int) (unsigned char) c) + " 0 " + std::to_string ((int) (unsigned char) c));
        // Changes the data while the field is still open with text in it.
        if (r.percent (25))
            editData();
        switch (r.below (5))
        {
            case 0: emit ("key a -4"); break;
            case 1: emit ("key a -5"); break;
            case 2: wheel(); break;
            // Press and release are drawn separately, so this is usually a short drag rather than
            // a click.
            case 3: emit ("mouse a down " + point()); emit ("mouse a up " + point()); break;
            default: emit ("wait " + std::to_string (r.between (100, 600))); break;
        }
    }

    void wheel()
    {
        // Quarter steps from -3 to 3: a draw of 5 gives 1.25.
        auto delta = [&] { return number (r.between (-12, 12) / 4.0); };
        emit ("wheel a " + point() + " " + delta() + " " + delta() + " " + modifiers());
    }

    /** An edit of the data, as another object of the patch makes it: to an object and its twin. */
    void editData()
    {
        const Shown& o = r.pick (objects);
        const auto& edit = recipes()[o.recipe].edit;
        // Returns before endStep, so a kind without edits adds only a wait and no mark.
        if (! edit)
            return emit ("wait " + std::to_string (r.between (0, 40)));
        // Drawn once for the whole batch, so the object and its twin are edited by the same
        // command.
        const bool scheduler = r.percent (25);
        // Without the mark, a marker dragged in a might not have reached b yet, and "removemarker
        // 0" could then take different markers from the two.
        endStep();
        // The operations are drawn once, and each is written for the object and then for its twin
        // before the next.
        for (const auto& operation : edit (r))
            both (std::string (scheduler ? "editt" : "edit") + " $ " + operation + "\n", o);
    }

    /** The box's own edit messages, to both boxes. */
    void editThroughInlet()
    {
        const size_t v = r.below (views.size());
        const std::string& kind = recipes()[objects[views[v].object].recipe].kind;
        // Can be -1 or past the last element, so some messages name an element that does not
        // exist.
        const std::string index = std::to_string (r.between (-1, 8));
        std::string line = "view " + std::to_string (v) + " ";
        if (kind == "markers" || kind == "track")
            line += r.pick (Words { "add " + time (r), "set " + index + " " + time (r), "delete " + index,
                                    "set duration " + index + " 40", "set label " + index + " verse" });
        else if (kind == "multibpf")
            line += r.pick (Words { "add 0 " + time (r) + " 0.5", "set 0 " + index + " " + time (r) + " 1", "delete " + index });
        else
            line += r.pick (Words { "add " + time (r) + " 0.5", "set " + index + " " + time (r) + " 1", "delete " + index });
        // The operations go by index, so b must hold what a holds before both get the same line.
        endStep();
        emit ("send a " + line);
        emit ("send b " + line);
    }

    /** What changes no data: to A alone. */
    void message()
    {
        const std::string v = std::to_string (r.below (views.size()));
        switch (r.below (6))
        {
            case 0: emit ("send a view " + v + " selection " + std::to_string (r.between (-1, 6)) + " " + std::to_string (r.between (0, 6))); break;
            case 1:
            {
                const long from = r.between (-100, 1000);
                // At least 1 is added, so the end lies after the start.
                emit ("send a domain bounds " + std::to_string (from) + " " + std::to_string (from + r.between (1, 1200)));
                break;
            }
            case 2:
                // 1e39 is too large for a float and 1e400 for a double, so these try values that
                // overflow.
                emit ("send a view " + v + " " + r.pick (Words { "bounds -2 2", "bounds 0 1e39", "center 1e39", "range 1e400",
                                                                  "min -1e39", "bounds 0 100", "bounds content" }));
                break;
            case 3: emit ("send a tool " + r.pick (Words { "edit", "draw", "scrollzoom", "cursor" })); break;
            case 4: emit ("send a outputselection " + std::to_string (r.between (0, 1))); break;
            default:
                emit ("send a layout " + r.pick (Words { "juxtaposed", "superposed", "mixedjuxtaposed", "mixedsuperposed" }));
                break;
        }
    }

    void finish()
    {
        // Only the boxes and w are freed. The objects stay, so that refs can still be asked of
        // them below.
        emit ("free a");
        emit ("free b");
        emit ("free w");
        emit ("wait 1");
        emit ("echo zylfuzz end");
        for (const auto& o : objects)
        {
            emit ("echo zylfuzz final " + o.object);
            emit ("refs " + o.object);
        }
        emit ("echo zylfuzz done");
    }

    // One view of the boxes, in the order of the set message. The interface is the one chosen in
    // setUp and is not updated if the script changes it later.
    struct View
    {
        size_t object = 0;
        std::string interface;
    };

    // Held by reference: the generator belongs to the caller and must outlive the Writer.
    Random& r;
    std::string text;
    std::vector<Shown> objects;
    std::vector<View> views;
    // Replaced in setUp; point and gesture rely on them matching the size given to the boxes.
    long width = 300, height = 200;
};
} // namespace

std::string writeReplayScript (Random& r)
{
    // A new Writer for each script, so only the state of the generator carries over from one to
    // the next.
    return Writer (r).write();
}
} // namespace zylfuzz
