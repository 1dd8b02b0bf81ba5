// The input of the inlet fuzzer: a run of steps for one zyl.editor box, read from the fuzzer's bytes
// so that any bytes make a run. A step sends the box a message (through the patcher, or to the
// library-side method), sets an attribute, lets time pass, paints, or changes a data object, on the
// main or the scheduler thread; or it is an event of the patcher view (a mouse event, a wheel turn,
// a key), binds an object's name to a new object, or frees the box and makes a new one. Its atoms
// are ints, floats (huge and non-finite ones among them), indices at the edges (0, -1, the count of
// views, 2^30, 2^31 - 1 and beyond), symbols (the box's words and the interface names the run's
// classes offer among them), references to the run's data objects and their names.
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
        objectName, // the symbol that names the run's object of that index
        edgeIndex,  // one of edgeIndices(), the count of views resolved when the step runs
        interface,  // one of interfaceNames()
        kinds
    };

    Kind kind = smallInt;
    int64_t integer = 0; // smallInt, wideInt; the index for the kinds that pick from a list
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
        mouse,         // the mouse event of mouseKinds()[`code`] at (x, y) with `modifiers`
        wheel,         // a wheel turn at (x, y) by (dx, dy) with `modifiers`
        key,           // the key `code` with `modifiers` and `character`
        rebind,        // the name of the object `object` is bound to a new object of its class
        freeBox,       // the box is freed and a new one made
        kinds
    };

    Kind kind = send;
    bool fromScheduler = false;
    std::string selector; // a message, attribute or change name
    std::vector<Atom> atoms;
    int object = 0;
    double ms = 0;
    double x = 0, y = 0, dx = 0, dy = 0;
    long code = 0, modifiers = 0, character = 0;
};

/** The selectors and words the fuzzer favours: the box's messages, typed input, attributes and
    property keywords. */
const std::vector<std::string>& words();
const std::vector<double>& edgeFloats();
/** Indices at the edges; countOfViews and countLessOne stand for the box's count of views and the
    count less one, resolved when the step runs. */
constexpr int64_t countOfViews = INT64_MIN + 1, countLessOne = INT64_MIN + 2;
const std::vector<int64_t>& edgeIndices();
int64_t edgeIndex (size_t i, int views);
/** The interface names the classes of the run's objects offer, as the library lists them. */
const std::vector<std::string>& interfaceNames();
const std::vector<std::string>& mouseKinds();

/** The data objects of every run, by index: each a name, a class and the `new` arguments. */
struct ObjectSpec
{
    const char* name;
    const char* cls;
    const char* arguments;
};
const std::vector<ObjectSpec>& objects();
/** The name of the twin of the run's object of that index, which the second box shows. */
std::string twinName (size_t object);

/** The box's patching rectangle: small, as its pictures are most of a run's time. */
constexpr long boxRect[4] = { 0, 0, 160, 100 };

/** At most this many steps and atoms a step, so one run stays short. */
constexpr size_t maxSteps = 64;
constexpr size_t maxAtoms = 1100;

std::vector<Step> read (const uint8_t* data, size_t size);
std::vector<uint8_t> write (const std::vector<Step>& steps);
/** The zylhost script lines that make the boxes and the objects of a run, and the line of one step,
    with the box's count of views when it runs; the box is named b, the objects by their names. The
    second box, r, shows the twins, and its line of a step names them. */
std::string scriptHeader();
std::string scriptLine (const Step& step, int views, bool second = false);
} // namespace inletfuzz
