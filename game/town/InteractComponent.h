#pragma once
// The points citizens walk to on an entity: where they use it (kind 0), where builders stand
// (kind 1) and where it puts what it creates (kind 2). A multi-part entity exposes its parts'
// points after its own, numbered on: own points first, then each part's in part order.
// Positions are computed from the current model transform on every call.
#include <vector>

#include "collection/Array.h"
#include "game/entity/Component.h"
#include "math/Transform.h"
#include "math/Vector3.h"
#include "object/ExternalPtr.h"
#include "pointlist/PointList.h"

class InteractDescription : public Description {
    OBJECT_RESOURCE_TYPE(InteractDescription)

    enum Kind : int32 { Use = 0, Build = 1, Create = 2, KindCount = 3 };
    struct Point {
        Math::Vector3 position;
        Math::Vector3 direction;
    };

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    Object::ExternalPtr<Pathfinding::PointList> pointList;
    std::vector<Point> points[KindCount];
};

class InteractComponent : public Component {
    OBJECT_TYPE(InteractComponent)

    InteractComponent() { SetHooks(EntityLimits::Hook::Create | EntityLimits::Hook::AddToWorld); }
    void OnAddToWorld() override;
    void Persist(IO::Stream& stream) override;

    int32 CountPoints(int32 kind) const;
    // World position of point n of the kind (zero beyond the last point; heading then untouched).
    Math::Vector3 GetPointTransform(int32 kind, int32 n, float* heading = nullptr) const;
    // The reachable point of the kind with the lowest travel cost from the position. best comes in
    // and goes out; true when this call (own points or a part's) improved it.
    bool FindNearestPoint(int32 kind, const Math::Vector3& from, Math::Vector3& out, int32& best) const;
    bool FindNearestPointInList(const std::vector<InteractDescription::Point>& list, const Math::Vector3& from,
                                Math::Vector3& out, int32& best) const;
    bool FindNamedPoint(const System::String& name, Math::Vector3& position, float& heading) const;

    bool FindNearestUsePoint(const Math::Vector3& from, Math::Vector3& out) const;
    bool FindNearestBuildPoint(const Math::Vector3& from, Math::Vector3& out) const;
    Math::Vector3 GetUsePoint(int32 n, float* heading = nullptr) const { return GetPointTransform(0, n, heading); }
    Math::Vector3 GetBuildPoint(int32 n) const { return GetPointTransform(1, n); }
    Math::Vector3 GetCreatePoint(int32 n) const { return GetPointTransform(2, n); }
    int32 CountUsePoints() const { return CountPoints(0); }
    int32 CountBuildPoints() const { return CountPoints(1); }
    int32 CountCreatePoints() const { return CountPoints(2); }

    const Collection::Array<InteractComponent*>& GetParts() const { return m_parts; }

private:
    const std::vector<InteractDescription::Point>* OwnPoints(int32 kind) const;
    Math::Transform GetWorldTransform() const;

    // The interaction components of the multi-object's parts, in part order; null entries
    // (a saved reference that no longer resolves) are skipped by every operation.
    Collection::Array<InteractComponent*> m_parts;
};
