// A spline view inside a real editor container, over the zyl library's bpf object shown through its
// "spline" record: made by the container's factory, driven through the container's mouse and key
// routing and its draw and edit tools as the host drives it; its edits land in the object's points
// and control points, which the object's listeners hear, and are reported with the view's index.
#include "PointViewInContainer.h"
#include "SplineFixture.h"

#include "ext.h"
#include "qor_internal.h"

#include <array>
#include <string>
#include <vector>

namespace
{
struct SplineInContainer : PointViewInContainer
{
    SplineInContainer()
    {
        record = static_cast<_vopa_guiInterfaceSpline*> (qor_class_gui_interface_get (bpf_class, gensym ("spline")));
        container->setLayout (VopaTypes::layout_superposed, {});

        // A function made as a patch makes it: its control points a third of the way to its neighbours.
        std::vector<t_atom> atoms (6);
        const double pairs[] = { 0.0, -0.5, 50.0, 0.5, 100.0, 0.0 };
        for (size_t i = 0; i < atoms.size(); ++i)
            atom_setfloat (&atoms[i], pairs[i]);
        object = qor_object_create (bpf_class, (long) atoms.size(), atoms.data());
        qor_object_retain (object);
        qor_object_add_listener (object, this, listen);

        container->appendEditor (container->createEditor (object, &client, &record->header), true);
        spline = dynamic_cast<SplineEditor*> (container->getView (0));
        heard.clear();
    }

    ~SplineInContainer() override
    {
        container.reset();
        qor_object_remove_listener (object, this);
        qor_object_release (object);
    }

    /** The container pixel of a time and a value. */
    juce::Point<int> at (double t, double v)
    {
        return container->getLocalPoint (spline, spline->screenPoint (spline->domainPixel (t), spline->valuePixel (v)));
    }

    std::pair<double, double> point (int index)
    {
        double t = 0.0, v = 0.0;
        record->getPoint (object, &client, 0, index, &t, &v);
        return { t, v };
    }

    /** First time and value, second time and value. */
    std::array<double, 4> controls (int index)
    {
        std::array<double, 4> c {};
        EXPECT_TRUE (zyl::bpfControlPoints (object, index, c.data()));
        return c;
    }

    /** The time and the value under a container pixel, as the view maps it back. */
    std::pair<double, double> dataAt (juce::Point<int> p)
    {
        const auto local = spline->getLocalPoint (container.get(), p);
        const auto along = spline->axisDelta (local.x, local.y);
        return { spline->domainAt (along.x), spline->valueAt (along.y) };
    }

    _vopa_guiInterfaceSpline* record = nullptr;
    qor_object* object = nullptr;
    SplineEditor* spline = nullptr;
};
} // namespace

TEST_F (SplineInContainer, TheFactoryMakesASplineViewFromTheSplineRecordOfABpfObject)
{
    ASSERT_NE (record, nullptr);
    ASSERT_NE (spline, nullptr);
    EXPECT_EQ (spline->getTypeName(), "spline");
    EXPECT_DOUBLE_EQ (spline->getContentLength(), 100.0);
    EXPECT_GT (spline->getWidth(), 100);
    EXPECT_TRUE (listener.errors.isEmpty());

    // Drawn through the container: the curve passes its middle point.
    const auto image = testkit::paintToImage (*container, juce::Colours::white);
    const auto middle = at (50.0, 0.5);
    EXPECT_TRUE (isDark (image.getPixelAt (middle.x, middle.y)));
}

TEST_F (SplineInContainer, TheDrawToolAddsAPointWithItsControlsAndADragMovesIt)
{
    container->setTool (VopaTypes::tool_draw);
    const auto p = at (75.0, 0.25);
    const auto [t, v] = dataAt (p);
    press (p);
    ASSERT_EQ (record->getSize (object, &client), 4);
    EXPECT_EQ (point (2), std::make_pair (t, v));
    EXPECT_EQ (lastReport(), "0: add " + n (t) + " " + n (v));

    // Its controls halfway to its nearer neighbour on both sides; its neighbours' brought closer.
    const double g = juce::jmin (t - 50.0, 100.0 - t) / 2.0;
    EXPECT_EQ (controls (2), (std::array<double, 4> { t + g, v, t - g, v }));
    const double e = (t - 50.0) / 2.0;
    EXPECT_DOUBLE_EQ (controls (1)[0], 50.0 + e);
    EXPECT_DOUBLE_EQ (controls (1)[2], 50.0 - e);
    EXPECT_DOUBLE_EQ (controls (3)[2], t + g);

    const auto to = p + juce::Point<int> (0, -20);
    drag (to);
    release (to);
    const auto [t2, v2] = dataAt (to);
    EXPECT_EQ (point (2), std::make_pair (t2, v2));
    EXPECT_EQ (lastReport(), "0: set 2 " + n (t2) + " " + n (v2));
    EXPECT_EQ (controls (2)[1], v); // the quadratic mode leaves the controls
    EXPECT_EQ (heard.size(), 2u);    // the add, then the move, each heard once
    EXPECT_FALSE (spline->isMovingSelection());
}

TEST_F (SplineInContainer, TheEditToolDragsAControlPointWhichIsWrittenButNotReported)
{
    spline->setMode ("cubiclocked");
    const auto before = controls (1); // the second one at (33.3, 0.17)
    const auto grab = at (before[2], before[3]);
    press (grab);
    EXPECT_EQ (spline->controlPointOwner, 1);
    EXPECT_TRUE (spline->movingSecondControl);
    const auto to = grab + juce::Point<int> (6, -30);
    drag (to);
    release (to);

    // Moved by the pointer's distance in data units.
    const auto distance = spline->dataDistance (6, -30);
    const double t = before[2] + distance.x, v = before[3] + distance.y;
    const auto after = controls (1);
    EXPECT_EQ (after[2], t);
    EXPECT_EQ (after[3], v);
    EXPECT_NEAR (after[0], 100.0 - t, 0.5); // the first one mirrored through the point at (50, 0.5)
    EXPECT_NEAR (after[1], 1.0 - v, 0.02);
    EXPECT_EQ (point (1), std::make_pair (50.0, 0.5));
    EXPECT_TRUE (listener.reports.empty());
    EXPECT_EQ (heard, (std::vector<std::string> { "other" }));
}

TEST_F (SplineInContainer, KeysReachTheViewLastPressed)
{
    const auto p = at (50.0, 0.5);
    press (p);
    release (p);
    EXPECT_EQ (spline->getSelection(), juce::Array<int> { 1 });
    container->setKeyPressed (juce::KeyPress::rightKey, 0, juce::ModifierKeys());
    EXPECT_EQ (spline->getSelection(), juce::Array<int> { 2 });
    container->setKeyPressed (juce::KeyPress::deleteKey, 0, juce::ModifierKeys());
    EXPECT_EQ (record->getSize (object, &client), 2);
    EXPECT_EQ (lastReport(), "0: delete 2");
    EXPECT_EQ (heard, (std::vector<std::string> { "remove" }));
}
