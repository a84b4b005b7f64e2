#include "game/entity/EntityManager.h"

#include "game/entity/ComponentEntity.h"
#include "io/Serializer.h"

EntityManager::EntityManager() {
    for (int32 g = 0; g < EntityLimits::GroupCount; ++g) m_budgets[g] = EntityLimits::GroupBudgets[g];
}

EntityManager::~EntityManager() {
    ClearAll();
    m_entities.Free();
    for (auto& group : m_groups) group.Free();
    m_stepSet.Clear();
    m_frameSet.Clear();
    m_pendingStep.Free();
    m_pendingFrame.Free();
    m_pendingRemoval.Free();
}

namespace {
int32 ValidGroup(int32 group) {
    return group >= 0 && group < EntityLimits::GroupCount ? group : EntityLimits::NoGroup;
}
}  // namespace

void EntityManager::Add(ComponentEntity* e, int32 group) {
    if (!e) return;
    if (m_clearing) {
        delete e;
        return;
    }
    e->m_manager = this;
    e->m_index = m_entities.GetCount();
    e->m_lastUpdate = m_clock;
    if (e->m_flags & EntityLimits::HookUpdate) m_pendingStep.Append(e);
    if (e->m_flags & EntityLimits::HookFrame) m_pendingFrame.Append(e);
    m_entities.Append(e);
    group = ValidGroup(group);
    if (group == EntityLimits::NoGroup) {
        e->SetGroup(group, EntityLimits::NoGroupSlot);
    } else {
        e->SetGroup(group, m_groups[group].GetCount());
        m_groups[group].Append(e);
    }
    e->DispatchOnAddToWorld();
}

void EntityManager::Remove(ComponentEntity* e) {
    if (!e || e->IsDead()) return;
    e->Kill();
    m_pendingRemoval.Append(e);
}

void EntityManager::FlushStep() {
    for (int32 i = 0; i < m_pendingStep.GetCount(); ++i) {
        ComponentEntity* e = m_pendingStep[i];
        if ((e->m_flags & (EntityLimits::HookUpdate | EntityLimits::EntityDead)) == EntityLimits::HookUpdate)
            m_stepSet.Insert(e);
        else
            m_stepSet.Erase(e);
    }
    m_pendingStep.SetCount(0);
}

void EntityManager::FlushFrame() {
    for (int32 i = 0; i < m_pendingFrame.GetCount(); ++i) {
        ComponentEntity* e = m_pendingFrame[i];
        if ((e->m_flags & (EntityLimits::HookFrame | EntityLimits::EntityDead)) == EntityLimits::HookFrame)
            m_frameSet.Insert(e);
        else
            m_frameSet.Erase(e);
    }
    m_pendingFrame.SetCount(0);
}

void EntityManager::Update(const System::Time& step) {
    m_clock += step;
    FlushStep();

    // Additions and flag changes during the pass only append to the pending lists, and removals
    // only mark, so the set does not change under the walk.
    for (ComponentEntity* e : m_stepSet)
        if (!e->IsDead()) e->DispatchUpdate(step);

    for (int32 g = 0; g < EntityLimits::GroupCount; ++g) {
        const int32 n = m_groups[g].GetCount();
        if (n == 0) continue;
        int32 i = m_cursors[g];
        if (i < 0 || i >= n) i = 0;
        const int32 start = i;
        int32 visited = 0;
        for (;;) {
            // Re-read each time: an addition during the pass may move the group's storage.
            ComponentEntity* e = m_groups[g][i];
            if (e && !e->IsDead()) {
                const System::Time elapsed = m_clock - e->m_lastUpdate;
                if (elapsed > System::Time::Zero()) {
                    e->DispatchSlowUpdate(elapsed);
                    e->m_lastUpdate = m_clock;
                }
            }
            ++i;
            ++visited;
            if (i >= n) i = 0;
            if (i == start || visited >= m_budgets[g]) break;
        }
        m_cursors[g] = i;
    }

    DestroyPendingRemovals();
}

void EntityManager::DestroyPendingRemovals() {
    // Deleting an entity may remove others (from destructors or hooks): those are deleted too,
    // so no dead entity outlives the step or reaches a save.
    while (m_pendingRemoval.GetCount() > 0) {
        FlushStep();
        FlushFrame();
        Collection::Array<ComponentEntity*> batch;
        batch.Assign(m_pendingRemoval);
        m_pendingRemoval.SetCount(0);
        for (ComponentEntity* e : batch) DestroyEntity(e);
    }
}

void EntityManager::FrameHook() {
    FlushFrame();
    for (ComponentEntity* e : m_frameSet)
        if (!e->IsDead() && (e->m_flags & EntityLimits::HookFrame)) e->DispatchFrameHook();
}

void EntityManager::DestroyEntity(ComponentEntity* e) {
    const int32 group = e->GetGroup();
    if (group >= 0 && group < EntityLimits::GroupCount) {
        auto& list = m_groups[group];
        const int32 slot = e->GetGroupSlot();
        if (slot >= 0 && slot < list.GetCount() && list[slot] == e) {
            const int32 last = list.GetCount() - 1;
            if (slot != last) {
                list[slot] = list[last];
                list[slot]->SetGroup(group, slot);
            }
            list.SetCount(last);
        }
    }
    const int32 index = e->m_index;
    if (index >= 0 && index < m_entities.GetCount() && m_entities[index] == e) {
        const int32 last = m_entities.GetCount() - 1;
        if (index != last) {
            m_entities[index] = m_entities[last];
            m_entities[index]->m_index = index;
        }
        m_entities.SetCount(last);
    }
    m_stepSet.Erase(e);
    m_frameSet.Erase(e);
    // Pending flag lists may still name it when its deletion was caused by another deletion.
    for (int32 i = m_pendingStep.GetCount() - 1; i >= 0; --i)
        if (m_pendingStep[i] == e) m_pendingStep.RemoveSwap(i);
    for (int32 i = m_pendingFrame.GetCount() - 1; i >= 0; --i)
        if (m_pendingFrame[i] == e) m_pendingFrame.RemoveSwap(i);
    e->m_manager = nullptr;
    e->m_index = -1;
    delete e;
}

void EntityManager::ClearAll() {
    m_clearing = true;
    for (int32 i = 0; i < m_entities.GetCount(); ++i) {
        ComponentEntity* e = m_entities[i];
        if (e && !e->IsDead()) e->Kill();
    }
    // Their pending flag entries name entities about to go.
    m_pendingStep.SetCount(0);
    m_pendingFrame.SetCount(0);
    for (int32 i = 0; i < m_pendingRemoval.GetCount(); ++i) {
        ComponentEntity* e = m_pendingRemoval[i];
        if (e->m_manager == this && e->m_index >= 0) DestroyEntity(e);
    }
    m_pendingRemoval.Free();
    while (m_entities.GetCount() > 0) {
        ComponentEntity* e = m_entities[0];
        if (!e) {
            m_entities.RemoveSwap(0);
            continue;
        }
        DestroyEntity(e);
    }
    // Removals made by the deletions named entities that are gone now.
    m_pendingRemoval.Free();
    m_pendingStep.SetCount(0);
    m_pendingFrame.SetCount(0);
    for (auto& group : m_groups) group.SetCount(0);
    m_clearing = false;
}

namespace {
ComponentEntity* AsEntity(Object::Internal* object) {
    return Object::Cast<ComponentEntity>(static_cast<Object::Base*>(object));
}
}  // namespace

void EntityManager::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    const bool reading = s.IsReading() && !s.IsDependencyPass();
    FlushStep();
    FlushFrame();
    if (s.IsWriting()) DestroyPendingRemovals();

    m_clock.Serialize(s);

    int32 count = m_entities.GetCount();
    if (!s.SerializeCount(count) || count > EntityLimits::MaxEntities) {
        if (count > EntityLimits::MaxEntities) s.Fail("too many entities in the saved game");
        count = 0;
    }
    if (reading) m_entities.SetCountWith(count, nullptr);
    for (int32 i = 0; i < count && i < m_entities.GetCount(); ++i) {
        Object::Internal* object = m_entities[i];
        Object::InternalBasePtr::Serialize(s, object);
        if (reading) m_entities[i] = AsEntity(object);
    }

    SerializeGroups(s);

    for (int32& b : m_budgets) s.Serialize(b);
    for (int32& c : m_cursors) s.Serialize(c);

    for (int32 i = 0; i < count && i < m_entities.GetCount(); ++i) {
        ComponentEntity* e = m_entities[i];
        int32 index = e ? e->m_index : -1;
        int32 slot = e ? e->GetGroupSlot() : -1;
        int32 group = e ? e->GetGroup() : EntityLimits::NoGroup;
        System::Time last = e ? e->m_lastUpdate : System::Time();
        s.Serialize(index);
        s.Serialize(slot);
        s.Serialize(group);
        last.Serialize(s);
        if (reading && e) {
            e->m_index = index;
            e->SetGroup(ValidGroup(group), slot < 0 ? EntityLimits::NoGroupSlot : slot);
            e->m_lastUpdate = last;
        }
    }
    if (reading) RepairAfterLoad();
}

void EntityManager::SerializeGroups(IO::Serializer& s) {
    const bool reading = s.IsReading() && !s.IsDependencyPass();
    for (int32 g = 0; g < EntityLimits::GroupCount; ++g) {
        auto& list = m_groups[g];
        int32 count = list.GetCount();
        if (!s.SerializeCount(count) || count > EntityLimits::MaxEntities) count = 0;
        if (reading) list.SetCountWith(count, nullptr);
        for (int32 i = 0; i < count && i < list.GetCount(); ++i) {
            Object::Internal* object = list[i];
            Object::InternalBasePtr::Serialize(s, object);
            if (reading) list[i] = AsEntity(object);
        }
    }
}

void EntityManager::RepairAfterLoad() {
    // Budgets and cursors from the file drive array indexing: keep them in range.
    for (int32 g = 0; g < EntityLimits::GroupCount; ++g) {
        if (m_budgets[g] <= 0) m_budgets[g] = EntityLimits::GroupBudgets[g];
        if (m_cursors[g] < 0) m_cursors[g] = 0;
    }
    // Every entity once, at the index it occupies; a corrupt save could list one twice or not at all.
    int32 kept = 0;
    for (int32 i = 0; i < m_entities.GetCount(); ++i) {
        ComponentEntity* e = m_entities[i];
        if (e) e->m_index = -1;
    }
    for (int32 i = 0; i < m_entities.GetCount(); ++i) {
        ComponentEntity* e = m_entities[i];
        if (!e || e->m_index != -1) continue;
        e->m_index = kept;
        m_entities[kept++] = e;
    }
    m_entities.SetCount(kept);
    // Group lists keep their saved order; entries that disagree with the entity (or repeat it) are
    // dropped and entities missing from their group are appended.
    for (ComponentEntity* e : m_entities) e->SetGroup(ValidGroup(e->GetGroup()), EntityLimits::NoGroupSlot);
    for (int32 g = 0; g < EntityLimits::GroupCount; ++g) {
        auto& list = m_groups[g];
        int32 k = 0;
        for (int32 i = 0; i < list.GetCount(); ++i) {
            ComponentEntity* e = list[i];
            if (!e || e->m_index < 0 || e->GetGroup() != g || e->GetGroupSlot() != -1) continue;
            e->SetGroup(g, k);
            list[k++] = e;
        }
        list.SetCount(k);
    }
    for (ComponentEntity* e : m_entities) {
        const int32 g = e->GetGroup();
        if (g < 0 || g >= EntityLimits::GroupCount) {
            e->SetGroup(EntityLimits::NoGroup, EntityLimits::NoGroupSlot);
            continue;
        }
        const int32 slot = e->GetGroupSlot();
        if (slot >= 0 && slot < m_groups[g].GetCount() && m_groups[g][slot] == e) continue;
        e->SetGroup(g, m_groups[g].GetCount());
        m_groups[g].Append(e);
    }
}

void EntityManager::PostLoad(IO::Stream& stream) {
    if (!stream.IsReading() || stream.GetKind() == IO::KindDependency) return;
    for (int32 i = 0; i < m_entities.GetCount(); ++i) {
        ComponentEntity* e = m_entities[i];
        e->m_manager = this;
        e->RebuildComponents();
        if (e->m_flags & EntityLimits::HookUpdate) m_pendingStep.Append(e);
        if (e->m_flags & EntityLimits::HookFrame) m_pendingFrame.Append(e);
    }
}
