#pragma once
// What the tests of the break-point views inside a real editor container share: the zyl library
// started, a 400 x 300 container on a recording listener, the names of the changes the objects'
// listeners heard, the mouse and the keys routed through the container as the host routes them, and
// the last report with its view's index ("1: set 0 30 0.5").
#include "container/EditorContainer.h"
#include "kit/HeardChanges.h"
#include "kit/RecordingEditorListener.h"

#include "qor.h"
#include "zyl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

struct PointViewInContainer : ::testing::Test
{
    PointViewInContainer()
    {
        zyllib_init();
        heard.clear();
        container = std::make_unique<EditorContainer> (&listener);
        container->setSize (400, 300);
        container->setColorShades (juce::Colours::white);
    }

    void press (juce::Point<int> p, int mods = 0) { container->setMouseDown (p.x, p.y, juce::ModifierKeys (mods)); }
    void drag (juce::Point<int> p, int mods = 0) { container->setMouseDrag (p.x, p.y, juce::ModifierKeys (mods)); }
    void release (juce::Point<int> p, int mods = 0) { container->setMouseUp (p.x, p.y, juce::ModifierKeys (mods)); }
    void keyDown (int code, int mods = 0) { container->setKeyPressed (code, 0, juce::ModifierKeys (mods)); }

    juce::String lastReport() const
    {
        if (listener.reports.empty())
            return {};
        const auto& r = listener.reports.back();
        return juce::String (r.view) + ": "
               + testkit::RecordingEditorListener::describe ((int) r.atoms.size(), const_cast<EditorAtom*> (r.atoms.data()));
    }

    static inline char client = 0;
    testkit::RecordingEditorListener listener;
    std::unique_ptr<EditorContainer> container;
};
