#pragma once
// A lazy reference to an entity template by file name. It looks the name up again whenever the
// resource factory has loaded or unloaded something since its last look, so it follows reloaded
// content; the template belongs to the factory.
#include "system/String.h"
#include "system/Types.h"

namespace IO { class Serializer; }
class ComponentDescription;

struct DescriptionRef {
    System::String fileName;
    int32 stamp = -1;
    ComponentDescription* description = nullptr;

    // Refreshes the cached template when the factory's load generation moved; answers the
    // generation.
    int32 Resolve();
    ComponentDescription* Get() {
        Resolve();
        return description;
    }
    static ComponentDescription* GetByValue(DescriptionRef reference) { return reference.Get(); }

    // Reads or writes the file name (resolving it after a read). In resource text a name that
    // does not lead to an entity template fails the load there; so does an empty one when
    // required is set.
    void Serialize(IO::Serializer& s, const char* label, bool required = false);
};
