#pragma once
// A tornado's funnel crossing the land: on creation it lays a winding path between two cells
// far enough apart and announces itself; every step it moves along the path, and at intervals it
// strikes near the funnel: plants fall, buildings become ruins, animals and citizens die. At
// the end of its path the funnel fades out and the entity removes itself.
#include "game/entity/Component.h"
#include "game/world/WaypointPath.h"
#include "math/Vector3.h"
#include "system/Time.h"

class TornadoDescription : public Description {
    OBJECT_RESOURCE_TYPE(TornadoDescription)

    int32 GetFileVersion() const override;
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    float speed = 1.0f;
    int32 minDistance = 10;
    System::Time strikePeriod;
    int32 strikeRadius = 1;
    int32 strikeReach = 2;
};

class TornadoComponent : public Component {
    OBJECT_TYPE(TornadoComponent)

    TornadoComponent();
    void Persist(IO::Stream& stream) override;
    void OnCreate() override;
    void Update(const System::Time& step) override;

    // Lays the path from the start cell to the end cell (both on the map).
    void LayPath(int32 startColumn, int32 startRow, int32 endColumn, int32 endRow);
    // What a strike does to one entity.
    static void StrikeEntity(ComponentEntity& entity);

    const WaypointPath& GetPath() const { return m_path; }
    const Math::Vector3& GetPosition() const { return m_position; }
    System::Time GetStrikeClock() const { return m_strikeClock; }

private:
    const TornadoDescription* Desc() const { return GetDescriptionAs<TornadoDescription>(); }
    void Strike(const System::Time& step);
    void StrikeCell(int32 cell);
    void Place();

    System::Time m_strikeClock;
    WaypointPath m_path;
    Math::Vector3 m_position;
};
