#pragma once
// Farmland for the field, orchard and pasture tests: the nature tests' land (map, entities,
// registry, work manager, calendar, session) with the game's own goods calls and a farmhand who
// does what the chains he is given would do, each when the test lets him finish, and reports his
// tasks to their jobs. Clearing his actions abandons his tasks, as the action stack does.
// Templates come from tests/data/farm.
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "game/citizen/ChainBuildersNature.h"
#include "game/economy/AnimalComponent.h"
#include "game/economy/CropFieldComponent.h"
#include "game/economy/FruitComponent.h"
#include "game/economy/GrowthComponent.h"
#include "game/economy/NatureTestSupport.h"
#include "game/economy/OrchardComponent.h"
#include "game/economy/PastureComponent.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/entity/StateMachine.h"
#include "game/entity/StateMachineComponent.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/MapComponent.h"
#include "game/work/WorkCalls.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkManager.h"
#include "game/work/WorkTestSupport.h"
#include "io/MemoryStream.h"
#include "object/PersistScope.h"

namespace FarmTest {

// One chain a farmhand was given: what it reports and what it does when it runs out.
struct Errand {
    CitizenComponent* worker = nullptr;
    int32 jobId = -1;
    int32 flags = 0;
    ComponentEntity* target = nullptr;
    std::string kind;
    std::function<void()> effect;
};

class Farmhands : public WorkTest::Citizens {
public:
    void PlantCrops(CitizenComponent& c, const PlantCropChain& chain) override {
        plantings.push_back(chain);
        Give(c, chain.jobId, chain.taskArgument, nullptr, "plant", [this, chain] {
            for (size_t i = 0; i < chain.tileCells.size(); ++i) {
                if (!Plant(chain.crop, chain.tileCells[i])) continue;
                if (auto* field = chain.field ? chain.field->GetComponent<CropFieldComponent>() : nullptr)
                    field->OnWorkEvent(0, nullptr, chain.tileMessages[i], 0);
            }
        });
    }
    void HarvestCrops(CitizenComponent& c, const HarvestCropChain& chain) override {
        harvests.push_back(chain);
        Give(c, chain.jobId, chain.taskArgument, nullptr, "harvest", [chain] {
            for (ComponentEntity* crop : chain.resources)
                if (auto* r = crop && !crop->IsDead() ? crop->GetComponent<NaturalResourceComponent>() : nullptr)
                    r->Harvest(nullptr, true);
        });
        for (ComponentEntity* crop : chain.resources) crop->GetComponent<NaturalResourceComponent>()->SetTargeted(true);
    }
    void Tend(CitizenComponent& c, const TendChain& chain) override {
        tendings.push_back(chain);
        Give(c, chain.jobId, 0, nullptr, "tend", [chain] {
            if (!chain.target) return;
            if (chain.messageType == CropFieldComponent::GetStaticType())
                chain.target->GetComponent<CropFieldComponent>()->OnWorkEvent(chain.messageNumber, nullptr, chain.messageArgument, 0);
            else if (chain.messageType == OrchardComponent::GetStaticType())
                chain.target->GetComponent<OrchardComponent>()->OnWorkEvent(chain.messageNumber, nullptr, chain.messageArgument, 0);
            else if (chain.messageType == PastureComponent::GetStaticType())
                chain.target->GetComponent<PastureComponent>()->OnWorkEvent(chain.messageNumber, nullptr, chain.messageArgument, 0);
        });
    }
    void PlantTree(CitizenComponent& c, const PlantTreeChain& chain) override {
        treePlantings.push_back(chain);
        Give(c, chain.jobId, chain.taskArgument, nullptr, "plant tree", [this, chain] {
            if (Plant(chain.plant, chain.cell) && chain.owner)
                chain.owner->GetComponent<OrchardComponent>()->OnWorkEvent(0, nullptr, chain.messageArgument, 0);
        });
    }
    void PickFruit(CitizenComponent& c, const OrchardHarvestChain& chain) override {
        pickings.push_back(chain);
        Give(c, chain.jobId, chain.taskArgument, nullptr, "pick", [this, chain] {
            const RawMaterialDescription* g = GetGoods(chain.fruit);
            const int32 amount = g ? int32(float(g->basicYield) * chain.fruitMultiplier) : 0;
            if (chain.createsFruit && amount > 0 && goods) goods->CreatePile(chain.fruit, amount, chain.outputCell, 0.0f);
            if (chain.orchard) chain.orchard->GetComponent<OrchardComponent>()->OnWorkEvent(1, nullptr, chain.taskArgument, 0);
        });
    }
    void Butcher(CitizenComponent& c, const ButcherChain& chain) override {
        butcherings.push_back(chain);
        Give(c, chain.jobId, 0, chain.animal, "butcher", [this, chain] {
            if (chain.animal && !chain.animal->IsDead() && entities) entities->Remove(chain.animal);
        });
    }
    // The carrier lifts the pile and takes it away.
    void PickupItem(CitizenComponent& c, const PickupOrder& order) override {
        WorkTest::Citizens::PickupItem(c, order);
        Give(c, order.jobId, order.taskArgument, order.pile, "pickup", [this, order] {
            if (order.pile && !order.pile->IsDead() && entities) entities->Remove(order.pile);
        });
    }
    void ClearActions(CitizenComponent& c) override {
        WorkTest::Citizens::ClearActions(c);
        for (auto it = errands.begin(); it != errands.end();) {
            if (it->worker != &c) {
                ++it;
                continue;
            }
            const Errand e = *it;
            it = errands.erase(it);
            if (Work* job = manager ? manager->GetWork(e.jobId) : nullptr) job->OnTaskAbandoned(e.worker, e.target, e.flags);
        }
    }
    bool FindTask(const CitizenComponent& c, int32 jobId, int32* argument) override {
        for (const Errand& e : errands)
            if (e.worker == &c && e.jobId == jobId) {
                if (argument) *argument = e.flags;
                return true;
            }
        return false;
    }

    // Runs every errand given so far (their effects, then the task reports).
    int32 FinishAll() {
        int32 n = 0;
        while (!errands.empty()) {
            const Errand e = errands.front();
            errands.pop_front();
            if (e.effect) e.effect();
            busy.erase(e.worker);
            if (Work* job = manager ? manager->GetWork(e.jobId) : nullptr) job->OnTaskDone(e.worker, e.target, e.flags);
            ++n;
        }
        return n;
    }
    int32 CountErrands(const std::string& kind) const {
        int32 n = 0;
        for (const Errand& e : errands) n += e.kind == kind;
        return n;
    }

    WorkManager* manager = nullptr;
    EntityManager* entities = nullptr;
    GoodsCalls* goods = nullptr;
    std::deque<Errand> errands;
    std::vector<PlantCropChain> plantings;
    std::vector<HarvestCropChain> harvests;
    std::vector<TendChain> tendings;
    std::vector<PlantTreeChain> treePlantings;
    std::vector<OrchardHarvestChain> pickings;
    std::vector<ButcherChain> butcherings;

private:
    void Give(CitizenComponent& c, int32 jobId, int32 flags, ComponentEntity* target, const char* kind,
              std::function<void()> effect) {
        errands.push_back({&c, jobId, flags, target, kind, std::move(effect)});
    }
    bool Plant(const ComponentDescription* templ, int32 cell) {
        ComponentEntity* plant = GrowthComponent::MakePlant(const_cast<ComponentDescription*>(templ), cell);
        if (!plant || !entities) return false;
        entities->Add(plant, templ->GetUpdateGroup());
        return true;
    }
};

// The land's entities as the running game answers for them, templates included (an orchard clears
// only its own kind of tree).
class FarmEntities : public NatureTest::LiveEntities {
public:
    const ComponentDescription* GetTemplate(ComponentEntity* e) override { return e ? e->GetTemplate() : nullptr; }
};

// The entities and the jobs, in the saved game's order.
struct ManagerBody : Object::SavedBody {
    ManagerBody(EntityManager& m, WorkManager& w) : manager(m), jobs(w) {}
    bool Serialize(IO::Stream& stream) override { return manager.Serialize(stream) && jobs.Persist(stream); }
    void PostLoad(IO::Stream& stream) override { manager.PostLoad(stream); }
    EntityManager& manager;
    WorkManager& jobs;
};

class Farmland : public NatureTest::Land {
protected:
    static std::vector<uint8> SaveAll(EntityManager& m, WorkManager& w) {
        IO::MemoryStream out;
        ManagerBody body(m, w);
        EXPECT_TRUE(Object::PersistBody(out, body)) << out.GetError().str();
        return out.GetBytes();
    }
    // Every entity and job written, read into second managers and written again (the same bytes);
    // the check sees the second managers, which then go without touching the land or the town.
    // Workers are not entities here: the jobs must have none when this runs.
    void RoundTrip(const std::function<void(EntityManager&, WorkManager&)>& check) {
        // Plants ease their shown size once more when read: let it settle first.
        for (int32 i = 0; i < 2000; ++i) manager->FrameHook();
        const std::vector<uint8> bytes = SaveAll(*manager, *work);
        EntityManager loaded;
        WorkManager loadedJobs;
        IO::MemoryStream in(bytes);
        ManagerBody body(loaded, loadedJobs);
        ASSERT_TRUE(Object::PersistBody(in, body)) << in.GetError().str();
        ASSERT_EQ(loaded.GetEntityCount(), manager->GetEntityCount());
        ASSERT_EQ(loadedJobs.GetJobCount(), work->GetJobCount());
        check(loaded, loadedJobs);
        // The copies stand where their originals stand while they are written again (a farm checks
        // its plants against the ground before it writes them).
        Map& map = *world->map;
        std::map<ComponentEntity*, ComponentEntity*> copies;
        for (int32 i = 0; i < loaded.GetEntityCount(); ++i) copies[manager->GetEntity(i)] = loaded.GetEntity(i);
        auto swap = [&](bool in) {
            for (int32 cell = 0; cell < map.GetCellCount(); ++cell) {
                ComponentEntity* ground = map.GetGroundEntity(cell);
                if (!ground) continue;
                for (auto& [original, copy] : copies) {
                    if (ground == (in ? original : copy)) {
                        map.SetGroundEntity(cell, in ? copy : original);
                        break;
                    }
                }
            }
        };
        swap(true);
        EXPECT_EQ(SaveAll(loaded, loadedJobs), bytes);
        swap(false);
        const WorkServices kept = services;
        const TownServices keptTown = town;
        services.registry = nullptr, services.map = nullptr, services.work = nullptr;
        town.map = nullptr, town.registry = nullptr;
        loaded.ClearAll();
        services = kept;
        town = keptTown;
    }
    // The entities and jobs as the manager holds them now, read back into second managers: the
    // load's refusal, empty when it reads. The second managers go without touching the land.
    std::string LoadRefusal() {
        const std::vector<uint8> bytes = SaveAll(*manager, *work);
        EntityManager loaded;
        WorkManager loadedJobs;
        IO::MemoryStream in(bytes);
        ManagerBody body(loaded, loadedJobs);
        const bool read = Object::PersistBody(in, body);
        const std::string error = read ? std::string() : std::string(in.GetError().str());
        const WorkServices kept = services;
        const TownServices keptTown = town;
        services.registry = nullptr, services.map = nullptr, services.work = nullptr;
        town.map = nullptr, town.registry = nullptr;
        loaded.ClearAll();
        services = kept;
        town = keptTown;
        return read ? std::string() : (error.empty() ? std::string("refused without a message") : error);
    }
    static ComponentEntity* FindIn(EntityManager& m, const ComponentDescription* templ) {
        for (int32 i = 0; i < m.GetEntityCount(); ++i)
            if (m.GetEntity(i)->GetTemplate() == templ) return m.GetEntity(i);
        return nullptr;
    }

    void SetUp() override {
        NatureTest::Land::SetUp();
        MakeFarmland(std::vector<std::string>(32, std::string(32, '.')));
        services.citizens = &hands;
        services.goods = &goods;
        hands.goods = &goods;
        calendar.SetYear(1);
    }
    void TearDown() override {
        hands.errands.clear();
        // Jobs let go of their workers as the buildings go; the workers go after.
        if (manager) manager->ClearAll();
        for (CitizenComponent* c : workers) delete c;
        workers.clear();
        NatureTest::Land::TearDown();
    }

    void MakeFarmland(const std::vector<std::string>& picture) {
        MakeLandFrom(picture);
        farmEntities.manager = manager.get();
        MapServices mapServices = world->map->GetServices();
        mapServices.entities = &farmEntities;
        world->map->SetServices(mapServices);
        hands.manager = work.get();
        hands.entities = manager.get();
    }
    // A farm building on the footprint, in the world.
    ComponentEntity* Build(const std::string& path, int32 column, int32 row, int32 w, int32 h) {
        ComponentDescription* templ = Template(path);
        auto* e = new ComponentEntity(templ);
        if (auto* footprint = e->GetComponent<MapComponent>()) footprint->SetRect(column, row, w, h, 0);
        if (auto* model = e->GetComponent<ModelComponent>())
            model->transform = Math::Transform::FromTranslation(world->map->GetCellSurfacePoint(column, row));
        manager->Add(e, templ->GetUpdateGroup());
        Settle();
        return e;
    }
    CitizenComponent* Worker(int32 column, int32 row) {
        auto* c = new CitizenComponent();
        workers.push_back(c);
        hands.cells[c] = Cell(column, row);
        return c;
    }
    static int32 StateOf(ComponentEntity* e) { return e->GetComponent<StateMachineComponent>()->GetMachine().GetState(); }
    Work* JobOf(ComponentEntity* e) {
        const auto* w = e->GetComponent<WorkComponent>();
        return w ? work->GetWork(w->GetJobId()) : nullptr;
    }
    int32 Ask(ComponentEntity* site, CitizenComponent* c) {
        Work* job = JobOf(site);
        System::Time clock;
        return job ? job->Assign(c, &clock) : -1;
    }
    // Lets the workers take the site's job until it answers otherwise, then finishes their errands.
    int32 WorkAt(ComponentEntity* site, int32 rounds = 64) {
        int32 taken = 0;
        for (int32 i = 0; i < rounds; ++i) {
            int32 answer = -1;
            for (CitizenComponent* c : workers) {
                answer = Ask(site, c);
                taken += answer == WorkLimits::Taken;
            }
            hands.FinishAll();
            if (answer != WorkLimits::Taken) break;
        }
        return taken;
    }
    // Game time passes in steps of a tenth of a month; the season's temperature follows the month
    // unless the test holds it.
    void Pass(double months, const std::function<void()>& eachStep = {}) {
        const System::Time step = System::Time::FromSeconds(30.0);
        for (int32 i = 0; i < int32(months * 10.0 + 0.5); ++i) {
            calendar.Advance(step);
            if (!holdTemperature) session.temperature = SeasonTemperature(calendar.GetMonth());
            manager->Update(step);
            if (eachStep) eachStep();
        }
    }
    // Cold in months 0 and 11 (frost), mild in spring and autumn, warm in summer.
    static float SeasonTemperature(int32 month) {
        static const float table[12] = {25, 40, 50, 58, 65, 72, 75, 72, 62, 50, 38, 26};
        return table[month % 12];
    }
    int32 PileTotal(const ComponentDescription* item) const {
        int32 total = 0;
        for (int32 i = 0; i < manager->GetEntityCount(); ++i) {
            const ComponentEntity* e = manager->GetEntity(i);
            const auto* pile = e->IsDead() ? nullptr : e->GetComponent<RawMaterialComponent>();
            if (pile && e->GetTemplate() == item) total += pile->GetQuantity();
        }
        return total;
    }

    Farmhands hands;
    FarmEntities farmEntities;
    GoodsCalls goods;
    std::vector<CitizenComponent*> workers;
    bool holdTemperature = false;
};

}  // namespace FarmTest
