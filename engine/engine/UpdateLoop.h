#pragma once
// One stage of the program (a loader, the main menu, a running game). The main loop calls the
// running loop's operations; a loader loop loads the loop after it while it runs.
#include "system/String.h"
#include "system/Time.h"
#include "system/Types.h"

namespace Object { class ExternalList; }
namespace Save { class SavedState; }

namespace Engine {

class MainLoop;

class UpdateLoop {
public:
    UpdateLoop();
    virtual ~UpdateLoop();
    UpdateLoop(const UpdateLoop&) = delete;
    UpdateLoop& operator=(const UpdateLoop&) = delete;

    // The operations, in the order the program's loops override them.
    virtual bool Startup();
    virtual void Shutdown();
    // One frame; false ends the program.
    virtual bool Update(System::Time dt);
    // Draws the frame; fraction is how far the frame lies between two updates (1 with a fixed step).
    virtual void Draw(float fraction);
    // Called instead of Draw while the video device cannot draw.
    virtual void DrawFailed();
    // Binds the loop's resources, after the engine has loaded its resource list.
    virtual bool Load();
    // Writes (store true) or restores the loop's state into a saved state.
    virtual bool SaveRestore(bool store, Save::SavedState* state);
    // Why the last store failed; empty when the loop has no state to save.
    virtual System::String GetStoreError() const;
    // The video device went away / came back.
    virtual void OnVideoError();
    virtual void OnVideoRestart();
    // The resource list the engine loads before Load ("Game/Game"; ".rsc" is added when the name
    // has no extension); null for none.
    virtual const char* GetResourceFilename() const;
    virtual bool AllowsModChanges() const;

    // True while this loop is the main loop's running loop.
    bool IsRunning() const { return m_running; }
    // The list loaded from GetResourceFilename, null before loading or without one.
    Object::ExternalList* GetResourceList() const { return m_resourceList; }

    // The engine's loading of this loop: its resource list, then Load. Runs once; later calls
    // answer the first result.
    bool LoadAll();
    bool IsLoaded() const { return m_loaded; }
    // A loop's resource list as LoadAll reads it; null when it did not load as a list (the
    // factory's errors say why, unless the file holds some other object: then why is set).
    static Object::ExternalList* LoadResourceList(const char* name, System::String* why = nullptr);

private:
    friend class MainLoop;
    Object::ExternalList* m_resourceList = nullptr;
    bool m_loaded = false;
    bool m_loadResult = false;
    bool m_running = false;
};

}  // namespace Engine
