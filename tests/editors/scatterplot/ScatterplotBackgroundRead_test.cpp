// A large object's model read on another thread, a sample shown meanwhile: the settled picture, a
// change or a gesture during the read.
#include "ScatterplotFixture.h"

using namespace scattertest;

namespace
{
struct ScatterplotBackgroundRead : ScatterplotFixture
{
    /** 2000 rows over the view (x and y from the row, a width and a fill colour that vary), the model
        read in the background past `atOnce` rows; the object's own words, since the counting ones are
        not for two threads. */
    ScatterplotEditor& showRows (int atOnce, const std::string& names = "x y width fillcolor")
    {
        std::string words = "4 size 2000 names " + names;
        object = makeObject ("fmat", words);
        objects.push_back (object);
        auto* r = realRecord (object);
        r->header.lock (object, nullptr, 0);
        for (int i = 0; i < 2000; ++i)
        {
            const double x = (i * 37 % 100) / 10.0, y = (i * 53 % 100) / 10.0;
            for (const auto& [c, v] : { std::pair<int, double> { 0, x }, { 1, y }, { 2, (i % 7) / 20.0 }, { 3, i % 11 } })
                r->setPointValue (object, nullptr, i, -1, c, v);
        }
        r->header.unlock (object, nullptr);
        record = *r;
        open();
        editor->setRowsReadAtOnce (atOnce);
        editor->objectChanged (VopaTypes::change_other);
        return *editor;
    }

    /** Until the read in the background has landed. */
    bool settles()
    {
        for (int waited = 0; waited < 20000 && editor->isReadingModel(); waited += 10)
            testkit::pumpMessages (10);
        return ! editor->isReadingModel();
    }

    juce::Image paint()
    {
        editor->markBackgroundDirty();
        return picture();
    }

    /** The picture, the selection of a press and of a band, with the model read whole at once. */
    struct Whole
    {
        juce::Image picture;
        juce::Array<int> pressed, banded;
    };
    Whole readWhole()
    {
        editor->setRowsReadAtOnce (1 << 30);
        editor->objectChanged (VopaTypes::change_other);
        EXPECT_FALSE (editor->isReadingModel());
        Whole whole { paint(), {}, {} };
        whole.pressed = press();
        whole.banded = band();
        return whole;
    }

    juce::Array<int> press()
    {
        editor->editorDeselectAll();
        editor->startDragging (101, 51, 0, 0, false, false);
        editor->endMovingSelection();
        return editor->getSelection();
    }

    juce::Array<int> band()
    {
        editor->editorDeselectAll();
        editor->startDragging (-5, -5, 0, 0, false, false);
        editor->setSelectionRect (-5, -5, 60, 40);
        editor->endSelecting();
        return editor->getSelection();
    }
};
} // namespace

TEST_F (ScatterplotBackgroundRead, TheSettledPictureIsTheOneAWholeReadDraws)
{
    for (const char* names : { "x y width fillcolor", "x y width labeltext" })
    {
        showRows (500, names);
        ASSERT_TRUE (editor->isReadingModel()) << names;
        const auto first = paint();
        ASSERT_TRUE (settles()) << names;
        const auto settled = picture();
        EXPECT_EQ (editor->getOwnPoints().nodes.size(), 2000) << names;

        const auto whole = readWhole();
        EXPECT_TRUE (testkit::samePixels (settled, whole.picture)) << names;
        // The first picture shows a sample: a part of the points, drawn as they are.
        EXPECT_FALSE (testkit::samePixels (first, whole.picture)) << names;
    }
}

TEST_F (ScatterplotBackgroundRead, GesturesDuringTheReadActOnTheWholeModel)
{
    showRows (500);
    const auto whole = readWhole();
    ASSERT_FALSE (whole.pressed.isEmpty());
    ASSERT_FALSE (whole.banded.isEmpty());

    const std::pair<const char*, std::function<juce::Array<int>()>> gestures[] = {
        { "press", [&] { return press(); } },
        { "band", [&] { return band(); } },
    };
    for (const auto& [name, gesture] : gestures)
    {
        editor->setRowsReadAtOnce (500);
        editor->editorDeselectAll();
        editor->objectChanged (VopaTypes::change_other);
        ASSERT_TRUE (editor->isReadingModel()) << name;
        EXPECT_EQ (gesture(), std::string (name) == "press" ? whole.pressed : whole.banded) << name;
        EXPECT_FALSE (editor->isReadingModel()) << name;
        // Nothing lands over the model read for the gesture.
        settles();
        editor->editorDeselectAll();
        EXPECT_EQ (editor->getOwnPoints().nodes.size(), 2000) << name;
        EXPECT_TRUE (testkit::samePixels (paint(), whole.picture)) << name;
    }
}

TEST_F (ScatterplotBackgroundRead, AChangeDuringTheReadIsWhatLands)
{
    // A value written and heard while the read is under way: the read started for it lands.
    showRows (500);
    editObject (object, "set", "0 1999 9.5");
    editor->objectChanged (VopaTypes::change_other);
    ASSERT_TRUE (settles());
    EXPECT_EQ (node (1999).x(), 9.5);

    // Rows removed before the poll that tells of it: the read holds no row that is not there.
    editor->objectChanged (VopaTypes::change_other);
    ASSERT_TRUE (editor->isReadingModel());
    editObject (object, "delete", "1000 1999");
    ASSERT_TRUE (settles());
    EXPECT_EQ (editor->getOwnPoints().nodes.size(), 1000);
}
