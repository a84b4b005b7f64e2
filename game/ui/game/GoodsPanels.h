#pragma once
// The panels about goods: a building's stock sorted by name and its fill, what a producer made
// this year and last, the recipe a workshop makes with what is left of its output limit, and
// the town's stock limit of one category.
#include <vector>

#include "system/String.h"
#include "ui/DialogController.h"

namespace UI { class Element; class LabelElement; class NumberElement; class ProgressElement; class ComboElement; class SpinnerElement; }

namespace PanelKit {
// Display-name order: UTF-16 code units, the first difference deciding, a prefix first.
bool NameBefore(const System::String& a, const System::String& b);
}

class StorageUI : public UI::DialogController {
    OBJECT_TYPE(StorageUI)

    void OnCreated() override;
    void OnUpdateLayout() override;

    struct Cell {
        UI::LabelElement* label = nullptr;
        UI::NumberElement* number = nullptr;
        UI::Element* cell = nullptr;
    };
    std::vector<Cell> cells;

private:
    struct Shown {
        const void* itemType;
        System::String name;
        int32 count;
    };
    std::vector<Shown> m_shown;   // kept between refreshes to spare the allocation
};

class StorageCapacityUI : public UI::DialogController {
    OBJECT_TYPE(StorageCapacityUI)

    void OnCreated() override;
    void OnUpdateLayout() override;

private:
    UI::ProgressElement* m_bar = nullptr;
};

class ProductionUI : public UI::DialogController {
    OBJECT_TYPE(ProductionUI)

    void OnCreated() override;
    void OnUpdateLayout() override;

    struct Row {
        UI::LabelElement* label = nullptr;
        UI::NumberElement* number = nullptr;
    };
    std::vector<Row> sets[2];

private:
    void Refresh(int32 set);
};

class ConsumeProduceUI : public UI::DialogController {
    OBJECT_TYPE(ConsumeProduceUI)

    static constexpr int32 IdRecipe = 22000;

    void OnCreated() override;
    void OnUpdateLayout() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

    // The recipe the combo shows: the selected one, else the one chance favours most. Never
    // draws from the game's generator.
    static int32 ShownRecipe(int32 selected, const std::vector<float>& weights);
    // What is left of an output limit; a negative limit is none (all left).
    static float Remaining(int32 produced, int32 limit);

private:
    UI::ComboElement* m_combo = nullptr;
    UI::ProgressElement* m_remaining = nullptr;
};

class ResourceLimitUIConfig : public UI::DialogControllerConfig {
    OBJECT_RESOURCE_TYPE(ResourceLimitUIConfig)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;

    int32 category = 0;
};

class ResourceLimitUI : public UI::DialogController {
    OBJECT_TYPE(ResourceLimitUI)

    static constexpr int32 IdLimit = 12345;
    static constexpr int32 HighestLimit = 999999;

    void OnCreated() override;
    void OnUpdateLayout() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

private:
    int32 Category() const;
    UI::SpinnerElement* m_spinner = nullptr;
};
