#pragma once
// What actions, chain builders and the citizen's decision reach of the running game: the map
// with its route searches, the spatial index, the entity manager, the town registry, the work
// manager and the session's random generator, plus one narrow interface (ActionNeighbours) for
// the components of other areas that they call: piles, natural resources, animals, jobs and the
// citizen's own life. The game session installs one ActionWorld with SetCurrent; tests give
// doubles. A missing member degrades to the stated default (no route, no pile, no draw: 0).
#include "math/Vector3.h"
#include "system/Time.h"
#include "system/Types.h"

namespace System { class Random; }
class CharacterComponent;
class CitizenComponent;
class ComponentDescription;
class ComponentEntity;
class EntityManager;
class Map;
class SpatialTree;
class TownRegistry;
class WorkManager;

// A natural resource as a felling or harvest chain sees it.
struct NaturalResourceInfo {
    int32 resourceType = -1;
    float workTime = 1.0f;
    bool hasFellingAnimation = false;
    float fellingTime = 0.0f;
};

// What the chains ask of the citizen and of the goods, nature, animal and job components of other
// areas. Every call is one place where another area's class is reached; the defaults do what the
// classes present today allow and otherwise nothing.
class ActionNeighbours {
public:
    virtual ~ActionNeighbours() = default;

    // ---- The citizen (its tool, its accidents, the tool model in its hand, its current job).
    virtual int32 GetToolCount(const CitizenComponent& citizen);
    virtual void SetToolCount(CitizenComponent& citizen, int32 count);
    virtual float GetNoToolSlowdown(const CitizenComponent& citizen);
    virtual bool RollWorkAccident(CitizenComponent& citizen);
    // tool 0 to 10, or -2 for the goods it carries most of.
    virtual void AttachTool(CitizenComponent& citizen, int32 tool);
    virtual void DetachTool(CitizenComponent& citizen);
    virtual int32 GetCurrentJob(const CitizenComponent& citizen);
    virtual void SetCurrentJob(CitizenComponent& citizen, int32 jobId);
    // Lessons reached: skilled yields.
    virtual bool IsSkilled(const CitizenComponent& citizen);

    // ---- Jobs. OnTaskDone answers -1 when there is no such job, 1 when the job is finished.
    virtual int32 OnTaskDone(int32 jobId, CitizenComponent* worker, ComponentEntity* target, int32 flags);
    virtual void OnTaskAbandoned(int32 jobId, CitizenComponent* worker, ComponentEntity* target, int32 flags);
    virtual void RemoveWork(int32 jobId);

    // ---- Piles of goods on the ground.
    // A new pile of amount on the cell, in the world; null when none could be made.
    virtual ComponentEntity* CreatePile(const ComponentDescription* itemType, int32 cell, int32 amount, float yaw);
    virtual int32 GetPileAmount(const ComponentEntity& pile);
    virtual const ComponentDescription* GetPileType(const ComponentEntity& pile);
    // Units one production step yields (RawMaterialDescription yields).
    virtual int32 GetYield(const ComponentDescription* itemType, bool skilled);
    // Tracker and auto-pickup of a workplace for goods it made.
    virtual void TrackProduced(ComponentEntity& workplace, const ComponentDescription* itemType, int32 amount);
    virtual void OfferPileToWorkplace(ComponentEntity& workplace, ComponentEntity& pile);
    // The town's consumed and produced counters of the goods' category.
    virtual void CountConsumed(const ComponentDescription* itemType, int32 amount);
    virtual void CountProduced(const ComponentDescription* itemType, int32 amount);

    // ---- Natural resources (trees, crops, herbs).
    virtual bool GetResourceInfo(const ComponentEntity& resource, NaturalResourceInfo& out);
    virtual void SetResourceClaim(ComponentEntity& resource, bool claimed);
    virtual void StartFalling(ComponentEntity& resource, int32 animation);
    // Removes the resource, dropping its product; the harvest checks the worker's trade and skill.
    virtual void HarvestResource(ComponentEntity& resource, CitizenComponent* worker, bool autoPickup);
    // Creates and places a new resource of the template on the cell; null when it could not.
    virtual ComponentEntity* PlantResource(const ComponentDescription* templ, int32 cell);

    // ---- Animals and hunting.
    virtual bool IsAnimalTargeted(const ComponentEntity& animal);
    virtual void SetAnimalTargeted(ComponentEntity& animal, bool targeted);
    virtual bool IsHuntReady(const ComponentEntity& huntingSpot);
    virtual void ResetHunt(ComponentEntity& huntingSpot);
    virtual void MoveHerdAway(ComponentEntity& animal);
    // The goods butchering the animal yields, in the description's order.
    virtual int32 GetButcherProductCount(const ComponentEntity& animal);
    virtual const ComponentDescription* GetButcherProduct(const ComponentEntity& animal, int32 index);
    // The component type hunters look for (wild animals); 0 for any character.
    virtual int32 GetWildAnimalType();
};

struct ActionWorld {
    Map* map = nullptr;
    SpatialTree* spatial = nullptr;
    EntityManager* entities = nullptr;
    WorkManager* work = nullptr;
    TownRegistry* registry = nullptr;
    System::Random* random = nullptr;
    ActionNeighbours* neighbours = nullptr;

    static const ActionWorld& GetCurrent() { return s_current ? *s_current : None(); }
    static void SetCurrent(const ActionWorld* world) { s_current = world; }
    // The installed neighbours, or the defaults.
    static ActionNeighbours& Neighbours();

    // Draws from the session's generator; 0 (or the low end) without one.
    static int32 Rand(int32 n);
    static float RandFloat();
    static float RandFloatTol();
    static int32 RandTol(int32 n);

private:
    static inline const ActionWorld* s_current = nullptr;
    static const ActionWorld& None() {
        static const ActionWorld none;
        return none;
    }
};
