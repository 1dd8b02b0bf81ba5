// Data to pixels and back in both orientations, and what happens at the edges: zero ranges, values far
// outside the view, non-finite values and views without a size.
#include "TestEditor.h"
#include "framework/PixelConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using testkit::FakeDataObject;
using testkit::RecordingContainer;

namespace
{
constexpr double inf = std::numeric_limits<double>::infinity();

// The base setup is a 200 by 100 view over the domain 100 to 300 and values -1 to 1, so
// horizontally one domain unit is one pixel and one value unit is 50. Tests change the container
// or the size afterwards and expect the next mapping call to follow, with no separate update.
struct Mapping : ::testing::Test
{
    Mapping()
    {
        container.domainMin = 100.0;
        container.domainMax = 300.0;
        editor.setSize (200, 100);
        editor.setViewBounds (-1.0, 1.0);
    }

    FakeDataObject data;
    RecordingContainer container;
    TestEditor editor { data, container };
};
} // namespace

// Converting a double that does not fit into an int is undefined in C++, so toPixel has to clamp
// before it converts. NaN has no side to clamp to and gives 0.
TEST (PixelConversion, SaturatesAndTruncatesTowardZero)
{
    using PixelConversion::toPixel;
    EXPECT_EQ (toPixel (2.7), 2);
    EXPECT_EQ (toPixel (-2.7), -2);
    EXPECT_EQ (toPixel (std::nan ("")), 0);
    EXPECT_EQ (toPixel (inf), PixelConversion::pixelLimit);
    EXPECT_EQ (toPixel (-inf), -PixelConversion::pixelLimit);
    EXPECT_EQ (toPixel (1e300), PixelConversion::pixelLimit);
    EXPECT_EQ (toPixel (-1e300), -PixelConversion::pixelLimit);
    // The limits themselves, and just within them.
    EXPECT_EQ (toPixel ((double) PixelConversion::pixelLimit), PixelConversion::pixelLimit);
    EXPECT_EQ (toPixel (-(double) PixelConversion::pixelLimit), -PixelConversion::pixelLimit);
    // Half a pixel inside the limit is not clamped but truncated toward zero, which gives a whole
    // pixel less in magnitude on both sides.
    EXPECT_EQ (toPixel (PixelConversion::pixelLimit - 0.5), PixelConversion::pixelLimit - 1);
    EXPECT_EQ (toPixel (-PixelConversion::pixelLimit + 0.5), -PixelConversion::pixelLimit + 1);
    // Two pixels can be as far apart as twice the limit, so that distance must also fit in an int.
    // The sum is done in long long so that the check itself cannot overflow.
    EXPECT_GT ((long long) PixelConversion::pixelLimit * 2, 0LL);
    EXPECT_LT ((long long) PixelConversion::pixelLimit * 2, (long long) std::numeric_limits<int>::max());

    // Zero and NaN cannot serve as a divisor and become 1. A negative range passes through, so
    // reversed bounds keep their direction.
    EXPECT_EQ (PixelConversion::usableRange (0.0), 1.0);
    EXPECT_EQ (PixelConversion::usableRange (std::nan ("")), 1.0);
    EXPECT_EQ (PixelConversion::usableRange (-2.0), -2.0);
}

TEST_F (Mapping, HorizontalDomainAcrossValueUpwards)
{
    EXPECT_EQ (editor.editorGetX (100.0), 0);
    EXPECT_EQ (editor.editorGetX (200.0), 100);
    EXPECT_EQ (editor.editorGetX (300.0), 200);
    EXPECT_EQ (editor.editorGetX (100.4), 0);  // 0.4 + 0.5 truncated
    EXPECT_EQ (editor.editorGetX (101.0), 1);
    // Values grow upwards while y grows downwards: the maximum 1 is at the top, and 0 lies halfway
    // down the 100 pixels.
    EXPECT_EQ (editor.editorGetY (1.0), 0);
    EXPECT_EQ (editor.editorGetY (0.0), 50);
    EXPECT_EQ (editor.editorGetY (-1.0), 100);

    EXPECT_DOUBLE_EQ (editor.editorGetInvX (50.0), 150.0);
    // A quarter of the way down takes a quarter of the range 2 off the maximum: 1 - 0.5 = 0.5.
    EXPECT_DOUBLE_EQ (editor.editorGetInvY (25.0), 0.5);
    EXPECT_DOUBLE_EQ (editor.editorGetInvY (100.0), -1.0);
}

TEST_F (Mapping, VerticalValueAcrossDomainDownwards)
{
    container.vertical = true;
    // Swapping the sides keeps 200 pixels for the domain, so 250 lies 150 pixels down. Values now
    // run left to right over 100 pixels, without the flip.
    editor.setSize (100, 200);
    EXPECT_EQ (editor.editorGetX (-1.0), 0);
    EXPECT_EQ (editor.editorGetX (0.0), 50);
    EXPECT_EQ (editor.editorGetX (1.0), 100);
    EXPECT_EQ (editor.editorGetY (100.0), 0);
    EXPECT_EQ (editor.editorGetY (250.0), 150);

    EXPECT_DOUBLE_EQ (editor.editorGetInvX (75.0), 0.5);
    EXPECT_DOUBLE_EQ (editor.editorGetInvY (150.0), 250.0);
}

TEST_F (Mapping, InversesRoundTripToThePixel)
{
    for (bool vertical : { false, true })
    {
        container.vertical = vertical;
        // The size stays 200 by 100 in both orientations, so 100 is the last pixel position that
        // fits both axes. In the vertical case one pixel covers two domain units: 37 down is 174.
        for (int p : { 0, 1, 37, 99, 100 })
        {
            EXPECT_EQ (editor.editorGetX (editor.editorGetInvX (p)), p) << "vertical " << vertical;
            EXPECT_EQ (editor.editorGetY (editor.editorGetInvY (p)), p) << "vertical " << vertical;
        }
    }
}

TEST_F (Mapping, ZeroRangesActAsOne)
{
    // Flat data: both bounds 3 (automatic bounds over a constant signal give this).
    editor.setViewBounds (3.0, 3.0);
    // The range counts as 1, so the view acts as if it ran from 3 to 4: 3 is at the bottom and 3.5
    // in the middle.
    EXPECT_EQ (editor.editorGetY (3.0), 100);
    EXPECT_EQ (editor.editorGetY (3.5), 50);
    EXPECT_DOUBLE_EQ (editor.editorGetInvY (50.0), 3.5);

    // A zero domain range: horizontal x is 0; the vertical domain maps as over a range of 1.
    container.domainMax = container.domainMin;
    EXPECT_EQ (editor.editorGetX (150.0), 0);
    // The inverse does use a range of 1 here, 100 + 100 / 200 = 100.5, so with an empty horizontal
    // domain the two directions do not undo each other.
    EXPECT_DOUBLE_EQ (editor.editorGetInvX (100.0), 100.5);
    container.vertical = true;
    EXPECT_EQ (editor.editorGetY (100.5), 50);
    EXPECT_EQ (editor.editorGetX (3.0), 0);
}

TEST_F (Mapping, FarAndNonFiniteValuesStayInsideIntRange)
{
    container.domainMin = 0.0;
    // 200 pixels over 0.001 units put 1e9 at about 2e14 pixels, far beyond an int.
    container.domainMax = 1e-3;
    EXPECT_EQ (editor.editorGetX (1e9), PixelConversion::pixelLimit);
    EXPECT_EQ (editor.editorGetX (-1e9), -PixelConversion::pixelLimit);
    EXPECT_EQ (editor.editorGetX (std::nan ("")), 0);
    // The sign turns around because values grow upwards: plus infinity lies above the view, at
    // negative y.
    EXPECT_EQ (editor.editorGetY (inf), -PixelConversion::pixelLimit);
    EXPECT_EQ (editor.editorGetY (-inf), PixelConversion::pixelLimit);

    // Any finite value is infinitely far above this lower bound, so the pixel saturates at the top
    // instead of turning into NaN and then 0.
    editor.setViewBounds (-inf, 1.0);
    EXPECT_EQ (editor.editorGetY (0.0), -PixelConversion::pixelLimit);
}

TEST_F (Mapping, AViewWithoutSizeMapsEveryPixelToTheAxisStart)
{
    // The inverses would divide by a width and height of 0; they return the domain start and the
    // lower value bound instead.
    editor.setSize (0, 0);
    EXPECT_EQ (editor.editorGetX (250.0), 0);
    EXPECT_DOUBLE_EQ (editor.editorGetInvX (10.0), 100.0);
    EXPECT_DOUBLE_EQ (editor.editorGetInvY (10.0), -1.0);
}

TEST_F (Mapping, AxisHelpersFollowTheOrientation)
{
    // Horizontal: the domain along x, values upwards.
    EXPECT_EQ (editor.domainPixel (200.0), 100);
    EXPECT_EQ (editor.valuePixel (0.5), 25);
    EXPECT_DOUBLE_EQ (editor.domainAt (100.0), 200.0);
    EXPECT_DOUBLE_EQ (editor.valueAt (25.0), 0.5);
    // The distance is positive in both orientations, although horizontally the pixel falls from 50
    // to 25 as the value rises.
    EXPECT_EQ (editor.valuePixelDistance (0.0, 0.5), 25);
    EXPECT_EQ (editor.domainExtent(), 200);
    EXPECT_EQ (editor.valueExtent(), 100);
    // These helpers take the domain part first and the value part second. Horizontally that is
    // already x and y; vertically each pair is swapped, including width and height in screenRect.
    EXPECT_EQ (editor.screenPoint (7, 3), juce::Point<int> (7, 3));
    EXPECT_EQ (editor.screenRect (1, 2, 3, 4), juce::Rectangle<int> (1, 2, 3, 4));
    EXPECT_EQ (editor.axisDelta (5, -2), juce::Point<int> (5, -2));

    // Vertical: the domain down y, values to the right.
    container.vertical = true;
    editor.setSize (100, 200);
    EXPECT_EQ (editor.domainPixel (200.0), 100);
    EXPECT_EQ (editor.valuePixel (0.5), 75);
    EXPECT_DOUBLE_EQ (editor.domainAt (100.0), 200.0);
    EXPECT_DOUBLE_EQ (editor.valueAt (75.0), 0.5);
    EXPECT_EQ (editor.valuePixelDistance (0.0, 0.5), 25);
    EXPECT_EQ (editor.domainExtent(), 200);
    EXPECT_EQ (editor.valueExtent(), 100);
    EXPECT_EQ (editor.screenPoint (7, 3), juce::Point<int> (3, 7));
    EXPECT_EQ (editor.screenRect (1, 2, 3, 4), juce::Rectangle<int> (2, 1, 4, 3));
    EXPECT_EQ (editor.axisDelta (5, -2), juce::Point<int> (-2, 5));
    // screenDelta undoes the axisDelta above it.
    EXPECT_EQ (editor.screenDelta (-2, 5), juce::Point<int> (5, -2));
}

TEST_F (Mapping, AxisLinesCrossTheWholeViewInEitherOrientation)
{
    for (const bool vertical : { false, true })
    {
        container.vertical = vertical;
        editor.setSize (vertical ? 100 : 200, vertical ? 200 : 100);
        juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
        {
            // The inner block ends the life of the Graphics, so drawing is finished before pixels
            // are read from the image.
            juce::Graphics g (image);
            g.setColour (juce::Colours::black);
            editor.drawLineAcrossDomain (g, 10);
            editor.drawLineAlongValue (g, 50, 20, 30);
        }
        // Positions are given as domain and value pixels and turned into screen points, so one set
        // of expectations serves both orientations.
        const auto at = [&] (int d, int v) { return image.getPixelAt (editor.screenPoint (d, v).x, editor.screenPoint (d, v).y); };
        EXPECT_EQ (at (0, 10), juce::Colours::black);
        EXPECT_EQ (at (199, 10), juce::Colours::black);
        EXPECT_EQ (at (50, 20), juce::Colours::black);
        EXPECT_EQ (at (50, 29), juce::Colours::black);
        EXPECT_EQ (at (50, 30), juce::Colour()); // up to, not including, the end
        // Next to the line at 10 and clear of the one from 20 to 30, this pixel shows that the
        // line is one pixel thick.
        EXPECT_EQ (at (50, 11), juce::Colour());
    }
}

TEST_F (Mapping, AxisPixelsGiveTheMappingsPixelsExactly)
{
    // The samples cover rounding near pixel borders, both ends of the domain, saturation and
    // non-finite input. Divided by 100 they serve as values too: 100 becomes the upper bound 1.
    const double samples[] = { -1e12, -3.7, 0.0, 0.1, 99.5, 100.0, 123.456, 299.99, 300.0, 1e9, inf, -inf, std::nan ("") };
    for (const bool vertical : { false, true })
    {
        for (const double domainMax : { 300.0, 100.0 }) // the second: an empty domain
        {
            container.vertical = vertical;
            container.domainMax = domainMax;
            editor.setSize (vertical ? 100 : 200, vertical ? 200 : 100);
            // Fetched anew for each combination, after orientation, domain and size are set, and
            // then used for all samples.
            const auto pixels = editor.getAxisPixels();
            for (const double x : samples)
            {
                // The compared results are whole pixels, so the NaN sample can be tested for
                // equality like the others.
                EXPECT_EQ (pixels.domain (x), editor.domainPixel (x)) << x;
                EXPECT_EQ (pixels.value (x / 100.0), editor.valuePixel (x / 100.0)) << x;
            }
        }
    }
}
