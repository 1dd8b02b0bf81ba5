// The box's picture, the container's cache: the bytes JUCE's own cache gave once drawn over a cleared
// picture, and painting only what was invalidated.
#include "host/BoxPicture.h"
#include "kit/TestKit.h"

#include <gtest/gtest.h>

namespace
{
/** Translucent, anti-aliased shapes in a colour that a test changes without asking for a repaint. */
struct Shapes : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        ++paints;
        g.fillAll (juce::Colours::white.withAlpha (0.4f));
        g.setColour (colour);
        g.fillEllipse (getLocalBounds().toFloat().reduced (3.3f));
        g.drawLine (0.0f, 0.0f, (float) getWidth(), (float) getHeight() * 0.7f, 2.5f);
    }

    juce::Colour colour { juce::Colours::red.withAlpha (0.6f) };
    int paints = 0;
};

/** The container: a fill a test may set, none at first. */
struct Backdrop : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (fill); }

    juce::Colour fill;
};

/** A container of two shapes views in the box's component, the container's cache either JUCE's own
    or the box's picture. */
struct Tree
{
    explicit Tree (bool boxPicture)
    {
        if (boxPicture)
            root.setCachedComponentImage (picture = new BoxPicture (root));
        else
            root.setBufferedToImage (true);
        top.setBounds (0, 0, 60, 40);
        top.addAndMakeVisible (root);
        for (auto* view : { &left, &right })
            root.addAndMakeVisible (view);
        root.setBounds (top.getLocalBounds());
        left.setBounds (0, 0, 30, 40);
        right.setBounds (30, 5, 30, 30);
    }

    /** The old render: the tree drawn over a cleared picture of the box's own. */
    juce::Image renderedAsBefore()
    {
        juce::Image image (juce::Image::ARGB, top.getWidth(), top.getHeight(), true);
        juce::Graphics g (image);
        top.paintEntireComponent (g, true);
        return image;
    }

    juce::Component top;
    Backdrop root;
    Shapes left, right;
    BoxPicture* picture = nullptr;
};

} // namespace

TEST (BoxPicture, GivesTheBytesOfTheCacheDrawnOverAClearedPicture)
{
    Tree box (true), before (false);
    const auto first = box.picture->render().createCopy();
    ASSERT_TRUE (testkit::sameBytes (first, before.renderedAsBefore()));

    // A change shows where it was invalidated, and only there, in both.
    for (auto* tree : { &box, &before })
    {
        tree->left.colour = tree->right.colour = juce::Colours::blue.withAlpha (0.3f);
        tree->right.repaint (4, 4, 10, 10);
    }
    const auto picture = box.picture->render();
    EXPECT_TRUE (testkit::sameBytes (picture, before.renderedAsBefore()));
    EXPECT_NE (picture.getPixelAt (40, 15), first.getPixelAt (40, 15));
    EXPECT_EQ (picture.getPixelAt (15, 20), first.getPixelAt (15, 20));
}

TEST (BoxPicture, PaintsNothingWhenNothingWasInvalidated)
{
    Tree box (true);
    const auto first = box.picture->render();
    ASSERT_EQ (box.left.paints, 1);
    const auto second = box.picture->render();
    EXPECT_EQ (box.left.paints + box.right.paints, 2);
    // The same pixels, not a copy: the box's surface wraps them.
    EXPECT_EQ (first.getPixelData(), second.getPixelData());

    box.left.repaint();
    box.picture->render();
    EXPECT_EQ (box.left.paints, 2);
    EXPECT_EQ (box.right.paints, 1);
}

TEST (BoxPicture, TakesTheOwnersNewSize)
{
    Tree box (true);
    box.picture->render();
    box.root.setSize (80, 30);
    const auto picture = box.picture->render();
    EXPECT_EQ (picture.getBounds(), juce::Rectangle<int> (0, 0, 80, 30));
    EXPECT_EQ (picture.getFormat(), juce::Image::ARGB);
    EXPECT_FALSE (picture.getPixelAt (15, 20).isTransparent());
    EXPECT_TRUE (picture.getPixelAt (70, 20).isTransparent()); // where no child lies
}

TEST (BoxPicture, AnOpaqueOwnerPaintsOverItsStalePixelsWithoutAClear)
{
    auto makeOpaque = [] (Tree& tree, juce::Colour fill, juce::Colour shapes)
    {
        tree.root.fill = fill;
        tree.root.setOpaque (true);
        tree.left.colour = tree.right.colour = shapes;
    };
    Tree box (true);
    makeOpaque (box, juce::Colours::yellow, juce::Colours::red.withAlpha (0.6f));
    box.picture->render();

    // Painted again over every stale pixel: the bytes of a picture that starts cleared.
    makeOpaque (box, juce::Colours::darkgreen, juce::Colours::blue.withAlpha (0.3f));
    box.root.repaint();
    Tree after (false);
    makeOpaque (after, juce::Colours::darkgreen, juce::Colours::blue.withAlpha (0.3f));
    EXPECT_TRUE (testkit::sameBytes (box.picture->render(), after.renderedAsBefore()));
}
