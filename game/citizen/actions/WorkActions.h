#pragma once
// The small steps of every chain: a work animation for a while, a wait, a tool in the hand, a
// task reported to its job, a road cell laid, a numbered message to a component.
#include "game/citizen/Action.h"
#include "object/Type.h"

class CitizenComponent;

inline constexpr int32 PerformWorkVersion = 0;
inline constexpr int32 PlayAnimationVersion = 0;
inline constexpr int32 ShowToolVersion = 0;
inline constexpr int32 CompleteTaskVersion = 1;
inline constexpr int32 CompleteRoadVersion = 0;
inline constexpr int32 SendComponentMessageVersion = 0;

// What a work step does.
struct WorkOrder {
    float yaw = -1000.0f;   // outside -180 .. 180: keep the heading
    int32 animation = 8;
    float duration = 1.0f;  // seconds
    bool toolUse = false;
    int32 tag = -1;
};

// Turns, plays a work animation for a duration, then asks for a work accident.
class PerformWork : public Action {
    OBJECT_TYPE(PerformWork)

    PerformWork() = default;
    // A tool-using work without tool uses left lasts the no-tool slowdown times longer.
    PerformWork(CitizenComponent* worker, const WorkOrder& order);

    void Persist(IO::Stream& stream) override;
    int32 Start(ActionStack& stack) override;
    int32 Update(ActionStack& stack, const System::Time& step) override;
    int32 QuietSteps(const System::Time& step) const override;
    void CatchUp(const System::Time& skipped) override { m_elapsed += skipped; }
    void Stop(ActionStack& stack) override;
    void Cancel() override;
    void ListTargets(ActionTargets& out) const override;

    float GetYaw() const { return m_yaw; }
    int32 GetAnimation() const { return m_animation; }
    System::Time GetDuration() const { return m_duration; }
    bool UsesTool() const { return m_toolUse; }
    int32 GetTag() const { return m_tag; }

private:
    void Idle();

    CitizenComponent* m_worker = nullptr;
    float m_yaw = -1000.0f;
    int32 m_animation = 0;
    System::Time m_duration;
    System::Time m_elapsed;
    bool m_toolUse = false;
    int32 m_tag = -1;
};

// Any character waits with an animation.
class PlayAnimation : public Action {
    OBJECT_TYPE(PlayAnimation)

    PlayAnimation() = default;
    PlayAnimation(ComponentEntity* target, int32 animation, float duration);

    void Persist(IO::Stream& stream) override;
    int32 Start(ActionStack& stack) override;
    int32 Update(ActionStack& stack, const System::Time& step) override;
    int32 QuietSteps(const System::Time& step) const override;
    void CatchUp(const System::Time& skipped) override { m_elapsed += skipped; }
    void ListTargets(ActionTargets& out) const override { out.Add(m_target); }

    int32 GetAnimation() const { return m_animation; }
    System::Time GetDuration() const { return m_duration; }
    ComponentEntity* GetTarget() const { return m_target; }

private:
    ComponentEntity* m_target = nullptr;
    int32 m_animation = 0;
    System::Time m_duration;
    System::Time m_elapsed;
};

// Shows a tool (0 to 10), the goods carried (-2) or nothing (any other value).
class ShowTool : public Action {
    OBJECT_TYPE(ShowTool)

    ShowTool() = default;
    ShowTool(CitizenComponent* citizen, int32 tool) : m_citizen(citizen), m_tool(tool) {}

    void Persist(IO::Stream& stream) override;
    int32 Start(ActionStack& stack) override;
    void Cancel() override;
    void ListTargets(ActionTargets& out) const override;

    int32 GetTool() const { return m_tool; }

private:
    CitizenComponent* m_citizen = nullptr;
    int32 m_tool = -1;
};

// Reports a task done to its job (removing the job when it is finished), or abandoned when cancelled.
class CompleteTask : public Action {
    OBJECT_TYPE(CompleteTask)

    CompleteTask() = default;
    CompleteTask(int32 jobId, CitizenComponent* worker, ComponentEntity* target, int32 flags)
        : m_worker(worker), m_target(target), m_jobId(jobId), m_flags(flags) {}

    void Persist(IO::Stream& stream) override;
    int32 Start(ActionStack& stack) override;
    void Cancel() override;
    void ListTargets(ActionTargets& out) const override;

    int32 GetJobId() const { return m_jobId; }
    ComponentEntity* GetTarget() const { return m_target; }
    int32 GetFlags() const { return m_flags; }

private:
    int32 ResolveJob();

    CitizenComponent* m_worker = nullptr;
    ComponentEntity* m_target = nullptr;
    int32 m_jobId = 0x7fffffff;
    int32 m_flags = 0;
};

// Lays (type 0 or 1) or removes (type 2) a road on a cell.
class CompleteRoad : public Action {
    OBJECT_TYPE(CompleteRoad)

    CompleteRoad() = default;
    CompleteRoad(int32 newType, int32 cell, uint8 groundValue) : m_cell(cell), m_newType(newType), m_groundValue(groundValue) {}

    void Persist(IO::Stream& stream) override;
    int32 Start(ActionStack& stack) override;

    int32 GetCell() const { return m_cell; }
    int32 GetNewType() const { return m_newType; }

private:
    int32 m_cell = 0;
    int32 m_newType = 0;
    uint8 m_groundValue = 0;
};

// Delivers a message to the first component of exactly the type; fails when there is none.
class SendComponentMessage : public Action {
    OBJECT_TYPE(SendComponentMessage)

    SendComponentMessage() = default;
    SendComponentMessage(ComponentEntity* target, Object::Type componentType, int32 message, ComponentEntity* sender,
                         int32 argument)
        : m_target(target), m_sender(sender), m_type(componentType), m_message(message), m_argument(argument) {}

    void Persist(IO::Stream& stream) override;
    int32 Start(ActionStack& stack) override;
    void ListTargets(ActionTargets& out) const override {
        out.Add(m_target);
        out.Add(m_sender);
    }

    ComponentEntity* GetTarget() const { return m_target; }
    ComponentEntity* GetSender() const { return m_sender; }
    Object::Type GetComponentType() const { return m_type; }
    int32 GetMessage() const { return m_message; }
    int32 GetArgument() const { return m_argument; }

private:
    ComponentEntity* m_target = nullptr;
    ComponentEntity* m_sender = nullptr;
    Object::Type m_type;
    int32 m_message = 0;
    int32 m_argument = 0;
    int32 m_second = 0;
};
