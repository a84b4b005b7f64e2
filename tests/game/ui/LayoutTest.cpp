// Every window the game opens, opened the way the game opens it over the content under data/, on
// the screens a player has: 1280 x 720 at interface scale 100 and at the largest the options
// offer, 1920 x 1080 and 2560 x 1440. For each: every visible element lies on the screen, every
// drawn text fits the rectangle it is drawn in (measured with the interface's font, broken into
// lines as the drawing breaks it), lies inside its window, is not cut at the side of a view, and
// lies over no other text of its window nor runs into one beside it; no text shows a raw "{0}",
// and no two visible siblings overlap unless one lies wholly behind the other (a backdrop or a
// frame). A fault names the window, the screen, the element and the rectangles.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "GameUIFixture.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/TradeComponent.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/UIComponent.h"
#include "game/session/EventLog.h"
#include "game/session/Player.h"
#include "game/tutorial/ScenarioStart.h"
#include "game/ui/frontend/MainMenuDialog.h"
#include "game/ui/frontend/OptionsDialog.h"
#include "game/ui/game/EntityUI.h"
#include "game/ui/game/EventNotifyDialog.h"
#include "game/ui/game/FollowDialog.h"
#include "game/ui/game/GameWindows.h"
#include "game/ui/game/ToolTips.h"
#include "input/Configuration.h"
#include "input/Device.h"
#include "input/KeyCodes.h"
#include "save/SaveLoad.h"
#include "save/SavedState.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/DrawList.h"
#include "ui/Font.h"
#include "ui/NumberElement.h"
#include "ui/SliderElement.h"
#include "ui/TextElements.h"
#include "ui/TextLayout.h"
#include "video/Backend.h"
#include "video/Device.h"

namespace {

using GameUITest::GameUIFixture;

struct Screen {
    int32 width, height, percent;
};
// The largest interface scale the options offer, at the smallest screen the game is made for.
constexpr Screen Screens[] = {{1280, 720, 100},
                              {1280, 720, OptionsDialog::MaxUIScale},
                              {1920, 1080, 100},
                              {2560, 1440, 100}};

std::string Where(const Screen& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height) + " at " + std::to_string(s.percent) + "%";
}

std::string RectText(const UI::Rect& r) {
    return "[" + std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.width) + " " +
           std::to_string(r.height) + "]";
}

bool Inside(const UI::Rect& outer, const UI::Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

bool Overlap(const UI::Rect& a, const UI::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The headless video device at a size of the test's choosing: the game reads its screen from it
// every frame, as it reads a window's.
class SizedBackend : public Video::HeadlessBackend {
public:
    int32 GetWidth() const override { return width; }
    int32 GetHeight() const override { return height; }
    int32 width = 1280, height = 720;
};

class LayoutTest : public GameUIFixture {
protected:
    void SetUp() override {
        GameUIFixture::SetUp();
        Video::Device::Get().SetBackend(&m_sized);
    }
    void TearDown() override {
        m_games.clear();
        Video::Device::Get().SetBackend(nullptr);
        GameUIFixture::TearDown();
    }

    void UseScreen(const Screen& s) {
        m_sized.width = s.width;
        m_sized.height = s.height;
        m_settings.uiScale = s.percent;
        for (auto& g : m_games)
            if (g && g->GetUserInterface()) g->GetUserInterface()->SetScale(float(s.percent) / 100.0f);
    }

    static std::vector<UI::DialogInstance*> OpenDialogs(UI::UserInterface& ui) {
        std::vector<UI::DialogInstance*> out;
        for (UI::DialogInstance* d = ui.GetFirstDialog(); d; d = ui.GetNextDialog(d)) out.push_back(d);
        return out;
    }

    static std::string PathOf(const UI::DialogInstance* d) {
        return d && d->GetDialog() ? d->GetDialog()->GetPath().c_str() : "?";
    }

    // The faults of the dialogs, one line each.
    static void Check(UI::UserInterface& ui, const std::vector<UI::DialogInstance*>& dialogs,
                      std::set<std::string>& faults) {
        ui.Draw(nullptr);
        const UI::Rect screen{0, 0, ui.GetScreenWidth(), ui.GetScreenHeight()};
        struct Owner {
            std::string name;
            const UI::DialogInstance* dialog;
        };
        std::unordered_map<const UI::Element*, Owner> owner;
        for (UI::DialogInstance* d : dialogs) {
            const std::string dialog = PathOf(d);
            struct Item {
                UI::Element* e;
                bool clipped;
                std::string path;
            };
            std::vector<Item> stack{{d->GetRoot(), false, ""}};
            while (!stack.empty()) {
                Item it = stack.back();
                stack.pop_back();
                if (!it.e || !it.e->IsVisible()) continue;
                const std::string path = it.path.empty() ? it.e->GetName().c_str() : it.path + "/" + it.e->GetName().c_str();
                owner.emplace(it.e, Owner{dialog + " " + path, d});
                const UI::Rect r = it.e->GetScreenRect();
                if (!it.clipped && r.width > 0 && r.height > 0 && !Inside(screen, r))
                    faults.insert(dialog + " " + path + " " + RectText(r) + " leaves the screen " + RectText(screen));
                // Visible siblings apart, unless one lies wholly over the other (a backdrop or a frame).
                std::vector<UI::Element*> kids;
                for (int32 i = 0; i < it.e->ChildCount(); ++i) {
                    UI::Element* c = it.e->Child(i);
                    if (c && c->IsVisible() && !c->IsDecoration() && c->GetRect().width > 0 && c->GetRect().height > 0)
                        kids.push_back(c);
                }
                for (size_t i = 0; i < kids.size(); ++i)
                    for (size_t j = i + 1; j < kids.size(); ++j) {
                        const UI::Rect a = kids[i]->GetScreenRect(), b = kids[j]->GetScreenRect();
                        if (!Overlap(a, b) || Inside(a, b) || Inside(b, a)) continue;
                        faults.insert(dialog + " " + path + ": " + kids[i]->GetName().c_str() + " " + RectText(a) +
                                      " overlaps " + kids[j]->GetName().c_str() + " " + RectText(b));
                    }
                const bool clips = it.clipped || Object::Cast<UI::ContainerElement>(it.e) != nullptr;
                for (int32 i = it.e->ChildCount() - 1; i >= 0; --i) stack.push_back({it.e->Child(i), clips, path});
            }
        }
        // The text as drawn: inside the screen and its window, within its rectangle, clear of
        // every other text of its window, no placeholder left.
        static const std::regex placeholder("\\{[0-9]+\\}");
        const UI::DrawList& list = ui.GetDrawList();
        std::vector<UI::TextLine> lines;
        UI::Font& font = UI::Font::Get();
        struct Ink {
            const UI::DrawItem* item;
            UI::Rect r;          // one drawn line's glyphs, pixels
            int32 size;          // its font's pixel size
            std::string who;
            char first, last;    // the line's outer characters, spaces trimmed
        };
        std::unordered_map<const UI::DialogInstance*, std::vector<Ink>> inks;
        const UI::Rect tip = ui.GetTextTooltipRect();
        for (int32 i = 0; i < list.GetCount(); ++i) {
            const UI::DrawItem& item = list[i];
            const auto found = item.kind == UI::DrawItem::Text ? owner.find(item.element) : owner.end();
            if (found == owner.end()) continue;
            const UI::Rect r{item.x, item.y, item.width, item.height};
            const UI::Rect clip{item.clip.x, item.clip.y, item.clip.width, item.clip.height};
            if (item.clip.active && !Overlap(r, clip)) continue;   // scrolled out of its view
            // The pointer's tooltip belongs to no window.
            if (tip.width > 0 && Inside(tip, r)) continue;
            const std::string& who = found->second.name;
            const std::string text = item.text.c_str();
            const std::string quoted = " \"" + text.substr(0, 60) + "\"";
            if (std::regex_search(text, placeholder)) faults.insert(who + " shows a raw placeholder:" + quoted);
            const float exact = float(UI::LineHeight) * ui.GetScale() * float(item.fontPercent) / 100.0f;
            const float size = std::max(1.0f, std::round(exact));
            UI::BreakLines(text, size, item.width > 0 ? float(item.width) * size / exact + 1.0f : 0.0f, lines);
            float widest = 0;
            for (const UI::TextLine& line : lines) widest = std::max(widest, line.width);
            const int32 w = int32(std::ceil(widest)), h = int32(std::ceil(float(lines.size()) * font.GetLineHeight(size)));
            if (w > 0 && !Inside(screen, UI::Rect{item.x, item.y, std::max(item.width, w), std::max(item.height, h)}))
                faults.insert(who + " text " + RectText(r) + " leaves the screen:" + quoted);
            // A pixel of rounding either way is not a fault.
            if ((item.width > 0 && w > item.width + 1) || (item.height > 0 && h > item.height + 1))
                faults.insert(who + " text " + std::to_string(w) + "x" + std::to_string(h) + " does not fit " +
                              RectText(r) + ":" + quoted);
            // Lines break between words or after a slash of a path; a word cut in two reads as two.
            for (size_t k = 1; k < lines.size(); ++k) {
                const size_t at = lines[k].begin;
                if (at > 0 && at == lines[k - 1].end && text[at - 1] != '/' && text[at - 1] != ' ' && text[at - 1] != '\n')
                    faults.insert(who + " text " + RectText(r) + " breaks a word in two: \"" +
                                  text.substr(lines[k - 1].begin, lines[k - 1].end - lines[k - 1].begin) + "|" +
                                  text.substr(at, lines[k].end - at) + "\"");
            }
            // Each line where its glyphs lie, aligned as the drawing aligns it: from a little below
            // the line's top (the room above the tallest letters) to its foot.
            const UI::Rect window = found->second.dialog->GetRoot()->GetScreenRect();
            const float lineHeight = font.GetLineHeight(size);
            for (size_t k = 0; k < lines.size(); ++k) {
                const UI::TextLine& line = lines[k];
                const std::string_view shown = std::string_view(text).substr(line.begin, line.end - line.begin);
                if (line.width <= 0 || shown.find_first_not_of(' ') == std::string_view::npos) continue;
                int32 x = item.x;
                if (item.alignX == 1) x += int32(std::floor((float(item.width) - line.width) * 0.5f));
                else if (item.alignX == 2) x += int32(float(item.width) - line.width);
                const int32 top = item.y + int32(std::round(float(k) * lineHeight + 0.12f * size));
                UI::Rect ink{x, top, int32(std::ceil(line.width)),
                             item.y + int32(std::round(float(k + 1) * lineHeight)) - top};
                const std::string words = " \"" + std::string(shown.substr(0, 60)) + "\"";
                if (item.clip.active) {
                    if (ink.y >= clip.y + clip.height || ink.y + ink.height <= clip.y) continue;   // scrolled out
                    // An element that clips its own text within its rectangle (a bar's label drawn
                    // in one colour over the fill and another over the track) draws it whole in parts.
                    const bool ownClip = Inside(item.element->GetScreenRect(), clip);
                    if (ownClip && (ink.x >= clip.x + clip.width || ink.x + ink.width <= clip.x)) continue;
                    // A view scrolls up and down: a line cut at its side is a line a person cannot read.
                    if (!ownClip && (ink.x < clip.x - 1 || ink.x + ink.width > clip.x + clip.width + 1))
                        faults.insert(who + " text " + RectText(ink) + " is cut at the side of its view " +
                                      RectText(clip) + ":" + words);
                    const int32 y0 = std::max(ink.y, clip.y), y1 = std::min(ink.y + ink.height, clip.y + clip.height);
                    const int32 x0 = std::max(ink.x, clip.x), x1 = std::min(ink.x + ink.width, clip.x + clip.width);
                    ink = UI::Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
                }
                if (!Inside(UI::Rect{window.x - 1, window.y - 1, window.width + 2, window.height + 2}, ink))
                    faults.insert(who + " text " + RectText(ink) + " is drawn outside its window " + RectText(window) +
                                  ":" + words);
                const size_t from = shown.find_first_not_of(' '), to = shown.find_last_not_of(' ');
                inks[found->second.dialog].push_back(Ink{&item, ink, int32(size), who + words, shown[from], shown[to]});
            }
        }
        // Two texts of one window over each other: more than a sliver of a letter on either
        // side (lines touch at their edges as rows stack). A text and its own shadow are one.
        for (const auto& [dialog, drawn] : inks)
            for (size_t a = 0; a < drawn.size(); ++a)
                for (size_t b = a + 1; b < drawn.size(); ++b) {
                    const Ink& p = drawn[a];
                    const Ink& q = drawn[b];
                    if (p.item->element == q.item->element && p.item != q.item) continue;
                    const int32 wide = std::min(p.r.x + p.r.width, q.r.x + q.r.width) - std::max(p.r.x, q.r.x);
                    const int32 tall = std::min(p.r.y + p.r.height, q.r.y + q.r.height) - std::max(p.r.y, q.r.y);
                    if (wide > 2 && tall > std::max(2, std::min(p.size, q.size) / 5))
                        faults.insert(p.who + " " + RectText(p.r) + " lies over " + q.who + " " + RectText(q.r));
                    // A name and a number side by side on one line with less than a space between
                    // them read as one ("Leather coat5"); a unit may touch its number.
                    else if (tall > std::min(p.r.height, q.r.height) / 2 && -wide < std::min(p.size, q.size) / 4) {
                        const Ink& left = p.r.x <= q.r.x ? p : q;
                        const Ink& right = p.r.x <= q.r.x ? q : p;
                        const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
                        const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
                        if ((letter(left.last) && digit(right.first)) || (digit(left.last) && letter(right.first)))
                            faults.insert(left.who + " " + RectText(left.r) + " runs into " + right.who + " " +
                                          RectText(right.r));
                    }
                }
    }

    // Runs frames through the game, the pointer where the mouse is.
    static void Frames(GameLoop& game, int32 n = 3) {
        for (int32 i = 0; i < n; ++i) game.Update(Engine::MainLoop::FixedStep);
    }

    // A press and release over the element's centre through the mouse the game reads; false when
    // it is not to be found or not in view.
    bool ClickOn(GameLoop& game, const char* name) {
        UI::UserInterface& ui = *game.GetUserInterface();
        UI::Element* e = ui.FindOpenElement(name);
        if (!e || !e->IsVisible()) return false;
        const UI::Rect r = e->GetScreenRect();
        m_backend.SetMousePosition(float(r.x + r.width / 2), float(r.y + r.height / 2));
        Input::Device& mouse = Input::Configuration::Get()->GetDevice();
        for (bool down : {true, false}) {
            m_backend.SetMouseButton(Input::MouseLeft, down);
            mouse.Update();
            Frames(game, 2);
        }
        return true;
    }
    // The same by the interface's own click (for what a press cannot reach today, so that the
    // window behind it is still checked).
    bool Press(GameLoop& game, const char* name) {
        if (ClickOn(game, name)) return true;
        const bool clicked = game.GetUserInterface()->Click(name);
        Frames(game, 2);
        return clicked;
    }
    // Runs frames while the save store reads or writes (its window shows its busy page), for
    // five seconds at most.
    static void WhileTheStoreWorks(GameLoop& game) {
        for (int32 i = 0; i < 500; ++i) {
            const UI::Element* wait = game.GetUserInterface()->FindOpenElement("pageBusy");
            if (!wait || !wait->IsVisible()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Frames(game, 1);
        }
    }
    void Rest() {
        m_backend.SetMousePosition(1.0f, 1.0f);
        Input::Configuration::Get()->GetDevice().Update();
    }

    struct Case {
        std::string name;
        // Opens the window(s); answers false (with a note) when it could not.
        std::function<bool(GameLoop&, std::string&)> open;
    };

    // Opens each case on a fresh set of windows at every screen, checks what it opened and closes it.
    void RunCases(GameLoop& game, const std::vector<Case>& cases, std::vector<std::string>& report,
                  const Screen& s) {
        UI::UserInterface& ui = *game.GetUserInterface();
        for (const Case& c : cases) {
            Rest();
            Frames(game, 2);
            const std::vector<UI::DialogInstance*> before = OpenDialogs(ui);
            std::string note;
            const bool opened = c.open(game, note);
            // Lists fill over a few frames; the save list reads its files beside the game.
            Frames(game, 10);
            WhileTheStoreWorks(game);
            std::vector<UI::DialogInstance*> added;
            for (UI::DialogInstance* d : OpenDialogs(ui))
                if (std::find(before.begin(), before.end(), d) == before.end()) added.push_back(d);
            if (!opened || added.empty())
                report.push_back(c.name + " on " + Where(s) + ": did not open" + (note.empty() ? "" : " (" + note + ")"));
            std::set<std::string> faults;
            Check(ui, added, faults);
            // An entity's window opened over it keeps clear of the status bar and the toolbar when
            // it fits between them.
            for (UI::DialogInstance* d : added) {
                if (!d->GetController(EntityUI::GetStaticType())) continue;
                int32 top = 0, bottom = 0;
                GameWindows::FreeRows(ui, top, bottom);
                const UI::Rect r = d->GetRoot()->GetRect();
                if (r.height <= bottom - top && (r.y < top || r.y + r.height > bottom))
                    faults.insert(PathOf(d) + " " + RectText(r) + " lies outside the rows between the status bar and the toolbar [" +
                                  std::to_string(top) + " " + std::to_string(bottom) + "] (interface units)");
            }
            // A goal's words start at the same place whether its row shows a mark or not.
            for (UI::DialogInstance* d : added) {
                if (PathOf(d) != "Dialog/Goal.rsc") continue;
                std::set<int32> lefts;
                std::vector<UI::Element*> stack{d->GetRoot()};
                while (!stack.empty()) {
                    UI::Element* e = stack.back();
                    stack.pop_back();
                    if (std::string(e->GetName().c_str()) == "textGoal" && e->IsVisible()) lefts.insert(e->GetScreenRect().x);
                    for (int32 i = 0; i < e->ChildCount(); ++i)
                        if (e->Child(i)) stack.push_back(e->Child(i));
                }
                if (lefts.size() > 1)
                    faults.insert("the goals' words start at " + std::to_string(lefts.size()) + " different places");
            }
            for (const std::string& f : faults) report.push_back(c.name + " on " + Where(s) + ": " + f);
            for (auto it = added.rbegin(); it != added.rend(); ++it)
                if (ui.IsDialogOpen(*it)) ui.CloseDialog(*it);
            if (Player* player = game.GetPlayer()) player->SetTool(nullptr);
            Frames(game, 2);
        }
    }

    SizedBackend m_sized;
};

// Toolbar entries are named after their resources.
constexpr const char* SubBars[] = {"Toolbar_Homes",   "Toolbar_Food",      "Toolbar_Industry",
                                   "Toolbar_Services", "Toolbar_Storage",  "Toolbar_Farming",
                                   "Toolbar_Transport", "Toolbar_Removal", "Toolbar_Bookmarks"};

void Report(const std::vector<std::string>& report) {
    std::ostringstream all;
    for (const std::string& line : report) all << "\n  " << line;
    if (!report.empty()) ADD_FAILURE() << report.size() << " layout faults:" << all.str();
}

// The front end and every window of a running town (a river-trade start: it has a trading post).
TEST_F(LayoutTest, EveryWindowOfTheFrontEndAndTheTownAtEveryScreen) {
    std::vector<std::string> report;
    for (const Screen& s : Screens) {
        UseScreen(s);
        GameLoop& game = StartTown(11, "RiverTrade");
        ASSERT_TRUE(game.HasLoaded());
        UI::UserInterface& ui = *game.GetUserInterface();
        ui.SetScale(float(s.percent) / 100.0f);
        game.GetPlayer()->paused = true;
        // Every store holds some of each kind of goods it takes, so that every name and a
        // number of three figures show in the windows that list goods.
        {
            EntityManager& all = *game.GetEntityManager();
            TownRegistry& town = *game.GetTownRegistry();
            for (int32 i = 0; i < all.GetEntityCount(); ++i)
                if (auto* store = all.GetEntity(i) ? all.GetEntity(i)->GetComponent<StorageComponent>() : nullptr)
                    for (int32 k = 0; k < town.CountRawMaterials(); ++k)
                        for (int32 n : {120, 12, 1})
                            if (store->CanStore(town.GetRawMaterial(k), n)) {
                                store->Add(town.GetRawMaterial(k), n);
                                break;
                            }
        }
        Frames(game, 5);

        // What a town shows from its start: toolbar, status bar, notices, minimap.
        {
            std::set<std::string> faults;
            Check(ui, OpenDialogs(ui), faults);
            for (const std::string& f : faults) report.push_back("town at its start on " + Where(s) + ": " + f);
        }

        // The developer panel, as a developer run opens it: readable, and clear of the town's
        // figures above it and the toolbar below.
        {
            ui.AddDialog(new UI::DialogInstance(&ui, LoadDialogResource("Dialog/Debug.rsc")));
            Frames(game, 3);
            std::vector<UI::DialogInstance*> panel;
            for (UI::DialogInstance* d : OpenDialogs(ui))
                if (PathOf(d) == "Dialog/Debug.rsc") panel.push_back(d);
            std::set<std::string> faults;
            if (panel.empty()) faults.insert("did not open");
            Check(ui, panel, faults);
            // No text where a thumb runs (a month's name or a slider's label under the thumb),
            // and every figure has its label before it in its row.
            std::vector<const UI::Element*> elements;
            std::function<void(const UI::Element*)> walk = [&](const UI::Element* e) {
                if (!e || !e->IsVisible()) return;
                elements.push_back(e);
                for (int32 i = 0; i < e->ChildCount(); ++i) walk(e->Child(i));
            };
            for (UI::DialogInstance* p : panel) walk(p->GetRoot());
            const UI::DrawList& drawn = ui.GetDrawList();
            for (const UI::Element* e : elements) {
                if (!Object::Cast<UI::SliderElement>(static_cast<const Object::Base*>(e))) continue;
                const UI::Rect u = e->GetContentRect();
                const UI::Rect track{ui.ToPixels(u.x), ui.ToPixels(u.y), ui.ToPixels(u.x + u.width) - ui.ToPixels(u.x),
                                     ui.ToPixels(u.y + u.height) - ui.ToPixels(u.y)};
                for (int32 i = 0; i < drawn.GetCount(); ++i) {
                    const UI::DrawItem& item = drawn[i];
                    if (item.kind != UI::DrawItem::Text || item.text.IsEmpty() ||
                        std::find(elements.begin(), elements.end(), item.element) == elements.end())
                        continue;
                    if (Overlap(track, UI::Rect{item.x, item.y, item.width, item.height}))
                        faults.insert(std::string("\"") + item.text.c_str() + "\" lies on the track of " +
                                      e->GetName().c_str() + " " + RectText(track));
                }
            }
            for (const UI::Element* e : elements) {
                if (!Object::Cast<UI::NumberElement>(static_cast<const Object::Base*>(e))) continue;
                const UI::Element* row = e->GetParent();
                const UI::TextElement* label = nullptr;
                for (int32 i = 0; row && i < row->ChildCount() && row->Child(i) != e; ++i)
                    label = Object::Cast<UI::TextElement>(static_cast<const Object::Base*>(row->Child(i)));
                if (!label || label->GetText().IsEmpty())
                    faults.insert(std::string(e->GetName().c_str()) + " has no label before it");
            }
            for (UI::DialogInstance* bar : OpenDialogs(ui))
                if (PathOf(bar) == "Dialog/StatusBar.rsc" || PathOf(bar) == "Dialog/Toolbar.rsc")
                    for (UI::DialogInstance* p : panel)
                        if (Overlap(bar->GetRoot()->GetScreenRect(), p->GetRoot()->GetScreenRect()))
                            faults.insert("the panel " + RectText(p->GetRoot()->GetScreenRect()) + " covers " +
                                          PathOf(bar) + " " + RectText(bar->GetRoot()->GetScreenRect()));
            for (const std::string& f : faults) report.push_back("developer panel on " + Where(s) + ": " + f);
            for (UI::DialogInstance* p : panel) ui.CloseDialog(p);
            Frames(game, 2);
        }

        // The pause menu's build notice covers nothing the town shows (the toolbar, the map).
        {
            const std::vector<UI::DialogInstance*> town = OpenDialogs(ui);
            MainMenuDialog* pause = MainMenuDialog::OpenPauseMenu(game);
            Frames(game, 3);
            ui.Draw(nullptr);
            const UI::Element* notice = ui.FindOpenElement("textBuildNotice");
            const UI::DrawItem* words = notice ? ui.GetDrawList().FindText(notice) : nullptr;
            if (!words) report.push_back("pause menu on " + Where(s) + ": the build notice is not drawn");
            for (const UI::DrawItem& item : ui.GetDrawList()) {
                if (!words || !item.element || item.kind == UI::DrawItem::Line) continue;
                const UI::DialogInstance* owner = item.element->GetDialog();
                if (std::find(town.begin(), town.end(), owner) == town.end()) continue;
                const UI::Rect a{words->x, words->y, words->width, words->height};
                const UI::Rect b{item.x, item.y, item.width, item.height};
                if (Overlap(a, b))
                    report.push_back("pause menu on " + Where(s) + ": the build notice " + RectText(a) + " covers " +
                                     PathOf(owner) + " " + item.element->GetName().c_str() + " " + RectText(b));
            }
            if (pause) ui.CloseDialog(pause);
            Frames(game, 2);
        }

        std::vector<Case> cases;
        const auto pause = [](GameLoop& g, std::string&) { return MainMenuDialog::OpenPauseMenu(g) != nullptr; };
        // The town saved once through the Save window first, so that the Save and Load windows
        // below list a saved slot beside the new one.
        cases.push_back({"pause menu > buttonSave > buttonSave", [this, pause](GameLoop& g, std::string& n) {
                             // The store saves the running loop; here the test runs the town.
                             struct Town : Save::StateSource {
                                 GameLoop* game = nullptr;
                                 bool WriteState(Save::SavedState& state) override { return game->SaveRestore(true, &state); }
                             } town;
                             town.game = &g;
                             Save::StateSource* before = Save::SaveLoad::GetStateSource();
                             Save::SaveLoad::SetStateSource(&town);
                             struct PutBack {
                                 Save::StateSource* source;
                                 ~PutBack() { Save::SaveLoad::SetStateSource(source); }
                             } putBack{before};
                             pause(g, n);
                             Frames(g, 2);
                             if (!Press(g, "buttonSave")) return false;
                             Frames(g, 10);
                             WhileTheStoreWorks(g);
                             if (!Press(g, "buttonSave")) return false;
                             Frames(g, 10);
                             WhileTheStoreWorks(g);
                             return true;
                         }});
        const auto menu = [](GameLoop& g, std::string&) {
            UI::UserInterface* u = g.GetUserInterface();
            u->AddDialog(new MainMenuDialog(u, LoadDialogResource("Dialog/MainMenu.rsc"), nullptr, nullptr));
            return true;
        };
        cases.push_back({"main menu", menu});
        for (const char* button : {"buttonNew", "buttonLoad", "buttonScenario", "buttonTutorial", "buttonMod",
                                   "buttonAchievement", "buttonOptions"})
            cases.push_back({std::string("main menu > ") + button, [this, menu, button](GameLoop& g, std::string& n) {
                                 menu(g, n);
                                 Frames(g, 2);
                                 return Press(g, button);
                             }});
        for (const char* tab : {"tabVideo", "tabAudio", "tabControls", "tabGame"})
            cases.push_back({std::string("options > ") + tab, [this, menu, tab](GameLoop& g, std::string& n) {
                                 menu(g, n);
                                 Frames(g, 2);
                                 return Press(g, "buttonOptions") && Press(g, tab);
                             }});
        cases.push_back({"pause menu", pause});
        for (const char* button : {"buttonSave", "buttonLoad", "buttonOptions"})
            cases.push_back({std::string("pause menu > ") + button, [this, pause, button](GameLoop& g, std::string& n) {
                                 pause(g, n);
                                 Frames(g, 2);
                                 return Press(g, button);
                             }});
        for (const char* bar : SubBars)
            cases.push_back({std::string("toolbar > ") + bar, [this, bar](GameLoop& g, std::string&) { return Press(g, bar); }});
        cases.push_back({"placing a cottage", [this](GameLoop& g, std::string&) {
                             return Press(g, "Toolbar_Homes") && Press(g, "Toolbar_BuildCottage");
                         }});
        cases.push_back({"event log", [this](GameLoop& g, std::string&) { return Press(g, "Toolbar_EventLogWindow"); }});
        // Every help page, each chosen in the window's topic list.
        const auto* topics = Object::Cast<Object::ExternalList>(
            Object::ExternalFactory::_singleton->FindOrLoad(System::String("Game/Help/HelpTopics.rsc")));
        EXPECT_NE(topics, nullptr);
        for (int32 t = 0; topics && t < topics->GetCount(); ++t)
            cases.push_back({"help > topic " + std::to_string(t), [this, t](GameLoop& g, std::string& n) {
                                 if (!Press(g, "Toolbar_HelpWindow")) return false;
                                 if (g.GetUserInterface()->Pick("comboTopic", t)) return true;
                                 n = "no topic " + std::to_string(t) + " in the list";
                                 return false;
                             }});
        for (const char* tab : {"tabTown", "tabTrades", "tabStock", "tabGoods", "tabFarming", "tabGraphs"})
            cases.push_back({std::string("town window > ") + tab, [this, tab](GameLoop& g, std::string&) {
                                 return Press(g, "Toolbar_TownHallWindow") && Press(g, tab);
                             }});
        cases.push_back({"notice", [](GameLoop& g, std::string&) {
                             EventLog& log = *g.GetEventLog();
                             for (int32 group = 0; group < EventLog::NotifyGroupCount; ++group) log.SetNotifySwitch(group, true);
                             EventRecord r;
                             r.text = "March, year 1: A cottage burns down at the river";
                             r.kind = 1;
                             r.colour = EventLog::GetKindColour(1);
                             r.type = 2;
                             r.category = 2;
                             r.targetCell = 0;
                             log.Add(r);
                             UI::UserInterface* u = g.GetUserInterface();
                             u->AddDialog(new EventPopupDialog(u, LoadDialogResource("Dialog/EventPopup.rsc"),
                                                               "March, year 1: A fire", 12));
                             return true;
                         }});
        cases.push_back({"follow", [](GameLoop& g, std::string& n) {
                             if (g.GetTownRegistry()->CountCitizens() == 0) {
                                 n = "no citizen";
                                 return false;
                             }
                             UI::UserInterface* u = g.GetUserInterface();
                             return FollowDialog::Open(u, LoadDialogResource("Dialog/Follow.rsc"), nullptr,
                                                       g.GetTownRegistry()->GetCitizen(0)) != nullptr;
                         }});
        cases.push_back({"tooltip on a toolbar button", [this](GameLoop& g, std::string& n) {
                             UI::Element* e = g.GetUserInterface()->FindOpenElement("Toolbar_Homes");
                             if (!e) {
                                 n = "no Homes button";
                                 return false;
                             }
                             const UI::Rect r = e->GetScreenRect();
                             m_backend.SetMousePosition(float(r.x + r.width / 2), float(r.y + r.height / 2));
                             Input::Configuration::Get()->GetDevice().Update();
                             Frames(g, 90);
                             if (g.GetUserInterface()->GetTooltip()) return true;
                             n = "no tooltip after a second and a half of rest";
                             return false;
                         }});

        // A window of every kind of entity the town has, opened as a click on it opens it.
        EntityManager& entities = *game.GetEntityManager();
        std::set<const ComponentDescription*> kinds;
        ComponentEntity* post = nullptr;
        for (int32 i = 0; i < entities.GetEntityCount(); ++i) {
            ComponentEntity* e = entities.GetEntity(i);
            const ComponentDescription* templ = e ? e->GetTemplate() : nullptr;
            const UIDescription* window = templ ? templ->FindDescription<UIDescription>() : nullptr;
            if (!window || !window->dialog.Get() || !kinds.insert(templ).second) continue;
            if (e->GetComponent<TradeComponent>()) post = e;
            const std::string name = e->GetTemplate() ? e->GetTemplate()->GetPath().c_str() : "?";
            cases.push_back({"window of " + name, [e](GameLoop& g, std::string&) {
                                 g.GetPlayer()->ShowEntity(nullptr, e);
                                 return true;
                             }});
        }
        EXPECT_GE(kinds.size(), 5u) << "too few kinds of entity windows to check on " << Where(s);
        if (post)
            for (const char* tab : {"tabTrade", "tabStock", "tabOrders"})
                cases.push_back({std::string("trade > ") + tab, [this, post, tab](GameLoop& g, std::string&) {
                                     UI::UserInterface* u = g.GetUserInterface();
                                     u->AddDialog(new UI::DialogInstance(u, LoadDialogResource("Dialog/Trade.rsc"), nullptr, post));
                                     Frames(g, 2);
                                     return Press(g, tab);
                                 }});
        else
            report.push_back("no trading post in the river-trade start on " + Where(s));

        RunCases(game, cases, report, s);
        EndGame(game);
    }
    Report(report);
}

// The tutorial's first lesson window and two scenarios' goals (Greenholm's are the longest, and
// one of them is met from the start), each in its own game.
TEST_F(LayoutTest, TheTutorialAndAScenarioAtEveryScreen) {
    m_global->Load(Object::Cast<Object::ExternalList>(Object::ExternalFactory::_singleton->FindOrLoad("Game/Global.rsc")));
    std::vector<std::string> report;
    constexpr int32 FirstSteps = 4, Hearth = 0, Greenholm = 3;
    for (const Screen& s : Screens) {
        UseScreen(s);
        for (int32 index : {FirstSteps, Hearth, Greenholm}) {
            GameStart start;
            System::String error;
            ASSERT_TRUE(MakeScenarioStart(index, start, error)) << error.c_str();
            GameLoop& game = Start(std::move(start));
            ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
            UI::UserInterface& ui = *game.GetUserInterface();
            ui.SetScale(float(s.percent) / 100.0f);
            Frames(game, 10);
            std::vector<Case> cases;
            if (index == FirstSteps) {
                std::set<std::string> faults;
                std::vector<UI::DialogInstance*> steps;
                for (UI::DialogInstance* d : OpenDialogs(ui))
                    if (PathOf(d).find("Tutorial") != std::string::npos) steps.push_back(d);
                if (steps.empty()) report.push_back("tutorial on " + Where(s) + ": no lesson window opened");
                Check(ui, steps, faults);
                // The lesson stays readable beside the town's figures: it lies clear of the status bar.
                for (UI::DialogInstance* d : OpenDialogs(ui))
                    if (PathOf(d) == "Dialog/StatusBar.rsc")
                        for (UI::DialogInstance* step : steps)
                            if (PathOf(step) == "Dialog/TutorialStep.rsc" &&
                                Overlap(d->GetRoot()->GetScreenRect(), step->GetRoot()->GetScreenRect()))
                                faults.insert("the lesson " + RectText(step->GetRoot()->GetScreenRect()) +
                                              " covers the status bar " + RectText(d->GetRoot()->GetScreenRect()));
                for (const std::string& f : faults) report.push_back("tutorial's first lesson on " + Where(s) + ": " + f);
            } else {
                cases.push_back({"scenario goals", [this](GameLoop& g, std::string&) {
                                     MainMenuDialog::OpenPauseMenu(g);
                                     Frames(g, 2);
                                     return Press(g, "buttonGoal");
                                 }});
            }
            RunCases(game, cases, report, s);
            EndGame(game);
        }
    }
    Report(report);
}

}  // namespace
