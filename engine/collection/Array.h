#pragma once
// The engine's growable array. Its layout {data, count, capacity} and its growth rule are
// relied on by callers: single appends grow the capacity to 3n+3 (1, 6, 21, 66, ...), any
// other growth allocates exactly the new count, and shrinking never frees storage.
//
// New elements are value-initialised: pointers read null and numbers zero, never garbage.
#include <algorithm>
#include <new>
#include <type_traits>
#include <utility>

#include "io/Serializer.h"
#include "system/MemoryAllocator.h"
#include "system/Types.h"

namespace Collection {

namespace Detail {
template <class T>
concept MemberSerializable = requires(T& value, IO::Serializer& s) { value.Serialize(s, nullptr); };
template <class T>
concept DirectSerializable = requires(T& value, IO::Serializer& s) { s.Serialize(value, nullptr); };

// The fewest bytes one element takes in a binary stream: a count read from a stream is
// checked against it before anything is allocated. Element types that know better declare
// a static MinSerializedBytes.
template <class T>
constexpr int32 MinSerializedBytes() {
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
        return int32(sizeof(T));
    else if constexpr (requires { T::MinSerializedBytes; })
        return int32(T::MinSerializedBytes);
    else
        return 1;
}

// One element of an array that persists element by element.
template <class T>
void SerializeElement(IO::Serializer& s, T& value) {
    if constexpr (MemberSerializable<T>)
        value.Serialize(s, nullptr);
    else
        s.Serialize(value, nullptr);
}
}  // namespace Detail

template <class T>
class Array {
public:
    using value_type = T;

    Array() = default;
    Array(const Array& other) { Assign(other); }
    Array(Array&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr)),
          m_count(std::exchange(other.m_count, 0)),
          m_capacity(std::exchange(other.m_capacity, 0)) {}
    ~Array() { Free(); }

    Array& operator=(const Array& other) { return Assign(other); }
    Array& operator=(Array&& other) noexcept {
        if (this != &other) {
            Free();
            m_data = std::exchange(other.m_data, nullptr);
            m_count = std::exchange(other.m_count, 0);
            m_capacity = std::exchange(other.m_capacity, 0);
        }
        return *this;
    }

    int32 GetCount() const { return m_count; }
    int32 GetCapacity() const { return m_capacity; }
    bool IsEmpty() const { return m_count == 0; }
    T* GetData() { return m_data; }
    const T* GetData() const { return m_data; }

    T& operator[](int32 index) { return m_data[index]; }
    const T& operator[](int32 index) const { return m_data[index]; }
    T& Last() { return m_data[m_count - 1]; }
    const T& Last() const { return m_data[m_count - 1]; }

    T* begin() { return m_data; }
    T* end() { return m_data + m_count; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_count; }

    // Resizes to n elements; false (and nothing changed) when n is negative or memory ran out.
    bool SetCount(int32 n) { return Resize(n, nullptr); }
    // The same, new elements are copies of value.
    bool SetCountWith(int32 n, const T& value) { return Resize(n, &value); }

    // SetCount(count + 1), then the value goes into the new last slot.
    bool Append(const T& value) {
        // value may live inside this array: copy it before the storage can move.
        T copy(value);
        if (!SetCount(m_count + 1)) return false;
        m_data[m_count - 1] = std::move(copy);
        return true;
    }

    // Inserts at index (0..count); later elements move up by one.
    bool InsertAt(int32 index, const T& value) {
        if (index < 0 || index > m_count) return false;
        T copy(value);
        if (!SetCount(m_count + 1)) return false;
        for (int32 i = m_count - 1; i > index; --i) m_data[i] = std::move(m_data[i - 1]);
        m_data[index] = std::move(copy);
        return true;
    }

    // Removes the element at index keeping the order of the rest.
    void RemoveAt(int32 index) {
        if (index < 0 || index >= m_count) return;
        for (int32 i = index; i + 1 < m_count; ++i) m_data[i] = std::move(m_data[i + 1]);
        SetCount(m_count - 1);
    }

    // Removes the element at index by moving the last one into its place.
    void RemoveSwap(int32 index) {
        if (index < 0 || index >= m_count) return;
        if (index != m_count - 1) m_data[index] = std::move(m_data[m_count - 1]);
        SetCount(m_count - 1);
    }

    // Index of the first element equal to value, or -1.
    int32 IndexOf(const T& value) const {
        for (int32 i = 0; i < m_count; ++i)
            if (m_data[i] == value) return i;
        return -1;
    }

    // Copy-assigns; the result's capacity equals its count.
    Array& Assign(const Array& other) {
        if (&other == this) return *this;
        Free();
        if (other.m_count > 0) {
            T* storage = Allocate(other.m_count);
            if (!storage) return *this;
            for (int32 i = 0; i < other.m_count; ++i) new (storage + i) T(other.m_data[i]);
            m_data = storage;
            m_count = other.m_count;
            m_capacity = other.m_count;
        }
        return *this;
    }

    // Destroys the elements and gives the storage back.
    void Free() {
        DestroyRange(m_data, 0, m_count);
        System::MemoryAllocator::MemFree(m_data);
        m_data = nullptr;
        m_count = 0;
        m_capacity = 0;
    }

    // The count (validated before anything is allocated), then every element in index order.
    // Returns false once the stream has failed.
    bool Serialize(IO::Serializer& s, const char* label = nullptr) {
        int32 count = m_count;
        constexpr int32 minBytes = Detail::MinSerializedBytes<T>();
        if (!s.BeginArray(count, label, minBytes)) return false;
        if (s.IsReading() && !s.IsDependencyPass()) {
            if (!SetCount(count)) {
                s.Fail("out of memory for an array of " + System::String(std::to_string(count)) + " elements");
                s.EndArray();
                return false;
            }
        }
        for (int32 i = 0; i < count && i < m_count; ++i) Detail::SerializeElement(s, m_data[i]);
        s.EndArray();
        return !s.HasFailed();
    }

    // Element storage is aligned as the element needs (16 for vectors, 8 for pointers, ...).
    static constexpr size_t Alignment = alignof(T);

private:
    static T* Allocate(int32 n) {
        return static_cast<T*>(System::MemoryAllocator::MemAlloc(size_t(n) * sizeof(T), Alignment));
    }
    static void DestroyRange(T* data, int32 from, int32 to) {
        if constexpr (!std::is_trivially_destructible_v<T>)
            for (int32 i = from; i < to; ++i) data[i].~T();
    }

    bool Resize(int32 n, const T* fill) {
        if (n == m_count) return true;
        if (n < 0) return false;
        const int32 c = m_count;
        // n > 0 follows from the capacity never being negative; said outright, it spares a clear
        // (SetCount(0)) a growing path the optimiser would otherwise warn about writing through.
        if (m_capacity < n && n > 0) {
            int64 capacity = n;
            if (n == c + 1 && c != 0) capacity = 3 * int64(n);
            if (capacity > 0x7FFFFFFF) capacity = n;
            T* storage = Allocate(int32(capacity));
            if (!storage) return false;
            // New elements first: fill may be one of the old elements, which move next.
            for (int32 i = c; i < n; ++i) {
                if (fill) new (storage + i) T(*fill);
                else new (storage + i) T();
            }
            for (int32 i = 0; i < c; ++i) new (storage + i) T(std::move(m_data[i]));
            DestroyRange(m_data, 0, c);
            System::MemoryAllocator::MemFree(m_data);
            m_data = storage;
            m_capacity = int32(capacity);
        } else {
            for (int32 i = c; i < n; ++i) {
                if (fill) new (m_data + i) T(*fill);
                else new (m_data + i) T();
            }
            if (n < c) DestroyRange(m_data, n, c);
        }
        m_count = n;
        return true;
    }

    T* m_data = nullptr;
    int32 m_count = 0;
    int32 m_capacity = 0;
};

// For arrays whose elements are arrays: every inner array, then the outer one.
namespace NestedArray {
template <class T>
void Free(Array<Array<T>>& outer) {
    for (Array<T>& inner : outer) inner.Free();
    outer.Free();
}
}  // namespace NestedArray

}  // namespace Collection
