#pragma once
// What jobs and work places ask of the rest of the running game. The jobs reach citizens (their
// cells, carrying room, current job, action chains), goods on the ground (piles and natural
// resources) and the session (temperature, flags, entities) only through these interfaces, so
// that they can be tested with doubles and so that each call into another subsystem sits in one
// place (WorkCalls.cpp holds the game's own implementations).
//
// The running game fills one WorkServices and installs it with WorkServices::SetCurrent before
// entities join the world. Every member may be null: jobs then answer "not now" and components
// skip what needs the missing service. Main thread only.
#include <vector>

#include "math/Vector3.h"
#include "system/Types.h"

namespace System { class Random; }
class CitizenComponent;
class Component;
class ComponentDescription;
class ComponentEntity;
class EntityManager;
class Map;
class Profession;
class TownRegistry;
class WorkManager;
struct ButcherChain;
struct FishingChain;
struct HuntChain;
struct HarvestCropChain;
struct OrchardHarvestChain;
struct PlantCropChain;
struct PlantTreeChain;
struct TendChain;
struct LocationWorkChain;
struct ProduceChain;

// The walk-range limits of a citizen's description.
struct WalkRange {
    int32 minimum = 0;
    int32 maximum = 0;
    float periodMonths = 1.0f;
    int32 coldLimit = 0;
    float coldTemperature = -1000.0f;   // degrees Fahrenheit
};

// Carry goods from a source (a storage or a site) to a destination.
struct HaulOrder {
    int32 jobId = -1;
    ComponentEntity* destination = nullptr;
    Math::Vector3 destinationPoint;
    ComponentEntity* source = nullptr;
    Math::Vector3 sourcePoint;
    const ComponentDescription* item = nullptr;
    int32 amount = 0;   // 0 or less: what the carrier has room for
    int32 taskArgument = 0;
    bool partialPickup = false;
    bool completeAtPickup = false;
    bool restMessage = false;   // rest or warm at the destination (a residence) afterwards
    bool toolMode = false;      // a tool carried both ways and worn at both ends
};

// Work at a construction point of a site (build or take down).
struct ConstructionOrder {
    int32 jobId = -1;
    ComponentEntity* site = nullptr;
    Math::Vector3 workPoint;
    int32 taskArgument = 0;
    bool demolish = false;
};

// Pick a pile up into the citizen's hands. amount is what to take: the whole pile, or less when
// the pile is larger than the carrier's room (the rest stays on the ground).
struct PickupOrder {
    int32 jobId = -1;
    ComponentEntity* pile = nullptr;
    Math::Vector3 point;
    int32 cell = -1;
    int32 amount = 0;
    int32 taskArgument = 0;
    bool clearFirst = true;
};

// Remove a natural resource (fell a tree, break a rock, pick a herb).
struct RemovalOrder {
    int32 jobId = -1;
    ComponentEntity* resource = nullptr;
    Math::Vector3 point;
    bool autoPickup = false;   // the pile left behind goes to the workplace's own pickup
};

// Build (or clear) one road cell, fetching its material first when asked.
struct RoadOrder {
    int32 jobId = -1;
    Math::Vector3 cellPoint;
    int32 cell = -1;
    int32 newCellType = 2;
    int32 groundValue = 0;
    int32 taskArgument = 0;
    const ComponentDescription* material = nullptr;
    bool fetch = false;
    Math::Vector3 storagePoint;
    ComponentEntity* storage = nullptr;
};

// One kind of goods in a mixed load.
struct LoadItem {
    const ComponentDescription* item = nullptr;
    int32 amount = 0;
};

// Citizens as jobs see them.
class WorkCitizens {
public:
    virtual ~WorkCitizens() = default;
    // The map cell under the citizen's character (clamped to the map).
    virtual int32 GetCell(const CitizenComponent& citizen) = 0;
    virtual WalkRange GetWalkRange(const CitizenComponent& citizen) = 0;
    virtual bool IsInDanger(const CitizenComponent& citizen) = 0;
    // Records the job as the citizen's current job (and the care bits that go with it).
    virtual void SetCurrentJob(CitizenComponent& citizen, int32 jobId, const Profession* profession) = 0;
    // Free carrying room in space units, and the available units of goods the citizen carries.
    virtual int32 GetFreeCarryCapacity(const CitizenComponent& citizen) = 0;
    virtual int32 GetCarried(const CitizenComponent& citizen, const ComponentDescription* item) = 0;
    virtual bool IsCarrying(const CitizenComponent& citizen) = 0;
    // Sends the citizen to store what he carries.
    virtual void DeliverCarriedGoods(CitizenComponent& citizen) = 0;
    // Another work place for the citizen (by job priority when his profession roams); null
    // when none has room.
    virtual ComponentEntity* FindWorkplace(CitizenComponent& citizen, bool byPriority) = 0;
    // Clears the citizen's actions; cancelled task ends report abandoned tasks to their jobs.
    virtual void ClearActions(CitizenComponent& citizen) = 0;
    // The first task end (from the bottom of the stack) that reports to the job; its argument.
    virtual bool FindTask(const CitizenComponent& citizen, int32 jobId, int32* taskArgument) = 0;
    // The action chains.
    virtual void Haul(CitizenComponent& citizen, const HaulOrder& order) = 0;
    virtual void Construct(CitizenComponent& citizen, const ConstructionOrder& order) = 0;
    virtual void PickupItem(CitizenComponent& citizen, const PickupOrder& order) = 0;
    virtual void RemoveNaturalResource(CitizenComponent& citizen, const RemovalOrder& order) = 0;
    virtual void BuildRoadSegment(CitizenComponent& citizen, const RoadOrder& order) = 0;
    // Field, orchard and pasture chains (ChainBuildersNature.h); doubles that do not test them
    // may leave them doing nothing.
    virtual void PlantCrops(CitizenComponent& /*citizen*/, const PlantCropChain& /*chain*/) {}
    virtual void HarvestCrops(CitizenComponent& /*citizen*/, const HarvestCropChain& /*chain*/) {}
    virtual void Tend(CitizenComponent& /*citizen*/, const TendChain& /*chain*/) {}
    virtual void PlantTree(CitizenComponent& /*citizen*/, const PlantTreeChain& /*chain*/) {}
    virtual void PickFruit(CitizenComponent& /*citizen*/, const OrchardHarvestChain& /*chain*/) {}
    virtual void Butcher(CitizenComponent& /*citizen*/, const ButcherChain& /*chain*/) {}
    // Hunting, fishing and waiting for something to do near the work place.
    virtual void Hunt(CitizenComponent& /*citizen*/, const HuntChain& /*chain*/) {}
    virtual void Fish(CitizenComponent& /*citizen*/, const FishingChain& /*chain*/) {}
    virtual void Wait(CitizenComponent& /*citizen*/, int32 /*jobId*/, int32 /*taskArgument*/) {}
    // A haul whose pickup takes every kind of the load (reserved at the source as it is made).
    virtual void HaulLoad(CitizenComponent& /*citizen*/, const HaulOrder& /*order*/,
                          const std::vector<LoadItem>& /*load*/) {}
    // One production step at a workshop's work place.
    virtual void Produce(CitizenComponent& /*citizen*/, const ProduceChain& /*chain*/) {}
    // Work a moment at a spot, then report the task.
    virtual void WorkAtLocation(CitizenComponent& /*citizen*/, const LocationWorkChain& /*chain*/) {}
};

// A pile of goods lying on the ground.
struct PileInfo {
    Component* component = nullptr;
    const ComponentDescription* item = nullptr;
    int32 quantity = 0;
};

// Goods and nature on the ground, as jobs and sites see them.
class WorkGoods {
public:
    virtual ~WorkGoods() = default;
    // False when the entity is no pile.
    virtual bool GetPile(const ComponentEntity* entity, PileInfo& pile) = 0;
    // Makes a pile of the goods on the cell; null when it could not be made.
    virtual ComponentEntity* CreatePile(const ComponentDescription* item, int32 quantity, int32 cell, float yaw) = 0;
    virtual bool IsNaturalResource(const ComponentEntity* entity) = 0;
    // A worker's chain has claimed the resource.
    virtual bool IsClaimed(const ComponentEntity* entity) = 0;
    // The category flags of what the resource yields; 0 when it yields nothing.
    virtual int32 GetProductFlags(const ComponentEntity* entity) = 0;
};

// The running game around the jobs.
class WorkSession {
public:
    virtual ~WorkSession() = default;
    virtual float GetTemperature() = 0;
    // The game's flags word (bit 0x1: construction and clearing cost nothing).
    virtual uint32 GetFlags() = 0;
    // The player's tool and windows let go of an entity that goes away.
    virtual void OnEntityRemoved(ComponentEntity* entity) = 0;
};

struct WorkServices {
    WorkManager* work = nullptr;
    Map* map = nullptr;
    TownRegistry* registry = nullptr;
    EntityManager* entities = nullptr;
    System::Random* random = nullptr;
    const Profession* general = nullptr;        // laborers
    const Profession* construction = nullptr;   // builders
    WorkCitizens* citizens = nullptr;
    WorkGoods* goods = nullptr;
    WorkSession* session = nullptr;

    static const WorkServices& GetCurrent() { return s_current ? *s_current : None(); }
    static void SetCurrent(const WorkServices* services) { s_current = services; }

private:
    static inline const WorkServices* s_current = nullptr;
    static const WorkServices& None() {
        static const WorkServices none;
        return none;
    }
};
