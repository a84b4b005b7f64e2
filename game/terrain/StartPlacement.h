#pragma once
// The start of a new game: the start cell near the middle of the map, the starting buildings,
// the natural resources over the land (never inside the start area or under a building), the
// starting families, the entities without a position, the ambient sound entities, the goods and
// building types, the stock and the herds. Every draw comes from the session's generator in a
// fixed order, so one seed and one start condition always give the same town.
//
// The start cell is also chosen so that every starting building and field, at its offset, lies
// on the map. A map without such a start area is refused: PlaceStart then places nothing and
// HasFailed answers true with the error "no start location" for the new-game path to show.
//
// A starting building that boats moor at (a trading post) stands on the river bank instead of at
// its offset: on the free footprint nearest its offset, turned by quarters as needed, whose
// mooring point lies on water the boats reach and whose work places the town walks to (never on
// the far bank). When there is such water but no bank fits, the start fails with "no river bank";
// with no such water at all the building keeps its offset and the new-game path reports the
// missing river.
#include <functional>
#include <vector>

#include "collection/Array.h"
#include "game/terrain/MapGenerator.h"
#include "math/Vector3.h"
#include "system/String.h"
#include "system/Types.h"

namespace System { class Random; }
class CitizenComponent;
class ComponentDescription;
class ComponentEntity;
class EntityManager;
class Map;
class TownRegistry;

namespace StartLimits {
// The start area is made of this cell type (flat, buildable ground).
constexpr uint8 CellType = 2;
// Samples on the first ring of the start search, and the most on any ring.
constexpr int32 FirstSamples = 4;
constexpr int32 MaxSamples = 1 << 16;
// Seeds of the cover noises are drawn within +- this.
constexpr int32 NoiseSeedRange = 0x7FFFFFF;
// Cells of dry land beyond the start radius that a levelled start area keeps from water, so its
// levelled ring leaves the water as it is; and the least, where a trading post's bank is only
// reached by levelling up to the water's edge.
constexpr int32 DryMargin = 3;
constexpr int32 ShoreMargin = 1;
constexpr int32 GoodsKinds = 7;
// Wood, stone, iron, tools, food, fuel, clothes.
constexpr int32 GoodsFlags[GoodsKinds] = {0x400, 0x800, 0x1000, 0x200, 0x20, 0x40, 0x4000};
}  // namespace StartLimits

// How a natural resource covers the land at the start.
struct ResourceCover {
    float noiseA = 0.0f, noiseB = 0.0f;   // cover noise pair
    float scale = 1.0f;
    float threshold = 0.0f;
    float chance = 1.0f;
    float minHeight = -1.0e9f, maxHeight = 1.0e9f;
    float minNormalZ = 0.0f;
    bool variantByNoise = false;
    float variantNoiseA = 0.0f, variantNoiseB = 0.0f;
    float variantScale = 1.0f;
    float variantThreshold = 0.0f;
    int32 variantRandomness = 1;
};

// What the placement asks of the components of other areas (construction footprints, natural
// resources, plants, animals, the terrain, the game's flags). Every default does nothing and
// answers "none".
class StartNeighbours {
public:
    virtual ~StartNeighbours() = default;
    // The template's placement footprint; false when it has none.
    virtual bool GetPlacedFootprint(const ComponentDescription& templ, int32& width, int32& depth);
    // The game's instant-construction flag.
    virtual void SetInstantConstruction(bool on);
    // Gives the starting fields their crops (when one is named, by list position) and fills the
    // starting work places' slots with the starting laborers, so the town works from its first
    // day without the player's hand.
    virtual void StaffWorkPlaces(const Collection::Array<ComponentEntity*>& buildings,
                                 const Collection::Array<const ComponentDescription*>& crops);
    // The natural resource's cover values; false when the template is no natural resource.
    virtual bool GetCover(const ComponentDescription& templ, ResourceCover& cover);
    // The plant's seeding rule allows a plant on the cell (true without a growth description).
    virtual bool CanSeedAt(const ComponentDescription& templ, int32 column, int32 row);
    // Puts the resource on the cell (and claims the cell's ground slot).
    virtual void PlaceResource(ComponentEntity& resource, int32 cell);
    virtual bool HasGrowth(const ComponentEntity& entity);
    virtual void SetGrowth(ComponentEntity& entity, float growth);
    virtual void PopulateInitial(ComponentEntity& entity);
    // Places an animal and sets its age (years); it updates its size.
    virtual void PlaceAnimal(ComponentEntity& animal, const Math::Vector3& position, float yaw, bool sexFlag,
                             float age);
    // The river paths of the terrain, each as points from its first.
    virtual int32 CountRivers();
    virtual void GetRiver(int32 index, Collection::Array<Math::Vector3>& points);
    // Where boats moor at the entity as it stands now; false when no boat moors at it.
    virtual bool FindMooring(const ComponentEntity& entity, Math::Vector3& point);
    // Whether the map has water the boats reach, and whether a point lies on it.
    virtual bool HasMooringWater();
    virtual bool CanMoorAt(const Math::Vector3& point);
    // Whether the entity's workers, as it stands now, walk to it from the cell.
    virtual bool CanWalkTo(const ComponentEntity& entity, int32 cell);
    // The walk region all of the entity's work places stand in as it stands now; 0 when they
    // stand in none or in several.
    virtual int32 GetWorkRegion(const ComponentEntity& entity);
    // The ground under the start was levelled: what was worked out from it before is stale.
    virtual void GroundChanged();
};

struct StartWorld {
    Map* map = nullptr;
    EntityManager* entities = nullptr;
    TownRegistry* registry = nullptr;
    System::Random* random = nullptr;
    StartNeighbours* neighbours = nullptr;
};

class StartPlacement : public MapStartPlacement {
public:
    explicit StartPlacement(const StartWorld& world);

    Math::Vector3 PlaceStart(MapGenerator& conditions) override;
    bool HasFailed() const { return !m_error.IsEmpty(); }
    const System::String& GetError() const { return m_error; }

    // The start cell, or false when no cell of the map passes (the search is capped by the
    // map's corners). A cell passes when it is a start area, the start's footprints fit the map
    // around it and, when given, accept answers true.
    bool FindStartCell(int32 radius, int32& column, int32& row,
                       const std::function<bool(int32, int32)>& accept = {}) const;
    bool IsStartArea(int32 column, int32 row, int32 radius) const;
    // Whether the footprints of the start's buildings and fields, at their offsets from the cell,
    // all lie on the map (always, before PlaceStart has read a start condition).
    bool FitsFootprints(int32 column, int32 row) const;
    // Whether every cell under the start's buildings and fields at their offsets, and the ring
    // of cells around each, is start-area ground. A building boats moor at is left out: it finds
    // its own bank.
    bool LayoutOnLand(int32 column, int32 row) const;
    // When no place passes: levels the ground of the best place (dry land, the most open cells
    // within radius and under the layout) so that it does: the disc of the radius and the
    // rectangle around the buildings and fields that stand on land. False when the map has no
    // dry place of that size.
    // With bank regions, only a place whose centre lies in one of those walk regions is levelled.
    // The place is dry for the radius plus the margin; below DryMargin the levelled ground
    // raises the edge of water within reach.
    bool MakeStartArea(int32 radius, int32& column, int32& row, const std::vector<int32>* bankRegions = nullptr,
                       int32 margin = StartLimits::DryMargin);

    // Every entity this placement created, in creation order.
    const Collection::Array<ComponentEntity*>& GetCreated() const { return m_created; }

private:
    ComponentEntity* Create(const DescriptionRef& ref);
    void Add(ComponentEntity* entity);
    void PlaceStartStructures(const MapGenerator& g, int32 c0, int32 r0);
    // Puts the model on the footprint with its corner at (x, y), facing the rotation.
    void SetOnFootprint(ComponentEntity& entity, int32 x, int32 y, int32 w, int32 d, int32 rotation);
    bool IsFreeFootprint(int32 x, int32 y, int32 w, int32 d) const;
    // The free footprint nearest (x, y), turned by a quarter as needed, whose mooring point is on
    // the boats' water and whose work places are walked to from the start cell; the corner, size
    // and rotation come back.
    bool FindBank(ComponentEntity& entity, int32& x, int32& y, int32& w, int32& d, int32& rotation, int32 startCell);
    // True when the start's building that boats moor at finds no bank reachable from (c0, r0);
    // the walk regions of the banks it could stand on come back.
    bool LacksBank(const MapGenerator& g, int32 c0, int32 r0, std::vector<int32>& bankRegions);
    void PlaceNaturalResources(const MapGenerator& g, int32 c0, int32 r0, int32 keepOut2);
    void PlaceStartingCitizens(const MapGenerator& g, const Math::Vector3& p);
    CitizenComponent* CreateCitizen(const MapGenerator& g, const Math::Vector3& p, float age, bool man,
                                    bool educated);
    void SpawnAnimalsNear(const MapGenerator& g, const Math::Vector3& p, const DescriptionRef& templ);
    void PlaceGlobalEntities(const MapGenerator& g);
    void PlaceAmbientEmitters(const MapGenerator& g);
    void AddStartingGoods(const MapGenerator& g);
    void Unlock(const Collection::Array<DescriptionRef>& pool, int32 picks);
    float CentreX(int32 column) const;
    // The rectangle the start's footprints cover, in cells from the start cell.
    void MeasureFootprints(const MapGenerator& g);

    StartWorld m_world;
    // Columns and rows from the start cell to the first covered cell and past the last one.
    int32 m_spanLeft = 0, m_spanTop = 0, m_spanRight = 0, m_spanBottom = 0;
    // The footprints that stand where the layout puts them (all but a building boats moor at),
    // from the start cell, and the rectangle around them (empty when there are none).
    struct Footprint {
        int32 x, y, w, d;
    };
    std::vector<Footprint> m_layout;
    Footprint m_layoutBox{0, 0, 0, 0};
    StartNeighbours m_noNeighbours;
    System::String m_error;
    Collection::Array<ComponentEntity*> m_created;
    std::vector<bool> m_covered;   // cells under a starting building
    Collection::Array<ComponentEntity*> m_structures;   // the starting buildings, in list order
    Collection::Array<const ComponentDescription*> m_crops;   // and what each one grows
};
