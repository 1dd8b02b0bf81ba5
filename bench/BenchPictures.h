#pragma once
// The pictures of a render benchmark's cases, for comparing a change of the drawing byte for byte: with
// ZYL_BENCH_PICTURES set to a folder, each case writes its picture there as NAME.png once rendered as
// its measured renders are; without it, nothing is written.
#include <juce_graphics/juce_graphics.h>

#include <cairo.h>
#include <cstdlib>

inline void writeBenchPicture (const juce::Image& picture, const juce::String& name)
{
    const char* folder = std::getenv ("ZYL_BENCH_PICTURES");
    if (folder == nullptr)
        return;
    const auto file = juce::File (folder).getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    if (out.openedOk())
        juce::PNGImageFormat().writeImageToStream (picture, out);
}

/** The same for a box's last painted picture in the patcher stand-in (a cairo surface), if any. */
inline void writeBenchPicture (cairo_surface_t* picture, const juce::String& name)
{
    const char* folder = std::getenv ("ZYL_BENCH_PICTURES");
    if (folder == nullptr || picture == nullptr)
        return;
    cairo_surface_write_to_png (picture, juce::File (folder).getChildFile (name + ".png").getFullPathName().toRawUTF8());
}
