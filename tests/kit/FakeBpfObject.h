#pragma once
// Break-point functions for editor tests, behind a "bpf" record of fake words: one kept in a vector
// and read by index (isVector true), one kept in a linked list and walked (isVector false). Both keep
// the points in time order on add (after equal times), never re-sort on set, and refuse indices that
// name no point, counting each refusal so that a test sees an editor that sent one. Writes made
// without the object's lock are counted too.
#include "editors/bpf/BpfGuiInterface.h"
#include "kit/FakeDataObject.h"

#include <memory>
#include <utility>
#include <vector>

namespace testkit
{
class FakeBpfObject : public FakeDataObject
{
public:
    using Points = std::vector<std::pair<double, double>>;

    explicit FakeBpfObject (bool storedAsVector, Points initial = {});
    ~FakeBpfObject();

    /** The points, in their order. */
    Points getPoints() const;
    void setPoints (const Points& points);
    int size() const;

    /** The record's words, for this storage. */
    _vopa_guiInterfaceBpf* getRecord() { return &record; }

    const bool isVector;
    /** addPoint answers -1 and adds nothing. */
    bool refuseAdds = false;
    /** Index or onset arguments that named no point (or function). */
    int rejectedCalls = 0;
    /** setPoint, addPoint and removePoints calls made without the lock held. */
    int unlockedWrites = 0;
    /** The writes, in order: "set I", "add I", "remove I N". */
    std::vector<std::string> writes;

    // The words' bodies.
    bool read (int onset, int index, double& time, double& value);
    int add (int onset, double time, double value);
    void set (int onset, int index, double time, double value);
    void remove (int index, int count);
    void* first (int onset, double& time, double& value);
    void* next (int onset, void* handle, double& time, double& value);

private:
    void noteWrite (const std::string& what);

    // A singly linked list, whose nodes are the walk's handles.
    struct Node
    {
        double time, value;
        Node* next;
    };
    Node* nodeAt (int index) const;
    void clearList();

    std::vector<std::pair<double, double>> vectorPoints;
    Node* head = nullptr;
    int listSize = 0;
    _vopa_guiInterfaceBpf record {};

public:
    FakeBpfObject (const FakeBpfObject&) = delete;
    FakeBpfObject& operator= (const FakeBpfObject&) = delete;
};
} // namespace testkit
