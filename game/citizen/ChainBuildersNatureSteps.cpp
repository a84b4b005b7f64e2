// The one place the chain builders make nature actions.
#include <memory>

#include "game/citizen/ChainBuilders.h"
#include "game/citizen/actions/NatureActions.h"

namespace Chains {

std::unique_ptr<Action> AnimateResource(ComponentEntity* resource, int32 animation, bool wait) {
    return std::make_unique<AnimateNaturalResource>(resource, animation, wait);
}

std::unique_ptr<Action> RemoveResource(ComponentEntity* resource, CitizenComponent& worker, bool autoPickup) {
    return std::make_unique<RemoveNaturalResource>(resource, &worker, autoPickup);
}

// The site is handed on even when it is null: for a crop without a field, BuildPlantCropActions
// leaves out only the messages and still plants each cell.
std::unique_ptr<Action> PlantResource(const ComponentDescription* templ, ComponentEntity* site, int32 cell) {
    return std::make_unique<CreateNaturalResource>(templ, site, cell);
}

std::unique_ptr<Action> RemoveAnimalStep(ComponentEntity* animal) { return std::make_unique<RemoveAnimal>(animal); }

// Only creates the watch for prey; BuildHuntActions links it to the walk or wait so that both run
// as one group.
std::unique_ptr<Action> HuntStep(CitizenComponent& hunter, ComponentEntity* huntingSpot) {
    return std::make_unique<HuntAnimal>(&hunter, huntingSpot);
}

}  // namespace Chains
