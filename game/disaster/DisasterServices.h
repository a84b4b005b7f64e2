#pragma once
// What the disasters reach of the running game. The session fills one DisasterServices and
// installs it with SetCurrent; tests give doubles. Every member may be null: a disaster then
// skips what needs it (no map: no zone and no spread; no generator: no chance ever comes up and
// every pick is the first; no session: January, nothing disabled, dry weather, no events).
//
// The crops, trees, animals, fields, orchards and pastures a disease or a storm strikes belong
// to the nature and farming areas: DisasterHosts is the one place their classes are reached.
// Its defaults answer "not one of those" and change nothing. Main thread only.
#include "system/String.h"
#include "system/Time.h"
#include "system/Types.h"

namespace System { class Random; }
class ComponentDescription;
class ComponentEntity;
class EntityManager;
class Map;
class SpatialTree;
class TownRegistry;
class WorkManager;

// The session's clock, weather, flags and event log.
class DisasterSession {
public:
    virtual ~DisasterSession() = default;
    // The game's flags word (DisasterLimits::No* bits).
    virtual uint32 GetDisabledDisasters() = 0;
    // Time within the calendar year (0 to 3600 s).
    virtual System::Time GetTimeOfYear() = 0;
    // Rain or snow is falling (weather outcome 0).
    virtual bool IsPrecipitating() = 0;
    // An event of the type and kind, about the entity (or none), with an optional third text.
    virtual void PostEvent(int32 type, int32 kind, ComponentEntity* target, const System::String& text) = 0;
    // The display name of an entity's building (its toolbar entry); empty when it has none.
    virtual System::String GetDisplayName(const ComponentEntity& entity) = 0;
};

// Crops, trees, animals and their fields and pastures, as the disasters see them.
class DisasterHosts {
public:
    virtual ~DisasterHosts() = default;

    // ---- Natural resources (trees, crops, rocks, herbs).
    virtual bool IsNaturalResource(const ComponentEntity& entity);
    // A growing tree or plant (it has a growth).
    virtual bool IsGrowing(const ComponentEntity& entity);
    // A worker's chain has claimed it.
    virtual bool IsResourceClaimed(const ComponentEntity& entity);
    // A sick crop dies: no growth, no yield, depleted, and it falls.
    virtual void KillCrop(ComponentEntity& entity);
    // The storm fells a plant: no growth, depleted, and it falls.
    virtual void FellPlant(ComponentEntity& entity);

    // ---- Animals.
    virtual bool IsAnimal(const ComponentEntity& entity);
    virtual bool IsAnimalTargeted(const ComponentEntity& entity);

    // ---- Fields, orchards and pastures.
    virtual bool IsPasture(const ComponentEntity& site);
    virtual int32 CountPastureAnimals(const ComponentEntity& site);
    virtual ComponentEntity* GetPastureAnimal(const ComponentEntity& site, int32 index);
    // The kind of animal a pasture keeps.
    virtual const ComponentDescription* GetPastureKind(const ComponentEntity& site);
    // The crop a field is set to, else the tree an orchard plants; null for neither.
    virtual const ComponentDescription* GetPlantedKind(const ComponentEntity& site);
};

struct DisasterServices {
    Map* map = nullptr;
    TownRegistry* registry = nullptr;
    EntityManager* entities = nullptr;
    WorkManager* work = nullptr;
    SpatialTree* spatial = nullptr;
    System::Random* random = nullptr;
    DisasterSession* session = nullptr;
    DisasterHosts* hosts = nullptr;

    static const DisasterServices& GetCurrent() { return s_current ? *s_current : None(); }
    static void SetCurrent(const DisasterServices* services) { s_current = services; }
    // The installed hosts, or the defaults.
    static DisasterHosts& Hosts();

    // Draws from the session's generator; 0 (or 0.0) without one.
    int32 Rand(int32 n) const;
    int32 Rand(int32 low, int32 high) const;
    int32 RandTol(int32 n) const;
    float RandFloat() const;
    float RandFloatTol() const;
    // The session's answers, or the stated defaults without one.
    uint32 GetDisabledDisasters() const;
    System::Time GetTimeOfYear() const;
    bool IsPrecipitating() const;
    void PostEvent(int32 type, int32 kind, ComponentEntity* target, const System::String& text) const;

private:
    static inline const DisasterServices* s_current = nullptr;
    static const DisasterServices& None() {
        static const DisasterServices none;
        return none;
    }
};
