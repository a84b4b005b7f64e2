#pragma once
// One behaviour of an entity. The low 16 bits of the flags word choose which entity hooks reach
// the component (EntityLimits::Hook*); bits 16 to 31 belong to the component class.
#include "game/entity/Description.h"
#include "object/ExternalPtr.h"
#include "object/Internal.h"
#include "system/Time.h"
#include "system/Types.h"

class ComponentEntity;

class Component : public Object::Internal {
    OBJECT_TYPE(Component)

    Component() = default;
    ~Component() override = default;

    // The component part of every saved component: owner, flags and description.
    void Persist(IO::Stream& stream) override;

    virtual void OnCreate() {}
    virtual void OnDestroy() {}
    virtual void OnAddToWorld() {}
    virtual void OnRemoveFromWorld() {}
    virtual void Update(const System::Time& /*step*/) {}
    virtual void SlowUpdate(const System::Time& /*elapsed*/) {}
    virtual void FrameHook() {}
    // After a saved game has been read, whatever the flags.
    virtual void Rebuild() {}
    // An entity-wide event (EntityLimits::EntityEvent), whatever the flags.
    virtual void OnEvent(int32 /*code*/) {}
    // Bit 0x01: the switch is offered; bit 0x02: it is on.
    virtual int32 GetToggleState(int32 /*kind*/) { return 0; }
    // The player's switch; returns the toggle state it leaves (as GetToggleState).
    virtual int32 Toggle(int32 /*kind*/) { return 0; }
    virtual void OnWorkEvent(int32 /*message*/, ComponentEntity* /*sender*/, int32 /*a*/, int32 /*b*/) {}

    // flags = (flags | set) & ~clear; the owner recomputes its hook word when the low 16 bits change.
    void SetFlags(uint32 set, uint32 clear);
    uint32 GetFlags() const { return m_flags; }

    ComponentEntity* GetOwner() const { return m_owner; }
    void SetOwner(ComponentEntity* owner) { m_owner = owner; }
    Description* GetDescription() const { return m_description.Get(); }
    void SetDescription(Description* description) { m_description = description; }
    // The description as T, or null when it is of another class.
    template <class T>
    T* GetDescriptionAs() const {
        return Object::Cast<T>(static_cast<Object::Base*>(m_description.Get()));
    }

private:
    ComponentEntity* m_owner = nullptr;
    Object::ExternalPtr<Description> m_description;
    uint32 m_flags = 0x80;
};
