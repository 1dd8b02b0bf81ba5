#pragma once
// What a point view does when an edit moved the end of its content (the last point added, moved or
// pasted): the content length follows the new end and the zoom changes so that the end keeps its
// pixel, the visible domain staying where it was. Shared by the point views (break-point, spline).
class VopaEditor;

namespace KeptDomain
{
/** The view's content now ends at newEnd, whose pixel along the domain axis was pixel before the
    change: the content length becomes newEnd; the container's range follows it when it grows beyond
    the range, or when the range ended where this content did; the zoom makes newEnd lie at pixel
    again; then the container updates, keeping its domain. Nothing for an end that is not finite; the
    zoom stays while the view has no size or when it would not be positive. */
void followContentEnd (VopaEditor& view, double newEnd, int pixel);
} // namespace KeptDomain
