/*
 * Puts one editor, with a bar above it, on top of a parent editor and takes both out again. The
 * public ways of opening end in the private open, which asks the parent's container for the
 * editor, takes out the old pair and hands the new editor to a dress function before showing it.
 * Each change of the owned editor is passed on through setInnerEditor, so the parent and the
 * holder refer to the same one.
 */
#include "chrome/InnerEditorHolder.h"

#include "chrome/EditorInnerBar.h"
#include "framework/VopaEditor.h"

InnerEditorHolder::InnerEditorHolder (VopaEditor& p) : parent (p) {}

InnerEditorHolder::~InnerEditorHolder()
{
    remove();
}

bool InnerEditorHolder::open (void* object, _vopa_guiInterface* record, const juce::String& name, int onset)
{
    return open (object, record, name, [this, onset] (VopaEditor& made) {
        made.setDataOnset (onset);
        made.setOpacity (1.0f);
        made.setParentEditor (&parent);
        made.setBackgroundColor (parent.getBackgroundColour().withAlpha (1.0f));
        made.setViewBounds (parent.getViewMin(), parent.getViewMax());
        made.setShape (parent.getShape());
    });
}

bool InnerEditorHolder::openWhole (void* object, _vopa_guiInterface* record, const juce::String& name)
{
    return open (object, record, name, [this] (VopaEditor& made) {
        made.setOpacity (1.0f);
        made.setParentEditor (&parent);
    });
}

bool InnerEditorHolder::open (void* object, _vopa_guiInterface* record, const juce::String& name,
                              const std::function<void (VopaEditor&)>& dress)
{
    std::unique_ptr<VopaEditor> made (parent.getContainer()->createEditor (object, parent.getClient(), record));
    if (made == nullptr)
        return false;

    // The old pair goes only once the new editor exists, so the early return above leaves it in
    // place.
    remove();
    editor = std::move (made);
    parent.setInnerEditor (editor.get());
    editor->setTypeName (name);
    // Dressing comes before addAndMakeVisible, so the editor is first shown with its settings in
    // place.
    dress (*editor);
    parent.addAndMakeVisible (editor.get());
    showBar();

    parent.getContainer()->updateContainer (true, false);
    parent.resized();
    return true;
}

void InnerEditorHolder::close()
{
    remove();
    parent.getContainer()->updateContainer (true, false);
    parent.resized();
    parent.setterRefresh (true);
}

void InnerEditorHolder::remove()
{
    // The bar was made from the editor, so it is deleted first here.
    if (bar != nullptr)
    {
        parent.removeChildComponent (bar.get());
        bar.reset();
    }
    if (editor != nullptr)
    {
        editor->setParentEditor (nullptr);
        parent.removeChildComponent (editor.get());
        // Editors it keeps from interface changes go with it, as a view's go with the view.
        editor->deleteReplacements();
        editor.reset();
    }
    parent.setInnerEditor (nullptr);
}

void InnerEditorHolder::replace (juce::Component* oldEditor, juce::Component* replacement)
{
    auto* next = dynamic_cast<VopaEditor*> (replacement);
    // A replacement that is not a VopaEditor casts to null and is refused too.
    if (editor == nullptr || oldEditor != editor.get() || next == nullptr)
        return;

    const auto name = editor->getTypeName();
    parent.removeChildComponent (editor.get());
    // Without this release, the reset below would delete the old editor, which now belongs to the
    // caller.
    editor.release();

    editor.reset (next);
    parent.setInnerEditor (next);
    next->setTypeName (name);
    next->setOpacity (1.0f);
    next->setParentEditor (&parent);
    parent.addAndMakeVisible (next);
    // The bar names the editor it was made for: it follows the replacement.
    showBar();

    parent.getContainer()->updateContainer (true, true);
    parent.resized();
}

void InnerEditorHolder::layOut()
{
    if (bar != nullptr)
        bar->setBounds (0, 0, parent.getWidth(), barHeight);
    // In a parent 200 high the editor gets 185, from y = 15.
    if (editor != nullptr)
        editor->setBounds (0, barHeight, parent.getWidth(), parent.getHeight() - barHeight);
}

void InnerEditorHolder::showBar()
{
    if (bar != nullptr)
        parent.removeChildComponent (bar.get());
    // The new bar is built before reset deletes the old one.
    bar.reset (createEditorInnerBar (&parent, editor.get()));
    parent.addAndMakeVisible (bar.get());
}
