// Pictures of a markers view at chosen pixels: the two shapes from both storages in both orientations
// (lines, duration and offset bands, dashed offset ends, texts and their boxes), and the feedback drawn
// over them (selection band, paste cursor, move and stretch outlines, coordinate texts, highlight).
// Black markers on white, 100 pixels a time unit.
#include "MarkersTestFixture.h"

using namespace markerstest;

namespace
{
bool isWhite (juce::Colour c)
{
    return testkit::coloursClose (c, juce::Colours::white, 6);
}

bool isDark (juce::Colour c)
{
    return c.getPerceivedBrightness() < 0.4f;
}

// Black at this alpha over white.
juce::Colour grey (float alpha)
{
    return juce::Colours::white.overlaidWith (juce::Colours::black.withAlpha (alpha));
}

class MarkersDrawing : public MarkersTest
{
protected:
    int darkPixels (const juce::Image& image, juce::Rectangle<int> area)
    {
        return testkit::countPixelsDifferentFrom (image, area, juce::Colours::white, 100);
    }

    // Paints the view as it is now; the picture of the markers is rebuilt first.
    juce::Image fresh()
    {
        editor->markBackgroundDirty();
        return picture();
    }
};

INSTANTIATE_TEST_SUITE_P (Storage, MarkersDrawing, ::testing::Bool(), storageName);

TEST_P (MarkersDrawing, SlightMarkersAreLinesWithTranslucentBands)
{
    add ({ Marker { 2.0 }, Marker { 5.0, 1.0 }, Marker { 8.0, 0.0, -0.5 } });
    auto& view = makeEditor();
    auto image = fresh();
    EXPECT_TRUE (isDark (image.getPixelAt (200, 0)));
    EXPECT_TRUE (isDark (image.getPixelAt (200, 99)));
    EXPECT_TRUE (isWhite (image.getPixelAt (199, 50)));
    EXPECT_TRUE (isWhite (image.getPixelAt (201, 50)));
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (550, 50), grey (0.2f)));
    EXPECT_TRUE (isWhite (image.getPixelAt (601, 50)));
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (770, 50), grey (0.1f)));
    // The offset's end is dashed, two pixels on, two off.
    EXPECT_TRUE (isDark (image.getPixelAt (750, 0)));
    EXPECT_TRUE (isDark (image.getPixelAt (750, 1)));
    EXPECT_FALSE (isDark (image.getPixelAt (750, 2)));
    EXPECT_TRUE (isDark (image.getPixelAt (750, 4)));

    view.setSelection ({ 0, 1, 2 }, false);
    image = fresh();
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (199, 50), grey (0.4f)));
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (201, 50), grey (0.4f)));
    EXPECT_TRUE (isWhite (image.getPixelAt (202, 50)));
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (550, 50), grey (0.4f)));
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (770, 50), grey (0.3f)));
}

TEST_P (MarkersDrawing, SolidMarkersAreOutlinedBandsInsetFromTheEdges)
{
    add ({ Marker { 2.0 }, Marker { 5.0, 1.0, -0.5 }, Marker { 8.0, 0.0, 0.5 } });
    auto& view = makeEditor();
    view.setShape ("solid");
    const auto image = fresh();
    // A bare marker: a band one pixel wide with its outline.
    EXPECT_FALSE (isWhite (image.getPixelAt (200, 50)));
    EXPECT_TRUE (isWhite (image.getPixelAt (200, 2)));
    EXPECT_TRUE (isWhite (image.getPixelAt (205, 50)));
    // From the offset's end to the duration's end, with a line at the marker's own time.
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (470, 50), grey (0.2f)));
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (570, 50), grey (0.2f)));
    EXPECT_TRUE (isDark (image.getPixelAt (500, 50)));
    EXPECT_TRUE (isWhite (image.getPixelAt (470, 1)));
    EXPECT_FALSE (isWhite (image.getPixelAt (450, 50)));
    EXPECT_FALSE (isWhite (image.getPixelAt (599, 50)));
    // A later offset: a dashed line at its end.
    EXPECT_TRUE (isDark (image.getPixelAt (850, 4)));
    EXPECT_FALSE (isDark (image.getPixelAt (850, 6)));
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (825, 50), grey (0.2f)));
}

TEST_P (MarkersDrawing, TextsStackBesideTheMarker)
{
    add ({ Marker { 2.0, 0.0, 0.0, -1.0, 2.5, "intro" }, Marker { 6.0, 0.0, 0.0, 1.0, -1.0, "" } });
    auto& view = makeEditor();
    const auto image = fresh();
    const int fh = (int) view.markersFont.getHeight();
    EXPECT_GT (darkPixels (image, { 203, 1, 30, fh }), 0);      // the label
    EXPECT_GT (darkPixels (image, { 203, 1 + fh, 30, fh }), 0); // cue2, as the cue is -1
    EXPECT_EQ (darkPixels (image, { 203, 1 + 2 * fh, 30, 30 }), 0);
    // An empty label takes a row from rows, none from a list (slight, thickness 1, horizontal).
    const int cueRow = rows() ? 1 + fh : 1;
    EXPECT_GT (darkPixels (image, { 603, cueRow, 30, fh }), 0);
    EXPECT_EQ (darkPixels (image, { 603, rows() ? 1 : 1 + fh, 30, fh }), 0);
}

TEST_P (MarkersDrawing, ALaterLabelCoversTheEarlierOneItOverlaps)
{
    add ({ Marker { 2.0, 0.0, 0.0, -1.0, -1.0, "mmmmmmmmmmmmmmmmmm" }, Marker { 2.5, 0.0, 0.0, -1.0, -1.0, "i" } });
    auto& view = makeEditor();
    const auto image = fresh();
    const int fh = (int) view.markersFont.getHeight();
    const int first = view.getMarkerTextWidth ("mmmmmmmmmmmmmmmmmm");
    const int second = view.getMarkerTextWidth ("i");
    ASSERT_GT (202 + first, 260);
    EXPECT_GT (darkPixels (image, { 203, 1, 45, fh }), 0);
    // The box of the second label and the rest of the row up to the first label's end are cleared.
    EXPECT_EQ (darkPixels (image, { 250 + 5 + second, 1, 202 + first - (255 + second), fh }), 0);
    EXPECT_GT (darkPixels (image, { 250 + 2, 1, second + 1, fh }), 0);
}

TEST_P (MarkersDrawing, ThickLinesMarksAndTexts)
{
    add ({ Marker { 2.0, 0.0, 0.0, -1.0, -1.0, "x" } });
    auto& view = makeEditor();
    view.setLineThickness (3);
    view.setSelection ({ 0 }, false);
    const auto image = fresh();
    for (int x : { 199, 200, 201 })
        EXPECT_TRUE (isDark (image.getPixelAt (x, 50))) << x;
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (197, 50), grey (0.4f)));
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (202, 50), grey (0.4f)));
    EXPECT_TRUE (isWhite (image.getPixelAt (196, 50)));
    EXPECT_TRUE (isWhite (image.getPixelAt (203, 50)));
    // The text starts at x + 3, its selected box one pixel before, there over the selection mark.
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (202, 5), grey (0.64f)));
    EXPECT_GT (darkPixels (image, { 203, 1, 12, 10 }), 0);
}

TEST_P (MarkersDrawing, VerticalViewsTurnEverything)
{
    add ({ Marker { 2.0, 0.0, 0.0, -1.0, 2.5, "v" }, Marker { 5.0, 1.0 } });
    container.vertical = true;
    auto& view = makeEditor (100, 1000);
    view.setSelection ({ 1 }, false);
    const auto image = fresh();
    const int fh = (int) view.markersFont.getHeight();
    EXPECT_TRUE (isDark (image.getPixelAt (0, 200)));
    EXPECT_TRUE (isDark (image.getPixelAt (99, 200)));
    EXPECT_TRUE (isWhite (image.getPixelAt (50, 199)));
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (50, 550), grey (0.4f)));
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (50, 499), grey (0.4f))); // the selection mark
    // Texts read downwards in columns from the right edge: the label, then cue2.
    EXPECT_GT (darkPixels (image, { 100 - fh - 1, 203, fh, 20 }), 0);
    EXPECT_GT (darkPixels (image, { 100 - 2 * fh - 1, 203, fh, 20 }), 0);
    EXPECT_EQ (darkPixels (image, { 0, 203, 100 - 2 * fh - 1, 20 }), 0);
}

TEST_P (MarkersDrawing, StackedViewsLetTheViewsBelowShowThrough)
{
    add ({ 2.0 });
    container.layout = VopaTypes::layout_superposed;
    auto& view = makeEditor();
    fresh();
    EXPECT_EQ (view.getBackgroundImage().getPixelAt (500, 50).getAlpha(), 0);
    EXPECT_EQ (view.getBackgroundImage().getPixelAt (200, 50).getAlpha(), 255);

    container.layout = VopaTypes::layout_juxtaposed;
    fresh();
    EXPECT_EQ (view.getBackgroundImage().getPixelAt (500, 50).getAlpha(), 255);
}

TEST_P (MarkersDrawing, MarkersOfAnotherBufferNeverShowAsSelected)
{
    add ({ 2.0 });
    auto& view = makeEditor();
    view.setSelection ({ 0 }, false);
    qor_object* other = newSequence();
    int index = 0;
    standIn().addMarker (other, nullptr, "", &index, 0, 1, 2, 3, 4, 2.0, 0, 0, -1, -1);
    if (! rows())
        view.selectedEvents.add (record.getFirstMarker (other, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));

    juce::Image image (juce::Image::RGB, 1000, 100, true);
    image.clear (image.getBounds(), juce::Colours::white);
    {
        juce::Graphics g (image);
        view.paintEditorForeground (g, other);
    }
    EXPECT_TRUE (isDark (image.getPixelAt (200, 50)));
    EXPECT_TRUE (isWhite (image.getPixelAt (199, 50)));
    view.selectedEvents.clear();
    qor_object_release (other);
}

TEST_P (MarkersDrawing, TheSelectionBandAndThePasteCursor)
{
    add ({ 8.0 });
    auto& view = makeEditor();
    view.setSelectionBounds (2.0, 1.0);
    auto image = fresh();
    EXPECT_FALSE (isWhite (image.getPixelAt (250, 50)));
    EXPECT_FALSE (isDark (image.getPixelAt (250, 50)));
    EXPECT_TRUE (isWhite (image.getPixelAt (199, 50)));
    EXPECT_TRUE (isWhite (image.getPixelAt (300, 50)));

    view.editorDeselectAll();
    view.setSelectionBounds (4.0, 0.0);
    image = fresh();
    EXPECT_FALSE (isWhite (image.getPixelAt (400, 50)));
    EXPECT_TRUE (isWhite (image.getPixelAt (401, 50)));
    view.hidePasteCursor();
    EXPECT_TRUE (isWhite (fresh().getPixelAt (400, 50)));
}

TEST_P (MarkersDrawing, MovedMarkersShowWhereTheDragPutsThem)
{
    add ({ Marker { 1.5 }, Marker { 5.0 } });
    auto& view = makeEditor();
    picture();
    view.startDragging (150, 50, 0, 0, false, false);
    view.dragSelection (150, 50, 20, 0, false, false);
    EXPECT_EQ (view.getDraggingCoordinatesString(), "1.7");
    auto image = picture();
    EXPECT_TRUE (isDark (image.getPixelAt (150, 50))); // the picture is not redrawn during the drag
    EXPECT_FALSE (isWhite (image.getPixelAt (170, 50)));
    EXPECT_TRUE (isWhite (image.getPixelAt (173, 50)));
    EXPECT_GT (darkPixels (image, { 2, 2, 30, 10 }), 0); // the landing time

    view.setShape ("solid");
    view.dragSelection (150, 50, 0, 0, false, false);
    image = picture();
    EXPECT_TRUE (isWhite (image.getPixelAt (170, 50)));
    view.dragSelection (150, 50, 300, 0, false, false);
    image = picture();
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (450, 50), grey (0.4f)));
    EXPECT_TRUE (isWhite (image.getPixelAt (450, 2)));
    view.endMovingSelection();
    EXPECT_EQ (times(), (std::vector<double> { 4.5, 5.0 }));
}

TEST_P (MarkersDrawing, StretchFeedbackFollowsThePointer)
{
    add ({ Marker { 5.0, 1.0, 0.5 } });
    auto& view = makeEditor();
    picture();
    view.commandAltInteraction (500, 50, false);
    view.dragSelection (500, 50, -150, 0, false, true); // past the marker's start: nothing
    auto image = picture();
    EXPECT_TRUE (testkit::coloursClose (image.getPixelAt (570, 50), grey (0.2f))); // the picture as it was
    view.dragSelection (500, 50, 50, 0, false, true);
    image = picture();
    EXPECT_FALSE (testkit::coloursClose (image.getPixelAt (620, 50), juce::Colours::white));
    EXPECT_TRUE (isWhite (image.getPixelAt (651, 50)));
    view.endMovingSelection();
    EXPECT_DOUBLE_EQ (marker (0).duration, 1.5);

    // An offset dragged past the marker turns to its other side.
    view.editorDeselectAll();
    picture();
    view.commandAltInteraction (500, 50, true);
    view.dragSelection (500, 50, -100, 0, true, true);
    image = picture();
    EXPECT_FALSE (isWhite (image.getPixelAt (470, 50)));
    EXPECT_TRUE (isWhite (image.getPixelAt (440, 50)));
    view.endMovingSelection();
    EXPECT_DOUBLE_EQ (marker (0).offset, -0.5);
}

TEST_P (MarkersDrawing, VerticalViewsWriteNoCoordinateText)
{
    add ({ 5.0 });
    container.vertical = true;
    auto& view = makeEditor (100, 1000);
    picture();
    view.startDragging (50, 500, 0, 0, false, false);
    view.dragSelection (50, 500, 0, 20, false, false);
    const auto image = picture();
    EXPECT_EQ (darkPixels (image, { 0, 0, 100, 14 }), 0);
    EXPECT_FALSE (isWhite (image.getPixelAt (50, 520))); // the outline moved down
}

TEST_P (MarkersDrawing, HighlightIsDrawnAtAnyScaleFromTheClipCorner)
{
    add ({ Marker { 2.0 }, Marker { 6.0, 1.0 } });
    auto& view = makeEditor();
    view.setHighlightedIndexes ({ 0, 1 }, 0);
    view.setSelection ({ 0, 1 }, false); // a list highlights its selected events
    juce::Image image (juce::Image::ARGB, 700, 200, true);
    {
        juce::Graphics g (image);
        g.reduceClipRegion (100, 20, 500, 50);
        view.drawHighlight (g, 0.5f);
    }
    EXPECT_GT (image.getPixelAt (199, 40).getAlpha(), 150); // 100 + 200 x 0.5, one before
    EXPECT_EQ (image.getPixelAt (202, 40).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (199, 75).getAlpha(), 0); // half the view's height from y 20
    EXPECT_GT (image.getPixelAt (420, 40).getAlpha(), 150); // the duration, 50 pixels at this scale
    EXPECT_EQ (image.getPixelAt (452, 40).getAlpha(), 0);
}

TEST_P (MarkersDrawing, TheValueRulerStripIsPlainWithAShadowEdge)
{
    add ({ 2.0 });
    container.rangeRulerVisible = true;
    auto& view = makeEditor();
    fresh();
    ASSERT_TRUE (view.getRangeRulerImage().isValid());
    EXPECT_EQ (view.getRangeRulerImage().getWidth(), 30);
    EXPECT_TRUE (testkit::coloursClose (view.getRangeRulerImage().getPixelAt (29, 50), juce::Colours::white.darker (0.2f)));
    EXPECT_TRUE (isWhite (view.getRangeRulerImage().getPixelAt (28, 50)));
}
} // namespace
