#pragma once
// Chains for a citizen's own errands: eating, warming up, resting at home, fetching clothing, a
// tool or a health item, a leisure visit, following a parent, delivering carried goods. Most end
// with a message to the citizen's own CitizenComponent that applies the errand's effect (0 rest or
// warmth, 1 tool, 2 eat, 3 treated, 6 and 7 clothing, 8 leisure bonus); a chain cleared before
// that message applies nothing. The shared frame is in ChainBuilders.h.
#include "math/Vector3.h"
#include "system/Types.h"

class CitizenComponent;
class ComponentDescription;
class ComponentEntity;

// The messages a need chain sends to the citizen's own CitizenComponent.
namespace CitizenMessage {
constexpr int32 Rest = 0;
constexpr int32 Tool = 1;
constexpr int32 Eat = 2;
constexpr int32 Treated = 3;
constexpr int32 Lesson = 4;
constexpr int32 Treatment = 5;
constexpr int32 Clothing = 6;
constexpr int32 WarmClothing = 7;
constexpr int32 LeisureBonus = 8;
}  // namespace CitizenMessage

// Fetch a health item from a supplier and use it at a destination (a healer, the home).
struct HealthItemChain {
    const ComponentDescription* item = nullptr;
    ComponentEntity* supplier = nullptr;
    Math::Vector3 supplierPoint;
    ComponentEntity* destination = nullptr;
    Math::Vector3 destinationPoint;
};

// One delivery of everything carried. The first call sets the chain up (no storage: the ground
// drop at the bottom); each later call with a storage pushes a visit above what is there, so the
// storage passed last is visited first.
struct DropOffChain {
    ComponentEntity* storage = nullptr;
    Math::Vector3 point;
    int32 cell = -1;   // the point's map cell: its kind joins the walk's cell mask
    bool lookElsewhere = false;
    bool firstCall = false;
};

void BuildLeisureVisitActions(CitizenComponent& citizen, ComponentEntity* site, const Math::Vector3& point,
                              float staySeconds, bool bonus);
void BuildEatActions(CitizenComponent& citizen, ComponentEntity* food, const Math::Vector3& point,
                     bool restAfterwards);
void BuildWarmUpActions(CitizenComponent& citizen, ComponentEntity* warming, const Math::Vector3& point);
void BuildGoHomeActions(CitizenComponent& citizen, ComponentEntity* home, const Math::Vector3& point);
void BuildGetClothingActions(CitizenComponent& citizen, ComponentEntity* supplier, const Math::Vector3& supplierPoint,
                             const ComponentDescription* clothing);
void BuildGetToolActions(CitizenComponent& citizen, ComponentEntity* supplier, const Math::Vector3& supplierPoint,
                         const ComponentDescription* tool);
void BuildUseHealthItemActions(CitizenComponent& citizen, const HealthItemChain& chain);
void BuildFollowParentActions(CitizenComponent& citizen, const Math::Vector3& point, float waitSeconds);
void BuildDropOffActions(CitizenComponent& citizen, const DropOffChain& chain);
