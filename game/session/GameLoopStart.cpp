#include "game/session/GameLoopStart.h"

#include <algorithm>
#include <vector>

#include "game/data/ProfessionList.h"
#include "game/economy/CropFieldComponent.h"
#include "game/economy/WildStartCalls.h"
#include "game/entity/ComponentEntity.h"
#include "game/session/GameLoop.h"
#include "game/session/GameLoopTrade.h"
#include "game/terrain/Terrain.h"
#include "game/tools/PlacementTool.h"
#include "game/town/TownRegistry.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/Map.h"

namespace {

constexpr uint32 FlagInstantConstruction = 0x1u;

// Nature covers the land and herds roam near the start (WildStartCalls); the game holds its
// building flag and knows where a trading post's boats can moor.
class SessionStartNeighbours : public WildStartCalls {
public:
    explicit SessionStartNeighbours(GameLoop& game) : m_game(game) {}

    // A starting building stands on the footprint the player would place it on.
    bool GetPlacedFootprint(const ComponentDescription& templ, int32& width, int32& depth) override {
        return ::GetPlacedFootprint(templ, width, depth);
    }

    void SetInstantConstruction(bool on) override {
        // The player's own switch survives the placement.
        if (on) {
            m_wasOn = (m_game.GetFlags() & FlagInstantConstruction) != 0;
            m_game.SetFlags(m_game.GetFlags() | FlagInstantConstruction);
        } else if (!m_wasOn) {
            m_game.SetFlags(m_game.GetFlags() & ~FlagInstantConstruction);
        }
    }

    void StaffWorkPlace(ComponentEntity& building, const ComponentDescription* crop) override {
        // A building whose footprint did not take has already left the world: staffed now, its
        // workers would point at it once it is freed.
        if (building.IsDead()) return;
        if (auto* field = building.GetComponent<CropFieldComponent>(); field && crop) field->SetCrop(crop);
        TownRegistry* town = m_game.GetTownRegistry();
        auto* place = building.GetComponent<WorkPlaceComponent>();
        const Profession* general = m_game.GetProfessions() ? m_game.GetProfessions()->GetGeneral() : nullptr;
        // A field still clearing its ground has no trade yet: its workers only take the one it
        // will have, and find it once it opens (a worker tied to it now would be let go).
        const Profession* trade = place ? place->GetOperatingProfession() : nullptr;
        if (!town || !trade || trade == general) return;
        if (place->profession != trade) {
            for (int32 i = place->GetWorkerCount(); i < place->GetWorkerSlots(); ++i)
                if (!town->FindWorkerFor(nullptr, trade)) return;
            return;
        }
        while (place->HasRoom())
            if (!town->FindWorkerFor(&building, trade)) return;
    }

    // The terrain's rivers, for the sound of water along them.
    int32 CountRivers() override {
        const Terrain* terrain = m_game.GetTerrain();
        return terrain ? static_cast<int32>(terrain->GetRiverPaths().size()) : 0;
    }
    void GetRiver(int32 index, Collection::Array<Math::Vector3>& points) override {
        const Terrain* terrain = m_game.GetTerrain();
        if (!terrain || index < 0 || index >= CountRivers()) return;
        for (const Math::Vector2& p : terrain->GetRiverPaths()[static_cast<size_t>(index)])
            points.Append(Math::Vector3(p.x, p.y, 0.0f));
    }

    bool FindMooring(const ComponentEntity& entity, Math::Vector3& point) override {
        return FindPostMooring(entity, point);
    }
    bool CanWalkTo(const ComponentEntity& entity, int32 cell) override { return CanWalkToPost(m_game, entity, cell); }
    int32 GetWorkRegion(const ComponentEntity& entity) override { return PostWorkRegion(m_game, entity); }
    bool HasMooringWater() override {
        Water();
        return m_hasWater;
    }
    // Levelling at the water's edge may have raised some of it.
    void GroundChanged() override { m_marked = false; }
    bool CanMoorAt(const Math::Vector3& point) override {
        const Map* map = m_game.GetMap();
        const std::vector<bool>& water = Water();
        if (!map || water.empty() || !map->IsInside(point)) return false;
        return water[static_cast<size_t>(map->CellIndexAt(point))];
    }

private:
    // Marked once, on the first question: the terrain does not change during the placement.
    const std::vector<bool>& Water() {
        if (!m_marked) {
            m_water = MarkBoatWater(m_game);
            m_hasWater = std::find(m_water.begin(), m_water.end(), true) != m_water.end();
            m_marked = true;
        }
        return m_water;
    }

    GameLoop& m_game;
    bool m_wasOn = false;
    bool m_marked = false;
    bool m_hasWater = false;
    std::vector<bool> m_water;
};

}  // namespace

std::unique_ptr<StartNeighbours> CreateStartNeighbours(GameLoop& game) {
    return std::make_unique<SessionStartNeighbours>(game);
}
