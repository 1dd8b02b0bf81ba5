// Pictures of what the framework, the chrome and the editor container already draw, until the box
// itself can be shown by zylhost: a domain ruler over a scrolled and zoomed domain above superposed
// tabs, and an editor container with three views in each of its layouts, in both orientations.
#include "chrome/EditorDomainRuler.h"
#include "chrome/EditorTabbedContainer.h"
#include "container/EditorContainer.h"
#include "framework/EditorDomainRulerOwner.h"
#include "framework/TabbedContainerOwner.h"
#include "kit/StubEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <memory>

namespace
{
/** The least a ruler and the tabs need of an owner: a domain of 10 s of which 1 s to 6 s is shown,
    and three views, the second one hidden. */
class DemoOwner : public EditorDomainRulerOwner, public TabbedContainerOwner
{
public:
    bool isVertical() override { return false; }
    juce::Colour getBackgroundColor() override { return juce::Colours::white; }
    void containerRefresh (int, bool, bool) override {}
    VopaEditorListener* getVopaListener() override { return nullptr; }
    // The shift that brings the start of the shown part to the edge of the ruler: -1000 for a
    // domain that starts at 1000.
    double getTransposition() override { return -domainMin; }
    // The whole length over the shown length: 10000 / 5000 = 2, so the domain would take twice the
    // width that is visible.
    double getZoom() override { return rangeMax / (domainMax - domainMin); }
    void setZoom (double) override {}
    void incrementXZoomFixedPoint (int, int) override {}
    double getRange() override { return domainMax - domainMin; }
    double getRangeMax() override { return rangeMax; }
    double getHMin() override { return 0.0; }
    void addEditorContainerListener (EditorContainerListener*) override {}
    bool isDomainRulerOnTop() override { return true; }
    double getDomainMin() override { return domainMin; }
    double getDomainMax() override { return domainMax; }
    double getDomainRange() override { return domainMax - domainMin; }
    void setDomainBounds (double, double) override {}
    void refresh() override {}
    void setZooming (bool, bool) override {}
    void setDefaultZoom (bool) override {}

    bool isViewVisible (int view) override { return view != 1; }
    void setViewVisible (int, int) override {}
    void setSoloView (int) override {}
    juce::Colour getViewForegroundColor (int) override { return juce::Colours::black; }
    float getOpacity() override { return 1.0f; }
    void setOpacity (int, float) override {}
    void currentTabChanged (int) override {}
    void outputViewAtoms (int, int, EditorAtom*) override {}
    void removeTab (int) override {}
    void appendNewTab() override {}

private:
    // Times are in milliseconds. The getters derive the shift, the zoom and the range from these
    // three, so a change here keeps them in step with one another.
    double domainMin = 1000.0, domainMax = 6000.0, rangeMax = 10000.0;
};

struct Swatch : juce::Component
{
    explicit Swatch (juce::Colour c) : colour (c) {}
    void paint (juce::Graphics& g) override
    {
        g.fillAll (colour);
        g.setColour (juce::Colours::black);
        // Dots of 2 by 2 pixels every 4 pixels along a sine. One period takes 2 pi / 0.05, about
        // 126 pixels, and the curve stays within 0.3 of the height from the middle.
        for (int x = 0; x < getWidth(); x += 4)
            g.fillRect (x, getHeight() / 2 + (int) (std::sin (x * 0.05) * getHeight() * 0.3), 2, 2);
    }
    juce::Colour colour;
};

// The component is drawn into memory, without a window, so it must already have its size. The
// result is false when the file cannot be opened or encoded, and main turns that into its exit
// code.
bool writePicture (juce::Component& component, const juce::File& file)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    {
        // The inner scope ends the drawing context before the image is encoded, so that all
        // drawing has reached the pixels by then.
        juce::Graphics g (image);
        g.fillAll (juce::Colours::white);
        component.paintEntireComponent (g, false);
    }
    // A FileOutputStream on an existing file writes at its end. Without the deletion a second run
    // would leave the old picture in front of the new one.
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}

/** A view until the editor families are built: a curve of dots over its own colour, 10 s long, and a
    value strip with a few ticks. */
class DemoView : public testkit::StubEditor
{
public:
    // The group says in which half of a mixed layout the view goes. The cycles are counted over
    // the whole 10 s and not over the part shown.
    DemoView (EditorContainer& c, const juce::String& name, juce::Colour fill, double cycles, const juce::String& group)
        : StubEditor (nullptr, nullptr, nullptr, &c), colour (fill), frequency (cycles)
    {
        typeName = name;
        mixedLayoutGroup = group;
    }

    // The curve follows the container's domain, so a zoom or a scroll moves it as it would move
    // real data. When 0 to 10000 is shown over 480 pixels, pixel 240 is time 5000, and with one
    // cycle the sine is 0 there and the dot lies in the middle.
    void paint (juce::Graphics& g) override
    {
        g.fillAll (colour);
        g.setColour (colour.darker (0.8f));
        const bool vertical = container->isVertical();
        const int length = vertical ? getHeight() : getWidth(), across = vertical ? getWidth() : getHeight();
        for (int p = 0; p < length; p += 3)
        {
            const double t = container->getDomainMin() + p * container->getDomainRange() / std::max (1, length);
            // With 200 pixels across, the curve runs from 30 to 170. In a vertical container time
            // runs downwards and the curve is mirrored, so what lies lower in the horizontal
            // picture lies further left in the vertical one.
            const int v = across / 2 + (int) (std::sin (t / 10000.0 * frequency * juce::MathConstants<double>::twoPi) * across * 0.35);
            if (vertical)
                g.fillRect (across - v, p, 2, 2);
            else
                g.fillRect (p, v, 2, 2);
        }
    }

    // The clip is taken as the strip itself, starting at 0, because its width and height alone are
    // used. The three ticks stand at the quarters, at 50, 100 and 150 for a strip 200 long, and
    // are 8 pixels long at the bottom edge or at the right edge.
    void drawInfoBackground (juce::Graphics& g) override
    {
        g.fillAll (colour.darker (0.1f));
        g.setColour (colour.darker (0.8f));
        const auto area = g.getClipBounds();
        const bool vertical = container->isVertical();
        for (int i = 1; i < 4; ++i)
        {
            if (vertical)
                g.drawVerticalLine (area.getWidth() * i / 4, (float) area.getHeight() - 8, (float) area.getHeight());
            else
                g.drawHorizontalLine (area.getHeight() * i / 4, (float) area.getWidth() - 8, (float) area.getWidth());
        }
    }

    // The length must agree with the 10000 that paint divides by, or the curve would no longer
    // make its given number of cycles over the view's full length.
    void initOriginalLength (bool, void*, double* length, double* hMin) override
    {
        *length = 10000.0;
        *hMin = 0.0;
    }

private:
    juce::Colour colour;
    double frequency;
};

bool writeContainerDemo (const juce::File& folder, VopaTypes::layout_type layout, bool vertical, juce::StringArray& written)
{
    // The layout's number is the index into this table, so the names must stand in the order of
    // the enum's values, and a new layout needs a new name here.
    const char* names[] = { "superposed", "juxtaposed", "mixed-juxtaposed", "mixed-superposed" };
    const juce::File file = folder.getChildFile (juce::String ("container-") + names[(int) layout]
                                                 + (vertical ? "-vertical" : "") + ".png");

    EditorContainer container (nullptr);
    // The two sides are swapped for the vertical orientation, which gives the domain the longer
    // side, 480 pixels, in both.
    container.setSize (vertical ? 320 : 480, vertical ? 480 : 320);
    container.setOrientation (vertical ? VopaTypes::orientation_vertical : VopaTypes::orientation_horizontal);
    container.setColorShades (juce::Colour (0xfff4f4f0));
    container.setLayout (layout, {});

    const bool mixed = layout == VopaTypes::layout_mixed_juxtaposed || layout == VopaTypes::layout_mixed_superposed;
    // In the mixed layouts the first view goes in the superposed half and the other two in the
    // juxtaposed one. In the plain layouts all three share a group. The size, orientation and
    // layout are set before this, so the views are created into a container that is already
    // arranged.
    container.createMultiEditor ({
        new DemoView (container, "bpf", juce::Colour (0xffeef4ff), 1.0, "superposed"),
        new DemoView (container, "wave", juce::Colour (0xfffff4e0), 3.0, mixed ? "juxtaposed" : "superposed"),
        new DemoView (container, "score", juce::Colour (0xffeaffea), 0.5, mixed ? "juxtaposed" : "superposed"),
    });
    container.setForemost (layout == VopaTypes::layout_mixed_superposed ? 1 : 0);

    // The name is added after a successful write alone, so main never reports a picture that is
    // not there.
    if (! writePicture (container, file))
        return false;
    written.add (file.getFileName());
    return true;
}

bool writeDemo (const juce::File& file)
{
    // The owner comes first because the ruler and the tabs are given its address: locals are
    // destroyed in reverse order, so it outlives them both. The swatches stand before the tabs for
    // the same reason.
    DemoOwner owner;
    juce::Component box;
    box.setSize (480, 240);

    std::unique_ptr<EditorDomainRuler> ruler (createEditorDomainRuler (&owner));
    ruler->setDomainRulerTimeUnit (VopaTypes::time_unit_sec);
    box.addAndMakeVisible (*ruler);
    // The ruler takes the top 24 pixels and the tabs the remaining 216 of the 240, at the same
    // width, so the shown domain lines up with the views below it.
    ruler->setBounds (0, 0, 480, 24);

    Swatch a (juce::Colour (0xffeef4ff)), b (juce::Colour (0xfffff4e0)), c (juce::Colour (0xffeaffea));
    EditorTabbedContainer tabs (&owner, EditorTabbedButtonBar::TabsAtTop);
    tabs.addTab ("bpf:env", juce::Colours::white, &a, false, -1);
    tabs.addTab ("fvec:signal", juce::Colours::white, &b, false, -1);
    tabs.addTab ("track:notes", juce::Colours::white, &c, false, -1);
    tabs.setCurrentTabIndex (0);
    box.addAndMakeVisible (tabs);
    tabs.setBounds (0, 24, 480, 216);

    return writePicture (box, file);
}
} // namespace

int main (int argc, char** argv)
{
    // JUCE's GUI must be running before any component, font or image is used. As the first local
    // it is also the last to be destroyed.
    juce::ScopedJuceInitialiser_GUI juceInit;
    auto lookAndFeel = std::make_unique<juce::LookAndFeel_V3>();
    juce::LookAndFeel::setDefaultLookAndFeel (lookAndFeel.get());

    // An absolute path as the argument is taken as it is; a relative one is resolved against the
    // working directory.
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile (argc > 1 ? argv[1] : "out/demo");
    folder.createDirectory();
    const juce::File file = folder.getChildFile ("chrome.png");
    juce::StringArray written;
    bool ok = writeDemo (file);
    if (ok)
        written.add (file.getFileName());

    // Two orientations by four layouts make eight pictures. The call stands before && ok, so a
    // picture that fails does not keep the later ones from being written, yet the failure is still
    // remembered.
    for (bool vertical : { false, true })
        for (auto layout : { VopaTypes::layout_superposed, VopaTypes::layout_juxtaposed,
                             VopaTypes::layout_mixed_juxtaposed, VopaTypes::layout_mixed_superposed })
            ok = writeContainerDemo (folder, layout, vertical, written) && ok;

    // JUCE keeps a bare pointer to the default look, so it is cleared here before lookAndFeel is
    // destroyed at the end of main.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    for (auto& name : written)
        std::printf ("demo: wrote %s\n", folder.getChildFile (name).getFullPathName().toRawUTF8());
    if (! ok)
        std::printf ("demo: could not write every picture into %s\n", folder.getFullPathName().toRawUTF8());
    return ok ? 0 : 1;
}
