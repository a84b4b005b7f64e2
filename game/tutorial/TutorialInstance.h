#pragma once
// Runs one Tutorial inside a game: finds the tutorial's window, shows the current step, applies
// and updates the step's setups, ends the step in the first frame in which all of its goals hold,
// and after the last step closes the window, lifts the game flags it set and starts the
// scenario that follows.
//
// Owned by the running scenario's FinishTutorialInstance, which calls Update every frame (time
// 0 while the player pauses: steps are still checked). Saved are the tutorial, the step and the
// flags it set; a loaded game goes back to the nearest earlier resume point and shows that step
// again, which applies its setups anew. The window is held by handle and looked for again once it closes.
#include <vector>

#include "object/ExternalPtr.h"
#include "object/Internal.h"
#include "system/String.h"
#include "system/Time.h"
#include "ui/DialogHandle.h"

class Tutorial;
class TutorialStep;
class TutorialUI;
namespace UI { class Element; }

class TutorialInstance : public Object::Internal {
    OBJECT_TYPE(TutorialInstance)

    TutorialInstance() = default;
    ~TutorialInstance() override = default;

    // Starts at step 0: the tutorial's window is to open at the top right, and the game runs
    // with the tutorial's flags until Finish lifts those the game did not have before.
    void Begin(Tutorial* tutorial);
    void Update(System::Time time);
    bool IsFinished() const;
    void Persist(IO::Stream& stream) override;

    int32 GetStepIndex() const { return m_stepIndex; }
    Tutorial* GetTutorial() const { return m_tutorial; }
    TutorialUI* GetUI() const;
    // One of the step's goals is the press of that button.
    static bool EndsOnPress(const TutorialStep& step, const UI::Element* button);
    // Why the follow-up scenario could not start (empty when it did, or there is none).
    const System::String& GetFollowUpError() const { return m_followUpError; }

private:
    TutorialStep* CurrentStep() const;
    void ShowStep();
    void ExplainUnmetGoals(const TutorialStep& step);
    void Finish();
    void StartNextScenario();

    int32 m_stepIndex = -1;
    Object::ExternalPtr<Tutorial> m_tutorial;
    UI::DialogHandle m_window;
    System::String m_followUpError;
    // The game flags Begin set that the game did not have already; Finish lifts these.
    uint32 m_addedFlags = 0;
    // Loaded from a game whose window record holds a screen x: the window goes back to the
    // right edge when it is next looked for.
    bool m_windowAtScreenX = false;
    // What each goal of the shown step remembered of the town when the step showed.
    std::vector<int32> m_baselines;
    // The key of the explanation the window shows now (empty: none).
    System::String m_why;
};
