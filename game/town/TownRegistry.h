#pragma once
// The town's index of itself: every building, animal, citizen and service that other code must
// find registers here while it is active. The registry also keeps the water access points in
// buckets of 8 x 8 cells, the stock totals and their warnings, the census series, and the
// commute optimizer it owns.
//
// One registry per running game. The game loop creates it, gives it its services, calls
// Init (map side) for a new game before Map::Init (the map then adds the water pairs, the
// registry being its MapTown), Update once per simulation step after the entities, and
// Serialize inside the saved-game body followed by RebuildBuckets. Main thread only.
// Nothing here owns the entities and components it lists: each removes itself before it goes.
// Lists keep registration order; every walk is in that order (never by address).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <span>
#include <vector>

#include "game/economy/GoodsCategory.h"
#include "game/town/AimedAtIndex.h"
#include "game/town/TownLimits.h"
#include "game/town/TownServices.h"
#include "game/world/MapServices.h"
#include "math/Vector3.h"
#include "system/Time.h"

namespace IO { class Serializer; class Stream; }
class Action;
class CharacterComponent;
class CitizenComponent;
class CommuteOptimizer;
class Component;
class ComponentDescription;
class ComponentEntity;
class CemeteryComponent;
class HappinessComponent;
class HealerComponent;
class StorageComponent;
class StorageLocationComponent;
class WellComponent;

struct ResourceCategoryRecord {
    int32 stock = 0;
    int32 previousStock = 0;
    int32 limit = 100;
    int32 used = 0;
    int32 produced = 0;
    System::Time warningTimer;
};

// The room left for one side of the goods (0 ordinary goods, 1 yard goods). Room differs by kind:
// a yard that takes flour is no room for bread. So the record is that of the held kind of the side
// with the least room: the space used in, and the capacity of, every storage that takes that kind.
// With nothing of the side held, nothing used of the room of every storage that takes any of it.
struct StorageTotalRecord {
    int32 usedSpace = 0;
    int32 capacity = 0;
    System::Time warningTimer;
};

struct WaterAccessPair {
    int32 landCell = -1;
    int32 waterCell = -1;
};

// The goods a store offers for a need (0 food, 1 fuel, 2 tools, 3 herbs, 4 clothes): the last
// preferred one it holds, else a random one; null when it holds none.
const ComponentDescription* PickStoredGoodForNeed(const ComponentEntity& entity, int32 need, System::Random* random);

class TownRegistry : public MapTown {
public:
    // 8: the next kin id the town gives a citizen.
    static constexpr int32 SaveVersion = 8;

    TownRegistry();
    ~TownRegistry() override;
    TownRegistry(const TownRegistry&) = delete;
    TownRegistry& operator=(const TownRegistry&) = delete;

    void SetServices(const TownServices& services) { m_services = services; }
    const TownServices& GetServices() const { return m_services; }

    // A new game on a map of that side: sizes the buckets (the map adds the water pairs).
    void Init(int32 mapSize) { SizeBuckets(mapSize); }
    void Update(System::Time dt);
    bool Serialize(IO::Stream& stream);

    // ---- Lists (every remove takes out every occurrence and keeps the others' order)
    void AddStorageLocation(ComponentEntity* e) {
        m_storages.push_back(e);
        ++m_storageListChanges;
        m_storeAnswers.clear();
        m_storageCells.clear();
        m_holdingStale = true;
        m_storageShares.clear();
        m_roomStale = true;
    }
    void RemoveStorageLocation(ComponentEntity* e) {
        RemoveAll(m_storages, e);
        ++m_storageListChanges;
        m_storeAnswers.clear();
        m_storageCells.clear();
        m_holdingStale = true;
        m_storageShares.clear();
        m_roomStale = true;
    }
    void AddMarketLocation(ComponentEntity* e) { m_markets.push_back(e); }
    void RemoveMarketLocation(ComponentEntity* e) { RemoveAll(m_markets, e); }
    void AddResidence(ComponentEntity* e);
    void RemoveResidence(ComponentEntity* e);
    void AddTradeSite(ComponentEntity* e) { m_tradeSites.push_back(e); }
    void RemoveTradeSite(ComponentEntity* e) { RemoveAll(m_tradeSites, e); }
    void AddCemetery(CemeteryComponent* c) { m_cemeteries.push_back(c); }
    void RemoveCemetery(CemeteryComponent* c) { RemoveAll(m_cemeteries, c); }
    void AddHappinessSite(HappinessComponent* c) { m_happiness.push_back(c); }
    void RemoveHappinessSite(HappinessComponent* c) { RemoveAll(m_happiness, c); }
    void AddAttendanceSite(Component* c) { m_attendance.push_back(c); }
    void RemoveAttendanceSite(Component* c) { RemoveAll(m_attendance, c); }
    void AddHealer(HealerComponent* c) { m_healers.push_back(c); }
    void RemoveHealer(HealerComponent* c) { RemoveAll(m_healers, c); }
    void AddLivestock(Component* c) { m_livestock.push_back(c); }
    void RemoveLivestock(Component* c) { RemoveAll(m_livestock, c); }
    void AddPasture(Component* c) { m_pastures.push_back(c); }
    void RemovePasture(Component* c) { RemoveAll(m_pastures, c); }
    void AddCitizen(CitizenComponent* c);
    void RemoveCitizen(CitizenComponent* c);
    void AddHerd(Component* c) { m_herds.push_back(c); }
    void RemoveHerd(Component* c) { RemoveAll(m_herds, c); }
    void AddPopulationSite(Component* c) { m_population.push_back(c); }
    void RemovePopulationSite(Component* c) { RemoveAll(m_population, c); }
    void AddConstructionSite(Component* c);
    void RemoveConstructionSite(Component* c);
    void AddDiseaseSite(Component* c) { m_diseases.push_back(c); }
    void RemoveDiseaseSite(Component* c) { RemoveAll(m_diseases, c); }
    // Every character in the world (citizens, nomads, animals, the boat), for AbortActionsOn, in
    // the order they joined (a character that joins again goes last). Joining files every member of
    // every group of its stack by their targets (a loaded stack joins after it is read).
    void AddCharacter(CharacterComponent* c);
    void RemoveCharacter(CharacterComponent* c);
    // The action, a member of a group (or about to be one) of the character's stack, names these
    // targets: the character is filed under each of them. Filing more than is still true is
    // harmless; filing less would let a deleted entity's chain run on.
    void NoteActionTargets(const Component* holder, const Action& action);
    void AddWellUser(WellComponent* well);
    void RemoveWellUser(WellComponent* well);

    int32 CountStorageLocations() const { return Count(m_storages); }
    ComponentEntity* GetStorageLocation(int32 i) const { return m_storages[size_t(i)]; }
    int32 CountMarketLocations() const { return Count(m_markets); }
    ComponentEntity* GetMarketLocation(int32 i) const { return m_markets[size_t(i)]; }
    // A market with a storage place of its own is in both lists; every figure of goods held
    // counts such a store once. True when the entity is in the storage list.
    bool IsListedStorage(const ComponentEntity* e) const {
        return std::find(m_storages.begin(), m_storages.end(), e) != m_storages.end();
    }
    // True when the entity is in the storage list or the market list.
    bool IsListedStore(const ComponentEntity* e) const {
        return IsListedStorage(e) || std::find(m_markets.begin(), m_markets.end(), e) != m_markets.end();
    }
    // Every store of the town once: the storage list, then the markets that are not in it.
    template <class Visit>
    void ForEachStore(Visit visit) const {
        for (ComponentEntity* e : m_storages)
            if (e) visit(e);
        for (ComponentEntity* e : m_markets)
            if (e && !IsListedStorage(e)) visit(e);
    }
    int32 CountResidences() const { return Count(m_residences); }
    ComponentEntity* GetResidence(int32 i) const { return m_residences[size_t(i)]; }
    int32 CountTradeSites() const { return Count(m_tradeSites); }
    ComponentEntity* GetTradeSite(int32 i) const { return m_tradeSites[size_t(i)]; }
    int32 CountCemeteries() const { return Count(m_cemeteries); }
    CemeteryComponent* GetCemetery(int32 i) const { return m_cemeteries[size_t(i)]; }
    int32 CountHappinessSites() const { return Count(m_happiness); }
    HappinessComponent* GetHappinessSite(int32 i) const { return m_happiness[size_t(i)]; }
    int32 CountAttendanceSites() const { return Count(m_attendance); }
    Component* GetAttendanceSite(int32 i) const { return m_attendance[size_t(i)]; }
    int32 CountHealers() const { return Count(m_healers); }
    HealerComponent* GetHealer(int32 i) const { return m_healers[size_t(i)]; }
    int32 CountLivestock() const { return Count(m_livestock); }
    Component* GetLivestock(int32 i) const { return m_livestock[size_t(i)]; }
    int32 CountPastures() const { return Count(m_pastures); }
    Component* GetPasture(int32 i) const { return m_pastures[size_t(i)]; }
    int32 CountCitizens() const { return Count(m_citizens); }
    CitizenComponent* GetCitizen(int32 i) const { return m_citizens[size_t(i)]; }
    int32 CountHerds() const { return Count(m_herds); }
    Component* GetHerd(int32 i) const { return m_herds[size_t(i)]; }
    int32 CountPopulationSites() const { return Count(m_population); }
    Component* GetPopulationSite(int32 i) const { return m_population[size_t(i)]; }
    int32 CountConstructionSites() const { return Count(m_construction); }
    Component* GetConstructionSite(int32 i) const { return m_construction[size_t(i)]; }
    int32 CountDiseaseSites() const { return Count(m_diseases); }
    Component* GetDiseaseSite(int32 i) const { return m_diseases[size_t(i)]; }
    int32 CountCharacters() const { return static_cast<int32>(m_characters.size()); }
    int32 CountWells() const { return Count(m_wells); }
    WellComponent* GetWell(int32 i) const { return m_wells[size_t(i)]; }

    // ---- Work places by profession, zones by template
    void AddWorkPlace(ComponentEntity* e, const Profession* profession);
    void RemoveWorkPlace(ComponentEntity* e, const Profession* profession);
    int32 CountWorkPlaces(const Profession* profession) const;
    ComponentEntity* GetWorkPlace(const Profession* profession, int32 i) const;
    // The same places at once (none for a profession without any), until the list changes.
    std::span<ComponentEntity* const> GetWorkPlaces(const Profession* profession) const;
    // The professions that have a work-place list, in profession order.
    int32 CountWorkPlaceProfessions() const { return Count(m_workPlaces); }
    const Profession* GetWorkPlaceProfession(int32 i) const { return m_workPlaces[size_t(i)].profession; }
    void AddZone(ComponentEntity* e);
    void RemoveZone(ComponentEntity* e);
    int32 CountZones(const ComponentDescription* templ) const;
    ComponentEntity* GetZone(const ComponentDescription* templ, int32 i) const;

    void RegisterRawMaterial(const ComponentDescription* itemType);
    int32 CountRawMaterials() const { return Count(m_rawMaterials); }
    const ComponentDescription* GetRawMaterial(int32 i) const { return m_rawMaterials[size_t(i)]; }
    void UnlockDescription(const ComponentDescription* templ);
    int32 CountUnlocked() const { return Count(m_unlocked); }
    const ComponentDescription* GetUnlocked(int32 i) const { return m_unlocked[size_t(i)]; }

    bool AnyCitizenSick() const;

    // ---- Home search indexes (kept by the calls below, rebuilt when a list is reordered or loaded)
    // A household of the residence may have emptied.
    void NoteVacancy(ComponentEntity* residence);
    // The citizen's home changed.
    void NoteHome(CitizenComponent* citizen);
    // Visits, in list order, every listed residence that has an empty household (and only those)
    // until the visit returns true.
    void VisitVacantResidences(const std::function<bool(ComponentEntity*)>& visit);
    // Whether an adult of the town other than the citizen has no home or, when sharing counts,
    // lives in a residence of more than one household.
    bool AnyOtherAdultUnsettled(const CitizenComponent* citizen, bool sharingCounts);
    // Drops every character's actions aimed at the entity (it is being deleted).
    void AbortActionsOn(const ComponentEntity* entity);

    // ---- Singles index (partners and the newborn's sex): citizens without a partner by sex and
    // whole year of age, each group in list order. CitizenComponent files a citizen again whenever
    // its partner, sex or year of age changes.
    void NoteSingle(CitizenComponent* citizen);
    // The first citizen in list order of another sex than the given one, without a partner, aged
    // within [from, to] (whole years are searched; accept has the last word) that accept takes.
    CitizenComponent* FindSingle(int32 sex, float from, float to, const std::function<bool(CitizenComponent*)>& accept);
    // The listed citizens without a partner whose age is not above the age, and the men of them.
    void CountYoungSingles(float age, int32& singles, int32& men);
    // The citizen's place in the list order (its first occurrence), or -1 when it is not listed.
    int64 GetCitizenOrder(const CitizenComponent* citizen);
    // A kin id no citizen of the town has had: 0 once the range is spent (its kin not known).
    uint32 TakeLineId();
    // The indexes against a walk of the lists; one line for each mismatch, none when they agree.
    std::vector<std::string> CheckIndexes() const;

    // ---- Water access and the buckets
    void SizeBuckets(int32 mapSize);
    void AddWaterPair(int32 landCell, int32 waterCell) override;
    void AddToBucket(int32 column, int32 row, int32 value);
    void RemoveFromBucket(int32 column, int32 row, int32 value);
    void RebuildBuckets();
    // The nearest water (a shore pair or a well) reachable from the cell below the radius.
    bool FindNearest(int32 fromCell, int32 radius, Math::Vector3& stand, Math::Vector3& water);
    int32 CountWaterPairs() const { return Count(m_waterPairs); }
    const WaterAccessPair& GetWaterPair(int32 i) const { return m_waterPairs[size_t(i)]; }
    int32 CountBuckets() const { return Count(m_buckets); }
    const std::vector<int32>& GetBucket(int32 i) const { return m_buckets[size_t(i)]; }

    // ---- Totals and warnings
    void ComputeTotals();
    void CheckShortages(System::Time dt);
    void CountUsed(const ComponentDescription* itemType, int32 amount);
    void CountHarvest(const ComponentDescription* itemType, int32 amount);
    // A harvest by a work place that tracks what it made: its tracker counts it first.
    void CountHarvest(ComponentEntity* harvester, bool track, const ComponentDescription* itemType, int32 amount);
    int32 GetStock(int32 c) const { return m_categories[size_t(c)].stock; }
    int32 GetUsed(int32 c) const { return m_categories[size_t(c)].used; }
    int32 GetProduced(int32 c) const { return m_categories[size_t(c)].produced; }
    int32 GetLimit(int32 c) const { return m_categories[size_t(c)].limit; }
    void SetLimit(int32 c, int32 value) { m_categories[size_t(c)].limit = value; }
    bool IsAtLimit(int32 c) const { return GetStock(c) >= GetLimit(c); }
    bool IsLow(int32 c) const { return GetLimit(c) / TownLimits::LowDivisor >= GetStock(c); }
    const ResourceCategoryRecord& GetCategory(int32 c) const { return m_categories[size_t(c)]; }
    const StorageTotalRecord& GetStorageTotal(int32 k) const { return m_totals[size_t(k)]; }
    void RaiseTradeDiseaseFactor(float value, int32 months);
    float GetTradeDiseaseFactor() const { return m_tradeDiseaseFactor; }
    System::Time GetTradeDiseaseExpiry() const { return m_tradeDiseaseExpiry; }
    void AddTradeValue(int32 amount) { m_tradeValue += amount; }
    int32 GetTradeValue() const { return m_tradeValue; }
    void AddImmigrants(int32 n) { m_immigrants += n; }
    int32 GetImmigrants() const { return m_immigrants; }
    System::Time GetCommuteClock() const { return m_commuteClock; }
    System::Time GetCensusTimer() const { return m_censusTimer; }
    CommuteOptimizer& GetCommuteOptimizer() { return *m_optimizer; }

    // ---- Census
    void TakeCensus();
    int32 GetSampleCount() const { return Count(m_series[0]); }
    int32 GetSample(int32 series, int32 index) const { return m_series[size_t(series)][size_t(index)]; }
    int32 GetStatisticsSum(int32 series, int32 first, int32 last) const;

    // ---- Worker selection
    CitizenComponent* AssignWorkerForProfession(const Profession* profession);
    CitizenComponent* FindWorkerFor(ComponentEntity* workPlace, const Profession* profession);
    ComponentEntity* FindWorkPlaceFor(const Profession* profession);
    void ShuffleWorkPlaces(const Profession* profession);
    void ShuffleResidences();
    CitizenComponent* TakeLaborerFromProfessionHousehold(ComponentEntity* workPlace, const Profession* profession);
    CitizenComponent* TakeNearestLaborer(ComponentEntity* workPlace, const Profession* profession);
    CitizenComponent* TakeLaborerFromLargestHousehold(ComponentEntity* workPlace, const Profession* profession);
    CitizenComponent* TakeAnyLaborer(ComponentEntity* workPlace, const Profession* profession);
    void ReleaseWorkerOfProfession(const Profession* profession);
    // Changes the citizen only when its work place or profession differ.
    static void AssignCitizen(CitizenComponent* citizen, ComponentEntity* workPlace, const Profession* profession);

    // ---- Town queries (see TownQueries.cpp)
    ComponentEntity* FindStorageFor(int32 fromCell, const ComponentDescription* item, int32 amount, bool store,
                                    Math::Vector3& point, const ComponentEntity* excluded);
    bool CanStoreAnywhere(const ComponentDescription* item, int32 amount) const;
    // Rises whenever a storage joins or leaves the list (or a load replaces it): with the
    // storages' room changes it dates an answer of CanStoreAnywhere.
    const uint64& GetStorageListChangesCounter() const { return m_storageListChanges; }
    ComponentEntity* FindSupplier(int32 fromCell, int32 homeCell, const ComponentDescription*& item,
                                  Math::Vector3& point, int32 need);
    ComponentEntity* FindFoodSource(int32 fromCell, const ComponentDescription*& item, Math::Vector3& point,
                                    ComponentEntity* home);
    ComponentEntity* FindWarmResidence(int32 fromCell, Math::Vector3& point);
    ComponentEntity* FindNearestHealer(int32 fromCell, Math::Vector3& point);
    CemeteryComponent* FindCemetery(int32 fromCell);
    ComponentEntity* FindLeisureSite(int32 fromCell, int32 range);
    void AddGoods(int32 flagMask, int32 amount);

private:
    struct WorkPlaceList {
        const Profession* profession = nullptr;
        uint64 order = 0;
        std::vector<ComponentEntity*> entities;
    };
    WorkPlaceList& WorkPlacesFor(const Profession* profession);
    struct ZoneList {
        const ComponentDescription* templ = nullptr;
        std::vector<ComponentEntity*> entities;
    };
    template <class T>
    static int32 Count(const std::vector<T>& v) { return static_cast<int32>(v.size()); }
    template <class T>
    static void RemoveAll(std::vector<T*>& v, const T* e);
    WorkPlaceList* FindWorkPlaces(const Profession* profession);
    const WorkPlaceList* FindWorkPlaces(const Profession* profession) const;
    ZoneList* FindZones(const ComponentDescription* templ);
    const ZoneList* FindZones(const ComponentDescription* templ) const;
    int32 BucketIndex(int32 column, int32 row) const;
    int32 MapSize() const;
    int32 Rand(int32 n) const;
    int32 Cost(int32 a, int32 b) const;
    bool Reachable(int32 a, int32 b) const;
    // The cell of a building's use point 0; -1 (reported once) without an interaction component.
    int32 PointCell(const ComponentEntity* building, Math::Vector3& point) const;
    void AddWellToBucket(WellComponent* well, int32 slot);
    bool WellOrigin(const WellComponent* well, int32& column, int32& row) const;
    bool SerializeBody(IO::Serializer& s);
    bool SerializeCategories(IO::Serializer& s);
    // After a load: the citizens' kin ids are each their own and below the next to be given
    // (worked out for a town saved before it kept one).
    void CheckLineIds(IO::Serializer& s, bool saved);
    // Takes every saved member from a registry that has just read a block.
    void TakeSavedState(TownRegistry& loaded);

    TownServices m_services;
    std::vector<ComponentEntity*> m_storages;
    // Each listed storage's town cell, by list position, once known: the searches pass a storage
    // too far to matter by its straight distance, and so need not reach into every storage of the
    // town. An entry stands only for the entity it was found for.
    struct StorageCellEntry {
        const ComponentEntity* entity = nullptr;
        int32 cell = -1;
    };
    mutable std::vector<StorageCellEntry> m_storageCells;
    // The town cell of the i-th listed storage (-1 for none), as the searches measure it.
    int32 StorageCell(size_t i) const;
    // For each household need, the list positions (ascending) of the listed storages holding
    // goods for it that are not promised: the supplier and food searches walk only these, in
    // list order as before. Taken again from the storages' need masks after the list changed or
    // any listed storage's mask did (StorageComponent counts those changes).
    mutable std::vector<int32> m_holding[EconomyLimits::NeedCount];
    mutable uint64 m_holdingAt = 0;
    mutable bool m_holdingStale = true;
    // Each listed storage's list position, to bring its entries up to date from the storages'
    // log of need changes; -1 for one listed twice (then the index is taken again in full).
    mutable std::unordered_map<const StorageComponent*, int32> m_holdingPlace;
    // Files the listed storage at the position under the needs of its mask as it is now.
    void RefileHolding(const StorageComponent& storage, int32 position) const;
    const std::vector<int32>& HoldingStores(int32 need) const;
    // The holding index, brought up to date, against the storages' goods.
    void CheckHoldingIndex(std::vector<std::string>& out) const;
    // What CanStoreAnywhere found for each kind of goods since the storages' room last changed:
    // the most that fits somewhere, and the least that fits nowhere (room only grows or shrinks
    // with the amount, so both bound every other amount).
    struct StoreAnswer {
        const ComponentDescription* item = nullptr;
        int32 fits = -1;
        int32 fitsNot = INT32_MAX;
    };
    mutable std::vector<StoreAnswer> m_storeAnswers;
    // Each listed storage's part of the stock totals, by list position, as summed at its goods
    // stamp: a step sums again only the storages whose goods changed since. Emptied whenever
    // the list changes, so its component pointers never outlive their entity's place in it.
    struct StorageShare {
        const ComponentEntity* entity = nullptr;
        const StorageComponent* storage = nullptr;
        const StorageLocationComponent* place = nullptr;
        uint64 stamp = 0;
        bool summed = false;
        int32 stock[TownLimits::CategoryCount] = {};
        int32 usedSpace[TownLimits::StorageTotalCount] = {};
        // The flag words of the kinds it holds, each once, and the room it had when the room
        // totals were last taken.
        std::vector<uint32> heldFlags;
        int32 capacity = 0;
        uint32 accepted = 0;
        int32 roomClass = -1;
    };
    std::vector<StorageShare> m_storageShares;
    void SumStorageShare(StorageShare& share) const;
    // The storage totals, taken again only when a storage's goods, room or kinds changed.
    // Stale: the storages' kinds or room changed, so the classes are made again; to pick: only
    // what a class holds changed.
    bool m_roomStale = true;
    bool m_roomPick = false;
    std::vector<uint32> m_heldBefore;
    struct RoomClass {
        uint32 accepted = 0;
        int64 used = 0;
        int64 capacity = 0;
    };
    std::vector<RoomClass> m_roomClasses;
    std::vector<uint32> m_heldFlags;
    int32 RoomSide(uint32 flags) const;
    void TakeRoomTotals();
    mutable uint64 m_storeAnswersAt = 0;
    uint64 m_storageListChanges = 0;
    std::vector<ComponentEntity*> m_markets;
    std::vector<ComponentEntity*> m_residences;
    // Each listed residence's place in the list (its first occurrence) and those of them that may
    // have an empty household; a residence found full leaves the second until a household empties.
    std::unordered_map<const ComponentEntity*, uint64> m_residenceOrder;
    std::map<uint64, ComponentEntity*> m_maybeVacant;
    // Likewise those that may have no resident at all (the food search's empty homes); one found
    // lived in leaves until a household empties.
    std::map<uint64, ComponentEntity*> m_maybeEmpty;
    // Each listed residence's use point and its cell, by list position, once known (buildings
    // do not move): the warmth search passes a far house by its straight distance without
    // reaching into it. An entry stands only for the entity it was found for, and all are
    // dropped whenever the list gains or loses one.
    struct ResidencePointEntry {
        const ComponentEntity* entity = nullptr;
        int32 cell = -1;
        Math::Vector3 point;
    };
    std::vector<ResidencePointEntry> m_residencePoints;
    // The known cell of the i-th listed residence (and its point), or -1 when not known yet.
    int32 KnownResidencePoint(size_t i, Math::Vector3& point);
    // Keeps what PointCell found for the i-th listed residence.
    void KeepResidencePoint(size_t i, int32 cell, const Math::Vector3& point);
    uint64 m_nextResidenceOrder = 0;
    bool m_residenceIndexStale = true;
    void RebuildResidenceIndex();
    // The listed citizens with their place in the list and where the singles index files them,
    // and those of them without a home or in a home of several households.
    struct CitizenFile {
        uint64 order = 0;
        bool single = false;
        int32 sex = 0;
        int32 year = 0;
    };
    std::unordered_map<const CitizenComponent*, CitizenFile> m_citizenFiles;
    std::unordered_set<const CitizenComponent*> m_homeless;
    std::unordered_set<const CitizenComponent*> m_sharing;
    // Singles by sex, then by whole year of age, then by list order.
    std::map<int32, std::map<int32, std::map<uint64, CitizenComponent*>>> m_singles;
    uint64 m_nextCitizenOrder = 0;
    bool m_citizenIndexStale = true;
    void RebuildCitizenIndex();
    void FileHome(const CitizenComponent* citizen);
    void FileSingle(CitizenComponent* citizen, CitizenFile& file);
    void UnfileSingle(const CitizenFile& file);
    std::vector<ComponentEntity*> m_tradeSites;
    std::vector<CemeteryComponent*> m_cemeteries;
    std::vector<HappinessComponent*> m_happiness;
    std::vector<Component*> m_attendance;
    std::vector<HealerComponent*> m_healers;
    std::vector<Component*> m_livestock;
    std::vector<Component*> m_pastures;
    std::vector<CitizenComponent*> m_citizens;
    std::vector<Component*> m_herds;
    std::vector<Component*> m_population;
    std::vector<Component*> m_construction;
    std::vector<WellComponent*> m_wells;
    std::vector<Component*> m_diseases;
    // Characters by their stack's holder, with the order in which they joined.
    struct CharacterEntry {
        CharacterComponent* character = nullptr;
        uint64 order = 0;
    };
    std::unordered_map<const Component*, CharacterEntry> m_characters;
    uint64 m_nextCharacterOrder = 0;
    // Who may aim an action at an entity: holders filed by NoteActionTargets, a superset of the
    // stacks whose heads refer to it. A list is pruned of holders that no longer do when it has
    // doubled since its last pruning, so a store visited by the whole town stays short.
    AimedAtIndex m_aimedAt;
    // Whether a registered holder's stack has a head that refers to the entity.
    bool StackRefersTo(const Component* holder, const ComponentEntity* entity) const;
    std::vector<WorkPlaceList> m_workPlaces;   // by profession order key
    std::vector<const ComponentDescription*> m_rawMaterials;
    std::vector<const ComponentDescription*> m_unlocked;
    std::vector<WaterAccessPair> m_waterPairs;
    int32 m_bucketSide = 0;   // buckets per map side, rounded up
    std::vector<std::vector<int32>> m_buckets;
    std::vector<std::vector<int32>> m_series;
    std::vector<ZoneList> m_zones;   // by template load serial
    ResourceCategoryRecord m_categories[TownLimits::CategoryCount];
    StorageTotalRecord m_totals[TownLimits::StorageTotalCount];
    System::Time m_commuteClock;
    System::Time m_censusTimer;
    System::Time m_tradeDiseaseExpiry;
    float m_tradeDiseaseFactor = 0.0f;
    int32 m_tradeValue = 0;
    int32 m_immigrants = 0;
    uint32 m_nextLineId = 1;
    std::unique_ptr<CommuteOptimizer> m_optimizer;
};

template <class T>
void TownRegistry::RemoveAll(std::vector<T*>& v, const T* e) {
    std::erase(v, e);
}
