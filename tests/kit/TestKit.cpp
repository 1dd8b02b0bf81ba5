/*
 * Paints components into images, moves images to and from PNG files, and compares them by channel
 * tolerance, by exact colour or by stored bytes. An image from paintToImage can go to writePng or
 * straight into a comparison, and readPng resolves a path just as writePng does, so it finds what
 * was written. Mouse events and message pumping go through JUCE's shared Desktop and
 * MessageManager, so JUCE must be initialised first and those calls belong on the message thread.
 */
#include "kit/TestKit.h"

#include <cstdlib>
#include <cstring>

namespace testkit
{
juce::Image paintToImage (juce::Component& component, juce::Colour background)
{
    // A component without a size still gives a valid 1 x 1 image.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
    juce::Graphics g (image);
    if (! background.isTransparent())
        g.fillAll (background);
    component.paintEntireComponent (g, false);
    return image;
}

static juce::File fileFor (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path)
                                             : juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

bool writePng (const juce::Image& image, const juce::String& path)
{
    auto file = fileFor (path);
    // FileOutputStream appends to an existing file, so an old PNG would otherwise stay in front of
    // the new one.
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}

juce::Image readPng (const juce::String& path)
{
    return juce::ImageFileFormat::loadFrom (fileFor (path));
}

bool coloursClose (juce::Colour a, juce::Colour b, int tolerance)
{
    return std::abs ((int) a.getRed() - (int) b.getRed()) <= tolerance
        && std::abs ((int) a.getGreen() - (int) b.getGreen()) <= tolerance
        && std::abs ((int) a.getBlue() - (int) b.getBlue()) <= tolerance
        && std::abs ((int) a.getAlpha() - (int) b.getAlpha()) <= tolerance;
}

int countPixelsDifferentFrom (const juce::Image& image, juce::Rectangle<int> area, juce::Colour background, int tolerance)
{
    // Pixels outside the image read as transparent and would be counted as different.
    area = area.getIntersection (image.getBounds());
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (! coloursClose (image.getPixelAt (x, y), background, tolerance))
                ++count;
    return count;
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    // Compares unpremultiplied colours, so an RGB image can equal an opaque ARGB one.
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

bool sameBytes (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds() || a.getFormat() != b.getFormat())
        return false;
    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pb (b, juce::Image::BitmapData::readOnly);
    // Goes row by row because a line may end in padding, which is not compared: 10 ARGB pixels
    // make 40 bytes.
    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp (pa.getLinePointer (y), pb.getLinePointer (y), (size_t) (a.getWidth() * pa.pixelStride)) != 0)
            return false;
    return true;
}

juce::MouseEvent mouseEvent (juce::Component& target, juce::Point<int> position, juce::Point<int> downPosition,
                             int rawModifiers, int clicks)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (source, position.toFloat(), juce::ModifierKeys (rawModifiers),
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &target, &target, now, downPosition.toFloat(),
                             now, clicks, position != downPosition);
}

void pumpMessages (int milliseconds)
{
    // Blocks the caller while callbacks run, so they may change state the test holds.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
} // namespace testkit
