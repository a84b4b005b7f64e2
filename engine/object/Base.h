#pragma once
// The root of every registered class.
#include <cstddef>
#include <new>

#include "object/Type.h"
#include "system/Types.h"

namespace Object {

struct BaseTypeInfo;

class Base {
public:
    Base() = default;
    // A copy is another object: it gets no order serial of its own yet.
    Base(const Base&) : m_orderSerial(0) {}
    Base& operator=(const Base&) { return *this; }
    virtual ~Base() = default;

    // Every registered class overrides these three (OBJECT_TYPE); Base has a record of its
    // own, the root of every class tree.
    static BaseTypeInfo _typeInfo;
    static Object::Type GetStaticType();
    virtual const char* TypeName() const;
    virtual Object::Type Type() const;
    virtual const BaseTypeInfo* GetTypeInfo() const { return &_typeInfo; }

    // True when the object's class is the class with that id or one of its descendants.
    bool IsDerivedFrom(Object::Type type) const;
    // True only for that exact class.
    bool IsA(Object::Type type) const { return type != 0 && Type() == type; }
    template <class T>
    bool IsDerivedFrom() const { return IsDerivedFrom(T::GetStaticType()); }

    // Containers keyed by object pointers order by this serial rather than by address, so the
    // order is the same on every run: resources get their load serial, entities their creation
    // serial; 0 means none.
    uint64 GetOrderSerial() const { return m_orderSerial; }
    void SetOrderSerial(uint64 serial) { m_orderSerial = serial; }

    // Registered objects live in the engine allocator; a failed allocation gives null from
    // new, which the heap factories pass on.
    static void* operator new(std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t align) noexcept;
    static void* operator new(std::size_t, void* memory) noexcept { return memory; }
    static void operator delete(void* block) noexcept;
    static void operator delete(void* block, std::align_val_t) noexcept;
    static void operator delete(void*, void*) noexcept {}

private:
    uint64 m_orderSerial = 0;
};

// The object as a T when it is one (or derives from one), otherwise null.
template <class T>
T* Cast(Base* object) {
    return object && object->IsDerivedFrom(T::GetStaticType()) ? static_cast<T*>(object) : nullptr;
}
template <class T>
const T* Cast(const Base* object) {
    return object && object->IsDerivedFrom(T::GetStaticType()) ? static_cast<const T*>(object) : nullptr;
}

}  // namespace Object
