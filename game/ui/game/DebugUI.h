#pragma once
// The developer panel: goods, unlocks, citizens and disasters on demand, switches of the game's
// developer flags, the month's lighting keyframe, the weather, and frame statistics. It is
// attached by its dialog, "Dialog/Debug.rsc", which a developer run opens (STEADING_DEVELOPER).
#include <vector>

#include "ui/DialogController.h"

class GameLoop;
namespace UI { class CheckElement; class ComboElement; class Element; class NumberElement; class SliderElement; class TextElement; }

class DebugUI : public UI::DialogController {
    OBJECT_TYPE(DebugUI)

    static constexpr int32 FirstGoodsButton = 300;
    static constexpr int32 IdCrop = 311;
    static constexpr int32 IdOrchard = 312;
    static constexpr int32 IdAnimals = 313;
    static constexpr int32 IdVisible = 314;
    static constexpr int32 IdLivestock = 315;
    static constexpr int32 IdCitizen = 316;
    static constexpr int32 IdDisease = 317;
    static constexpr int32 IdFire = 318;
    static constexpr int32 IdTornado = 319;
    static constexpr int32 IdCropDisease = 320;
    static constexpr int32 FirstFlagCheck = 321;
    static constexpr int32 IdDay = 330;
    static constexpr int32 FirstLightSlider = 331;
    static constexpr int32 LastLightSlider = 344;
    static constexpr int32 IdWeather = 345;
    static constexpr int32 IdSave = 346;
    static constexpr int32 IdMenuScene = 347;
    static constexpr int32 IdDraw = 348;
    static constexpr int32 CitizensSpawned = 4;
    static constexpr int32 PastureFillRounds = 5;

    // The developer panel of a developer run; nothing otherwise.
    static void OpenIfDeveloper(GameLoop& game);
    // The month a "sliderDay" value stands for (30 degrees a month).
    static int32 MonthOfDay(int32 value);

    void OnCreated() override;
    void OnUpdate(float seconds) override;
    void OnUpdateLayout() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

    // Smoothed statistics of whole frames by the clock: the frame time (the frame's updates,
    // "numberFrameMS") and the total time (updates, drawing and showing it, "numberTotalMS"), in
    // seconds. A frame nobody timed (a
    // headless run) is no sample.
    void AddSample(float frameSeconds, float totalSeconds);
    float fps = 0.0f;
    float frameTime = 0.0f;
    float totalTime = 0.0f;

    void SpawnCitizens();

private:
    void LoadSliders(int32 month);
    void StoreSliders();
    void SetFlag(int32 index, bool on);
    void Unlock(int32 category);
    void RegisterGoods();
    void FillPastures();
    void ChooseWeather(int32 slot);
    int32 SliderValue(int32 index) const;

    std::vector<UI::CheckElement*> m_checks;
    std::vector<UI::SliderElement*> m_lights;   // the 14 sliders of ids 331 to 344, in id order
    std::vector<UI::TextElement*> m_lightLabels;   // their labels, in the same order
    UI::SliderElement* m_day = nullptr;
    UI::ComboElement* m_disease = nullptr;
    UI::ComboElement* m_weather = nullptr;
    UI::ComboElement* m_draw = nullptr;
    UI::Element* m_swatchSun = nullptr;
    UI::Element* m_swatchAmb = nullptr;
    UI::Element* m_swatchFog = nullptr;
    UI::NumberElement* m_numFps = nullptr;
    UI::NumberElement* m_numFrame = nullptr;
    UI::NumberElement* m_numTotal = nullptr;
    UI::NumberElement* m_numDrawCalls = nullptr;
    UI::NumberElement* m_numTriangles = nullptr;
    UI::NumberElement* m_numVertices = nullptr;
    UI::NumberElement* m_numBatches = nullptr;
    int64 m_sampledFrame = 0;   // the main loop's measured frame sampled last: one sample a frame
};
