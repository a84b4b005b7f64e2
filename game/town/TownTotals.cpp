// The registry's per-step work: stock totals, shortage and storage warnings, the commute
// optimizer's pacing, the census and the trade disease factor.
#include <algorithm>
#include <cmath>

#include "game/citizen/CitizenComponent.h"
#include "game/data/Clock.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/StorageLocationComponent.h"
#include "game/economy/TrackerComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/town/CommuteOptimizer.h"
#include "game/town/TownRegistry.h"

namespace {

// Percent of a float ratio, converted toward zero; a ratio that is not a number or is far out of
// range (a content error such as a maximum of 0) gives 0 rather than an undefined conversion.
int32 Percent(float ratio) {
    const float p = ratio * 100.0f;
    if (!std::isfinite(p) || p < -1.0e9f || p > 1.0e9f) return 0;
    return static_cast<int32>(p);
}

bool IsYard(uint32 accepted) { return (accepted & uint32(TownLimits::YardStoreFlags)) != 0; }
bool IsHouse(uint32 accepted) { return (accepted & uint32(TownLimits::HouseStoreFlags)) != 0; }

}  // namespace

// The storage total a kind of these flags fills: the yards' when only yards take it, the
// storehouses' when only they do; a kind both take, or neither, goes by its flags.
int32 TownRegistry::RoomSide(uint32 flags) const {
    bool yard = false, house = false;
    for (const RoomClass& c : m_roomClasses)
        if (c.accepted & flags) {
            yard = yard || IsYard(c.accepted);
            house = house || IsHouse(c.accepted);
        }
    if (yard != house) return yard ? 1 : 0;
    return (flags & uint32(TownLimits::YardGoodsFlags)) ? 1 : 0;
}

void TownRegistry::Update(System::Time dt) {
    GameClock::CountOn(m_commuteClock, dt);
    GameClock::RunDown(m_censusTimer, dt);
    GameClock::RunDown(m_tradeDiseaseExpiry, dt);
    ComputeTotals();
    CheckShortages(dt);
    if (m_commuteClock >= TownLimits::CommutePeriod) {
        if (!m_optimizer->Step()) {
            m_optimizer->Restart();
            // A restart with nothing to pair is a finished pass: wind the clock back, or the
            // restart would run again on every step.
            if (!m_optimizer->IsRunning())
                while (m_commuteClock > TownLimits::CommutePeriod) m_commuteClock -= TownLimits::CommutePeriod;
        } else if (!m_optimizer->IsRunning()) {
            while (m_commuteClock > TownLimits::CommutePeriod) m_commuteClock -= TownLimits::CommutePeriod;
        }
    }
    if (m_censusTimer <= System::Time()) {
        TakeCensus();
        m_censusTimer = TownLimits::CensusPeriod;
    }
    if (m_tradeDiseaseExpiry < System::Time()) {
        m_tradeDiseaseFactor = 0.0f;
        m_tradeDiseaseExpiry = System::Time();
    }
}

void TownRegistry::SumStorageShare(StorageShare& share) const {
    share.stamp = share.storage->GetGoodsStamp();
    share.summed = true;
    for (int32& n : share.stock) n = 0;
    for (int32& n : share.usedSpace) n = 0;
    share.heldFlags.clear();
    for (const StorageEntry& entry : share.storage->GetEntries()) {
        const RawMaterialDescription* goods = GetGoods(entry.itemType);
        const uint32 flags = goods ? goods->flags : 0;
        share.usedSpace[(flags & TownLimits::YardGoodsFlags) ? 1 : 0] += (goods ? goods->spacePerUnit : 0) * entry.count;
        const int32 category = GetResourceCategoryOfFlags(flags);
        if (category >= 0) share.stock[category] += entry.count;
        if (goods && entry.count > 0 &&
            std::find(share.heldFlags.begin(), share.heldFlags.end(), flags) == share.heldFlags.end())
            share.heldFlags.push_back(flags);
    }
}

void TownRegistry::TakeRoomTotals() {
    if (m_roomStale) {
        // Storages that take the same kinds are room for the same goods: summed once per mask.
        m_roomClasses.clear();
        m_heldFlags.clear();
        for (StorageShare& share : m_storageShares) {
            share.roomClass = -1;
            if (!share.storage) continue;
            auto c = std::find_if(m_roomClasses.begin(), m_roomClasses.end(),
                                  [&](const RoomClass& r) { return r.accepted == share.accepted; });
            if (c == m_roomClasses.end()) c = m_roomClasses.insert(m_roomClasses.end(), RoomClass{share.accepted, 0, 0});
            share.roomClass = static_cast<int32>(c - m_roomClasses.begin());
            c->used += share.usedSpace[0] + share.usedSpace[1];
            c->capacity += share.capacity;
            // Kinds with the same flags are taken by the same storages: one room per flag word held.
            for (uint32 flags : share.heldFlags)
                if (std::find(m_heldFlags.begin(), m_heldFlags.end(), flags) == m_heldFlags.end())
                    m_heldFlags.push_back(flags);
        }
    }
    m_roomStale = m_roomPick = false;
    bool held[TownLimits::StorageTotalCount] = {};
    for (uint32 flags : m_heldFlags) {
        int64 used = 0, capacity = 0;
        for (const RoomClass& c : m_roomClasses)
            if (c.accepted & flags) {
                used += c.used;
                capacity += c.capacity;
            }
        if (capacity <= 0) continue;   // held where nothing takes it: no room to speak of
        const int32 k = RoomSide(flags);
        StorageTotalRecord& t = m_totals[k];
        // The fuller by share of its room; of two as full, the larger room, so that the record
        // does not hang on the order the kinds were found in (a loaded town finds them anew).
        const int64 fuller = used * t.capacity - int64(t.usedSpace) * capacity;
        if (!held[k] || fuller > 0 || (fuller == 0 && capacity > t.capacity)) {
            t.usedSpace = static_cast<int32>(std::min<int64>(used, INT32_MAX));
            t.capacity = static_cast<int32>(std::min<int64>(capacity, INT32_MAX));
            held[k] = true;
        }
    }
    for (int32 k = 0; k < TownLimits::StorageTotalCount; ++k) {
        if (held[k]) continue;
        int64 capacity = 0;
        for (const RoomClass& c : m_roomClasses)
            if (k == 1 ? IsYard(c.accepted) : IsHouse(c.accepted)) capacity += c.capacity;
        m_totals[k].usedSpace = 0;
        m_totals[k].capacity = static_cast<int32>(std::min<int64>(capacity, INT32_MAX));
    }
}

void TownRegistry::ComputeTotals() {
    for (ResourceCategoryRecord& r : m_categories) {
        r.previousStock = r.stock;
        r.stock = 0;
    }

    // Every storage every step: most hold what they held, so their sums stand.
    if (m_storageShares.size() != m_storages.size()) {
        m_storageShares.assign(m_storages.size(), StorageShare{});
        for (size_t i = 0; i < m_storages.size(); ++i) {
            StorageShare& share = m_storageShares[i];
            share.entity = m_storages[i];
            share.storage = share.entity ? share.entity->GetComponent<StorageComponent>() : nullptr;
            share.place = share.entity ? share.entity->GetComponent<StorageLocationComponent>() : nullptr;
        }
        m_roomStale = true;
    }
    for (StorageShare& share : m_storageShares) {
        const StorageComponent* storage = share.storage;
        if (!storage) continue;
        if (!share.summed || share.stamp != storage->GetGoodsStamp()) {
            // Most changes move a unit of a kind the storage already holds: its class's space
            // moves with it; a kind come or gone makes the classes again.
            const bool wasSummed = share.summed;
            const int32 usedBefore = share.usedSpace[0] + share.usedSpace[1];
            m_heldBefore.swap(share.heldFlags);
            SumStorageShare(share);
            const bool sameKinds = m_heldBefore.size() == share.heldFlags.size() &&
                                   std::all_of(m_heldBefore.begin(), m_heldBefore.end(), [&](uint32 f) {
                                       return std::find(share.heldFlags.begin(), share.heldFlags.end(), f) !=
                                              share.heldFlags.end();
                                   });
            if (!wasSummed || !sameKinds || share.roomClass < 0 || share.roomClass >= Count(m_roomClasses)) {
                m_roomStale = true;
            } else {
                m_roomClasses[size_t(share.roomClass)].used += share.usedSpace[0] + share.usedSpace[1] - usedBefore;
                m_roomPick = true;
            }
        }
        for (int32 c = 0; c < TownLimits::CategoryCount; ++c) m_categories[c].stock += share.stock[c];
        // Room counts for every kind the storage accepts, full or empty: an empty yard is room
        // for logs, and one full yard among empty ones is not "storage nearly full".
        const uint32 accepted = share.place ? share.place->GetAcceptedFlags() : storage->GetAcceptedFlags();
        if (accepted != share.accepted || storage->GetCapacity() != share.capacity) {
            share.accepted = accepted;
            share.capacity = storage->GetCapacity();
            m_roomStale = true;
        }
    }
    if (m_roomStale || m_roomPick) TakeRoomTotals();
    // A market with a storage place of its own is summed above already.
    for (ComponentEntity* e : m_markets) {
        const StorageComponent* storage = e ? e->GetComponent<StorageComponent>() : nullptr;
        if (!storage || IsListedStorage(e)) continue;
        for (const StorageEntry& entry : storage->GetEntries()) {
            const int32 category = GetResourceCategory(entry.itemType);
            if (category >= 0) m_categories[category].stock += entry.count;
        }
    }
}

void TownRegistry::CheckShortages(System::Time dt) {
    for (int32 i = 0; i < TownLimits::CategoryCount; ++i) {
        ResourceCategoryRecord& r = m_categories[i];
        GameClock::RunDown(r.warningTimer, dt);
        if (r.warningTimer > System::Time()) continue;
        r.warningTimer = System::Time();
        if (i >= TownLimits::WarnedCategories) continue;
        int64 limit = r.limit, stock = r.stock, previous = r.previousStock;
        if (i == 3) {   // firewood warns for coal too
            limit += m_categories[9].limit;
            stock += m_categories[9].stock;
            previous += m_categories[9].previousStock;
        }
        // A limit below 20 still has a threshold of one unit, so a small limit can warn.
        const int64 threshold = limit > 0 ? std::max<int64>(limit / TownLimits::ShortageDivisor, 1) : 0;
        if (stock < threshold && previous >= threshold) {
            if (m_services.events) m_services.events->Post(TownLimits::ShortageEventBase + i, TownLimits::AlarmEventKind, nullptr);
            r.warningTimer = TownLimits::WarningCooldown;
        }
    }
    for (int32 k = 0; k < TownLimits::StorageTotalCount; ++k) {
        StorageTotalRecord& t = m_totals[k];
        GameClock::RunDown(t.warningTimer, dt);
        if (t.warningTimer > System::Time()) continue;
        t.warningTimer = System::Time();
        // 19/20 of the capacity without dividing first: a capacity below 20 has a mark of its own.
        const int64 mark = int64(t.capacity) * TownLimits::FullNumerator / TownLimits::ShortageDivisor;
        if (t.capacity > 0 && t.usedSpace > mark) {
            if (m_services.events) m_services.events->Post(TownLimits::StorageFullEventBase + k, TownLimits::AlarmEventKind, nullptr);
            t.warningTimer = TownLimits::WarningCooldown;
        }
    }
}

void TownRegistry::CountUsed(const ComponentDescription* itemType, int32 amount) {
    const int32 c = GetResourceCategory(itemType);
    if (c >= 0) m_categories[c].used += amount;
}

void TownRegistry::CountHarvest(const ComponentDescription* itemType, int32 amount) {
    const int32 c = GetResourceCategory(itemType);
    if (c >= 0) m_categories[c].produced += amount;
}

void TownRegistry::CountHarvest(ComponentEntity* harvester, bool track, const ComponentDescription* itemType,
                                int32 amount) {
    if (harvester && track)
        if (auto* tracker = harvester->GetComponent<TrackerComponent>()) tracker->Add(itemType, amount);
    CountHarvest(itemType, amount);
}

void TownRegistry::RaiseTradeDiseaseFactor(float value, int32 months) {
    if (value > m_tradeDiseaseFactor) m_tradeDiseaseFactor = value;
    const System::Time expiry = System::Time::FromSeconds(double(months) * TownLimits::MonthSeconds);
    if (expiry > m_tradeDiseaseExpiry) m_tradeDiseaseExpiry = expiry;
}

void TownRegistry::TakeCensus() {
    int32 adults = 0, educated = 0, students = 0, children = 0, clothed = 0;
    float healthSum = 0.0f, happinessSum = 0.0f;
    for (const CitizenComponent* c : m_citizens) {
        if (!c) continue;
        const CitizenDescription* d = c->GetCitizenDescription();
        const bool adult = c->IsAdult();
        if (adult && !c->IsAtSchool()) {
            ++adults;
            if (c->lessons >= (d ? d->requiredLessons : 0)) ++educated;
        } else if (c->IsAtSchool()) {
            ++students;
        } else {
            ++children;
        }
        healthSum += c->health;
        happinessSum += c->happiness;
        if (c->clothingKind != 0) ++clothed;
    }
    const int32 citizens = Count(m_citizens);
    int32 health = 0, happiness = 0, educatedShare = 0, clothedShare = 0;
    if (citizens > 0) {
        const CitizenDescription* first = m_citizens[0] ? m_citizens[0]->GetCitizenDescription() : nullptr;
        const float maxHealth = first ? first->maxHealth : 0.0f;
        const float maxHappiness = first ? first->maxHappiness : 0.0f;
        const float n = static_cast<float>(citizens);
        health = maxHealth > 0.0f ? Percent(healthSum / n / maxHealth) : 0;
        happiness = maxHappiness > 0.0f ? Percent(happinessSum / n / maxHappiness) : 0;
        educatedShare = adults > 0 ? Percent(static_cast<float>(educated) / static_cast<float>(adults)) : 0;
        clothedShare = Percent(static_cast<float>(clothed) / n);
    }
    for (int32 k = 0; k < TownLimits::CategoryCount; ++k) {
        const int32 base = TownLimits::FirstCategorySeries + 3 * k;
        m_series[size_t(base)].push_back(m_categories[k].stock);
        m_series[size_t(base + 1)].push_back(m_categories[k].used);
        m_series[size_t(base + 2)].push_back(m_categories[k].produced);
    }
    const int32 people[8] = {citizens, adults, students, children, health, educatedShare, happiness, clothedShare};
    for (int32 k = 0; k < 8; ++k) m_series[size_t(k)].push_back(people[k]);
    for (ResourceCategoryRecord& r : m_categories) r.used = r.produced = 0;
}

int32 TownRegistry::GetStatisticsSum(int32 series, int32 first, int32 last) const {
    if (series < 0 || series >= Count(m_series)) return 0;
    const auto& s = m_series[size_t(series)];
    first = std::max(first, 0);
    last = std::min(last, Count(s) - 1);
    uint32 sum = 0;
    for (int32 j = first; j <= last; ++j) sum += static_cast<uint32>(s[size_t(j)]);
    return static_cast<int32>(sum);
}
