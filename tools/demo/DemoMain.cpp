// A picture of what the framework already draws, until the box itself can be shown by zylhost:
// time axes with the ruler steps and labels the rulers use, in each time unit.
#include "framework/VopaUtilities.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>

namespace
{
struct TimeAxes : juce::Component
{
    struct Axis
    {
        const char* caption;
        double spanMs;
        VopaTypes::time_unit_type unit;
    };

    void paint (juce::Graphics& g) override
    {
        const Axis axes[] = { { "ms, 0 to 50", 50.0, VopaTypes::time_unit_ms },
                              { "sec, 0 to 3 s", 3000.0, VopaTypes::time_unit_sec },
                              { "sec, 0 to 7 s", 7000.0, VopaTypes::time_unit_sec },
                              { "min, 0 to 4 min", 240000.0, VopaTypes::time_unit_min } };
        g.fillAll (juce::Colours::white);
        const int rowHeight = getHeight() / (int) std::size (axes);
        int y = 0;
        for (auto& axis : axes)
        {
            drawAxis (g, axis, { 10, y, getWidth() - 20, rowHeight });
            y += rowHeight;
        }
    }

    static void drawAxis (juce::Graphics& g, const Axis& axis, juce::Rectangle<int> area)
    {
        g.setColour (juce::Colours::darkgrey);
        g.setFont (12.0f);
        g.drawText (axis.caption, area.removeFromTop (16), juce::Justification::centredLeft);
        const int baseline = area.getY() + 4;
        g.setColour (juce::Colours::black);
        g.drawHorizontalLine (baseline, (float) area.getX(), (float) area.getRight());

        const double step = VopaUtilities::findBestTimeStepWithUnit (axis.spanMs, axis.unit);
        const double pixelsPerMs = area.getWidth() / axis.spanMs;
        for (int i = 0; i * step <= axis.spanMs && i < 1000; ++i)
        {
            const double t = i * step;
            const float x = (float) (area.getX() + t * pixelsPerMs);
            g.drawVerticalLine ((int) x, (float) baseline, (float) baseline + 8.0f);
            g.drawText (VopaUtilities::getFormattedTimeString (t, axis.unit, -1),
                        juce::Rectangle<float> (x + 2.0f, (float) baseline + 6.0f, 60.0f, 14.0f),
                        juce::Justification::centredLeft);
        }
    }
};
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceInit;
    juce::LookAndFeel_V3 lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);

    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile (argc > 1 ? argv[1] : "out/demo");
    folder.createDirectory();
    const juce::File file = folder.getChildFile ("time-axes.png");

    bool written = false;
    {
        TimeAxes axes;
        axes.setSize (640, 240);
        juce::Image image (juce::Image::ARGB, axes.getWidth(), axes.getHeight(), true);
        {
            juce::Graphics g (image);
            axes.paintEntireComponent (g, false);
        }
        file.deleteFile();
        juce::FileOutputStream out (file);
        written = out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
    }
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    std::printf (written ? "demo: wrote %s\n" : "demo: could not write %s\n", file.getFullPathName().toRawUTF8());
    return written ? 0 : 1;
}
