#include "game/ui/frontend/TutorialUI.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "game/entity/ComponentDescription.h"
#include "game/session/GameLoop.h"
#include "game/session/Player.h"
#include "game/session/RunGame.h"
#include "game/tutorial/ScenarioGoals.h"
#include "game/tutorial/TutorialData.h"
#include "game/tutorial/TutorialImages.h"
#include "game/ui/frontend/MessageDialog.h"
#include "game/ui/frontend/TutorialHighlightDialog.h"
#include "game/ui/game/EntityUI.h"
#include "game/ui/game/GameWindows.h"
#include "game/ui/game/TradeUI.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/Dialog.h"
#include "ui/DialogInstance.h"
#include "ui/String.h"
#include "ui/TextElements.h"
#include "ui/UIConstants.h"
#include "ui/UserInterface.h"
#include "volume/Rectangle.h"

OBJECT_REGISTER(TutorialUI, "UI::DialogController");

namespace {
constexpr int32 EventClick = 18;

template <class T>
T* FindIn(UI::Element* container, std::string_view name) {
    return container ? Object::Cast<T>(container->FindElement(name)) : nullptr;
}

int64 OverlapArea(const UI::Rect& a, const UI::Rect& b) {
    const int64 w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const int64 h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

void ShowText(UI::TextElement* element, const UI::StringTable* table, const System::String& key) {
    if (!element) return;
    const UI::String text(table, key);
    element->SetText(text);
    if (text.IsValid()) element->SetFlagsOnOff(0, UI::FlagHidden);
    else element->SetFlagsOnOff(UI::FlagHidden, 0);
}
}  // namespace

void TutorialUI::OnCreated() {
    preText = FindIn<UI::TextElement>(m_container, "preText");
    postText = FindIn<UI::TextElement>(m_container, "postText");
    whyText = FindIn<UI::TextElement>(m_container, "whyText");
    if (whyText) whyText->SetFlagsOnOff(UI::FlagHidden, 0);
    imageTable = FindIn<UI::TableElement>(m_container, "imageTable");
    nextButton = FindIn<UI::ButtonElement>(m_container, "nextButton");
    quitButton = FindIn<UI::ButtonElement>(m_container, "quitButton");
    if (nextButton) nextButton->SetElementId(TutorialUILimits::NextButtonId);
    if (quitButton) quitButton->SetElementId(TutorialUILimits::QuitButtonId);
    if (m_window)
        if (UI::Element* close = m_window->FindElement("buttonClose")) close->SetFlagsOnOff(UI::FlagHidden, 0);
    UI::Element* root = m_window ? m_window->GetRoot() : nullptr;
    if (!root) return;
    m_fullWidth = m_width = root->GetFixedWidth();
    std::vector<UI::Element*> stack{root};
    while (!stack.empty()) {
        UI::Element* e = stack.back();
        stack.pop_back();
        if (e->GetFixedWidth() * 2 >= m_fullWidth && m_fullWidth > 0) m_spans.emplace_back(e, e->GetFixedWidth());
        for (int32 i = 0; i < e->ChildCount(); ++i)
            if (UI::Element* child = e->Child(i)) stack.push_back(child);
    }
}

void TutorialUI::FitWidth() {
    UI::UserInterface* ui = m_window->GetInterface();
    if (!ui || m_fullWidth <= 0) return;
    const int32 margin = GoalLimits::TutorialWindowRightOffset - m_fullWidth;
    int32 beside = 0;
    for (UI::DialogInstance* d = ui->GetFirstDialog(); d; d = ui->GetNextDialog(d))
        if (d != m_window && d->IsOpen() && d->GetRoot() &&
            (d->GetController(EntityUI::GetStaticType()) || d->GetController(TradeUI::GetStaticType())))
            beside = std::max(beside, d->GetRoot()->GetRect().width);
    const int32 room = beside > 0 ? ui->GetScreenUnitsWidth() - margin - TutorialUILimits::RoomGap - beside : m_fullWidth;
    const int32 width = std::clamp(room, std::min(TutorialUILimits::NarrowestWidth, m_fullWidth), m_fullWidth);
    if (width == m_width) return;
    m_width = width;
    for (const auto& [element, full] : m_spans) element->SetFixedSize(full - (m_fullWidth - width), element->GetFixedHeight());
}

void TutorialUI::OnUpdateLayout() {
    for (UI::ButtonElement* button : {nextButton, quitButton}) {
        if (!button) continue;
        const bool blocked = (button->GetFlags() & (UI::FlagUnavailable | UI::FlagTutorialLock)) != 0;
        button->SetFlagsOnOff(blocked ? UI::FlagHidden : 0, blocked ? 0 : UI::FlagHidden);
    }
    if (!m_window) return;
    FitWidth();
    MoveNewWindowsAside();
    Place();
    // The lesson is read beside the town's figures, so it keeps below the status bar.
    GameWindows::KeepInFreeRows(*m_window);
}

void TutorialUI::GatherTargets(std::vector<UI::Rect>& targets) const {
    targets.clear();
    UI::UserInterface* ui = m_window->GetInterface();
    if (!ui) return;
    // What the lesson's pointer shows, unless it is in this window ("Go on").
    for (UI::DialogInstance* d = ui->GetFirstDialog(); d; d = ui->GetNextDialog(d)) {
        auto* highlight = Object::Cast<TutorialHighlightDialog>(d);
        UI::Rect r;
        if (highlight && highlight->GetTargetWindow() != m_window && highlight->GetShownRect(r)) targets.push_back(r);
    }
    // The ground the lesson marks for a building.
    UI::Rect marked;
    if (MarkedGround(marked)) targets.push_back(marked);
}

bool TutorialUI::MarkedGround(UI::Rect& units) {
    GameLoop* game = GameLoop::GetRunning();
    const Player* player = game ? game->GetPlayer() : nullptr;
    if (!player) return false;
    const ForcedPlacement f = player->GetForcedPlacement();
    if (f.columnA < 0) return false;
    Math::Vector3 corners[4];
    Volume::Rectangle screen;
    if (player->GetCellRectCorners(std::min(f.columnA, f.columnB), std::min(f.rowA, f.rowB),
                                   std::max(f.columnA, f.columnB) + 1, std::max(f.rowA, f.rowB) + 1, corners) != 4 ||
        !player->ProjectToScreenRect(4, corners, screen))
        return false;
    units = UI::Rect{int32(screen.left), int32(screen.top), int32(screen.right - screen.left) + 1,
                     int32(screen.bottom - screen.top) + 1};
    return true;
}

void TutorialUI::GatherLessonWindows(std::vector<UI::Rect>& windows) const {
    windows.clear();
    UI::UserInterface* ui = m_window->GetInterface();
    if (!ui) return;
    for (UI::DialogInstance* d = ui->GetFirstDialog(); d; d = ui->GetNextDialog(d)) {
        if (d == m_window || !d->IsOpen() || !d->GetRoot() || d->GetRoot()->IsHidden()) continue;
        if (!d->GetController(EntityUI::GetStaticType()) && !d->GetController(TradeUI::GetStaticType())) continue;
        const UI::Rect r = d->GetRoot()->GetRect();
        if (r.width > 0 && r.height > 0) windows.push_back(r);
    }
}

void TutorialUI::MoveNewWindowsAside() {
    UI::UserInterface* ui = m_window->GetInterface();
    if (!ui) return;
    std::erase_if(m_seenWindows, [](const UI::DialogHandle& h) { return !h.Get(); });
    const UI::Rect l = m_window->GetRoot()->GetRect();
    // Moving a window lays the interface out again, which may open or close windows: the ones to
    // move are gathered first.
    std::vector<UI::DialogHandle> over;
    for (UI::DialogInstance* d = ui->GetFirstDialog(); d; d = ui->GetNextDialog(d)) {
        if (d == m_window || !d->IsOpen() || !d->GetRoot()) continue;
        if (!d->GetController(EntityUI::GetStaticType()) && !d->GetController(TradeUI::GetStaticType())) continue;
        if (std::any_of(m_seenWindows.begin(), m_seenWindows.end(), [d](const UI::DialogHandle& h) { return h.Get() == d; }))
            continue;
        const UI::Rect r = d->GetRoot()->GetRect();
        // Not laid out yet: looked at again next time.
        if (r.width <= 0 || r.height <= 0) continue;
        m_seenWindows.emplace_back(d);
        if (OverlapArea(r, l) > 0) over.emplace_back(d);
    }
    // To its left, or to its right where the left has no room; what still overlaps, this window
    // makes way for (Place).
    for (const UI::DialogHandle& h : over)
        if (UI::DialogInstance* d = h.Get(); d && d->GetRoot()) {
            const UI::Rect r = d->GetRoot()->GetRect();
            const int32 leftX = l.x - GoalLimits::LessonWindowGap - r.width;
            const int32 rightX = l.x + l.width + GoalLimits::LessonWindowGap;
            const bool right = leftX < 0 && rightX + r.width <= ui->GetScreenUnitsWidth();
            d->SetUpperLeft(right ? rightX : std::max(0, leftX), r.y, true);
        }
}

void TutorialUI::Place() {
    UI::UserInterface* ui = m_window->GetInterface();
    GameLoop* game = GameLoop::GetRunning();
    Player* player = game ? game->GetPlayer() : nullptr;
    const auto* templ = Object::Cast<ComponentDescription>(m_window->GetUserObject());
    const Player::WindowRecord* record = player && templ ? player->FindDescriptionRecord(templ) : nullptr;
    if (!ui || !record) return;
    int32 w = 0, h = 0;
    m_window->GetRoot()->GetPaddedSize(w, h);
    const int32 screenW = ui->GetScreenUnitsWidth();
    // Whole on the screen, below the status bar where it fits.
    const auto onScreen = [&](int32 x, int32 y) {
        return UI::Rect{std::clamp(x, 0, std::max(0, screenW - w)), GameWindows::FreeRowsY(*ui, y, h), w, h};
    };
    const auto cover = [](const UI::Rect& place, const std::vector<UI::Rect>& rects, int32 margin) {
        int64 n = 0;
        for (const UI::Rect& t : rects)
            n += OverlapArea(place, UI::Rect{t.x - margin, t.y - margin, t.width + 2 * margin, t.height + 2 * margin});
        return n;
    };
    // A window the player has moved stays where it was put; until then it is kept at the right
    // edge (a record's x below 0), clear of what the lesson points at if it can be.
    const bool moved = record->x >= 0;
    std::vector<UI::Rect> targets;
    if (!moved) GatherTargets(targets);
    // Narrowed, it keeps the right edge the record gives the full window; moved, its left edge.
    const int32 left = moved ? record->x : player->WindowLeft(record->x) + (m_fullWidth - m_width);
    const UI::Rect own = onScreen(left, record->y);
    std::vector<UI::Rect> places{own};
    if (!moved) {
        // The other top corner at the same margin from the screen's edge, then the two lower
        // corners.
        int32 freeTop = 0, freeBottom = 0;
        GameWindows::FreeRows(*ui, freeTop, freeBottom);
        const int32 mirrored = std::max(0, screenW - own.x - w);
        const int32 lower = freeBottom - h - TutorialUILimits::TargetClearance;
        places.push_back(onScreen(mirrored, own.y));
        places.push_back(onScreen(own.x, lower));
        places.push_back(onScreen(mirrored, lower));
    }
    // The building's or trade window the lesson opened is never covered, wherever the player put
    // either: beside it, above or below, as near the window's own place as that is.
    const size_t corners = places.size();
    std::vector<UI::Rect> windows;
    GatherLessonWindows(windows);
    const int32 gap = TutorialUILimits::RoomGap;
    for (const UI::Rect& r : windows) {
        const size_t count = places.size();
        for (size_t i = 0; i < count; ++i) {
            const UI::Rect p = places[i];
            places.push_back(onScreen(r.x - gap - w, p.y));
            places.push_back(onScreen(r.x + r.width + gap, p.y));
            places.push_back(onScreen(p.x, r.y - gap - h));
            places.push_back(onScreen(p.x, r.y + r.height + gap));
        }
    }
    // Clear of the windows first, then of the targets; then its own place and the corners in
    // their order, then the nearest to its own place.
    const UI::Rect* best = nullptr;
    int64 bestWindows = 0, bestTargets = 0, bestDistance = 0;
    for (size_t i = 0; i < places.size(); ++i) {
        const UI::Rect& place = places[i];
        const int64 onWindows = cover(place, windows, 0);
        const int64 onTargets = cover(place, targets, TutorialUILimits::TargetClearance);
        const int64 distance = i < corners ? int64(i) : int64(corners) + std::abs(place.x - own.x) + std::abs(place.y - own.y);
        if (best && std::tie(onWindows, onTargets, distance) >= std::tie(bestWindows, bestTargets, bestDistance)) continue;
        best = &place;
        bestWindows = onWindows, bestTargets = onTargets, bestDistance = distance;
    }
    if (best->x != m_window->GetUpperLeftX() || best->y != m_window->GetUpperLeftY())
        m_window->SetUpperLeft(best->x, best->y, false);
}

void TutorialUI::GatherLessonRects(UI::UserInterface& ui, std::vector<Volume::Rectangle>& out) {
    out.clear();
    const auto add = [&out](const UI::Rect& r) {
        if (r.width > 0 && r.height > 0)
            out.emplace_back(float(r.x), float(r.y), float(r.x + r.width), float(r.y + r.height));
    };
    bool lesson = false;
    for (UI::DialogInstance* d = ui.GetFirstDialog(); d; d = ui.GetNextDialog(d)) {
        if (!d->IsOpen() || !d->GetRoot()) continue;
        if (d->GetController(TutorialUI::GetStaticType())) {
            add(d->GetRoot()->GetRect());
            lesson = true;
        }
        UI::Rect shown;
        if (auto* highlight = Object::Cast<TutorialHighlightDialog>(d); highlight && highlight->GetShownRect(shown)) add(shown);
    }
    // The ground the lesson marks, which the player is to see while placing on it.
    UI::Rect marked;
    if (lesson && MarkedGround(marked)) add(marked);
}

void TutorialUI::OnElementEvent(UI::Element*, int32 type, int32 id, int32, int32, int32, void*) {
    if (type == EventClick && id == TutorialUILimits::QuitButtonId) AskToLeave();
}

void TutorialUI::AskToLeave() {
    UI::UserInterface* ui = m_window ? m_window->GetInterface() : nullptr;
    if (ui && MessageDialog::Ask(ui, "Dialog/TutorialStep.rsc:confirmLeave") == MessageDialog::ResultYes) QuitToMenu();
}

void TutorialUI::ShowWhy(const UI::StringTable* table, const System::String& key) {
    if (!whyText) return;
    if (key.IsEmpty()) {
        whyText->SetFlagsOnOff(UI::FlagHidden, 0);
        return;
    }
    ShowText(whyText, table, key);
}

void TutorialUI::ShowStep(const TutorialStep* step) {
    if (!step) return;
    ShowText(preText, step->texts, step->preTextKey);
    ShowText(postText, step->texts, step->postTextKey);
    if (!imageTable) return;
    // The table keeps its number of cells; the step's pictures fill the ones they name.
    const int32 cells = imageTable->ChildCount();
    imageTable->RemoveChildren();
    for (int32 i = 0; i < cells; ++i) imageTable->AddChild(nullptr);
    for (const auto& image : step->images) {
        if (!image) continue;
        UI::Element* made = image->CreateElement(m_window);
        if (made) imageTable->SetChild(made, image->row, image->column);   // the table deletes what it cannot place
    }
}

void TutorialUI::QuitToMenu() {
    GameLoop* game = GameLoop::GetRunning();
    if (!game) return;
    game->ReleaseSaveLoad();
    game->SetPendingLoop(CreateReturnToMenuChain());
}
