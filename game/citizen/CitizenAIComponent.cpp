/*
 * Decides what a citizen does next and starts it. Each slow update runs the timers down, takes a
 * cheap snapshot of the needs and lets urgent hunger, cold or danger force a decision; otherwise
 * it decides only once the action stack is empty. A decision turns the full snapshot into a
 * prioritised list and runs one starter after another until the stack holds actions. The starters
 * share m_needs, which every read overwrites, and the cooldowns, which keep failed searches from
 * being repeated at once. Their effects on the citizen and the building of chains go through the
 * CitizenAICalls object, whose default bodies come last.
 */
#include "game/citizen/CitizenAIComponent.h"

#include <algorithm>
#include <bit>
#include <utility>
#include <vector>

#include "game/citizen/CharacterComponent.h"
#include "game/citizen/ChainBuildersNeeds.h"
#include "game/citizen/ChainBuildersWork.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/CitizenLimits.h"
#include "game/citizen/ResidenceComponent.h"
#include "game/citizen/AttendanceComponent.h"
#include "game/citizen/HappinessComponent.h"
#include "game/citizen/actions/ActionWorld.h"
#include "game/citizen/actions/MaterialActions.h"
#include "game/data/Clock.h"
#include "game/data/Profession.h"
#include "game/economy/GoodsCategory.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/entity/presentation/StatusIconComponent.h"
#include "game/town/AccessCell.h"
#include "game/town/InteractComponent.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/town/TownServices.h"
#include "game/work/WorkManager.h"
#include "game/world/Map.h"
#include "io/Serializer.h"
#include "system/Random.h"

OBJECT_REGISTER(CitizenAIComponent, "Component");
OBJECT_REGISTER(CitizenAIDescription, "Description");

namespace B = CitizenBehaviour;
namespace L = CitizenAILimits;

namespace {

// Supplier needs.
constexpr int32 NeedFood = 0;
constexpr int32 NeedFuel = 1;
constexpr int32 NeedTools = 2;
constexpr int32 NeedHealth = 3;
constexpr int32 NeedClothing = 4;

// Messages the visits send the citizen at their end.
constexpr int32 MessageLesson = 4;
constexpr int32 MessageTreatment = 5;

// Tested in the citizen's careBits: while it is set, the use of a health item is not offered as a
// candidate.
constexpr uint32 CareHealthItemUsed = 0x200;
constexpr uint32 HealthItemFlag = 0x2000;
// Bit n stands for cell type n, as the shift by origin.type in StartLeisure shows, so 0xE1F covers
// types 0 to 4 and 9 to 11.
constexpr uint32 WalkMask = 0xE1F;
// Leisure picks its standing cells by this limit, types 0 to 2, which is narrower than the types
// WalkMask lets a citizen cross.
constexpr int32 WalkableKindMax = 2;

System::Time Seconds(double s) { return System::Time::FromSeconds(s); }
// The time since leisure stops past this wait, the longest of the three.
static_assert(L::LeisureDueAlways >= L::LeisureDueContent && L::LeisureDueAlways >= L::LeisureDueUnhappy);

// A candidate that no longer fits is dropped without notice, so the fixed array in Decide cannot
// be overrun. Raise MaxCandidates along with any new candidate that could fill the list.
void Append(BehaviourCandidate* list, int32& n, int32 behaviour, int32 priority) {
    if (n >= L::MaxCandidates) return;
    list[n++] = BehaviourCandidate{behaviour, priority, 0};
}

// Moves the lowest-priority record of [first, last] to the end, repeatedly.
void SelectionFinish(BehaviourCandidate* r, int32 first, int32 last) {
    // Leaves the range in descending priority: 2, 7, 6 becomes 6, 7, 2 after the first pass and 7,
    // 6, 2 after the second. A range of one record, or an empty one, is left alone.
    for (int32 end = last; end > first; --end) {
        int32 low = first;
        for (int32 i = first + 1; i <= end; ++i)
            if (r[i].priority < r[low].priority) low = i;
        std::swap(r[low], r[end]);
    }
}

}  // namespace

// ---------------------------------------------------------------- the sort

void SortBehaviourCandidates(BehaviourCandidate* r, int32 count) {
    // Quicksort to descending priority, with waiting ranges on a small local stack instead of
    // recursion. Records of equal priority may change places, so callers cannot rely on their
    // order.
    if (!r || count < 2) return;
    struct Range { int32 first, last; };
    Range stack[L::SortStackRanges];
    int32 depth = 0;
    Range cur{0, count - 1};
    for (;;) {
        // Short ranges go to the selection sort, and finishing one is also where the next waiting
        // range is taken up or the sort ends.
        if (cur.last - cur.first + 1 <= L::SortSmallRange) {
            SelectionFinish(r, cur.first, cur.last);
            if (depth == 0) return;
            cur = stack[--depth];
            continue;
        }
        // Median of first, middle and last as pivot, highest priorities to the front.
        const int32 mid = cur.first + (cur.last - cur.first) / 2;
        // After the three swaps first >= middle >= last holds: 2, 7, 6 becomes 7, 2, 6 and then 7,
        // 6, 2, so the pivot is 6.
        if (r[mid].priority > r[cur.first].priority) std::swap(r[mid], r[cur.first]);
        if (r[cur.last].priority > r[cur.first].priority) std::swap(r[cur.last], r[cur.first]);
        if (r[cur.last].priority > r[mid].priority) std::swap(r[cur.last], r[mid]);
        const int32 pivot = r[mid].priority;
        int32 i = cur.first, j = cur.last;
        // Both scans stop at a priority equal to the pivot, so they need no bounds test: at first
        // the pivot itself stops them, later the records already swapped. At the end first..j
        // holds priorities no lower than the pivot and i..last none higher.
        while (i <= j) {
            while (r[i].priority > pivot) ++i;
            while (r[j].priority < pivot) --j;
            // The swap also runs when i equals j, because the two steps that come with it are what
            // end the loop.
            if (i <= j) std::swap(r[i++], r[j--]);
        }
        Range left{cur.first, j}, right{i, cur.last};
        // The smaller part first; the larger waits (the stack can never overflow this way).
        if (left.last - left.first > right.last - right.first) std::swap(left, right);
        // Only a part with at least two records has to wait. Should the stack be full, that part
        // is sorted on the spot, so no records are lost.
        if (right.last > right.first && depth < L::SortStackRanges) stack[depth++] = right;
        else if (right.last > right.first) SelectionFinish(r, right.first, right.last);
        cur = left.last > left.first ? left : Range{0, 0};
        // The smaller part has one record or none and needs no sorting, so the Range{0, 0} just
        // assigned is never sorted: either a waiting range replaces it or the sort is done.
        if (left.last <= left.first) {
            if (depth == 0) return;
            cur = stack[--depth];
        }
    }
}

// ---------------------------------------------------------------- description

Object::Type CitizenAIDescription::GetComponentType() const { return CitizenAIComponent::GetStaticType(); }

// No field is stored, only the version the serializer handles. The thresholds the choice works
// with come from the citizen's own description, in CitizenAICalls::ReadPressingNeeds.
bool CitizenAIDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, CitizenAIDescriptionVersion);
    return !s.HasFailed();
}

// ---------------------------------------------------------------- component

CitizenAIComponent::CitizenAIComponent() { SetFlags(EntityLimits::HookSlowUpdate | EntityLimits::HookAddToWorld, 0); }

namespace {
// Made before any code runs (no guard to pass at each of a turn's calls).
constinit CitizenAICalls s_defaultCalls;
}  // namespace

// An installed set of calls takes precedence over the default one. It is looked up at each use, so
// a set installed later takes effect at the next call.
CitizenAICalls& CitizenAIComponent::Calls() { return s_calls ? *s_calls : s_defaultCalls; }

// Leaves m_citizen null when the owner has no citizen part; SlowUpdate and StartBehaviour then do
// nothing, which is why the starters may dereference it unchecked.
void CitizenAIComponent::OnCreate() {
    ComponentEntity* owner = GetOwner();
    m_citizen = owner ? owner->GetComponent<CitizenComponent>() : nullptr;
}

System::String CitizenAIComponent::LinkParts() {
    OnCreate();
    return {};
}

void CitizenAIComponent::OnAddToWorld() { UpdateBodyScale(); }

// Drops the cached character so that GetCharacter looks it up again at its next use.
void CitizenAIComponent::Rebuild() { m_character = nullptr; }

// Keeps the rule that bit b of m_cooldownsRunning is set while cooldown b is not zero. Writing
// m_cooldowns directly would break it, and CountDownCooldowns would then pass that cooldown by.
// The behaviour must be a valid index below 32.
void CitizenAIComponent::SetCooldown(int32 behaviour, System::Time t) {
    m_cooldowns[size_t(behaviour)] = t;
    const uint32 bit = 1u << behaviour;
    m_cooldownsRunning = t.IsZero() ? m_cooldownsRunning & ~bit : m_cooldownsRunning | bit;
}

void CitizenAIComponent::CountDownCooldowns(System::Time elapsed) {
    // A cooldown at zero stays there while time goes forward.
    if (elapsed > System::Time::Zero()) {
        // Visits just the running cooldowns, lowest bit first: 10100 in binary gives behaviour 2,
        // then 4. The loop works on a copy of the mask, so clearing a bit in the member does not
        // disturb it.
        for (uint32 bits = m_cooldownsRunning; bits; bits &= bits - 1) {
            const int32 b = std::countr_zero(bits);
            System::Time& t = m_cooldowns[size_t(b)];
            t -= elapsed;
            if (t <= System::Time::Zero()) {
                t = System::Time::Zero();
                m_cooldownsRunning &= ~(1u << b);
            }
        }
        return;
    }
    // Reached when elapsed is zero or negative. A negative step can lift a cooldown that stood at
    // zero, so all of them are gone through and SetCooldown renews their bits.
    for (int32 b = 0; b < B::Count; ++b) {
        System::Time t = m_cooldowns[size_t(b)] - elapsed;
        if (t < System::Time::Zero()) t = System::Time::Zero();
        SetCooldown(b, t);
    }
}

// Looked up on first use and then kept until Rebuild. While none is found, each call looks again.
CharacterComponent* CitizenAIComponent::GetCharacter() const {
    if (!m_character && GetOwner()) m_character = GetOwner()->GetComponent<CharacterComponent>();
    return m_character;
}

ActionStack* CitizenAIComponent::GetStack() const {
    CharacterComponent* c = GetCharacter();
    return c ? &c->actions : nullptr;
}

// A citizen without a character counts as having an empty stack, so Decide does not take any
// behaviour as started for it.
bool CitizenAIComponent::IsStackEmpty() const {
    const ActionStack* stack = GetStack();
    return !stack || stack->IsEmpty();
}

// Gives -1 without a map or a character. StartLeisure relies on that sign before it indexes the
// map.
int32 CitizenAIComponent::CitizenCell() const {
    const Map* map = ActionWorld::GetCurrent().map;
    const CharacterComponent* c = GetCharacter();
    if (!map || !c) return -1;
    return Town::CellOfPoint(c->GetPosition(), map->GetSize());
}

int32 CitizenAIComponent::HomeCell() const {
    ComponentEntity* home = m_citizen ? m_citizen->home : nullptr;
    return home ? GetEntityAccessCell(*home) : -1;
}

// Point is written only on success; a home without an interact part or without a use point leaves
// it as the caller set it.
bool CitizenAIComponent::HomePoint(Math::Vector3& point) const {
    ComponentEntity* home = m_citizen ? m_citizen->home : nullptr;
    const InteractComponent* interact = home ? home->GetComponent<InteractComponent>() : nullptr;
    if (!interact || interact->CountPoints(0) <= 0) return false;
    point = interact->GetPointTransform(0, 0);
    return true;
}

// The full snapshot, with danger, tools and home stocks. The fields are reset first, so without a
// citizen the defaults remain.
void CitizenAIComponent::ReadNeeds() {
    m_needs = CitizenNeeds();
    if (m_citizen) Calls().ReadNeeds(*m_citizen, m_needs);
    m_dangerRead = true;
}

// Replaces the whole snapshot with the cheap part: tool count, home stocks and danger fall back to
// their defaults. Code that needs the first two must call ReadNeeds, and danger is to be asked
// through InDanger.
void CitizenAIComponent::ReadPressingNeeds() {
    m_needs = CitizenNeeds();
    if (m_citizen) Calls().ReadPressingNeeds(*m_citizen, m_needs);
    m_dangerRead = false;
}

// Works danger out at most once per snapshot; the flag tells a value not yet read from a true "no
// danger".
bool CitizenAIComponent::InDanger() {
    if (!m_dangerRead) {
        m_needs.inDanger = m_citizen && Calls().IsInDanger(*m_citizen);
        m_dangerRead = true;
    }
    return m_needs.inDanger;
}

void CitizenAIComponent::OnWorkEvent(int32 /*message*/, ComponentEntity* /*sender*/, int32 /*a*/, int32 /*b*/) {
    // A chain that ran out is a fresh start: the next decision comes at once.
    m_idleWait = System::Time::Zero();
    // The life step comes before the choice, so that the decision sees the needs it leaves behind.
    if (m_citizen) Calls().RunLifeStep(*m_citizen);
    const ComponentEntity* owner = GetOwner();
    // Tested after the life step, not before it, so a citizen found dead at that point gets no new
    // actions.
    if (owner && owner->IsDead()) return;
    SlowUpdate(System::Time::Zero());
}

// Weighs hunger first, then cold, then danger, each able to force an urgent decision while a chain
// is still running. The ordinary decision at the end is for a citizen with an empty stack. A zero
// step, as OnWorkEvent sends, makes the same checks without moving any timer.
void CitizenAIComponent::SlowUpdate(const System::Time& elapsed) {
    if (!m_citizen) return;
    CitizenAICalls& calls = Calls();
    if (!elapsed.IsZero()) {
        CountDownCooldowns(elapsed);
        // Each stops just past the longest wait the choice compares it with.
        m_sinceLeisure = std::min(m_sinceLeisure + elapsed, Seconds(L::LeisureDueAlways) + System::Time::FromTicks(1));
        // The choice asks for strictly more than LongCarry, so the cap lies one tick beyond it;
        // capped at LongCarry exactly, an overdue delivery would never gain its higher priority.
        m_carryingTime = std::min(m_carryingTime + elapsed, Seconds(L::LongCarry) + System::Time::FromTicks(1));
        GameClock::RunDown(m_idleWait, elapsed);
        if (m_idleWait < System::Time::Zero()) m_idleWait = System::Time::Zero();
    }
    // Between decisions a citizen costs only this read and the checks below.
    ReadPressingNeeds();
    // The carrying time measures one unbroken spell with goods in hand, so empty hands start it
    // again from zero.
    if (m_needs.carried <= 0) m_carryingTime = System::Time::Zero();

    const bool busyUrgent = m_currentBehaviour == B::UrgentFood || m_currentBehaviour == B::UrgentWarmth;
    // An urgent errand already under way is not interrupted by its own need, and the cooldown
    // keeps a failed search from being repeated at every update.
    if (m_needs.hunger > m_needs.urgentHunger && !busyUrgent && m_cooldowns[B::UrgentFood].IsZero()) {
        ComponentEntity* home = m_citizen->home;
        // Food at home is eaten directly, without a chain or a walk. The needs are read again
        // because the meal may have brought hunger below the urgent limit, and then no decision is
        // forced.
        if (home && calls.GetAvailableFood(*home) > 0) {
            calls.EatFrom(*m_citizen, *home);
            ReadPressingNeeds();
        }
        if (m_needs.hunger > m_needs.urgentHunger) {
            Decide(true);
            // Set only if the decision really settled on urgent food. It stays set until hunger is
            // back at the limit or below, and meanwhile keeps danger from forcing another
            // decision.
            m_urgentFood = m_currentBehaviour == B::UrgentFood;
        }
    } else if (m_urgentFood && m_needs.hunger <= m_needs.urgentHunger) {
        m_urgentFood = false;
    }

    // Worked out afresh because the hunger step above may have changed the current behaviour; with
    // the earlier value, cold could at once replace an urgent meal just chosen.
    const bool busyUrgentNow = m_currentBehaviour == B::UrgentFood || m_currentBehaviour == B::UrgentWarmth;
    if (m_needs.cold > m_needs.urgentCold && !busyUrgentNow && m_cooldowns[B::UrgentWarmth].IsZero()) {
        Decide(true);
        m_urgentWarmth = m_currentBehaviour == B::UrgentWarmth;
    } else if (m_urgentWarmth && m_needs.cold <= m_needs.urgentCold) {
        m_urgentWarmth = false;
    }

    // InDanger stands last in the condition because it may cost a call to the citizen; the cheap
    // tests before it often settle the matter. Laborer work is what danger asks for, so a citizen
    // already at it is left alone.
    if (!m_urgentFood && !m_urgentWarmth && m_currentBehaviour != B::LaborerWork && InDanger()) Decide(true);

    // Clearing the wait while busy lets the first update after the chain runs out decide at once.
    if (!IsStackEmpty()) {
        m_idleWait = System::Time::Zero();
        return;
    }
    // With nothing found to do the citizen stands a moment rather than searching the town again
    // at every step; its urgent needs and danger above are still weighed at every update.
    if (m_idleWait > System::Time::Zero()) return;
    // Capacity and body scale are refreshed only between chains. UpdateBodyScale overwrites the
    // needs with the cheap snapshot, which does no harm here as Decide reads them in full.
    UpdateCarryCapacity();
    UpdateBodyScale();
    Decide(false);
    if (IsStackEmpty()) m_idleWait = Seconds(L::IdleWait);
}

void CitizenAIComponent::Decide(bool urgentOnly) {
    // A forced behaviour is the second half of an errand that first had to empty the citizen's
    // hands, see StartStockHome and StartUseHealthItem. If it cannot start now it stays set for a
    // later decision, and the ordinary list is tried instead.
    if (m_forcedBehaviour >= 0 && StartBehaviour(m_forcedBehaviour)) {
        m_currentBehaviour = m_forcedBehaviour;
        m_forcedBehaviour = B::None;
        return;
    }
    BehaviourCandidate list[L::MaxCandidates];
    const int32 n = BuildCandidates(list, urgentOnly);
    // The starters' return values are ignored: what counts is whether the stack holds actions
    // afterwards. When no candidate gets that far, the current behaviour stays as it was.
    for (int32 i = 0; i < n; ++i) {
        StartBehaviour(list[i].behaviour);
        if (!IsStackEmpty()) {
            m_currentBehaviour = list[i].behaviour;
            return;
        }
    }
}

int32 CitizenAIComponent::BuildCandidates(BehaviourCandidate* list, bool urgentOnly) {
    ReadNeeds();
    const int32 n = BuildCandidates(m_needs, m_sinceLeisure, m_carryingTime, list, urgentOnly);
    // An urgent list is tried in the order it was built, urgent food before urgent warmth. A
    // citizen with a treatment place has a single candidate; both cases return before any random
    // number is drawn.
    if (urgentOnly || (n == 1 && list[0].behaviour == B::SeekTreatment && m_needs.diseased && m_needs.hasTreatmentPlace))
        return n;
    // Shuffling before the sort varies the order among equal priorities, while the sort still puts
    // higher ones first. Due leisure and school both stand at 2, for example, so either may be
    // tried first.
    for (int32 i = 0; i < n; ++i) {
        const int32 j = ActionWorld::Rand(n);
        if (j != i) std::swap(list[i], list[j]);
    }
    if (n > 1) SortBehaviourCandidates(list, n);
    return n;
}

// Works from its arguments alone, with no draw and no lookup. A higher priority is tried earlier
// in an ordinary decision, and the early returns narrow the list for the sick, for urgent calls,
// for pupils and for children.
int32 CitizenAIComponent::BuildCandidates(const CitizenNeeds& c, System::Time sinceLeisure, System::Time carryingTime,
                                          BehaviourCandidate* list, bool urgentOnly) {
    int32 n = 0;
    // Treatment shuts out everything else, even urgent hunger: the list holds this one entry.
    if (c.diseased && c.hasTreatmentPlace) {
        Append(list, n, B::SeekTreatment, 6);
        return n;
    }
    // The urgent and the ordinary entry can both appear. With a threshold of 50 and an urgent
    // limit of 80, hunger 85 gives UrgentFood at 7 and GetFood at 6, while hunger 60 gives only
    // GetFood.
    if (c.hunger > c.urgentHunger) Append(list, n, B::UrgentFood, 7);
    if (c.cold > c.urgentCold) Append(list, n, B::UrgentWarmth, 7);
    if (c.hunger > c.hungerThreshold) Append(list, n, B::GetFood, 6);
    if (c.cold > c.coldThreshold) Append(list, n, B::WarmUp, 6);
    // A sick citizen gets no laborer work, clothing or health item. Having no treatment place at
    // this point, it is offered SeekTreatment, whose starter then sends it home.
    if (!c.diseased) {
        if (c.inDanger) Append(list, n, B::LaborerWork, 7);
        if (c.clothingLevel == 0) Append(list, n, B::GetClothing, 3);
        if (c.health < c.lowHealth && !(c.careBits & CareHealthItemUsed)) Append(list, n, B::UseHealthItem, 3);
    } else {
        Append(list, n, B::SeekTreatment, 6);
    }
    if (urgentOnly) return n;

    // The unhappier the citizen, the sooner leisure falls due. It is listed either way, at 0 when
    // not due, so it serves as something to do when all else fails to start.
    const bool leisureDue = (c.happiness < c.leisureThresholdA && sinceLeisure > Seconds(L::LeisureDueUnhappy)) ||
                            (c.happiness < c.leisureThresholdB && sinceLeisure > Seconds(L::LeisureDueContent)) ||
                            sinceLeisure > Seconds(L::LeisureDueAlways);
    Append(list, n, B::Leisure, leisureDue ? 2 : 0);

    // A school place ends the list here, whatever the age: pupils neither stock the home nor work.
    if (c.hasSchoolPlace) {
        if (!c.diseased) Append(list, n, B::AttendSchool, 2);
        return n;
    }
    // A child is not asked here whether it has a home, since StartStockHome refuses without one.
    if (c.age < c.adultAge) {
        if (!c.diseased) Append(list, n, B::FollowParent, 0);
        if (!c.homeHasFoodStock) Append(list, n, B::StockHomeFood, 4);
        if (!c.homeHasFuelStock) Append(list, n, B::StockHomeFuel, 4);
        return n;
    }
    // The partner's errand, 1 for food and 2 for fuel, keeps a couple from fetching the same thing
    // twice. With the partner out for food, this citizen may still go for fuel.
    if (c.hasHome) {
        if (!c.homeHasFoodStock && (!c.hasPartner || c.partnerErrand != 1))
            Append(list, n, B::StockHomeFood, c.hunger > c.urgentHunger ? 6 : 4);
        if (!c.homeHasFuelStock && (!c.hasPartner || c.partnerErrand != 2))
            Append(list, n, B::StockHomeFuel, c.cold > c.urgentCold ? 6 : 4);
    }
    // A sick adult may still stock the home, but fetches no tool, does no work of its own and
    // delivers nothing.
    if (c.diseased) return n;
    if (c.toolCount <= 0) Append(list, n, B::GetTool, 5);
    Append(list, n, B::OwnWork, 2);
    // Goods in hand rank below own work at first, 1 against 2. Once carried for longer than
    // LongCarry they rank 3 and go first.
    if (c.carried > 0) Append(list, n, B::DeliverCarried, carryingTime > Seconds(L::LongCarry) ? 3 : 1);
    return n;
}

bool CitizenAIComponent::StartBehaviour(int32 behaviour) {
    // The range is tested before the cooldown because the id is the index into m_cooldowns. A
    // running cooldown refuses a forced behaviour too.
    if (behaviour < 0 || behaviour >= B::Count || m_cooldowns[size_t(behaviour)] > System::Time::Zero()) return false;
    if (!m_citizen) return false;
    switch (behaviour) {
    case B::GetFood:
    case B::UrgentFood: return StartGetFood();
    case B::WarmUp:
    case B::UrgentWarmth: return StartWarmUp();
    case B::LaborerWork: return StartLaborerWork();
    case B::GetClothing: return StartGetClothing();
    case B::UseHealthItem: return StartUseHealthItem();
    case B::SeekTreatment: return StartSeekTreatment();
    case B::StockHomeFood: return StartStockHomeFood();
    case B::StockHomeFuel: return StartStockHomeFuel();
    case B::GetTool: return StartGetTool();
    case B::OwnWork: return StartOwnWork();
    case B::AttendSchool: return StartAttendSchool();
    case B::FollowParent: return StartFollowParent();
    case B::Leisure: return StartLeisure();
    // Answers true whatever the delivery did; Decide looks at the stack and moves on to the next
    // candidate if nothing was pushed.
    case B::DeliverCarried: Calls().DeliverCarriedGoods(*m_citizen); return true;
    default: return false;
    }
}

// Replaces m_needs with the cheap snapshot as a side effect, so a caller must not count on fields
// from an earlier full read.
void CitizenAIComponent::UpdateBodyScale() {
    CharacterComponent* character = GetCharacter();
    ModelComponent* model = character ? character->GetModel() : nullptr;
    if (!model || !m_citizen) return;
    ReadPressingNeeds();
    // A school place goes before age: a pupil past the adult age still gets the student scale.
    const float s = m_needs.hasSchoolPlace ? L::StudentScale : m_needs.age >= m_needs.adultAge ? L::AdultScale : L::ChildScale;
    model->meshInstance.SetScale(Math::Vector4(s, s, s, static_cast<float>(m_needs.lookVariant)));
}

void CitizenAIComponent::UpdateCarryCapacity() {
    StorageComponent* storage = GetOwner() ? GetOwner()->GetComponent<StorageComponent>() : nullptr;
    if (!storage || !m_citizen) return;
    CitizenAICalls& calls = Calls();
    const int32 capacity = calls.GetCarryCapacity(*m_citizen);
    // The new capacity is set only when the load is strictly below it. A citizen holding 50 whose
    // capacity should drop to 40 keeps the old one until it has put goods down.
    if (storage->GetCapacity() != capacity && calls.GetCarriedAmount(*m_citizen) < capacity)
        storage->SetCapacity(capacity);
}

void CitizenAIComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, CitizenAIComponentVersion);
    Object::InternalBasePtr::SerializeAs<CitizenComponent>(s, m_citizen, "citizen");
    s.Serialize(m_forcedBehaviour, "forcedBehaviour");
    // Saves from before version 5 hold fewer cooldowns. Reading more than were written would take
    // the bytes of the fields that follow.
    const int32 saved = s.GetVersion() >= 5 ? B::Count : L::CooldownsBefore5;
    for (int32 i = 0; i < saved; ++i) m_cooldowns[size_t(i)].Serialize(s, "cooldown");
    // The mask of running cooldowns is not saved. Passing each value through SetCooldown rebuilds
    // it, and cooldowns an older save lacks become zero.
    if (s.IsReading())
        for (int32 i = 0; i < B::Count; ++i) SetCooldown(i, i < saved ? m_cooldowns[size_t(i)] : System::Time::Zero());
    // Each later field is read only from a version that has it, so new fields belong at the end
    // behind their own version test.
    if (s.GetVersion() >= 1) {
        s.Serialize(m_urgentFood, "urgentFood");
        s.Serialize(m_urgentWarmth, "urgentWarmth");
    }
    if (s.GetVersion() >= 2) s.Serialize(m_currentBehaviour, "currentBehaviour");
    if (s.GetVersion() >= 3) m_sinceLeisure.Serialize(s, "sinceLeisure");
    if (s.GetVersion() >= 4) m_carryingTime.Serialize(s, "carryingTime");
    if (s.GetVersion() >= 6) m_idleWait.Serialize(s, "idleWait");
    else if (s.IsReading()) m_idleWait = System::Time::Zero();
    // A damaged block must not leave an id the starters would index with.
    if (s.IsReading() && (m_currentBehaviour < 0 || m_currentBehaviour >= B::Count)) m_currentBehaviour = B::Leisure;
    // None is allowed here, as it means that nothing is forced; the current behaviour has to be a
    // real id and falls back to Leisure instead.
    if (s.IsReading() && (m_forcedBehaviour < B::None || m_forcedBehaviour >= B::Count)) m_forcedBehaviour = B::None;
}

// ---------------------------------------------------------------- starters

bool CitizenAIComponent::StartGetFood() {
    // Serves both GetFood and UrgentFood. Urgent hunger first tries the larder at home and then a
    // food source in town; after that, or without urgency, come the reachable home and finally a
    // supplier.
    CitizenAICalls& calls = Calls();
    CitizenComponent& citizen = *m_citizen;
    ReadNeeds();
    ComponentEntity* home = citizen.home;
    // Decides whether the meal includes a rest: only at a residence that is warm.
    const auto restsAt = [](const ComponentEntity* e) {
        const ResidenceComponent* r = e ? e->GetComponent<ResidenceComponent>() : nullptr;
        return r && r->IsWarm();
    };
    // With urgent hunger the home's food is used without asking whether the home can be reached,
    // because the meal is set at the citizen's own position. If no target turns up, the ordinary
    // search below still runs.
    if (m_needs.hunger > m_needs.urgentHunger) {
        ComponentEntity* target = nullptr;
        Math::Vector3 point;
        if (home && calls.GetAvailableFood(*home) > 0) {
            // Eats at once where it stands.
            target = home;
            if (const CharacterComponent* c = GetCharacter()) point = c->GetPosition();
        } else if (TownRegistry* town = ActionWorld::GetCurrent().registry) {
            const ComponentDescription* item = nullptr;
            target = town->FindFoodSource(CitizenCell(), item, point, home);
        }
        if (target) {
            calls.BuildEat(citizen, target, point, restsAt(target));
            calls.MarkBusy(citizen);
            return true;
        }
    }
    Math::Vector3 homePoint;
    if (home && calls.CanReach(citizen, home) && calls.GetAvailableFood(*home) > 0 && HomePoint(homePoint)) {
        calls.BuildEat(citizen, home, homePoint, true);
        calls.MarkBusy(citizen);
        return true;
    }
    if (TownRegistry* town = ActionWorld::GetCurrent().registry) {
        const ComponentDescription* item = nullptr;
        Math::Vector3 point;
        if (ComponentEntity* supplier = town->FindSupplier(CitizenCell(), HomeCell(), item, point, NeedFood)) {
            calls.BuildEat(citizen, supplier, point, restsAt(supplier));
            calls.MarkBusy(citizen);
            return true;
        }
    }
    // Both ids lead to this starter, so both are held back. Otherwise a failed UrgentFood would be
    // followed by the same search again as GetFood within one decision.
    SetCooldown(B::GetFood, Seconds(L::SearchCooldown));
    SetCooldown(B::UrgentFood, Seconds(L::SearchCooldown));
    return false;
}

bool CitizenAIComponent::StartWarmUp() {
    CitizenAICalls& calls = Calls();
    CitizenComponent& citizen = *m_citizen;
    ReadNeeds();
    // Under urgent cold a warm residence found by the town goes before the citizen's own home; in
    // milder cold only the home is considered.
    if (m_needs.cold > m_needs.urgentCold) {
        if (TownRegistry* town = ActionWorld::GetCurrent().registry) {
            Math::Vector3 point;
            if (ComponentEntity* residence = town->FindWarmResidence(CitizenCell(), point)) {
                calls.BuildWarmUp(citizen, residence, point);
                calls.MarkBusy(citizen);
                return true;
            }
        }
    }
    Math::Vector3 homePoint;
    if (citizen.home && calls.HomeIsWarm(citizen) && HomePoint(homePoint)) {
        calls.BuildWarmUp(citizen, citizen.home, homePoint);
        calls.MarkBusy(citizen);
        return true;
    }
    // As with food, the two ids share this starter and are held back together.
    SetCooldown(B::WarmUp, Seconds(L::SearchCooldown));
    SetCooldown(B::UrgentWarmth, Seconds(L::SearchCooldown));
    return false;
}

bool CitizenAIComponent::StartLaborerWork() {
    // The work search returns nothing, so the stack tells whether it found a job; StartOwnWork
    // does the same.
    Calls().FindLaborerWork(*m_citizen);
    return !IsStackEmpty();
}

bool CitizenAIComponent::StartOwnWork() {
    Calls().FindOwnWork(*m_citizen);
    return !IsStackEmpty();
}

bool CitizenAIComponent::StartGetClothing() {
    // Set before anything is looked up, so found or not, the next try is at least ErrandUnit
    // seconds away.
    SetCooldown(B::GetClothing, Seconds(L::ErrandUnit));
    ReadNeeds();
    if (m_needs.clothingLevel != 0) return false;
    CitizenAICalls& calls = Calls();
    TownRegistry* town = ActionWorld::GetCurrent().registry;
    const ComponentDescription* item = nullptr;
    Math::Vector3 point;
    ComponentEntity* supplier = town ? town->FindSupplier(CitizenCell(), HomeCell(), item, point, NeedClothing) : nullptr;
    // Without a supplier the citizen's record notes the lack, and Decide goes on to its next
    // candidate.
    if (!supplier) {
        calls.NoteMissingClothing(*m_citizen);
        return false;
    }
    calls.BuildGetClothing(*m_citizen, supplier, point, item);
    calls.MarkBusy(*m_citizen);
    return true;
}

bool CitizenAIComponent::StartGetTool() {
    SetCooldown(B::GetTool, Seconds(L::ErrandUnit));
    ReadNeeds();
    if (m_needs.toolCount >= 1) return false;
    CitizenAICalls& calls = Calls();
    TownRegistry* town = ActionWorld::GetCurrent().registry;
    const ComponentDescription* item = nullptr;
    Math::Vector3 point;
    ComponentEntity* supplier = town ? town->FindSupplier(CitizenCell(), HomeCell(), item, point, NeedTools) : nullptr;
    if (!supplier) {
        calls.NoteMissingTool(*m_citizen);
        // This icon is on the citizen itself, whereas StartStockHome marks missing food or fuel on
        // the home.
        if (StatusIconComponent* icon = GetOwner()->GetComponent<StatusIconComponent>())
            icon->SetStatus(CitizenStatusBit::NoTool, true);
        return false;
    }
    calls.BuildGetTool(*m_citizen, supplier, point, item);
    calls.MarkBusy(*m_citizen);
    return true;
}

bool CitizenAIComponent::StartUseHealthItem() {
    CitizenAICalls& calls = Calls();
    // The errand needs empty hands. The load is delivered first and the errand forced for the next
    // decision; no cooldown is set on this path, since it would block that forced start.
    if (calls.GetCarriedAmount(*m_citizen) > 0) {
        calls.DeliverCarriedGoods(*m_citizen);
        m_forcedBehaviour = B::UseHealthItem;
        return true;
    }
    SetCooldown(B::UseHealthItem, Seconds(L::ErrandUnit));
    TownRegistry* town = ActionWorld::GetCurrent().registry;
    if (!town) return false;
    const int32 from = CitizenCell();
    const ComponentDescription* found = nullptr;
    CitizenAICalls::HealthItemTrip trip;
    trip.supplier = town->FindSupplier(from, HomeCell(), found, trip.supplierPoint, NeedHealth);
    if (!trip.supplier) return false;
    const StorageComponent* storage = trip.supplier->GetComponent<StorageComponent>();
    if (!storage) return false;
    // The last preferred health item in stock, else a drawn one.
    const ComponentDescription* matches[64];
    int32 count = 0;
    const ComponentDescription* preferred = nullptr;
    // Goods without the flag or with nothing available are passed over. Past 64 matches no more
    // enter the draw, but a preferred item is still noted.
    for (const StorageEntry& e : storage->GetEntries()) {
        const RawMaterialDescription* goods = GetGoods(e.itemType);
        if (!goods || !(goods->flags & HealthItemFlag) || e.Available() <= 0) continue;
        if (count < 64) matches[count++] = e.itemType;
        if (goods->preferred) preferred = e.itemType;
    }
    // This return also guarantees that the draw below gets a count of at least 1.
    if (count == 0) return false;
    trip.item = preferred ? preferred : matches[ActionWorld::Rand(count)];
    // Both ends of the trip must be known before any chain is built. Without a healer the short
    // cooldown set above remains.
    trip.healer = town->FindNearestHealer(from, trip.healerPoint);
    if (!trip.healer) return false;
    calls.BuildUseHealthItem(*m_citizen, trip);
    calls.MarkBusy(*m_citizen);
    ReadNeeds();
    // Replaces the short cooldown by one scaled with healthTick: a healthTick of 3 means three
    // times ErrandUnit seconds.
    SetCooldown(B::UseHealthItem, Seconds(m_needs.healthTick * L::ErrandUnit));
    return true;
}

namespace {

// The nearest use point of the place and its parts, from the position.
bool NearestUsePoint(const ComponentEntity* place, const Math::Vector3& from, Math::Vector3& point) {
    const InteractComponent* interact = place ? place->GetComponent<InteractComponent>() : nullptr;
    if (!interact) return false;
    // Starts at the largest int32, so that the first point found can count as nearer.
    int32 best = 0x7fffffff;
    return interact->FindNearestPoint(0, from, point, best);
}

}  // namespace

// With a treatment place the citizen visits it, or gives it up if it has no use point. Without one
// it goes home, provided the home can be reached. No cooldown is set on any path.
bool CitizenAIComponent::StartSeekTreatment() {
    CitizenAICalls& calls = Calls();
    CitizenComponent& citizen = *m_citizen;
    ReadNeeds();
    const CharacterComponent* character = GetCharacter();
    const Math::Vector3 from = character ? character->GetPosition() : Math::Vector3();
    Math::Vector3 homePoint;
    if (ComponentEntity* place = calls.GetTreatmentPlace(citizen)) {
        Math::Vector3 point;
        if (NearestUsePoint(place, from, point)) {
            // The stay lasts treatmentVisit seconds, and MessageTreatment goes to the citizen at
            // its end.
            calls.BuildWorkAtLocation(citizen, point, MessageTreatment, m_needs.treatmentVisit);
            calls.MarkBusy(citizen);
            // A chain was pushed: this is a start (the old answer said otherwise).
            return true;
        }
        calls.LeaveTreatment(citizen);
        if (citizen.home && HomePoint(homePoint)) {
            calls.BuildGoHome(citizen, citizen.home, homePoint);
            calls.MarkBusy(citizen);
            return true;
        }
        return false;
    }
    if (citizen.home && calls.CanReach(citizen, citizen.home) && HomePoint(homePoint)) {
        calls.BuildGoHome(citizen, citizen.home, homePoint);
        calls.MarkBusy(citizen);
        return true;
    }
    return false;
}

// One need may fill at most half the larder, counted in space and not in units. With capacity 100,
// free space 60 and 30 already taken by the need, the room is min(60, 50 - 30) = 20; with 70 taken
// it is 0.
int32 CitizenAIComponent::LarderRoomFor(const StorageComponent& larder, int32 need) {
    const uint32 flag = GetNeedFlag(need);
    int32 held = 0;
    for (const StorageEntry& e : larder.GetEntries()) {
        const RawMaterialDescription* goods = GetGoods(e.itemType);
        if (goods && (goods->flags & flag)) held += e.count * goods->spacePerUnit;
    }
    return std::max(0, std::min(larder.GetFreeSpace(), larder.GetCapacity() / 2 - held));
}

bool CitizenAIComponent::StartStockHome(bool fuel) {
    const int32 behaviour = fuel ? B::StockHomeFuel : B::StockHomeFood;
    CitizenAICalls& calls = Calls();
    CitizenComponent& citizen = *m_citizen;
    ReadNeeds();
    ComponentEntity* home = citizen.home;
    // An unreachable home is tried again after homeErrandCooldown times ErrandUnit; a missing
    // supplier or a full larder waits by MonthSeconds instead.
    if (!home || !calls.CanReach(citizen, home)) {
        SetCooldown(behaviour, Seconds(m_needs.homeErrandCooldown * L::ErrandUnit));
        return false;
    }
    // Hands are emptied first and the errand is forced for the next decision, the same two steps
    // as in StartUseHealthItem.
    if (calls.GetCarriedAmount(citizen) > 0) {
        calls.DeliverCarriedGoods(citizen);
        m_forcedBehaviour = behaviour;
        return true;
    }
    TownRegistry* town = ActionWorld::GetCurrent().registry;
    const int32 need = fuel ? NeedFuel : NeedFood;
    const ComponentDescription* item = nullptr;
    Math::Vector3 point;
    ComponentEntity* supplier = town ? town->FindSupplier(CitizenCell(), HomeCell(), item, point, need) : nullptr;
    StatusIconComponent* homeIcon = home->GetComponent<StatusIconComponent>();
    const uint32 bit = fuel ? CitizenStatusBit::NoFuel : CitizenStatusBit::NoFood;
    if (!supplier) {
        SetCooldown(behaviour, Seconds(m_needs.homeErrandCooldown * L::MonthSeconds));
        calls.NoteMissingSupply(citizen);
        const int32 atHome = fuel ? calls.GetAvailableFuel(*home) : calls.GetAvailableFood(*home);
        // The home is marked only when it has nothing left; a low stock without a supplier does
        // not raise the icon.
        if (atHome == 0 && homeIcon && !home->IsDead()) homeIcon->SetStatus(bit, true);
        return false;
    }
    if (homeIcon) homeIcon->SetStatus(bit, false);
    // A load the larder cannot take would stay in hand and block every later errand.
    int32 room = std::max(calls.GetFreeCarryCapacity(citizen), calls.GetGeneralCarryCapacity());
    if (const StorageComponent* larder = home->GetComponent<StorageComponent>()) room = std::min(room, LarderRoomFor(*larder, need));
    const RawMaterialDescription* first = GetGoods(item);
    // Stops before a chain is built for a load of nothing: with room 5 and goods taking 6 a unit,
    // the trip would bring back no unit.
    if (room <= 0 || (first && room < first->spacePerUnit)) {
        SetCooldown(behaviour, Seconds(m_needs.homeErrandCooldown * L::MonthSeconds));
        return false;
    }
    Math::Vector3 homePoint;
    HomePoint(homePoint);
    PickupStoredRawMaterial* pickup = calls.BuildHaulHome(citizen, home, homePoint, supplier, point);
    if (pickup) {
        // Loads unit by unit, and the good may differ from one to the next. With room 20 and 6 a
        // unit, three units are added and the remaining 2 ends the loop.
        for (;;) {
            const ComponentDescription* goods = PickStoredGoodForNeed(*supplier, need, ActionWorld::GetCurrent().random);
            const RawMaterialDescription* d = GetGoods(goods);
            if (!goods || !d || room < d->spacePerUnit) break;
            pickup->AddMaterial(goods, 1);
            room -= d->spacePerUnit;
        }
    }
    calls.MarkBusy(citizen);
    // The partner's own choice reads this marker as partnerErrand and leaves out the same errand,
    // so the numbers must match those tested in BuildCandidates.
    calls.SetHomeErrand(citizen, fuel ? 2 : 1);
    return true;
}

bool CitizenAIComponent::StartAttendSchool() {
    CitizenAICalls& calls = Calls();
    CitizenComponent& citizen = *m_citizen;
    ReadNeeds();
    const CharacterComponent* character = GetCharacter();
    const Math::Vector3 from = character ? character->GetPosition() : Math::Vector3();
    Math::Vector3 point;
    // A missing school gives a null place, which NearestUsePoint answers with false, so it ends in
    // the same branch as a school without a use point.
    if (NearestUsePoint(calls.GetSchool(citizen), from, point)) {
        calls.BuildWorkAtLocation(citizen, point, MessageLesson, m_needs.schoolVisit);
        calls.MarkBusy(citizen);
        return true;
    }
    calls.LeaveSchool(citizen);
    return false;
}

bool CitizenAIComponent::StartFollowParent() {
    CitizenAICalls& calls = Calls();
    CitizenComponent* parent = calls.GetParent(*m_citizen);
    if (!parent) return false;
    // Either parent with equal chance (a draw below 1 always gave the same one).
    CitizenComponent* followed = parent;
    if (CitizenComponent* partner = calls.GetPartner(*parent); partner && ActionWorld::Rand(2) == 0) followed = partner;
    Map* map = ActionWorld::GetCurrent().map;
    const CharacterComponent* other =
        followed->GetOwner() ? followed->GetOwner()->GetComponent<CharacterComponent>() : nullptr;
    if (!map || !other) return false;
    const int32 size = map->GetSize();
    // A negative cell means there is nowhere to stand by the parent; nothing is pushed and Decide
    // tries its next candidate.
    const int32 target = map->FindNeighbourToward(Town::CellOfPoint(other->GetPosition(), size), CitizenCell(), WalkMask);
    if (target < 0) return false;
    const Math::Vector3 point = map->GetCellCentrePoint(target, false);
    // The wait is FollowWaitBase plus a random share of FollowWaitSpread, so children following
    // the same parent need not move in step.
    calls.BuildFollowParent(*m_citizen, point, ActionWorld::RandFloat() * L::FollowWaitSpread + L::FollowWaitBase);
    return true;
}

namespace {

// The entity on a cell: the one whose footprint covers it, else the zone that claims it.
ComponentEntity* EntityOn(const Map& map, int32 cell) {
    ComponentEntity* e = map.GetOccupant(cell);
    return e ? e : map.GetStructure(cell);
}

// Accepts null, so StartLeisure can ask it about an empty cell or a missing target.
bool IsOpenForLeisure(const ComponentEntity* e) {
    const HappinessComponent* h = e ? e->GetComponent<HappinessComponent>() : nullptr;
    return h && h->IsOpenForLeisure();
}

}  // namespace

// First settles on a target: the site underfoot, a site near the citizen, one near the home, or
// some reachable building. Then it gathers the standing cells around that target and draws one.
// Without a target the citizen wanders around its own cell.
bool CitizenAIComponent::StartLeisure() {
    CitizenAICalls& calls = Calls();
    CitizenComponent& citizen = *m_citizen;
    Map* map = ActionWorld::GetCurrent().map;
    TownRegistry* town = ActionWorld::GetCurrent().registry;
    if (!map) return false;
    // Only the leisure range is needed here, of all the needs.
    ReadPressingNeeds();
    const int32 size = map->GetSize();
    const int32 here = CitizenCell();
    if (here < 0) return false;

    ComponentEntity* target = nullptr;
    // With a chance of 0.25, for example, a draw of 0.75 or more makes the citizen consider the
    // site it stands on. That site must also be open and have a use point connected to the
    // citizen's cell.
    if (ActionWorld::RandFloat() >= 1.0f - L::SiteUnderfootChance) {
        ComponentEntity* underfoot = EntityOn(*map, here);
        const InteractComponent* interact = underfoot ? underfoot->GetComponent<InteractComponent>() : nullptr;
        if (IsOpenForLeisure(underfoot) && interact && interact->CountPoints(0) > 0 &&
            map->AreConnected(WalkMask, Town::CellOfPoint(interact->GetPointTransform(0, 0), size), here))
            target = underfoot;
    }
    if (!target && town) {
        target = town->FindLeisureSite(here, m_needs.leisureRange);
        const int32 homeCell = HomeCell();
        if (!target && homeCell >= 0) target = town->FindLeisureSite(homeCell, m_needs.leisureRange);
    }
    // Used when wandering; a leisure site brings its own radius instead.
    int32 margin = L::WanderMargin;
    if (target) {
        margin = calls.GetVisitRadius(*target);
    } else {
        // Wandering: a reachable building near the citizen, or the home, in identity order.
        // A building covers many cells of the square: each is asked whether it is reached once.
        // The lists are kept between calls (every idle citizen makes them).
        thread_local std::vector<ComponentEntity*> near;
        // The list outlives the call, so entries of the previous citizen must be cleared first.
        near.clear();
        // Cells are numbered row by row: on a map of size 100, cell 205 is column 5, row 2.
        const int32 col = here % size, row = here / size;
        const ComponentEntity* last = nullptr;
        for (int32 r = row - L::WanderMargin; r <= row + L::WanderMargin; ++r)
            for (int32 c = col - L::WanderMargin; c <= col + L::WanderMargin; ++c) {
                if (c < 0 || r < 0 || c >= size || r >= size) continue;
                const int32 cell = r * size + c;
                ComponentEntity* e = EntityOn(*map, cell);
                // Comparing with the previous cell drops repeats along a row; repeats from other
                // rows are removed after the sort.
                if (e && e != last && e->GetComponent<MapComponent>()) near.push_back(e);
                last = e;
            }
        if (citizen.home) near.push_back(citizen.home);
        const auto byIndex = [](const ComponentEntity* a, const ComponentEntity* b) { return a->GetIndex() < b->GetIndex(); };
        // Sorting by index brings repeats together, which std::unique needs, and makes the result
        // of the draw independent of the order of the scan.
        std::sort(near.begin(), near.end(), byIndex);
        near.erase(std::unique(near.begin(), near.end()), near.end());
        std::erase_if(near, [&](const ComponentEntity* e) { return !calls.CanReach(citizen, e); });
        if (!near.empty()) target = near[size_t(ActionWorld::Rand(static_cast<int32>(near.size())))];
    }
    const bool bonus = IsOpenForLeisure(target);

    // Without a footprint the area is the single cell the citizen stands on, widened by the margin
    // below.
    int32 x = here % size, y = here / size, w = 1, d = 1;
    if (const MapComponent* footprint = target ? target->GetComponent<MapComponent>() : nullptr)
        footprint->GetRect(x, y, w, d);
    // The regions are brought up to date once; each cell then only compares labels (as the
    // map's own connection test does after its refresh).
    map->UpdateWalkRegions();
    const MapCell& origin = map->GetCell(here);
    // If the citizen stands on a type counted as unwalkable, region labels are not compared;
    // otherwise it could find no cell to leave for.
    const bool anywhere = ((WalkMask | (1u << origin.type)) & CellMask::Unwalkable) != 0;
    thread_local std::vector<int32> cells;
    cells.clear();
    // A footprint at x 10, y 20, 3 wide and 2 deep, with margin 2, gives columns 8 to 14 and rows
    // 18 to 23. The footprint's own cells are included if their type allows it.
    for (int32 r = y - margin; r < y + d + margin; ++r)
        for (int32 c = x - margin; c < x + w + margin; ++c) {
            if (c < 0 || r < 0 || c >= size || r >= size) continue;
            const int32 cell = r * size + c;
            const MapCell& m = map->GetCell(cell);
            if (m.type > WalkableKindMax) continue;
            // Label 0 does not count as a region, so two cells both labelled 0 are not taken as
            // connected.
            if (anywhere || (origin.walkRegion != 0 && origin.walkRegion == m.walkRegion)) cells.push_back(cell);
        }
    // Returns before m_sinceLeisure is reset, so leisure that was due stays due.
    if (cells.empty()) return false;
    const int32 chosen = cells[size_t(ActionWorld::Rand(static_cast<int32>(cells.size())))];
    Math::Vector3 point = map->GetCellCentrePoint(chosen, false);
    // The y offset is drawn before the x offset; changing the order would give each axis the
    // other's random number.
    const float dy = ActionWorld::RandFloatTol() * L::StandSpread;
    const float dx = ActionWorld::RandFloatTol() * L::StandSpread;
    point.x += dx;
    point.y += dy;
    const float stay = ActionWorld::RandFloatTol() * L::StaySpread + L::StayBase;
    // The site is passed on only when it is open for leisure; a building picked for wandering just
    // sets the area.
    calls.BuildLeisureVisit(citizen, bonus ? target : nullptr, point, stay, bonus);
    calls.MarkBusy(citizen);
    // The time counts from the start of the visit, not from its end.
    m_sinceLeisure = System::Time::Zero();
    return true;
}

// ---------------------------------------------------------------- default calls
// The game's own: the citizen, its home, the work manager and the chain builders.

void CitizenAICalls::ReadNeeds(const CitizenComponent& citizen, CitizenNeeds& out) {
    // The cheap part fills the common fields first; what follows needs further questions to the
    // citizen and its neighbours, which is why SlowUpdate does without it between decisions.
    ReadPressingNeeds(citizen, out);
    out.toolCount = ActionWorld::Neighbours().GetToolCount(citizen);
    out.inDanger = IsInDanger(citizen);
    out.homeHasFoodStock = citizen.HomeHasFoodStock();
    out.homeHasFuelStock = citizen.HomeHasFuelStock();
}

bool CitizenAICalls::IsInDanger(const CitizenComponent& citizen) { return citizen.IsInDanger(); }

void CitizenAICalls::ReadPressingNeeds(const CitizenComponent& citizen, CitizenNeeds& out) {
    out.age = citizen.age;
    out.hunger = citizen.hunger;
    out.cold = citizen.cold;
    out.health = citizen.health;
    out.happiness = citizen.happiness;
    out.careBits = citizen.careBits;
    out.diseased = citizen.disease != nullptr;
    out.hasTreatmentPlace = citizen.treatmentPlace != nullptr;
    out.hasSchoolPlace = citizen.schoolPlace != nullptr;
    out.hasHome = citizen.home != nullptr;
    out.hasPartner = citizen.partner != nullptr;
    out.partnerErrand = citizen.partner ? citizen.partner->homeErrand : 0;
    out.clothingLevel = citizen.clothingKind;
    out.carried = GetCarriedAmount(citizen);
    out.lookVariant = citizen.lookVariant;
    // Without a description the thresholds and durations keep the defaults of CitizenNeeds.
    if (const CitizenDescription* d = citizen.GetCitizenDescription()) {
        out.adultAge = d->adultAge;
        out.lowHealth = d->lowHealth;
        out.leisureThresholdA = d->leisureThresholdA;
        out.leisureThresholdB = d->leisureThresholdB;
        out.hungerThreshold = d->hungerThreshold;
        out.urgentHunger = d->urgentHunger;
        out.coldThreshold = d->coldThreshold;
        out.urgentCold = d->urgentCold;
        out.homeErrandCooldown = d->homeErrandCooldown;
        out.healthTick = d->healthTickMonths;
        out.leisureRange = d->leisureRange;
        out.schoolVisit = d->schoolVisit;
        out.treatmentVisit = d->treatmentVisit;
    }
}

// A zero step brings the citizen's state up to date without letting time pass for it.
void CitizenAICalls::RunLifeStep(CitizenComponent& citizen) { citizen.SlowUpdate(System::Time::Zero()); }
int32 CitizenAICalls::GetCarriedAmount(const CitizenComponent& citizen) { return citizen.GetCarriedAmount(); }
int32 CitizenAICalls::GetFreeCarryCapacity(const CitizenComponent& citizen) { return citizen.GetFreeCarryCapacity(); }
bool CitizenAICalls::CanReach(const CitizenComponent& citizen, const ComponentEntity* entity) {
    return citizen.CanReach(entity);
}
bool CitizenAICalls::HomeIsWarm(const CitizenComponent& citizen) { return citizen.HomeIsWarm(); }
void CitizenAICalls::EatFrom(CitizenComponent& citizen, ComponentEntity& home) { citizen.EatFrom(&home); }
void CitizenAICalls::DeliverCarriedGoods(CitizenComponent& citizen) { citizen.DeliverCarriedGoods(); }
// Job id -1 marks an errand of the citizen's own; the chains built below for visits and hauling
// carry the same id.
void CitizenAICalls::MarkBusy(CitizenComponent& citizen) { citizen.SetCurrentJob(-1, nullptr); }
void CitizenAICalls::SetHomeErrand(CitizenComponent& citizen, int32 marker) { citizen.homeErrand = marker; }
void CitizenAICalls::NoteMissingClothing(CitizenComponent& citizen) {
    citizen.clothingRecord = 0;
    // The three notes share this mood bit, so the bit alone does not tell what was missing.
    citizen.moodBits |= CitizenLimits::MoodNoSupplier;
}
void CitizenAICalls::NoteMissingTool(CitizenComponent& citizen) {
    citizen.toolRating = 0;
    citizen.moodBits |= CitizenLimits::MoodNoSupplier;
}
void CitizenAICalls::NoteMissingSupply(CitizenComponent& citizen) { citizen.moodBits |= CitizenLimits::MoodNoSupplier; }

ComponentEntity* CitizenAICalls::GetSchool(const CitizenComponent& citizen) {
    return citizen.schoolPlace ? citizen.schoolPlace->GetOwner() : nullptr;
}
ComponentEntity* CitizenAICalls::GetTreatmentPlace(const CitizenComponent& citizen) {
    return citizen.treatmentPlace ? citizen.treatmentPlace->GetOwner() : nullptr;
}
void CitizenAICalls::LeaveTreatment(CitizenComponent& citizen) { citizen.LeaveTreatmentPlace(); }
void CitizenAICalls::LeaveSchool(CitizenComponent& citizen) {
    // Remembered before the citizen leaves, because the enrolment that follows has to be told
    // which school was given up.
    AttendanceComponent* left = citizen.schoolPlace;
    citizen.LeaveSchool(false);
    citizen.EnrolInOtherSchool(left);
}
CitizenComponent* CitizenAICalls::GetParent(const CitizenComponent& citizen) { return citizen.parent; }
CitizenComponent* CitizenAICalls::GetPartner(const CitizenComponent& citizen) { return citizen.partner; }

int32 CitizenAICalls::GetCarryCapacity(const CitizenComponent& citizen) {
    // A citizen without a profession carries as much as the general one allows, and that is 0
    // while no general profession is set.
    return citizen.profession ? citizen.profession->GetCarryCapacity() : GetGeneralCarryCapacity();
}

int32 CitizenAICalls::GetGeneralCarryCapacity() {
    TownProfessions* professions = TownServices::GetCurrent().professions;
    const Profession* general = professions ? professions->GetGeneral() : nullptr;
    return general ? general->GetCarryCapacity() : 0;
}

int32 CitizenAICalls::GetVisitRadius(const ComponentEntity& site) {
    const HappinessComponent* h = site.GetComponent<HappinessComponent>();
    return h ? h->GetVisitRadius() : L::WanderMargin;
}

int32 CitizenAICalls::GetAvailableFood(const ComponentEntity& home) {
    const ResidenceComponent* r = home.GetComponent<ResidenceComponent>();
    return r ? r->GetAvailableFood() : 0;
}

int32 CitizenAICalls::GetAvailableFuel(const ComponentEntity& home) {
    const ResidenceComponent* r = home.GetComponent<ResidenceComponent>();
    return r ? r->GetAvailableFuel() : 0;
}

void CitizenAICalls::FindLaborerWork(CitizenComponent& citizen) {
    // Without a work manager nothing is pushed, and the starter reports failure by the empty
    // stack.
    if (WorkManager* work = ActionWorld::GetCurrent().work) work->FindWorkForLaborer(&citizen);
}

void CitizenAICalls::FindOwnWork(CitizenComponent& citizen) {
    if (WorkManager* work = ActionWorld::GetCurrent().work) work->FindWorkForEmployee(&citizen);
}

// The chain builders of a citizen's own needs and of hauling.
void CitizenAICalls::BuildEat(CitizenComponent& c, ComponentEntity* target, const Math::Vector3& point, bool rest) {
    BuildEatActions(c, target, point, rest);
}
void CitizenAICalls::BuildWarmUp(CitizenComponent& c, ComponentEntity* residence, const Math::Vector3& point) {
    BuildWarmUpActions(c, residence, point);
}
void CitizenAICalls::BuildGetClothing(CitizenComponent& c, ComponentEntity* supplier, const Math::Vector3& point,
                                      const ComponentDescription* item) {
    BuildGetClothingActions(c, supplier, point, item);
}
void CitizenAICalls::BuildGetTool(CitizenComponent& c, ComponentEntity* supplier, const Math::Vector3& point,
                                  const ComponentDescription* item) {
    BuildGetToolActions(c, supplier, point, item);
}
void CitizenAICalls::BuildUseHealthItem(CitizenComponent& c, const HealthItemTrip& trip) {
    HealthItemChain chain;
    chain.item = trip.item;
    chain.supplier = trip.supplier;
    chain.supplierPoint = trip.supplierPoint;
    // The healer is the chain's destination: the item is fetched at the supplier and taken there.
    chain.destination = trip.healer;
    chain.destinationPoint = trip.healerPoint;
    BuildUseHealthItemActions(c, chain);
}
void CitizenAICalls::BuildWorkAtLocation(CitizenComponent& c, const Math::Vector3& point, int32 message, float duration) {
    LocationWorkChain chain;
    chain.jobId = -1;
    chain.point = point;
    chain.messageNumber = message;
    chain.workSeconds = duration;
    // Directs the closing message to the citizen, who learns by it that the lesson or treatment is
    // over.
    chain.messageCitizen = true;
    BuildWorkAtLocationActions(c, chain);
}
void CitizenAICalls::BuildGoHome(CitizenComponent& c, ComponentEntity* home, const Math::Vector3& point) {
    BuildGoHomeActions(c, home, point);
}
PickupStoredRawMaterial* CitizenAICalls::BuildHaulHome(CitizenComponent& c, ComponentEntity* home,
                                                       const Math::Vector3& homePoint, ComponentEntity* supplier,
                                                       const Math::Vector3& supplierPoint) {
    HaulChain chain;
    chain.jobId = -1;
    chain.destination = home;
    chain.destinationPoint = homePoint;
    chain.source = supplier;
    chain.sourcePoint = supplierPoint;
    // The amount is left at -1 here; StartStockHome lists the load unit by unit on the returned
    // pickup action, after testing it for null.
    chain.amount = -1;
    chain.partialPickup = true;
    chain.completeAtPickup = true;
    chain.restMessage = true;
    return BuildHaulActions(c, chain);
}
void CitizenAICalls::BuildFollowParent(CitizenComponent& c, const Math::Vector3& point, float wait) {
    BuildFollowParentActions(c, point, wait);
}
void CitizenAICalls::BuildLeisureVisit(CitizenComponent& c, ComponentEntity* site, const Math::Vector3& point, float stay,
                                       bool bonus) {
    BuildLeisureVisitActions(c, site, point, stay, bonus);
}
