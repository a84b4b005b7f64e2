#pragma once
// Chains for fields, orchards, forests, pastures, hunting and fishing. The shared frame is in
// ChainBuilders.h. The hunt's first group holds two actions that run together (the walk or the
// wait, and the watch for prey); butchering can be pushed above a running hunt, keeping its end.
#include <vector>

#include "math/Vector3.h"
#include "object/Type.h"
#include "system/Types.h"

class CitizenComponent;
class ComponentDescription;
class ComponentEntity;

// Tend a tile or a tree, facing it, then tell its owner.
struct TendChain {
    int32 jobId = -1;
    ComponentEntity* target = nullptr;
    Math::Vector3 point;
    Math::Vector3 facingPoint;
    Object::Type messageType;
    int32 messageNumber = 0;
    int32 messageArgument = 0;
};

struct OrchardHarvestChain {
    int32 jobId = -1;
    ComponentEntity* orchard = nullptr;
    Math::Vector3 point;
    const ComponentDescription* fruit = nullptr;
    bool createsFruit = false;
    float fruitMultiplier = 1.0f;
    int32 outputCell = -1;
    int32 taskArgument = 0;
};

struct HuntChain {
    int32 jobId = -1;
    ComponentEntity* huntingSpot = nullptr;   // the entity of the HuntComponent
    Math::Vector3 point;
    float waitSeconds = 0.0f;
    bool walk = false;   // walk to the point watching for prey, else wait in place
};

struct ButcherChain {
    int32 jobId = -1;
    Math::Vector3 point;
    int32 outputCell = -1;
    ComponentEntity* animal = nullptr;
    bool newChain = true;   // false: the steps go above the running chain (a hunt)
};

struct PlantCropChain {
    int32 jobId = -1;
    const ComponentDescription* crop = nullptr;
    Math::Vector3 point;
    std::vector<int32> tileCells;
    std::vector<int32> tileMessages;   // one per tile, sent to the field after its crop
    int32 taskArgument = 0;
    ComponentEntity* field = nullptr;
    Object::Type messageType;
};

struct PlantTreeChain {
    int32 jobId = -1;
    const ComponentDescription* plant = nullptr;
    Math::Vector3 point;
    int32 cell = -1;
    int32 taskArgument = 0;
    ComponentEntity* owner = nullptr;
    Object::Type messageType;
    int32 messageArgument = 0;
};

struct FishingChain {
    int32 jobId = -1;
    ComponentEntity* site = nullptr;
    Math::Vector3 point;
    float heading = -1000.0f;
    const ComponentDescription* fish = nullptr;
    float fishMultiplier = 1.0f;
    int32 outputCell = -1;
    int32 taskArgument = 0;
};

struct HarvestCropChain {
    int32 jobId = -1;
    std::vector<ComponentEntity*> resources;   // the first gives the heading and the timings
    Math::Vector3 point;
    int32 taskArgument = 0;
};

void BuildTendActions(CitizenComponent& citizen, const TendChain& chain);
void BuildHarvestOrchardActions(CitizenComponent& citizen, const OrchardHarvestChain& chain);
void BuildHuntActions(CitizenComponent& citizen, const HuntChain& chain);
void BuildButcherAnimalActions(CitizenComponent& citizen, const ButcherChain& chain);
void BuildPlantCropActions(CitizenComponent& citizen, const PlantCropChain& chain);
void BuildPlantTreeActions(CitizenComponent& citizen, const PlantTreeChain& chain);
void BuildFishingActions(CitizenComponent& citizen, const FishingChain& chain);
void BuildHarvestCropActions(CitizenComponent& citizen, const HarvestCropChain& chain);
