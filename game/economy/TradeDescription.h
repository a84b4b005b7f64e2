#pragma once
// A trading post's merchants: the boat that brings them, the kinds of merchant and what each deals
// in and pays for, the visit schedule by town size, the categories of the standing orders, and
// the disease a trade may bring in. Checked when it loads: at least one merchant kind and one
// schedule row, rows with a usable interval, and every explicit good tradeable.
#include <vector>

#include "game/economy/TradeLimits.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/Description.h"
#include "object/ExternalPtr.h"
#include "system/String.h"

namespace UI { class SpriteSheet; class StringTable; }

class TradeDescription : public Description {
    OBJECT_RESOURCE_TYPE(TradeDescription)

    struct MerchantKind {
        uint32 tradeableMask = 0;
        uint32 fullPriceMask = 0;
        uint32 threeQuarterMask = 0;
        Object::ExternalPtr<UI::StringTable> textTable;
        System::String nameKey;
        std::vector<Object::ExternalPtr<ComponentDescription>> goods;
        std::vector<uint32> selectCategories;
        int32 offerLines = 0;
    };
    struct ScheduleRow {
        int32 populationThreshold = 0;
        float baseInterval = 0.0f;   // months
        float intervalRange = 0.0f;  // months
        int32 linesDivisor = 1;
        int32 quantityDivisor = 1;
    };
    struct OrderCategory {
        uint32 mask = 0;
        System::String iconName;
        System::String nameKey;
    };

    int32 GetFileVersion() const override { return TradeLimits::TradeFileVersion; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    Object::ExternalPtr<ComponentDescription> merchantTemplate;
    std::vector<MerchantKind> merchants;
    std::vector<ScheduleRow> schedule;
    Object::ExternalPtr<UI::SpriteSheet> iconSheet;
    Object::ExternalPtr<UI::StringTable> textTable;
    std::vector<OrderCategory> orderCategories;
    float diseaseFactor = TradeLimits::DefaultDiseaseFactor;
    int32 diseaseMonths = TradeLimits::DefaultDiseaseMonths;
};
