#pragma once
// Chains for hauling, construction, roads, lifting piles, felling and gathering, production, work
// at a spot, waiting and fighting fires: what jobs push when they take a citizen. The shared frame
// is in ChainBuilders.h; a job id of NoJobId (the citizen's own errands) reports to no job.
#include "game/work/WorkServices.h"
#include "math/Vector3.h"
#include "object/Type.h"
#include "system/Types.h"

class CitizenComponent;
class ComponentDescription;
class ComponentEntity;
class PickupStoredRawMaterial;

// The jobs' orders are the chains' own inputs: one description of each trip.
using HaulChain = HaulOrder;
using RoadChain = RoadOrder;
using ConstructionChain = ConstructionOrder;
using RemovalChain = RemovalOrder;

// Lift a pile from the ground.
struct PickupItemChain {
    int32 jobId = -1;
    ComponentEntity* item = nullptr;
    Math::Vector3 point;
    int32 cell = -1;
    bool clearFirst = true;   // false: the steps go above the running chain
};

// One production step at a workshop.
struct ProduceChain {
    int32 jobId = -1;
    ComponentEntity* workshop = nullptr;
    Math::Vector3 workPoint;
    float heading = -1000.0f;
    const ComponentDescription* workshopTemplate = nullptr;
    int32 recipe = -1;   // the recipe whose inputs the step uses up; -1: the workshop's initial one
    const ComponentDescription* output = nullptr;
    bool createsOutput = false;
    Object::Type messageType;   // none: no message
    int32 messageNumber = 0;
    int32 outputCell = -1;
    float workSeconds = 1.0f;
    int32 taskArgument = 0;
};

// Work at a spot for a while, then report the task (or message the citizen itself).
struct LocationWorkChain {
    int32 jobId = -1;
    Math::Vector3 point;
    int32 messageNumber = 0;
    float workSeconds = 1.0f;
    bool messageCitizen = false;
};

// Fetch water at a shore or well and throw it on a burning building.
struct FireChain {
    int32 jobId = -1;
    Math::Vector3 standingPoint;
    Math::Vector3 facingPoint;
    Math::Vector3 firePoint;
    ComponentEntity* building = nullptr;
};

// Returns the pickup it made, so the caller can add more materials to the same trip.
PickupStoredRawMaterial* BuildHaulActions(CitizenComponent& citizen, const HaulChain& chain);
void BuildRoadSegmentActions(CitizenComponent& citizen, const RoadChain& chain);
void BuildConstructionActions(CitizenComponent& citizen, const ConstructionChain& chain);
void BuildPickupItemActions(CitizenComponent& citizen, const PickupItemChain& chain);
int32 BuildRemoveNaturalResourceActions(CitizenComponent& citizen, const RemovalChain& chain);
void BuildProduceActions(CitizenComponent& citizen, const ProduceChain& chain);
void BuildWorkAtLocationActions(CitizenComponent& citizen, const LocationWorkChain& chain);
void BuildWaitActions(CitizenComponent& citizen, int32 jobId, int32 taskArgument);
void BuildFightFireActions(CitizenComponent& citizen, const FireChain& chain);
