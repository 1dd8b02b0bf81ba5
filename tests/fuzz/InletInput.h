// The input of the inlet fuzzer: a run of steps for one zyl.editor box, read from the fuzzer's bytes
// so that any bytes make a run. A step sends the box a message (through the patcher, or to the
// library-side method), sets an attribute, lets time pass, paints, or changes a data object, on the
// main or the scheduler thread. Its atoms are ints, floats (huge and non-finite ones among them),
// symbols (the box's words among them), references to the run's data objects and their names.
//
// The same module writes runs as bytes, so the seed corpus can come from the test scripts, and as
// zylhost script lines, so a run that fails can be read, and made a test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace inletfuzz
{
struct Atom
{
    enum Kind : uint8_t
    {
        smallInt,   // one signed byte
        wideInt,    // eight bytes
        edgeFloat,  // one of edgeFloats()
        wideFloat,  // eight bytes
        word,       // one of words()
        text,       // a length and its bytes
        object,     // a reference to the run's object of that index
        objectName  // the symbol that names the run's object of that index
    };

    Kind kind = smallInt;
    int64_t integer = 0; // smallInt, wideInt; the index for word, edgeFloat, object, objectName
    double real = 0;     // wideFloat
    std::string symbol;  // text
};

struct Step
{
    enum Kind : uint8_t
    {
        send,          // the message through the patcher, as zylhost's send does
        callLibrary,   // the registered library-side method, as the library calls it
        setAttribute,  // as the inspector or a loading patch sets it
        wait,          // the virtual clock moves on by `ms`
        paint,         // the patcher view paints the box
        changeObject,  // the object `object` tells its listeners of a change named `selector`
        kinds
    };

    Kind kind = send;
    bool fromScheduler = false;
    std::string selector; // a message, attribute or change name
    std::vector<Atom> atoms;
    int object = 0;
    double ms = 0;
};

/** The selectors and words the fuzzer favours: the box's messages, typed input, attributes and
    property keywords. */
const std::vector<std::string>& words();
const std::vector<double>& edgeFloats();

/** The data objects of every run, by index: each a name, a class and the `new` arguments. */
struct ObjectSpec
{
    const char* name;
    const char* cls;
    const char* arguments;
};
const std::vector<ObjectSpec>& objects();

/** The box's patching rectangle: small, as its pictures are most of a run's time. */
constexpr long boxRect[4] = { 0, 0, 160, 100 };

/** At most this many steps and atoms a step, so one run stays short. */
constexpr size_t maxSteps = 64;
constexpr size_t maxAtoms = 1100;

std::vector<Step> read (const uint8_t* data, size_t size);
std::vector<uint8_t> write (const std::vector<Step>& steps);
/** One zylhost script line per step; the box is named b, the objects by their names. */
std::string script (const std::vector<Step>& steps);
} // namespace inletfuzz
