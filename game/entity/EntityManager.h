#pragma once
// Owns every live entity of a running game and decides when each entity's components run:
// every step (Hook::Update), every frame (Hook::Frame), or time-sliced in one of five update
// groups. Removal only marks an entity dead; the manager deletes it at the end of its next
// update, so no pass ever meets a deleted entity. Every-step and every-frame entities run in
// creation order.
#include "collection/Array.h"
#include "game/entity/EntityLimits.h"
#include "game/entity/EntitySet.h"
#include "system/Time.h"

namespace IO { class Serializer; class Stream; }
class ComponentEntity;

inline constexpr int32 EntityManagerVersion = 1;

class EntityManager {
public:
    EntityManager();
    ~EntityManager();
    EntityManager(const EntityManager&) = delete;
    EntityManager& operator=(const EntityManager&) = delete;

    // Takes ownership of a built entity and makes it live (group 0 to 4, or 6 for none).
    void Add(ComponentEntity* entity, int32 updateGroup);
    // Marks the entity dead and schedules its deletion; null or dead entities are ignored.
    void Remove(ComponentEntity* entity);
    // One simulation step.
    void Update(const System::Time& step);
    // Once per frame, after the frame's steps.
    void FrameHook();
    // Frames since the manager was made (not saved): what eases once a frame can count the
    // frames it owes.
    uint64 GetFrameCount() const { return m_frames; }
    // The manager's block of the saved game (inside the game's Object::PersistBody), and its
    // second pass after everything else was read. Reading starts from an empty manager; a failed
    // read keeps the entities it took, each once.
    bool Serialize(IO::Stream& stream);
    void PostLoad(IO::Stream& stream);
    // Removes and deletes every entity.
    void ClearAll();

    int32 GetEntityCount() const { return m_entities.GetCount(); }
    ComponentEntity* GetEntity(int32 index) const { return m_entities[index]; }
    System::Time GetClock() const { return m_clock; }
    int32 GetGroupCount(int32 group) const { return m_groups[group].GetCount(); }
    ComponentEntity* GetGroupEntity(int32 group, int32 slot) const { return m_groups[group][slot]; }
    int32 GetGroupCursor(int32 group) const { return m_cursors[group]; }
    int32 GetStepSetCount() const { return m_stepSet.GetCount(); }
    int32 GetFrameSetCount() const { return m_frameSet.GetCount(); }
    int32 GetPendingRemovalCount() const { return m_pendingRemoval.GetCount(); }
    // Moves whenever an entity joins the world, is removed from it or is deleted: an answer
    // worked out from who is in the world holds while the stamp stands (counts alone do not
    // tell a removal and an addition from nothing). The values come from one count for every
    // manager of the process, so a new manager never repeats an old one's. Not saved.
    uint64 GetChangeStamp() const { return m_changeStamp; }

    // The game time as a component of e sees it: a pass running and e's step not yet run, the
    // time before this step. The clock a resting animation's time is worked out from.
    const System::Time* GetClockAddress() const { return &m_clock; }
    System::Time GetPassStep() const { return m_walking ? m_passStep : System::Time::Zero(); }
    // Where the running step pass stands to e: 1 past it (or no pass running), 0 stepping it,
    // -1 yet to reach it.
    int32 ComparePassTo(const ComponentEntity* e) const;
    // A resting entity woke: mid-pass, one not yet reached joins the pass now (after its place,
    // so the walk never moves under itself).
    void WakeInPass(ComponentEntity* e);

    // Wakes e at the start of the next step that does the frame's ground work (the last step of
    // a frame): a resting character's re-check of the ground waits there, as the steps before it
    // would only redo its settled pass.
    void WakeAtFullStep(ComponentEntity* e) { m_wakeAtFullStep.Append(e); }

    // An entity's 0x04 or 0x10 bit may have changed: it is re-filed at the next flush.
    void QueueStepChange(ComponentEntity* entity) { m_pendingStep.Append(entity); }
    // True while ClearAll takes the whole world down (a game ending, a load over it).
    bool IsClearing() const { return m_clearing; }
    void QueueFrameChange(ComponentEntity* entity) { m_pendingFrame.Append(entity); }

private:
    void FlushStep();
    void FlushFrame();
    void DestroyEntity(ComponentEntity* entity);
    void DestroyPendingRemovals();
    void Write(IO::Serializer& s);
    void Read(IO::Serializer& s);
    void AddToGroup(ComponentEntity* e, int32 group);
    // Entities the load made that no list took (a damaged save reached them through another
    // object) become this manager's, so they are freed; the load fails. Components no entity
    // claimed are collected when the read failed, or once the whole body is read (bodyRead),
    // which they then fail.
    void AdoptStrays(IO::Stream& stream, bool bodyRead = false);
    void Adopt(ComponentEntity* e);
    void NoteChange();

    System::Time m_clock;
    Collection::Array<ComponentEntity*> m_wakeAtFullStep;
    bool m_walking = false;
    uint64 m_passSerial = 0;
    System::Time m_passStep;
    Collection::Array<ComponentEntity*> m_entities;
    Collection::Array<ComponentEntity*> m_groups[EntityLimits::GroupCount];
    EntitySet m_stepSet;
    EntitySet m_frameSet;
    uint64 m_frames = 0;
    Collection::Array<ComponentEntity*> m_pendingStep;
    Collection::Array<ComponentEntity*> m_pendingFrame;
    int32 m_budgets[EntityLimits::GroupCount];
    int32 m_cursors[EntityLimits::GroupCount] = {};
    Collection::Array<ComponentEntity*> m_pendingRemoval;
    bool m_clearing = false;
    uint64 m_changeStamp = 0;
    // The load's objects below this one were looked at for strays already.
    size_t m_strayChecked = 0;
};
