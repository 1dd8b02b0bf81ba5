#pragma once
// Objects of several break-point functions for editor tests, behind a "multibpf" record of fake words:
// every function has a point at each index. One answers isVector true (read by index), the other false
// (walked). A point added to one function is added at the same index to the others, at the same time
// with the value of their point before it. Indices that name no function or point are refused and
// counted, as are writes made without the object's lock. getBpfObject gives the object itself with a
// "bpf" record whose onset is the function.
#include "editors/bpf/BpfGuiInterface.h"
#include "editors/bpf/MultibpfGuiInterface.h"
#include "kit/FakeDataObject.h"

#include <string>
#include <utility>
#include <vector>

namespace testkit
{
class FakeMultibpfObject : public FakeDataObject
{
public:
    using Points = std::vector<std::pair<double, double>>;

    /** Functions of equal length; names are given to the first functions (the others have none). */
    FakeMultibpfObject (bool storedAsVector, std::vector<Points> initial = {}, std::vector<std::string> names = {});

    _vopa_guiInterfaceMultibpf* getRecord() { return &record; }
    _vopa_guiInterfaceBpf* getFunctionRecord() { return &functionRecord; }

    const std::vector<Points>& getFunctions() const { return functions; }
    const Points& getFunction (int f) const { return functions[(size_t) f]; }
    void setFunctions (std::vector<Points> all) { functions = std::move (all); }
    int count() const { return (int) functions.size(); }
    int size() const { return functions.empty() ? 0 : (int) functions[0].size(); }

    const bool isVector;
    /** addPoint answers -1 and adds nothing. */
    bool refuseAdds = false;
    /** getBpfObject gives no object. */
    bool noBpfObject = false;
    /** What getBpfObject writes as the name, longer than its buffer when a test wants it. */
    std::string bpfObjectName = "function";
    std::vector<std::string> names;
    /** Calls with an index that named no function or point. */
    int rejectedCalls = 0;
    /** setPoint, addPoint and removePoints calls made without the lock held. */
    int unlockedWrites = 0;
    /** The writes, in order: "set F I", "add F I", "remove I N". */
    std::vector<std::string> writes;
    /** getPoint and getMinMax calls, for the tests of what a drawing reads. */
    long pointReads = 0, minMaxCalls = 0;

    // The words' bodies.
    bool read (int f, int index, double& time, double& value);
    int add (int f, double time, double value);
    void set (int f, int index, double time, double value);
    void remove (int index, int count);
    void minMax (int f, double& min, double& max);

private:
    bool isFunction (int f) const { return f >= 0 && f < count(); }
    void noteWrite (const std::string& what);

    std::vector<Points> functions;
    _vopa_guiInterfaceMultibpf record {};
    _vopa_guiInterfaceBpf functionRecord {};

public:
    FakeMultibpfObject (const FakeMultibpfObject&) = delete;
    FakeMultibpfObject& operator= (const FakeMultibpfObject&) = delete;
};
} // namespace testkit
