/*
 * Registers the cursor type and passes its four fields, under their names, through one versioned
 * serializer.
 */
#include "ui/Cursor.h"

#include "io/Serializer.h"
#include "object/ExternalPtr.h"

namespace UI {

OBJECT_REGISTER(Cursor, "Object::External");

bool Cursor::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    Object::ExternalPtr<SpriteSheet>::Serialize(s, m_sheet, "sheet");
    s.Serialize(m_spriteName, "sprite");
    s.Serialize(m_hotX, "hotX");
    s.Serialize(m_hotY, "hotY");
    // Checked once, at the end: a failure in an early field does not skip the later calls.
    return !s.HasFailed();
}

}  // namespace UI
