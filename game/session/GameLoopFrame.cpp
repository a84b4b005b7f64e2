// The running game's frame: the simulation steps at the game speed, what runs once per frame,
// drawing, screenshots and the scenario's report.
#include <cstdio>
#include <string>

#include "achievement/Achievement.h"
#include "achievement/AchievementInstance.h"
#include "achievement/AchievementManager.h"
#include "audio/Scene.h"
#include "engine/MainLoop.h"
#include "game/entity/EntityManager.h"
#include "game/data/Calendar.h"
#include "game/session/EventLog.h"
#include "game/session/GameCamera.h"
#include "game/session/GameLoop.h"
#include "game/session/GlobalData.h"
#include "game/session/MusicPlayer.h"
#include "game/session/Player.h"
#include "game/session/RunGame.h"
#include "game/session/SessionLimits.h"
#include "game/entity/ComponentDescription.h"
#include "game/tools/DragTool.h"
#include "game/terrain/Environment.h"
#include "game/work/WorkManager.h"
#include "game/world/Map.h"
#include "game/terrain/OverlayTextures.h"
#include "game/terrain/Terrain.h"
#include "graphics/AnimationManager.h"
#include "graphics/FrameCopyImageBuffer.h"
#include "graphics/MeshInstance.h"
#include "graphics/Particle.h"
#include "graphics/Renderer.h"
#include "graphics/Scene.h"
#include "graphics/SunLight.h"
#include "input/Configuration.h"
#include "io/FileSystem.h"
#include "save/SaveLoad.h"
#include "ui/LayoutDump.h"
#include "ui/String.h"
#include "ui/UserInterface.h"
#include "video/Context.h"
#include "video/Device.h"


bool GameLoop::Update(System::Time dt) {
    MakeCurrent();
    if (!m_interface) return true;
    Video::Device& video = Video::Device::Get();
    m_interface->SetScreenSize(video.GetWidth(), video.GetHeight());
    Input::Configuration* input = Input::Configuration::Get();
    if (input) {
        m_interface->ReadPointer(input->GetDevice());
        m_interface->ReadKeys(input->GetDevice());
    }

    const bool interfacePauses = m_interface->PausesGame();
    if (!interfacePauses && m_loaded) {
        RunSimulation(dt);
        m_camera->UpdateTransform();
    }

    // Every frame, paused or not.
    if (m_music) m_music->Update();
    FrameWorldParts(dt);   // the terrain's per-frame update
    const int32 interfaceCursor = m_interface->Update(dt);
    int32 cursor = interfaceCursor;
    if (!interfacePauses) {
        const bool overWorld = !m_interface->IsPointerOverInterface();
        const int32 toolCursor = m_player->Update(dt, overWorld);
        if (overWorld) cursor = toolCursor;
    }
    if (GlobalData* global = GlobalData::Get()) global->SetCursor(*m_interface, cursor);

    const Math::Vector3 lookAt = m_camera->GetLookAt();
    const Math::Vector3 eye = m_camera->GetTransform().GetTranslation();
    const Math::Vector3 listener(lookAt.x, lookAt.y, eye.z);
    const System::Time scaled = dt * static_cast<int64>(m_player->gameSpeed * SessionLimits::AudioTimeScale);
    m_audioScene->Update(dt, scaled, m_presentationRandom, listener, (eye - lookAt).Length());

    // The game's own keys stay quiet while an edit field takes the keyboard.
    if (input && !m_interface->HoldsKeyboard()) {
        const Input::KeyMap& keys = input->GetKeyMap();
        if (keys.Pressed(0, InputScreenshotNoUI)) m_screenshotNoInterface = true;
        if (keys.Pressed(0, InputScreenshot)) m_screenshotWithInterface = true;
    }
    if (m_saveLoad) m_saveLoad->Update(dt);
    // Clean only settles the drawing's interpolation: a world nobody draws skips its walk over
    // every geometry, which in a wooded land costs more than the town's own step.
    if (m_worldDrawn) m_graphicsScene->Clean();
    if (m_overlays) {
        video.Lock();
        m_overlays->UploadFootprintsIfChanged();
        video.Unlock();
    }

    if (m_pendingLoop && m_interface->GetFullscreenFadeProgress() == 0.0f) {
        Engine::UpdateLoop* next = m_pendingLoop;
        m_pendingLoop = nullptr;
        if (Engine::MainLoop* main = Engine::MainLoop::Get()) main->SetNextLoop(next);
        else delete next;
    }
    if (m_frameObserver) m_frameObserver(*this, Phase::FrameEnd);
    if (!UI::LayoutDump::Path().empty()) NoteDumpState();
    NoteFrame(m_interface.get());
    return true;
}

void GameLoop::NoteDumpState() {
    // What a script driving the window waits on, beside the layout: the loop, the tool in hand
    // and its pending drag, the camera and whether it still flies, following and the speed.
    UI::UserInterface& ui = *m_interface;
    ui.SetDumpState("loop", m_loaded ? "town" : "loading");
    Tool* tool = m_player->GetTool();
    const ComponentDescription* description = tool ? tool->description : nullptr;
    ui.SetDumpState("tool", std::string(tool ? tool->TypeName() : "none") + "\t" +
                                (description && !description->GetPath().IsEmpty() ? description->GetPath().c_str() : "-"));
    auto* drag = tool ? Object::Cast<DragTool>(tool) : nullptr;
    ui.SetDumpState("drag", drag && (drag->IsDragging() || drag->IsTwoClick()) ? "1" : "0");
    const Math::Vector3& at = m_camera->GetLookAt();
    char camera[160];
    std::snprintf(camera, sizeof camera, "%.1f\t%.1f\t%.1f\t%.2f\t%.1f\t%d", at.x, at.y, at.z, m_camera->GetYaw(),
                  m_camera->GetDistance(), m_player->IsFlying() ? 1 : 0);
    ui.SetDumpState("camera", camera);
    ui.SetDumpState("follow", m_player->followMode ? "1" : "0");
    ui.SetDumpState("speed", std::to_string(m_player->gameSpeed) + "\t" + (m_player->paused ? "1" : "0"));
}

void GameLoop::RunSimulation(System::Time dt) {
    const int32 steps = m_player->paused ? 0 : m_player->gameSpeed;
    // A long hitch is simulated as one capped step per speed unit, not as ten huge ones.
    const System::Time step = dt > SessionLimits::MaxSimulationStep ? SessionLimits::MaxSimulationStep : dt;
    if (steps > 0) m_playedTime += step;
    for (int32 i = 0; i < steps; ++i) Step(step, i, steps);
    // The route searches the steps asked for run while the frame draws.
    if (steps > 0) m_map->WakeRouteSearches();

    // Scenario, achievements and goals advance by the game time that passed, like the world.
    const System::Time gameTime = step * static_cast<int64>(steps);
    UpdateScenario(gameTime);
    if (auto* achievements = Achievement::AchievementManager::_singleton) achievements->Update(gameTime);
    m_entities->FrameHook();
}

void GameLoop::Step(System::Time dt, int32 index, int32 count) {
    const bool rootOnly = index < count - 1;
    m_map->UpdatePathCostCache(dt);
    Graphics::MeshInstance::_rootOnlyUpdates = rootOnly;
    m_animations->Update(dt, rootOnly);
    m_entities->Update(dt);
    m_calendar->Advance(dt);
    StepWorldParts(dt);   // environment, then the town registry
    m_work->Advance(dt);
    ++Graphics::ParticleInstance::_frameIndex;
    ++m_steps;
}

void GameLoop::UpdateScenario(System::Time gameTime) {
    if (!m_scenario || m_scenarioFinished) return;
    m_scenario->Update(gameTime);
    if (m_scenario->IsMet() || m_scenario->HasFailed()) OnScenarioFinished();
}

void GameLoop::OnScenarioFinished() {
    m_scenarioFinished = true;
    if (!m_scenario || !m_eventLog) return;
    const bool met = m_scenario->IsMet();
    if (Achievement::Achievement* scenario = m_scenario->GetAchievement()) {
        const System::String title = UI::String(scenario->GetStringTable(), scenario->GetTitle()).ToString();
        m_eventLog->PostWithText(met ? EventScenarioMet : EventScenarioFailed, SessionLimits::EventKindScenario,
                                 nullptr, title);
    } else {
        m_eventLog->Post(met ? EventScenarioMetUntitled : EventScenarioFailedUntitled,
                         SessionLimits::EventKindScenario, nullptr);
    }
}

void GameLoop::OnAchievementEvent(int32 achievementIndex) {
    auto* achievements = Achievement::AchievementManager::_singleton;
    Achievement::Achievement* achievement = achievements ? achievements->GetAchievement(achievementIndex) : nullptr;
    if (!achievement || !m_eventLog) return;
    // Posted as a finished record: an achievement never slows the game down.
    const System::String title = UI::String(achievement->GetStringTable(), achievement->GetTitle()).ToString();
    EventRecord record = m_eventLog->MakeRecord(EventAchievement, SessionLimits::EventKindScenario, nullptr, &title, 1);
    record.colour = SessionLimits::AchievementColour;
    record.targetCell = -1;
    record.category = SessionLimits::AchievementCategory;
    record.icon = -1;
    m_eventLog->Add(record);
}

// --- Draw -----------------------------------------------------------------------------------

void GameLoop::Draw(float fraction) {
    if (!m_interface || !m_loaded || !m_worldDrawn) {
        // A running game that no window shows (a headless script) lays out and draws no text:
        // it would be thrown away. A capture still takes its frame.
        if (!m_interface) return;
        if (Video::Device::Get().ShowsFrames() || !m_loaded || m_interface->IsCapturePending())
            m_interface->Draw(&Video::Device::Get().GetContext());
        return;
    }
    MakeCurrent();
    Video::Context& context = Video::Device::Get().GetContext();
    DrawWorld(fraction);
    if (m_screenshotNoInterface) TakeScreenshot();
    m_drawingFrame = true;
    m_interface->Draw(&context);
    // The store's indicator over the windows, where none hides it.
    if (m_saveLoad) m_saveLoad->DrawIndicator(&context, m_interfaceMaterial);
    m_drawingFrame = false;
    if (m_screenshotWithInterface) TakeScreenshot();
}

void GameLoop::DrawWorld(float fraction) {
    Video::Device& video = Video::Device::Get();
    Video::Context& context = video.GetContext();
    if (m_interface->PausesGame() || m_player->paused) fraction = 1.0f;
    Engine::MainLoop* main = Engine::MainLoop::Get();
    const float stepSeconds = main ? main->GetFrameTime().AsSeconds() : 0.0f;
    context.SetTime(m_playedTime.AsSeconds() + stepSeconds * fraction);
    // The overview picture of the ground is drawn once, on the first frame that shows the world
    // (a loaded game brings its own); the map view and the saved game show it from then on.
    if (m_overlays && !m_overlays->GetTerrainTexture()) {
        if (m_terrain) m_graphicsScene->RemoveGlobalObject(m_terrain.get());
        m_graphicsScene->RemoveGlobalObject(m_sunLight.get());
        m_overlays->RenderTerrain(context, m_terrain.get(), m_sunLight.get());
        if (m_terrain) m_graphicsScene->AddGlobalObject(m_terrain.get());
        m_graphicsScene->AddGlobalObject(m_sunLight.get());
    }

    m_camera->SetFrustum(SessionLimits::FrustumFieldOfView, SessionLimits::FrustumNear, SessionLimits::FrustumFar);
    if (m_environment) m_environment->ApplyLighting(context);
    m_renderer->Draw(context, fraction, *m_graphicsScene, m_camera->GetCamera());
    m_player->Draw(context, m_interface->IsPointerOverInterface() || m_interface->PausesGame());
    if (m_saveLoad) m_saveLoad->CaptureWorld();
}

void GameLoop::DrawModalBackdrop() {
    // A question asked in the middle of an update draws its frames itself: the town stays behind
    // it, dimmed with the windows, instead of a blank screen. A frame of our own already drew it.
    if (m_drawingFrame || !m_interface || !m_loaded || !m_worldDrawn || !m_camera || !m_renderer || !m_player) return;
    if (!Video::Device::Get().ShowsFrames()) return;
    MakeCurrent();
    DrawWorld(1.0f);
}

void GameLoop::TakeScreenshot() {
    m_screenshotNoInterface = false;
    m_screenshotWithInterface = false;
    Video::Device& video = Video::Device::Get();
    const int32 width = video.GetWidth(), height = video.GetHeight();
    const System::String folder = IO::FileSystem::GetSaveDirectory() + "/Screenshots";
    if (!IO::FileSystem::CreateDirectories(folder)) {
        std::fprintf(stderr, "steading: cannot create the screenshot folder %s\n", folder.c_str());
        return;
    }
    System::String path;
    for (int32 k = 0;; ++k) {
        path = folder + System::String::Format("/Screenshot%i.%s", k, "bmp");
        if (!IO::FileSystem::Exists(path)) break;
    }
    Graphics::FrameCopyImageBuffer frame;
    std::vector<uint32> pixels(static_cast<size_t>(width > 0 ? width : 0) * static_cast<size_t>(height > 0 ? height : 0));
    bool ok = width > 0 && height > 0 && frame.Create(0, 4, 5, 256, width, height, 1, 1, 1, 1, nullptr) &&
              frame.CopyFrame() && frame.CopyFromTexture(pixels.data(), width, height);
    // The image is written to a temporary file and renamed, so a failed write leaves no half file.
    ok = ok && Video::ImageBuffer::SaveImageToFile(path, width, height, pixels.data());
    if (!ok) std::fprintf(stderr, "steading: the screenshot %s could not be written\n", path.c_str());
}
