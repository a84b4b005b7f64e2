#pragma once
// The type registry: one static record per registered class, linked into one list by static
// initialisation, and the factory that creates objects by type id or by class name.
//
// Registering a class takes two lines:
//
//     // Farm.h
//     class Farm : public Component {
//         OBJECT_TYPE(Farm)             // leaves the class body at "public:"
//     public:
//         ...
//     };
//
//     // Farm.cpp (at namespace scope; a class in a namespace may be written with it)
//     OBJECT_REGISTER(Farm, "Component");
//
// Then Farm::GetStaticType() is its id, Object::Factory::CreateObject(id) makes one (free it
// with delete), and object->IsDerivedFrom(Farm::GetStaticType()) or Object::Cast<Farm>(object)
// test for it. Object::Base is registered as "Base", the root of every tree.
//
// Variants for the .cpp line:
//     OBJECT_REGISTER_ABSTRACT(Component, "Object::Internal");   // both factories give null
//     OBJECT_REGISTER_EXT(NameList, "Object::External", "ndb");   // resource files of that extension
//
// Resource classes (derived from Object::External) that can be created use
// OBJECT_RESOURCE_TYPE(ClassName) in the header instead of OBJECT_TYPE: it adds Construct,
// Destruct and Reconstruct. Abstract resource classes use OBJECT_TYPE. Both register with the
// same .cpp lines as any class: the in-place factory builds the object with its defaults in the
// memory given, which is what Construct does.
//
// Inside a registered class, "Type" names the member function: write Object::Type for the id.
//
// The parent is written as in the source, namespace and all ("UI::DialogController"); the
// record keeps the part after the last ':'. Registration allocates nothing and does not depend
// on the order in which files are initialised: the list head is constant-initialised, and type
// ids are assigned later (when the engine starts, or before the first lookup), sorted by class
// name so that they are the same on every run.
#include <string_view>

#include "object/Base.h"
#include "object/Type.h"
#include "system/Types.h"

namespace Object {

inline constexpr uint32 UnassignedTypeId = 0xFFFFFFFF;

struct BaseTypeInfo {
    using HeapFactory = Base* (*)();
    using InPlaceFactory = Base* (*)(void* memory);

    // Links the record at the head of the list; the parent name is cut after its last ':'.
    BaseTypeInfo(const char* name, const char* parentName, const char* fileExtension, HeapFactory heapFactory,
                 InPlaceFactory inPlaceFactory);
    BaseTypeInfo(const BaseTypeInfo&) = delete;
    BaseTypeInfo& operator=(const BaseTypeInfo&) = delete;

    uint32 typeId;
    const char* name;
    const char* parentName;
    const char* fileExtension;
    HeapFactory heapFactory;
    InPlaceFactory inPlaceFactory;
    BaseTypeInfo* next;

    // Resolved by name when ids are assigned; null for a root class.
    const BaseTypeInfo* parent = nullptr;

    inline uint32 GetTypeId() const;
    // This class or one of its ancestors has the id.
    bool IsDerivedFrom(uint32 id) const;

    // The text after the last ':' (the whole text when there is none); null stays null.
    static const char* CutName(const char* name);

    static BaseTypeInfo* _firstTypeInfo;
};

class Factory {
public:
    // Numbers every registered class (1..count, by name) and resolves parents. Runs again by
    // itself when classes registered after the last run (only possible during static start-up).
    static void AssignTypeIds();
    static void EnsureTypeIds() {
        if (s_assignedHead != BaseTypeInfo::_firstTypeInfo) [[unlikely]]
            AssignTypeIds();
    }

    // A new object of that class from its heap factory; null for no type, an unknown id or an
    // abstract class. Free it with delete (Base's operator delete returns it to the allocator).
    static Base* CreateObject(Type type);
    static Base* CreateObject(std::string_view className);
    // Constructs the class in the memory given (null memory gives null).
    static Base* CreateInPlaceObject(Type type, void* memory);

    // 0 when no class has that name (a namespace before the name is ignored).
    static Type GetTypeIdFromName(std::string_view className);
    static const BaseTypeInfo* GetTypeInfo(Type type);
    static const BaseTypeInfo* FindTypeInfo(std::string_view className);
    static int32 GetTypeCount();

    // The factories the registration macros install.
    template <class T>
    static Base* HeapCreate();
    template <class T>
    static Base* ConstructInPlace(void* memory);
    static Base* CreateNothing() { return nullptr; }
    static Base* CreateNothingInPlace(void*) { return nullptr; }

private:
    static inline const BaseTypeInfo* s_assignedHead = nullptr;
};

inline uint32 BaseTypeInfo::GetTypeId() const {
    Factory::EnsureTypeIds();
    return typeId;
}

}  // namespace Object

#define OBJECT_TYPE(ClassName)                                                                        \
public:                                                                                               \
    static ::Object::BaseTypeInfo _typeInfo;                                                          \
    static ::Object::Type GetStaticType() { return ::Object::Type(_typeInfo.GetTypeId()); }           \
    const ::Object::BaseTypeInfo* GetTypeInfo() const override { return &_typeInfo; }                 \
    const char* TypeName() const override { return _typeInfo.name; }                                 \
    ::Object::Type Type() const override { return ::Object::Type(_typeInfo.GetTypeId()); }

#define OBJECT_REGISTER_WITH(ClassName, parentName, fileExtension, heapFactory, inPlaceFactory) \
    ::Object::BaseTypeInfo ClassName::_typeInfo(#ClassName, parentName, fileExtension, heapFactory, inPlaceFactory)

#define OBJECT_REGISTER(ClassName, parentName)                                                  \
    OBJECT_REGISTER_WITH(ClassName, parentName, nullptr, &::Object::Factory::HeapCreate<ClassName>, \
                         &::Object::Factory::ConstructInPlace<ClassName>)

#define OBJECT_REGISTER_EXT(ClassName, parentName, fileExtension)                                     \
    OBJECT_REGISTER_WITH(ClassName, parentName, fileExtension, &::Object::Factory::HeapCreate<ClassName>, \
                         &::Object::Factory::ConstructInPlace<ClassName>)

#define OBJECT_REGISTER_ABSTRACT(ClassName, parentName)                                       \
    OBJECT_REGISTER_WITH(ClassName, parentName, nullptr, &::Object::Factory::CreateNothing, \
                         &::Object::Factory::CreateNothingInPlace)

namespace Object {

template <class T>
Base* Factory::HeapCreate() {
    // Base's operator new takes the block from the engine allocator and gives null on failure.
    return new T();
}

template <class T>
Base* Factory::ConstructInPlace(void* memory) {
    if (!memory) return nullptr;
    return new (memory) T();
}

}  // namespace Object
