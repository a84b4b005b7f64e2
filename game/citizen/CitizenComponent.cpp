/*
 * Runs the life of one townsperson: ageing, hunger, cold, illness, mood, family, home, work place
 * and what is carried or shown in hand. SlowUpdate drives it: it moves the clocks, tests the
 * causes of death, then runs HealthTick and HappinessTick when their periods are full, and last
 * FamilySteps. Between ticks, work events and meals leave marks in careBits and moodBits, which
 * the ticks turn into numbers and clear. Links to partner, children, home and places are held on
 * both sides, so they are changed through the setters here. OnRemoveFromWorld undoes those links,
 * and m_removed keeps it from running twice.
 */
#include "game/citizen/CitizenComponent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "collection/Array.h"
#include "game/citizen/ActionStack.h"
#include "game/citizen/CharacterComponent.h"
#include "game/citizen/CitizenNeighbours.h"
#include "game/citizen/AttendanceComponent.h"
#include "game/citizen/CemeteryComponent.h"
#include "game/citizen/ResidenceComponent.h"
#include "game/citizen/actions/ActionWorld.h"
#include "game/citizen/actions/MoveTo.h"
#include "game/data/Clock.h"
#include "game/data/Disease.h"
#include "game/data/Profession.h"
#include "game/economy/GoodsCategory.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/EntityServices.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/entity/presentation/Presentation.h"
#include "game/entity/presentation/StatusIconComponent.h"
#include "game/town/AccessCell.h"
#include "game/town/InteractComponent.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/town/TownServices.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/Map.h"
#include "game/world/SpatialTree.h"
#include "graphics/GraphicsMesh.h"
#include "graphics/Scene.h"
#include "io/Serializer.h"
#include "math/Vector4.h"
#include "object/PersistScope.h"

OBJECT_REGISTER(CitizenComponent, "Component");

using namespace CitizenLimits;

namespace {

// A ring of children longer than any town is a broken one.
constexpr int32 MaxFamilyRing = 100000;
// Our people pass on their children to their partners, who have no parents of their own: one
// generation above a child is all a town makes. A longer line is one a file made up.
constexpr int32 MaxLineOfParents = 64;
using GameClock::CountOn;
// A timer that is only asked whether it has run out stops at nothing.
void CountDown(System::Time& timer, System::Time elapsed) { timer = std::max(timer - elapsed, System::Time()); }

CitizenNeighbours& Neighbours() { return CitizenNeighbours::Get(); }
// The town's services first (the session installs both; town tests only the town's).
TownRegistry* Registry() {
    // A registry missing here falls through to the action world's, and both may be missing, so
    // callers test the result for null.
    TownRegistry* town = TownServices::GetCurrent().registry;
    return town ? town : ActionWorld::GetCurrent().registry;
}
Map* WorldMap() {
    Map* map = TownServices::GetCurrent().map;
    return map ? map : ActionWorld::GetCurrent().map;
}

// The map takes any cell on unwalkable ground to be joined to everything (a building's own cells
// are), and a route to one may cross ground of its type. A door on such ground, such as inside a
// neighbour's footprint, is reached through the open cells around that patch: from a pocket of
// ground walled off from them it is not.
bool ReachesCell(Map& map, int32 from, int32 target) {
    // The map's no is final. Its yes is looked at more closely below, because unwalkable ground
    // counts there as joined to everything.
    if (!map.AreConnected(ReachMask, from, target)) return false;
    // The closer look is for one case alone: a walkable start and an unwalkable target. Invalid
    // cells, an unwalkable start or a walkable target keep the map's yes.
    if (!map.IsValidCell(from) || !map.IsValidCell(target) || !IsWalkableType(map.GetCellType(from)) ||
        IsWalkableType(map.GetCellType(target)))
        return true;
    const int32 size = map.GetSize();
    const int32 region = map.GetWalkRegion(from);
    const uint8 type = map.GetCellType(target);
    // The patch is both the queue and the list of cells seen. It grows while the loop runs, so the
    // loop goes by index; iterators would be lost when the vector moves its memory.
    std::vector<int32> patch{target};
    bool open = false;
    for (size_t i = 0; i < patch.size(); ++i) {
        const int32 c0 = patch[i] % size, r0 = patch[i] / size;
        for (int32 r = r0 - 1; r <= r0 + 1; ++r)
            for (int32 c = c0 - 1; c <= c0 + 1; ++c) {
                // The cell in the middle is not skipped: it is in the patch already, so the search
                // below finds it and it is not added twice.
                if (c < 0 || r < 0 || c >= size || r >= size) continue;
                const int32 cell = r * size + c;
                const uint8 t = map.GetCellType(cell);
                if (IsWalkableType(t)) {
                    // One open neighbour in the citizen's own walk region is enough, since the
                    // door can then be approached from where the citizen stands.
                    if (map.GetWalkRegion(cell) == region) return true;
                    // Open ground of another region is remembered. If the whole patch is walked
                    // and only such ground borders it, the door is out of reach and the answer is
                    // no.
                    open = true;
                } else if (t == type && std::find(patch.begin(), patch.end(), cell) == patch.end()) {
                    // A patch past this size is too large to judge here: the map's answer stands.
                    if (static_cast<int32>(patch.size()) >= CitizenLimits::DoorPatchCells) return true;
                    patch.push_back(cell);
                }
            }
    }
    // Walled in all round: the map's answer stands.
    return !open;
}

float Seconds(const System::Time& t) { return t.AsSeconds(); }

// Whether two ages lie in the same whole year: a truncation for the ages citizens have (floor
// in software costs a citizen's step more than all its clocks), floor for any other.
bool SameYearOfAge(float a, float b) {
    // This is two to the power of 31. A float from there up does not fit an int32, and the cast
    // would be undefined. Ages 17.9 and 18.1 truncate to 17 and 18, so a birthday lies between
    // them. Below zero truncation would merge -0.5 and 0.5 into year 0, where floor gives -1 and
    // 0.
    constexpr float Limit = 2147483648.0f;
    if (a >= 0.0f && b >= 0.0f && a < Limit && b < Limit) return static_cast<int32>(a) == static_cast<int32>(b);
    return std::floor(a) == std::floor(b);
}
System::Time FromSeconds(double s) { return System::Time::FromSeconds(s); }

// Household of a home; null without a residence.
int32 CountHouseholds(const ComponentEntity* home) { return home ? Neighbours().CountHouseholds(*home) : 0; }

// Counts the households that have members, so a building of six with two families in it gives 2.
// The food and fuel targets grow with this number and not with the size of the building.
int32 CountOccupiedHouseholds(const ComponentEntity& home) {
    int32 n = 0;
    for (int32 k = 0, count = Neighbours().CountHouseholds(home); k < count; ++k)
        if (Neighbours().CountMembers(home, k) > 0) ++n;
    return n;
}

const Profession* SiteProfession(const AttendanceComponent* site) {
    return site ? Neighbours().GetSiteProfession(*site) : nullptr;
}

// Professions are saved the way the town saves them (the session's profession list decides).
void SerializeProfession(IO::Serializer& s, const Profession*& profession, const char* label) {
    if (TownProfessions* list = TownServices::GetCurrent().professions) {
        list->SerializeRef(s, profession, label);
        return;
    }
    // The serializer takes a pointer to a non-const profession, so a copy goes in and is written
    // back, which brings a loaded value to the caller's field.
    Profession* p = const_cast<Profession*>(profession);
    Object::ExternalPtr<Profession>::Serialize(s, p, label);
    profession = p;
}

}  // namespace

CitizenComponent::CitizenComponent() {
    SetFlags(EntityLimits::HookCreate | EntityLimits::HookAddToWorld | EntityLimits::HookRemoveFromWorld |
                 EntityLimits::HookSlowUpdate | EntityLimits::HookUntested,
             0);
}

CitizenComponent::~CitizenComponent() = default;

// ---------------------------------------------------------------------------------------------
// Data model

void CitizenComponent::OnCreate() {
    // These three pointers are lookups into the same entity. Persist clears them on a load and
    // Rebuild finds them again, so a new cached component needs a line in all three places.
    ComponentEntity* owner = GetOwner();
    character = owner ? owner->GetComponent<CharacterComponent>() : nullptr;
    statusIcons = owner ? owner->GetComponent<StatusIconComponent>() : nullptr;
    ownStorage = owner ? owner->GetComponent<StorageComponent>() : nullptr;
    description = GetDescriptionAs<CitizenDescription>();
    // A new citizen starts at the template's initial health but at full happiness. Without a
    // description both are 0, and SlowUpdate then does nothing.
    health = description ? description->initialHealth : 0.0f;
    happiness = description ? description->maxHappiness : 0.0f;
}

void CitizenComponent::OnAddToWorld() {
    // Cleared so that a citizen put back into the world can be removed again; OnRemoveFromWorld
    // returns at once while it is set.
    m_removed = false;
    if (TownRegistry* town = Registry()) town->AddCitizen(this);
}

// A pupil past the adult age is neither adult nor child. With an adult age of 10, a pupil of 11
// fails here for its school and fails IsChild for its age, so code that needs both groups must ask
// for students separately.
bool CitizenComponent::IsAdult() const { return description && age >= description->adultAge && !schoolPlace; }
bool CitizenComponent::IsChild() const { return description && age < description->adultAge; }

void CitizenComponent::SetBodyScale(float scale) {
    ModelComponent* model = character ? character->GetModel() : nullptr;
    if (!model) return;
    // The look rides along as the fourth scale component. Setup therefore draws lookVariant before
    // it sets a body scale, or the body would carry the old value.
    model->meshInstance.SetScale(Math::Vector4(scale, scale, scale, static_cast<float>(lookVariant)));
}

void CitizenComponent::SetAdultScale() { SetBodyScale(AdultScale); }
void CitizenComponent::SetStudentScale() { SetBodyScale(StudentScale); }
void CitizenComponent::SetChildScale() { SetBodyScale(ChildScale); }

void CitizenComponent::Rebuild() {
    // A load leaves these null, and they have to be found before AttachTool below, which needs the
    // character's model and the storage.
    if (ComponentEntity* owner = GetOwner()) {
        character = owner->GetComponent<CharacterComponent>();
        statusIcons = owner->GetComponent<StatusIconComponent>();
        ownStorage = owner->GetComponent<StorageComponent>();
    }
    // The body keeps the size its model saved: a child come of age grows only when its AI next
    // looks (an empty stack), and a load that grew it at once would go on unlike the unbroken game.
    // What the citizen was last given to show is kept as saved, whatever there is to show now
    // (carried goods delivered since): the next attach or detach sets it as in the unbroken game.
    if (shownTool != -1) {
        // AttachTool writes shownTool itself and puts it to -1 when nothing is carried, so the
        // saved value is kept aside and restored after the call.
        const int32 tool = shownTool;
        shownTool = -1;
        AttachTool(tool);
        shownTool = tool;
    }
}

void CitizenComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, CitizenComponentVersion);
    const int32 version = s.GetVersion();
    // Defaults and resets belong to a true load. A dependency pass goes through the same lines and
    // must leave the citizen's fields as they are.
    const bool reading = s.IsReading() && !s.IsDependencyPass();
    s.Serialize(name, "name");
    s.Serialize(sex, "sex");
    s.Serialize(age, "age");
    s.Serialize(lifespan, "lifespan");
    s.Serialize(hunger, "hunger");
    s.Serialize(cold, "cold");
    s.Serialize(pregnancyTimer, "pregnancy");
    s.Serialize(health, "health");
    s.Serialize(careBits, "careBits");
    healthClock.Serialize(s, "healthClock");
    infectionClock.Serialize(s, "infectionClock");
    {
        Disease* d = const_cast<Disease*>(disease);
        Object::ExternalPtr<Disease>::Serialize(s, d, "disease");
        disease = d;
    }
    diseaseTimer.Serialize(s, "diseaseTimer");
    spreadClock.Serialize(s, "spreadClock");
    s.Serialize(happiness, "happiness");
    s.Serialize(moodBits, "moodBits");
    happinessClock.Serialize(s, "happinessClock");
    int32 kinds = static_cast<int32>(eatenKinds.size());
    if (s.SerializeCount(kinds, "eatenKinds", 4)) {
        // A count past the limit fails the stream and is cut to zero, so a damaged record cannot
        // make the list below grow without bound.
        if (kinds > MaxEatenKinds) {
            s.Fail(System::String::Format("citizen: %d eaten kinds, at most %d", kinds, MaxEatenKinds));
            kinds = 0;
        }
        if (reading) eatenKinds.assign(size_t(kinds), nullptr);
        // The second bound matters when the list was not resized, as in a dependency pass: the
        // index then stays inside what is there.
        for (int32 i = 0; i < kinds && i < static_cast<int32>(eatenKinds.size()); ++i) {
            ComponentDescription* kind = const_cast<ComponentDescription*>(eatenKinds[size_t(i)]);
            Object::ExternalPtr<ComponentDescription>::Serialize(s, kind, nullptr);
            eatenKinds[size_t(i)] = kind;
        }
        // A kind that did not resolve is dropped, because HappinessTick judges variety by the
        // length of this list and EatFrom adds a kind once.
        if (reading) std::erase(eatenKinds, nullptr);
    } else if (reading) {
        eatenKinds.clear();
    }
    SerializeProfession(s, profession, "profession");
    s.Serialize(toolCount, "toolCount");
    s.Serialize(shownTool, "shownTool");
    // A field that came with a later record version is read only from records that have it, and
    // the other branch gives older ones a value. That value is set on a true load alone.
    if (version >= 1) s.Serialize(toolRating, "toolRating");
    else if (reading) toolRating = -1;
    s.Serialize(clothingKind, "clothingLevel");
    clothingTimer.Serialize(s, "clothingTimer");
    if (version >= 2) s.Serialize(clothingRecord, "clothingRecord");
    else if (reading) clothingRecord = 4;
    s.Serialize(homeErrand, "homeErrand");
    s.Serialize(currentJob, "currentJob");
    // Home, family and places are saved as links inside the same save. Nothing here checks that
    // both ends agree; LinkParts does that.
    Object::InternalBasePtr::SerializeAs<ComponentEntity>(s, home, "home");
    s.Serialize(homeSlot, "homeSlot");
    Object::InternalBasePtr::SerializeAs<CitizenComponent>(s, partner, "partner");
    Object::InternalBasePtr::SerializeAs<CitizenComponent>(s, parent, "parent");
    Object::InternalBasePtr::SerializeAs<CitizenComponent>(s, firstChild, "firstChild");
    Object::InternalBasePtr::SerializeAs<CitizenComponent>(s, nextSibling, "nextSibling");
    Object::InternalBasePtr::SerializeAs<CitizenComponent>(s, prevSibling, "prevSibling");
    Object::InternalBasePtr::SerializeAs<ComponentEntity>(s, workPlace, "workPlace");
    SerializeProfession(s, accident, "accident");
    Object::InternalBasePtr::SerializeAs<AttendanceComponent>(s, schoolPlace, "school");
    s.Serialize(lessons, "lessons");
    if (version >= 3) {
        schoolTime.Serialize(s, "schoolTime");
        s.Serialize(enrolled, "enrolled");
    } else if (reading) {
        schoolTime = System::Time();
    }
    // The time since the last accident roll: a clock read as nothing would put every dangerous
    // trade's next roll off until a loaded town's first month had passed again.
    if (version >= 4) accidentClock.Serialize(s, "accidentClock");
    else if (reading) accidentClock = System::Time();
    Object::InternalBasePtr::SerializeAs<AttendanceComponent>(s, treatmentPlace, "treatment");
    Object::InternalBasePtr::SerializeAs<AttendanceComponent>(s, servicePlace, "service");
    // The character and the status icon are the entity's own components: found again from the
    // entity rather than saved, so a citizen saved on its own (the town's lists) does not drag
    // them along.
    {
        CitizenDescription* d = const_cast<CitizenDescription*>(description);
        Object::ExternalPtr<CitizenDescription>::Serialize(s, d, "description");
        description = d;
    }
    s.Serialize(lookVariant, "lookVariant");
    if (version >= 4) s.Serialize(born, "born");
    else if (reading) born = false;
    if (version >= CitizenKinSince) {
        // Each bound holds both ways: a record the load would refuse is never written.
        s.SerializeBounded(lineId, 0u, MaxLineId, "lineId");
        s.SerializeBounded(mother, 0u, MaxLineId, "mother");
        s.SerializeBounded(father, 0u, MaxLineId, "father");
        int32 raisers = static_cast<int32>(raisedBy.size());
        s.SerializeBounded(raisers, 0, MaxRaisers, "raisedBy");
        if (reading) raisedBy.assign(size_t(raisers), 0);
        for (int32 i = 0; i < raisers && i < static_cast<int32>(raisedBy.size()) && !s.HasFailed(); ++i)
            s.SerializeBounded(raisedBy[size_t(i)], 1u, MaxLineId, "raisedBy");
        if (version >= CitizenPartnersSince) {
            int32 had = static_cast<int32>(partnersHad.size());
            s.SerializeBounded(had, 0, MaxPartnersHad, "partnersHad");
            if (reading) partnersHad.assign(size_t(had), 0);
            for (int32 i = 0; i < had && i < static_cast<int32>(partnersHad.size()) && !s.HasFailed(); ++i)
                s.SerializeBounded(partnersHad[size_t(i)], 1u, MaxLineId, "partnersHad");
        } else if (reading) {
            partnersHad.clear();
        }
        // The kin rules are checked when writing as well as when reading, so a record that breaks
        // them fails at the save and not first at the next load.
        if (!s.IsDependencyPass() && !s.HasFailed())
            if (const char* fault = KinFault())
                s.Fail(System::String::Format("citizen %s (kin id %u, mother %u, father %u): %s", name.c_str(), lineId, mother,
                                              father, fault));
        // After a failure no half-read kin record remains: ids and lists go back to empty
        // together.
        if (reading && s.HasFailed()) {
            lineId = mother = father = 0;
            raisedBy.clear();
            partnersHad.clear();
        }
    } else if (reading) {
        lineId = mother = father = 0;
        raisedBy.clear();
        partnersHad.clear();
    }
    // The same record was written for a while after ages moved to game years: a lifespan past
    // twice the longest the template gives tells a person's years from the game's.
    const bool personYears = reading && version < CitizenGameYearsSince &&
                             (!description || lifespan > 2.0f * (description->lifespan + description->lifespanSpread));
    if (personYears) {
        // A town saved while a game year was a person's: its founders would read as ninety, live
        // some sixty game years more, and a child past three would grow up on the spot.
        const bool grown = age >= EarlierAdultAge;
        age /= PersonYearsPerGameYear;
        // The division may put a grown citizen below the template's adult age. Lifting the age to
        // that bound keeps a worker from turning back into a child.
        if (grown && description) age = std::max(age, description->adultAge);
        lifespan /= PersonYearsPerGameYear;
        pregnancyTimer /= PersonYearsPerGameYear;
        schoolTime = System::Time::FromTicks(schoolTime.Ticks() / static_cast<int64>(PersonYearsPerGameYear));
    }
    if (reading) {
        // What follows lives only while the game runs. A scene handle from before the load would
        // name an object of another scene, so it is made invalid rather than kept.
        ownWorkCount = 0;
        toolSceneHandle = Graphics::Scene::InvalidId;
        // No home means slot -1 throughout this class; a saved slot without its home is brought
        // back to that rule.
        if (!home) homeSlot = -1;
        character = nullptr;
        statusIcons = nullptr;
        ownStorage = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Questions

bool CitizenComponent::IsStarving() const { return description && hunger > description->GetStarvingLevel(); }
bool CitizenComponent::IsFreezing() const { return description && cold > description->GetFreezingLevel(); }
bool CitizenComponent::IsVeryHungry() const { return description && hunger > description->urgentHunger; }
bool CitizenComponent::IsHungry() const { return description && hunger > description->hungerThreshold; }
bool CitizenComponent::IsVeryCold() const { return description && cold > description->urgentCold; }
bool CitizenComponent::IsCold() const { return description && cold > description->coldThreshold; }
bool CitizenComponent::NeedsHealthItem() const {
    // One treatment answers the need for the current health period. HealthTick clears careBits,
    // after which a citizen still low on health asks again.
    return description && health < description->lowHealth && !(careBits & CareTreated);
}
bool CitizenComponent::WantsLeisureA() const { return description && happiness < description->leisureThresholdA; }
bool CitizenComponent::WantsLeisureB() const { return description && happiness < description->leisureThresholdB; }
// Busy means that actions are still stacked. SlowUpdate holds back death by hunger and cold while
// this is true, and FamilySteps leaves home and work searches to idle citizens.
bool CitizenComponent::IsBusy() const { return character && !character->actions.IsEmpty(); }
bool CitizenComponent::IsEducated() const { return description && lessons >= description->requiredLessons; }
bool CitizenComponent::HomeIsWarm() const { return home && Neighbours().IsWarm(*home); }

bool CitizenComponent::HomeHasFoodStock() const {
    if (!home || !description) return false;
    const int32 members = Neighbours().CountMembers(*home, homeSlot);
    // The size of this citizen's household is taken for every occupied one. With 5 units a person,
    // 4 members and 3 occupied households the home wants 5 * 4 * 3 = 60. The cast drops a fraction
    // of the amount per person.
    const int32 need = static_cast<int32>(description->homeFoodPerPerson) * members * CountOccupiedHouseholds(*home);
    return Neighbours().GetAvailableFood(*home) >= need;
}

bool CitizenComponent::HomeHasFuelStock() const {
    if (!home || !description) return false;
    // Fuel goes by household and not by head: at 20 for a household, 3 occupied ones want 60,
    // however many live in them.
    return Neighbours().GetAvailableFuel(*home) >=
           static_cast<float>(CountOccupiedHouseholds(*home)) * description->homeFuelPerHousehold;
}

bool CitizenComponent::IsInDanger() const {
    Map* map = WorldMap();
    // No fire zone anywhere is the common case, and then no cell is in one.
    if (!map || !map->AnyFireDanger()) return false;
    const int32 size = map->GetSize();
    // Fire at the home or the work place counts as danger even while the citizen stands elsewhere.
    // Both are judged by the centre cell of their footprint.
    for (const ComponentEntity* building : {static_cast<const ComponentEntity*>(home), static_cast<const ComponentEntity*>(workPlace)}) {
        if (!building) continue;
        const MapComponent* footprint = building->GetComponent<MapComponent>();
        if (!footprint) continue;
        const int32 cell = footprint->GetCenterCellIndex();
        // A footprint may lie without a valid centre cell, so the index is checked against the
        // size of the map before the map is asked.
        if (cell >= 0 && cell < size * size && map->HasFireDanger(cell)) return true;
    }
    return map->HasFireDanger(GetCell());
}

int32 CitizenComponent::GetCell() const {
    Map* map = WorldMap();
    // The answer is -1 without a map, and callers that compute with the cell have to test for it.
    return map ? map->CellIndexAt(GetPosition()) : -1;
}

bool CitizenComponent::CanReach(const ComponentEntity* entity) const {
    Map* map = WorldMap();
    if (!map || !entity) return false;
    // An entity that gives no access cell counts as out of reach, as does null, so callers may
    // pass a work place or home without testing it first.
    const int32 target = GetEntityAccessCell(*entity);
    if (target < 0) return false;
    return ReachesCell(*map, GetCell(), target);
}

// Clearing and fields can leave a citizen on a pocket of walkable ground ringed by steep cells;
// she crosses the few cells to the town rather than lose her home and starve beside its stores.
bool CitizenComponent::StepWithinReach(const ComponentEntity& entity) {
    Map* map = WorldMap();
    ModelComponent* model = character ? character->GetModel() : nullptr;
    const int32 target = GetEntityAccessCell(entity);
    const int32 from = GetCell();
    if (!map || !model || target < 0 || from < 0) return false;
    const int32 size = map->GetSize();
    const int32 c0 = from % size, r0 = from / size;
    // Searches square rings outward, and the first ring with a fitting cell ends the search. Ring
    // 1 is the eight neighbours, ring 2 the sixteen cells around those.
    for (int32 k = 1; k <= CitizenLimits::StrandedStepRings; ++k) {
        int32 best = -1, bestDistance = 0;
        for (int32 r = r0 - k; r <= r0 + k; ++r)
            for (int32 c = c0 - k; c <= c0 + k; ++c) {
                // The larger of the two offsets names the ring. Cells nearer in were tried in an
                // earlier round and are passed over.
                if (std::max(std::abs(c - c0), std::abs(r - r0)) != k) continue;
                if (c < 0 || r < 0 || c >= size || r >= size) continue;
                const int32 cell = r * size + c;
                // A cell is of use only if the target can be reached from it; walkable ground
                // inside the same closed pocket fails this test.
                if (!IsWalkableType(map->GetCellType(cell)) || !ReachesCell(*map, cell, target)) continue;
                // Squared distance chooses within one ring: in ring 1 a side neighbour at 1 goes
                // before a corner at 2, and the first one scanned wins a tie. Between rings it has
                // no say, so a corner of ring 3 at 18 is taken before a straight cell of ring 4 at
                // 16 is looked at.
                const int32 d = (c - c0) * (c - c0) + (r - r0) * (r - r0);
                if (best < 0 || d < bestDistance) {
                    best = cell;
                    bestDistance = d;
                }
            }
        if (best >= 0) {
            // The body is set down on the new cell at once, with no walk, and keeps the way it
            // faces. Wake follows so that the character takes notice of the change.
            model->SetPositionYaw(map->GetCellCentrePoint(best, false), model->yaw);
            character->Wake();
            return true;
        }
    }
    return false;
}

bool CitizenComponent::IsWalkingRoute() const {
    // Only the top of the stack counts: a walk waiting beneath another action is not being walked
    // now.
    const Action* top = character && !character->actions.IsEmpty() ? character->actions.GetTopGroup() : nullptr;
    const MoveTo* walk = top ? Object::Cast<MoveTo>(static_cast<const Object::Base*>(top)) : nullptr;
    // A walk whose path index is still negative has no route yet and gives no reason to wait for
    // the citizen to cross.
    return walk && walk->GetPathIndex() >= 0;
}

Math::Vector3 CitizenComponent::GetPosition() const { return character ? character->GetPosition() : Math::Vector3(); }
int32 CitizenComponent::GetHomeCell() const { return home ? GetEntityAccessCell(*home) : -1; }
StorageComponent* CitizenComponent::GetOwnStorage() const {
    // The cached pointer is null between a load and Rebuild. The lookup through the owner keeps
    // carried goods available in that time.
    if (ownStorage) return ownStorage;
    return GetOwner() ? GetOwner()->GetComponent<StorageComponent>() : nullptr;
}
ActionStack* CitizenComponent::GetActionStack() const { return character ? &character->actions : nullptr; }

uint32 CitizenComponent::Flags() const { return Neighbours().GetGameFlags(); }

void CitizenComponent::SetIcon(uint32 bit, bool on) {
    if (statusIcons) statusIcons->SetStatus(bit, on);
}

void CitizenComponent::ShowLifeIcons(uint32 wanted) {
    if (!statusIcons) return;
    // The bits this method owns. The caller must pass nothing outside this mask: such a bit could
    // not match the comparison below, and the early return would be lost.
    constexpr uint32 life = (1u << IconNoHome) | (1u << IconStarving) | (1u << IconFreezing) |
                            (1u << IconNoWorkplace) | (1u << IconSick);
    // What SetStatus would skip for every one of them: the icons as wanted and the update hook
    // as the bits leave it.
    const uint32 shown = statusIcons->GetStatusBits();
    const bool updating = (statusIcons->GetFlags() & EntityLimits::HookUpdate) != 0;
    if ((shown & life) == wanted && updating == (shown != 0)) return;
    // Icons outside the mask, such as the one for a missing tool, are left as they are.
    for (uint32 bit : {uint32(IconNoHome), uint32(IconStarving), uint32(IconFreezing), uint32(IconNoWorkplace),
                       uint32(IconSick)})
        statusIcons->SetStatus(bit, (wanted >> bit) & 1u);
}

// ---------------------------------------------------------------------------------------------
// Life cycle

void CitizenComponent::SlowUpdate(const System::Time& elapsed) {
    // Nothing may run for a citizen already taken out of the world. Every death below ends the
    // update for the same reason: what follows would give a removed citizen a home or a place
    // again.
    if (m_removed || !description) return;
    const CitizenDescription& d = *description;
    const float s = Seconds(elapsed);
    const uint32 flags = Flags();
    // Read before the age moves on, because coming of age is found by comparing the state before
    // this step with the age after it.
    const bool wasAdult = IsAdult();
    const float before = age;
    age += s * d.ageingRate;
    // The town is told about the citizen again when a whole year is passed, here and not at each
    // step, so its record of singles follows their age.
    if (!SameYearOfAge(before, age))
        if (TownRegistry* town = Registry()) town->NoteSingle(this);
    CountOn(healthClock, elapsed);
    CountOn(happinessClock, elapsed);
    CountOn(accidentClock, elapsed);
    CountOn(infectionClock, elapsed);
    // School time runs only while a school is attended. TakeLesson ends schooling by it when the
    // lessons take too long.
    if (schoolPlace) CountOn(schoolTime, elapsed);
    clothingTimer -= elapsed;
    // Worn-out clothes drop the citizen to the unclothed cold rate. The timer is put back to zero
    // so that it does not run further below it.
    if (clothingTimer < System::Time()) {
        clothingKind = 0;
        clothingTimer = System::Time();
    }
    // Fires for a child that passes the adult age in this step. One who finishes school between
    // two updates is already adult at the top of the update and gets the event from TakeLesson, so
    // it is not posted twice.
    if (!wasAdult && age >= d.adultAge && !schoolPlace) {
        // School is tried once in a life: enrolled is still set after leaving. With no place found
        // the citizen comes of age at once, without lessons.
        if (!enrolled && EnrolInSchool()) PostEvent(EventEnrolled, KindNotice);
        else PostEvent(EventCameOfAge, KindNotice);
    }
    if ((flags & FlagEveryoneEducated) && (IsAdult() || IsStudent()) && lessons < d.requiredLessons)
        lessons = d.requiredLessons;
    // A patient is kept fed and warm. The needs of this step are still added below, so hunger and
    // cold hold at most one step's worth while treatment lasts.
    if (disease && treatmentPlace) {
        hunger = 0.0f;
        cold = 0.0f;
    }
    if (flags & FlagNoHunger) hunger = 0.0f;
    else hunger += s * d.hungerRate / YearSeconds;
    // Hunger is given by the year, cold by the month and by clothing: the kind is held to 0..2 so
    // that it stays inside the table of rates. Once the weather is no longer cold, the whole
    // amount goes back to zero at once.
    if (flags & FlagNoCold) cold = 0.0f;
    else if (Neighbours().GetTemperature() < d.coldBelow)
        cold += s * d.coldRates[std::clamp(clothingKind, 0, 2)] / MonthSeconds;
    else cold = 0.0f;

    // The accident was noted earlier by RollWorkAccident and takes effect here, outside the work
    // that caused it. Die answers false only when deaths are switched off, and then the update
    // goes on.
    if (accident && Die(DeathAccident, Neighbours().GetAccidentText(*accident))) return;
    // The cap matters when no death follows, since a busy citizen or one with deaths switched off
    // stays at the limit instead of growing ever hungrier.
    if (hunger >= d.maxHunger) {
        hunger = d.maxHunger;
        if (!IsBusy() && Die(DeathStarvation)) return;
    }
    if (cold >= d.maxCold) {
        cold = d.maxCold;
        if (!IsBusy() && Die(DeathFreezing)) return;
    }
    if (age >= lifespan && Die(DeathOldAge)) return;
    // A false from DiseaseTick means the illness has proved deadly. The disease is left set in
    // that case, so its name can still be put into the event text.
    if (!DiseaseTick(elapsed) && Die(DeathDisease, disease ? Neighbours().GetDiseaseName(*disease) : System::String()))
        return;
    if (m_removed) return;
    if (disease) {
        moodBits |= MoodSuffering;
        // Tried again at each update until a healer has room. SetDisease has already tried once
        // when the illness began.
        if (!treatmentPlace) FindTreatmentPlace();
    }
    if (!servicePlace) FindServicePlace();

    const bool starving = IsStarving(), freezing = IsFreezing();
    // One word is built from five yes-or-no values, each shifted to the place of its icon. A
    // roaming profession has no fixed place to miss and so does not show the icon for a missing
    // one.
    ShowLifeIcons(uint32(home == nullptr) << IconNoHome | uint32(starving) << IconStarving |
                  uint32(freezing) << IconFreezing |
                  uint32(!(profession && profession->IsRoaming()) && !workPlace) << IconNoWorkplace |
                  uint32(disease != nullptr) << IconSick);
    if (starving) {
        // The marks stay until the next tick, so one spell of starving counts for the whole period
        // even if the citizen eats soon after.
        careBits |= CareStarving;
        moodBits |= MoodSuffering;
    }
    if (freezing) {
        careBits |= CareFreezing;
        moodBits |= MoodSuffering;
    }
    const System::Time healthPeriod = FromSeconds(double(d.healthTickMonths) * MonthSeconds);
    // A long step may hold several periods. With a period of 1 month and 2.5 on the clock, two
    // ticks run and 0.5 stays for the next update. The first tick clears the marks, so the second
    // sees none.
    while (healthClock > healthPeriod) {
        healthClock -= healthPeriod;
        HealthTick();
    }
    const System::Time happinessPeriod = FromSeconds(double(d.happinessTickMonths) * MonthSeconds);
    while (happinessClock > happinessPeriod) {
        happinessClock -= happinessPeriod;
        HappinessTick();
    }
    // Comes last because a death in childbirth can remove the citizen in there, and nothing after
    // it would then be valid.
    FamilySteps(s);
}

void CitizenComponent::HealthTick() {
    if (!description) return;
    const CitizenDescription& d = *description;
    if (Flags() & FlagHealthHeld) {
        health = d.maxHealth;
        return;
    }
    // Counts the food qualities eaten in this period, 0 to 4, and adds one for a treatment, so the
    // highest value is 5.
    int32 q = 0;
    for (uint32 bit : {uint32(CareFoodA), uint32(CareFoodB), uint32(CareFoodC), uint32(CareFoodD)})
        if (careBits & bit) ++q;
    if (careBits & CareTreated) ++q;
    // More than three points and some work done are needed to gain health; a diet of three
    // qualities merely holds it.
    if ((careBits & CareAte) && (careBits & CareWorked) && q > 3) health += 0.5f;
    // A thin diet costs by what is lacking: one quality loses 1 - 1/3, about 0.67, and two lose
    // 0.33. Someone who has not eaten at all is not charged here but through the starving mark.
    if ((careBits & CareAte) && !(careBits & CareTreated) && q < 3) health -= 1.0f - static_cast<float>(q) / 3.0f;
    if (careBits & CareStarving) health -= 1.0f;
    if (careBits & CareFreezing) health -= 1.0f;
    // An adult who did no work in the period loses a quarter point. Children and pupils are not
    // adults and are spared.
    if (!(careBits & CareWorked) && IsAdult()) health -= 0.25f;
    health = std::clamp(health, 0.0f, d.maxHealth);
    // The marks start afresh for the next period. They are cleared after the last test that reads
    // them.
    careBits = 0;
}

void CitizenComponent::HappinessTick() {
    if (!description) return;
    const CitizenDescription& d = *description;
    // Works in two halves: events move happiness directly first, then it takes one half step
    // towards the level its living conditions deserve.
    float h = happiness;
    // Grief for someone old who was not buried weighs 8, for another unburied one 4, for a buried
    // one 2. The marks are bits, so several deaths of one kind in a period weigh as one, while
    // different kinds add up.
    if (moodBits & MoodMournedUnburiedOld) h -= 8.0f;
    if (moodBits & MoodMournedBuried) h -= 2.0f;
    if (moodBits & MoodMournedUnburied) h -= 4.0f;
    for (uint32 bit : {uint32(MoodBirth), uint32(MoodPartner), uint32(MoodGraduated), uint32(MoodClothed), uint32(MoodMovedOut)})
        if (moodBits & bit) h += 1.0f;
    if (moodBits & MoodLeisure) h += 0.5f;
    h = std::clamp(h, 0.0f, d.maxHappiness);
    // From here the living conditions are counted in points. The first three are given for
    // troubles that did not occur, so a citizen about whom nothing was noted starts with 3.
    float b = 0.0f;
    if (!(moodBits & MoodNoSupplier)) b += 1.0f;
    if (!(moodBits & MoodHomeless)) b += 1.0f;
    if (!(moodBits & MoodSuffering)) b += 1.0f;
    if (moodBits & MoodOwnWork) b += ownWorkCount >= d.ownWorkThreshold ? 1.0f : 0.5f;
    // Variety is judged only when something was eaten in this period. Few kinds take a point away,
    // many add one, and a number between the two bounds changes nothing.
    if (moodBits & MoodAte) {
        const int32 n = static_cast<int32>(eatenKinds.size());
        if (n <= d.fewFoodKinds) b -= 1.0f;
        else if (n >= d.manyFoodKinds) b += 1.0f;
    }
    if (home) {
        Map* map = WorldMap();
        const int32 cell = GetEntityAccessCell(*home);
        if (map && cell >= 0) {
            int32 count = 0;
            for (int32 kind = 0; kind < AmenityKinds; ++kind)
                if (map->GetInfluence(cell, kind) > 0) ++count;
            // Nuisance is taken off the number of amenities and cannot push it below zero, so a
            // bad spot costs the advantages of the home but nothing more.
            count = std::max(0, count - map->GetInfluence(cell, NuisanceKind));
            // In a building of several households the amenities count a quarter, in whole numbers:
            // 5 become 1, and 3 become 0.
            if (CountHouseholds(home) > 1) count /= 4;
            b += static_cast<float>(count);
        }
    }
    if (servicePlace) b += 1.0f;
    // One point is worth an eighth of full happiness, so 8 points reach the top and 4 reach half.
    // With a maximum of 5 and 4 points the target is 2.5, and happiness moves towards it by 0.5 a
    // tick. Points above 8 are harmless, as the result is clamped below.
    const float target = b * 0.125f * d.maxHappiness;
    if (h < target) h += 0.5f;
    else if (h > target) h -= 0.5f;
    happiness = std::clamp(h, 0.0f, d.maxHappiness);
    moodBits = 0;
}

bool CitizenComponent::DiseaseTick(const System::Time& elapsed) {
    // Answers true while the citizen lives on and false when the illness kills; SlowUpdate carries
    // out the death.
    if (!description) return true;
    const CitizenDescription& d = *description;
    if (!disease) {
        // For a healthy citizen this same timer is what is left of immunity. Infection may still
        // be drawn while it runs, but SetDisease refuses it.
        diseaseTimer = std::max(System::Time(), diseaseTimer - elapsed);
        // Runs from 0 at full health to 1 at none and mixes the two infection rates accordingly.
        // The test for a positive maximum avoids a division by zero.
        const float f = d.maxHealth > 0.0f ? std::clamp(1.0f - health / d.maxHealth, 0.0f, 1.0f) : 0.0f;
        TownRegistry* town = Registry();
        const float g = town ? std::clamp(town->GetTradeDiseaseFactor(), 0.0f, 1.0f) : 0.0f;
        const ChanceRate rate = d.infectionHealthy.Lerp(d.infectionUnhealthy, f).Lerp(d.infectionImported, g);
        const float e = Seconds(infectionClock);
        // The time waited is used up by this one draw, so the chance follows the time that passed
        // and not the number of updates.
        infectionClock = System::Time();
        // A rate of 0 would make infection certain: such a rate never fires.
        if (!rate.CanFire()) return true;
        // The chance is the time waited over the mean time between cases. A rate of 10 with scale
        // 1 makes 10 * 12 = 120 months, so one month of waiting gives 1 in 120.
        if (ActionWorld::RandFloat() < e / (rate.rate * 12.0f * MonthSeconds * rate.scale)) CatchRandomDisease();
        return true;
    }
    // With deaths switched off a deadly disease never ends: its timer stays run out.
    CountDown(diseaseTimer, elapsed);
    GameClock::RunDown(spreadClock, elapsed);
    if (spreadClock <= System::Time()) {
        SpreadDisease();
        // The spread step is followed by a read of the disease, so the pointer is tested again
        // before its interval starts the clock anew.
        if (!disease) return true;
        spreadClock = FromSeconds(double(disease->GetSpreadInterval()) * MonthSeconds);
    }
    // Until the timer has run out the illness simply goes on; recovery or death is drawn once at
    // its end.
    if (diseaseTimer > System::Time()) return true;
    return EndDisease();
}

void CitizenComponent::CatchRandomDisease() {
    TownRegistry* town = Registry();
    // A new illness starts by chance only while nobody in the town is sick. During an outbreak
    // people catch it from one another through SpreadDisease.
    if (town && town->AnyCitizenSick()) return;
    CitizenNeighbours& n = Neighbours();
    // Draws one disease by weight. With weights 1 and 3 the total is 4, and a draw of 2.5 falls
    // into the stretch from 1 to 4, which is the second disease. Negative weights count as
    // nothing.
    float total = 0.0f;
    const int32 count = n.CountDiseases();
    for (int32 i = 0; i < count; ++i)
        if (const Disease* d = n.GetDisease(i)) total += std::max(0.0f, d->GetCaseWeight());
    // Written as a negation so that a total that is not a number ends here as well as a zero.
    if (!(total > 0.0f)) return;
    const float r = ActionWorld::RandFloat() * total;
    float sum = 0.0f;
    for (int32 i = 0; i < count; ++i) {
        const Disease* d = n.GetDisease(i);
        if (!d) continue;
        const float next = sum + std::max(0.0f, d->GetCaseWeight());
        if (sum <= r && r < next) {
            SetDisease(d);
            return;
        }
        sum = next;
    }
}

void CitizenComponent::SpreadDisease() {
    // One draw decides whether this round infects anyone; at most one other citizen is reached in
    // a round.
    if (!disease || ActionWorld::RandFloat() > disease->GetSpreadChance()) return;
    SpatialTree* tree = ActionWorld::GetCurrent().spatial;
    if (!tree) return;
    const float r = disease->GetSpreadRadius();
    Collection::Array<CharacterComponent*> found;
    tree->CollectInBox(GetPosition(), Math::Vector3(r, r, r), static_cast<int32>(CitizenComponent::GetStaticType()), found);
    for (int32 i = 0; i < found.GetCount(); ++i) {
        ComponentEntity* owner = found[i] ? found[i]->GetOwner() : nullptr;
        CitizenComponent* other = owner ? owner->GetComponent<CitizenComponent>() : nullptr;
        // The first healthy citizen found uses up the round, even when SetDisease then refuses
        // because that citizen is immune or protected at work.
        if (!other || other == this || other->disease) continue;
        other->SetDisease(disease);
        return;
    }
}

bool CitizenComponent::EndDisease() {
    if (!disease) return true;
    const float r = ActionWorld::RandFloat();
    // Treatment acts at this moment alone: the citizen must hold a place with a healer when the
    // illness ends for the factor to lower the chance of death.
    const float divisor = treatmentPlace && description ? description->treatmentFactor : 1.0f;
    // A lethality of 0 means the disease never kills (no division by zero).
    const float chance = disease->GetDeathChance(std::max(divisor, 1e-6f));
    if (chance > 0.0f && chance >= r) {
        // The place is given up whichever way the illness ends. In this branch the disease stays
        // set, as the caller still needs its name.
        LeaveTreatmentPlace();
        return false;
    }
    spreadClock = System::Time();
    // The timer that measured the illness now measures immunity. It has to be set here, or the
    // citizen could be infected again at once.
    diseaseTimer = FromSeconds(double(ImmunityMonths) * MonthSeconds);
    disease = nullptr;
    LeaveTreatmentPlace();
    return true;
}

void CitizenComponent::SetDisease(const Disease* newDisease) {
    // A citizen already sick keeps the disease it has, and one whose immunity still runs takes
    // none.
    if (!newDisease || disease || diseaseTimer > System::Time()) return;
    // The protection belongs to the work place: the same profession without a place to work at
    // does not shield anyone.
    if (profession && profession->IsDiseaseProofAtWork() && workPlace) return;
    TownRegistry* town = Registry();
    // The outbreak is announced for the first case only. The question is put before the disease is
    // set, so this citizen does not count as the earlier case.
    if (!town || !town->AnyCitizenSick()) Neighbours().PostOutbreak(*newDisease);
    disease = newDisease;
    // The length is a fixed part plus a random share of the spread, drawn for each case anew.
    diseaseTimer = FromSeconds(double(ActionWorld::RandFloatTol() * DiseaseSpreadMonths + DiseaseMonths) * MonthSeconds);
    spreadClock = FromSeconds(double(disease->GetSpreadInterval()) * MonthSeconds);
    FindTreatmentPlace();
}

bool CitizenComponent::RollWorkAccident() {
    if (Flags() & FlagNoDeaths) return false;
    // A pending accident is not rolled again. It is only noted in this method, and the citizen
    // dies of it in the next SlowUpdate.
    if (accident) return true;
    // A negative job id means no current job, and without one there is no trade whose danger could
    // be rolled.
    if (currentJob < 0) return false;
    const Profession* p = Neighbours().GetJobProfession(currentJob);
    if (!p) return false;
    if (Neighbours().TestAccident(*p, accidentClock)) {
        accident = p;
        return true;
    }
    return false;
}

bool CitizenComponent::Die(int32 cause, const System::String& text) {
    // False means that deaths are switched off and the citizen lives; callers go on with their
    // work then. True also covers a citizen whose removal is already under way.
    if (Flags() & FlagNoDeaths) return false;
    // Already on its way out (a death reached again from inside its own removal).
    if (m_removed || (GetOwner() && GetOwner()->IsDead())) return true;
    // The cemetery is looked for from the entrance of the home when there is one, and otherwise
    // from where the citizen stands.
    Math::Vector3 place = GetPosition();
    if (home)
        if (const InteractComponent* points = home->GetComponent<InteractComponent>())
            if (points->CountPoints(0) > 0) place = points->GetPointTransform(0, 0);
    Map* map = WorldMap();
    const int32 cell = map ? map->CellIndexAt(place) : -1;
    // Starts from the unburied case and is softened only when a cemetery is found and takes the
    // body. Old age has its own mark for the unburied case alone.
    uint32 mourning = cause == DeathOldAge ? MoodMournedUnburiedOld : MoodMournedUnburied;
    if (TownRegistry* town = Registry())
        if (CemeteryComponent* cemetery = cell >= 0 ? town->FindCemetery(cell) : nullptr)
            if (Neighbours().Bury(*cemetery, *this)) mourning = MoodMournedBuried;
    // Parent, partner, the partner's children and the citizen's own mourn. The marks are set by
    // or, so a child met twice grieves once. This comes before the removal, which takes the family
    // links apart.
    if (parent) parent->moodBits |= mourning;
    if (partner) {
        partner->moodBits |= mourning;
        if (CitizenComponent* c = partner->firstChild) do {
                c->moodBits |= mourning;
                c = c->nextSibling;
            } while (c && c != partner->firstChild);
    }
    if (CitizenComponent* c = firstChild) do {
            c->moodBits |= mourning;
            c = c->nextSibling;
        } while (c && c != firstChild);
    // Posted while the citizen is still whole: the title in the event depends on schoolPlace,
    // which the removal clears.
    PostEvent(cause, KindLoss, text);
    // What the citizen carried goes with him: it leaves the town's books as used.
    if (TownRegistry* town = Registry())
        if (StorageComponent* own = GetOwnStorage()) {
            for (const StorageEntry& e : own->GetEntries()) town->CountUsed(e.itemType, e.count);
            own->Clear();
        }
    // With a manager the entity is removed through it, without one it is killed, and a component
    // with no owner is unlinked directly.
    EntityManager* entities = ActionWorld::GetCurrent().entities;
    ComponentEntity* owner = GetOwner();
    if (entities && owner && owner->GetManager()) entities->Remove(owner);
    else if (owner) owner->Kill();
    else OnRemoveFromWorld();
    return true;
}

void CitizenComponent::PostEvent(int32 type, int32 kind, const System::String& text) {
    CitizenNeighbours& n = Neighbours();
    // A pupil is named by the student title, a child by the child title and anyone else by the
    // profession. School is tested first because it is the more exact of the two.
    const Profession* title = profession;
    if (schoolPlace) title = n.GetStudentTitle();
    else if (IsChild()) title = n.GetChildTitle();
    n.PostEvent(type, kind, name, n.GetProfessionName(title), text);
}

// ---------------------------------------------------------------------------------------------
// Family, homes and work places

// A first name nobody in the town bears now, when a few draws find one: the event lines and a
// home's residents name people by their first name alone, and two of a name read as one.
System::String CitizenComponent::UnusedName(bool female) {
    System::String drawn = Neighbours().GeneratePersonName(female);
    TownRegistry* town = Registry();
    if (!town) return drawn;
    // The citizen itself is passed over, or a name it already bears would count as taken by
    // another.
    auto taken = [town, this](const System::String& candidate) {
        for (int32 i = 0; i < town->CountCitizens(); ++i)
            if (town->GetCitizen(i) != this && town->GetCitizen(i)->name == candidate) return true;
        return false;
    };
    // The first draw counts towards the limit: with 5 draws allowed, at most 4 more are made. The
    // last one is accepted untested, so a repeated name stays possible and the search ends in any
    // case.
    for (int32 attempt = 1; attempt < CitizenLimits::NameDraws && taken(drawn); ++attempt)
        drawn = Neighbours().GeneratePersonName(female);
    return drawn;
}

void CitizenComponent::Setup(const CitizenSetup& setup) {
    // Sex 0 is drawn a female name below, and it is the one that can become pregnant in
    // FamilySteps; the two must stay in step.
    sex = setup.sex;
    if (character)
        if (ModelComponent* model = character->GetModel()) {
            model->SetVariantAndMesh(sex == 0 ? 1 : 0, 0);
            model->SetPositionYaw(setup.position, 0.0f);
        }
    name = UnusedName(sex == 0);
    // Two draws summed for the look, as unsigned: the sum may pass the int range.
    lookVariant = static_cast<int32>((static_cast<uint32>(ActionWorld::Rand(0x7FFFFFFF)) +
                                      static_cast<uint32>(ActionWorld::Rand(0x7FFFFFFF))) & 7u);
    const int32 needed = description ? description->requiredLessons : 0;
    // An educated newcomer also counts as enrolled. Otherwise one who came as a child would be
    // sent to school at the adult age despite having the lessons.
    if (setup.educated || (Flags() & FlagEveryoneEducated)) {
        enrolled = true;
        lessons = needed;
    } else {
        enrolled = false;
        lessons = 0;
    }
    age = setup.age;
    born = setup.born;
    TownRegistry* const town = Registry();
    if (town) town->NoteSingle(this);
    // A citizen takes a kin id of its own before the parent is linked, because the notes about who
    // raised whom go by these ids. Without a town it stays 0 for now, and LineId asks again later.
    lineId = town ? town->TakeLineId() : 0;
    mother = father = 0;
    raisedBy.clear();
    partnersHad.clear();
    // Only a child born here has a mother and father noted; one that merely arrives with a parent
    // gets that parent as a raiser. Both ids are set before SetParent, since NoteRaiser leaves out
    // the two who are already known as parents.
    if (setup.born && setup.parent) {
        mother = setup.parent->LineId();
        father = setup.parent->partner ? setup.parent->partner->LineId() : 0;
    }
    SetParent(setup.parent);
    if (setup.isChild) SetChildScale();
    else SetAdultScale();
    if (setup.profession != profession || workPlace) {
        SetWorkplace(nullptr);
        profession = setup.profession;
    }
    if (description) lifespan = ActionWorld::RandFloatTol() * description->lifespanSpread + description->lifespan;
    if (character) {
        character->PlayAnimation(0);
        character->speed = 0.0f;
    }
}

void CitizenComponent::SetHome(ComponentEntity* residence, int32 slot) {
    // Keeps the rule that no home goes with slot -1, whatever slot the caller passed.
    if (!residence) slot = -1;
    if (residence == home && slot == homeSlot) return;
    ComponentEntity* const left = home;
    // The old household is left with the old slot, before either field changes; afterwards the
    // slot would name a place in the new home.
    if (home) Neighbours().RemoveResident(*home, homeSlot, *this);
    home = residence;
    homeSlot = slot;
    if (home) Neighbours().AddResident(*home, homeSlot, *this);
    // Moved in: the home icon goes at once, not at the next look at the citizen's needs, or a
    // family that found its house in its first update reads as homeless for a while.
    if (home) SetIcon(IconNoHome, false);
    if (TownRegistry* town = Registry()) {
        // The town is told of the vacancy after the household has been left and the new one
        // joined, so what it looks up then is already true.
        if (left) town->NoteVacancy(left);
        town->NoteHome(this);
    }
    // Children move along into the same household, and through the same call their own children
    // too. The walk takes the next child before moving this one, and stops when the ring closes or
    // a child no longer belongs here.
    if (CitizenComponent* c = firstChild) {
        CitizenComponent* const head = c;
        do {
            CitizenComponent* next = c->nextSibling;
            c->SetHome(residence, slot);
            c = next;
        } while (c && c != head && c->parent == this);
    }
}

void CitizenComponent::SetWorkplace(ComponentEntity* workplace) {
    // The old place lets go before the new one takes the citizen on, so a worker does not hold a
    // slot in two places.
    if (workPlace)
        if (auto* w = workPlace->GetComponent<WorkPlaceComponent>()) w->RemoveWorker(this);
    workPlace = workplace;
    if (workPlace)
        if (auto* w = workPlace->GetComponent<WorkPlaceComponent>()) w->AddWorker(this);
}

void CitizenComponent::SetProfession(const Profession* newProfession, ComponentEntity* workplace) {
    // Setting the same pair again would take the worker off the place and put it back, so it is
    // left out.
    if (newProfession == profession && workplace == workPlace) return;
    SetWorkplace(workplace);
    profession = newProfession;
}

ComponentEntity* CitizenComponent::FindWorkplace() {
    TownRegistry* town = Registry();
    if (!town) return nullptr;
    ComponentEntity* best = nullptr;
    // Chooses the place with the most free slots, which spreads workers evenly. With 1, 3 and 3
    // free the second place wins, as a tie keeps the earlier one.
    int32 bestFree = 0;
    for (int32 i = 0, n = town->CountWorkPlaces(profession); i < n; ++i) {
        ComponentEntity* w = town->GetWorkPlace(profession, i);
        const WorkPlaceComponent* place = w ? w->GetComponent<WorkPlaceComponent>() : nullptr;
        // The reach test comes last, after the cheap ones, since it may have to walk over cells of
        // the map.
        if (!place || !place->enabled || place->GetWorkerCount() >= place->GetWorkerSlots() || !CanReach(w)) continue;
        const int32 free = place->GetWorkerSlots() - place->GetWorkerCount();
        if (!best || free > bestFree) {
            best = w;
            bestFree = free;
        }
    }
    return best;
}

ComponentEntity* CitizenComponent::FindWorkplaceByPriority() {
    TownRegistry* town = Registry();
    if (!town) return nullptr;
    std::vector<std::pair<int64, ComponentEntity*>> candidates;
    for (int32 i = 0, n = town->CountWorkPlaces(profession); i < n; ++i) {
        ComponentEntity* w = town->GetWorkPlace(profession, i);
        const WorkPlaceComponent* place = w ? w->GetComponent<WorkPlaceComponent>() : nullptr;
        if (!place || !place->enabled || place->GetWorkerCount() >= place->GetWorkerSlots() || !CanReach(w)) continue;
        // A work place without a registered job goes after those with one.
        const int64 key = Neighbours().GetWorkplaceKey(*w);
        // The lowest key goes first, so a place without one gets the largest value and lands at
        // the end of the list.
        candidates.emplace_back(key < 0 ? INT64_MAX : key, w);
    }
    // Stable, so equal keys keep the registry's order and the choice does not depend on the sort.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, w] : candidates) {
        const WorkPlaceComponent* place = w->GetComponent<WorkPlaceComponent>();
        if (place->GetWorkerCount() < place->GetWorkerSlots()) return w;
    }
    return nullptr;
}

ComponentEntity* CitizenComponent::FindWorkplaceFor() {
    return profession && profession->IsRoaming() ? FindWorkplaceByPriority() : FindWorkplace();
}

bool CitizenComponent::ShouldChangeWorkplace() {
    TownRegistry* town = Registry();
    if (!town) return false;
    const std::span<ComponentEntity* const> places = town->GetWorkPlaces(profession);
    const int32 n = static_cast<int32>(places.size());
    if (!(profession && profession->IsRoaming())) {
        // Whether the free slots of the places spread over more than one; the spread only
        // widens along the list, so the walk ends at the first place that widens it past one.
        const auto spreadsWide = [&](bool reachedOnly) {
            // Free slots of 0 and 2 differ by two and are worth a move. With 1 and 2 a worker
            // changing over would only swap the numbers, and people would go back and forth for
            // ever.
            int32 largest = 0, smallest = FewestFreeStart;
            for (ComponentEntity* w : places) {
                const WorkPlaceComponent* place = w ? w->GetComponent<WorkPlaceComponent>() : nullptr;
                if (!place || !place->enabled || (reachedOnly && !CanReach(w))) continue;
                const int32 free = place->GetWorkerSlots() - place->GetWorkerCount();
                largest = std::max(largest, free);
                smallest = std::min(smallest, free);
                if (largest - smallest > 1) return true;
            }
            return false;
        };
        // The places the citizen reaches spread no wider than all of them: in a town whose
        // places of a trade are evenly manned, nobody's reach needs asking.
        return spreadsWide(false) && spreadsWide(true);
    }
    // A roaming worker looks for a new place when it has none or can no longer get to it, before
    // any priorities are compared.
    if (!workPlace || !CanReach(workPlace)) return true;
    int64 own = Neighbours().GetWorkplaceKey(*workPlace);
    // The citizen's own place without a key ranks behind any that has one, the same order as in
    // FindWorkplaceByPriority.
    if (own < 0) own = INT64_MAX;
    for (int32 i = 0; i < n; ++i) {
        ComponentEntity* w = places[size_t(i)];
        const WorkPlaceComponent* place = w ? w->GetComponent<WorkPlaceComponent>() : nullptr;
        if (!place || w == workPlace || !place->enabled || place->GetWorkerCount() >= place->GetWorkerSlots()) continue;
        const int64 key = Neighbours().GetWorkplaceKey(*w);
        if (key >= 0 && key < own) return true;
    }
    return false;
}

ComponentEntity* CitizenComponent::FindHome(int32& slot, bool anyBuilding) {
    // The slot is given back together with the building, and -1 goes with a null answer.
    slot = -1;
    CitizenNeighbours& n = Neighbours();
    // A partner's own house is the first choice. A partner living in a shared building does not
    // settle the matter, and the search goes on for a house.
    if (partner && partner->home && CanReach(partner->home) && n.CountHouseholds(*partner->home) <= 1) {
        slot = partner->homeSlot;
        return partner->home;
    }
    TownRegistry* town = Registry();
    if (!town) return nullptr;
    // Nobody moves while another adult has no home, nor out of a house of its own while others share.
    if (home && town->AnyOtherAdultUnsettled(this, n.CountHouseholds(*home) == 1)) return nullptr;
    Map* map = WorldMap();
    if (!map) return nullptr;
    const int32 from = GetCell();
    // The first free household in a shared building is only remembered, and it is used if no house
    // for a single family turns up.
    ComponentEntity* remembered = nullptr;
    int32 rememberedSlot = -1;
    ComponentEntity* found = nullptr;
    // Only residences with an empty household can answer; the town keeps those in list order.
    town->VisitVacantResidences([&](ComponentEntity* r) {
        const int32 households = n.CountHouseholds(*r);
        // Shared buildings are asked only when the caller accepts any building, which FamilySteps
        // does for the homeless and not for those who already have a roof.
        if (households > 1 && !anyBuilding) return false;
        const InteractComponent* points = r->GetComponent<InteractComponent>();
        if (!points || points->CountPoints(0) < 1) return false;
        const int32 target = map->CellIndexAt(points->GetPointTransform(0, 0));
        for (int32 k = 0; k < households; ++k) {
            if (n.CountMembers(*r, k) > 0) continue;
            // One reach test serves the whole building, because all its households share this
            // entrance. That is why the loop ends after the first empty household, whether it can
            // be reached or not.
            if (!ReachesCell(*map, from, target)) break;
            if (households == 1) {
                slot = k;
                found = r;
                return true;
            }
            if (!remembered) {
                remembered = r;
                rememberedSlot = k;
            }
            break;
        }
        return false;
    });
    if (found) return found;
    slot = rememberedSlot;
    return remembered;
}

void CitizenComponent::SetPartner(CitizenComponent* other) {
    if (other == this) other = nullptr;
    CitizenComponent* const former = partner;
    // Nothing is done only when both sides already agree. A link that is not returned goes on and
    // is put right below.
    if (former == other && (!other || other->partner == this)) return;
    // The former partner is released only if it still points here, so a match it has made with
    // someone else is not broken.
    if (former && former->partner == this) former->partner = nullptr;
    CitizenComponent* const othersFormer = other ? other->partner : nullptr;
    if (othersFormer && othersFormer != this && othersFormer->partner == other) othersFormer->partner = nullptr;
    partner = other;
    if (other) other->partner = this;
    // Kept for life: a partner's children are kin though they left home before the match. A
    // match ending is noted too, for one made before partners were kept.
    const auto note = [](CitizenComponent* a, CitizenComponent* b) {
        if (!a || !b) return;
        a->NotePartner(*b);
        b->NotePartner(*a);
    };
    // The three pairs are the two matches that end and the one that begins. Either side may be
    // null, and such a pair is passed over.
    note(this, former);
    note(other, othersFormer);
    note(this, other);
    // Each raises the other's children from now on.
    if (other) {
        // The children form a ring, so the walk turns to null when the next one would be the first
        // again.
        for (CitizenComponent* c = firstChild; c;) {
            c->NoteRaiser(*other);
            c = c->nextSibling == firstChild ? nullptr : c->nextSibling;
        }
        for (CitizenComponent* c = other->firstChild; c;) {
            c->NoteRaiser(*this);
            c = c->nextSibling == other->firstChild ? nullptr : c->nextSibling;
        }
    }
    if (TownRegistry* town = Registry())
        for (CitizenComponent* c : {this, former, other, othersFormer})
            if (c) town->NoteSingle(c);
}

CitizenComponent* CitizenComponent::FindPartner() {
    TownRegistry* town = Registry();
    if (!town || !home || !description) return nullptr;
    const CitizenDescription& d = *description;
    // One who would move in needs room in the household.
    const bool full = Neighbours().IsHouseholdFull(*home, homeSlot);
    const auto fits = [&](const CitizenComponent* c) {
        // The rule of the match: other sex, no partner, old enough, within the age window and not
        // kin. The window test is written as a negation, so a window that is not a number sets no
        // limit.
        return c && c != this && c->sex != sex && !c->partner && c->age > d.partnerAge &&
               !(std::abs(c->age - age) > d.partnerAgeWindow) && (!full || (c->home == home && c->homeSlot == homeSlot)) &&
               !Raises(*c) && !c->Raises(*this) && !IsKin(*c);
    };
    // The first who fits in the town's order.
    if (full) {
        // Only someone of the household itself can join it.
        const ResidenceComponent* r = home->GetComponent<ResidenceComponent>();
        // The slot indexes the list of households directly, so it is checked against its size
        // first.
        if (!r || homeSlot < 0 || homeSlot >= static_cast<int32>(r->households.size())) return nullptr;
        CitizenComponent* best = nullptr;
        int64 bestOrder = -1;
        for (CitizenComponent* c : r->households[size_t(homeSlot)]) {
            if (!fits(c)) continue;
            // The lowest town order wins, which is the same citizen that a walk through the town's
            // whole list would meet first. A negative order means the town does not list this one.
            const int64 order = town->GetCitizenOrder(c);
            if (order >= 0 && (!best || order < bestOrder)) {
                best = c;
                bestOrder = order;
            }
        }
        return best;
    }
    // The ages the window allows, a year wider each way so rounding at the edge loses nobody.
    const float window = d.partnerAgeWindow;
    // A value that is not a number does not equal itself. Such a window limits nobody in the test
    // above, so the search range is left open at the top as well.
    const bool bounded = window == window;
    // At age 30 with a window of 10 and a partner age of 16 the search runs from 19 to 41; at age
    // 20 the partner age is the tighter bound and it starts at 15. The exact test above still
    // rejects those in the added years.
    const float from = bounded ? std::max(age - window, d.partnerAge) - 1.0f : d.partnerAge - 1.0f;
    const float to = bounded ? age + window + 1.0f : std::numeric_limits<float>::infinity();
    return town->FindSingle(sex, from, to, fits);
}

void CitizenComponent::TakePartner(CitizenComponent& other) {
    SetPartner(&other);
    moodBits |= MoodPartner;
    other.moodBits |= MoodPartner;
    // Leaving the parent also takes the home away, so it has to come before the move into this
    // household.
    if (other.parent) other.parent->RemoveChild(&other);
    other.SetHome(home, homeSlot);
}

bool CitizenComponent::Raises(const CitizenComponent& child) const {
    // A step-parent counts through the partner: both of a couple raise the children of either.
    return child.parent && (child.parent == this || (partner && child.parent == partner));
}

bool CitizenComponent::IsKin(const CitizenComponent& other) const {
    // Tells whether the id bore or raised the citizen. Id 0 matches nobody, or two people with
    // unknown parents would pass for siblings.
    const auto elder = [](const CitizenComponent& c, uint32 id) {
        return id != 0 && (c.mother == id || c.father == id || std::find(c.raisedBy.begin(), c.raisedBy.end(), id) != c.raisedBy.end());
    };
    // Finds parent and child in both directions, then siblings and half-siblings by a shared
    // mother or father. The loops add those raised by the same person and the children of former
    // partners. It looks one generation up, so cousins may be matched.
    if (elder(other, lineId) || elder(*this, other.lineId) || elder(other, mother) || elder(other, father)) return true;
    for (uint32 id : raisedBy)
        if (elder(other, id)) return true;
    for (uint32 id : partnersHad)
        if (elder(other, id)) return true;
    for (uint32 id : other.partnersHad)
        if (elder(*this, id)) return true;
    return false;
}

uint32 CitizenComponent::LineId() {
    // The id is taken when first needed, for people who came without one. It stays 0 when there is
    // no town, and callers must be ready for that.
    if (lineId == 0)
        if (TownRegistry* town = Registry()) lineId = town->TakeLineId();
    return lineId;
}

void CitizenComponent::NoteRaiser(CitizenComponent& raiser) {
    if (&raiser == this) return;
    const uint32 id = raiser.LineId();
    // Unknown ids, the citizen's own and those of its mother and father are left out, and so are
    // repeats below. KinFault fails a save for an id of 0 or the citizen's own, so the first two
    // tests keep the record writable.
    if (id == 0 || id == lineId || id == mother || id == father) return;
    // A full list takes no more names and says nothing, which keeps it within the bound that
    // Persist enforces.
    if (static_cast<int32>(raisedBy.size()) >= MaxRaisers) return;
    if (std::find(raisedBy.begin(), raisedBy.end(), id) == raisedBy.end()) raisedBy.push_back(id);
}

void CitizenComponent::NotePartner(CitizenComponent& other) {
    if (&other == this) return;
    const uint32 id = other.LineId();
    // A citizen listed among its own partners would fail the save through KinFault, so its own id
    // is refused here.
    if (id == 0 || id == lineId) return;
    if (static_cast<int32>(partnersHad.size()) >= MaxPartnersHad) return;
    if (std::find(partnersHad.begin(), partnersHad.end(), id) == partnersHad.end()) partnersHad.push_back(id);
}

const char* CitizenComponent::KinFault() const {
    // Null means that the record holds. The text names the field at fault, and Persist puts it
    // into its message beside the ids.
    if (lineId > MaxLineId) return "lineId: past the largest kin id";
    if (mother > MaxLineId) return "mother: past the largest kin id";
    if (father > MaxLineId) return "father: past the largest kin id";
    if (static_cast<int32>(raisedBy.size()) > MaxRaisers) return "raisedBy: more than a lifetime gives";
    for (uint32 id : raisedBy)
        if (id == 0 || id > MaxLineId) return "raisedBy: an id out of range";
    if (static_cast<int32>(partnersHad.size()) > MaxPartnersHad) return "partnersHad: more than a lifetime gives";
    for (uint32 id : partnersHad)
        if (id == 0 || id > MaxLineId) return "partnersHad: an id out of range";
    if (lineId != 0 && std::find(partnersHad.begin(), partnersHad.end(), lineId) != partnersHad.end())
        return "lineId: the citizen among its own partners";
    if (lineId != 0 && (mother == lineId || father == lineId ||
                        std::find(raisedBy.begin(), raisedBy.end(), lineId) != raisedBy.end()))
        return "lineId: the citizen among those who bore or raised it";
    return nullptr;
}

const char* CitizenComponent::LineOfParentsFault() const {
    // Ages say nothing here: a child handed to a younger step-parent is older than its parent.
    int32 steps = 0;
    // Meeting the citizen again finds a circle it is part of. A circle further up that does not
    // include it would go round for ever, and the step limit ends that walk.
    for (const CitizenComponent* p = parent; p; p = p->parent) {
        if (p == this) return "the line of parents comes back round to the citizen";
        if (++steps > MaxLineOfParents) return "the line of parents runs on past any a town makes";
    }
    return nullptr;
}

System::String CitizenComponent::LinkParts() {
    // Families are rings walked until they close, and a parent's removal hands its children on
    // until none is left: a link that does not point back loops or walks a freed citizen.
    if (partner && (partner == this || partner->partner != this)) return System::String("partner: does not point back");
    if (parent) {
        if (const char* fault = LineOfParentsFault()) return System::String("parent: ") + fault;
        bool listed = false;
        const CitizenComponent* k = parent->firstChild;
        // The ring has not been proved whole yet, so the walk ends at a null link, at the first
        // child or at the step limit, whichever comes first.
        for (int32 steps = 0; k && steps < MaxFamilyRing; ++steps) {
            if (k == this) listed = true;
            k = k->nextSibling;
            if (k == parent->firstChild) break;
        }
        if (!listed) return System::String("parent: does not list it among its children");
    } else if (nextSibling || prevSibling) {
        return System::String("nextSibling: sibling links without a parent");
    }
    if (CitizenComponent* k = firstChild) {
        int32 steps = 0;
        do {
            if (k->parent != this) return System::String("firstChild: a child names another parent");
            // The next child must point back to this one. Tested at each step, it proves the ring
            // in both directions in a single walk.
            if (!k->nextSibling || k->nextSibling->prevSibling != k) return System::String("nextSibling: the children's ring is broken");
            k = k->nextSibling;
            if (++steps > MaxFamilyRing) return System::String("firstChild: the children's ring never closes");
        } while (k != firstChild);
    }
    // A place lets go of its attendees when it closes: one that does not list this citizen
    // would leave it naming a place that is gone.
    const std::pair<AttendanceComponent*, const char*> places[] = {
        {schoolPlace, "school"}, {treatmentPlace, "treatment"}, {servicePlace, "service"}};
    for (const auto& [place, field] : places)
        if (place && std::count(place->attendees.begin(), place->attendees.end(), this) != 1)
            return System::String::Format("%s: a place that does not list it once", field);
    return {};
}

void CitizenComponent::AddChild(CitizenComponent* child) {
    // A child already here is left alone, which also keeps it from being linked into the ring a
    // second time.
    if (!child || child == this || child->parent == this) return;
    // The sibling links are stored in the child itself, so it can be in one ring only and must
    // leave the old one first.
    if (child->parent) child->parent->RemoveChild(child);
    if (!firstChild) {
        firstChild = child;
        // An only child is its own neighbour on both sides. RemoveChild recognises the last child
        // by this.
        child->nextSibling = child;
        child->prevSibling = child;
    } else {
        // The one before the first is the last, so a new child is added at the end without a walk,
        // and the order of the children is kept.
        CitizenComponent* last = firstChild->prevSibling;
        last->nextSibling = child;
        child->prevSibling = last;
        child->nextSibling = firstChild;
        firstChild->prevSibling = child;
    }
    child->parent = this;
    child->NoteRaiser(*this);
    if (partner) child->NoteRaiser(*partner);
    // The child lives where its parent does, also when that is nowhere.
    child->SetHome(home, homeSlot);
}

void CitizenComponent::RemoveChild(CitizenComponent* child) {
    if (!child || child->parent != this || !firstChild) return;
    if (child->nextSibling == child) {
        firstChild = nullptr;
    } else {
        // The head moves on before the child is unhooked; otherwise the parent would go on
        // pointing at a child outside the ring.
        if (firstChild == child) firstChild = child->nextSibling;
        child->prevSibling->nextSibling = child->nextSibling;
        child->nextSibling->prevSibling = child->prevSibling;
    }
    child->nextSibling = nullptr;
    child->prevSibling = nullptr;
    child->parent = nullptr;
    // A child taken out has no home until someone gives it one. Callers therefore set a new home
    // after this call and not before.
    child->SetHome(nullptr, -1);
}

void CitizenComponent::SetParent(CitizenComponent* newParent) {
    if (newParent == parent) return;
    if (parent) parent->RemoveChild(this);
    if (newParent) newParent->AddChild(this);
}

void CitizenComponent::GiveBirth() {
    TownRegistry* town = Registry();
    EntityManager* entities = ActionWorld::GetCurrent().entities;
    ComponentEntity* owner = GetOwner();
    if (!owner || !owner->GetTemplate() || !description) return;
    int32 n = 0, men = 0;
    if (town) town->CountYoungSingles(description->partnerAgeWindow, n, men);
    int32 childSex;
    // Leans towards the rarer sex among the young singles. With 8 men among 10 a son comes with a
    // chance of 0.2. Without any singles the two are equally likely, and a division by zero is
    // avoided.
    if (n > 0) childSex = ActionWorld::RandFloat() >= static_cast<float>(men) / static_cast<float>(n) ? 1 : 0;
    else childSex = ActionWorld::Rand(2);
    auto* entity = new ComponentEntity(owner->GetTemplate());
    CitizenComponent* child = entity->GetComponent<CitizenComponent>();
    if (!child) {
        // An entity without a citizen has not been handed to the manager yet, so it is deleted
        // here.
        delete entity;
        return;
    }
    CitizenSetup setup;
    setup.position = GetPosition();
    setup.sex = childSex;
    setup.isChild = true;
    setup.born = true;
    setup.parent = this;
    setup.profession = Neighbours().GetGeneralProfession();
    // Name, parents and home are set before the child enters the world, and the birth is posted
    // after that with the name in place.
    child->Setup(setup);
    if (entities) entities->Add(entity, owner->GetTemplate()->GetUpdateGroup());
    else child->OnAddToWorld();
    child->PostEvent(EventBirth, KindNotice);
    moodBits |= MoodBirth;
    if (partner) partner->moodBits |= MoodBirth;
}

AttendanceComponent* CitizenComponent::FindAttendancePlace(AttendanceComponent* skip, const Profession* wanted) {
    TownRegistry* town = Registry();
    if (!town || !wanted) return nullptr;
    Map* map = WorldMap();
    // Asked at every slow update of a citizen without a place: the home's cell only once a
    // site admits.
    int32 homeCell = -2;
    AttendanceComponent* best = nullptr;
    int32 bestCost = 0;
    for (int32 i = 0, count = town->CountAttendanceSites(); i < count; ++i) {
        auto* site = Object::Cast<AttendanceComponent>(static_cast<Object::Base*>(town->GetAttendanceSite(i)));
        // One search serves schools, healers and services; the profession of a site tells them
        // apart. The skipped site is one that is about to close.
        if (!site || site == skip || SiteProfession(site) != wanted) continue;
        if (!Neighbours().CanAdmit(*site, *this)) continue;
        // Without a home or a map every site costs the same, and the first that admits the citizen
        // wins.
        int32 cost = 1;
        if (home && map && site->GetOwner()) {
            if (homeCell == -2) homeCell = GetHomeCell();
            const int32 siteCell = GetEntityAccessCell(*site->GetOwner());
            // A site whose distance cannot be told is the last choice but not ruled out: it is
            // still taken when no other one admits the citizen.
            cost = siteCell >= 0 && homeCell >= 0 ? map->TravelCost(siteCell, homeCell) : INT32_MAX;
        }
        if (!best || cost < bestCost) {
            best = site;
            bestCost = cost;
        }
    }
    return best;
}

bool CitizenComponent::EnrolInSchool() { return EnrolInOtherSchool(nullptr); }

bool CitizenComponent::EnrolInOtherSchool(AttendanceComponent* skip) {
    AttendanceComponent* site = FindAttendancePlace(skip, description ? description->schoolProfession.Get() : nullptr);
    // The place takes the citizen on first, and only if it agrees is the link kept here. This way
    // neither side names the other alone.
    if (!site || !Neighbours().AddAttendee(*site, *this)) return false;
    schoolPlace = site;
    // Stays set after school is left, so the adult age does not start a second schooling.
    enrolled = true;
    return true;
}

bool CitizenComponent::FindTreatmentPlace() {
    AttendanceComponent* site = FindAttendancePlace(nullptr, description ? description->healerProfession.Get() : nullptr);
    if (!site || !Neighbours().AddAttendee(*site, *this)) return false;
    treatmentPlace = site;
    return true;
}

bool CitizenComponent::FindServicePlace() {
    AttendanceComponent* site = FindAttendancePlace(nullptr, description ? description->serviceProfession.Get() : nullptr);
    if (!site || !Neighbours().AddAttendee(*site, *this)) return false;
    servicePlace = site;
    return true;
}

void CitizenComponent::LeaveSchool(bool reenrol) {
    if (schoolPlace) Neighbours().RemoveAttendee(*schoolPlace, *this);
    // Cleared before a new school is sought, so the citizen leaves as an adult in age when no
    // other place is found.
    schoolPlace = nullptr;
    if (reenrol) EnrolInOtherSchool(nullptr);
}

void CitizenComponent::LeaveTreatmentPlace() {
    if (treatmentPlace) Neighbours().RemoveAttendee(*treatmentPlace, *this);
    treatmentPlace = nullptr;
}

void CitizenComponent::LeaveServicePlace() {
    if (servicePlace) Neighbours().RemoveAttendee(*servicePlace, *this);
    servicePlace = nullptr;
}

void CitizenComponent::ReleasePlace(AttendanceComponent* site) {
    if (!site) return;
    // A site may be held in more than one role, so the three tests are independent. A pupil looks
    // for another school at once, while treatment and service are sought again by the next
    // SlowUpdate.
    if (site == schoolPlace) {
        LeaveSchool(false);
        EnrolInOtherSchool(site);
    }
    if (site == treatmentPlace) LeaveTreatmentPlace();
    if (site == servicePlace) LeaveServicePlace();
}

void CitizenComponent::FamilySteps(float seconds) {
    const CitizenDescription& d = *description;
    CitizenNeighbours& n = Neighbours();
    const bool idle = !IsBusy();
    // Ground can close round a citizen where she stands (a felled tree gives its cell back to the
    // steep): cut off from home, or from her work without a home, she crosses the few cells back
    // when idle or when hunger or cold call her, whatever her work was. One walking a route it was
    // given is on its way across already.
    ComponentEntity* anchor = home ? home : workPlace;
    // The step across is tried inside this condition. If it fails for an idle citizen with a home,
    // the home is given up, so that one within reach can be found below. A busy citizen keeps it
    // and tries again at a later update.
    if (anchor && (idle || IsHungry() || IsCold()) && !CanReach(anchor) && (idle || !IsWalkingRoute()) &&
        !StepWithinReach(*anchor) && idle && home)
        SetHome(nullptr, -1);
    // A minor who lost the home goes back to the parent's once it can be reached. Adults look for
    // themselves below.
    if (!IsAdult() && idle && !home && parent && parent->home && CanReach(parent->home))
        SetHome(parent->home, parent->homeSlot);
    if (IsAdult() && idle) {
        // The search runs when there is no place or a better one may exist. Its answer may be
        // null, and then the citizen is without a place until a later update.
        if (!workPlace || ShouldChangeWorkplace()) SetWorkplace(FindWorkplaceFor());
        if (!home) moodBits |= MoodHomeless;
        // An adult still living with a parent looks too, but accepts only a house of its own,
        // while the homeless take a free household in any building.
        if (!home || parent) {
            int32 slot = -1;
            if (ComponentEntity* found = FindHome(slot, !home)) {
                if (parent) {
                    moodBits |= MoodMovedOut;
                    // The parent is left before the new home is set, as RemoveChild takes the home
                    // away.
                    SetParent(nullptr);
                }
                SetHome(found, slot);
                if (partner) partner->SetHome(found, slot);
            }
        }
        // A family in a shared building goes on looking for a house of its own, and the partner
        // moves with it.
        if (home && n.CountHouseholds(*home) > 1) {
            int32 slot = -1;
            if (ComponentEntity* found = FindHome(slot, false)) {
                SetHome(found, slot);
                if (partner) partner->SetHome(found, slot);
            }
        }
        // A partner is sought only after moving out from the parents, because TakePartner brings
        // the other into this citizen's household.
        if (!parent && home && !partner && age >= d.partnerAge)
            if (CitizenComponent* c = FindPartner()) TakePartner(*c);
    }
    if (sex == 0 && IsAdult()) {
        // The timer has three meanings: above zero the time left until birth, below zero the rest
        // after one, and exactly zero ready to conceive. Starving or freezing ends a pregnancy and
        // brings it back to zero.
        if ((IsStarving() || IsFreezing()) && pregnancyTimer > 0.0f) pregnancyTimer = 0.0f;
        if (pregnancyTimer > 0.0f) {
            pregnancyTimer -= seconds;
            if (pregnancyTimer <= 0.0f) {
                // The risk runs in a straight line from the unhealthy value at health 0 to the
                // healthy one at full health. With 0.10 and 0.02 at half health it is 0.10 + 0.5 *
                // (0.02 - 0.10) = 0.06.
                const float p = d.childbirthDeathUnhealthy +
                                (health / d.maxHealth) * (d.childbirthDeathHealthy - d.childbirthDeathUnhealthy);
                if (p > ActionWorld::RandFloat()) {
                    // With deaths switched off Die answers false: the mother lives on, but no
                    // child is born of this pregnancy.
                    if (Die(DeathChildbirth)) return;
                } else {
                    GiveBirth();
                    // Written as a negative number so that the branch below counts the rest
                    // upwards to zero.
                    pregnancyTimer = -(d.restAfterBirth + ActionWorld::RandFloat() * d.restAfterBirthSpread);
                }
            }
        } else if (pregnancyTimer < 0.0f) {
            pregnancyTimer += seconds;
            if (pregnancyTimer >= 0.0f) pregnancyTimer = 0.0f;
        }
        // The exact comparison with zero works because the rest and a broken-off pregnancy both
        // set the timer to zero and do not merely come near it. The household must also have room
        // for one more.
        if (partner && home && pregnancyTimer == 0.0f && age >= d.fertileFrom && age <= d.fertileUntil &&
            !n.IsHouseholdFull(*home, homeSlot))
            pregnancyTimer = d.pregnancySeconds;
    }
}

void CitizenComponent::OnRemoveFromWorld() {
    // Set first because the steps below can come back here, for example through the death of a
    // child. The second call then finds nothing to do.
    if (m_removed) return;
    m_removed = true;
    DetachTool();
    LeaveSchool(false);
    LeaveTreatmentPlace();
    LeaveServicePlace();
    // Takes the children out of the home as well, since SetHome moves them along with their
    // parent. Those handed to the partner get that home back through AddChild.
    SetHome(nullptr, -1);
    // The whole world going (the game ends, a load replaces it) is nothing that happens in the
    // town: nobody dies of it, nobody takes a job over, nothing is posted to the log.
    const ComponentEntity* self = GetOwner();
    const bool worldEnds = self && self->GetManager() && self->GetManager()->IsClearing();
    if (worldEnds) {
        // Everyone goes together and no family is handed on: the rings are dropped unwalked,
        // so a refused save's broken ones cannot hold the clearing up.
        parent = firstChild = nextSibling = prevSibling = nullptr;
    }
    if (parent) parent->RemoveChild(this);
    const bool deathsOff = (Flags() & FlagNoDeaths) != 0 || worldEnds;
    if (partner) {
        // Taking the first child moves the head on, so the loop ends when the ring is empty. The
        // child has to leave this ring before it can join the partner's.
        while (CitizenComponent* c = firstChild) {
            RemoveChild(c);
            partner->AddChild(c);
        }
    } else {
        while (CitizenComponent* c = firstChild) {
            // Without a partner the grown children go free, and minors die for want of a guardian.
            // The comparison is strict: a child of exactly the adult age still counts as a minor
            // here.
            if ((description && c->age > description->adultAge) || deathsOff) {
                // With deaths switched off a minor is orphaned instead: the loop must end.
                RemoveChild(c);
                // Leaving school makes the orphan count as an adult if old enough, so that it can
                // look for work and a home.
                c->LeaveSchool(false);
            } else {
                // Its own removal takes it out of this ring; if it could not, take it out here.
                c->Die(DeathNoGuardian);
                if (c->parent == this) RemoveChild(c);
            }
        }
    }
    if (partner) SetPartner(nullptr);
    // Kept aside because SetWorkplace clears the field, while the search for a successor still
    // needs to know the place.
    ComponentEntity* formerWorkplace = workPlace;
    if (workPlace) SetWorkplace(nullptr);
    TownRegistry* town = Registry();
    const Profession* general = Neighbours().GetGeneralProfession();
    // The general profession needs no successor, as its people are the ones the others are
    // replaced from.
    if (town && profession && profession != general && !worldEnds) {
        // Four searches stand in order of preference, and a later one is made only when those
        // before it gave nobody. The search for the nearest needs a place to measure from.
        CitizenComponent* taker = town->TakeLaborerFromProfessionHousehold(formerWorkplace, profession);
        if (!taker && formerWorkplace) taker = town->TakeNearestLaborer(formerWorkplace, profession);
        if (!taker) taker = town->TakeLaborerFromLargestHousehold(formerWorkplace, profession);
        if (!taker) taker = town->TakeAnyLaborer(formerWorkplace, profession);
        if (taker) {
            taker->PostEvent(EventJobTakenOver, KindLoss, name);
        } else {
            PostEvent(EventJobVacant, KindLoss);
            // The place takes the next laborer the town has free.
            if (auto* place = formerWorkplace ? formerWorkplace->GetComponent<WorkPlaceComponent>() : nullptr)
                if (place->profession == profession) place->AddVacancy();
        }
    }
    if (ComponentEntity* owner = GetOwner()) Neighbours().OnEntityRemoved(*owner);
    // The town strikes the citizen off its list at the end, because the changes of home and
    // partner above still report to it.
    if (town) town->RemoveCitizen(this);
}

// ---------------------------------------------------------------------------------------------
// Services to jobs, actions and the decision

void CitizenComponent::OnWorkEvent(int32 message, ComponentEntity* sender, int32 a, int32) {
    switch (message) {
    case MessageRest:
        // Resting takes the cold away only in a building that has households and is warm; a rest
        // elsewhere leaves it as it was.
        if (sender && Neighbours().CountHouseholds(*sender) > 0 && Neighbours().IsWarm(*sender)) cold = 0.0f;
        break;
    case MessageTool:
        SetIcon(IconNoTool, false);
        toolCount += a;
        toolRating = a;
        break;
    case MessageEat: EatFrom(sender); break;
    case MessageTreated:
        // The gain is not limited here. HealthTick brings health back under its maximum, and the
        // mark makes that tick count the treatment as well.
        health += 0.5f;
        careBits |= CareTreated;
        break;
    case MessageLesson: TakeLesson(); break;
    case MessageTreatment:
        // Treatment shortens the illness down to zero at most. Whether the citizen recovers is
        // still drawn by EndDisease, which may now come sooner.
        if (disease) CountDown(diseaseTimer, FromSeconds(double(TreatmentCutMonths) * MonthSeconds));
        break;
    case MessageClothing: SetClothing(1); break;
    case MessageWarmClothing: SetClothing(2); break;
    case MessageLeisure: moodBits |= MoodLeisure; break;
    default: break;
    }
}

void CitizenComponent::SetCurrentJob(int32 jobId, const Profession* jobProfession) {
    // Taking any job counts as work for the health tick. The mood mark below asks for more: a real
    // job id and the citizen's own profession.
    careBits |= CareWorked;
    currentJob = jobId;
    homeErrand = 0;
    if (jobProfession == profession && jobId >= 0) moodBits |= MoodOwnWork;
}

int32 CitizenComponent::GetCarriedAmount() const {
    const StorageComponent* s = GetOwnStorage();
    return s ? s->GetUsedSpace() : 0;
}

int32 CitizenComponent::GetFreeCarryCapacity() const {
    const StorageComponent* s = GetOwnStorage();
    return s ? s->GetCapacity() - s->GetUsedSpace() : 0;
}

void CitizenComponent::AddCarried(const ComponentDescription* itemType, int32 n) {
    if (StorageComponent* s = GetOwnStorage()) s->Add(itemType, n);
}

int32 CitizenComponent::RemoveCarried(const ComponentDescription* itemType, int32 n) {
    StorageComponent* s = GetOwnStorage();
    return s ? s->Remove(itemType, n) : 0;
}

int32 CitizenComponent::GetCarriedAvailable(const ComponentDescription* itemType) const {
    const StorageComponent* s = GetOwnStorage();
    // The available amount may come out negative, and callers that plan with it should see nothing
    // instead.
    return s ? std::max(0, s->GetAvailable(itemType)) : 0;
}

int32 CitizenComponent::DeliverCarriedGoods() {
    // A delivery whose chain ends at once sends the citizen straight back to its decision, which may
    // ask for the same delivery again: within one call that would recurse until the stack ran out.
    if (m_delivering) return 0;
    StorageComponent* own = GetOwnStorage();
    TownRegistry* town = Registry();
    if (!own || !town) return 0;
    const int32 cell = GetCell();
    std::vector<std::pair<ComponentEntity*, Math::Vector3>> chosen;
    for (const StorageEntry& entry : own->GetEntries()) {
        if (entry.count == 0) continue;
        bool placed = false;
        // A store already chosen is used again when it can hold this stack too, which saves a
        // second walk. Each stack is tested by itself, not together with those already meant for
        // that store.
        for (const auto& [storage, point] : chosen) {
            const StorageComponent* s = storage->GetComponent<StorageComponent>();
            if (s && s->CanStore(entry.itemType, entry.count)) {
                placed = true;
                break;
            }
        }
        if (placed) continue;
        Math::Vector3 point;
        if (ComponentEntity* storage = town->FindStorageFor(cell, entry.itemType, entry.count, true, point, nullptr))
            chosen.emplace_back(storage, point);
    }
    CitizenNeighbours& n = Neighbours();
    // With no store taking any of it the load goes down where he stands: kept in hand, a worker
    // would come back to deliver it at every turn and never work again.
    n.BuildDropOffActions(*this, nullptr, Math::Vector3(), cell, true);
    for (const auto& [storage, point] : chosen) n.BuildDropOffActions(*this, storage, point, cell, false);
    // The delivery is no job of its own, so the job id is dropped, yet it counts as work for the
    // health tick.
    currentJob = -1;
    careBits |= CareWorked;
    homeErrand = 0;
    if (ActionStack* stack = GetActionStack(); stack && !stack->IsEmpty()) {
        // The flag covers just this one update, in which the decision may call back here. The
        // update with no time passed lets the first action start at once.
        m_delivering = true;
        stack->Update(System::Time());
        m_delivering = false;
    }
    return 0;
}

void CitizenComponent::AttachTool(int32 n) {
    ComponentEntity* owner = GetOwner();
    // A dead owner is on its way out, and a tool hung on it now would have to be taken off again.
    if (owner && owner->IsDead()) return;
    // One object at a time is shown: the handle and the model are reused, so what was in the scene
    // has to go first.
    if (toolSceneHandle != Graphics::Scene::InvalidId) DetachTool();
    const Graphics::GraphicsMesh* mesh = nullptr;
    float scale = 1.0f;
    // A number from 0 up names a tool of the description. A negative one shows the goods carried
    // in the largest amount, and the first stack wins a tie.
    if (n >= 0) {
        mesh = description ? description->GetToolMesh(n) : nullptr;
    } else {
        const StorageComponent* s = GetOwnStorage();
        const StorageEntry* most = nullptr;
        if (s)
            for (const StorageEntry& e : s->GetEntries())
                if (!most || e.count > most->count) most = &e;
        // Nothing carried: nothing shown, whether or not something was shown before.
        if (!most || !most->itemType) {
            shownTool = -1;
            return;
        }
        if (const ModelDescription* model = most->itemType->FindDescription<ModelDescription>()) mesh = model->GetMesh(0, 0);
        if (const RawMaterialDescription* goods = GetGoods(most->itemType)) scale = goods->carriedScale;
    }
    // Noted before the checks for mesh, model and scene, so a game run without graphics saves the
    // same value as one with them.
    shownTool = n;
    ModelComponent* model = character ? character->GetModel() : nullptr;
    EntityServices* services = Presentation::Services();
    Graphics::Scene* scene = services ? services->GetGraphicsScene() : nullptr;
    if (!mesh || !model || !scene) return;
    toolModel.SetMesh(mesh);
    toolModel.SetScale(Math::Vector4(scale, scale, scale, scale));
    toolModel.AttachTo(&model->meshInstance, model->GetNodeIndex("tool"));
    // Brought up to date once before it joins the scene, so that it starts out at the hand and not
    // where it last was.
    toolModel.Update(System::Time());
    toolSceneHandle = scene->AddObject(&toolModel);
}

void CitizenComponent::DetachTool() {
    if (toolSceneHandle != Graphics::Scene::InvalidId) {
        toolModel.Detach();
        if (Graphics::Scene* scene = toolModel.GetScene()) scene->RemoveObject(toolSceneHandle);
    }
    // Reset even with nothing in the scene, since AttachTool notes the number without a scene too.
    shownTool = -1;
    toolSceneHandle = Graphics::Scene::InvalidId;
}

void CitizenComponent::PlayAnimationAtSpeed(int32 animation, float factor) {
    if (!character) return;
    character->PlayAnimation(animation);
    // The speed follows the size of the body, so a child at a smaller scale walks more slowly than
    // an adult with the same factor.
    character->speed = character->GetModelScale() * factor;
}

void CitizenComponent::EatFrom(ComponentEntity* entity) {
    if (!entity) return;
    StorageComponent* store = entity->GetComponent<StorageComponent>();
    TownRegistry* town = Registry();
    // One unit takes one point of hunger away. At a hunger of 3.4 four units are eaten and the
    // rest is set to 0; if the store runs out sooner, the remaining hunger stays.
    while (hunger > 0.0f) {
        const ComponentDescription* g = PickStoredGoodForNeed(*entity, NeedFood, ActionWorld::GetCurrent().random);
        if (!g || !store) break;
        moodBits |= MoodAte;
        // A kind is listed once however often it is eaten, as HappinessTick reads the length of
        // this list as variety.
        if (std::find(eatenKinds.begin(), eatenKinds.end(), g) == eatenKinds.end()) eatenKinds.push_back(g);
        store->Remove(g, 1);
        if (town) town->CountUsed(g, 1);
        // The first bite of a health period starts the food marks afresh, and those after it add
        // to them, so one meal of several goods can earn several qualities.
        if (!(careBits & CareAte)) {
            careBits &= ~CareFoodKinds;
            careBits |= CareAte;
        }
        const uint32 flags = GetGoodsFlags(g);
        if (flags & GoodsQualityA) careBits |= CareFoodA;
        if (flags & GoodsQualityB) careBits |= CareFoodB;
        if (flags & GoodsQualityC) careBits |= CareFoodC;
        if (flags & GoodsQualityD) careBits |= CareFoodD;
        hunger -= 1.0f;
        if (hunger <= 0.0f) {
            hunger = 0.0f;
            break;
        }
    }
}

void CitizenComponent::TakeLesson() {
    ++lessons;
    if (!description) return;
    // Schooling ends with enough lessons or after the longest time allowed, whichever comes first.
    // In the second case the lessons are filled up, so the citizen counts as educated either way.
    if (lessons >= description->requiredLessons ||
        schoolTime > FromSeconds(double(description->longestSchooling) * YearSeconds)) {
        moodBits |= MoodGraduated;
        lessons = description->requiredLessons;
        // School is left before the event is posted, because PostEvent would otherwise still use
        // the student title.
        LeaveSchool(false);
        PostEvent(EventCameOfAge, KindNotice);
    }
}

void CitizenComponent::SetClothing(int32 level) {
    // The kind goes back to 0 in SlowUpdate when the clothes wear out, while the record keeps the
    // last level received. New clothes restart the full wearing time and do not add to what was
    // left.
    clothingRecord = level;
    clothingKind = level;
    clothingTimer = FromSeconds(double(description ? description->clothingWearMonths : 0.0f) * MonthSeconds);
    moodBits |= MoodClothed;
}
