#include "game/session/GameLoopStart.h"

#include <algorithm>
#include <vector>

#include "game/citizen/CitizenComponent.h"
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

    void StaffWorkPlaces(const Collection::Array<ComponentEntity*>& buildings,
                         const Collection::Array<const ComponentDescription*>& crops) override {
        TownRegistry* town = m_game.GetTownRegistry();
        const Profession* general = m_game.GetProfessions() ? m_game.GetProfessions()->GetGeneral() : nullptr;
        struct Staffed {
            ComponentEntity* building = nullptr;
            WorkPlaceComponent* place = nullptr;
            const Profession* trade = nullptr;
            bool open = false;   // a field still clearing its ground is not
            int32 room = 0, given = 0;
        };
        std::vector<Staffed> places;
        int32 room = 0;
        for (int32 i = 0; i < buildings.GetCount(); ++i) {
            ComponentEntity& building = *buildings[i];
            // A building whose footprint did not take has already left the world: staffed now,
            // its workers would point at it once it is freed.
            if (building.IsDead()) continue;
            if (auto* field = building.GetComponent<CropFieldComponent>(); field && crops[i]) field->SetCrop(crops[i]);
            auto* place = building.GetComponent<WorkPlaceComponent>();
            const Profession* trade = place ? place->GetOperatingProfession() : nullptr;
            if (!town || !trade || trade == general) continue;
            // A field still clearing its ground has no trade yet: its workers only take the one
            // it will have, and find it once it opens (a worker tied to it now would be let go).
            Staffed s{&building, place, trade, place->profession == trade};
            s.room = s.open && !place->HasRoom() ? 0 : std::max(place->GetWorkerSlots() - place->GetWorkerCount(), 0);
            room += s.room;
            places.push_back(s);
        }
        if (places.empty()) return;
        auto staff = [&](Staffed& s, int32 upTo) {
            for (; s.given < std::min(upTo, s.room); ++s.given)
                if (!town->FindWorkerFor(s.open ? s.building : nullptr, s.trade)) return;
        };
        // Fewer grown-ups than places: each place the start names gets its first worker before
        // any gets its second, so none of its trades stands empty. With enough, the places fill
        // in the order listed, the first (a start lists its food early) first.
        int32 laborers = 0;
        for (int32 i = 0; i < town->CountCitizens(); ++i)
            if (const CitizenComponent* c = town->GetCitizen(i); c && c->IsEligible() && c->profession == general) ++laborers;
        if (laborers < room)
            for (Staffed& s : places) staff(s, 1);
        for (Staffed& s : places) staff(s, s.room);
        // What is left waits for the next laborers (grown children, newcomers), as when the
        // player asks for more workers than there are.
        for (Staffed& s : places)
            if (s.open)
                for (; s.given < s.room; ++s.given) s.place->AddVacancy();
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
