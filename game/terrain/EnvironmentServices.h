#pragma once
// What the Environment asks of the running game. The game session implements it over its
// calendar, settings, scenes and entity manager; tests give doubles. Without a service (null)
// the Environment keeps its weather and temperature but shows, plays and spawns nothing.
#include "system/Time.h"
#include "system/Types.h"

namespace Graphics { class Scene; class SunLight; }
namespace IO { class Serializer; }
class ComponentDescription;
class ComponentEntity;

class EnvironmentServices {
public:
    virtual ~EnvironmentServices() = default;
    // The calendar's time within the year (0 to 3600 s).
    virtual System::Time GetTimeOfYear() = 0;
    // The "ShowWeather" setting.
    virtual bool IsWeatherShown() { return true; }
    // False while no frame draws the world: rain and snow then only fade, their drops stand still.
    virtual bool IsWorldDrawn() const { return true; }
    // The game's disabled-disaster flags (0x80: no tornadoes).
    virtual uint32 GetDisabledDisasters() { return 0; }
    virtual Graphics::Scene* GetGraphicsScene() { return nullptr; }
    virtual Graphics::SunLight* GetSunLight() { return nullptr; }
    // Builds an entity from the template and adds it to the world with the template's update
    // group; null when nothing was made.
    virtual ComponentEntity* SpawnEntity(ComponentDescription* /*templ*/) { return nullptr; }
    // Takes an entity out of the world (the entity manager deletes it later).
    virtual void RemoveEntity(ComponentEntity* /*entity*/) {}
    // A saved reference to an entity of the world; null when it does not resolve.
    virtual void SerializeEntity(IO::Serializer& s, ComponentEntity*& entity) = 0;
};
