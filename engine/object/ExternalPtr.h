#pragma once
// A typed pointer to a shared resource, and its saved form.
//
// Saved form: inside a PersistScope (saved games), an index into the save's resource table (see
// object/PersistScope.h); otherwise a present flag, then the resource's path when present.
// Reading an absent reference leaves the field as it was; a reference that loads as
// another class gives null. The dependency pass loads what the field points at and moves nothing.
// Resource text always uses the path form, also while a save is read or written.
#include "io/Serializer.h"
#include "object/External.h"

namespace Object {

namespace Detail {
// One reference, tested against type when read.
void SerializeExternal(IO::Serializer& s, External*& field, Type type, const char* label);
}  // namespace Detail

template <class T>
class ExternalPtr {
public:
    ExternalPtr() = default;
    ExternalPtr(T* object) : m_object(object) {}

    T* Get() const { return m_object; }
    operator T*() const { return m_object; }
    T* operator->() const { return m_object; }
    ExternalPtr& operator=(T* object) {
        m_object = object;
        return *this;
    }
    friend bool operator==(const ExternalPtr& a, const ExternalPtr& b) { return a.m_object == b.m_object; }

    void Serialize(IO::Serializer& s, const char* label = nullptr) { Serialize(s, m_object, label); }

    // The same for a raw pointer field.
    static void Serialize(IO::Serializer& s, T*& field, const char* label = nullptr) {
        External* base = field;
        Detail::SerializeExternal(s, base, T::GetStaticType(), label);
        field = static_cast<T*>(base);
    }

    // count consecutive references, each on its own; no count is written (the caller writes it
    // and sizes the array before reading). Elements carry no labels.
    static void SerializeArray(IO::Serializer& s, int32 count, ExternalPtr* first) {
        for (int32 i = 0; i < count; ++i) first[i].Serialize(s, nullptr);
    }

private:
    T* m_object = nullptr;
};

}  // namespace Object
