/*
 * Declares the adapters between the job system and the citizens, goods and map. Control runs both
 * ways: jobs call out through CitizenCalls and GoodsCalls to start action chains and look at
 * goods, and running actions call back through JobNeighbours with the id of the job they serve.
 * That id is the link between the two sides, because the classes declare no data members in which
 * to remember a job or a citizen. RoadJobCalls works by map cell instead, so the map needs no job
 * id to take a road job back.
 */
#pragma once
// The game's own implementations of the services jobs use (WorkServices.h), over the citizen and
// goods classes as they stand. Each call into another subsystem is one function here, so that
// when the citizens' action chains and the goods' piles grow their full classes, only these
// bodies change:
//   CitizenCalls   the action-chain builders, task ends on the action stack, carrying room,
//                  current job, walk range, danger and work-place search of a citizen;
//   GoodsCalls     piles on the ground and natural resources;
//   RoadJobCalls   the map's road jobs, registered with the WorkManager;
//   JobNeighbours  what the citizens' actions ask of jobs and piles (the rest of ActionNeighbours
//                  keeps its defaults).
#include "game/citizen/actions/ActionWorld.h"
#include "game/work/WorkServices.h"
#include "game/world/MapServices.h"

// Whatever a call changes lives in the citizen passed in or in another subsystem, not in this
// object. Plain queries take the citizen const. FindWorkplace is a search too, but takes it
// mutable, so don't rely on the citizen being unchanged afterwards.
class CitizenCalls : public WorkCitizens {
public:
    int32 GetCell(const CitizenComponent& citizen) override;
    WalkRange GetWalkRange(const CitizenComponent& citizen) override;
    bool IsInDanger(const CitizenComponent& citizen) override;
    // Takes an id rather than a Work pointer. WorkManager deletes a job when it is removed, and a
    // lookup with the old id then gives null where a kept pointer would dangle.
    void SetCurrentJob(CitizenComponent& citizen, int32 jobId, const Profession* profession) override;
    int32 GetFreeCarryCapacity(const CitizenComponent& citizen) override;
    int32 GetCarried(const CitizenComponent& citizen, const ComponentDescription* item) override;
    bool IsCarrying(const CitizenComponent& citizen) override;
    void DeliverCarriedGoods(CitizenComponent& citizen) override;
    ComponentEntity* FindWorkplace(CitizenComponent& citizen, bool byPriority) override;
    void ClearActions(CitizenComponent& citizen) override;
    // The answer has two parts: the bool tells whether a task was found, and the argument comes
    // back through the pointer. Zero can be a real argument, so test the bool and not the number.
    bool FindTask(const CitizenComponent& citizen, int32 jobId, int32* taskArgument) override;
    // Orders and chains arrive by const reference, which guarantees them only for the length of
    // the call. Actions that run later must not hold on to that reference.
    void Haul(CitizenComponent& citizen, const HaulOrder& order) override;
    void Construct(CitizenComponent& citizen, const ConstructionOrder& order) override;
    void PickupItem(CitizenComponent& citizen, const PickupOrder& order) override;
    void RemoveNaturalResource(CitizenComponent& citizen, const RemovalOrder& order) override;
    void BuildRoadSegment(CitizenComponent& citizen, const RoadOrder& order) override;
    void PlantCrops(CitizenComponent& citizen, const PlantCropChain& chain) override;
    void HarvestCrops(CitizenComponent& citizen, const HarvestCropChain& chain) override;
    void Tend(CitizenComponent& citizen, const TendChain& chain) override;
    void PlantTree(CitizenComponent& citizen, const PlantTreeChain& chain) override;
    void PickFruit(CitizenComponent& citizen, const OrchardHarvestChain& chain) override;
    void Butcher(CitizenComponent& citizen, const ButcherChain& chain) override;
    void Hunt(CitizenComponent& citizen, const HuntChain& chain) override;
    void Fish(CitizenComponent& citizen, const FishingChain& chain) override;
    void Wait(CitizenComponent& citizen, int32 jobId, int32 taskArgument) override;
    void HaulLoad(CitizenComponent& citizen, const HaulOrder& order, const std::vector<LoadItem>& load) override;
    void Produce(CitizenComponent& citizen, const ProduceChain& chain) override;
    void WorkAtLocation(CitizenComponent& citizen, const LocationWorkChain& chain) override;
    void FightFire(CitizenComponent& citizen, const FireChain& chain) override;
    int32 GetWaterSearchRange(const CitizenComponent& citizen) override;
};

class GoodsCalls : public WorkGoods {
public:
    // Read pile only after a true answer; the signature promises nothing about its contents
    // otherwise.
    bool GetPile(const ComponentEntity* entity, PileInfo& pile) override;
    ComponentEntity* CreatePile(const ComponentDescription* item, int32 quantity, int32 cell, float yaw) override;
    bool IsNaturalResource(const ComponentEntity* entity) override;
    bool IsClaimed(const ComponentEntity* entity) override;
    int32 GetProductFlags(const ComponentEntity* entity) override;
};

class RoadJobCalls : public MapRoadJobs {
public:
    void AddRoadJob(int32 cell, int32 jobValue, const RawMaterialDescription* material, int32 savedRoadLevel,
                    int32 savedGroundKind, int32 savedType) override;
    // Hands back through the references the three saved values given to AddRoadJob, in the same
    // order. All are int32, so the compiler won't notice if two are swapped.
    bool TakeRoadJob(int32 cell, int32& savedRoadLevel, int32& savedGroundKind, int32& savedType) override;
};

// Each method here is marked override, so a changed signature in the base stops the build instead
// of quietly leaving the base's default in use.
class JobNeighbours : public ActionNeighbours {
public:
    // Workshop task flags pack several values into one int: the slot in the low 7 bits, the output
    // point from bit 8, then 0x8000 and 0x10000. Slot 3 at point 2 in production gives 0x10203, so
    // cutting the value to 16 bits would lose the production bit.
    int32 OnTaskDone(int32 jobId, CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void OnTaskAbandoned(int32 jobId, CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    // A task end can ask for this while WorkManager::RemoveWork is still cancelling the same job's
    // workers, which is why that method looks the id up a second time.
    void RemoveWork(int32 jobId) override;
    // The cell comes before the amount here, while GoodsCalls::CreatePile takes the quantity
    // first. Both are int32, so a call copied from one to the other compiles with the two swapped.
    ComponentEntity* CreatePile(const ComponentDescription* itemType, int32 cell, int32 amount, float yaw) override;
    int32 GetPileAmount(const ComponentEntity& pile) override;
    int32 GetYield(const ComponentDescription* itemType, bool skilled) override;
    void OfferPileToWorkplace(ComponentEntity& workplace, ComponentEntity& pile) override;
    void TrackProduced(ComponentEntity& workplace, const ComponentDescription* itemType, int32 amount) override;
    bool GetResourceInfo(const ComponentEntity& resource, NaturalResourceInfo& out) override;
    void SetResourceClaim(ComponentEntity& resource, bool claimed) override;
    void StartFalling(ComponentEntity& resource, int32 animation) override;
    void HarvestResource(ComponentEntity& resource, CitizenComponent* worker, bool autoPickup) override;
    ComponentEntity* PlantResource(const ComponentDescription* templ, int32 cell) override;

    // Animals and hunting.
    bool IsAnimalTargeted(const ComponentEntity& animal) override;
    void SetAnimalTargeted(ComponentEntity& animal, bool targeted) override;
    bool IsHuntReady(const ComponentEntity& huntingSpot) override;
    void ResetHunt(ComponentEntity& huntingSpot) override;
    void MoveHerdAway(ComponentEntity& animal) override;
    int32 GetButcherProductCount(const ComponentEntity& animal) override;
    const ComponentDescription* GetButcherProduct(const ComponentEntity& animal, int32 index) override;
    int32 GetWildAnimalType() override;
    void CountConsumed(const ComponentDescription* itemType, int32 amount) override;
    // Unlike TrackProduced, this and CountConsumed receive no workplace, so the amount can't be
    // credited to one.
    void CountProduced(const ComponentDescription* itemType, int32 amount) override;
};
