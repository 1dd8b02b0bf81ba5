// The main of the render benchmarks: JUCE's GUI classes up (with the fonts the pictures need), then
// Google Benchmark's usual run.
#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

#include <cstdlib>

int main (int argc, char** argv)
{
    setenv ("JUCE_FONT_PATH", "/usr/share/fonts/truetype/dejavu", 0);
    juce::ScopedJuceInitialiser_GUI juce;
    ::benchmark::Initialize (&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
