#pragma once
// One behaviour of an entity. The low 16 bits of the flags word choose which entity hooks reach
// the component (EntityLimits::Hook*); bits 16 to 31 belong to the component class.
#include "game/entity/Description.h"
#include "game/entity/EntityLimits.h"
#include "object/ExternalPtr.h"
#include "object/Internal.h"
#include "system/String.h"
#include "system/Time.h"
#include "system/Types.h"

class ComponentEntity;

// Version of the component part of a saved component.
inline constexpr int32 ComponentVersion = 1;

class Component : public Object::Internal {
    OBJECT_TYPE(Component)

    Component() = default;
    ~Component() override = default;

    // The component part of every saved component: flags and description. The owner is not
    // saved: the entity that lists the component claims it when it is read.
    void Persist(IO::Stream& stream) override;

    virtual void OnCreate() {}
    virtual void OnDestroy() {}
    virtual void OnAddToWorld() {}
    virtual void OnRemoveFromWorld() {}
    virtual void Update(const System::Time& /*step*/) {}
    virtual void SlowUpdate(const System::Time& /*elapsed*/) {}
    virtual void FrameHook() {}
    // After a saved game has been read, before any Rebuild: a reference to a part of the owner is
    // taken from the owner again, whatever the save named (another entity's part would be freed
    // with it behind this one's back), and one that may lie on another entity is checked. Answers
    // why the save cannot be trusted, empty when it can: the load is refused with it.
    virtual System::String LinkParts() { return {}; }
    // Whether the entity is one of the other entities this component holds as its parts.
    virtual bool HasPart(const ComponentEntity* /*entity*/) const { return false; }
    // After a saved game has been read, whatever the flags.
    virtual void Rebuild() {}
    // The entity's template no longer lists this saved component: it leaves dispatch for good,
    // and lets go of what it holds in the scenes (sounds, meshes).
    virtual void Retire() {}
    // Leaving rest (ComponentEntity::SetResting): the component takes its steps again from now.
    virtual void OnWake() {}
    // An entity-wide event (EntityLimits::EntityEvent), whatever the flags.
    virtual void OnEvent(int32 /*code*/) {}
    // What GetToggleState answers: the switch is offered, and it is on (so 3 is on, 1 off).
    static constexpr int32 ToggleAvailable = 0x1;
    static constexpr int32 ToggleOn = 0x2;
    virtual int32 GetToggleState(int32 /*kind*/) { return 0; }
    // The player's switch; returns the toggle state it leaves (as GetToggleState).
    virtual int32 Toggle(int32 /*kind*/) { return 0; }
    virtual void OnWorkEvent(int32 /*message*/, ComponentEntity* /*sender*/, int32 /*a*/, int32 /*b*/) {}

    // flags = (flags | set) & ~clear; the owner recomputes its hook word when the low 16 bits change.
    void SetFlags(uint32 set, uint32 clear);
    void SetHooks(EntityLimits::HookSet set, EntityLimits::HookSet clear = {}) {
        SetFlags(set.GetBits(), clear.GetBits());
    }
    uint32 GetFlags() const { return m_flags; }
    // A dispatch reads the flags, then the class's table at the start: with the heap's 16-byte
    // blocks the two often lie on different lines.
    [[gnu::always_inline]] void Prefetch() const {
        __builtin_prefetch(this);
        __builtin_prefetch(&m_flags);
    }
    // The flags a save writes: a component that keeps a hook's work pending in its own way (to
    // run it later in one go) saves the hook as on, as the game without the shortcut would.
    virtual uint32 GetSavedFlags() const { return m_flags; }

    ComponentEntity* GetOwner() const { return m_owner; }
    void SetOwner(ComponentEntity* owner) {
        m_owner = owner;
        m_class = Type();
    }
    // The class, kept when the component joins an entity: entities look their components up by
    // it many times a step, and a plain read beats a virtual call.
    Object::Type GetClassType() const { return m_class.IsNone() ? Type() : m_class; }
    Description* GetDescription() const { return m_description.Get(); }
    void SetDescription(Description* description) { m_description = description; }
    // The description as T, or null when it is of another class.
    template <class T>
    T* GetDescriptionAs() const {
        return Object::Cast<T>(static_cast<Object::Base*>(m_description.Get()));
    }

private:
    ComponentEntity* m_owner = nullptr;
    Object::Type m_class;
    Object::ExternalPtr<Description> m_description;
    uint32 m_flags = EntityLimits::HookCreate;
};
