#pragma once
// The one place where fields, orchards and pastures reach the plants, fruit and animals they
// keep (NaturalResourceComponent, GrowthComponent, FruitComponent, AnimalComponent). The farm
// classes hold plain references to those components and ask everything else through here.
#include "math/Vector3.h"
#include "system/Types.h"

namespace IO { class Serializer; }
class AnimalComponent;
class ComponentDescription;
class ComponentEntity;
class FruitComponent;
class NaturalResourceComponent;

namespace FarmNature {

// ---- Plants
NaturalResourceComponent* ResourceOf(ComponentEntity* entity);
float GetGrowth(const NaturalResourceComponent& resource);
void SetHasProduct(NaturalResourceComponent& resource, bool on);
bool IsTargeted(const NaturalResourceComponent& resource);
// The product named by a plant template's natural-resource description; null when none.
const ComponentDescription* GetProduct(const ComponentDescription* plant);
// Runs the plant's growth for this share of its growth time (the weather still applies).
void Tend(ComponentEntity& plant, float share);
// Saved references: anything but the expected class loads as null.
void SerializeResource(IO::Serializer& s, NaturalResourceComponent*& resource, const char* label);

// ---- Fruit
FruitComponent* FruitOf(ComponentEntity* entity);
float GetRipeness(const FruitComponent& fruit);
void MarkPicked(FruitComponent& fruit);
void AdvanceFruit(FruitComponent& fruit, float share);
const ComponentDescription* GetFruitItem(const FruitComponent& fruit);
void SerializeFruit(IO::Serializer& s, FruitComponent*& fruit, const char* label);

// ---- Animals
AnimalComponent* AnimalOf(ComponentEntity* entity);
float GetAge(const AnimalComponent& animal);
void SetAge(AnimalComponent& animal, float years);
float GetMaturityAge(const AnimalComponent& animal);
bool IsAnimalTargeted(const AnimalComponent& animal);
void SetAnimalTargeted(AnimalComponent& animal, bool on);
bool IsFemale(const AnimalComponent& animal);
bool IsBirthDue(const AnimalComponent& animal);
void ClearBirthDue(AnimalComponent& animal);
void AllowBreeding(AnimalComponent& animal);
bool IsPlaced(const AnimalComponent& animal);
// Places a new animal; its model's scale follows its age.
void PlaceAnimal(AnimalComponent& animal, const Math::Vector3& position, float yaw, bool female);
void UpdateModelScale(AnimalComponent& animal);
// The animal keeps to the cells around where it stands.
void SetHomeWhereItStands(AnimalComponent& animal);
// The animal keeps to this rectangle of cells (its placed mark cleared).
void SetWanderWindow(AnimalComponent& animal, int32 x, int32 y, int32 width, int32 height);
// Cells of pasture each animal of the kind needs; 0 when the template is no animal.
int32 GetPastureArea(const ComponentDescription* animalKind);

}  // namespace FarmNature
