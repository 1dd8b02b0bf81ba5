/*
 * Maps auto-bounds keywords to modes and sorts change kinds by whether a held index or a held
 * address survives them.
 */
#include "framework/VopaTypes.h"

VopaTypes::autobounds_mode VopaTypes::getAutoBoundsMode (const juce::String& keyword)
{
    if (keyword == "minmax")
        return autobounds_minmax;
    if (keyword == "reminmax")
        return autobounds_reminmax;
    if (keyword == "meanstddev")
        return autobounds_meanstddev;
    if (keyword == "mainminmax")
        return autobounds_mainminmax;
    return autobounds_off;
}

bool VopaTypes::keepsElementsInPlace (change_type change)
{
    // An add or a move fails here, since either may shift indices.
    return change == change_append || change == change_other;
}

bool VopaTypes::keepsElementsAlive (change_type change)
{
    // Tested by exclusion, so change_move passes: a pointer stays good where an index does not.
    return change != change_remove && change != change_replace;
}
