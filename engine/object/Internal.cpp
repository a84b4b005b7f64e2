#include "object/Internal.h"

#include <pthread.h>

#include <atomic>

#include "io/Serializer.h"
#include "object/ObjectLimits.h"

OBJECT_REGISTER_ABSTRACT(Object::Internal, "Object::Base");

namespace Object {

void Internal::Persist(IO::Stream&) {}

uint64 Internal::NextCreationSerial() {
    // Above every resource's load serial, so a tree holding both kinds never ties.
    static std::atomic<uint64> next{uint64(1) << 62};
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

InternalFactory::State& InternalFactory::GetState() {
    static State state;
    return state;
}

void InternalFactory::ResetPersistState(IO::Stream& stream) {
    State& state = GetState();
    state.stream = &stream;
    state.written.clear();
    state.read.clear();
}

void InternalFactory::ClearPersistState() {
    State& state = GetState();
    state.stream = nullptr;
    state.written.clear();
    state.read.clear();
}

const std::vector<Internal*>& InternalFactory::GetReadObjects() { return GetState().read; }

void InternalBasePtr::Serialize(IO::Serializer& s, Internal*& object, const char* label) {
    if (s.IsDependencyPass()) return;
    IO::Stream& stream = s.GetStream();
    if (stream.GetTextReader() || stream.GetTextWriter()) {
        s.Fail("runtime object references have no resource text form");
        if (s.IsReading()) object = nullptr;
        return;
    }
    InternalFactory::State& state = InternalFactory::GetState();
    // A graph started without an explicit reset belongs to this stream from now on.
    if (state.stream != &stream) InternalFactory::ResetPersistState(stream);

    int32 index = -1;
    if (s.IsWriting()) {
        if (!object) {
            s.Serialize(index, label);
            return;
        }
        auto found = state.written.find(object);
        if (found != state.written.end()) {
            index = found->second;
            s.Serialize(index, label);
            return;
        }
        index = int32(state.written.size());
        state.written.emplace(object, index);
        s.Serialize(index, label);
        IO::Serializer block(stream, 0);
        System::String className = object->TypeName();
        block.Serialize(className, "class");
        object->Persist(stream);
        return;
    }

    s.Serialize(index, label);
    if (s.HasFailed() || index == -1) {
        object = nullptr;
        return;
    }
    if (index >= 0 && index < int32(state.read.size())) {
        object = state.read[index];
        return;
    }
    if (index != int32(state.read.size())) {
        s.Fail("object reference " + System::String(std::to_string(index)) + " is out of order");
        object = nullptr;
        return;
    }
    if (StackRunningOut()) {
        s.Fail("saved objects nest too deeply");
        object = nullptr;
        return;
    }
    IO::Serializer block(stream, 0);
    System::String className;
    block.Serialize(className, "class");
    Base* created = block.HasFailed() ? nullptr : Factory::CreateObject(className.str());
    Internal* internal = Cast<Internal>(created);
    if (!internal) {
        delete created;
        if (!block.HasFailed()) block.Fail("cannot recreate a saved object of class '" + className + "'");
        object = nullptr;
        return;
    }
    // Known before its Persist runs, so references back to it inside resolve.
    state.read.push_back(internal);
    internal->Persist(stream);
    object = internal;
}

}  // namespace Object
