#pragma once
// What a citizen does next. On its time-sliced turn the component first reacts to urgent hunger,
// cold and danger (which may replace the running chain), then, when the citizen stands idle,
// gathers candidate behaviours with priorities from its needs, shuffles them with the session's
// generator, sorts them (highest first) and tries them in order until one leaves a chain on the
// ActionStack. A starter that finds nothing sets its behaviour's cooldown. Every chain ends with
// a message back here, so a citizen whose chain ran out decides again in the same step.
//
// Everything the starters ask of the citizen, its home and the chain builders goes through
// CitizenAICalls (one function per call); the session may install its own, tests give doubles.
// Town queries go to the registry and the work manager of the ActionWorld. Main thread only.
#include <array>

#include "game/entity/Component.h"
#include "math/Vector3.h"
#include "system/Time.h"
#include "system/Types.h"

class ActionStack;
class CharacterComponent;
class CitizenComponent;
class ComponentDescription;
class PickupStoredRawMaterial;
class StorageComponent;

namespace CitizenBehaviour {
constexpr int32 GetFood = 0;
constexpr int32 WarmUp = 1;
constexpr int32 LaborerWork = 2;
constexpr int32 GetClothing = 3;
constexpr int32 UseHealthItem = 4;
constexpr int32 SeekTreatment = 5;
constexpr int32 StockHomeFood = 6;
constexpr int32 StockHomeFuel = 7;
constexpr int32 GetTool = 8;
constexpr int32 OwnWork = 9;
constexpr int32 AttendSchool = 10;
constexpr int32 FollowParent = 11;
constexpr int32 Leisure = 12;
constexpr int32 DeliverCarried = 13;
constexpr int32 UrgentFood = 14;
constexpr int32 UrgentWarmth = 15;
constexpr int32 Count = 16;
constexpr int32 None = -1;
}  // namespace CitizenBehaviour

namespace CitizenAILimits {
// Blocks older than this hold cooldowns for the first 14 behaviours only.
constexpr int32 CooldownsBefore5 = 14;
// Seconds a failed food or warmth search keeps the behaviour out.
constexpr double SearchCooldown = 3.75;
// Seconds a citizen whose decision found nothing to do stands before it looks again.
constexpr double IdleWait = 1.0;
// One quarter month: the unit of the errand and item cooldowns.
constexpr double ErrandUnit = 75.0;
// One month: the unit of the home-errand cooldown when no supplier has the goods.
constexpr double MonthSeconds = 300.0;
// Leisure is due after these times without a visit (below threshold A, below B, always).
constexpr double LeisureDueUnhappy = 75.0;
constexpr double LeisureDueContent = 300.0;
constexpr double LeisureDueAlways = 1800.0;
// Goods carried longer than this make delivering them more pressing.
constexpr double LongCarry = 300.0;
// Leisure: chance to try the site underfoot first, the wandering square's half side (cells),
// the stand point's spread and the stay (base and spread, seconds).
constexpr float SiteUnderfootChance = 0.75f;
constexpr int32 WanderMargin = 6;
constexpr float StandSpread = 0.33f;
constexpr float StayBase = 10.0f;
constexpr float StaySpread = 5.0f;
// A child waits by its parent this long: base plus a draw times spread (seconds).
constexpr float FollowWaitBase = 3.0f;
constexpr float FollowWaitSpread = 7.0f;
// Body scales: student, adult, child.
constexpr float StudentScale = 0.83f;
constexpr float AdultScale = 1.0f;
constexpr float ChildScale = 0.66f;
// The candidate sort finishes ranges this small by selection; its stack holds this many ranges.
constexpr int32 SortSmallRange = 8;
constexpr int32 SortStackRanges = 62;
// Room for every candidate one decision can append.
constexpr int32 MaxCandidates = 16;
}  // namespace CitizenAILimits

// Status icon bits the starters drive.
namespace CitizenStatusBit {
constexpr uint32 NoTool = 4;
constexpr uint32 NoFood = 6;
constexpr uint32 NoFuel = 7;
}  // namespace CitizenStatusBit

// One entry of the candidate list; the spare value is always 0.
struct BehaviourCandidate {
    int32 behaviour = 0;
    int32 priority = 0;
    int32 spare = 0;
};

// In-place sort by priority, highest first (not stable: equal priorities keep the shuffle's order
// as the partitioning leaves it).
void SortBehaviourCandidates(BehaviourCandidate* records, int32 count);

// What the decision reads of the citizen and its description, read once per turn.
struct CitizenNeeds {
    float age = 0.0f;
    float hunger = 0.0f;
    float cold = 0.0f;
    float health = 0.0f;
    float happiness = 0.0f;
    uint32 careBits = 0;
    bool diseased = false;
    bool hasTreatmentPlace = false;
    bool hasSchoolPlace = false;
    bool hasHome = false;
    bool hasPartner = false;
    int32 partnerErrand = 0;   // the partner's home-errand marker: 1 food, 2 fuel
    int32 clothingLevel = 0;
    int32 toolCount = 0;
    int32 carried = 0;
    bool inDanger = false;
    bool homeHasFoodStock = false;
    bool homeHasFuelStock = false;
    int32 lookVariant = 0;

    // Of the CitizenDescription.
    float adultAge = 16.0f;
    float lowHealth = 0.0f;
    float leisureThresholdA = 0.25f;
    float leisureThresholdB = 0.6f;
    float hungerThreshold = 1.0f;
    float urgentHunger = 2.0f;
    float coldThreshold = 1.0f;
    float urgentCold = 2.0f;
    float homeErrandCooldown = 0.1f;   // months
    float healthTick = 1.0f;           // months
    int32 leisureRange = 20;
    float schoolVisit = 30.0f;         // seconds
    float treatmentVisit = 30.0f;      // seconds
};

// Where the decision meets the citizen, its home and the chain builders. Each member is the one
// place its call is made; the defaults call the game's own classes.
class CitizenAICalls {
public:
    virtual ~CitizenAICalls() = default;

    // ---- The citizen
    virtual void ReadNeeds(const CitizenComponent& citizen, CitizenNeeds& out);
    // What the step between decisions looks at: everything ReadNeeds reads except the tools,
    // the danger and the home's stock, which only a decision weighs.
    virtual void ReadPressingNeeds(const CitizenComponent& citizen, CitizenNeeds& out);
    virtual bool IsInDanger(const CitizenComponent& citizen);
    // Its own life step (needs, health, death), run with no elapsed time.
    virtual void RunLifeStep(CitizenComponent& citizen);
    virtual int32 GetCarriedAmount(const CitizenComponent& citizen);
    virtual int32 GetFreeCarryCapacity(const CitizenComponent& citizen);
    virtual bool CanReach(const CitizenComponent& citizen, const ComponentEntity* entity);
    virtual bool HomeIsWarm(const CitizenComponent& citizen);
    virtual void EatFrom(CitizenComponent& citizen, ComponentEntity& home);
    virtual void DeliverCarriedGoods(CitizenComponent& citizen);
    // The busy stamp: current job -1, the busy care bit, the home errand cleared.
    virtual void MarkBusy(CitizenComponent& citizen);
    virtual void SetHomeErrand(CitizenComponent& citizen, int32 marker);
    virtual void NoteMissingClothing(CitizenComponent& citizen);
    virtual void NoteMissingTool(CitizenComponent& citizen);
    virtual void NoteMissingSupply(CitizenComponent& citizen);
    virtual ComponentEntity* GetSchool(const CitizenComponent& citizen);
    virtual ComponentEntity* GetTreatmentPlace(const CitizenComponent& citizen);
    virtual void LeaveTreatment(CitizenComponent& citizen);
    // Leaves the school and tries another.
    virtual void LeaveSchool(CitizenComponent& citizen);
    virtual CitizenComponent* GetParent(const CitizenComponent& citizen);
    virtual CitizenComponent* GetPartner(const CitizenComponent& citizen);
    // The most its profession carries, and the laborers'.
    virtual int32 GetCarryCapacity(const CitizenComponent& citizen);
    virtual int32 GetGeneralCarryCapacity();

    // The margin around a leisure site's footprint in which visitors stand.
    virtual int32 GetVisitRadius(const ComponentEntity& site);

    // ---- The home
    virtual int32 GetAvailableFood(const ComponentEntity& home);
    virtual int32 GetAvailableFuel(const ComponentEntity& home);

    // ---- Work
    virtual void FindLaborerWork(CitizenComponent& citizen);
    virtual void FindOwnWork(CitizenComponent& citizen);

    // ---- Chain builders (each clears the stack and ends its chain with the message back here)
    virtual void BuildEat(CitizenComponent& citizen, ComponentEntity* target, const Math::Vector3& point, bool rest);
    virtual void BuildWarmUp(CitizenComponent& citizen, ComponentEntity* residence, const Math::Vector3& point);
    virtual void BuildGetClothing(CitizenComponent& citizen, ComponentEntity* supplier, const Math::Vector3& point,
                                  const ComponentDescription* item);
    virtual void BuildGetTool(CitizenComponent& citizen, ComponentEntity* supplier, const Math::Vector3& point,
                              const ComponentDescription* item);
    struct HealthItemTrip {
        const ComponentDescription* item = nullptr;
        ComponentEntity* supplier = nullptr;
        Math::Vector3 supplierPoint;
        ComponentEntity* healer = nullptr;
        Math::Vector3 healerPoint;
    };
    virtual void BuildUseHealthItem(CitizenComponent& citizen, const HealthItemTrip& trip);
    virtual void BuildWorkAtLocation(CitizenComponent& citizen, const Math::Vector3& point, int32 message, float duration);
    virtual void BuildGoHome(CitizenComponent& citizen, ComponentEntity* home, const Math::Vector3& point);
    // Fetch from the supplier to the home; the pickup step, to which the starter adds the goods.
    virtual PickupStoredRawMaterial* BuildHaulHome(CitizenComponent& citizen, ComponentEntity* home,
                                                   const Math::Vector3& homePoint, ComponentEntity* supplier,
                                                   const Math::Vector3& supplierPoint);
    virtual void BuildFollowParent(CitizenComponent& citizen, const Math::Vector3& point, float wait);
    virtual void BuildLeisureVisit(CitizenComponent& citizen, ComponentEntity* site, const Math::Vector3& point,
                                   float stay, bool bonus);
};

inline constexpr int32 CitizenAIComponentVersion = 6;
inline constexpr int32 CitizenAIDescriptionVersion = 0;

class CitizenAIDescription : public Description {
    OBJECT_RESOURCE_TYPE(CitizenAIDescription)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;
};

class CitizenAIComponent : public Component {
    OBJECT_TYPE(CitizenAIComponent)

    CitizenAIComponent();

    void Persist(IO::Stream& stream) override;
    void OnCreate() override;
    System::String LinkParts() override;
    void OnAddToWorld() override;
    void Rebuild() override;
    void SlowUpdate(const System::Time& elapsed) override;
    // Whatever the message: the citizen's life step, then (unless it died) a turn with no time.
    void OnWorkEvent(int32 message, ComponentEntity* sender, int32 a, int32 b) override;

    void Decide(bool urgentOnly);
    // Fills the list; returns the count (at most CitizenAILimits::MaxCandidates).
    int32 BuildCandidates(BehaviourCandidate* list, bool urgentOnly);
    // The candidate table itself, from what the citizen's needs are now.
    static int32 BuildCandidates(const CitizenNeeds& needs, System::Time sinceLeisure, System::Time carryingTime,
                                 BehaviourCandidate* list, bool urgentOnly);
    bool StartBehaviour(int32 behaviour);
    void UpdateBodyScale();
    void UpdateCarryCapacity();

    // ---- The starters
    bool StartGetFood();
    bool StartWarmUp();
    bool StartLaborerWork();
    bool StartGetClothing();
    bool StartUseHealthItem();
    bool StartSeekTreatment();
    // Space a home errand for the need (food 0, fuel 1) may still fill in the larder: its free
    // space, and no more than half its capacity held for the need, so food never crowds out fuel.
    static int32 LarderRoomFor(const StorageComponent& larder, int32 need);
    bool StartStockHomeFood() { return StartStockHome(false); }
    bool StartStockHomeFuel() { return StartStockHome(true); }
    bool StartGetTool();
    bool StartOwnWork();
    bool StartAttendSchool();
    bool StartFollowParent();
    bool StartLeisure();

    int32 GetCurrentBehaviour() const { return m_currentBehaviour; }
    // Loads and tests; the decision sets it itself.
    void SetCurrentBehaviour(int32 behaviour) { m_currentBehaviour = behaviour; }
    int32 GetForcedBehaviour() const { return m_forcedBehaviour; }
    void SetForcedBehaviour(int32 behaviour) { m_forcedBehaviour = behaviour; }
    bool IsUrgentFood() const { return m_urgentFood; }
    bool IsUrgentWarmth() const { return m_urgentWarmth; }
    System::Time GetCooldown(int32 behaviour) const { return m_cooldowns[size_t(behaviour)]; }
    void SetCooldown(int32 behaviour, System::Time t);
    System::Time GetSinceLeisure() const { return m_sinceLeisure; }
    void SetSinceLeisure(System::Time t) { m_sinceLeisure = t; }
    System::Time GetCarryingTime() const { return m_carryingTime; }
    void SetCarryingTime(System::Time t) { m_carryingTime = t; }
    System::Time GetIdleWait() const { return m_idleWait; }
    void SetIdleWait(System::Time t) { m_idleWait = t; }
    CitizenComponent* GetCitizen() const { return m_citizen; }
    void SetCitizen(CitizenComponent* citizen) { m_citizen = citizen; }
    // The last needs the turn read (tests, the citizen panel); between decisions only the
    // pressing ones are fresh.
    const CitizenNeeds& GetNeeds() const { return m_needs; }

    // The calls the starters make; the defaults when none is installed.
    static CitizenAICalls& Calls();
    static void SetCalls(CitizenAICalls* calls) { s_calls = calls; }

private:
    bool StartStockHome(bool fuel);
    CharacterComponent* GetCharacter() const;
    ActionStack* GetStack() const;
    bool IsStackEmpty() const;
    int32 CitizenCell() const;
    int32 HomeCell() const;
    bool HomePoint(Math::Vector3& point) const;
    void ReadNeeds();
    void ReadPressingNeeds();
    void CountDownCooldowns(System::Time elapsed);
    // The danger as of the last read; a pressing read leaves it to be asked when it matters.
    bool InDanger();

    int32 m_currentBehaviour = CitizenBehaviour::Leisure;
    int32 m_forcedBehaviour = CitizenBehaviour::None;
    bool m_urgentFood = false;
    bool m_urgentWarmth = false;
    CitizenComponent* m_citizen = nullptr;
    std::array<System::Time, CitizenBehaviour::Count> m_cooldowns{};
    // A bit for each cooldown not at zero: a step counts down only those (most are zero).
    uint32 m_cooldownsRunning = 0;
    // The entity's own character, found once (null until found).
    mutable CharacterComponent* m_character = nullptr;
    System::Time m_sinceLeisure;
    System::Time m_carryingTime;
    // Left of the stand after a decision that started nothing; 0 while the citizen is busy.
    System::Time m_idleWait;
    CitizenNeeds m_needs;
    bool m_dangerRead = false;

    static inline CitizenAICalls* s_calls = nullptr;
};
