/*
 * Keeps wild animals together in a window around a centre cell and moves that window through the
 * habitat of one population sector. Setup picks the first centre and places the founders; from
 * then on SlowUpdate switches between resting and travelling and adds animals as the sector's
 * habitat allows. A new animal is made by NewAnimal, placed, and passed to Release, which puts it
 * into the world before listing it. Membership is held twice, in the list here and in the animal's
 * herd pointer, and the two must agree.
 */
#include "game/economy/HerdComponent.h"

#include <algorithm>
#include <memory>

#include "game/data/Clock.h"
#include "game/economy/AnimalDescription.h"
#include "game/economy/HerdDescription.h"
#include "game/economy/PopulationComponent.h"
#include "game/economy/WildAnimalComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/TownRegistry.h"
#include "game/town/TownServices.h"
#include "game/work/WorkServices.h"
#include "game/world/Map.h"
#include "io/Serializer.h"
#include "system/Random.h"

OBJECT_REGISTER(HerdComponent, "Component");

namespace {

// Without a generator the three helpers below return 0; Rand also returns 0, without drawing, when
// there is nothing to choose from.
System::Random* Generator() { return TownServices::GetCurrent().random; }
float RandFloat() { return Generator() ? Generator()->RandFloat() : 0.0f; }
float RandFloatTol() { return Generator() ? Generator()->RandFloatTol() : 0.0f; }
int32 Rand(int32 n) { return Generator() && n > 0 ? Generator()->Rand(n) : 0; }

AnimalComponent* AnimalOf(const WildAnimalComponent* wild) {
    ComponentEntity* owner = wild ? wild->GetOwner() : nullptr;
    return owner ? owner->GetComponent<AnimalComponent>() : nullptr;
}

System::Time Months(float months) {
    return System::Time::FromSeconds(static_cast<double>(months) * WildlifeLimits::SecondsPerMonth);
}

}  // namespace

HerdComponent::HerdComponent() {
    SetFlags(EntityLimits::HookCreate | EntityLimits::HookSlowUpdate | EntityLimits::HookRemoveFromWorld |
                 EntityLimits::HookAddToWorld,
             0);
}

const HerdDescription* HerdComponent::GetHerdKind() const { return GetDescriptionAs<HerdDescription>(); }

// Needed before Setup and SlowUpdate: without a population the first finds no centre and the
// second returns at once.
void HerdComponent::SetPopulation(PopulationComponent* population, int32 sector) {
    m_population = population;
    m_sector = sector;
}

void HerdComponent::OnAddToWorld() {
    if (TownRegistry* registry = TownServices::GetCurrent().registry) registry->AddHerd(this);
}

void HerdComponent::OnRemoveFromWorld() {
    if (TownRegistry* registry = TownServices::GetCurrent().registry) registry->RemoveHerd(this);
    // The animals stay in the world without a herd. Each is taken off the list before it is told,
    // so a call back into RemoveMember could not upset the loop.
    while (!m_members.empty()) {
        WildAnimalComponent* last = m_members.back();
        m_members.pop_back();
        if (last) last->SetHerd(nullptr);
    }
}

AnimalWindow HerdComponent::ComputeRangeWindow(int32 centre, int32 rangeSize, int32 mapSize) {
    AnimalWindow w;
    if (mapSize <= 0 || centre < 0) return w;
    const int32 margin = WildlifeLimits::RangeMargin;
    // The centre is a cell index, split into column and row by the map size. Near the low edge the
    // window shifts without shrinking: with a margin of 4 and a range of 40, column 10 gives x = 4
    // and the full width.
    const int32 x = std::max(margin, centre % mapSize - rangeSize / 2);
    const int32 y = std::max(margin, centre / mapSize - rangeSize / 2);
    int32 width = rangeSize, height = rangeSize;
    // Near the high edge the window shrinks instead. On a map of 256 with the same margin and
    // range, column 240 gives x = 220; 260 is past 252, so the width becomes 256 - 220 - 8 = 28.
    if (x + rangeSize >= mapSize - margin) width = mapSize - x - 2 * margin;
    if (y + rangeSize >= mapSize - margin) height = mapSize - y - 2 * margin;
    w.x = static_cast<int16>(x);
    w.y = static_cast<int16>(y);
    // A window with no room ends at 0 rather than below it; Setup and GrowTo place no animals in
    // such a window.
    w.width = static_cast<int16>(std::max(0, width));
    w.height = static_cast<int16>(std::max(0, height));
    return w;
}

void HerdComponent::MoveToNewRange() {
    const int32 centre = m_population ? m_population->PickRandomHabitableCell(m_sector) : -1;
    if (centre < 0) {
        // No habitat left: the herd leaves the map. The centre keeps its last value, so nothing
        // ever reads the grid at -1.
        ComponentEntity* self = GetOwner();
        EntityManager* entities = self && self->GetManager() ? self->GetManager() : WorkServices::GetCurrent().entities;
        while (!m_members.empty()) {
            WildAnimalComponent* last = m_members.back();
            m_members.pop_back();
            if (!last) continue;
            // The tie is cut before the animal is removed, so its leaving the world does not lead
            // back to this herd.
            last->SetHerd(nullptr);
            ComponentEntity* animal = last->GetOwner();
            if (animal && animal->GetManager()) animal->GetManager()->Remove(animal);
            else if (animal && entities) entities->Remove(animal);
        }
        // The herd itself stays, now empty, and SlowUpdate can still start it again with up to two
        // animals around the old centre.
        return;
    }
    m_centre = centre;
    const Map* map = TownServices::GetCurrent().map;
    const HerdDescription* d = GetHerdKind();
    if (!map || !d) return;
    const AnimalWindow window = ComputeRangeWindow(m_centre, d->rangeSize, map->GetSize());
    // The animals are not moved here. They only get the new window, and AllMembersArrived later
    // tells whether they are inside it.
    for (WildAnimalComponent* member : m_members)
        if (AnimalComponent* animal = AnimalOf(member)) animal->SetWindow(window);
}

bool HerdComponent::Lists(const WildAnimalComponent* animal) const {
    return animal && std::find(m_members.begin(), m_members.end(), animal) != m_members.end();
}

System::String HerdComponent::LinkParts() {
    // A member tells the herd it names when it goes; one listed here that names another herd
    // (or this one twice) would stay listed after it is freed.
    for (size_t i = 0; i < m_members.size(); ++i) {
        // Persist has dropped null entries after reading, so a member can be used without a test.
        const WildAnimalComponent* member = m_members[i];
        if (member->GetHerd() != this) return System::String("member: an animal that names another herd");
        if (std::find(m_members.begin() + ptrdiff_t(i) + 1, m_members.end(), member) != m_members.end())
            return System::String("member: an animal listed twice");
    }
    return {};
}

void HerdComponent::AddMember(WildAnimalComponent* animal) {
    // An animal that died as it joined the world (born past its lifespan) has already left: the
    // manager frees it at the end of the step, so the herd must not keep it.
    const ComponentEntity* owner = animal ? animal->GetOwner() : nullptr;
    if (!animal || (owner && owner->IsDead())) return;
    // Duplicates are not looked for: adding an animal again would list it twice, which LinkParts
    // rejects.
    m_members.push_back(animal);
    const Map* map = TownServices::GetCurrent().map;
    const HerdDescription* d = GetHerdKind();
    if (map && d && m_centre >= 0)
        if (AnimalComponent* a = AnimalOf(animal)) a->SetWindow(ComputeRangeWindow(m_centre, d->rangeSize, map->GetSize()));
}

// Takes out every entry of the animal and does nothing if it is not listed. The animal's own herd
// pointer is left alone, so the caller has to change that.
void HerdComponent::RemoveMember(WildAnimalComponent* animal) {
    m_members.erase(std::remove(m_members.begin(), m_members.end(), animal), m_members.end());
}

std::unique_ptr<ComponentEntity> HerdComponent::NewAnimal() const {
    const HerdDescription* d = GetHerdKind();
    ComponentDescription* kind = d ? d->animalKind.Get() : nullptr;
    if (!kind) return nullptr;
    auto entity = std::make_unique<ComponentEntity>(kind);
    // Setup, GrowTo and Release use these two components without testing them, so an entity
    // lacking either must not get past here.
    if (!entity->GetComponent<AnimalComponent>() || !entity->GetComponent<WildAnimalComponent>()) return nullptr;
    return entity;
}

// The animal must carry a WildAnimalComponent and already be placed. It is freed here if there is
// no manager to take it; after Add it is no longer this method's to free.
bool HerdComponent::Release(std::unique_ptr<ComponentEntity> animal) {
    ComponentEntity* self = GetOwner();
    EntityManager* entities = self && self->GetManager() ? self->GetManager() : WorkServices::GetCurrent().entities;
    if (!animal || !entities) return false;
    auto* wild = animal->GetComponent<WildAnimalComponent>();
    // An animal taken over from another herd leaves that list first, or two herds would hold it.
    if (HerdComponent* other = wild->GetHerd(); other && other != this) other->RemoveMember(wild);
    wild->SetHerd(this);
    // Joining the world gives a placed animal a window around itself; the herd's range is given
    // after that, or a new herd would wander in scattered small windows until its first move.
    ComponentEntity* e = animal.release();
    entities->Add(e, e->GetTemplate()->GetUpdateGroup());
    // On false GrowTo stops, while Setup goes on to its next animal.
    if (e->IsDead()) return false;
    AddMember(wild);
    return true;
}

void HerdComponent::Setup(int32 n) {
    // Comes first because the window below is computed from the centre it picks.
    MoveToNewRange();
    Map* map = TownServices::GetCurrent().map;
    const HerdDescription* d = GetHerdKind();
    ComponentDescription* kind = d ? d->animalKind.Get() : nullptr;
    const AnimalDescription* animalKind = kind ? kind->FindDescription<AnimalDescription>() : nullptr;
    if (map && d && m_centre >= 0) {
        const AnimalWindow w = ComputeRangeWindow(m_centre, d->rangeSize, map->GetSize());
        // Only the first sex is drawn and the rest alternate, so five animals are three of one and
        // two of the other.
        bool female = Rand(2) == 0;
        for (int32 i = 0; i < n && w.width > 0 && w.height > 0; ++i) {
            const int32 column = w.x + Rand(w.width);
            const int32 row = w.y + Rand(w.height);
            std::unique_ptr<ComponentEntity> entity = NewAnimal();
            if (!entity) break;
            const Math::Vector3 centre = map->GetCellCentrePoint(map->CellIndex(column, row), false);
            const float jy = RandFloatTol() * WildlifeLimits::HerdSpreadJitter;
            const float jx = RandFloatTol() * WildlifeLimits::HerdSpreadJitter;
            const Math::Vector3 position = map->GetSurfacePoint(centre.x + jx, centre.y + jy, false);
            const float yaw = RandFloatTol() * 180.0f;
            auto* animal = entity->GetComponent<AnimalComponent>();
            animal->PlaceAt(position, yaw, female);
            female = !female;
            // Founders get ages spread over the lifespan, so they neither look alike nor die
            // together. The age is set before Release, since joining the world can already kill an
            // animal that is too old.
            animal->SetAge(RandFloat() * (animalKind ? animalKind->lifespan : 0.0f));
            animal->UpdateModelScale();
            Release(std::move(entity));
        }
    }
    // The first rest is a random part of the longest one, so herds set up together do not all
    // leave at once. With a base of 2, a spread of 4 and a draw of 0.5 it lasts 3 months;
    // SlowUpdate would make it 4.
    m_restTimer = Months(RandFloat() * (d ? d->restBase + d->restSpread : 0.0f));
    m_travelling = false;
}

// Newborns appear within half a range of the centre and inside the range: the full range size
// around the centre could put them outside the range and, at the map's rim, off the map.
void HerdComponent::GrowTo(int32 n) {
    Map* map = TownServices::GetCurrent().map;
    const HerdDescription* d = GetHerdKind();
    if (!map || !d || !map->IsValidCell(m_centre)) return;
    const AnimalWindow w = ComputeRangeWindow(m_centre, d->rangeSize, map->GetSize());
    if (w.width <= 0 || w.height <= 0) return;
    bool female = Rand(2) == 0;
    // A range of 40 cells gives a reach of 20 to either side, before the clamp to the window.
    const float reach = static_cast<float>(d->rangeSize) * 0.5f;
    const Math::Vector3 centre = map->GetCellCentrePoint(m_centre, false);
    const float inset = 0.05f;
    // From a cell's centre it is half a cell to its edge; the inset keeps a clamped animal just
    // inside the border cell.
    const float left = map->CellCentreX(w.x) - 0.5f + inset, right = map->CellCentreX(w.x + w.width - 1) + 0.5f - inset;
    const float top = map->CellCentreX(w.y) - 0.5f + inset, bottom = map->CellCentreX(w.y + w.height - 1) + 0.5f - inset;
    while (GetMemberCount() < n) {
        std::unique_ptr<ComponentEntity> entity = NewAnimal();
        if (!entity) return;
        const float dy = RandFloatTol() * reach;
        const float dx = RandFloatTol() * reach;
        const float yaw = RandFloatTol() * 180.0f;
        const float x = std::clamp(centre.x + dx, left, right), y = std::clamp(centre.y + dy, top, bottom);
        // Unlike Setup, this sets no age: these are newborns.
        entity->GetComponent<AnimalComponent>()->PlaceAt(map->GetSurfacePoint(x, y, false), yaw, female);
        female = !female;
        // An animal that dies on arrival never joins: stop rather than loop for ever.
        if (!Release(std::move(entity))) return;
    }
}

// An empty herd counts as arrived, and a member without an AnimalComponent does not hold the
// others up.
bool HerdComponent::AllMembersArrived() const {
    for (const WildAnimalComponent* member : m_members) {
        const AnimalComponent* animal = AnimalOf(member);
        if (animal && !animal->IsInWindow()) return false;
    }
    return true;
}

void HerdComponent::SlowUpdate(const System::Time& elapsed) {
    const HerdDescription* d = GetHerdKind();
    if (!d || !m_population) return;
    GameClock::CountOn(m_growthAccumulator, elapsed);
    const System::Time period = Months(d->growthPeriod);
    // At most one period is worked off per update; what is left over stays for the following ones.
    if (period > System::Time() && m_growthAccumulator > period) {
        m_growthAccumulator -= period;
        const float f = m_population->SectorHabitatFraction(m_sector);
        // The target rises with the habitat until half the sector is habitable, then stays at the
        // largest size. With a largest size of 20, a fraction of 0.3 gives 12 and 0.5 or more
        // gives 20; the added 0.5 rounds to the nearest whole animal.
        const int32 target = static_cast<int32>(static_cast<float>(d->largestSize) * (f < 0.5f ? 2.0f * f : 1.0f) + 0.5f);
        // A herd at most doubles in one period: three animals with a target of 12 become six. A
        // target below the present count removes none, since GrowTo only adds.
        const int32 cap = m_members.empty() ? 2 : 2 * GetMemberCount();
        GrowTo(std::min(target, cap));
    }
    const int32 capacity = m_centre >= 0 ? m_population->GetCapacityAt(m_centre) : 0;
    if (!m_travelling) {
        GameClock::RunDown(m_restTimer, elapsed);
        // A centre that can no longer feed any animals ends the rest early.
        if (m_restTimer > System::Time() && capacity != 0) return;
        MoveToNewRange();
        m_restTimer = System::Time();
        // Set even when no habitat was found: the emptied herd then counts as arrived at the next
        // update, rests, and looks again afterwards.
        m_travelling = true;
        return;
    }
    // Arrival is tested before capacity, so a herd that reaches a spoiled range starts a rest,
    // which the next update cuts short.
    if (AllMembersArrived()) {
        m_restTimer = Months(RandFloat() * d->restSpread + d->restBase);
        m_travelling = false;
    } else if (capacity == 0) {
        // The goal lost its habitat on the way, so the herd turns to a new one and goes on
        // travelling.
        MoveToNewRange();
    }
}

void HerdComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, WildlifeLimits::HerdVersion);
    int32 count = GetMemberCount();
    if (!s.SerializeBounded(count, 0, WildlifeLimits::MaxHerdMembers, "memberCount")) {
        // A count out of bounds leaves an empty list rather than the members held before reading.
        if (s.IsReading()) m_members.clear();
        return;
    }
    if (s.IsReading()) m_members.assign(size_t(count), nullptr);
    for (WildAnimalComponent*& member : m_members) {
        Object::Internal* object = member;
        Object::InternalBasePtr::Serialize(s, object, Object::Internal::GetStaticType(), "member");
        // An object of another type becomes null in the cast, and the erase after the loop takes
        // it out.
        if (s.IsReading()) member = Object::Cast<WildAnimalComponent>(static_cast<Object::Base*>(object));
    }
    if (s.IsReading()) m_members.erase(std::remove(m_members.begin(), m_members.end(), nullptr), m_members.end());
    s.Serialize(m_travelling, "travelling");
    m_restTimer.Serialize(s, "restTimer");
    m_growthAccumulator.Serialize(s, "growthAccumulator");
    s.Serialize(m_centre, "centre");
    Object::Internal* population = m_population;
    Object::InternalBasePtr::Serialize(s, population, Object::Internal::GetStaticType(), "population");
    if (s.IsReading()) m_population = Object::Cast<PopulationComponent>(static_cast<Object::Base*>(population));
    s.Serialize(m_sector, "sector");
}
