/*
 * Makes the effects of a container setter visible at three places: the steps the container takes,
 * the calls that reach each view, and the notices sent to its listeners. SetterFixture puts a
 * ProbedContainer in the place of the inherited container, and makeView() supplies SetterViews to
 * go into it. A test builds its views, calls startLog() to drop what the set-up caused, runs a
 * setter and then compares probe().log, sview (i).calls and changes. The container passes each
 * step on to the real implementation, whereas most view methods stop at the record.
 */
#pragma once
// A container that logs what its setters do after storing (relayouts, refreshes, updates and
// repaints), with views that record the operations the base editor leaves empty and that show a data
// object with three buffers.
#include "ContainerFixture.h"
#include "kit/FakeDataObject.h"

#include <vector>

namespace containertest
{
/** Logs, in order, the steps the container takes itself: "layout", "repaint", "update" (with
    " relayout" and " keep" as their flags say) and "refresh <view>" (with " rulers" when the views'
    range-ruler strips are redrawn). Steps taken inside a refresh or an update are not logged. */
class ProbedContainer : public EditorContainer
{
public:
    using EditorContainer::EditorContainer;

    juce::StringArray log;

    void containerRefresh (int view, bool dirty, bool rulers) override
    {
        // Dirty is the plain case and goes unnamed: view 1 refreshed with dirty false and rulers
        // true gives "refresh 1 clean rulers".
        if (depth == 0)
            log.add ("refresh " + juce::String (view) + (dirty ? "" : " clean") + (rulers ? " rulers" : ""));
        ++depth;
        EditorContainer::containerRefresh (view, dirty, rulers);
        --depth;
    }

    void updateContainer (bool relayout, bool keepDomain) override
    {
        if (depth == 0)
            log.add (juce::String ("update") + (relayout ? " relayout" : "") + (keepDomain ? " keep" : ""));
        ++depth;
        EditorContainer::updateContainer (relayout, keepDomain);
        --depth;
    }

    void refresh() override
    {
        // depth is not raised around the base call, so a refresh, update or layout that started
        // inside a repaint would be logged in its own right.
        if (depth == 0)
            log.add ("repaint");
        EditorContainer::refresh();
    }

    void resized() override
    {
        if (depth == 0)
            log.add ("layout");
        ++depth;
        EditorContainer::resized();
        --depth;
    }

private:
    // Number of steps under way, raised and lowered around the base calls of containerRefresh(),
    // updateContainer() and resized(). Only a step entered at 0 is logged: if updateContainer
    // (true, false) lays out on its way, the log gets "update relayout" and no "layout".
    int depth = 0;
};

/** A view showing an object with three buffers, that takes the shape "dots" and the mode "fast" and
    records every call the base editor leaves empty as a short text. */
class SetterView : public TestView
{
public:
    SetterView (EditorContainer& c, testkit::RecordingEditorListener* l, const juce::String& name, juce::Colour fill,
                const juce::String& group)
        : TestView (c, l, name, fill, group)
    {
        // Buffer b holds the one value b, so the three can be told apart by content: 0, 1 and 2.
        for (int b = 0; b < 3; ++b)
            data.addBuffer ({ (double) b });
        // object points at a member of the view, so the data lives and dies with the view.
        object = &data;
        depthChannelCount = 1;
    }

    using TestView::setSelection;
    using TestView::setHeaderFontStyle;
    using TestView::setToolbarVisible;

    testkit::FakeDataObject data;
    testkit::FakeGuiRecord record { "test" };
    juce::StringArray calls;
    // startLog() leaves this count alone, so a test has to compare it with an earlier reading.
    int stripsDrawn = 0;
    bool selectionOverPictures = false;

    _vopa_guiInterface* getInterface() override { return record.get(); }
    void drawInfoBackground (juce::Graphics& g) override
    {
        ++stripsDrawn;
        TestView::drawInfoBackground (g);
    }

    bool setShape (juce::String word) override
    {
        calls.add ("shape " + word);
        // A word the view refuses is recorded too; only the returned value shows that it was not
        // taken.
        return word == "dots";
    }
    bool setMode (juce::String word) override
    {
        calls.add ("mode " + word);
        return word == "fast";
    }
    void setForegroundColorGradient (bool on) override { calls.add ("gradient " + juce::String ((int) on)); }
    void setDrawMean (bool on) override { calls.add ("mean " + juce::String ((int) on)); }
    void setDrawNames (bool on) override { calls.add ("names " + juce::String ((int) on)); }
    void setVisibleIndexes (bool all, juce::Array<int> indexes) override
    {
        // Lists of indexes are recorded by length, not content: two indexes with all false give
        // "visibleindexes 0 2".
        calls.add ("visibleindexes " + juce::String ((int) all) + " " + juce::String (indexes.size()));
    }
    void setHighlightedIndexes (juce::Array<int> indexes, int value) override
    {
        calls.add ("highlighted " + juce::String (indexes.size()) + " " + juce::String (value));
    }
    void setParameterColumnNames (juce::StringArray names, juce::Array<int>) override
    {
        calls.add ("paramcols " + names.joinIntoString (" "));
    }
    void setParameterColumn (juce::String name, int column, juce::String) override
    {
        calls.add ("paramcol " + name + " " + juce::String (column));
    }
    void setParameterDefault (juce::String name, double value) override
    {
        calls.add ("paramdefault " + name + " " + juce::String (value));
    }
    void setParameterDataRange (int, juce::String name, double, double) override { calls.add ("datarange " + name); }
    void setParameterDisplayRange (int, juce::String name, double, double) override { calls.add ("displayrange " + name); }
    void setParameterAutoDisplayRange (int, juce::String name, VopaTypes::param_autorange_mode) override
    {
        calls.add ("autorange " + name);
    }
    // Two overloads share the word "selection": this one leaves a count and a flag, as in
    // "selection 2 1", the other just its kind.
    void setSelection (juce::Array<int> indexes, bool asRanges) override
    {
        calls.add ("selection " + juce::String (indexes.size()) + " " + juce::String ((int) asRanges));
    }
    void setSelection (juce::Array<int>, bool, juce::String kind) override { calls.add ("selection " + kind); }
    bool drawsSelectionOverPictures() const override { return selectionOverPictures; }
    void setSelectionBounds (double start, double end) override
    {
        calls.add ("selectionbounds " + juce::String (start) + " " + juce::String (end));
    }
    void setHeaderVisible (VopaTypes::header_visibility v) override { calls.add ("header " + juce::String ((int) v)); }
    void setHeaderFontStyle (juce::Font::FontStyleFlags s) override { calls.add ("headerstyle " + juce::String ((int) s)); }
    void setHeaderBackgroundColor (juce::Colour) override { calls.add ("headerbg"); }
    void setHeaderForegroundColor (juce::Colour) override { calls.add ("headerfg"); }
    void setHeaderBorderColor (juce::Colour) override { calls.add ("headerborder"); }
    void setGridVisible (bool on) override { calls.add ("grid " + juce::String ((int) on)); }
    void setGridColor (juce::Colour) override { calls.add ("gridcolor"); }
    void setScrollbarsVisible (bool on) override { calls.add ("scrollbars " + juce::String ((int) on)); }
    void setToolbarVisible (VopaTypes::toolbar_visibility v) override { calls.add ("toolbar " + juce::String ((int) v)); }
    void setViewValues (int count, EditorAtom*) override { calls.add ("set " + juce::String (count)); }
    void addViewValues (int count, EditorAtom*) override { calls.add ("add " + juce::String (count)); }
    void deleteViewValues (int count, EditorAtom*) override { calls.add ("delete " + juce::String (count)); }
    void setViewBoundsToContent() override
    {
        calls.add ("tocontent");
        // Besides recording, this really sets the bounds to the content's range;
        // setViewBoundsDefault() below only records.
        setViewBounds (contentMin, contentMax);
    }
    void setViewBoundsDefault() override { calls.add ("default"); }
};

struct SetterFixture : ContainerFixture
{
    SetterFixture()
    {
        // Replaces the inherited container with the logging one, which is what probe() counts on
        // when it casts.
        container = std::make_unique<ProbedContainer> (&listener);
        container->addEditorContainerListener (&changes);
    }

    // The container goes before the listener it tells.
    ~SetterFixture() override { container.reset(); }

    // Counts the change notices and keeps the no-repaint flags in order of arrival; startLog()
    // sets the count back to 0 and leaves the flags.
    struct CountingListener : EditorContainerListener
    {
        int changed = 0;
        std::vector<bool> noRepaints;
        void containerChanged() override { ++changed; }
        void containerNoRepaint (bool flag) override { noRepaints.push_back (flag); }
    } changes;

    TestView* makeView (const juce::String& name, juce::Colour fill, const juce::String& group) override
    {
        return new SetterView (*container, &listener, name, fill, group);
    }

    ProbedContainer& probe() { return static_cast<ProbedContainer&> (*container); }
    // Unlike the unchecked cast in probe(), this one throws std::bad_cast when the view is not a
    // SetterView, and startLog() goes through it for each view.
    SetterView& sview (int index) { return dynamic_cast<SetterView&> (*container->getView (index)); }

    /** Forgets what was logged and counted so far. */
    void startLog()
    {
        probe().log.clear();
        changes.changed = 0;
        for (int i = 0; i < container->getNumViews(); ++i)
            sview (i).calls.clear();
    }
};
} // namespace containertest
