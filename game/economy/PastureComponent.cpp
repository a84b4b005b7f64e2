/*
 * Runs a pasture around a list of animals that changes as animals are assigned to it or taken
 * away. Entering operation adopts free animals and puts the pasture on the town's register; each
 * operating update then adopts again, handles due births and turns the production counter into
 * piles, in that order. The animal kind drives all of this: without one there is no adoption, no
 * newborn and no pile. The toggles move animals to pastures of the same kind, or start and stop
 * the pasture's job. Removal lets the animals go and takes the pasture off the register.
 */
#include "game/economy/PastureComponent.h"

#include <algorithm>
#include <memory>

#include "game/economy/AutoPickupComponent.h"
#include "game/economy/FarmLimits.h"
#include "game/economy/FarmNature.h"
#include "game/economy/FarmSite.h"
#include "game/economy/LivestockComponent.h"
#include "game/economy/RawMaterialComponent.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/TrackerComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/StateMachine.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/InteractComponent.h"
#include "game/town/TownRegistry.h"
#include "game/work/PastureWork.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkLimits.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/work/WorkServices.h"
#include "game/world/Map.h"
#include "io/Serializer.h"
#include "system/Random.h"

OBJECT_REGISTER(PastureComponent, "ControllerComponent");
OBJECT_REGISTER(PastureDescription, "Description");
STATE_TABLE_REGISTER(PastureComponent);

using namespace FarmLimits;

int32 PastureDescription::GetFileVersion() const { return PastureFileVersion; }
Object::Type PastureDescription::GetComponentType() const { return PastureComponent::GetStaticType(); }

// The description has no fields of its own, so the result is just whether the serializer reports a
// failure.
bool PastureDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    return !s.HasFailed();
}

namespace {

constexpr int32 EventConstructionEnded = 4;

// The town's register is read as plain components; callers test the result of these casts for null
// before they use it.
PastureComponent* AsPasture(Component* c) { return Object::Cast<PastureComponent>(static_cast<Object::Base*>(c)); }
LivestockComponent* AsLivestock(Component* c) { return Object::Cast<LivestockComponent>(static_cast<Object::Base*>(c)); }

}  // namespace

// AddTransition names only one state, so it relies on the AddState call before it: the first
// transition goes with StateComplete, the other three with StateRemoval. Moving a line changes the
// state it applies to.
bool PastureComponent::SetupStates() {
    using T = StateTable<PastureComponent>;
    T::AddState(StateComplete, T::Enter(EnterOperating), nullptr, nullptr, T::Update(UpdateOperating));
    T::AddTransition(StateRemoval);
    T::AddState(StateRemoval, T::Enter(EnterRemoval));
    T::AddTransition(StateDamaged);
    T::AddTransition(StateEmptying);
    T::AddTransition(StateDeconstruction);
    return true;
}

PastureComponent::PastureComponent() : m_node(this) {
    SetFlags(EntityLimits::HookCreate | EntityLimits::HookSlowUpdate | EntityLimits::HookRemoveFromWorld |
                 EntityLimits::HookAddToWorld,
             0);
}

void PastureComponent::OnCreate() { m_animalKind = nullptr; }

// Each time the pasture is added to the world the kept count goes back to the full capacity,
// whatever it was before.
void PastureComponent::OnAddToWorld() { desiredCount = GetAnimalCapacity(); }

// The animals are let go while the pasture still exists, so that those naming it do not keep a
// pointer to it; then the register drops its pointer too.
void PastureComponent::OnRemoveFromWorld() {
    ReleaseAll();
    if (TownRegistry* town = WorkServices::GetCurrent().registry) town->RemovePasture(this);
}

// Works from the back and reads the list anew on each pass, because SetPasture may take the animal
// off the list itself; the entry is popped here only if it is still the last. An animal that names
// another pasture leaves the list without being told.
void PastureComponent::ReleaseAll() {
    while (!m_livestock.empty()) {
        LivestockComponent* last = m_livestock.back();
        if (last && last->GetPasture() == this) last->SetPasture(nullptr);
        // A stale entry must not keep the loop going.
        if (!m_livestock.empty() && m_livestock.back() == last) m_livestock.pop_back();
    }
}

// The capacity depends on the area an animal of this kind needs, so the kind must be stored before
// the capacity is read. The other way round, the kept count would belong to the previous kind.
void PastureComponent::SetAnimalKind(const ComponentDescription* kind) {
    m_animalKind = const_cast<ComponentDescription*>(kind);
    desiredCount = GetAnimalCapacity();
}

// Divides the footprint by the area per animal and drops the remainder: 10 by 8 cells at 12 cells
// an animal is 80 / 12, so 6. Without a positive area or a footprint the capacity is 0, and then
// nothing is adopted.
int32 PastureComponent::GetAnimalCapacity() const {
    const int32 area = FarmNature::GetPastureArea(m_animalKind.Get());
    int32 x, y, w, h;
    if (area <= 0 || !FarmSite::GetFootprint(*this, x, y, w, h)) return 0;
    return w * h / area;
}

System::String PastureComponent::LinkParts() {
    // An animal tells the pasture it names when it goes, never another that lists it.
    for (const LivestockComponent* l : m_livestock)
        if (!l || l->GetPasture() != this) return System::String("livestock: the pasture keeps an animal that names another pasture");
    return {};
}

bool PastureComponent::Holds(const LivestockComponent* animal) const {
    return animal && std::find(m_livestock.begin(), m_livestock.end(), animal) != m_livestock.end();
}

void PastureComponent::AddLivestock(LivestockComponent* animal) {
    const ComponentEntity* owner = animal ? animal->GetOwner() : nullptr;
    // A dead animal is freed at the end of the step: the pasture would keep its pointer.
    if (!animal || (owner && (owner->GetFlags() & EntityLimits::EntityMarks))) return;
    m_livestock.push_back(animal);
}

// Takes out every entry for this animal and keeps the order of the rest; an animal not on the list
// changes nothing. Later entries move up, so an index from FindOldestMatureAnimal holds only until
// the next removal.
void PastureComponent::RemoveLivestock(LivestockComponent* animal) {
    m_livestock.erase(std::remove(m_livestock.begin(), m_livestock.end(), animal), m_livestock.end());
}

// Returns an index into the list, or -1 when no animal qualifies. Animals already targeted are
// passed over, and so is one exactly at the maturity age. On equal ages the earlier entry wins:
// with maturity at 2 and ages 1, 5, 5 the result is 1.
int32 PastureComponent::FindOldestMatureAnimal() const {
    int32 best = -1;
    float oldest = 0.0f;
    for (int32 i = 0; i < GetAnimalCount(); ++i) {
        LivestockComponent* l = m_livestock[size_t(i)];
        const AnimalComponent* a = l ? FarmNature::AnimalOf(l->GetOwner()) : nullptr;
        if (!a || FarmNature::IsAnimalTargeted(*a)) continue;
        const float age = FarmNature::GetAge(*a);
        if (age <= FarmNature::GetMaturityAge(*a)) continue;
        if (best < 0 || age > oldest) best = i, oldest = age;
    }
    return best;
}

// An invalid cell is ignored, which lets OnEvent pass the cells of the drop points unchecked.
void PastureComponent::ResetDropCell(int32 cell) {
    Map* map = WorkServices::GetCurrent().map;
    if (!map || !map->IsValidCell(cell)) return;
    // The map marks the walk regions and tells the path finder when walkability changes.
    map->SetCellType(cell, static_cast<uint8>(CellPlain));
    map->SetGroundEntity(cell, nullptr);
}

void PastureComponent::OnEvent(int32 code) {
    if (code != EventConstructionEnded) return;
    ComponentEntity* owner = GetOwner();
    const auto* interact = owner ? owner->GetComponent<InteractComponent>() : nullptr;
    Map* map = WorkServices::GetCurrent().map;
    if (!interact || !map) return;
    for (int32 i = 0; i < interact->CountPoints(DropPointKind); ++i)
        ResetDropCell(map->CellIndexAt(interact->GetPointTransform(DropPointKind, i)));
}

// One tending allows breeding for one animal drawn at random. The empty list is ruled out first,
// because the draw is used directly as an index.
void PastureComponent::OnWorkEvent(int32 message, ComponentEntity*, int32, int32) {
    System::Random* random = WorkServices::GetCurrent().random;
    if (message != WorkPastureTended || m_livestock.empty() || !random) return;
    LivestockComponent* l = m_livestock[size_t(random->Rand(GetAnimalCount()))];
    if (AnimalComponent* a = l ? FarmNature::AnimalOf(l->GetOwner()) : nullptr) FarmNature::AllowBreeding(*a);
}

// An overfull pasture counts as 0 and not as negative room, or it would hide places elsewhere:
// with 12 animals of 10 and 3 of 8 the sum is 0 + 5 = 5, not 3. Births can take a pasture over its
// capacity.
int32 PastureComponent::SpareRoomElsewhere() const {
    const TownRegistry* town = WorkServices::GetCurrent().registry;
    int32 spare = 0;
    for (int32 i = 0; town && i < town->CountPastures(); ++i) {
        const PastureComponent* p = AsPasture(town->GetPasture(i));
        if (!p || p == this || p->GetAnimalKind() != GetAnimalKind()) continue;
        spare += std::max(p->GetAnimalCapacity() - p->GetAnimalCount(), 0);
    }
    return spare;
}

int32 PastureComponent::GetToggleState(int32 option) {
    const bool chosen = m_animalKind.Get() != nullptr;
    const int32 count = GetAnimalCount();
    switch (option) {
        // Moving all needs room for the whole herd: 8 animals need 8 spare places, and with 7 the
        // option stays off.
        case OptionMoveAll: return chosen && count > 0 && count <= SpareRoomElsewhere() ? ToggleAvailable : 0;
        // Moving half asks for 5 spare places whatever the size of the herd, so a herd of 30 with
        // only 5 places elsewhere moves 5 and not 15.
        case OptionMoveHalf: return chosen && count >= 10 && SpareRoomElsewhere() >= 5 ? ToggleAvailable : 0;
        case OptionEnable: {
            const ComponentEntity* owner = GetOwner();
            const auto* place = owner ? owner->GetComponent<WorkPlaceComponent>() : nullptr;
            return (chosen ? ToggleAvailable : 0) | (place && place->enabled ? ToggleOn : 0);
        }
        default: return 0;
    }
}

// Availability is checked again before acting, so a request that no longer applies changes
// nothing. The state returned is the one after the change.
int32 PastureComponent::Toggle(int32 option) {
    if (!(GetToggleState(option) & ToggleAvailable)) return GetToggleState(option);
    if (option == OptionEnable) {
        ComponentEntity* owner = GetOwner();
        auto* place = owner ? owner->GetComponent<WorkPlaceComponent>() : nullptr;
        const bool on = !(place && place->enabled);
        if (on) {
            // The work place takes up its trade first: the job is filed under it when offered.
            FarmSite::SetWorkPlaceEnabled(*this, true);
            FarmSite::Offer(*this, WorkLimits::MaskPlain, true, std::make_unique<PastureWork>(owner));
        } else {
            // The reverse of switching on: the job is withdrawn while the work place still has its
            // trade.
            FarmSite::Withdraw(*this);
            FarmSite::SetWorkPlaceEnabled(*this, false);
        }
    } else if (option == OptionMoveAll || option == OptionMoveHalf) {
        // The half that stays is rounded up: of 11 animals (11 + 1) / 2 = 6 stay and 5 go.
        MoveAnimalsAway(option == OptionMoveAll ? 0 : (GetAnimalCount() + 1) / 2);
    }
    return GetToggleState(option);
}

// Fills the pasture with the most room first, then the others in register order, until only keep
// animals are left or the room runs out. With 12 animals, keep 0 and room for 3 and 9, nine go to
// the second pasture and three to the first. The last loop meets the roomiest again, where fill
// finds nothing more to do.
void PastureComponent::MoveAnimalsAway(int32 keep) {
    const TownRegistry* town = WorkServices::GetCurrent().registry;
    if (!town) return;
    std::vector<PastureComponent*> others;
    for (int32 i = 0; i < town->CountPastures(); ++i) {
        PastureComponent* p = AsPasture(town->GetPasture(i));
        if (p && p != this && p->GetAnimalKind() == GetAnimalKind()) others.push_back(p);
    }
    auto fill = [&](PastureComponent* p) {
        // The loop counts on SetPasture to take the animal off this list and put it on the other;
        // both counts in the condition depend on it. A null entry has no animal to do so and is
        // erased here.
        while (GetAnimalCount() > keep && p->GetAnimalCount() < p->GetAnimalCapacity()) {
            LivestockComponent* first = m_livestock.front();
            if (!first) {
                m_livestock.erase(m_livestock.begin());
                continue;
            }
            first->SetPasture(p);
        }
    };
    PastureComponent* roomiest = nullptr;
    for (PastureComponent* p : others)
        if (!roomiest || p->GetAnimalCapacity() - p->GetAnimalCount() > roomiest->GetAnimalCapacity() - roomiest->GetAnimalCount())
            roomiest = p;
    if (roomiest) fill(roomiest);
    for (PastureComponent* p : others) fill(p);
}

// Candidates are gathered before the first is assigned, so the walk over the register does not
// depend on what SetPasture changes. The room is tested before each one, and surplus animals stay
// where they are.
void PastureComponent::AdoptFreeLivestock() {
    TownRegistry* town = WorkServices::GetCurrent().registry;
    const int32 capacity = GetAnimalCapacity();
    if (!town || town->CountLivestock() == 0 || GetAnimalCount() >= capacity || !m_animalKind.Get()) return;
    std::vector<LivestockComponent*> free;
    for (int32 i = 0; i < town->CountLivestock(); ++i) {
        LivestockComponent* l = AsLivestock(town->GetLivestock(i));
        if (l && l->GetOwner() && l->GetOwner()->GetTemplate() == m_animalKind.Get()) free.push_back(l);
    }
    for (LivestockComponent* l : free) {
        if (GetAnimalCount() >= capacity) break;
        l->SetPasture(this);
    }
}

void PastureComponent::HandleBirths() {
    // Young may go over the capacity by this margin, while adoption stops at the capacity itself.
    const int32 room = GetAnimalCapacity() + BirthRoomOverCapacity;
    // The list grows while mothers give birth: walk the mothers known before.
    const std::vector<LivestockComponent*> mothers = m_livestock;
    for (LivestockComponent* l : mothers) {
        AnimalComponent* a = l ? FarmNature::AnimalOf(l->GetOwner()) : nullptr;
        if (!a || !FarmNature::IsBirthDue(*a)) continue;
        // The mark is cleared whether or not there is room: a birth in a full pasture is lost, not
        // put off until a place comes free.
        FarmNature::ClearBirthDue(*a);
        if (GetAnimalCount() < room) SpawnAnimal(l->GetOwner());
    }
}

// The unique_ptr owns the animal until it is complete, so an early return frees it. With a
// mother's model to go by, it starts at her position with age 0; otherwise it gets a random cell
// of the footprint and a random age.
ComponentEntity* PastureComponent::SpawnAnimal(ComponentEntity* mother) {
    const WorkServices& services = WorkServices::GetCurrent();
    ComponentDescription* kind = m_animalKind.Get();
    System::Random* random = services.random;
    int32 x, y, w, h;
    if (!kind || !services.map || !services.entities || !random || !FarmSite::GetFootprint(*this, x, y, w, h)) return nullptr;
    auto animal = std::make_unique<ComponentEntity>(kind);
    AnimalComponent* a = FarmNature::AnimalOf(animal.get());
    auto* livestock = animal->GetComponent<LivestockComponent>();
    if (!a || !livestock) return nullptr;
    Math::Vector3 position;
    const auto* motherModel = mother ? mother->GetComponent<ModelComponent>() : nullptr;
    if (motherModel) {
        position = motherModel->transform.GetTranslation();
    } else {
        if (w <= 0 || h <= 0) return nullptr;
        const int32 column = x + random->Rand(w);
        const int32 row = y + random->Rand(h);
        position = services.map->GetCellSurfacePoint(column, row);
    }
    position.y += random->RandFloatTol();
    position.x += random->RandFloatTol();
    bool female = true;
    // The chance of a female is the share of males, which pulls the herd towards balance: 2 males
    // among 8 give 0.25, 6 give 0.75. An empty pasture gets a female, and skipping the draw there
    // avoids a division by zero.
    if (!m_livestock.empty()) {
        int32 males = 0;
        for (LivestockComponent* l : m_livestock) {
            const AnimalComponent* other = l ? FarmNature::AnimalOf(l->GetOwner()) : nullptr;
            males += other && !FarmNature::IsFemale(*other);
        }
        female = random->RandFloat() < static_cast<float>(males) / static_cast<float>(GetAnimalCount());
    }
    FarmNature::PlaceAnimal(*a, position, random->RandFloatTol() * 180.0f, female);
    // Joins the pasture only after the sex is drawn, so that the new animal does not count in its
    // own odds.
    livestock->SetPasture(this);
    FarmNature::SetAge(*a, motherModel ? 0.0f : random->RandFloat());
    FarmNature::UpdateModelScale(*a);
    ComponentEntity* placed = animal.release();
    services.entities->Add(placed, kind->GetUpdateGroup());
    return placed;
}

void PastureComponent::Produce() {
    const ComponentDescription* kind = m_animalKind.Get();
    const auto* d = kind ? kind->FindDescription<LivestockDescription>() : nullptr;
    const ComponentDescription* product = d ? d->product.Get() : nullptr;
    const RawMaterialDescription* goods = GetGoods(product);
    const int32 n = goods ? goods->basicYield : 0;
    // A product that yields nothing per batch would never take anything off the counter.
    if (n <= 0) return;
    const WorkServices& services = WorkServices::GetCurrent();
    ComponentEntity* owner = GetOwner();
    const auto* interact = owner ? owner->GetComponent<InteractComponent>() : nullptr;
    // The counter must hold more than one batch, so exactly one may stay behind: with n = 10, a
    // counter of 25 gives two batches and leaves 5, while 20 gives one and leaves 10.
    while (n < productionCounter) {
        // Taken off before a cell is sought, so that the loop ends even when no pile can be made.
        productionCounter -= n;
        int32 cell = -1;
        for (int32 i = 0; interact && services.map && i < interact->CountPoints(DropPointKind); ++i) {
            const int32 c = services.map->CellIndexAt(interact->GetPointTransform(DropPointKind, i));
            if (!services.map->IsValidCell(c)) continue;
            const ComponentEntity* there = services.map->GetGroundEntity(c);
            // A cell with raw material on it is passed over; anything else on the ground is
            // cleared away and the cell is used.
            if (there && there->GetComponent<RawMaterialComponent>()) continue;
            if (there) ResetDropCell(c);
            cell = c;
            break;
        }
        if (cell < 0 || !services.goods || !services.random) continue;   // every drop point is taken: lost
        const float yaw = static_cast<float>(services.random->RandTol(2) * 90);
        ComponentEntity* pile = services.goods->CreatePile(product, n, cell, yaw);
        if (!pile) continue;
        // The owner cannot be null here: a cell is found only through interact, which came from
        // the owner.
        if (auto* tracker = owner->GetComponent<TrackerComponent>()) tracker->Add(product, n);
        if (services.registry) services.registry->CountHarvest(product, n);
        if (auto* pickups = owner->GetComponent<AutoPickupComponent>())
            if (const auto* pileWork = pile->GetComponent<WorkComponent>()) pickups->AddPickupWork(pileWork->GetJobId());
    }
}

bool PastureComponent::EnterOperating(PastureComponent& c, StateMachine&) {
    c.AdoptFreeLivestock();
    if (TownRegistry* town = WorkServices::GetCurrent().registry) {
        // Removing first keeps the pasture on the register only once if the state is entered
        // again.
        town->RemovePasture(&c);
        town->AddPasture(&c);
    }
    FarmSite::SetWorkPlaceEnabled(c, false);
    return false;
}

// Adoption comes before births, so free animals take the places up to the capacity and the young
// may use the margin above it. In the other order newborns could take places that free animals
// would have filled.
bool PastureComponent::UpdateOperating(PastureComponent& c, StateMachine&, const System::Time&) {
    c.AdoptFreeLivestock();
    c.HandleBirths();
    if (!c.m_animalKind.Get()) return true;
    int32 x, y, w, h;
    if (Map* map = WorkServices::GetCurrent().map; map && FarmSite::GetFootprint(c, x, y, w, h))
        map->SetAreaOwner(x, y, w, h, c.m_animalKind.Get());
    c.Produce();
    return true;
}

// Lets the animals go as soon as removal begins; when OnRemoveFromWorld follows, its ReleaseAll
// finds an empty list.
bool PastureComponent::EnterRemoval(PastureComponent& c, StateMachine&) {
    c.ReleaseAll();
    if (TownRegistry* town = WorkServices::GetCurrent().registry) town->RemovePasture(&c);
    return false;
}

// Reading and writing share one sequence, so the order of the fields must stay the same for both.
// The count is checked before the first animal is read, and a refused count leaves an empty list
// when reading.
void PastureComponent::Persist(IO::Stream& stream) {
    ControllerComponent::Persist(stream);
    IO::Serializer s(stream, PastureVersion);
    m_animalKind.Serialize(s, "animalKind");
    int32 count = GetAnimalCount();
    if (!s.SerializeCount(count, "livestock") || count > MaxSavedAnimals) {
        if (!s.HasFailed()) s.Fail(System::String::Format("livestock: %i", count));
        if (s.IsReading()) m_livestock.clear();
        return;
    }
    if (s.IsReading()) {
        m_livestock.clear();
        for (int32 i = 0; i < count && !s.HasFailed(); ++i) {
            LivestockComponent* l = nullptr;
            Object::InternalBasePtr::SerializeAs(s, l, "animal");
            // A reference that comes back null is dropped, so the list may end up shorter than the
            // saved count.
            if (l) m_livestock.push_back(l);
        }
    } else {
        for (LivestockComponent* l : m_livestock) Object::InternalBasePtr::SerializeAs(s, l, "animal");
    }
    s.Serialize(desiredCount, "desiredCount");
    s.Serialize(productionCounter, "productionCounter");
}
