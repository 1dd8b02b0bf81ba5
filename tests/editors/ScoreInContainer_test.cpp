// A score view made by the editor container from the stand-in's record, laid out and painted with the
// container's domain, and driven through the container's own tool.
#include "ScoreFixture.h"

#include "container/EditorContainer.h"

using namespace scoretest;

TEST (ScoreInContainer, TheContainerMakesAndShowsAScoreView)
{
    // The score outlives the container and its view.
    ScoreFixture data;
    data.makeScore (false, { 100, 60, 400, 600, 72, 200 });
    ReportListener listener;
    EditorContainer container (&listener);
    container.setSize (500, 300);

    auto* record = realRecord (data.score);
    auto* view = container.createEditor (data.score, nullptr, &record->header);
    auto* score = dynamic_cast<ScoreEditor*> (view);
    ASSERT_NE (score, nullptr);
    EXPECT_EQ (score->getTypeName(), "score");
    container.createMultiEditor ({ view });

    // The domain takes the score's length: the two notes lie across the whole view.
    EXPECT_EQ (score->getContentLength(), 800.0);
    const auto image = testkit::paintToImage (container, juce::Colours::white);
    const auto area = container.getLocalArea (score, score->getLocalBounds());
    const int row = ScorePitchScale::pitchRow (ScorePitchScale::pianoroll, 60, 127);
    int dark = 0;
    for (int x = area.getX(); x < area.getRight(); ++x)
        dark += image.getPixelAt (x, area.getY() + row + 1).getPerceivedBrightness() < 0.35f ? 1 : 0;
    EXPECT_GT (dark, area.getWidth() / 3) << "the first note spans half the domain";

    // An edit reaches the container's listener with the view's index.
    score->setSelection ({ 1 }, false);
    ASSERT_TRUE (score->keyPressed (juce::KeyPress (juce::KeyPress::upKey, juce::ModifierKeys (8), 0)));
    EXPECT_EQ (listener.reports, juce::StringArray ("set pitch 1 73"));
}
