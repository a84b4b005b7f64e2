/*
 * Keeps an entity's status bits and the scene object that draws them as icons. The bits live in
 * the geometry, which is added to the graphics scene by address while icons are shown. SetStatus
 * passes real changes to ChangeStatus, which shows or hides the icons and switches the per-step
 * update on or off. Update then follows the global icon settings and moves the anchor with the
 * entity. Rebuild sets the geometry up afresh but carries the bits over.
 */
#include "game/entity/presentation/StatusIconComponent.h"

#include "game/entity/presentation/ModelComponent.h"
#include "game/entity/presentation/Presentation.h"
#include "graphics/Scene.h"
#include "io/Serializer.h"
#include "ui/SpriteSheet.h"

OBJECT_REGISTER(StatusIconComponent, "Component");
OBJECT_REGISTER(StatusIconDescription, "Description");

namespace {
}

Object::Type StatusIconDescription::GetComponentType() const { return StatusIconComponent::GetStaticType(); }

bool StatusIconDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    spriteSheet.Serialize(s, "spriteSheet");
    s.Serialize(iconSize, "iconSize");
    s.Serialize(screenSpace, "screenSpace");
    return !s.HasFailed();
}

StatusIconComponent::StatusIconComponent() {
    // The per-step update is left out here: ChangeStatus and Rebuild switch it on once a bit is
    // set, so entities without icons cost no update.
    SetHooks(EntityLimits::Hook::Untested | EntityLimits::Hook::RemoveFromWorld);
}

// The scene was given the address of the geometry member, so the object has to leave it before
// that member is destroyed.
StatusIconComponent::~StatusIconComponent() { Hide(); }

void StatusIconComponent::OnCreate() {
    const auto* d = GetDescriptionAs<StatusIconDescription>();
    const UI::SpriteSheet* sheet = d ? d->spriteSheet.Get() : nullptr;
    // Without a description or sheet the sprite count is 0, so no icon is drawn, though bits can
    // still be set and saved.
    geometry.Setup(d ? d->iconSize : 1.0f, sheet ? sheet->GetSpriteCount() : 0, d && d->screenSpace, sheet);
}

void StatusIconComponent::Show() {
    // The id test keeps the geometry from being added twice, as Update calls this at every step
    // while icons are enabled.
    if (sceneObject != Graphics::Scene::InvalidId || !Presentation::InWorld(*this)) return;
    EntityServices* services = Presentation::Services();
    if (Graphics::Scene* scene = services ? services->GetGraphicsScene() : nullptr)
        sceneObject = scene->AddObject(&geometry);
}

void StatusIconComponent::Hide() {
    if (sceneObject == Graphics::Scene::InvalidId) return;
    // Asks the geometry for its scene instead of the services, so removal does not depend on the
    // services still being there.
    if (Graphics::Scene* scene = geometry.GetScene()) scene->RemoveObject(sceneObject);
    sceneObject = Graphics::Scene::InvalidId;
}

void StatusIconComponent::ChangeStatus(uint32 bit, bool on) {
    ComponentEntity* owner = GetOwner();
    // A dead entity takes no new icons, but its bits can still be cleared.
    if (on && owner && owner->IsDead()) return;
    geometry.SetIcon(bit, on);
    if (geometry.statusBits != 0) {
        EntityServices* services = Presentation::Services();
        // With icons disabled the bit is still stored and the update hook still set, so Update can
        // show the icon once the setting is turned on.
        if (services && services->IsStatusIconEnabled()) Show();
        Update(System::Time());
        SetFlags(EntityLimits::HookUpdate, 0);
    } else {
        Hide();
        SetFlags(0, EntityLimits::HookUpdate);
    }
}

void StatusIconComponent::ClearAllStatus() {
    // Going through SetStatus lets the last cleared bit hide the icons and drop the update hook.
    for (uint32 bit = 0; bit < 32; ++bit)
        if (geometry.statusBits & (1u << bit)) SetStatus(bit, false);
}

void StatusIconComponent::OnRemoveFromWorld() {
    if (sceneObject != Graphics::Scene::InvalidId) ClearAllStatus();
}

void StatusIconComponent::Update(const System::Time&) {
    EntityServices* services = Presentation::Services();
    if (!services) return;
    if (services->IsStatusIconEnabled()) Show();
    else Hide();
    // Where the icon hangs only matters to a frame that draws the world; the first step of one
    // places it again.
    if (sceneObject == Graphics::Scene::InvalidId || !services->IsWorldDrawn()) return;

    const float opacity = static_cast<float>(services->GetStatusIconOpacity()) / 100.0f;
    if (opacity != geometry.GetOpacity()) {
        geometry.SetOpacity(opacity);
        // The previous opacity is set too, so that interpolation between steps does not blend from
        // the old value.
        geometry.SetPreviousOpacity(opacity);
        geometry.MarkChanged();
    }

    ComponentEntity* owner = GetOwner();
    Math::Vector3 anchor;
    const ModelComponent* model = owner->GetComponent<ModelComponent>();
    Footprint f;
    if (model && !services->IsMultiObject(*owner)) {
        // The anchor is the model's position raised by its box height: at z 2 with a box from -1
        // to 3, the icons start at z 6. An empty box adds nothing.
        anchor = model->transform.GetTranslation() +
                 Math::Vector3(0, 0, model->meshInstance.GetBoundingBox().IsEmpty()
                                         ? 0.0f
                                         : model->meshInstance.GetBoundingBox().max.z -
                                               model->meshInstance.GetBoundingBox().min.z);
    } else if (services->GetFootprint(*owner, f)) {
        // For a footprint at row 2, column 3, 3 wide and 2 high on a map of size 10, the centre
        // cell is (2 + 1) * 10 + 3 + 1 = 34, whose centre is (-0.5, -1.5).
        const int32 size = services->GetMapSize();
        const auto* d = GetDescriptionAs<StatusIconDescription>();
        anchor = services->GetSurfacePoint(Presentation::CellCentre(Presentation::CentreCellIndex(f, size), size)) +
                 Math::Vector3(0, 0, d ? d->height : 1.0f);
    }
    geometry.SetTransform(Math::Transform::FromTranslation(anchor));
}

void StatusIconComponent::Rebuild() {
    // OnCreate runs Setup, which clears the bits, so they are saved around it.
    const uint32 bits = geometry.statusBits;
    OnCreate();
    geometry.statusBits = bits;
    if (sceneObject == Graphics::Scene::InvalidId && bits != 0) {
        if (Presentation::InWorld(*this)) {
            EntityServices* services = Presentation::Services();
            // Added without asking whether icons are enabled; the Update below hides the object
            // again if they are not.
            if (Graphics::Scene* scene = services ? services->GetGraphicsScene() : nullptr)
                sceneObject = scene->AddObject(&geometry);
        }
        SetFlags(EntityLimits::HookUpdate, 0);
        Update(System::Time());
    }
}

constexpr int32 StatusIconComponentVersion = 0;

void StatusIconComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, StatusIconComponentVersion);
    // The bits alone describe the state: Rebuild recreates the scene object and the update hook
    // from them.
    s.Serialize(geometry.statusBits);
}
