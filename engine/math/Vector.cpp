#include <cstddef>

#include "io/Serializer.h"
#include "math/Vector2.h"
#include "math/Vector3.h"
#include "math/Vector4.h"

namespace Math {

// The inline moves below take the fields as one run of floats.
static_assert(offsetof(Vector3, y) == 4 && offsetof(Vector3, z) == 8);
static_assert(offsetof(Vector4, y) == 4 && offsetof(Vector4, z) == 8 && offsetof(Vector4, w) == 12);

void Vector2::Serialize(IO::Serializer& s, const char* label) {
    s.BeginRecord(label);
    s.Serialize(x, "x");
    s.Serialize(y, "y");
    s.EndRecord();
}

// Saves hold millions of vectors: a memory buffer moves a vector's floats at once.
void Vector3::Serialize(IO::Serializer& s, const char* label) {
    if (s.MoveFloatsInline(&x, 3, label)) {
        if (s.IsReading()) w = 0;
        return;
    }
    s.BeginRecord(label);
    s.Serialize(x, "x");
    s.Serialize(y, "y");
    s.Serialize(z, "z");
    s.EndRecord();
    if (s.IsReading()) w = 0;
}

void Vector4::Serialize(IO::Serializer& s, const char* label) {
    if (s.MoveFloatsInline(&x, 4, label)) return;
    s.BeginRecord(label);
    s.Serialize(x, "x");
    s.Serialize(y, "y");
    s.Serialize(z, "z");
    s.Serialize(w, "w");
    s.EndRecord();
}

}  // namespace Math
