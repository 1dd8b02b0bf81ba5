// bench_summary FILE.json...: the tables `make bench` ends with. One row for every benchmark run that
// reports an aim (BenchAim.h): its figure, the aim, the floor and the ratio figure / floor where the
// run has a floor and its aim is a time, the growth of its family from 10^4 to 10^6, and whether the
// aim is met. Then one row for every family, the runs of a time aim whose names differ only in one
// size (spelt `1e4`, `10^4` or `10000`): the figure at 10^3 to 10^6, the aim and the growth from 10^4
// to 10^6. Exits 0 whatever it finds: the tables are the verdict.
#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace
{
juce::String number (double value, bool plain)
{
    const auto text = juce::String (value, value < 10.0 ? 3 : (value < 100.0 ? 2 : 1));
    return plain ? text : text + " ms";
}

struct Aim
{
    juce::String name;
    double figure = 0.0, aim = 0.0, floor = 0.0;
    bool plain = false, met = false;
};

// A size in a run's name: "1e4", "10^4" or "10000", standing alone (not inside a longer number or
// word), as the benchmarks spell their sizes. Its power of ten and where it lies in the name.
struct Size
{
    int start = 0, length = 0, power = 0;
};

std::vector<Size> sizesIn (const juce::String& name)
{
    std::vector<Size> sizes;
    const int n = name.length();
    auto partOfWord = [&] (int i) { return i >= 0 && i < n && (juce::CharacterFunctions::isLetterOrDigit (name[i]) || name[i] == '.'); };
    for (int i = 0; i < n; ++i)
    {
        if (name[i] != '1' || partOfWord (i - 1))
            continue;
        Size s;
        s.start = i;
        int end = i + 1;
        if (name.substring (i, i + 2) == "1e" && juce::CharacterFunctions::isDigit (name[i + 2]))
        {
            for (end = i + 2; end < n && juce::CharacterFunctions::isDigit (name[end]); ++end)
                s.power = s.power * 10 + (name[end] - '0');
        }
        else if (name.substring (i, i + 3) == "10^" && juce::CharacterFunctions::isDigit (name[i + 3]))
        {
            for (end = i + 3; end < n && juce::CharacterFunctions::isDigit (name[end]); ++end)
                s.power = s.power * 10 + (name[end] - '0');
        }
        else
        {
            for (; end < n && name[end] == '0'; ++end)
                ++s.power;
            if (s.power < 3)
                continue;
        }
        if (partOfWord (end))
            continue;
        s.length = end - i;
        sizes.push_back (s);
        i = end - 1;
    }
    return sizes;
}

/** The runs of one name but for one size, by power of ten: the same step at 10^3 to 10^6. */
struct Family
{
    juce::String name; // the size spelt "N"
    std::map<int, const Aim*> bySize;

    /** The figure at 10^6 over the one at 10^4; 0 unless both were run. */
    double growth() const
    {
        const auto small = bySize.find (4), large = bySize.find (6);
        if (small == bySize.end() || large == bySize.end() || small->second->figure <= 0.0)
            return 0.0;
        return large->second->figure / small->second->figure;
    }
};

/** Families of the time aims: each run joins, of the names it gives by spelling one of its sizes "N",
    the one most runs share; a family of one run is none. */
std::vector<Family> familiesOf (const std::vector<Aim>& aims)
{
    std::map<juce::String, std::map<int, const Aim*>> byKey;
    std::vector<std::vector<std::pair<juce::String, int>>> keysOf (aims.size());
    for (size_t i = 0; i < aims.size(); ++i)
        if (! aims[i].plain)
            for (const auto& s : sizesIn (aims[i].name))
            {
                const auto key = aims[i].name.substring (0, s.start) + "N" + aims[i].name.substring (s.start + s.length);
                byKey[key].emplace (s.power, &aims[i]);
                keysOf[i].emplace_back (key, s.power);
            }
    std::vector<Family> families;
    std::map<juce::String, size_t> familyAt;
    for (size_t i = 0; i < aims.size(); ++i)
    {
        const juce::String* best = nullptr;
        int power = 0;
        for (const auto& [key, p] : keysOf[i])
            if (byKey[key].size() > 1 && (best == nullptr || byKey[key].size() > byKey[*best].size()))
            {
                best = &key;
                power = p;
            }
        if (best == nullptr)
            continue;
        auto at = familyAt.find (*best);
        if (at == familyAt.end())
        {
            at = familyAt.emplace (*best, families.size()).first;
            families.push_back ({ *best, {} });
        }
        families[at->second].bySize.emplace (power, &aims[i]);
    }
    return families;
}

std::vector<Aim> readAims (const juce::var& run, const juce::String& program)
{
    std::vector<Aim> aims;
    if (auto* benchmarks = run["benchmarks"].getArray())
        for (const auto& b : *benchmarks)
        {
            if (! b.hasProperty ("aim") || b["run_type"].toString() == "aggregate")
                continue;
            Aim a;
            a.name = program + " " + b["name"].toString();
            a.plain = (double) b["aim_plain"] != 0.0;
            a.figure = b["aim_figure"];
            a.aim = b["aim"];
            a.met = (double) b["aim_met"] != 0.0;
            a.floor = b.hasProperty ("floor_ms") ? (double) b["floor_ms"] : 0.0;
            aims.push_back (a);
        }
    return aims;
}
} // namespace

int main (int argc, char** argv)
{
    std::vector<Aim> aims;
    for (int i = 1; i < argc; ++i)
    {
        const juce::File file (juce::File::getCurrentWorkingDirectory().getChildFile (argv[i]));
        const auto run = juce::JSON::parse (file.loadFileAsString());
        for (auto& a : readAims (run, file.getFileNameWithoutExtension()))
            aims.push_back (a);
    }
    const auto families = familiesOf (aims);
    std::map<const Aim*, const Family*> familyOf;
    for (const auto& f : families)
        for (const auto& [power, a] : f.bySize)
            familyOf[a] = &f;

    std::printf ("\nbench: every aim (figure beside its aim; for a time, the floor of the same run, figure / floor,\n"
                 "and the growth from 10^4 to 10^6 of its family where it was run at both)\n");
    std::printf ("| benchmark | figure | aim | floor | ratio | growth 10^4 to 10^6 | |\n|---|---|---|---|---|---|---|\n");
    int missed = 0;
    for (const auto& a : aims)
    {
        juce::String floor = "-", ratio = "-", grown = "-";
        if (a.floor > 0.0)
            floor = number (a.floor, false);
        if (a.floor > 0.0 && ! a.plain)
            ratio = juce::String (a.figure / a.floor, 2) + "x";
        if (const auto f = familyOf.find (&a); f != familyOf.end() && f->second->growth() > 0.0)
            grown = juce::String (f->second->growth(), 2) + "x";
        std::printf ("| %s | %s | %s | %s | %s | %s | %s |\n", a.name.toRawUTF8(), number (a.figure, a.plain).toRawUTF8(),
                     number (a.aim, a.plain).toRawUTF8(), floor.toRawUTF8(), ratio.toRawUTF8(), grown.toRawUTF8(),
                     a.met ? "met" : "MISSED");
        missed += a.met ? 0 : 1;
    }
    std::printf ("bench: %d aim%s missed\n", missed, missed == 1 ? "" : "s");

    // The same step at every size in one row: how it grows is what decides whether larger data stops the box.
    // Columns for 10^3 to 10^6 at least, and any other size a family was run at.
    int lowest = 3, highest = 6;
    for (const auto& f : families)
    {
        lowest = std::min (lowest, f.bySize.begin()->first);
        highest = std::max (highest, f.bySize.rbegin()->first);
    }
    juce::String heading = "| benchmark |", rule = "|---|";
    for (int power = lowest; power <= highest; ++power)
    {
        heading << " 10^" << power << " |";
        rule << "---|";
    }
    std::printf ("\nbench: each step at every size it was run at (N the size), its aim and its growth from 10^4 to 10^6\n");
    std::printf ("%s aim | growth 10^4 to 10^6 | |\n%s---|---|---|\n", heading.toRawUTF8(), rule.toRawUTF8());
    for (const auto& f : families)
    {
        juce::String cells;
        bool met = true;
        for (int power = lowest; power <= highest; ++power)
        {
            const auto found = f.bySize.find (power);
            cells << " " << (found != f.bySize.end() ? number (found->second->figure, false) : juce::String ("-")) << " |";
        }
        for (const auto& [power, a] : f.bySize)
            met = met && a->met;
        // A family's sizes share an aim unless a size names its own; the largest's is given.
        const auto aim = number (f.bySize.rbegin()->second->aim, false);
        const auto grown = f.growth() > 0.0 ? juce::String (f.growth(), 2) + "x" : juce::String ("-");
        std::printf ("| %s |%s %s | %s | %s |\n", f.name.toRawUTF8(), cells.toRawUTF8(), aim.toRawUTF8(), grown.toRawUTF8(),
                     met ? "met" : "MISSED");
    }
    return 0;
}
