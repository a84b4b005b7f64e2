#pragma once
// Element ids, event numbers and limits of the running game's windows, in one place.
#include "system/Types.h"

namespace GameUI {

// The key-map input that every close or cancel button carries.
constexpr int32 InputCancel = 8;

// Follow window.
constexpr int32 FollowCloseId = 100;
// Behaviour shown when a citizen works a job of another trade than its own.
constexpr int32 ActionForeignJob = 16;
constexpr int32 ActionCount = 17;

// Status bar.
constexpr int32 StatusIconFirstId = 100;
constexpr int32 ProblemCount = 6;
constexpr int32 StockCategoryCount = 10;
constexpr int32 WeatherCount = 5;
constexpr int32 WeatherSnow = 4;
constexpr float SecondsPerYear = 3600.0f;
constexpr int32 MonthsPerYear = 12;

// Event log window. Toggles and rows live in separate ranges so that neither can grow into
// the other, whatever the resource holds.
constexpr int32 LogPreviousId = 100;
constexpr int32 LogNextId = 101;
constexpr int32 LogBottomId = 102;
constexpr int32 LogToggleFirstId = 103;
constexpr int32 LogToggleLimit = 5;          // flags 0 to 4 have a toggle; flag 5 has none
constexpr int32 LogRowFirstId = 1000;

// Notice ribbon.
constexpr int32 NoticeButtonFirstId = 1500;
constexpr float NoticeLifeSeconds = 30.0f;
constexpr int32 RibbonFirstOffset = 44;
constexpr int32 RibbonStep = 40;
constexpr float RibbonKeep = 0.8f;
constexpr int32 PopupOkId = 200;

// Colours of an event's colour kind.
inline uint32 EventKindColour(int32 kind) {
    switch (kind) {
        case 1: return 0xFFFFFF00u;
        case 2: return 0xFF8080FFu;
        case 3: return 0xFFFF6060u;
        case 4: return 0xFFEA7517u;
        default: return 0xFFFFFFFFu;
    }
}

}  // namespace GameUI
