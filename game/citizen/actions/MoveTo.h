#pragma once
// Walks a character to a point: asks the map for a route over cells, steers from cell to cell
// and, inside the target's cell, straight to the point; finishes within ArriveDistance of it,
// fails when there is no route. Routes longer than one leg (RouteLegCells) are walked in legs.
//
// The route request lives on the map's pathfinding workers until taken: MoveTo gives it back
// (Map::ReleasePath) whenever it stops waiting for it (Stop, Cancel, a second Start, deletion),
// so a cancelled walk never holds a result slot. The route is published a fixed number of steps
// after the request (PathfindThread); MoveTo polls from the main thread and never blocks.
#include "game/citizen/Action.h"
#include "game/citizen/actions/ActionLimits.h"
#include "game/world/MapServices.h"
#include "game/world/MapTypes.h"
#include "math/Vector3.h"

class CharacterComponent;
class CharacterDescription;
class Map;
class PathfindThread;

inline constexpr int32 MoveToVersion = 2;

// What a walk is asked to do.
struct WalkOrder {
    int32 walkAnimation = 1;
    int32 arrivalAnimation = 0;
    Math::Vector3 target;
    uint32 cellMask = 0xE1F;
    int32 costProfile = 0;
    float speedFactor = -1.0f;   // negative: 1 + a small random spread
};

class MoveTo : public Action {
    OBJECT_TYPE(MoveTo)

    MoveTo() = default;
    MoveTo(CharacterComponent* owner, const WalkOrder& order);
    ~MoveTo() override;

    void Persist(IO::Stream& stream) override;
    int32 Start(ActionStack& stack) override;
    int32 Update(ActionStack& stack, const System::Time& step) override;
    void SlowUpdate(ActionStack& stack, const System::Time& elapsed) override;
    void Stop(ActionStack& stack) override;
    void Cancel() override;
    void ListTargets(ActionTargets& out) const override;

    const Math::Vector3& GetTarget() const { return m_target; }
    int32 GetWalkAnimation() const { return m_walkAnimation; }
    uint32 GetCellMask() const { return m_cellMask; }
    float GetSpeedFactor() const { return m_speedFactor; }
    bool IsCrowded() const { return m_crowded; }
    bool IsWaitingForRoute() const { return !m_route.IsNull(); }
    int32 GetPathSize() const { return m_pathSize; }
    int32 GetPathIndex() const { return m_pathIndex; }

private:
    // Asks for a route from where the owner stands; a walk inside one cell needs none.
    void RequestRoute();
    void ReleaseRoute();
    // The route asked for can be neither ready nor dropped yet: the pathfinder that took it
    // publishes nothing before its due step, and only this walk gives the request back.
    bool RouteSurelyPending(const Map& map) const;
    void HeadForNextCell();
    // The map cell under p; a walker asks at every step and mostly stands in the cell it stood in.
    int32 CellUnder(const Map& map, const Math::Vector3& p);

    // What a step reads comes first, in as few cache lines as it takes; the route after it.
    RouteHandle m_route;
    CharacterComponent* m_owner = nullptr;
    const CharacterDescription* m_description = nullptr;
    Math::Vector3 m_target;
    // The target's cell, worked out at the first step that asks (not saved: the target never moves).
    int32 m_targetCell = -1;
    // The cell last found under the walker and the positions that keep it (not saved).
    int32 m_cellUnder = -1;
    int32 m_cellUnderMapSize = 0;
    float m_cellUnderX0 = 0.0f, m_cellUnderX1 = 0.0f, m_cellUnderY0 = 0.0f, m_cellUnderY1 = 0.0f;
    int32 m_pathIndex = -1;
    int32 m_pathSize = 0;
    float m_speedFactor = 1.0f;
    bool m_crowded = false;
    CellTypeMemo m_typeUnder;
    uint32 m_cellMask = 0xE1F;
    int32 m_walkAnimation = 1;
    int32 m_arrivalAnimation = 0;
    int32 m_costProfile = 0;
    int32 m_path[ActionLimits::RouteLegCells] = {};
    // The pathfinder the pending route was asked of and its steps then and when due (not saved: a
    // loaded walk asks at every step).
    const PathfindThread* m_routeFinder = nullptr;
    int64 m_routeAsked = 0;
    int64 m_routeDue = 0;
};
