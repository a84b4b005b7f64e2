#pragma once
// Lazy references by path for the goals and the tutorial data. Like a DescriptionRef they look
// the path up again only when the resource factory's load generation moved, so they follow
// reloaded content; unlike it they never load: a resource nobody loaded is simply not there.
// The resource belongs to the factory.
#include "system/String.h"
#include "system/Types.h"

namespace IO { class Serializer; }
namespace Object { class External; }

struct ResourceRef {
    System::String path;
    int32 stamp = -1;
    Object::External* resource = nullptr;

    void Resolve();
    Object::External* Get() {
        Resolve();
        return resource;
    }
    // Goals evaluate on a copy so that a const goal never changes under its readers.
    static Object::External* GetByValue(ResourceRef reference) { return reference.Get(); }

    // The path, resolved after a read.
    void Serialize(IO::Serializer& s, const char* label);
};

// The same for a toolbar entry: a found resource that is not a Toolbar is taken as none (and so
// is every resource while no Toolbar class is registered).
struct ToolbarRef {
    System::String path;
    int32 stamp = -1;
    Object::External* toolbar = nullptr;

    void Resolve();
    Object::External* Get() {
        Resolve();
        return toolbar;
    }
    void Serialize(IO::Serializer& s, const char* label);
};
