// main() of every unit-test program: JUCE's GUI support is started once, on the main thread,
// which is thus the message thread, with the look the product was designed against.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <memory>

namespace
{
class JuceEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        juceInit = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
        lookAndFeel = std::make_unique<juce::LookAndFeel_V3>();
        juce::LookAndFeel::setDefaultLookAndFeel (lookAndFeel.get());
    }

    void TearDown() override
    {
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        lookAndFeel.reset();
        juceInit.reset();
    }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juceInit;
    std::unique_ptr<juce::LookAndFeel_V3> lookAndFeel;
};
} // namespace

int main (int argc, char** argv)
{
    // Pin the fonts so that pictures do not change when another font package is installed.
    setenv ("JUCE_FONT_PATH", "/usr/share/fonts/truetype/dejavu", 0);
    ::testing::InitGoogleTest (&argc, argv);
    ::testing::AddGlobalTestEnvironment (new JuceEnvironment());
    return RUN_ALL_TESTS();
}
