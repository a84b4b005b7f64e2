#pragma once
// Runtime objects that persist themselves in saved games, and the pointers between them.
//
// An object graph is saved through InternalBasePtr::Serialize: the first reference to an object
// writes the object (its class name, then its Persist) and later references write only its
// index, so shared objects keep their identity and cycles end. Reading recreates each object
// once through its class's heap factory and then lets it Persist itself.
#include <unordered_map>
#include <vector>

#include "io/Stream.h"
#include "object/TypeInfo.h"

namespace IO { class Serializer; }

namespace Object {

class Internal : public Base {
    OBJECT_TYPE(Internal)

    // Each runtime object gets the next creation serial, so containers keyed by these objects
    // iterate in creation order rather than by address. A copy is a new object: a new serial.
    Internal() { SetOrderSerial(NextCreationSerial()); }
    Internal(const Internal& other) : Base(other) { SetOrderSerial(NextCreationSerial()); }
    Internal& operator=(const Internal&) { return *this; }
    static uint64 NextCreationSerial();

    // The engine's part of a saved object: nothing of its own yet, but subclasses call it
    // first so that a later engine can add to it.
    virtual void Persist(IO::Stream& stream);

    // The in-place factory of runtime classes.
    template <class T>
    static Base* CreateInPlaceObject(void* memory) {
        return Factory::ConstructInPlace<T>(memory);
    }
};

// An untyped reference to a runtime object, saved as part of the object graph.
class InternalBasePtr {
public:
    InternalBasePtr() = default;
    InternalBasePtr(Internal* object) : m_object(object) {}

    Internal* GetBase() const { return m_object; }
    void SetBase(Internal* object) { m_object = object; }
    explicit operator bool() const { return m_object != nullptr; }

    // Writes or reads the referenced object (see the file comment). Nothing happens in the
    // dependency pass. On a read failure the pointer becomes null.
    void Serialize(IO::Serializer& s, const char* label = nullptr) { Serialize(s, m_object, label); }
    static void Serialize(IO::Serializer& s, Internal*& object, const char* label = nullptr);

    friend bool operator==(const InternalBasePtr& a, const InternalBasePtr& b) { return a.m_object == b.m_object; }

protected:
    Internal* m_object = nullptr;
};

// A typed reference to a runtime object. Reading an object of another class gives null.
template <class T>
class InternalPtr : public InternalBasePtr {
public:
    InternalPtr() = default;
    InternalPtr(T* object) : InternalBasePtr(object) {}

    T* Get() const { return static_cast<T*>(m_object); }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    InternalPtr& operator=(T* object) {
        m_object = object;
        return *this;
    }

    void Serialize(IO::Serializer& s, const char* label = nullptr) {
        InternalBasePtr::Serialize(s, m_object, label);
        if (m_object && !m_object->IsDerivedFrom(T::GetStaticType())) m_object = nullptr;
    }
};

// The bookkeeping of one object graph being written or read.
class InternalFactory {
public:
    // Starts a new graph on this stream: no object is known yet.
    static void ResetPersistState(IO::Stream& stream);
    // Forgets the graph (call when the stream is finished).
    static void ClearPersistState();

    // Objects recreated while reading the current graph, in index order.
    static const std::vector<Internal*>& GetReadObjects();

private:
    friend class InternalBasePtr;
    struct State {
        IO::Stream* stream = nullptr;
        std::unordered_map<const Internal*, int32> written;
        std::vector<Internal*> read;
    };
    static State& GetState();
};

}  // namespace Object
