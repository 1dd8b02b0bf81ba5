/*
 * Stores a view's new content end, then refits its container's range and zoom to it before one
 * update.
 */
#include "framework/KeptDomain.h"

#include "framework/VopaEditor.h"
#include "framework/VopaUtilities.h"

#include <cmath>

void KeptDomain::followContentEnd (VopaEditor& view, double newEnd, int pixel)
{
    if (! VopaUtilities::isFiniteAsFloat (newEnd))
        return;

    auto& container = *view.container;
    const double old = view.contentLength;
    view.contentLength = newEnd;
    if (newEnd > container.getRangeMax() || container.getRangeMax() == old)
        container.setRangeMax (newEnd);

    const int extent = view.domainExtent();
    const double shown = newEnd + container.getTransposition();
    if (extent > 0 && shown != 0.0)
    {
        // With range end 200, newEnd 100, no transposition and pixel 300 of 600, zoom is 200 * 300
        // / (100 * 600) = 1.
        const double zoom = container.getRangeMax() * pixel / (shown * extent);
        if (zoom > 0.0 && std::isfinite (zoom))
            container.setZoom (zoom);
    }
    container.updateContainer (false, true);
}
