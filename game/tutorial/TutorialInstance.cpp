#include "game/tutorial/TutorialInstance.h"

#include "game/entity/ComponentDescription.h"
#include "save/SavedState.h"
#include "game/session/GameLoop.h"
#include "game/session/RunGame.h"
#include "game/tutorial/ScenarioGoals.h"
#include "game/tutorial/ScenarioStart.h"
#include "game/tutorial/TutorialData.h"
#include "game/tutorial/TutorialGoals.h"
#include "game/tutorial/TutorialServices.h"
#include "game/tutorial/TutorialSetups.h"
#include "game/ui/frontend/TutorialUI.h"
#include "io/Serializer.h"
#include "system/Error.h"

OBJECT_REGISTER(TutorialInstance, "Object::Internal");

namespace {
// 1: the game flags Begin added, so that Finish lifts only those.
constexpr int32 BlockVersion = 1;
constexpr int32 AddedFlagsSince = 1;
}

void TutorialInstance::Begin(Tutorial* tutorial) {
    m_tutorial = tutorial;
    m_stepIndex = 0;
    m_window.Reset();
    if (tutorial && tutorial->window)
        GetTutorialPlayer().RememberDescriptionDialog(tutorial->window, TutorialWindowX(), GoalLimits::TutorialWindowTop);
    // A bit the game had already (a game made without disasters has 0xF0) stays when the
    // tutorial ends.
    m_addedFlags = GoalLimits::TutorialFlags;
    if (GameLoop* game = GameLoop::GetRunning()) {
        m_addedFlags = GoalLimits::TutorialFlags & ~game->GetFlags();
        game->SetFlags(game->GetFlags() | GoalLimits::TutorialFlags);
    }
}

bool TutorialInstance::IsFinished() const {
    return !m_tutorial || m_stepIndex >= m_tutorial->GetStepCount();
}

TutorialUI* TutorialInstance::GetUI() const {
    UI::DialogInstance* window = m_window.Get();
    return window ? static_cast<TutorialUI*>(window->GetController(TutorialUI::GetStaticType())) : nullptr;
}

TutorialStep* TutorialInstance::CurrentStep() const { return m_tutorial ? m_tutorial->GetStep(m_stepIndex) : nullptr; }

void TutorialInstance::Update(System::Time time) {
    if (IsFinished()) return;
    // A tutorial whose data cannot run ends instead of reading a step that is not there.
    if (!m_tutorial->CheckRunnable().IsEmpty()) {
        m_stepIndex = m_tutorial->GetStepCount();
        Finish();
        return;
    }
    if (!m_window) {
        UI::DialogInstance* window = GetTutorialPlayer().FindDescriptionDialog(m_tutorial->window);
        if (!window) return;
        m_window.Reset(window);
        ShowStep();
    }
    TutorialStep* step = CurrentStep();
    for (const auto& setup : step->setups)
        if (setup) setup->Update(time);
    int32 met = 0;
    for (const auto& goal : step->goals)
        if (goal && goal->IsMet(time, this)) ++met;
    if (met != static_cast<int32>(step->goals.size())) return;
    for (const auto& setup : step->setups)
        if (setup) setup->Remove();
    ++m_stepIndex;
    if (!IsFinished()) {
        ShowStep();
        return;
    }
    GetTutorialPlayer().ToggleDescriptionDialog(m_tutorial->window);
    m_window.Reset();
    Finish();
}

void TutorialInstance::ShowStep() {
    TutorialStep* step = CurrentStep();
    if (!step) return;
    for (const auto& setup : step->setups)
        if (setup) setup->Apply();
    if (TutorialUI* ui = GetUI()) ui->ShowStep(step);
}

void TutorialInstance::Finish() {
    // A game played on after its tutorial is as it was before: deaths, disasters and saving come
    // back unless the game had them off itself.
    if (GameLoop* game = GameLoop::GetRunning()) game->SetFlags(game->GetFlags() & ~m_addedFlags);
    StartNextScenario();
}

void TutorialInstance::StartNextScenario() {
    if (!m_tutorial || m_tutorial->nextScenario < 0) return;
    GameStart start;
    if (!MakeScenarioStart(m_tutorial->nextScenario, start, m_followUpError)) {
        // Data that names no scenario ends the tutorial in this game, with word of why.
        System::Error::Display("The tutorial's next scenario cannot start: " + m_followUpError);
        return;
    }
    if (GameLoop* game = GameLoop::GetRunning()) game->SetPendingLoop(CreateGameChain(new GameLoop(std::move(start))));
}

void TutorialInstance::Persist(IO::Stream& stream) {
    Object::Internal::Persist(stream);
    IO::Serializer s(stream, BlockVersion);
    m_tutorial.Serialize(s, "tutorial");
    s.Serialize(m_stepIndex, "stepIndex");
    // Older blocks lifted every tutorial flag at the end, and still do.
    if (s.GetVersion() >= AddedFlagsSince) s.Serialize(m_addedFlags, "addedFlags");
    else if (s.IsReading()) m_addedFlags = GoalLimits::TutorialFlags;
    if (!s.IsReading() || s.IsDependencyPass() || s.HasFailed()) return;
    // Only tutorial flags are ever lifted, whatever the file says.
    m_addedFlags &= GoalLimits::TutorialFlags;
    m_window.Reset();
    const int32 count = m_tutorial ? m_tutorial->GetStepCount() : 0;
    if (m_stepIndex < -1 || m_stepIndex > count) {
        s.Fail(System::String::Format("tutorial step %d is outside the tutorial's %d steps", m_stepIndex, count));
        return;
    }
    if (m_stepIndex > 0 && m_stepIndex < count) {
        while (m_stepIndex > 0) {
            const TutorialStep* step = m_tutorial->GetStep(m_stepIndex);
            if (step && step->resumePoint) break;
            --m_stepIndex;
        }
    }
}
