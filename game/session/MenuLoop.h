#pragma once
// The main menu: its dialog over a live backdrop (one of the menu scenes, picked at random from
// the menu's own generator), the menu music, and the save/load service the load dialog uses.
#include <memory>
#include <vector>

#include "engine/DialogLoop.h"
#include "system/Random.h"
#include "system/Time.h"

namespace Audio { class Scene; class SoundEffect; }
namespace Graphics { class Geometry; class MeshInstance; class Renderer; class Scene; class SunLight; }
namespace Save { class SaveLoad; }
class GameCamera;
class MenuScene;
class PrecipitationGeometry;

class MenuLoop : public Engine::DialogLoopT {
public:
    explicit MenuLoop(const System::String& dialogPath);
    ~MenuLoop() override;

    bool Load() override;
    bool Startup() override;
    void Shutdown() override;
    bool Update(System::Time dt) override;
    void Draw(float fraction) override;
    // The menu scene's landscape keeps its buffers on the device: given up when the device is
    // lost and built again when it is back.
    void OnVideoError() override;
    void OnVideoRestart() override;
    const char* GetResourceFilename() const override { return "Game/Menu"; }
    bool AllowsModChanges() const override { return true; }
    UI::DialogInstance* CreateDialog() override;

    void SetPendingLoop(Engine::UpdateLoop* loop);
    Engine::UpdateLoop* GetPendingLoop() const { return m_pendingLoop; }
    void ReleaseSaveLoad();

    MenuScene* GetScene() const { return m_scene; }
    int32 GetSceneNumber() const { return m_sceneNumber; }
    GameCamera* GetCamera() const { return m_camera.get(); }
    float GetBaseYaw() const { return m_baseYaw; }
    Save::SaveLoad* GetSaveLoad() const { return m_saveLoad.get(); }
    Audio::Scene& GetAudioScene() { return *m_audio; }
    int32 GetSceneObjectCount() const { return static_cast<int32>(m_objects.size()); }
    // The scene's falling weather; null without one or with "ShowWeather" off.
    const PrecipitationGeometry* GetPrecipitation() const { return m_precipitation.get(); }

private:
    void BuildBackdrop();

    System::Random m_random;
    std::unique_ptr<Audio::Scene> m_audio;
    Engine::UpdateLoop* m_pendingLoop = nullptr;
    std::unique_ptr<Save::SaveLoad> m_saveLoad;
    float m_swayAngle = 0.0f;
    float m_baseYaw = 0.0f;
    float m_basePitch = 0.0f;
    Audio::SoundEffect* m_music = nullptr;
    MenuScene* m_scene = nullptr;
    int32 m_sceneNumber = -1;
    std::unique_ptr<Graphics::Renderer> m_renderer;
    std::unique_ptr<Graphics::Scene> m_graphics;
    std::unique_ptr<Graphics::MeshInstance> m_sky;
    std::unique_ptr<Graphics::SunLight> m_sun;
    std::unique_ptr<GameCamera> m_camera;
    std::vector<Graphics::Geometry*> m_animated;
    // Global objects: the scene's own landscape, and the falling weather made for it.
    std::vector<Graphics::Geometry*> m_globals;
    std::unique_ptr<PrecipitationGeometry> m_precipitation;
    std::vector<std::unique_ptr<Graphics::Geometry>> m_objects;
    std::vector<uint32> m_objectIds;
};
