// Edit reports: a long one goes out as several messages of whole groups, each with the leading words;
// one without any group, an edit that changed nothing, does not go out.
#include "framework/EditorReport.h"
#include "kit/RecordingEditorListener.h"

#include <gtest/gtest.h>

TEST (EditorReport, ALongReportIsSplitIntoWholeGroupsAndAnEmptyOneIsNotSent)
{
    testkit::RecordingEditorListener listener;

    EditorReport report { "set", "pitch" };
    for (int i = 0; i < 600; ++i)
        report.add (i, 60.0);
    report.send (&listener, 3);
    ASSERT_EQ (listener.reports.size(), 2u);
    // 1021 atoms after the leading words hold 510 pairs.
    EXPECT_EQ (listener.reports[0].atoms.size(), 2u + 2u * 510u);
    EXPECT_EQ (listener.reports[1].atoms.size(), 2u + 2u * 90u);
    EXPECT_EQ (listener.reports[1].view, 3);
    EXPECT_EQ (listener.reports[1].atoms[2].integer, 510);

    EditorReport nothing { "delete" };
    nothing.send (&listener, 3);
    EXPECT_EQ (listener.reports.size(), 2u);
}
