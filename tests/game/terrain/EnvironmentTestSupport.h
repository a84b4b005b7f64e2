#pragma once
// A running game as the Environment sees it: a calendar, the weather setting, a graphics scene,
// a sun and an entity manager whose entities are saved by their index (as a game's entities come
// back with the save before the Environment relinks them).
#include <algorithm>
#include <memory>
#include <vector>

#include "TestResources.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/EntityServices.h"
#include "game/terrain/ClimateGenerator.h"
#include "game/terrain/Environment.h"
#include "game/terrain/EnvironmentDescription.h"
#include "game/terrain/EnvironmentServices.h"
#include "audio/Scene.h"
#include "graphics/Scene.h"
#include "graphics/SunLight.h"
#include "io/Serializer.h"

namespace EnvironmentTest {

class Presentation : public EntityServices {
public:
    Presentation() { SetCurrent(this); }
    ~Presentation() override { SetCurrent(nullptr); }
    Audio::Scene* GetAudioScene() override { return &audio; }
    Audio::Scene audio;
};

class World : public EnvironmentServices {
public:
    System::Time GetTimeOfYear() override { return time; }
    bool IsWeatherShown() override { return shown; }
    bool IsWorldDrawn() const override { return drawn; }
    uint32 GetDisabledDisasters() override { return disabled; }
    Graphics::Scene* GetGraphicsScene() override { return &scene; }
    Graphics::SunLight* GetSunLight() override { return &sun; }
    ComponentEntity* SpawnEntity(ComponentDescription* templ) override {
        auto* entity = new ComponentEntity(templ);
        entities.Add(entity, templ->GetUpdateGroup());
        spawned.push_back(templ);
        return entity;
    }
    void RemoveEntity(ComponentEntity* entity) override { entities.Remove(entity); }
    void SerializeEntity(IO::Serializer& s, ComponentEntity*& entity) override {
        int32 index = -1;
        for (int32 i = 0; i < entities.GetEntityCount() && s.IsWriting(); ++i)
            if (entities.GetEntity(i) == entity) index = i;
        s.Serialize(index);
        if (s.IsReading()) entity = index >= 0 && index < entities.GetEntityCount() ? entities.GetEntity(index) : nullptr;
    }
    // Live entities made from the template.
    int32 CountLive(const ComponentDescription* templ) const {
        int32 n = 0;
        for (int32 i = 0; i < entities.GetEntityCount(); ++i) {
            ComponentEntity* e = entities.GetEntity(i);
            n += !e->IsDead() && e->GetTemplate() == templ;
        }
        return n;
    }
    // One simulation step of the game: the calendar, the Environment, then the entities.
    void Step(Environment& environment) {
        time += System::Time::FromTicks(System::Time::TicksPerSecond / 60);
        if (time >= System::Time::FromSeconds(3600)) time -= System::Time::FromSeconds(3600);
        environment.Update(System::Time::FromTicks(System::Time::TicksPerSecond / 60));
        entities.Update(System::Time::FromTicks(System::Time::TicksPerSecond / 60));
    }

    Presentation presentation;
    System::Time time;
    bool shown = true;
    bool drawn = true;
    uint32 disabled = 0;
    Graphics::Scene scene;
    Graphics::SunLight sun;
    EntityManager entities;
    std::vector<const ComponentDescription*> spawned;
    int32 SpawnedOf(const ComponentDescription* templ) const {
        return int32(std::count(spawned.begin(), spawned.end(), templ));
    }
};

}  // namespace EnvironmentTest
