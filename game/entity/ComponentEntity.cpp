#include "game/entity/ComponentEntity.h"

#include <bit>

#include "game/entity/EntityHandle.h"
#include "game/entity/EntityManager.h"
#include "game/entity/EntityServices.h"
#include "io/Serializer.h"
#include "object/PersistScope.h"

OBJECT_REGISTER(ComponentEntity, "Object::Internal");

// Runtime objects carry a creation serial (Object::Internal): containers keyed by entities iterate
// in creation order, not by address.
ComponentEntity::ComponentEntity() = default;

namespace {
// A new component of class t; null (and nothing left allocated) when t is not a component class.
Component* CreateComponent(Object::Type t) {
    Object::Base* object = Object::Factory::CreateObject(t);
    Component* c = Object::Cast<Component>(object);
    if (!c) delete object;
    return c;
}

// A component's destructor may still look up its siblings: it must find the deleted ones gone.
void DeleteComponents(Collection::Array<Component*>& list) {
    for (int32 i = 0; i < list.GetCount(); ++i) {
        Component* c = list[i];
        list[i] = nullptr;
        delete c;
    }
    list.Free();
}
}  // namespace

ComponentEntity::ComponentEntity(ComponentDescription* templ) : ComponentEntity() {
    m_template = templ;
    if (!templ) return;
    const int32 n = templ->GetDescriptionCount();
    int32 count = 0;
    for (int32 i = 0; i < n; ++i)
        if (templ->GetComponentType(i) != 0) ++count;
    m_components.SetCount(count);
    int32 k = 0;
    for (int32 i = 0; i < n && k < count; ++i) {
        const Object::Type t = templ->GetComponentType(i);
        if (t == 0) continue;
        Component* c = CreateComponent(t);
        if (!c) continue;   // not a component class: the template is broken, skip the entry
        c->SetOwner(this);
        c->SetDescription(templ->GetDescription(i));
        m_components[k++] = c;
    }
    m_components.SetCount(k);
    RefreshClasses();
    RecomputeFlags();
    DispatchOnCreate();
}

ComponentEntity::~ComponentEntity() {
    // First: a component's clean-up that reaches a holder finds the entity gone.
    if (m_link) {
        m_link->entity = nullptr;
        if (--m_link->holders == 0) delete m_link;
        m_link = nullptr;
    }
    DispatchOnDestroy();
    if (EntityServices* services = EntityServices::GetCurrent()) services->AbortActionsOn(*this);
    DeleteComponents(m_components);
    DeleteComponents(m_retired);
}

EntityLink* ComponentEntity::AcquireLink() {
    if (!m_link) m_link = new EntityLink{this, 1};
    return m_link;
}

Component* ComponentEntity::FindComponentByScan(Object::Type type) const {
    for (Component* c : m_components)
        if (c && c->GetClassType() == type) return c;
    return nullptr;
}

void ComponentEntity::RefreshClasses() {
    const int32 n = m_components.GetCount();
    if (n > InlineClasses) {
        m_classCount = -1;
        return;
    }
    for (int32 i = 0; i < n; ++i) m_classIds[i] = m_components[i] ? m_components[i]->GetClassType().GetId() : 0;
    m_classCount = n;
}

void ComponentEntity::DispatchOnCreate() {
    if (!(m_flags & EntityLimits::HookCreate)) return;
    for (int32 i = 0; i < m_components.GetCount(); ++i) {
        Component* c = m_components[i];
        if (c && (c->GetFlags() & EntityLimits::HookCreate)) c->OnCreate();
    }
}

void ComponentEntity::DispatchOnDestroy() {
    if (!(m_flags & EntityLimits::HookDestroy)) return;
    for (int32 i = 0; i < m_components.GetCount(); ++i) {
        Component* c = m_components[i];
        if (c && (c->GetFlags() & EntityLimits::HookDestroy)) c->OnDestroy();
    }
}

void ComponentEntity::DispatchOnAddToWorld() {
    if (!(m_flags & EntityLimits::HookAddToWorld)) return;
    for (int32 i = 0; i < m_components.GetCount(); ++i) {
        Component* c = m_components[i];
        if (c && (c->GetFlags() & EntityLimits::HookAddToWorld)) c->OnAddToWorld();
    }
}

void ComponentEntity::Kill() {
    m_flags |= EntityLimits::EntityLeaving;
    if (m_flags & EntityLimits::HookRemoveFromWorld) {
        for (int32 i = 0; i < m_components.GetCount(); ++i) {
            Component* c = m_components[i];
            if (c && (c->GetFlags() & EntityLimits::HookRemoveFromWorld)) c->OnRemoveFromWorld();
        }
    }
    m_flags |= EntityLimits::EntityDead;
}

template <class Call>
[[gnu::always_inline]] inline void ComponentEntity::DispatchHook(const uint64& selected, uint32 hook, Call&& call) {
    if (m_components.GetCount() <= 64) {
        // Only the components that ask for the hook are touched; the word is read again after
        // each call, since a call may switch a later component's hook on or off.
        for (int32 i = 0;; ++i) {
            const uint64 rest = i < 64 ? selected >> i : 0;
            if (rest == 0) break;
            i += std::countr_zero(rest);
            Component* c = m_components[i];
            if (!c || !(c->GetFlags() & hook)) continue;
            call(c);
            if (m_flags & EntityLimits::EntityDead) return;
        }
        return;
    }
    for (int32 i = 0; i < m_components.GetCount(); ++i) {
        Component* c = m_components[i];
        if (!c || !(c->GetFlags() & hook)) continue;
        call(c);
        if (m_flags & EntityLimits::EntityDead) return;
    }
}

void ComponentEntity::DispatchUpdateAll(const System::Time& step) {
    for (int32 i = 0; i < m_components.GetCount(); ++i)
        if (!StepAt(i, step)) break;
    m_stepping = -1;
}

int32 ComponentEntity::IndexOf(const Component* component) const {
    for (int32 i = 0; i < m_components.GetCount(); ++i)
        if (m_components[i] == component) return i;
    return -1;
}

void ComponentEntity::SetResting(const Component* component) {
    const int32 i = IndexOf(component);
    if (_neverRest || i < 0 || i >= 64 || m_components.GetCount() > 64) return;
    const uint64 bit = uint64(1) << i;
    if (m_resting & bit) return;
    m_resting |= bit;
    // Only this component's step goes: the other components' flags need not be read again.
    m_stepComponents &= ~bit;
    if (m_stepComponents == 0 && (m_flags & EntityLimits::HookUpdate)) {
        m_flags &= ~EntityLimits::HookUpdate;
        if (m_manager) m_manager->QueueStepChange(this);
    }
}

void ComponentEntity::WakeResting() {
    const uint64 resting = m_resting;
    m_resting = 0;
    for (int32 i = 0; i < 64 && i < m_components.GetCount(); ++i)
        if (resting & (uint64(1) << i))
            if (Component* c = m_components[i]) c->OnWake();
    // Only the woken components' steps come back (unless OnWake put one to rest again; a flag
    // change in OnWake has been counted already): the others' flags need not be read again.
    for (uint64 rest = resting & ~m_resting; rest != 0; rest &= rest - 1) {
        const int32 i = std::countr_zero(rest);
        const Component* c = i < m_components.GetCount() ? m_components[i] : nullptr;
        if (c && (c->GetFlags() & EntityLimits::HookUpdate)) m_stepComponents |= uint64(1) << i;
    }
    if (m_stepComponents != 0 && !(m_flags & EntityLimits::HookUpdate)) {
        m_flags |= EntityLimits::HookUpdate;
        if (m_manager) m_manager->QueueStepChange(this);
    }
    if (m_manager) m_manager->WakeInPass(this);
}

bool ComponentEntity::HasSteppedThisPass(const Component* component) const {
    if (!m_manager) return true;
    const int32 order = m_manager->ComparePassTo(this);
    if (order != 0) return order > 0;
    // This entity is being stepped: the components before the running one have had their step.
    const int32 i = IndexOf(component);
    return m_stepping < 0 || (i >= 0 && i < m_stepping);
}

void ComponentEntity::DispatchSlowUpdate(const System::Time& elapsed) {
    if ((m_flags & (EntityLimits::HookSlowUpdate | EntityLimits::EntityDead)) != EntityLimits::HookSlowUpdate)
        return;
    DispatchHook(m_slowComponents, EntityLimits::HookSlowUpdate, [&](Component* c) { c->SlowUpdate(elapsed); });
}

void ComponentEntity::DispatchFrameHook() {
    if ((m_flags & (EntityLimits::HookFrame | EntityLimits::EntityDead)) != EntityLimits::HookFrame) return;
    DispatchHook(m_frameComponents, EntityLimits::HookFrame, [](Component* c) { c->FrameHook(); });
}

void ComponentEntity::BroadcastEvent(int32 code) {
    for (int32 i = 0; i < m_components.GetCount(); ++i)
        if (Component* c = m_components[i]) c->OnEvent(code);
}

void ComponentEntity::RebuildComponents() {
    for (int32 i = 0; i < m_retired.GetCount(); ++i)
        if (Component* c = m_retired[i]) c->Retire();
    for (int32 i = 0; i < m_components.GetCount(); ++i)
        if (Component* c = m_components[i]) c->Rebuild();
}

void ComponentEntity::RecomputeFlags() {
    const uint32 old = m_flags;
    uint32 flags = 0;
    uint64 stepComponents = 0, slowComponents = 0, frameComponents = 0;
    for (int32 i = 0; i < m_components.GetCount(); ++i) {
        const Component* c = m_components[i];
        if (!c) continue;
        uint32 hooks = c->GetFlags() & EntityLimits::HookMask;
        if (i < 64 && (m_resting & (uint64(1) << i))) hooks &= ~EntityLimits::HookUpdate;
        flags |= hooks;
        if (i >= 64) continue;
        const uint64 bit = uint64(1) << i;
        if (hooks & EntityLimits::HookUpdate) stepComponents |= bit;
        if (hooks & EntityLimits::HookSlowUpdate) slowComponents |= bit;
        if (hooks & EntityLimits::HookFrame) frameComponents |= bit;
    }
    m_stepComponents = stepComponents;
    m_slowComponents = slowComponents;
    m_frameComponents = frameComponents;
    // A removed entity stays dead until the manager deletes it, whatever its components do.
    m_flags = flags | (old & (EntityLimits::EntityDead | EntityLimits::EntityLeaving));
    if (m_manager) {
        if ((old ^ m_flags) & EntityLimits::HookUpdate) m_manager->QueueStepChange(this);
        if ((old ^ m_flags) & EntityLimits::HookFrame) m_manager->QueueFrameChange(this);
    }
}

void ComponentEntity::Persist(IO::Stream& stream) {
    Object::Internal::Persist(stream);
    IO::Serializer s(stream, ComponentEntityVersion);
    m_template.Serialize(s, "template");
    int32 count = m_components.GetCount();
    if (!s.SerializeCount(count, "components")) count = 0;
    if (count > EntityLimits::MaxComponentsPerEntity) {
        s.Fail(System::String::Format("entity with %i components, more than %i", count,
                                      EntityLimits::MaxComponentsPerEntity));
        count = 0;
    }
    if (s.IsWriting()) {
        for (Component*& c : m_components) Object::InternalBasePtr::SerializeAs(s, c);
        return;
    }
    if (s.IsDependencyPass()) return;
    // An entity whose template does not load cannot be what was saved: the load is refused.
    if (!m_template.Get())
        if (Object::PersistScope* scope = Object::PersistScope::Find(stream); scope && !scope->GetLastMissingPath().IsEmpty())
            scope->NoteMissing(scope->GetLastMissingPath());
    // A component belongs to the first entity that lists it, whatever the save says: a second
    // listing (here or in another entity) is dropped, never taken, so nothing is deleted twice.
    // Components claimed here are owned here from now on, even when the load fails later.
    DeleteComponents(m_components);
    m_classCount = -1;
    for (int32 i = 0; i < count && !s.HasFailed(); ++i) {
        Component* c = nullptr;
        Object::InternalBasePtr::SerializeAs(s, c);
        if (!c || c->GetOwner()) continue;
        c->SetOwner(this);
        m_components.Append(c);
    }
    Reconcile();
    RefreshClasses();
    m_flags = 0;
    RecomputeFlags();
}

void ComponentEntity::Reconcile() {
    // Match the saved components to the template's descriptions by class, in template order:
    // a description whose component was saved takes it, one whose component is missing gets a new
    // one (OnCreate run), and saved components the template no longer asks for are retired, so
    // no entity ends up with two components of one class.
    ComponentDescription* templ = m_template.Get();
    if (!templ) return;   // nothing to match against (the template no longer loads): keep what was saved
    Collection::Array<Component*> saved;
    saved.Assign(m_components);
    Collection::Array<Component*> result;
    Collection::Array<Component*> created;
    const int32 n = templ->GetDescriptionCount();
    for (int32 i = 0; i < n; ++i) {
        const Object::Type t = templ->GetComponentType(i);
        if (t == 0) continue;
        Component* found = nullptr;
        for (int32 k = 0; k < saved.GetCount(); ++k) {
            if (saved[k] && saved[k]->Type() == t) {
                found = saved[k];
                saved[k] = nullptr;
                break;
            }
        }
        if (!found) {
            found = CreateComponent(t);
            if (!found) continue;
            found->SetOwner(this);
            found->SetDescription(templ->GetDescription(i));
            created.Append(found);
        } else if (!found->GetDescription()) {
            found->SetDescription(templ->GetDescription(i));
        }
        result.Append(found);
    }
    for (Component* c : saved)
        if (c) m_retired.Append(c);
    m_components.Assign(result);
    RefreshClasses();
    // New components meet all their siblings in OnCreate, whatever their flags.
    for (Component* c : created) c->OnCreate();
}
