/*
 * Connects jobs with the rest of the game in both directions. The citizen calls turn a job's order
 * into a chain of actions and answer questions about the citizen, the goods calls read and make
 * piles, and the road calls let the map add and withdraw road jobs. The neighbour calls run the
 * other way: actions use them to report to a job by its id and to change piles, resources and
 * animals. The functions keep no state of their own; they look up the current services on each
 * call and give a neutral answer such as null, 0 or -1 when one is absent.
 */
#include "game/work/WorkCalls.h"

#include <memory>

#include "game/citizen/CharacterComponent.h"
#include "game/citizen/ChainBuilders.h"
#include "game/citizen/ChainBuildersNature.h"
#include "game/citizen/ChainBuildersWork.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/CitizenDescription.h"
#include "game/citizen/actions/ActionLimits.h"
#include "game/citizen/actions/ActionWorld.h"
#include "game/citizen/actions/MaterialActions.h"
#include "game/citizen/actions/WorkActions.h"
#include "game/economy/AutoPickupComponent.h"
#include "game/economy/GrowthComponent.h"
#include "game/economy/NaturalResourceComponent.h"
#include "game/economy/NaturalResourceDescription.h"
#include "game/economy/AnimalComponent.h"
#include "game/economy/AnimalDescription.h"
#include "game/economy/HerdComponent.h"
#include "game/economy/HuntComponent.h"
#include "game/economy/RawMaterialComponent.h"
#include "game/economy/WildAnimalComponent.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/TrackerComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/TownRegistry.h"
#include "game/work/BuildRoad.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkManager.h"
#include "game/world/Map.h"
#include "object/ExternalFactory.h"

// ---------------------------------------------------------------- citizens
// Jobs reach a citizen's chains through the builders; what he carries is his own storage.

int32 CitizenCalls::GetCell(const CitizenComponent& citizen) {
    // The cell is the one under his model, so a citizen without an entity or a model gives -1, as
    // does a missing map.
    const Map* map = WorkServices::GetCurrent().map;
    const ComponentEntity* owner = citizen.GetOwner();
    const auto* model = owner ? owner->GetComponent<ModelComponent>() : nullptr;
    return map && model ? map->CellIndexAt(model->transform.GetTranslation()) : -1;
}

WalkRange CitizenCalls::GetWalkRange(const CitizenComponent& citizen) {
    WalkRange range;
    const CitizenDescription* d = citizen.GetCitizenDescription();
    if (!d) {
        // No description means no limit: with both ends at the largest int32, Work::IsWithinReach
        // finds no distance above the allowance.
        range.minimum = range.maximum = 0x7FFFFFFF;
        return range;
    }
    range.minimum = d->walkRangeMin;
    range.maximum = d->walkRangeMax;
    range.periodMonths = static_cast<float>(d->walkRangePeriod);
    range.coldLimit = d->coldWalkLimit;
    range.coldTemperature = d->coldWalkTemperature;
    return range;
}

bool CitizenCalls::IsInDanger(const CitizenComponent& citizen) { return citizen.IsInDanger(); }

// FindTask reads the citizen's current job for tasks that carry ActionLimits::CurrentJobId, so the
// id set here must be that of the job whose chain he runs.
void CitizenCalls::SetCurrentJob(CitizenComponent& citizen, int32 jobId, const Profession* profession) {
    citizen.SetCurrentJob(jobId, profession);
}

// Measured in space, not in units: TradeWork divides it by the space one unit takes.
int32 CitizenCalls::GetFreeCarryCapacity(const CitizenComponent& citizen) { return citizen.GetFreeCarryCapacity(); }

int32 CitizenCalls::GetCarried(const CitizenComponent& citizen, const ComponentDescription* item) {
    return citizen.GetCarriedAvailable(item);
}

bool CitizenCalls::IsCarrying(const CitizenComponent& citizen) { return citizen.IsCarrying(); }

void CitizenCalls::DeliverCarriedGoods(CitizenComponent& citizen) { citizen.DeliverCarriedGoods(); }

// Chosen by the citizen's profession alone; the flag has no effect.
ComponentEntity* CitizenCalls::FindWorkplace(CitizenComponent& citizen, bool) {
    TownRegistry* town = WorkServices::GetCurrent().registry;
    return town ? town->FindWorkPlaceFor(citizen.profession) : nullptr;
}

// Can call back into a job's OnTaskAbandoned while it runs, so a job must not hold an iterator
// into its workers across this call. TradeWork::CancelWorkers starts over from the first entry for
// that reason.
void CitizenCalls::ClearActions(CitizenComponent& citizen) {
    if (ActionStack* stack = Chains::StackOf(citizen)) stack->Clear();
}

bool CitizenCalls::FindTask(const CitizenComponent& citizen, int32 jobId, int32* taskArgument) {
    // The cast is there because StackOf takes a changeable citizen; the stack is only read here.
    const ActionStack* stack = Chains::StackOf(const_cast<CitizenComponent&>(citizen));
    // A job that was never registered has id -1 and matches nothing.
    if (!stack || jobId < 0) return false;
    // Each stack entry can head a chain of further actions, so looking at the entries alone would
    // miss a task further down.
    for (int32 i = 0; i < stack->GetCount(); ++i)
        for (const Action* a = stack->GetEntry(i); a; a = a->GetNext()) {
            const auto* task = Object::Cast<CompleteTask>(static_cast<const Object::Base*>(a));
            if (!task) continue;
            int32 id = task->GetJobId();
            // A task can carry a placeholder that stands for whatever job the citizen has now. It
            // must be resolved before the comparison below, or such a task would not be found.
            if (id == ActionLimits::CurrentJobId) id = ActionWorld::Neighbours().GetCurrentJob(citizen);
            if (id != jobId) continue;
            // The argument handed back is that of the first matching task; later ones are not
            // looked at.
            if (taskArgument) *taskArgument = task->GetFlags();
            return true;
        }
    return false;
}

// The pickup step that BuildHaulActions returns is not needed for one kind of goods; HaulLoad uses
// it to add more.
void CitizenCalls::Haul(CitizenComponent& citizen, const HaulOrder& order) {
    BuildHaulActions(citizen, order);
}

void CitizenCalls::Construct(CitizenComponent& citizen, const ConstructionOrder& order) {
    BuildConstructionActions(citizen, order);
}

// The chain lifts the whole pile (the carrier's room is the job's test); the task reports 0.
void CitizenCalls::PickupItem(CitizenComponent& citizen, const PickupOrder& order) {
    // Copied field by field, as the order a job fills and the chain the builder takes are separate
    // types. A new field in the order has no effect until it is copied here.
    PickupItemChain chain;
    chain.jobId = order.jobId;
    chain.item = order.pile;
    chain.point = order.point;
    chain.cell = order.cell;
    chain.clearFirst = order.clearFirst;
    BuildPickupItemActions(citizen, chain);
}

void CitizenCalls::RemoveNaturalResource(CitizenComponent& citizen, const RemovalOrder& order) {
    BuildRemoveNaturalResourceActions(citizen, order);
}

void CitizenCalls::BuildRoadSegment(CitizenComponent& citizen, const RoadOrder& order) {
    BuildRoadSegmentActions(citizen, order);
}

// The chain goes to the builder as it is, so a field added to it needs no change here. The same
// holds for the other calls that take a chain struct.
void CitizenCalls::PlantCrops(CitizenComponent& citizen, const PlantCropChain& chain) {
    BuildPlantCropActions(citizen, chain);
}

void CitizenCalls::HarvestCrops(CitizenComponent& citizen, const HarvestCropChain& chain) {
    BuildHarvestCropActions(citizen, chain);
}

void CitizenCalls::Tend(CitizenComponent& citizen, const TendChain& chain) { BuildTendActions(citizen, chain); }

void CitizenCalls::PlantTree(CitizenComponent& citizen, const PlantTreeChain& chain) {
    BuildPlantTreeActions(citizen, chain);
}

void CitizenCalls::PickFruit(CitizenComponent& citizen, const OrchardHarvestChain& chain) {
    BuildHarvestOrchardActions(citizen, chain);
}

void CitizenCalls::Butcher(CitizenComponent& citizen, const ButcherChain& chain) {
    BuildButcherAnimalActions(citizen, chain);
}

void CitizenCalls::Hunt(CitizenComponent& citizen, const HuntChain& chain) { BuildHuntActions(citizen, chain); }

void CitizenCalls::Fish(CitizenComponent& citizen, const FishingChain& chain) { BuildFishingActions(citizen, chain); }

void CitizenCalls::Wait(CitizenComponent& citizen, int32 jobId, int32 taskArgument) {
    BuildWaitActions(citizen, jobId, taskArgument);
}

// One trip for several kinds of goods: the order builds the chain, and each load item is then
// added to that chain's single pickup step.
void CitizenCalls::HaulLoad(CitizenComponent& citizen, const HaulOrder& order, const std::vector<LoadItem>& load) {
    PickupStoredRawMaterial* pickup = BuildHaulActions(citizen, order);
    if (!pickup) return;
    for (const LoadItem& item : load) pickup->AddMaterial(item.item, item.amount);
}

void CitizenCalls::Produce(CitizenComponent& citizen, const ProduceChain& chain) { BuildProduceActions(citizen, chain); }

void CitizenCalls::WorkAtLocation(CitizenComponent& citizen, const LocationWorkChain& chain) {
    BuildWorkAtLocationActions(citizen, chain);
}

void CitizenCalls::FightFire(CitizenComponent& citizen, const FireChain& chain) {
    BuildFightFireActions(citizen, chain);
}

// A citizen without a description searches a range of 0, whereas his walk range is then unlimited.
int32 CitizenCalls::GetWaterSearchRange(const CitizenComponent& citizen) {
    const CitizenDescription* d = citizen.GetCitizenDescription();
    return d ? d->waterSearchRange : 0;
}

// ---------------------------------------------------------------- goods
// Piles are RawMaterialComponents on the goods' own template; natural resources carry a
// NaturalResourceComponent.

bool GoodsCalls::GetPile(const ComponentEntity* entity, PileInfo& pile) {
    // A dead entity no longer counts as a pile, even while it still has its component. On false
    // the caller's PileInfo is left as it was.
    auto* stock = entity && !entity->IsDead() ? entity->GetComponent<RawMaterialComponent>() : nullptr;
    if (!stock) return false;
    pile.component = stock;
    // The entity's template is the goods kind, so it can be compared directly with the item
    // pointers that jobs carry.
    pile.item = entity->GetTemplate();
    pile.quantity = stock->GetQuantity();
    return true;
}

ComponentEntity* GoodsCalls::CreatePile(const ComponentDescription* item, int32 quantity, int32 cell, float yaw) {
    EntityManager* entities = WorkServices::GetCurrent().entities;
    // Refuses a template that is not goods and a quantity of 0 or less, so no empty pile is made
    // here.
    if (!entities || !GetGoods(item) || quantity <= 0) return nullptr;
    auto* templ = const_cast<ComponentDescription*>(item);
    // Owned here until it has a place: when PlaceAt fails, the early return deletes the entity.
    auto pile = std::make_unique<ComponentEntity>(templ);
    auto* stock = pile->GetComponent<RawMaterialComponent>();
    if (!stock || !stock->PlaceAt(cell, yaw)) return nullptr;
    stock->SetQuantity(quantity);
    // Place and quantity are set by now, so the entity manager never receives a half-made pile.
    // The caller gets a plain pointer and does not own the pile.
    ComponentEntity* placed = pile.release();
    entities->Add(placed, templ->GetUpdateGroup());
    return placed;
}

bool GoodsCalls::IsNaturalResource(const ComponentEntity* entity) {
    return entity && !entity->IsDead() && entity->GetComponent<NaturalResourceComponent>();
}

// Reads the mark that JobNeighbours::SetResourceClaim sets, which lets a job see that another
// worker's chain has taken the resource.
bool GoodsCalls::IsClaimed(const ComponentEntity* entity) {
    const auto* resource = entity ? entity->GetComponent<NaturalResourceComponent>() : nullptr;
    return resource && resource->IsTargeted();
}

int32 GoodsCalls::GetProductFlags(const ComponentEntity* entity) {
    const auto* resource = entity ? entity->GetComponent<NaturalResourceComponent>() : nullptr;
    // A resource without a product at the moment gives 0, just like one whose product is not
    // goods.
    const RawMaterialDescription* goods = resource && resource->HasProduct() ? GetGoods(resource->GetProduct()) : nullptr;
    return goods ? static_cast<int32>(goods->flags) : 0;
}

// ---------------------------------------------------------------- road jobs

namespace {

// The map names a road's material by its goods description; jobs carry the goods' template,
// the object "file.rsc" that holds "file.rsc:name".
const ComponentDescription* TemplateOf(const RawMaterialDescription* goods) {
    if (!goods || !Object::ExternalFactory::_singleton) return nullptr;
    const std::string path = goods->GetPath().str();
    // Cut at the last colon, so a colon earlier in the path does no harm; a path without one is
    // looked up whole.
    const size_t colon = path.rfind(':');
    Object::External* found =
        Object::ExternalFactory::_singleton->Find(colon == std::string::npos ? path : path.substr(0, colon));
    auto* templ = Object::Cast<ComponentDescription>(static_cast<Object::Base*>(found));
    // The template found must lead back to the same goods. Otherwise the job gets no material
    // instead of a wrong one.
    return templ && GetGoods(templ) == goods ? templ : nullptr;
}

}  // namespace

void RoadJobCalls::AddRoadJob(int32 cell, int32 jobValue, const RawMaterialDescription* material,
                              int32 savedRoadLevel, int32 savedGroundKind, int32 savedType) {
    WorkManager* manager = WorkServices::GetCurrent().work;
    if (!manager) return;
    // The three saved values travel in the plan, so that TakeRoadJob can hand them back when the
    // job is withdrawn.
    RoadPlan plan;
    plan.cell = cell;
    plan.roadValue = jobValue;
    plan.material = TemplateOf(material);
    plan.previousPlannedLevel = savedRoadLevel;
    plan.previousGroundValue = savedGroundKind;
    plan.previousCellType = savedType;
    // A road job has no building, hence the null site; the cell in the plan tells where it is. The
    // manager owns the job from here on.
    manager->AddWork(std::make_unique<BuildRoad>(nullptr, plan), WorkLimits::MaskConstruction, false, -1);
}

bool RoadJobCalls::TakeRoadJob(int32 cell, int32& savedRoadLevel, int32& savedGroundKind, int32& savedType) {
    WorkManager* manager = WorkServices::GetCurrent().work;
    // The job on this cell may be of another kind. The cast then gives null, and the outputs stay
    // untouched.
    auto* road = manager ? Object::Cast<BuildRoad>(static_cast<Object::Base*>(manager->FindBySiteTile(cell))) : nullptr;
    if (!road) return false;
    savedRoadLevel = road->GetPlan().previousPlannedLevel;
    savedGroundKind = road->GetPlan().previousGroundValue;
    savedType = road->GetPlan().previousCellType;
    // Has to come last: the manager deletes a withdrawn job, and the plan read above goes with it.
    manager->RemoveWork(road->GetJobId());
    return true;
}

// ---------------------------------------------------------------- actions

int32 JobNeighbours::OnTaskDone(int32 jobId, CitizenComponent* worker, ComponentEntity* target, int32 flags) {
    // Three answers: -1 when the job no longer exists, 1 when it is finished, 0 when it goes on. A
    // TradeWork trip gives 0, since its OnTaskDone returns false.
    WorkManager* manager = WorkServices::GetCurrent().work;
    Work* job = manager ? manager->GetWork(jobId) : nullptr;
    if (!job) return -1;
    return job->OnTaskDone(worker, target, flags) ? 1 : 0;
}

// A chain can outlast its job, so a report whose id the manager no longer knows is dropped.
void JobNeighbours::OnTaskAbandoned(int32 jobId, CitizenComponent* worker, ComponentEntity* target, int32 flags) {
    WorkManager* manager = WorkServices::GetCurrent().work;
    if (Work* job = manager ? manager->GetWork(jobId) : nullptr) job->OnTaskAbandoned(worker, target, flags);
}

// The check lets a second removal pass without effect, for instance when two chains both end the
// same job.
void JobNeighbours::RemoveWork(int32 jobId) {
    WorkManager* manager = WorkServices::GetCurrent().work;
    if (manager && manager->IsRegistered(jobId)) manager->RemoveWork(jobId);
}

// Cell and amount change places in the call to WorkGoods. Both are int32, so a mix-up would still
// build.
ComponentEntity* JobNeighbours::CreatePile(const ComponentDescription* itemType, int32 cell, int32 amount, float yaw) {
    WorkGoods* goods = WorkServices::GetCurrent().goods;
    return goods ? goods->CreatePile(itemType, amount, cell, yaw) : nullptr;
}

// With a basic yield of 2 and an educated one of 3, a skilled worker gets 3. A template that is
// not goods gives 0.
int32 JobNeighbours::GetYield(const ComponentDescription* itemType, bool skilled) {
    const RawMaterialDescription* goods = GetGoods(itemType);
    return goods ? (skilled ? goods->educatedYield : goods->basicYield) : 0;
}

// A pile the workplace made is first offered to its own workers, when it carries them away itself.
void JobNeighbours::OfferPileToWorkplace(ComponentEntity& workplace, ComponentEntity& pile) {
    // The pile needs a job already, because its job id is what the workplace keeps. Without one,
    // or at a workplace that has no AutoPickupComponent, nothing happens.
    auto* pending = workplace.GetComponent<AutoPickupComponent>();
    const auto* work = pile.GetComponent<WorkComponent>();
    if (pending && work && work->HasWork()) pending->AddPickupWork(work->GetJobId());
}

// The workplace's production panel counts what its workers make.
void JobNeighbours::TrackProduced(ComponentEntity& workplace, const ComponentDescription* itemType, int32 amount) {
    // A workplace without a tracker is skipped. The town's tallies are separate and go through
    // CountProduced, so calling one does not update the other.
    if (auto* tracker = workplace.GetComponent<TrackerComponent>()) tracker->Add(itemType, amount);
}

// The town's yearly tallies see every unit a chain uses up or makes.
void JobNeighbours::CountConsumed(const ComponentDescription* itemType, int32 amount) {
    if (TownRegistry* town = WorkServices::GetCurrent().registry) town->CountUsed(itemType, amount);
}

// Adds to the town's harvest count, whatever kind of work made the goods.
void JobNeighbours::CountProduced(const ComponentDescription* itemType, int32 amount) {
    if (TownRegistry* town = WorkServices::GetCurrent().registry) town->CountHarvest(itemType, amount);
}

// An answer of 0 can also mean that the entity is dead or not a pile at all.
int32 JobNeighbours::GetPileAmount(const ComponentEntity& pile) {
    WorkGoods* goods = WorkServices::GetCurrent().goods;
    PileInfo info;
    return goods && goods->GetPile(&pile, info) ? info.quantity : 0;
}

// Natural resources: the removal chain's timings, its claim, the fall and the harvest itself.

bool JobNeighbours::GetResourceInfo(const ComponentEntity& resource, NaturalResourceInfo& out) {
    // On false nothing is written to out, so the answer must be tested before the values are read.
    const auto* nr = resource.GetComponent<NaturalResourceComponent>();
    const NaturalResourceDescription* d = nr ? nr->GetNaturalResource() : nullptr;
    if (!d) return false;
    out.resourceType = d->harvestKind;
    out.workTime = d->workTime;
    out.hasFellingAnimation = d->hasFallAnimation;
    out.fellingTime = d->animateTime;
    return true;
}

// A chain that claims a resource also has to release it if it stops early, or
// GoodsCalls::IsClaimed goes on reporting it as taken.
void JobNeighbours::SetResourceClaim(ComponentEntity& resource, bool claimed) {
    if (auto* nr = resource.GetComponent<NaturalResourceComponent>()) nr->SetTargeted(claimed);
}

void JobNeighbours::StartFalling(ComponentEntity& resource, int32 animation) {
    if (auto* nr = resource.GetComponent<NaturalResourceComponent>()) nr->StartFalling(animation);
}

void JobNeighbours::HarvestResource(ComponentEntity& resource, CitizenComponent* worker, bool autoPickup) {
    auto* nr = resource.GetComponent<NaturalResourceComponent>();
    // Anything without a NaturalResourceComponent is left to the base class.
    if (!nr) {
        ActionNeighbours::HarvestResource(resource, worker, autoPickup);
        return;
    }
    // The product must be taken away before Harvest runs. A harvest without a worker fails the
    // trade test as well, so a resource that belongs to a trade then loses its product, while one
    // for laborers keeps it.
    const NaturalResourceDescription* d = nr->GetNaturalResource();
    const Profession* trade = d ? d->profession.Get() : nullptr;
    // A trade's resource yields only to that trade; laborers' resources yield to everybody.
    if (trade && trade != WorkServices::GetCurrent().general && (!worker || worker->profession != trade))
        nr->SetHasProduct(false);
    // Set before Harvest is called. Without a worker the flag keeps the value it had.
    if (worker) nr->SetEducatedHarvest(IsSkilled(*worker));
    nr->Harvest(worker ? worker->workPlace : nullptr, autoPickup);
}

ComponentEntity* JobNeighbours::PlantResource(const ComponentDescription* templ, int32 cell) {
    EntityManager* entities = WorkServices::GetCurrent().entities;
    if (!entities) return nullptr;
    auto* writable = const_cast<ComponentDescription*>(templ);
    // MakePlant may give null, and then nothing is added. Otherwise the plant joins the update
    // group its template names.
    ComponentEntity* plant = GrowthComponent::MakePlant(writable, cell);
    if (plant) entities->Add(plant, writable->GetUpdateGroup());
    return plant;
}

// ---------------------------------------------------------------- animals
// Hunters look for WildAnimalComponents; butchering yields the AnimalDescription's products.

bool JobNeighbours::IsAnimalTargeted(const ComponentEntity& animal) {
    const auto* a = animal.GetComponent<AnimalComponent>();
    return a && a->IsTargeted();
}

// An entity that is not an animal is ignored here, and IsAnimalTargeted answers false for it.
void JobNeighbours::SetAnimalTargeted(ComponentEntity& animal, bool targeted) {
    auto* a = animal.GetComponent<AnimalComponent>();
    if (!a) return;
    if (targeted) a->MarkTargeted();
    else a->ClearTargeted();
}

// A spot without a HuntComponent is never ready.
bool JobNeighbours::IsHuntReady(const ComponentEntity& huntingSpot) {
    const auto* hunt = huntingSpot.GetComponent<HuntComponent>();
    return hunt && hunt->IsReady();
}

void JobNeighbours::ResetHunt(ComponentEntity& huntingSpot) {
    if (auto* hunt = huntingSpot.GetComponent<HuntComponent>()) hunt->ResetProgress();
}

// The whole herd is sent to a new range, not just this animal. An animal that is not wild or has
// no herd is left where it is.
void JobNeighbours::MoveHerdAway(ComponentEntity& animal) {
    const auto* wild = animal.GetComponent<WildAnimalComponent>();
    if (HerdComponent* herd = wild ? wild->GetHerd() : nullptr) herd->MoveToNewRange();
}

// Pairs with GetButcherProduct, whose index runs from 0 to one below this count: 3 products mean
// 0, 1 and 2. Without a description the count is 0, and such a loop does nothing.
int32 JobNeighbours::GetButcherProductCount(const ComponentEntity& animal) {
    const auto* a = animal.GetComponent<AnimalComponent>();
    const AnimalDescription* d = a ? a->GetAnimal() : nullptr;
    return d ? static_cast<int32>(d->products.size()) : 0;
}

const ComponentDescription* JobNeighbours::GetButcherProduct(const ComponentEntity& animal, int32 index) {
    const auto* a = animal.GetComponent<AnimalComponent>();
    const AnimalDescription* d = a ? a->GetAnimal() : nullptr;
    // Tested while still signed: after the cast to size_t an index of -1 would be a huge number.
    if (!d || index < 0 || index >= static_cast<int32>(d->products.size())) return nullptr;
    return d->products[static_cast<size_t>(index)].Get();
}

// Asked from the type at run time, so the answer follows whatever id the type system gave the
// component.
int32 JobNeighbours::GetWildAnimalType() { return static_cast<int32>(WildAnimalComponent::GetStaticType().GetId()); }
