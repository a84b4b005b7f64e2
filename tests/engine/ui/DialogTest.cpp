#include <cstring>

#include "UITestSupport.h"
#include "audio/Scene.h"
#include "audio/SoundEffect.h"
#include "input/Configuration.h"
#include "input/Device.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/Cursor.h"
#include "ui/SpinnerElement.h"
#include "ui/SpriteSheet.h"
#include "ui/TextLayout.h"
#include "ui/StringTable.h"
#include "ui/TextElements.h"
#include "video/Context.h"
#include "video/Device.h"

using UITest::Event;
using UITest::OfType;

namespace {

RecorderUI* Recorder(const UI::DialogInstance& dialog) {
    return static_cast<RecorderUI*>(dialog.GetController(RecorderUI::GetStaticType()));
}

// The centre of an element in pixels.
void Centre(const UI::Element& e, int32& x, int32& y) {
    UI::Rect r = e.GetScreenRect();
    x = r.x + r.width / 2;
    y = r.y + r.height / 2;
}

}  // namespace

TEST_F(UIFixture, DialogResourceBuildsItsTreeAndControllers) {
    UI::Dialog* menu = Menu();
    ASSERT_NE(menu, nullptr);
    UI::UserInterface ui;
    UI::DialogInstance dialog(&ui, menu);

    auto* newGame = dialog.FindElement<UI::ButtonElement>("buttonNew");
    ASSERT_NE(newGame, nullptr);
    EXPECT_EQ(newGame->GetElementId(), 0);
    EXPECT_EQ(newGame->GetText(), "New game");
    EXPECT_EQ(dialog.FindElement<UI::ButtonElement>("buttonQuit")->GetHotKeyInput(), 8);
    // Inside a tab page, and by class.
    EXPECT_NE(dialog.FindElement("textAudio"), nullptr);
    EXPECT_EQ(dialog.FindElementType<UI::ComboElement>(), dialog.FindElement("comboSize"));
    EXPECT_EQ(dialog.FindElementType<UI::CheckElement>(), dialog.FindElement("checkSound"));
    // Missing, or of another kind, is null.
    EXPECT_EQ(dialog.FindElement("buttonMissing"), nullptr);
    EXPECT_EQ(dialog.FindElement<UI::TextElement>("buttonNew"), nullptr);

    EXPECT_TRUE(dialog.FindElement<UI::CheckElement>("checkSound")->IsChecked());
    auto* combo = dialog.FindElement<UI::ComboElement>("comboSize");
    ASSERT_EQ(combo->GetItemCount(), 2);
    EXPECT_EQ(combo->GetItemText(1), "Large");
    EXPECT_EQ(combo->GetItemData(1), 1);
    auto* icon = dialog.FindElement<UI::ImageElement>("imageIcon");
    EXPECT_TRUE(icon->GetSprite().IsValid());
    EXPECT_EQ(icon->GetSprite().Width(), 16);

    // A text element's own table, and its parameters.
    auto* audio = dialog.FindElement<UI::TextElement>("textAudio");
    ASSERT_NE(audio->GetStringTable(), nullptr);
    EXPECT_EQ(audio->GetStringTable()->GetCount(), 3);
    auto* title = dialog.FindElement<UI::TextElement>("textTitle");
    title->SetParameter(0, "Oakford");
    EXPECT_EQ(title->GetText(), "Welcome to Oakford");

    // The controller the resource names sits on the root, created but not opened.
    RecorderUI* recorder = Recorder(dialog);
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->created, 1);
    EXPECT_EQ(recorder->opened, 0);
    EXPECT_EQ(recorder->GetWindow(), &dialog);
    EXPECT_EQ(recorder->GetContainer(), dialog.GetRoot());

    EXPECT_EQ(menu->GetTemplateCount(), 1);
    EXPECT_EQ(menu->GetTemplate(1), nullptr);
    EXPECT_EQ(menu->GetReference(0), F().FindOrLoad("ui/strings.rsc:tips"));
    EXPECT_EQ(menu->GetReference(1), nullptr);
}

TEST_F(UIFixture, EmptyWindowWithoutResourceAnswersNull) {
    UI::UserInterface ui;
    UI::DialogInstance dialog(&ui, nullptr);
    ASSERT_NE(dialog.GetRoot(), nullptr);
    EXPECT_EQ(dialog.FindElement("anything"), nullptr);
    ui.AddDialog(new UI::DialogInstance(&ui, nullptr));
    ui.Update(0.1f);
    EXPECT_EQ(ui.GetDialogCount(), 1);
}

TEST_F(UIFixture, LayoutPlacesElementsWhereTheResourceSays) {
    UI::Dialog* menu = Menu();
    ASSERT_NE(menu, nullptr);
    UI::UserInterface ui;
    ui.SetScreenSize(1920, 1080);
    auto* dialog = new UI::DialogInstance(&ui, menu);
    ui.AddDialog(dialog);
    ui.Update(0.0f);

    // Column of 8 children with spacing 4 and padding 8, centred on the screen:
    // heights 16 + 20 + 20 + 16 + 20 + 16 + 32 + 0, width fixed at 200.
    const UI::Rect root = dialog->GetRoot()->GetRect();
    EXPECT_EQ(root, (UI::Rect{860, 448, 200, 184}));
    // Centred text of 14 characters.
    EXPECT_EQ(dialog->FindElement("textTitle")->GetRect(), (UI::Rect{904, 456, 112, 16}));
    // A button sized by its text plus padding, and one of fixed width.
    int32 textWidth = 0, textHeight = 0;
    UI::MeasureText(static_cast<UI::ButtonElement*>(dialog->FindElement("buttonNew"))->GetText().str(),
                    float(UI::LineHeight), textWidth, textHeight);
    EXPECT_EQ(dialog->FindElement("buttonNew")->GetRect(), (UI::Rect{868, 476, textWidth + 8, 20}));
    EXPECT_EQ(dialog->FindElement("buttonQuit")->GetRect(), (UI::Rect{868, 500, 184, 20}));
    // Right-aligned image.
    EXPECT_EQ(dialog->FindElement("imageIcon")->GetRect().x, 868 + 184 - 16);
    // Tab headers in a row over the active page.
    EXPECT_EQ(dialog->FindElement("tabAudio")->GetRect().x, 868 + 60);
    EXPECT_EQ(dialog->FindElement("textVideo")->GetRect().y, dialog->FindElement("tabVideo")->GetRect().y + 16);

    // Hiding a child closes its gap.
    int32 quitY = dialog->FindElement("buttonQuit")->GetRect().y - root.y;
    dialog->FindElement("buttonNew")->Hide();
    ui.Update(0.0f);
    EXPECT_EQ(dialog->GetRoot()->GetRect().height, 184 - 24);
    EXPECT_EQ(dialog->FindElement("buttonQuit")->GetRect().y - dialog->GetRoot()->GetRect().y, quitY - 24);
    EXPECT_FALSE(dialog->FindElement("buttonNew")->IsVisible());

    // At scale 2 the screen is half as many units wide; pixels double.
    ui.SetScale(2.0f);
    ui.Update(0.0f);
    EXPECT_EQ(dialog->GetRoot()->GetRect().x, (960 - 200) / 2);
    EXPECT_EQ(dialog->GetRoot()->GetScreenRect().x, 760);
    EXPECT_EQ(dialog->GetRoot()->GetScreenRect().width, 400);

    // An explicit corner replaces the alignment; adjust keeps the window on screen.
    dialog->SetUpperLeft(5000, 10, true);
    EXPECT_EQ(dialog->GetUpperLeftX(), 960 - 200);
    EXPECT_EQ(dialog->GetUpperLeftY(), 10);
    // Placed off the screen without adjusting, or grown where it was placed against the screen's
    // edge, a window is laid out whole on the screen.
    dialog->SetUpperLeft(-30, 7, false);
    EXPECT_EQ(dialog->GetUpperLeftX(), 0);
    EXPECT_EQ(dialog->GetUpperLeftY(), 7);
    dialog->SetUpperLeft(960 - 200, 540 - 160, false);
    EXPECT_EQ(dialog->GetUpperLeftX(), 960 - 200);
    dialog->GetRoot()->SetFixedSize(300, dialog->GetRoot()->GetFixedHeight());
    dialog->FindElement("buttonNew")->Show();
    ui.Update(0.0f);
    const UI::Rect grown = dialog->GetRoot()->GetRect();
    EXPECT_EQ(grown.width, 300);
    EXPECT_EQ(grown.x, 960 - 300) << "the window grew off the screen's right edge";
    EXPECT_EQ(grown.y + grown.height, 540) << "the window grew off the screen's foot";
}

TEST_F(UIFixture, ClicksReachTheControllerWithIdAndEvent) {
    UI::Dialog* menu = Menu();
    ASSERT_NE(menu, nullptr);
    UI::UserInterface ui;
    auto* dialog = new RecordingDialog(&ui, menu);
    ui.AddDialog(dialog);
    ui.Update(0.0f);
    RecorderUI* recorder = Recorder(*dialog);
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->opened, 1);

    ASSERT_TRUE(ui.Click("buttonNew"));
    ASSERT_TRUE(ui.Click("checkSound"));
    ASSERT_TRUE(ui.Pick("comboSize", 1));
    ASSERT_TRUE(ui.Click("tabAudio"));
    std::vector<Event> expected = {
        {UI::EventClick, 0, 0, 0},
        {UI::EventClick, 7, 0, 0},
        {UI::EventCombo, 9, 1, 0},
        {UI::EventClick, 11, 1, 0},
    };
    std::vector<Event> seen;
    for (const Event& e : recorder->events)
        if (e.type != UI::EventActivate) seen.push_back(e);
    EXPECT_EQ(seen, expected);
    // The window sees the same events after its controllers.
    std::vector<Event> window;
    for (const Event& e : dialog->events)
        if (e.type != UI::EventActivate) window.push_back(e);
    EXPECT_EQ(window, expected);

    EXPECT_FALSE(dialog->FindElement<UI::CheckElement>("checkSound")->IsChecked());
    EXPECT_EQ(dialog->FindElement<UI::ComboElement>("comboSize")->GetCurrentItem(), 1);
    auto* tab = dialog->FindElement<UI::TabElement>("tabOptions");
    EXPECT_EQ(tab->GetActiveTab(), 1);
    ui.Update(0.0f);
    EXPECT_TRUE(dialog->FindElement("textAudio")->IsVisible());
    EXPECT_FALSE(dialog->FindElement("textVideo")->IsVisible());
    // Only the shown page can be clicked into; an unknown item cannot be picked.
    EXPECT_FALSE(ui.Pick("comboSize", 2));
    EXPECT_FALSE(ui.Click("nothingByThatName"));
}

TEST_F(UIFixture, PointerPressAndReleaseMakeAClick) {
    UI::Dialog* menu = Menu();
    ASSERT_NE(menu, nullptr);
    UI::UserInterface ui;
    Audio::Scene scene;
    Audio::SoundEffect click;
    ui.SetAudioScene(&scene);
    ui.SetSound(UI::SoundButtonUp, &click);
    auto* dialog = new UI::DialogInstance(&ui, menu);
    ui.AddDialog(dialog);
    ui.Update(0.0f);
    RecorderUI* recorder = Recorder(*dialog);
    auto* button = dialog->FindElement<UI::ButtonElement>("buttonNew");
    int32 x, y;
    Centre(*button, x, y);

    // Over the button: the hand, and the pointer counts as over the interface.
    ui.SetPointer(x, y, false);
    EXPECT_EQ(ui.Update(0.0f), UI::CursorHand);
    EXPECT_TRUE(ui.IsPointerOverInterface());
    ui.SetPointer(x, y, true);
    ui.Update(0.0f);
    EXPECT_TRUE(button->GetFlags() & UI::FlagPointerDown);
    EXPECT_TRUE(OfType(recorder->events, UI::EventClick).empty());
    ui.SetPointer(x, y, false);
    ui.Update(0.0f);
    EXPECT_FALSE(button->GetFlags() & UI::FlagPointerDown);
    EXPECT_EQ(OfType(recorder->events, UI::EventClick), (std::vector<Event>{{UI::EventClick, 0, 0, 0}}));
    EXPECT_EQ(ui.GetPlayCount(UI::SoundButtonDown), 1);
    EXPECT_EQ(ui.GetPlayCount(UI::SoundButtonUp), 1);
    // Only the slot with a sound reaches the scene.
    EXPECT_EQ(scene.GetEffectCount(), 1);

    // Pressed on the button but released elsewhere: no click.
    ui.SetPointer(x, y, true);
    ui.Update(0.0f);
    ui.SetPointer(5, 5, false);
    EXPECT_EQ(ui.Update(0.0f), UI::CursorArrow);
    EXPECT_FALSE(ui.IsPointerOverInterface());
    EXPECT_EQ(OfType(recorder->events, UI::EventClick).size(), 1u);

    // A disabled button takes no click, from the pointer or the driver.
    button->Enable(false);
    ui.SetPointer(x, y, true);
    ui.Update(0.0f);
    ui.SetPointer(x, y, false);
    ui.Update(0.0f);
    EXPECT_FALSE(ui.Click("buttonNew"));
    EXPECT_EQ(OfType(recorder->events, UI::EventClick).size(), 1u);

    // The combo list opens on a click and a click on a row picks it.
    auto* combo = dialog->FindElement<UI::ComboElement>("comboSize");
    ASSERT_TRUE(ui.Click("comboSize"));
    EXPECT_TRUE(combo->IsOpen());
    ui.Update(0.0f);
    UI::Rect r = combo->GetScreenRect();
    int32 rowX = r.x + 4, rowY = r.y + r.height + UI::ComboRowHeight + UI::ComboRowHeight / 2;
    ui.SetPointer(rowX, rowY, true);
    ui.Update(0.0f);
    ui.SetPointer(rowX, rowY, false);
    ui.Update(0.0f);
    EXPECT_FALSE(combo->IsOpen());
    EXPECT_EQ(combo->GetCurrentItem(), 1);
    EXPECT_EQ(OfType(recorder->events, UI::EventCombo), (std::vector<Event>{{UI::EventCombo, 9, 1, 0}}));
}

TEST_F(UIFixture, HotKeysClickTheFrontmostButtonBoundToThem) {
    UI::Dialog* menu = Menu();
    ASSERT_NE(menu, nullptr);
    UI::UserInterface ui;
    auto* dialog = new UI::DialogInstance(&ui, menu);
    ui.AddDialog(dialog);
    ui.Update(0.0f);
    RecorderUI* recorder = Recorder(*dialog);

    ui.PressInput(8);
    ui.Update(0.0f);
    EXPECT_EQ(OfType(recorder->events, UI::EventClick), (std::vector<Event>{{UI::EventClick, 6, 0, 0}}));
    // The press lasts one frame.
    ui.Update(0.0f);
    EXPECT_EQ(OfType(recorder->events, UI::EventClick).size(), 1u);

    // The input layer's answer works the same way; a hidden button does not answer.
    bool down = true;
    ui.SetHotKeyQuery([&down](int32 input) { return down && input == 8; });
    ui.Update(0.0f);
    EXPECT_EQ(OfType(recorder->events, UI::EventClick).size(), 2u);
    dialog->FindElement("buttonQuit")->Hide();
    ui.Update(0.0f);
    EXPECT_EQ(OfType(recorder->events, UI::EventClick).size(), 2u);

    // Two inputs in one frame click their two buttons.
    down = false;
    dialog->FindElement("buttonQuit")->Show();
    dialog->FindElement<UI::ButtonElement>("buttonNew")->SetHotKeyInput(20);
    ui.PressInput(20);
    ui.PressInput(8);
    ui.Update(0.0f);
    std::vector<Event> clicks = OfType(recorder->events, UI::EventClick);
    ASSERT_EQ(clicks.size(), 4u);
    EXPECT_EQ(clicks[2].id + clicks[3].id, 0 + 6);

    // An interface that asks nothing itself follows the engine's key map: a key going down
    // clicks once, holding it does not click again.
    UI::UserInterface plain;
    auto* window = new UI::DialogInstance(&plain, menu);
    plain.AddDialog(window);
    plain.Update(0.0f);
    RecorderUI* heard = Recorder(*window);
    Input::Configuration input;
    input.GetKeyMap().RegisterInput(8, Input::DeviceKeyboard, Input::KeyEscape, "Cancel", true);
    Platform::InputSnapshot keys;
    for (bool escape : {false, true, true, false, true}) {
        keys.keys[Input::KeyEscape] = escape;
        input.GetDevice().Apply(keys);
        plain.Update(0.0f);
    }
    EXPECT_EQ(OfType(heard->events, UI::EventClick), (std::vector<Event>{{UI::EventClick, 6, 0, 0}, {UI::EventClick, 6, 0, 0}}));
}

TEST_F(UIFixture, ModalDialogReturnsItsResult) {
    UI::Dialog* menu = Menu();
    UI::Dialog* confirm = Load<UI::Dialog>("ui/menu.rsc:confirm");
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(confirm, nullptr) << Errors();
    UI::UserInterface ui;
    auto* background = new UI::DialogInstance(&ui, menu);
    ui.AddDialog(background);
    ui.Update(0.0f);
    RecorderUI* recorder = Recorder(*background);

    struct Case {
        const char* name;
        std::function<bool(UI::UserInterface&)> pump;
        int32 result;
    };
    int32 frames = 0;
    const Case cases[] = {
        {"click yes", [](UI::UserInterface& u) { return u.Click("buttonYes"), true; }, 2},
        {"click no", [](UI::UserInterface& u) { return u.Click("buttonNo"), true; }, 3},
        // Input 8 belongs to the modal "No", not to the menu's "Quit" underneath.
        {"hot key", [](UI::UserInterface& u) { return u.PressInput(8), true; }, 3},
        {"answer after some frames",
         [&frames](UI::UserInterface& u) {
             if (++frames == 10) u.Click("buttonYes");
             return true;
         },
         2},
        {"pump gives up", [](UI::UserInterface&) { return false; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDialog question(&ui, confirm);
        question.answerClicks = true;
        bool pausedWhileShown = false;
        bool menuClickable = true;
        ui.SetModalPump([&](UI::UserInterface& u, int32) {
            pausedWhileShown = u.PausesGame();
            menuClickable = u.Click("buttonNew");   // covered by the modal window
            return c.pump(u);
        });
        EXPECT_EQ(ui.ShowDialog(&question), c.result);
        EXPECT_FALSE(question.IsOpen());
        EXPECT_EQ(question.closed, 1);
        EXPECT_TRUE(pausedWhileShown);
        EXPECT_FALSE(menuClickable);
        EXPECT_FALSE(ui.PausesGame());
    }
    EXPECT_TRUE(OfType(recorder->events, UI::EventClick).empty());
    EXPECT_TRUE(ui.IsDialogOpen(background));
}

TEST_F(UIFixture, TimerFiresEvent19OncePerInterval) {
    UI::UserInterface ui;
    auto* dialog = new RecordingDialog(&ui, nullptr);
    ui.AddDialog(dialog);
    ui.Update(0.0f);
    dialog->StartTimer(5, 1.0f);

    // Sixty frames of 1/60 s make exactly one second.
    for (int i = 0; i < 59; ++i) ui.Update(1.0f / 60.0f);
    EXPECT_TRUE(OfType(dialog->events, UI::EventTimer).empty());
    ui.Update(1.0f / 60.0f);
    EXPECT_EQ(OfType(dialog->events, UI::EventTimer), (std::vector<Event>{{UI::EventTimer, 5, 0, 0}}));
    // It repeats, once per interval that passed.
    ui.Update(2.5f);
    EXPECT_EQ(OfType(dialog->events, UI::EventTimer).size(), 3u);
    // Restarting begins a new interval; stopping ends it.
    dialog->StartTimer(5, 1.0f);
    ui.Update(0.6f);
    EXPECT_EQ(OfType(dialog->events, UI::EventTimer).size(), 3u);
    dialog->StopTimer(5);
    ui.Update(5.0f);
    EXPECT_EQ(OfType(dialog->events, UI::EventTimer).size(), 3u);
    EXPECT_FALSE(dialog->IsTimerRunning(5));

    // A stalled frame catches up a bounded number of events; bad intervals do not wrap.
    dialog->events.clear();
    dialog->StartTimer(6, 0.001f);
    ui.Update(3600.0f);
    EXPECT_EQ(OfType(dialog->events, UI::EventTimer).size(), size_t(UI::MaxTimerEventsPerFrame));
    dialog->events.clear();
    dialog->StartTimer(6, -1.0f);   // as nothing: once a frame
    ui.Update(1.0f / 60.0f);
    EXPECT_EQ(OfType(dialog->events, UI::EventTimer).size(), 1u);
    dialog->StartTimer(6, 1e30f);
    ui.Update(1e30f);
    EXPECT_TRUE(dialog->IsTimerRunning(6));
}

TEST_F(UIFixture, DialogsOpenOnUpdateAndCloseWithTheirChildren) {
    UI::UserInterface ui;
    bool parentDeleted = false, childDeleted = false;
    auto* parent = new RecordingDialog(&ui, nullptr, nullptr, nullptr, 0, &parentDeleted);
    auto* child = new RecordingDialog(&ui, nullptr, parent, nullptr, 0, &childDeleted);
    ui.AddDialog(parent);
    ui.AddDialog(child);
    EXPECT_EQ(ui.GetAddDialogCount(), 2);
    EXPECT_EQ(ui.GetFirstDialog(), nullptr);
    EXPECT_EQ(parent->opened, 0);
    ui.Update(0.0f);
    EXPECT_EQ(ui.GetAddDialogCount(), 0);
    EXPECT_EQ(parent->opened, 1);
    // Added last, in front.
    EXPECT_EQ(ui.GetFirstDialog(), child);
    EXPECT_EQ(ui.GetNextDialog(child), parent);
    EXPECT_EQ(ui.GetNextDialog(parent), nullptr);
    ui.BringDialogToFront(parent);
    EXPECT_EQ(ui.GetFirstDialog(), parent);

    ui.CloseDialog(parent);
    EXPECT_EQ(parent->closed, 1);
    EXPECT_EQ(child->closed, 1);
    EXPECT_EQ(ui.GetDialogCount(), 0);
    // Deleted at the end of the next frame, not under the caller's feet.
    EXPECT_FALSE(parentDeleted);
    ui.Update(0.0f);
    EXPECT_TRUE(parentDeleted);
    EXPECT_TRUE(childDeleted);

    // Closing a dialog that never opened drops it without callbacks.
    bool queuedDeleted = false;
    auto* queued = new RecordingDialog(&ui, nullptr, nullptr, nullptr, 0, &queuedDeleted);
    ui.AddDialog(queued);
    ui.CloseDialog(queued);
    EXPECT_EQ(queued->closed, 0);
    ui.Update(0.0f);
    EXPECT_TRUE(queuedDeleted);
}

TEST_F(UIFixture, TopmostDialogAtAPointAndPausing) {
    UI::Dialog* pauseDialog = Load<UI::Dialog>("ui/menu.rsc:pause");
    ASSERT_NE(pauseDialog, nullptr) << Errors();
    UI::UserInterface ui;
    auto* back = new UI::DialogInstance(&ui, pauseDialog);
    auto* front = new RecordingDialog(&ui, pauseDialog);
    ui.AddDialog(back);
    ui.AddDialog(front);
    ui.Update(0.0f);
    EXPECT_TRUE(ui.PausesGame());
    EXPECT_EQ(ui.GetFirstContainedDialog(150, 60), front);
    EXPECT_EQ(ui.GetFirstContainedDialog(5, 5), nullptr);
    front->SetUpperLeft(400, 300, false);
    EXPECT_EQ(ui.GetFirstContainedDialog(150, 60), back);
    EXPECT_EQ(ui.GetFirstContainedDialog(410, 310), front);

    // A border that receives presses reports press (2) and release (5) with the position.
    ui.SetPointer(410, 305, true);
    ui.Update(0.0f);
    ui.SetPointer(420, 306, false);
    ui.Update(0.0f);
    std::vector<Event> expected = {{UI::EventActivate, -1, 410, 305}, {UI::EventPress, 0, 410, 305},
                                   {UI::EventRelease, 0, 420, 306}};
    EXPECT_EQ(front->events, expected);

    ui.CloseDialog(front);
    ui.CloseDialog(back);
    EXPECT_FALSE(ui.PausesGame());
}

TEST_F(UIFixture, SettingsBufferSurvivesCloseAndReopen) {
    UI::UserInterface ui;
    uint8 buffer[16];
    std::memset(buffer, 0, sizeof buffer);

    auto* first = new RecordingDialog(&ui, nullptr, nullptr, buffer, sizeof buffer);
    ui.AddDialog(first);
    ui.Update(0.0f);
    EXPECT_EQ(first->remembered, 0);   // a fresh (zeroed) buffer reads as defaults
    first->remembered = 41;
    ui.SaveAllSettings();
    first->remembered = 42;
    ui.CloseDialog(first);

    auto* second = new RecordingDialog(&ui, nullptr, nullptr, buffer, sizeof buffer);
    ui.AddDialog(second);
    ui.Update(0.0f);
    EXPECT_EQ(second->remembered, 42);

    // Settings that do not fit leave the last good bytes alone.
    uint8 before[16];
    std::memcpy(before, buffer, sizeof buffer);
    second->settingsPadding = 8;
    second->remembered = 7;
    ui.CloseDialog(second);
    EXPECT_EQ(std::memcmp(before, buffer, sizeof buffer), 0);
}

TEST_F(UIFixture, FadeProgressReachesExactlyZero) {
    UI::UserInterface ui;
    EXPECT_EQ(ui.GetFullscreenFadeProgress(), 0.0f);
    ui.SetFullscreenFade(true, 0xFF000000u, true);
    EXPECT_EQ(ui.GetFullscreenFadeProgress(), 0.0f);
    EXPECT_EQ(ui.GetFullscreenFadeAlpha(), 1.0f);

    ui.SetFullscreenFade(false, 0xFF000000u, false);
    int frames = 0;
    while (ui.GetFullscreenFadeProgress() != 0.0f && frames < 1000) {
        EXPECT_GT(ui.GetFullscreenFadeProgress(), 0.0f);
        ui.Update(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_EQ(frames, static_cast<int>(UI::FullscreenFadeSeconds * 60));
    EXPECT_EQ(ui.GetFullscreenFadeAlpha(), 0.0f);

    // Half way to black, the cover is drawn last with half its alpha.
    ui.SetFullscreenFade(true, 0xFF102030u, false);
    for (int i = 0; i < frames / 2; ++i) ui.Update(1.0f / 60.0f);
    EXPECT_GT(ui.GetFullscreenFadeProgress(), 0.0f);
    ui.Draw(nullptr);
    ASSERT_GT(ui.GetDrawList().GetCount(), 0);
    const UI::DrawItem& cover = ui.GetDrawList().GetItems().back();
    EXPECT_EQ(cover.width, ui.GetScreenWidth());
    EXPECT_EQ(cover.color & 0x00FFFFFFu, 0x00102030u);
    EXPECT_NEAR(double(cover.color >> 24), 128.0, 2.0);
}

TEST_F(UIFixture, DrawListShowsVisibleElementsOnly) {
    UI::Dialog* menu = Menu();
    ASSERT_NE(menu, nullptr);
    UI::UserInterface ui;
    auto* dialog = new UI::DialogInstance(&ui, menu);
    ui.AddDialog(dialog);
    ui.Update(0.0f);
    ui.Draw(nullptr);
    const UI::DrawList& list = ui.GetDrawList();
    auto* title = dialog->FindElement<UI::TextElement>("textTitle");
    ASSERT_NE(list.FindText(title), nullptr);
    EXPECT_EQ(list.FindText(title)->text, "Welcome to {0}");
    EXPECT_TRUE(list.Draws(dialog->FindElement("textVideo")));
    EXPECT_FALSE(list.Draws(dialog->FindElement("textAudio")));   // on the page not shown
    title->Hide();
    ui.Draw(nullptr);
    EXPECT_FALSE(ui.GetDrawList().Draws(title));

    // An open drop-down list is drawn over the elements that follow its combo.
    ASSERT_TRUE(ui.Click("comboSize"));
    ui.Draw(nullptr);
    {
        const auto items = ui.GetDrawList().GetItems();
        const UI::Element* combo = dialog->FindElement("comboSize");
        EXPECT_EQ(items.back().element, combo);
        // The list's rows come last, after everything else of the window.
        size_t first = items.size();
        while (first > 0 && items[first - 1].element == combo) --first;
        bool large = false;
        for (size_t i = first; i < items.size(); ++i) large = large || items[i].text == "Large";
        EXPECT_TRUE(large) << "the last row's text over the rest";
    }

    // The cursor is drawn at the pointer less its hot spot while enabled.
    auto* cursor = Load<UI::Cursor>("ui/sheet.rsc:arrow");
    ASSERT_NE(cursor, nullptr) << Errors();
    ui.SetCursor(cursor);
    ui.EnableCursor(true);
    ui.SetPointer(100, 200, false);
    ui.Draw(nullptr);
    const UI::DrawItem& drawn = ui.GetDrawList().GetItems().back();
    EXPECT_EQ(drawn.x, 99);
    EXPECT_EQ(drawn.y, 198);
    EXPECT_EQ(drawn.width, 12);
}

TEST_F(UIFixture, ControllersAndElementsAddedByCode) {
    UI::Dialog* menu = Menu();
    ASSERT_NE(menu, nullptr);
    UI::UserInterface ui;
    auto* dialog = new UI::DialogInstance(&ui, menu);
    ui.AddDialog(dialog);
    ui.Update(0.0f);

    // By name with a template: the controller runs on a new element under the named one.
    UI::DialogController* byName =
        dialog->AddController(RecorderUI::GetStaticType(), nullptr, nullptr, menu->GetTemplate(0), "comboSize");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->GetContainer()->GetParent(), dialog->FindElement("comboSize"));
    EXPECT_EQ(static_cast<RecorderUI*>(byName)->opened, 1);   // the window is already open
    // A name that is not there: on the root.
    UI::DialogController* noName =
        dialog->AddController(RecorderUI::GetStaticType(), nullptr, nullptr, nullptr, "missingElement");
    ASSERT_NE(noName, nullptr);
    EXPECT_EQ(noName->GetContainer(), dialog->GetRoot());
    // Not a controller class: nothing.
    EXPECT_EQ(dialog->AddController(UI::TextElement::GetStaticType(), nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(dialog->GetControllerCount(), 3);

    // Tabs from templates, two on the same tab element, in order.
    auto* tab = dialog->FindElement<UI::TabElement>("tabOptions");
    UI::Element* pageA = tab->AddTab(nullptr, menu->GetTemplate(0));
    UI::Element* pageB = tab->AddTab(menu->GetTemplate(0), nullptr);
    EXPECT_EQ(tab->GetTabCount(), 4);
    EXPECT_EQ(tab->GetTabPage(2), pageA);
    EXPECT_EQ(tab->GetTabPage(3), pageB);
    EXPECT_NE(pageA->FindElement("labelSaveName"), nullptr);

    // A table filled from the template, as the save list does.
    auto* table = dialog->FindElement<UI::TableElement>("tableSaves");
    table->SetSize(3, 3);
    for (int32 j = 0; j < 7; ++j) {
        UI::Element* row = UI::Dialog::CreateElement(dialog, menu->GetTemplate(0));
        ASSERT_TRUE(table->SetChild(row, j));
        auto* name = row->FindElementType<UI::TextElement>();
        name->SetParameter(0, "Town");
        name->SetParameter(1, System::String::Format("%d", j));
    }
    // A cell past the grid grows it by a row; a negative one has nowhere to go.
    EXPECT_TRUE(table->SetChild(UI::Dialog::CreateElement(dialog, menu->GetTemplate(0)), 9));
    EXPECT_EQ(table->GetRowCount(), 4);
    EXPECT_FALSE(table->SetChild(UI::Dialog::CreateElement(dialog, menu->GetTemplate(0)), -1));
    ui.Update(0.0f);
    UI::Rect first = table->GetCell(0, 0)->GetRect();
    UI::Rect second = table->GetCell(0, 1)->GetRect();
    UI::Rect below = table->GetCell(1, 0)->GetRect();
    EXPECT_EQ(second.x - first.x, 40 + 2);
    EXPECT_EQ(below.y - first.y, 30 + 2);
    EXPECT_EQ(table->GetCell(2, 1), nullptr);
    // Shrinking keeps the cells that still fit.
    UI::Element* kept = table->GetCell(1, 1);
    table->SetSize(2, 2);
    EXPECT_EQ(table->GetCell(1, 1), kept);
    EXPECT_EQ(table->ChildCount(), 4);
    // A runaway size is cut to the limit instead of overflowing.
    table->SetSize(1 << 20, 1 << 20);
    EXPECT_LE(table->GetRowCount() * table->GetColumnCount(), UI::MaxTableCells);
    EXPECT_EQ(table->GetColumnCount(), UI::MaxTableCells);
}

TEST_F(UIFixture, DrawHandsQuadsToTheVideoContext) {
    UI::Dialog* menu = Menu();
    ASSERT_NE(menu, nullptr);
    Video::Device device;
    ASSERT_TRUE(device.Startup());
    Video::Context context(device);
    UI::UserInterface ui;
    ui.AddDialog(new UI::DialogInstance(&ui, menu));
    ui.Update(0.0f);
    context.TrackBounds(true);
    ui.SetFullscreenFade(true, 0xFF000000u, true);
    ui.Draw(&context);
    int32 quads = 0;
    for (const UI::DrawItem& item : ui.GetDrawList().GetItems())
        if (item.kind != UI::DrawItem::Text) ++quads;
    EXPECT_GT(quads, 1);
    // Rectangles and sprites make two triangles each; the text adds its glyphs.
    EXPECT_GT(context.GetStats().triangles, quads * 2);
    // The fade covers the whole screen.
    ASSERT_TRUE(context.GetStats().HasBounds());
    EXPECT_EQ(context.GetStats().boundsMax.x, float(ui.GetScreenWidth()));
}

TEST_F(UIFixture, RawMouseDrivesThePointer) {
    UI::Dialog* menu = Menu();
    ASSERT_NE(menu, nullptr);
    UI::UserInterface ui;
    auto* dialog = new UI::DialogInstance(&ui, menu);
    ui.AddDialog(dialog);
    ui.Update(0.0f);
    int32 x, y;
    Centre(*dialog->FindElement("buttonNew"), x, y);

    Input::Device mouse;
    Platform::InputSnapshot state;
    state.mouseX = float(x);
    state.mouseY = float(y);
    state.mouseButtons[0] = true;   // the left button
    for (bool down : {true, false}) {
        state.mouseButtons[0] = down;
        mouse.Apply(state);
        ui.ReadPointer(mouse);
        ui.Update(0.0f);
    }
    EXPECT_EQ(OfType(Recorder(*dialog)->events, UI::EventClick), (std::vector<Event>{{UI::EventClick, 0, 0, 0}}));
}

namespace {

// A window whose handler reads the devices again inside its own event, as one that steps the
// game does (the options' Apply in a town).
class RereadingDialog : public UI::DialogInstance {
public:
    using UI::DialogInstance::DialogInstance;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override {
        clicks += type == UI::EventClick ? 1 : 0;
        spins += type == UI::EventSpinner ? 1 : 0;
        if (device && (type == UI::EventClick || type == UI::EventSpinner)) {
            GetInterface()->ReadPointer(*device);
            GetInterface()->ReadKeys(*device);
        }
        UI::DialogInstance::OnElementEvent(element, type, id, a, b, c, data);
    }
    const Input::Device* device = nullptr;
    int32 clicks = 0, spins = 0;
};

}  // namespace

// However often a frame's handlers ask for the input again, one read's tap, keys, text and wheel
// steps each act once.
TEST_F(UIFixture, AReadsInputActsOnceHoweverOftenItIsAskedFor) {
    UI::Dialog* kinds = Load<UI::Dialog>("ui/kinds.rsc");
    ASSERT_NE(kinds, nullptr) << Errors();
    UI::UserInterface ui;
    auto* dialog = new RereadingDialog(&ui, kinds);
    ui.AddDialog(dialog);
    ui.Update(0.0f);
    Input::Device device;
    dialog->device = &device;
    Platform::InputSnapshot state;
    auto frame = [&] {
        device.Apply(state);
        ui.ReadPointer(device);
        ui.ReadKeys(device);
        ui.Update(0.0f);
        state.ClearEvents();
    };
    auto pointAt = [&](const char* name) {
        const UI::Rect r = dialog->FindElement(name)->GetScreenRect();
        state.mouseX = float(r.x + r.width / 2);
        state.mouseY = float(r.y + r.height / 2);
    };
    auto* edit = dialog->FindElement<UI::EditElement>("editName");
    auto* spinner = dialog->FindElement<UI::SpinnerElement>("spinCount");
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(spinner, nullptr);

    // Into the name field by a held click, and "ab" typed.
    pointAt("editName");
    for (bool down : {true, false}) {
        state.mouseButtons[0] = down;
        frame();
    }
    state.text = "ab";
    frame();
    ASSERT_EQ(edit->GetText(), System::String("ab"));
    const int32 clicksBefore = dialog->clicks;

    // One read: a wheel step over the number box, "cd" typed and Backspace pressed. The box's
    // change reads again: the text would come twice, the key go twice, the box step twice.
    pointAt("spinCount");
    const int32 before = spinner->GetValue();
    state.wheel = 1.0f;
    state.text = "cd";
    state.keyPresses[Input::KeyBackspace] = 1;
    state.keyReleases[Input::KeyBackspace] = 1;
    frame();
    frame();
    EXPECT_EQ(dialog->spins, 1);
    EXPECT_EQ(spinner->GetValue(), before + 5) << "one wheel step of 5";
    EXPECT_EQ(edit->GetText(), System::String("abc"));

    // One read: a tap (down and up between two frames) on a button, whose click reads again.
    pointAt("buttonClose");
    state.mousePresses[0] = 1;
    state.mouseReleases[0] = 1;
    frame();
    frame();
    EXPECT_EQ(dialog->clicks - clicksBefore, 1);
}

// Ctrl+A in a text box selects its text: what is typed next replaces it, a deleting key clears
// it, a moving key ends the selection where it points. The keys come as a player presses them.
TEST_F(UIFixture, ControlASelectsTheTextSoTypingReplacesIt) {
    UI::Dialog* kinds = Load<UI::Dialog>("ui/kinds.rsc");
    ASSERT_NE(kinds, nullptr) << Errors();
    struct Row {
        const char* field;
        const char* start;
        int32 control;                 // A pressed alone (0), with Ctrl held (1), in one quick chord (2)
        std::vector<int32> keys;       // editing keys after it
        const char* typed;
        const char* result;
    };
    const Row rows[] = {
        {"editSeed", "0", 1, {}, "10", "10"},
        {"editSeed", "42", 2, {}, "7", "7"},
        {"editName", "Ashford", 1, {}, "Bo", "Bo"},
        {"editName", "Ashford", 2, {}, "Bo", "Bo"},
        {"editName", "Ashford", 1, {UI::EditKeyBackspace}, "", ""},
        {"editName", "Ashford", 1, {UI::EditKeyLeft}, "x", "xAshford"},
        {"editName", "Ashford", 1, {UI::EditKeyEnd}, "x", "Ashfordx"},
        {"editName", "Ashford", 0, {}, "a", "Ashforda"},
    };
    for (const Row& row : rows) {
        UI::UserInterface ui;
        auto* dialog = new UI::DialogInstance(&ui, kinds);
        ui.AddDialog(dialog);
        ui.Update(0.0f);
        auto* edit = dialog->FindElement<UI::EditElement>(row.field);
        ASSERT_NE(edit, nullptr) << row.field;
        edit->SetText(System::String(row.start));
        ASSERT_TRUE(ui.Click(row.field));
        Input::Device device;
        Platform::InputSnapshot state;
        auto frame = [&] {
            device.Apply(state);
            ui.ReadKeys(device);
            ui.Update(0.0f);
            state.ClearEvents();
        };
        if (row.control == 2) {
            // Ctrl and A down and up again before the frame reads them.
            state.keyPresses[Input::KeyLeftControl] = state.keyReleases[Input::KeyLeftControl] = 1;
            state.keyPresses[Input::KeyA] = state.keyReleases[Input::KeyA] = 1;
            frame();
        } else {
            state.keys[Input::KeyLeftControl] = row.control == 1;
            frame();
            state.keys[Input::KeyA] = true;
            state.keyPresses[Input::KeyA] = 1;
            frame();
            state.keys[Input::KeyA] = state.keys[Input::KeyLeftControl] = false;
            frame();
        }
        for (int32 key : row.keys) ui.InjectKey(key);
        if (*row.typed) ui.InjectText(System::String(row.typed));
        EXPECT_EQ(edit->GetText(), System::String(row.result)) << row.field << " \"" << row.start << "\" " << row.typed;
    }
}

TEST_F(UIFixture, ClicksOnlyLandOnWhatThePlayerCouldClick) {
    UI::Dialog* menu = Menu();
    UI::Dialog* pauseDialog = Load<UI::Dialog>("ui/menu.rsc:pause");
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(pauseDialog, nullptr);
    struct Case {
        const char* name;
        std::function<void(UI::UserInterface&, UI::DialogInstance&)> setup;
        bool clicks;
    };
    const Case cases[] = {
        {"as loaded", [](UI::UserInterface&, UI::DialogInstance&) {}, true},
        {"hidden", [](UI::UserInterface&, UI::DialogInstance& d) { d.FindElement("buttonNew")->Hide(); }, false},
        {"parent disabled", [](UI::UserInterface&, UI::DialogInstance& d) { d.GetRoot()->Enable(false); }, false},
        {"tutorial lock on the window alone (the button stays unlocked)",
         [](UI::UserInterface&, UI::DialogInstance& d) { d.GetRoot()->SetFlagsOnOff(UI::FlagTutorialLock, 0); }, true},
        {"tutorial lock on the button",
         [](UI::UserInterface&, UI::DialogInstance& d) { d.FindElement("buttonNew")->SetFlagsOnOff(UI::FlagTutorialLock, 0); },
         false},
        {"lock lifted",
         [](UI::UserInterface&, UI::DialogInstance& d) {
             d.GetRoot()->SetFlagsOnOff(UI::FlagTutorialLock, 0);
             d.GetRoot()->SetFlagsOnOff(0, UI::FlagTutorialLock);
         },
         true},
        {"covered by a window in front",
         [pauseDialog](UI::UserInterface& ui, UI::DialogInstance& d) {
             auto* cover = new UI::DialogInstance(&ui, pauseDialog);
             ui.AddDialog(cover);
             ui.Update(0.0f);
             UI::Rect r = d.FindElement("buttonNew")->GetRect();
             cover->SetUpperLeft(r.x - 10, r.y - 10, false);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI::UserInterface ui;
        auto* dialog = new UI::DialogInstance(&ui, menu);
        ui.AddDialog(dialog);
        ui.Update(0.0f);
        c.setup(ui, *dialog);
        ui.Update(0.0f);
        EXPECT_EQ(ui.Click("buttonNew"), c.clicks);
        EXPECT_EQ(OfType(Recorder(*dialog)->events, UI::EventClick).size(), c.clicks ? 1u : 0u);
    }
}

namespace {

TEST_F(UIFixture, TableRowsComeFromItsFirstChildEvenAfterEmptying) {
    auto* rows = Load<UI::Dialog>("ui/menu.rsc:rows");
    ASSERT_NE(rows, nullptr) << Errors();
    UI::UserInterface ui;
    auto* dialog = new UI::DialogInstance(&ui, rows);
    ui.AddDialog(dialog);
    ui.Update(0.0f);
    auto* table = dialog->FindElement<UI::TableElement>("tableRows");
    ASSERT_NE(table, nullptr);
    const UI::ElementDescription* row = table->GetRowTemplate();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetName(), "row");
    // A table the resource gave no children has no template.
    UI::DialogInstance menu(nullptr, Menu());
    auto* saves = menu.FindElement<UI::TableElement>("tableSaves");
    ASSERT_NE(saves, nullptr);
    EXPECT_EQ(saves->GetRowTemplate(), nullptr);

    // Refilled with fewer, none, then more rows: every fill still has the template.
    for (int32 count : {3, 0, 5, 1}) {
        SCOPED_TRACE(count);
        table->SetSize(count, 1);
        for (int32 i = 0; i < count; ++i) {
            UI::Element* cell = UI::Dialog::CreateElement(dialog, table->GetRowTemplate());
            ASSERT_NE(cell, nullptr);
            ASSERT_TRUE(table->SetChild(cell, i, 0));
        }
        EXPECT_EQ(table->ChildCount(), count);
        EXPECT_EQ(table->GetRowTemplate(), row);
        ui.Update(0.0f);
        for (int32 i = 0; i < count; ++i) {
            auto* text = Object::Cast<UI::TextElement>(table->GetCell(i, 0)->FindElement("textRowName"));
            ASSERT_NE(text, nullptr);
            text->SetParameter(0, System::String::Format("%d", i));
            EXPECT_EQ(text->GetText(), System::String::Format("Row %d", i));
            // Rows sit one under the other: 12 units high, 1 apart.
            EXPECT_EQ(table->GetCell(i, 0)->GetRect().y - table->GetCell(0, 0)->GetRect().y, i * 13);
        }
    }
}

}  // namespace
