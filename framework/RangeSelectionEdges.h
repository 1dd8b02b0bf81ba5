#pragma once
// The edge machine of a selection of consecutive indexes that the mouse drags: which edge a drag moves,
// whether it is clamped to the data, and how a drag that extends an existing selection hands the
// moving edge from one side to the other when the pointer crosses it. The owner keeps the fields and
// maps pixels to indexes; this class only decides.
#include <functional>

struct RangeSelectionEdges
{
    /** Which edge a drag moves. */
    enum Edge : int
    {
        startFree = 0,    // the start, unclamped
        startClamped = 1, // the start, at least 0
        endClamped = 2,   // the end, at most size - 1
        endFree = 3,      // the end, unclamped
        none = 4          // before the first drag
    };

    /** The owner's fields, by reference. */
    struct State
    {
        int& start;
        int& end;
        int& edge;
        /** The signed drag distance of the previous step (the press coordinate before the first). */
        int& lastExtent;
        bool& extending;
    };

    /** A press at index k, the pressed coordinate along the domain being `anchor`. Answers the paste
        cursor's index: k, or -1 when an empty selection is extended. */
    static int press (State s, int k, int anchor, bool extend);

    /** One drag step of signed distance `extent` from `anchor`. indexAt gives the fractional index under
        a domain pixel; size is the data's sample count. */
    static void drag (State s, int anchor, int extent, int size, const std::function<double (int)>& indexAt);

    RangeSelectionEdges() = delete;
};
