#pragma once
// Warning icons over an entity: 32 status bits that every subsystem sets and clears; the icons
// are shown while any bit is set.
#include "game/entity/Component.h"
#include "game/entity/presentation/StatusIconGeometry.h"
#include "graphics/Scene.h"
#include "object/ExternalPtr.h"

namespace UI { class SpriteSheet; }

class StatusIconDescription : public Description {
    OBJECT_RESOURCE_TYPE(StatusIconDescription)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    Object::ExternalPtr<UI::SpriteSheet> spriteSheet;
    float iconSize = 1.0f;
    float height = 1.0f;   // above a footprint's ground; not part of the file
    bool screenSpace = false;
};

class StatusIconComponent : public Component {
    OBJECT_TYPE(StatusIconComponent)

    StatusIconComponent();
    ~StatusIconComponent() override;

    void Persist(IO::Stream& stream) override;
    void OnCreate() override;
    void OnRemoveFromWorld() override;
    void Update(const System::Time& step) override;
    void Rebuild() override;

    // Bit (bit mod 32) on or off; setting is ignored on a dead entity. Most calls restate what
    // is shown (a citizen restates its icons at every slow update): with the icon and the update
    // hook as they would be left, nothing changes and the per-step update places the icon.
    void SetStatus(uint32 bit, bool on) {
        const bool updating = (GetFlags() & EntityLimits::HookUpdate) != 0;
        if (IsStatusSet(bit) == on && updating == (geometry.statusBits != 0)) return;
        ChangeStatus(bit, on);
    }
    void ClearAllStatus();
    bool IsStatusSet(uint32 bit) const { return (geometry.statusBits >> (bit % 32)) & 1; }
    uint32 GetStatusBits() const { return geometry.statusBits; }
    bool IsShown() const { return sceneObject != Graphics::Scene::InvalidId; }

    StatusIconGeometry geometry;
    uint32 sceneObject = Graphics::Scene::InvalidId;

private:
    void ChangeStatus(uint32 bit, bool on);
    void Show();
    void Hide();
};
