#pragma once
// Which channels of a view of several (the functions of a multi-function view, the waves of a
// multi-wave view) are shown, and in which order: all of them in index order, or a list of indices.
// The foremost channel steps along that order. The count of channels is the object's, passed in,
// since it may change under the view.
#include <juce_core/juce_core.h>

class ShownChannels
{
public:
    /** Every channel is shown, in index order. */
    bool all = true;
    /** The shown channels in display order, no repeats (0 to count - 1 while all are shown). */
    juce::Array<int> indexes;

    /** With showAll, every channel of count; otherwise the entries of the list that name a channel,
        in order and each once, when there is one (with none the list stays as it was). */
    void set (bool showAll, const juce::Array<int>& list, int count);

    /** The number of shown channels. */
    int size (int count) const { return all ? count : indexes.size(); }
    /** The channel at a display position, -1 outside the shown ones. */
    int channelAt (int position, int count) const;
    /** The display position of a channel, -1 when it is not shown. */
    int positionOf (int channel, int count) const;

    /** The channel after the given one in display order (the last stays); with a list, a channel not
        in it gives the first entry, and an empty list channel 0. */
    int next (int channel, int count) const;
    /** The channel before (the first stays); a channel not in the list gives its first entry. */
    int previous (int channel, int count) const;

    /** The list as decimal integers joined by single blanks. */
    juce::String toString() const;

    /** After the object changed: all shown lists every channel again, and a list loses the entries
        past the count. */
    void recheck (int count);
};
