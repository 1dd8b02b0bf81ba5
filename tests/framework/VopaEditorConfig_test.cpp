// The configuration text: what a view writes, how a text is split into items, what each item does,
// and that a written text read into a fresh view gives the same text back.
#include "TestEditor.h"

#include <gtest/gtest.h>

using testkit::FakeDataObject;
using testkit::RecordingContainer;

namespace
{
// Each test gets a newly built fixture. The editor is constructed from data and container, so both
// must be declared before it: members are built in declaration order and destroyed in reverse.
// Some tests build a second editor on the same two objects, which then shares whatever the test
// has set on them.
struct ConfigText : ::testing::Test
{
    FakeDataObject data;
    RecordingContainer container;
    TestEditor editor { data, container };
};
} // namespace

TEST_F (ConfigText, ADefaultViewWritesTheFiveAlwaysPresentItems)
{
    // Colours and bounds are missing here because they are written when they differ from a
    // reference, while these five items appear even at their defaults.
    EXPECT_EQ (editor.getBasicConfigAsString(),
               "visible 1, autobounds 0, hidenotforemost 0, allbuffersvisible 0, domainalign time");
    EXPECT_EQ (editor.getConfigAsString(), editor.getBasicConfigAsString());
}

TEST_F (ConfigText, ColoursAndBoundsAreWrittenWhereTheyDiffer)
{
    editor.setBackgroundColor (juce::Colours::red);
    // Colour channels are written as 0 to 255 but alpha as a fraction: 128 / 255 gives 0.501961.
    editor.setForegroundColor (juce::Colour::fromRGBA (0, 0, 255, 128));
    // Numbers are written with six significant digits, so 1234567 becomes 1.23457e+06 and would
    // not read back exactly.
    editor.setViewBounds (-2.5, 1234567.0);
    editor.setHideWhenNotForemost (true);
    // An empty group is written as a dash, which keeps the item from having no value.
    editor.setDomainAlignGroup ({});
    EXPECT_EQ (editor.getBasicConfigAsString(),
               "bgcolor 255 0 0 1, fgcolor 0 0 255 0.501961, bounds -2.5 1.23457e+06, visible 1, autobounds 0, "
               "hidenotforemost 1, allbuffersvisible 0, domainalign -");

    // Only the foreground differs: the text starts with it, with no separator before.
    TestEditor other (data, container);
    other.setForegroundColor (juce::Colours::yellow);
    EXPECT_TRUE (other.getBasicConfigAsString().startsWith ("fgcolor 255 255 0 1, visible 1"));
}

TEST_F (ConfigText, BoundsAreComparedWithTheContentNotTheDefaults)
{
    // The content spans 2 to 6, and init_v_range takes the bounds from it. They differ from a new
    // view's -1 to 1, yet no bounds item is written.
    data.values = { 2.0, 6.0 };
    editor.init_v_range (false, VopaTypes::autobounds_minmax);
    EXPECT_TRUE (editor.getBasicConfigAsString().startsWith ("visible"));
    // NaN compares unequal to everything, so the bounds now count as different. The 2 in the text
    // confirms that the minimum came from the data.
    editor.setViewMax (std::nan (""));
    EXPECT_TRUE (editor.getBasicConfigAsString().startsWith ("bounds 2 nan"));
}

TEST_F (ConfigText, AWrittenTextReadsBackToTheSameText)
{
    container.layout = VopaTypes::layout_juxtaposed;
    data.addBuffer ({ 1.0 });
    // A small alpha tests the rounding on reading: 3 / 255 is written as 0.0117647, and times 255
    // that is just under 3, so truncating would give 2.
    editor.setBackgroundColor (juce::Colour::fromRGBA (10, 20, 30, 3));
    editor.setForegroundColor (juce::Colours::orange);
    // Both numbers are exact in binary and fit in six digits, which is why the exact comparisons
    // below can hold.
    editor.setViewBounds (-0.125, 42.5);
    editor.setViewAutoBounds (VopaTypes::autobounds_meanstddev);
    editor.setAllBuffersVisible (true);
    editor.setDomainAlignGroup ({});
    editor.setShown (false);
    const auto text = editor.getBasicConfigAsString();

    TestEditor fresh (data, container);
    fresh.setConfigByString (text);
    EXPECT_EQ (fresh.getBasicConfigAsString(), text);
    EXPECT_EQ (fresh.getBackgroundColour(), editor.getBackgroundColour());
    // In the text the bounds item comes before autobounds, so this also checks that reading the
    // mode afterwards does not replace the bounds.
    EXPECT_EQ (fresh.getViewMin(), -0.125);
    EXPECT_EQ (fresh.getViewMax(), 42.5);
    EXPECT_EQ (fresh.getViewAutoBounds(), VopaTypes::autobounds_meanstddev);
    EXPECT_TRUE (fresh.getAllBuffersVisible());
    EXPECT_FALSE (fresh.isViewVisible());
    EXPECT_TRUE (fresh.getDomainAlignGroup().isEmpty());
}

TEST_F (ConfigText, ItemsAreSplitAtCommasUnlessTheTextStartsWithOne)
{
    // Items are trimmed and the empty one between the commas is skipped, without stopping the
    // items after it.
    editor.setConfigByString ("  layout a, , shape b ,autobounds 2  ");
    EXPECT_EQ (editor.getViewLayout(), "a");
    EXPECT_EQ (editor.shapeCalls, juce::StringArray ({ "b" }));
    EXPECT_EQ (editor.getViewAutoBounds(), VopaTypes::autobounds_reminmax);

    TestEditor other (data, container);
    // With a leading comma the text is not split, so no item in it takes effect and both settings
    // keep their defaults.
    other.setConfigByString (", layout a, autobounds 2");
    EXPECT_TRUE (other.getViewLayout().isEmpty());
    EXPECT_EQ (other.getViewAutoBounds(), VopaTypes::autobounds_off);

    // Without a comma the text is one item; its value is everything after the keyword, spaces
    // included.
    other.setConfigByString ("layout one piece");
    EXPECT_EQ (other.getViewLayout(), "one piece");
}

TEST_F (ConfigText, MalformedItemsAreIgnoredOneByOne)
{
    // Three kinds of bad item come before a good one: a keyword in the wrong case, a keyword
    // without a value and an unknown keyword. The layout at the end must still be applied.
    editor.setConfigByString ("BGCOLOR 255 0 0 1, visible, undefined 3, layout x");
    EXPECT_EQ (editor.getBackgroundColour(), juce::Colours::white);
    EXPECT_TRUE (editor.isViewVisible());
    EXPECT_EQ (editor.getViewLayout(), "x");
}

TEST_F (ConfigText, BoundsNeedTwoNumbers)
{
    // A single number changes neither bound; the view keeps -1 to 1.
    editor.setPropertyByString ("bounds 5");
    EXPECT_EQ (editor.getViewMin(), -1.0);
    EXPECT_EQ (editor.getViewMax(), 1.0);

    // The third number is ignored, and the range follows the new bounds: 7 - 3 = 4.
    editor.setPropertyByString ("bounds 3 7 9");
    EXPECT_EQ (editor.getViewMin(), 3.0);
    EXPECT_EQ (editor.getViewMax(), 7.0);
    EXPECT_EQ (editor.getViewRange(), 4.0);

    editor.setPropertyByString ("bounds 1 x"); // not a number reads as 0
    EXPECT_EQ (editor.getViewMin(), 1.0);
    // The bounds are stored as given, not swapped, even when the maximum is below the minimum.
    EXPECT_EQ (editor.getViewMax(), 0.0);
}

TEST_F (ConfigText, AutoboundsTakesOnlyTheListedModes)
{
    struct Case
    {
        const char* item;
        VopaTypes::autobounds_mode expected;
    };
    for (const auto& c : { Case { "autobounds 4", VopaTypes::autobounds_mainminmax },
                           Case { "autobounds 9", VopaTypes::autobounds_reminmax },
                           Case { "autobounds -1", VopaTypes::autobounds_reminmax },
                           Case { "autobounds x", VopaTypes::autobounds_off } })
    {
        TestEditor e (data, container);
        // Starting from a mode other than off separates an ignored item from one that sets off: 9
        // and -1 leave this mode in place, while x reads as 0, which is the listed mode off.
        e.setViewAutoBounds (VopaTypes::autobounds_reminmax);
        e.setPropertyByString (c.item);
        EXPECT_EQ (e.getViewAutoBounds(), c.expected) << c.item;
        EXPECT_TRUE (e.getBasicConfigAsString().contains ("autobounds " + juce::String ((int) c.expected))) << c.item;
    }
}

TEST_F (ConfigText, ListsSplitAtSingleSpaces)
{
    editor.depthChannelCount = 2;
    // The double space yields an empty entry that reads as 0, so three written numbers become four
    // values.
    editor.setPropertyByString ("depth 0 1  2");
    EXPECT_EQ (editor.getDepth(), juce::Array<double> ({ 0.0, 1.0, 0.0, 2.0 }));

    // A trailing space, in contrast, adds no entry.
    editor.setPropertyByString ("colormode hue linear ");
    EXPECT_EQ (editor.getColorMode(), juce::StringArray ({ "hue", "linear" }));

    // Each entry fills one place in both lists. A number gives an index and the name "-", with 1.5
    // cut to 1; a word gives its name and index -1; a dash gives "-" and index 0.
    editor.setPropertyByString ("paramcols 3 x 1.5 -");
    EXPECT_EQ (editor.parameterNames, juce::StringArray ({ "-", "x", "-", "-" }));
    EXPECT_EQ (editor.parameterIndexes, juce::Array<int> ({ 3, -1, 1, 0 }));
}

TEST_F (ConfigText, HeaderAndGridSubKeywords)
{
    struct Case
    {
        const char* item;
        // The argument expected in the recorded call, or -1 where no call may be made.
        int visibility, style;
    };
    // An unknown word after a known sub-keyword still makes a call, with a fallback of 0 for
    // visible and 2 for fontstyle. A missing word or an unknown sub-keyword makes none.
    for (const auto& c : { Case { "header visible rows", 2, -1 }, Case { "header visible bogus", 0, -1 },
                           Case { "header fontstyle bold", -1, 1 }, Case { "header fontstyle bogus", -1, 2 },
                           Case { "header fontstyle underlined", -1, 4 }, Case { "header visible", -1, -1 },
                           Case { "header size 3", -1, -1 } })
    {
        TestEditor e (data, container);
        e.setPropertyByString (c.item);
        EXPECT_EQ (e.headerVisibleCalls, c.visibility < 0 ? juce::Array<int>() : juce::Array<int> ({ c.visibility }))
            << c.item;
        EXPECT_EQ (e.headerFontStyleCalls, c.style < 0 ? juce::Array<int>() : juce::Array<int> ({ c.style })) << c.item;
    }

    editor.setPropertyByString ("header bgcolor 1 2 3 1");
    editor.setPropertyByString ("grid color 4 5 6 1");
    // An unknown grid sub-keyword must not add a second entry to the recorded grid colours.
    editor.setPropertyByString ("grid width 4");
    EXPECT_EQ (editor.headerColourCalls, juce::Array<juce::Colour> ({ juce::Colour (1, 2, 3) }));
    EXPECT_EQ (editor.gridColourCalls, juce::Array<juce::Colour> ({ juce::Colour (4, 5, 6) }));
}

TEST_F (ConfigText, ColourItems)
{
    // Eight numbers make two colours of four, the low end first.
    editor.setPropertyByString ("colorgradient 255 0 0 1 0 255 0 1");
    EXPECT_EQ (editor.getGradientLow(), juce::Colours::red);
    EXPECT_EQ (editor.getGradientHigh(), juce::Colour (0, 255, 0));

    editor.setPropertyByString ("colorgradient 0 0 255 0 255 0"); // the first colour without its alpha
    EXPECT_EQ (editor.getGradientLow(), juce::Colour::fromRGBA (0, 0, 255, 0)); // takes the next number as alpha
    EXPECT_EQ (editor.getGradientHigh(), juce::Colours::white);         // and the rest is not a colour

    // Three numbers are a full colour with alpha 1; with nothing left for the high end, it becomes
    // white.
    editor.setPropertyByString ("colorgradient 0 0 255");
    EXPECT_EQ (editor.getGradientLow(), juce::Colours::blue);
    EXPECT_EQ (editor.getGradientHigh(), juce::Colours::white);

    editor.setPropertyByString ("fgcolor 10");
    EXPECT_EQ (editor.getForegroundColour(), juce::Colours::white);
    // With two numbers the first is used as red, the second is not used, and green and blue are
    // 255.
    editor.setPropertyByString ("bgcolor 10 20");
    EXPECT_EQ (editor.getBackgroundColour(), juce::Colour (10, 255, 255));
}

TEST_F (ConfigText, VisibleItemHidesTheViewBehindItsPlaceholder)
{
    container.layout = VopaTypes::layout_juxtaposed;
    editor.setSize (100, 40);
    editor.setPropertyByString ("visible 0");
    EXPECT_FALSE (editor.isViewVisible());
    // While the view is hidden, the placeholder is a child of the editor; showing the view again
    // detaches it.
    EXPECT_EQ (editor.placeholder->getParentComponent(), &editor);
    EXPECT_EQ (editor.resizedCalls, 2); // one for setSize, one for the item

    editor.setPropertyByString ("visible 0"); // already hidden: nothing
    EXPECT_EQ (editor.resizedCalls, 2);
    editor.setPropertyByString ("visible 1");
    EXPECT_TRUE (editor.isViewVisible());
    EXPECT_EQ (editor.placeholder->getParentComponent(), nullptr);
}

TEST_F (ConfigText, RemainingKeywords)
{
    data.addBuffer();
    // Any number other than 0 should count as true, here 7 for allbuffersvisible.
    editor.setConfigByString ("opacity 0.25, allbuffersvisible 7, domainalign space, shape dots");
    EXPECT_EQ (editor.getViewOpacity(), 0.25f);
    EXPECT_TRUE (editor.getAllBuffersVisible());
    EXPECT_EQ (editor.getDomainAlignGroup(), "space");
    EXPECT_EQ (editor.shapeCalls, juce::StringArray ({ "dots" }));

    editor.setPropertyByString ("opacity 3"); // outside 0..1: ignored
    EXPECT_EQ (editor.getViewOpacity(), 0.25f);
    // The dash reads back as the empty group, matching how an empty group is written.
    editor.setPropertyByString ("domainalign -");
    EXPECT_TRUE (editor.getDomainAlignGroup().isEmpty());
    EXPECT_TRUE (editor.getBasicConfigAsString().endsWith ("domainalign -"));
}
