#pragma once
// Runtime objects that persist themselves in saved games, and the pointers between them.
//
// An object graph is saved through InternalBasePtr::Serialize inside a PersistScope: the first
// reference to an object writes the object (its class, then its Persist) and later references
// write only its index, so shared objects keep their identity and cycles end. Reading recreates
// each object once through its class's heap factory and then lets it Persist itself.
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

private:
    friend class PersistScope;
    // Which save last wrote this object (its scope's mark) and as what number: a save looks its
    // objects up here rather than in a table of every address. A copy is not written yet.
    mutable uint32 m_savedIn = 0;
    mutable int32 m_savedAs = -1;
};

// An untyped reference to a runtime object, saved as part of the object graph of the open
// PersistScope (outside one the stream fails: a graph has one home).
class InternalBasePtr {
public:
    InternalBasePtr() = default;
    InternalBasePtr(Internal* object) : m_object(object) {}

    Internal* GetBase() const { return m_object; }
    void SetBase(Internal* object) { m_object = object; }
    explicit operator bool() const { return m_object != nullptr; }

    // Writes or reads the referenced object (see the file comment). Nothing happens in the
    // dependency pass. On a read failure the pointer becomes null. Reading never creates an
    // object whose class does not derive from expected (the load fails instead); a reference
    // back to an object of another class reads as null. An object first met through a reference
    // that does not own it is made all the same and belongs to whoever claims it later: the
    // owner of the graph must collect what nothing claimed (the game's entity manager frees it
    // and fails the load).
    void Serialize(IO::Serializer& s, const char* label = nullptr) {
        Serialize(s, m_object, Internal::GetStaticType(), label);
    }
    static void Serialize(IO::Serializer& s, Internal*& object, Type expected, const char* label = nullptr);

    // The same for a typed raw pointer field.
    template <class T>
    static void SerializeAs(IO::Serializer& s, T*& field, const char* label = nullptr) {
        Internal* object = field;
        Serialize(s, object, T::GetStaticType(), label);
        field = static_cast<T*>(object);
    }

    friend bool operator==(const InternalBasePtr& a, const InternalBasePtr& b) { return a.m_object == b.m_object; }

protected:
    Internal* m_object = nullptr;
};

// A typed reference to a runtime object.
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
        InternalBasePtr::Serialize(s, m_object, T::GetStaticType(), label);
    }
};

}  // namespace Object
