/*
 * Gives tests a data object whose content they set directly and which is then read through the C
 * function pointers of a record header. Each word casts its object argument, notes the client and
 * answers from the object's fields. An object and the buffers it creates hold the same lock
 * through a shared pointer, so locking any one of them locks them all. The words do not take that
 * lock themselves; that is left to the caller.
 */
#include "kit/FakeDataObject.h"

namespace testkit
{
void FakeLock::lock (int flag)
{
    // The mutex comes first, so owner and depth are changed only by the thread that holds it.
    mutex.lock();
    owner.store (std::this_thread::get_id());
    ++depthCount;
    ++lockCalls;
    lastFlag.store (flag);
}

void FakeLock::unlock()
{
    ++unlockCalls;
    // Unlocking a std::recursive_mutex from a thread that does not own it is undefined behaviour,
    // so such a call is counted and dropped. It has been added to unlockCalls as well.
    if (! isHeldByCurrentThread())
    {
        ++unbalancedUnlocks;
        return;
    }
    // The owner is cleared while the mutex is still held; done afterwards, it could wipe out the
    // id of the next thread to lock.
    if (--depthCount == 0)
        owner.store (std::thread::id {});
    mutex.unlock();
}

bool FakeLock::isHeldByCurrentThread() const
{
    // Only the calling thread can store its own id as owner, so the answer holds without taking
    // the mutex.
    return depthCount.load() > 0 && owner.load() == std::this_thread::get_id();
}

FakeDataObject::FakeDataObject (std::string objectName)
    : FakeDataObject (std::move (objectName), std::make_shared<FakeLock>())
{
}

FakeDataObject::FakeDataObject (std::string objectName, std::shared_ptr<FakeLock> familyLock)
    : name (std::move (objectName)), sharedLock (std::move (familyLock))
{
}

FakeDataObject& FakeDataObject::addBuffer (std::vector<double> bufferValues)
{
    // Plain new is used because std::make_unique cannot reach the private constructor. The first
    // buffer of "fake" is named "fake.0".
    auto* buffer = new FakeDataObject (name + "." + std::to_string (buffers.size()), sharedLock);
    buffer->values = std::move (bufferValues);
    ownedBuffers.emplace_back (buffer);
    buffers.push_back (buffer);
    return *buffer;
}

void FakeDataObject::addSelfAsBuffer()
{
    // The object goes into the plain list only; in ownedBuffers it would be deleted by its own
    // destructor.
    buffers.push_back (this);
}

void FakeDataObject::addInterface (std::string interfaceName, std::string label)
{
    interfaces.emplace_back (std::move (interfaceName), std::move (label));
}

FakeDataObject* FakeDataObject::getBuffer (int index) const
{
    return index >= 0 && index < (int) buffers.size() ? buffers[(size_t) index] : nullptr;
}

namespace
{
FakeDataObject& objectOf (void* object, void* client)
{
    auto& o = *static_cast<FakeDataObject*> (object);
    o.lastClient.store (client);
    return o;
}
} // namespace

// The record words are plain C functions, as the library's are.
extern "C"
{
    static void fakeLock (void* object, void* client, int flag)
    {
        objectOf (object, client).getLock().lock (flag);
    }

    static void fakeUnlock (void* object, void* client)
    {
        objectOf (object, client).getLock().unlock();
    }

    static const char* fakeGetConfigString (void* object, void* client)
    {
        auto& o = objectOf (object, client);
        // The pointer leads into the object's own string, so it holds only until configString
        // changes or the object goes.
        return o.configStringIsNull ? nullptr : o.configString.c_str();
    }

    static int fakeGetBufferCount (void* object, void* client)
    {
        return objectOf (object, client).getBufferCount();
    }

    static void* fakeGetBuffer (void* object, void* client, int index)
    {
        return objectOf (object, client).getBuffer (index);
    }

    static int fakeGetCurrentBufferIndex (void* object, void* client)
    {
        return objectOf (object, client).currentBufferIndex;
    }

    // The caller's arrays hold 256 entries; never write more.
    static void fakeListInterfaces (void* object, void* client, int* count, const char** names, const char** labels)
    {
        auto& o = objectOf (object, client);
        int n = 0;
        for (const auto& entry : o.interfaces)
        {
            if (n == 256)
                break;
            names[n] = entry.first.c_str();
            labels[n] = entry.second.c_str();
            ++n;
        }
        *count = n;
    }
}

void fillFakeHeader (_vopa_guiInterface& header, const char* interfaceName)
{
    // Only the pointer is stored, so the name must outlive the header; a string literal does.
    header.name = interfaceName;
    header.reserved1 = nullptr;
    header.listInterfaces = fakeListInterfaces;
    header.lock = fakeLock;
    header.unlock = fakeUnlock;
    header.getConfigString = fakeGetConfigString;
    header.getBufferCount = fakeGetBufferCount;
    header.getBuffer = fakeGetBuffer;
    header.getCurrentBufferIndex = fakeGetCurrentBufferIndex;
    header.reserved2 = nullptr;
}
} // namespace testkit
