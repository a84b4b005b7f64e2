/*
 * Reads or writes a template: its update group, then its counted list of description references,
 * the count being checked against the limit before it sizes the list.
 */
#include "game/entity/ComponentDescription.h"

#include "game/entity/EntityLimits.h"
#include "game/entity/FieldError.h"
#include "io/Serializer.h"

OBJECT_REGISTER(ComponentDescription, "Object::External");

bool ComponentDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    s.Serialize(m_updateGroup, "updateGroup");
    int32 count = m_descriptions.GetCount();
    if (!s.BeginArray(count, "descriptions")) return false;
    if (count > EntityLimits::MaxDescriptionsPerTemplate) {
        EntityIO::FailField(s, "descriptions",
                            System::String::Format("template lists %i descriptions, more than %i", count,
                                                   EntityLimits::MaxDescriptionsPerTemplate));
        // The array is already open, so this early exit closes it too.
        s.EndArray();
        return false;
    }
    if (s.IsReading() && !s.IsDependencyPass()) m_descriptions.SetCount(count);
    // The dependency pass does not resize the list, so the smaller count is used: with none held
    // and 5 listed, 0 are visited.
    Object::ExternalPtr<Description>::SerializeArray(s, m_descriptions.GetCount() < count ? m_descriptions.GetCount() : count,
                                                     m_descriptions.GetData());
    s.EndArray();
    return !s.HasFailed();
}
