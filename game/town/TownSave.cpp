// The registry's saved block. A block is read into a fresh registry and taken over only when the
// whole block read cleanly, so a corrupt save changes nothing.
#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "game/citizen/CitizenComponent.h"
#include "game/citizen/AttendanceComponent.h"
#include "game/citizen/CemeteryComponent.h"
#include "game/citizen/HappinessComponent.h"
#include "game/citizen/HealerComponent.h"
#include "game/citizen/ResidenceComponent.h"
#include "game/citizen/WellComponent.h"
#include "game/data/Profession.h"
#include "game/economy/MarketLocationComponent.h"
#include "game/economy/StorageLocationComponent.h"
#include "game/economy/TradeComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/town/CommuteOptimizer.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/work/WorkPlaceComponent.h"
#include "io/Serializer.h"
#include "object/CountMap.h"
#include "object/ExternalPtr.h"
#include "object/Internal.h"
#include "object/PersistScope.h"

namespace {

// Each reference takes at least one byte of the stream.
constexpr int32 MinRefBytes = 1;

// What a building list may hold: an entity that lists itself there, and so takes itself out when
// it goes. Answers what is wrong with the entity, empty when it belongs.
using EntityKind = std::function<std::string(const ComponentEntity&)>;

// The objects read before the block being read (the entities with their parts among them), for
// the building lists' check: set while a block is read.
const std::unordered_set<const Object::Internal*>* g_readBefore = nullptr;

std::string TemplateName(const ComponentEntity& e) {
    const ComponentDescription* templ = e.GetTemplate();
    return templ ? std::string(templ->GetPath().c_str()) : std::string("an entity of no template");
}

// An entity as a refusal names it: its template and its place in the saved entity list; a part
// by its class and its owner; a citizen by name too.
std::string Named(const Object::Internal* object) {
    if (const auto* e = Object::Cast<ComponentEntity>(object))
        return TemplateName(*e) + " (entity " + std::to_string(e->GetIndex()) + ")";
    if (const auto* c = Object::Cast<CitizenComponent>(object))
        return "citizen " + std::string(c->name.c_str()) + (c->GetOwner() ? " of " + Named(c->GetOwner()) : std::string());
    if (const auto* c = Object::Cast<Component>(object))
        return std::string(Object::BaseTypeInfo::CutName(c->GetTypeInfo()->name)) +
               (c->GetOwner() ? " of " + Named(c->GetOwner()) : std::string());
    return "an object";
}

// Where each entry of a list being read was first seen: an entry listed twice is reckoned with
// twice wherever the town walks the list (a storage's goods counted twice), and only one of
// them leaves when it goes. Refused, naming the list, both entries and what they name.
class Twice {
public:
    bool Check(IO::Serializer& s, const std::function<std::string()>& label, int32 index, const void* entry,
               const std::function<std::string()>& named) {
        if (!entry || s.HasFailed()) return true;
        const auto [at, fresh] = m_first.try_emplace(entry, index);
        if (fresh) return true;
        s.Fail(System::String((label() + ": entry " + std::to_string(index) + ": names " + named() +
                               ", listed already at entry " + std::to_string(at->second))
                                  .c_str()));
        return false;
    }

private:
    std::unordered_map<const void*, int32> m_first;
};

template <class Part>
EntityKind Holding(const char* what) {
    return [what](const ComponentEntity& e) { return e.GetComponent<Part>() ? std::string() : std::string("which is no ") + what; };
}

// An entry of a building list that is not an entity of its kind standing in the town would stay
// listed once it went: refused, naming the list, the entry and what it names.
// The list's name is asked for only when an entry is wrong.
void CheckEntry(IO::Serializer& s, const std::function<std::string()>& label, int32 index, const Object::Internal* object,
                const EntityKind& kind) {
    const auto* e = Object::Cast<ComponentEntity>(object);
    std::string wrong;
    if (!e) wrong = "names no entity";
    else if (e->IsDead() || !g_readBefore->count(object))
        wrong = "names " + TemplateName(*e) + ", which stands nowhere in the town";
    else if (std::string why = kind(*e); !why.empty()) wrong = "names " + TemplateName(*e) + ", " + why;
    if (!wrong.empty()) s.Fail(System::String((label() + ": entry " + std::to_string(index) + ": " + wrong).c_str()));
}

template <class T>
void SerializeRefs(IO::Serializer& s, std::vector<T*>& list, const char* label, Object::Type type, const EntityKind& kind = {},
                   const std::function<std::string()>& shownLabel = {}) {
    int32 count = static_cast<int32>(list.size());
    if (!s.BeginArray(count, label, MinRefBytes)) return;
    if (s.IsReading()) {
        if (count > TownLimits::MaxSavedListCount) {
            s.Fail(System::String(label) + ": list count out of range");
            return;
        }
        list.assign(size_t(count), nullptr);
    }
    const auto shown = shownLabel ? shownLabel : [label] { return std::string(label); };
    Twice twice;
    for (int32 i = 0; i < count && !s.HasFailed(); ++i) {
        Object::Internal* object = list[size_t(i)];
        // A class this build does not have takes no objects: any saved one reads as empty.
        Object::InternalBasePtr::Serialize(s, object, type.IsNone() ? Object::Internal::GetStaticType() : type);
        if (s.IsReading()) {
            // A reference to something of another class reads as an empty slot.
            if (object && (type.IsNone() || !object->IsDerivedFrom(type))) object = nullptr;
            list[size_t(i)] = static_cast<T*>(object);
            // A block read alone (a tool's, a test's) has no world before it to check against.
            if (kind && g_readBefore && !s.HasFailed()) CheckEntry(s, shown, i, object, kind);
            twice.Check(s, shown, i, object, [object] { return Named(object); });
        }
    }
    s.EndArray();
}

void SerializeTemplates(IO::Serializer& s, std::vector<const ComponentDescription*>& list, const char* label) {
    int32 count = static_cast<int32>(list.size());
    if (!s.BeginArray(count, label, 1)) return;
    if (s.IsReading()) list.assign(size_t(count), nullptr);
    Twice twice;
    for (int32 i = 0; i < count && !s.HasFailed(); ++i) {
        ComponentDescription* d = const_cast<ComponentDescription*>(list[size_t(i)]);
        Object::ExternalPtr<ComponentDescription>::Serialize(s, d);
        list[size_t(i)] = d;
        if (s.IsReading())
            twice.Check(s, [label] { return std::string(label); }, i, d, [d] { return std::string(d->GetPath().c_str()); });
    }
    s.EndArray();
}

void SerializeSeries(IO::Serializer& s, std::vector<std::vector<int32>>& series, const char* label) {
    int32 outer = static_cast<int32>(series.size());
    if (!s.BeginArray(outer, label, 4)) return;
    if (s.IsReading()) series.assign(size_t(outer), {});
    for (int32 k = 0; k < outer && !s.HasFailed(); ++k) {
        std::vector<int32>& values = series[size_t(k)];
        int32 n = static_cast<int32>(values.size());
        if (!s.BeginArray(n, nullptr, 4)) break;
        if (s.IsReading()) {
            if (n > TownLimits::MaxSavedSeriesLength) {
                s.Fail("series length out of range");
                break;
            }
            values.assign(size_t(n), 0);
        }
        for (int32 j = 0; j < n && !s.HasFailed(); ++j) s.Serialize(values[size_t(j)]);
        s.EndArray();
    }
    s.EndArray();
}

Object::Type TypeNamed(const char* name) { return Object::Factory::GetTypeIdFromName(name); }

// What a failed read of the block recreated from index first on, and no entity from before owns:
// freed here (entities with their components) and forgotten by the scope, so no later reference
// reaches it.
void FreeFailedRead(Object::PersistScope& scope, int32 first) {
    std::vector<ComponentEntity*> entities;
    for (int32 i = first; i < scope.GetReadCount(); ++i)
        if (auto* e = Object::Cast<ComponentEntity>(scope.GetRead(i))) entities.push_back(e);
    auto isNew = [&](const ComponentEntity* e) { return std::find(entities.begin(), entities.end(), e) != entities.end(); };
    for (int32 i = first; i < scope.GetReadCount(); ++i) {
        Object::Internal* object = scope.GetRead(i);
        if (!object || Object::Cast<ComponentEntity>(object)) continue;
        if (auto* c = Object::Cast<Component>(object); c && c->GetOwner()) {
            if (!isNew(c->GetOwner())) continue;   // an older entity's
        } else {
            delete object;
        }
        scope.ForgetRead(i);
    }
    for (int32 i = first; i < scope.GetReadCount(); ++i)
        if (Object::Cast<ComponentEntity>(scope.GetRead(i))) scope.ForgetRead(i);
    for (ComponentEntity* e : entities) delete e;
}

}  // namespace

bool TownRegistry::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, SaveVersion);
    if (s.IsWriting() || s.IsDependencyPass()) {
        SerializeBody(s);
        return !s.HasFailed();
    }
    TownRegistry loaded;
    loaded.m_services = m_services;
    Object::PersistScope* scope = Object::PersistScope::Find(stream);
    const int32 first = scope ? scope->GetReadCount() : 0;
    std::unordered_set<const Object::Internal*> before;
    for (int32 i = 0; i < first; ++i) before.insert(scope->GetRead(i));
    g_readBefore = scope && first > 0 ? &before : nullptr;
    const bool read = loaded.SerializeBody(s) && !s.HasFailed();
    g_readBefore = nullptr;
    if (!read) {
        if (scope && stream.HasFailed()) FreeFailedRead(*scope, first);
        return false;
    }
    TakeSavedState(loaded);
    return true;
}

bool TownRegistry::SerializeBody(IO::Serializer& s) {
    const int32 version = s.GetVersion();
    const Object::Type entity = ComponentEntity::GetStaticType();
    SerializeRefs(s, m_storages, "storages", entity, Holding<StorageLocationComponent>("storage"));
    m_storageCells.clear();
    m_holdingStale = true;
    m_storageShares.clear();
    m_roomStale = true;
    SerializeRefs(s, m_markets, "markets", entity, Holding<MarketLocationComponent>("market"));
    SerializeRefs(s, m_tradeSites, "tradeSites", entity, Holding<TradeComponent>("trade site"));
    SerializeRefs(s, m_residences, "residences", entity, Holding<ResidenceComponent>("home"));
    SerializeRefs(s, m_healers, "healers", HealerComponent::GetStaticType());
    SerializeRefs(s, m_citizens, "citizens", CitizenComponent::GetStaticType());

    // Work places by profession: readers keep the first array of a profession named twice.
    int32 keys = static_cast<int32>(m_workPlaces.size());
    if (s.BeginArray(keys, "workPlaces", 2)) {
        if (s.IsReading() && keys > TownLimits::MaxSavedMapKeys) s.Fail("workPlaces: too many professions");
        for (int32 k = 0; k < keys && !s.HasFailed(); ++k) {
            WorkPlaceList list = s.IsReading() ? WorkPlaceList{} : m_workPlaces[size_t(k)];
            if (m_services.professions) {
                m_services.professions->SerializeRef(s, list.profession, "profession");
            } else {
                s.Fail("workPlaces: no profession list to resolve references");
                break;
            }
            const Profession* trade = list.profession;
            const auto shown = [trade] {
                return "workPlaces (" + std::string(trade ? trade->GetNameKey().c_str() : "no trade") + ")";
            };
            SerializeRefs(s, list.entities, "entities", entity,
                          [trade](const ComponentEntity& e) {
                              const auto* place = e.GetComponent<WorkPlaceComponent>();
                              if (!place) return std::string("which is no work place");
                              return place->profession == trade ? std::string() : std::string("a work place of another trade");
                          },
                          shown);
            // A profession whose work places have all gone keeps its empty list, as it had.
            if (s.IsReading() && !s.HasFailed() && !FindWorkPlaces(list.profession)) {
                WorkPlacesFor(list.profession);
                for (ComponentEntity* e : list.entities) AddWorkPlace(e, list.profession);
            }
        }
        s.EndArray();
    }
    SerializeRefs(s, m_pastures, "pastures", TypeNamed("PastureComponent"));
    SerializeRefs(s, m_cemeteries, "cemeteries", CemeteryComponent::GetStaticType());
    SerializeRefs(s, m_happiness, "happiness", HappinessComponent::GetStaticType());
    SerializeRefs(s, m_attendance, "attendance", AttendanceComponent::GetStaticType());
    SerializeRefs(s, m_livestock, "livestock", TypeNamed("LivestockComponent"));
    SerializeRefs(s, m_herds, "herds", TypeNamed("HerdComponent"));
    if (version >= 1) SerializeRefs(s, m_diseases, "diseases", TypeNamed("DiseaseComponent"));
    SerializeRefs(s, m_population, "population", TypeNamed("PopulationComponent"));
    SerializeRefs(s, m_construction, "construction", TypeNamed("BuildComponent"));
    SerializeTemplates(s, m_rawMaterials, "rawMaterials");
    SerializeTemplates(s, m_unlocked, "unlocked");
    m_commuteClock.Serialize(s, "commuteClock");
    m_censusTimer.Serialize(s, "censusTimer");
    SerializeSeries(s, m_series, "series");
    // One census adds a sample to every series: series of other lengths are damaged, and the
    // graph would read each of them as far as series 0 goes.
    for (size_t k = 1; s.IsReading() && !s.HasFailed() && k < m_series.size(); ++k)
        if (m_series[k].size() != m_series[0].size())
            s.Fail(System::String::Format("census series %d holds %d samples where series 0 holds %d", static_cast<int32>(k),
                                          static_cast<int32>(m_series[k].size()), static_cast<int32>(m_series[0].size())));
    if (s.IsReading() && !s.HasFailed() && static_cast<int32>(m_series.size()) != TownLimits::SeriesCount) {
        const size_t read = m_series.size();
        const size_t length = read > 0 ? m_series[0].size() : 0;
        m_series.resize(TownLimits::SeriesCount);
        for (size_t k = read; k < m_series.size(); ++k) m_series[k].assign(length, 0);
    }

    if (version >= 2) {
        int32 zoneKeys = static_cast<int32>(m_zones.size());
        if (s.BeginArray(zoneKeys, "zones", 2)) {
            if (s.IsReading() && zoneKeys > TownLimits::MaxSavedMapKeys) s.Fail("zones: too many templates");
            for (int32 k = 0; k < zoneKeys && !s.HasFailed(); ++k) {
                ZoneList list = s.IsReading() ? ZoneList{} : m_zones[size_t(k)];
                ComponentDescription* templ = const_cast<ComponentDescription*>(list.templ);
                Object::ExternalPtr<ComponentDescription>::Serialize(s, templ, "template");
                list.templ = templ;
                const auto shown = [templ] {
                    return "zones (" + std::string(templ ? templ->GetPath().c_str() : "no template") + ")";
                };
                SerializeRefs(s, list.entities, "entities", entity,
                              [templ](const ComponentEntity& e) {
                                  if (!e.GetComponent<ZoneComponent>()) return std::string("which is no zone");
                                  return e.GetTemplate() == templ ? std::string() : std::string("a zone of another template");
                              },
                              shown);
                if (s.IsReading() && !s.HasFailed() && !FindZones(list.templ)) {
                    ZoneList* added = nullptr;
                    m_zones.push_back(ZoneList{list.templ, {}});
                    added = &m_zones.back();
                    added->entities = list.entities;
                }
            }
            s.EndArray();
        }
    } else if (s.IsReading()) {
        // An old item-type count map sat here: read past it.
        Collection::TreeMap<ComponentDescription*, int32> dropped;
        Object::SerializeCountMap(s, dropped, "itemCounts");
    }

    SerializeRefs(s, m_wells, "wells", WellComponent::GetStaticType());
    int32 pairs = static_cast<int32>(m_waterPairs.size());
    if (s.BeginArray(pairs, "waterPairs", 8)) {
        if (s.IsReading()) m_waterPairs.assign(size_t(pairs), WaterAccessPair{0, 0});
        for (int32 i = 0; i < pairs && !s.HasFailed(); ++i) {
            s.Serialize(m_waterPairs[size_t(i)].landCell);
            s.Serialize(m_waterPairs[size_t(i)].waterCell);
        }
        s.EndArray();
    }
    if (version >= 5) {
        SerializeSeries(s, m_buckets, "buckets");
        // Buckets of version 5 were laid out differently; they are rebuilt after the load.
        if (s.IsReading() && version == 5) m_buckets.clear();
        if (s.IsReading()) m_bucketSide = 0;
    }
    if (version >= 4) {
        SerializeCategories(s);
    } else if (s.IsReading()) {
        int32 limits[13] = {}, extras[13] = {}, stocks[13] = {}, used[9] = {}, produced[9] = {};
        System::Time timers[13];
        for (int32& v : limits) s.Serialize(v);
        for (int32& v : extras) s.Serialize(v);
        for (int32& v : stocks) s.Serialize(v);
        for (System::Time& t : timers) t.Serialize(s);
        for (int32& v : used) s.Serialize(v);
        for (int32& v : produced) s.Serialize(v);
        for (int32 i = 0; i < 9; ++i) {
            m_categories[i].limit = limits[i];
            m_categories[i].stock = m_categories[i].previousStock = stocks[i];
            m_categories[i].warningTimer = timers[i];
            m_categories[i].used = used[i];
            m_categories[i].produced = produced[i];
        }
        m_totals[0] = {extras[9], extras[10], timers[9]};
        m_totals[1] = {extras[11], extras[12], timers[11]};
    }
    s.Serialize(m_tradeDiseaseFactor, "tradeDiseaseFactor");
    m_tradeDiseaseExpiry.Serialize(s, "tradeDiseaseExpiry");
    if (version >= 2) s.Serialize(m_tradeValue, "tradeValue");
    if (version >= 3) s.Serialize(m_immigrants, "immigrants");
    // A pass under way finishes after a load as it would have without the save.
    if (version >= 7) m_optimizer->Serialize(s.GetStream());
    if (version >= 8) s.Serialize(m_nextLineId, "nextLineId");
    // Both ways: the save never writes ids its load refuses.
    if (!s.IsDependencyPass() && !s.HasFailed()) CheckLineIds(s, version >= 8);
    return !s.HasFailed();
}

void TownRegistry::CheckLineIds(IO::Serializer& s, bool saved) {
    // A kin id given twice would make strangers kin: the next one is past every citizen's.
    std::vector<uint32> ids;
    for (const CitizenComponent* c : m_citizens)
        if (c && c->lineId != 0) ids.push_back(c->lineId);
    std::sort(ids.begin(), ids.end());
    if (const auto twice = std::adjacent_find(ids.begin(), ids.end()); twice != ids.end()) {
        s.Fail(System::String::Format("citizens: two citizens with the kin id %u", *twice));
        return;
    }
    const uint32 past = ids.empty() ? 1u : ids.back() + 1u;
    if (!saved) {
        if (s.IsReading()) m_nextLineId = past;
        return;
    }
    if (m_nextLineId == 0 || m_nextLineId > CitizenLimits::MaxLineId + 1u) {
        s.Fail(System::String::Format("nextLineId: %u is out of range", m_nextLineId));
        return;
    }
    if (m_nextLineId < past) {
        s.Fail(System::String::Format("nextLineId: %u is not past the citizens' kin ids (%u)", m_nextLineId, past - 1u));
        return;
    }
    // Every elder and partner had its id from the town before: one past the next would be a
    // stranger's, once the town gives it.
    for (const CitizenComponent* c : m_citizens) {
        if (!c) continue;
        const auto below = [&](const char* field, uint32 id) {
            if (id < m_nextLineId || s.HasFailed()) return;
            s.Fail(System::String::Format("citizens: citizen %s (kin id %u): %s %u is not below the next kin id %u",
                                          c->name.c_str(), c->lineId, field, id, m_nextLineId));
        };
        below("mother", c->mother);
        below("father", c->father);
        for (uint32 id : c->raisedBy) below("raisedBy", id);
        for (uint32 id : c->partnersHad) below("partnersHad", id);
    }
}

bool TownRegistry::SerializeCategories(IO::Serializer& s) {
    // Always ten records and two totals: a block with other counts is corrupt, not an old town.
    int32 count = TownLimits::CategoryCount;
    s.Serialize(count, "categoryCount");
    if (s.IsReading() && count != TownLimits::CategoryCount) {
        s.Fail("resource categories: expected 10 records");
        return false;
    }
    for (ResourceCategoryRecord& r : m_categories) {
        s.Serialize(r.stock);
        s.Serialize(r.previousStock);
        s.Serialize(r.limit);
        s.Serialize(r.used);
        s.Serialize(r.produced);
        r.warningTimer.Serialize(s);
    }
    int32 totals = TownLimits::StorageTotalCount;
    s.Serialize(totals, "totalCount");
    if (s.IsReading() && totals != TownLimits::StorageTotalCount) {
        s.Fail("storage totals: expected 2 records");
        return false;
    }
    for (StorageTotalRecord& t : m_totals) {
        s.Serialize(t.usedSpace);
        s.Serialize(t.capacity);
        t.warningTimer.Serialize(s);
    }
    return !s.HasFailed();
}

void TownRegistry::TakeSavedState(TownRegistry& loaded) {
    m_storages = std::move(loaded.m_storages);
    m_storageCells.clear();
    m_holdingStale = true;
    m_storageShares.clear();
    m_roomStale = true;
    m_storeAnswers.clear();
    ++m_storageListChanges;
    m_markets = std::move(loaded.m_markets);
    m_tradeSites = std::move(loaded.m_tradeSites);
    m_residences = std::move(loaded.m_residences);
    m_residencePoints.clear();
    m_residenceIndexStale = true;
    m_healers = std::move(loaded.m_healers);
    m_citizens = std::move(loaded.m_citizens);
    m_citizenIndexStale = true;
    m_workPlaces = std::move(loaded.m_workPlaces);
    m_pastures = std::move(loaded.m_pastures);
    m_cemeteries = std::move(loaded.m_cemeteries);
    m_happiness = std::move(loaded.m_happiness);
    m_attendance = std::move(loaded.m_attendance);
    m_livestock = std::move(loaded.m_livestock);
    m_herds = std::move(loaded.m_herds);
    m_diseases = std::move(loaded.m_diseases);
    m_population = std::move(loaded.m_population);
    m_construction = std::move(loaded.m_construction);
    m_rawMaterials = std::move(loaded.m_rawMaterials);
    m_unlocked = std::move(loaded.m_unlocked);
    m_commuteClock = loaded.m_commuteClock;
    m_censusTimer = loaded.m_censusTimer;
    m_series = std::move(loaded.m_series);
    m_zones = std::move(loaded.m_zones);
    m_wells = std::move(loaded.m_wells);
    m_waterPairs = std::move(loaded.m_waterPairs);
    // The bucket grid must be square; anything else is dropped and rebuilt from pairs and wells.
    m_buckets = std::move(loaded.m_buckets);
    m_bucketSide = 0;
    while (int64(m_bucketSide) * m_bucketSide < int64(m_buckets.size())) ++m_bucketSide;
    if (size_t(m_bucketSide) * size_t(m_bucketSide) != m_buckets.size()) {
        m_buckets.clear();
        m_bucketSide = 0;
    }
    for (int32 i = 0; i < TownLimits::CategoryCount; ++i) m_categories[i] = loaded.m_categories[i];
    for (int32 k = 0; k < TownLimits::StorageTotalCount; ++k) m_totals[k] = loaded.m_totals[k];
    m_tradeDiseaseFactor = loaded.m_tradeDiseaseFactor;
    m_tradeDiseaseExpiry = loaded.m_tradeDiseaseExpiry;
    m_tradeValue = loaded.m_tradeValue;
    m_immigrants = loaded.m_immigrants;
    m_nextLineId = loaded.m_nextLineId;
    m_optimizer->TakeState(*loaded.m_optimizer);
}
