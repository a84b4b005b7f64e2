// The one place the chain builders make nature actions.
#include "game/citizen/ChainBuilders.h"

namespace Chains {

std::unique_ptr<Action> AnimateResource(ComponentEntity*, int32, bool) { return nullptr; }
std::unique_ptr<Action> RemoveResource(ComponentEntity*, CitizenComponent&, bool) { return nullptr; }
std::unique_ptr<Action> PlantResource(const ComponentDescription*, ComponentEntity*, int32) { return nullptr; }
std::unique_ptr<Action> RemoveAnimalStep(ComponentEntity*) { return nullptr; }
std::unique_ptr<Action> HuntStep(CitizenComponent&, ComponentEntity*) { return nullptr; }

}  // namespace Chains
