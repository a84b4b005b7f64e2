#pragma once
// The workplace panel (its trade's workers and jobs, and a button that walks through its workers)
// and the town-wide profession table (adults per trade, editable, with the jobs offered).
// Both change the town only through the worker assignment and the workplace's job count.
#include <map>
#include <vector>

#include "ui/DialogController.h"

class Profession;
namespace UI { class ImageElement; class Element; class LabelElement; class TextElement; class NumberEditElement; class NumberElement; class SpinnerElement; }

class WorkPlaceUI : public UI::DialogController {
    OBJECT_TYPE(WorkPlaceUI)

    static constexpr int32 IdWorkerUp = 5200;
    static constexpr int32 IdWorkerDown = 5201;
    static constexpr int32 IdJobUp = 5202;
    static constexpr int32 IdJobDown = 5203;
    static constexpr int32 IdNextWorker = 5204;

    void OnCreated() override;
    void OnUpdateLayout() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

    // The worker the next press of the cycle button shows; advances the index.
    static int32 NextCycleIndex(int32 index, int32 workers);

    int32 cycleIndex = 0;

private:
    UI::LabelElement* m_count = nullptr;
    UI::ImageElement* m_icon = nullptr;   // the trade's picture beside the count, when the panel has one
    UI::TextElement* m_max = nullptr;
    UI::Element* m_workerUp = nullptr;
    UI::Element* m_workerDown = nullptr;
    UI::Element* m_jobUp = nullptr;
    UI::Element* m_jobDown = nullptr;
};

class ProfessionUI : public UI::DialogController {
    OBJECT_TYPE(ProfessionUI)

    static constexpr int32 IdSpinner = 300;
    static constexpr int32 IdCycle = 500;

    void OnOpened() override;
    void OnUpdate(float seconds) override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

    std::vector<int32> counts;
    std::vector<UI::NumberEditElement*> edits;
    // The spinners the edits belong to: they hold the range a typed count is clamped to.
    std::vector<UI::SpinnerElement*> spinners;
    std::vector<UI::NumberElement*> jobs;
    std::map<const Profession*, int32> index;
    int32 cycleIndex = 0;

private:
    void Refresh();
    void SpinnerChanged(int32 i);
    void Cycle(int32 i);
    std::vector<const Profession*> m_professions;
};
