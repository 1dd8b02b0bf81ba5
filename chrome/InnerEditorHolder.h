#pragma once
// An editor opened inside another on one part of its object (a function of a multi-function view, a
// wave of a multi-wave view) or on an object one of its parts holds (a table's cell), with the bar
// above it whose cross closes it. The holder owns both, lays them out over the parent view (the bar 15
// pixels high at the top, the inner editor below) and takes them out again; the parent is the inner
// editor's parent editor and shows it as its innerEditor.
#include "framework/VopaGuiInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class VopaEditor;

class InnerEditorHolder
{
public:
    explicit InnerEditorHolder (VopaEditor& parent);
    ~InnerEditorHolder();

    /** The open inner editor, or null. */
    VopaEditor* get() const { return editor.get(); }
    /** The bar above it, or null. */
    juce::Component* getBar() const { return bar.get(); }

    /** Opens the editor that the container makes for the object's record in place of any open one:
        named, given the part of the object it shows as its data onset, fully opaque, in the parent's
        background, value bounds and shape; then the container and the parent lay themselves out.
        False, with nothing changed, when the container makes no editor. */
    bool open (void* object, _vopa_guiInterface* record, const juce::String& name, int onset);

    /** Opens the editor that the container makes for an object of its own (a table cell's object) in
        place of any open one: named and fully opaque, otherwise as the container made it. */
    bool openWhole (void* object, _vopa_guiInterface* record, const juce::String& name);

    /** Takes the inner editor and its bar out and deletes them, then the container and the parent lay
        themselves out and the parent redraws down its chain. The bar that asks for it is deleted. */
    void close();

    /** Takes the bar and the inner editor out and deletes them, without laying anything out. */
    void remove();

    /** Puts the replacement in the place of the open editor, which is taken out but not deleted (the
        caller owns it from then on); the replacement keeps its type name. Nothing unless oldEditor is
        the open one. */
    void replace (juce::Component* oldEditor, juce::Component* replacement);

    /** The bar across the top of the parent, the inner editor below it. */
    void layOut();

    static constexpr int barHeight = 15;

private:
    /** Makes the editor, names it, lets dress set it up, and shows it with its bar. */
    bool open (void* object, _vopa_guiInterface* record, const juce::String& name,
               const std::function<void (VopaEditor&)>& dress);
    void showBar();

    VopaEditor& parent;
    std::unique_ptr<VopaEditor> editor;
    std::unique_ptr<juce::Component> bar;

    JUCE_DECLARE_NON_COPYABLE (InnerEditorHolder)
};
