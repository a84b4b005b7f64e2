#pragma once
// What the entity framework and its presentation components need from the running game: its
// scenes, its random generator, the map grid, the terrain, the environment, the settings and a few
// components that live in later subsystems (footprints, multi-part entities, storages).
//
// The running game installs one implementation with EntityServices::SetCurrent; without one
// (tools, tests of the bare framework) every query answers "nothing" and components stay inert.
#include "collection/Array.h"
#include "math/Vector3.h"
#include "system/Types.h"

namespace Graphics { class Scene; class MaterialInstance; }
namespace Picking { class Scene; class PickingMesh; }
namespace Audio { class Scene; }
namespace Math { class Transform; }
namespace System { class Random; }
class ComponentEntity;
class ComponentDescription;

// An entity's rectangle of map cells (its map component's footprint).
struct Footprint {
    int16 column = 0;
    int16 row = 0;
    int16 width = 0;
    int16 height = 0;
    int32 rotation = 0;   // 0, 90, 180 or 270
};

// One stored kind of goods, as the storage display reads it.
struct StoredGoods {
    const ComponentDescription* itemType = nullptr;
    int32 count = 0;
};

// The decal arguments a terrain takes, in its own order.
struct TerrainDecal {
    int32 firstColumn = 0, firstRow = 0, lastColumn = 0, lastRow = 0;
    uint8 alpha = 255;
    int32 rotation = 0;
    Graphics::MaterialInstance* material = nullptr;
    bool tiled = false;
    float frameScale = 1.0f;
    float uMin = 0, vMin = 0, uMax = 1, vMax = 1;
    bool ring = false;
    int32 ringInner = 0, ringOuter = 0;
    bool lateLayer = false;
};

class EntityServices {
public:
    // What AddStructureMesh answers when nothing was registered (the structure scene's "no handle").
    static constexpr uint32 NoStructureMesh = 0xFFFFFFFFu;

    virtual ~EntityServices() = default;

    // The running game's services, or null.
    static EntityServices* GetCurrent() { return s_current; }
    static void SetCurrent(EntityServices* services) { s_current = services; }

    // Scenes and generator of the running game.
    virtual Graphics::Scene* GetGraphicsScene() { return nullptr; }
    virtual Picking::Scene* GetPickingScene() { return nullptr; }
    virtual Audio::Scene* GetAudioScene() { return nullptr; }
    virtual System::Random* GetRandom() { return nullptr; }
    // Whether frames draw the world: what only shows may wait while nothing is drawn.
    virtual bool IsWorldDrawn() const { return true; }

    // The map grid: its size in cells (0 without a map), the ground point under (x, y) with floors
    // included, the structure scene, and what covers a cell.
    virtual int32 GetMapSize() const { return 0; }
    virtual Math::Vector3 GetSurfacePoint(const Math::Vector3& point) { return point; }
    // Registers a floor in the structure scene; countCells adds 1 to the mesh count of every cell of
    // the rectangle. A floor re-registered after a load passes false: the counts came back with the
    // map's cells. Removal always lowers the counts.
    virtual uint32 AddStructureMesh(const Picking::PickingMesh* /*mesh*/, const Math::Transform& /*transform*/,
                                    int32 /*column*/, int32 /*row*/, int32 /*width*/, int32 /*height*/,
                                    bool /*countCells*/) {
        return NoStructureMesh;
    }
    virtual void RemoveStructureMesh(uint32 /*handle*/, int32 /*column*/, int32 /*row*/, int32 /*width*/,
                                     int32 /*height*/) {}
    virtual int32 GetCellType(int32 /*column*/, int32 /*row*/) { return 0; }
    // The cell's structure entity, else its ground entity, else null.
    virtual ComponentEntity* GetCellObject(int32 /*column*/, int32 /*row*/) { return nullptr; }

    // The terrain: decals (slot id, -1 when nothing was added) and the two triangles of a cell.
    virtual int32 AddDecal(const TerrainDecal& /*decal*/) { return -1; }
    virtual void RemoveDecal(int32 /*slot*/) {}
    virtual void GetCellTriangles(int32 /*column*/, int32 /*row*/, Math::Vector3 /*points*/[6]) {}

    // Outdoor temperature in degrees Fahrenheit.
    virtual float GetTemperature() { return 60.0f; }

    // Player settings the icons follow.
    virtual bool IsStatusIconEnabled() { return true; }
    virtual int32 GetStatusIconOpacity() { return 100; }
    // Status icon size in percent ("StatusIconScale").
    virtual int32 GetStatusIconScale() { return 100; }

    // Components of later subsystems, reached through the entity.
    // The footprint of the entity's map component; false when it has none.
    virtual bool GetFootprint(const ComponentEntity& /*entity*/, Footprint& /*out*/) { return false; }
    // Whether the entity is a multi-part entity, and its parts.
    virtual bool IsMultiObject(const ComponentEntity& /*entity*/) { return false; }
    virtual int32 GetPartCount(const ComponentEntity& /*entity*/) { return 0; }
    virtual ComponentEntity* GetPart(const ComponentEntity& /*entity*/, int32 /*index*/) { return nullptr; }
    // The entity's storage: its entries in order and its capacity in space units; false without one.
    virtual bool GetStorage(const ComponentEntity& /*entity*/, Collection::Array<StoredGoods>& /*entries*/,
                            int32& /*capacity*/) {
        return false;
    }
    // Storage space one unit of the goods takes (from its raw material description); 0 when unknown.
    virtual int32 GetSpacePerUnit(const ComponentDescription& /*itemType*/) { return 0; }

    // The town drops every citizen action aimed at an entity that is being deleted.
    virtual void AbortActionsOn(ComponentEntity& /*entity*/) {}

private:
    static inline EntityServices* s_current = nullptr;
};
