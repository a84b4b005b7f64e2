#pragma once
// A small town for the site component tests: the registry's town (open map, registry, citizens)
// plus the sites' own services: a session whose month and weather the test sets, an entity
// manager, and helpers to save a component alone and read it back.
#include <memory>
#include <string>
#include <vector>

#include "game/citizen/SiteServices.h"
#include "game/entity/EntityManager.h"
#include "game/entity/StateMachine.h"
#include "game/entity/StateMachineComponent.h"
#include "game/town/TownTestSupport.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "object/PersistScope.h"

namespace SiteTest {

class FakeSession : public SiteSession {
public:
    int32 GetMonth() override { return month; }
    float GetTemperature() override { return temperature; }
    void PostEvent(int32 type, int32, ComponentEntity*) override { events.push_back(type); }
    void OnEntityRemoved(ComponentEntity* e) override { removed.push_back(e); }

    int32 month = 0;
    float temperature = 60.0f;
    std::vector<int32> events;
    std::vector<ComponentEntity*> removed;
};

class Sites : public TownTest::Town {
protected:
    void SetUp() override {
        Town::SetUp();
        MakeTown(64);
        manager = std::make_unique<EntityManager>();
        sites.map = world->map.get();
        sites.registry = registry.get();
        sites.entities = manager.get();
        sites.random = &random;
        sites.session = &session;
        SiteServices::SetCurrent(&sites);
    }
    void TearDown() override {
        // Read entities own their components; only components read on their own are freed alone.
        // Actions belong to the stacks that read them.
        std::vector<Object::Internal*> alone;
        for (Object::Internal* o : strays)
            if (auto* c = Object::Cast<Component>(o); c ? !c->GetOwner() : Object::Cast<ComponentEntity>(o) != nullptr)
                alone.push_back(o);
        for (Object::Internal* o : alone) delete o;
        strays.clear();
        manager.reset();
        SiteServices::SetCurrent(nullptr);
        Town::TearDown();
    }
    // An entity of the template in the manager's world (the manager owns it).
    ComponentEntity* Spawn(const std::string& path, int32 column = 0, int32 row = 0, int32 w = 1, int32 h = 1) {
        ComponentDescription* templ = Load<ComponentDescription>(path.c_str());
        EXPECT_NE(templ, nullptr) << path << "\n" << Errors();
        auto* e = new ComponentEntity(templ);
        if (auto* model = e->GetComponent<ModelComponent>())
            model->transform = Math::Transform::FromTranslation(CellCentre(column, row));
        if (auto* footprint = e->GetComponent<MapComponent>()) footprint->SetRect(column, row, w, h, 0);
        manager->Add(e, templ->GetUpdateGroup());
        return e;
    }
    static StateMachine* Machine(ComponentEntity* e) {
        auto* m = e ? e->GetComponent<StateMachineComponent>() : nullptr;
        return m ? &m->GetMachine() : nullptr;
    }

    // The object written alone in a scope of its own.
    template <class T>
    std::vector<uint8> SaveAlone(T* object) {
        IO::MemoryStream out;
        {
            Object::PersistScope scope(out);
            IO::Serializer s(out, 0);
            Object::InternalBasePtr::SerializeAs(s, object, "object");
        }
        return out.GetBytes();
    }
    // The object read back (null when the read failed); everything it made is freed at the end.
    template <class T>
    T* ReadBack(const std::vector<uint8>& bytes, std::string* error = nullptr) {
        IO::MemoryStream in(bytes);
        T* object = nullptr;
        {
            Object::PersistScope scope(in);
            IO::Serializer s(in, 0);
            Object::InternalBasePtr::SerializeAs(s, object, "object");
            for (Object::Internal* o : scope.GetReadObjects()) strays.push_back(o);
        }
        if (error) *error = in.GetError().c_str();
        return in.HasFailed() ? nullptr : object;
    }

    std::unique_ptr<EntityManager> manager;
    SiteServices sites;
    FakeSession session;
    std::vector<Object::Internal*> strays;
};

}  // namespace SiteTest
