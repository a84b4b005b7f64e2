#pragma once
// Small helpers shared by the presentation components.
#include <algorithm>

#include "collection/Array.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityServices.h"
#include "io/Serializer.h"
#include "math/Vector3.h"
#include "object/ExternalPtr.h"

namespace Presentation {

inline EntityServices* Services() { return EntityServices::GetCurrent(); }

// True when the component's entity is live in a manager: only then does it show anything.
inline bool InWorld(const Component& c) { return c.GetOwner() && c.GetOwner()->IsInWorld(); }

// The ground-plane centre (z 0) of the cell with that index on a map of size cells a side.
inline Math::Vector3 CellCentre(int32 index, int32 size) {
    if (size <= 0) return Math::Vector3();
    const float half = static_cast<float>(size / 2) - 0.5f;
    return Math::Vector3(static_cast<float>(index % size) - half, static_cast<float>(index / size) - half, 0.0f);
}

// The index of a footprint's centre cell: (row + height / 2) * size + column + width / 2.
inline int32 CentreCellIndex(const Footprint& f, int32 size) {
    return (f.row + (f.height >> 1)) * size + f.column + (f.width >> 1);
}

// One list of references per model variant, one reference per model mesh index: the outer count,
// then each list's count and references.
template <class T>
void SerializeVariantRefs(IO::Serializer& s, Collection::Array<Collection::Array<Object::ExternalPtr<T>>>& lists,
                          const char* label) {
    int32 variants = lists.GetCount();
    if (!s.BeginArray(variants, label)) return;
    const bool reading = s.IsReading() && !s.IsDependencyPass();
    if (reading) lists.SetCount(variants);
    for (int32 v = 0; v < variants && v < lists.GetCount(); ++v) {
        auto& list = lists[v];
        int32 count = list.GetCount();
        if (!s.BeginArray(count)) break;
        if (reading) list.SetCount(count);
        Object::ExternalPtr<T>::SerializeArray(s, std::min(count, list.GetCount()), list.GetData());
        s.EndArray();
    }
    s.EndArray();
}

}  // namespace Presentation
