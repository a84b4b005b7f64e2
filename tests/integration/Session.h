#pragma once
// The objects of one running game that these tests put together, wired to each other the way the
// game session wires them: real scenes, a real map over flat ground, a real entity manager, and
// the two service hooks (entity services, map services) answered by those objects. What the
// session's later subsystems own is stood in for here: footprints are kept in a table (the map
// component's job), and recovered from the map's cells after a load.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "audio/Scene.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/ControllerComponent.h"
#include "game/entity/EntityManager.h"
#include "game/entity/EntityServices.h"
#include "game/entity/StateMachineComponent.h"
#include "game/world/Map.h"
#include "game/world/MapServices.h"
#include "graphics/Scene.h"
#include "io/Stream.h"
#include "picking/Scene.h"
#include "system/Random.h"

namespace Integration {

// A workshop's behaviour: idle (2) until its next slow update, then working (3) for as many
// shifts as its description asks, then one batch more and idle again.
class WorkshopController : public ControllerComponent {
    OBJECT_TYPE(WorkshopController)

    WorkshopController() : m_node(this) {}
    int32 GetInitialState() const override { return 2; }
    StateNode& GetStateNode() override { return m_node; }
    void Persist(IO::Stream& stream) override;
    static bool SetupStates();

    int32 shifts = 0;    // in the current batch
    int32 batches = 0;

private:
    TableStateNode<WorkshopController> m_node;
};

class WorkshopDescription : public Description {
    OBJECT_RESOURCE_TYPE(WorkshopDescription)
    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override { return WorkshopController::GetStaticType(); }

    int32 shiftsPerBatch = 1;
};

class Session : public EntityServices, public MapGround, public MapEntities {
public:
    static constexpr int32 MapSize = 32;

    // Builds the map of a new game when fresh; a session that will load a saved game leaves it
    // to the load.
    explicit Session(bool fresh = true);
    ~Session() override;

    // Builds an entity of the template, stands it on the footprint (column, row, width, height)
    // and makes it live.
    ComponentEntity* Place(const char* templatePath, int32 column, int32 row, int32 width, int32 height);
    // Records the footprint of a built entity, turns its model to the footprint's centre and
    // makes it live (Place, once the cells are claimed).
    ComponentEntity* Stand(ComponentEntity* e, int32 column, int32 row, int32 width, int32 height);
    // Builds a one-cell walker at the centre of the cell and makes it live.
    ComponentEntity* Spawn(const char* templatePath, int32 cell);
    // Takes the entity out of the world and off the map; it is deleted by the next step.
    void Remove(ComponentEntity* entity);
    void Step(System::Time step);

    // The saved game's body, both ways: reference table, object state, seed, generator, town
    // name, audio, entities, map, then the entities' second pass. False when the stream failed.
    bool Serialize(IO::Stream& stream);

    // The world point of a cell's centre, on the ground.
    Math::Vector3 CellCentre(int32 cell) const;
    ComponentEntity* FindByTemplate(const char* templatePath) const;

    // --- EntityServices
    Graphics::Scene* GetGraphicsScene() override { return &graphics; }
    Picking::Scene* GetPickingScene() override { return &picking; }
    Audio::Scene* GetAudioScene() override { return &audio; }
    System::Random* GetRandom() override { return &random; }
    int32 GetMapSize() const override { return map.GetSize(); }
    Math::Vector3 GetSurfacePoint(const Math::Vector3& point) override {
        return map.GetSurfacePoint(point.x, point.y, false);
    }
    uint32 AddStructureMesh(const Picking::PickingMesh* mesh, const Math::Transform& transform, int32 column,
                            int32 row, int32 width, int32 height, bool countCells) override {
        return map.AddPickingMesh(mesh, transform, column, row, width, height, countCells);
    }
    void RemoveStructureMesh(uint32 handle, int32 column, int32 row, int32 width, int32 height) override {
        map.RemovePickingMesh(handle, column, row, width, height);
    }
    int32 GetCellType(int32 column, int32 row) override {
        return map.IsInsideCell(column, row) ? map.GetCellType(map.CellIndex(column, row)) : 0;
    }
    ComponentEntity* GetCellObject(int32 column, int32 row) override {
        return map.IsInsideCell(column, row) ? map.GetZoneOrOccupant(map.CellIndex(column, row)) : nullptr;
    }
    bool GetFootprint(const ComponentEntity& entity, Footprint& out) override;

    // --- MapGround: flat land at height 0.
    float RayDown(float, float, Math::Vector3* normal) override {
        if (normal) *normal = Math::Vector3(0, 0, 1);
        return 0.0f;
    }
    void SetVertexHeight(float, float, float) override {}
    void RebuildGroundOverlays(Map&) override {}

    // --- MapEntities
    void RemoveEntity(ComponentEntity* entity) override { Remove(entity); }
    bool MayDisplace(ComponentEntity*, ComponentEntity*) override { return false; }
    bool IsNaturalResource(ComponentEntity*) override { return false; }
    const ComponentDescription* GetTemplate(ComponentEntity* entity) override {
        return entity ? entity->GetTemplate() : nullptr;
    }
    bool GetFootprint(ComponentEntity* entity, int32& x, int32& y, int32& w, int32& h) override;
    void SerializeEntity(IO::Serializer& s, ComponentEntity*& entity) override;
    void SerializeTemplate(IO::Serializer& s, const ComponentDescription*& description) override;

    // Declared before the manager: components leave the scenes and the map as the manager goes.
    Graphics::Scene graphics;
    Picking::Scene picking;
    Audio::Scene audio;
    System::Random random;
    int32 seed = 0;
    System::String townName;
    Map map;
    EntityManager entities;
    std::map<const ComponentEntity*, Footprint> footprints;
    // Blocks of the test's own (a work manager, a registry) saved after the map, inside the body.
    std::function<bool(IO::Stream&)> extraBlocks;

private:
    // Footprints as the map's cells record them (the bounding rectangle of each occupant).
    void RecoverFootprints();
};

}  // namespace Integration
