/*
 * Supplies the frame and the common steps from which citizen action chains are put together. A
 * builder gets its stack from BeginChain and gathers steps in a StepList in running order; the
 * list's destructor moves them onto the stack when the builder returns. The step functions only
 * wrap their arguments in an Action and do not touch the stack themselves. Headings and animations
 * are worked out while the chain is built, so they reflect the world at that moment.
 */
#include "game/citizen/ChainBuilders.h"

#include "game/citizen/ActionStack.h"
#include "game/citizen/CharacterComponent.h"
#include "game/citizen/CitizenAIComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/actions/ActionLimits.h"
#include "game/citizen/actions/ActionWorld.h"
#include "game/citizen/actions/MaterialActions.h"
#include "game/citizen/actions/MoveTo.h"
#include "game/citizen/actions/WorkActions.h"
#include "game/economy/StorageComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/MapComponent.h"
#include "game/world/Map.h"
#include "object/TypeInfo.h"

namespace Chains {

CharacterComponent* CharacterOf(CitizenComponent& citizen) {
    ComponentEntity* owner = citizen.GetOwner();
    return owner ? owner->GetComponent<CharacterComponent>() : nullptr;
}

ActionStack* StackOf(CitizenComponent& citizen) {
    CharacterComponent* character = CharacterOf(citizen);
    return character ? &character->actions : nullptr;
}

Object::Type ComponentTypeNamed(const char* className) { return Object::Factory::GetTypeIdFromName(className); }

std::unique_ptr<Action> MakeDecideAgain(CitizenComponent& citizen) {
    return std::make_unique<SendComponentMessage>(citizen.GetOwner(), CitizenAIComponent::GetStaticType(), 0, nullptr, 0);
}

// The message is installed whether or not the stack is cleared, so a caller passing false still
// ends in a new decision.
ActionStack* BeginChain(CitizenComponent& citizen, bool clear) {
    ActionStack* stack = StackOf(citizen);
    if (!stack) return nullptr;
    if (clear) stack->Clear();
    stack->SetOnEmpty(MakeDecideAgain(citizen));
    return stack;
}

// Steps reach the stack only here, when the builder's scope ends. The last push runs first, so the
// list goes in backwards: steps added as A, B, C are pushed C, B, A, and A runs first.
StepList::~StepList() {
    if (!m_stack) {
        for (auto& step : m_steps) step->Cancel();
        return;
    }
    for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it) m_stack->Push(std::move(*it));
}

// The returned pointer must not outlive a list that has no stack, because the destructor then
// deletes the step.
Action* StepList::Add(std::unique_ptr<Action> step) {
    if (!step) return nullptr;
    m_steps.push_back(std::move(step));
    return m_steps.back().get();
}

float HeadingBetweenPoints(const Math::Vector3& from, const Math::Vector3& to) { return (to - from).Heading(); }

float GetHeadingToEntity(const Math::Vector3& from, const ComponentEntity* entity) {
    if (!entity) return ActionLimits::KeepHeading;
    if (const auto* model = entity->GetComponent<ModelComponent>())
        return HeadingBetweenPoints(from, model->transform.GetTranslation());
    const auto* footprint = entity->GetComponent<MapComponent>();
    Map* map = ActionWorld::GetCurrent().map;
    if (!footprint || !map) return ActionLimits::KeepHeading;
    int32 column = 0, row = 0, w = 0, h = 0;
    footprint->GetRect(column, row, w, h);
    // Integer halves pick the middle cell: a footprint at column 10 gives column 12 for a width of
    // 5 and also for a width of 4.
    return HeadingBetweenPoints(from, map->GetCellSurfacePoint(column + w / 2, row + h / 2));
}

// A type from 0 up to HighestToolModel maps to the animation nine places on, so type 3 gives 12.
// Anything outside, such as a negative type, falls back to the general work animation.
int32 WorkAnimationOf(int32 t) { return t >= 0 && t <= ActionLimits::HighestToolModel ? t + 9 : ChainAnim::Work; }

int32 WalkAnimationOf(int32 t) {
    if (t == 0 || t == 1) return ChainAnim::WalkWork;
    if (t == 2 || t == 3) return ChainAnim::WalkField;
    if (t >= 4 && t <= 7) return ChainAnim::WalkWork;
    return ChainAnim::Walk;
}

// Without a storage the capacity is 0, and the goods steps of the nature chains pass that on as
// their space limit.
int32 CarryCapacityOf(const CitizenComponent& citizen) {
    const StorageComponent* own = Carried::StorageOf(&citizen);
    return own ? own->GetCapacity() : 0;
}

}  // namespace Chains

namespace Chains {

// The character may be null here: most builders make their steps even for an entity without one,
// and StepList then cancels them instead of pushing them.
std::unique_ptr<Action> Walk(CitizenComponent& citizen, const Math::Vector3& point, int32 animation, uint32 cellMask,
                             float speedFactor) {
    WalkOrder order;
    order.walkAnimation = animation;
    order.arrivalAnimation = ChainAnim::Idle;
    order.target = point;
    order.cellMask = cellMask;
    order.costProfile = 0;
    order.speedFactor = speedFactor;
    return std::make_unique<MoveTo>(CharacterOf(citizen), order);
}

std::unique_ptr<Action> Work(CitizenComponent& citizen, float heading, int32 animation, float seconds, bool toolWear,
                             int32 tag) {
    WorkOrder order;
    order.yaw = heading;
    order.animation = animation;
    order.duration = seconds;
    order.toolUse = toolWear;
    order.tag = tag;
    return std::make_unique<PerformWork>(&citizen, order);
}

std::unique_ptr<Action> Tool(CitizenComponent& citizen, int32 tool) { return std::make_unique<ShowTool>(&citizen, tool); }

std::unique_ptr<Action> Task(int32 jobId, CitizenComponent& citizen, ComponentEntity* target, int32 argument) {
    return std::make_unique<CompleteTask>(jobId, &citizen, target, argument);
}

std::unique_ptr<Action> Message(ComponentEntity* target, Object::Type type, int32 message, ComponentEntity* sender,
                                int32 argument) {
    return std::make_unique<SendComponentMessage>(target, type, message, sender, argument);
}

std::unique_ptr<Action> ToCitizen(CitizenComponent& citizen, int32 message, ComponentEntity* sender, int32 argument) {
    return Message(citizen.GetOwner(), CitizenComponent::GetStaticType(), message, sender, argument);
}

std::unique_ptr<Action> Idle(CitizenComponent& citizen, float seconds) {
    return std::make_unique<PlayAnimation>(citizen.GetOwner(), ChainAnim::Idle, seconds);
}

}  // namespace Chains
