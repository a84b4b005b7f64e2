/*
 * Saves an array of references to other resources as one field and looks them up by normalized
 * path.
 */
#include "object/ExternalList.h"

#include "system/Filename.h"

OBJECT_REGISTER(Object::ExternalList, "Object::External");

namespace Object {

bool ExternalList::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    return m_resources.Serialize(s, "resources");
}

External* ExternalList::Find(const System::String& path, Object::Type type) const {
    System::String wanted = System::Filename::Normalize(path);
    for (const ExternalPtr<External>& resource : m_resources) {
        if (!resource || resource->GetPath() != wanted) continue;
        // The first path match decides: if its class is wrong, the answer is null and later
        // entries are not tried.
        return type.IsNone() || resource->IsDerivedFrom(type) ? resource.Get() : nullptr;
    }
    return nullptr;
}

}  // namespace Object
