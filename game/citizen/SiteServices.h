#pragma once
// What homes, schools, graves, amenities and immigrants reach of the running game. The session
// fills one SiteServices and installs it with SetCurrent; tests give doubles. A missing member
// degrades to "nothing": no draw (0), no map, no month (0), mild weather.
#include "math/Vector3.h"
#include "system/Types.h"

namespace System { class Random; }
class ComponentEntity;
class EntityManager;
class Map;
class TownRegistry;
class WorkManager;

// The session's clock, weather, event log and player, as far as the sites ask.
class SiteSession {
public:
    virtual ~SiteSession() = default;
    // Month of the year, 0 to 11.
    virtual int32 GetMonth() = 0;
    // Outdoor temperature in degrees Fahrenheit.
    virtual float GetTemperature() = 0;
    // An event log record of the type and kind aimed at the entity.
    virtual void PostEvent(int32 type, int32 kind, ComponentEntity* target) = 0;
    // The player's tool and windows let go of an entity that goes away.
    virtual void OnEntityRemoved(ComponentEntity* entity) = 0;
};

struct SiteServices {
    Map* map = nullptr;
    TownRegistry* registry = nullptr;
    EntityManager* entities = nullptr;
    WorkManager* work = nullptr;
    System::Random* random = nullptr;
    SiteSession* session = nullptr;

    static const SiteServices& GetCurrent() { return s_current ? *s_current : None(); }
    static void SetCurrent(const SiteServices* services) { s_current = services; }

    // Draws from the session's generator; 0 (or 0.0) without one.
    int32 Rand(int32 n) const;
    int32 RandTol(int32 n) const;
    float RandFloat() const;
    float RandFloatTol() const;

private:
    static inline const SiteServices* s_current = nullptr;
    static const SiteServices& None() {
        static const SiteServices none;
        return none;
    }
};
