#pragma once
// The engine's numeric type id.
#include "system/Types.h"

namespace IO { class Serializer; }

namespace Object {

// A type id: 0 means no type.
class Type {
public:
    constexpr Type() = default;
    constexpr Type(uint32 id) : m_id(id) {}
    constexpr operator uint32() const { return m_id; }
    constexpr uint32 GetId() const { return m_id; }
    constexpr bool IsNone() const { return m_id == 0; }

    // Saved as the class name, so that saves and resource text do not depend on how many
    // classes exist (ids shift when a class is added). An unknown name fails the stream.
    void Serialize(IO::Serializer& s, const char* label = nullptr);

private:
    uint32 m_id = 0;
};

}  // namespace Object
