/*
 * Turns the plans for outdoor jobs into queued actions. The usual path is to show a tool if the
 * job has one, walk, work, apply the result by changing resources, making goods or messaging the
 * owner, and report the task. A step that fails clears the rest of the chain, so results that
 * depend on the work are placed after it. The hunt pushes its actions by hand because two of them
 * share a group.
 */
#include "game/citizen/ChainBuildersNature.h"

#include "game/citizen/ActionStack.h"
#include "game/citizen/ChainBuilders.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/actions/ActionLimits.h"
#include "game/citizen/actions/ActionWorld.h"
#include "game/citizen/actions/MaterialActions.h"
#include "game/citizen/actions/WorkActions.h"
#include "game/entity/ComponentEntity.h"

using namespace Chains;

namespace {

// Animation numbers here sit 9 above the matching tool or tag number, the same offset as in
// WorkAnimationOf: hoe 3 and tending 12, rod 5 and fishing 14, butcher tag 2 and animation 11.
constexpr int32 HoeTool = 3;
constexpr int32 RodTool = 5;
constexpr int32 TendAnimation = 12;
constexpr int32 ButcherAnimation = 11;
constexpr int32 FishingAnimation = 14;
constexpr int32 ButcherTag = 2;
constexpr float TendSeconds = 10.0f;
constexpr float PickSeconds = 1.0f;
constexpr float ButcherSeconds = 4.0f;
constexpr float PlantSeconds = 2.1f;
constexpr float FishingSeconds = 30.0f;

std::unique_ptr<Action> MakeGoods(CitizenComponent& citizen, const ComponentDescription* item, float multiplier,
                                  int32 cell, bool search) {
    CreateOrder order;
    order.itemType = item;
    order.multiplier = multiplier;
    order.workplace = citizen.workPlace;
    order.spaceLimit = CarryCapacityOf(citizen);
    order.cell = cell;
    order.search = search;
    return std::make_unique<CreateRawMaterial>(&citizen, order);
}

}  // namespace

void BuildTendActions(CitizenComponent& citizen, const TendChain& c) {
    StepList steps(BeginChain(citizen));
    // The heading is taken from the work point, not from where the citizen stands now, because the
    // turn comes after the walk.
    const float h = HeadingBetweenPoints(c.point, c.facingPoint);
    steps.Add(Tool(citizen, HoeTool));
    steps.Add(Walk(citizen, c.point, ChainAnim::WalkField));
    steps.Add(Work(citizen, h, TendAnimation, TendSeconds, true, HoeTool));
    steps.Add(Message(c.target, c.messageType, c.messageNumber, nullptr, c.messageArgument));
    steps.Add(Tool(citizen, ActionLimits::HideTool));
    steps.Add(Task(c.jobId, citizen, nullptr, 0));
}

void BuildHarvestOrchardActions(CitizenComponent& citizen, const OrchardHarvestChain& c) {
    StepList steps(BeginChain(citizen));
    steps.Add(Walk(citizen, c.point, ChainAnim::Walk));
    steps.Add(Work(citizen, ActionLimits::KeepHeading, ChainAnim::Work, PickSeconds, true));
    if (c.createsFruit) steps.Add(MakeGoods(citizen, c.fruit, c.fruitMultiplier, c.outputCell, true));
    steps.Add(Message(c.orchard, ComponentTypeNamed("OrchardComponent"), 1, nullptr, c.taskArgument));
    steps.Add(Task(c.jobId, citizen, nullptr, c.taskArgument));
}

void BuildHuntActions(CitizenComponent& citizen, const HuntChain& c) {
    ActionStack* stack = BeginChain(citizen);
    if (!stack) return;
    // Pushed by hand, so the order is reversed: the task report goes in first and runs last, once
    // the group above it has ended.
    stack->Push(Task(c.jobId, citizen, nullptr, 0));
    // The walk (or the wait) and the watch for prey run together; the first to stop ends both.
    if (c.walk) stack->Push(Walk(citizen, c.point, ChainAnim::Walk));
    else stack->Push(Work(citizen, ActionLimits::KeepHeading, ChainAnim::Work, c.waitSeconds, true));
    // LinkToTop joins the hunt to the group on top, so the walk or wait must already be pushed;
    // linked any earlier, the hunt would run together with the task report.
    if (std::unique_ptr<Action> hunt = HuntStep(citizen, c.huntingSpot)) stack->LinkToTop(std::move(hunt));
}

void BuildButcherAnimalActions(CitizenComponent& citizen, const ButcherChain& c) {
    // Above a running hunt the steps keep its end and its decide-again message.
    StepList steps(c.newChain ? BeginChain(citizen) : StackOf(citizen));
    ActionNeighbours& n = ActionWorld::Neighbours();
    steps.Add(Walk(citizen, c.point, ChainAnim::Walk));
    steps.Add(Work(citizen, ActionLimits::KeepHeading, ButcherAnimation, ButcherSeconds, true, ButcherTag));
    steps.Add(RemoveAnimalStep(c.animal));
    // A null animal gives a count of 0, so the loop that dereferences it does not run. Otherwise
    // goods are made from the last product to the first: three products come out as 2, 1, 0.
    const int32 products = c.animal ? n.GetButcherProductCount(*c.animal) : 0;
    for (int32 i = products - 1; i >= 0; --i)
        steps.Add(MakeGoods(citizen, n.GetButcherProduct(*c.animal, i), 1.0f, c.outputCell, true));
    // Above a running hunt no report is added, since the hunt's own still lies further down the
    // stack.
    if (c.newChain) steps.Add(Task(c.jobId, citizen, c.animal, 0));
    if (c.animal && steps.HasStack()) n.SetAnimalTargeted(*c.animal, true);
}

void BuildPlantCropActions(CitizenComponent& citizen, const PlantCropChain& c) {
    StepList steps(BeginChain(citizen));
    steps.Add(Tool(citizen, HoeTool));
    steps.Add(Walk(citizen, c.point, ChainAnim::WalkField));
    steps.Add(Work(citizen, ActionLimits::KeepHeading, TendAnimation, PlantSeconds, true));
    // Tiles are planted from the last to the first, so cells 40, 41, 42 go in as 42, 41, 40. The
    // index is tested before it is decremented, which ends the loop at 0 without using a wrapped
    // unsigned value and lets an empty list plant nothing.
    for (size_t i = c.tileCells.size(); i-- > 0;) {
        steps.Add(PlantResource(c.crop, c.field, c.tileCells[i]));
        if (c.field) {
            // The tile's value travels as the message argument, while the message number stays 0.
            // A tile without an entry sends 0.
            const int32 message = i < c.tileMessages.size() ? c.tileMessages[i] : 0;
            steps.Add(Message(c.field, c.messageType, 0, nullptr, message));
        }
    }
    steps.Add(Tool(citizen, ActionLimits::HideTool));
    steps.Add(Task(c.jobId, citizen, nullptr, c.taskArgument));
}

void BuildPlantTreeActions(CitizenComponent& citizen, const PlantTreeChain& c) {
    StepList steps(BeginChain(citizen));
    steps.Add(Tool(citizen, HoeTool));
    steps.Add(Walk(citizen, c.point, ChainAnim::WalkField));
    steps.Add(Work(citizen, ActionLimits::KeepHeading, TendAnimation, PlantSeconds, true));
    steps.Add(PlantResource(c.plant, c.owner, c.cell));
    steps.Add(Tool(citizen, ActionLimits::HideTool));
    if (c.owner) steps.Add(Message(c.owner, c.messageType, 0, nullptr, c.messageArgument));
    steps.Add(Task(c.jobId, citizen, nullptr, c.taskArgument));
}

void BuildFishingActions(CitizenComponent& citizen, const FishingChain& c) {
    StepList steps(BeginChain(citizen));
    steps.Add(Tool(citizen, RodTool));
    steps.Add(Walk(citizen, c.point, ChainAnim::WalkWork));
    steps.Add(Work(citizen, c.heading, FishingAnimation, FishingSeconds, true));
    steps.Add(MakeGoods(citizen, c.fish, c.fishMultiplier, c.outputCell, false));
    if (c.site) steps.Add(Message(c.site, ComponentTypeNamed("FishingComponent"), 0, nullptr, c.outputCell));
    // Here the task is reported before the tool is put away, the other way round from tending and
    // planting.
    steps.Add(Task(c.jobId, citizen, nullptr, c.taskArgument));
    steps.Add(Tool(citizen, ActionLimits::HideTool));
}

void BuildHarvestCropActions(CitizenComponent& citizen, const HarvestCropChain& c) {
    StepList steps(BeginChain(citizen));
    ActionNeighbours& n = ActionWorld::Neighbours();
    ComponentEntity* first = c.resources.empty() ? nullptr : c.resources.front();
    NaturalResourceInfo info;
    if (first) n.GetResourceInfo(*first, info);
    const int32 t = info.resourceType;
    steps.Add(Tool(citizen, ToolModelOf(t)));
    steps.Add(Walk(citizen, c.point, WalkAnimationOf(t)));
    // One work step, timed by the first resource alone, stands for the whole list; the resources
    // are then removed in reverse order with no further work between them.
    steps.Add(Work(citizen, GetHeadingToEntity(c.point, first), WorkAnimationOf(t), info.workTime, true, t));
    for (auto it = c.resources.rbegin(); it != c.resources.rend(); ++it) steps.Add(RemoveResource(*it, citizen, true));
    steps.Add(Tool(citizen, ActionLimits::HideTool));
    steps.Add(Task(c.jobId, citizen, nullptr, c.taskArgument));
    // Claims are made after BeginChain has cleared the old chain, so that giving back its
    // reservations cannot undo them. Without a stack none are made, since the steps will be
    // cancelled.
    for (ComponentEntity* resource : c.resources)
        if (resource && steps.HasStack()) n.SetResourceClaim(*resource, true);
}
