/*
 * Load picks a scene and builds a renderer, camera and graphics scene from it; Startup starts the
 * music and the save service; Update and Draw then run once the loop is live, and Shutdown takes
 * the backdrop apart again. Without a scene file the dialog still runs, which is why the frame
 * methods test the scene pointer first. The graphics scene, the animated list and the global list
 * hold raw pointers, while ownership lies with the unique pointers beside them and with the menu
 * scene. A successor loop waits in the pending pointer until the screen has faded.
 */
#include "game/session/MenuLoop.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "audio/Scene.h"
#include "audio/SoundEffect.h"
#include "engine/MainLoop.h"
#include "game/session/GameCamera.h"
#include "game/session/GameSettings.h"
#include "game/session/GlobalData.h"
#include "game/session/MenuScene.h"
#include "game/session/RunGame.h"
#include "game/session/SessionLimits.h"
#include "game/terrain/PrecipitationGeometry.h"
#include "game/terrain/Terrain.h"
#include "game/terrain/Weather.h"
#include "game/ui/frontend/MainMenuDialog.h"
#include "graphics/MeshInstance.h"
#include "graphics/Particle.h"
#include "graphics/Renderer.h"
#include "graphics/Scene.h"
#include "graphics/SunLight.h"
#include "math/Scalar.h"
#include "math/Transform.h"
#include "object/ExternalFactory.h"
#include "save/SaveLoad.h"
#include "system/Application.h"
#include "ui/UserInterface.h"
#include "video/Context.h"
#include "video/Device.h"

namespace {
constexpr int32 MusicSoundType = 2;
// Maps channels from 0..255 to 0..1, so 51 becomes 0.2. The fourth component is fixed at 1 and the
// colour's own alpha is dropped; Draw puts the fog's alpha in separately.
Math::Vector4 ColourVector(System::Color c) {
    return Math::Vector4(c.GetRed() / 255.0f, c.GetGreen() / 255.0f, c.GetBlue() / 255.0f, 1.0f);
}
// Frames the buildings around the scene's middle: their centre, and far enough back to hold
// the farthest of them with some ground around.
void FrameTown(GameCamera& camera, const MenuScene& scene) {
    // Two passes are needed: the reach is measured from the centre, and the centre is not known
    // until the first pass is done. Both must skip the same meshes, or an outlier left out of the
    // centre would still push the camera back.
    Math::Vector3 sum;
    int32 count = 0;
    for (int32 i = 0; i < scene.placedMeshes.GetCount(); ++i) {
        const MenuScene::PlacedMesh& p = scene.placedMeshes[i];
        if (std::hypot(p.x, p.y) > SessionLimits::MenuTownReach) continue;
        sum = sum + Math::Vector3(p.x, p.y, p.z);
        ++count;
    }
    // With no mesh near the middle the centre stays at the origin, and the division by zero is
    // avoided.
    const Math::Vector3 centre = count > 0 ? sum * (1.0f / static_cast<float>(count)) : Math::Vector3();
    float reach = 0.0f;
    for (int32 i = 0; i < scene.placedMeshes.GetCount(); ++i) {
        const MenuScene::PlacedMesh& p = scene.placedMeshes[i];
        if (std::hypot(p.x, p.y) > SessionLimits::MenuTownReach) continue;
        reach = std::max(reach, std::hypot(p.x - centre.x, p.y - centre.y));
    }
    camera.SetLookAt(centre);
    camera.SetYaw(scene.sunYaw + SessionLimits::MenuCameraYawFromSun);
    camera.SetPitch(SessionLimits::MenuCameraPitch);
    // A farthest mesh 10 units from the centre gives 10 * 2 + 8 = 28, which is then held between
    // the nearest and farthest limits. A town of one mesh has a reach of 0 and asks for 8.
    camera.SetDistance(std::clamp(reach * 2.0f + 8.0f, SessionLimits::MenuCameraNearest, SessionLimits::MenuCameraFarthest));
    camera.UpdateTransform();
}
}  // namespace

// The backdrop is the menu's own: each start may show another of the scenes.
MenuLoop::MenuLoop(const System::String& dialogPath)
    : Engine::DialogLoopT(dialogPath), m_random(std::random_device{}()), m_audio(std::make_unique<Audio::Scene>()) {}

// The pending loop is owned here until Update hands it on and clears the pointer, so this deletes
// a loop that was set but not started.
MenuLoop::~MenuLoop() {
    if (m_pendingLoop) delete m_pendingLoop;
}

// Answers true even when the factory, the music or the scene is absent: the backdrop is optional
// and must not keep the menu from opening. A scene that is already held is kept, so a repeated
// call neither draws a new number nor builds the backdrop twice.
bool MenuLoop::Load() {
    Engine::DialogLoopT::Load();
    Object::ExternalFactory* factory = Object::ExternalFactory::_singleton;
    if (!factory) return true;
    m_music = Object::Cast<Audio::SoundEffect>(factory->FindOrLoadQuietly("Audio/Music/Menu.rsc"));
    if (m_scene) return true;
    m_sceneNumber = m_random.Rand(SessionLimits::MenuSceneCount);
    m_scene = Object::Cast<MenuScene>(
        factory->FindOrLoadQuietly(System::String::Format("Game/MenuScene/Scene%i.rsc", m_sceneNumber)));
    if (m_scene) BuildBackdrop();
    return true;
}

// Turns the loaded scene into live graphics objects. Needs m_scene to be set; whatever is
// registered with m_graphics here has to be taken out again in Shutdown.
void MenuLoop::BuildBackdrop() {
    m_renderer = std::make_unique<Graphics::Renderer>();
    m_graphics = std::make_unique<Graphics::Scene>();
    m_sun = std::make_unique<Graphics::SunLight>();
    m_camera = std::make_unique<GameCamera>(m_scene->camera);
    // A stored distance of zero or less gives no usable view, so one is worked out from the placed
    // meshes.
    if (m_camera->GetDistance() <= 0.0f) FrameTown(*m_camera, *m_scene);
    m_sky = std::make_unique<Graphics::MeshInstance>();
    m_sky->SetMesh(m_scene->skyMesh);
    m_sky->Update(System::Time());
    m_graphics->AddGlobalObject(m_sun.get());
    m_graphics->AddGlobalObject(m_sky.get());
    // Read after the framing above, which may have replaced the yaw; Update sways around this
    // value.
    m_baseYaw = m_camera->GetYaw();
    m_basePitch = m_camera->GetPitch();
    // The landscape stays the menu scene's property. m_globals merely refers to it, as it does to
    // the precipitation below.
    if (Terrain* terrain = m_scene->terrain.get()) m_globals.push_back(terrain);
    GameSettings* settings = GameSettings::GetCurrent();
    const auto* weather = Object::Cast<Weather>(m_scene->weather);
    // Without a settings object the weather is shown; it takes settings with the option off to
    // suppress it.
    if (weather && (!settings || settings->showWeather)) {
        // A still shower: the scene's intensity, neither fading in nor out.
        m_precipitation = std::make_unique<PrecipitationGeometry>();
        m_precipitation->Setup(weather);
        m_precipitation->SetIntensity(m_scene->precipitationIntensity);
        m_precipitation->SetFadeDirection(0.0f);
        m_globals.push_back(m_precipitation.get());
    }
    for (Graphics::Geometry* g : m_globals) {
        m_graphics->AddGlobalObject(g);
        m_animated.push_back(g);
    }

    for (int32 i = 0; i < m_scene->placedMeshes.GetCount(); ++i) {
        const MenuScene::PlacedMesh& p = m_scene->placedMeshes[i];
        auto mesh = std::make_unique<Graphics::MeshInstance>();
        // The index is used unchecked because MenuScene::Serialize refuses a scene whose
        // placements point outside the mesh list.
        mesh->SetMesh(m_scene->meshes[static_cast<size_t>(p.mesh)]);
        mesh->SetTransform(Math::Transform::FromYawPitchOffset(p.yaw, 0.0f, Math::Vector3(p.x, p.y, p.z)));
        mesh->SetTint(Math::Vector4(p.r, p.g, p.b, 1.0f));
        mesh->SetMaterialSet(p.materialSet);
        // Placed meshes get this one update at time zero and stay out of m_animated, so they stand
        // still from here on.
        mesh->Update(System::Time());
        m_objectIds.push_back(m_graphics->AddObject(mesh.get()));
        m_objects.push_back(std::move(mesh));
    }
    for (int32 i = 0; i < m_scene->particlePlacements.GetCount(); ++i) {
        const MenuScene::PlacedParticle& p = m_scene->particlePlacements[i];
        auto system = std::make_unique<Graphics::ParticleSystemInstance>();
        system->SetParticle(m_scene->particles[static_cast<size_t>(p.particle)]);
        system->SetTransform(Math::Transform::FromYawPitchOffset(p.yaw, 0.0f, Math::Vector3(p.x, p.y, p.z)));
        system->Update(System::Time());
        // Particle systems go into three lists: m_animated for the frame updates, m_objectIds for
        // removal, and m_objects, which owns them. The raw pointers are taken before the move
        // below empties the local one.
        m_animated.push_back(system.get());
        m_objectIds.push_back(m_graphics->AddObject(system.get()));
        m_objects.push_back(std::move(system));
    }
}

UI::DialogInstance* MenuLoop::CreateDialog() {
    return new MainMenuDialog(GetUserInterface(), GetDialog(), this, nullptr);
}

void MenuLoop::OnVideoError() {
    // The device may fail while no scene is loaded, or with a scene that has no landscape; then
    // there is nothing to give up.
    if (Terrain* terrain = m_scene ? m_scene->terrain.get() : nullptr) terrain->ReleaseVideoBuffers();
}

void MenuLoop::OnVideoRestart() {
    if (Terrain* terrain = m_scene ? m_scene->terrain.get() : nullptr) terrain->RestoreVideoBuffers();
}

bool MenuLoop::Startup() {
    if (!Engine::DialogLoopT::Startup()) return false;
    NoteLoopStarted("menu");
    UI::UserInterface* ui = GetUserInterface();
    if (ui) {
        ui->SetDumpState("loop", "menu");
        ui->SetAudioScene(m_audio.get());
        if (GlobalData* global = GlobalData::Get()) {
            global->ApplyToUserInterface(*ui);
            global->SetCursor(*ui, CursorArrow);
        }
        ui->EnableCursor(true);
        // The order matters: the fade is switched on first and then off, so the request left
        // standing is the one that uncovers the menu.
        ui->SetFullscreenFade(true, System::Color(SessionLimits::FadeColour), true);
        ui->SetFullscreenFade(false, System::Color(SessionLimits::FadeColour), false);
    }
    m_audio->PlayEffect(m_music, MusicSoundType, System::Time());
    m_saveLoad = std::make_unique<Save::SaveLoad>();
    return true;
}

bool MenuLoop::Update(System::Time dt) {
    UI::UserInterface* ui = GetUserInterface();
    if (ui)
        if (GlobalData* global = GlobalData::Get()) global->SetCursor(*ui, CursorArrow);
    if (m_saveLoad) m_saveLoad->Update(dt);
    const bool paused = System::Application::IsPaused();
    // Pause is called just when the application's state and the audio scene's differ, not once per
    // frame.
    if (paused != m_audio->IsPaused()) m_audio->Pause(MusicSoundType, paused);
    if (!paused) m_audio->Update(dt);

    if (m_scene) {
        // The angle grows with elapsed time, so the sway keeps its pace at any frame rate. The
        // cosine of 0 is 1, so the first frames look from the base yaw plus the full amplitude and
        // swing back from there.
        m_swayAngle += SessionLimits::MenuSwaySpeed * dt.AsSeconds();
        m_camera->SetYaw(m_baseYaw + SessionLimits::MenuSwayAmplitude * Math::Scalar::Cos(m_swayAngle));
        m_camera->UpdateTransform();
        for (Graphics::Geometry* g : m_animated) g->Update(dt);
        ++Graphics::ParticleInstance::_frameIndex;
        m_graphics->Clean();
    }
    // The switch waits until the fade progress reads exactly 0, and needs an interface to read it
    // from. The member is cleared before the hand-over so that the destructor does not delete a
    // loop the main loop now has; with no main loop to take it, it is deleted here.
    if (m_pendingLoop && ui && ui->GetFullscreenFadeProgress() == 0.0f) {
        Engine::UpdateLoop* next = m_pendingLoop;
        m_pendingLoop = nullptr;
        if (Engine::MainLoop* main = Engine::MainLoop::Get()) main->SetNextLoop(next);
        else delete next;
    }
    const bool result = Engine::DialogLoopT::Update(dt);
    NoteFrame(GetUserInterface());
    return result;
}

void MenuLoop::Draw(float fraction) {
    Video::Context& context = Video::Device::Get().GetContext();
    if (m_scene) {
        m_camera->SetFrustum(SessionLimits::FrustumFieldOfView, SessionLimits::FrustumNear, SessionLimits::FrustumFar);
        const Math::Vector3 sun = Math::Vector3::FromYawPitch(m_scene->sunYaw, -m_scene->sunPitch);
        m_sun->Set(sun, ColourVector(m_scene->sunColour), ColourVector(m_scene->ambientColour));
        context.SetUserPosition(m_scene->userPosition);
        Math::Vector4 fog = ColourVector(m_scene->fogColour);
        // ColourVector left a 1 here; the fog's strength comes from its own field, not from the
        // colour.
        fog.w = m_scene->fogAlpha;
        context.SetFog(m_scene->fogStart, m_scene->fogEnd, fog);
        m_renderer->Draw(context, fraction, *m_graphics, m_camera->GetCamera());
    }
    // Drawn after the backdrop so that the dialog lies on top, and drawn without a backdrop too.
    if (UI::UserInterface* ui = GetUserInterface()) ui->Draw(&context);
}

// Takes ownership of the loop and starts the fade that Update waits for. A different loop already
// pending is deleted; setting the same one twice leaves it alone.
void MenuLoop::SetPendingLoop(Engine::UpdateLoop* loop) {
    if (UI::UserInterface* ui = GetUserInterface())
        ui->SetFullscreenFade(true, System::Color(SessionLimits::FadeColour), false);
    if (m_pendingLoop && m_pendingLoop != loop) delete m_pendingLoop;
    m_pendingLoop = loop;
}

// Afterwards GetSaveLoad returns null and Update skips the service until Startup makes a new one.
void MenuLoop::ReleaseSaveLoad() { m_saveLoad.reset(); }

// Objects leave the graphics scene before they are destroyed, since it was given bare pointers to
// them. For the same reason the lists of raw pointers are emptied along with their owners. The
// audio scene is silenced but kept, because the constructor makes it and not Load.
void MenuLoop::Shutdown() {
    if (m_graphics) {
        m_graphics->RemoveGlobalObject(m_sun.get());
        m_graphics->RemoveGlobalObject(m_sky.get());
        for (Graphics::Geometry* g : m_globals) m_graphics->RemoveGlobalObject(g);
        for (uint32 id : m_objectIds) m_graphics->RemoveObject(id);
    }
    m_globals.clear();
    m_precipitation.reset();
    m_objectIds.clear();
    m_animated.clear();
    m_objects.clear();
    m_sun.reset();
    m_sky.reset();
    m_camera.reset();
    m_graphics.reset();
    m_renderer.reset();
    m_saveLoad.reset();
    Engine::DialogLoopT::Shutdown();
    m_audio->StopAll();
    if (UI::UserInterface* ui = GetUserInterface()) ui->EnableCursor(false);
}
