#pragma once
// The saved form of a map from a resource (an item type, say) to a signed 32-bit count: the
// number of pairs, then each pair in key order as a resource reference and the count.
//
// Reading merges into what the map holds: a key already present (also one read earlier in the
// same block) keeps its value. A key that does not load is dropped, not kept as a null key.
#include "collection/Tree.h"
#include "object/ExternalPtr.h"

namespace Object {

template <class T>
bool SerializeCountMap(IO::Serializer& s, Collection::TreeMap<T*, int32>& map, const char* label = nullptr) {
    int32 count = map.GetCount();
    // A pair takes at least a present flag and the count.
    if (!s.BeginArray(count, label, 5)) return false;
    if (s.IsWriting() || s.IsDependencyPass()) {
        for (auto& pair : map) {
            T* key = pair.key;
            s.BeginRecord();
            ExternalPtr<T>::Serialize(s, key, "item");
            s.Serialize(pair.value, "count");
            s.EndRecord();
        }
    } else {
        for (int32 i = 0; i < count && !s.HasFailed(); ++i) {
            T* key = nullptr;
            int32 value = 0;
            s.BeginRecord();
            ExternalPtr<T>::Serialize(s, key, "item");
            s.Serialize(value, "count");
            s.EndRecord();
            if (key) map.FindOrInsert(key, value);
        }
    }
    s.EndArray();
    return !s.HasFailed();
}

}  // namespace Object
