// The game's own content under data/: every resource path the start-up chain, the menu and the
// session look up is there and of the class they take it as, found where they look for it, and
// holds what its users count on.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "audio/SoundEffect.h"
#include "game/data/Disease.h"
#include "game/data/MusicList.h"
#include "game/data/Profession.h"
#include "game/data/ProfessionList.h"
#include "game/session/GlobalData.h"
#include "game/session/MenuScene.h"
#include "game/terrain/ClimateGenerator.h"
#include "game/terrain/EnvironmentDescription.h"
#include "game/terrain/MapGenerator.h"
#include "game/terrain/TerrainGenerator.h"
#include "object/ExternalFactory.h"
#include "object/ExternalList.h"
#include "object/TypeInfo.h"
#include "ui/Dialog.h"
#include "ui/ElementDescription.h"
#include "ui/SpriteSheet.h"
#include "ui/StringTable.h"

namespace {

// Loads the shipped resources through the shared ExternalFactory and checks that they exist, have
// the expected class and agree with one another. The fixture empties the factory and points it at
// data/ before a test, then empties it again afterwards, so no test sees objects another one
// loaded. Load turns a path into a typed object, LastError explains a failed load, and
// WantedResources lists the paths of the broadest test. The later tests look inside the resources:
// list entries, string keys, dialog elements, music ranges and sound samples.
class RealData : public ::testing::Test {
protected:
    static Object::ExternalFactory& F() { return *Object::ExternalFactory::_singleton; }
    void SetUp() override {
        F().SetLoadBit(-1);
        F().Clean();
        F().SetSearchDirectories({System::String(STEADING_SOURCE_DIR "/data")});
        F().SetQuiet(true);
        // The error list is emptied last, so whatever a test finds in it came from its own loads.
        F().ClearErrors();
    }
    void TearDown() override {
        // The factory is a singleton that outlives the fixture, so its objects and its quiet flag
        // are put back for whichever test runs next.
        F().SetLoadBit(-1);
        F().Clean();
        F().SetQuiet(false);
    }
    // The empty check comes first because back() on an empty vector is undefined.
    static std::string LastError() { return F().GetErrors().empty() ? std::string() : F().GetErrors().back().str(); }
    template <class T>
    static T* Load(const std::string& path) {
        return Object::Cast<T>(F().FindOrLoad(System::String(path.c_str())));
    }
};

// Where a loop finds a resource: in the list it loaded ("Game/Global", "Game/Game", "Game/Menu"),
// or by path ("" list) as the loader dialogs, the menu's backdrops and the name generator do.
struct Wanted {
    // The list's resource name without its ending: the test appends ".rsc", so "Game/Menu" is
    // loaded as "Game/Menu.rsc".
    const char* list;
    // A part after a colon picks a named object inside the file: "Dialog/StringTable.rsc:events"
    // is the object called events in Dialog/StringTable.rsc.
    std::string path;
    // The registered class name, turned into a type id at run time; a derived class is accepted
    // where the path is loaded directly.
    const char* className;
};

std::vector<Wanted> WantedResources() {
    // Some paths are written with a backslash, and Loading.rsc appears in both spellings. Both
    // have to resolve, so the two rows are not duplicates of each other.
    std::vector<Wanted> w = {
        {"Game/Global", "Game/Achievement/AchievementList.rsc", "ExternalList"},
        {"Game/Global", "Game/Scenario/ScenarioList.rsc", "ExternalList"},
        {"Game/Global", "Game/Climate/ClimateList.rsc", "ExternalList"},
        {"Game/Global", "Game/StartCondition/StartConditions.rsc", "ExternalList"},
        {"Game/Global", "Game/Terrain/TerrainList.rsc", "ExternalList"},
        {"Game/Global", "Dialog/StringTable.rsc:gameKeys", "StringTable"},
        {"Game/Global", "Dialog/StringTable.rsc:keyNames", "StringTable"},
        {"Game/Global", "Dialog/StringTable.rsc:globalNames", "StringTable"},
        {"Game/Global", "Dialog/SpriteSheet.rsc", "SpriteSheet"},
        {"Game/Global", "Game/Names/Cities.ndb", "NameDatabase"},
        {"Game/Game", "Game/Disease/Diseases.rsc", "ExternalList"},
        {"Game/Game", "Game/Profession/Profession.rsc", "ProfessionList"},
        {"Game/Game", "Material/UI/UIMaterialNoBlend.rsc", "Material"},
        {"Game/Game", "Game/Help/HelpTopics.rsc", "ExternalList"},
        {"Game/Game", "Environment/Environment.rsc", "EnvironmentDescription"},
        {"Game/Game", "Game/MusicTracks.rsc", "MusicList"},
        {"Game/Game", "Models/Sky/SkyMesh.rsc", "GraphicsMesh"},
        {"Game/Game", "Dialog/StringTable.rsc:events", "StringTable"},
        {"Game/Game", "Dialog/StringTable.rsc:seasons", "StringTable"},
        {"Game/Game", "Dialog/Toolbar.rsc", "Dialog"},
        {"Game/Game", "Dialog/EventNotify.rsc", "Dialog"},
        {"Game/Game", "Dialog/AutoSave.rsc", "Dialog"},
        {"Game/Menu", "Dialog/MainMenu.rsc", "Dialog"},
        {"Game/Menu", "Audio/Music/Menu.rsc", "SoundEffect"},
        {"", "Dialog\\Tarnwick.rsc", "Dialog"},
        {"", "Dialog\\Loading.rsc", "Dialog"},
        {"", "Dialog/Loading.rsc", "Dialog"},
        {"", "Dialog\\MainMenu.rsc", "Dialog"},
        {"", "Game/Names/Male.ndb", "NameDatabase"},
        {"", "Game/Names/Female.ndb", "NameDatabase"},
        {"", "Material/UI/UIMaterial.rsc", "Material"},
        {"", "Dialog/StringTable.rsc:graphYears", "StringTable"},
        {"", "Dialog/StringTable.rsc:graphTypes", "StringTable"},
        {"", "Dialog/StringTable.rsc:inventoryType", "StringTable"},
        {"", "Dialog/StringTable.rsc:autoSave", "StringTable"},
        {"", "Dialog/StringTable.rsc:multiSample", "StringTable"},
        {"", "Dialog/StringTable.rsc:textureFilter", "StringTable"},
    };
    // "Arrow" becomes "Cursor/Arrow.rsc:cursor": one file per cursor, with the object inside
    // always called cursor.
    for (const char* cursor : {"Arrow", "Hand", "Hourglass", "Move", "Query", "Place"})
        w.push_back({"Game/Global", std::string("Cursor/") + cursor + ".rsc:cursor", "Cursor"});
    for (const char* sound : {"Alert", "ButtonDown", "ButtonUp", "BeginDrag", "EndDrag", "PlacementMove",
                              "PlacementThunk", "PlacementError", "Warning"})
        w.push_back({"Game/Global", std::string("Audio/UI/") + sound + "Effect.rsc", "SoundEffect"});
    // Gives gameLoad0 to gameLoad11, twelve dialogs held in one file.
    for (int i = 0; i < 12; ++i) w.push_back({"", "Dialog/Loading.rsc:gameLoad" + std::to_string(i), "Dialog"});
    // Scene0 to Scene9 have to be entries of the Game/Menu list; a scene file that merely exists
    // in the directory does not satisfy these rows.
    for (int i = 0; i < 10; ++i)
        w.push_back({"Game/Menu", "Game/MenuScene/Scene" + std::to_string(i) + ".rsc", "MenuScene"});
    return w;
}

// Every entry of a list, as the class its users take it as.
void ExpectListOf(Object::ExternalList* list, const char* path, const char* className, int32 minimum) {
    // A failed ASSERT leaves this helper and not the test that called it, so the caller carries on
    // with its next list.
    ASSERT_NE(list, nullptr) << path;
    const Object::Type type = Object::Factory::GetTypeIdFromName(className);
    // A minimum of 0 lets a list be empty, though the list itself must still load.
    ASSERT_GE(list->GetCount(), minimum) << path;
    for (int32 i = 0; i < list->GetCount(); ++i) {
        // An entry is checked for null before its class is asked for, since the next line calls
        // through it.
        ASSERT_NE(list->Get(i), nullptr) << path << " entry " << i;
        EXPECT_TRUE(list->Get(i)->IsDerivedFrom(type)) << path << " entry " << i << " is a " << list->Get(i)->TypeName();
    }
}

// Searches depth first, a parent before its children, and returns the first match; if two elements
// share a name, the earlier one in the tree hides the later. A null element gives null, so a
// dialog without a root reads as "not found" instead of crashing.
const UI::ElementDescription* FindElement(const UI::ElementDescription* e, const std::string& name) {
    if (!e) return nullptr;
    if (e->GetName().str() == name) return e;
    for (int32 i = 0; i < e->GetChildCount(); ++i)
        if (const UI::ElementDescription* found = FindElement(e->GetChild(i), name)) return found;
    return nullptr;
}

}  // namespace

TEST_F(RealData, EveryPathTheGameLooksUpIsThereAsItsClass) {
    for (const Wanted& w : WantedResources()) {
        const Object::Type type = Object::Factory::GetTypeIdFromName(w.className);
        // A misspelt class name in the table is caught here, before the type is used to filter or
        // compare anything.
        ASSERT_FALSE(type.IsNone()) << w.className;
        Object::External* found = nullptr;
        // Tests the first character, so an empty list name takes the direct branch.
        if (*w.list) {
            auto* list = Load<Object::ExternalList>(w.list + std::string(".rsc"));
            ASSERT_NE(list, nullptr) << w.list << ": " << LastError();
            // The type is part of the search, so an entry with the right path but the wrong class
            // comes back as not found. The direct branch has no such filter and therefore checks
            // the class in a step of its own.
            found = list->Find(System::String(w.path.c_str()), type);
            ASSERT_NE(found, nullptr) << w.path << " is not in " << w.list << " as a " << w.className;
        } else {
            found = F().FindOrLoad(System::String(w.path.c_str()));
            ASSERT_NE(found, nullptr) << w.path << ": " << LastError();
            ASSERT_TRUE(found->IsDerivedFrom(type)) << w.path << " is a " << found->TypeName() << ", not a " << w.className;
        }
    }
    // Also catches errors that were logged while a load still returned an object.
    EXPECT_TRUE(F().GetErrors().empty()) << LastError();
}

TEST_F(RealData, TheNewGameListsHoldTheirGenerators) {
    // Terrains, climates and starts need two entries or more; for climates and starts, the checks
    // below read entry 1.
    ExpectListOf(Load<Object::ExternalList>("Game/Terrain/TerrainList.rsc"), "terrains", "TerrainGenerator", 2);
    ExpectListOf(Load<Object::ExternalList>("Game/Climate/ClimateList.rsc"), "climates", "ClimateGenerator", 2);
    ExpectListOf(Load<Object::ExternalList>("Game/StartCondition/StartConditions.rsc"), "starts", "MapGenerator", 2);
    ExpectListOf(Load<Object::ExternalList>("Game/Disease/Diseases.rsc"), "diseases", "Disease", 1);
    ExpectListOf(Load<Object::ExternalList>("Game/Help/HelpTopics.rsc"), "help", "StringTable", 1);
    ExpectListOf(Load<Object::ExternalList>("Game/Scenario/ScenarioList.rsc"), "scenarios", "Scenario", 0);
    // The new-game dialog starts on the second climate and start: the temperate and the default.
    auto* climates = Load<Object::ExternalList>("Game/Climate/ClimateList.rsc");
    // Entries count from 0, so Get(1) is the second. Reordering the list file would change what
    // the dialog starts on, and this comparison notices it.
    EXPECT_EQ(Object::Cast<ClimateGenerator>(climates->Get(1))->name.str(), "Temperate");
    auto* starts = Load<Object::ExternalList>("Game/StartCondition/StartConditions.rsc");
    EXPECT_EQ(Object::Cast<MapGenerator>(starts->Get(1))->nameKey.str(), "Settlers");
    auto* terrains = Load<Object::ExternalList>("Game/Terrain/TerrainList.rsc");
    for (int32 i = 0; i < terrains->GetCount(); ++i) {
        auto* t = Object::Cast<TerrainGenerator>(terrains->Get(i));
        // All terrains have to offer the same four sizes, whichever one is picked.
        EXPECT_EQ(t->GetSizeCount(), 4) << t->nameKey.c_str();
        EXPECT_NE(t->groundMaterial.Resolve(), nullptr) << t->nameKey.c_str();
        EXPECT_NE(t->riverMaterial.Resolve(), nullptr) << t->nameKey.c_str();
        EXPECT_NE(t->lakeMaterial.Resolve(), nullptr) << t->nameKey.c_str();
    }
}

TEST_F(RealData, ProfessionsHaveRolesNamesAndIcons) {
    auto* list = Load<ProfessionList>("Game/Profession/Profession.rsc");
    ASSERT_NE(list, nullptr) << LastError();
    // The roles are looked up before LoadAllProfessions runs, so they have to be available without
    // it.
    for (int32 role = 0; role < DataLimits::ProfessionRoleCount; ++role) ASSERT_NE(list->GetRole(role), nullptr) << role;
    list->LoadAllProfessions();
    // The catalog's 23 professions; child and pupil are roles only.
    ASSERT_EQ(list->GetCount(), 23);
    // The order of the list matters here: the general profession comes first and construction
    // second.
    EXPECT_EQ(list->Get(0), list->GetGeneral());
    EXPECT_EQ(list->Get(1), list->GetConstruction());
    for (Profession* p : list->GetProfessions()) {
        // These two are ASSERTs because the lines after them call through both pointers.
        ASSERT_NE(p->GetStringTable(), nullptr);
        ASSERT_NE(p->GetSpriteSheet(), nullptr);
        // The name key does two jobs: it finds the text in the string table and, further down, the
        // icon of the same name in the sprite sheet. Renaming it in one place breaks the other.
        EXPECT_NE(p->GetStringTable()->FindText(p->GetNameKey().str()), nullptr) << p->GetNameKey().c_str();
        EXPECT_NE(p->GetStringTable()->FindText(p->GetTooltipKey().str()), nullptr) << p->GetTooltipKey().c_str();
        // FindSprite gives an index and 0 is the first sprite, so the test is for 0 or more and
        // not for non-zero.
        EXPECT_GE(p->GetSpriteSheet()->FindSprite(p->GetNameKey().str()), 0) << "no icon for " << p->GetNameKey().c_str();
    }
}

TEST_F(RealData, StringTablesHoldEveryEntryTheirReadersIndex) {
    struct Case {
        const char* path;
        // An exact count, not a minimum: a surplus entry fails as well. The gameKeys row uses
        // InputBindingCount, so a new binding also needs a new text.
        int32 count;
    } cases[] = {
        {"Dialog/StringTable.rsc:events", 32},      {"Dialog/StringTable.rsc:gameKeys", InputBindingCount},
        {"Dialog/StringTable.rsc:graphYears", 7},   {"Dialog/StringTable.rsc:graphTypes", 12},
        {"Dialog/StringTable.rsc:inventoryType", 3}, {"Dialog/StringTable.rsc:autoSave", 9},
        {"Dialog/StringTable.rsc:multiSample", 2},  {"Dialog/StringTable.rsc:textureFilter", 3},
    };
    for (const Case& c : cases) {
        auto* table = Load<UI::StringTable>(c.path);
        ASSERT_NE(table, nullptr) << c.path;
        EXPECT_EQ(table->GetCount(), c.count) << c.path;
        for (int32 i = 0; i < table->GetCount(); ++i) EXPECT_FALSE(table->GetText(i).IsEmpty()) << c.path << " " << i;
    }
    auto* seasons = Load<UI::StringTable>("Dialog/StringTable.rsc:seasons");
    ASSERT_NE(seasons, nullptr);
    // Months are indexed from 0, so the two ends of the year are entries 0 and 11; a shifted table
    // would fail at one of them.
    EXPECT_EQ(seasons->GetText(0).str(), "January");
    EXPECT_EQ(seasons->GetText(11).str(), "December");
    // Every event names the month and the year, and keeps a colon for the ribbon to cut at.
    auto* events = Load<UI::StringTable>("Dialog/StringTable.rsc:events");
    for (int32 i = 0; i < events->GetCount(); ++i) {
        const std::string text = events->GetText(i).str();
        EXPECT_NE(text.find("{0}"), std::string::npos) << i;
        EXPECT_NE(text.find("{1}"), std::string::npos) << i;
        const size_t colon = text.find(':');
        // There must be text after the colon and the character that follows it. In "{0}: A" the
        // colon is at 3 and the size is 6, so 5 < 6 passes; "{0}: " has size 5 and fails.
        EXPECT_TRUE(colon != std::string::npos && colon + 2 < text.size()) << i;
    }
    // Every default binding has a readable name, and so does an unbound input.
    auto* keyNames = Load<UI::StringTable>("Dialog/StringTable.rsc:keyNames");
    ASSERT_NE(keyNames, nullptr);
    // Device -1 stands for an input with nothing bound to it.
    EXPECT_NE(keyNames->FindText(GlobalData::GetBindingKey(-1, 0).str()), nullptr);
    for (int32 i = 0; i < InputBindingCount; ++i) {
        const InputBinding& b = GetInputBindings()[i];
        // The lookup key is built from the binding's device and code, so changing a default
        // binding may call for a new entry in keyNames.
        EXPECT_NE(keyNames->FindText(GlobalData::GetBindingKey(b.device, b.code).str()), nullptr) << b.name;
    }
    auto* global = Load<UI::StringTable>("Dialog/StringTable.rsc:globalNames");
    EXPECT_NE(global->FindText("Autosave"), nullptr);
    EXPECT_NE(global->FindText("Corrupt"), nullptr);
}

TEST_F(RealData, DialogsHoldTheElementsTheirCodeFinds) {
    struct Case {
        std::string path;
        // Names the dialog's code looks up; they are compared exactly, including upper and lower
        // case.
        std::vector<const char*> elements;
    };
    std::vector<Case> cases = {
        {"Dialog/Toolbar.rsc", {"toolBar", "toolbarContent"}},
        {"Dialog/EventNotify.rsc", {"ribbonNotify", "notifyContent", "notifyImage", "notifyButton"}},
        {"Dialog/EventLog.rsc", {"display", "notifybuttons", "buttonPrevious", "buttonNext", "buttonBottom"}},
        {"Dialog/EventPopup.rsc", {"imageIcon", "textEvent", "buttonOk"}},
        {"Dialog/Help.rsc", {"comboTopic", "page", "pageView", "scrollPage", "buttonBack", "buttonForward", "buttonClose"}},
        {"Dialog/AutoSave.rsc", {"savingImage", "animatedImage"}},
        {"Dialog/Loading.rsc", {"loadingImage", "descText"}},
    };
    for (int i = 0; i < 12; ++i) cases.push_back({"Dialog/Loading.rsc:gameLoad" + std::to_string(i), {"loadingImage", "descText"}});
    for (const Case& c : cases) {
        auto* dialog = Load<UI::Dialog>(c.path);
        ASSERT_NE(dialog, nullptr) << c.path << ": " << LastError();
        // EXPECT lets the loop go on, so one run reports all the names a dialog lacks.
        for (const char* name : c.elements) EXPECT_NE(FindElement(dialog->GetRoot(), name), nullptr) << c.path << " " << name;
    }
    auto* toolbar = Load<UI::Dialog>("Dialog/Toolbar.rsc");
    EXPECT_EQ(toolbar->GetTemplateCount(), 4);
    auto* log = Load<UI::Dialog>("Dialog/EventLog.rsc");
    // Five buttons are expected directly under notifybuttons; elements nested deeper are not
    // counted.
    EXPECT_EQ(FindElement(log->GetRoot(), "notifybuttons")->GetChildCount(), 5);
    // The help's controller takes the first element of each of these kinds: a second would be
    // the one it fills or scrolls.
    std::map<std::string, int32> kinds;
    // Walks the tree with an explicit stack. The visiting order does not matter because the kinds
    // are merely counted.
    std::vector<const UI::ElementDescription*> open{Load<UI::Dialog>("Dialog/Help.rsc")->GetRoot()};
    while (!open.empty()) {
        const UI::ElementDescription* e = open.back();
        open.pop_back();
        ++kinds[e->GetKind().str()];
        for (int32 i = 0; i < e->GetChildCount(); ++i) open.push_back(e->GetChild(i));
    }
    // Indexing a map with a missing key inserts 0, so an absent kind fails just as a repeated one
    // does.
    for (const char* kind : {"combo", "scroll", "document", "container"}) EXPECT_EQ(kinds[kind], 1) << "Dialog/Help.rsc " << kind;

    // A loading screen's tips: entry 0 the title, at least two more to rotate through.
    std::set<std::string> titles;
    for (int i = 0; i < 12; ++i) {
        auto* dialog = Load<UI::Dialog>("Dialog/Loading.rsc:gameLoad" + std::to_string(i));
        const UI::ElementDescription* text = FindElement(dialog->GetRoot(), "descText");
        ASSERT_NE(text->GetStringTable(), nullptr) << i;
        EXPECT_GE(text->GetStringTable()->GetCount(), 3) << i;
        // The element's initial text is a reference, "@" followed by the key of entry 0, and not
        // the title's own words. Renaming that key means changing the dialog too.
        EXPECT_EQ(text->GetText().str(), "@" + text->GetStringTable()->GetKey(0).str()) << i;
        titles.insert(text->GetStringTable()->GetText(0).str());
    }
    // A set drops duplicates, so its size is 12 only when no two loading screens share a title.
    EXPECT_EQ(titles.size(), 12u);
}

TEST_F(RealData, WeatherMusicAndSoundsCoverTheYear) {
    auto* environment = Load<EnvironmentDescription>("Environment/Environment.rsc");
    ASSERT_NE(environment, nullptr) << LastError();
    // Entries 0 and 1 are indexed below, so the count is settled first.
    ASSERT_GE(environment->entries.GetCount(), 2);
    for (int32 i = 0; i < 2; ++i) {
        EXPECT_NE(environment->entries[i].weather.Get(), nullptr) << i;
        EXPECT_NE(environment->entries[i].companion.Get(), nullptr) << i;
    }
    // Some track fits every month at every mood, so music never stops for good.
    auto* music = Load<MusicList>("Game/MusicTracks.rsc");
    ASSERT_NE(music, nullptr) << LastError();
    for (int32 month = 0; month < 12; ++month)
        for (float mood : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            bool fits = false;
            for (int32 t = 0; t < music->GetCount(); ++t) {
                const MusicTrack& track = music->Get(t);
                // Both ranges include their ends. A track's months cannot wrap round the year:
                // with firstMonth 11 and lastMonth 1 neither month 11 nor month 0 passes both
                // comparisons, so December to February needs two tracks. A track without a sound
                // does not count.
                fits |= track.sound.Get() && track.firstMonth <= month && month <= track.lastMonth &&
                        track.lowestMood <= mood && mood <= track.highestMood;
            }
            EXPECT_TRUE(fits) << "month " << month << " mood " << mood;
        }
    // The interface sounds are heard, and no two sound alike.
    std::set<std::vector<int16>> heard;
    for (const char* name : {"Alert", "ButtonDown", "ButtonUp", "BeginDrag", "EndDrag", "PlacementMove",
                             "PlacementThunk", "PlacementError", "Warning"}) {
        auto* sound = Load<Audio::SoundEffect>(std::string("Audio/UI/") + name + "Effect.rsc");
        ASSERT_NE(sound, nullptr) << name;
        const std::vector<int16>& samples = sound->GetSamples();
        int32 loudest = 0;
        // The sample is promoted to int before it is negated, so -32768 becomes 32768 instead of
        // overflowing 16 bits.
        for (int16 s : samples) loudest = std::max(loudest, int32(s < 0 ? -s : s));
        // A peak above 3000 is a little over 9% of the 16-bit full scale of 32768.
        EXPECT_GT(loudest, 3000) << name;
        EXPECT_LT(sound->GetDuration().AsSeconds(), 1.0) << name << " is too long for an interface sound";
        // insert reports false when an equal vector is already in the set.
        EXPECT_TRUE(heard.insert(samples).second) << name << " sounds like another";
    }
}
