// The break-point view's keys (selection steps, moves, select all, the clipboard requests) and the
// edit lists the host sends back, which are applied without a report.
#include "BpfFixture.h"
#include "kit/ViewStateSeam.h"

namespace
{
using Points = testkit::FakeBpfObject::Points;

// Raw modifier bits as the host sets them.
constexpr int shift = 1, alt = 4, command = 8;

// The character is separate from the key code: letter tests pass both, with a capital when Shift
// is held, while arrow tests leave it at 0.
juce::KeyPress key (int code, int modifiers = 0, juce::juce_wchar character = 0)
{
    return juce::KeyPress (code, juce::ModifierKeys (modifiers), character);
}

// Together with the int overload this lets the C++ type of an argument decide the kind of atom:
// 1.0 becomes a float and 1 an integer. The edit lists depend on that difference, since a float is
// not accepted as an index.
EditorAtom atomOf (double v)
{
    return EditorAtom::fromFloat (v);
}

EditorAtom atomOf (int i)
{
    return EditorAtom::fromInteger (i);
}

// Builds a host list in argument order, so atoms (1, 2.5, 0.7) gives an integer index followed by
// a float time and a float value.
template <typename... Values>
std::vector<EditorAtom> atoms (Values... values)
{
    return { atomOf (values)... };
}
} // namespace

TEST (BpfKeys, ArrowsStepTheSelectionThroughThePoints)
{
    BpfFixture f (true, fivePoints);
    auto& e = *f.editor;

    EXPECT_TRUE (e.keyPressed (key (juce::KeyPress::leftKey))); // no selection: used, nothing happens
    EXPECT_TRUE (e.getSelection().isEmpty());
    // A key that changes nothing must not cause a repaint either.
    EXPECT_EQ (f.container.refreshCalls, 0);

    e.setSelection ({ 0 }, false);
    e.keyPressed (key (juce::KeyPress::leftKey));
    EXPECT_EQ (e.getSelection(), juce::Array<int> { 0 }); // the first stays alone
    // Shift extends the selection towards earlier points, and there are none before point 0.
    e.keyPressed (key (juce::KeyPress::leftKey, shift));
    EXPECT_EQ (e.getSelection(), juce::Array<int> { 0 });
    e.keyPressed (key (juce::KeyPress::rightKey));
    EXPECT_EQ (e.getSelection(), juce::Array<int> { 1 });
    e.keyPressed (key (juce::KeyPress::rightKey, shift));
    e.keyPressed (key (juce::KeyPress::rightKey, shift));
    // From point 1, two steps with Shift add points 2 and 3. The span then runs from the time of
    // point 1, 30, to that of point 3, 70.
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 1, 2, 3 }));
    EXPECT_DOUBLE_EQ (e.selectionStart, 30.0);
    EXPECT_DOUBLE_EQ (e.selectionEnd, 70.0);
    e.keyPressed (key (juce::KeyPress::leftKey, shift));
    // The left arrow with Shift adds the point before the first selected one; it does not take the
    // last one away again.
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 0, 1, 2, 3 }));
    e.setSelection ({ 4 }, false);
    e.keyPressed (key (juce::KeyPress::rightKey));
    EXPECT_EQ (e.getSelection(), juce::Array<int> { 4 }); // the last stays alone
    EXPECT_GT (f.container.refreshCalls, 0);
    // Changing the selection is no edit, so the host hears nothing.
    EXPECT_TRUE (f.listener.reports.empty());
}

TEST (BpfKeys, CommandArrowsMoveTheSelectionAndReportIt)
{
    BpfFixture f (true, fivePoints);
    auto& e = *f.editor;
    e.setSelection ({ 1 }, false);
    e.keyPressed (key (juce::KeyPress::rightKey, command));
    // One pixel is 0.5 in time, as 200 pixels show 0 to 100, so 30 becomes 30.5.
    EXPECT_EQ (f.lastReport(), "set 1 30.5 0.5");
    e.keyPressed (key (juce::KeyPress::leftKey, command | shift));
    // Shift makes the step five pixels, or 2.5 in time: 30.5 becomes 28.
    EXPECT_EQ (f.lastReport(), "set 1 28 0.5");
    e.keyPressed (key (juce::KeyPress::downKey, command));
    // One pixel is 0.02 in value, as 100 pixels show -1 to 1, so 0.5 becomes 0.48.
    EXPECT_EQ (f.lastReport(), "set 1 28 0.48");
    // The selected span moves with its point.
    EXPECT_DOUBLE_EQ (e.selectionStart, 28.0);
    EXPECT_FALSE (e.isMovingSelection()); // keys show no moving preview
    f.expectCleanRecordUse();
}

TEST (BpfKeys, CommandUpStopsAtTheTopOfTheView)
{
    // The value 0.94 lies at pixel 50 - 47 = 3. A full step of five pixels is 0.1 and would reach
    // 1.04, outside the view, so the move is cut to three pixels, or 0.06.
    BpfFixture f (true, { { 10.0, 0.0 }, { 30.0, 0.94 } }); // 3 pixels from the top
    auto& e = *f.editor;
    e.setSelection ({ 1 }, false);
    e.keyPressed (key (juce::KeyPress::upKey, command | shift));
    EXPECT_DOUBLE_EQ (f.data.getPoints()[1].second, 1.0); // 3 pixels, not 5
    const auto reports = f.listener.reports.size();
    e.keyPressed (key (juce::KeyPress::upKey, command));
    EXPECT_EQ (f.listener.reports.size(), reports); // no room left: no move, no report
    e.keyPressed (key (juce::KeyPress::upKey));
    EXPECT_DOUBLE_EQ (f.data.getPoints()[1].second, 1.0); // without Command no edit
}

TEST (BpfKeys, InTheVerticalOrientationTheValueKeysAreLeftAndRight)
{
    // Values grow to the right here: 0.94 lies at pixel 50 + 47 = 97 of 100, again three pixels
    // from the edge.
    BpfFixture f (true, { { 10.0, 0.0 }, { 30.0, 0.94 } }, true);
    auto& e = *f.editor;
    e.setSelection ({ 1 }, false);
    e.keyPressed (key (juce::KeyPress::rightKey, command | shift)); // to larger values, 3 pixels left
    EXPECT_DOUBLE_EQ (f.data.getPoints()[1].second, 1.0);
    e.keyPressed (key (juce::KeyPress::downKey, command)); // later
    // Time runs downwards at two pixels per unit, so one pixel down adds 0.5.
    EXPECT_EQ (f.lastReport(), "set 1 30.5 1");
}

TEST (BpfKeys, LettersWithCommand)
{
    BpfFixture f (true, fivePoints);
    auto& e = *f.editor;
    // The empty entry in front shifts the view's place in the list, so an index that was always
    // reported as 0 would be noticed.
    f.container.views.insert (0, nullptr); // the view's index is 1
    testkit::setContentDomain (e, -10.0, 100.0);

    EXPECT_TRUE (e.keyPressed (key ('a', command, 'a')));
    EXPECT_EQ (e.getSelection().size(), 5);
    EXPECT_TRUE (f.listener.actions.contains ("refresh"));
    EXPECT_TRUE (e.keyPressed (key ('c', command, 'c')));
    ASSERT_EQ (f.listener.copies.size(), 1u);
    EXPECT_EQ (f.listener.copies[0].view, 1);
    // The request carries the visible domain, its start and length, and not the selection.
    EXPECT_DOUBLE_EQ (f.listener.copies[0].start, -10.0);
    EXPECT_DOUBLE_EQ (f.listener.copies[0].length, 100.0);
    EXPECT_FALSE (f.listener.copies[0].flag);
    e.keyPressed (key ('x', command, 'x'));
    // Copy and cut arrive as the same request; the flag is true for a cut.
    EXPECT_TRUE (f.listener.copies.back().flag);
    EXPECT_EQ (f.data.size(), 5); // the view cuts nothing itself
    e.keyPressed (key ('v', command | shift, 'V'));
    ASSERT_EQ (f.listener.pastes.size(), 1u);
    // The flag is set when Shift is held with the paste key.
    EXPECT_TRUE (f.listener.pastes[0].flag);
    e.keyPressed (key ('b', command | alt, 'b'));
    e.keyPressed (key ('t', command | alt, 't'));
    // These three presses together make one request of each kind, so one of them makes none.
    e.keyPressed (key ('t', command, 't'));
    EXPECT_EQ (f.listener.pasteAddBufferCalls, 1);
    EXPECT_EQ (f.listener.pasteAddTrackCalls, 1);

    EXPECT_TRUE (e.keyPressed (key ('a', 0, 'a'))); // letters are used with or without Command
    // A key that is not used returns false, which in JUCE lets it travel on to parent components.
    EXPECT_FALSE (e.keyPressed (key ('q', command, 'q')));
    EXPECT_FALSE (e.keyPressed (key (juce::KeyPress::returnKey)));
    EXPECT_FALSE (e.keyStateChanged (true));
    EXPECT_TRUE (f.listener.errors.isEmpty());
}

TEST (BpfHostEdits, SetTakesIndexTimeValueTriples)
{
    BpfFixture f (true, fivePoints);
    // Two full triples and a lone index: the 9 at the end has no time and value, so nothing is
    // done for it.
    auto list = atoms (0, 1.5, 0.2, 1, 2.5, 0.7, 9);
    f.editor->setViewValues ((int) list.size(), list.data());
    EXPECT_EQ (f.data.getPoints()[0], std::make_pair (1.5, 0.2));
    EXPECT_EQ (f.data.getPoints()[1], std::make_pair (2.5, 0.7));

    auto integers = atoms (2, 1, 2); // a time and a value typed as integers count as floats
    f.editor->setViewValues ((int) integers.size(), integers.data());
    EXPECT_EQ (f.data.getPoints()[2], std::make_pair (1.0, 2.0));
    auto missing = atoms (7, 1.0, 1.0, -1, 1.0, 1.0, 1.0, 1.0, 1.0); // no such points, or no integer index
    f.editor->setViewValues ((int) missing.size(), missing.data());
    // Two writes from the first list and one from the second. The last list adds none, as index 7
    // is past the five points, -1 is below them and 1.0 is a float.
    EXPECT_EQ (f.data.writes.size(), 3u);
    EXPECT_TRUE (f.listener.reports.empty());
    EXPECT_GT (f.container.refreshCalls, 0);
    f.expectCleanRecordUse();
}

TEST (BpfHostEdits, AddTakesPairsOfNumbers)
{
    BpfFixture f (false, fivePoints);
    // The 200.0 has no value to go with it and is dropped, so only one point is added.
    auto list = atoms (100.0, 0.5, 200.0);
    f.editor->addViewValues ((int) list.size(), list.data());
    EXPECT_EQ (f.data.size(), 6);
    EXPECT_EQ (f.data.getPoints()[5], std::make_pair (100.0, 0.5));
    // The pairs are placed by time: 1 goes in front of 10 and becomes index 0, and 40 then falls
    // between 30 and 50 at index 3.
    auto integers = atoms (1, 0.5, 40.0, 0.1);
    f.editor->addViewValues ((int) integers.size(), integers.data());
    EXPECT_EQ (f.data.size(), 8);
    EXPECT_EQ (f.data.getPoints()[0], std::make_pair (1.0, 0.5));
    EXPECT_EQ (f.data.getPoints()[3], std::make_pair (40.0, 0.1));
    EXPECT_TRUE (f.listener.reports.empty());
    f.expectCleanRecordUse();
}

TEST (BpfHostEdits, DeleteRemovesEachIndexOnceFromTheHighest)
{
    testkit::FakeBpfObject::Points points;
    for (int i = 0; i < 8; ++i)
        points.emplace_back (i * 10.0, 0.0);
    BpfFixture f (true, points);
    f.editor->setSelection ({ 1 }, false);
    // Only 7, 2 and 5 are usable: the second 2 is a repeat, -1 and 40 name no point, and 3.0 is no
    // integer.
    std::vector<EditorAtom> list { EditorAtom::fromInteger (7), EditorAtom::fromInteger (2), EditorAtom::fromInteger (5),
                                   EditorAtom::fromInteger (2), EditorAtom::fromInteger (-1), EditorAtom::fromFloat (3.0),
                                   EditorAtom::fromInteger (40) };
    f.editor->deleteViewValues ((int) list.size(), list.data());
    // Working from the highest index down keeps the remaining ones valid; removing 2 first would
    // turn point 5 into point 4.
    EXPECT_EQ (f.data.writes, (std::vector<std::string> { "remove 7 1", "remove 5 1", "remove 2 1" }));
    // The selection is dropped even though point 1 was not removed, since indices may mean other
    // points after a deletion.
    EXPECT_TRUE (f.editor->getSelection().isEmpty());
    EXPECT_TRUE (f.listener.reports.empty());

    f.editor->deleteViewValues (0, nullptr); // an empty list removes nothing
    EXPECT_EQ (f.data.size(), 5);
    f.expectCleanRecordUse();
}
