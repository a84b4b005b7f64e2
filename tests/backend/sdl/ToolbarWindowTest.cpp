// The toolbar in the real window: every root button lies inside the screen and draws its picture
// at the smallest screen and the largest interface scale the options offer, and its entries stay
// inside at 2560 x 1440; keys 1 to 9 pressed on the keyboard open the groups, and Escape closes
// the open group, then opens the pause menu, then closes that again; the help button opens the
// help, read by the pointer alone.
#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameWindowFixture.h"
#include "game/session/GameLoop.h"
#include "game/session/GlobalData.h"
#include "game/session/Player.h"
#include "game/tools/Toolbar.h"
#include "game/tools/ToolbarDialog.h"
#include "game/ui/frontend/HelpUI.h"
#include "game/ui/frontend/MainMenuDialog.h"
#include "game/ui/frontend/MessageDialog.h"
#include "game/ui/frontend/OptionsDialog.h"
#include "input/Configuration.h"
#include "input/KeyCodes.h"
#include "object/ExternalList.h"
#include "save/SavedState.h"
#include "ui/ControlElements.h"
#include "ui/DocumentTextElement.h"
#include "ui/StringTable.h"
#include "ui/TextElements.h"
#include "ui/UserInterface.h"
#include "video/Device.h"

namespace {

using namespace WindowTest;

class ToolbarWindow : public GameWindow {
protected:
    ToolbarWindow() : GameWindow(1280, 720, "toolbar_window") {}

    GameLoop& StartTown(int32 uiScale) {
        m_settings.uiScale = uiScale;
        GameStart start;
        start.seed = 5;
        start.townName = "Brackenford";
        auto* factory = Object::ExternalFactory::_singleton;
        start.terrainGenerator = factory->FindOrLoad(System::String("Game/Terrain/Meadows.rsc"));
        start.climateGenerator = factory->FindOrLoad(System::String("Game/Climate/Temperate.rsc"));
        start.mapGenerator = factory->FindOrLoad(System::String("Game/StartCondition/Settlers.rsc"));
        m_game = std::make_unique<GameLoop>(std::move(start));
        m_game->LoadAll();
        m_game->Startup();
        EXPECT_TRUE(m_game->HasLoaded()) << m_game->GetLoadError().c_str();
        for (int32 i = 0; i < 600 && Ui().GetFullscreenFadeAlpha() > 0.0f; ++i) Frames(1);
        return *m_game;
    }
    // Frames as the main loop runs them: events, devices, game.
    void Frames(int32 count) {
        for (int32 i = 0; i < count; ++i) {
            Window()->PumpEvents();
            Input::Configuration::Get()->GetDevice().Update();
            m_game->Update(Engine::MainLoop::FixedStep);
        }
    }
    // A key pressed in one frame and let go in the next, as the window system sends it.
    void Key(SDL_Scancode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        e.key.state = SDL_PRESSED;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        Frames(1);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        Frames(2);
    }
    UI::UserInterface& Ui() { return *m_game->GetUserInterface(); }
    ToolbarDialog* Bar() { return ToolbarDialog::FindRootBar(&Ui()); }
    // The pointer moved onto a point (interface units), pressed and let go there.
    void ClickAt(int32 ux, int32 uy) {
        const float scale = Ui().GetScale();
        ClickPixel(int32(float(ux) * scale) + 1, int32(float(uy) * scale) + 1);
    }
    void Click(const UI::Element& e) {
        const UI::Rect r = e.GetRect();
        ClickAt(r.x + r.width / 2, r.y + r.height / 2);
    }
    HelpUI* OpenHelp() {
        for (UI::DialogInstance* d = Ui().GetFirstDialog(); d; d = Ui().GetNextDialog(d))
            if (auto* help = Object::Cast<HelpUI>(d->GetController(HelpUI::GetStaticType())); help && !d->HasClosed())
                return help;
        return nullptr;
    }
    bool PauseMenuOpen() {
        for (UI::DialogInstance* d = Ui().GetFirstDialog(); d; d = Ui().GetNextDialog(d))
            if (Object::Cast<MainMenuDialog>(d) && !d->HasClosed()) return true;
        return false;
    }
    // Every root button's rectangle inside the screen, in pixels.
    void ExpectInside(int32 width, int32 height) {
        ToolbarDialog* bar = Bar();
        ASSERT_NE(bar, nullptr);
        ASSERT_GT(bar->GetButtonCount(), 9);
        for (int32 i = 0; i < bar->GetButtonCount(); ++i) {
            const UI::Rect r = bar->GetButton(i)->GetScreenRect();
            const std::string name = bar->GetButton(i)->GetName().c_str();
            EXPECT_TRUE(bar->GetButton(i)->IsVisible()) << name;
            EXPECT_GT(r.width, 0) << name;
            EXPECT_GE(r.x, 0) << name;
            EXPECT_GE(r.y, 0) << name;
            EXPECT_LE(r.x + r.width, width) << name;
            EXPECT_LE(r.y + r.height, height) << name;
        }
    }
};

TEST_F(ToolbarWindow, EveryRootButtonIsOnTheScreenAndDrawsItsPicture) {
    StartTown(OptionsDialog::MaxUIScale);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(Video::Device::Get().GetWidth(), 1280);
    ExpectInside(1280, 720);

    // The interface alone over the background, the pointer hidden.
    Ui().EnableCursor(false);
    BeginFrame();
    Ui().Draw(Video::Device::Get().GetContext());
    const std::vector<uint32> frame = ReadFrame();
    ToolbarDialog* bar = Bar();
    for (int32 i = 0; i < bar->GetButtonCount(); ++i) {
        UI::Element* button = bar->GetButton(i);
        auto* icon = button->FindElementType<UI::ImageElement>();
        ASSERT_NE(icon, nullptr) << button->GetName().c_str();
        const UI::Rect r = icon->GetScreenRect();
        // A picture: several colours, and much of its square not the colour under it. A blank
        // button is one flat colour.
        std::map<uint32, int32> colours;
        for (int32 y = r.y; y < r.y + r.height; ++y)
            for (int32 x = r.x; x < r.x + r.width; ++x) ++colours[frame[size_t(y) * 1280u + size_t(x)] & 0xFFFFFF];
        int32 most = 0;
        for (const auto& [colour, n] : colours) most = std::max(most, n);
        const int32 area = r.width * r.height;
        EXPECT_GE(colours.size(), 3u) << button->GetName().c_str();
        EXPECT_GT(area - most, area / 5) << button->GetName().c_str();
    }

    // The largest screen: the same entries, inside it.
    Window()->GetVideo().SetSize(2560, 1440);
    Frames(2);
    ExpectInside(2560, 1440);
    Window()->GetVideo().SetSize(1280, 720);
}

TEST_F(ToolbarWindow, NumberKeysOpenTheGroupsAndEscapeOpensThePauseMenu) {
    StartTown(100);
    ASSERT_FALSE(HasFailure());
    ToolbarDialog* bar = Bar();
    ASSERT_NE(bar, nullptr);
    const SDL_Scancode numbers[9] = {SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4, SDL_SCANCODE_5,
                                     SDL_SCANCODE_6, SDL_SCANCODE_7, SDL_SCANCODE_8, SDL_SCANCODE_9};
    for (int32 k = 0; k < 9; ++k) {
        SCOPED_TRACE("key " + std::to_string(k + 1));
        ASSERT_EQ(bar->GetEntry(k)->entryType, ToolbarLimits::SubBar) << "the groups come first";
        Key(numbers[k]);
        ASSERT_NE(bar->GetPopup(), nullptr);
        EXPECT_EQ(bar->GetPopup()->GetLevel(), bar->GetEntry(k));
    }
    EXPECT_EQ(m_game->GetPlayer()->gameSpeed, 1) << "no number key reaches the speed buttons";

    // Escape: first the open group, then the pause menu, then back to the town.
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(bar->GetPopup(), nullptr);
    EXPECT_FALSE(PauseMenuOpen());
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(PauseMenuOpen());
    // The menu holds the town: neither a number key nor a click opens a group over it.
    Key(SDL_SCANCODE_3);
    EXPECT_EQ(bar->GetPopup(), nullptr) << "a key";
    Click(*bar->GetButton(1));
    EXPECT_EQ(bar->GetPopup(), nullptr) << "a click";
    EXPECT_TRUE(PauseMenuOpen());
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(PauseMenuOpen());

    // A group open when the toolbar's menu button opens the menu closes under it.
    Key(SDL_SCANCODE_2);
    ASSERT_NE(bar->GetPopup(), nullptr);
    int32 menu = -1;
    for (int32 i = 0; i < bar->GetButtonCount(); ++i)
        if (bar->GetEntry(i)->entryType == ToolbarLimits::Menu) menu = i;
    ASSERT_GE(menu, 0);
    Click(*bar->GetButton(menu));
    EXPECT_TRUE(PauseMenuOpen());
    EXPECT_EQ(bar->GetPopup(), nullptr);
}

// At the smallest screen and the largest scale the pause menu stands clear of the status bar and
// the toolbar: neither is cut by its edge.
TEST_F(ToolbarWindow, ThePauseMenuStandsClearOfTheBars) {
    StartTown(OptionsDialog::MaxUIScale);
    ASSERT_FALSE(HasFailure());
    Key(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(PauseMenuOpen());
    auto rootOf = [this](const char* element) {
        UI::Element* e = Ui().FindOpenElement(System::String(element));
        EXPECT_NE(e, nullptr) << element;
        return e && e->GetDialog() && e->GetDialog()->GetRoot() ? e->GetDialog()->GetRoot()->GetScreenRect() : UI::Rect{};
    };
    const UI::Rect menu = rootOf("buttonResume");
    const UI::Rect status = rootOf("labelHappiness");
    ASSERT_NE(Bar(), nullptr);
    const UI::Rect bar = Bar()->GetRoot()->GetScreenRect();
    ASSERT_GT(menu.height, 0);
    EXPECT_GE(menu.y, status.y + status.height) << "the status bar's last row";
    EXPECT_LE(menu.y + menu.height, bar.y) << "the toolbar";
}

// The speed label says when the game is paused (by its button or by the pause menu), and the
// speed again once it runs.
TEST_F(ToolbarWindow, TheSpeedLabelSaysPaused) {
    StartTown(100);
    ASSERT_FALSE(HasFailure());
    ToolbarDialog* bar = Bar();
    ASSERT_NE(bar, nullptr);
    auto entryButton = [bar](uint32 type) -> UI::Element* {
        for (int32 i = 0; i < bar->GetButtonCount(); ++i)
            if (bar->GetEntry(i)->entryType == type) return bar->GetButton(i);
        return nullptr;
    };
    UI::Element* label = entryButton(ToolbarLimits::SpeedLabel);
    UI::Element* pause = entryButton(ToolbarLimits::Pause);
    UI::Element* resume = entryButton(ToolbarLimits::Resume);
    ASSERT_TRUE(label && pause && resume);
    ASSERT_GT(label->ChildCount(), 1);
    auto shown = [label] {
        auto* text = Object::Cast<UI::TextElement>(label->Child(1));
        return text ? std::string(text->GetText().c_str()) : std::string();
    };
    EXPECT_EQ(shown(), "1x");
    Click(*pause);
    EXPECT_TRUE(m_game->GetPlayer()->paused);
    EXPECT_EQ(shown(), "Paused");
    Click(*resume);
    EXPECT_FALSE(m_game->GetPlayer()->paused);
    EXPECT_EQ(shown(), "1x");
    Key(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(PauseMenuOpen());
    EXPECT_EQ(shown(), "Paused") << "the pause menu holds the town";
    Key(SDL_SCANCODE_ESCAPE);
    ASSERT_FALSE(PauseMenuOpen());
    EXPECT_EQ(shown(), "1x");
}

// Slower and Faster have keys of their own: pressed, they step the speed as the buttons do, and
// resting the pointer on a button names its key; the options' key bindings list them, and a key
// bound there instead takes over, named in the tooltip too.
TEST_F(ToolbarWindow, TheSpeedKeysStepTheSpeedAndTheButtonsNameThem) {
    StartTown(100);
    ASSERT_FALSE(HasFailure());
    Player& hand = *m_game->GetPlayer();
    ASSERT_EQ(hand.gameSpeed, 1);
    Key(SDL_SCANCODE_PERIOD);
    EXPECT_EQ(hand.gameSpeed, 2);
    Key(SDL_SCANCODE_PERIOD);
    EXPECT_EQ(hand.gameSpeed, 5);
    Key(SDL_SCANCODE_COMMA);
    EXPECT_EQ(hand.gameSpeed, 2);
    auto tipOf = [this](const char* name) {
        UI::Element* button = Ui().FindOpenElement(System::String(name));
        EXPECT_NE(button, nullptr) << name;
        if (!button) return std::string();
        const UI::Rect r = button->GetRect();
        const float scale = Ui().GetScale();
        WindowTest::PointerTo(int32(float(r.x + r.width / 2) * scale), int32(float(r.y + r.height / 2) * scale));
        // The tip waits for the pointer to rest, by the window's clock.
        for (int32 i = 0; i < 200 && !(Ui().GetTooltip() && Ui().GetTooltipElement() == button); ++i) {
            SDL_Delay(10);
            Frames(1);
        }
        UI::DialogInstance* tip = Ui().GetTooltipElement() == button ? Ui().GetTooltip() : nullptr;
        auto* key = tip ? tip->FindElement<UI::TextElement>("textHotKey") : nullptr;
        return key && !key->IsHidden() ? std::string(key->GetText().c_str()) : std::string("(no key shown)");
    };
    EXPECT_EQ(tipOf("Toolbar_Faster"), "Key: Period");
    EXPECT_EQ(tipOf("Toolbar_Slower"), "Key: Comma");

    // The options list both among the key bindings, each with its key.
    Key(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(PauseMenuOpen());
    Click(*Ui().FindOpenElement(System::String("buttonOptions")));
    OptionsDialog* options = nullptr;
    for (UI::DialogInstance* d = Ui().GetFirstDialog(); d && !options; d = Ui().GetNextDialog(d))
        if (auto* o = Object::Cast<OptionsDialog>(d); o && !d->HasClosed()) options = o;
    ASSERT_NE(options, nullptr);
    UI::Element* list = options->FindElement("inputList");
    ASSERT_NE(list, nullptr);
    auto rowText = [list](int32 id, int32 column) {
        UI::Element* cell = list->Child(3 * (id - OptionsDialog::FirstListedInput) + column);
        auto* text = cell ? cell->FindElementType<UI::TextElement>() : nullptr;
        return text ? std::string(text->GetText().c_str()) : std::string();
    };
    EXPECT_EQ(rowText(InputSlower, 0), "Slower");
    EXPECT_EQ(rowText(InputSlower, 1), "Comma");
    EXPECT_EQ(rowText(InputFaster, 0), "Faster");
    EXPECT_EQ(rowText(InputFaster, 1), "Period");

    // G in Faster's first slot, as the key prompt's answer: the row, the key and the tip follow.
    options->Rebind(InputFaster - OptionsDialog::FirstListedInput, 0, MessageDialog::ResultOk, Input::DeviceKeyboard,
                    Input::KeyG);
    EXPECT_EQ(rowText(InputFaster, 1), "G");
    Click(*Ui().FindOpenElement(System::String("buttonOk")));
    Key(SDL_SCANCODE_ESCAPE);
    ASSERT_FALSE(PauseMenuOpen());
    Key(SDL_SCANCODE_G);
    EXPECT_EQ(hand.gameSpeed, 5);
    Key(SDL_SCANCODE_PERIOD);
    EXPECT_EQ(hand.gameSpeed, 5) << "Period no longer speeds the game up";
    EXPECT_EQ(tipOf("Toolbar_Faster"), "Key: G");
}

// The help as a player reads it at the largest interface scale: the root bar's button opens it
// on the first topic, the combo's list picks another, a link on a page opens its topic, back
// returns, and the window's close button shuts it.
TEST_F(ToolbarWindow, TheHelpButtonOpensPagesThatLinkToEachOther) {
    StartTown(OptionsDialog::MaxUIScale);
    ASSERT_FALSE(HasFailure());
    const Object::ExternalList* topics = m_game->GetHelpTopics();
    ASSERT_NE(topics, nullptr);
    ASSERT_GE(topics->GetCount(), 4);
    UI::Element* button = Ui().FindOpenElement("Toolbar_HelpWindow");
    ASSERT_NE(button, nullptr) << "the root bar has a help button";
    Click(*button);
    HelpUI* help = OpenHelp();
    ASSERT_NE(help, nullptr) << "the help button opens the help";
    UI::DialogInstance* window = help->GetWindow();
    auto* combo = window->FindElement<UI::ComboElement>("comboTopic");
    auto* page = window->FindElement<UI::DocumentTextElement>("page");
    auto* back = window->FindElement<UI::ButtonElement>("buttonBack");
    auto* forward = window->FindElement<UI::ButtonElement>("buttonForward");
    ASSERT_TRUE(combo && page && back && forward);
    EXPECT_EQ(help->GetCurrentTopic(), 0);
    EXPECT_EQ(combo->GetItemCount(), topics->GetCount()) << "every topic in the list";
    EXPECT_GT(page->GetRect().height, 2 * 16) << "the first page's text, over lines";
    const UI::Rect frame = window->GetRoot()->GetRect();
    EXPECT_GE(frame.x, 0);
    EXPECT_GE(frame.y, 0);
    EXPECT_LE(frame.x + frame.width, Ui().GetScreenUnitsWidth());
    EXPECT_LE(frame.y + frame.height, Ui().GetScreenUnitsHeight());

    // The list opens under the box; its fourth row is the fourth topic.
    Click(*combo);
    ASSERT_TRUE(combo->IsOpen());
    const UI::Rect box = combo->GetRect();
    int32 rowY = -1;
    for (int32 y = box.y + box.height; y < Ui().GetScreenUnitsHeight() && rowY < 0; ++y)
        if (combo->GetRowAt(box.x + box.width / 2, y) == 3) rowY = y + 2;
    ASSERT_GE(rowY, 0);
    ClickAt(box.x + box.width / 2, rowY);
    EXPECT_FALSE(combo->IsOpen());
    EXPECT_EQ(help->GetCurrentTopic(), 3);
    EXPECT_TRUE(back->IsEnabled());
    Click(*back);
    EXPECT_EQ(help->GetCurrentTopic(), 0);
    EXPECT_TRUE(forward->IsEnabled());

    // The first page's first link, clicked where its words are drawn.
    ASSERT_GT(page->GetLinkCount(), 0) << "the first page links to other topics";
    const std::string target = page->GetLink(0).c_str();
    int32 linked = -1;
    for (int32 i = 0; i < topics->GetCount(); ++i)
        if (auto* table = Object::Cast<UI::StringTable>(topics->Get(i)); table && target == table->GetText(0).c_str())
            linked = i;
    ASSERT_GT(linked, 0) << "no topic has the key \"" << target << "\"";
    const UI::Rect text = page->GetRect();
    int32 lx = -1, ly = -1;
    for (int32 y = text.y; y < text.y + text.height && lx < 0; ++y)
        for (int32 x = text.x; x < text.x + text.width && lx < 0; ++x)
            if (page->GetLinkAt(x, y) == 0 && page->GetLinkAt(x + 2, y + 2) == 0) lx = x + 1, ly = y + 1;
    ASSERT_GE(lx, 0);
    ClickAt(lx, ly);
    EXPECT_EQ(help->GetCurrentTopic(), linked);
    EXPECT_EQ(combo->GetItemData(combo->GetCurrentItem()), linked) << "the combo names the linked topic";
    EXPECT_FALSE(forward->IsEnabled()) << "a link drops the way forward";
    Click(*back);
    EXPECT_EQ(help->GetCurrentTopic(), 0);

    UI::Element* close = window->FindElement("buttonClose");
    ASSERT_NE(close, nullptr);
    Click(*close);
    EXPECT_EQ(OpenHelp(), nullptr) << "the close button shuts the help";
}

}  // namespace
