#pragma once
// A citizen: a named man or woman of the town with an age, a lifespan, needs, a disease or an
// immunity, clothing, a tool, a profession, school/healer/service places, a home with a
// household slot, a work place and family links. Every citizen entity also has a
// CharacterComponent (walks it, runs its ActionStack), a StatusIconComponent and its own
// StorageComponent for what it carries.
//
// Links are kept mutual by the operations here: a child is in exactly its parent's ring; a
// citizen's home and household slot name the household that lists it, and children follow
// their parent's home; partners name each other. The life step runs in the citizen's slow
// update turn (no per-step update). Removal (Die, or the entity leaving the world by other
// causes) hands children and the job over to others; a Die reached from inside another
// citizen's removal is safe because the entity manager only marks the entity dead and each
// ring is taken apart one link at a time.
#include <vector>

#include "game/citizen/CitizenDescription.h"
#include "game/citizen/CitizenLimits.h"
#include "game/entity/Component.h"
#include "graphics/MeshInstance.h"
#include "math/Vector3.h"
#include "system/String.h"

class ActionStack;
class AttendanceComponent;
class CharacterComponent;
class ComponentDescription;
class Disease;
class Profession;
class StatusIconComponent;
class StorageComponent;

// Set-up of a new citizen.
struct CitizenSetup {
    Math::Vector3 position;
    int32 sex = 0;   // 0 woman, 1 man
    bool isChild = false;
    float age = 0.0f;
    bool educated = false;
    bool born = false;   // born in the town, not come to it
    class CitizenComponent* parent = nullptr;
    const Profession* profession = nullptr;
};

class CitizenComponent : public Component {
    OBJECT_TYPE(CitizenComponent)

    CitizenComponent();
    ~CitizenComponent() override;

    void Persist(IO::Stream& stream) override;
    void OnCreate() override;
    void OnAddToWorld() override;
    void OnRemoveFromWorld() override;
    System::String LinkParts() override;
    void SlowUpdate(const System::Time& elapsed) override;
    void Rebuild() override;
    void OnWorkEvent(int32 message, ComponentEntity* sender, int32 a, int32 b) override;

    const CitizenDescription* GetCitizenDescription() const { return description; }

    // ---- Life stages.
    bool IsAdult() const;
    bool IsChild() const;
    bool IsStudent() const { return schoolPlace != nullptr; }
    bool IsAtSchool() const { return schoolPlace != nullptr; }
    // An adult not at school: may be matched with work.
    bool IsEligible() const { return IsAdult(); }
    void SetAdultScale();
    void SetStudentScale();
    void SetChildScale();

    // ---- Life cycle.
    // False while deaths are switched off; otherwise mourned, announced and removed.
    bool Die(int32 cause, const System::String& text = System::String());
    void SetDisease(const Disease* disease);
    bool RollWorkAccident();
    void PostEvent(int32 type, int32 kind, const System::String& text = System::String());
    void HealthTick();
    void HappinessTick();
    // False when the disease ended in death (the caller kills).
    bool DiseaseTick(const System::Time& elapsed);
    bool EndDisease();
    void SpreadDisease();
    void CatchRandomDisease();

    // ---- Family, homes and work places.
    void Setup(const CitizenSetup& setup);
    // A null residence leaves the current home (slot -1).
    void SetHome(ComponentEntity* residence, int32 slot);
    void SetWorkplace(ComponentEntity* workplace);
    void SetProfession(const Profession* profession, ComponentEntity* workplace);
    ComponentEntity* FindWorkplace();
    ComponentEntity* FindWorkplaceByPriority();
    ComponentEntity* FindWorkplaceFor();
    bool ShouldChangeWorkplace();
    ComponentEntity* FindHome(int32& slot, bool anyBuilding);
    // The one writer of the partner links, which the town's singles index follows: links both
    // ways, each leaving a former partner single; null leaves the current partner.
    void SetPartner(CitizenComponent* other);
    // Whom the partner search would choose now: the first citizen in the town's order of another
    // sex, without a partner, above the partner age and within the window of this one's age, who
    // may move into this one's household, is not a child this one or its partner raises (nor
    // raises this one) and is not kin; null without a home.
    CitizenComponent* FindPartner();
    // The partner search's match made: both partners, glad of it; the other leaves its parent and
    // moves into this one's household.
    void TakePartner(CitizenComponent& other);
    // Whether the child is in this citizen's ring or its partner's: a child handed on at a death
    // is the survivor's own by then.
    bool Raises(const CitizenComponent& child) const;
    // Kin by the lifelong record: one bore or raised the other, one was a partner of the other's
    // parent (who bore or raised it, though the partner came after it left home), or the two share
    // one who bore or raised them (brothers and sisters, full, half or step). Nothing is kin to a
    // citizen whose record is not known.
    bool IsKin(const CitizenComponent& other) const;
    // Its kin id, given now when it has none (a citizen of a town saved before kin were kept).
    uint32 LineId();
    // Notes one more who raised it: kept for life, once, beside who bore it.
    void NoteRaiser(CitizenComponent& raiser);
    // Notes one it was partnered with: kept for life, as its raisers are.
    void NotePartner(CitizenComponent& other);
    // What is wrong with the kin record (an id past the range, a raiser missing or the citizen
    // itself among its elders); null when it holds.
    const char* KinFault() const;
    // What is wrong with the line of parents above this citizen: it comes back round to the
    // citizen, or runs on past any a town makes; null when it ends. A removal hands children up
    // the line and a move takes them along it: neither would end on a broken one.
    const char* LineOfParentsFault() const;
    void AddChild(CitizenComponent* child);
    void RemoveChild(CitizenComponent* child);
    void SetParent(CitizenComponent* newParent);
    void GiveBirth();
    bool EnrolInSchool();
    bool EnrolInOtherSchool(AttendanceComponent* skip);
    bool FindTreatmentPlace();
    bool FindServicePlace();
    AttendanceComponent* FindAttendancePlace(AttendanceComponent* skip, const Profession* profession);
    void LeaveSchool(bool reenrol);
    void LeaveTreatmentPlace();
    void LeaveServicePlace();
    // A site goes away: the place it held is let go (a school place looks for another school).
    void ReleasePlace(AttendanceComponent* site);

    // Static forms the town registry and the work places call.
    static void SetWorkplace(CitizenComponent* citizen, ComponentEntity* workplace) {
        if (citizen) citizen->SetWorkplace(workplace);
    }
    static void SetHome(CitizenComponent* citizen, ComponentEntity* residence, int32 slot) {
        if (citizen) citizen->SetHome(residence, slot);
    }

    // ---- Services to jobs and actions.
    void SetCurrentJob(int32 jobId, const Profession* jobProfession);
    int32 GetCurrentJob() const { return currentJob; }
    int32 DeliverCarriedGoods();
    int32 GetCarriedAmount() const;
    int32 GetFreeCarryCapacity() const;
    bool IsCarrying() const { return GetCarriedAmount() > 0; }
    void AddCarried(const ComponentDescription* itemType, int32 n);
    int32 RemoveCarried(const ComponentDescription* itemType, int32 n);
    int32 GetCarriedAvailable(const ComponentDescription* itemType) const;
    // n >= 0: tool mesh n of the description; n < 0: the goods carried most.
    void AttachTool(int32 n);
    void DetachTool();
    void PlayAnimationAtSpeed(int32 animation, float factor);
    ActionStack* GetActionStack() const;
    void EatFrom(ComponentEntity* entity);
    void TakeLesson();
    void SetClothing(int32 level);

    // ---- Questions.
    bool IsStarving() const;
    bool IsFreezing() const;
    bool IsVeryHungry() const;
    bool IsHungry() const;
    bool IsVeryCold() const;
    bool IsCold() const;
    bool NeedsHealthItem() const;
    bool WasTreated() const { return (careBits & CitizenLimits::CareTreated) != 0; }
    bool WantsLeisureA() const;
    bool WantsLeisureB() const;
    bool IsBusy() const;
    bool HasDisease() const { return disease != nullptr; }
    bool IsEducated() const;
    bool HomeIsWarm() const;
    bool HomeHasFoodStock() const;
    bool HomeHasFuelStock() const;
    bool IsInDanger() const;
    bool CanReach(const ComponentEntity* entity) const;
    // Stepped onto the nearest cell near by from which the entity can be reached; false when none.
    bool StepWithinReach(const ComponentEntity& entity);
    // Walking a route it was given (not waiting for one): where it stands is on its way.
    bool IsWalkingRoute() const;
    AttendanceComponent* GetSchool() const { return schoolPlace; }
    AttendanceComponent* GetTreatmentPlace() const { return treatmentPlace; }
    Math::Vector3 GetPosition() const;
    int32 GetHomeCell() const;
    int32 GetCell() const;
    StorageComponent* GetOwnStorage() const;

    // ---- Fields (the town, the jobs, the panels and the actions read them).
    System::String name;
    int32 currentJob = -1;
    int32 lookVariant = 0;
    int32 sex = 0;
    float age = 0.0f;
    float lifespan = 0.0f;
    float hunger = 0.0f;
    float cold = 0.0f;
    float pregnancyTimer = 0.0f;
    float health = 0.0f;
    uint32 careBits = 0;
    System::Time healthClock;
    System::Time infectionClock;
    const Disease* disease = nullptr;
    System::Time diseaseTimer;
    System::Time spreadClock;
    float happiness = 0.0f;
    int32 ownWorkCount = 0;   // nothing raises it yet: the smaller own-work bonus
    uint32 moodBits = 0;
    System::Time happinessClock;
    std::vector<const ComponentDescription*> eatenKinds;
    int32 toolRating = -1;
    int32 toolCount = 0;
    int32 homeErrand = 0;
    Graphics::MeshInstance toolModel;
    int32 shownTool = -1;
    uint32 toolSceneHandle = Graphics::Scene::InvalidId;
    int32 clothingRecord = 4;
    int32 clothingKind = 0;   // 0 none, 1 simple, 2 warm
    System::Time clothingTimer;
    const Profession* profession = nullptr;
    const Profession* accident = nullptr;
    System::Time accidentClock;
    AttendanceComponent* schoolPlace = nullptr;
    int32 lessons = 0;
    System::Time schoolTime;
    bool enrolled = false;
    // Born in the town: the year's line tells its births from its newcomers by it.
    bool born = false;
    AttendanceComponent* treatmentPlace = nullptr;
    AttendanceComponent* servicePlace = nullptr;
    ComponentEntity* home = nullptr;
    int32 homeSlot = -1;
    ComponentEntity* workPlace = nullptr;
    CitizenComponent* partner = nullptr;
    CitizenComponent* parent = nullptr;
    CitizenComponent* firstChild = nullptr;
    CitizenComponent* nextSibling = nullptr;
    CitizenComponent* prevSibling = nullptr;
    // Kin for life, as ids rather than links: they outlive a move, a match and a parent's death
    // (whose entity is freed). 0 is not known.
    uint32 lineId = 0;
    uint32 mother = 0;
    uint32 father = 0;   // the mother's partner when it was born
    std::vector<uint32> raisedBy;   // others who raised it, in the order they came
    std::vector<uint32> partnersHad;   // its partners, in the order they came, the late ones too
    CharacterComponent* character = nullptr;
    StatusIconComponent* statusIcons = nullptr;
    StorageComponent* ownStorage = nullptr;   // what it carries; found again when null
    const CitizenDescription* description = nullptr;

private:
    void LifeSteps(const System::Time& elapsed, float seconds);
    void FamilySteps(float seconds);
    void SetIcon(uint32 bit, bool on);
    System::String UnusedName(bool female);
    // The life step's icons (home, starving, freezing, work place, sickness) as one set of bits.
    void ShowLifeIcons(uint32 wanted);
    void SetBodyScale(float scale);
    uint32 Flags() const;
    bool m_removed = false;   // OnRemoveFromWorld has run
    bool m_delivering = false;   // inside DeliverCarriedGoods
};
