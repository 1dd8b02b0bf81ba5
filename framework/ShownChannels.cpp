/*
 * Keeps the display order of channels and steps through it. While all is set, the lookups work
 * from the count passed in and ignore indexes, so recheck must run after a count change to bring
 * the list, and the text made from it, back in step.
 */
#include "framework/ShownChannels.h"

void ShownChannels::set (bool showAll, const juce::Array<int>& list, int count)
{
    all = showAll;
    if (showAll)
    {
        indexes.clearQuick();
        for (int c = 0; c < count; ++c)
            indexes.add (c);
        return;
    }

    // Collected apart, so a list naming no channel leaves indexes untouched, although all is
    // already false by then.
    juce::Array<int> valid;
    for (const int c : list)
        if (c >= 0 && c < count)
            valid.addIfNotAlreadyThere (c);
    if (! valid.isEmpty())
        indexes = valid;
}

int ShownChannels::channelAt (int position, int count) const
{
    if (position < 0 || position >= size (count))
        return -1;
    return all ? position : indexes.getUnchecked (position);
}

int ShownChannels::positionOf (int channel, int count) const
{
    if (all)
        return channel >= 0 && channel < count ? channel : -1;
    return indexes.indexOf (channel);
}

int ShownChannels::next (int channel, int count) const
{
    if (all)
        return juce::jmax (0, juce::jmin (channel + 1, count - 1));
    if (indexes.isEmpty())
        return 0;
    // For the list 4 1 6, channel 1 gives 6, 6 stays, and an unlisted 9 gives 4, as indexOf
    // answers -1.
    return indexes[juce::jmin (indexes.indexOf (channel) + 1, indexes.size() - 1)];
}

int ShownChannels::previous (int channel, int count) const
{
    if (all)
        return juce::jmax (0, juce::jmin (channel - 1, count - 1));
    if (indexes.isEmpty())
        return 0;
    return indexes[juce::jmax (0, indexes.indexOf (channel) - 1)];
}

juce::String ShownChannels::toString() const
{
    juce::StringArray words;
    for (const int c : indexes)
        words.add (juce::String (c));
    return words.joinIntoString (" ");
}

void ShownChannels::recheck (int count)
{
    if (all)
    {
        set (true, {}, count);
        return;
    }
    // Runs backwards so that a removal does not shift entries still to be checked.
    for (int k = indexes.size(); --k >= 0;)
        if (indexes.getUnchecked (k) >= count)
            indexes.remove (k);
}
