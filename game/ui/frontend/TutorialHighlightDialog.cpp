#include "game/ui/frontend/TutorialHighlightDialog.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "game/tutorial/TutorialServices.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/UserInterface.h"

OBJECT_REGISTER(TutorialHighlightDialog, "UI::DialogInstance");

TutorialHighlightDialog::TutorialHighlightDialog(UI::UserInterface* ui, const UI::Dialog* dialog,
                                                 UI::DialogInstance* parent, UI::Element* targetElement,
                                                 int32 arrowAngle, ComponentEntity* targetEntity)
    : UI::DialogInstance(ui, dialog, parent),
      m_arrowAngle(arrowAngle),
      m_targetElement(targetElement),
      m_targetWindow(parent),
      m_targetEntity(targetEntity) {
    // It points at what the player is to click; the click must reach it.
    SetIgnoresPointer(true);
}

void TutorialHighlightDialog::OnOpened() {
    glowGroup = FindElement<UI::GroupElement>("glowGroup");
    glow = FindElement<UI::ImageElement>("glow");
    arrow = FindElement<UI::ImageElement>("arrow");
    arrowGroup = FindElement<UI::GroupElement>("arrowGroup");
}

void TutorialHighlightDialog::OnUpdate(float seconds) {
    m_elapsed += System::Time::FromSeconds(seconds);
    KeepInFrontOfTarget();
}

void TutorialHighlightDialog::KeepInFrontOfTarget() {
    // A window the player moves comes to the front: the frame round its button would go under it.
    UI::UserInterface* ui = GetInterface();
    UI::DialogInstance* target = m_targetWindow.Get();
    if (!ui || !target) return;
    for (UI::DialogInstance* d = ui->GetFirstDialog(); d; d = ui->GetNextDialog(d)) {
        if (d == this) return;
        if (d == target) {
            ui->BringDialogToFront(this);
            return;
        }
    }
}

float TutorialHighlightDialog::GetBob() const {
    return std::sin(m_elapsed.AsSeconds() * std::numbers::pi_v<float>) * HighlightLimits::BobAmplitude;
}

void TutorialHighlightDialog::OnUpdateLayout() {
    if (m_targetEntity.IsSet()) PlaceOnEntity();
    else PlaceOnElement();
}

void TutorialHighlightDialog::ArrowPosition(int32 angle, int32 left, int32 top, int32 right, int32 bottom,
                                            int32 a, float bob, int32& x, int32& y) {
    int32 ax = left - a, ay = top - a, dx = 1, dy = 1;
    switch (angle) {
        case 90: ax = left - a; ay = bottom; dx = 1; dy = -1; break;
        case 180: ax = right; ay = bottom; dx = -1; dy = -1; break;
        case 270: ax = right; ay = top - a; dx = -1; dy = 1; break;
        default: break;
    }
    x = static_cast<int32>(static_cast<float>(dx) * bob + static_cast<float>(ax));
    y = static_cast<int32>(static_cast<float>(dy) * bob + static_cast<float>(ay));
}

void TutorialHighlightDialog::PlaceOnElement() {
    UI::UserInterface* ui = GetInterface();
    // The element's window closed under us: nothing to point at any more.
    if (!ui || !m_targetElement || (GetParent() && !m_targetWindow)) return;
    // Everything in interface units: the element's laid-out rectangle and the screen alike, so
    // the frame fits at every interface scale.
    const UI::Rect r = m_targetElement->GetRect();
    const int32 left = r.x, top = r.y, w = r.width, h = r.height;
    const int32 screenW = ui->ToUnits(ui->GetScreenWidth());
    const int32 screenH = ui->ToUnits(ui->GetScreenHeight());
    int32 m[4] = {HighlightLimits::GlowMargin, HighlightLimits::GlowMargin, HighlightLimits::GlowMargin,
                  HighlightLimits::GlowMargin};
    NarrowToNeighbours(r, m);
    // The frame stands off the element on every side, but stops at the screen's edges: an
    // element at the edge (the toolbar's) keeps its frame on the screen.
    const int32 x0 = std::max(0, left - m[0]), y0 = std::max(0, top - m[2]);
    const int32 x1 = std::max(x0, std::min(screenW, left + w + m[1])), y1 = std::max(y0, std::min(screenH, top + h + m[3]));
    if (glow) glow->SetWidthHeight(x1 - x0, y1 - y0);
    if (glowGroup) {
        glowGroup->SetPadding(x0, screenW - x1, y0, screenH - y1);
        glowGroup->SetNeedsSizeCalc();
    }
    if (!arrow) return;
    int32 x = 0, y = 0;
    ArrowPosition(m_arrowAngle, left, top, left + w, top + h, arrow->GetSprite().Width(), GetBob(), x, y);
    PlaceArrow(x, y);
}

void TutorialHighlightDialog::NarrowToNeighbours(const UI::Rect& r, int32 margin[4]) const {
    // The frame may not run through the words or buttons packed round the element in its window
    // (a site's "Pause the work" over its builders): a side that has one nearer than the margin
    // puts its line in the gap.
    UI::DialogInstance* window = m_targetWindow.Get();
    UI::Element* root = window ? window->GetRoot() : nullptr;
    if (!root) return;
    const int32 reach = HighlightLimits::GlowMargin;
    std::vector<UI::Element*> stack{root};
    while (!stack.empty()) {
        UI::Element* e = stack.back();
        stack.pop_back();
        if (!e->IsVisible()) continue;
        const UI::Rect n = e->GetRect();
        const bool overlaps = n.x < r.x + r.width && r.x < n.x + n.width && n.y < r.y + r.height && r.y < n.y + n.height;
        if (overlaps) {
            // The element itself, what holds it and what it holds: only what lies beside it counts.
            for (int32 i = 0; i < e->ChildCount(); ++i)
                if (UI::Element* child = e->Child(i)) stack.push_back(child);
            continue;
        }
        if (n.width <= 0 || n.height <= 0) continue;
        const bool acrossX = n.x < r.x + r.width + reach && r.x - reach < n.x + n.width;
        const bool acrossY = n.y < r.y + r.height + reach && r.y - reach < n.y + n.height;
        const auto take = [](int32& side, int32 gap) { side = std::min(side, std::max(HighlightLimits::GlowLine, gap)); };
        if (acrossX && n.y + n.height <= r.y) take(margin[2], r.y - (n.y + n.height));
        if (acrossX && n.y >= r.y + r.height) take(margin[3], n.y - (r.y + r.height));
        if (acrossY && n.x + n.width <= r.x) take(margin[0], r.x - (n.x + n.width));
        if (acrossY && n.x >= r.x + r.width) take(margin[1], n.x - (r.x + r.width));
    }
}

void TutorialHighlightDialog::PlaceArrow(int32 x, int32 y) {
    // An image fills its whole rectangle, its padding included: padding the picture itself
    // would stretch it from the screen's corner. Its group's padding moves it instead.
    if (arrowGroup) {
        arrowGroup->SetPadding(x, 0, y, 0);
        arrowGroup->SetNeedsSizeCalc();
    } else {
        arrow->SetPadding(x, 0, y, 0);
    }
    arrow->SetRotation(static_cast<float>(-m_arrowAngle));
}

void TutorialHighlightDialog::PlaceOnEntity() {
    if (glowGroup) glowGroup->SetFlagsOnOff(UI::FlagHidden, 0);
    if (!arrow) return;
    UI::Rect rect;
    if (!GetTutorialPlayer().GetEntityScreenRect(m_targetEntity.Get(), rect)) {
        arrow->SetFlagsOnOff(UI::FlagHidden, 0);
        return;
    }
    arrow->SetFlagsOnOff(0, UI::FlagHidden);
    const int32 a = arrow->GetSprite().Width();
    const int32 b = arrow->GetSprite().Height();
    const float cx = static_cast<float>(rect.x) + static_cast<float>(rect.width) / 2.0f;
    const float cy = static_cast<float>(rect.y) + static_cast<float>(rect.height) / 2.0f;
    PlaceArrow(static_cast<int32>(cx) - a / 2, static_cast<int32>(static_cast<float>(static_cast<int32>(cy) - b) + GetBob()));
}

bool TutorialHighlightDialog::GetShownRect(UI::Rect& units) {
    bool any = false;
    const auto add = [&](const UI::Rect& r) {
        if (r.width <= 0 || r.height <= 0) return;
        if (!any) {
            units = r;
            any = true;
            return;
        }
        const int32 x0 = std::min(units.x, r.x), y0 = std::min(units.y, r.y);
        const int32 x1 = std::max(units.x + units.width, r.x + r.width), y1 = std::max(units.y + units.height, r.y + r.height);
        units = UI::Rect{x0, y0, x1 - x0, y1 - y0};
    };
    if (glow && glowGroup && glowGroup->IsVisible()) add(glow->GetRect());
    if (arrow && arrow->IsVisible()) add(arrow->GetRect());
    UI::Rect building;
    if (m_targetEntity.IsSet() && GetTutorialPlayer().GetEntityScreenRect(m_targetEntity.Get(), building)) add(building);
    return any;
}
