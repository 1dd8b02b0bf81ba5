/*
 * Stores what each property setter is given and returns it from the matching getter, so a test can
 * send a value through the box and ask for it back. Values pass through unchecked and nothing is
 * drawn from them, which means a difference on readback arises outside this view. The members are
 * public so that tests can also look at them directly. The send helper completes the round trip by
 * running deferred work before it returns, so a test can read the result at once.
 */
#pragma once
// A test view that keeps what the base editor leaves to the families (the matrix header and grid,
// the view toolbar, index lists, value edits, kinds of selection), so that setting a property
// through the box and asking for it back can be checked on one view.
#include "host/HostFixture.h"

#include <vector>

namespace hosttest
{
class PropertyView : public TestView
{
public:
    using TestView::TestView;

    // The starting values are what a getter answers until a setter is called, so a test should set
    // something different from them to prove that its value arrived.
    VopaTypes::header_visibility header = VopaTypes::header_all;
    juce::Font::FontStyleFlags headerStyle = juce::Font::plain;
    juce::Colour headerBackground, headerForeground, headerBorder, gridColour;
    bool grid = true, scrollbars = true, drawMean = false, drawNames = false, gradient = false;
    VopaTypes::toolbar_visibility toolbar = VopaTypes::toolbar_retractable;
    bool allIndexes = false;
    juce::Array<int> visibleIndexes, highlighted;
    juce::StringArray columnNames;
    juce::Array<int> columns;
    juce::String shape, kind;
    juce::String valuesOp;
    std::vector<EditorAtom> values;

    void setHeaderVisible (VopaTypes::header_visibility v) override { header = v; }
    VopaTypes::header_visibility getHeaderVisible() override { return header; }
    using VopaEditor::setHeaderFontStyle;
    // The using declaration above keeps the base class's other overloads callable; this override
    // alone would hide them. The toolbar and selection setters need the same.
    void setHeaderFontStyle (juce::Font::FontStyleFlags s) override { headerStyle = s; }
    juce::Font::FontStyleFlags getHeaderFontStyle() override { return headerStyle; }
    void setHeaderBackgroundColor (juce::Colour c) override { headerBackground = c; }
    juce::Colour getHeaderBackgroundColor() override { return headerBackground; }
    void setHeaderForegroundColor (juce::Colour c) override { headerForeground = c; }
    juce::Colour getHeaderForegroundColor() override { return headerForeground; }
    void setHeaderBorderColor (juce::Colour c) override { headerBorder = c; }
    juce::Colour getHeaderBorderColor() override { return headerBorder; }
    void setGridVisible (bool v) override { grid = v; }
    bool getGridVisible() override { return grid; }
    void setGridColor (juce::Colour c) override { gridColour = c; }
    juce::Colour getGridColor() override { return gridColour; }
    void setScrollbarsVisible (bool v) override { scrollbars = v; }
    bool getScrollbarsVisible() override { return scrollbars; }
    using VopaEditor::setToolbarVisible;
    void setToolbarVisible (VopaTypes::toolbar_visibility v) override { toolbar = v; }
    VopaTypes::toolbar_visibility getToolbarVisible() override { return toolbar; }
    void setForegroundColorGradient (bool g) override { gradient = g; }
    bool getForegroundColorGradient() override { return gradient; }
    void setDrawMean (bool d) override { drawMean = d; }
    bool getDrawMean() override { return drawMean; }
    void setDrawNames (bool d) override { drawNames = d; }
    bool getDrawNames() override { return drawNames; }
    // Accepts any name, even one that no real view offers, so a refusal seen in a test does not
    // come from here.
    bool setShape (juce::String s) override
    {
        shape = s;
        return true;
    }
    juce::String getShape() override { return shape; }
    // The flag is kept beside the list and the getter returns only the list, so a test that cares
    // about "all" has to read the flag itself.
    void setVisibleIndexes (bool all, juce::Array<int> indexes) override
    {
        allIndexes = all;
        visibleIndexes = indexes;
    }
    juce::Array<int> getVisibleIndexes() override { return visibleIndexes; }
    // The second argument is dropped; only the indexes can be checked.
    void setHighlightedIndexes (juce::Array<int> indexes, int) override { highlighted = indexes; }
    // Names and column indexes arrive together and replace both lists, so nothing remains from an
    // earlier call.
    void setParameterColumnNames (juce::StringArray names, juce::Array<int> c) override
    {
        columnNames = names;
        columns = c;
    }
    juce::StringArray getParameterColumnNames() override { return columnNames; }
    juce::Array<int> getParameterColumnIndexes() override { return columns; }
    using TestView::setSelection;
    // Clears the kind, so that a plain selection does not keep the one given with an earlier
    // selection.
    void setSelection (juce::Array<int> indexes, bool) override
    {
        selection = indexes;
        kind = {};
    }
    void setSelection (juce::Array<int> indexes, bool, juce::String k) override
    {
        selection = indexes;
        kind = k;
    }
    // The three value edits share one record, told apart by the operation's name. Only the latest
    // edit is kept.
    void setViewValues (int count, EditorAtom* atoms) override { keep ("set", count, atoms); }
    void addViewValues (int count, EditorAtom* atoms) override { keep ("add", count, atoms); }
    void deleteViewValues (int count, EditorAtom* atoms) override { keep ("delete", count, atoms); }

private:
    // Copies the atoms, so they can be inspected after the caller's array is gone. A count of zero
    // leaves the list empty but still records the operation.
    void keep (const char* op, int count, EditorAtom* atoms)
    {
        valuesOp = op;
        values.assign (atoms, atoms + count);
    }
};

/** Sends a message to the box's inlet as the patcher does, then runs what it deferred. */
inline void send (zyleditor* x, const char* selector, std::vector<t_atom> atoms = {})
{
    // The count is narrowed to a short, so a message must hold no more atoms than that type can
    // count. The vector is taken by value because the call needs a mutable pointer.
    typedmess (&x->header.box.b_ob, gensym (selector), (short) atoms.size(), atoms.data());
    maxhost_drain();
}
} // namespace hosttest
