#pragma once
// The three small loops every change of loop uses: a loading screen (LoaderDialogLoop), the
// loader of the global resources (GameLoaderLoop) and the plain first link of a chain
// (ChainLoaderLoop). A loading screen fades in, shows a new tip every two seconds while loading
// runs, fades out once the loader is finished and its minimum time has passed, and leaves only
// when that fade is complete; all of it counts frame steps, never wall time.
#include <vector>

#include "engine/DialogLoop.h"
#include "engine/LoaderLoop.h"
#include "system/Random.h"
#include "system/String.h"
#include "system/Time.h"
#include "ui/String.h"
#include "ui/DialogInstance.h"

namespace UI { class ImageElement; class StringTable; class UserInterface; }

// The loading screen's dialog: it turns its "loadingImage" by 180 degrees a second.
class LoaderDialog : public UI::DialogInstance {
public:
    LoaderDialog(UI::UserInterface* ui, const UI::Dialog* dialog);
    void OnOpened() override;
    void OnUpdate(float seconds) override;
    void OnUpdateLayout() override;
    float GetImageRotation() const { return m_rotation; }

private:
    UI::ImageElement* m_image = nullptr;
    float m_rotation = 0.0f;
};

class LoaderDialogLoop : public Engine::DialogLoaderLoopT {
public:
    LoaderDialogLoop(const System::String& dialogPath, Engine::UpdateLoop* next, System::Time minimumTime);

    bool Startup() override;
    void Shutdown() override {}
    bool Update(System::Time dt) override;
    void Draw(float fraction) override;
    UI::DialogInstance* CreateDialog() override;

    bool HasFadeOutStarted() const { return m_fadeOutStarted; }
    // The tip entry shown last (-1: none yet), and why the tip element could not be used.
    int32 GetTipIndex() const { return m_tipIndex; }
    const System::String& GetTipError() const { return m_tipError; }

    // The tip to show from a table of count entries: 1 .. count-1 (entry 0 is the heading and
    // never rotates in); -1 when the table has no entry besides it.
    static int32 PickTip(int32 count, System::Random& random);

    // Why the game just failed to load: the next loading screen shows it in place of its tips,
    // for at least NoticeTime, so that the player reads it on the way back to the menu.
    static void PostNotice(const System::String& text) { s_notice = text; }

    // A stage of the work of the loop being loaded (1 to 5: the making of a new town's land):
    // the loading screen whose load runs says it in "descText" (an entry of
    // "Dialog/Loading.rsc:stages") and, in a window, shows it at once, since the load takes the
    // whole of one frame. Nothing happens outside a loading screen's load.
    static void ShowLoadingStage(int32 stage);
    // The stages shown by this screen, in order (tests, the run's report).
    const std::vector<int32>& GetStagesShown() const { return m_stagesShown; }
    const System::String& GetNotice() const { return m_notice; }
    static constexpr System::Time NoticeTime = System::Time::FromTicks(System::Time::TicksPerSecond * 5);

private:
    void ShowNextTip();
    void ShowStage(int32 stage);
    // Draws the screen now, in the middle of the load (a window only); then it no longer fades in.
    void ShowWorkFrame(int32 stage);

    static inline LoaderDialogLoop* s_loading = nullptr;   // the screen whose load runs
    std::vector<int32> m_stagesShown;
    const UI::StringTable* m_stages = nullptr;
    UI::String m_textBeforeStages;
    bool m_stageTextShown = false;

    static inline System::String s_notice;
    System::String m_notice;
    System::Time m_noticeTimer;

    uint32 m_fadeInColour = 0xFF000000u;
    uint32 m_fadeOutColour = 0xFF000000u;
    bool m_fadeOutStarted = false;
    System::Random m_tipRandom;
    System::Time m_tipTimer;
    int32 m_tipIndex = -1;
    System::String m_tipError;
};

// Loads "Game/Global" and binds the global data from it.
class GameLoaderLoop : public Engine::LoaderLoop {
public:
    explicit GameLoaderLoop(Engine::UpdateLoop* next);
    bool Startup() override;
    bool Load() override;
    static constexpr const char* ResourceListName = "Game/Global";
    const char* GetResourceFilename() const override { return ResourceListName; }

private:
    size_t m_errorsBefore = 0;   // the factory's errors before this loader's
};

// The first link of every chain of loops.
class ChainLoaderLoop : public Engine::LoaderLoop {
public:
    explicit ChainLoaderLoop(Engine::UpdateLoop* next) : Engine::LoaderLoop(next, System::Time()) {}
};

// "Dialog/Loading.rsc:gameLoad%i" with one of the twelve loading dialogs.
System::String GetLoadingTipKey();
