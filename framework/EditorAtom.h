#pragma once
// One value of a report from an editor or the container to the host: edited values, atom lists,
// selections. Copied by value in arrays the caller owns.
#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstdint>
#include <vector>

struct EditorAtom
{
    /** Type codes; an atom still unset when the host converts an array leaves its host atom untouched. */
    enum : int32_t
    {
        type_float = 0,
        type_integer = 1,
        type_text = 2,    // becomes a host symbol
        type_pointer = 3, // becomes a host pointer atom
        type_unset = 4
    };

    double value = 0.0;
    int32_t integer = 0;
    juce::String text;
    void* pointer = nullptr;
    int32_t type = type_unset;

    static EditorAtom fromFloat (double v)
    {
        EditorAtom a;
        a.value = v;
        a.type = type_float;
        return a;
    }

    static EditorAtom fromInteger (int32_t i)
    {
        EditorAtom a;
        a.integer = i;
        a.type = type_integer;
        return a;
    }

    static EditorAtom fromText (const juce::String& s)
    {
        EditorAtom a;
        a.text = s;
        a.type = type_text;
        return a;
    }

    static EditorAtom fromPointer (void* p)
    {
        EditorAtom a;
        a.pointer = p;
        a.type = type_pointer;
        return a;
    }
};

/** The point indices of a host "delete" list: every integer atom not below 0, each once, from the
    highest down, so that removing them one by one leaves the others where they were. */
inline std::vector<int> deleteListIndices (int count, const EditorAtom* atoms)
{
    std::vector<int> indices;
    for (int i = 0; i < count; ++i)
        if (atoms[i].type == EditorAtom::type_integer && atoms[i].integer >= 0)
            indices.push_back (atoms[i].integer);
    std::sort (indices.begin(), indices.end(), [] (int a, int b) { return a > b; });
    indices.erase (std::unique (indices.begin(), indices.end()), indices.end());
    return indices;
}
