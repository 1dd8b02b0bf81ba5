// The break-point view's model: what it measures of a function (time length and start, value range)
// in both storages, its shapes, its configuration text, its colours and its reaction to changes.
#include "BpfFixture.h"
#include "kit/PictureSeam.h"

#include <cmath>
#include <limits>

namespace
{
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// The parameter chooses the storage of the fake object: true gives points read by index, false
// gives points that are walked. Each test of this class runs for both and expects the same
// measurements.
class BpfModel : public ::testing::TestWithParam<bool> // stored as a vector, or walked
{
};
} // namespace

TEST_P (BpfModel, ANewViewMeasuresItsContentAndShowsItsWholeValueRange)
{
    BpfFixture f (GetParam(), { { 0.0, -2.0 }, { 50.0, 4.0 }, { 80.0, 1.0 } });
    f.container.opacity = 0.7f;
    // The fixture's constructor has already made a view, so a second one is made to pick up the
    // opacity set on the container just before.
    f.make();
    auto& e = *f.editor;
    EXPECT_EQ (e.getTypeName(), "bpf");
    EXPECT_EQ (e.getViewName(), "bpf");
    EXPECT_FLOAT_EQ (e.getOpacity(), 0.7f);
    // The length is the time of the last point, 80, while the value range spans the lowest and
    // highest values wherever they occur.
    EXPECT_DOUBLE_EQ (e.getContentLength(), 80.0);
    EXPECT_DOUBLE_EQ (e.getContentHMin(), 0.0);
    EXPECT_DOUBLE_EQ (e.getContentMin(), -2.0);
    EXPECT_DOUBLE_EQ (e.getContentMax(), 4.0);
    EXPECT_EQ (e.shape, BpfEditor::shapeBpf);
    EXPECT_EQ (e.pasteCursor, BpfEditor::noPasteCursor);
    EXPECT_EQ (e.rangeEdges.edgeState, 4);
    EXPECT_EQ (e.backgroundLight, juce::Colours::white.brighter (0.2f));
    EXPECT_EQ (e.backgroundDark, juce::Colours::white.darker (0.2f));
    f.expectCleanRecordUse();
}

// The length is the last finite time and the start the first finite one. The start never lies
// above 0, and a length that cannot be used becomes 1. With finite times from -1 to 4 the length
// is 4 and not the distance 5.
TEST_P (BpfModel, TimeLengthAndStart)
{
    struct Case
    {
        const char* what;
        testkit::FakeBpfObject::Points points;
        double length, start;
    };
    // In the last case 1e39 is larger than a single-precision float can hold, about 3.4e38, so it
    // must not come out as the length.
    const Case cases[] = {
        { "one point at 5", { { 5.0, 2.0 } }, 5.0, 0.0 },
        { "non-finite last times", { { -1.0, 0.0 }, { 4.0, 0.0 }, { notANumber, 0.0 }, { inf, 0.0 } }, 4.0, -1.0 },
        { "non-finite first times", { { notANumber, 0.0 }, { -inf, 0.0 }, { -3.0, 0.0 }, { 6.0, 0.0 } }, 6.0, -3.0 },
        { "all times 0", { { 0.0, 1.0 }, { 0.0, 2.0 } }, 1.0, 0.0 },
        { "empty", {}, 1.0, 0.0 },
        { "no finite time", { { notANumber, 1.0 }, { inf, 2.0 } }, 1.0, 0.0 },
        { "beyond single precision", { { 1.0, 0.0 }, { 1e39, 0.0 } }, 1.0, 0.0 },
    };
    for (const auto& c : cases)
    {
        BpfFixture f (GetParam(), c.points);
        // No case expects a length of 0, so a call that left the output unwritten would fail.
        double length = 0.0, start = 0.0;
        f.editor->initOriginalLength (true, &f.data, &length, &start);
        EXPECT_DOUBLE_EQ (length, c.length) << c.what;
        EXPECT_DOUBLE_EQ (start, c.start) << c.what;
        f.expectCleanRecordUse();
    }
}

TEST_P (BpfModel, AForcedStartHoldsButNeverAboveZero)
{
    BpfFixture f (GetParam(), { { 2.0, 0.0 }, { 9.0, 0.0 } });
    auto& e = *f.editor;
    // The function starts at 2, but the forced start of -10 takes the place of the measured one.
    e.setForcedDomainStart (true, -10.0);
    e.initOriginalLength (true);
    EXPECT_DOUBLE_EQ (e.getContentHMin(), -10.0);
    // A forced start of 4 is above zero and is brought back to 0.
    e.setForcedDomainStart (true, 4.0);
    e.initOriginalLength (true);
    EXPECT_DOUBLE_EQ (e.getContentHMin(), 0.0);
    // Equal counts show that measuring gave back each lock it took.
    EXPECT_EQ (f.data.getLock().lockCalls.load(), f.data.getLock().unlockCalls.load());
}

// A single value is widened by 1, so 2 gives the range 2 to 3. NaN is left out, an infinite
// maximum is replaced by 1, and a function without a usable value gets 0 to 1.
TEST_P (BpfModel, ValueRange)
{
    struct Case
    {
        const char* what;
        testkit::FakeBpfObject::Points points;
        double min, max;
    };
    const Case cases[] = {
        { "one point of value 2", { { 5.0, 2.0 } }, 2.0, 3.0 },
        { "a NaN value takes no part", { { 0.0, notANumber }, { 1.0, -1.0 }, { 2.0, 0.5 } }, -1.0, 0.5 },
        { "an infinite maximum becomes 1", { { 0.0, -4.0 }, { 1.0, inf } }, -4.0, 1.0 },
        { "values far from zero fit", { { 0.0, 2e8 }, { 1.0, 3e8 } }, 2e8, 3e8 },
        { "empty", {}, 0.0, 1.0 },
        { "no value", { { 0.0, notANumber } }, 0.0, 1.0 },
    };
    for (const auto& c : cases)
    {
        BpfFixture f (GetParam(), c.points);
        // With automatic bounds on minimum and maximum, the view's own range is set along with the
        // measured one, which the check of getViewMin relies on.
        f.editor->init_v_range (true, VopaTypes::autobounds_minmax);
        EXPECT_DOUBLE_EQ (f.editor->getContentMin(), c.min) << c.what;
        EXPECT_DOUBLE_EQ (f.editor->getContentMax(), c.max) << c.what;
        EXPECT_DOUBLE_EQ (f.editor->getViewMin(), c.min) << c.what;
        f.expectCleanRecordUse();
    }
}

// GoogleTest appends these words to the test names, so a failure tells which storage it came from.
// Such names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P (Storages, BpfModel, ::testing::Values (true, false),
                          [] (const auto& info) { return info.param ? "ByIndex" : "Walked"; });

TEST (BpfShapes, NamesAreTakenExactly)
{
    BpfFixture f;
    auto& e = *f.editor;
    // The result tells whether the shape changed: a name in the wrong case is refused and the old
    // shape stays, and setting the current shape again also gives false.
    EXPECT_FALSE (e.setShape ("Steps"));
    EXPECT_EQ (e.getShape(), "bpf");
    EXPECT_TRUE (e.setShape ("steps"));
    EXPECT_FALSE (e.setShape ("steps"));
    EXPECT_EQ (e.getShape(), "steps");
    for (const char* name : { "lines", "peaks", "envelope", "envelopebpf", "bpf" })
    {
        e.setShape (name);
        EXPECT_EQ (e.getShape(), name);
    }
    // A number that belongs to no shape is still given a usable name, "bpf".
    e.shape = 17;
    EXPECT_EQ (e.getShape(), "bpf");
}

TEST (BpfConfiguration, ShapeAndThicknessItemsOnlyWhenNotTheDefaults)
{
    BpfFixture f;
    auto& e = *f.editor;
    // The view is set to exactly the measured range first; the text expected below then holds no
    // item for bounds.
    e.setViewBounds (e.getContentMin(), e.getContentMax());
    EXPECT_EQ (e.getConfigAsString(),
               "interface bpf, visible 1, autobounds 0, hidenotforemost 0, allbuffersvisible 0, domainalign time");
    e.setShape ("steps");
    e.setLineThickness (2);
    // The optional items follow the fixed ones, shape before thickness.
    EXPECT_TRUE (e.getConfigAsString().endsWith (", domainalign time, shape steps, thickness 2"));
}

TEST (BpfColours, DerivedColoursFollowTheBackgroundAndForeground)
{
    BpfFixture f;
    auto& e = *f.editor;
    e.setBackgroundColor (juce::Colours::darkblue);
    EXPECT_EQ (e.backgroundLight, juce::Colours::darkblue.brighter (0.2f));
    EXPECT_EQ (e.backgroundDark, juce::Colours::darkblue.darker (0.2f));
    // The contrast colour depends on both colours, so it is checked after each of them changes:
    // first against black, then against yellow.
    EXPECT_EQ (e.getContrastColour(), juce::Colour::contrasting (juce::Colours::darkblue, juce::Colours::black));
    e.setForegroundColor (juce::Colours::yellow);
    EXPECT_EQ (e.getContrastColour(), juce::Colour::contrasting (juce::Colours::darkblue, juce::Colours::yellow));
}

TEST (BpfChanges, AChangeRemeasuresTheValuesAReplacementTheLengthToo)
{
    BpfFixture f (true, { { 0.0, 0.0 }, { 10.0, 1.0 } });
    auto& e = *f.editor;
    f.container.rangeRulerVisible = true;
    // A new view is still waiting to be painted. Clearing that state first means the dirty
    // background below can only come from the change.
    testkit::forgetDirtyPictures (e);

    f.data.setPoints ({ { 0.0, -3.0 }, { 40.0, 3.0 } });
    // The points now end at 40, but an added point only has the values measured again, so the
    // length stays at 10.
    e.objectChanged (VopaTypes::change_add);
    EXPECT_TRUE (e.isBackgroundDirty());
    EXPECT_DOUBLE_EQ (e.getContentMin(), -3.0);
    EXPECT_DOUBLE_EQ (e.getViewMin(), -1.0); // automatic bounds off: the view keeps its bounds
    EXPECT_DOUBLE_EQ (e.getContentLength(), 10.0);
    EXPECT_FALSE (e.getRangeRulerImage().isValid());

    e.setViewAutoBounds (VopaTypes::autobounds_minmax);
    // Switching automatic bounds on takes effect at once, from the range measured before, without
    // another change of the object.
    EXPECT_DOUBLE_EQ (e.getViewMin(), -3.0);
    f.data.setPoints ({ { 0.0, -5.0 }, { 60.0, 5.0 } });
    // A replacement measures the times as well, so the length goes to 60, and the view's bounds
    // follow the new values.
    e.objectChanged (VopaTypes::change_replace);
    EXPECT_DOUBLE_EQ (e.getContentLength(), 60.0);
    EXPECT_DOUBLE_EQ (e.getViewMax(), 5.0);
    EXPECT_TRUE (e.getRangeRulerImage().isValid()); // the strip follows automatic bounds
    f.expectCleanRecordUse();
}

TEST (BpfChanges, AnotherObjectKeepsTheViewAndMeasuresIt)
{
    BpfFixture f (true, { { 0.0, 0.0 }, { 10.0, 1.0 } });
    testkit::FakeBpfObject other (false, { { 0.0, 0.0 }, { 30.0, 1.0 } });
    // The new object uses the other storage, so its record has to be handed over with it; the old
    // record would not fit its points.
    f.editor->replaceObject (&other, &other.getRecord()->header);
    EXPECT_EQ (f.editor->getObject(), &other);
    EXPECT_EQ (f.editor->getInterface(), &other.getRecord()->header);
    EXPECT_DOUBLE_EQ (f.editor->getContentLength(), 30.0);
}

TEST (BpfSettings, PointDiameterAndBounds)
{
    BpfFixture f (true, { { 0.0, 2.0 }, { 10.0, 6.0 } });
    auto& e = *f.editor;
    e.setPointDiameter (0);
    // A diameter below 1 is raised to 1, so points do not vanish.
    EXPECT_DOUBLE_EQ (e.bpfPointDiameter, 1.0);
    e.setPointDiameter (8);
    EXPECT_DOUBLE_EQ (e.bpfPointDiameter, 8.0);

    e.setViewBounds (-1.0, 1.0);
    // Applies the measured range 2 to 6 once. Automatic bounds stay off, so later changes do not
    // move the view.
    e.setViewBoundsToContent();
    EXPECT_DOUBLE_EQ (e.getViewMin(), 2.0);
    EXPECT_DOUBLE_EQ (e.getViewMax(), 6.0);
    EXPECT_EQ (e.getViewAutoBounds(), VopaTypes::autobounds_off);
}

TEST (BpfMinMaxMean, OverTheGivenPointsOnly)
{
    BpfFixture f (true, { { 0.0, 1.0 }, { 1.0, 5.0 }, { 2.0, 3.0 }, { 3.0, -7.0 } });
    double min = -1, max = -1, mean = -1;
    // Covers points 1 and 2 with the values 5 and 3, which gives the mean 4. The 1 before them and
    // the -7 after them must not count.
    f.editor->getBpfMinMaxMeanValues (&f.data, 1, 2, &min, &max, &mean);
    EXPECT_DOUBLE_EQ (min, 3.0);
    EXPECT_DOUBLE_EQ (max, 5.0);
    EXPECT_DOUBLE_EQ (mean, 4.0);
    // Only points 2 and 3 are left from here, with the values 3 and -7, so the mean is -2.
    f.editor->getBpfMinMaxMeanValues (&f.data, 2, 100, &min, &max, &mean); // cut at the last point
    EXPECT_DOUBLE_EQ (min, -7.0);
    EXPECT_DOUBLE_EQ (mean, -2.0);
    // The last point has index 3, so nothing is covered. The maximum is written as 0 and does not
    // keep the 3 of the call before.
    f.editor->getBpfMinMaxMeanValues (&f.data, 4, 1, &min, &max, &mean);
    EXPECT_DOUBLE_EQ (max, 0.0);
    f.expectCleanRecordUse();
}
