#include "game/economy/SpawnComponent.h"

#include <algorithm>

#include "game/data/Clock.h"
#include "game/economy/GrowthComponent.h"
#include "game/economy/GrowthDescription.h"
#include "game/economy/NaturalResourceComponent.h"
#include "game/economy/SpawnDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/town/MapComponent.h"
#include "game/work/WorkServices.h"
#include "game/world/Map.h"
#include "io/Serializer.h"
#include "system/Random.h"

OBJECT_REGISTER(SpawnComponent, "Component");

namespace {

// Growth of the spawned kind; null when the kind cannot grow (and so cannot be spawned).
const GrowthDescription* GrowthOf(const SpawnEntry& entry) {
    const ComponentDescription* kind = entry.kind.Get();
    const GrowthDescription* g = kind ? kind->FindDescription<GrowthDescription>() : nullptr;
    return g && g->growthMonths > 0.0f ? g : nullptr;
}

// A host of a huge age over a tiny age limit would make thousands of attempts at generation.
constexpr int32 MaxInitialAttempts = 256;

}  // namespace

SpawnComponent::SpawnComponent() { SetHooks(EntityLimits::Hook::Create | EntityLimits::Hook::SlowUpdate); }

const SpawnDescription* SpawnComponent::GetSpawnDescription() const { return GetDescriptionAs<SpawnDescription>(); }

void SpawnComponent::SizeTimers() {
    const SpawnDescription* d = GetSpawnDescription();
    m_timers.resize(d ? d->entries.size() : 0);
}

void SpawnComponent::OnCreate() { SizeTimers(); }

namespace {
float HostGrowth(const ComponentEntity* owner) {
    const NaturalResourceComponent* resource = owner ? owner->GetComponent<NaturalResourceComponent>() : nullptr;
    return resource ? resource->GetGrowth() : 0.0f;
}
}  // namespace

void SpawnComponent::SlowUpdate(const System::Time& elapsed) {
    const SpawnDescription* d = GetSpawnDescription();
    ComponentEntity* owner = GetOwner();
    if (!d || !owner) return;
    const float x = HostGrowth(owner);
    const size_t count = std::min(d->entries.size(), m_timers.size());
    for (size_t j = 0; j < count; ++j) {
        const SpawnEntry& entry = d->entries[j];
        if (x < entry.lowestGrowth || x > entry.highestGrowth) continue;
        const GrowthDescription* g = GrowthOf(entry);
        if (!g) continue;
        GameClock::CountOn(m_timers[j], elapsed);
        const System::Time period = System::Time::FromSeconds(g->growthMonths * NatureLimits::SecondsPerMonth);
        while (m_timers[j] >= period) {
            m_timers[j] -= period;
            SpawnOne(static_cast<int32>(j), false);
        }
    }
}

void SpawnComponent::PopulateInitial() {
    const SpawnDescription* d = GetSpawnDescription();
    ComponentEntity* owner = GetOwner();
    if (!d || !owner) return;
    const float x = HostGrowth(owner);
    for (size_t j = 0; j < d->entries.size(); ++j) {
        const SpawnEntry& entry = d->entries[j];
        if (x < entry.lowestGrowth || x > entry.highestGrowth) continue;
        const GrowthDescription* g = GrowthOf(entry);
        if (!g) continue;
        // A kind that never dies of age makes one attempt.
        float ages = g->ageLimit > 0.0f ? x / g->ageLimit : 0.0f;
        if (!(ages >= 0.0f)) ages = 0.0f;
        const int32 n = static_cast<int32>(std::min(ages, static_cast<float>(MaxInitialAttempts - 1))) + 1;
        for (int32 i = 0; i < n; ++i) SpawnOne(static_cast<int32>(j), true);
    }
}

ComponentEntity* SpawnComponent::SpawnOne(int32 index, bool randomGrowth) {
    const WorkServices& services = WorkServices::GetCurrent();
    const SpawnDescription* d = GetSpawnDescription();
    ComponentEntity* owner = GetOwner();
    if (!d || !owner || index < 0 || index >= static_cast<int32>(d->entries.size())) return nullptr;
    if (!services.map || !services.random || !services.entities) return nullptr;
    if (services.session && (services.session->GetFlags() & NatureLimits::ScriptedGameFlag)) return nullptr;
    const SpawnEntry& entry = d->entries[static_cast<size_t>(index)];
    const GrowthDescription* g = GrowthOf(entry);
    if (!g) return nullptr;
    System::Random& random = *services.random;
    const float draw = random.RandFloat();
    if (g->seedingOdds > 0 && draw > 1.0f / static_cast<float>(g->seedingOdds)) return nullptr;
    const MapComponent* footprint = owner->GetComponent<MapComponent>();
    if (!footprint) return nullptr;
    int32 column = 0, row = 0;
    footprint->GetOrigin(column, row);
    const int32 hostColumn = column, hostRow = row;
    column += random.RandTol(g->seedingRadius);
    row += random.RandTol(g->seedingRadius);
    // The undergrowth never takes the host's own cell (its footprint would push the host away).
    if (column == hostColumn && row == hostRow) return nullptr;
    if (!GrowthComponent::IsSeedCell(*g, column, row)) return nullptr;
    ComponentEntity* plant = GrowthComponent::MakePlant(entry.kind.Get(), services.map->CellIndex(column, row));
    if (!plant) return nullptr;
    const ComponentDescription* hostTemplate = owner->GetTemplate();
    services.entities->Add(plant, hostTemplate ? hostTemplate->GetUpdateGroup() : EntityLimits::NoGroup);
    if (randomGrowth)
        if (GrowthComponent* growth = plant->GetComponent<GrowthComponent>()) growth->SetGrowth(random.RandFloat());
    return plant;
}

void SpawnComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, NatureLimits::SpawnVersion);
    int32 count = static_cast<int32>(m_timers.size());
    if (!s.SerializeCount(count, "timers", 8)) return;
    if (s.IsReading()) m_timers.assign(static_cast<size_t>(count), System::Time());
    for (System::Time& timer : m_timers) timer.Serialize(s, "spawnTimer");
    // A description that changed its entries since the save keeps the timers it still has. A
    // component read without one (its reference damaged) gets its template's from the entity
    // later, and is sized in Rebuild, so it saves as many timers as it reloads.
    if (s.IsReading() && !s.HasFailed() && GetSpawnDescription()) SizeTimers();
}

void SpawnComponent::Rebuild() { SizeTimers(); }

System::String SpawnComponent::LinkParts() {
    // A timer passes its period once per attempt: one far past it would make attempts without
    // end, one below nothing would hold the entry back for as long.
    const SpawnDescription* d = GetSpawnDescription();
    const size_t count = d ? std::min(d->entries.size(), m_timers.size()) : 0;
    for (size_t j = 0; j < count; ++j) {
        const GrowthDescription* g = GrowthOf(d->entries[j]);
        const System::Time period =
            System::Time::FromSeconds(g ? g->growthMonths * NatureLimits::SecondsPerMonth : 0.0);
        if (m_timers[j] < System::Time() || (g && m_timers[j] > period))
            return System::String::Format("timers: timer %d lies outside its period", static_cast<int32>(j));
    }
    return {};
}
