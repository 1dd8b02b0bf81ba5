#include "framework/ValueRulerScale.h"

#include "framework/VopaEditor.h"

double ValueRulerScale::stepForBounds (double viewMin, double viewMax)
{
    double span = viewMax - viewMin;
    if (viewMin < 0.0 && viewMax > 0.0)
        span = juce::jmax (-viewMin, viewMax);

    double step = 1.0;
    if (! std::isfinite (span))
        return step;
    if (span > 1.0)
    {
        // At most 308 times for a finite span.
        double e = 1.0;
        while (span > 10.0 * e)
            e *= 10.0;
        step = span / e < 5.0 ? e / 5.0 : e;
    }
    else if (span > 0.0)
    {
        // 0.1 in single precision, as the rulers have always used it; the product underflows to 0
        // for the smallest spans, which ends the loop.
        const double tenth = (double) 0.1f;
        step = tenth;
        while (span / step < 1.0)
            step *= tenth;
    }

    return step > 0.0 && std::isfinite (step) ? step : 1.0;
}

ValueRulerScale ValueRulerScale::forView (VopaEditor& view, int fontHeight)
{
    ValueRulerScale scale;
    scale.step = stepForBounds (view.getViewMin(), view.getViewMax());

    const int d = view.valuePixelDistance (0.0, scale.step);
    if (fontHeight <= d)
        scale.labelEvery = 1;
    else if (fontHeight <= 2 * d)
        scale.labelEvery = 2;
    else if (fontHeight <= 4 * d)
        scale.labelEvery = 4;
    else
        scale.labelEvery = 6;

    // The finest sub-division whose ticks stay more than two pixels apart.
    for (const int count : { 10, 5, 3 })
    {
        if (view.valuePixelDistance (0.0, scale.step / count) > 2)
        {
            scale.subCount = count;
            scale.subStep = scale.step / count;
            return scale;
        }
    }
    scale.subCount = 2;
    scale.subStep = 0.5 * scale.step;
    return scale;
}
