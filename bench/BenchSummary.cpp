// bench_summary FILE.json...: the table `make bench` ends with, one row for every benchmark run that
// reports an aim (BenchAim.h): its figure, the aim, the floor and the ratio figure / floor where the
// run has a floor and its aim is a time, the growth of the figure from 10^4 to 10^6 where the same run
// was made at both sizes, and whether the aim is met. Exits 0 whatever it finds: the table is the
// verdict.
#include <juce_core/juce_core.h>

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
    enum Spelling { exponent, caret, digits } spelling = digits;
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
            s.spelling = Size::exponent;
            for (end = i + 2; end < n && juce::CharacterFunctions::isDigit (name[end]); ++end)
                s.power = s.power * 10 + (name[end] - '0');
        }
        else if (name.substring (i, i + 3) == "10^" && juce::CharacterFunctions::isDigit (name[i + 3]))
        {
            s.spelling = Size::caret;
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

juce::String spelt (Size::Spelling spelling, int power)
{
    if (spelling == Size::exponent)
        return "1e" + juce::String (power);
    if (spelling == Size::caret)
        return "10^" + juce::String (power);
    return "1" + juce::String::repeatedString ("0", power);
}

/** The figure at 10^6 over the one at 10^4 for the run of the same name at the other size; 0 when
    there is none, or the aim is not a time. */
double growth (const Aim& aim, const std::map<juce::String, const Aim*>& byName)
{
    if (aim.plain)
        return 0.0;
    for (const auto& s : sizesIn (aim.name))
    {
        if (s.power != 4 && s.power != 6)
            continue;
        const auto other = aim.name.substring (0, s.start) + spelt (s.spelling, 10 - s.power)
                           + aim.name.substring (s.start + s.length);
        const auto found = byName.find (other);
        if (found == byName.end() || found->second->plain)
            continue;
        const double small = s.power == 4 ? aim.figure : found->second->figure;
        const double large = s.power == 4 ? found->second->figure : aim.figure;
        return small > 0.0 ? large / small : 0.0;
    }
    return 0.0;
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
    std::map<juce::String, const Aim*> byName;
    for (const auto& a : aims)
        byName[a.name] = &a;

    std::printf ("\nbench: every aim (figure beside its aim; for a time, the floor of the same run, figure / floor,\n"
                 "and the growth from 10^4 to 10^6 where the run was made at both)\n");
    std::printf ("| benchmark | figure | aim | floor | ratio | growth 10^4 to 10^6 | |\n|---|---|---|---|---|---|---|\n");
    int missed = 0;
    for (const auto& a : aims)
    {
        juce::String floor = "-", ratio = "-", grown = "-";
        if (a.floor > 0.0)
            floor = number (a.floor, false);
        if (a.floor > 0.0 && ! a.plain)
            ratio = juce::String (a.figure / a.floor, 2) + "x";
        if (const double g = growth (a, byName); g > 0.0)
            grown = juce::String (g, 2) + "x";
        std::printf ("| %s | %s | %s | %s | %s | %s | %s |\n", a.name.toRawUTF8(), number (a.figure, a.plain).toRawUTF8(),
                     number (a.aim, a.plain).toRawUTF8(), floor.toRawUTF8(), ratio.toRawUTF8(), grown.toRawUTF8(),
                     a.met ? "met" : "MISSED");
        missed += a.met ? 0 : 1;
    }
    std::printf ("bench: %d aim%s missed\n", missed, missed == 1 ? "" : "s");
    return 0;
}
