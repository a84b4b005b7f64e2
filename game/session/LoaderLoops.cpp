/*
 * Runs the loading screens and the load of the global resources. LoaderDialogLoop::Startup sets up
 * the fade, cursor and scale; each Update then handles the notice, the fade-out and the tips
 * before the base class does the loading. While that base call runs, s_loading points at the
 * screen, so the loop being loaded can report its stages through the static ShowLoadingStage and
 * have them drawn in mid-frame. GameLoaderLoop fills GlobalData from its resource list and passes
 * on the content errors gathered meanwhile.
 */
#include "game/session/LoaderLoops.h"

#include <cmath>
#include <cstdio>

#include "engine/MainLoop.h"
#include "game/session/GlobalData.h"
#include "game/session/RunGame.h"
#include "game/session/SessionLimits.h"
#include "object/ExternalFactory.h"
#include "ui/ControlElements.h"
#include "ui/Element.h"
#include "ui/StringTable.h"
#include "ui/TextElements.h"
#include "ui/UserInterface.h"
#include "video/Device.h"

namespace {
constexpr float ImageTurnPerSecond = 180.0f;
constexpr const char* StageTablePath = "Dialog/Loading.rsc:stages";
}

LoaderDialog::LoaderDialog(UI::UserInterface* ui, const UI::Dialog* dialog) : UI::DialogInstance(ui, dialog) {}

void LoaderDialog::OnOpened() { m_image = FindElement<UI::ImageElement>("loadingImage"); }

void LoaderDialog::OnUpdate(float seconds) {
    // The remainder keeps the angle below a full turn: 350 degrees plus 0.1 seconds makes 368,
    // which becomes 8.
    m_rotation = std::fmod(m_rotation + ImageTurnPerSecond * seconds, 360.0f);
}

void LoaderDialog::OnUpdateLayout() {
    // The image is null when the dialog has no "loadingImage"; the angle still advances in
    // OnUpdate.
    if (m_image) m_image->SetRotation(m_rotation);
}

LoaderDialogLoop::LoaderDialogLoop(const System::String& dialogPath, Engine::UpdateLoop* next,
                                   System::Time minimumTime)
    : Engine::DialogLoaderLoopT(dialogPath, next, minimumTime) {}

UI::DialogInstance* LoaderDialogLoop::CreateDialog() { return new LoaderDialog(GetUserInterface(), GetDialog()); }

bool LoaderDialogLoop::Startup() {
    if (!Engine::DialogLoaderLoopT::Startup()) return false;
    NoteLoopStarted(GetDialogPath().Find("Tarnwick") >= 0 ? "splash" : "loading");
    // Taking the notice and clearing the shared copy makes a single screen show it; the next one
    // goes back to tips.
    m_notice = s_notice;
    s_notice = System::String();
    // Before the load, which must find the content as it would without a screen in front.
    Object::ExternalFactory* factory = Object::ExternalFactory::_singleton;
    if (factory && GetDialog())
        m_stages = Object::Cast<UI::StringTable>(factory->FindOrLoad(System::String(StageTablePath)));
    UI::UserInterface* ui = GetUserInterface();
    // Without an interface the loop still starts, so the load goes ahead with no screen.
    if (!ui) return true;
    if (GlobalData* global = GlobalData::Get()) global->ApplyToUserInterface(*ui);
    ui->SetDumpState("loop", "loading");
    // The first call covers the screen at once, the second starts the gradual fade-in from there.
    ui->SetFullscreenFade(true, System::Color(m_fadeInColour), true);
    ui->SetFullscreenFade(false, System::Color(m_fadeInColour), false);
    // The pointer is the hourglass; the screen's own turning picture is no hourglass, so the
    // two do not look like one thing drawn twice.
    if (GlobalData* global = GlobalData::Get()) global->SetCursor(*ui, CursorHourglass);
    ui->EnableCursor(true);
    // Loading screens are laid out for one screen height, whatever the player's scale.
    const int32 height = Video::Device::Get().GetHeight();
    // This replaces the player's scale set by ApplyToUserInterface, so it must come after it. The
    // ratio is cut, not rounded, to two decimals: 0.777 becomes 0.77. A height of 0 would divide
    // by zero and leaves the scale alone.
    if (height > 0)
        ui->SetScale(std::trunc(SessionLimits::LoadingScreenUnits / static_cast<float>(height) * 100.0f) / 100.0f);
    return true;
}

bool LoaderDialogLoop::Update(System::Time dt) {
    UI::UserInterface* ui = GetUserInterface();
    if (!m_notice.IsEmpty()) {
        // A timer still at zero means the notice is not up yet; adding the step afterwards keeps
        // it from being set again every frame.
        if (m_noticeTimer == System::Time()) ShowNextTip();
        m_noticeTimer += dt;
    }
    if (IsFinished() && (m_notice.IsEmpty() || m_noticeTimer >= NoticeTime)) {
        // The fade starts in one update and its end is tested from the next one on, where a
        // progress of 0 counts as complete. With no interface the loop exits on that next update.
        if (!m_fadeOutStarted) {
            if (ui) ui->SetFullscreenFade(true, System::Color(m_fadeOutColour), false);
            m_fadeOutStarted = true;
        } else if (!ui || ui->GetFullscreenFadeProgress() == 0.0f) {
            Exit();
        }
    }
    if (GetLoaderState() != LoaderDone && m_notice.IsEmpty()) {
        m_tipTimer += dt;
        // The timer starts from zero again, so time beyond the interval is dropped and not carried
        // into the next tip.
        if (m_tipTimer >= SessionLimits::TipInterval) {
            m_tipTimer = System::Time();
            ShowNextTip();
        }
    }
    // The load takes the whole of this frame: the screen is shown before it starts.
    const bool loading = GetLoaderState() != LoaderDone;
    if (loading) {
        s_loading = this;
        ShowWorkFrame(0);
    }
    const bool result = Engine::DialogLoaderLoopT::Update(dt);
    if (loading) {
        s_loading = nullptr;
        UI::DialogInstance* dialog = GetDialogInstance();
        auto* text = dialog ? dialog->FindElement<UI::TextElement>("descText") : nullptr;
        // Puts back the tip or notice that the stage texts replaced, but only if ShowStage did
        // replace it.
        if (text && m_stageTextShown) text->SetText(m_textBeforeStages);
        m_stageTextShown = false;
    }
    return result;
}

void LoaderDialogLoop::Draw(float fraction) {
    Engine::DialogLoaderLoopT::Draw(fraction);
    NoteLoadingFrame(GetUserInterface());
}

void LoaderDialogLoop::ShowLoadingStage(int32 stage) {
    if (s_loading) s_loading->ShowStage(stage);
}

void LoaderDialogLoop::ShowStage(int32 stage) {
    // Recorded before any check, so the list is complete even when the dialog has no text element
    // or no frame is drawn.
    m_stagesShown.push_back(stage);
    UI::DialogInstance* dialog = GetDialogInstance();
    auto* text = dialog ? dialog->FindElement<UI::TextElement>("descText") : nullptr;
    const UI::StringTable* stages = m_stages;
    if (text && stages && stage >= 0 && stage < stages->GetCount()) {
        // Saved at the first stage only: if stage 2 saved again, it would keep the text of stage 1
        // and the original would be lost.
        if (!m_stageTextShown) m_textBeforeStages = text->GetString();
        m_stageTextShown = true;
        text->SetText(UI::String(stages, stage));
    }
    ShowWorkFrame(stage);
}

void LoaderDialogLoop::ShowWorkFrame(int32 stage) {
    Engine::MainLoop* main = Engine::MainLoop::Get();
    UI::UserInterface* ui = GetUserInterface();
    // Drawing from inside a load is allowed only while this loop is the current one and the main
    // loop shows such frames. The stage is noted below in either case.
    if (main && ui && main->GetCurrentLoop() == this && main->ShowsWorkFrames()) {
        // A fade-in cannot run while the load holds the frame: show the screen as it is.
        ui->SetFullscreenFade(false, System::Color(m_fadeInColour), true);
        ui->Update(0.0f);   // opens the dialog on the first frame and lays out the new text
        main->DrawWorkFrame();
    }
    NoteLoadingStage(ui, stage);
}

int32 LoaderDialogLoop::PickTip(int32 count, System::Random& random) {
    // With 5 entries Rand(4) gives 0 to 3 and the result is 1 to 4. Fewer than 2 entries leave no
    // tip to pick.
    if (count < 2) return -1;
    return random.Rand(count - 1) + 1;
}

void LoaderDialogLoop::ShowNextTip() {
    UI::DialogInstance* dialog = GetDialogInstance();
    auto* text = dialog ? dialog->FindElement<UI::TextElement>("descText") : nullptr;
    if (!text) {
        // Said once per loop: a loading dialog without its tip text still loads.
        if (m_tipError.IsEmpty()) {
            m_tipError = GetDialogPath() + ": no text element \"descText\" for the loading tips";
            std::fprintf(stderr, "steading: %s\n", m_tipError.c_str());
        }
        return;
    }
    if (!m_notice.IsEmpty()) {
        text->SetText(UI::String(m_notice));
        return;
    }
    const UI::StringTable* table = text->GetStringTable();
    // The tips come from the table the text element already uses; without one the count is 0 and
    // the text stays as it is.
    const int32 tip = PickTip(table ? table->GetCount() : 0, m_tipRandom);
    if (tip < 0) return;
    m_tipIndex = tip;
    text->SetText(UI::String(table, tip));
}

bool GameLoaderLoop::Startup() {
    NoteLoopStarted("loader");
    return Engine::LoaderLoop::Startup();
}

GameLoaderLoop::GameLoaderLoop(Engine::UpdateLoop* next) : Engine::LoaderLoop(next, System::Time()) {
    // The factory's error list may already hold entries, so its length is kept as the starting
    // point: with 3 now and 5 at Load, entries 3 and 4 are passed on.
    if (const Object::ExternalFactory* factory = Object::ExternalFactory::_singleton)
        m_errorsBefore = factory->GetErrors().size();
}

// Reports success even when content errors were found; they reach the rest of the game through
// GlobalData instead.
bool GameLoaderLoop::Load() {
    if (GlobalData* global = GlobalData::Get()) {
        // Filling the record comes before the errors are collected, so errors the factory records
        // during it are included.
        global->Load(GetResourceList());
        std::vector<System::String> errors;
        if (const Object::ExternalFactory* factory = Object::ExternalFactory::_singleton)
            for (size_t i = m_errorsBefore; i < factory->GetErrors().size(); ++i) errors.push_back(factory->GetErrors()[i]);
        // A missing list must not pass for a clean load, so a message is added when the factory
        // recorded none.
        if (!GetResourceList() && errors.empty()) errors.emplace_back("Game/Global.rsc: the start-up list did not load");
        global->SetContentErrors(std::move(errors));
    }
    SetLoaderState(-1);
    return true;
}

System::String GetLoadingTipKey() {
    System::Random random;
    // With twelve dialogs the key ends in gameLoad0 to gameLoad11.
    return System::String::Format("Dialog/Loading.rsc:gameLoad%i", random.Rand(SessionLimits::LoadingTipDialogs));
}
