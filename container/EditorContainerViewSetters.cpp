// Properties of one view, or of all of them for a negative index, set from outside.
#include "container/EditorContainer.h"

void EditorContainer::setViewVisible (int view, int visibleValue)
{
    const bool all = view < 0;
    const int index = all ? view : (views.isEmpty() ? -1 : std::min (view, views.size() - 1));
    juce::Array<VopaEditor*> addressed;
    if (all)
        addressed = views;
    else if (index >= 0)
        addressed.add (views.getUnchecked (index));

    const bool shown = visibleValue != 0;
    for (auto* v : addressed)
        if (v->visible != shown)
        {
            v->visible = shown;
            v->setPlaceholder (shown);
            v->resized();
        }

    // A hidden view stays a visible component where it shows a placeholder, or where its tab or its
    // row keeps it in place.
    for (auto* v : addressed)
    {
        bool component = shown || usePlaceholders;
        if (! component)
        {
            if (all)
                component = ! isLayoutJuxtaposed();
            else
                component = ! (isLayoutJuxtaposed()
                               || ((isLayoutMixedJuxtaposed() || isLayoutMixedSuperposed()) && isJuxtaposedGroup (v)));
        }
        v->setVisible (component);
    }

    splitSizes.clear();

    if (isLayoutSuperposed())
    {
        refreshTabbedContainer();
        containerRefresh (index, true, true);
        return;
    }

    if (! isLayoutJuxtaposed() && tabbedContainer != nullptr)
        refreshTabbedContainer();
    initSplitBars();
    initJuxtaposedEditorsSizes (splitSizes);
    updateContainer (true, false);
    containerRefresh (-1, true, true);
}

//==================================================================================================
// The other per-view setters come with the host's view properties; until then these leave every view
// as it is.

void EditorContainer::setViewAllBuffersVisible (int, int) {}
void EditorContainer::setViewBounds (int, double, double) {}
void EditorContainer::setViewBoundsToContent (int) {}
