#pragma once
// A resource that lists other resources, so that a whole set loads with it.
#include "collection/Array.h"
#include "object/ExternalPtr.h"

namespace Object {

class ExternalList : public External {
    OBJECT_RESOURCE_TYPE(ExternalList)

    bool Serialize(IO::Stream& stream) override;

    // The listed resource at path when it derives from type (0: any); null otherwise.
    External* Find(const System::String& path, Object::Type type = Object::Type()) const;
    int32 GetCount() const { return m_resources.GetCount(); }
    External* Get(int32 index) const { return m_resources[index]; }

private:
    Collection::Array<ExternalPtr<External>> m_resources;
};

}  // namespace Object
