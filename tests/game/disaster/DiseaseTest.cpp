// Blight among the crops of fields and murrain among the animals of pastures: the outbreak, the
// deaths it brings, its jump to hosts of the same kind, its end, and the limits on when it starts.
#include <gtest/gtest.h>

#include <algorithm>

#include "DisasterSave.h"
#include "DisasterTown.h"
#include "game/disaster/DiseaseComponent.h"
#include "game/disaster/DisasterLimits.h"
#include "game/disaster/HostCalls.h"
#include "game/economy/NaturalResourceComponent.h"

namespace {

using namespace DisasterTest;

System::Time Months(double months) { return System::Time::FromSeconds(months * 300.0 + 1.0); }

class Disease : public Town {
protected:
    void SetUp() override {
        Town::SetUp();
        wheat = Load("disaster/Wheat.rsc");
        barley = Load("disaster/Barley.rsc");
        hosts.crops = {wheat, barley};
        hosts.pasture = Load("disaster/Pasture.rsc");
        hosts.animal = Load("disaster/Sheep.rsc");
        session.flags = DisasterLimits::NoOutbreaks;   // only the outbreaks a test starts
    }
    // A field of w x h cells with a crop on each.
    ComponentEntity* Field(int32 column, int32 row, int32 w, int32 h, const char* crop) {
        ComponentEntity* field = Add("Field", column, row, w, h);
        for (int32 r = row; r < row + h; ++r)
            for (int32 c = column; c < column + w; ++c) {
                ComponentEntity* plant = Add(crop, c, r);
                EXPECT_EQ(world->map->GetGroundEntity(Cell(c, r)), plant);
            }
        return field;
    }
    static DiseaseComponent* SickOf(ComponentEntity* e) { return e->GetComponent<DiseaseComponent>(); }
    // Crops still standing on the field's cells.
    int32 Crops(int32 column, int32 row, int32 w, int32 h) const {
        int32 n = 0;
        for (int32 r = row; r < row + h; ++r)
            for (int32 c = column; c < column + w; ++c) n += world->map->GetGroundEntity(Cell(c, r)) != nullptr;
        return n;
    }

    ComponentDescription* wheat = nullptr;
    ComponentDescription* barley = nullptr;
};

TEST_F(Disease, BlightKillsACropAMonthAndJumpsOnlyToFieldsOfTheSameCrop) {
    // Within 4 cells of a's centre (12, 12): wheat to the east and north, barley to the south.
    ComponentEntity* a = Field(10, 10, 4, 4, "Wheat");
    ComponentEntity* b = Field(14, 8, 3, 9, "Wheat");
    ComponentEntity* d = Field(8, 8, 6, 2, "Wheat");
    ComponentEntity* c = Field(8, 14, 6, 3, "Barley");
    EXPECT_EQ(registry->CountDiseaseSites(), 4);
    EXPECT_EQ(DiseaseComponent::GetHostedKind(*a), wheat);
    EXPECT_EQ(DiseaseComponent::GetHostedKind(*c), barley);

    SickOf(a)->StartOutbreak();
    ASSERT_TRUE(SickOf(a)->IsSick());
    ASSERT_EQ(session.CountEvents(DisasterLimits::EventOutbreak), 1);
    EXPECT_EQ(session.events.back().target, a);
    EXPECT_EQ(session.events.back().kind, DisasterLimits::EventKind);
    EXPECT_EQ(session.events.back().text, "field");

    // The mask stops only new outbreaks by chance: this one goes on, kills and spreads.
    for (int32 month = 1; month <= 5; ++month) {
        SickOf(a)->SlowUpdate(Months(1));
        EXPECT_EQ(Crops(10, 10, 4, 4), 16 - month);
    }
    EXPECT_EQ(int32(hosts.killed.size()), 5);
    // Five tries at a range of which wheat covers half.
    const int32 caught = int32(SickOf(b)->IsSick()) + int32(SickOf(d)->IsSick());
    EXPECT_GE(caught, 1);
    EXPECT_FALSE(SickOf(c)->IsSick());
    EXPECT_EQ(session.CountEvents(DisasterLimits::EventOutbreak), 1 + caught);

    // Six months after it began the outbreak is over and the field keeps wheat.
    SickOf(a)->SlowUpdate(Months(1));
    EXPECT_FALSE(SickOf(a)->IsSick());
    EXPECT_EQ(SickOf(a)->GetHostKind(), wheat);
    EXPECT_EQ(Crops(8, 14, 6, 3), 18);
}

TEST_F(Disease, TwoSickNeighboursDoNotRestartEachOther) {
    ComponentEntity* a = Field(10, 10, 4, 4, "Wheat");
    ComponentEntity* b = Field(14, 8, 3, 9, "Wheat");
    SickOf(a)->StartOutbreak();
    SickOf(b)->StartOutbreak();
    ASSERT_EQ(session.CountEvents(DisasterLimits::EventOutbreak), 2);
    // b tries many times to jump back while a is sick: a's time keeps running down.
    SickOf(a)->SlowUpdate(Months(2));
    const System::Time left = SickOf(a)->GetSickTime();
    SickOf(b)->SlowUpdate(Months(3.5));
    SickOf(a)->StartOutbreak();
    EXPECT_EQ(SickOf(a)->GetSickTime(), left);
    EXPECT_EQ(session.CountEvents(DisasterLimits::EventOutbreak), 2);
    // Both end, each in its own time.
    SickOf(a)->SlowUpdate(Months(4));
    SickOf(b)->SlowUpdate(Months(3));
    EXPECT_FALSE(SickOf(a)->IsSick());
    EXPECT_FALSE(SickOf(b)->IsSick());
}

TEST_F(Disease, MurrainTakesThePasturesAnimalsButNotOneAJobHasClaimed) {
    ComponentEntity* pasture = Add("Pasture", 20, 20, 4, 4);
    ASSERT_TRUE(SickOf(pasture)->IsOnPasture());
    std::vector<ComponentEntity*>& herd = hosts.herds[pasture];
    for (int32 i = 0; i < 3; ++i) herd.push_back(Add("Sheep", 21 + i, 21));
    ComponentEntity* claimed = herd[1];
    hosts.claimed.insert(claimed);
    EXPECT_EQ(DiseaseComponent::GetHostedKind(*pasture), hosts.animal);

    SickOf(pasture)->StartOutbreak();
    ASSERT_TRUE(SickOf(pasture)->IsSick());
    // One animal every two months; the claimed one is passed over.
    SickOf(pasture)->SlowUpdate(Months(2));
    EXPECT_EQ(hosts.CountPastureAnimals(*pasture), 2);
    SickOf(pasture)->SlowUpdate(Months(2));
    EXPECT_EQ(hosts.CountPastureAnimals(*pasture), 1);
    EXPECT_FALSE(claimed->IsDead());
    SickOf(pasture)->SlowUpdate(Months(2));
    EXPECT_FALSE(claimed->IsDead());
    EXPECT_TRUE(SickOf(pasture)->IsSick());
    // The last one leaves: the next turn ends the outbreak.
    manager.Remove(claimed);
    SickOf(pasture)->SlowUpdate(Months(0.1));
    EXPECT_FALSE(SickOf(pasture)->IsSick());
    // An empty pasture does not fall sick.
    SickOf(pasture)->StartOutbreak();
    EXPECT_FALSE(SickOf(pasture)->IsSick());
}

TEST_F(Disease, OutbreaksByChanceKeepToTheirWindowAndTheMask) {
    auto* sure = FreshResources::Load<DiseaseDescription>("disaster/Field.rsc:sure");
    auto* wrapped = FreshResources::Load<DiseaseDescription>("disaster/Field.rsc:wrapped");
    ASSERT_TRUE(sure && wrapped) << Errors();
    const struct Case {
        DiseaseDescription* description;
        int32 month;
        uint32 flags;
        bool sick;
    } cases[] = {
        {sure, 5, 0, true},
        {sure, 5, DisasterLimits::NoOutbreaks, false},
        {sure, 8, 0, false},       // after the window
        {wrapped, 10, 0, false},   // months 9 to 2: the window never opens
        {wrapped, 1, 0, false},
    };
    int32 column = 0;
    for (const Case& c : cases) {
        ComponentEntity* field = Field(column += 5, 24, 2, 2, "Wheat");
        SickOf(field)->SetDescription(c.description);
        session.month = c.month;
        session.flags = c.flags;
        SickOf(field)->SlowUpdate(Months(3));
        EXPECT_EQ(SickOf(field)->IsSick(), c.sick) << "month " << c.month << " flags " << c.flags;
        if (!c.sick && c.flags == 0) { EXPECT_EQ(SickOf(field)->GetOutbreakClock(), System::Time()) << "the clock waits"; }
    }
}

TEST_F(Disease, AFieldWithoutCropsStaysWellAndOneThatLosesItsLastCropRecovers) {
    ComponentEntity* bare = Add("Field", 4, 4, 3, 3);
    hosts.planted[bare] = barley;
    SickOf(bare)->StartOutbreak();
    EXPECT_FALSE(SickOf(bare)->IsSick());
    // Nothing on its cells: the kind it is set to plant.
    EXPECT_EQ(DiseaseComponent::GetHostedKind(*bare), barley);

    ComponentEntity* single = Field(20, 4, 1, 1, "Wheat");
    SickOf(single)->StartOutbreak();
    SickOf(single)->SlowUpdate(Months(1));
    EXPECT_EQ(Crops(20, 4, 1, 1), 0);
    SickOf(single)->SlowUpdate(Months(0.1));
    EXPECT_FALSE(SickOf(single)->IsSick());

    // A field leaving the world leaves the town's list, sick or not.
    ComponentEntity* gone = Field(12, 12, 2, 2, "Wheat");
    SickOf(gone)->StartOutbreak();
    const int32 sites = registry->CountDiseaseSites();
    manager.Remove(gone);
    EXPECT_EQ(registry->CountDiseaseSites(), sites - 1);
}

TEST_F(Disease, DescriptionsRefuseZeroPeriodsAndMonthsOutsideTheYear) {
    const char* const faults[][2] = {{"zeroCheck", "field 'checkMonths'"},
                                     {"zeroKill", "field 'killMonths'"},
                                     {"zeroSpread", "field 'spreadPeriodMonths'"},
                                     {"zeroYears", "field 'outbreakYears'"},
                                     {"badMonth", "field 'firstMonth'"}};
    for (const auto& f : faults)
        EXPECT_EQ(FreshResources::Load<DiseaseDescription>((std::string("disaster/BadDisease.rsc:") + f[0]).c_str()), nullptr);
    for (const auto& f : faults) EXPECT_NE(Errors().find(f[1]), std::string::npos) << Errors();
    EXPECT_NE(Errors().find("BadDisease.rsc:"), std::string::npos);
}

TEST_F(Disease, ASickFieldReadsBackByteForByte) {
    ComponentEntity* a = Field(10, 10, 2, 2, "Wheat");
    SickOf(a)->StartOutbreak();
    SickOf(a)->SlowUpdate(Months(1.5));
    SickOf(a)->EndOutbreak();
    SickOf(a)->StartOutbreak();
    SickOf(a)->SlowUpdate(Months(0.5));
    const std::vector<uint8> bytes = SaveObject(SickOf(a));
    std::unique_ptr<DiseaseComponent> loaded = LoadObject<DiseaseComponent>(bytes);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetHostKind(), wheat);
    EXPECT_EQ(loaded->GetSickTime(), SickOf(a)->GetSickTime());
    EXPECT_EQ(SaveObject(loaded.get()), bytes);
}

TEST_F(Disease, BlightFellsTheNatureAreasOwnPlantsOneAtATime) {
    // The game's own calls over trees of the nature area, three by three on a field.
    HostCalls real;
    disasters.hosts = &real;
    ComponentEntity* field = Add("Field", 10, 10, 3, 3);
    std::vector<ComponentEntity*> trees;
    for (int32 r = 10; r < 13; ++r)
        for (int32 c = 10; c < 13; ++c) {
            auto* tree = new ComponentEntity(Load("nature/Sapling.rsc"));
            ASSERT_TRUE(tree->GetComponent<NaturalResourceComponent>()->PlaceAtCell(Cell(c, r)));
            manager.Add(tree, tree->GetTemplate()->GetUpdateGroup());
            trees.push_back(tree);
        }
    ASSERT_EQ(Crops(10, 10, 3, 3), 9);
    EXPECT_EQ(DiseaseComponent::GetHostedKind(*field), trees[0]->GetTemplate());
    // A tree a worker has claimed is passed over.
    trees[4]->GetComponent<NaturalResourceComponent>()->SetTargeted(true);

    SickOf(field)->StartOutbreak();
    ASSERT_TRUE(SickOf(field)->IsSick());
    for (int32 month = 1; month <= 5; ++month) {
        SickOf(field)->SlowUpdate(Months(1));
        manager.Update(System::Time());
        EXPECT_EQ(Crops(10, 10, 3, 3), 9 - month) << "one falls each month, leaving nothing to harvest";
    }
    EXPECT_FALSE(trees[4]->IsDead());
    EXPECT_EQ(manager.GetEntityCount(), 1 + 4);
    manager.ClearAll();   // while the calls are still there
    disasters.hosts = &hosts;
}

}  // namespace
