// A tornado's path, its strikes on what stands near the funnel (plants fall, buildings become
// ruins, animals and citizens die, burning buildings burn on), and its end: the funnel fades and
// the entity goes, leaving the map's counts as the strikes made them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "DisasterSave.h"
#include "DisasterTown.h"
#include "game/disaster/DisasterLimits.h"
#include "game/disaster/FireComponent.h"
#include "game/disaster/TornadoComponent.h"
#include "game/entity/presentation/ParticleComponent.h"
#include "game/town/MapComponent.h"

namespace {

using namespace DisasterTest;

constexpr int32 Complete = 2, Ruin = 7;

class Tornado : public Town {
protected:
    void SetUp() override {
        Town::SetUp();
        session.flags = DisasterLimits::NoFires;
        hosts.crops = {Load("disaster/Wheat.rsc")};
        hosts.animal = Load("disaster/Sheep.rsc");
    }
    ComponentEntity* House(int32 column, int32 row) {
        ComponentEntity* house = Add("House", column, row, 2, 2);
        Run(2);
        EXPECT_EQ(StateOf(house), Complete);
        return house;
    }
    ComponentEntity* Funnel() {
        ComponentEntity* e = Add("Tornado", 0, 0);
        EXPECT_GE(e->GetComponent<ParticleComponent>()->emitters[0].sceneId, 0);
        return e;
    }
    static TornadoComponent* TornadoOf(ComponentEntity* e) { return e->GetComponent<TornadoComponent>(); }
    // Each cell's two entity slots.
    std::vector<std::pair<ComponentEntity*, ComponentEntity*>> Slots() const {
        std::vector<std::pair<ComponentEntity*, ComponentEntity*>> slots;
        for (int32 cell = 0; cell < world->map->GetCellCount(); ++cell)
            slots.push_back({world->map->GetStructure(cell), world->map->GetGroundEntity(cell)});
        return slots;
    }
};

TEST_F(Tornado, ThePathRunsBetweenCellsFarEnoughApartAndBowsToOneSide) {
    ComponentEntity* e = Funnel();
    const WaypointPath& path = TornadoOf(e)->GetPath();
    ASSERT_EQ(path.GetCount(), 129);
    const Math::Vector3 a = path.WaypointAt(0), b = path.WaypointAt(128);
    EXPECT_GE((b - a).Length(), 12.0f - 1e-3f);
    EXPECT_EQ(session.CountEvents(DisasterLimits::EventTornado), 1);
    EXPECT_EQ(session.events.back().target, nullptr);
    // Every point lies on the same side of the line from start to end, within a quarter of it.
    const Math::Vector3 u = (b - a) * (1.0f / (b - a).Length());
    for (int32 i = 0; i < 129; ++i) {
        const Math::Vector3 p = path.WaypointAt(i) - a;
        EXPECT_GE(-u.y * p.x + u.x * p.y, -1e-3f) << i;
        EXPECT_EQ(path.WaypointAt(i).z, 0.0f);
    }

    // Ends that can never be far enough apart: the 101st draw is taken.
    auto* farApart = FreshResources::Load<TornadoDescription>("disaster/Tornado.rsc:farApart");
    ASSERT_NE(farApart, nullptr);
    TornadoOf(e)->SetDescription(farApart);
    TornadoOf(e)->OnCreate();
    EXPECT_EQ(TornadoOf(e)->GetPath().GetCount(), 129);
}

TEST_F(Tornado, APathNeverStartsAndEndsOnOneCell) {
    // Without a least distance one draw in a thousand puts both ends on one cell, which has no
    // direction to bow from.
    auto* anywhere = FreshResources::Load<TornadoDescription>("disaster/Tornado.rsc:anywhere");
    ASSERT_NE(anywhere, nullptr);
    ComponentEntity* e = Funnel();
    TornadoOf(e)->SetDescription(anywhere);
    for (int32 i = 0; i < 3000; ++i) {
        TornadoOf(e)->OnCreate();
        const WaypointPath& path = TornadoOf(e)->GetPath();
        ASSERT_GT((path.WaypointAt(128) - path.WaypointAt(0)).Length(), 0.5f) << i;
        for (int32 k = 0; k < 129; k += 16) ASSERT_TRUE(std::isfinite(path.WaypointAt(k).x)) << i;
    }
}

TEST_F(Tornado, WhatAStrikeDoesToEachKindOfEntity) {
    ComponentEntity* house = House(10, 10);
    ComponentEntity* burning = House(14, 10);
    ComponentEntity* crop = Add("Wheat", 20, 20);
    ComponentEntity* sheep = Add("Sheep", 21, 20);
    CitizenComponent* walker = AddCarrier(22, 20);
    ComponentEntity* field = Add("Field", 4, 20, 2, 2);
    burning->GetComponent<FireComponent>()->Ignite();
    life.flags &= ~0x100u;   // deaths allowed

    for (ComponentEntity* e : {house, burning, crop, sheep, walker->GetOwner(), field}) TornadoComponent::StrikeEntity(*e);
    EXPECT_EQ(StateOf(house), Ruin) << "at once";
    EXPECT_TRUE(burning->GetComponent<FireComponent>()->IsBurning());
    EXPECT_NE(StateOf(burning), Ruin);
    EXPECT_EQ(hosts.killed, std::vector<ComponentEntity*>{crop});
    EXPECT_TRUE(sheep->IsDead());
    EXPECT_TRUE(walker->GetOwner()->IsDead());
    EXPECT_FALSE(field->IsDead());
    // A ruin is struck again to no effect.
    TornadoComponent::StrikeEntity(*house);
    EXPECT_EQ(StateOf(house), Ruin);
}

TEST_F(Tornado, ABuildingFoundOnlyAsTheCellsStructureIsStruckToo) {
    // The house stands on its cells as their structure while its footprint is off the grid.
    ComponentEntity* house = House(10, 10);
    house->GetComponent<MapComponent>()->RemoveFromMap();
    ASSERT_EQ(world->map->GetGroundEntity(Cell(10, 10)), nullptr);
    ASSERT_EQ(world->map->GetStructure(Cell(10, 10)), house);
    ComponentEntity* e = Funnel();
    TornadoOf(e)->LayPath(10, 10, 30, 10);
    manager.Update(System::Time::FromSeconds(1.0 / 60.0));
    EXPECT_EQ(StateOf(house), Ruin);
}

TEST_F(Tornado, ATornadoAcrossTheTownLeavesRuinsWhereItPassedAndThenGoes) {
    // Rows of houses across the middle of the map, one of them burning, one far off.
    std::vector<ComponentEntity*> houses;
    for (int32 row = 8; row <= 22; row += 3)
        for (int32 column = 4; column <= 26; column += 3) houses.push_back(House(column, row));
    ComponentEntity* burning = houses[houses.size() / 2];
    burning->GetComponent<FireComponent>()->Ignite();
    const int32 burningCount = BurningCount();
    const std::vector<int32> zones = FireZones();
    const int32 sceneObjects = scenes.graphics.GetObjectCount();

    ComponentEntity* e = Funnel();
    TornadoOf(e)->LayPath(2, 15, 29, 16);
    const auto before = Slots();
    // Where the funnel stood at each step: it strikes every step while it travels, surely while
    // the end of its path is farther than the look-ahead and the reach together.
    std::vector<std::pair<int32, int32>> struckCells, passedCells;
    const Math::Vector3 end = TornadoOf(e)->GetPath().WaypointAt(128);
    // The entity is freed once the manager lets it go: ask the manager, not the entity.
    auto alive = [&] {
        for (int32 i = 0; i < manager.GetEntityCount(); ++i)
            if (manager.GetEntity(i) == e) return !e->IsDead();
        return false;
    };
    int32 steps = 0;
    while (alive() && steps < 60 * 60) {
        const Math::Vector3 p = TornadoOf(e)->GetPosition();
        const bool sure = (Math::Vector3(p.x, p.y, 0.0f) - end).Length() >= 13.5f;
        manager.Update(System::Time::FromSeconds(1.0 / 60.0));
        const int32 cell = world->map->CellIndexAt(p);
        if (sure) struckCells.push_back({cell % Size, cell / Size});
        passedCells.push_back({cell % Size, cell / Size});
        ++steps;
    }
    ASSERT_FALSE(alive()) << "the funnel faded and the tornado went";
    Run(2);

    // A house with a cell in the 3 x 3 square of a strike is a ruin; one two cells clear of
    // every strike square stands.
    int32 ruins = 0;
    for (ComponentEntity* house : houses) {
        if (house == burning) continue;
        int32 x, y, w, h;
        house->GetComponent<MapComponent>()->GetRect(x, y, w, h);
        auto nearest = [&](const std::vector<std::pair<int32, int32>>& cells) {
            int32 n = 1000;
            for (auto [c, r] : cells) {
                const int32 dx = std::max({x - c, c - (x + w - 1), 0}), dy = std::max({y - r, r - (y + h - 1), 0});
                n = std::min(n, std::max(dx, dy));
            }
            return n;
        };
        if (nearest(struckCells) <= 1) { EXPECT_EQ(StateOf(house), Ruin) << x << "," << y; }
        if (nearest(passedCells) >= 3) { EXPECT_EQ(StateOf(house), Complete) << x << "," << y; }
        ruins += StateOf(house) == Ruin;
    }
    EXPECT_GE(ruins, 5);
    // The tornado lit nothing and put nothing out; its particles left the scene; the cells hold
    // what they held (ruins stand where their houses stood).
    EXPECT_TRUE(burning->GetComponent<FireComponent>()->IsBurning());
    EXPECT_EQ(BurningCount(), burningCount);
    EXPECT_EQ(FireZones(), zones);
    EXPECT_EQ(scenes.graphics.GetObjectCount(), sceneObjects);
    EXPECT_EQ(Slots(), before);
}

TEST_F(Tornado, ATornadoOnItsWayReadsBackByteForByte) {
    ComponentEntity* e = Funnel();
    for (int32 i = 0; i < 90; ++i) manager.Update(System::Time::FromSeconds(1.0 / 60.0));
    const std::vector<uint8> bytes = SaveObject(TornadoOf(e));
    std::unique_ptr<TornadoComponent> loaded = LoadObject<TornadoComponent>(bytes);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetPath().GetCount(), 129);
    EXPECT_EQ(loaded->GetPath().GetCurrent(), TornadoOf(e)->GetPath().GetCurrent());
    EXPECT_EQ(loaded->GetPosition().x, TornadoOf(e)->GetPosition().x);
    EXPECT_EQ(SaveObject(loaded.get()), bytes);
}

}  // namespace
