#pragma once
// A row of icon slots filled in half-icon steps (health as hearts, happiness as stars). A plain
// value member of the window that owns it: it points into that window's element tree and lives
// no longer than it.
#include <vector>

#include "system/Types.h"

namespace UI { class Element; class ImageElement; }

class RatingMeter {
public:
    // Appends one slot per child of the ribbon, with that child's "whole" and "half" images
    // (null where the child lacks one). A missing or non-ribbon element adds no slots.
    void Bind(UI::Element* ribbon);
    // Shows value out of maximum as half icons: the truncation of value / maximum x 2n + 0.5.
    // A maximum not above zero shows nothing (a citizen kind without a scale).
    void SetValue(float value, float maximum);
    // The half-icon count the value gives on n slots, 0 .. 2n.
    static int32 HalfIcons(float value, float maximum, int32 slots);

    int32 GetSlotCount() const { return static_cast<int32>(m_whole.size()); }
    UI::ImageElement* GetWhole(int32 slot) const { return m_whole[size_t(slot)]; }
    UI::ImageElement* GetHalf(int32 slot) const { return m_half[size_t(slot)]; }

private:
    std::vector<UI::ImageElement*> m_whole;
    std::vector<UI::ImageElement*> m_half;
};
