/*
 * Saves and restores graphs of runtime objects by numbering them in the order they are first met.
 * Writing puts out an index, followed for a new object by its class and its Persist data; reading
 * compares each index with the count read so far to tell a back reference from a new object.
 * Persist may call back into Serialize for nested references, so both directions recurse and must
 * number objects in the same order. The reading side also watches how much stack is left.
 */
#include "object/Internal.h"

#include <pthread.h>

#include <atomic>

#include "io/FieldObserver.h"
#include "io/Serializer.h"
#include "object/ObjectLimits.h"
#include "object/PersistScope.h"

OBJECT_REGISTER_ABSTRACT(Object::Internal, "Object::Base");

namespace Object {

void Internal::Persist(IO::Stream&) {}

uint64 Internal::NextCreationSerial() {
    // Above every resource's load serial, so a tree holding both kinds never ties.
    static std::atomic<uint64> next{uint64(1) << 62};
    // The atomic add alone keeps serials distinct across threads; relaxed order is enough because
    // no other data is published through the counter.
    return next.fetch_add(1, std::memory_order_relaxed);
}

namespace {

// The lowest frame address at which this thread may still start reading another object; null
// when the stack's extent is unknown.
const char* StackFloor() {
    thread_local const char* floor = [] {
        const char* result = nullptr;
        pthread_attr_t attr;
        if (pthread_getattr_np(pthread_self(), &attr) != 0) return result;
        void* low = nullptr;
        size_t size = 0;
        // With an 8 MiB stack the floor lies 256 KiB above the lowest address, leaving 7.75 MiB
        // for nesting; a stack of 256 KiB or less gets no floor, which turns the check off.
        if (pthread_attr_getstack(&attr, &low, &size) == 0 && size > MinimumStackLeftForObjectRead)
            result = static_cast<const char*>(low) + MinimumStackLeftForObjectRead;
        pthread_attr_destroy(&attr);
        return result;
    }();
    return floor;
}

bool StackRunningOut() {
    const char* floor = StackFloor();
    return floor && static_cast<const char*>(__builtin_frame_address(0)) < floor;
}

}  // namespace

void InternalBasePtr::Serialize(IO::Serializer& s, Internal*& object, Type expected, const char* label) {
    if (s.IsDependencyPass()) return;
    IO::Stream& stream = s.GetStream();
    PersistScope* scope = PersistScope::Find(stream);
    if (!scope || (!stream.GetMemory() && (stream.GetTextReader() || stream.GetTextWriter()))) {
        s.Fail(scope ? "runtime object references have no resource text form"
                     : "runtime object references are saved only inside a persist scope");
        if (s.IsReading()) object = nullptr;
        return;
    }

    int32 index = -1;
    if (s.IsWriting()) {
        if (!object) {
            s.Serialize(index, label);
            return;
        }
        index = scope->FindOrAddWritten(object);
        if (index >= 0) {
            s.Serialize(index, label);
            return;
        }
        // The lookup has just added the object, so its number is the last one: a third object
        // gives count 3 and index 2.
        index = scope->GetWrittenCount() - 1;
        s.Serialize(index, label);
        IO::Serializer block(stream, SavedObjectVersion);
        scope->WriteClass(block, object->GetTypeInfo());
        object->Persist(stream);
        return;
    }

    IO::FieldObserver* observer = stream.GetObserver();
    const int64 at = observer ? stream.GetPosition() : 0;
    s.Serialize(index, label);
    if (observer && !s.HasFailed())
        observer->OnReference(at, index, scope->GetReadCount(), Factory::GetTypeInfo(expected));
    if (s.HasFailed() || index == -1) {
        object = nullptr;
        return;
    }
    const int32 known = scope->GetReadCount();
    // With three objects read, 0 to 2 are back references, 3 introduces a new object, and 4 or -2
    // fails below.
    if (index >= 0 && index < known) {
        Internal* found = scope->GetRead(index);
        object = found && scope->GetReadType(index)->IsDerivedFrom(expected.GetId()) ? found : nullptr;
        return;
    }
    object = nullptr;
    if (index != known) {
        s.Fail(System::String::Format("object reference %i is out of order", index));
        return;
    }
    if (StackRunningOut()) {
        s.Fail("saved objects nest too deeply");
        return;
    }
    IO::Serializer block(stream, SavedObjectVersion);
    const BaseTypeInfo* info = scope->ReadClass(block);
    if (!info) return;
    // Tested before the heap factory runs, so an object of an unexpected class is never
    // constructed.
    if (!info->IsDerivedFrom(expected.GetId())) {
        const BaseTypeInfo* want = Factory::GetTypeInfo(expected);
        block.Fail(System::String::Format("a saved %s stands where a %s belongs", info->name, want ? want->name : "object"));
        return;
    }
    Base* created = info->heapFactory ? info->heapFactory() : nullptr;
    Internal* internal = Cast<Internal>(created);
    if (!internal) {
        delete created;
        block.Fail(System::String::Format("cannot recreate a saved object of class '%s'", info->name));
        return;
    }
    // Known before its Persist runs, so references back to it inside resolve.
    scope->AddRead(internal, internal->GetTypeInfo());
    if (observer) observer->OnObject(known, internal->GetTypeInfo());
    // New objects met inside take known + 1 onward, matching the writer, which numbers an object
    // before calling its Persist.
    internal->Persist(stream);
    if (observer) observer->OnObjectEnd(known);
    object = internal;
}

}  // namespace Object
