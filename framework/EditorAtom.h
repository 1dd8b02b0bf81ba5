#pragma once
// One value of a report from an editor or the container to the host: edited values, atom lists,
// selections. Copied by value in arrays the caller owns.
#include <juce_core/juce_core.h>

#include <cmath>
#include <cstdint>
#include <limits>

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

    /** A number of either type: a host types whole numbers as integers. */
    bool isNumber() const { return type == type_float || type == type_integer; }
    double number() const { return type == type_integer ? (double) integer : value; }
    /** A number the views can place on their time axis, which they map at single precision: a time
        past it (or not finite) would land no point, marker or edit anywhere the user can reach. */
    bool isTime() const { return isNumber() && std::abs (number()) <= (double) std::numeric_limits<float>::max(); }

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
