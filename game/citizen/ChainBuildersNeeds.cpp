/*
 * Queues the trips a citizen makes for itself. The errand builders fill a StepList with a walk,
 * some handling or waiting time and, where the errand has an effect, the step that applies it.
 * Clothing and tools are consumed straight from the supplier's store, while a health item is
 * picked up, carried and consumed from the citizen's own entity. Deliveries differ: repeated calls
 * stack storage visits on one chain, above a ground drop that runs last.
 */
#include "game/citizen/ChainBuildersNeeds.h"

#include "game/citizen/ActionStack.h"
#include "game/citizen/ChainBuilders.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/actions/ActionLimits.h"
#include "game/citizen/actions/ActionWorld.h"
#include "game/citizen/actions/MaterialActions.h"
#include "game/citizen/actions/WorkActions.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/world/Map.h"

using namespace Chains;

namespace {

constexpr float EatSeconds = 2.0f;
constexpr float WarmUpSeconds = 4.0f;
constexpr float RestSeconds = 5.0f;
constexpr float FetchSeconds = 1.0f;
constexpr float TreatSeconds = 5.0f;
constexpr float HandleSeconds = 0.75f;
// Goods flag of clothing of the second (warm) level.
constexpr uint32 WarmClothingFlag = 0x8000;

// Walk to a supplier, take one unit of the kind out of its store.
void FetchOne(StepList& steps, CitizenComponent& citizen, ComponentEntity* supplier, const Math::Vector3& point,
              const ComponentDescription* item) {
    steps.Add(Walk(citizen, point, ChainAnim::Walk));
    steps.Add(Work(citizen, GetHeadingToEntity(point, supplier), ChainAnim::Work, FetchSeconds));
    // Placed after the handling time, so a chain cleared on the way takes nothing. The unit is
    // consumed at the supplier and does not pass through the citizen's own storage.
    steps.Add(std::make_unique<ConsumeRawMaterial>(supplier, item, true));
}

}  // namespace

void BuildLeisureVisitActions(CitizenComponent& citizen, ComponentEntity* site, const Math::Vector3& point,
                              float staySeconds, bool bonus) {
    StepList steps(BeginChain(citizen));
    steps.Add(Walk(citizen, point, ChainAnim::Walk));
    steps.Add(Idle(citizen, staySeconds));
    // The site uses one unit of its good for the visit.
    if (site) steps.Add(Message(site, ComponentTypeNamed("HappinessComponent"), 0, nullptr, 0));
    if (bonus) steps.Add(ToCitizen(citizen, CitizenMessage::LeisureBonus));
}

void BuildEatActions(CitizenComponent& citizen, ComponentEntity* food, const Math::Vector3& point,
                     bool restAfterwards) {
    StepList steps(BeginChain(citizen));
    steps.Add(Walk(citizen, point, ChainAnim::Walk));
    steps.Add(Work(citizen, GetHeadingToEntity(point, food), ChainAnim::Work, EatSeconds));
    steps.Add(ToCitizen(citizen, CitizenMessage::Eat, food));
    if (restAfterwards) steps.Add(ToCitizen(citizen, CitizenMessage::Rest, food));
}

void BuildWarmUpActions(CitizenComponent& citizen, ComponentEntity* warming, const Math::Vector3& point) {
    StepList steps(BeginChain(citizen));
    steps.Add(Walk(citizen, point, ChainAnim::Walk));
    steps.Add(Work(citizen, ActionLimits::KeepHeading, ChainAnim::Work, WarmUpSeconds));
    steps.Add(ToCitizen(citizen, CitizenMessage::Rest, warming));
}

void BuildGoHomeActions(CitizenComponent& citizen, ComponentEntity* home, const Math::Vector3& point) {
    StepList steps(BeginChain(citizen));
    steps.Add(Walk(citizen, point, ChainAnim::Walk));
    // Rested on arrival; the work loop after it is the citizen pottering about.
    steps.Add(ToCitizen(citizen, CitizenMessage::Rest, home));
    steps.Add(Work(citizen, ActionLimits::KeepHeading, ChainAnim::Work, RestSeconds));
}

void BuildGetClothingActions(CitizenComponent& citizen, ComponentEntity* supplier, const Math::Vector3& supplierPoint,
                             const ComponentDescription* clothing) {
    StepList steps(BeginChain(citizen));
    FetchOne(steps, citizen, supplier, supplierPoint, clothing);
    // Decided while the chain is built: an item with the 0x8000 bit set sends message 7, one
    // without it sends 6.
    const bool warm = (GetGoodsFlags(clothing) & WarmClothingFlag) != 0;
    steps.Add(ToCitizen(citizen, warm ? CitizenMessage::WarmClothing : CitizenMessage::Clothing));
}

void BuildGetToolActions(CitizenComponent& citizen, ComponentEntity* supplier, const Math::Vector3& supplierPoint,
                         const ComponentDescription* tool) {
    StepList steps(BeginChain(citizen));
    FetchOne(steps, citizen, supplier, supplierPoint, tool);
    // Durability is read now and travels as the message argument; a tool with no goods description
    // sends 0.
    const RawMaterialDescription* goods = GetGoods(tool);
    steps.Add(ToCitizen(citizen, CitizenMessage::Tool, nullptr, goods ? goods->toolDurability : 0));
}

void BuildUseHealthItemActions(CitizenComponent& citizen, const HealthItemChain& c) {
    StepList steps(BeginChain(citizen));
    steps.Add(Walk(citizen, c.supplierPoint, ChainAnim::Walk));
    steps.Add(Work(citizen, GetHeadingToEntity(c.supplierPoint, c.supplier), ChainAnim::Work, FetchSeconds));
    // Picked up rather than consumed, because the unit has to travel to the destination first. The
    // consume step further down therefore names the citizen's own entity and not the supplier.
    steps.Add(std::make_unique<PickupStoredRawMaterial>(&citizen, c.supplier, c.item, 1, false));
    steps.Add(Walk(citizen, c.destinationPoint, ChainAnim::Walk));
    steps.Add(Work(citizen, GetHeadingToEntity(c.destinationPoint, c.destination), ChainAnim::Work, TreatSeconds));
    steps.Add(std::make_unique<ConsumeRawMaterial>(citizen.GetOwner(), c.item, false));
    steps.Add(ToCitizen(citizen, CitizenMessage::Treated));
}

void BuildFollowParentActions(CitizenComponent& citizen, const Math::Vector3& point, float waitSeconds) {
    StepList steps(BeginChain(citizen));
    steps.Add(Walk(citizen, point, ChainAnim::Walk));
    // No effect message follows: when the wait runs out the stack is empty, and its on-empty
    // message makes the citizen choose again.
    steps.Add(Idle(citizen, waitSeconds));
}

void BuildDropOffActions(CitizenComponent& citizen, const DropOffChain& c) {
    // The inner scope matters: a StepList pushes when it is destroyed, so the ground drop is
    // already on the stack before the visit below goes on top of it. With no storage that drop is
    // the whole chain.
    if (c.firstCall) {
        // Whatever is still carried when every storage visit is done goes down where he stands.
        StepList bottom(BeginChain(citizen));
        bottom.Add(std::make_unique<DropOffRawMaterial>(&citizen, nullptr, nullptr, -1, c.lookElsewhere));
    }
    if (!c.storage) return;
    Map* map = ActionWorld::GetCurrent().map;
    uint32 mask = ChainMask::Walk;
    // The destination's own cell type gets its bit in the mask, so the walk can end on a kind of
    // cell the plain mask may leave out: type 5 adds 0x20. An invalid cell or a missing map leaves
    // the mask as it was.
    if (map && map->IsValidCell(c.cell)) mask |= 1u << map->GetCellType(c.cell);
    const float h = GetHeadingToEntity(c.point, c.storage);
    // This uses StackOf because BeginChain would by default clear the ground drop and the visits
    // pushed by earlier calls. Calls for stores A and then B run as B, A, ground drop.
    StepList steps(StackOf(citizen));
    steps.Add(Tool(citizen, ActionLimits::ShowCarriedGoods));
    steps.Add(Walk(citizen, c.point, ChainAnim::WalkCarrying, mask));
    steps.Add(Work(citizen, h, ChainAnim::Handle, HandleSeconds));
    steps.Add(std::make_unique<DropOffRawMaterial>(&citizen, c.storage, nullptr, -1, c.lookElsewhere));
    // Asked for again because the drop may have changed what is carried.
    steps.Add(Tool(citizen, ActionLimits::ShowCarriedGoods));
    steps.Add(Work(citizen, h, ChainAnim::HandleEnd, HandleSeconds));
}
