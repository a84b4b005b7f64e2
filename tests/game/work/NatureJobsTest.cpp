// The hunter's, fisher's, forester's and herbalist's jobs on a small town, their workers as
// doubles: what each Assign sends a worker to do, the limits on workers, the town's full stock,
// the fishing place's slots and catch spots, the disc the land jobs sample, and waiting.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "WorkTownSupport.h"
#include "game/citizen/ChainBuildersNature.h"
#include "game/economy/EconomyLimits.h"
#include "game/economy/FishingComponent.h"
#include "game/economy/ForesterComponent.h"
#include "game/economy/NaturalResourceComponent.h"
#include "game/entity/StateMachineComponent.h"
#include "game/entity/presentation/StatusIconComponent.h"
#include "game/town/InteractComponent.h"
#include "game/work/ClearArea.h"
#include "game/work/FishingWork.h"
#include "game/work/ForesterWork.h"
#include "game/work/HerbalistWork.h"
#include "game/work/HuntWork.h"
#include "game/work/WorkComponent.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "object/PersistScope.h"

namespace {

// A job saved after its site, as in a saved game, so the job refers to the site by index.
template <class Work>
std::vector<uint8> SaveSiteJob(ComponentEntity* site, Work& work) {
    IO::MemoryStream out;
    {
        Object::PersistScope scope(out);
        {
            IO::Serializer s(out, 0);
            Object::InternalBasePtr::SerializeAs(s, site, "site");
        }
        work.Persist(out);
    }
    return out.GetBytes();
}

// Reads what SaveSiteJob wrote: the site read back lands in `site`, which the caller then owns.
template <class Work>
bool LoadSiteJob(const std::vector<uint8>& bytes, ComponentEntity*& site, Work& work) {
    IO::MemoryStream in(bytes);
    {
        Object::PersistScope scope(in);
        {
            IO::Serializer s(in, 0);
            Object::InternalBasePtr::SerializeAs(s, site, "site");
        }
        work.Persist(in);
    }
    return !in.HasFailed();
}

// The citizens double, also recording the nature chains.
class NatureCitizens : public WorkTest::Citizens {
public:
    void Hunt(CitizenComponent& c, const HuntChain& chain) override {
        hunts.push_back(chain);
        arguments[&c] = 0;
    }
    void Fish(CitizenComponent& c, const FishingChain& chain) override {
        fishing.push_back(chain);
        arguments[&c] = chain.taskArgument;
    }
    void Wait(CitizenComponent& c, int32, int32 argument) override {
        waits.push_back(argument);
        arguments[&c] = argument;
    }
    void PlantTree(CitizenComponent&, const PlantTreeChain& chain) override { plantings.push_back(chain); }
    void RemoveNaturalResource(CitizenComponent&, const RemovalOrder& order) override { removals.push_back(order); }
    bool FindTask(const CitizenComponent& c, int32 jobId, int32* argument) override {
        if (!WorkTest::Citizens::FindTask(c, jobId, argument)) return false;
        if (argument) *argument = arguments.count(&c) ? arguments.at(&c) : 0;
        return true;
    }

    std::vector<HuntChain> hunts;
    std::vector<FishingChain> fishing;
    std::vector<int32> waits;
    std::vector<PlantTreeChain> plantings;
    std::vector<RemovalOrder> removals;
    std::map<const CitizenComponent*, int32> arguments;
};

class NatureJobs : public WorkTown {
protected:
    void SetUp() override {
        WorkTown::SetUp();
        services.citizens = &nature;
        for (int32 c = 0; c < EconomyLimits::CategoryCount; ++c) registry->SetLimit(c, 1000);
        for (CitizenComponent& c : people) nature.cells[&c] = Cell(12, 20);
    }
    // A finished building of a wild template whose 3 x 3 footprint starts at the cell.
    ComponentEntity* Build(const std::string& name, int32 column, int32 row) {
        auto* templ = Load<ComponentDescription>(("wild/" + name + ".rsc").c_str());
        EXPECT_NE(templ, nullptr) << Errors();
        if (!templ) return nullptr;
        auto* e = new ComponentEntity(templ);
        if (auto* model = e->GetComponent<ModelComponent>())
            model->transform = Math::Transform::FromTranslation(world->map->GetCellSurfacePoint(column + 1, row + 1));
        if (auto* footprint = e->GetComponent<MapComponent>()) footprint->SetRect(column, row, 3, 3, 0);
        entityManager.Add(e, templ->GetUpdateGroup());
        StateMachine& m = e->GetComponent<StateMachineComponent>()->GetMachine();
        m.SetPendingState(2);
        m.Flush();
        return e;
    }
    template <class Job>
    Job* JobOf(ComponentEntity* e) {
        auto* job = dynamic_cast<Job*>(e->GetComponent<WorkComponent>()->GetWork());
        EXPECT_NE(job, nullptr);
        return job;
    }
    bool Icon(ComponentEntity* e, int32 bit) { return e->GetComponent<StatusIconComponent>()->IsStatusSet(uint32(bit)); }
    void Water(int32 firstRow, int32 lastRow) {
        for (int32 r = firstRow; r <= lastRow; ++r)
            for (int32 c = 0; c < 24; ++c) world->map->SetCellType(Cell(c, r), 8);
    }

    NatureCitizens nature;
    CitizenComponent people[6];
    System::Time clock;
};

// ---------------------------------------------------------------- hunting

TEST_F(NatureJobs, HuntersGoOutUpToOneAboveTheLimitAndNotWhileFoodIsFull) {
    ComponentEntity* lodge = Build("HuntLodge", 10, 10);
    ASSERT_NE(lodge, nullptr);
    auto* job = JobOf<HuntWork>(lodge);
    ASSERT_NE(job, nullptr);
    ASSERT_EQ(lodge->GetComponent<WorkComponent>()->GetMaxWorkers(), 2);
    for (int32 i = 0; i < 3; ++i) ASSERT_EQ(job->Assign(&people[i], &clock), WorkLimits::Taken) << i;
    EXPECT_EQ(job->Assign(&people[3], &clock), WorkLimits::NotNow);
    ASSERT_EQ(nature.hunts.size(), 3u);
    for (const HuntChain& h : nature.hunts) {
        EXPECT_EQ(h.huntingSpot, lodge);
        EXPECT_EQ(h.jobId, job->GetJobId());
    }
    EXPECT_TRUE(job->HasWorkers());
    EXPECT_FALSE(job->OnTaskDone(&people[0], nullptr, 0));
    EXPECT_EQ(job->GetWorkers().size(), 2u);

    // A hunter who carries goods unloads first.
    nature.carrying = true;
    EXPECT_EQ(job->Assign(&people[4], &clock), WorkLimits::Taken);
    EXPECT_EQ(nature.deliveries, 1);
    EXPECT_EQ(nature.hunts.size(), 3u);
    nature.carrying = false;

    registry->SetLimit(EconomyLimits::Category::Food, 0);
    EXPECT_EQ(job->Assign(&people[0], &clock), WorkLimits::NotNow);
    EXPECT_TRUE(Icon(lodge, WorkLimits::IconOutputFull));
    registry->SetLimit(EconomyLimits::Category::Food, 1000);
    job->OnTaskDone(&people[1], nullptr, 0);
    EXPECT_EQ(job->Assign(&people[0], &clock), WorkLimits::Taken);
    EXPECT_FALSE(Icon(lodge, WorkLimits::IconOutputFull));
}

TEST_F(NatureJobs, HuntersWalkToFreeSpotsOnTheMapOrWaitWhereTheyStand) {
    // A lodge in the corner: half its disc lies off the map.
    ComponentEntity* lodge = Build("HuntLodge", 0, 0);
    ASSERT_NE(lodge, nullptr);
    auto* job = JobOf<HuntWork>(lodge);
    int32 walks = 0;
    for (int32 i = 0; i < 100; ++i) {
        ASSERT_EQ(job->Assign(&people[0], &clock), WorkLimits::Taken);
        job->OnTaskDone(&people[0], nullptr, 0);
        const HuntChain& h = nature.hunts.back();
        if (!h.walk) {
            EXPECT_FLOAT_EQ(h.waitSeconds, 5.0f);
            continue;
        }
        ++walks;
        EXPECT_TRUE(world->map->IsInside(h.point));
        const int32 cell = world->map->CellIndexAt(h.point);
        EXPECT_EQ(world->map->GetGroundEntity(cell), nullptr);
        EXPECT_LE(std::hypot(cell % 24 - 1, cell / 24 - 1), 12.0);
    }
    EXPECT_GT(walks, 50);

    // Water all around: no spot to walk to.
    for (int32 r = 0; r < 24; ++r)
        for (int32 c = 0; c < 24; ++c)
            if (c > 3 || r > 3) world->map->SetCellType(Cell(c, r), 8);
    world->map->UpdateWalkRegions();
    nature.hunts.clear();
    for (int32 i = 0; i < 20; ++i) {
        ASSERT_EQ(job->Assign(&people[0], &clock), WorkLimits::Taken);
        job->OnTaskDone(&people[0], nullptr, 0);
    }
    for (const HuntChain& h : nature.hunts)
        if (h.walk) { EXPECT_LE(world->map->CellIndexAt(h.point) % 24, 3); }
}

// ---------------------------------------------------------------- fishing

class Fishing : public NatureJobs {
protected:
    void SetUp() override {
        NatureJobs::SetUp();
        Water(0, 9);   // the hut's catch spots (north of it) lie in the water until it produces
        hut = Build("FishingHut", 8, 10);
        ASSERT_NE(hut, nullptr);
        job = JobOf<FishingWork>(hut);
        ASSERT_NE(job, nullptr);
        for (CitizenComponent& c : people) nature.cells[&c] = Cell(9, 14);
    }
    int32 SpotCell(int32 i) {
        return world->map->CellIndexAt(hut->GetComponent<InteractComponent>()->GetPointTransform(2, i));
    }
    ComponentEntity* hut = nullptr;
    FishingWork* job = nullptr;
};

TEST_F(Fishing, FishersTakeAFreeSlotAndSpotEachAndBringTheirShareOfTheCatch) {
    ASSERT_EQ(job->GetSlotCount(), 2);
    ASSERT_EQ(job->GetSpotCount(), 2);
    EXPECT_FALSE(job->HasWorkers());
    const float share = hut->GetComponent<FishingComponent>()->GetCatchPerTrip();
    ASSERT_GT(share, 0.5f);

    ASSERT_EQ(job->Assign(&people[0], &clock), WorkLimits::Taken);
    ASSERT_EQ(job->Assign(&people[1], &clock), WorkLimits::Taken);
    EXPECT_EQ(job->Assign(&people[2], &clock), WorkLimits::NotNow);   // both slots taken
    ASSERT_EQ(nature.fishing.size(), 2u);
    const auto* interact = hut->GetComponent<InteractComponent>();
    for (int32 i = 0; i < 2; ++i) {
        const FishingChain& f = nature.fishing[size_t(i)];
        EXPECT_EQ(f.site, hut);
        EXPECT_EQ(f.taskArgument, i | ((i | 0x800) << 4));
        EXPECT_EQ(f.outputCell, SpotCell(i));
        EXPECT_EQ(world->map->CellIndexAt(f.point), world->map->CellIndexAt(interact->GetPointTransform(0, i)));
        EXPECT_FLOAT_EQ(f.fishMultiplier, share);
        EXPECT_EQ(f.fish, Load<ComponentDescription>("wild/Fish.rsc"));
        EXPECT_EQ(job->GetSpotState(i), 1);
        EXPECT_EQ(job->GetSlot(i), &people[i]);
    }
    EXPECT_TRUE(job->HasWorkers());

    // The first fisher lands his catch on spot 0: it is not given out while the catch lies there.
    EXPECT_FALSE(job->OnTaskDone(&people[0], nullptr, nature.fishing[0].taskArgument));
    EXPECT_EQ(job->GetSlot(0), nullptr);
    EXPECT_EQ(job->GetSpotState(0), 2);
    ComponentEntity* catchPile = Make("Timber");
    world->map->SetGroundEntity(SpotCell(0), catchPile);
    EXPECT_EQ(job->Assign(&people[2], &clock), WorkLimits::NotNow);   // no free spot, nothing to carry
    EXPECT_EQ(job->GetSpotState(0), 2);
    world->map->SetGroundEntity(SpotCell(0), nullptr);
    ASSERT_EQ(job->Assign(&people[2], &clock), WorkLimits::Taken);
    EXPECT_EQ(nature.fishing.back().outputCell, SpotCell(0));
    EXPECT_EQ(job->GetSpotState(0), 1);

    // A fisher whose chain was lost frees his slot at the next pruning; his spot counts as used.
    nature.busy.erase(&people[1]);
    EXPECT_FALSE(job->PruneWorkers());
    EXPECT_EQ(job->GetSlot(1), nullptr);
    EXPECT_EQ(job->GetSpotState(1), 2);
    EXPECT_EQ(job->GetSpotState(0), 1);
    EXPECT_TRUE(job->PruneWorkers());
    job->CancelWorkers();
    EXPECT_FALSE(job->HasWorkers());
}

TEST_F(Fishing, SharedWatersHalveTheCatchAndFoodAtItsLimitStopsFishing) {
    ComponentEntity* other = Build("FishingHut", 12, 10);
    ASSERT_NE(other, nullptr);
    const float share = hut->GetComponent<FishingComponent>()->GetCatchPerTrip();
    int32 halved = 0;
    for (int32 i = 0; i < 20; ++i) {
        ASSERT_EQ(job->Assign(&people[0], &clock), WorkLimits::Taken);
        const FishingChain& f = nature.fishing.back();
        job->OnTaskDone(&people[0], nullptr, f.taskArgument);
        world->map->SetGroundEntity(f.outputCell, nullptr);
        if (std::fabs(f.fishMultiplier - share / 2.0f) < 1e-6f) ++halved;
        else EXPECT_FLOAT_EQ(f.fishMultiplier, share);
    }
    EXPECT_GT(halved, 0);
    registry->SetLimit(EconomyLimits::Category::Food, 0);
    EXPECT_EQ(job->Assign(&people[1], &clock), WorkLimits::NotNow);
    EXPECT_TRUE(Icon(hut, WorkLimits::IconOutputFull));
}

TEST_F(Fishing, WithoutFishAFisherWaitsElevenTimesThenIsNotTakenUntilFishIsFound) {
    // Dry land all round: the coverage stays, the water is gone.
    for (int32 r = 0; r < 24; ++r)
        for (int32 c = 0; c < 24; ++c) world->map->SetCellType(Cell(c, r), 2);
    for (int32 i = 0; i <= 10; ++i) {
        ASSERT_EQ(job->Assign(&people[0], &clock), WorkLimits::Taken) << i;
        EXPECT_EQ(nature.waits.back(), 0);   // the waiting task names the slot only
        EXPECT_EQ(job->GetWaitCount(), i + 1);
        job->OnTaskDone(&people[0], nullptr, nature.waits.back());
        EXPECT_EQ(job->GetSpotState(0), 0);
    }
    EXPECT_EQ(job->Assign(&people[0], &clock), WorkLimits::NotNow);
    nature.carrying = true;
    EXPECT_EQ(job->Assign(&people[0], &clock), WorkLimits::Taken);
    EXPECT_EQ(nature.deliveries, 1);
    nature.carrying = false;
    EXPECT_TRUE(nature.fishing.empty());
    Water(0, 9);
    ASSERT_EQ(job->Assign(&people[0], &clock), WorkLimits::Taken);
    EXPECT_EQ(nature.fishing.size(), 1u);
    EXPECT_EQ(job->GetWaitCount(), 0);
}

TEST_F(Fishing, SavedJobReadsBackByteForByte) {
    ASSERT_EQ(job->Assign(&people[0], &clock), WorkLimits::Taken);
    job->OnTaskDone(&people[0], nullptr, nature.fishing.back().taskArgument);
    const std::vector<uint8> bytes = SaveSiteJob(hut, *job);
    FishingWork copy;
    ComponentEntity* site = nullptr;
    const bool read = LoadSiteJob(bytes, site, copy);
    made.push_back(site);
    ASSERT_TRUE(read);
    EXPECT_EQ(copy.GetSite(), site);
    EXPECT_EQ(copy.GetSlotCount(), 2);
    EXPECT_EQ(copy.GetSpotState(0), 2);
    EXPECT_EQ(copy.GetSpotState(1), 0);
    EXPECT_EQ(SaveSiteJob(site, copy), bytes);
}

// ---------------------------------------------------------------- forestry and herbs

class Forestry : public NatureJobs {
protected:
    ComponentEntity* Tree(int32 column, int32 row, float growth) {
        auto* templ = Load<ComponentDescription>("nature/Sapling.rsc");
        auto* tree = new ComponentEntity(templ);
        made.push_back(tree);
        tree->GetComponent<NaturalResourceComponent>()->SetGrowth(growth);
        world->map->SetGroundEntity(Cell(column, row), tree);
        return tree;
    }
    // A cutting lodge among young trees: each search finds nothing to fell, one more than the
    // tries of a search.
    void SearchWoodsInVain(ComponentEntity& lodge, ForesterWork& job, int32 tries) {
        lodge.GetComponent<ForesterComponent>()->Toggle(1);
        Woods(0.2f);
        for (int32 i = 0; i <= tries; ++i) {
            ASSERT_EQ(job.Assign(&people[0], &clock), WorkLimits::Taken) << i;
            job.OnTaskDone(&people[0], nullptr, 0);
        }
    }
    // Trees on every free cell within the radius of the lodge at (10, 10).
    void Woods(float growth) {
        for (int32 r = 4; r <= 18; ++r)
            for (int32 c = 4; c <= 18; ++c)
                if (!world->map->GetStructure(Cell(c, r)) && !world->map->GetGroundEntity(Cell(c, r))) Tree(c, r, growth);
    }
};

TEST_F(Forestry, ForestersPlantOnFreeGroundWithinTheirRadius) {
    ComponentEntity* lodge = Build("ForesterLodge", 9, 9);
    ASSERT_NE(lodge, nullptr);
    auto* job = JobOf<ForesterWork>(lodge);
    EXPECT_EQ(ForesterWork::CountTries(5), 8);
    EXPECT_EQ(ForesterWork::CountTries(10), 17);
    for (int32 i = 0; i < 30; ++i) {
        ASSERT_EQ(job->Assign(&people[0], &clock), WorkLimits::Taken);
        job->OnTaskDone(&people[0], nullptr, 0);
    }
    ASSERT_FALSE(nature.plantings.empty());
    for (const PlantTreeChain& p : nature.plantings) {
        EXPECT_EQ(p.plant, Load<ComponentDescription>("nature/Sapling.rsc"));
        EXPECT_LE(std::hypot(p.cell % 24 - 10, p.cell / 24 - 10), 5.0);
        EXPECT_EQ(world->map->GetCellType(p.cell), 2);
        EXPECT_EQ(world->map->GetStructure(p.cell), nullptr);
    }
    EXPECT_TRUE(nature.removals.empty());
}

TEST_F(Forestry, ForestersFellOnlyGrownUntakenTreesAndNothingWhileWoodIsFull) {
    ComponentEntity* lodge = Build("ForesterLodge", 9, 9);
    ASSERT_NE(lodge, nullptr);
    auto* job = JobOf<ForesterWork>(lodge);
    lodge->GetComponent<ForesterComponent>()->Toggle(1);   // planting off
    Woods(0.5f);
    // Young trees only: nothing to do, the forester waits (and is recorded).
    ASSERT_EQ(job->Assign(&people[0], &clock), WorkLimits::Taken);
    EXPECT_EQ(nature.waits.size(), 1u);
    EXPECT_TRUE(nature.removals.empty());
    job->OnTaskDone(&people[0], nullptr, 0);
    ComponentEntity* grown = Tree(12, 12, 1.0f);
    world->map->SetGroundEntity(Cell(12, 12), grown);
    for (int32 i = 0; i < 200 && nature.removals.empty(); ++i) {
        ASSERT_EQ(job->Assign(&people[0], &clock), WorkLimits::Taken);
        job->OnTaskDone(&people[0], nullptr, 0);
    }
    ASSERT_EQ(nature.removals.size(), 1u);
    EXPECT_EQ(nature.removals[0].resource, grown);
    EXPECT_TRUE(nature.removals[0].autoPickup);
    EXPECT_EQ(job->GetIdleCount(), 0);

    grown->GetComponent<NaturalResourceComponent>()->SetTargeted(true);
    registry->SetLimit(EconomyLimits::Category::Wood, 0);
    for (int32 i = 0; i < 50; ++i) {
        if (job->Assign(&people[0], &clock) == WorkLimits::Taken) job->OnTaskDone(&people[0], nullptr, 0);
    }
    EXPECT_EQ(nature.removals.size(), 1u);
    EXPECT_TRUE(Icon(lodge, WorkLimits::IconOutputFull));
}

TEST_F(Forestry, AfterMoreFruitlessSearchesThanTriesTheForesterIsLetGo) {
    ComponentEntity* lodge = Build("ForesterLodge", 9, 9);
    ASSERT_NE(lodge, nullptr);
    auto* job = JobOf<ForesterWork>(lodge);
    const int32 tries = ForesterWork::CountTries(5);
    SearchWoodsInVain(*lodge, *job, tries);
    EXPECT_EQ(job->GetIdleCount(), tries + 1);
    EXPECT_EQ(job->Assign(&people[0], &clock), WorkLimits::Cannot);
    nature.carrying = true;
    EXPECT_EQ(job->Assign(&people[0], &clock), WorkLimits::Taken);
    EXPECT_EQ(nature.deliveries, 1);
    EXPECT_EQ(nature.waits.size(), size_t(tries + 1));
}

// A let-go forester searches (and draws on the game's generator) at most once a second of work
// clock; the clock of his last search is saved with the job.
TEST_F(Forestry, ALetGoForesterSearchesAgainOnlyAfterAPause) {
    ComponentEntity* lodge = Build("ForesterLodge", 9, 9);
    ASSERT_NE(lodge, nullptr);
    auto* job = JobOf<ForesterWork>(lodge);
    const int32 tries = ForesterWork::CountTries(5);
    SearchWoodsInVain(*lodge, *job, tries);
    ASSERT_EQ(job->Assign(&people[0], &clock), WorkLimits::Cannot);   // searched, let go
    const System::Time searched = job->GetSearchedAt();
    struct Case {
        double after;   // seconds past that search
        bool searches;
    };
    for (const Case& c : {Case{0.0, false}, Case{0.5, false}, Case{0.99, false}, Case{1.0, true}, Case{1.5, false}}) {
        const uint64 before = random.GetState();
        System::Time at = searched + System::Time::FromSeconds(c.after);
        EXPECT_EQ(job->Assign(&people[0], &at), WorkLimits::Cannot) << c.after;
        EXPECT_EQ(random.GetState() != before, c.searches) << c.after;
    }
    EXPECT_EQ(job->GetSearchedAt(), searched + System::Time::FromSeconds(1.0));
    // A grown tree is found by the next search, not before it.
    ComponentEntity* grown = Tree(12, 12, 1.0f);
    nature.carrying = true;
    System::Time now = searched + System::Time::FromSeconds(1.5);
    EXPECT_EQ(job->Assign(&people[0], &now), WorkLimits::Taken);
    EXPECT_EQ(nature.deliveries, 1);
    EXPECT_TRUE(nature.removals.empty());
    nature.carrying = false;
    for (int32 i = 0; i < 100 && nature.removals.empty(); ++i) {
        now += System::Time::FromSeconds(1.0);
        if (job->Assign(&people[0], &now) == WorkLimits::Taken) job->OnTaskDone(&people[0], nullptr, 0);
    }
    ASSERT_EQ(nature.removals.size(), 1u);
    EXPECT_EQ(nature.removals[0].resource, grown);

    // The saved job reads back with its idle count and the clock of its last search.
    job->OnTaskDone(&people[0], nullptr, 0);
    const std::vector<uint8> bytes = SaveSiteJob(lodge, *job);
    ForesterWork copy;
    ComponentEntity* site = nullptr;
    const bool read = LoadSiteJob(bytes, site, copy);
    made.push_back(site);
    ASSERT_TRUE(read);
    EXPECT_EQ(copy.GetIdleCount(), job->GetIdleCount());
    EXPECT_EQ(copy.GetSearchedAt(), job->GetSearchedAt());
    EXPECT_EQ(SaveSiteJob(site, copy), bytes);
}

TEST_F(Forestry, HerbalistsPickGrownHerbsOfTheirKindsOnly) {
    ComponentEntity* hut = Build("HerbHut", 9, 9);
    ASSERT_NE(hut, nullptr);
    auto* job = JobOf<HerbalistWork>(hut);
    Woods(1.0f);   // grown saplings: not a herb of this hut
    auto* shrub = new ComponentEntity(Load<ComponentDescription>("nature/Shrub.rsc"));
    made.push_back(shrub);
    world->map->SetGroundEntity(Cell(11, 13), shrub);
    for (int32 i = 0; i < 300 && nature.removals.empty(); ++i) {
        ASSERT_EQ(job->Assign(&people[0], &clock), WorkLimits::Taken);
        job->OnTaskDone(&people[0], nullptr, 0);
    }
    ASSERT_EQ(nature.removals.size(), 1u);
    EXPECT_EQ(nature.removals[0].resource, shrub);
    // The shrub's product is wood: a full wood stock stops the hut.
    registry->SetLimit(EconomyLimits::Category::Wood, 0);
    EXPECT_EQ(job->Assign(&people[0], &clock), WorkLimits::NotNow);
    EXPECT_TRUE(Icon(hut, WorkLimits::IconOutputFull));
}

}  // namespace

// ---------------------------------------------------------------- clearing a site

namespace {

class Clearing : public Forestry {
protected:
    // A 6 x 6 site at (4, 4) out of the world, its clearing job offered; four workers at most.
    ClearArea* Offer(const ClearAreaSettings& settings) {
        site = Make("Site");
        site->GetComponent<MapComponent>()->SetRect(4, 4, 6, 6, 0);
        auto job = std::make_unique<ClearArea>(site, settings);
        ClearArea* raw = job.get();
        site->GetComponent<WorkComponent>()->OfferWork(WorkLimits::MaskPlain, false, std::move(job));
        return raw;
    }
    // The job goes before the trees its workers were sent to.
    void TearDown() override {
        if (site) site->GetComponent<WorkComponent>()->WithdrawWork();
        Forestry::TearDown();
    }
    CitizenComponent* At(int32 column, int32 row) {
        CitizenComponent& c = people[next++];
        nature.cells[&c] = Cell(column, row);
        return &c;
    }
    ComponentEntity* site = nullptr;
    int32 next = 0;
};

const Profession* SomeTrade() {
    static char token;
    return reinterpret_cast<const Profession*>(&token);
}

}  // namespace

// Trees nearest first, then road cells, then the piles through their own pickups; a claimed tree
// is passed over and the job takes no more workers than its maximum.
TEST_F(Clearing, TreesThenRoadsThenPilesUpToTheWorkerLimit) {
    Store("Yard", 16, 10, 2, 2);
    nature.room = 100;
    nature.range.minimum = nature.range.maximum = 1000;
    ComponentEntity* near = Tree(8, 8, 1.0f);
    ComponentEntity* far = Tree(5, 5, 1.0f);
    world->map->SetCellType(Cell(6, 9), CellType::Road0);
    ComponentEntity* pile = goods.CreatePile(Load<ComponentDescription>("nature/Wood.rsc"), 2, Cell(7, 5), 0.0f);
    ASSERT_NE(pile, nullptr);
    ClearArea* job = Offer(ClearAreaSettings{nullptr, true, true, true});
    System::Time clock;

    ASSERT_EQ(job->Assign(At(12, 12), &clock), WorkLimits::Taken);
    ASSERT_EQ(nature.removals.size(), 1u);
    EXPECT_EQ(nature.removals[0].resource, near);
    EXPECT_FALSE(nature.removals[0].autoPickup);
    ASSERT_EQ(job->Assign(At(12, 12), &clock), WorkLimits::Taken);
    ASSERT_EQ(nature.removals.size(), 2u);
    EXPECT_EQ(nature.removals[1].resource, far);
    ASSERT_EQ(job->Assign(At(12, 12), &clock), WorkLimits::Taken);
    ASSERT_EQ(nature.roads.size(), 1u);
    EXPECT_EQ(nature.roads[0].cell, Cell(6, 9));
    EXPECT_EQ(nature.roads[0].newCellType, WorkLimits::CellPlain);
    // The pile goes through its own pickup, whose carrier the clearing does not count.
    ASSERT_EQ(job->Assign(At(12, 12), &clock), WorkLimits::Taken);
    ASSERT_EQ(nature.pickups.size(), 1u);
    EXPECT_EQ(nature.pickups[0].pile, pile);
    CitizenComponent* idle = At(12, 12);
    EXPECT_EQ(job->Assign(idle, &clock), WorkLimits::NotNow) << "nothing left to hand out";

    // A fourth worker fills the job: the next tree waits though nobody else works it.
    ComponentEntity* third = Tree(9, 4, 1.0f);
    ComponentEntity* fourth = Tree(4, 4, 1.0f);
    ASSERT_EQ(job->Assign(idle, &clock), WorkLimits::Taken);
    EXPECT_EQ(nature.removals.back().resource, third);
    CitizenComponent* waiting = At(12, 12);
    EXPECT_EQ(job->Assign(waiting, &clock), WorkLimits::NotNow);
    // One felling ends; the nearer tree is claimed by another chain, so the free one is taken.
    job->OnTaskDone(&people[0], near, 0);
    near->GetComponent<NaturalResourceComponent>()->SetTargeted(true);
    ASSERT_EQ(job->Assign(waiting, &clock), WorkLimits::Taken);
    EXPECT_EQ(nature.removals.back().resource, fourth);
    EXPECT_TRUE(job->HasWorkers());
}

// A worker the walk-range rule keeps from the nearest tree ends the whole search, though a road
// cell and a pile lie waiting; a tree claimed elsewhere still asks the rule first.
TEST_F(Clearing, AWalkRangeRefusalEndsTheSearch) {
    Store("Yard", 16, 10, 2, 2);
    nature.room = 100;
    ComponentEntity* tree = Tree(8, 8, 1.0f);
    world->map->SetCellType(Cell(6, 9), CellType::Road0);
    ASSERT_NE(goods.CreatePile(Load<ComponentDescription>("nature/Wood.rsc"), 2, Cell(7, 5), 0.0f), nullptr);
    ClearArea* job = Offer(ClearAreaSettings{nullptr, true, true, true});
    System::Time clock;
    for (bool claimed : {false, true}) {
        tree->GetComponent<NaturalResourceComponent>()->SetTargeted(claimed);
        CitizenComponent* tradesman = At(20, 20);
        tradesman->profession = SomeTrade();
        tradesman->workPlace = site;
        nature.range.minimum = nature.range.maximum = 2;
        EXPECT_EQ(job->Assign(tradesman, &clock), WorkLimits::Cannot) << "claimed " << claimed;
        tradesman->workPlace = nullptr;
    }
    EXPECT_TRUE(nature.removals.empty());
    EXPECT_TRUE(nature.roads.empty());
    EXPECT_TRUE(nature.pickups.empty());
    // A laborer is not held back: he fells the tree.
    tree->GetComponent<NaturalResourceComponent>()->SetTargeted(false);
    EXPECT_EQ(job->Assign(At(20, 20), &clock), WorkLimits::Taken);
    ASSERT_EQ(nature.removals.size(), 1u);
    EXPECT_EQ(nature.removals[0].resource, tree);
    EXPECT_TRUE(nature.roads.empty());
}
