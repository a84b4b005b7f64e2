#include "game/tutorial/ResourceRef.h"

#include "io/Serializer.h"
#include "object/ExternalFactory.h"
#include "object/TypeInfo.h"

namespace {

// Looks the path up (never loading) when the factory's generation moved since the last look.
template <class Found>
void Refresh(const System::String& path, int32& stamp, Object::External*& cached, Found accept) {
    Object::ExternalFactory* factory = Object::ExternalFactory::_singleton;
    if (!factory || stamp == factory->GetLoadGeneration()) return;
    Object::External* found = path.IsEmpty() ? nullptr : factory->Find(path);
    cached = found && accept(found) ? found : nullptr;
    stamp = factory->GetLoadGeneration();
}

}  // namespace

void ResourceRef::Resolve() {
    Refresh(path, stamp, resource, [](Object::External* found) { return found->IsDerivedFrom<Object::External>(); });
}

void ResourceRef::Serialize(IO::Serializer& s, const char* label) {
    s.Serialize(path, label);
    if (!s.IsReading() || s.IsDependencyPass() || s.HasFailed()) return;
    stamp = -1;
    Resolve();
}

void ToolbarRef::Resolve() {
    // By name: the toolbar's class belongs to the tools, which the tutorial does not include.
    const Object::Type type = Object::Factory::GetTypeIdFromName("Toolbar");
    Refresh(path, stamp, toolbar, [type](Object::External* found) { return !type.IsNone() && found->IsDerivedFrom(type); });
}

void ToolbarRef::Serialize(IO::Serializer& s, const char* label) {
    s.Serialize(path, label);
    if (!s.IsReading() || s.IsDependencyPass() || s.HasFailed()) return;
    stamp = -1;
    Resolve();
}
