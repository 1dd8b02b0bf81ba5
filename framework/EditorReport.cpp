/*
 * Gathers groups of atoms and sends them to a listener in as few messages as keeping their order
 * and wholeness allows. Sending leaves the report unchanged.
 */
#include "framework/EditorReport.h"

#include "framework/VopaEditorListener.h"

EditorReport::EditorReport (std::initializer_list<const char*> leadingWords)
{
    for (auto* w : leadingWords)
        words.push_back (EditorAtom::fromText (w));
}

void EditorReport::addGroup (std::initializer_list<EditorAtom> group)
{
    groups.emplace_back (group);
}

void EditorReport::add (int index, double value)
{
    addGroup ({ EditorAtom::fromInteger (index), EditorAtom::fromFloat (value) });
}

void EditorReport::add (int index)
{
    addGroup ({ EditorAtom::fromInteger (index) });
}

void EditorReport::send (VopaEditorListener* listener, int view) const
{
    if (listener == nullptr || groups.empty())
        return;

    std::vector<EditorAtom> message (words);
    bool holdsGroups = false;
    auto flush = [&]
    {
        // The listener gets a pointer into message, which the next line refills, so the atoms hold
        // only during this call.
        listener->outputChangedValues (view, (int) message.size(), message.data());
        message.assign (words.begin(), words.end());
        holdsGroups = false;
    };

    for (const auto& group : groups)
    {
        // The leading words count too: with one word and pairs, 511 pairs make 1023 atoms and the
        // 512th starts a new message.
        if (holdsGroups && message.size() + group.size() > (size_t) maxAtoms)
            flush();
        message.insert (message.end(), group.begin(), group.end());
        holdsGroups = true;
    }
    if (holdsGroups)
        flush();
}
