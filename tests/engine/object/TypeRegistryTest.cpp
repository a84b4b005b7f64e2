/*
 * Exercises the run-time type registry with four small classes registered at file scope. Each
 * class has a record in one global list, with its parent kept as a name. Ids are looked up from
 * those records, and the later tests use them for derivation checks, casts, object creation and
 * saving. The registry is shared with the engine's own classes, so totals are compared with its
 * own count, not a fixed number. The tests register nothing themselves, so none depends on another
 * having run.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "object/External.h"
#include "object/Internal.h"
#include "system/MemoryAllocator.h"

namespace Zoo {

// A small tree: Animal (abstract) <- Dog <- Puppy, Animal <- Cat.
class Animal : public Object::Internal {
    OBJECT_TYPE(Animal)
};
class Dog : public Animal {
    OBJECT_TYPE(Dog)
    int32 legs = 4;
};
class Puppy : public Dog {
    OBJECT_TYPE(Puppy)
};
class Cat : public Animal {
    OBJECT_TYPE(Cat)
};

}  // namespace Zoo

// Registered in this order: the list runs Cat, Puppy, Dog, Animal from the head.
OBJECT_REGISTER_ABSTRACT(Zoo::Animal, "Object::Internal");
OBJECT_REGISTER(Zoo::Dog, "Zoo::Animal");
// The parent text may carry an access word, a namespace or leading colons; the part after the last
// colon is what gets stored, here "Dog".
OBJECT_REGISTER(Zoo::Puppy, "public Zoo::Dog");
OBJECT_REGISTER(Zoo::Cat, "::Zoo::Animal");

namespace {

using Object::BaseTypeInfo;
using Object::Factory;

TEST(TypeRegistry, ParentNameIsCutAfterTheLastColon) {
    const std::pair<const char*, const char*> table[] = {
        {"UI::DialogController", "DialogController"},
        {"Object::External", "External"},
        {"public UI::DialogInstance", "DialogInstance"},
        {"::Achievement::Achievement", "Achievement"},
        {"Component", "Component"},
        {"", ""},
        {"Trailing:", ""},
    };
    for (auto& [written, stored] : table) EXPECT_STREQ(BaseTypeInfo::CutName(written), stored) << written;
    EXPECT_EQ(BaseTypeInfo::CutName(nullptr), nullptr);

    // The cut moves a pointer into the text as written: nothing is copied.
    const char* written = "public UI::DialogInstance";
    // "public " is 7 characters and "UI::" 4 more, so the result starts at offset 11. Comparing
    // addresses, not text, is what rules out a copy.
    EXPECT_EQ(BaseTypeInfo::CutName(written), written + 11);

    EXPECT_STREQ(Zoo::Dog::_typeInfo.parentName, "Animal");
    EXPECT_STREQ(Zoo::Puppy::_typeInfo.parentName, "Dog");
    EXPECT_STREQ(Zoo::Cat::_typeInfo.parentName, "Animal");
    EXPECT_STREQ(Zoo::Dog::_typeInfo.name, "Dog");
    EXPECT_EQ(Zoo::Dog::_typeInfo.fileExtension, nullptr);
}

TEST(TypeRegistry, ListVisitsEveryRecordOnceInReverseRegistrationOrder) {
    std::set<const BaseTypeInfo*> seen;
    std::vector<std::string> zoo;
    for (const BaseTypeInfo* info = BaseTypeInfo::_firstTypeInfo; info; info = info->next) {
        EXPECT_TRUE(seen.insert(info).second) << info->name;
        // Records are picked by address, so the order check below holds whatever other classes are
        // linked in between.
        if (info == &Zoo::Animal::_typeInfo || info == &Zoo::Dog::_typeInfo || info == &Zoo::Puppy::_typeInfo ||
            info == &Zoo::Cat::_typeInfo)
            zoo.push_back(info->name);
    }
    EXPECT_EQ(int32(seen.size()), Factory::GetTypeCount());
    EXPECT_EQ(zoo, (std::vector<std::string>{"Cat", "Puppy", "Dog", "Animal"}));
}

TEST(TypeRegistry, IdsAreDistinctStableAndFoundByName) {
    std::set<uint32> ids;
    std::string previous;
    // Ids run from 1 to the type count without gaps; 0 is left for "no type", as the checks after
    // the loop confirm.
    for (uint32 id = 1; id <= uint32(Factory::GetTypeCount()); ++id) {
        const BaseTypeInfo* info = Factory::GetTypeInfo(id);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->typeId, id);
        // The strict comparison also rules out two records sharing a name.
        EXPECT_LT(previous, std::string(info->name));   // numbered by name: the same on every run
        previous = info->name;
        EXPECT_EQ(Factory::GetTypeIdFromName(info->name), Object::Type(id));
    }
    EXPECT_EQ(Factory::GetTypeInfo(0), nullptr);
    EXPECT_EQ(Factory::GetTypeInfo(uint32(Factory::GetTypeCount()) + 1), nullptr);
    // The lookup accepts a qualified name, though the record stores just "Dog".
    EXPECT_EQ(Factory::GetTypeIdFromName("Zoo::Dog"), Zoo::Dog::GetStaticType());
    EXPECT_EQ(Factory::GetTypeIdFromName("NoSuchClass"), Object::Type());
}

TEST(TypeRegistry, DerivationFollowsParentNames) {
    Zoo::Dog dog;
    Zoo::Puppy puppy;
    Zoo::Cat cat;
    const Object::Type animal = Zoo::Animal::GetStaticType();
    const Object::Type internal = Object::Internal::GetStaticType();
    struct Case {
        const Object::Base* object;
        Object::Type type;
        bool derived;
        bool exact;
    };
    // A type counts as derived from itself. Puppy reaches Animal in two steps, through Dog; Cat
    // shares Animal with Dog but never passes through Dog. The empty type matches nothing.
    const Case cases[] = {
        {&dog, Zoo::Dog::GetStaticType(), true, true},
        {&dog, animal, true, false},
        {&dog, internal, true, false},
        {&dog, Object::Base::GetStaticType(), true, false},
        {&dog, Zoo::Puppy::GetStaticType(), false, false},
        {&puppy, Zoo::Dog::GetStaticType(), true, false},
        {&puppy, animal, true, false},
        {&cat, Zoo::Dog::GetStaticType(), false, false},
        {&cat, Object::External::GetStaticType(), false, false},
        {&cat, Object::Type(), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.object->IsDerivedFrom(c.type), c.derived) << c.object->TypeName() << " / " << uint32(c.type);
        EXPECT_EQ(c.object->IsA(c.type), c.exact) << c.object->TypeName() << " / " << uint32(c.type);
    }
    EXPECT_NE(puppy.Type(), dog.Type());
    EXPECT_STREQ(puppy.TypeName(), "Puppy");
    EXPECT_EQ(Object::Cast<Zoo::Dog>(static_cast<Object::Base*>(&puppy)), &puppy);
    EXPECT_EQ(Object::Cast<Zoo::Dog>(static_cast<Object::Base*>(&cat)), nullptr);
}

TEST(TypeRegistry, FactoriesCreateConcreteClassesOnly) {
    // Counted before the refused calls, so a block left behind by one of them would also break the
    // blocks + 1 check.
    const int64 blocks = System::MemoryAllocator::GetLiveBlockCount();
    EXPECT_EQ(Factory::CreateObject(Zoo::Animal::GetStaticType()), nullptr);
    EXPECT_EQ(Factory::CreateObject(Object::Type()), nullptr);
    EXPECT_EQ(Factory::CreateObject(Object::Type(0xFFFFFFF0)), nullptr);
    // Sized for Puppy but later holds a Cat, which fits because Cat adds no field while Puppy
    // inherits legs.
    alignas(16) unsigned char memory[sizeof(Zoo::Puppy)];
    EXPECT_EQ(Factory::CreateInPlaceObject(Zoo::Animal::GetStaticType(), memory), nullptr);
    EXPECT_EQ(Factory::CreateInPlaceObject(Zoo::Dog::GetStaticType(), nullptr), nullptr);

    Object::Base* made = Factory::CreateObject("Puppy");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsA(Zoo::Puppy::GetStaticType()));
    // The value 4 comes from the member initializer, so it shows that the constructor ran.
    EXPECT_EQ(static_cast<Zoo::Puppy*>(made)->legs, 4);
    EXPECT_EQ(System::MemoryAllocator::GetLiveBlockCount(), blocks + 1);
    delete made;
    EXPECT_EQ(System::MemoryAllocator::GetLiveBlockCount(), blocks);

    Object::Base* placed = Factory::CreateInPlaceObject(Zoo::Cat::GetStaticType(), memory);
    ASSERT_EQ(static_cast<void*>(placed), static_cast<void*>(memory));
    EXPECT_TRUE(placed->IsA(Zoo::Cat::GetStaticType()));
    // The object lives in the stack buffer, so its destructor is called directly; delete would try
    // to free memory that was never allocated.
    placed->~Base();
}

TEST(TypeRegistry, TypeIsSavedByName) {
    IO::MemoryStream out;
    {
        IO::Serializer s(out, 0);
        Object::Type dog = Zoo::Dog::GetStaticType();
        Object::Type none;
        dog.Serialize(s);
        none.Serialize(s);
        // A type is saved as its name, so a plain string can stand in for a saved class that is
        // not registered.
        System::String unknown("Wolf");
        unknown.Serialize(s);
    }
    IO::MemoryStream in(out.GetBytes());
    IO::Serializer s(in, 0);
    // Starting from 7 shows that b and c are really reset to the empty type, not left untouched.
    Object::Type a(7), b(7), c(7);
    a.Serialize(s);
    b.Serialize(s);
    EXPECT_EQ(a, Zoo::Dog::GetStaticType());
    EXPECT_EQ(b, Object::Type());
    // An empty type is valid input. This must be checked before c is read, since the unknown name
    // fails the stream.
    EXPECT_FALSE(in.HasFailed());
    c.Serialize(s);
    EXPECT_EQ(c, Object::Type());
    EXPECT_TRUE(in.HasFailed());
    EXPECT_NE(in.GetError().str().find("Wolf"), std::string::npos);
}

}  // namespace
