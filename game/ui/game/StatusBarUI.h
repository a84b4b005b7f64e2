#pragma once
// The status bar of a running game: town, date, weather, population, the stock of the ten
// resource categories, the citizens' problems and the town's health and happiness. It reads
// the running game on every layout pass and changes nothing but its own elements; pressing a
// problem icon visits the next citizen with that problem.
#include "game/ui/game/GameUILimits.h"
#include "game/ui/game/RatingMeter.h"
#include "ui/DialogController.h"

namespace UI { class ImageElement; class NumberElement; class TextElement; }

class StatusBarUI : public UI::DialogController {
    OBJECT_TYPE(StatusBarUI)

    void OnOpened() override;
    void OnUpdateLayout() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

    // Moves the cursor to the next citizen with the problem bit and shows that citizen.
    void CycleToStatus(int32 bit);
    int32 GetCursor() const { return m_cursor; }

    // The rules of the bar, apart from the elements.
    // Month index shown for a time into the year (seconds): 0 .. 11.
    static int32 MonthIndex(float secondsIntoYear);
    // The temperature shown for t degrees Fahrenheit.
    static int32 ShownTemperature(float fahrenheit, bool celsius);
    // The weather image for the outcome (0 precipitation .. 3) at t Fahrenheit: 4 is snow.
    static int32 WeatherIndex(int32 outcome, float fahrenheit);

    const RatingMeter& GetHearts() const { return m_hearts; }
    const RatingMeter& GetStars() const { return m_stars; }

private:
    UI::TextElement* m_title = nullptr;
    UI::TextElement* m_month = nullptr;
    UI::NumberElement* m_year = nullptr;
    UI::TextElement* m_population = nullptr;
    UI::NumberElement* m_temperature = nullptr;
    UI::TextElement* m_degrees = nullptr;   // the unit after the temperature
    UI::NumberElement* m_stock[GameUI::StockCategoryCount] = {};
    UI::Element* m_problemIcons[GameUI::ProblemCount] = {};
    UI::TextElement* m_problemNumbers[GameUI::ProblemCount] = {};
    UI::Element* m_weather[GameUI::WeatherCount] = {};
    RatingMeter m_hearts;
    RatingMeter m_stars;
    int32 m_cursor = 0;

    // What the last walk over the citizens found, and at which simulation step.
    static constexpr int64 RecountSteps = 15;
    struct Census {
        int64 step = 0;
        int32 citizens = 0;
        int32 adults = 0, students = 0, children = 0;
        int32 problems[GameUI::ProblemCount] = {};
        float health = 0.0f, happiness = 0.0f;
    };
    Census m_census;
    bool m_counted = false;
};
