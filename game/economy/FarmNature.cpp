/*
 * Gives farm code a narrow set of calls onto plants, fruit and animals, and keeps no state of its
 * own. Callers first turn an entity into its resource, fruit or animal with one of the lookups,
 * check for null, and then pass the component by reference to the other calls. Most of these
 * forward directly; a few add a guard, a unit conversion or a default for a lacking description.
 */
#include "game/economy/FarmNature.h"

#include "game/economy/AnimalComponent.h"
#include "game/economy/AnimalDescription.h"
#include "game/economy/FarmLimits.h"
#include "game/economy/FruitComponent.h"
#include "game/economy/GrowthComponent.h"
#include "game/economy/GrowthDescription.h"
#include "game/economy/NaturalResourceComponent.h"
#include "game/economy/NaturalResourceDescription.h"
#include "game/entity/ComponentEntity.h"
#include "io/Serializer.h"
#include "object/Internal.h"

namespace FarmNature {

// Null covers three cases at once: no entity, a dead entity and one without the component. A dead
// plant therefore looks the same as a missing one to the caller.
NaturalResourceComponent* ResourceOf(ComponentEntity* entity) {
    return entity && !entity->IsDead() ? entity->GetComponent<NaturalResourceComponent>() : nullptr;
}

float GetGrowth(const NaturalResourceComponent& resource) { return resource.GetGrowth(); }

void SetHasProduct(NaturalResourceComponent& resource, bool on) { resource.SetHasProduct(on); }

bool IsTargeted(const NaturalResourceComponent& resource) { return resource.IsTargeted(); }

// Works on the plant's description, so the product is known before anything has been planted. Null
// when there is no plant or it is not a natural resource.
const ComponentDescription* GetProduct(const ComponentDescription* plant) {
    const auto* d = plant ? plant->FindDescription<NaturalResourceDescription>() : nullptr;
    return d ? d->product.Get() : nullptr;
}

// Tending runs the plant's ordinary growth step for extra time, so it follows the same path as
// natural growth. Nothing happens without a growth description or with a share of zero or less.
void Tend(ComponentEntity& plant, float share) {
    auto* growth = plant.GetComponent<GrowthComponent>();
    const GrowthDescription* d = growth ? growth->GetGrowthDescription() : nullptr;
    if (!d || share <= 0.0f) return;
    // The share is of the whole growth time: a plant of 6 months tended for 0.1 gains 6 * 300 *
    // 0.1 = 180 seconds.
    growth->SlowUpdate(System::Time::FromSeconds(double(d->growthMonths) * FarmLimits::MonthSeconds * share));
}

void SerializeResource(IO::Serializer& s, NaturalResourceComponent*& resource, const char* label) {
    Object::InternalBasePtr::SerializeAs(s, resource, label);
}

FruitComponent* FruitOf(ComponentEntity* entity) {
    return entity && !entity->IsDead() ? entity->GetComponent<FruitComponent>() : nullptr;
}

float GetRipeness(const FruitComponent& fruit) { return fruit.GetRipeness(); }

void MarkPicked(FruitComponent& fruit) { fruit.Pick(); }

// The share is handed on as it is, not turned into seconds as in Tend. Zero and negative shares
// are ignored, so this call cannot set fruit back.
void AdvanceFruit(FruitComponent& fruit, float share) {
    if (share > 0.0f) fruit.AdvanceBy(share);
}

const ComponentDescription* GetFruitItem(const FruitComponent& fruit) { return fruit.GetFruit(); }

void SerializeFruit(IO::Serializer& s, FruitComponent*& fruit, const char* label) {
    Object::InternalBasePtr::SerializeAs(s, fruit, label);
}

AnimalComponent* AnimalOf(ComponentEntity* entity) {
    return entity && !entity->IsDead() ? entity->GetComponent<AnimalComponent>() : nullptr;
}

float GetAge(const AnimalComponent& animal) { return animal.GetAge(); }

void SetAge(AnimalComponent& animal, float years) { animal.SetAge(years); }

float GetMaturityAge(const AnimalComponent& animal) {
    const AnimalDescription* d = animal.GetAnimal();
    // An animal without a description counts as mature at age 1.
    return d ? d->maturityAge : 1.0f;
}

bool IsAnimalTargeted(const AnimalComponent& animal) { return animal.IsTargeted(); }

void SetAnimalTargeted(AnimalComponent& animal, bool on) {
    if (on) animal.MarkTargeted();
    else animal.ClearTargeted();
}

bool IsFemale(const AnimalComponent& animal) { return animal.IsFemale(); }

bool IsBirthDue(const AnimalComponent& animal) { return animal.IsBirthDue(); }

void ClearBirthDue(AnimalComponent& animal) { animal.ClearBirthDue(); }

// Breeding can only be switched on through here; there is no matching call to switch it off.
void AllowBreeding(AnimalComponent& animal) { animal.SetMayBreed(true); }

bool IsPlaced(const AnimalComponent& animal) { return animal.IsPlaced(); }

void PlaceAnimal(AnimalComponent& animal, const Math::Vector3& position, float yaw, bool female) {
    animal.PlaceAt(position, yaw, female);
}

void UpdateModelScale(AnimalComponent& animal) { animal.UpdateModelScale(); }

void SetHomeWhereItStands(AnimalComponent& animal) { animal.SetHome(); }

void SetWanderWindow(AnimalComponent& animal, int32 x, int32 y, int32 width, int32 height) {
    animal.SetFlags(0, WildlifeLimits::AnimalPlaced);
    // The window stores 16-bit values, so position and size must lie within -32768 to 32767 or
    // they would be changed by the narrowing.
    AnimalWindow window;
    window.x = static_cast<int16>(x);
    window.y = static_cast<int16>(y);
    window.width = static_cast<int16>(width);
    window.height = static_cast<int16>(height);
    animal.SetWindow(window);
}

// Zero means the kind is null or has no animal description, so check for it before dividing by the
// result.
int32 GetPastureArea(const ComponentDescription* animalKind) {
    const auto* d = animalKind ? animalKind->FindDescription<AnimalDescription>() : nullptr;
    return d ? d->pastureArea : 0;
}

}  // namespace FarmNature
