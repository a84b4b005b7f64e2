/*
 * Writes and reads what all goals have in common, in a block versioned by the virtual
 * GetFileVersion, and names GoalInstance as the default runtime class.
 */
#include "achievement/Goal.h"

#include "achievement/GoalInstance.h"
#include "io/Serializer.h"
#include "ui/StringTable.h"

namespace Achievement {

OBJECT_REGISTER_ABSTRACT(Goal, "Object::External");

bool Goal::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    m_stringTable.Serialize(s, "stringTable");
    s.Serialize(m_text, "text");
    return !s.HasFailed();
}

Object::Type Goal::GetInstanceType() const { return GoalInstance::GetStaticType(); }

}  // namespace Achievement
