// bench_summary FILE.json...: the table `make bench` ends with, one row for every benchmark run that
// reports an aim (BenchAim.h): its figure, the aim, the floor and the ratio figure / floor where the
// run has a floor, and whether the aim is met. Exits 0 whatever it finds: the table is the verdict.
#include <juce_core/juce_core.h>

#include <cstdio>

namespace
{
juce::String number (double value, bool plain)
{
    const auto text = juce::String (value, value < 10.0 ? 3 : (value < 100.0 ? 2 : 1));
    return plain ? text : text + " ms";
}

int printAims (const juce::var& run, const juce::String& program)
{
    int missed = 0;
    if (auto* benchmarks = run["benchmarks"].getArray())
        for (const auto& b : *benchmarks)
        {
            if (! b.hasProperty ("aim") || b["run_type"].toString() == "aggregate")
                continue;
            const bool plain = (double) b["aim_plain"] != 0.0;
            const double figure = b["aim_figure"], aim = b["aim"];
            const bool met = (double) b["aim_met"] != 0.0;
            juce::String floor = "-", ratio = "-";
            if (b.hasProperty ("floor_ms") && (double) b["floor_ms"] > 0.0)
            {
                floor = number (b["floor_ms"], false);
                ratio = juce::String ((double) b["aim_figure"] / (double) b["floor_ms"], 2) + "x";
            }
            std::printf ("| %s %s | %s | %s | %s | %s | %s |\n", program.toRawUTF8(), b["name"].toString().toRawUTF8(),
                         number (figure, plain).toRawUTF8(), number (aim, plain).toRawUTF8(), floor.toRawUTF8(),
                         ratio.toRawUTF8(), met ? "met" : "MISSED");
            missed += met ? 0 : 1;
        }
    return missed;
}
} // namespace

int main (int argc, char** argv)
{
    std::printf ("\nbench: every aim (figure beside its aim, the floor of the same run, figure / floor)\n");
    std::printf ("| benchmark | figure | aim | floor | ratio | |\n|---|---|---|---|---|---|\n");
    int missed = 0;
    for (int i = 1; i < argc; ++i)
    {
        const juce::File file (juce::File::getCurrentWorkingDirectory().getChildFile (argv[i]));
        const auto run = juce::JSON::parse (file.loadFileAsString());
        missed += printAims (run, file.getFileNameWithoutExtension());
    }
    std::printf ("bench: %d aim%s missed\n", missed, missed == 1 ? "" : "s");
    return 0;
}
