// The spline view's model: construction and the measures of the content, shapes and modes, the
// configuration text, the reaction to changes, the host's edit lists with their type rules, keeping
// the domain when the last point moves, and the sampling of the drawn curve.
#include "SplineFixture.h"

#include <cmath>
#include <limits>

namespace
{
constexpr double inf = std::numeric_limits<double>::infinity();
const double notANumber = std::nan ("");

using Pairs = std::vector<std::pair<double, double>>;

SplineFixture::Points controlledPoints (const Pairs& pairs)
{
    return testkit::FakeSplineObject::withControls (pairs);
}

// The edit calls take a count and a pointer to the atoms, so a test keeps the returned vector in a
// variable for as long as the call reads it.
std::vector<EditorAtom> atoms (std::initializer_list<EditorAtom> list)
{
    return list;
}

// The atom's type matters as much as its number: the view takes i (2) as a point index but passes
// over f (2.0) in the same place.
EditorAtom i (int v) { return EditorAtom::fromInteger (v); }
EditorAtom f (double v) { return EditorAtom::fromFloat (v); }
EditorAtom s (const char* t) { return EditorAtom::fromText (t); }
} // namespace

TEST (SplineModel, TheViewIsNamedAfterItsRecordAndMeasuresItsContent)
{
    // The value 3 lies outside the fixture's view of -1 to 1, so a content maximum of 3 can only
    // come from the points and not from the view's bounds.
    SplineFixture fx (controlledPoints ({ { 0.0, -0.5 }, { 40.0, 3.0 } }));
    EXPECT_EQ (fx.editor->getTypeName(), "spline");
    EXPECT_EQ (fx.editor->getViewName(), "spline");
    EXPECT_EQ (fx.editor->getInterface(), &fx.data.getRecord()->header);
    EXPECT_DOUBLE_EQ (fx.editor->getContentLength(), 40.0);
    EXPECT_DOUBLE_EQ (fx.editor->getContentHMin(), 0.0);
    EXPECT_DOUBLE_EQ (fx.editor->getContentMin(), -0.5);
    EXPECT_DOUBLE_EQ (fx.editor->getContentMax(), 3.0);
    EXPECT_EQ (fx.editor->getMode(), "quadratic");
    EXPECT_EQ (fx.editor->getShape(), "spline");
    fx.expectCleanRecordUse();
}

TEST (SplineModel, TheTimeExtentSkipsTimesThatAreNotFiniteAtBothEnds)
{
    struct Case
    {
        Pairs points;
        double length, hMin;
    };
    // The extent comes from the first and the last usable time in index order, not from the
    // smallest and the largest. With the times NaN, 2, -1 and infinity the ends are 2 and -1: the
    // start is 0 because 2 is above it, and the length falls back to 1 although a time of 2
    // exists. 1e39 is finite as a double but exceeds the largest float, about 3.4e38, so it is
    // skipped and 4 serves as both ends.
    const Case cases[] = {
        { {}, 1.0, 0.0 },
        { { { notANumber, 0.0 }, { -3.0, 0.0 }, { 7.0, 0.0 }, { inf, 0.0 }, { inf, 0.0 } }, 7.0, -3.0 },
        { { { notANumber, 0.0 }, { 2.0, 0.0 }, { -1.0, 0.0 }, { inf, 0.0 } }, 1.0, 0.0 }, // last finite time not above 0
        { { { 2.5, 0.0 }, { 9.0, 0.0 } }, 9.0, 0.0 },                              // a first time above 0 gives 0
        { { { notANumber, 0.0 }, { inf, 0.0 }, { -inf, 0.0 } }, 1.0, 0.0 },               // none finite: as empty
        { { { 1e39, 0.0 }, { 4.0, 0.0 } }, 4.0, 0.0 },                            // beyond single precision
    };
    for (const auto& c : cases)
    {
        SplineFixture fx (controlledPoints (c.points));
        // A failure names its case by the number of points, which the two cases with two points
        // share.
        EXPECT_DOUBLE_EQ (fx.editor->getContentLength(), c.length) << c.points.size();
        EXPECT_DOUBLE_EQ (fx.editor->getContentHMin(), c.hMin) << c.points.size();
        fx.expectCleanRecordUse();
    }
}

TEST (SplineModel, TheValueRangeFitsTheValues)
{
    struct Case
    {
        Pairs points;
        double min, max;
    };
    // Equal values would give a range without height, so 3 and 3 become 3 to 4. The large values
    // expose a search that starts from a fixed number: a minimum started at 0 would stay 0 instead
    // of reaching 2e8.
    const Case cases[] = {
        { {}, 0.0, 1.0 },
        { { { 0.0, 3.0 }, { 1.0, 3.0 } }, 3.0, 4.0 },
        { { { 0.0, 2e8 }, { 1.0, notANumber }, { 2.0, 3e8 } }, 2e8, 3e8 }, // NaN passed over, no seed in the range
        { { { 0.0, notANumber }, { 1.0, notANumber } }, 0.0, 1.0 },               // no finite value: the base's default
    };
    for (const auto& c : cases)
    {
        SplineFixture fx (controlledPoints (c.points));
        // The fixture opens the view at -1 to 1, so the bounds have to be fitted to the content
        // before they can be compared with it.
        fx.editor->setViewBoundsToContent();
        EXPECT_DOUBLE_EQ (fx.editor->getViewMin(), c.min) << c.points.size();
        EXPECT_DOUBLE_EQ (fx.editor->getViewMax(), c.max) << c.points.size();
        fx.expectCleanRecordUse();
    }
}

TEST (SplineModel, ShapesAndModesTakeTheirExactNamesOnly)
{
    // The setters return whether something changed, so an unknown name and the current name both
    // give false. A refused name leaves the earlier shape in place, as "bpf" does after
    // "enveloperect".
    SplineFixture fx;
    auto& e = *fx.editor;
    EXPECT_FALSE (e.setShape ("Spline"));
    EXPECT_FALSE (e.setShape ("spline")); // already
    EXPECT_TRUE (e.setShape ("enveloperect"));
    EXPECT_EQ (e.shape, 3);
    EXPECT_FALSE (e.setShape ("bpf"));
    EXPECT_EQ (e.getShape(), "enveloperect");
    for (const char* name : { "envelope", "splinerect", "spline" })
    {
        e.setShape (name);
        EXPECT_EQ (e.getShape(), name);
    }

    // The order runs down to "quadratic" because a new view starts in that mode: setting it first
    // would change nothing and return false.
    const std::pair<const char*, int> modes[] = { { "cubiclocked", 3 }, { "quadraticlocked", 2 }, { "cubic", 1 },
                                                  { "quadratic", 0 } };
    for (const auto& m : modes)
    {
        EXPECT_TRUE (e.setMode (m.first));
        EXPECT_EQ (e.mode, m.second);
        EXPECT_EQ (e.getMode(), m.first);
    }
    EXPECT_FALSE (e.setMode ("quadratic"));
    EXPECT_FALSE (e.setMode ("Cubic"));
    EXPECT_EQ (e.mode, 0);
    // The field is written directly, past the name check of setMode, to reach a number without a
    // name; getMode then answers with the default mode's name.
    e.mode = 9;
    EXPECT_EQ (e.getMode(), "quadratic");
}

TEST (SplineModel, TheConfigurationTextNamesShapeAndThicknessButNeverTheMode)
{
    SplineFixture fx (controlledPoints ({ { 0.0, -1.0 }, { 10.0, 1.0 } }));
    // A mode other than the default is set first, so that its absence from the text shows that the
    // mode is left out even when it was changed.
    fx.editor->setMode ("cubic");
    const auto plain = fx.editor->getConfigAsString();
    EXPECT_TRUE (plain.startsWith ("interface spline, visible 1, autobounds 0")) << plain;
    EXPECT_FALSE (plain.contains ("shape"));
    EXPECT_FALSE (plain.contains ("thickness"));
    EXPECT_FALSE (plain.contains ("cubic"));
    // A default shape and thickness are left out together with their separators; an empty entry
    // would show as two commas in a row.
    EXPECT_FALSE (plain.contains (",,"));

    fx.editor->setShape ("enveloperect");
    fx.editor->setLineThickness (2);
    // Values that differ from the defaults are appended at the end, the shape before the
    // thickness.
    EXPECT_TRUE (fx.editor->getConfigAsString().endsWith (", shape enveloperect, thickness 2"))
        << fx.editor->getConfigAsString();
}

TEST (SplineModel, ChangesOfTheObjectMeasureTheTimeExtentAgainOnlyWhenItIsReplaced)
{
    SplineFixture fx (controlledPoints ({ { 0.0, 0.0 }, { 10.0, 1.0 } }));
    // The points are swapped in the fake's own storage, and the test then tells the view of the
    // change itself. Both the times and the values differ from before, so each check shows which
    // of them the message made the view measure again.
    fx.data.points = controlledPoints ({ { -5.0, 0.0 }, { 30.0, 4.0 } });
    fx.editor->objectChanged (VopaTypes::change_add);
    EXPECT_DOUBLE_EQ (fx.editor->getContentLength(), 10.0);
    EXPECT_DOUBLE_EQ (fx.editor->getContentHMin(), 0.0);
    EXPECT_DOUBLE_EQ (fx.editor->getContentMax(), 4.0); // the values always
    EXPECT_DOUBLE_EQ (fx.editor->getViewMax(), 1.0);    // the view's bounds only in an automatic mode
    EXPECT_TRUE (fx.editor->isBackgroundDirty());

    // The same points now give the new extent: the length goes from 10 to 30, and the start goes
    // to -5 because the first time lies below 0.
    fx.editor->objectChanged (VopaTypes::change_replace, 0, 0);
    EXPECT_DOUBLE_EQ (fx.editor->getContentLength(), 30.0);
    EXPECT_DOUBLE_EQ (fx.editor->getContentHMin(), -5.0);

    // Choosing the automatic mode fits the view at once, without a further change message: its
    // maximum goes from 1 to the 4 measured earlier.
    fx.editor->setViewAutoBounds (VopaTypes::autobounds_minmax);
    EXPECT_EQ (fx.editor->getViewAutoBounds(), VopaTypes::autobounds_minmax);
    EXPECT_DOUBLE_EQ (fx.editor->getViewMax(), 4.0);
    fx.expectCleanRecordUse();
}

TEST (SplineModel, AnotherObjectIsMeasuredWhenItReplacesTheShownOne)
{
    SplineFixture fx (controlledPoints ({ { 0.0, 0.0 }, { 10.0, 1.0 } }));
    testkit::FakeSplineObject other (controlledPoints ({ { 0.0, 0.0 }, { 60.0, 2.0 } }));
    // The new object comes with its own record. No change message follows, so the replacement
    // itself has to bring the length from 10 to 60 and the maximum from 1 to 2.
    fx.editor->replaceObject (&other, &other.getRecord()->header);
    EXPECT_EQ (fx.editor->getObject(), &other);
    EXPECT_DOUBLE_EQ (fx.editor->getContentLength(), 60.0);
    EXPECT_DOUBLE_EQ (fx.editor->getContentMax(), 2.0);
}

TEST (SplineModel, TheHostsSetListMovesPointsByTypedTriples)
{
    SplineFixture fx (controlledPoints ({ { 0.0, 0.0 }, { 10.0, 1.0 }, { 20.0, 0.0 } }));
    const auto before = fx.data.points;
    // One whole triple moves point 0 to (1.5, 0.2). The remaining 7 and 2.0 do not fill a triple
    // and are ignored, so the reading must stop before an incomplete one.
    auto list = atoms ({ i (0), f (1.5), f (0.2), i (7), f (2.0) });
    fx.editor->setViewValues ((int) list.size(), list.data());
    EXPECT_EQ (fx.data.points[0].time, 1.5);
    EXPECT_EQ (fx.data.points[0].value, 0.2);
    EXPECT_EQ (fx.data.points[0].firstTime, before[0].firstTime); // the controls stay
    EXPECT_EQ (fx.data.points[1], before[1]);

    // A triple of other types, or one whose index names no point, is passed over; the rest applies.
    list = atoms ({ f (1.0), f (5.0), f (0.5), i (2), f (25.0), f (0.5), i (9), f (1.0), f (1.0), i (-1), f (1.0),
                    f (1.0), i (1), s ("x"), f (1.0), i (1) });
    // The 16 atoms make five triples and one left over. A refused triple still uses up its three
    // atoms; otherwise the index 2 in the fourth place would no longer begin a triple and point 2
    // would not move to 25.
    fx.editor->setViewValues ((int) list.size(), list.data());
    EXPECT_EQ (fx.data.points[2].time, 25.0);
    EXPECT_EQ (fx.data.points[1], before[1]);
    // Edits that come from the host are not reported back to the listener, unlike those made with
    // the mouse or the keys.
    EXPECT_TRUE (fx.listener.reports.empty());
    EXPECT_GE (fx.container.refreshCalls, 2);
    fx.expectCleanRecordUse();
}

TEST (SplineModel, TheHostsAddListAddsPairsOfNumbersWithTheFirstControlOnThePoint)
{
    SplineFixture fx (controlledPoints ({ { 0.0, 0.0 }, { 10.0, 1.0 } }));
    // The pair (1, 0.5) is added and the single 2.0 after it is ignored. The new point lands
    // between the times 0 and 10, hence index 1 in the checks below.
    auto list = atoms ({ f (1.0), f (0.5), f (2.0) });
    fx.editor->addViewValues ((int) list.size(), list.data());
    ASSERT_EQ (fx.data.points.size(), 3u);
    EXPECT_EQ (fx.data.points[1].time, 1.0);
    EXPECT_EQ (fx.data.points[1].firstTime, 1.0);
    EXPECT_EQ (fx.data.points[1].firstValue, 0.5);

    list = atoms ({ i (4), f (0.5), f (6.0), s ("x") });
    fx.editor->addViewValues ((int) list.size(), list.data());
    ASSERT_EQ (fx.data.points.size(), 4u);
    EXPECT_EQ (fx.data.points[2].time, 4.0); // a time typed as an integer counts; a word does not

    // A point the record refuses gets no control point written.
    fx.data.refuseAdds = true;
    list = atoms ({ f (3.0), f (0.0) });
    fx.editor->addViewValues ((int) list.size(), list.data());
    EXPECT_EQ (fx.data.points.size(), 4u);
    EXPECT_TRUE (fx.listener.reports.empty());
    fx.expectCleanRecordUse();
}

TEST (SplineModel, TheHostsDeleteListRemovesExactlyTheListedPoints)
{
    SplineFixture fx (controlledPoints ({ { 0.0, 0.0 }, { 1.0, 1.0 }, { 2.0, 2.0 }, { 3.0, 3.0 }, { 4.0, 4.0 }, { 5.0, 5.0 } }));
    // Point 1 is about to be deleted and point 2 kept. The selection still ends up empty, because
    // the removals shift the indices and an old 2 would then name the point at time 5.
    fx.editor->setSelection ({ 1, 2 }, false);
    // Gaps, repeats, a negative index, one past the points and a float.
    auto list = atoms ({ i (4), i (1), i (4), i (-2), i (9), f (0.0), i (3) });
    // The usable indices are 4, 1, 4 and 3. Each is removed once and from the highest down, so
    // that no removal shifts an index still to come: going upwards, removing 1 first would make 3
    // name the point at time 4. The neighbours 3 and 4 go in separate calls.
    fx.editor->deleteViewValues ((int) list.size(), list.data());
    ASSERT_EQ (fx.data.points.size(), 3u);
    EXPECT_EQ (fx.data.points[0].time, 0.0);
    EXPECT_EQ (fx.data.points[1].time, 2.0);
    EXPECT_EQ (fx.data.points[2].time, 5.0);
    EXPECT_EQ (fx.data.writes, (std::vector<std::string> { "remove 4 1", "remove 3 1", "remove 1 1" }));
    EXPECT_TRUE (fx.editor->getSelection().isEmpty());
    EXPECT_TRUE (fx.listener.reports.empty());

    // A list without a usable index removes nothing.
    list = atoms ({ i (-1), f (2.0) });
    // The 2.0 would name an existing point if it were an integer, so the unchanged count shows
    // that its type alone rules it out.
    fx.editor->deleteViewValues ((int) list.size(), list.data());
    EXPECT_EQ (fx.data.points.size(), 3u);
    fx.expectCleanRecordUse();
}

TEST (SplineModel, AMovedLastPointCarriesTheLengthAndTheZoomKeepsTheDomain)
{
    SplineFixture fx (controlledPoints ({ { 0.0, 0.0 }, { 50.0, 1.0 }, { 100.0, 0.0 } }));
    // The view shows 0 to 100 on 200 pixels, so a time of 80 stands at pixel 160. With the length
    // down to 80, an unchanged zoom would stretch the content over the whole width and put the
    // last point at pixel 200, away from the pointer that drags it.
    fx.data.points[2].time = 80.0;
    fx.editor->updateLengthAndZoomToKeepDomain();
    EXPECT_DOUBLE_EQ (fx.editor->getContentLength(), 80.0);
    EXPECT_DOUBLE_EQ (fx.container.rangeMax, 80.0); // the range ended with this view's content
    EXPECT_EQ (fx.editor->domainPixel (80.0), 160); // where it stood when it moved
    EXPECT_EQ (fx.container.updateContainerCalls, 1);

    // A view without size, or an end at the start of the domain, leaves the zoom alone.
    const double zoom = fx.container.zoom;
    fx.editor->setSize (0, 0);
    fx.data.points[2].time = 60.0;
    fx.editor->updateLengthAndZoomToKeepDomain();
    EXPECT_EQ (fx.container.zoom, zoom);
    // The size is restored so that only the second reason is left: a single point at time 0 puts
    // the end on the start of the domain, which leaves no distance to work out a zoom from.
    fx.editor->setSize (200, 100);
    fx.data.points = controlledPoints ({ { 0.0, 0.0 } });
    fx.editor->updateLengthAndZoomToKeepDomain();
    EXPECT_EQ (fx.container.zoom, zoom);
    EXPECT_TRUE (std::isfinite (fx.container.domainMax));
}

TEST (SplineModel, SamplesFollowTheDrawnCurve)
{
    // A straight line from (0, -1) to (100, 1), its control points on it.
    SplineFixture::Points line { { 0.0, -1.0, 50.0, 0.0, -50.0, -2.0 }, { 100.0, 1.0, 150.0, 2.0, 50.0, 0.0 } };
    for (const bool vertical : { false, true })
    {
        SplineFixture fx (line, vertical);
        for (const char* mode : { "quadratic", "cubic" })
        {
            fx.editor->setMode (mode);
            // Five samples from 10 to 90 include both ends, so they stand 80 / 4 = 20 apart. Times
            // and values alternate in the result, which makes ten numbers.
            const auto samples = fx.editor->getSamples (5, true, 10.0, 90.0);
            ASSERT_EQ (samples.size(), 10) << mode;
            for (int k = 0; k < 5; ++k)
            {
                const double t = 10.0 + 20.0 * k;
                // The samples are read off the drawn path, so the tolerances are a matter of
                // pixels: a time of 1.0 is 2 pixels and a value of 0.05 is 2.5 pixels, in both
                // orientations.
                EXPECT_NEAR (samples[2 * k], t, 1.0) << mode << " " << vertical;
                EXPECT_NEAR (samples[2 * k + 1], t / 50.0 - 1.0, 0.05) << mode << " " << vertical;
            }
        }
        // Without the times the result holds one number for each sample.
        EXPECT_EQ (fx.editor->getSamples (3, false).size(), 3);
    }

    SplineFixture empty;
    EXPECT_TRUE (empty.editor->getSamples (4, true).isEmpty());
}

TEST (SplineModel, TheIntersectionIsTheFirstCrossingOfTheFlattenedPath)
{
    juce::Path path;
    path.startNewSubPath (0.0f, 0.0f);
    path.quadraticTo (50.0f, 100.0f, 100.0f, 0.0f);
    juce::Point<float> hit;
    // The curve's middle is half its control point's height, 0.5 * 100 = 50, at x = 50, where the
    // vertical line meets it. The height gets the wider tolerance because the flattened path
    // consists of short straight pieces near the curve.
    ASSERT_TRUE (SplineEditor::getIntersection (path, { 50.0f, -10.0f, 50.0f, 200.0f }, &hit));
    EXPECT_NEAR (hit.x, 50.0f, 0.01f);
    EXPECT_NEAR (hit.y, 50.0f, 1.0f);
    // This line stays above the path, at y from -10 to -9 while the path begins at 0 and goes down
    // the screen. A null result pointer is passed, as the caller here wants only the answer.
    EXPECT_TRUE (SplineEditor::getIntersection (path, { 10.0f, -10.0f, 90.0f, -10.0f + 1.0f }, nullptr) == false);
}
