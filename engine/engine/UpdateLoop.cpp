/*
 * Default behaviour of one program stage. The real work here is LoadAll, which loads the resource
 * list named by GetResourceFilename, then calls the virtual Load and keeps its answer for later
 * calls. The remaining operations are defaults for a loop to override: they succeed, do nothing,
 * or answer that there is nothing to save.
 */
#include "engine/UpdateLoop.h"

#include "object/ExternalFactory.h"
#include "object/ExternalList.h"

namespace Engine {

UpdateLoop::UpdateLoop() = default;
UpdateLoop::~UpdateLoop() = default;

bool UpdateLoop::Startup() { return true; }
void UpdateLoop::Shutdown() {}
bool UpdateLoop::Update(System::Time) { return true; }
void UpdateLoop::Draw(float) {}
void UpdateLoop::DrawFailed() {}
bool UpdateLoop::Load() { return true; }
bool UpdateLoop::SaveRestore(bool, Save::SavedState*) { return false; }
System::String UpdateLoop::GetStoreError() const { return System::String(); }
void UpdateLoop::OnVideoError() {}
void UpdateLoop::OnVideoRestart() {}
const char* UpdateLoop::GetResourceFilename() const { return nullptr; }
bool UpdateLoop::AllowsModChanges() const { return false; }

bool UpdateLoop::LoadAll() {
    if (m_loaded) return m_loadResult;
    // Set before Load runs, so a LoadAll called from within Load returns false at once instead of
    // loading again.
    m_loaded = true;
    // A missing list leaves the loop without resources; its Load finds nothing and copes.
    if (const char* name = GetResourceFilename(); name && *name) m_resourceList = LoadResourceList(name);
    m_loadResult = Load();
    return m_loadResult;
}

Object::ExternalList* UpdateLoop::LoadResourceList(const char* name, System::String* why) {
    System::String path(name);
    int32 slash = path.FindLast('/');
    // A dot counts as an extension only after the last slash: "a.b/Game" still becomes
    // "a.b/Game.rsc".
    if (path.FindLast('.') <= slash) path += System::String(".rsc");
    Object::ExternalFactory* factory = Object::ExternalFactory::_singleton;
    Object::External* loaded = factory ? factory->FindOrLoad(path) : nullptr;
    auto* list = Object::Cast<Object::ExternalList>(loaded);
    if (loaded && !list && why) *why = path + ": its unnamed object is not a resource list (ExternalList)";
    return list;
}

}  // namespace Engine
