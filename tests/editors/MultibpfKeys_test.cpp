// The multi-function view's keys in both orientations, the deletion of its selection, the host's edit
// lists with their type rules, and the inner editor opened on one function.
#include "MultibpfFixture.h"

#include "chrome/EditorInnerBar.h"
#include "kit/PictureSeam.h"

#include <string>

namespace
{
juce::KeyPress key (int code, int mods = 0)
{
    return juce::KeyPress (code, juce::ModifierKeys (mods), 0);
}

std::vector<EditorAtom> atoms (std::initializer_list<EditorAtom> list)
{
    return list;
}

EditorAtom i (int v)
{
    return EditorAtom::fromInteger (v);
}

EditorAtom d (double v)
{
    return EditorAtom::fromFloat (v);
}

MultibpfFixture::Functions twoFunctionsOfFivePoints()
{
    return { { { 0.0, 0.0 }, { 10.0, 0.1 }, { 20.0, 0.2 }, { 30.0, 0.3 }, { 100.0, 0.4 } },
             { { 0.0, 0.0 }, { 10.0, 0.0 }, { 20.0, 0.0 }, { 30.0, 0.0 }, { 100.0, 0.0 } } };
}
} // namespace

TEST (MultibpfKeys, CommandArrowsMoveTheSelectionAlongEitherAxisAndReportIt)
{
    for (const bool vertical : { false, true })
    {
        MultibpfFixture f (true, twoFunctionsOfFivePoints(), vertical);
        auto& e = *f.editor;
        e.setSelection ({ 2, 3 }, false);
        // One pixel later along the domain, values kept as they were: the later point first in the
        // report.
        const auto value = [] (double v) { return juce::String (v); };
        EXPECT_TRUE (e.keyPressed (key (vertical ? juce::KeyPress::downKey : juce::KeyPress::rightKey, commandFlag)));
        EXPECT_EQ (f.lastReport(), "set 0 3 30.5 " + value (0.3) + " 2 20.5 " + value (0.2)) << vertical;
        EXPECT_DOUBLE_EQ (e.selectionStart, 20.5);

        // Five pixels back with shift, the earlier point first.
        e.keyPressed (key (vertical ? juce::KeyPress::upKey : juce::KeyPress::leftKey, commandFlag | shiftFlag));
        EXPECT_EQ (f.lastReport(), "set 0 2 18 " + value (0.2) + " 3 28 " + value (0.3)) << vertical;

        // Values up by a pixel of the band (two bands of 45 over -1 to 1), held inside it.
        e.keyPressed (key (vertical ? juce::KeyPress::rightKey : juce::KeyPress::upKey, commandFlag));
        EXPECT_NEAR (f.data.getFunction (0)[2].second, 0.2 + 2.0 / 45.0, 0.03) << vertical;
        for (int k = 0; k < 20; ++k)
            e.keyPressed (key (vertical ? juce::KeyPress::rightKey : juce::KeyPress::upKey, commandFlag | shiftFlag));
        // Held at the band's top pixel: within half a pixel of its top value.
        EXPECT_NEAR (f.data.getFunction (0)[3].second, 1.0, 1.0 / 45.0) << vertical;
        EXPECT_LT (f.data.getFunction (0)[2].second, 1.0) << vertical; // kept its distance
        e.keyPressed (key (vertical ? juce::KeyPress::leftKey : juce::KeyPress::downKey, commandFlag));
        EXPECT_LT (f.data.getFunction (0)[3].second, 1.0) << vertical;
        EXPECT_EQ (f.data.getFunction (1)[2].second, 0.0); // the other function stays
        f.expectCleanRecordUse();
    }
}

TEST (MultibpfKeys, PlainArrowsStepTheSelectionAndTheForemostFunction)
{
    MultibpfFixture f (true, MultibpfFixture::threeFunctions());
    auto& e = *f.editor;

    // Point 0 selected: left keeps it; with shift nothing changes and nothing is redrawn.
    e.setSelection ({ 0 }, false);
    e.keyPressed (key (juce::KeyPress::leftKey));
    EXPECT_EQ (e.getSelection(), juce::Array<int> { 0 });
    const int refreshes = f.container.refreshCalls;
    e.keyPressed (key (juce::KeyPress::leftKey, shiftFlag));
    EXPECT_EQ (e.getSelection(), juce::Array<int> { 0 });
    EXPECT_EQ (f.container.refreshCalls, refreshes);

    e.keyPressed (key (juce::KeyPress::rightKey, shiftFlag));
    EXPECT_EQ (e.getSelection(), (juce::Array<int> { 0, 1 }));
    e.keyPressed (key (juce::KeyPress::rightKey));
    EXPECT_EQ (e.getSelection(), juce::Array<int> { 2 });
    e.keyPressed (key (juce::KeyPress::rightKey));
    EXPECT_EQ (e.getSelection(), juce::Array<int> { 2 });
    e.editorDeselectAll();
    e.keyPressed (key (juce::KeyPress::leftKey));
    EXPECT_EQ (e.getSelection(), juce::Array<int> { 2 }); // from none: the last point

    // Down to the next function, up to the previous; the last shown function keeps.
    e.keyPressed (key (juce::KeyPress::downKey));
    e.keyPressed (key (juce::KeyPress::downKey));
    EXPECT_EQ (e.getViewForemost(), 2);
    e.keyPressed (key (juce::KeyPress::downKey));
    EXPECT_EQ (e.getViewForemost(), 2);
    e.keyPressed (key (juce::KeyPress::upKey));
    EXPECT_EQ (e.getViewForemost(), 1);

    // Along a list, in its order; a function not in it goes to its first entry.
    e.setVisibleIndexes (false, { 2, 0 });
    e.keyPressed (key (juce::KeyPress::downKey));
    EXPECT_EQ (e.getViewForemost(), 2);
    e.keyPressed (key (juce::KeyPress::downKey));
    EXPECT_EQ (e.getViewForemost(), 0);
    e.keyPressed (key (juce::KeyPress::upKey));
    EXPECT_EQ (e.getViewForemost(), 2);
    EXPECT_TRUE (f.listener.reports.empty());
}

TEST (MultibpfKeys, InTheVerticalOrientationLeftAndRightStepTheFunctions)
{
    MultibpfFixture f (true, MultibpfFixture::threeFunctions(), true);
    auto& e = *f.editor;
    e.keyPressed (key (juce::KeyPress::leftKey));
    EXPECT_EQ (e.getViewForemost(), 1); // the next band lies to the left
    e.keyPressed (key (juce::KeyPress::rightKey));
    EXPECT_EQ (e.getViewForemost(), 0);
    e.keyPressed (key (juce::KeyPress::downKey));
    EXPECT_EQ (e.getSelection(), juce::Array<int> { 0 });
    e.keyPressed (key (juce::KeyPress::downKey));
    EXPECT_EQ (e.getSelection(), juce::Array<int> { 1 });
    EXPECT_DOUBLE_EQ (e.selectionStart, 50.0);
}

TEST (MultibpfKeys, DeleteRemovesTheSelectedPointsFromTheHighestAndReportsThem)
{
    MultibpfFixture f (true, twoFunctionsOfFivePoints());
    auto& e = *f.editor;
    EXPECT_TRUE (e.keyPressed (key (juce::KeyPress::backspaceKey)));
    EXPECT_TRUE (f.listener.reports.empty()); // nothing selected: handled, nothing done

    e.setSelection ({ 1, 3 }, false);
    EXPECT_TRUE (e.keyPressed (key (juce::KeyPress::deleteKey)));
    EXPECT_EQ (text (f.lastReport()), "delete 3 1");
    EXPECT_EQ (f.data.writes, (std::vector<std::string> { "remove 3 1", "remove 1 1" }));
    EXPECT_EQ (f.data.getFunction (1).size(), 3u);
    EXPECT_TRUE (e.getSelection().isEmpty());
    f.expectCleanRecordUse();
}

TEST (MultibpfKeys, LetterKeysAskTheHostAndAreHandledWhateverTheirModifiers)
{
    MultibpfFixture f (true, twoFunctionsOfFivePoints());
    auto& e = *f.editor;
    EXPECT_TRUE (e.keyPressed (key ('a', commandFlag)));
    EXPECT_EQ (e.getSelection().size(), 5);
    EXPECT_TRUE (f.listener.actions.contains ("refresh"));

    e.setSelectionBounds (10.0, 20.0);
    EXPECT_TRUE (e.keyPressed (key ('x', commandFlag)));
    ASSERT_EQ (f.listener.copies.size(), 1u);
    EXPECT_DOUBLE_EQ (f.listener.copies[0].start, 10.0);
    EXPECT_TRUE (f.listener.copies[0].flag);
    EXPECT_TRUE (e.keyPressed (key ('v', commandFlag | shiftFlag)));
    EXPECT_EQ (f.listener.pastes.size(), 1u);
    EXPECT_TRUE (e.keyPressed (key ('b', commandFlag | altFlag)));
    EXPECT_TRUE (e.keyPressed (key ('t', commandFlag | altFlag)));
    EXPECT_EQ (f.listener.pasteAddBufferCalls, 1);
    EXPECT_EQ (f.listener.pasteAddTrackCalls, 1);
    EXPECT_TRUE (e.keyPressed (key ('c')));
    EXPECT_EQ (f.listener.copies.size(), 1u);
    EXPECT_FALSE (e.keyPressed (key ('q', commandFlag)));
    EXPECT_FALSE (e.keyPressed (key (juce::KeyPress::homeKey)));
}

TEST (MultibpfHostEdits, SetTakesAnIntegerFunctionThenIntegerFloatFloatTriples)
{
    MultibpfFixture f;
    auto& e = *f.editor;
    // Valid, a time written as an integer, a point the object lacks, an incomplete triple.
    auto set = atoms ({ i (1), i (2), d (0.5), d (0.25), i (1), i (1), d (0.5), i (9), d (1.0), d (1.0), i (0), d (1.0) });
    e.setViewValues ((int) set.size(), set.data());
    EXPECT_EQ (f.data.getFunction (1)[2], std::make_pair (0.5, 0.25));
    EXPECT_EQ (f.data.getFunction (1)[1], std::make_pair (1.0, 0.5)); // a time typed as an integer counts
    EXPECT_EQ (f.data.writes, (std::vector<std::string> { "set 1 2", "set 1 1" }));

    auto wrongFunction = atoms ({ i (5), i (0), d (1.0), d (1.0) });
    e.setViewValues ((int) wrongFunction.size(), wrongFunction.data());
    auto notInteger = atoms ({ d (1.0), i (0), d (1.0), d (1.0) });
    e.setViewValues ((int) notInteger.size(), notInteger.data());
    EXPECT_EQ (f.data.writes.size(), 2u);
    EXPECT_TRUE (f.listener.reports.empty());
    f.expectCleanRecordUse();
}

TEST (MultibpfHostEdits, AddTakesPairsOfNumbersAndDeleteTheListedPointsOnce)
{
    MultibpfFixture f;
    auto& e = *f.editor;
    auto add = atoms ({ i (2), d (25.0), d (0.5), d (75.0), i (1), d (80.0) });
    e.addViewValues ((int) add.size(), add.data());
    EXPECT_EQ (f.data.size(), 5);
    EXPECT_EQ (f.data.getFunction (2)[1], std::make_pair (25.0, 0.5));
    EXPECT_EQ (f.data.getFunction (2)[3], std::make_pair (75.0, 1.0)); // a value typed as an integer counts
    EXPECT_EQ (f.data.writes, (std::vector<std::string> { "add 2 1", "add 2 3" }));

    // A function the object lacks, or a first atom that is not an integer: nothing reaches it.
    for (auto wrong : { atoms ({ i (3), d (10.0), d (0.5) }), atoms ({ i (-1), d (10.0), d (0.5) }),
                        atoms ({ d (1.0), d (10.0), d (0.5) }) })
        e.addViewValues ((int) wrong.size(), wrong.data());
    EXPECT_EQ (f.data.size(), 5);
    EXPECT_EQ (f.data.writes.size(), 2u);

    auto remove = atoms ({ d (2.0), i (3), i (1), i (-1), i (3), i (12) });
    e.deleteViewValues ((int) remove.size(), remove.data());
    EXPECT_EQ (f.data.writes, (std::vector<std::string> { "add 2 1", "add 2 3", "remove 3 1", "remove 1 1" }));
    EXPECT_EQ (f.data.size(), 3);
    EXPECT_TRUE (f.listener.reports.empty());
    f.expectCleanRecordUse();
}

TEST (MultibpfInner, ACommandDoubleClickOpensAnEditorOnTheFunctionUnderIt)
{
    MultibpfFixture f;
    auto& e = *f.editor;
    e.setSelection ({ 1 }, false);
    e.doubleClick (100, 75, true, false); // band 2
    auto* inner = dynamic_cast<BpfEditor*> (e.getInnerEditor());
    ASSERT_NE (inner, nullptr);
    EXPECT_EQ (e.getInnerEditor(), inner);
    EXPECT_EQ (inner->getParentEditor(), &e);
    EXPECT_EQ (inner->getDataOnset(), 2);
    EXPECT_EQ (inner->getTypeName(), "function");
    EXPECT_FLOAT_EQ (inner->getOpacity(), 1.0f);
    EXPECT_DOUBLE_EQ (inner->getViewMin(), -1.0);
    EXPECT_EQ (inner->getBounds(), juce::Rectangle<int> (0, 15, 200, 75));
    ASSERT_NE (e.inner.getBar(), nullptr);
    EXPECT_EQ (e.inner.getBar()->getBounds(), juce::Rectangle<int> (0, 0, 200, 15));
    EXPECT_EQ (f.container.updateContainerCalls, 1);

    // The inner editor edits its function; changes of the object reach it.
    testkit::forgetDirtyPictures (*inner);
    e.objectChanged (VopaTypes::change_other);
    EXPECT_TRUE (inner->isBackgroundDirty());
    double t = 0.0, v = 0.0;
    inner->bpfGetPointAt (inner->domainPixel (100.0), inner->valuePixel (0.75), &t, &v);
    EXPECT_DOUBLE_EQ (v, 0.75);
    f.paint(); // the outer view draws no function under it

    // The bar's cross closes it.
    auto* bar = e.inner.getBar();
    const juce::MouseEvent press (juce::Desktop::getInstance().getMainMouseSource(), { 193.0f, 7.0f },
                                  juce::ModifierKeys(), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, bar, bar, juce::Time::getCurrentTime(),
                                  { 193.0f, 7.0f }, juce::Time::getCurrentTime(), 1, false);
    bar->mouseDown (press);
    EXPECT_EQ (e.getInnerEditor(), nullptr);
    EXPECT_EQ (e.getInnerEditor(), nullptr);
    EXPECT_EQ (e.inner.getBar(), nullptr);
    EXPECT_EQ (e.getNumChildComponents(), 0);
    EXPECT_EQ (f.container.updateContainerCalls, 2);
    f.expectCleanRecordUse();
}

TEST (MultibpfInner, NothingOpensWhenSuperposedOrWhenTheObjectGivesNoFunction)
{
    MultibpfFixture f;
    auto& e = *f.editor;
    e.setViewLayout ("superposed");
    e.setSelection ({ 1 }, false);
    e.pasteCursor = 30.0;
    e.doubleClick (100, 75, true, false);
    EXPECT_EQ (e.getInnerEditor(), nullptr);
    EXPECT_TRUE (e.getSelection().isEmpty());
    EXPECT_EQ (e.pasteCursor, MultibpfEditor::noPasteCursor);

    e.setViewLayout ("juxtaposed");
    f.data.noBpfObject = true;
    e.doubleClick (100, 75, true, false);
    EXPECT_EQ (e.getInnerEditor(), nullptr);
    EXPECT_EQ (f.container.updateContainerCalls, 0);
}

TEST (MultibpfInner, ANameLongerThanItsBufferIsCutAndAReplacementTakesThePlace)
{
    MultibpfFixture f;
    f.data.bpfObjectName = std::string (400, 'n');
    auto& e = *f.editor;
    e.openEditorForBpf (0);
    ASSERT_NE (e.getInnerEditor(), nullptr);
    EXPECT_EQ (e.getInnerEditor()->getTypeName().length(), 255);

    // An interface change of the inner view: the old editor goes to the caller, the bar follows.
    std::unique_ptr<juce::Component> old (e.getInnerEditor());
    auto* replacement = createBpfEditor (&f.data, &f.client, f.data.getFunctionRecord(), &f.container, &f.listener);
    e.replaceInnerEditor (old.get(), replacement);
    EXPECT_EQ (e.getInnerEditor(), replacement);
    EXPECT_EQ (replacement->getTypeName().length(), 255);
    EXPECT_EQ (replacement->getParentEditor(), &e);
    EXPECT_EQ (dynamic_cast<EditorInnerBar*> (e.inner.getBar())->getInnerEditor(), replacement);
    EXPECT_FALSE (old->isVisible() && old->getParentComponent() == &e);

    // Replacing the object closes it.
    e.replaceObject (&f.data, &f.data.getRecord()->header);
    EXPECT_EQ (e.getInnerEditor(), nullptr);
}
