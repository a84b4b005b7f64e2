#include "io/Serializer.h"
#include "math/Vector2.h"
#include "math/Vector3.h"
#include "math/Vector4.h"

namespace Math {

void Vector2::Serialize(IO::Serializer& s, const char* label) {
    s.BeginRecord(label);
    s.Serialize(x, "x");
    s.Serialize(y, "y");
    s.EndRecord();
}

void Vector3::Serialize(IO::Serializer& s, const char* label) {
    s.BeginRecord(label);
    s.Serialize(x, "x");
    s.Serialize(y, "y");
    s.Serialize(z, "z");
    s.EndRecord();
    if (s.IsReading()) w = 0;
}

void Vector4::Serialize(IO::Serializer& s, const char* label) {
    s.BeginRecord(label);
    s.Serialize(x, "x");
    s.Serialize(y, "y");
    s.Serialize(z, "z");
    s.Serialize(w, "w");
    s.EndRecord();
}

}  // namespace Math
