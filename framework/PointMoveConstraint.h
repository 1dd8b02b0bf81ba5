#pragma once
// How far a selection of points may be dragged, shared by the point views (break-point, spline,
// multi-function): the pointer's displacement, locked to one screen axis while Shift and Alt are
// held, clipped so that no selected point passes an unselected neighbour along the domain axis or
// leaves the view along the value axis. Nothing is written to the data while dragging; the view draws
// its selection displaced by the clipped offset and writes it when the drag ends.
#include <juce_graphics/juce_graphics.h>

class VopaEditor;

class PointMoveConstraint
{
public:
    /** The clipped displacement of the move, along the screen's x and y. */
    int pendingDeltaX = 0, pendingDeltaY = 0;
    /** The smallest and largest value pixel of the selected points when the move began. */
    double minValuePix = 0.0, maxValuePix = 0.0;
    /** The free pixels along the domain axis after and before the selection when the move began. */
    double gapAfter = 0.0, gapBefore = 0.0;
    /** How far along the value axis the value pixels may go (a band of the view); -1: the view's extent. */
    int valueLimit = -1;
    /** The move is held to one screen axis; that axis has been chosen; 1 horizontal, 0 vertical. */
    bool axisLock = false;
    bool axisChosen = false;
    int axisHorizontal = -1;

    /** The limits of a move that begins; value pixels stay within 0 and valueLimitPix (-1: the view's
        extent along the value axis). */
    void begin (double minPix, double maxPix, double after, double before, int valueLimitPix = -1);
    /** No move: limits that clip nothing inside the view. */
    void reset (int valueExtent, int domainExtent);
    /** One drag step of the pointer's distance from the press: the axis lock follows Shift and Alt
        (its axis chosen at its first step, the longer one, a tie vertical), then the clip. */
    void drag (VopaEditor& view, int dx, int dy, bool shiftAndAlt);
    /** Clips a screen displacement to the limits into pendingDeltaX and pendingDeltaY. */
    void clip (VopaEditor& view, int dx, int dy);
    /** The move has ended: no displacement, no lock. */
    void finish();
};
