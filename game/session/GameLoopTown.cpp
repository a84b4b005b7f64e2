// The town registry in the running game: its creation and services, the roles the session plays
// for it (event log, profession list), and the entity services answered by the town's components.
#include "game/citizen/CitizenComponent.h"
#include "game/data/Profession.h"
#include "game/data/ProfessionList.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/session/EventLog.h"
#include "game/session/GameLoop.h"
#include "game/town/MapComponent.h"
#include "game/town/MultiObjectComponent.h"
#include "game/town/TownRegistry.h"
#include "game/world/Map.h"
#include "io/Serializer.h"
#include "object/ExternalPtr.h"

namespace {

// FNV-1a over a resource path: the same key in every process, whatever order resources loaded in.
uint64 PathKey(const System::String& path) {
    uint64 hash = 0xcbf29ce484222325ull;
    for (const char* c = path.c_str(); *c; ++c) {
        hash ^= static_cast<uint8>(*c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

}  // namespace

void GameLoop::CreateTownRegistry() {
    m_town = std::make_unique<TownRegistry>();
    m_townServices.registry = m_town.get();
    m_town->SetServices(m_townServices);
}

void GameLoop::ConnectTownServices() {
    m_townServices.map = m_map.get();
    m_townServices.overlay = m_overlays.get();
    m_townServices.random = &m_random;
    m_townServices.events = this;
    m_townServices.professions = this;
    m_townServices.registry = m_town.get();
    if (m_town) m_town->SetServices(m_townServices);
}

void GameLoop::ReleaseWorkers() {
    // Adults give their work places back and become laborers again before the world goes.
    if (!m_town) return;
    const Profession* general = GetGeneral();
    for (int32 i = 0; i < m_town->CountCitizens(); ++i) {
        CitizenComponent* citizen = m_town->GetCitizen(i);
        if (!citizen || !citizen->IsEligible()) continue;
        if (citizen->profession == general && !citizen->workPlace) continue;
        CitizenComponent::SetWorkplace(citizen, nullptr);
        citizen->profession = general;
    }
}

// --- TownEvents and TownProfessions --------------------------------------------------------

void GameLoop::Post(int32 type, int32 kind, ComponentEntity* target) {
    if (m_eventLog) m_eventLog->Post(type, kind, target);
}

const Profession* GameLoop::GetGeneral() const { return m_professions ? m_professions->GetGeneral() : nullptr; }

int32 GameLoop::CountListed() const { return m_professions ? m_professions->GetCount() : 0; }

const Profession* GameLoop::GetListed(int32 index) const {
    return m_professions && index >= 0 && index < m_professions->GetCount() ? m_professions->Get(index) : nullptr;
}

uint64 GameLoop::GetOrderKey(const Profession* profession) const {
    // Not the load serial: that depends on what the process loaded before (the menu, another
    // save), and the registry's saved order of work places must not.
    return profession ? PathKey(profession->GetPath()) : 0;
}

void GameLoop::SerializeRef(IO::Serializer& s, const Profession*& profession, const char* label) {
    auto* p = const_cast<Profession*>(profession);
    Object::ExternalPtr<Profession>::Serialize(s, p, label);
    if (s.IsReading() && !s.IsDependencyPass()) profession = p;
}

// --- Entity services answered by the town's components -------------------------------------

bool GameLoop::GetFootprint(const ComponentEntity& entity, Footprint& out) {
    const MapComponent* map = entity.GetComponent<MapComponent>();
    if (!map) return false;
    int32 column, row, width, height, rotation;
    map->GetRectAndRotation(column, row, width, height, rotation);
    out.column = static_cast<int16>(column);
    out.row = static_cast<int16>(row);
    out.width = static_cast<int16>(width);
    out.height = static_cast<int16>(height);
    out.rotation = rotation;
    return true;
}

bool GameLoop::GetFootprint(ComponentEntity* entity, int32& x, int32& y, int32& w, int32& h) {
    const MapComponent* map = entity ? entity->GetComponent<MapComponent>() : nullptr;
    if (!map) return false;
    map->GetRect(x, y, w, h);
    return true;
}

bool GameLoop::IsMultiObject(const ComponentEntity& entity) {
    return entity.GetComponent<MultiObjectComponent>() != nullptr;
}

int32 GameLoop::GetPartCount(const ComponentEntity& entity) {
    const MultiObjectComponent* multi = entity.GetComponent<MultiObjectComponent>();
    return multi ? static_cast<int32>(multi->parts.size()) : 0;
}

ComponentEntity* GameLoop::GetPart(const ComponentEntity& entity, int32 index) {
    const MultiObjectComponent* multi = entity.GetComponent<MultiObjectComponent>();
    if (!multi || index < 0 || index >= static_cast<int32>(multi->parts.size())) return nullptr;
    return multi->parts[static_cast<size_t>(index)];
}

bool GameLoop::GetStorage(const ComponentEntity& entity, Collection::Array<StoredGoods>& entries, int32& capacity) {
    const StorageComponent* storage = entity.GetComponent<StorageComponent>();
    if (!storage) return false;
    entries.SetCount(0);
    for (const StorageEntry& e : storage->GetEntries()) entries.Append(StoredGoods{e.itemType, e.count});
    capacity = storage->GetCapacity();
    return true;
}

int32 GameLoop::GetSpacePerUnit(const ComponentDescription& itemType) {
    const RawMaterialDescription* goods = GetGoods(&itemType);
    return goods ? goods->spacePerUnit : 0;
}

void GameLoop::AbortActionsOn(ComponentEntity& entity) {
    if (m_town) m_town->AbortActionsOn(&entity);
}
