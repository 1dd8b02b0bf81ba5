#pragma once
// A listener that keeps each edit report as text, its atoms separated by spaces: words as they are,
// integers in decimal, values as the console writes them ("set 0 1.5 2"), led by "view N " for a view
// other than the first; with the atom count of each report.
#include "framework/VopaUtilities.h"
#include "kit/RecordingEditorListener.h"

#include <vector>

namespace testkit
{
class TextReportListener : public RecordingEditorListener
{
public:
    juce::StringArray reports;
    std::vector<int> counts;

    void outputChangedValues (int view, int count, EditorAtom* atoms) override
    {
        juce::StringArray words;
        for (int i = 0; i < count; ++i)
        {
            const auto& a = atoms[i];
            words.add (a.type == EditorAtom::type_text      ? a.text
                       : a.type == EditorAtom::type_integer ? juce::String (a.integer)
                                                            : VopaUtilities::numberToString (a.value));
        }
        reports.add ((view == 0 ? juce::String() : "view " + juce::String (view) + " ") + words.joinIntoString (" "));
        counts.push_back (count);
    }
};
} // namespace testkit
