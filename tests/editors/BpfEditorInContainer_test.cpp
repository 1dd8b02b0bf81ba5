// Break-point views inside a real editor container, over the zyl library's bpf objects: made by the
// container's factory from the "bpf" record, laid out and painted with its chrome, their edits written
// into the objects (whose listeners hear them) and reported with the view's index.
#include "BpfFixture.h"
#include "PointViewInContainer.h"

#include <string>
#include <vector>

namespace
{
// These tests run break-point views in a real container over library objects instead of fakes. The
// fixture looks up the "bpf" record, and function() makes the objects, fills them through that
// record and then listens to them. A test lays out its views, edits through a view, a tool or a
// key, and then compares three things: the points read back from the object, the reports the
// listener received and the change names gathered in heard. Objects and views share their order,
// so objects[i] belongs to view (i).
struct InContainer : PointViewInContainer
{
    InContainer()
    {
        record = static_cast<_vopa_guiInterfaceBpf*> (qor_class_gui_interface_get (bpf_class, gensym ("bpf")));
    }

    ~InContainer() override
    {
        // The container goes first, so its views are gone before the objects they show are
        // released.
        container.reset();
        for (auto* o : objects)
        {
            // The listener key is this fixture, which is being destroyed, so it has to be removed
            // while the reference still keeps the object alive.
            qor_object_remove_listener (o, this);
            qor_object_release (o);
        }
    }

    qor_object* function (std::vector<std::pair<double, double>> points)
    {
        auto* o = qor_object_create (bpf_class, 0, nullptr);
        // The fixture takes its own reference here and gives it back with the one release per
        // object in the destructor.
        qor_object_retain (o);
        for (const auto& p : points)
            record->addPoint (o, &client, 0, p.first, p.second);
        // The listener is attached only after the points are in, so filling the function leaves
        // nothing in heard.
        qor_object_add_listener (o, this, listen);
        objects.push_back (o);
        return o;
    }

    // Gives null when the view at that index is not a break-point view, which is why tests check
    // the result before using it.
    BpfEditor* view (int index) { return dynamic_cast<BpfEditor*> (container->getView (index)); }

    // Reads the object through its record rather than through a view, so it shows what was really
    // written and not what a view is previewing.
    std::vector<std::pair<double, double>> pointsOf (qor_object* o)
    {
        std::vector<std::pair<double, double>> points;
        for (int i = 0; i < record->getSize (o, &client); ++i)
        {
            double t = 0.0, v = 0.0;
            record->getPoint (o, &client, 0, i, &t, &v);
            points.emplace_back (t, v);
        }
        return points;
    }

    /** Two views side by side over two functions. */
    void makeTwoViews()
    {
        container->setLayout (VopaTypes::layout_juxtaposed, {});
        juce::Array<VopaEditor*> views;
        // A braced list is evaluated from left to right, so the function ending at 100 becomes
        // objects[0] and view 0, and the one ending at 200 becomes objects[1] and view 1.
        for (auto* o : { function ({ { 0.0, -1.0 }, { 50.0, 1.0 }, { 100.0, 0.0 } }),
                         function ({ { 0.0, 0.0 }, { 200.0, 0.5 } }) })
        {
            auto* v = container->createEditor (o, &client, &record->header);
            v->setMixedLayoutGroup ("juxtaposed");
            views.add (v);
        }
        container->createMultiEditor (views);
        // Starts each test with an empty list, so the exact comparisons of heard cover only the
        // test's own edits.
        heard.clear();
    }

    _vopa_guiInterfaceBpf* record = nullptr;
    std::vector<qor_object*> objects;
};
} // namespace

TEST_F (InContainer, TheFactoryMakesABreakPointViewFromTheBpfRecord)
{
    auto* o = function ({ { 0.0, 1.0 }, { 40.0, 3.0 } });
    // The factory's result is not added to the container here, so the test owns it and must delete
    // it.
    std::unique_ptr<VopaEditor> made (container->createEditor (o, &client, &record->header));
    auto* bpf = dynamic_cast<BpfEditor*> (made.get());
    ASSERT_NE (bpf, nullptr);
    EXPECT_EQ (bpf->getTypeName(), "bpf");
    // The last point lies at 40, which gives the length. The lowest and highest values, 1 and 3,
    // give the view's bounds.
    EXPECT_DOUBLE_EQ (bpf->getContentLength(), 40.0);
    EXPECT_DOUBLE_EQ (bpf->getViewMin(), 1.0);
    EXPECT_DOUBLE_EQ (bpf->getViewMax(), 3.0);

    // The test kit's walked function too, through its own record.
    testkit::FakeBpfObject walked (false, { { 0.0, 0.0 }, { 10.0, 1.0 } });
    // The walked object is declared before this view and therefore outlives it. Its record differs
    // from the library's, yet the factory has to choose the same view class.
    std::unique_ptr<VopaEditor> other (container->createEditor (&walked, &client, &walked.getRecord()->header));
    EXPECT_NE (dynamic_cast<BpfEditor*> (other.get()), nullptr);
    EXPECT_TRUE (listener.errors.isEmpty());
}

TEST_F (InContainer, ViewsShareTheDomainOfTheLongestFunctionAndShowTheirPoints)
{
    makeTwoViews();
    // The functions end at 100 and 200, and the longer one sets the domain for both views.
    EXPECT_DOUBLE_EQ (container->getRangeMax(), 200.0);

    auto* first = view (0);
    ASSERT_NE (first, nullptr);
    ASSERT_GT (first->getWidth(), 0);
    const auto image = testkit::paintToImage (*container, juce::Colours::white);
    // The last point of the first function, where its view's own mapping puts it (its middle point
    // lies on the view's edge, under the frame of the foremost view).
    const auto inView = first->screenPoint (first->domainPixel (100.0), first->valuePixel (0.0));
    // The image shows the whole container, so a position in the view has to be converted to
    // container coordinates before its pixel is read.
    const auto at = container->getLocalPoint (first, inView);
    EXPECT_TRUE (isDark (image.getPixelAt (at.x, at.y))) << at.toString();
    // At time 50 the function is at its peak of 1.0, so -0.9 lies far below the line and must show
    // background only.
    const auto empty = container->getLocalPoint (first, first->screenPoint (first->domainPixel (50.0), first->valuePixel (-0.9)));
    EXPECT_FALSE (isDark (image.getPixelAt (empty.x, empty.y)));

    // Its value strip on the range ruler, with the view's inner edge.
    ASSERT_TRUE (first->getRangeRulerImage().isValid());
    int edge = 0;
    // Counts the rows whose rightmost pixel has the dark background colour; each match adds one to
    // the sum.
    for (int y = 0; y < first->getRangeRulerImage().getHeight(); ++y)
        edge += first->getRangeRulerImage().getPixelAt (first->getRangeRulerImage().getWidth() - 1, y) == first->backgroundDark;
    EXPECT_GT (edge, 10);
}

TEST_F (InContainer, EditsAreWrittenHeardAndReportedWithTheViewsIndex)
{
    makeTwoViews();
    auto* second = view (1);
    ASSERT_NE (second, nullptr);

    // Point 1 is the last point of the second function, (200, 0.5), so deleting it leaves only (0,
    // 0).
    second->setSelection ({ 1 }, false);
    EXPECT_TRUE (second->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    EXPECT_EQ (pointsOf (objects[1]), (std::vector<std::pair<double, double>> { { 0.0, 0.0 } }));
    ASSERT_FALSE (listener.reports.empty());
    EXPECT_EQ (listener.reports.back().view, 1);
    EXPECT_EQ (listener.reports.back().atoms[0].text, "delete");
    EXPECT_EQ (heard, (std::vector<std::string> { "remove" })); // once, after the bracket

    // The position is worked out after the deletion, so it uses the view's mapping as it is now.
    const auto p = second->screenPoint (second->domainPixel (100.0), second->valuePixel (0.25));
    second->addToLocation (p.x, p.y, false);
    // The added point is still being moved until this call ends the gesture; the object and the
    // report are checked after it.
    second->endMovingSelection();
    EXPECT_EQ (record->getSize (objects[1], &client), 2);
    EXPECT_EQ (listener.reports.back().view, 1);
    EXPECT_EQ (listener.reports.back().atoms[0].text, "add");
    // Time 100 lies after the only point left, at 0, so the object announces an append and not an
    // add.
    EXPECT_EQ (heard.back(), "append");
    EXPECT_EQ (qor_object_last_lock_flag (objects[1]), 0);
}

TEST_F (InContainer, HostEditListsChangeTheObjectWithoutAReport)
{
    makeTwoViews();
    auto* first = view (0);
    const auto reports = listener.reports.size();
    // The first triple moves point 0 to (5, 0.5). The second names point 9, which a function of
    // three points does not have, and is skipped.
    std::vector<EditorAtom> set { EditorAtom::fromInteger (0), EditorAtom::fromFloat (5.0), EditorAtom::fromFloat (0.5),
                                  EditorAtom::fromInteger (9), EditorAtom::fromFloat (1.0), EditorAtom::fromFloat (1.0) };
    first->setViewValues ((int) set.size(), set.data());
    // Time 75 falls between 50 and 100, so the new point becomes index 2.
    std::vector<EditorAtom> add { EditorAtom::fromFloat (75.0), EditorAtom::fromFloat (-0.5) };
    first->addViewValues ((int) add.size(), add.data());
    // Index 1, the point at 50, is listed twice but removed once. A second removal would take the
    // point at 75, which the expected list still holds.
    std::vector<EditorAtom> remove { EditorAtom::fromInteger (1), EditorAtom::fromInteger (1) };
    first->deleteViewValues ((int) remove.size(), remove.data());

    EXPECT_EQ (pointsOf (objects[0]),
               (std::vector<std::pair<double, double>> { { 5.0, 0.5 }, { 75.0, -0.5 }, { 100.0, 0.0 } }));
    EXPECT_EQ (listener.reports.size(), reports);
    // Each list is announced once, whatever the number of entries in it.
    EXPECT_EQ (heard, (std::vector<std::string> { "other", "add", "remove" }));
}

TEST_F (InContainer, AddingAfterTheLastPointGrowsTheViewsLengthWithinTheSharedDomain)
{
    makeTwoViews();
    auto* first = view (0); // its function ends at 100, the other's at 200
    // The pixel is kept so that the last check can show that the mapping did not change when the
    // function grew.
    const int pixel = first->domainPixel (150.0);
    const auto p = first->screenPoint (pixel, first->valuePixel (0.0));
    first->addToLocation (p.x, p.y, false);
    first->endMovingSelection();
    // The new time comes from a whole pixel, so it is only near 150, hence the tolerance.
    EXPECT_NEAR (first->getContentLength(), 150.0, 0.5);
    EXPECT_DOUBLE_EQ (container->getRangeMax(), 200.0);
    EXPECT_EQ (first->domainPixel (pointsOf (objects[0]).back().first), pixel); // where it was added
}

namespace
{
// One view over a function of three points, driven through the container's mouse and key routing
// and its tools, as the host drives it.
struct ThroughTools : InContainer
{
    ThroughTools()
    {
        container->setLayout (VopaTypes::layout_superposed, {});
        auto* v = container->createEditor (function ({ { 0.0, -0.5 }, { 50.0, 0.5 }, { 100.0, 0.0 } }), &client,
                                           &record->header);
        container->appendEditor (v, true);
        // Fetched again through the checked cast, so bpf is null if the factory made another kind
        // of view.
        bpf = view (0);
        heard.clear();
    }

    /** The container pixel of a time and a value. */
    juce::Point<int> at (double t, double v)
    {
        // Goes from data to view pixels and then to container pixels, the coordinates the mouse
        // helpers use. The result is rounded to whole pixels.
        return container->getLocalPoint (bpf, bpf->screenPoint (bpf->domainPixel (t), bpf->valuePixel (v)));
    }


    BpfEditor* bpf = nullptr;
};

constexpr int shiftFlag = 1, altFlag = 4;
} // namespace

TEST_F (ThroughTools, TheEditToolMovesAPointAndTheReleaseWritesAndReportsIt)
{
    ASSERT_NE (bpf, nullptr);
    ASSERT_GT (bpf->getWidth(), 0);
    const auto from = at (50.0, 0.5);
    const auto to = from + juce::Point<int> (20, 10);
    // The pointer's distance in data units added to where the point was.
    const double t = 50.0 + bpf->dataDistance (20, 10).x;
    const double v = 0.5 + bpf->dataDistance (20, 10).y;

    press (from);
    EXPECT_EQ (bpf->getSelection(), juce::Array<int> { 1 });
    drag (to);
    EXPECT_EQ (pointsOf (objects[0])[1], std::make_pair (50.0, 0.5)); // nothing written while dragging
    release (to);
    EXPECT_EQ (pointsOf (objects[0])[1], std::make_pair (t, v));
    // The leading 0 is the view's index, followed by the edit, the point's index and its new time
    // and value.
    EXPECT_EQ (lastReport(), "0: set 1 " + juce::String (t) + " " + juce::String (v));
    EXPECT_EQ (heard, (std::vector<std::string> { "other" }));
    EXPECT_FALSE (bpf->isMovingSelection());
}

TEST_F (ThroughTools, AShiftAltDragMovesAlongItsFirstLongerAxisOnly)
{
    const auto from = at (50.0, 0.5);
    press (from, shiftFlag | altFlag);
    // The first movement is 6 across and 7 down, so the vertical axis is the longer one and is
    // chosen.
    drag (from + juce::Point<int> (6, 7), shiftFlag | altFlag);
    // Now 30 across exceeds 7 down, but the axis stays as first chosen and the time must not
    // follow the pointer.
    drag (from + juce::Point<int> (30, 7), shiftFlag | altFlag);
    release (from + juce::Point<int> (30, 7), shiftFlag | altFlag);
    const auto moved = pointsOf (objects[0])[1];
    EXPECT_DOUBLE_EQ (moved.first, bpf->domainAt (bpf->domainPixel (50.0))); // the time only requantised
    // The 7 pixels down still count, so the value has changed.
    EXPECT_NE (moved.second, 0.5);
}

TEST_F (ThroughTools, ARubberBandSelectsThePointsItCovers)
{
    // The view shows the values -0.5 to 0.5; a band drawn high above the line.
    press (at (20.0, 0.4));
    EXPECT_TRUE (bpf->isSelecting());
    // The band runs level at 0.4 while point 1 lies at 0.5, so it is selected by its time: 50 is
    // within 20 to 70, and the points at 0 and 100 are not.
    drag (at (70.0, 0.4));
    release (at (70.0, 0.4));
    EXPECT_FALSE (bpf->isSelecting());
    EXPECT_EQ (bpf->getSelection(), juce::Array<int> { 1 });
    // The selected span keeps the band's own ends and does not shrink to the point at 50.
    EXPECT_NEAR (bpf->selectionStart, 20.0, 0.5);
    EXPECT_NEAR (bpf->selectionEnd, 70.0, 0.5);
    EXPECT_TRUE (listener.reports.empty());
}

TEST_F (ThroughTools, TheDrawToolAddsAPointWhereItIsPressed)
{
    container->setTool (VopaTypes::tool_draw);
    const auto p = at (75.0, 0.25);
    // Repeats the way from container pixel to time, because the tool stores the time of the
    // pressed pixel, which need not be exactly 75.
    const double t = bpf->domainAt (bpf->axisDelta (bpf->getLocalPoint (container.get(), p).x,
                                                    bpf->getLocalPoint (container.get(), p).y).x);
    press (p);
    release (p);
    ASSERT_EQ (record->getSize (objects[0], &client), 4);
    // The new time lies between 50 and 100, so the point is found at index 2 of four.
    EXPECT_DOUBLE_EQ (pointsOf (objects[0])[2].first, t);
    EXPECT_TRUE (lastReport().startsWith ("0: add " + juce::String (t)));
    EXPECT_EQ (heard.front(), "add");
}

TEST_F (ThroughTools, KeysReachTheViewLastPressed)
{
    press (at (50.0, 0.5));
    release (at (50.0, 0.5));
    // The press selected point 1, so the right arrow moves on to point 2, which the delete key
    // then removes, leaving two points.
    container->setKeyPressed (juce::KeyPress::rightKey, 0, juce::ModifierKeys());
    EXPECT_EQ (bpf->getSelection(), juce::Array<int> { 2 });
    container->setKeyPressed (juce::KeyPress::deleteKey, 0, juce::ModifierKeys());
    EXPECT_EQ (record->getSize (objects[0], &client), 2);
    EXPECT_EQ (lastReport(), "0: delete 2");
}
