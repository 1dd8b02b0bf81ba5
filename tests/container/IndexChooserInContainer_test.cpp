// The index chooser inside the real container: its summary and info buttons open the tables of the
// listener's buffers records over the views, one at a time, and the tables go with the chooser.
#include "ContainerFixture.h"

#include "editors/matrix/MatrixEditor.h"
#include "editors/matrix/MatrixFakes.h"
#include "kit/RecordingChooserListener.h"

using namespace containertest;

namespace
{
// Sets up a container whose chooser answers both buttons from one shared FakeTable, so the two
// tables can be told apart only as editors, not by their data.
class ChooserInContainer : public ContainerFixture
{
protected:
    ChooserInContainer()
    {
        table.cells = { { matrixtest::FakeCell::of (1.0) }, { matrixtest::FakeCell::of (2.0) } };
        table.columns = 1;
        // Only the matrix part of each record is overwritten; whatever the buffers records add to
        // it keeps the zeros of their own {} initialisers.
        static_cast<_vopaGuiInterfaceMatrix&> (summaryRecord) = tableRecord.record;
        static_cast<_vopaGuiInterfaceMatrix&> (infoRecord) = tableRecord.record;
        chooserListener.count = 2;
        chooserListener.summaryObject = chooserListener.infoObject = &table;
        chooserListener.summaryRecord = &summaryRecord;
        chooserListener.infoRecord = &infoRecord;

        container->setSize (300, 200);
        container->setIndexChooserVisible (true);
        container->setIndexChooserListener (&chooserListener);
    }

    // Presses the centre of the button. The summary handler is asked first and the info handler
    // only when that returns false, so a click on the info button also relies on the summary
    // handler refusing it.
    void clickOn (juce::Rectangle<int> button)
    {
        auto& chooser = *container->getIndexChooser();
        if (! chooser.clickOnSummaryButton (button.getCentreX(), button.getCentreY(), true))
            chooser.clickOnInfoButton (button.getCentreX(), button.getCentreY(), true);
    }

    matrixtest::FakeTable table;
    matrixtest::FakeMatrixRecord tableRecord;
    _vopaGuiInterfaceBuffersSummary summaryRecord {};
    _vopaGuiInterfaceBuffersInfo infoRecord {};
    testkit::RecordingChooserListener chooserListener;
};
} // namespace

TEST_F (ChooserInContainer, TheButtonsOpenTheBuffersTablesOverTheViewsOneAtATime)
{
    auto& chooser = *container->getIndexChooser();
    EXPECT_EQ (chooser.getBounds(), juce::Rectangle<int> (0, 185, 300, 15));

    clickOn (chooser.getSummaryButton());
    auto* summary = dynamic_cast<MatrixEditor*> (container->buffersSummary);
    ASSERT_NE (summary, nullptr);
    EXPECT_EQ (summary->getParentComponent(), container.get());
    EXPECT_EQ (summary->getBounds(), juce::Rectangle<int> (0, 0, 300, 185));

    clickOn (chooser.getInfoButton());
    auto* info = dynamic_cast<MatrixEditor*> (container->buffersInfo);
    ASSERT_NE (info, nullptr);
    EXPECT_NE (info, summary);
    EXPECT_FALSE (container->buffersSummaryVisible);
    // summary is still dereferenced after its table was closed: closing takes the editor out of
    // its parent but does not delete it.
    EXPECT_EQ (summary->getParentComponent(), nullptr);
    // Row 184 stays free here: this table is one pixel shorter than the summary's 185, and the
    // chooser starts at row 185.
    EXPECT_EQ (info->getBounds(), juce::Rectangle<int> (0, 0, 300, 184));

    // The same table comes back on the next click.
    clickOn (chooser.getSummaryButton());
    EXPECT_EQ (container->buffersSummary, summary);
    EXPECT_FALSE (container->buffersInfoVisible);
}

TEST_F (ChooserInContainer, HidingTheChooserClosesItsTableAndTheContainerGoesWithOneOpen)
{
    // The reference is used again after the chooser was hidden, so hiding must leave the chooser
    // object alive.
    auto& chooser = *container->getIndexChooser();
    clickOn (chooser.getInfoButton());
    ASSERT_TRUE (container->buffersInfoVisible);
    container->setIndexChooserVisible (false);
    EXPECT_FALSE (container->buffersInfoVisible);
    EXPECT_FALSE (chooser.isBuffersInfoShown());

    container->setIndexChooserVisible (true);
    clickOn (chooser.getSummaryButton());
    ASSERT_TRUE (container->buffersSummaryVisible);
    testkit::paintToImage (*container, juce::Colours::white);
    // Destroys the container while a table is open and painted; no expectation follows, the test
    // passes by getting through it. The chooser reference dangles from here on.
    container.reset();
}
