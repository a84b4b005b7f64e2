/*
 * Gives the action code its default answers about citizens, goods, nature, animals and jobs, along
 * with its random draws. Callers go through ActionWorld::Neighbours, which prefers an installed
 * ActionNeighbours, so a derived class can replace these bodies one at a time. Where a default has
 * nothing to reach it returns a neutral value such as null, 0, false or -1, and the actions are
 * written to carry on with that.
 */
#include "game/citizen/actions/ActionWorld.h"

#include "game/citizen/CitizenComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/ModelComponent.h"
#include "system/Random.h"

// The defaults below reach only what exists today; each body that does nothing names the
// component it waits for. The citizen's own calls go straight to its CitizenComponent.

int32 ActionNeighbours::GetToolCount(const CitizenComponent& citizen) { return citizen.toolCount; }
void ActionNeighbours::SetToolCount(CitizenComponent& citizen, int32 count) { citizen.toolCount = count; }
float ActionNeighbours::GetNoToolSlowdown(const CitizenComponent& citizen) {
    // A citizen without a description gets the fixed slowdown of 5.
    const CitizenDescription* d = citizen.GetCitizenDescription();
    return d ? d->noToolSlowdown : 5.0f;
}
bool ActionNeighbours::RollWorkAccident(CitizenComponent& citizen) { return citizen.RollWorkAccident(); }
void ActionNeighbours::AttachTool(CitizenComponent& citizen, int32 tool) { citizen.AttachTool(tool); }
void ActionNeighbours::DetachTool(CitizenComponent& citizen) { citizen.DetachTool(); }
int32 ActionNeighbours::GetCurrentJob(const CitizenComponent& citizen) { return citizen.GetCurrentJob(); }
void ActionNeighbours::SetCurrentJob(CitizenComponent& citizen, int32 jobId) { citizen.currentJob = jobId; }

bool ActionNeighbours::IsSkilled(const CitizenComponent& citizen) {
    const CitizenDescription* d = citizen.GetCitizenDescription();
    // The limit itself counts: with 3 required lessons, 2 is unskilled and 3 is skilled. Without a
    // description the citizen is unskilled.
    return d && citizen.lessons >= d->requiredLessons;
}

// Jobs: Work::OnTaskDone / OnTaskAbandoned and WorkManager::RemoveWork.
int32 ActionNeighbours::OnTaskDone(int32, CitizenComponent*, ComponentEntity*, int32) { return -1; }
void ActionNeighbours::OnTaskAbandoned(int32, CitizenComponent*, ComponentEntity*, int32) {}
void ActionNeighbours::RemoveWork(int32) {}

// Piles: RawMaterialComponent (amount, placement), TrackerComponent, AutoPickupComponent.
ComponentEntity* ActionNeighbours::CreatePile(const ComponentDescription*, int32, int32, float) { return nullptr; }
int32 ActionNeighbours::GetPileAmount(const ComponentEntity&) { return 0; }
// A pile's type is the template its entity was made from.
const ComponentDescription* ActionNeighbours::GetPileType(const ComponentEntity& pile) { return pile.GetTemplate(); }
// One unit per step, whatever the goods or the skill; CreateRawMaterial then applies its
// multiplier to it.
int32 ActionNeighbours::GetYield(const ComponentDescription*, bool) { return 1; }
void ActionNeighbours::TrackProduced(ComponentEntity&, const ComponentDescription*, int32) {}
void ActionNeighbours::OfferPileToWorkplace(ComponentEntity&, ComponentEntity&) {}
void ActionNeighbours::CountConsumed(const ComponentDescription*, int32) {}   // TownRegistry category counters
void ActionNeighbours::CountProduced(const ComponentDescription*, int32) {}

// Natural resources: NaturalResourceComponent, GrowthComponent.
bool ActionNeighbours::GetResourceInfo(const ComponentEntity&, NaturalResourceInfo&) { return false; }
void ActionNeighbours::SetResourceClaim(ComponentEntity&, bool) {}
void ActionNeighbours::StartFalling(ComponentEntity&, int32) {}
// Takes the resource out of the world but drops no product, and ignores the worker and the pickup
// flag. Without an entity manager the resource stays.
void ActionNeighbours::HarvestResource(ComponentEntity& resource, CitizenComponent*, bool) {
    if (EntityManager* entities = ActionWorld::GetCurrent().entities) entities->Remove(&resource);
}
ComponentEntity* ActionNeighbours::PlantResource(const ComponentDescription*, int32) { return nullptr; }

// Animals: AnimalComponent, WildAnimalComponent, HerdComponent, HuntComponent, AnimalDescription.
bool ActionNeighbours::IsAnimalTargeted(const ComponentEntity&) { return false; }
void ActionNeighbours::SetAnimalTargeted(ComponentEntity&, bool) {}
bool ActionNeighbours::IsHuntReady(const ComponentEntity&) { return false; }
void ActionNeighbours::ResetHunt(ComponentEntity&) {}
void ActionNeighbours::MoveHerdAway(ComponentEntity&) {}
// A count of 0 means a loop over the products never asks for one by index.
int32 ActionNeighbours::GetButcherProductCount(const ComponentEntity&) { return 0; }
const ComponentDescription* ActionNeighbours::GetButcherProduct(const ComponentEntity&, int32) { return nullptr; }
// Differs from 0, which would accept any character as prey.
int32 ActionNeighbours::GetWildAnimalType() { return -1; }

ActionNeighbours& ActionWorld::Neighbours() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good when no neighbours are installed.
    static ActionNeighbours defaults;
    ActionNeighbours* installed = GetCurrent().neighbours;
    return installed ? *installed : defaults;
}

// The draws below share one rule: without a generator they return 0, so callers still get a usable
// number and a repeatable result.
int32 ActionWorld::Rand(int32 n) { return GetCurrent().random ? GetCurrent().random->Rand(n) : 0; }
float ActionWorld::RandFloat() { return GetCurrent().random ? GetCurrent().random->RandFloat() : 0.0f; }
float ActionWorld::RandFloatTol() { return GetCurrent().random ? GetCurrent().random->RandFloatTol() : 0.0f; }
int32 ActionWorld::RandTol(int32 n) { return GetCurrent().random ? GetCurrent().random->RandTol(n) : 0; }
