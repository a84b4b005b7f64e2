/*
 * Checks that a town registry survives being written to a byte block and read back. Each test
 * fills a registry, serializes it, and reads the bytes into a second registry, either untouched or
 * after changing them at offsets found by searching for a known value. The tests expect a good
 * block to reproduce the same bytes and replace the lists already held, and a damaged one to be
 * refused without altering the target. Objects recreated by a successful read outlive the registry
 * that lists them, so the fixture collects them and frees them at teardown.
 */
#include <cstring>

#include "TownTestSupport.h"
#include "game/citizen/AttendanceComponent.h"
#include "game/citizen/CemeteryComponent.h"
#include "game/citizen/HappinessComponent.h"
#include "game/citizen/HealerComponent.h"
#include "game/citizen/WellComponent.h"
#include "game/economy/StorageComponent.h"
#include "io/MemoryStream.h"
#include "object/Internal.h"
#include "object/PersistScope.h"

using namespace TownTest;

namespace {

class RegistrySave : public TownTest::Town {
protected:
    // The scope closes before the bytes are taken. A failed write is only recorded by the
    // non-fatal EXPECT, so the caller still gets whatever bytes were produced.
    std::vector<uint8> Write(TownRegistry& town) {
        IO::MemoryStream out;
        {
            Object::PersistScope scope(out);
            EXPECT_TRUE(town.Serialize(out));
        }
        return out.GetBytes();
    }
    // Reads into the registry; entities the block recreated are kept to be deleted at the end.
    bool Read(TownRegistry& town, const std::vector<uint8>& bytes, std::string* error = nullptr) {
        IO::MemoryStream in(bytes);
        Object::PersistScope scope(in);
        const bool ok = town.Serialize(in);
        // Alone, the block meets citizens and healers before any entity lists them: those are
        // the test's to free as well.
        for (Object::Internal* o : scope.GetReadObjects()) {
            // Both lists are filled even when the read failed, because the result is returned only
            // after the walk.
            if (auto* e = Object::Cast<ComponentEntity>(o)) loaded.push_back(e);
            else if (auto* c = Object::Cast<Component>(o); c && !c->GetOwner()) strays.push_back(c);
        }
        // The text is copied into the caller's string here, since the stream that holds it ends
        // with this call.
        if (error) *error = in.GetError().c_str();
        return ok;
    }
    // Runs after the test body, so registries local to a test are already destroyed when the
    // entities they listed are deleted. The base teardown comes last.
    void TearDown() override {
        for (ComponentEntity* e : loaded) delete e;
        loaded.clear();
        for (Component* c : strays) delete c;
        strays.clear();
        Town::TearDown();
    }
    // A town with something in every kind of member.
    void Populate() {
        ComponentEntity* yard = Place("Yard", 2, 10);
        registry->AddStorageLocation(yard);
        yard->GetComponent<StorageComponent>()->Add(Template("Logs"), 3);
        registry->AddMarketLocation(Place("Market", 6, 10));
        registry->AddResidence(Place("House", 10, 10));
        ComponentEntity* healer = Place("Healer", 14, 10);
        registry->AddHealer(healer->GetComponent<HealerComponent>());
        AddCitizen();
        AddCitizen();
        // The trades are added as 2, 1, 3, so the block does not depend on them arriving in
        // ascending order.
        registry->AddWorkPlace(Place("Workshop", 18, 10), Prof(2));
        registry->AddWorkPlace(Place("Workshop", 22, 10), Prof(1));
        // A trade whose only work place went: its list stays, empty.
        ComponentEntity* gone = Place("Workshop", 26, 10);
        registry->AddWorkPlace(gone, Prof(3));
        registry->RemoveWorkPlace(gone, Prof(3));
        Place("Field", 4, 20, 3, 2);
        ComponentEntity* a = Place("Well", 3, 3);
        ComponentEntity* b = Place("Well", 20, 3);
        registry->AddWellUser(a->GetComponent<WellComponent>());
        registry->AddWellUser(b->GetComponent<WellComponent>());
        registry->RemoveWellUser(a->GetComponent<WellComponent>());   // a null slot
        registry->RegisterRawMaterial(Template("Logs"));
        registry->UnlockDescription(Template("Yard"));
        registry->AddWaterPair(Cell(1, 1), Cell(0, 0));
        // The number doubles as a marker: the damage tests search the bytes for 777777 to locate
        // the categories. It must stay unlike any earlier value in the block.
        registry->SetLimit(0, 777777);
        registry->AddTradeValue(41);
        registry->AddImmigrants(3);
        // Two months last 600 seconds, so the factor is still in force after the 200 one-second
        // steps below, which also take more than one census.
        registry->RaiseTradeDiseaseFactor(0.25f, 2);
        for (int32 i = 0; i < 200; ++i) registry->Update(System::Time::FromSeconds(1.0));
    }
    // Returns the offset of the first match, trying every byte because values need not be aligned.
    // Writing the bound as i + 4 keeps a buffer shorter than four bytes from wrapping the unsigned
    // size.
    static size_t Find(const std::vector<uint8>& bytes, int32 value) {
        for (size_t i = 0; i + 4 <= bytes.size(); ++i)
            if (std::memcmp(&bytes[i], &value, 4) == 0) return i;
        return std::string::npos;
    }
    // Overwrites four bytes in place and leaves the block length alone; the caller must make sure
    // that at + 4 stays within the buffer.
    static void Patch(std::vector<uint8>& bytes, size_t at, int32 value) { std::memcpy(&bytes[at], &value, 4); }

    std::vector<ComponentEntity*> loaded;
    std::vector<Component*> strays;
};

}  // namespace

TEST_F(RegistrySave, RoundTripIsByteIdentical) {
    MakeTown(32);
    Populate();
    const std::vector<uint8> first = Write(*registry);
    TownRegistry copy;
    copy.SetServices(services);
    std::string error;
    ASSERT_TRUE(Read(copy, first, &error)) << error;
    EXPECT_EQ(copy.CountStorageLocations(), 1);
    EXPECT_EQ(copy.CountCitizens(), 2);
    EXPECT_EQ(copy.CountWells(), 2);
    // The removed well's slot must come back as null in its old position, which is why the count
    // above is still 2.
    EXPECT_EQ(copy.GetWell(0), nullptr);
    EXPECT_EQ(copy.CountWorkPlaces(Prof(1)), 1);
    EXPECT_EQ(copy.GetLimit(0), 777777);
    EXPECT_EQ(copy.GetSampleCount(), registry->GetSampleCount());
    EXPECT_EQ(copy.GetTradeValue(), 41);
    EXPECT_EQ(copy.GetImmigrants(), 3);
    EXPECT_EQ(copy.CountBuckets(), registry->CountBuckets());
    const std::vector<uint8> second = Write(copy);
    // Comparing whole blocks also covers saved members that have no check of their own above.
    EXPECT_EQ(first, second);
}

TEST_F(RegistrySave, DamagedBlocksFailAndChangeNothing) {
    MakeTown(32);
    Populate();
    const std::vector<uint8> good = Write(*registry);
    const size_t limitAt = Find(good, 777777);
    ASSERT_NE(limitAt, std::string::npos);
    // The limit is the fourth int32 counted from the category count, so stepping back three of
    // them, 12 bytes, lands on the count.
    const size_t categoriesAt = limitAt - 12;   // count, stock, previous stock, then the limit
    constexpr size_t HeaderBytes = 8;           // block version and length
    struct Damage {
        const char* name;
        size_t at;
        int32 value;
        size_t truncateTo;   // 0: keep the length
    };
    // A patched case keeps the size and spoils one count; a cut case shortens the buffer but
    // leaves the length in the header as it was. Cutting at HeaderBytes + 2 ends halfway through
    // the storage count.
    const Damage cases[] = {
        {"huge storage count", HeaderBytes, 0x7FFFFFFF, 0},
        {"negative storage count", HeaderBytes, -5, 0},
        {"nine categories", categoriesAt, 9, 0},
        {"eleven categories", categoriesAt, 11, 0},
        {"cut in the categories", 0, 0, categoriesAt + 20},
        {"cut after the header", 0, 0, HeaderBytes + 2},
        {"cut in the middle", 0, 0, good.size() / 2},
    };
    for (const Damage& d : cases) {
        std::vector<uint8> bytes = good;
        if (d.truncateTo) bytes.resize(d.truncateTo);
        else Patch(bytes, d.at, d.value);
        TownRegistry target;
        target.SetServices(services);
        // Values unlike both the defaults and the block's own 41 and 777777, so a partly applied
        // read would show.
        target.AddTradeValue(5);
        target.SetLimit(0, 12);
        std::string error;
        EXPECT_FALSE(Read(target, bytes, &error)) << d.name;
        EXPECT_FALSE(error.empty()) << d.name;
        EXPECT_EQ(target.GetTradeValue(), 5) << d.name;
        EXPECT_EQ(target.GetLimit(0), 12) << d.name;
        EXPECT_EQ(target.CountStorageLocations(), 0) << d.name;
        EXPECT_EQ(target.GetSampleCount(), 0) << d.name;
    }
}

TEST_F(RegistrySave, FewerSeriesArePaddedWithZeros) {
    MakeTown(16);
    // Three censuses give every series exactly three samples, which the byte arithmetic below
    // relies on.
    for (int32 i = 0; i < 3; ++i) registry->TakeCensus();
    std::vector<uint8> bytes = Write(*registry);
    // The series list is the only count of 38 in an empty town's block: make it 35 and drop
    // the last three series (each a count of 3 and three samples).
    const size_t at = Find(bytes, TownLimits::SeriesCount);
    ASSERT_NE(at, std::string::npos);
    Patch(bytes, at, 35);
    const size_t seriesBytes = 4 + 3 * 4;
    // Worked out from the original 38 series of 16 bytes each: the list ends at + 612, and the
    // erase removes the last 48 bytes, from + 564.
    size_t lastSeriesEnd = at + 4 + 38 * seriesBytes;
    bytes.erase(bytes.begin() + long(lastSeriesEnd - 3 * seriesBytes), bytes.begin() + long(lastSeriesEnd));
    uint32 length = 0;
    std::memcpy(&length, &bytes[4], 4);
    length -= uint32(3 * seriesBytes);
    // The header's length has to shrink by the same 48 bytes, or the block would no longer match
    // what it declares.
    std::memcpy(&bytes[4], &length, 4);
    TownRegistry copy;
    copy.SetServices(services);
    std::string error;
    ASSERT_TRUE(Read(copy, bytes, &error)) << error;
    ASSERT_EQ(copy.GetSampleCount(), 3);
    // With 35 series stored, indexes 35 to 37 are the padded ones; 37 is the last.
    for (int32 j = 0; j < 3; ++j) EXPECT_EQ(copy.GetSample(37, j), 0);
    EXPECT_EQ(copy.GetSample(0, 2), 0);
}

// Alone in its scope, a block that fails frees every entity and component it recreated: nothing
// is left for the caller (the sanitizer build checks that nothing leaks).
TEST_F(RegistrySave, AFailedBlockFreesWhatItRecreated) {
    MakeTown(32);
    Populate();
    const std::vector<uint8> good = Write(*registry);
    const size_t limitAt = Find(good, 777777);
    ASSERT_NE(limitAt, std::string::npos);
    const size_t categoriesAt = limitAt - 12;
    // Only the category count is spoiled, so everything stored ahead of it is read normally and
    // objects exist by the time the read fails.
    for (int32 categories : {9, 11, -1}) {
        std::vector<uint8> bytes = good;
        Patch(bytes, categoriesAt, categories);
        const int32 cut = categories;
        IO::MemoryStream in(bytes);
        // The scope is opened here instead of through Read, because the test must inspect the
        // scope's own list after the failure.
        Object::PersistScope scope(in);
        TownRegistry target;
        target.SetServices(services);
        EXPECT_FALSE(target.Serialize(in)) << cut;
        // Without this, the null check below would also pass on a read that recreated nothing.
        EXPECT_GT(scope.GetReadCount(), 0) << cut;
        for (Object::Internal* o : scope.GetReadObjects()) EXPECT_EQ(o, nullptr) << cut;
        EXPECT_EQ(target.CountCitizens(), 0) << cut;
    }
}

// A registry that searched its own lists before a read searches the lists it read.
TEST_F(RegistrySave, TheHomeSearchIndexesFollowWhatWasRead) {
    MakeTown(32);
    Populate();
    const std::vector<uint8> bytes = Write(*registry);
    TownRegistry copy;
    copy.SetServices(services);
    // Listed only in the copy, so the block knows nothing of it and it must be gone from the
    // copy's list after the read.
    ComponentEntity* before = Place("House", 20, 20);
    copy.AddResidence(before);
    auto vacancies = [&] {
        std::vector<ComponentEntity*> seen;
        copy.VisitVacantResidences([&](ComponentEntity* r) {
            seen.push_back(r);
            return false;
        });
        return seen;
    };
    // These two searches matter for more than their answers: they make the copy search its old
    // lists before the read replaces them.
    EXPECT_EQ(vacancies(), std::vector<ComponentEntity*>{before});
    EXPECT_FALSE(copy.AnyOtherAdultUnsettled(nullptr, true));
    std::string error;
    ASSERT_TRUE(Read(copy, bytes, &error)) << error;
    ASSERT_EQ(copy.CountResidences(), 1);
    // The expected house is the recreated one held by the copy, not the one the original registry
    // lists.
    EXPECT_EQ(vacancies(), std::vector<ComponentEntity*>{copy.GetResidence(0)});
    // The citizens read are grown and have no home.
    ASSERT_EQ(copy.CountCitizens(), 2);
    ASSERT_TRUE(copy.GetCitizen(0)->IsAdult());
    // The same question was answered false before the read, when the copy had no citizens.
    EXPECT_TRUE(copy.AnyOtherAdultUnsettled(nullptr, true));
}
