#pragma once
// One game object: the ordered components made from its template, plus the bookkeeping that lets
// the EntityManager update it cheaply (the OR of its components' hook bits, its place in the
// manager's lists and the time of its last slow update).
#include <bit>

#include "collection/Array.h"
#include "game/entity/Component.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/EntityLimits.h"
#include "object/ExternalPtr.h"
#include "object/Internal.h"
#include "system/Time.h"

class EntityManager;
class EntityHandle;
struct EntityLink;

inline constexpr int32 ComponentEntityVersion = 1;

// Aligned to a cache line: the fields every step reads share the entity's first line.
class alignas(64) ComponentEntity : public Object::Internal {
    OBJECT_TYPE(ComponentEntity)

    // The restore constructor: no template, no components.
    ComponentEntity();
    // Builds one component per description of the template that makes one, in template order,
    // then runs their OnCreate.
    explicit ComponentEntity(ComponentDescription* templ);
    ~ComponentEntity() override;
    ComponentEntity(const ComponentEntity&) = delete;
    ComponentEntity& operator=(const ComponentEntity&) = delete;

    void Persist(IO::Stream& stream) override;

    // The first component whose class is exactly T; null when there is none.
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(GetComponentExact(T::GetStaticType()));
    }
    // The game asks this many times a step: the classes it reads sit in the entity itself.
    Component* GetComponentExact(Object::Type type) const {
        const int32 n = m_components.GetCount();
        if (m_classCount != n) return FindComponentByScan(type);
        for (int32 i = 0; i < n; ++i)
            if (m_classIds[i] == type.GetId())
                if (Component* c = m_components[i]) return c;
        return nullptr;
    }
    int32 GetComponentCount() const { return m_components.GetCount(); }
    // The manager's walks ask for the list ahead of stepping the entity: the lines that hold the
    // pointers the step (or the slow update) reads, which in a long list lie past the first.
    // The prefetch helpers are forced in line: out of line, the compiler takes a function that
    // only prefetches for one without effect and drops the calls.
    [[gnu::always_inline]] void PrefetchStepList() const { PrefetchList(); }
    [[gnu::always_inline]] void PrefetchSlowList() const {
        if (m_flags & EntityLimits::HookSlowUpdate) PrefetchList();
    }
    // The lines of the first components the next step (or slow update) calls, where the call
    // reads their flags and class. Asked once the list itself has come in; a walker steps one or
    // two components and slow-updates a few more.
    [[gnu::always_inline]] void PrefetchStepComponents() const { PrefetchSelected(m_stepComponents, 2); }
    [[gnu::always_inline]] void PrefetchSlowComponents() const {
        if (m_flags & EntityLimits::HookSlowUpdate) PrefetchSelected(m_slowComponents, 4);
    }
    Component* GetComponentAt(int32 index) const { return m_components[index]; }

    // Hook dispatch, in component order, to the components whose flags select the hook.
    void DispatchOnCreate();
    void DispatchOnDestroy();
    void DispatchOnAddToWorld();
    // OnRemoveFromWorld, then the dead mark in every case.
    void Kill();
    // These stop early once a component has removed the entity. The step's is in line: the
    // manager's walk calls it for every stepping entity.
    void DispatchUpdate(const System::Time& step) {
        if ((m_flags & (EntityLimits::HookUpdate | EntityLimits::EntityDead)) != EntityLimits::HookUpdate) return;
        if (m_components.GetCount() > 64) {
            DispatchUpdateAll(step);
            return;
        }
        for (int32 i = 0;; ++i) {
            // Read again after each call: an update may start or stop a later component's.
            const uint64 rest = i < 64 ? m_stepComponents >> i : 0;
            if (rest == 0) break;
            i += std::countr_zero(rest);
            if (!StepAt(i, step)) break;
        }
        m_stepping = -1;
    }
    void DispatchSlowUpdate(const System::Time& elapsed);
    void DispatchFrameHook();
    // OnEvent on every component, whatever the flags.
    void BroadcastEvent(int32 code);
    // After a saved game was read: Retire on every retired component, then Rebuild on every
    // component, whatever the flags.
    void RebuildComponents();
    int32 GetRetiredCount() const { return m_retired.GetCount(); }

    bool IsDead() const { return (m_flags & EntityLimits::EntityDead) != 0; }
    // Added to a manager and neither removed nor being removed: presentation shows only such entities.
    bool IsInWorld() const {
        return m_manager && !(m_flags & (EntityLimits::EntityDead | EntityLimits::EntityLeaving));
    }
    uint32 GetFlags() const { return m_flags; }
    // A component whose steps would change nothing rests: it keeps Hook::Update in its flags (and
    // in a save) but is not stepped until Wake. Components past the 64th never rest.
    void SetResting(const Component* component);
    // Tests compare a game whose components never rest (nor skip the steps a rest would) with one
    // whose do.
    static inline bool _neverRest = false;
    // Asked by walkers at every slow update: most entities have nothing resting.
    bool IsResting(const Component* component) const { return m_resting != 0 && IsRestingAmong(component); }
    // Every resting component takes its steps again (OnWake first). Mid-pass, an entity the pass
    // has yet to reach is stepped in this very pass, as it would have been had it never rested.
    void Wake() {
        if (m_resting) WakeResting();
    }
    // True when this step's update of the component has run (or no pass is running): a component
    // waking mid-pass owes the step only when it has not.
    bool HasSteppedThisPass(const Component* component) const;
    // The hook word from the components again; the dead mark is kept.
    void RecomputeFlags();

    ComponentDescription* GetTemplate() const { return m_template.Get(); }
    EntityManager* GetManager() const { return m_manager; }
    int32 GetIndex() const { return m_index; }
    int32 GetGroup() const { return static_cast<int8>(m_groupWord >> 24); }
    int32 GetGroupSlot() const {
        const int32 slot = static_cast<int32>(m_groupWord & 0xFFFFFF);
        return slot == EntityLimits::NoGroupSlot ? -1 : slot;
    }
    System::Time GetLastUpdate() const { return m_lastUpdate; }

private:
    friend class EntityManager;
    friend class EntityHandle;
    // The link its handles share, made with the first handle.
    EntityLink* AcquireLink();
    void SetGroup(int32 group, int32 slot) {
        m_groupWord = (static_cast<uint32>(static_cast<uint8>(group)) << 24) | (static_cast<uint32>(slot) & 0xFFFFFF);
    }
    void Reconcile();
    void WakeResting();
    // Runs call on each component whose flags select hook, in component order, until the entity dies.
    template <class Call>
    void DispatchHook(const uint64& selected, uint32 hook, Call&& call);
    int32 IndexOf(const Component* component) const;
    // A list's lines: its first, and the one holding its last entry (a long list's components
    // past the eighth).
    [[gnu::always_inline]] void PrefetchList() const {
        const int32 n = m_components.GetCount();
        if (n == 0) return;
        Component* const* list = m_components.GetData();
        __builtin_prefetch(list);
        __builtin_prefetch(list + (n - 1));
    }
    [[gnu::always_inline]] void PrefetchSelected(uint64 selected, int32 most) const {
        Component* const* list = m_components.GetData();
        const int32 n = m_components.GetCount();
        for (int32 k = 0; selected != 0 && k < most; ++k, selected &= selected - 1) {
            const int32 i = std::countr_zero(selected);
            if (i >= n) break;
            if (const Component* c = list[i]) c->Prefetch();
        }
    }
    bool IsRestingAmong(const Component* component) const {
        // Only the resting ones are compared (a component sits in one place of the list).
        for (uint64 rest = m_resting; rest != 0; rest &= rest - 1) {
            const int32 i = std::countr_zero(rest);
            if (i < m_components.GetCount() && m_components[i] == component) return true;
        }
        return false;
    }
    // An entity of more than 64 components steps them all in turn.
    void DispatchUpdateAll(const System::Time& step);
    // Steps the component at i if it asks for the step; false once the entity is dead.
    [[gnu::always_inline]] bool StepAt(int32 i, const System::Time& step) {
        Component* c = m_components[i];
        if (c && (c->GetFlags() & EntityLimits::HookUpdate)) {
            m_stepping = i;
            c->Update(step);
        }
        return !(m_flags & EntityLimits::EntityDead);
    }
    Component* FindComponentByScan(Object::Type type) const;
    // Copies each component's class into m_classIds, after every change of the list.
    void RefreshClasses();

    // The step's and the slow update's walk read these for every entity: they come first, so
    // that with the base's order serial they fill the entity's first cache line.
    uint32 m_flags = 0;
    // The component DispatchUpdate is running, -1 outside it.
    int32 m_stepping = -1;
    // Bit i: component i asks for Hook::Update, so a step touches only those (kept with the flags;
    // an entity of more than 64 components walks them all).
    uint64 m_stepComponents = 0;
    // The same for the slow update and the frame hook (resting does not touch these).
    uint64 m_slowComponents = 0;
    Collection::Array<Component*> m_components;
    // The components' classes side by side: a lookup reads the entity instead of touching every
    // component. Used only while its count matches the list (-1: more than fit). Count and
    // classes fill the second line.
    static constexpr int32 InlineClasses = 15;
    int32 m_classCount = -1;
    uint32 m_classIds[InlineClasses] = {};
    System::Time m_lastUpdate;
    uint64 m_frameComponents = 0;
    // Bit i: component i rests (kept out of m_stepComponents and, with no other, out of the pass).
    uint64 m_resting = 0;
    EntityManager* m_manager = nullptr;
    int32 m_index = -1;
    uint32 m_groupWord = EntityLimits::NoGroupSlot;   // slot 0xFFFFFF, group 0
    Object::ExternalPtr<ComponentDescription> m_template;
    // Saved components that the template no longer lists: out of dispatch and lookup, but kept
    // alive until the entity goes, since other saved objects may still point at them.
    Collection::Array<Component*> m_retired;
    // Cleared when the entity is deleted, so its handles read null (see EntityHandle).
    EntityLink* m_link = nullptr;
};
