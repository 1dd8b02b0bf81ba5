// The row of the juxtaposed and mixed layouts: the share of the container's length each slot gets (a
// fraction of that length, so a resize keeps the proportions), the split bars between neighbours, and
// what a drag on a bar does.
#include "container/EditorContainer.h"

#include <cmath>
#include <vector>

namespace
{
// Keeps the row's layout as fractions in splitSizes, one entry per slot, and turns bar drags back
// into such fractions. initSplitBars pairs neighbours first, because initJuxtaposedEditorsSizes
// subtracts the bars' thickness from the length it shares out. Ratios that arrive before the
// container has a size wait in splitRatios and win over the argument of the first sized call.
// During a drag setBarPosition moves component bounds directly. endResizing then measures those
// bounds into splitSizes and reports the sizes to the listener.
constexpr int smallestDraggedExtent = 10;
// Caps the size message at 1024 atoms: the "split" word and up to 1023 extents.
constexpr int maxReportedViews = 1023;

/** A negative or non-finite ratio counts as 0: it would make a share negative (a view over the
    chrome) or every share NaN (all views gone). */
juce::Array<float> countableRatios (juce::Array<float> ratios)
{
    for (auto& r : ratios)
        if (! (std::isfinite (r) && r > 0.0f))
            r = 0.0f;
    return ratios;
}
} // namespace

// Fills splitSizes from the first source that applies: waiting ratios, given ratios, the sizes
// already there, or equal shares. Call it after initSplitBars, since the number of bars enters the
// sum. With an empty argument and no waiting ratios, existing sizes stay, so a caller that wants
// equal shares clears splitSizes first, as rebuildSplitBars does.
void EditorContainer::initJuxtaposedEditorsSizes (juce::Array<float> givenRatios)
{
    const auto ratios = countableRatios (givenRatios);
    const bool mixed = isLayoutMixedJuxtaposed() || isLayoutMixedSuperposed();
    const int n = views.size();
    const int superposedCount = getNumSuperposedEditors();
    // The tabbed container is a slot of the row in the mixed juxtaposed layout alone, and it comes
    // first there. In mixed superposed the row itself sits inside a tab.
    const bool tabbedSlot = isLayoutMixedJuxtaposed() && superposedCount > 0;

    // Hidden views of the row, each of which costs one placeholder length below.
    int hiddenCount = 0;
    if (! mixed)
        hiddenCount = n - getEditorsVisibleSize();
    else
        hiddenCount = n - superposedCount - getNumJuxtaposedVisibleEditors();

    // Without a size there is no length to divide by, so the cleaned ratios are kept for a later
    // call.
    if (getWidth() < 1 || getHeight() < 1)
    {
        splitRatios = ratios;
        return;
    }

    const float L = getStackLength();
    const float P = usePlaceholders ? (float) placeholderLength : 0.0f;
    const bool acrossStack = [] (VopaTypes::position_type side)
    { return side == VopaTypes::position_top || side == VopaTypes::position_bottom; } (toolbarPosition);

    // The length left for the shown slots. With L = 1000, three views, two bars of 5 and one
    // hidden view with a placeholder of 20, A = 1000 - 10 - 20 = 970 before the chrome is taken
    // off.
    float A = L - (float) (getSplitBarThickness() * splitBars.size()) - P * (float) hiddenCount;
    if (isToolbarShown() && acrossStack)
        A -= (float) getToolbarThickness();
    if (indexChooserVisible
        && (indexChooserPosition == VopaTypes::position_top || indexChooserPosition == VopaTypes::position_bottom))
        A -= (float) std::max (0, indexChooserSize);
    if (domainRulerVisible)
        A -= (float) std::max (0, domainRulerSize);
    if (domainScrollbarVisible)
        A -= (float) std::max (0, domainScrollbarSize);
    if (isLayoutMixedSuperposed() && tabsVisible && tabsPositionFlag)
        A -= (float) std::max (0, tabsSize);

    // Splits A evenly among the shown slots, while a hidden view gets its placeholder. In the
    // example above that stores 485 / 1000 = 0.485 for both shown views and 0.02 for the hidden
    // one. Hidden views keep an entry so that positions in splitSizes still follow the order of
    // the row.
    auto equalShares = [&]
    {
        splitSizes.clear();
        if (! mixed)
        {
            const int shown = getEditorsVisibleSize();
            const float share = shown > 0 ? A / (float) shown : 0.0f;
            for (auto* view : views)
                splitSizes.add ((view->isViewVisible() ? share : P) / L);
            return;
        }

        const int slots = getNumJuxtaposedVisibleEditors() + (tabbedSlot ? 1 : 0);
        const float share = slots > 0 ? A / (float) slots : 0.0f;
        if (tabbedSlot)
            splitSizes.add (share / L);
        for (auto* view : views)
            if (isJuxtaposedGroup (view))
                splitSizes.add ((view->isViewVisible() ? share : P) / L);
    };

    // Ratios are matched to views by list position, hidden ones included, but only shown views
    // count in the total. Ratios 1, 2, 1 with the middle view hidden give a total of 2, so the
    // outer views get half of A each. Waiting ratios may be fewer than the views: juce::Array
    // returns 0 past its end, so those views get a share of 0.
    auto ratiosOfViews = [&] (const juce::Array<float>& r)
    {
        float total = 0.0f;
        for (int i = 0; i < n; ++i)
            if (views.getUnchecked (i)->isViewVisible())
                total += r[i];
        // No shown view, or all their ratios 0: dividing by the total would give NaN.
        if (total == 0.0f)
            return equalShares();

        splitSizes.clear();
        for (int i = 0; i < n; ++i)
            splitSizes.add (views.getUnchecked (i)->isViewVisible() ? r[i] * (A / L) / total : P / L);
    };

    // Does the same per slot, in two passes: one sums the ratios in use, the other writes the
    // shares. Both must advance k in the same way, or the shares no longer add up to a.
    auto ratiosOfSlots = [&] (const juce::Array<float>& r)
    {
        const float a = A / L;
        const int slots = (n - superposedCount) + (tabbedSlot ? 1 : 0);
        const int first = tabbedSlot ? 1 : 0;
        // With fewer ratios than slots only the shown views take one.
        const bool fewer = r.size() < slots;

        float total = first == 1 ? r[0] : 0.0f;
        int k = first;
        for (auto* view : views)
        {
            if (! isJuxtaposedGroup (view))
                continue;
            if (fewer)
            {
                if (k >= r.size())
                    break;
                if (view->isViewVisible())
                    total += r[k++];
            }
            else
            {
                if (k >= slots)
                    break;
                if (view->isViewVisible())
                    total += r[k];
                ++k;
            }
        }
        if (total == 0.0f)
            return equalShares();

        splitSizes.clear();
        if (first == 1)
            splitSizes.add (r[0] * a / total);
        k = first;
        for (auto* view : views)
        {
            if (! isJuxtaposedGroup (view))
                continue;
            if (fewer)
            {
                if (view->isViewVisible() && k < r.size())
                    splitSizes.add (r[k++] * a / total);
                else
                    splitSizes.add (P / L);
            }
            else
            {
                if (k >= slots)
                    break;
                splitSizes.add (view->isViewVisible() ? r[k] * a / total : P / L);
                ++k;
            }
        }
    };

    if (! splitRatios.isEmpty())
    {
        // Copied before the clear, so waiting ratios are applied once and later calls do not fall
        // back to them.
        const auto waiting = splitRatios;
        splitRatios.clear();
        if (mixed)
            ratiosOfSlots (waiting);
        else
            ratiosOfViews (waiting);
    }
    else if (! ratios.isEmpty() && mixed)
    {
        ratiosOfSlots (ratios);
    }
    else if (! ratios.isEmpty() && ratios.size() >= n)
    {
        ratiosOfViews (ratios);
    }
    else if (splitSizes.isEmpty())
    {
        equalShares();
    }
}

// The reverse of initJuxtaposedEditorsSizes: reads the current bounds back as fractions of the
// stack length, in the same slot order.
void EditorContainer::findJuxtaposedEditorsSizes()
{
    const bool vertical = isVertical();
    const float L = getStackLength();
    auto extent = [vertical, L] (juce::Component& c) { return (float) (vertical ? c.getWidth() : c.getHeight()) / L; };

    splitSizes.clear();
    // Leaves splitSizes empty, which the next sizing without ratios takes as a request for equal
    // shares.
    if (L <= 0.0f)
        return;

    // In the mixed layouts the sizes are read per slot, so they are measured per slot too: the tabbed
    // container's first when it holds views, then the "juxtaposed" views.
    if (isLayoutMixedJuxtaposed() || isLayoutMixedSuperposed())
    {
        if (isLayoutMixedJuxtaposed() && getNumSuperposedEditors() > 0 && tabbedContainer != nullptr)
            splitSizes.add (extent (*tabbedContainer));
        for (auto* view : views)
            if (isJuxtaposedGroup (view))
                splitSizes.add (extent (*view));
        return;
    }

    for (auto* view : views)
        splitSizes.add (extent (*view));
}

// Bars must share a parent with the views they separate, since setBarPosition moves all three in
// one coordinate space. The group is created on demand here but not yet put into a tab.
juce::Component& EditorContainer::getSplitBarParent()
{
    if (isLayoutMixedSuperposed())
    {
        if (juxtaposedGroup == nullptr)
            juxtaposedGroup = std::make_unique<juce::Component>();
        return *juxtaposedGroup;
    }
    return *this;
}

void EditorContainer::initSplitBars()
{
    for (int i = splitBars.size(); --i >= 0;)
        splitBars.remove (i);

    if (views.isEmpty() || isLayoutSuperposed())
        return;

    const bool vertical = isVertical();
    auto& parent = getSplitBarParent();
    auto addBar = [this, vertical, &parent] (juce::Component* first, juce::Component* second)
    {
        auto* bar = splitBars.add (new EditorResizerBar (this, first, second, vertical));
        if (splitLook)
            bar->setColor (splitLook->defaultLook, splitLook->colour);
        parent.addAndMakeVisible (bar);
    };

    // Without placeholders a hidden view takes no room, so it gets no bar either.
    juce::Component* previous = nullptr;
    if (isLayoutMixedJuxtaposed() && getNumSuperposedEditors() > 0)
        previous = tabbedContainer.get();

    for (auto* view : views)
    {
        if (! usePlaceholders && ! view->isViewVisible())
            continue;
        if (! isLayoutJuxtaposed() && ! isJuxtaposedGroup (view))
            continue;
        if (previous != nullptr)
            addBar (previous, view);
        previous = view;
    }
}

void EditorContainer::clearSplitBars()
{
    for (int i = splitBars.size(); --i >= 0;)
        splitBars.remove (i);
}

// Detaches the bars but keeps them in the list, so addSplitBars can put them back. The parent is
// asked of the bar itself, because getSplitBarParent depends on the current layout.
void EditorContainer::removeSplitBars()
{
    for (auto* bar : splitBars)
        if (auto* parent = bar->getParentComponent())
            parent->removeChildComponent (bar);
}

void EditorContainer::addSplitBars()
{
    auto& parent = getSplitBarParent();
    for (auto* bar : splitBars)
        parent.addAndMakeVisible (bar);
}

// Sends pixels, not fractions, in list order: three views give four atoms, "split" and three
// extents.
void EditorContainer::outputSplit()
{
    if (listener == nullptr)
        return;

    const int count = std::min (views.size(), maxReportedViews);
    std::vector<EditorAtom> atoms ((size_t) count + 1);
    atoms[0] = EditorAtom::fromText ("split");
    for (int i = 0; i < count; ++i)
    {
        auto* view = views.getUnchecked (i);
        atoms[(size_t) i + 1] = EditorAtom::fromInteger (isVertical() ? view->getWidth() : view->getHeight());
    }
    listener->outputAtoms (count + 1, atoms.data());
}

//==================================================================================================
// The split bars' drags.

int EditorContainer::getBarCurrentPosition (EditorResizerBar* bar)
{
    return isVertical() ? bar->getX() : bar->getY();
}

// Moves the bar and gives one neighbour what the other loses, so their joint extent stays the
// same. splitSizes is not touched here.
void EditorContainer::setBarPosition (EditorResizerBar* bar, int position)
{
    auto* a = bar->getComponentBefore();
    auto* b = bar->getComponentAfter();
    if (a == nullptr || b == nullptr)
        return;

    // A hidden view's extent is a fixed placeholder, so a bar between two views does not move when
    // either is hidden.
    auto isHidden = [] (juce::Component* c)
    {
        auto* view = dynamic_cast<VopaEditor*> (c);
        return view != nullptr && ! view->isViewVisible();
    };
    const bool firstIsTabs = a == tabbedContainer.get();
    if (! firstIsTabs && (isHidden (a) || isHidden (b)))
        return;

    const auto ab = a->getBounds(), bb = b->getBounds();
    if (isVertical())
    {
        // The first component lies to the right of the bar.
        int d = bar->getX() - position;
        if (ab.getWidth() + d < smallestDraggedExtent)
            d = smallestDraggedExtent - ab.getWidth();
        else if (bb.getWidth() - d < smallestDraggedExtent)
            d = bb.getWidth() - smallestDraggedExtent;
        a->setBounds (ab.getX() - d, ab.getY(), ab.getWidth() + d, ab.getHeight());
        b->setBounds (bb.getX(), bb.getY(), bb.getWidth() - d, bb.getHeight());
        bar->setTopLeftPosition (bar->getX() - d, bar->getY());
    }
    else
    {
        // Here the first component lies above the bar, so the signs swap: positive d moves the bar
        // up and shrinks the first.
        int d = bar->getY() - position;
        if (ab.getHeight() - d < smallestDraggedExtent)
            d = ab.getHeight() - smallestDraggedExtent;
        else if (bb.getHeight() + d < smallestDraggedExtent)
            d = smallestDraggedExtent - bb.getHeight();
        a->setBounds (ab.getX(), ab.getY(), ab.getWidth(), ab.getHeight() - d);
        b->setBounds (bb.getX(), bb.getY() - d, bb.getWidth(), bb.getHeight() + d);
        bar->setTopLeftPosition (bar->getX(), bar->getY() - d);
    }

    if (! firstIsTabs)
        for (auto* c : { a, b })
            if (auto* view = dynamic_cast<VopaEditor*> (c))
                view->markLayoutChanged();

    containerRefresh (-1, false, false);
    refresh();
}

void EditorContainer::endResizing (EditorResizerBar* bar)
{
    // Measured before the refreshes, so that they find the dragged proportions in splitSizes.
    findJuxtaposedEditorsSizes();
    outputSplit();

    // The tabbed container is no VopaEditor, so the cast gives null and it is passed over.
    auto* a = dynamic_cast<VopaEditor*> (bar->getComponentBefore());
    auto* b = dynamic_cast<VopaEditor*> (bar->getComponentAfter());
    if (a != nullptr && a->isViewVisible())
        a->sizeChanged();
    if (b != nullptr && b->isViewVisible())
        b->sizeChanged();

    containerRefresh (-1, false, false);
    refresh();
}

void EditorContainer::cursorChanged (juce::MouseCursor::StandardCursorType cursor)
{
    if (listener != nullptr)
        listener->cursorChanged (cursor);
}

void EditorContainer::resizerDoubleClicked (EditorResizerBar*)
{
}
