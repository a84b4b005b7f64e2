/*
 * Runs the developer panel: buttons that add goods, unlock content, spawn citizens and start
 * disasters, boxes for game flags, sliders for date and light, and averaged frame figures.
 * Constant tables tie element names to ids, and OnCreated hands the ids out by row, so
 * OnElementEvent can turn an id back into a row. The light sliders edit the keyframe of the
 * current month in the environment's description, which LoadSliders reads and StoreSliders writes.
 * Because both go by slider index, table order, id order and keyframe order have to stay in step.
 */
#include "game/ui/game/DebugUI.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/MainLoop.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/CitizenDescription.h"
#include "game/data/Disease.h"
#include "game/data/ProfessionList.h"
#include "game/data/SelectDescription.h"
#include "game/disaster/DiseaseComponent.h"
#include "game/disaster/FireComponent.h"
#include "game/economy/PastureComponent.h"
#include "game/economy/PopulationComponent.h"
#include "game/economy/PopulationDescription.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/data/Calendar.h"
#include "game/session/GameLoop.h"
#include "game/terrain/Environment.h"
#include "game/terrain/EnvironmentDescription.h"
#include "game/terrain/PrecipitationGeometry.h"
#include "game/terrain/Weather.h"
#include "game/town/InteractComponent.h"
#include "game/town/TownRegistry.h"
#include "game/ui/game/PanelKit.h"
#include "graphics/Renderer.h"
#include "object/ExternalFactory.h"
#include "object/ExternalList.h"
#include "system/Filename.h"
#include "ui/ControlElements.h"
#include "ui/Dialog.h"
#include "ui/DialogInstance.h"
#include "ui/NumberElement.h"
#include "ui/SliderElement.h"
#include "ui/TextElements.h"
#include "ui/UserInterface.h"

OBJECT_REGISTER(DebugUI, "UI::DialogController");

namespace {

// A row's index is its id offset: buttonStone, row 1, gets FirstGoodsButton + 1, and a press hands
// its 0x800 and 50 to AddGoods. Rows can be added at the end as long as their ids stay clear of
// the other ranges.
struct GoodsButton {
    const char* name;
    int32 flags;
    int32 amount;
};
constexpr GoodsButton GoodsButtons[] = {
    {"buttonWood", 0x400, 50},     {"buttonStone", 0x800, 50},   {"buttonIron", 0x1000, 50},
    {"buttonFuel", 0x80, 50},      {"buttonCoal", 0x100, 50},    {"buttonTool", 0x200, 50},
    {"buttonFood", 0x20, 1000},    {"buttonHealth", 0x2000, 25}, {"buttonClothes", 0x4000, 25},
    {"buttonTextile", 0x10000, 50}, {"buttonAlcohol", 0x20000, 100},
};
// Each name gets IdCrop plus its index, so the order must match the ids in OnElementEvent's
// switch: diseaseButton, at index 6, has to land on IdDisease. Moving a name makes its button do
// another's work.
constexpr const char* ActionButtons[] = {"buttonCrop",     "buttonOrchard", "buttonAnimals",  "buttonVisible",
                                         "buttonLivestock", "buttonCitizen", "diseaseButton", "fireButton",
                                         "tornadoButton",  "cropDiseaseButton"};
// The flag is stored because it does not follow from the row: educatedCheck is row 8, yet its flag
// is 0x200, not 0x100.
struct FlagCheck {
    const char* name;
    uint32 flag;
};
constexpr FlagCheck FlagChecks[] = {
    {"zeroCostCheck", 0x1},  {"noHungerCheck", 0x2},      {"noColdCheck", 0x4},
    {"noHealthCheck", 0x8},  {"noSickCheck", 0x10},       {"noCropDiseaseCheck", 0x20},
    {"noFireCheck", 0x40},   {"noTornadoCheck", 0x80},    {"educatedCheck", 0x200},
};
// Each slider's value shows in its label beside the track, where the thumb never passes.
struct LightSlider {
    // The row is what the rest of the code goes by: 0 to 2 are the sun's colour, 3 and 4 its yaw
    // and pitch, 5 to 7 the ambient colour, 8 to 10 the fog's colour, 11 and 12 its start and end,
    // 13 its fogW. A change of order must be made in LoadSliders, StoreSliders and OnUpdateLayout
    // as well.
    const char* name;
    const char* label;
    float minimum;
    float maximum;
};
// Ids 331 to 344 in order.
constexpr LightSlider LightSliders[] = {
    {"valueSunR", "textSunR", 0, 255},     {"valueSunG", "textSunG", 0, 255},   {"valueSunB", "textSunB", 0, 255},
    {"valueSunH", "textSunH", -180, 180},  {"valueSunP", "textSunP", 0, 90},    {"valueAmbR", "textAmbR", 0, 255},
    {"valueAmbG", "textAmbG", 0, 255},     {"valueAmbB", "textAmbB", 0, 255},   {"valueFogR", "textFogR", 0, 255},
    {"valueFogG", "textFogG", 0, 255},     {"valueFogB", "textFogB", 0, 255},   {"valueFogN", "textFogN", -50, 500},
    {"valueFogF", "textFogF", -50, 500},   {"valueFogM", "textFogM", 0, 255},
};
// Must equal DaysInMonth times Months, or the day slider's range and MonthOfDay fall out of step.
constexpr int32 DaysInYear = 360;
constexpr int32 DaysInMonth = 30;
constexpr int32 Months = 12;
constexpr const char* DebugDialogPath = "Dialog/Debug.rsc";
constexpr const char* CitizenTemplatePath = "Template/Citizen.rsc";
constexpr const char* TornadoTemplatePath = "Template/Tornado.rsc";

// Shift 16 gives red, 8 green and 0 blue: 0xFF102030 with shift 8 gives 0x20.
uint32 Channel(uint32 argb, int32 shift) { return (argb >> shift) & 0xFFu; }
// The parts are added, not masked, so each must lie in 0 to 255 or it spills into its neighbour.
// Alpha is full: Rgb(1, 2, 3) is 0xFF010203.
System::Color Rgb(int32 r, int32 g, int32 b) {
    return System::Color(0xFF000000u + static_cast<uint32>(r) * 65536u + static_cast<uint32>(g) * 256u + static_cast<uint32>(b));
}

// A figure as its whole number; a machine asleep for weeks makes one frame too long to show.
int32 Whole(float value) {
    // Below the int32 limit of about 2.147e9, as casting a float beyond that limit is undefined.
    constexpr float Largest = 1.0e9f;
    return static_cast<int32>(std::clamp(value, 0.0f, Largest));
}

// Hands out the environment's own description, not a copy, so what StoreSliders writes is changed
// at the source. Null without a game or an environment.
EnvironmentDescription* Lighting() {
    GameLoop* game = PanelKit::Game();
    Environment* env = game ? game->GetEnvironment() : nullptr;
    return env ? env->GetDescription() : nullptr;
}

// The share of the year passed, times 12 and cut down: half a year gives 6, the seventh month. A
// result outside 0 to 11, or no calendar, gives 0, so StoreSliders can use it as an index without
// a test.
int32 CurrentMonth() {
    const Calendar* calendar = Calendar::GetCurrent();
    if (!calendar) return 0;
    const int32 m = static_cast<int32>(calendar->GetTime().AsSeconds() / float(CalendarTime::YearSeconds) * Months);
    return m >= Months || m < 0 ? 0 : m;
}

// Null when nothing is found at the path or it is not a template; both callers test for it.
ComponentDescription* LoadTemplate(const char* path) {
    Object::External* r = Object::ExternalFactory::_singleton->FindOrLoad(path);
    return r ? Object::Cast<ComponentDescription>(r) : nullptr;
}

}  // namespace

// Unset, empty or starting with 0 keeps the panel shut, so "0" and "01" both mean off and "1"
// means on. The interface and the dialog are tested before the instance is made, so none is
// allocated without a place to go.
void DebugUI::OpenIfDeveloper(GameLoop& game) {
    const char* flag = std::getenv("STEADING_DEVELOPER");
    if (!flag || !*flag || *flag == '0') return;
    UI::UserInterface* ui = game.GetUserInterface();
    Object::External* r = Object::ExternalFactory::_singleton->FindOrLoad(DebugDialogPath);
    auto* dialog = r ? Object::Cast<UI::Dialog>(r) : nullptr;
    if (!ui || !dialog) return;
    ui->AddDialog(new UI::DialogInstance(ui, dialog));
}

// Day 45 gives month 1 and day 359 gives 11. Days past the year stay in the last month and
// negative ones in the first, so the result is a valid month index for any input.
int32 DebugUI::MonthOfDay(int32 value) {
    const int32 m = value / DaysInMonth;
    return m < 0 ? 0 : m >= Months ? Months - 1 : m;
}

// Lists and ranges are set up before the values: LoadSliders at the end writes through m_lights
// and would have nothing to fill if it ran earlier.
void DebugUI::OnCreated() {
    UI::Element* scope = PanelKit::Scope(*this);
    GameLoop* game = PanelKit::Game();
    for (int32 i = 0; i < static_cast<int32>(std::size(GoodsButtons)); ++i)
        if (UI::Element* b = scope->FindElement(GoodsButtons[i].name)) b->SetElementId(FirstGoodsButton + i);
    for (int32 i = 0; i < static_cast<int32>(std::size(ActionButtons)); ++i)
        if (UI::Element* b = scope->FindElement(ActionButtons[i])) b->SetElementId(IdCrop + i);
    // Two buttons that do nothing yet, but are known by their ids.
    if (UI::Element* b = scope->FindElement("buttonSave")) b->SetElementId(IdSave);
    if (UI::Element* b = scope->FindElement("buttonMenuScene")) b->SetElementId(IdMenuScene);
    m_checks.clear();
    for (int32 i = 0; i < static_cast<int32>(std::size(FlagChecks)); ++i) {
        auto* check = PanelKit::Find<UI::CheckElement>(scope, FlagChecks[i].name);
        // A missing box is stored as null rather than skipped, so that an index into m_checks is
        // also a row of FlagChecks.
        m_checks.push_back(check);
        if (!check) continue;
        check->SetElementId(FirstFlagCheck + i);
        // Starts from the game's present flags, so opening the panel shows what is already on and
        // changes nothing.
        check->SetChecked(game && (game->GetFlags() & FlagChecks[i].flag) != 0);
    }
    m_day = PanelKit::Find<UI::SliderElement>(scope, "sliderDay");
    if (m_day) {
        m_day->SetElementId(IdDay);
        // Ends at 359, the last day that still divides into month 11.
        m_day->SetRange(0.0f, static_cast<float>(DaysInYear - 1));
    }
    // Sliders and labels get one entry per table row, null when the dialog lacks the element,
    // which keeps both lists aligned with LightSliders.
    m_lights.clear();
    m_lightLabels.clear();
    for (int32 i = 0; i < static_cast<int32>(std::size(LightSliders)); ++i) {
        auto* slider = PanelKit::Find<UI::SliderElement>(scope, LightSliders[i].name);
        m_lights.push_back(slider);
        m_lightLabels.push_back(PanelKit::Find<UI::TextElement>(scope, LightSliders[i].label));
        if (!slider) continue;
        slider->SetElementId(FirstLightSlider + i);
        slider->SetRange(LightSliders[i].minimum, LightSliders[i].maximum);
    }
    m_swatchSun = scope->FindElement("imageColorSun");
    m_swatchAmb = scope->FindElement("imageColorAmb");
    m_swatchFog = scope->FindElement("imageColorFog");
    m_numFps = PanelKit::Find<UI::NumberElement>(scope, "numberFPS");
    // The elements keep the names content and mods know them by: the main loop's frame time
    // (its updates) and the total (the whole frame).
    m_numFrame = PanelKit::Find<UI::NumberElement>(scope, "numberFrameMS");
    m_numTotal = PanelKit::Find<UI::NumberElement>(scope, "numberTotalMS");
    m_numDrawCalls = PanelKit::Find<UI::NumberElement>(scope, "numberDrawCalls");
    m_numTriangles = PanelKit::Find<UI::NumberElement>(scope, "numberTriangles");
    m_numVertices = PanelKit::Find<UI::NumberElement>(scope, "numberVertices");
    m_numBatches = PanelKit::Find<UI::NumberElement>(scope, "numberBatches");

    m_disease = PanelKit::Find<UI::ComboElement>(scope, "diseaseCombo");
    if (m_disease && game && game->GetDiseases()) {
        m_disease->RemoveAllItems();
        // The index in this list goes in as item data. A entry that is no Disease is skipped, so
        // an item's position can differ from its list index, and the disease button has to go by
        // the data.
        Object::ExternalList* list = game->GetDiseases();
        for (int32 i = 0; i < list->GetCount(); ++i)
            if (auto* d = Object::Cast<Disease>(list->Get(i))) m_disease->AddItem(UI::String(d->GetStringTable(), d->GetNameKey()), UI::Sprite(), i);
        if (m_disease->GetItemCount() > 0) m_disease->SetCurrentItem(0);
    }
    m_draw = PanelKit::Find<UI::ComboElement>(scope, "drawCombo");
    if (m_draw) {
        m_draw->SetElementId(IdDraw);
        m_draw->RemoveAllItems();
        TownRegistry* town = game ? game->GetTownRegistry() : nullptr;
        for (int32 i = 0; town && i < town->CountPopulationSites(); ++i) {
            const auto* site = Object::Cast<PopulationComponent>(town->GetPopulationSite(i));
            const PopulationDescription* d = site ? site->GetPopulation() : nullptr;
            // The grid is named by the herd it starts, the wildlife a person knows it by.
            const Object::External* named = d && d->herdKind.Get() ? static_cast<const Object::External*>(d->herdKind.Get()) : d;
            // A site without a description is listed as "?" instead of being left out, so item
            // positions stay equal to site numbers.
            m_draw->AddItem(UI::String(named ? System::Filename::GetPathFilename(named->GetPath(), true) : System::String("?")),
                            UI::Sprite(), i);
        }
        if (m_draw->GetItemCount() > 0) m_draw->SetCurrentItem(0);
    }
    m_weather = PanelKit::Find<UI::ComboElement>(scope, "comboWeather");
    if (m_weather) {
        m_weather->SetElementId(IdWeather);
        m_weather->RemoveAllItems();
        // None takes position 0 with data -1, which puts slot i at position i + 1. An entry
        // without a weather still gets an item, with an empty name, to keep that offset.
        m_weather->AddItem(UI::String("None"), UI::Sprite(), -1);
        EnvironmentDescription* d = Lighting();
        if (d)
            for (int32 i = 0; i < d->entries.GetCount(); ++i) {
                const Weather* w = d->entries[i].weather.Get();
                m_weather->AddItem(UI::String(w ? System::Filename::GetPathFilename(w->GetPath(), false) : System::String()),
                                   UI::Sprite(), i);
            }
        // Starts at None and moves to 1 + slot for a slot whose geometry has some intensity. The
        // loop runs to the end, so with several such slots the last one is selected.
        int32 current = 0;
        Environment* env = game ? game->GetEnvironment() : nullptr;
        for (int32 slot = 0; env && slot < env->GetSlotCount(); ++slot)
            if (PrecipitationGeometry* g = env->GetGeometry(slot); g && g->GetIntensity() > 0.0f) current = 1 + slot;
        // There may be more slots than items, for instance when no description filled the list;
        // the selection is then left alone.
        if (current < m_weather->GetItemCount()) m_weather->SetCurrentItem(current);
    }
    const int32 month = CurrentMonth();
    // Set to the first day of the current month, not to the exact date: month 6 gives day 180.
    if (m_day) m_day->SetValue(static_cast<float>(month * DaysInMonth));
    LoadSliders(month);
}

// The index is not checked here, so callers make sure m_lights is filled first. A missing slider
// reads as 0, and fractions are cut towards zero: -12.7 gives -12.
int32 DebugUI::SliderValue(int32 index) const {
    const UI::SliderElement* s = m_lights[static_cast<size_t>(index)];
    return s ? static_cast<int32>(s->GetValue()) : 0;
}

void DebugUI::LoadSliders(int32 month) {
    EnvironmentDescription* d = Lighting();
    if (!d || month < 0 || month >= Months) return;
    const LightingKeyframe& k = d->months[month];
    // Listed in the row order of LightSliders. Colours are split into channels, and fogW, a
    // fraction in the keyframe, is scaled to its slider's 0 to 255: 0.2 becomes 51.
    const float values[] = {
        float(Channel(k.sun.GetARGB(), 16)),     float(Channel(k.sun.GetARGB(), 8)),     float(Channel(k.sun.GetARGB(), 0)),
        k.sunYaw,                                k.sunPitch,
        float(Channel(k.ambient.GetARGB(), 16)), float(Channel(k.ambient.GetARGB(), 8)), float(Channel(k.ambient.GetARGB(), 0)),
        float(Channel(k.fog.GetARGB(), 16)),     float(Channel(k.fog.GetARGB(), 8)),     float(Channel(k.fog.GetARGB(), 0)),
        k.fogStart,                              k.fogEnd,                               k.fogW * 255.0f,
    };
    for (size_t i = 0; i < m_lights.size() && i < std::size(values); ++i)
        if (m_lights[i]) m_lights[i]->SetValue(values[i]);
}

// Writes all fourteen values back, whichever slider moved, into the keyframe of the calendar's
// month. Nothing is stored until the list holds a full set of rows.
void DebugUI::StoreSliders() {
    EnvironmentDescription* d = Lighting();
    if (!d || m_lights.size() < std::size(LightSliders)) return;
    LightingKeyframe& k = d->months[CurrentMonth()];
    // Keeps the fraction for angles, distances and fogW; the colours go through SliderValue, as
    // Rgb takes whole channels.
    auto value = [&](int32 i) { return m_lights[size_t(i)] ? m_lights[size_t(i)]->GetValue() : 0.0f; };
    k.sun = Rgb(SliderValue(0), SliderValue(1), SliderValue(2));
    k.sunYaw = value(3);
    k.sunPitch = value(4);
    k.ambient = Rgb(SliderValue(5), SliderValue(6), SliderValue(7));
    k.fog = Rgb(SliderValue(8), SliderValue(9), SliderValue(10));
    k.fogStart = value(11);
    k.fogEnd = value(12);
    k.fogW = value(13) / 255.0f;
}

// Moving averages in which a new frame weighs 5 percent: at 60 fps, a frame of 0.1 seconds counts
// as 10 and gives 0.95 * 60 + 0.05 * 10 = 57.5. Since fps averages the rate of each frame, it need
// not equal 1 / totalTime.
void DebugUI::AddSample(float frameSeconds, float totalSeconds) {
    // An untimed frame has no time: 1 / 0 would poison the average for good.
    if (!(totalSeconds > 0.0f) || !std::isfinite(totalSeconds) || !std::isfinite(frameSeconds)) return;
    fps = 0.95f * fps + 0.05f * (1.0f / totalSeconds);
    frameTime = 0.95f * frameTime + 0.05f * std::max(frameSeconds, 0.0f);
    totalTime = 0.95f * totalTime + 0.05f * totalSeconds;
}

void DebugUI::OnUpdate(float) {
    // The figures are of whole frames as the clock saw them, not of the game's fixed steps (the
    // step is the same on any machine); a frame of several updates is one sample.
    if (Engine::MainLoop* loop = Engine::MainLoop::Get()) {
        const int64 measured = loop->GetMeasuredFrameCount();
        // Tests for a different count, not for the next one: if several frames were measured since
        // the last update, the latest times go in as a single sample.
        if (measured != m_sampledFrame) {
            m_sampledFrame = measured;
            AddSample(loop->GetMeasuredUpdateTime().AsSeconds(), loop->GetMeasuredFrameTime().AsSeconds());
        }
    }
    if (m_numFps) m_numFps->SetValue(Whole(fps));
    // Kept in seconds and shown in milliseconds with the fraction cut off: 0.0167 shows as 16.
    if (m_numFrame) m_numFrame->SetValue(Whole(frameTime * 1000.0f));
    if (m_numTotal) m_numTotal->SetValue(Whole(totalTime * 1000.0f));
    GameLoop* game = PanelKit::Game();
    const Graphics::Renderer* renderer = game ? game->GetRenderer() : nullptr;
    // The timing figures above need no renderer, so they are written first; without one the
    // counters keep their last values.
    if (!renderer) return;
    const Graphics::Renderer::Counters& drawn = renderer->GetCounters();
    if (m_numDrawCalls) m_numDrawCalls->SetValue(drawn.drawCalls);
    if (m_numTriangles) m_numTriangles->SetValue(drawn.triangles);
    if (m_numVertices) m_numVertices->SetValue(drawn.vertices);
    if (m_numBatches) m_numBatches->SetValue(drawn.batches);
}

void DebugUI::OnUpdateLayout() {
    // The label is the slider's first child, and its string table is indexed by month: day 95
    // shows entry 3.
    if (m_day && m_day->ChildCount() > 0)
        if (auto* text = Object::Cast<UI::TextElement>(static_cast<Object::Base*>(m_day->Child(0))))
            text->SetText(UI::String(text->GetStringTable(), MonthOfDay(static_cast<int32>(m_day->GetValue()))));
    // SliderValue indexes m_lights unchecked, so labels and swatches wait for a full list. They
    // read the sliders, not the keyframe, and so show the value under the thumb.
    if (m_lights.size() >= std::size(LightSliders)) {
        for (size_t i = 0; i < m_lightLabels.size(); ++i)
            if (m_lightLabels[i] && m_lights[i])
                m_lightLabels[i]->SetParameter(0, System::String::Format("%d", SliderValue(static_cast<int32>(i))));
        if (m_swatchSun) m_swatchSun->SetColor(Rgb(SliderValue(0), SliderValue(1), SliderValue(2)));
        if (m_swatchAmb) m_swatchAmb->SetColor(Rgb(SliderValue(5), SliderValue(6), SliderValue(7)));
        if (m_swatchFog) m_swatchFog->SetColor(Rgb(SliderValue(8), SliderValue(9), SliderValue(10)));
    }
}

// The index is a row of FlagChecks and must be valid. Other bits are kept: with flags 0x5, turning
// row 2 (0x4) off leaves 0x1.
void DebugUI::SetFlag(int32 index, bool on) {
    GameLoop* game = PanelKit::Game();
    if (!game) return;
    const uint32 flag = FlagChecks[index].flag;
    game->SetFlags(on ? game->GetFlags() | flag : game->GetFlags() & ~flag);
}

// Walks the factory's templates, starting from null and passing the last one found to get the
// next, and unlocks those whose select category matches.
void DebugUI::Unlock(int32 category) {
    TownRegistry* town = PanelKit::Town();
    if (!town) return;
    const Object::Type kind = ComponentDescription::GetStaticType();
    for (Object::External* r = Object::ExternalFactory::_singleton->FindNext(kind, nullptr); r;
         r = Object::ExternalFactory::_singleton->FindNext(kind, r)) {
        auto* templ = Object::Cast<ComponentDescription>(r);
        if (templ && GetSelectCategory(templ) == category) town->UnlockDescription(templ);
    }
}

// The same walk as in Unlock, choosing templates by whether GetGoods finds goods on them rather
// than by category.
void DebugUI::RegisterGoods() {
    TownRegistry* town = PanelKit::Town();
    if (!town) return;
    const Object::Type kind = ComponentDescription::GetStaticType();
    for (Object::External* r = Object::ExternalFactory::_singleton->FindNext(kind, nullptr); r;
         r = Object::ExternalFactory::_singleton->FindNext(kind, r)) {
        auto* templ = Object::Cast<ComponentDescription>(r);
        if (templ && GetGoods(templ)) town->RegisterRawMaterial(templ);
    }
}

void DebugUI::FillPastures() {
    TownRegistry* town = PanelKit::Town();
    if (!town) return;
    for (int32 i = 0; i < town->CountPastures(); ++i) {
        auto* pasture = Object::Cast<PastureComponent>(static_cast<Object::Base*>(town->GetPasture(i)));
        // Without an animal kind there is nothing to say what should be spawned, so such a pasture
        // stays as it is.
        if (!pasture || !pasture->GetAnimalKind()) continue;
        for (int32 round = 0; round < PastureFillRounds; ++round) {
            // Tested before each spawn, so a full pasture gets none. The limit on rounds ends the
            // loop even if a spawn does not raise the count.
            if (pasture->GetAnimalCount() >= pasture->GetAnimalCapacity()) break;
            pasture->SpawnAnimal(nullptr);
        }
    }
}

// Spreads the new citizens over the use points of the storage places, one per point, and starts
// over at the first place until CitizensSpawned are made. With 4 points in all, the fifth citizen
// shares the first point.
void DebugUI::SpawnCitizens() {
    GameLoop* game = PanelKit::Game();
    TownRegistry* town = PanelKit::Town();
    ComponentDescription* templ = LoadTemplate(CitizenTemplatePath);
    if (!game || !town || !templ) return;
    const auto* d = templ->FindDescription<CitizenDescription>();
    ProfessionList* professions = game->GetProfessions();
    int32 made = 0;
    // Tells whether the last pass met a use point. Without it, a town with no storage or no points
    // would keep the outer loop running forever.
    bool offered = true;
    while (made < CitizensSpawned && offered) {
        offered = false;
        for (int32 s = 0; s < town->CountStorageLocations() && made < CitizensSpawned; ++s) {
            ComponentEntity* place = town->GetStorageLocation(s);
            auto* interact = place ? place->GetComponent<InteractComponent>() : nullptr;
            if (!interact) continue;
            for (int32 p = 0; p < interact->CountPoints(InteractDescription::Use) && made < CitizensSpawned; ++p) {
                offered = true;
                CitizenSetup setup;
                setup.position = interact->GetUsePoint(p);
                // 1 is the sex CitizenUI shows as male, 0 the one it shows as female.
                setup.sex = game->GetGameRandom().Rand(2) != 0 ? 1 : 0;
                setup.isChild = false;
                // The bounds come from the citizen's description, with 2 and 8 standing in without
                // one. A random 0.5 between those gives age 5, which CitizenUI shows as 25.
                const float from = d ? d->fertileFrom : 2.0f;
                const float until = d ? d->fertileUntil : 8.0f;
                setup.age = from + game->GetGameRandom().RandFloat() * (until - from);
                setup.educated = true;
                setup.parent = nullptr;
                setup.profession = professions ? professions->GetGeneral() : nullptr;
                auto* entity = new ComponentEntity(templ);
                // Set up before the entity manager gets the entity, so that it enters the game
                // with its position, age and profession in place.
                if (auto* citizen = entity->GetComponent<CitizenComponent>()) citizen->Setup(setup);
                game->GetEntityManager()->Add(entity, templ->GetUpdateGroup());
                ++made;
            }
        }
    }
}

// Turns the other slots off before turning the chosen one on, so one choice replaces another. A
// slot of -1, the None item, matches no slot and so stops them all. A slot already in the wanted
// state is not set again.
void DebugUI::ChooseWeather(int32 slot) {
    GameLoop* game = PanelKit::Game();
    Environment* env = game ? game->GetEnvironment() : nullptr;
    if (!env) return;
    for (int32 i = 0; i < env->GetSlotCount(); ++i)
        if (i != slot && env->IsPrecipitating(i)) env->SetPrecipitation(i, false);
    if (slot >= 0 && slot < env->GetSlotCount() && !env->IsPrecipitating(slot)) env->SetPrecipitation(slot, true);
}

// Sorts events by type first and id second: 18 for buttons and boxes, 23 for sliders, 20 for the
// weather list. Without a game or a town nothing is handled, so the branches use both untested.
void DebugUI::OnElementEvent(UI::Element* element, int32 type, int32 id, int32, int32, int32, void*) {
    GameLoop* game = PanelKit::Game();
    TownRegistry* town = PanelKit::Town();
    if (!game || !town) return;
    if (type == 18) {
        if (id >= FirstGoodsButton && id < FirstGoodsButton + static_cast<int32>(std::size(GoodsButtons))) {
            const GoodsButton& b = GoodsButtons[id - FirstGoodsButton];
            town->AddGoods(b.flags, b.amount);
            return;
        }
        if (id >= FirstFlagCheck && id < FirstFlagCheck + static_cast<int32>(std::size(FlagChecks))) {
            // The box's own state is what gets stored, rather than the flag being flipped, so box
            // and flag cannot drift apart here. The range test above keeps the index within the
            // rows.
            auto* check = m_checks[static_cast<size_t>(id - FirstFlagCheck)];
            SetFlag(id - FirstFlagCheck, check && check->IsChecked());
            return;
        }
        switch (id) {
            case IdCrop: Unlock(SelectLimits::Crop); break;
            case IdOrchard: Unlock(SelectLimits::OrchardTree); break;
            case IdAnimals: Unlock(SelectLimits::PastureAnimal); break;
            case IdVisible: RegisterGoods(); break;
            case IdLivestock: FillPastures(); break;
            case IdCitizen: SpawnCitizens(); break;
            case IdDisease: {
                Object::ExternalList* list = game->GetDiseases();
                const int32 n = town->CountCitizens();
                // Leaves before a random pick among no citizens and before item data is asked for
                // with no item selected.
                if (n == 0 || !list || !m_disease || m_disease->GetCurrentItem() < 0) break;
                CitizenComponent* c = town->GetCitizen(game->GetGameRandom().Rand(n));
                // Goes by the item's data, the index in the disease list, which can differ from
                // its position in the combo.
                auto* d = Object::Cast<Disease>(list->Get(m_disease->GetItemData(m_disease->GetCurrentItem())));
                if (c && d) c->SetDisease(d);
                break;
            }
            case IdFire: {
                const int32 n = town->CountResidences();
                if (n == 0) break;
                ComponentEntity* house = town->GetResidence(game->GetGameRandom().Rand(n));
                // A residence without a FireComponent can be drawn too; the press then has no
                // effect.
                if (auto* fire = house ? house->GetComponent<FireComponent>() : nullptr) fire->Ignite();
                break;
            }
            case IdTornado:
                if (ComponentDescription* templ = LoadTemplate(TornadoTemplatePath))
                    game->GetEntityManager()->Add(new ComponentEntity(templ), templ->GetUpdateGroup());
                break;
            case IdCropDisease: {
                const int32 n = town->CountDiseaseSites();
                // As with citizens and residences, an empty count ends here so that no random pick
                // is made from zero.
                if (n == 0) break;
                Component* site = town->GetDiseaseSite(game->GetGameRandom().Rand(n));
                if (auto* outbreak = site ? Object::Cast<DiseaseComponent>(static_cast<Object::Base*>(site)) : nullptr)
                    outbreak->StartOutbreak();
                break;
            }
            default: break;
        }
    } else if (type == 23 && id == IdDay && m_day) {
        // The day becomes a share of the year: 90 of 360 sets the time to a quarter of
        // YearSeconds. The cast to double matters, as whole-number division would give 0 for each
        // day on the slider.
        const int32 value = static_cast<int32>(m_day->GetValue());
        if (Calendar* calendar = game->GetCalendar())
            calendar->SetTime(System::Time::FromSeconds(double(value) / DaysInYear * CalendarTime::YearSeconds));
        // Has to follow SetTime, so that the environment is updated with the new date in place.
        // The light sliders are then loaded for the new month, so a later drag edits that month
        // from its own values.
        if (game->GetEnvironment()) game->GetEnvironment()->Update(System::Time());
        LoadSliders(MonthOfDay(value));
    } else if (type == 23 && id >= FirstLightSlider && id <= LastLightSlider) {
        // One call serves the whole id range, since StoreSliders reads all the sliders itself.
        StoreSliders();
    } else if (type == 20 && id == IdWeather && m_weather && element == m_weather) {
        const int32 current = m_weather->GetCurrentItem();
        // Item data is the slot, one less than the position: position 1 gives slot 0. No selection
        // counts as None.
        ChooseWeather(current >= 0 ? m_weather->GetItemData(current) : -1);
    }
}
