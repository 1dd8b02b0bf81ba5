// Auto-bounds keywords as the "autoviewbounds" message and the configuration text give them.
#include "framework/VopaTypes.h"

#include <gtest/gtest.h>

// Runs each text through getAutoBoundsMode and compares the mode: a keyword must match exactly,
// and other text falls back to autobounds_off rather than failing.
TEST (VopaTypes, AutoBoundsKeywords)
{
    // "minmax " with its trailing space expects off, so the lookup may neither trim nor match by
    // prefix.
    const std::pair<const char*, VopaTypes::autobounds_mode> cases[] = {
        { "off", VopaTypes::autobounds_off },
        { "minmax", VopaTypes::autobounds_minmax },
        { "reminmax", VopaTypes::autobounds_reminmax },
        { "meanstddev", VopaTypes::autobounds_meanstddev },
        { "mainminmax", VopaTypes::autobounds_mainminmax },
        { "Minmax", VopaTypes::autobounds_off }, // case matters
        { "minmax ", VopaTypes::autobounds_off },
        { "", VopaTypes::autobounds_off },
        { "1", VopaTypes::autobounds_off },
    };

    // The quotes make an empty text or a trailing space visible in a failure message.
    for (const auto& c : cases)
        EXPECT_EQ (VopaTypes::getAutoBoundsMode (c.first), c.second) << '"' << c.first << '"';
}
