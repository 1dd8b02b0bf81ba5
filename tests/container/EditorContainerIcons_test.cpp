// The toolbar's icons as the container gives them: every tool and interface has a picture of its own,
// the vertical orientation takes the turned variants (one picture only for the matrix, the region and
// the scroll-zoom tool), and an unknown name gets the edit tool or the matrix.
#include "InputFixture.h"
#include "kit/TestKit.h"

using namespace containertest;

namespace
{
using Icons = InputFixture;

using testkit::samePixels;

/** The same picture turned a quarter clockwise. */
bool turnedClockwise (const juce::Image& upright, const juce::Image& turned)
{
    if (turned.getWidth() != upright.getHeight() || turned.getHeight() != upright.getWidth())
        return false;
    for (int y = 0; y < upright.getHeight(); ++y)
        for (int x = 0; x < upright.getWidth(); ++x)
            if (upright.getPixelAt (x, y) != turned.getPixelAt (upright.getHeight() - 1 - y, x))
                return false;
    return true;
}

int visiblePixels (const juce::Image& image)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += image.getPixelAt (x, y).getAlpha() > 128 ? 1 : 0;
    return count;
}
} // namespace

TEST_F (Icons, EveryIconIsAPictureOfItsOwn)
{
    auto& k = *container;
    EditorContainer::InitToolbarImages();
    std::vector<std::pair<juce::String, juce::Image>> all;
    for (const bool vertical : { false, true })
    {
        k.setOrientation (vertical ? VopaTypes::orientation_vertical : VopaTypes::orientation_horizontal);
        const juce::String suffix (vertical ? " vertical" : "");
        for (int t = 0; t < 6; ++t)
            all.emplace_back ("tool " + juce::String (t) + suffix, k.getToolImage ((VopaTypes::tool_name) t));
        for (int i = 0; i < 14; ++i)
            all.emplace_back ("interface " + juce::String (i) + suffix, k.getInterfaceImage ((VopaTypes::interface_name) i));
    }

    for (auto& [name, image] : all)
    {
        EXPECT_EQ (image.getWidth(), 24) << name;
        EXPECT_EQ (image.getHeight(), 24) << name;
        EXPECT_GT (visiblePixels (image), 20) << name;
    }

    // 37 different pictures: the three with one icon appear twice, the rest once.
    const juce::StringArray single { "tool 2", "tool 4", "interface 3" };
    for (size_t a = 0; a < all.size(); ++a)
        for (size_t b = a + 1; b < all.size(); ++b)
        {
            const bool same = all[a].first + " vertical" == all[b].first && single.contains (all[a].first);
            EXPECT_EQ (samePixels (all[a].second, all[b].second), same) << all[a].first << " and " << all[b].first;
        }

    // The vertical variants are the horizontal icons turned as the box is.
    for (size_t a = 0; a < 20; ++a)
    {
        if (! single.contains (all[a].first))
        {
            EXPECT_TRUE (turnedClockwise (all[a].second, all[a + 20].second)) << all[a].first;
        }
    }
}

TEST_F (Icons, UnknownNamesGetTheEditToolAndTheMatrix)
{
    auto& k = *container;
    EXPECT_TRUE (samePixels (k.getToolImage ((VopaTypes::tool_name) 6), k.getToolImage (VopaTypes::tool_edit)));
    EXPECT_TRUE (samePixels (k.getToolImage ((VopaTypes::tool_name) -1), k.getToolImage (VopaTypes::tool_edit)));
    EXPECT_TRUE (samePixels (k.getInterfaceImage ((VopaTypes::interface_name) 14),
                             k.getInterfaceImage (VopaTypes::interface_matrix)));
}
