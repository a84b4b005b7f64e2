// A storage's stock: adding, taking, promising and releasing goods, room by space per unit and by
// accepted categories, and its saved block, damaged ones included.
#include <gtest/gtest.h>

#include "EconomyTestSupport.h"
#include "game/economy/StorageLocationComponent.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "object/ExternalFactory.h"

using EconomyTest::Town;

namespace {

// The tests share a town for placed buildings and one loose store that belongs to no entity. The
// store takes food and tools up to a space of 10, which leaves wood as the refused category. Tools
// take 2 a unit and bread 1, so a count of units and the space it fills can be told apart.
class Storage : public EconomyTest::Town {
protected:
    void SetUp() override {
        Town::SetUp();
        MakeTown(32);
        logs = Template("Logs");      // wood, 4 a unit
        bread = Template("Bread");    // food, 1 a unit
        tools = Template("Tools");    // tools, 2 a unit
        store.Reset(GoodsFlags::Food | GoodsFlags::Tools, 10);
    }
    ComponentDescription* logs = nullptr;
    ComponentDescription* bread = nullptr;
    ComponentDescription* tools = nullptr;
    StorageComponent store;
};

TEST_F(Storage, AddsInArrivalOrderOneEntryPerKind) {
    store.Add(tools, 2);
    store.Add(bread, 3);
    // The second batch of tools joins entry 0 instead of opening a third entry, giving 3 tools and
    // 3 bread in a space of 9.
    store.Add(tools, 1);
    ASSERT_EQ(store.GetEntryCount(), 2);
    EXPECT_EQ(store.GetEntry(0).itemType, tools);
    EXPECT_EQ(store.GetEntry(0).count, 3);
    EXPECT_EQ(store.GetUsedSpace(), 3 * 2 + 3);
    store.Add(bread, 0);
    store.Add(bread, -4);
    EXPECT_EQ(store.GetCount(bread), 3) << "nothing and less than nothing add nothing";
}

TEST_F(Storage, CapacityCountsSpacePerUnitAndAFullFitIsAFit) {
    store.Add(tools, 4);   // 8 of 10
    // One more unit of tools brings 8 to 10 and fits, two would need 12. CanStore also refuses by
    // category alone, even for 0 logs that need no room, and refuses a negative count, which a
    // plain sum of spaces would let through.
    EXPECT_TRUE(store.CanStore(tools, 1));
    EXPECT_FALSE(store.CanStore(tools, 2));
    EXPECT_TRUE(store.CanStore(bread, 2));
    EXPECT_FALSE(store.CanStore(bread, 3));
    EXPECT_FALSE(store.CanStore(logs, 0)) << "wood is not accepted here";
    EXPECT_FALSE(store.AcceptsCategory(logs));
    EXPECT_FALSE(store.CanStore(bread, -1));
    EXPECT_EQ(store.GetFreeSpace(), 2);
}

TEST_F(Storage, RemoveNeverGoesBelowZeroAndSaysWhatItTook) {
    store.Add(bread, 3);
    store.Add(tools, 2);
    EXPECT_EQ(store.Remove(bread, 1), 1);
    EXPECT_EQ(store.FindEntry(bread), 0) << "a count above 0 keeps its place";
    // Only 2 bread are left, so 2 come out and the entry goes, leaving 2 tools in a space of 4. If
    // the 5 asked for were subtracted instead, the used space would be 7 - 1 - 5 = 1 and the 8 for
    // four more tools would seem to fit.
    EXPECT_EQ(store.Remove(bread, 5), 2);
    EXPECT_EQ(store.FindEntry(bread), -1);
    EXPECT_EQ(store.FindEntry(tools), 0) << "the next entry moves down";
    EXPECT_EQ(store.GetUsedSpace(), 4);
    EXPECT_FALSE(store.CanStore(tools, 4)) << "the room of goods never there is not handed out";
    EXPECT_EQ(store.Remove(bread, 1), 0);
    EXPECT_EQ(store.Remove(tools, 0), 0);
    EXPECT_EQ(store.Remove(tools, -2), 0);
    EXPECT_EQ(store.GetCount(tools), 2);
    store.Clear();
    EXPECT_EQ(store.GetUsedSpace(), 0);
    // Clear drops the stock but keeps the capacity and categories, so 5 x 2 fills the 10 exactly.
    // Reset drops the stock too, and puts a new capacity in place.
    EXPECT_TRUE(store.CanStore(tools, 5)) << "an emptied store has all its room again";
    store.Add(tools, 3);
    store.Reset(GoodsFlags::Tools, 4);
    EXPECT_EQ(store.GetUsedSpace(), 0);
    EXPECT_TRUE(store.CanStore(tools, 2));
}

TEST_F(Storage, ReservedUnitsAreNotAvailableButTakeSpace) {
    store.Add(bread, 5);
    store.Reserve(bread, 5);
    EXPECT_EQ(store.GetAvailable(bread), 0);
    EXPECT_EQ(store.GetUsedSpace(), 5);
    store.Unreserve(bread, 2);
    EXPECT_EQ(store.GetAvailable(bread), 2);
    store.Unreserve(bread, 9);
    EXPECT_EQ(store.GetReserved(bread), 0) << "releasing more than promised stops at 0";
    store.Reserve(tools, 3);
    EXPECT_EQ(store.FindEntry(tools), -1) << "nothing to promise without goods";

    // Two carriers promised 2 each; the first takes its 2 and releases them: the second's stay.
    store.Reserve(bread, 4);
    // Remove leaves the promises alone: 3 bread remain while 4 are still promised, until the first
    // carrier releases its 2. If Remove cut the promises down to the 3 in stock, that release
    // would leave the second carrier only 1.
    EXPECT_EQ(store.Remove(bread, 2), 2);
    store.Unreserve(bread, 2);
    EXPECT_EQ(store.GetReserved(bread), 2);
    EXPECT_EQ(store.GetAvailable(bread), 1);
}

TEST_F(Storage, ConfiguredFromItsDescriptionWhenItJoinsTheWorld) {
    ComponentEntity* house = Place("Storehouse", 4, 8);
    StorageComponent* s = StorageOf(house);
    // The test sets none of these values itself; they are there as soon as Place returns.
    EXPECT_EQ(s->GetCapacity(), 1600);
    EXPECT_EQ(s->GetAcceptedFlags(), 0x26260u);
    EXPECT_EQ(s->GetCount(Template("Bread")), 20);
    EXPECT_EQ(s->GetCount(Template("Tools")), 6);
    ComponentEntity* yard = Place("Stockyard", 10, 10, 3, 4);
    EXPECT_EQ(StorageOf(yard)->GetCapacity(), 1200) << "100 a cell on 3 x 4";
}

TEST_F(Storage, LocationFlagsFollowTheStorageUnlessItsOwnAreSet) {
    ComponentEntity* house = Place("Storehouse", 4, 8);
    auto* place = house->GetComponent<StorageLocationComponent>();
    ASSERT_NE(place, nullptr);
    EXPECT_TRUE(place->Accepts(bread));
    // The location reads the storage's flags when asked, not a copy from the time it was placed,
    // so the change shows at once.
    StorageOf(house)->SetAcceptedFlags(GoodsFlags::Wood);
    EXPECT_FALSE(place->Accepts(bread));
    EXPECT_TRUE(place->Accepts(logs));
    auto* d = const_cast<StorageLocationDescription*>(place->GetDescriptionAs<StorageLocationDescription>());
    // Flags other than 0 on the location's own description win over the storage's, which still
    // says wood. The edit reaches the description itself through the cast, so it is set back to 0
    // at the end.
    d->acceptedFlags = GoodsFlags::Food;
    EXPECT_TRUE(place->Accepts(bread));
    EXPECT_FALSE(place->Accepts(logs));
    d->acceptedFlags = 0;
}

// ---------------------------------------------------------------- saved block

std::vector<uint8> SaveStorage(StorageComponent& s) {
    IO::MemoryStream out;
    s.Persist(out);
    return out.GetBytes();
}

// Persist both writes and reads; a stream built from bytes makes it read. It returns nothing, so a
// refused block shows only in the stream's failed state.
bool LoadStorage(StorageComponent& s, const std::vector<uint8>& bytes) {
    IO::MemoryStream in(bytes);
    s.Persist(in);
    return !in.HasFailed();
}

struct SavedEntry {
    int32 count;
    int32 reserved;
    const char* path;
};

// The component part of a bare storage, then a storage block written by hand.
std::vector<uint8> CraftedBlock(int32 version, int32 entryCount, const std::vector<SavedEntry>& entries, int32 capacity,
                                uint32 flags, StorageComponent* componentPart = nullptr) {
    StorageComponent bare;
    IO::MemoryStream out;
    (componentPart ? componentPart : &bare)->Component::Persist(out);
    {
        IO::Serializer s(out, version);
        // The count is written as given and need not match the list, which lets a case claim a
        // million entries and supply one.
        s.Serialize(entryCount);
        for (SavedEntry e : entries) {
            s.Serialize(e.count);
            s.Serialize(e.reserved);
            Object::ExternalPtr<ComponentDescription> ref(
                Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad(e.path)));
            ref.Serialize(s);
        }
        // Capacity and flags come after the entries, so a bad capacity is met only once the
        // entries have been read.
        s.Serialize(capacity);
        s.Serialize(flags);
    }
    return out.GetBytes();
}

TEST_F(Storage, SavedAndLoadedKeepsEntriesOrderReservationsAndRoom) {
    store.Add(tools, 2);
    // Add does not check the room: 2 x 2 + 7 makes 11 in a store of 10. Callers ask CanStore
    // first. The overfull stock must survive loading as it is.
    store.Add(bread, 7);
    store.Reserve(bread, 3);
    StorageComponent back;
    ASSERT_TRUE(LoadStorage(back, SaveStorage(store)));
    ASSERT_EQ(back.GetEntryCount(), 2);
    EXPECT_EQ(back.GetEntry(0).itemType, tools);
    EXPECT_EQ(back.GetEntry(1).count, 7);
    EXPECT_EQ(back.GetEntry(1).reserved, 3);
    EXPECT_EQ(back.GetCapacity(), 10);
    EXPECT_EQ(back.GetAcceptedFlags(), GoodsFlags::Food | GoodsFlags::Tools);
    EXPECT_EQ(back.GetUsedSpace(), 2 * 2 + 7);
    EXPECT_FALSE(back.CanStore(bread, 1)) << "a loaded store is as full as the saved one";
}

TEST_F(Storage, DamagedBlocksFailAndChangeNothing) {
    struct Case {
        const char* what;
        int32 entryCount;
        std::vector<SavedEntry> entries;
        int32 capacity;
    };
    const Case cases[] = {
        {"negative count", 1, {{-3, 0, "economy/Bread.rsc"}}, 10},
        {"empty entry", 1, {{0, 0, "economy/Bread.rsc"}}, 10},
        {"negative reservation", 1, {{4, -1, "economy/Bread.rsc"}}, 10},
        {"same goods twice", 2, {{1, 0, "economy/Bread.rsc"}, {2, 0, "economy/Bread.rsc"}}, 10},
        {"entry count beyond the block", 1000000, {{1, 0, "economy/Bread.rsc"}}, 10},
        {"negative entry count", -2, {}, 10},
        {"negative capacity", 1, {{1, 0, "economy/Bread.rsc"}}, -5},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh store whose stock, capacity and flags differ from those in
        // the block, so a partly applied load shows. The negative capacity case has a valid entry
        // before the fault, so nothing read may reach the store until the whole block has passed.
        StorageComponent target;
        target.Reset(GoodsFlags::Tools, 8);
        target.Add(tools, 1);
        EXPECT_FALSE(LoadStorage(target, CraftedBlock(1, c.entryCount, c.entries, c.capacity, 0x20))) << c.what;
        ASSERT_EQ(target.GetEntryCount(), 1) << c.what;
        EXPECT_EQ(target.GetCount(tools), 1) << c.what;
        EXPECT_EQ(target.GetCapacity(), 8) << c.what;
        EXPECT_EQ(target.GetAcceptedFlags(), GoodsFlags::Tools) << c.what;
        EXPECT_EQ(target.GetUsedSpace(), 2) << c.what;
    }
}

TEST_F(Storage, AnOldBlockTakesItsAcceptedFlagsFromTheDescription) {
    // A component part without an owner, carrying the storehouse's description.
    StorageComponent described;
    described.SetDescription(StorageOf(Place("Storehouse", 4, 8))->GetDescription());
    StorageComponent loaded;
    // Version 0 makes the loader pass over the block's flags, here 0x1, and use those of the
    // description named in the component part. Entries and capacity still come from the block.
    ASSERT_TRUE(LoadStorage(loaded, CraftedBlock(0, 1, {{4, 0, "economy/Bread.rsc"}}, 50, 0x1, &described)));
    EXPECT_EQ(loaded.GetAcceptedFlags(), 0x26260u);
    EXPECT_EQ(loaded.GetCount(bread), 4);
    EXPECT_EQ(loaded.GetCapacity(), 50);
}

}  // namespace
