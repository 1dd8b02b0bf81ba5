// The painting scaffold: when the background picture is re-rendered or stretched, how the other
// buffers are painted under the record's lock, the opacity picture, the range-ruler strip, the region
// band, the grid and the placeholder bar, checked at chosen pixels; and a whole view with its
// overlays painted headless.
#include "TestEditor.h"
#include "framework/WholePixelRenderer.h"
#include "kit/TestKit.h"

#include <gtest/gtest.h>

using testkit::FakeDataObject;
using testkit::RecordingContainer;

namespace
{
struct Painting : ::testing::Test
{
    Painting()
    {
        container.opacity = 0.0f;
        container.domainMin = 0.0;
        container.domainMax = 1000.0;
        data.values = { 0.0 };
    }

    juce::Image paint (TestEditor& editor) { return testkit::paintToImage (editor, juce::Colours::white); }

    FakeDataObject data { "data" };
    RecordingContainer container;
};

bool isGrey (juce::Colour c)
{
    return c.getRed() == c.getGreen() && c.getGreen() == c.getBlue() && c.getRed() < 250;
}

// Text and data are dark; the grid lines over a white view are light grey.
int countDark (const juce::Image& image, juce::Rectangle<int> area)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getPerceivedBrightness() < 0.6f)
                ++n;
    return n;
}
} // namespace

TEST_F (Painting, RendersUnderTheObjectsLockAndOnlyWhenDirty)
{
    TestEditor editor (data, container);
    editor.setSize (100, 50);
    editor.updateBackgroundOffscreens();
    ASSERT_EQ (editor.painted.size(), 1u);
    EXPECT_EQ (editor.painted[0].object, &data);
    EXPECT_TRUE (editor.painted[0].lockHeld);
    EXPECT_EQ (data.getLock().depth(), 0); // balanced
    EXPECT_FALSE (editor.isBackgroundDirty());

    paint (editor); // clean: only the pictures are drawn
    EXPECT_EQ (editor.painted.size(), 1u);
}

TEST_F (Painting, AnInvisibleViewKeepsItsPicture)
{
    TestEditor editor (data, container);
    editor.setSize (100, 50);
    editor.updateBackgroundOffscreens();
    const auto before = editor.getBackgroundImage();
    editor.setShown (false);
    editor.markBackgroundDirty();
    editor.updateBackgroundOffscreens();
    EXPECT_EQ (editor.painted.size(), 1u);
    EXPECT_TRUE (editor.getBackgroundImage() == before);
    EXPECT_TRUE (editor.isBackgroundDirty());
}

TEST_F (Painting, SmallShrinksRenderIntoTheOldPictureSmallGrowthsIntoANewOneLargeResizesStretchItFirst)
{
    TestEditor editor (data, container);
    editor.setSize (100, 50);
    editor.updateBackgroundOffscreens();
    const auto first = editor.getBackgroundImage();

    editor.setSize (99, 50);
    editor.updateBackgroundOffscreens();
    EXPECT_TRUE (editor.getBackgroundImage() == first); // same image, a column wider than the view
    EXPECT_EQ (editor.getBackgroundImage().getWidth(), 100);
    EXPECT_EQ (editor.painted.size(), 2u);

    // A picture narrower than the view would cut its last column off.
    editor.setSize (101, 50);
    editor.updateBackgroundOffscreens();
    EXPECT_EQ (editor.getBackgroundImage().getWidth(), 101);
    EXPECT_EQ (editor.painted.size(), 3u);

    editor.setSize (150, 50);
    editor.updateBackgroundOffscreens();
    EXPECT_EQ (editor.getBackgroundImage().getWidth(), 150);
    EXPECT_EQ (editor.painted.size(), 3u); // the old picture stretched, not rendered
    EXPECT_TRUE (editor.isBackgroundDirty());
    // The stretched picture shows the background the old one had.
    EXPECT_EQ (editor.getBackgroundImage().getPixelAt (140, 25), juce::Colours::white);

    editor.updateBackgroundOffscreens();
    EXPECT_EQ (editor.painted.size(), 4u);
    EXPECT_FALSE (editor.isBackgroundDirty());
}

TEST_F (Painting, OnceTheSizeSettledAPictureAtAnOldSizeIsRenderedNotStretched)
{
    TestEditor editor (data, container);
    editor.setSize (100, 50);
    editor.updateBackgroundOffscreens();

    // Settled at the picture's size (or within its 2 spare pixels): nothing to mark.
    editor.setSize (99, 50);
    editor.markSizeSettled();
    editor.setSize (150, 50);
    editor.updateBackgroundOffscreens();
    EXPECT_EQ (editor.painted.size(), 1u); // stretched

    // Settled before any paint at the new size: the picture is drawn anew at once.
    editor.setSize (200, 50);
    editor.markSizeSettled();
    editor.updateBackgroundOffscreens();
    EXPECT_EQ (editor.painted.size(), 2u);
    EXPECT_EQ (editor.getBackgroundImage().getWidth(), 200);
    EXPECT_FALSE (editor.isBackgroundDirty());

    // Drawn anew, the mark is spent: the next jump stretches again.
    editor.setSize (250, 50);
    editor.updateBackgroundOffscreens();
    EXPECT_EQ (editor.painted.size(), 2u);
}

TEST_F (Painting, ASuperposedViewPaintedIntoTheBoxKeepsOnlyTheTilesItsDrawingTouched)
{
    // A family painting its pictures as the box paints it.
    struct BoxView : TestEditor
    {
        using TestEditor::TestEditor;
        void paint (juce::Graphics& g) override { paintPictures (g); }
        bool keepsWholePicture() const { return pictures.backgroundImage.isValid(); }
    };
    container.background = juce::Colours::transparentBlack;
    container.domainMax = 2.0;
    data.values = { 0.2, 0.9, 0.4 };
    for (auto layout : { VopaTypes::layout_superposed, VopaTypes::layout_juxtaposed })
    {
        container.layout = layout;
        BoxView view (data, container);
        view.setSize (300, 200);
        juce::Image box (juce::Image::ARGB, 300, 200, true);
        {
            WholePixelRenderer context (box);
            juce::Graphics g (context);
            g.fillAll (juce::Colours::white);
            view.paintEntireComponent (g, false);
        }
        EXPECT_EQ (view.keepsWholePicture(), layout != VopaTypes::layout_superposed);
        EXPECT_EQ (view.getBackgroundImage().getBounds(), view.getLocalBounds());
        // The same bytes as the whole picture blended by JUCE.
        view.markBackgroundDirty();
        EXPECT_TRUE (testkit::sameBytes (box, paint (view)));
    }
}

TEST_F (Painting, AChangedLayoutRendersAtOnceEvenWhileTheSizeJumps)
{
    container.rangeRulerVisible = true;
    TestEditor editor (data, container);
    editor.setSize (100, 50);
    editor.updateBackgroundOffscreens();
    const int stripsBefore = editor.infoBackgroundPaints;

    editor.setMixedLayoutGroup ("juxtaposed");
    editor.setSize (150, 50);
    editor.updateBackgroundOffscreens();
    EXPECT_EQ (editor.painted.size(), 2u);
    EXPECT_FALSE (editor.isBackgroundDirty());
    EXPECT_FALSE (editor.hasLayoutChanged());
    EXPECT_EQ (editor.infoBackgroundPaints, stripsBefore + 1); // the strip follows every update

    editor.setSize (200, 50); // a jump with the layout unchanged stretches, and still redraws the strip
    editor.updateBackgroundOffscreens();
    EXPECT_EQ (editor.painted.size(), 2u);
    EXPECT_EQ (editor.infoBackgroundPaints, stripsBefore + 2);
}

TEST_F (Painting, AZeroSizedViewAllocatesNoPicture)
{
    TestEditor editor (data, container);
    editor.updateBackgroundOffscreens();
    editor.updateOpacityOffscreen();
    EXPECT_FALSE (editor.getBackgroundImage().isValid());
    EXPECT_TRUE (editor.getOpacityArea().isEmpty());
    EXPECT_TRUE (editor.painted.empty());
}

TEST_F (Painting, AllBuffersArePaintedBehindTheObjectEachUnderItsLock)
{
    data.values = { 0.5 };
    data.addBuffer ({ -0.5 });
    data.addSelfAsBuffer();
    data.addBuffer ({ 0.0 });
    TestEditor editor (data, container);
    editor.setSize (100, 50);
    editor.setAllBuffersVisible (true);
    editor.updateBackgroundOffscreens();

    ASSERT_EQ (editor.painted.size(), 3u);
    EXPECT_EQ (editor.painted[0].object, data.getBuffer (0));
    EXPECT_EQ (editor.painted[1].object, data.getBuffer (2));
    EXPECT_EQ (editor.painted[2].object, &data); // once, last
    for (const auto& p : editor.painted)
        EXPECT_TRUE (p.lockHeld);
    EXPECT_EQ (editor.painted[2].foreground, juce::Colours::black); // its own colour again
    EXPECT_EQ (editor.getForegroundColour(), juce::Colours::black);
    EXPECT_EQ (data.getLock().depth(), 0);

    // The buffers' squares and the object's square all reach the picture, at domain 0.
    const auto& picture = editor.getBackgroundImage();
    EXPECT_EQ (picture.getPixelAt (0, editor.editorGetY (-0.5)), juce::Colours::blue);
    EXPECT_EQ (picture.getPixelAt (0, editor.editorGetY (0.0)), juce::Colours::blue);
    EXPECT_EQ (picture.getPixelAt (0, editor.editorGetY (0.5)), juce::Colours::black);
}

TEST_F (Painting, OpacityPictureDimsTheBackgroundToTheContainersOpacity)
{
    container.opacity = 0.5f;
    container.background = juce::Colours::red;
    TestEditor editor (data, container);
    editor.setSize (20, 20);
    editor.updateOpacityOffscreen();
    EXPECT_FALSE (editor.isOpacityDirty());
    EXPECT_EQ (editor.getOpacityArea(), juce::Rectangle<int> (20, 20));
    auto drawn = [&editor]
    {
        juce::Image picture (juce::Image::ARGB, 20, 20, true);
        juce::Graphics g (picture);
        editor.drawOpacityPicture (g);
        return picture;
    };
    EXPECT_NEAR (drawn().getPixelAt (10, 10).getAlpha(), 128, 1);

    // A background already more transparent than the opacity keeps its own alpha.
    editor.backgroundColour = juce::Colours::red.withAlpha (0.2f);
    editor.updateOpacityOffscreen();
    EXPECT_NEAR (drawn().getPixelAt (10, 10).getAlpha(), 51, 1);
}

TEST_F (Painting, OpacityPictureFilledGivesTheBytesOfThePictureDrawn)
{
    struct Case
    {
        juce::Colour background;
        float opacity;
    };
    const Case cases[] = {
        { juce::Colours::red, 1.0f },   { juce::Colours::red, 0.5f },
        { juce::Colours::red, 0.0f },   { juce::Colour (0x80336699), 0.7f },
        { juce::Colour (0x80336699), 0.2f },
    };
    for (const auto& c : cases)
    {
        container.opacity = c.opacity;
        container.background = c.background;
        TestEditor editor (data, container);
        editor.setSize (40, 30);
        editor.updateOpacityOffscreen();
        // The picture as a view would keep it: its area cleared, then painted with the background.
        juce::Image picture (juce::Image::ARGB, 40, 30, true);
        {
            juce::Graphics g (picture);
            editor.paintOpacityBackground (g);
        }
        // Over pixels of every alpha, and through a clip that cuts the picture.
        auto under = [] (juce::Graphics& g)
        {
            g.setGradientFill (juce::ColourGradient (juce::Colour (0x00ff0000), 0, 0, juce::Colour (0xff00ff80), 40, 30, false));
            g.fillAll();
            g.reduceClipRegion (3, 2, 30, 50);
        };
        juce::Image drawn (juce::Image::ARGB, 50, 40, true), filled (juce::Image::ARGB, 50, 40, true);
        {
            juce::Graphics g (drawn);
            under (g);
            g.drawImageAt (picture, 0, 0);
        }
        {
            juce::Graphics g (filled);
            under (g);
            editor.drawOpacityPicture (g);
        }
        EXPECT_TRUE (testkit::sameBytes (filled, drawn)) << "opacity " << c.opacity << " over " << c.background.toString();
    }
}

TEST_F (Painting, RangeRulerStripIsClearedToTheBackgroundThenDrawn)
{
    container.rangeRulerVisible = true;
    container.rangeRulerSize = 30;
    container.background = juce::Colours::green;
    TestEditor editor (data, container);
    editor.setSize (100, 50);
    editor.createAndDrawRangeRulerBackground();
    EXPECT_EQ (editor.getRangeRulerImage().getWidth(), 30);
    EXPECT_EQ (editor.getRangeRulerImage().getHeight(), 50);
    EXPECT_EQ (editor.getRangeRulerImage().getPixelAt (0, 0), juce::Colours::red); // drawInfoBackground
    EXPECT_EQ (editor.getRangeRulerImage().getPixelAt (20, 20), juce::Colours::green);

    container.vertical = true;
    container.rangeRulerSize = 0;
    editor.createAndDrawRangeRulerBackground();
    EXPECT_EQ (editor.getRangeRulerImage().getWidth(), 100);
    EXPECT_EQ (editor.getRangeRulerImage().getHeight(), 1); // a zero side becomes 1

    container.rangeRulerVisible = false;
    const int drawn = editor.infoBackgroundPaints;
    editor.createAndDrawRangeRulerBackground();
    EXPECT_EQ (editor.infoBackgroundPaints, drawn);
}

TEST_F (Painting, RegionBandCoversTheRegionAtOpacity03)
{
    container.regionVisible = true;
    container.regionColour = juce::Colours::red;
    container.regionStart = 250.0;
    container.regionEnd = 500.0;
    TestEditor editor (data, container);
    editor.setSize (200, 50);
    const auto image = paint (editor);

    const auto band = image.getPixelAt (75, 25);
    EXPECT_TRUE (testkit::coloursClose (band, juce::Colours::white.interpolatedWith (juce::Colours::red, 0.3f), 3));
    EXPECT_EQ (image.getPixelAt (49, 25), juce::Colours::white);
    EXPECT_EQ (image.getPixelAt (100, 25), juce::Colours::white);
    EXPECT_FALSE (testkit::coloursClose (image.getPixelAt (50, 25), juce::Colours::white, 3));
}

TEST_F (Painting, ACollapsedRegionIsOnePixelWide)
{
    container.regionVisible = true;
    container.regionColour = juce::Colours::red;
    container.regionStart = 500.0;
    container.regionEnd = 501.0; // the same pixel
    TestEditor editor (data, container);
    editor.setSize (200, 50);
    auto image = paint (editor);
    EXPECT_FALSE (testkit::coloursClose (image.getPixelAt (100, 25), juce::Colours::white, 3));
    EXPECT_EQ (image.getPixelAt (99, 25), juce::Colours::white);
    EXPECT_EQ (image.getPixelAt (101, 25), juce::Colours::white);

    // Vertical: the band runs across, along the domain downwards.
    container.vertical = true;
    container.regionEnd = 750.0;
    editor.setSize (50, 200);
    image = paint (editor);
    EXPECT_FALSE (testkit::coloursClose (image.getPixelAt (25, 120), juce::Colours::white, 3));
    EXPECT_EQ (image.getPixelAt (25, 160), juce::Colours::white);
}

TEST_F (Painting, GridLinesFallOnMultiplesOfTheRulerStep)
{
    container.domainRulerGridVisible = true;
    container.layout = VopaTypes::layout_juxtaposed;
    TestEditor editor (data, container);
    editor.setSize (400, 50);
    const auto image = paint (editor);

    // Domain 0..1000 ms over 400 pixels: the step is 100 ms, 40 pixels, maybe doubled for the labels.
    juce::Array<int> columns;
    for (int x = 0; x < 400; ++x)
        if (isGrey (image.getPixelAt (x, 10)))
            columns.add (x);
    ASSERT_GE (columns.size(), 4);
    for (auto x : columns)
        EXPECT_EQ (x % 40, 0) << x;
    EXPECT_EQ (image.getPixelAt (20, 10), juce::Colours::white);
}

TEST_F (Painting, GridAlignsItsStartThinsOutCrowdedLinesAndContrastsWithTheInnermostBackground)
{
    struct Case
    {
        const char* name;
        double domainMin, domainMax;
        int width;
        bool darkInnerEditor;
        const char* columns;
    };
    const Case cases[] = {
        // 100 ms steps of 40 pixels; a start of 150 ms aligns to 100 ms, so lines fall at 200, 300, ...
        { "aligned start", 150.0, 1150.0, 400, false, "20 60 100 140 180 220 260 300 340 380" },
        // 100 ms steps of 3 pixels: no label fits in four steps, so every sixth line only.
        { "crowded", 0.0, 1000.0, 30, false, "15" },
        { "inner editor's reference background", 0.0, 1000.0, 400, true, "0 40 80 120 160 200 240 280 320 360" },
    };
    container.domainRulerGridVisible = true;
    container.layout = VopaTypes::layout_juxtaposed;
    data.values.clear();
    for (const auto& c : cases)
    {
        container.domainMin = c.domainMin;
        container.domainMax = c.domainMax;
        TestEditor editor (data, container), inner (data, container);
        if (c.darkInnerEditor)
        {
            inner.useDefaultColours = true;
            inner.defaultBackgroundColour = juce::Colours::black;
            editor.setInnerEditor (&inner);
        }
        editor.setSize (c.width, 50);
        const auto image = paint (editor);

        const auto lineColour = (c.darkInnerEditor ? juce::Colours::black : juce::Colours::white).contrasting (0.2f);
        juce::StringArray columns;
        for (int x = 0; x < c.width; ++x)
            if (image.getPixelAt (x, 10) == lineColour)
                columns.add (juce::String (x));
        EXPECT_EQ (columns.joinIntoString (" ").toStdString(), c.columns) << c.name;
    }
}

TEST_F (Painting, GridIsDrawnOnlyWhereItBelongs)
{
    container.domainRulerGridVisible = true;
    container.layout = VopaTypes::layout_superposed;
    data.values.clear();
    TestEditor editor (data, container);
    editor.setSize (400, 50);
    container.views.add (nullptr); // this view is 1, the foremost is 0
    container.views.add (&editor);
    auto image = paint (editor);
    EXPECT_EQ (testkit::countPixelsDifferentFrom (image, image.getBounds(), juce::Colours::white, 3), 0);

    container.layout = VopaTypes::layout_juxtaposed;
    container.domainMin = -1000.0;
    container.domainMax = 0.0; // ends at 0
    editor.markBackgroundDirty();
    image = paint (editor);
    EXPECT_EQ (testkit::countPixelsDifferentFrom (image, image.getBounds(), juce::Colours::white, 3), 0);
}

TEST_F (Painting, GridEndsWhenTheStepIsBelowTheResolutionOfTheDomain)
{
    // A domain of 4 ms at 2e16 ms: the step is finer than the doubles there can tell apart.
    container.domainRulerGridVisible = true;
    container.domainMin = 2e16;
    container.domainMax = 2e16 + 4.0;
    TestEditor editor (data, container);
    editor.setSize (400, 50);
    juce::Image image (juce::Image::ARGB, 400, 50, true);
    juce::Graphics g (image);
    editor.drawDomainRulerGrid (g); // returns
    SUCCEED();
}

TEST_F (Painting, StackedViewsDrawNoNameAndOnlyTheForemostDrawsItsBounds)
{
    struct Case
    {
        VopaTypes::layout_type layout;
        const char* group;
        bool foremost;
        bool name, bounds;
    };
    const Case cases[] = {
        { VopaTypes::layout_juxtaposed, "superposed", false, true, true },
        { VopaTypes::layout_superposed, "superposed", false, false, false },
        { VopaTypes::layout_superposed, "superposed", true, false, true },
        { VopaTypes::layout_mixed_juxtaposed, "juxtaposed", false, true, true },
        { VopaTypes::layout_mixed_juxtaposed, "superposed", false, false, false },
        { VopaTypes::layout_mixed_superposed, "juxtaposed", true, false, true },
    };
    data.values.clear();
    for (const auto& c : cases)
    {
        container.layout = c.layout;
        for (bool nameOnly : { true, false })
        {
            TestEditor editor (data, container);
            editor.setSize (200, 60);
            editor.setMixedLayoutGroup (c.group);
            editor.setForemost (c.foremost);
            editor.setDrawViewName (nameOnly);
            editor.setDrawViewBounds (! nameOnly);
            const auto image = paint (editor);

            // The name sits at the bottom left, the upper bound at the top left.
            const auto area = nameOnly ? juce::Rectangle<int> (0, 46, 80, 14) : juce::Rectangle<int> (0, 0, 30, 12);
            EXPECT_EQ (countDark (image, area) > 0, nameOnly ? c.name : c.bounds)
                << "layout " << (int) c.layout << ", group " << c.group << ", foremost " << c.foremost
                << (nameOnly ? ", name" : ", bounds");
        }
    }
}

TEST_F (Painting, PlaceholderBarIsBevelledAndNamed)
{
    container.background = juce::Colour (0xff808080);
    container.layout = VopaTypes::layout_juxtaposed;
    TestEditor editor (data, container);
    editor.setSize (120, 30);
    editor.setShown (false);
    editor.setPlaceholder (false);

    auto& bar = *editor.placeholder;
    bar.setSize (120, 12);
    const auto image = testkit::paintToImage (bar);
    const auto face = juce::Colour (0xff808080);
    EXPECT_EQ (image.getPixelAt (0, 0), face);
    EXPECT_EQ (image.getPixelAt (1, 5), face.darker (0.3f));    // outline
    EXPECT_EQ (image.getPixelAt (60, 2), face.brighter (0.3f)); // light bevel
    EXPECT_EQ (image.getPixelAt (60, 9), face.darker (0.3f));   // dark bevel at h - 3
    EXPECT_EQ (image.getPixelAt (117, 5), face.darker (0.3f));  // and at w - 3
    EXPECT_GT (testkit::countPixelsDifferentFrom (image, { 3, 3, 40, 6 }, face, 30), 0); // "bpf"

    // The reference colours win when the view uses them.
    editor.useDefaultColours = true;
    bar.updateColors();
    EXPECT_EQ (bar.faceColour, juce::Colours::white);
    EXPECT_EQ (bar.textColour, juce::Colours::black);
}

TEST_F (Painting, DoubleClickOnThePlaceholderShowsItsViewAgain)
{
    TestEditor a (data, container), b (data, container), c (data, container);
    container.views.addArray ({ &a, &b, &c });
    c.setSize (100, 40);
    c.placeholder->setSize (100, 10);
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const juce::MouseEvent event (source, { 5.0f, 5.0f }, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, c.placeholder.get(),
                                  c.placeholder.get(), juce::Time::getCurrentTime(), { 5.0f, 5.0f },
                                  juce::Time::getCurrentTime(), 2, false);
    c.placeholder->mouseDoubleClick (event);
    ASSERT_EQ (container.setViewVisibleCalls.size(), 1u);
    EXPECT_EQ (container.setViewVisibleCalls[0], std::make_pair (2, 1));
}

TEST_F (Painting, AViewWithItsOverlaysPaintsHeadless)
{
    container.layout = VopaTypes::layout_juxtaposed;
    container.domainRulerGridVisible = true;
    container.regionVisible = true;
    container.regionColour = juce::Colours::orange;
    data.values = { 0.0, 0.5, -0.5 };
    container.domainMax = 3.0;
    container.regionStart = 1.5;
    container.regionEnd = 2.0;
    TestEditor editor (data, container);
    editor.setSize (300, 120);
    editor.setViewName ("bpf:curve");
    editor.setDrawViewName (true);
    editor.setDrawViewBounds (true);
    editor.setDrawViewDomainBounds (true);
    editor.setViewBounds (-1.0, 1.0);

    const auto image = paint (editor);
    ASSERT_TRUE (testkit::writePng (image, "vopaeditor-overlays.png"));

    // Data squares in the foreground colour (beside the grid line at x 100).
    EXPECT_EQ (image.getPixelAt (editor.editorGetX (1.0) + 1, editor.editorGetY (0.5)), juce::Colours::black);
    // Grid lines every 0.2 ms, 20 pixels.
    EXPECT_TRUE (isGrey (image.getPixelAt (40, 70)));
    EXPECT_EQ (image.getPixelAt (50, 70), juce::Colours::white);
    // Text: the name and the lower bound at the bottom left, the upper bound at the top left, the
    // domain's end at the top right.
    EXPECT_GT (countDark (image, { 2, 104, 60, 14 }), 10);
    EXPECT_GT (countDark (image, { 2, 0, 20, 12 }), 5);
    EXPECT_GT (countDark (image, { 250, 0, 50, 10 }), 5);
    // The region band.
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (170, 60),
                                        juce::Colours::white.interpolatedWith (juce::Colours::orange, 0.3f), 3));
}

TEST_F (Painting, DomainBoundsAreDrawnOpaqueOverATranslucentForeground)
{
    container.layout = VopaTypes::layout_juxtaposed;
    container.domainMin = 100.0;
    container.domainMax = 900.0;
    data.values.clear();
    TestEditor editor (data, container);
    editor.setSize (200, 60);
    editor.foregroundColour = juce::Colours::black.withAlpha (0.5f);
    editor.setDrawViewDomainBounds (true);
    const auto image = paint (editor);

    // At half alpha over white no pixel could be darker than mid grey.
    int darkest = 255;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 200; ++x)
            darkest = juce::jmin (darkest, (int) image.getPixelAt (x, y).getRed());
    EXPECT_LT (darkest, 100);
}

TEST_F (Painting, VerticalOverlaysTurnTheirTextsAlongTheEdges)
{
    container.layout = VopaTypes::layout_juxtaposed;
    container.vertical = true;
    container.domainMax = 3.0;
    data.values.clear();
    TestEditor editor (data, container);
    editor.setSize (120, 300);
    editor.setViewName ("bpf:curve");
    editor.setDrawViewName (true);
    editor.setDrawViewBounds (true);
    editor.setDrawViewDomainBounds (true);

    const auto image = paint (editor);
    ASSERT_TRUE (testkit::writePng (image, "vopaeditor-overlays-vertical.png"));
    // Name and lower bound down the left edge, upper bound and domain bounds down the right edge;
    // the middle stays empty.
    EXPECT_GT (countDark (image, { 0, 2, 14, 60 }), 10);
    EXPECT_GT (countDark (image, { 96, 0, 24, 20 }), 3);
    EXPECT_GT (countDark (image, { 96, 270, 24, 30 }), 3);
    EXPECT_EQ (countDark (image, { 30, 30, 60, 240 }), 0);
}

TEST_F (Painting, ExportPaintsTheViewUnderTheObjectsLock)
{
    TestEditor editor (data, container);
    editor.setSize (50, 50);
    juce::Image image (juce::Image::ARGB, 50, 50, true);
    juce::Graphics g (image);
    editor.exportAsPostScript (g);
    ASSERT_EQ (editor.painted.size(), 1u);
    EXPECT_TRUE (editor.painted[0].lockHeld);
    EXPECT_EQ (data.getLock().depth(), 0);
    EXPECT_EQ (editor.backgroundPaints, 1);
}
