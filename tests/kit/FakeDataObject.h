#pragma once
// Test doubles for the data objects the editors show and for the common words of their GUI-interface
// records. An object and its buffers form one family sharing one lock that, like the library's, is
// re-entrant for the holding thread and exclusive across threads; the lock counts its calls so tests
// can check that reads and writes are bracketed.
//
// A kind's fake record puts the common header first and appends its own words after byte 80, e.g.
//     struct FakeBpfRecord { _vopa_guiInterface header; <kind words> };
//     FakeBpfRecord r {}; testkit::fillFakeHeader (r.header, "bpf");
// and registers its own C functions for the kind words.
#include "framework/VopaGuiInterface.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testkit
{
/** The lock of one object family. */
class FakeLock
{
public:
    void lock (int flag);
    void unlock();
    /** True when the calling thread holds the lock (at any depth). */
    bool isHeldByCurrentThread() const;
    /** How deep the holding thread has entered; 0 when nobody holds it. */
    int depth() const { return depthCount.load(); }

    std::atomic<int> lockCalls { 0 };
    std::atomic<int> unlockCalls { 0 };
    std::atomic<int> lastFlag { 0 };
    /** unlock calls from a thread that did not hold the lock (ignored, never reach the mutex). */
    std::atomic<int> unbalancedUnlocks { 0 };

private:
    std::recursive_mutex mutex;
    std::atomic<std::thread::id> owner {};
    std::atomic<int> depthCount { 0 };
};

/** A data object, or a buffer of one. */
class FakeDataObject
{
public:
    explicit FakeDataObject (std::string objectName = "fake");

    /** Adds an owned buffer that shares this object's lock and returns it. */
    FakeDataObject& addBuffer (std::vector<double> bufferValues = {});
    /** Lists this object's own content among its buffers, at the end of the list. */
    void addSelfAsBuffer();
    /** Offers an interface through listInterfaces. */
    void addInterface (std::string interfaceName, std::string label);

    int getBufferCount() const { return (int) buffers.size(); }
    /** Null outside 0 .. count-1. */
    FakeDataObject* getBuffer (int index) const;

    FakeLock& getLock() const { return *sharedLock; }

    std::string name;
    std::vector<double> values;
    std::string configString;
    /** Answer null instead of the (empty or not) configuration text. */
    bool configStringIsNull = false;
    int currentBufferIndex = 0;
    /** The last client any word of the record was called with for this object. */
    std::atomic<void*> lastClient { nullptr };
    /** Name and label of each interface listInterfaces offers. */
    std::vector<std::pair<std::string, std::string>> interfaces;

private:
    FakeDataObject (std::string objectName, std::shared_ptr<FakeLock> familyLock);

    std::shared_ptr<FakeLock> sharedLock;
    std::vector<std::unique_ptr<FakeDataObject>> ownedBuffers;
    std::vector<FakeDataObject*> buffers;
};

/** Points the common words of a record header at the fake objects' functions. Every word expects
    its object argument to be a FakeDataObject. */
void fillFakeHeader (_vopa_guiInterface& header, const char* interfaceName);

/** A record with the common header only. */
struct FakeGuiRecord
{
    explicit FakeGuiRecord (const char* interfaceName) { fillFakeHeader (header, interfaceName); }

    _vopa_guiInterface* get() { return &header; }

    _vopa_guiInterface header {};
};
} // namespace testkit
