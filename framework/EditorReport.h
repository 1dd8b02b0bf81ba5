#pragma once
// An edit report for the host: its leading words ("set", "pitch", ...), then one group of atoms per
// edited item (an index and its new value, or an index alone). The host's message holds at most 1023
// atoms after the view index, so a report that would hold more goes out as several messages, each
// repeating the leading words and holding whole groups only; none is cut and no item is lost.
#include "framework/EditorAtom.h"

#include <initializer_list>
#include <vector>

class VopaEditorListener;

class EditorReport
{
public:
    static constexpr int maxAtoms = 1023;

    EditorReport (std::initializer_list<const char*> leadingWords);

    void addGroup (std::initializer_list<EditorAtom> group);
    /** An index and a floating value, the most common group. */
    void add (int index, double value);
    void add (int index);

    /** Sends the report through the listener's outputChangedValues, split as above. Nothing without
        a listener, and nothing for a report without groups: an edit that changed nothing reports
        nothing. */
    void send (VopaEditorListener* listener, int view) const;

private:
    std::vector<EditorAtom> words;
    std::vector<std::vector<EditorAtom>> groups;
};
