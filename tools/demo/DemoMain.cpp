// A picture of what the framework and its chrome already draw, until the box itself can be shown by
// zylhost: a domain ruler over a scrolled and zoomed domain, above superposed views with their tabs.
#include "chrome/EditorDomainRuler.h"
#include "chrome/EditorTabbedContainer.h"
#include "framework/EditorDomainRulerOwner.h"
#include "framework/TabbedContainerOwner.h"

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
    double getTransposition() override { return -domainMin; }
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
    double domainMin = 1000.0, domainMax = 6000.0, rangeMax = 10000.0;
};

struct Swatch : juce::Component
{
    explicit Swatch (juce::Colour c) : colour (c) {}
    void paint (juce::Graphics& g) override
    {
        g.fillAll (colour);
        g.setColour (juce::Colours::black);
        for (int x = 0; x < getWidth(); x += 4)
            g.fillRect (x, getHeight() / 2 + (int) (std::sin (x * 0.05) * getHeight() * 0.3), 2, 2);
    }
    juce::Colour colour;
};

bool writeDemo (const juce::File& file)
{
    DemoOwner owner;
    juce::Component box;
    box.setSize (480, 240);

    std::unique_ptr<EditorDomainRuler> ruler (createEditorDomainRuler (&owner));
    ruler->setDomainRulerTimeUnit (VopaTypes::time_unit_sec);
    box.addAndMakeVisible (*ruler);
    ruler->setBounds (0, 0, 480, 24);

    Swatch a (juce::Colour (0xffeef4ff)), b (juce::Colour (0xfffff4e0)), c (juce::Colour (0xffeaffea));
    EditorTabbedContainer tabs (&owner, EditorTabbedButtonBar::TabsAtTop);
    tabs.addTab ("bpf:env", juce::Colours::white, &a, false, -1);
    tabs.addTab ("fvec:signal", juce::Colours::white, &b, false, -1);
    tabs.addTab ("track:notes", juce::Colours::white, &c, false, -1);
    tabs.setCurrentTabIndex (0);
    box.addAndMakeVisible (tabs);
    tabs.setBounds (0, 24, 480, 216);

    juce::Image image (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::white);
        box.paintEntireComponent (g, false);
    }
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceInit;
    auto lookAndFeel = std::make_unique<juce::LookAndFeel_V3>();
    juce::LookAndFeel::setDefaultLookAndFeel (lookAndFeel.get());

    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile (argc > 1 ? argv[1] : "out/demo");
    folder.createDirectory();
    const juce::File file = folder.getChildFile ("chrome.png");
    const bool written = writeDemo (file);

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    std::printf (written ? "demo: wrote %s\n" : "demo: could not write %s\n", file.getFullPathName().toRawUTF8());
    return written ? 0 : 1;
}
