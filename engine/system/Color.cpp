#include "system/Color.h"

#include "io/Serializer.h"

namespace System {

void Color::Serialize(IO::Serializer& s, const char* label) { s.Serialize(m_argb, label); }

}  // namespace System
