/*
 * Answers the disasters' questions about plants, animals and farm sites, and carries out their
 * blows on plants, by looking up the matching component on the entity at each call. Nothing is
 * stored between calls. An entity without the component is a normal case: questions give false, 0
 * or null, and the blows do nothing.
 */
#include "game/disaster/HostCalls.h"

#include "game/economy/AnimalComponent.h"
#include "game/economy/CropFieldComponent.h"
#include "game/economy/GrowthComponent.h"
#include "game/economy/LivestockComponent.h"
#include "game/economy/NaturalResourceComponent.h"
#include "game/economy/OrchardComponent.h"
#include "game/economy/PastureComponent.h"
#include "game/entity/ComponentEntity.h"

namespace {

// The animation a sick crop falls with.
constexpr int32 SickFallAnimation = 2;

NaturalResourceComponent* Resource(const ComponentEntity& e) { return e.GetComponent<NaturalResourceComponent>(); }
PastureComponent* Pasture(const ComponentEntity& e) { return e.GetComponent<PastureComponent>(); }

}  // namespace

bool HostCalls::IsNaturalResource(const ComponentEntity& entity) { return Resource(entity) != nullptr; }

bool HostCalls::IsGrowing(const ComponentEntity& entity) { return entity.GetComponent<GrowthComponent>() != nullptr; }

bool HostCalls::IsResourceClaimed(const ComponentEntity& entity) {
    const NaturalResourceComponent* resource = Resource(entity);
    return resource && resource->IsTargeted();
}

// Unlike FellPlant, this also takes away the product and starts the fall animation, so the crop is
// seen to drop and leaves nothing to gather.
void HostCalls::KillCrop(ComponentEntity& entity) {
    NaturalResourceComponent* resource = Resource(entity);
    if (!resource) return;
    resource->SetGrowth(0.0f);
    resource->SetHasProduct(false);
    resource->SetDepleted();
    resource->StartFalling(SickFallAnimation);
}

void HostCalls::FellPlant(ComponentEntity& entity) {
    NaturalResourceComponent* resource = Resource(entity);
    if (!resource) return;
    resource->SetGrowth(0.0f);
    resource->MarkDepleted();
}

bool HostCalls::IsAnimal(const ComponentEntity& entity) { return entity.GetComponent<AnimalComponent>() != nullptr; }

bool HostCalls::IsAnimalTargeted(const ComponentEntity& entity) {
    const AnimalComponent* animal = entity.GetComponent<AnimalComponent>();
    return animal && animal->IsTargeted();
}

bool HostCalls::IsPasture(const ComponentEntity& site) { return Pasture(site) != nullptr; }

int32 HostCalls::CountPastureAnimals(const ComponentEntity& site) {
    const PastureComponent* pasture = Pasture(site);
    return pasture ? pasture->GetAnimalCount() : 0;
}

ComponentEntity* HostCalls::GetPastureAnimal(const ComponentEntity& site, int32 index) {
    const PastureComponent* pasture = Pasture(site);
    // With 3 animals the valid indexes are 0 to 2, and 3 gives null. A slot in range can still
    // give null, so a caller looping up to CountPastureAnimals must test each result.
    if (!pasture || index < 0 || index >= pasture->GetAnimalCount()) return nullptr;
    const LivestockComponent* animal = pasture->GetLivestock()[static_cast<size_t>(index)];
    return animal ? animal->GetOwner() : nullptr;
}

const ComponentDescription* HostCalls::GetPastureKind(const ComponentEntity& site) {
    const PastureComponent* pasture = Pasture(site);
    return pasture ? pasture->GetAnimalKind() : nullptr;
}

const ComponentDescription* HostCalls::GetPlantedKind(const ComponentEntity& site) {
    // A crop field decides the answer even when its crop is null; the orchard is not asked then.
    if (const auto* field = site.GetComponent<CropFieldComponent>()) return field->GetCrop();
    if (const auto* orchard = site.GetComponent<OrchardComponent>()) return orchard->GetTreeKind();
    return nullptr;
}
