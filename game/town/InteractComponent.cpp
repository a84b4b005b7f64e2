/*
 * Answers where an entity can be used, built or created at: how many points it has, where they
 * stand in the world and which is nearest to walk to. The description sorts its named points by
 * kind when loaded, in the model's own space, and the component places them with the model's
 * transform. An entity made of several parts passes each question on to the parts collected in
 * OnAddToWorld, so these answers cover the whole tree.
 */
#include "game/town/InteractComponent.h"

#include <cmath>

#include "game/entity/ComponentEntity.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/AccessCell.h"
#include "game/town/MultiObjectComponent.h"
#include "game/town/TownLimits.h"
#include "game/town/TownServices.h"
#include "game/world/Map.h"
#include "io/Serializer.h"

OBJECT_REGISTER(InteractComponent, "Component");
OBJECT_REGISTER(InteractDescription, "Description");

namespace {
// The position in this list is the kind: 0 and 1 are what the use and build searches below pass.
constexpr const char* KindNames[InteractDescription::KindCount] = {"use", "build", "create"};
}  // namespace

Object::Type InteractDescription::GetComponentType() const { return InteractComponent::GetStaticType(); }

bool InteractDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    pointList.Serialize(s, "pointList");
    // The points can only be sorted once the list is really loaded, so writing and the dependency
    // pass skip this.
    if (s.IsReading() && !s.IsDependencyPass() && !s.HasFailed() && pointList.Get()) {
        for (const auto& p : pointList->GetPoints())
            for (int32 k = 0; k < KindCount; ++k)
                if (p.name == System::String(KindNames[k]))
                    points[k].push_back({p.position, Math::Vector3::FromYawPitch(p.yaw, 0.0f)});
    }
    return !s.HasFailed();
}

// Null without a description or for a kind out of range, which callers treat as no points of its
// own.
const std::vector<InteractDescription::Point>* InteractComponent::OwnPoints(int32 kind) const {
    const auto* d = GetDescriptionAs<InteractDescription>();
    if (!d || kind < 0 || kind >= InteractDescription::KindCount) return nullptr;
    return &d->points[kind];
}

Math::Transform InteractComponent::GetWorldTransform() const {
    const ModelComponent* model = GetOwner() ? GetOwner()->GetComponent<ModelComponent>() : nullptr;
    return model ? model->transform : Math::Transform();
}

void InteractComponent::OnAddToWorld() {
    const MultiObjectComponent* multi = GetOwner() ? GetOwner()->GetComponent<MultiObjectComponent>() : nullptr;
    if (!multi) return;
    // Emptied first, so that parts restored from a saved game or an earlier call are not listed
    // twice.
    m_parts.SetCount(0);
    for (ComponentEntity* part : multi->parts)
        if (part)
            if (InteractComponent* c = part->GetComponent<InteractComponent>()) m_parts.Append(c);
}

void InteractComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, 0);
    int32 count = m_parts.GetCount();
    if (!s.BeginArray(count, "parts", 1)) return;
    if (s.IsReading() && !s.IsDependencyPass()) m_parts.SetCountWith(count, nullptr);
    // In a dependency pass the list is not resized, so the loop is also held to the entries that
    // exist.
    for (int32 i = 0; i < count && i < m_parts.GetCount(); ++i) {
        Object::InternalPtr<InteractComponent> ref(m_parts[i]);
        ref.Serialize(s);
        m_parts[i] = ref.Get();
    }
    s.EndArray();
}

// Own points plus those of the parts, counted recursively; GetPointTransform numbers the points in
// the same order.
int32 InteractComponent::CountPoints(int32 kind) const {
    const auto* own = OwnPoints(kind);
    int32 n = own ? static_cast<int32>(own->size()) : 0;
    for (const InteractComponent* part : m_parts)
        if (part) n += part->CountPoints(kind);
    return n;
}

// Own points come first, then each part's. With 2 own points and a first part of 3, number 4 is
// that part's point 2. A number out of range gives a default vector and leaves the heading
// untouched.
Math::Vector3 InteractComponent::GetPointTransform(int32 kind, int32 n, float* heading) const {
    const auto* own = OwnPoints(kind);
    const int32 c = own ? static_cast<int32>(own->size()) : 0;
    if (n >= 0 && n < c) {
        const Math::Transform t = GetWorldTransform();
        const auto& p = (*own)[static_cast<size_t>(n)];
        if (heading) *heading = t.Rotate(p.direction).Heading();
        return t.Apply(p.position);
    }
    int32 start = c;
    for (const InteractComponent* part : m_parts) {
        if (!part) continue;
        const int32 g = part->CountPoints(kind);
        if (n >= start && n < start + g) return part->GetPointTransform(kind, n - start, heading);
        start += g;
    }
    return Math::Vector3();
}

// Lowers best and sets out whenever a reachable point is cheaper, even if the result is then false
// for not being under the bar. The caller should use out only on true.
bool InteractComponent::FindNearestPointInList(const std::vector<InteractDescription::Point>& list,
                                               const Math::Vector3& from, Math::Vector3& out, int32& best) const {
    Map* map = TownServices::GetCurrent().map;
    if (!map || map->GetSize() <= 0) return false;
    const int32 size = map->GetSize();
    const int32 start = Town::CellOfPoint(from, size);
    const Math::Transform t = GetWorldTransform();
    bool improved = false;
    for (const auto& p : list) {
        const Math::Vector3 w = t.Apply(p.position);
        const int32 cell = Town::CellOfPoint(w, size);
        if (!map->AreConnected(CellMask::Walkable, start, cell)) continue;
        int32 cost = map->GetRegionPathCost(start, cell, true);
        // Connected but without a route cost: the straight distance stands in, raised by the map
        // size. On a map of size 256 a distance of 12 counts as 268, behind any measured cost
        // below that.
        if (cost < 0) cost = size + Town::StraightDistance(start, cell, size);
        // A tie keeps the point found earlier.
        if (cost < best) {
            best = cost;
            out = w;
            improved = true;
        }
    }
    // Only this list counts: an earlier list having improved best is not this one's success.
    return improved && best < TownLimits::PointFoundBar;
}

// best is shared by own points and parts, so a part replaces out only with a cheaper point.
bool InteractComponent::FindNearestPoint(int32 kind, const Math::Vector3& from, Math::Vector3& out, int32& best) const {
    bool found = false;
    if (const auto* own = OwnPoints(kind)) found = FindNearestPointInList(*own, from, out, best);
    for (const InteractComponent* part : m_parts)
        if (part && part->FindNearestPoint(kind, from, out, best)) found = true;
    return found;
}

bool InteractComponent::FindNearestUsePoint(const Math::Vector3& from, Math::Vector3& out) const {
    int32 best = 0x7FFFFFFF;
    return FindNearestPoint(0, from, out, best);
}

bool InteractComponent::FindNearestBuildPoint(const Math::Vector3& from, Math::Vector3& out) const {
    int32 best = 0x7FFFFFFF;
    return FindNearestPoint(1, from, out, best);
}

// The entity's own list wins over its parts, which are asked in order until one knows the name.
// When none does, position and heading keep their values.
bool InteractComponent::FindNamedPoint(const System::String& name, Math::Vector3& position, float& heading) const {
    const auto* d = GetDescriptionAs<InteractDescription>();
    const Pathfinding::PointList* list = d ? d->pointList.Get() : nullptr;
    const int32 index = list ? list->FindPoint(name) : -1;
    if (index < 0) {
        for (const InteractComponent* part : m_parts)
            if (part && part->FindNamedPoint(name, position, heading)) return true;
        return false;
    }
    const auto& p = list->GetPoint(index);
    const Math::Transform t = GetWorldTransform();
    position = t.Apply(p.position);
    heading = t.Rotate(Math::Vector3::FromYawPitch(p.yaw, 0.0f)).Heading();
    return true;
}
