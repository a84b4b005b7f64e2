/*
 * Turns a value into a row of whole and half icons. Bind collects the image pairs slot by slot,
 * and SetValue hides or shows them from a half-icon count.
 */
#include "game/ui/game/RatingMeter.h"

#include "game/data/Rating.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/Element.h"
#include "ui/UIConstants.h"

namespace {
// The first argument holds the flags to set, the second those to clear; a null image is skipped.
void ShowIf(UI::ImageElement* image, bool shown) {
    if (image) image->SetFlagsOnOff(shown ? 0u : UI::FlagHidden, shown ? UI::FlagHidden : 0u);
}
}  // namespace

void RatingMeter::Bind(UI::Element* ribbon) {
    if (!Object::Cast<UI::RibbonElement>(ribbon)) return;
    for (int32 i = 0; i < ribbon->ChildCount(); ++i) {
        UI::Element* slot = ribbon->Child(i);
        m_whole.push_back(slot ? Object::Cast<UI::ImageElement>(slot->FindElement("whole")) : nullptr);
        m_half.push_back(slot ? Object::Cast<UI::ImageElement>(slot->FindElement("half")) : nullptr);
    }
}

int32 RatingMeter::HalfIcons(float value, float maximum, int32 slots) {
    return Rating::HalfIcons(value, maximum, slots);
}

void RatingMeter::SetValue(float value, float maximum) {
    const int32 n = GetSlotCount();
    if (n <= 0) return;
    const int32 c = HalfIcons(value, maximum, n);
    for (int32 i = 0; i < n; ++i) {
        // With 5 slots and c = 5, slots 0 and 1 show whole, slot 2 half, the rest neither.
        ShowIf(m_whole[size_t(i)], 2 * i + 1 < c);
        ShowIf(m_half[size_t(i)], 2 * i + 1 == c);
    }
}
