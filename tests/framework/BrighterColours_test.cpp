// Looking a colour's channels up gives Colour::brighter's very colour: every red, green and blue, and
// every alpha, at the amounts the views brighten by.
#include "framework/BrighterColours.h"

#include <gtest/gtest.h>

TEST (BrighterColoursTest, EveryColourIsBrightenedAsColourBrighterDoes)
{
    for (const float amount : { 0.3f, 0.5f })
    {
        const BrighterColours brighter (amount);
        int differing = 0;
        for (juce::uint32 rgb = 0; rgb < (1u << 24); ++rgb)
        {
            // The alpha in turn through all its values, as the colours run through theirs.
            const juce::Colour c ((rgb * 167u) << 24 | rgb);
            differing += brighter.of (c) != c.brighter (amount) ? 1 : 0;
        }
        EXPECT_EQ (differing, 0) << amount;
    }
}
