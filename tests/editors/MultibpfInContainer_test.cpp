// Multi-function views inside a real editor container, over the zyl library's fmat objects read as
// functions: made by the container's factory from the "multibpf" record and driven through the
// container's mouse and key routing and its tools, as the host drives them. Edits are written into the
// object (whose listeners hear them) and reported with the view's index; a command double click opens
// an editor on one function, which edits the same object, and the bar's cross closes it.
#include "MultibpfFixture.h"
#include "PointViewInContainer.h"

#include "zyl_script.h"

#include <string>
#include <vector>

namespace
{
struct MultibpfInContainer : PointViewInContainer
{
    MultibpfInContainer()
    {
        record = static_cast<_vopa_guiInterfaceMultibpf*> (qor_class_gui_interface_get (fmat_class, gensym ("multibpf")));

        // Three functions of three points at 0, 50 and 100.
        std::vector<t_atom> words;
        for (double v : { 3.0, 0.0, -0.5, 0.0, 0.0, 0.0, 0.25, 50.0, 0.5, 50.0, 1.0, 50.0, -0.25, 100.0, 0.0, 100.0,
                          -1.0, 100.0, 0.75 })
        {
            t_atom a;
            if (words.empty())
                atom_setlong (&a, 3);
            else
                atom_setfloat (&a, v);
            words.push_back (a);
        }
        std::string error;
        object = reinterpret_cast<qor_object*> (
            zyl_script_find_class ("multibpf")->create ((long) words.size(), words.data(), error));
        qor_object_retain (object);
        qor_object_add_listener (object, this, listen);

        container->setLayout (VopaTypes::layout_superposed, {});
        container->appendEditor (container->createEditor (object, &client, &record->header), true);
        view = dynamic_cast<MultibpfEditor*> (container->getView (0));
        heard.clear();
    }

    ~MultibpfInContainer() override
    {
        container.reset();
        qor_object_remove_listener (object, this);
        qor_object_release (object);
    }

    std::pair<double, double> point (int f, int i)
    {
        double t = 0.0, v = 0.0;
        record->getPoint (object, &client, f, i, &t, &v);
        return { t, v };
    }

    /** The container pixel of a time and a value in a function's band. */
    juce::Point<int> at (int f, double t, double v)
    {
        return container->getLocalPoint (view, view->screenPoint (view->domainPixel (t), view->getBpfBounds (f).pixel (v)));
    }

    _vopa_guiInterfaceMultibpf* record = nullptr;
    qor_object* object = nullptr;
    MultibpfEditor* view = nullptr;
};
} // namespace

TEST_F (MultibpfInContainer, TheFactoryMakesTheViewFromTheMultibpfRecord)
{
    ASSERT_NE (view, nullptr);
    EXPECT_EQ (view->getTypeName(), "multibpf");
    EXPECT_EQ (view->getFunctionCount(), 3);
    EXPECT_DOUBLE_EQ (view->getContentLength(), 100.0);
    EXPECT_DOUBLE_EQ (container->getRangeMax(), 100.0);
    ASSERT_GT (view->getHeight(), 0);

    // Each function in its band: function 1's middle point at the top of the middle band.
    const auto image = testkit::paintToImage (*container, juce::Colours::white);
    const auto p = at (1, 50.0, 1.0);
    EXPECT_TRUE (isDark (image.getPixelAt (p.x, p.y + 1))) << p.toString();
    EXPECT_TRUE (listener.errors.isEmpty());
}

TEST_F (MultibpfInContainer, TheEditToolMovesAPointInsideItsBandAndTheReleaseWritesAndReportsIt)
{
    const auto from = at (1, 50.0, 0.95);
    press (from);
    EXPECT_EQ (view->getViewForemost(), 1);
    EXPECT_EQ (view->getSelection(), juce::Array<int> { 1 });
    drag (from + juce::Point<int> (20, -200)); // far above the band: held at its top
    EXPECT_EQ (point (1, 1), std::make_pair (50.0, 1.0));
    release (from + juce::Point<int> (20, -200));
    const auto moved = point (1, 1);
    EXPECT_GT (moved.first, 50.0);
    EXPECT_NEAR (moved.second, view->getBpfBounds (1).valueAt (view->getBpfBounds (1).start), 1e-6);
    EXPECT_TRUE (lastReport().startsWith ("0: set 1 1 ")) << lastReport();
    EXPECT_EQ (heard, std::vector<std::string> { "other 1 1" });
    EXPECT_EQ (point (0, 1), std::make_pair (50.0, 0.5)); // the other functions stay
}

TEST_F (MultibpfInContainer, TheDrawToolAddsAPointMirroredInTheOtherFunctions)
{
    container->setTool (VopaTypes::tool_draw);
    const auto p = at (2, 25.0, 0.0);
    press (p);
    release (p);
    EXPECT_EQ (record->getSize (object, &client), 4);
    EXPECT_EQ (view->getViewForemost(), 2);
    EXPECT_TRUE (lastReport().startsWith ("0: add 2 ")) << lastReport();
    EXPECT_EQ (heard.front(), "add");
    const auto other = point (1, 1);
    EXPECT_NEAR (other.first, point (2, 1).first, 1e-3); // the same time
    EXPECT_NEAR (other.second, other.first / 50.0, 1e-3); // on function 1's line
}

TEST_F (MultibpfInContainer, KeysReachTheViewLastPressedAndStepFunctionsAndPoints)
{
    press (at (0, 50.0, 0.5));
    release (at (0, 50.0, 0.5));
    EXPECT_EQ (view->getViewForemost(), 0);
    keyDown (juce::KeyPress::downKey);
    EXPECT_EQ (view->getViewForemost(), 1);
    keyDown (juce::KeyPress::rightKey);
    EXPECT_EQ (view->getSelection(), juce::Array<int> { 2 });
    keyDown (juce::KeyPress::deleteKey);
    EXPECT_EQ (record->getSize (object, &client), 2);
    EXPECT_EQ (lastReport(), "0: delete 2");
    EXPECT_EQ (heard.back(), "remove");
}

TEST_F (MultibpfInContainer, ACommandDoubleClickOpensAnEditorOnOneFunctionWhichEditsTheObject)
{
    container->setLayout (VopaTypes::layout_juxtaposed, {});
    const auto p = at (2, 60.0, 0.0);
    container->setMouseDblClick (p.x, p.y, juce::ModifierKeys (commandFlag));
    auto* inner = dynamic_cast<BpfEditor*> (view->getInnerEditor());
    ASSERT_NE (inner, nullptr);
    EXPECT_EQ (inner->getDataOnset(), 2);
    EXPECT_EQ (inner->getParentEditor(), view);
    ASSERT_GT (inner->getHeight(), 0);

    // A press on the inner editor grabs its point; the drag moves function 2's point of the object.
    const auto onPoint = container->getLocalPoint (inner, inner->screenPoint (inner->domainPixel (50.0), inner->valuePixel (-0.25)));
    press (onPoint);
    EXPECT_EQ (inner->getSelection(), juce::Array<int> { 1 });
    drag (onPoint + juce::Point<int> (0, -10));
    release (onPoint + juce::Point<int> (0, -10));
    EXPECT_GT (point (2, 1).second, -0.25);
    EXPECT_EQ (point (1, 1), std::make_pair (50.0, 1.0));
    EXPECT_EQ (heard, std::vector<std::string> { "other 1 1" });
    EXPECT_TRUE (lastReport().startsWith ("0: set 1 50 ")) << lastReport(); // with its view's index

    // The bar's cross closes it.
    auto* bar = view->inner.getBar();
    ASSERT_NE (bar, nullptr);
    const auto cross = container->getLocalPoint (bar, juce::Point<int> (bar->getWidth() - 7, 7));
    press (cross);
    EXPECT_EQ (view->getInnerEditor(), nullptr);
    release (cross);
    EXPECT_EQ (view->getNumChildComponents(), 0);
}
