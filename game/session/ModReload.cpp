#include "game/session/ModReload.h"

#include "achievement/AchievementManager.h"
#include "engine/LoaderLoop.h"
#include "game/session/GlobalData.h"
#include "game/session/LoaderLoops.h"
#include "game/session/RunGame.h"
#include "graphics/TextureCache.h"
#include "io/Modification.h"
#include "object/ExternalFactory.h"

namespace {

// The first link of the chain: by the time it starts, the loop before it has ended.
class ModReloadLoop : public Engine::LoaderLoop {
public:
    explicit ModReloadLoop(Engine::UpdateLoop* next) : Engine::LoaderLoop(next, System::Time()) {}
    bool Startup() override {
        NoteLoopStarted("reload");
        ReloadModResources();
        return Engine::LoaderLoop::Startup();
    }
};

}  // namespace

std::vector<System::String> CheckModResources() {
    std::vector<System::String> files;
    for (int32 i = 0; i < IO::Modification::GetCount(); ++i) {
        const IO::ModificationInfo* mod = IO::Modification::GetModification(i);
        if (!mod || !mod->enabled) continue;
        for (const System::Filename& file : mod->files)
            if (Object::ExternalFactory::IsResourceFile(file.GetPath())) files.push_back(file.GetPath());
    }
    if (files.empty()) return {};
    return Object::ExternalFactory::CheckFiles(IO::Modification::GetResourceDirectories(), files);
}

void ReloadModResources() {
    // The global data and the achievements it hands on point at resources: they let go first
    // (the achievements' running instances too, while their goals still exist).
    if (GlobalData* global = GlobalData::Get()) global->Load(nullptr);
    else if (auto* achievements = Achievement::AchievementManager::_singleton) achievements->SetAchievements(static_cast<Object::ExternalList*>(nullptr));
    if (Object::ExternalFactory* factory = Object::ExternalFactory::_singleton)
        factory->Reload(IO::Modification::GetResourceDirectories());
    // A mod may bring its own pictures under the same names.
    Graphics::TextureCache::Get().Clear();
}

Engine::UpdateLoop* CreateModReloadChain(Engine::UpdateLoop* next) {
    return new ModReloadLoop(new GameLoaderLoop(next));
}
