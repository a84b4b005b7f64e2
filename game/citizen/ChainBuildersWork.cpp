/*
 * Turns a job's order into the sequence of steps a citizen carries out: walk, handle, change tool,
 * alter the world, report. Each builder opens a StepList with BeginChain and adds its steps in the
 * order they are to happen. Headings, the carrying check, the tool draw and the recipe are settled
 * while the chain is built, whereas the added steps take effect later, as the citizen reaches
 * them. The order of the steps therefore carries the logic: goods are used up before the result
 * appears, and the place of the Task step decides when the job hears of it.
 */
#include "game/citizen/ChainBuildersWork.h"

#include "game/citizen/ActionStack.h"
#include "game/citizen/ChainBuilders.h"
#include "game/citizen/ChainBuildersNeeds.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/actions/ActionLimits.h"
#include "game/citizen/actions/ActionWorld.h"
#include "game/citizen/actions/MaterialActions.h"
#include "game/citizen/actions/WorkActions.h"
#include "game/economy/ConsumeProduceDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/tools/BuildComponent.h"
#include "game/tools/DestroyComponent.h"
#include "game/world/Map.h"

using namespace Chains;

namespace {

// Animations and timings of the steps around goods and at a target.
constexpr float HandleSeconds = 0.75f;
constexpr float RoadWorkSeconds = 4.0f;
constexpr float ConstructionSeconds = 3.0f;
constexpr float WaitSeconds = 0.25f;
constexpr float FireWalkSpeed = 3.5f;
constexpr int32 RoadWorkAnimation = 10;
constexpr int32 HaulTool = 9;
constexpr int32 HaulToolLoaded = 10;
constexpr int32 RoadTool = 1;
constexpr int32 BucketTool = 8;
// Construction looks: a hammer or a saw, drawn per chain.
constexpr int32 HammerTool = 4, HammerAnimation = 13;
constexpr int32 SawTool = 7, SawAnimation = 16;

// Any used space counts, whatever the material, and a citizen without a storage counts as
// empty-handed. The answer holds for the moment of building, not for when a later step runs.
bool IsCarrying(const CitizenComponent& citizen) {
    const StorageComponent* own = Carried::StorageOf(&citizen);
    return own && own->GetUsedSpace() > 0;
}

// The walk mask that also lets the walker onto the cell's own kind (a pile on a field, a yard).
uint32 MaskWithCellKind(int32 cell) {
    Map* map = ActionWorld::GetCurrent().map;
    uint32 mask = ChainMask::Walk;
    // The cell type serves as a bit number, so a cell of type 5 adds 32 to the mask. Without a
    // map, or with a cell the map rejects, the plain walk mask is left, and the type is never read
    // for such a cell.
    if (map && map->IsValidCell(cell)) mask |= 1u << map->GetCellType(cell);
    return mask;
}

// The recipe the workshop's next production uses.
const Recipe* ChosenRecipe(const ComponentDescription* workshopTemplate, int32 chosen) {
    const auto* d = workshopTemplate ? workshopTemplate->FindDescription<ConsumeProduceDescription>() : nullptr;
    if (!d || d->recipes.empty()) return nullptr;
    // A choice of 0 or more is taken as it is; a negative one falls back on the description's
    // initial recipe.
    const int32 index = chosen >= 0 ? chosen : ChooseRecipeIndex(d->initialRecipe, {}, nullptr);
    // Both sources of the index pass this range check: with 3 recipes, 0 to 2 give a recipe and 3
    // gives null. The result points into the description's own list, so it must not outlive the
    // description.
    return index >= 0 && index < d->GetRecipeCount() ? &d->recipes[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

// Source stop, then destination stop, each with a handling step before and after the goods change
// hands. The returned pickup is owned by the chain, so the caller may add to it but must not
// delete or keep it.
PickupStoredRawMaterial* BuildHaulActions(CitizenComponent& citizen, const HaulChain& c) {
    StepList steps(BeginChain(citizen));
    const float hSource = GetHeadingToEntity(c.sourcePoint, c.source);
    const float hDestination = GetHeadingToEntity(c.destinationPoint, c.destination);
    if (c.toolMode) steps.Add(Tool(citizen, HaulTool));
    steps.Add(Walk(citizen, c.sourcePoint, c.toolMode ? ChainAnim::WalkTool : ChainAnim::Walk));
    steps.Add(Work(citizen, hSource, ChainAnim::Handle, HandleSeconds, c.toolMode));
    // The job is told either here, before the goods are lifted, or after the drop-off, so one haul
    // reports once whichever way the flag is set.
    if (c.completeAtPickup) steps.Add(Task(c.jobId, citizen, nullptr, c.taskArgument));
    auto* pickup = static_cast<PickupStoredRawMaterial*>(steps.Add(
        std::make_unique<PickupStoredRawMaterial>(&citizen, c.source, c.item, c.amount, c.partialPickup)));
    steps.Add(Tool(citizen, c.toolMode ? HaulToolLoaded : ActionLimits::ShowCarriedGoods));
    steps.Add(Work(citizen, hSource, ChainAnim::HandleEnd, HandleSeconds));
    steps.Add(Walk(citizen, c.destinationPoint, c.toolMode ? ChainAnim::WalkTool : ChainAnim::WalkCarrying));
    steps.Add(Work(citizen, hDestination, ChainAnim::Handle, HandleSeconds, c.toolMode));
    // "As much as fits" was taken at the source: all of it is delivered, not nothing.
    const int32 deliver = c.amount > 0 ? c.amount : -1;
    // An order for 5 delivers 5, while 0 or a negative amount is passed on as -1.
    steps.Add(std::make_unique<DropOffRawMaterial>(&citizen, c.destination, c.item, deliver, true));
    if (!c.completeAtPickup) steps.Add(Task(c.jobId, citizen, nullptr, c.taskArgument));
    steps.Add(Tool(citizen, ActionLimits::HideTool));
    steps.Add(Work(citizen, hDestination, ChainAnim::HandleEnd, HandleSeconds));
    if (c.restMessage) steps.Add(ToCitizen(citizen, CitizenMessage::Rest, c.destination));
    // Without a stack behind the steps there is no trip to extend, so the caller gets null and has
    // to check for it.
    return steps.HasStack() ? pickup : nullptr;
}

void BuildRoadSegmentActions(CitizenComponent& citizen, const RoadChain& c) {
    StepList steps(BeginChain(citizen));
    // The trip to the storage is optional; without it the chain starts with the road tool and the
    // walk to the cell.
    if (c.fetch) {
        const float h = GetHeadingToEntity(c.storagePoint, c.storage);
        steps.Add(Walk(citizen, c.storagePoint, IsCarrying(citizen) ? ChainAnim::WalkCarrying : ChainAnim::Walk));
        steps.Add(Work(citizen, h, ChainAnim::Handle, HandleSeconds));
        steps.Add(std::make_unique<PickupStoredRawMaterial>(&citizen, c.storage, c.material, -1, true));
        steps.Add(Work(citizen, h, ChainAnim::HandleEnd, HandleSeconds));
    }
    steps.Add(Tool(citizen, RoadTool));
    steps.Add(Walk(citizen, c.cellPoint, ChainAnim::WalkWork));
    steps.Add(Work(citizen, ActionLimits::KeepHeading, RoadWorkAnimation, RoadWorkSeconds, true));
    // Taken from the citizen's own entity, not from a building, and before the road is completed.
    // A road without a material skips this step.
    if (c.material) steps.Add(std::make_unique<ConsumeRawMaterial>(citizen.GetOwner(), c.material, false));
    steps.Add(Tool(citizen, ActionLimits::HideTool));
    // The ground value has to lie in 0 to 255, since the cast keeps the low eight bits: 256 would
    // arrive as 0.
    steps.Add(std::make_unique<CompleteRoad>(c.newCellType, c.cell, static_cast<uint8>(c.groundValue)));
    steps.Add(Task(c.jobId, citizen, nullptr, c.taskArgument));
}

void BuildConstructionActions(CitizenComponent& citizen, const ConstructionChain& c) {
    StepList steps(BeginChain(citizen));
    // Drawn once and used for both the tool and the animation, so that a saw is never swung like a
    // hammer.
    const bool hammer = ActionWorld::Rand(2) == 1;
    const float h = GetHeadingToEntity(c.workPoint, c.site);
    steps.Add(Tool(citizen, hammer ? HammerTool : SawTool));
    steps.Add(Walk(citizen, c.workPoint, ChainAnim::WalkWork));
    steps.Add(Work(citizen, h, hammer ? HammerAnimation : SawAnimation, ConstructionSeconds, true));
    steps.Add(Tool(citizen, ActionLimits::HideTool));
    // The same work serves building and demolishing; what differs is the component type on the
    // site that the message is addressed to.
    const Object::Type site = c.demolish ? DestroyComponent::GetStaticType() : BuildComponent::GetStaticType();
    steps.Add(Message(c.site, site, 0, nullptr, 0));
    steps.Add(Task(c.jobId, citizen, nullptr, c.taskArgument));
}

void BuildPickupItemActions(CitizenComponent& citizen, const PickupItemChain& c) {
    StepList steps(BeginChain(citizen, c.clearFirst));
    // Read once, before any step runs: goods already in hand are shown during the walk, otherwise
    // they appear only after the pickup.
    const bool carrying = IsCarrying(citizen);
    const float h = GetHeadingToEntity(c.point, c.item);
    if (carrying) steps.Add(Tool(citizen, ActionLimits::ShowCarriedGoods));
    steps.Add(Walk(citizen, c.point, carrying ? ChainAnim::WalkCarrying : ChainAnim::Walk, MaskWithCellKind(c.cell)));
    steps.Add(Work(citizen, h, ChainAnim::Handle, HandleSeconds));
    // The report names the pile, so it comes before the pickup step that takes it.
    steps.Add(Task(c.jobId, citizen, c.item, 0));
    steps.Add(std::make_unique<PickupRawMaterial>(&citizen, c.item));
    if (!carrying) steps.Add(Tool(citizen, ActionLimits::ShowCarriedGoods));
    steps.Add(Work(citizen, h, ChainAnim::HandleEnd, HandleSeconds));
    steps.Add(Tool(citizen, ActionLimits::HideTool));
}

int32 BuildRemoveNaturalResourceActions(CitizenComponent& citizen, const RemovalChain& c) {
    StepList steps(BeginChain(citizen));
    NaturalResourceInfo info;
    // With no resource the info keeps its defaults, and the tool and animations are looked up from
    // those.
    if (c.resource) ActionWorld::Neighbours().GetResourceInfo(*c.resource, info);
    const int32 t = info.resourceType;
    const float h = GetHeadingToEntity(c.point, c.resource);
    steps.Add(Tool(citizen, ToolModelOf(t)));
    steps.Add(Walk(citizen, c.point, WalkAnimationOf(t)));
    steps.Add(Work(citizen, h, WorkAnimationOf(t), info.workTime, true, t));
    // The felling plays between the work and the removal, while the resource is still there to be
    // animated. The citizen's work step beside it lasts for the felling time.
    if (info.hasFellingAnimation) {
        steps.Add(AnimateResource(c.resource, 0, true));
        steps.Add(AnimateResource(c.resource, 1, false));
        steps.Add(Work(citizen, h, WorkAnimationOf(t), info.fellingTime, false, t));
    }
    steps.Add(RemoveResource(c.resource, citizen, c.autoPickup));
    steps.Add(Tool(citizen, ActionLimits::HideTool));
    steps.Add(Task(c.jobId, citizen, c.resource, 0));
    // The claim is set at once, while the chain is built, and not as a step. It is tied to having
    // a stack, as otherwise the resource would be claimed with no steps to fell it.
    if (c.resource && steps.HasStack()) ActionWorld::Neighbours().SetResourceClaim(*c.resource, true);
    return 0;
}

void BuildProduceActions(CitizenComponent& citizen, const ProduceChain& c) {
    StepList steps(BeginChain(citizen));
    const auto* d = c.workshopTemplate ? c.workshopTemplate->FindDescription<ConsumeProduceDescription>() : nullptr;
    // A workshop without the description gives -1, which goes through the same tool and animation
    // lookups as a real type.
    const int32 t = d ? static_cast<int32>(d->workAnimation) : -1;
    steps.Add(Tool(citizen, ToolModelOf(t)));
    steps.Add(Walk(citizen, c.workPoint, WalkAnimationOf(t)));
    steps.Add(Work(citizen, c.heading, WorkAnimationOf(t), c.workSeconds, true));
    steps.Add(Tool(citizen, ActionLimits::HideTool));
    // The inputs go in the same step as the output appears: a step cut short uses nothing up.
    const Recipe* recipe = c.createsOutput ? ChosenRecipe(c.workshopTemplate, c.recipe) : nullptr;
    // A recipe without inputs adds no consuming step, and neither does a chain that creates no
    // output. The inputs come out of the workshop, and are all gathered into one step before it is
    // moved into the list.
    if (recipe && !recipe->inputs.empty()) {
        auto consume = std::make_unique<ConsumeRawMaterial>(c.workshop, false);
        for (const RecipeInput& input : recipe->inputs) consume->AddItem(input.itemType.Get(), input.amount);
        steps.Add(std::move(consume));
    }
    if (c.createsOutput) {
        if (!c.messageType.IsNone()) steps.Add(Message(c.workshop, c.messageType, c.messageNumber, nullptr, 0));
        CreateOrder order;
        order.itemType = c.output;
        order.multiplier = 1.0f;
        order.workplace = citizen.workPlace;
        // The output is limited by what this citizen can carry.
        order.spaceLimit = CarryCapacityOf(citizen);
        order.cell = c.outputCell;
        order.search = false;
        steps.Add(std::make_unique<CreateRawMaterial>(&citizen, order));
    }
    steps.Add(Task(c.jobId, citizen, nullptr, c.taskArgument));
}

void BuildWorkAtLocationActions(CitizenComponent& citizen, const LocationWorkChain& c) {
    StepList steps(BeginChain(citizen));
    steps.Add(Walk(citizen, c.point, ChainAnim::Walk));
    steps.Add(Work(citizen, ActionLimits::KeepHeading, ChainAnim::Work, c.workSeconds));
    // One or the other is told: when the citizen gets the message, the job id goes unused.
    if (c.messageCitizen) steps.Add(ToCitizen(citizen, c.messageNumber));
    else steps.Add(Task(c.jobId, citizen, nullptr, 0));
}

void BuildWaitActions(CitizenComponent& citizen, int32 jobId, int32 taskArgument) {
    StepList steps(BeginChain(citizen));
    // The pause comes before the report, so the job hears back a quarter of a second later and not
    // straight away.
    steps.Add(Idle(citizen, WaitSeconds));
    steps.Add(Task(jobId, citizen, nullptr, taskArgument));
}

void BuildFightFireActions(CitizenComponent& citizen, const FireChain& c) {
    StepList steps(BeginChain(citizen));
    // The water is faced from point to point, as it is given as a place, whereas the fire is faced
    // through the building entity.
    const float hWater = HeadingBetweenPoints(c.standingPoint, c.facingPoint);
    const float hFire = GetHeadingToEntity(c.firePoint, c.building);
    steps.Add(Walk(citizen, c.standingPoint, ChainAnim::Walk, ChainMask::Walk, FireWalkSpeed));
    steps.Add(Work(citizen, hWater, ChainAnim::Handle, HandleSeconds));
    // The bucket appears between the two halves of the handling, and is put away between the two
    // halves at the fire.
    steps.Add(Tool(citizen, BucketTool));
    steps.Add(Work(citizen, hWater, ChainAnim::HandleEnd, HandleSeconds));
    steps.Add(Walk(citizen, c.firePoint, ChainAnim::WalkCarrying, ChainMask::Walk, FireWalkSpeed));
    steps.Add(Work(citizen, hFire, ChainAnim::Handle, HandleSeconds));
    // The building's fire component gets its message before the job gets its report, so the job
    // hears of water already thrown.
    steps.Add(Message(c.building, ComponentTypeNamed("FireComponent"), 0, nullptr, 0));
    steps.Add(Task(c.jobId, citizen, nullptr, 0));
    steps.Add(Tool(citizen, ActionLimits::HideTool));
    steps.Add(Work(citizen, hFire, ChainAnim::HandleEnd, HandleSeconds));
}
