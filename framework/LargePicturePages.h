#pragma once
// Pages for a large picture kept across renders (a shared canvas, a box's picture). Such a picture is
// walked down its rows: a line across it touches a row of pixels in a page of its own at every step,
// as each row of a picture 4096 pixels wide is 16 KB, and the views' lines of a stack cross thousands
// of rows each, far more pages than the processor keeps the places of. Asked for large pages, the
// system backs the picture with pages of 2 MB where it can, so that a view's lines stay within a few.
// The bytes are the same either way; where the system gives none, nothing changes.
#include <juce_graphics/juce_graphics.h>

namespace LargePicturePages
{
/** Asks for large pages under image's pixels not yet touched (a picture just made); harmless when
    they were. */
void advise (const juce::Image& image);
} // namespace LargePicturePages
