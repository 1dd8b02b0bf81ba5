#pragma once
// Doubles for the text field tests: a field whose protected helpers are reachable, a listener that
// records the notifications, key presses as the host sends them, and a clock the tests move.
#include "ChromeDoubles.h"
#include "chrome/EditorTextField.h"
#include "framework/EditorTextFieldListener.h"
#include "kit/TestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace chrometest
{
class TestField : public EditorTextField
{
public:
    explicit TestField (VopaEditorListener* host) : EditorTextField (host, "field")
    {
        setMillisecondCounter ([this] { return now; });
    }

    using EditorTextField::moveCaret;
    using EditorTextField::newTransaction;

    juce::uint32 now = 1000;

    /** The caret's place in the field, for mouse events aimed at a character. */
    juce::Point<int> pointBefore (int index)
    {
        float x = 0.0f, y = 0.0f, h = 0.0f;
        getCharPosition (index, x, y, h);
        return { (int) std::floor (x) + 1 + 4 - getViewX(), (int) (y + h / 2.0f) + 4 - getViewY() };
    }

    juce::Viewport& getViewport() { return *dynamic_cast<juce::Viewport*> (getChildComponent (0)); }
    int getViewX() { return getViewport().getViewPositionX(); }
    int getViewY() { return getViewport().getViewPositionY(); }
};

struct FieldEvents : EditorTextFieldListener
{
    juce::StringArray events;
    std::function<void()> onEvent;

    void record (const char* what)
    {
        events.add (what);
        if (onEvent)
            onEvent();
    }

    void textEditorTextChanged (EditorTextField&) override { record ("changed"); }
    void textEditorReturnKeyPressed (EditorTextField&) override { record ("return"); }
    void textEditorEscapeKeyPressed (EditorTextField&) override { record ("escape"); }
    void textEditorFocusLost (EditorTextField&) override { record ("focus lost"); }
};

inline juce::KeyPress key (int code, int mods = 0, juce::juce_wchar character = 0)
{
    return juce::KeyPress (code, juce::ModifierKeys (mods), character);
}

/** A typed character. */
inline juce::KeyPress typed (juce::juce_wchar c, int mods = 0)
{
    return juce::KeyPress ((int) c, juce::ModifierKeys (mods), c);
}

/** A field of the given size holding the text, caret at 0, notifications already delivered. */
struct FieldFixture : ::testing::Test
{
    RecordingListener host;
    FieldEvents events;
    std::unique_ptr<TestField> field;

    TestField& make (int w, int h, const juce::String& text = {}, bool multiLine = false, bool wordWrap = false)
    {
        field = std::make_unique<TestField> (&host);
        field->setMultiLine (multiLine, wordWrap);
        field->setScrollbarsShown (false);
        field->setSize (w, h);
        field->setText (text, false);
        field->setCaretPosition (0);
        field->addListener (&events);
        return *field;
    }

    /** Delivers the posted notifications and returns them. */
    juce::StringArray delivered()
    {
        testkit::pumpMessages (5);
        auto result = events.events;
        events.events.clear();
        return result;
    }

    bool pressKey (const juce::KeyPress& k) { return field->keyPressed (k); }
};
} // namespace chrometest
