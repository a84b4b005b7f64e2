#include "object/Internal.h"

#include <atomic>

#include "io/Serializer.h"

OBJECT_REGISTER_ABSTRACT(Object::Internal, "Object::Base");

namespace Object {

void Internal::Persist(IO::Stream&) {}

uint64 Internal::NextCreationSerial() {
    // Above every resource's load serial, so a tree holding both kinds never ties.
    static std::atomic<uint64> next{uint64(1) << 62};
    return next.fetch_add(1, std::memory_order_relaxed);
}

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
