/*
 * Keeps a strip of on-screen figures in step with the running game. OnOpened looks the elements up
 * by name and keeps the pointers, which are tested for null before use since a window may lack
 * some of them. OnUpdateLayout then reads the town, calendar and environment on each pass and
 * writes what it finds. The costly walk over the citizens is cached in m_census, which the
 * population, problem and rating displays share. A press on a problem icon takes another path: it
 * reads the citizens' present status bits, not the census, and moves m_cursor through the town.
 */
#include "game/ui/game/StatusBarUI.h"

#include <charconv>
#include <cmath>

#include "game/citizen/CitizenComponent.h"
#include "game/citizen/CitizenDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/presentation/StatusIconComponent.h"
#include "game/data/Calendar.h"
#include "game/session/GameLoop.h"
#include "game/session/GameSettings.h"
#include "game/session/SessionLimits.h"
#include "game/terrain/Environment.h"
#include "game/town/TownRegistry.h"
#include "game/ui/game/PlayerLink.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/Dialog.h"
#include "ui/DialogInstance.h"
#include "ui/NumberElement.h"
#include "ui/TextElements.h"
#include "ui/UIConstants.h"

OBJECT_REGISTER(StatusBarUI, "UI::DialogController");

namespace {

// Entry k names the element for stock category k, so the order must follow the index that
// TownRegistry::GetStock takes.
constexpr const char* StockNames[GameUI::StockCategoryCount] = {
    "numberWood", "numberStone", "numberIron", "numberFireWood", "numberTools",
    "numberFood", "numberHerbs", "numberClothes", "numberAlcohol", "numberCoal"};
// The index is also the bit number in a citizen's status bits: entry 2 stands for bit 1u << 2.
// ProblemNumberNames has to keep the same order.
constexpr const char* ProblemIconNames[GameUI::ProblemCount] = {
    "imageStatusHome", "imageStatusFood", "imageStatusCold", "imageStatusJob", "imageStatusTool", "imageStatusDisease"};
constexpr const char* ProblemNumberNames[GameUI::ProblemCount] = {
    "numberStatusHome", "numberStatusFood", "numberStatusCold", "numberStatusJob", "numberStatusTool",
    "numberStatusDisease"};
// Indexed by the result of WeatherIndex: outcomes 0 to 3 come first, and snow, which is chosen by
// temperature, sits at 4.
constexpr const char* WeatherNames[GameUI::WeatherCount] = {"imageRain", "imageCloudy", "imagePartlySunny",
                                                            "imageSunny", "imageSnow"};

void ShowIf(UI::Element* element, bool shown) {
    if (element) element->SetFlagsOnOff(shown ? 0u : UI::FlagHidden, shown ? UI::FlagHidden : 0u);
}

System::String Int(int32 value) {
    // Panels write their numbers every frame: no format string to read each time.
    char digits[16];
    // The longest int32, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room. to_chars writes no terminating zero, hence the explicit length.
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return System::String(std::string_view(digits, static_cast<size_t>(result.ptr - digits)));
}

// A citizen without an owner entity or without status icons counts as having no problem.
uint32 ProblemBits(const CitizenComponent& citizen) {
    ComponentEntity* entity = citizen.GetOwner();
    auto* icons = entity ? entity->GetComponent<StatusIconComponent>() : nullptr;
    return icons ? icons->GetStatusBits() : 0u;
}

}  // namespace

void StatusBarUI::OnOpened() {
    UI::DialogInstance* window = GetWindow();
    m_title = window->FindElement<UI::TextElement>("labelTitleParam");
    m_month = window->FindElement<UI::TextElement>("textSeason");
    m_year = window->FindElement<UI::NumberElement>("numberYear");
    m_population = window->FindElement<UI::TextElement>("textPopulation");
    m_temperature = window->FindElement<UI::NumberElement>("numberTemperature");
    m_degrees = window->FindElement<UI::TextElement>("textDegrees");
    for (int32 k = 0; k < GameUI::StockCategoryCount; ++k) m_stock[k] = window->FindElement<UI::NumberElement>(StockNames[k]);
    for (int32 i = 0; i < GameUI::ProblemCount; ++i) {
        m_problemIcons[i] = window->FindElement(ProblemIconNames[i]);
        m_problemNumbers[i] = window->FindElement<UI::TextElement>(ProblemNumberNames[i]);
        if (m_problemIcons[i]) {
            // The id carries the problem number to OnElementEvent, which subtracts
            // StatusIconFirstId to get the bit back.
            m_problemIcons[i]->SetElementId(GameUI::StatusIconFirstId + i);
            m_problemIcons[i]->SetFlagsOnOff(UI::FlagReceivesPresses, 0);
        }
    }
    for (int32 i = 0; i < GameUI::WeatherCount; ++i) m_weather[i] = window->FindElement(WeatherNames[i]);
    m_hearts.Bind(window->FindElement("groupHearts"));
    m_stars.Bind(window->FindElement("groupStars"));
    GameLoop* game = GameLoop::GetRunning();
    if (m_title && game) m_title->SetParameter(0, game->GetTownName());
}

int32 StatusBarUI::MonthIndex(float secondsIntoYear) {
    // Truncation picks the month: half a year gives 0.5 * 12 = 6.
    const double index = std::trunc(double(secondsIntoYear) / GameUI::SecondsPerYear * GameUI::MonthsPerYear);
    // The negated comparison also catches NaN, which fails every ordering test. Times outside the
    // year show month 0, so the index stays within the month names.
    if (!(index >= 0.0) || index >= GameUI::MonthsPerYear) return 0;
    return static_cast<int32>(index);
}

int32 StatusBarUI::ShownTemperature(float fahrenheit, bool celsius) {
    const float shown = celsius ? (fahrenheit - 32.0f) * 5.0f / 9.0f : fahrenheit;
    // Rounds toward zero: 50 F is 10 C, while 20 F is -6.67 C and shows as -6.
    return static_cast<int32>(std::trunc(shown));
}

int32 StatusBarUI::WeatherIndex(int32 outcome, float fahrenheit) {
    // Precipitation at or below freezing is snow. The test is in Fahrenheit whatever unit is
    // displayed; an outcome outside the image range falls back to 0.
    if (outcome == 0 && fahrenheit <= 32.0f) return GameUI::WeatherSnow;
    return outcome >= 0 && outcome < GameUI::WeatherCount ? outcome : 0;
}

void StatusBarUI::OnUpdateLayout() {
    GameLoop* game = GameLoop::GetRunning();
    TownRegistry* town = game ? game->GetTownRegistry() : nullptr;
    if (!town) return;

    // The walk over every citizen is the bar's whole cost in a big town: while the game runs it
    // is redone every few steps or when the town gains or loses a citizen; paused, every frame.
    const int32 n = town->CountCitizens();
    const int64 step = game->GetStepCount();
    // The census is reused only for 1 to 14 steps after it was taken: counted at step 100, it
    // serves step 103 and is redone at 115. An unchanged step means the game is paused, and a
    // smaller one that the step count went back, so the old census no longer applies.
    if (!m_counted || n != m_census.citizens || step == m_census.step || step - m_census.step >= RecountSteps ||
        step < m_census.step) {
        m_census = Census{};
        m_census.citizens = n;
        m_census.step = step;
        m_counted = true;
        for (int32 i = 0; i < n; ++i) {
            const CitizenComponent* citizen = town->GetCitizen(i);
            const CitizenDescription* description = citizen->GetCitizenDescription();
            const bool grown = description && citizen->age >= description->adultAge;
            // School is tested before age, so a grown citizen still at school is a student and
            // nobody is counted twice. Without a description a citizen counts as a child.
            if (citizen->GetSchool()) ++m_census.students;
            else if (grown) ++m_census.adults;
            else ++m_census.children;
            const uint32 bits = ProblemBits(*citizen);
            for (int32 b = 0; b < GameUI::ProblemCount; ++b)
                if (bits & (1u << b)) ++m_census.problems[b];
            m_census.health += citizen->health;
            m_census.happiness += citizen->happiness;
        }
    }
    const int32 adults = m_census.adults, students = m_census.students, children = m_census.children;
    const int32* counts = m_census.problems;
    const float health = m_census.health, happiness = m_census.happiness;

    const CitizenDescription* first = n > 0 ? town->GetCitizen(0)->GetCitizenDescription() : nullptr;
    if (n > 0 && first) {
        // Dividing by n is right for a cached census too, because a change in the number of
        // citizens forces a recount. The first citizen's description supplies the scale for the
        // whole town.
        m_hearts.SetValue(health / float(n), first->maxHealth);
        m_stars.SetValue(happiness / float(n), first->maxHappiness);
    } else {
        // An empty town shows empty meters; the maximum of 1 keeps the scale from being zero.
        m_hearts.SetValue(0.0f, 1.0f);
        m_stars.SetValue(0.0f, 1.0f);
    }

    for (int32 b = 0; b < GameUI::ProblemCount; ++b) {
        ShowIf(m_problemIcons[b], counts[b] > 0);
        ShowIf(m_problemNumbers[b], counts[b] > 0);
        if (m_problemNumbers[b]) m_problemNumbers[b]->SetParameter(0, Int(counts[b]));
    }

    if (m_population) {
        m_population->SetParameter(0, Int(adults));
        m_population->SetParameter(1, Int(students));
        m_population->SetParameter(2, Int(children));
    }

    if (Calendar* calendar = game->GetCalendar()) {
        if (m_year) m_year->SetValue(calendar->GetYear());
        if (m_month) {
            const int32 month = MonthIndex(calendar->GetTime().AsSeconds());
            // Builds a key from "Month0" to "Month11" and looks it up in the element's own string
            // table.
            m_month->SetText(UI::String(m_month->GetStringTable(), System::String("Month" + Int(month).str())));
        }
    }

    if (Environment* environment = game->GetEnvironment()) {
        const float t = environment->GetTemperature();
        const GameSettings* settings = GameSettings::GetCurrent();
        const bool celsius = settings && settings->showCelcius;
        if (m_temperature) m_temperature->SetValue(ShownTemperature(t, celsius));
        if (m_degrees && GetWindow()->GetDialog())
            m_degrees->SetText(UI::String(GetWindow()->GetDialog()->GetStringTable(), celsius ? "Celsius" : "Fahrenheit"));
        const int32 shown = WeatherIndex(environment->GetWeatherOutcome(), t);
        for (int32 i = 0; i < GameUI::WeatherCount; ++i) ShowIf(m_weather[i], i == shown);
    }

    for (int32 k = 0; k < GameUI::StockCategoryCount; ++k)
        if (m_stock[k]) m_stock[k]->SetValue(town->GetStock(k));

    if (m_title) m_title->SetParameter(0, game->GetTownName());
}

void StatusBarUI::OnElementEvent(UI::Element*, int32 type, int32 id, int32, int32, int32, void*) {
    if (type == UI::EventPress && id >= GameUI::StatusIconFirstId && id < GameUI::StatusIconFirstId + GameUI::ProblemCount)
        CycleToStatus(id - GameUI::StatusIconFirstId);
}

void StatusBarUI::CycleToStatus(int32 bit) {
    GameLoop* game = GameLoop::GetRunning();
    TownRegistry* town = game ? game->GetTownRegistry() : nullptr;
    if (!town || (game->GetFlags() & SessionLimits::FlagTutorial)) return;
    const int32 n = town->CountCitizens();
    if (n <= 0) return;
    // Stepping on before the search makes a repeated press visit the next citizen instead of the
    // same one. The cursor is shared by all problems, and the range test covers a town that has
    // shrunk since the last press.
    ++m_cursor;
    if (m_cursor < 0 || m_cursor >= n) m_cursor = 0;
    const uint32 mask = 1u << bit;
    // Looks at each citizen at most once. With 5 citizens and the cursor moved to 4, the order is
    // 4, 0, 1, 2, 3.
    for (int32 tries = 0; tries < n; ++tries) {
        if (ProblemBits(*town->GetCitizen(m_cursor)) & mask) break;
        m_cursor = m_cursor + 1 >= n ? 0 : m_cursor + 1;
    }
    CitizenComponent* citizen = town->GetCitizen(m_cursor);
    // The loop also ends when nobody has the problem, so the bit is tested again before a window
    // is opened.
    if (ProblemBits(*citizen) & mask) PlayerLink::ShowEntity(GetWindow(), citizen->GetOwner());
}
