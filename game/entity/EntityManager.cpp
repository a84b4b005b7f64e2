#include "game/entity/EntityManager.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "game/entity/ComponentEntity.h"
#include "graphics/MeshInstance.h"
#include "io/Serializer.h"
#include "object/PersistScope.h"

EntityManager::EntityManager() {
    for (int32 g = 0; g < EntityLimits::GroupCount; ++g) m_budgets[g] = EntityLimits::GroupBudgets[g];
    NoteChange();
}

void EntityManager::NoteChange() {
    static std::atomic<uint64> stamps{0};
    m_changeStamp = stamps.fetch_add(1, std::memory_order_relaxed) + 1;
}

EntityManager::~EntityManager() {
    ClearAll();
    m_entities.Free();
    for (auto& group : m_groups) group.Free();
    m_pendingStep.Free();
    m_pendingFrame.Free();
    m_wakeAtFullStep.Free();
    m_pendingRemoval.Free();
}

namespace {
// The walks below touch entities scattered over the heap: the next one is asked for ahead.
[[gnu::always_inline]] inline void PrefetchEntity(const ComponentEntity* e) {
    if (!e) return;
    const char* p = reinterpret_cast<const char*>(e);
    __builtin_prefetch(p);
    __builtin_prefetch(p + 64);
    __builtin_prefetch(p + 128);
}

[[gnu::always_inline]] inline void PrefetchStepList(const ComponentEntity* e) {
    if (e) e->PrefetchStepList();
}

[[gnu::always_inline]] inline void PrefetchSlowList(const ComponentEntity* e) {
    if (e) e->PrefetchSlowList();
}

[[gnu::always_inline]] inline void PrefetchStepComponents(const ComponentEntity* e) {
    if (e) e->PrefetchStepComponents();
}

[[gnu::always_inline]] inline void PrefetchSlowComponents(const ComponentEntity* e) {
    if (e) e->PrefetchSlowComponents();
}

[[gnu::always_inline]] inline void PrefetchStep(const ComponentEntity* e) {
    if (!e) return;
    const char* p = reinterpret_cast<const char*>(e);
    __builtin_prefetch(p);
    __builtin_prefetch(p + 64);
}

// How far ahead of the walk an entity's first lines, and then its list, are asked for.
constexpr int32 StepAhead = 3;
constexpr int32 ListAhead = 2;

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
    AddToGroup(e, group);
    e->DispatchOnAddToWorld();
}

void EntityManager::AddToGroup(ComponentEntity* e, int32 group) {
    NoteChange();
    group = ValidGroup(group);
    if (group == EntityLimits::NoGroup) {
        e->SetGroup(group, EntityLimits::NoGroupSlot);
    } else {
        e->SetGroup(group, m_groups[group].GetCount());
        m_groups[group].Append(e);
    }
}

void EntityManager::Remove(ComponentEntity* e) {
    if (!e || e->IsDead()) return;
    e->Kill();
    NoteChange();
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
    m_stepSet.Compact();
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
    m_frameSet.Compact();
}

void EntityManager::Update(const System::Time& step) {
    // Before the clock moves: a woken idle model's clock stands where the last step left it.
    if (m_wakeAtFullStep.GetCount() > 0 && !Graphics::MeshInstance::_rootOnlyUpdates) {
        for (ComponentEntity* e : m_wakeAtFullStep) e->Wake();
        m_wakeAtFullStep.SetCount(0);
    }
    // Stopped as every other clock: a town at the stop still saves, whatever it plays on.
    m_clock = std::min(m_clock + step, EntityLimits::LongestClock);
    FlushStep();

    // Additions and flag changes during the pass only append to the pending lists, and removals
    // only mark, so the set does not change under the walk.
    m_walking = true;
    m_passStep = step;
    {
        const int32 slots = m_stepSet.GetSlotCount();
        for (int32 i = 0; i < slots && i < StepAhead; ++i) PrefetchStep(m_stepSet.GetSlot(i));
        for (int32 i = 0; i < slots && i < ListAhead; ++i) PrefetchStepList(m_stepSet.GetSlot(i));
        if (slots > 0) PrefetchStepComponents(m_stepSet.GetSlot(0));
    }
    for (int32 i = 0; i < m_stepSet.GetSlotCount(); ++i) {
        // Read each time round: an entity woken by the pass joins it after its place.
        const int32 slots = m_stepSet.GetSlotCount();
        ComponentEntity* e = m_stepSet.GetSlot(i);
        // A pipeline over the walk, each stage reading what the one before asked for: three
        // ahead the entity's first lines (its step fields and component classes), two ahead the
        // lines of its list that name the stepped components, one ahead those components.
        if (i + StepAhead < slots) PrefetchStep(m_stepSet.GetSlot(i + StepAhead));
        if (i + ListAhead < slots) PrefetchStepList(m_stepSet.GetSlot(i + ListAhead));
        if (i + 1 < slots) PrefetchStepComponents(m_stepSet.GetSlot(i + 1));
        if (!e) continue;
        m_passSerial = e->GetOrderSerial();
        if (!e->IsDead()) e->DispatchUpdate(step);
    }
    m_walking = false;

    for (int32 g = 0; g < EntityLimits::GroupCount; ++g) {
        const int32 n = m_groups[g].GetCount();
        if (n == 0) continue;
        int32 i = m_cursors[g];
        if (i < 0 || i >= n) i = 0;
        const int32 start = i;
        int32 visited = 0;
        // The turn's entities as the step pass asks for them, three, two and one ahead; indices
        // below n stay valid through the pass, which only appends.
        const int32 turn = std::min(m_budgets[g], n);
        // k is below the turn, so at most one wrap (no division on every visit).
        auto ahead = [&](int32 k) {
            const int32 j = i + k;
            return m_groups[g][j >= n ? j - n : j];
        };
        for (int32 k = 0; k < turn && k < StepAhead; ++k) PrefetchEntity(ahead(k));
        for (int32 k = 0; k < turn && k < ListAhead; ++k) PrefetchSlowList(ahead(k));
        PrefetchSlowComponents(ahead(0));
        for (;;) {
            // Re-read each time: an addition during the pass may move the group's storage.
            ComponentEntity* e = m_groups[g][i];
            if (visited + StepAhead < turn) PrefetchEntity(ahead(StepAhead));
            if (visited + ListAhead < turn) PrefetchSlowList(ahead(ListAhead));
            if (visited + 1 < turn) PrefetchSlowComponents(ahead(1));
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

int32 EntityManager::ComparePassTo(const ComponentEntity* e) const {
    if (!m_walking) return 1;
    const uint64 serial = e->GetOrderSerial();
    return serial < m_passSerial ? 1 : serial == m_passSerial ? 0 : -1;
}

void EntityManager::WakeInPass(ComponentEntity* e) {
    // The walk has no holes (flushed before it) and this lands after its place.
    if (ComparePassTo(e) < 0 && (e->m_flags & (EntityLimits::HookUpdate | EntityLimits::EntityDead)) == EntityLimits::HookUpdate)
        m_stepSet.Insert(e);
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
    ++m_frames;
    FlushFrame();
    for (int32 i = 0; i < m_frameSet.GetSlotCount(); ++i) {
        ComponentEntity* e = m_frameSet.GetSlot(i);
        if (e && !e->IsDead() && (e->m_flags & EntityLimits::HookFrame)) e->DispatchFrameHook();
    }
}

void EntityManager::DestroyEntity(ComponentEntity* e) {
    NoteChange();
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
    for (int32 i = m_wakeAtFullStep.GetCount() - 1; i >= 0; --i)
        if (m_wakeAtFullStep[i] == e) m_wakeAtFullStep.RemoveSwap(i);
    for (int32 i = m_pendingFrame.GetCount() - 1; i >= 0; --i)
        if (m_pendingFrame[i] == e) m_pendingFrame.RemoveSwap(i);
    e->m_manager = nullptr;
    e->m_index = -1;
    delete e;
}

void EntityManager::ClearAll() {
    NoteChange();
    m_clearing = true;
    for (int32 i = 0; i < m_entities.GetCount(); ++i) {
        ComponentEntity* e = m_entities[i];
        if (e && !e->IsDead()) e->Kill();
    }
    // Their pending flag entries name entities about to go.
    m_pendingStep.SetCount(0);
    m_wakeAtFullStep.SetCount(0);
    m_pendingFrame.SetCount(0);
    // Every entity goes: erasing them one by one would leave ever longer runs of holes for
    // each later erase to step over.
    m_stepSet.Clear();
    m_frameSet.Clear();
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
    m_wakeAtFullStep.SetCount(0);
    for (auto& group : m_groups) group.SetCount(0);
    for (int32& cursor : m_cursors) cursor = 0;
    m_stepSet.Compact();
    m_frameSet.Compact();
    m_clearing = false;
}

bool EntityManager::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, EntityManagerVersion);
    if (s.IsDependencyPass()) return true;
    FlushStep();
    FlushFrame();
    if (s.IsWriting()) {
        DestroyPendingRemovals();
        Write(s);
    } else {
        Read(s);
    }
    return !s.HasFailed();
}

// The block: the clock; the entity list, each entity with its rank in creation order and the
// time of its last slow update; each group as positions in that list, in turn order; budgets
// and cursors. Membership is stored once, in the groups.
void EntityManager::Write(IO::Serializer& s) {
    m_clock.Serialize(s, "clock");
    int32 count = m_entities.GetCount();
    // Sorted as (serial, position) pairs: comparing through the entities would reach into each
    // one's memory at every step of the sort.
    std::vector<std::pair<uint64, int32>> byCreation(static_cast<size_t>(count));
    for (int32 i = 0; i < count; ++i) byCreation[static_cast<size_t>(i)] = {m_entities[i]->GetOrderSerial(), i};
    std::sort(byCreation.begin(), byCreation.end());
    std::vector<int32> rank(static_cast<size_t>(count));
    for (int32 r = 0; r < count; ++r) rank[static_cast<size_t>(byCreation[static_cast<size_t>(r)].second)] = r;
    s.SerializeCount(count, "entities");
    for (int32 i = 0; i < count; ++i) {
        ComponentEntity* e = m_entities[i];
        Object::InternalBasePtr::SerializeAs(s, e, "entity");
        s.Serialize(rank[static_cast<size_t>(i)], "rank");
        e->m_lastUpdate.Serialize(s, "lastUpdate");
    }
    for (auto& list : m_groups) {
        int32 members = list.GetCount();
        s.SerializeCount(members, "members");
        for (ComponentEntity* e : list) {
            int32 index = e->m_index;
            s.Serialize(index, "index");
        }
    }
    for (int32& b : m_budgets) s.Serialize(b, "budget");
    for (int32& c : m_cursors) s.Serialize(c, "cursor");
}

namespace {
std::string TemplateName(const ComponentEntity& e) {
    const ComponentDescription* templ = e.GetTemplate();
    return templ ? std::string(templ->GetPath().c_str()) : std::string("an entity of no template");
}
}  // namespace

void EntityManager::Read(IO::Serializer& s) {
    ClearAll();
    m_strayChecked = 0;
    // Entities first met in a later block of the body are taken at the end of the load even when
    // it fails (PostLoad then never runs), so none is left without an owner.
    IO::Stream& stream = s.GetStream();
    if (Object::PersistScope* scope = Object::PersistScope::Find(stream))
        scope->AtClose([this, &stream] { AdoptStrays(stream); });
    m_clock.Serialize(s, "clock");
    // Play stops the clock there; one past it came from no game.
    if (!s.HasFailed() && (m_clock < System::Time() || m_clock > EntityLimits::LongestClock))
        s.Fail(System::String::Format("clock: %lld ticks (%.1f years), outside 0 to %lld (the longest game: 1000 years)",
                                      static_cast<long long>(m_clock.Ticks()),
                                      double(m_clock.Ticks()) * 1000.0 / double(EntityLimits::LongestClock.Ticks()),
                                      static_cast<long long>(EntityLimits::LongestClock.Ticks())));
    int32 count = 0;
    // Each entry holds at least a reference, a rank and a time.
    if (!s.SerializeCount(count, "entities", 16)) count = 0;
    if (count > EntityLimits::MaxEntities) {
        s.Fail(System::String::Format("%i entities in the saved game, more than %i", count, EntityLimits::MaxEntities));
        count = 0;
    }
    // Positions in the saved list; null where the save named no entity or one twice.
    std::vector<ComponentEntity*> saved(static_cast<size_t>(count), nullptr);
    std::vector<int32> rank(static_cast<size_t>(count), -1);
    for (int32 i = 0; i < count && !s.HasFailed(); ++i) {
        ComponentEntity* e = nullptr;
        Object::InternalBasePtr::SerializeAs(s, e, "entity");
        int32 r = -1;
        System::Time last;
        s.Serialize(r, "rank");
        last.Serialize(s, "lastUpdate");
        if (e && e->m_manager) {
            s.Fail(System::String::Format("entities: entry %i: names %s (entity %i), listed already at entry %i", i,
                                          TemplateName(*e).c_str(), e->m_index, e->m_index));
            break;
        }
        if (!e) {
            if (!s.HasFailed()) s.Fail("the saved entity list has a gap");
            break;
        }
        // Taken even when the read failed inside it: it is owned here and freed with the rest.
        e->m_manager = this;
        e->m_index = m_entities.GetCount();
        e->m_lastUpdate = last;
        e->SetGroup(EntityLimits::NoGroup, EntityLimits::NoGroupSlot);
        m_entities.Append(e);
        saved[static_cast<size_t>(i)] = e;
        rank[static_cast<size_t>(i)] = r;
    }
    AdoptStrays(s.GetStream());

    // Serials follow the saved creation order, so every-step entities keep their turn order. Each
    // entity's components follow it: sets of components (a job's workers) walk as before the save.
    auto renumber = [](ComponentEntity* e) {
        e->SetOrderSerial(Object::Internal::NextCreationSerial());
        for (int32 c = 0; c < e->GetComponentCount(); ++c)
            if (Component* component = e->GetComponentAt(c))
                component->SetOrderSerial(Object::Internal::NextCreationSerial());
    };
    const int32 taken = m_entities.GetCount();
    std::vector<ComponentEntity*> byCreation(static_cast<size_t>(count), nullptr);
    bool ranksGood = taken == count;
    for (int32 i = 0; ranksGood && i < count; ++i) {
        const int32 r = rank[static_cast<size_t>(i)];
        if (r >= 0 && r < count && !byCreation[static_cast<size_t>(r)]) {
            byCreation[static_cast<size_t>(r)] = saved[static_cast<size_t>(i)];
            continue;
        }
        ranksGood = false;
        if (s.HasFailed()) break;
        const ComponentEntity* e = saved[static_cast<size_t>(i)];
        if (r < 0 || r >= count)
            s.Fail(System::String::Format("entities: entry %i (%s): rank: %i, not 0 to %i", i, TemplateName(*e).c_str(), r,
                                          count - 1));
        else
            s.Fail(System::String::Format("entities: entry %i (%s): rank: %i, the rank of entry %i too", i,
                                          TemplateName(*e).c_str(), r, byCreation[static_cast<size_t>(r)]->m_index));
    }
    if (ranksGood) {
        for (ComponentEntity* e : byCreation) renumber(e);
    } else {
        for (ComponentEntity* e : m_entities) renumber(e);
    }

    std::vector<bool> grouped(static_cast<size_t>(count), false);
    for (int32 g = 0; g < EntityLimits::GroupCount; ++g) {
        int32 members = 0;
        if (!s.SerializeCount(members, "members", 4)) members = 0;
        for (int32 k = 0; k < members && !s.HasFailed(); ++k) {
            int32 index = -1;
            s.Serialize(index, "index");
            if (s.HasFailed()) break;
            if (index < 0 || index >= count || !saved[static_cast<size_t>(index)] || grouped[static_cast<size_t>(index)]) {
                s.Fail(System::String::Format("group %i names entity %i, which is missing or in a group already", g, index));
                break;
            }
            grouped[static_cast<size_t>(index)] = true;
            AddToGroup(saved[static_cast<size_t>(index)], g);
        }
    }
    for (int32& b : m_budgets) s.Serialize(b, "budget");
    for (int32& c : m_cursors) s.Serialize(c, "cursor");
    // Budgets and cursors drive array indexing: keep them in range whatever the save says.
    for (int32 g = 0; g < EntityLimits::GroupCount; ++g) {
        if (m_budgets[g] <= 0) m_budgets[g] = EntityLimits::GroupBudgets[g];
        if (m_cursors[g] < 0 || m_cursors[g] >= m_groups[g].GetCount()) m_cursors[g] = 0;
    }
}

void EntityManager::AdoptStrays(IO::Stream& stream, bool bodyRead) {
    Object::PersistScope* scope = Object::PersistScope::Find(stream);
    if (!scope || !stream.IsReading()) return;
    // Each object is looked at once: the load calls this after the list, after the body and as
    // the scope closes, and an entity once owned stays owned.
    const std::vector<Object::Internal*>& read = scope->GetReadObjects();
    const uint32 entityType = ComponentEntity::GetStaticType().GetId();
    // Objects come in runs of a few classes: the last class's answer is kept.
    const Object::BaseTypeInfo* lastType = nullptr;
    bool lastIsEntity = false;
    for (size_t i = std::min(m_strayChecked, read.size()); i < read.size(); ++i) {
        if (!read[i]) continue;
        const Object::BaseTypeInfo* type = scope->GetReadType(static_cast<int32>(i));
        if (type != lastType) {
            lastType = type;
            lastIsEntity = type->IsDerivedFrom(entityType);
        }
        if (!lastIsEntity) continue;
        auto* e = static_cast<ComponentEntity*>(static_cast<Object::Base*>(read[i]));
        if (e->m_manager) continue;
        if (!stream.HasFailed()) stream.Fail("a saved entity is missing from the entity list");
        Adopt(e);
    }
    m_strayChecked = read.size();
    // A component read through a reference that does not own it (a growth's model, a household
    // member) belongs to the entity that lists it. Once the whole body is read (PostLoad) one
    // that no entity claimed is damage: the load fails. Then, as after any failed read, one
    // entity of no template takes them all and frees them with the rest (others may still point
    // at them until then).
    if (!stream.HasFailed() && !bodyRead) return;
    ComponentEntity* holder = nullptr;
    for (int32 i = 0; i < scope->GetReadCount(); ++i) {
        auto* c = Object::Cast<Component>(static_cast<Object::Base*>(scope->GetRead(i)));
        if (!c || c->GetOwner()) continue;
        if (!stream.HasFailed())
            stream.Fail(System::String::Format("a saved %s (object %i of the saved game) belongs to no entity",
                                               Object::BaseTypeInfo::CutName(c->GetTypeInfo()->name), i));
        if (!holder) {
            holder = new ComponentEntity(nullptr);
            Adopt(holder);
        }
        c->SetOwner(holder);
        holder->m_components.Append(c);
    }
}

void EntityManager::Adopt(ComponentEntity* e) {
    e->m_manager = this;
    e->m_index = m_entities.GetCount();
    e->SetGroup(EntityLimits::NoGroup, EntityLimits::NoGroupSlot);
    m_entities.Append(e);
    NoteChange();
}

void EntityManager::PostLoad(IO::Stream& stream) {
    if (!stream.IsReading() || stream.GetKind() == IO::StreamKind::Dependency) return;
    AdoptStrays(stream, true);
    if (stream.HasFailed()) return;
    // Every part reference is the owner's own before any component rebuilds through one.
    for (int32 i = 0; i < m_entities.GetCount(); ++i) {
        ComponentEntity* e = m_entities[i];
        for (int32 c = 0; c < e->GetComponentCount(); ++c) {
            Component* component = e->GetComponentAt(c);
            const System::String why = component ? component->LinkParts() : System::String();
            if (why.IsEmpty()) continue;
            const ComponentDescription* templ = e->GetTemplate();
            stream.Fail(System::String::Format("saved entity %i (%s): %s", i,
                                               templ ? templ->GetPath().c_str() : "no template", why.c_str()));
            return;
        }
    }
    for (int32 i = 0; i < m_entities.GetCount(); ++i) {
        ComponentEntity* e = m_entities[i];
        e->m_manager = this;
        e->RebuildComponents();
        if (e->m_flags & EntityLimits::HookUpdate) m_pendingStep.Append(e);
        if (e->m_flags & EntityLimits::HookFrame) m_pendingFrame.Append(e);
    }
}
