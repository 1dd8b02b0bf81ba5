// main() of every unit-test program: JUCE's GUI support is started once, on the main thread,
// which is thus the message thread, with the look the product was designed against.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <cstring>
#include <memory>

// Present when a sanitizer's runtime is linked in: it prints the stack with its symbols.
extern "C" void __sanitizer_print_stack_trace() __attribute__ ((weak));

namespace
{
// A debug build hands each failed JUCE assertion to the current logger; where the build asks for
// it, the assertion fails the test that trips it, and the stack that led there goes to standard
// error, so a slip that JUCE catches shows in CI. Other lines go to standard error, as JUCE writes
// them without a logger.
class FailingAssertionLogger : public juce::Logger
{
    void logMessage (const juce::String& message) override
    {
        juce::Logger::outputDebugString (message);
        if (! message.startsWith ("JUCE Assertion failure"))
            return;
        ADD_FAILURE() << message << " (its stack is on standard error)";
        if (__sanitizer_print_stack_trace != nullptr)
            __sanitizer_print_stack_trace();
        else
            juce::Logger::outputDebugString (juce::SystemStats::getStackBacktrace());
    }
};

class JuceEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        juceInit = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
        lookAndFeel = std::make_unique<juce::LookAndFeel_V3>();
        juce::LookAndFeel::setDefaultLookAndFeel (lookAndFeel.get());
        const char* fail = std::getenv ("ZYL_JUCE_ASSERTIONS_FAIL");
        if (fail != nullptr && std::strcmp (fail, "1") == 0)
        {
            logger = std::make_unique<FailingAssertionLogger>();
            juce::Logger::setCurrentLogger (logger.get());
        }
    }

    void TearDown() override
    {
        juce::Logger::setCurrentLogger (nullptr);
        logger.reset();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        lookAndFeel.reset();
        juceInit.reset();
    }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juceInit;
    std::unique_ptr<juce::LookAndFeel_V3> lookAndFeel;
    std::unique_ptr<FailingAssertionLogger> logger;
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
