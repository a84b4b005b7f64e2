#pragma once
// Action-chain builders: each turns one task (a haul, a building step, a meal, a harvest) into the
// actions a citizen performs and installs them on its CharacterComponent's ActionStack.
//
// The frame every builder shares: clear the stack (cancelling what was there: reservations come
// back, abandoned tasks are reported), install a message to the citizen's own CitizenAIComponent
// as the on-empty chain (so the citizen decides again once the chain has run out), then push the
// steps, last step first, one action per group. Headings are degrees (KeepHeading keeps the
// current one); durations are seconds.
//
// A builder decides nothing about whether the task can be done: its caller found the target,
// reserved what needs reserving and checked the way. A builder never fails; a step that fails
// when it runs clears the whole chain. Builders draw from the session's generator only where a
// chain picks a look (construction's tool), so they keep the simulation's draw order.
//
// This header holds the frame, the heading functions and the resource-type tables; the builders
// are in ChainBuildersNeeds.h (a citizen's own errands), ChainBuildersWork.h (hauling, building,
// production) and ChainBuildersNature.h (fields, trees, animals, fishing). Main thread only.
#include <memory>
#include <vector>

#include "game/citizen/Action.h"
#include "math/Vector3.h"
#include "object/Type.h"
#include "system/Types.h"

class ActionStack;
class CharacterComponent;
class CitizenComponent;
class ComponentDescription;
class ComponentEntity;

namespace Chains {

// The citizen's stack; null when its entity has no character.
ActionStack* StackOf(CitizenComponent& citizen);
CharacterComponent* CharacterOf(CitizenComponent& citizen);

// The shared frame: clears the stack when asked, installs the decide-again message as the
// on-empty chain. Returns the stack to push on; null when the citizen has none.
ActionStack* BeginChain(CitizenComponent& citizen, bool clear = true);

// The message that makes the citizen decide again (message 0 to its CitizenAIComponent).
std::unique_ptr<Action> MakeDecideAgain(CitizenComponent& citizen);

// Pushes the steps from the first to run to the last (the stack runs them in that order).
// Without a stack (an entity that cannot walk) the steps are cancelled, so that what their
// constructors reserved comes back, and deleted.
class StepList {
public:
    explicit StepList(ActionStack* stack) : m_stack(stack) {}
    StepList(const StepList&) = delete;
    StepList& operator=(const StepList&) = delete;
    ~StepList();
    bool HasStack() const { return m_stack != nullptr; }
    // Returns the action (still owned by the list, then by the stack).
    Action* Add(std::unique_ptr<Action> step);

private:
    ActionStack* m_stack;
    std::vector<std::unique_ptr<Action>> m_steps;
};

// Heading (degrees) from the point to the entity's model, or to the ground under the centre of
// its footprint; KeepHeading when the entity has neither.
float GetHeadingToEntity(const Math::Vector3& from, const ComponentEntity* entity);
float HeadingBetweenPoints(const Math::Vector3& from, const Math::Vector3& to);

// The resource-type tables: the work and walk animations and the tool model of resource type t.
int32 WorkAnimationOf(int32 resourceType);
int32 WalkAnimationOf(int32 resourceType);
inline int32 ToolModelOf(int32 resourceType) { return resourceType; }

// The component type a class name is registered under; none when no such class is built in.
// Messages to components of other areas are addressed through this.
Object::Type ComponentTypeNamed(const char* className);

// The steps every family uses, made for the citizen.
std::unique_ptr<Action> Walk(CitizenComponent& citizen, const Math::Vector3& point, int32 animation,
                             uint32 cellMask = 0xE1F, float speedFactor = -1.0f);
std::unique_ptr<Action> Work(CitizenComponent& citizen, float heading, int32 animation, float seconds,
                             bool toolWear = false, int32 tag = -1);
std::unique_ptr<Action> Tool(CitizenComponent& citizen, int32 tool);
std::unique_ptr<Action> Task(int32 jobId, CitizenComponent& citizen, ComponentEntity* target, int32 argument);
std::unique_ptr<Action> Message(ComponentEntity* target, Object::Type type, int32 message, ComponentEntity* sender,
                                int32 argument);
// A message to the citizen's own CitizenComponent.
std::unique_ptr<Action> ToCitizen(CitizenComponent& citizen, int32 message, ComponentEntity* sender = nullptr,
                                  int32 argument = 0);
std::unique_ptr<Action> Idle(CitizenComponent& citizen, float seconds);

// The nature steps (ChainBuildersNatureSteps.cpp). A null step is left out of its chain.
std::unique_ptr<Action> AnimateResource(ComponentEntity* resource, int32 animation, bool wait);
std::unique_ptr<Action> RemoveResource(ComponentEntity* resource, CitizenComponent& worker, bool autoPickup);
std::unique_ptr<Action> PlantResource(const ComponentDescription* templ, ComponentEntity* site, int32 cell);
std::unique_ptr<Action> RemoveAnimalStep(ComponentEntity* animal);
std::unique_ptr<Action> HuntStep(CitizenComponent& hunter, ComponentEntity* huntingSpot);

// The capacity of the citizen's own storage (the space limit of the piles it makes).
int32 CarryCapacityOf(const CitizenComponent& citizen);

}  // namespace Chains
