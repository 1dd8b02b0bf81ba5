// The region selection: an interval of the domain chosen with the region tool (or Alt with the edit
// tool), drawn by the views and reported to the host as "region" start end on every drag step.
//
// A drag moves one edge at a time. The drag state says which edge and which way it last went:
// 0 the start edge towards larger values, 1 the start edge towards smaller ones, 2 and 3 the same
// for the end edge, 4 idle. With Shift (extend) the press takes the nearer edge of the region there
// is, and an edge dragged past the other one swaps the roles of the two.
#include "container/EditorContainer.h"

#include <cmath>

namespace
{
// Plain enum values, because the member that holds the state is an int. The switches below handle
// idle in their default cases.
enum RegionDragState
{
    startLarger = 0,
    startSmaller = 1,
    endLarger = 2,
    endSmaller = 3,
    idle = 4
};

/** The start edge stops at 0 where it moves towards smaller values. */
double clamped (double value)
{
    return value < 0.0 ? 0.0 : value;
}
} // namespace

// Handles the press: places the edges and picks the state from which setRegionSelection continues.
// The travelled distance restarts at 0, so the first drag step is judged against the press point.
void EditorContainer::startRegionSelection (double at, bool extend)
{
    regionExtend = false;
    regionDragDistance = 0.0;

    if (extend && regionStart != regionEnd)
    {
        regionExtend = true;
        if (at < regionStart)
        {
            regionStart = at;
            regionDragState = startLarger;
        }
        else if (at > regionEnd)
        {
            regionEnd = at;
            regionDragState = endLarger;
        }
        // Inside, the nearer edge moves, measured in whole units; a tie goes to the end.
        else if (std::trunc (regionEnd - at) > std::trunc (at - regionStart))
        {
            // For a region from 10 to 20, a press at 14.5 compares 5 with 4 and moves the start.
            // For one from 0 to 1, a press at 0.2 compares 0 with 0, a tie, so the end moves
            // although the start is closer.
            regionStart = at;
            regionDragState = startLarger;
        }
        else
        {
            regionEnd = at;
            regionDragState = endLarger;
        }
    }
    else if (extend)
    {
        // There is no region to extend, so one begins at the press. regionExtend stays false, and
        // the drag then follows the rules without Shift.
        regionStart = regionEnd = at;
        regionDragState = startLarger;
    }
    else
    {
        // The old region is given up first, which reports 0 and 0 to the host before the new one
        // begins.
        if (regionSelected)
            deselectRegion();
        regionStart = regionEnd = at;
        regionDragState = endLarger;
    }

    // An empty region counts as selected too. Its edges are not reported until the first drag
    // step.
    regionSelected = true;
}

// Handles one drag step. The sign of d tells on which side of the press the pointer is, and the
// comparison with the previous distance tells which way it is moving; the state then decides which
// edge follows.
void EditorContainer::setRegionSelection (double anchor, double current)
{
    const double d = current - anchor;
    const double previous = regionDragDistance;
    // With the press at 10, moving to 15 and back to 13 gives 5 and then 3, so the second step is
    // leftward. An unchanged distance counts as rightward right of the press and leftward left of
    // it. A distance of 0 is never rightward and is handled with the positive side.
    const bool rightward = (d > 0.0 && d >= previous) || (d < 0.0 && d > previous);
    regionSelected = true;
    regionDragDistance = d;

    // References, so the assignments in the switches change the members directly.
    double& start = regionStart;
    double& end = regionEnd;
    int& state = regionDragState;
    const bool extend = regionExtend;

    // The end edge dragged back past the start: the start edge takes over.
    auto endBackPastStart = [&]
    {
        if (start > current)
        {
            // The end must take the old start before that is overwritten. With a region from 10 to
            // 20 and the end dragged to 8, the result is 8 to 10 with the start edge moving.
            end = start;
            state = startSmaller;
            start = clamped (current);
        }
        else
        {
            end = current;
        }
    };

    if (d < 0.0)
    {
        if (rightward)
        {
            switch (state)
            {
                case startLarger:
                    if (extend && current > end)
                    {
                        start = end;
                        end = current;
                        state = endLarger;
                    }
                    else
                    {
                        start = current;
                    }
                    break;
                case startSmaller:
                    start = current;
                    state = startLarger;
                    break;
                case endLarger:
                case endSmaller:
                    end = current;
                    break;
                default:
                    start = end = current;
                    break;
            }
        }
        else
        {
            switch (state)
            {
                case startLarger:
                    if (extend || start == end)
                    {
                        state = startSmaller;
                        start = clamped (current);
                    }
                    else
                    {
                        start = current;
                    }
                    break;
                case startSmaller:
                    start = clamped (current);
                    break;
                case endLarger:
                    if (! extend)
                    {
                        // The usual start of a leftward drag without Shift: pressed at 10 and
                        // moved to 6, both edges are still 10, so the start takes over and the
                        // region becomes 6 to 10.
                        if (start == end)
                        {
                            state = startSmaller;
                            start = clamped (current);
                        }
                        else
                        {
                            end = current;
                        }
                        break;
                    }
                    // The direction is recorded first, then the step is handled exactly as if the
                    // end had already been moving to smaller values.
                    state = endSmaller;
                    [[fallthrough]];
                case endSmaller:
                    if (start == end || ! extend)
                    {
                        state = startSmaller;
                        start = clamped (current);
                    }
                    else
                    {
                        endBackPastStart();
                    }
                    break;
                default:
                    if (start == end)
                    {
                        state = startSmaller;
                        start = clamped (current);
                    }
                    else
                    {
                        start = end = current;
                    }
                    break;
            }
        }
    }
    else
    {
        if (rightward)
        {
            switch (state)
            {
                case startLarger:
                    if (! extend)
                    {
                        end = current;
                        state = endLarger;
                    }
                    else if (current > end)
                    {
                        // The start edge has passed the end, so the old end becomes the start.
                        // With a region from 10 to 20, a Shift press at 12 and a drag to 23 give
                        // 20 to 23, and the end edge moves from then on.
                        start = end;
                        end = current;
                        state = endLarger;
                    }
                    else
                    {
                        start = current;
                    }
                    break;
                case startSmaller:
                    state = startLarger;
                    // Without Shift the start returns to the press point once the pointer has
                    // crossed it. Pressed at 10, dragged to 6 and then to 13, this step gives 10
                    // to 10; the next one, in state startLarger, lets the end follow.
                    start = extend ? current : anchor;
                    break;
                case endLarger:
                    end = current;
                    break;
                case endSmaller:
                    end = current;
                    state = endLarger;
                    break;
                default:
                    start = anchor;
                    end = current;
                    break;
            }
        }
        else
        {
            switch (state)
            {
                case startLarger:
                    state = startSmaller;
                    start = clamped (extend ? current : anchor);
                    break;
                case startSmaller:
                    start = clamped (extend ? current : anchor);
                    break;
                case endLarger:
                    end = current;
                    state = endSmaller;
                    break;
                case endSmaller:
                    if (! extend)
                        end = current;
                    else
                        endBackPastStart();
                    break;
                default:
                    start = anchor;
                    end = current;
                    break;
            }
        }
    }

    endSelectionRegion();
    refresh();
}

void EditorContainer::endSelectionRegion()
{
    // Despite the name this only reports the edges; the drag state and the selection stay as they
    // are. The atoms live on the stack and are valid only during the call.
    if (listener == nullptr)
        return;
    EditorAtom atoms[] = { EditorAtom::fromText ("region"), EditorAtom::fromFloat (regionStart),
                           EditorAtom::fromFloat (regionEnd) };
    listener->outputAtoms (3, atoms);
}

void EditorContainer::deselectRegion()
{
    // Without this test the host would be told 0 and 0 again for a region that is already gone.
    if (! regionSelected)
        return;
    regionSelected = false;
    regionStart = regionEnd = 0.0;
    endSelectionRegion();
}

void EditorContainer::getRegionSelectionBounds (double* start, double* end)
{
    *start = regionStart;
    *end = regionEnd;
}

void EditorContainer::setRegionSelectionBounds (double start, double end)
{
    regionStart = start;
    regionEnd = end;
    // The length stands in for the travelled distance, so a later drag step is compared with it.
    // Unlike a drag, this call does not report to the listener.
    regionDragDistance = end - start;
    regionSelected = true;
    refresh();
}

void EditorContainer::setRegionSelectionColor (bool followsBackground, juce::Colour colour)
{
    regionColourFollowsBackground = followsBackground;
    regionColour = colour;
    refresh();
}

void EditorContainer::setRegionSelectionVisible (int visible)
{
    // Any non-zero value means visible, so going from 1 to 2 is no change and causes no repaint.
    const bool shown = visible != 0;
    if (shown == regionVisible)
        return;
    regionVisible = shown;
    refresh();
}

bool EditorContainer::doRegionSelection (juce::Component* view)
{
    // The flag decides, not the width: a selected region whose edges are equal still passes.
    if (! regionSelected)
        return false;
    // Of the tabbed views only the one whose tab is current draws the region.
    const bool tabbed = isLayoutSuperposed()
                        || ((isLayoutMixedJuxtaposed() || isLayoutMixedSuperposed())
                            && isSuperposedGroup (dynamic_cast<VopaEditor*> (view)));
    if (tabbed && tabbedContainer != nullptr && ! tabbedContainer->isSelected (view))
        return false;
    return true;
}
