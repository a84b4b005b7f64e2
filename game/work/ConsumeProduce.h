#pragma once
// The job of a workshop that turns goods into other goods by a recipe. One job serves all the
// workshop's workers: slot n works at work place n (the workshop's use points). Each Assign gives
// one worker one task, in a fixed order: carry out goods that are not part of the recipe, fetch a
// missing input, take away finished goods lying on the output points, or do one production step.
// Production is counted in steps: a step creates the output when, at its Assign, the finished
// steps have reached the recipe's steps per output; the counter then drops by that many.
//
// A step that creates output keeps its output point (reserved) and has already counted the
// production; when the step is abandoned before it ends, the counter and the building's produced
// count are given back, so an interrupted step changes no counts.
//
// Task flags: bits 0-6 the slot, bits 8-14 the output point, TaskCreatesOutput, TaskProduction.
#include <vector>

#include "game/work/Work.h"
#include "object/Type.h"

class ConsumeProduce : public Work {
    OBJECT_TYPE(ConsumeProduce)

    ConsumeProduce() = default;
    ConsumeProduce(ComponentEntity* site, Object::Type messageType, int32 messageNumber);
    void Persist(IO::Stream& stream) override;

    int32 Assign(CitizenComponent* citizen, System::Time* clock) override;
    bool OnTaskDone(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void OnTaskAbandoned(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void CancelWorkers() override;
    bool PruneWorkers() override;
    const Profession* GetProfession() const override;
    bool HasWorkers() const override;

    int32 GetSlotCount() const { return static_cast<int32>(m_slots.size()); }
    CitizenComponent* GetSlot(int32 index) const { return m_slots[static_cast<size_t>(index)]; }
    const std::vector<int32>& GetPointStates() const { return m_points; }
    int32 GetFinishedTasks() const { return m_finished; }
    bool IsOutputBlocked() const { return m_blocked; }

private:
    void EndTask(int32 flags, bool finished);
    bool IsOutputFull(const class ConsumeProduceComponent& producer, int32 recipe) const;

    bool m_blocked = false;
    int32 m_finished = 0;
    Object::Type m_messageType;
    int32 m_messageNumber = 0;
    std::vector<CitizenComponent*> m_slots;
    std::vector<int32> m_points;
};
