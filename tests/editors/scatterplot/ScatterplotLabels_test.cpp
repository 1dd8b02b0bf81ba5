// The labels a scatterplot model keeps for its rows: texts written again in place, rows added after
// texts, and looks shared among the rows that read the same.
#include "editors/scatterplot/ScatterplotPoints.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
ScatterplotLabelLook lookOfHeight (float height)
{
    ScatterplotLabelLook look;
    look.font = juce::Font (height);
    return look;
}

TEST (ScatterplotLabels, TextsWrittenAgainReadAsWritten)
{
    ScatterplotLabels labels;
    labels.reset (3, {});
    labels.setText (1, "middle");
    EXPECT_FALSE (labels.hasText (0));
    EXPECT_EQ (labels.text (1), "middle");
    EXPECT_EQ (labels.labelled(), 1);

    // Shorter over its room, longer elsewhere, then none, for each of a table of writes.
    const char* const writes[] = { "mid", "a much longer label", "", nullptr, "back" };
    for (const char* text : writes)
    {
        labels.setText (1, text);
        const bool has = text != nullptr && *text != 0;
        EXPECT_EQ (labels.hasText (1), has) << (text ? text : "null");
        EXPECT_EQ (labels.text (1), juce::String (has ? text : "")) << (text ? text : "null");
        EXPECT_EQ (labels.labelled(), has ? 1 : 0) << (text ? text : "null");
    }
    EXPECT_EQ (labels.text (0), "");
    EXPECT_EQ (labels.text (2), "");
}

TEST (ScatterplotLabels, ManyRewritesPackTheTextsAndKeepEveryRow)
{
    ScatterplotLabels labels;
    labels.reset (100, {});
    for (int round = 0; round < 49; ++round)
        for (int row = 0; row < 100; ++row)
            labels.setText (row, (std::to_string (row) + std::string ((size_t) (round % 7) * 10, '.')).c_str());
    for (int row = 0; row < 100; ++row)
        EXPECT_EQ (labels.text (row).toStdString(), std::to_string (row) + std::string (60, '.'));
    // Rewritten in place, the characters are kept within a few times what the texts hold.
    EXPECT_LT (labels.bytes(), (size_t) 100 * 70 * 4);
}

TEST (ScatterplotLabels, RowsAddedAfterTextsAndLooksHaveNone)
{
    ScatterplotLabels labels;
    labels.reset (1, lookOfHeight (10.0f));
    labels.setText (0, "first");
    labels.setLook (0, lookOfHeight (20.0f));
    labels.addRow();
    labels.setText (1, "second");
    labels.addRow();
    EXPECT_EQ (labels.text (1), "second");
    EXPECT_FALSE (labels.hasText (2));
    EXPECT_EQ (labels.look (0).font.getHeight(), 20.0f);
    EXPECT_EQ (labels.look (1).font.getHeight(), 10.0f);
    EXPECT_EQ (labels.look (2).font.getHeight(), 10.0f);
}

TEST (ScatterplotLabels, RestyledRowsShareTheirLooks)
{
    ScatterplotLabels labels;
    labels.reset (1000, lookOfHeight (10.0f));
    for (int row = 0; row < 1000; ++row)
        labels.setLook (row, lookOfHeight ((float) (10 + row % 2)));
    labels.restyle ([] (int, ScatterplotLabelLook& look) { look.font = juce::Font (12.0f); });
    for (const int row : { 0, 1, 999 })
        EXPECT_EQ (labels.look (row).font.getHeight(), 12.0f);
    // One look for all, kept once: no index a row.
    EXPECT_LT (labels.bytes(), (size_t) 1000);
}
} // namespace
