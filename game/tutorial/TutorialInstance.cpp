#include "game/tutorial/TutorialInstance.h"

#include <algorithm>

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
#include "game/tutorial/UIPath.h"
#include "game/ui/frontend/TutorialUI.h"
#include "io/Serializer.h"
#include "object/TypeInfo.h"
#include "system/Error.h"
#include "ui/ControlElements.h"
#include "ui/UserInterface.h"

OBJECT_REGISTER(TutorialInstance, "Object::Internal");

namespace {
// 1: the game flags Begin added, so that Finish lifts only those. 2: the window's record is the
// player's own (a margin from the right edge, or where the player moved it); before, it held the
// right edge of the screen the game was played on.
constexpr int32 BlockVersion = 2;
constexpr int32 AddedFlagsSince = 1;
constexpr int32 PlayersWindowPlaceSince = 2;
}

void TutorialInstance::Begin(Tutorial* tutorial) {
    m_tutorial = tutorial;
    m_stepIndex = 0;
    m_window.Reset();
    m_windowAtScreenX = false;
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
        if (m_windowAtScreenX) {
            // Kept by an earlier build at the right edge of its own screen: the right edge of this one.
            GetTutorialPlayer().RememberDescriptionDialog(m_tutorial->window, TutorialWindowX(), GoalLimits::TutorialWindowTop);
            m_windowAtScreenX = false;
        }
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
    if (met != static_cast<int32>(step->goals.size())) {
        ExplainUnmetGoals(*step);
        return;
    }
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

// Something the player did that the step's goals do not count is answered at once with why,
// in the step's own words, until it is mended or the step ends.
void TutorialInstance::ExplainUnmetGoals(const TutorialStep& step) {
    System::String why;
    for (size_t i = 0; i < step.goals.size() && why.IsEmpty(); ++i)
        if (const auto& goal = step.goals[i]) why = goal->WhyNotMet(i < m_baselines.size() ? m_baselines[i] : 0);
    if (why == m_why) return;
    m_why = why;
    if (TutorialUI* ui = GetUI()) ui->ShowWhy(step.texts, why);
}

void TutorialInstance::ShowStep() {
    TutorialStep* step = CurrentStep();
    if (!step) return;
    for (const auto& setup : step->setups)
        if (setup) setup->Apply();
    m_baselines.clear();
    for (const auto& goal : step->goals) m_baselines.push_back(goal ? goal->Baseline() : 0);
    m_why = System::String();
    TutorialUI* ui = GetUI();
    if (!ui) return;
    ui->ShowStep(step);
    ui->ShowWhy(step->texts, m_why);
    // "Go on" is usable only in a step that it ends; elsewhere it is disabled, and the window
    // hides it, so that it never looks as if it would move the lessons on.
    if (ui->nextButton) ui->nextButton->Enable(EndsOnPress(*step, ui->nextButton));
}

bool TutorialInstance::EndsOnPress(const TutorialStep& step, const UI::Element* button) {
    for (const auto& goal : step.goals) {
        const auto* pressed = Object::Cast<TutorialGoalButton>(goal.Get());
        if (pressed && !pressed->inverted && FindElementByUIPath(pressed->path.str()) == button) return true;
    }
    return false;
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
    // A step of the tutorial, or their count once it is done: Begin starts every lesson at 0.
    const int32 count = m_tutorial ? m_tutorial->GetStepCount() : 0;
    s.SerializeBounded(m_stepIndex, 0, count, "stepIndex");
    // Older blocks lifted every tutorial flag at the end, and still do.
    if (s.GetVersion() >= AddedFlagsSince) s.Serialize(m_addedFlags, "addedFlags");
    else if (s.IsReading()) m_addedFlags = GoalLimits::TutorialFlags;
    if (!s.IsReading() || s.IsDependencyPass() || s.HasFailed()) return;
    m_windowAtScreenX = s.GetVersion() < PlayersWindowPlaceSince;
    // Only tutorial flags are ever lifted, whatever the file says.
    m_addedFlags &= GoalLimits::TutorialFlags;
    m_window.Reset();
    if (m_stepIndex > 0 && m_stepIndex < count) {
        while (m_stepIndex > 0) {
            const TutorialStep* step = m_tutorial->GetStep(m_stepIndex);
            if (step && step->resumePoint) break;
            --m_stepIndex;
        }
    }
}
