#pragma once
// The outward side of the container and the editors: everything they report to the host (outlet
// messages, console posts, cursor changes) and the few host actions they ask for.
#include "framework/EditorAtom.h"
#include "framework/VopaTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

class VopaEditorListener
{
public:
    virtual ~VopaEditorListener() = default;

    virtual void viewIndexChanged (int view) = 0;
    virtual void outputObject (void* object) = 0;
    /** A view property changed with the mouse. */
    virtual void outputProperty (int view, const juce::String& property) = 0;
    virtual void outputEditorSelection (juce::Component* view, juce::Rectangle<double> bounds,
                                        const juce::String& kind) = 0;
    virtual void outputChangedValues (int view, int count, EditorAtom* atoms) = 0;
    virtual void outputAtoms (int count, EditorAtom* atoms) = 0;
    virtual void outputViewAtoms (int view, int count, EditorAtom* atoms) = 0;
    virtual void outputMouse (VopaTypes::mouse_interaction kind, double domain, double value) = 0;
    /** Reports the visible domain. */
    virtual void outputRange() = 0;
    virtual void outputCursor (double time, double value, VopaTypes::mouse_interaction kind) = 0;
    /** Posts a plain console line. */
    virtual void postError (const juce::String& text) = 0;
    /** "help", "refresh", "unboundMouseDrag" or "infiniteMouseDrag". */
    virtual void doAction (const juce::String& action) = 0;
    virtual void cursorChanged (juce::MouseCursor::StandardCursorType cursor) = 0;
    virtual void setCursorVisible (bool visible) = 0;
    /** Replaces a view's editor by one of another interface. */
    virtual void changeEditorInterface (juce::Component* view, void* object, void* client,
                                        const juce::String& newName, const juce::String& oldName) = 0;
    virtual void removeView (int view) = 0;
    virtual void appendNewView() = 0;
    virtual bool canAppendNewView() = 0;
    virtual void copyFromView (int view, double start, double end, bool cut) = 0;
    virtual void pasteToView (int view, double start, double end, bool cut) = 0;
    virtual void pasteAddBuffer() = 0;
    virtual void pasteAddTrack() = 0;
    virtual void domainChanged (double min, double max) = 0;
};
