#pragma once
// A seam for tests that watch what a change marks for redrawing, or whether a change redraws the
// range-ruler strip: it forgets the marks, or the strip, as if the pictures had just been drawn,
// without painting a view whose family decides for itself when its paint rebuilds them.
#include "framework/VopaEditor.h"

namespace testkit
{
struct PictureSeam : VopaEditor
{
    static void forgetDirtyPictures (VopaEditor& view)
    {
        auto& pictures = view.*(&PictureSeam::pictures);
        pictures.backgroundDirty = pictures.opacityDirty = false;
    }

    static void forgetRangeRulerStrip (VopaEditor& view) { (view.*(&PictureSeam::pictures)).rangeRulerImage = {}; }
};

inline void forgetDirtyPictures (VopaEditor& view) { PictureSeam::forgetDirtyPictures (view); }
inline void forgetRangeRulerStrip (VopaEditor& view) { PictureSeam::forgetRangeRulerStrip (view); }
} // namespace testkit
