/*
 * Tests resources: objects loaded from text files by path, shared through a factory, and referred
 * to from other resources and from saves. "file.rsc" names a file's unnamed object and
 * "file.rsc:name" a named one, and loading either brings in the whole file. References are read
 * through ExternalPtr, as a presence flag and path outside a save and as an index into a table of
 * paths inside one. The Resources tests start from a fresh fixture, since load marks, errors,
 * remembered failures and search folders are state held by the factory. Clean and Reload drop
 * loaded objects, so pointers taken before them must not be used afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "TestData.h"
#include "TestResources.h"
#include "collection/Array.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "io/TextReader.h"
#include "io/TextWriter.h"
#include "object/CountMap.h"
#include "object/ExternalFactory.h"
#include "object/ExternalList.h"
#include "object/ExternalPtr.h"
#include "object/PersistScope.h"
#include "system/MemoryAllocator.h"

namespace {

constexpr int32 TestBlockVersion = 0;

// The basic resource. Its fields are read by label and in order, so the data files must give name
// before weight; a misordered field is an error.
class TestItem : public Object::External {
    OBJECT_RESOURCE_TYPE(TestItem)
    bool Serialize(IO::Stream& stream) override {
        IO::Serializer s(stream, GetFileVersion());
        name.Serialize(s, "name");
        s.Serialize(weight, "weight");
        return !s.HasFailed();
    }
    System::String name;
    int32 weight = 0;
};

class TestTool : public TestItem {
    OBJECT_RESOURCE_TYPE(TestTool)
    bool Serialize(IO::Stream& stream) override {
        // The base class reads its fields through a Serializer of its own first. If that fails,
        // the tool's fields are not attempted.
        if (!TestItem::Serialize(stream)) return false;
        IO::Serializer s(stream, GetFileVersion());
        s.Serialize(sharpness, "sharpness");
        return !s.HasFailed();
    }
    int32 sharpness = 0;
};

// Takes its source's weight while it loads, as descriptions that copy from a point list do.
class TestCopier : public TestItem {
    OBJECT_RESOURCE_TYPE(TestCopier)
    bool Serialize(IO::Stream& stream) override {
        if (!TestItem::Serialize(stream)) return false;
        IO::Serializer s(stream, GetFileVersion());
        source.Serialize(s, "source");
        // Copies only when reading, and gets the real weight only if source has been read already;
        // that makes copied a probe for the order in which objects are read. The initial -1 means
        // that nothing was copied.
        if (s.IsReading() && source.Get()) copied = source->weight;
        return !s.HasFailed();
    }
    Object::ExternalPtr<TestItem> source;
    int32 copied = -1;
};

class TestAbstractItem : public Object::External {
    OBJECT_TYPE(TestAbstractItem)
};

// Holds a single reference and an array of them, the two forms in which ExternalPtr is serialized.
class TestHolder : public Object::External {
    OBJECT_RESOURCE_TYPE(TestHolder)
    bool Serialize(IO::Stream& stream) override {
        IO::Serializer s(stream, GetFileVersion());
        main.Serialize(s, "main");
        items.Serialize(s, "items");
        return !s.HasFailed();
    }
    Object::ExternalPtr<TestItem> main;
    Collection::Array<Object::ExternalPtr<TestItem>> items;
};

}  // namespace

OBJECT_REGISTER(TestItem, "Object::External");
// The second argument repeats the C++ base class, so the two have to change together.
OBJECT_REGISTER(TestTool, "TestItem");
OBJECT_REGISTER(TestCopier, "TestItem");
// Known by name, but no object of it can be made: a file that asks for one gets an error.
OBJECT_REGISTER_ABSTRACT(TestAbstractItem, "Object::External");
OBJECT_REGISTER(TestHolder, "Object::External");

namespace {

using Object::ExternalFactory;
using Object::ExternalPtr;

class Resources : public TestResources::FreshResources {};

// What write puts on a fresh stream; inside a save's scope when inSave is set.
std::vector<uint8> Bytes(const std::function<void(IO::Serializer&)>& write, bool inSave = false) {
    IO::MemoryStream out;
    std::optional<Object::PersistScope> scope;
    // The scope has to be open before the first reference is written, since it decides between the
    // two saved forms. Declared outside the braces, it also outlives the Serializer.
    if (inSave) scope.emplace(out);
    {
        IO::Serializer s(out, TestBlockVersion);
        write(s);
    }
    return out.GetBytes();
}

TEST_F(Resources, FileLoadsWithAllItsObjects) {
    const int32 generation = F().GetLoadGeneration();
    TestItem* bucket = Load<TestItem>("object/items.rsc");
    ASSERT_NE(bucket, nullptr) << Errors();
    // The generation changes when something is loaded, so code that caches a lookup can tell when
    // to look again.
    EXPECT_NE(F().GetLoadGeneration(), generation);
    EXPECT_EQ(bucket->name, "Bucket");
    EXPECT_EQ(bucket->weight, 3);
    EXPECT_EQ(bucket->GetPath(), "object/items.rsc");

    // The named objects exist as soon as the file is loaded.
    auto* hammer = Object::Cast<TestTool>(F().Find("object/items.rsc:hammer"));
    auto* rope = Object::Cast<TestItem>(F().Find("object/items.rsc:rope"));
    ASSERT_NE(hammer, nullptr);
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(hammer->sharpness, 2);
    EXPECT_EQ(hammer->name, "Hammer");
    // A path with a backslash names the same object, so the rope already loaded comes back and not
    // a second copy.
    EXPECT_EQ(F().FindOrLoad("object\\items.rsc:rope"), rope);

    // Serials follow the order of the objects in the file.
    EXPECT_LT(bucket->GetOrderSerial(), hammer->GetOrderSerial());
    EXPECT_LT(hammer->GetOrderSerial(), rope->GetOrderSerial());
    std::vector<Object::External*> items, tools;
    // FindNext starts from null and continues from the object it last returned. It includes
    // derived classes: hammer, a TestTool, appears among the items as well, while the search for
    // tools finds it alone.
    for (auto* r = F().FindNext(TestItem::GetStaticType(), nullptr); r; r = F().FindNext(TestItem::GetStaticType(), r))
        items.push_back(r);
    for (auto* r = F().FindNext(TestTool::GetStaticType(), nullptr); r; r = F().FindNext(TestTool::GetStaticType(), r))
        tools.push_back(r);
    EXPECT_EQ(items, (std::vector<Object::External*>{bucket, hammer, rope}));
    EXPECT_EQ(tools, (std::vector<Object::External*>{hammer}));
    EXPECT_TRUE(F().GetErrors().empty()) << Errors();
}

TEST_F(Resources, ReferencesResolveAcrossFilesAndForwardInAFile) {
    auto* holder = Load<TestHolder>("object/holder.rsc");
    ASSERT_NE(holder, nullptr) << Errors();
    // The holder was the only file asked for, so hammer is there because reading the reference
    // loaded items.rsc.
    EXPECT_EQ(holder->main.Get(), F().Find("object/items.rsc:hammer"));
    ASSERT_EQ(holder->items.GetCount(), 3);
    EXPECT_EQ(holder->items[0].Get(), F().Find("object/items.rsc"));
    // The second entry is object/holder.rsc:late, an object from the holder's own file.
    auto* late = Object::Cast<TestTool>(holder->items[1].Get());
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->sharpness, 9);
    EXPECT_EQ(holder->items[2].Get(), nullptr);

    auto* list = Load<Object::ExternalList>("object/list.rsc");
    ASSERT_NE(list, nullptr) << Errors();
    EXPECT_EQ(list->Find("object/items.rsc:rope", TestItem::GetStaticType()), F().Find("object/items.rsc:rope"));
    // The list has rope, but it is a TestItem and no TestTool, so asking by the narrower class
    // finds nothing.
    EXPECT_EQ(list->Find("object/items.rsc:rope", TestTool::GetStaticType()), nullptr);
    EXPECT_EQ(list->Find("object\\holder.rsc"), holder);
    EXPECT_EQ(list->Find("object/items.rsc:hammer"), nullptr);   // loaded, but not listed
    EXPECT_TRUE(F().GetErrors().empty()) << Errors();
}

TEST_F(Resources, ObjectsReferredToInTheirFileAreReadBeforeTheirReaders) {
    auto* first = Load<TestCopier>("object/copier.rsc");
    ASSERT_NE(first, nullptr) << Errors();
    // The source's weight was already there when the first object was read.
    EXPECT_EQ(first->copied, 7);
    // Two that read each other both load; the one read first (the referent of the file's first
    // of them) sees the other still empty.
    auto* ring = Object::Cast<TestCopier>(F().Find("object/copier.rsc:ring"));
    auto* round = Object::Cast<TestCopier>(F().Find("object/copier.rsc:round"));
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(round, nullptr);
    // 0 and not the initial -1: ring already existed as an object, so the source pointer was set,
    // but its weight had not been read yet. ring was read afterwards and got round's weight of 4.
    EXPECT_EQ(round->copied, 0);
    EXPECT_EQ(ring->copied, 4);
    // The load order of the objects stays the file's.
    std::vector<Object::External*> items;
    for (Object::External* r = nullptr; (r = F().FindNext(TestItem::GetStaticType(), r));) items.push_back(r);
    // late was read ahead of the object that copies from it, yet it keeps its place in the file's
    // order.
    EXPECT_EQ(items, (std::vector<Object::External*>{first, F().Find("object/copier.rsc:late"), ring, round}));
    EXPECT_TRUE(F().GetErrors().empty()) << Errors();
}

TEST_F(Resources, BrokenFilesGiveNullAndOneLineNamingFileAndLine) {
    struct Case {
        const char* path;
        const char* where;   // "file:line:" expected in the message
        const char* what;    // and this
    };
    // Each path must fail with exactly one message. The last case differs from the others: its
    // file is good and loads, but has no object called saw.
    const Case cases[] = {
        {"object/broken/unknown_class.rsc", "unknown_class.rsc:2:", "Wagon"},
        {"object/broken/missing_reference.rsc", "missing_reference.rsc:2:", "object/nothing.rsc"},
        {"object/broken/wrong_type_reference.rsc", "wrong_type_reference.rsc:3:", "ExternalList"},
        {"object/broken/misordered_field.rsc", "misordered_field.rsc:2:", "weight"},
        {"object/broken/doubled_field.rsc", "doubled_field.rsc:4:", "name"},
        {"object/broken/extra_field.rsc", "extra_field.rsc:4:", "colour"},
        {"object/broken/wrong_label.rsc", "wrong_label.rsc:3:", "mass"},
        {"object/broken/wrong_value.rsc", "wrong_value.rsc:3:", "weight"},
        {"object/broken/syntax.rsc", "syntax.rsc:", ""},
        {"object/broken/abstract.rsc", "abstract.rsc:1:", "TestAbstractItem"},
        {"object/broken/not_resource.rsc", "not_resource.rsc:1:", "GraphNode"},
        {"object/broken/absent.rsc", "object/broken/absent.rsc", "not found"},
        {"object/items.rsc:saw", "object/items.rsc", "saw"},
    };
    for (const Case& c : cases) {
        F().ClearErrors();
        EXPECT_EQ(F().FindOrLoad(c.path), nullptr) << c.path;
        ASSERT_EQ(F().GetErrors().size(), 1u) << c.path << "\n" << Errors();
        const std::string error = F().GetErrors()[0].str();
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
        EXPECT_NE(error.find(c.what), std::string::npos) << error;
        // Asked again: still null, not reported twice.
        EXPECT_EQ(F().FindOrLoad(c.path), nullptr) << c.path;
        EXPECT_EQ(F().GetErrors().size(), 1u) << c.path;
    }

    // A second unnamed object cannot be reached: the file loads, with an error for it.
    F().ClearErrors();
    // An unnamed object is reached by the file's path alone, and the first one already has that
    // path. The first stays usable and the error points at the second.
    auto* first = Load<TestItem>("object/broken/second_unnamed.rsc");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "First");
    ASSERT_EQ(F().GetErrors().size(), 1u);
    EXPECT_NE(F().GetErrors()[0].str().find("second_unnamed.rsc:5:"), std::string::npos) << Errors();
}

TEST_F(Resources, NullReferencesWriteOneValue) {
    ExternalPtr<TestItem> none;
    // Outside a save, a null reference is one false flag with no path after it; inside a save it
    // is the index -1.
    EXPECT_EQ(Bytes([&](IO::Serializer& s) { none.Serialize(s); }), Bytes([](IO::Serializer& s) {
                  bool present = false;
                  s.Serialize(present);
              }));
    EXPECT_EQ(Bytes([&](IO::Serializer& s) { none.Serialize(s); }, true), Bytes([](IO::Serializer& s) {
                  int32 index = -1;
                  s.Serialize(index);
              }));
    // The array form with a count of 0 moves nothing.
    EXPECT_EQ(Bytes([&](IO::Serializer& s) { ExternalPtr<TestItem>::SerializeArray(s, 0, nullptr); }),
              Bytes([](IO::Serializer&) {}));
}

// A game saved without a resource, loaded over one that has it, must not keep it.
TEST_F(Resources, ReferenceSavedAsNoneReadsAsNull) {
    TestItem* rope = Load<TestItem>("object/items.rsc:rope");
    ASSERT_NE(rope, nullptr);
    TestItem unmanaged;   // made in code, not the factory's: saved as none
    // Four combinations: a null pointer and an object unknown to the factory, each in a save and
    // outside one.
    for (bool inSave : {false, true}) {
        // The cast gives both entries the type TestItem*, which the braced list needs to deduce a
        // single element type.
        for (TestItem* written : {static_cast<TestItem*>(nullptr), &unmanaged}) {
            ExternalPtr<TestItem> none(written);
            std::vector<uint8> bytes = Bytes([&](IO::Serializer& s) { none.Serialize(s); }, inSave);
            IO::MemoryStream in(bytes);
            std::optional<Object::PersistScope> scope;
            if (inSave) scope.emplace(in);
            // Starts out pointing at rope, so a read that merely skipped the field would leave it
            // set and be caught.
            ExternalPtr<TestItem> field(rope);
            {
                IO::Serializer s(in, TestBlockVersion);
                field.Serialize(s);
            }
            EXPECT_FALSE(in.HasFailed());
            EXPECT_EQ(field.Get(), nullptr) << "in a save " << inSave;
        }
    }
}

TEST_F(Resources, ReferenceToAnotherClassLoadsItButReadsNull) {
    std::vector<uint8> bytes = Bytes([](IO::Serializer& s) {
        bool present = true;
        System::String path("object/list.rsc");
        // Writes by hand the flag and path that a reference outside a save consists of, naming a
        // resource that is an ExternalList and no TestItem.
        s.SerializeReference(present, path);
    });
    IO::MemoryStream in(bytes);
    ExternalPtr<TestItem> field;
    {
        IO::Serializer s(in, TestBlockVersion);
        field.Serialize(s);
    }
    EXPECT_FALSE(in.HasFailed());
    // A saved reference of the wrong class quietly becomes null, with neither a failed stream nor
    // an error line. In a resource file the same mismatch is reported, as the wrong_type_reference
    // case shows.
    EXPECT_EQ(field.Get(), nullptr);
    EXPECT_NE(F().Find("object/list.rsc"), nullptr);
    EXPECT_TRUE(F().GetErrors().empty()) << Errors();
}

TEST_F(Resources, DependencyPassLoadsAndMovesNothing) {
    // A resource made in code that names a file not loaded yet.
    TestItem local;
    local.SetPath("object/items.rsc:hammer");
    ExternalPtr<TestItem> field(&local);
    ExternalPtr<TestItem> none;
    for (bool inSave : {false, true}) {
        IO::MemoryStream stream;
        // On this kind of stream a reference loads the file its path names, but writes no bytes
        // and leaves the pointer alone.
        stream.SetKind(IO::StreamKind::Dependency);
        std::optional<Object::PersistScope> scope;
        if (inSave) scope.emplace(stream);
        {
            IO::Serializer s(stream, TestBlockVersion);
            field.Serialize(s);
            none.Serialize(s);
            ExternalPtr<TestItem>::SerializeArray(s, 1, &field);
        }
        EXPECT_EQ(stream.GetPosition(), 0);
        EXPECT_EQ(stream.GetSize(), 0);
        // Still the object made in code, although the factory now has another one under the same
        // path.
        EXPECT_EQ(field.Get(), &local);
        EXPECT_EQ(none.Get(), nullptr);
    }
    // Nothing else in this test asks for the file, so the dependency pass must have loaded it.
    EXPECT_NE(F().Find("object/items.rsc:hammer"), nullptr);
}

// The holder's references as a save writes them.
std::vector<uint8> SaveReferences(TestHolder& holder) {
    return Bytes(
        [&](IO::Serializer& s) {
            // main is met first and enters the table with its path. The test below reads the
            // fields in this same order: main, count, array, main again.
            holder.main.Serialize(s);
            int32 count = holder.items.GetCount();
            s.Serialize(count);
            ExternalPtr<TestItem>::SerializeArray(s, count, holder.items.GetData());
            holder.main.Serialize(s);   // met again: its index only
        },
        true);
}

TEST_F(Resources, SavedReferencesDependOnTheGameNotOnTheLoadOrder) {
    auto* holder = Load<TestHolder>("object/holder.rsc");
    ASSERT_NE(holder, nullptr) << Errors();
    const std::vector<uint8> first = SaveReferences(*holder);

    // Another session that loads things in another order, so load serials differ.
    F().SetLoadBit(-1);
    F().Clean();
    // Starting from the list brings the files in by another route than loading the holder first.
    ASSERT_NE(F().FindOrLoad("object/list.rsc"), nullptr);
    auto* reloaded = Load<TestHolder>("object/holder.rsc");
    ASSERT_NE(reloaded, nullptr) << Errors();
    // Equal bytes mean that the save holds paths and indexes given by order of writing, and
    // nothing that depends on load serials.
    EXPECT_EQ(SaveReferences(*reloaded), first);

    // And it reads back in a third order.
    F().SetLoadBit(-1);
    F().Clean();
    ASSERT_NE(F().FindOrLoad("object/items.rsc:rope"), nullptr);
    IO::MemoryStream in(first);
    Object::PersistScope scope(in);
    ExternalPtr<TestItem> main, again;
    Collection::Array<ExternalPtr<TestItem>> items;
    {
        IO::Serializer s(in, TestBlockVersion);
        main.Serialize(s);
        int32 count = 0;
        s.Serialize(count);
        // SerializeArray fills elements that already exist, so the array has to be sized from the
        // saved count first.
        items.SetCount(count);
        ExternalPtr<TestItem>::SerializeArray(s, count, items.GetData());
        again.Serialize(s);
    }
    ASSERT_FALSE(in.HasFailed()) << in.GetError().str();
    ASSERT_NE(main.Get(), nullptr);
    EXPECT_EQ(main->GetPath(), "object/items.rsc:hammer");
    // The last reference was saved as an index alone and must lead to the object the first one
    // loaded.
    EXPECT_EQ(again.Get(), main.Get());
    ASSERT_EQ(items.GetCount(), 3);
    EXPECT_EQ(items[0]->GetPath(), "object/items.rsc");
    EXPECT_EQ(items[1]->GetPath(), "object/holder.rsc:late");
    EXPECT_EQ(items[2].Get(), nullptr);
}

TEST_F(Resources, DamagedSavedReferencesFailCleanly) {
    // The table is empty when each case is read, so 4 points past it, 0 announces a new entry
    // whose path must follow, and -1 is the one negative value with a meaning.
    const std::function<void(IO::Serializer&)> cases[] = {
        [](IO::Serializer& s) { int32 index = 4; s.Serialize(index); },    // ahead of the table
        [](IO::Serializer& s) { int32 index = -9; s.Serialize(index); },   // below "none"
        [](IO::Serializer& s) { int32 index = 0; s.Serialize(index); },    // a new entry without its path
    };
    for (const auto& write : cases) {
        // Bytes runs here without a scope, since the cases write plain integers; the scope is
        // needed on the reading side alone.
        IO::MemoryStream in(Bytes(write));
        Object::PersistScope scope(in);
        ExternalPtr<TestItem> field;
        {
            IO::Serializer s(in, TestBlockVersion);
            field.Serialize(s);
        }
        EXPECT_TRUE(in.HasFailed());
        EXPECT_EQ(field.Get(), nullptr);
    }
}

TEST_F(Resources, ItemCountMapMergesAndDropsDuplicatesAndUnloadableKeys) {
    auto* hammer = Load<TestItem>("object/items.rsc:hammer");
    auto* rope = Load<TestItem>("object/items.rsc:rope");
    ASSERT_TRUE(hammer && rope);

    // Writing goes in key order.
    Collection::TreeMap<TestItem*, int32> written;
    written.FindOrInsert(rope, 2);
    written.FindOrInsert(hammer, 5);
    std::vector<uint8> bytes = Bytes([&](IO::Serializer& s) { Object::SerializeCountMap(s, written); });
    Collection::TreeMap<TestItem*, int32> merged;
    // rope is in both maps with different counts, 2 in the bytes and 9 here, which shows which
    // side wins. hammer comes from the bytes alone.
    merged.FindOrInsert(rope, 9);
    {
        IO::MemoryStream in(bytes);
        IO::Serializer s(in, TestBlockVersion);
        EXPECT_TRUE(Object::SerializeCountMap(s, merged));
    }
    EXPECT_EQ(merged.GetCount(), 2);
    EXPECT_EQ(*merged.FindValue(rope), 9);   // already present: kept
    EXPECT_EQ(*merged.FindValue(hammer), 5);

    // The same item twice, and an item that does not load.
    bytes = Bytes([](IO::Serializer& s) {
        // The saved form is a count followed by a reference and a value per row.
        int32 count = 3;
        s.Serialize(count);
        const std::pair<const char*, int32> rows[] = {
            {"object/items.rsc:hammer", 5}, {"object/items.rsc:hammer", 7}, {"object/items.rsc:anvil", 9}};
        for (auto [path, value] : rows) {
            bool present = true;
            System::String p(path);
            s.SerializeReference(present, p);
            s.Serialize(value);
        }
    });
    Collection::TreeMap<TestItem*, int32> read;
    {
        IO::MemoryStream in(bytes);
        IO::Serializer s(in, TestBlockVersion);
        // Repeated and unloadable rows do not fail the read. The first hammer row wins with 5, the
        // second is dropped, and so is the anvil row, without leaving an entry under a null key.
        EXPECT_TRUE(Object::SerializeCountMap(s, read));
    }
    EXPECT_EQ(read.GetCount(), 1);
    EXPECT_EQ(*read.FindValue(hammer), 5);
    EXPECT_EQ(read.FindValue(nullptr), nullptr);
}

TEST_F(Resources, RebuildInPlaceKeepsPathAndSerial) {
    auto* hammer = Load<TestTool>("object/items.rsc:hammer");
    ASSERT_NE(hammer, nullptr);
    const uint64 serial = hammer->GetOrderSerial();
    // Rebuilds the object at the same address, so pointers held elsewhere stay valid. Its fields
    // go back to their defaults, sharpness from 2 to 0, while path and serial carry over.
    Object::External* rebuilt = hammer->Reconstruct();
    ASSERT_EQ(rebuilt, hammer);
    EXPECT_EQ(hammer->sharpness, 0);
    EXPECT_EQ(hammer->GetPath(), "object/items.rsc:hammer");
    EXPECT_EQ(hammer->GetOrderSerial(), serial);

    // Fills this object with the content of another resource, here late with its sharpness of 9.
    // The object keeps its own path, not the one it was read from.
    EXPECT_EQ(hammer->Compile(System::Filename("object/holder.rsc:late")), Object::External::CompileResult::Ok)
        << Errors();
    EXPECT_EQ(hammer->sharpness, 9);
    EXPECT_EQ(hammer->GetPath(), "object/items.rsc:hammer");
    TestItem item;
    EXPECT_EQ(item.Compile(System::Filename("object/absent.rsc")), Object::External::CompileResult::NotFound);
    // The file exists here, unlike in the line before, but hammer is a TestTool and item a plain
    // TestItem.
    EXPECT_EQ(item.Compile(System::Filename("object/items.rsc:hammer")), Object::External::CompileResult::Failed);
}

TEST_F(Resources, CleanKeepsWhatTheCurrentLoadBitMarked) {
    // Taken before the first load, so the comparison at the end shows whether Clean gave back all
    // the memory.
    const int64 blocks = System::MemoryAllocator::GetLiveBlockCount();
    // Loading under bit 0 marks the objects of the file with that bit. Asking for rope again under
    // bit 1 marks it as still wanted, so Clean, run with bit 1 current, keeps rope and drops the
    // other two, although all three came from one file.
    F().SetLoadBit(0);
    ASSERT_NE(F().FindOrLoad("object/items.rsc"), nullptr);
    F().SetLoadBit(1);
    TestItem* rope = Load<TestItem>("object/items.rsc:rope");
    ASSERT_NE(rope, nullptr);
    const int32 generation = F().GetLoadGeneration();
    F().Clean();
    // Clean changes the generation as a load does, because cached pointers may now lead to dropped
    // objects.
    EXPECT_NE(F().GetLoadGeneration(), generation);
    EXPECT_EQ(F().Find("object/items.rsc"), nullptr);
    EXPECT_EQ(F().Find("object/items.rsc:hammer"), nullptr);
    EXPECT_EQ(F().Find("object/items.rsc:rope"), rope);
    // With no bit current nothing counts as marked, so this Clean empties the factory.
    F().SetLoadBit(-1);
    F().Clean();
    EXPECT_EQ(F().Find("object/items.rsc:rope"), nullptr);
    EXPECT_EQ(F().FindNext(0, nullptr), nullptr);
    EXPECT_LE(System::MemoryAllocator::GetLiveBlockCount(), blocks);
}

TEST_F(Resources, ResourceAddedInCodeKeepsItsPathWhenItsFileLoads) {
    auto* made = new TestItem();
    made->weight = 42;
    ASSERT_TRUE(F().Add("object/items.rsc", made));
    // The path is taken now, so a second Add is refused, even with the same object.
    EXPECT_FALSE(F().Add("object/items.rsc", made));
    // Loading another object of the same file must not replace (or free) the one added.
    ASSERT_NE(Load<TestItem>("object/items.rsc:rope"), nullptr) << Errors();
    EXPECT_EQ(F().FindOrLoad("object/items.rsc"), made);
    EXPECT_EQ(made->weight, 42);
    EXPECT_NE(made->GetOrderSerial(), 0u);
    // Counts how often made turns up in the walk: it must be listed, and not a second time because
    // its file was loaded.
    int32 found = 0;
    for (auto* r = F().FindNext(TestItem::GetStaticType(), nullptr); r; r = F().FindNext(TestItem::GetStaticType(), r))
        found += r == made;
    EXPECT_EQ(found, 1);
}

}  // namespace

namespace {

TEST_F(Resources, PathsAboveTheContentFoldersLoadNothing) {
    // The search folder is object/broken, and the folder above it does contain an items.rsc, so
    // following any of these paths would find a real file.
    F().SetSearchDirectories({System::String(TestData::Dir() + "/object/broken")});
    for (const char* path : {"../items.rsc", "..\\items.rsc", "sub/../../items.rsc"}) {
        EXPECT_EQ(F().FindOrLoad(path), nullptr) << path;
    }
    // The three spellings all reduce to ../items.rsc, and a path that failed once is not reported
    // again.
    EXPECT_EQ(F().GetErrors().size(), 1u) << Errors();   // one line for the one path they all name
}

TEST_F(Resources, LinksLeavingTheContentFolderLoadNothing) {
    char pattern[] = "/tmp/steading-links-XXXXXX";
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable array.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path root = pattern;
    std::filesystem::create_directories(root / "data/sub");
    std::filesystem::copy_file(TestData::Dir() + "/object/items.rsc", root / "outside.rsc");
    std::filesystem::copy_file(TestData::Dir() + "/object/items.rsc", root / "data/sub/items.rsc");
    // Two ways out of data: a link to a file outside it, and below a link to the parent folder,
    // through which outside.rsc can be named. inner.rsc is relative to its own folder and ends at
    // data/sub/items.rsc, which is inside.
    std::filesystem::create_symlink(root / "outside.rsc", root / "data/escape.rsc");
    std::filesystem::create_symlink("sub/items.rsc", root / "data/inner.rsc");
    std::filesystem::create_directory_symlink(root, root / "data/up");

    F().SetSearchDirectories({System::String((root / "data").string())});
    EXPECT_EQ(F().FindOrLoad("escape.rsc"), nullptr);
    EXPECT_EQ(F().FindOrLoad("up/outside.rsc"), nullptr);
    EXPECT_EQ(F().GetErrors().size(), 2u) << Errors();
    EXPECT_NE(F().FindOrLoad("inner.rsc"), nullptr) << Errors();   // a link that stays inside is fine
    // remove_all deletes links without following them, so the link back to the root does no harm
    // here.
    std::filesystem::remove_all(root);
}

TEST_F(Resources, DefaultSearchFindsTheDataDirectory) {
    ::setenv("STEADING_DATA_DIR", TestData::Dir().c_str(), 1);
    ::setenv("STEADING_MOD_DIR", (TestData::Dir() + "/object/no-mods-here").c_str(), 1);
    F().UseDefaultSearchDirectories();
    ASSERT_FALSE(F().GetSearchDirectories().empty());
    // The data folder comes last, which gives the folders before it precedence: the first folder
    // that has a file wins.
    EXPECT_EQ(F().GetSearchDirectories().back(), System::String(TestData::Dir()));
    EXPECT_NE(F().FindOrLoad("object/items.rsc:rope"), nullptr) << Errors();
}

TEST_F(Resources, ResourceTextKeepsPathsEvenInASave) {
    auto* holder = Load<TestHolder>("object/holder.rsc");
    ASSERT_NE(holder, nullptr) << Errors();
    // A resource written (or loaded on demand) while a save is open.
    IO::TextWriteStream out;
    // The open scope would turn references on a binary stream into table indexes. A text stream
    // has to keep the paths all the same, which the search for the ref line confirms.
    Object::PersistScope writing(out);
    out.BeginObject("TestHolder");
    {
        IO::Serializer outer(out, holder->GetFileVersion());
        EXPECT_TRUE(holder->Serialize(out));
    }
    out.EndObject();
    EXPECT_NE(out.GetText().find("ref \"object/items.rsc:hammer\""), std::string::npos) << out.GetText();

    System::String error;
    auto document = IO::TextDocument::Parse("written.rsc", out.GetText(), error);
    ASSERT_NE(document, nullptr) << error.str();
    TestHolder copy;
    IO::TextReadStream in(*document, 0);
    // A scope is open while reading too, and the paths must again be read as paths.
    Object::PersistScope reading(in);
    {
        IO::Serializer outer(in, copy.GetFileVersion());
        EXPECT_TRUE(copy.Serialize(in));
    }
    ASSERT_FALSE(in.HasFailed()) << in.GetError().str();
    // The paths lead back to resources already loaded, so the copy shares them with the holder
    // instead of getting its own.
    EXPECT_EQ(copy.main.Get(), holder->main.Get());
    ASSERT_EQ(copy.items.GetCount(), 3);
    EXPECT_EQ(copy.items[1].Get(), holder->items[1].Get());
    EXPECT_EQ(copy.items[2].Get(), nullptr);
}

}  // namespace

namespace {

// A folder laid over tests/data with its own "object/items.rsc", and a broken file.
class ResourceReload : public TestResources::FreshResources {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down first, so the factory lets go of its
        // resources before the folder they were read from is deleted.
        FreshResources::SetUp();
        char pattern[] = "/tmp/steading-reload-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_over = pattern;
        std::filesystem::create_directories(m_over + "/object");
        // Has the same three objects as the data folder's items.rsc, so references to them still
        // resolve, but with other values that tell which file was read. The temporary stream is
        // closed at the end of the statement, so the file is complete before a test reads it.
        std::ofstream(m_over + "/object/items.rsc")
            << "TestItem {\n    name = \"Pail\"\n    weight = 4\n}\n"
            << "TestTool hammer {\n    name = \"Mallet\"\n    weight = 5\n    sharpness = 0\n}\n"
            << "TestItem rope {\n    name = \"Cord\"\n    weight = 1\n}\n";
        // The misspelt label is on the third line, which the check below looks for in the message.
        std::ofstream(m_over + "/object/crooked.rsc") << "TestItem {\n    name = \"Pail\"\n    wieght = 4\n}\n";
    }
    void TearDown() override {
        FreshResources::TearDown();
        std::filesystem::remove_all(m_over);
    }
    std::string m_over;
};

TEST_F(ResourceReload, TheNextLoadReadsTheFileThatWinsNow) {
    auto* bucket = Load<TestItem>("object/items.rsc");
    ASSERT_NE(bucket, nullptr) << Errors();
    EXPECT_EQ(bucket->name, "Bucket");
    const int32 generation = F().GetLoadGeneration();
    // Replaces the search folders, the first having precedence, and drops all loaded objects.
    // bucket is gone after this, so the test looks things up by path again.
    F().Reload({System::String(m_over), System::String(TestData::Dir())});
    EXPECT_EQ(F().Find("object/items.rsc"), nullptr) << "nothing loaded is kept";
    EXPECT_NE(F().GetLoadGeneration(), generation) << "lazy lookups look again";
    auto* pail = Load<TestItem>("object/items.rsc");
    ASSERT_NE(pail, nullptr) << Errors();
    EXPECT_EQ(pail->name, "Pail");
    // Files the folder does not have still come from below it.
    EXPECT_NE(Load<Object::ExternalList>("object/list.rsc"), nullptr) << Errors();
    // Without the upper folder the data folder's file wins again, so nothing of the overlay is
    // kept.
    F().Reload({System::String(TestData::Dir())});
    auto* again = Load<TestItem>("object/items.rsc");
    ASSERT_NE(again, nullptr) << Errors();
    EXPECT_EQ(again->name, "Bucket");
}

TEST_F(ResourceReload, ACheckLoadsNothingIntoTheFactoryInUse) {
    auto* bucket = Load<TestItem>("object/items.rsc");
    ASSERT_NE(bucket, nullptr) << Errors();
    const int32 generation = F().GetLoadGeneration();
    const std::vector<System::String> over = {System::String(m_over), System::String(TestData::Dir())};
    // An empty result means no errors. holder.rsc is not in the upper folder, so the check also
    // falls through to the lower one.
    EXPECT_TRUE(Object::ExternalFactory::CheckFiles(over, {"object/items.rsc", "object/holder.rsc"}).empty());
    const std::vector<System::String> errors = Object::ExternalFactory::CheckFiles(over, {"object/crooked.rsc"});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].Find("crooked.rsc:3"), -1) << errors[0].c_str();
    // The check must leave the global factory pointer, the loaded objects, the generation and the
    // error list as they were; its findings come back in the returned vector alone.
    EXPECT_EQ(Object::ExternalFactory::_singleton, &F());
    EXPECT_EQ(F().Find("object/items.rsc"), bucket);
    EXPECT_EQ(bucket->name, "Bucket");
    EXPECT_EQ(F().Find("object/crooked.rsc"), nullptr);
    EXPECT_EQ(F().GetLoadGeneration(), generation);
    EXPECT_TRUE(F().GetErrors().empty()) << Errors();
}

TEST(ResourceFiles, TheFactoryReadsRscAndRegisteredExtensions) {
    // The path has to end in the extension, so mod.rsc.bak is refused. A name that is nothing but
    // .rsc is accepted, although std::filesystem would say it has no extension.
    for (auto [path, expected] : {std::pair{"Dialog/Mod.rsc", true}, {"Textures/Wood.png", false},
                                  {"mod.rsc.bak", false}, {"README", false}, {"Dialog/.rsc", true}})
        EXPECT_EQ(Object::ExternalFactory::IsResourceFile(path), expected) << path;
}

}  // namespace
