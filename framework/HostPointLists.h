#pragma once
// The edit lists a host hands back to a point view ("set", "add", "delete"), read as the point views
// read them: "set" in triples of an integer index and two floats (a time and a value), "add" in pairs
// of floats; an item of other types, or with a time the views cannot place (EditorAtom::isTime), is
// passed over and the rest applied. An index that names no point
// never reaches the record: a "set" triple with one is passed over, and a "delete" list removes each
// index that names a point once, from the highest down, so that the others keep their points.
#include "framework/EditorAtom.h"

#include <vector>

namespace HostPointLists
{
/** Calls set(index, time, value) for each triple whose index is below count and time placeable. */
template <typename Set>
void forEachSet (int n, const EditorAtom* atoms, int count, Set&& set)
{
    for (int i = 0; i + 2 < n; i += 3)
    {
        const auto& index = atoms[i];
        if (index.type != EditorAtom::type_integer || ! atoms[i + 1].isTime() || ! atoms[i + 2].isNumber())
            continue;
        if (index.integer >= 0 && index.integer < count)
            set ((int) index.integer, atoms[i + 1].number(), atoms[i + 2].number());
    }
}

/** Calls add(time, value) for each pair of numbers whose time the views can place. */
template <typename Add>
void forEachAdd (int n, const EditorAtom* atoms, Add&& add)
{
    for (int i = 0; i + 1 < n; i += 2)
        if (atoms[i].isTime() && atoms[i + 1].isNumber())
            add (atoms[i].number(), atoms[i + 1].number());
}

/** The indices a "delete" list names below count, each once, highest first. */
std::vector<int> deletions (int n, const EditorAtom* atoms, int count);
} // namespace HostPointLists
