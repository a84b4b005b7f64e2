#pragma once
// A walking entity (citizen, nomad, animal, boat): runs its ActionStack every simulation step and
// moves the model: root motion along a direction at a speed, a smoothed turn toward a target
// heading, following the ground, and keeping the picking shape and the spatial-index box in place.
// Actions steer it only through its direction, speed and target heading.
//
// While in the world every character is listed with the town (so chains aimed at a deleted entity
// are dropped) and in the session's SpatialTree. The model's body scale (the third value also
// scales walking speeds, the fourth carries a citizen's look) is kept here: the model itself has
// no scale vector. Update allocates nothing.
#include "game/citizen/ActionStack.h"
#include "game/citizen/CharacterDescription.h"
#include "game/entity/Component.h"
#include "game/world/GroundMemo.h"
#include "math/Transform.h"
#include "math/Vector3.h"

class Map;
class ModelComponent;
class PathfindThread;
class PickingComponent;
class SpatialCharacters;

// Version 1: the action stack saves whole groups (ActionStackMembersVersion).
inline constexpr int32 CharacterComponentVersion = 1;

class CharacterComponent : public Component {
    OBJECT_TYPE(CharacterComponent)

    CharacterComponent();
    ~CharacterComponent() override;

    void Persist(IO::Stream& stream) override;
    void OnCreate() override;
    System::String LinkParts() override;
    void OnAddToWorld() override;
    void OnRemoveFromWorld() override;
    void Update(const System::Time& step) override;
    void SlowUpdate(const System::Time& elapsed) override;
    // A restored character lists itself again: the town does not save its characters.
    void Rebuild() override;

    // Something outside its own calls changed what a step would do (a heading written directly):
    // a resting character takes its steps again.
    void Wake();
    // Stands and turns toward v; returns the new target heading.
    float FaceDirection(const Math::Vector3& v);
    // Drives toward p (height included) at the body scale times factor.
    void MoveTowards(const Math::Vector3& p, float heading, float factor);
    void PlayMoveAnimation(int32 animation, float rate, float factor);
    // Plays an animation with the description's blend time.
    void PlayAnimation(int32 animation);

    Math::Vector3 GetPosition() const;
    float GetRadius() const { return m_description ? m_description->radius : 0.25f; }
    float GetModelScale() const;
    float GetHeading() const;
    ModelComponent* GetModel() const { return m_model; }
    const CharacterDescription* GetCharacterDescription() const { return m_description; }
    int32 GetSpatialHandle() const { return m_spatialHandle; }

    // What the SpatialTree asks of characters; the session hands this to its tree.
    static SpatialCharacters* GetSpatialCharacters();

    // A walk, alone in the top group, whose step changed nothing and would change nothing again
    // while the character stays inside [x0, x1] x [y0, y1] on the same map with the type of its
    // cell as of cellChanges, the stack as it is and the speed it set: the steps skip it until
    // then. A slow update that changes what the walk's step reads ends that.
    void Cruise(const Action* walk, const Map* map, uint64 cellChanges, int32 cell, float x0, float x1, float y0, float y1);
    // A walk, alone in the top group, waiting for a route that finder cannot publish before its
    // step due: the steps skip it while finder's step is in [asked, due) and the stack is as it is.
    void AwaitRoute(const Action* walk, const Map* map, const PathfindThread* finder, int64 asked, int64 due);
    void EndCruise() { m_cruise.walk = nullptr; }
    // The walk skipping its steps inside a cell, and the one skipping them until its route is due.
    const Action* GetCruisingWalk() const { return m_cruise.awaitingRoute ? nullptr : m_cruise.walk; }
    const Action* GetAwaitingWalk() const { return m_cruise.awaitingRoute ? m_cruise.walk : nullptr; }
    // Tests run every walk's step, to compare.
    static inline bool _fullWalkSteps = false;

private:
    // What a walking step reads comes first, next to the component's own fields, in as few cache
    // lines as it takes: the walk's memo, then the stack's top (the rest of it, and the ground
    // and turn memos, after them).
    int32 m_spatialHandle = -1;
    ModelComponent* m_model = nullptr;
    const CharacterDescription* m_description = nullptr;

public:
    float speed = 0.0f;
    float targetHeading = 0.0f;
    Math::Vector3 direction;
    bool moving = false;

private:
    // Where the last full pass left a character with nothing to do; steps skip it until something
    // moves or turns it, or its slow update comes. Such a character rests (is not stepped at all)
    // until its actions, heading, model or slow update wake it.
    struct Still {
        bool valid = false;
        // A slow update came since the pass that settled it: the ground under it is looked at
        // again at the next step that does the ground work. The steps before that would redo the
        // settled pass to the bit (a character held at a fixed height excepted), so they skip it.
        bool groundOwed = false;
        // The map's ground changes when the ground was last found where it stands: while the
        // count stays, a resting character skips looking again.
        bool groundCounted = false;
        uint64 groundChanges = 0;
        Math::Vector3 position;
        float yaw = 0.0f;
        float targetHeading = 0.0f;
    };

    // Where the ground work puts a character standing at p.
    Math::Vector3 GroundPoint(Math::Vector3 p) const;
    // Standing settled where the ground work would leave it.
    bool IsOnGround() const;
    // Notes the map's ground changes as of now into the settled state.
    void StampGround();
    // Has the model's clock stepped here while a walk carries it, where that is exact.
    void CarryModel();

    struct Cruising {
        const Action* walk = nullptr;
        const Map* map = nullptr;
        uint64 cellChanges = 0;
        uint32 changes = 0;   // the stack's shape serial
        float speed = 0.0f;
        int32 column = -1, row = -1, mapSize = 0;   // the cell it walks in
        float x0 = 0.0f, x1 = 0.0f, y0 = 0.0f, y1 = 0.0f;
        // The walk waits for its route instead (m_routeWait): of the above only the stack applies.
        bool awaitingRoute = false;
        // The spatial index whose layout serial this is keeps the character's entry for any
        // place in the cell (0: none known to): the steps inside the cell leave it alone.
        uint32 indexLayout = 0;
    };
    struct RouteWait {
        const PathfindThread* finder = nullptr;
        int64 asked = 0, due = 0;
    };
    // True when the actions' step would come out as the last one did.
    bool IsCruising();
    bool IsAwaitingRoute() const;
    // The cell changes since the walk's cell was read left that cell alone (the count moves on).
    bool CellUnchanged();

    Cruising m_cruise;

public:
    ActionStack actions;

private:
    Still m_still;

    // The ground under the character at its ground work (a walker mostly does it in the cells of
    // its last).
    mutable GroundMemo m_ground;
    // The rotation last worked out and the yaw it is for.
    Math::Transform m_turn;
    float m_turnedYaw = 0.0f;
    bool m_turnKnown = false;
    PickingComponent* m_picking = nullptr;
    // Read only while a walk waits for its route.
    RouteWait m_routeWait;
};
