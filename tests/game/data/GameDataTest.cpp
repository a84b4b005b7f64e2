// Professions, diseases, scenarios, animation sounds and music tracks read from resource text.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TestResources.h"
#include "audio/Scene.h"
#include "audio/SoundEffect.h"
#include "game/data/AnimAudioEvent.h"
#include "game/data/Disease.h"
#include "game/data/MusicList.h"
#include "game/data/NameDatabase.h"
#include "game/data/Profession.h"
#include "game/data/ProfessionList.h"
#include "game/data/Scenario.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "io/TextReader.h"
#include "system/Random.h"
#include "ui/StringTable.h"

namespace {

using GameData = TestResources::FreshResources;

// Reads the first object of text into a new object of its class; the error ("" on success).
std::string ReadObject(const std::string& text) {
    // A parse error, a class that cannot be created as a resource, and a failed read all come back
    // as text, so a caller can search one string whatever went wrong.
    System::String error;
    auto document = IO::TextDocument::Parse("test.rsc", text, error);
    if (!document) return error.str();
    // The text itself picks the class: "Disease {" creates a Disease. This pointer keeps
    // ownership, and the cast below only gives another view of the same object.
    std::unique_ptr<Object::Base> object(Object::Factory::CreateObject(document->GetClassName(0).str()));
    auto* resource = Object::Cast<Object::External>(object.get());
    if (!resource) return "no class " + document->GetClassName(0).str();
    IO::TextReadStream stream(*document, 0);
    const bool ok = resource->Serialize(stream);
    // Both signs must agree: a read that returns true but leaves the stream marked as failed still
    // counts as an error.
    if (ok && !stream.HasFailed()) return "";
    return stream.GetError().IsEmpty() ? std::string("(failed without a message)") : stream.GetError().str();
}

std::string ProfessionText(const std::string& carry, const std::string& listedLine = "    listed = true\n") {
    return "Profession {\n"
           "    stringTable = null\n"
           "    spriteSheet = null\n"
           "    nameKey = \"\"\n"
           "    tooltipKey = \"\"\n"
           "    thirdKey = \"\"\n"
           "    sortOrder = 0\n"
           "    roaming = false\n"
           "    diseaseProofAtWork = false\n"
           "    firstFactor = 1.0\n"
           "    secondFactor = 1.0\n" +
           carry + listedLine + "}\n";
}

// Builds a valid disease with one value replaced. The value goes in as raw text, so a string needs
// its own quotes. A field that matches no label changes nothing and leaves the text valid.
std::string DiseaseText(const std::string& field, const std::string& value) {
    std::string text = "Disease {\n";
    const char* labels[] = {"stringTable", "nameKey", "spreadInterval", "spreadChance", "spreadRadius",
                            "caseWeight", "lethalityDivisor"};
    const char* values[] = {"null", "\"\"", "1.0", "0.0", "1.0", "10.0", "0.0"};
    for (int i = 0; i < 7; ++i)
        text += std::string("    ") + labels[i] + " = " + (field == labels[i] ? value : values[i]) + "\n";
    return text + "}\n";
}

std::string Track(const std::string& first, const std::string& last) {
    return "MusicList {\n    tracks = [\n        { lowestMood = 0.0 highestMood = 1.0 firstMonth = " + first +
           " lastMonth = " + last + " sound = null }\n    ]\n}\n";
}

}  // namespace

TEST_F(GameData, ProfessionReadsEveryFieldInFileOrder) {
    const ::Profession* empty = Load<::Profession>("data/Professions.rsc");
    ASSERT_NE(empty, nullptr) << Errors();
    EXPECT_EQ(empty->GetSortOrder(), 0);
    EXPECT_FALSE(empty->IsRoaming());
    EXPECT_FALSE(empty->IsDiseaseProofAtWork());
    // Exact comparison is sound here and for 1.5 and 0.5 below: these values have exact binary
    // forms, so reading them causes no rounding.
    EXPECT_EQ(empty->GetFirstFactor(), 1.0f);
    EXPECT_EQ(empty->GetSecondFactor(), 1.0f);
    EXPECT_EQ(empty->GetCarryCapacity(), 100);
    EXPECT_TRUE(empty->IsListed());
    EXPECT_FALSE(empty->GetAccidentRate().CanFire()) << "a trade without a rate has no accidents";
    EXPECT_TRUE(empty->GetAccidentKey().IsEmpty());

    const ::Profession* laborer = Load<::Profession>("data/Professions.rsc:laborer");
    ASSERT_NE(laborer, nullptr) << Errors();
    EXPECT_NE(laborer->GetStringTable(), nullptr);
    EXPECT_EQ(laborer->GetNameKey(), "Laborer");
    EXPECT_EQ(laborer->GetTooltipKey(), "LaborerTip");
    EXPECT_EQ(laborer->GetSortOrder(), 5);
    EXPECT_TRUE(laborer->IsRoaming());
    EXPECT_EQ(laborer->GetFirstFactor(), 1.5f);
    EXPECT_EQ(laborer->GetSecondFactor(), 0.5f);
    EXPECT_EQ(laborer->GetCarryCapacity(), 150);
}

TEST_F(GameData, ProfessionAccidentFieldsReadFromTextAndOlderBinaryFilesStillLoad) {
    System::String error;
    // The accident fields travel in the listedLine argument, which puts them after listed, at the
    // end of the object. The binary part below relies on that place when it cuts bytes from the
    // end.
    auto document = IO::TextDocument::Parse(
        "test.rsc", ProfessionText("    carryCapacity = 80\n", "    listed = false\n    accidentKey = \"Fell\"\n"
                                   "    accidentRate = { rate = 25.0  scale = 2.0 }\n"), error);
    ASSERT_NE(document, nullptr) << error.str();
    ::Profession text;
    IO::TextReadStream stream(*document, 0);
    ASSERT_TRUE(text.Serialize(stream)) << stream.GetError().str();
    EXPECT_EQ(text.GetAccidentKey(), "Fell");
    EXPECT_EQ(text.GetAccidentRate().rate, 25.0f);
    EXPECT_EQ(text.GetAccidentRate().scale, 2.0f);
    // This text leaves out carryCapacity, listed and accidentKey, so the expected message also
    // shows that the reader gets as far as the rate without them.
    EXPECT_NE(ReadObject(ProfessionText("", "    accidentRate = { rate = 0.0  scale = 1.0 }\n")).find("above 0"),
              std::string::npos)
        << "a rate of 0 is refused";

    // The binary form round-trips; a block written before the accident fields (version 3, the
    // same bytes without the key and the rate) reads as a trade without accidents.
    IO::MemoryStream out;
    // The same Serialize that read the text now writes, since the stream decides the direction.
    // The result is read into a new object, so no value can be left over from the first one.
    ASSERT_TRUE(text.Serialize(out));
    std::vector<uint8> bytes = out.GetBytes();
    IO::MemoryStream in(bytes);
    ::Profession again;
    ASSERT_TRUE(again.Serialize(in)) << in.GetError().str();
    EXPECT_EQ(again.GetAccidentKey(), "Fell");
    EXPECT_EQ(again.GetAccidentRate().rate, 25.0f);
    EXPECT_EQ(again.GetCarryCapacity(), 80);

    // The sum is 16 and holds only for a key of four characters: another key in the text above
    // needs another count here.
    const size_t accidentBytes = 4 + 4 + 4 + 4;   // key length, "Fell", rate, scale
    std::vector<uint8> old(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(accidentBytes));
    int32 version = 3;
    uint32 length = 0;
    // The block starts with the version in bytes 0 to 3 and the length in bytes 4 to 7. The length
    // must shrink by the same 16 bytes as the data, or it would claim more than the block holds.
    // memcpy is used because a byte buffer can't portably be read through an int pointer.
    std::memcpy(&length, old.data() + 4, 4);
    length -= static_cast<uint32>(accidentBytes);
    std::memcpy(old.data(), &version, 4);
    std::memcpy(old.data() + 4, &length, 4);
    IO::MemoryStream oldIn(old);
    ::Profession older;
    ASSERT_TRUE(older.Serialize(oldIn)) << oldIn.GetError().str();
    // 80 and false are the values from the text, so they show that the fields ahead of the cut
    // still read correctly from the shortened block.
    EXPECT_EQ(older.GetCarryCapacity(), 80);
    EXPECT_FALSE(older.IsListed());
    EXPECT_FALSE(older.GetAccidentRate().CanFire());
    EXPECT_TRUE(older.GetAccidentKey().IsEmpty());
}

TEST_F(GameData, ProfessionListKeepsRolesAndListsOnlyListedProfessionsInStableOrder) {
    ProfessionList* list = Load<ProfessionList>("data/Professions.rsc:roles");
    ASSERT_NE(list, nullptr) << Errors();
    EXPECT_EQ(list->GetGeneral()->GetNameKey(), "Laborer");
    EXPECT_EQ(list->GetConstruction()->GetNameKey(), "Builder");
    EXPECT_EQ(list->GetChild()->GetNameKey(), "Child");
    // A role with no profession is null, not an error, so code that asks for a role has to allow
    // for that.
    EXPECT_EQ(list->GetPupil(), nullptr);
    EXPECT_EQ(list->GetRole(4), nullptr);

    list->LoadAllProfessions();
    // The child profession is a role but not listed; builder and healer tie on sort order 2 and
    // keep their load order.
    ASSERT_EQ(list->GetCount(), 4);
    // The unnamed profession has an empty name key and sort order 0, which puts it ahead of the
    // two at 2 and the laborer at 5.
    EXPECT_EQ(list->Get(0)->GetNameKey(), "");
    EXPECT_EQ(list->Get(1)->GetNameKey(), "Builder");
    EXPECT_EQ(list->Get(2)->GetNameKey(), "Healer");
    EXPECT_EQ(list->Get(3)->GetNameKey(), "Laborer");
    // Calling it again adds nothing twice.
    list->LoadAllProfessions();
    EXPECT_EQ(list->GetCount(), 4);
}

// Builder and healer tie, and the second and third orders put healer first. A stable sort on the
// sort order alone would leave healer ahead there, so the expected result needs a tie-break that
// does not come from the position in the array.
TEST_F(GameData, ProfessionSortDoesNotDependOnThePreviousOrder) {
    ASSERT_NE(Load<ProfessionList>("data/Professions.rsc:roles"), nullptr) << Errors();
    ::Profession* builder = Load<::Profession>("data/Professions.rsc:builder");
    ::Profession* healer = Load<::Profession>("data/Professions.rsc:healer");
    ::Profession* laborer = Load<::Profession>("data/Professions.rsc:laborer");
    ::Profession* first = Load<::Profession>("data/Professions.rsc");
    ::Profession* orders[][4] = {{builder, healer, laborer, first},
                                 {healer, builder, first, laborer},
                                 {laborer, first, healer, builder},
                                 {first, laborer, builder, healer}};
    for (auto& order : orders) {
        // A new array for each order, since the sort works in place and an earlier result would
        // otherwise be the next input.
        Collection::Array<::Profession*> professions;
        for (::Profession* p : order) professions.Append(p);
        ProfessionList::SortProfessions(professions);
        EXPECT_EQ(professions[0], first);
        EXPECT_EQ(professions[1], builder);
        EXPECT_EQ(professions[2], healer);
        EXPECT_EQ(professions[3], laborer);
    }
}

TEST_F(GameData, DiseaseReadsFieldsAndADivisorOfZeroNeverKills) {
    const ::Disease* fever = Load<::Disease>("data/Diseases.rsc:fever");
    ASSERT_NE(fever, nullptr) << Errors();
    EXPECT_EQ(fever->GetNameKey(), "Fever");
    EXPECT_EQ(fever->GetSpreadInterval(), 0.5f);
    EXPECT_EQ(fever->GetSpreadChance(), 0.25f);
    EXPECT_EQ(fever->GetSpreadRadius(), 4.0f);
    EXPECT_EQ(fever->GetCaseWeight(), 20.0f);
    EXPECT_EQ(fever->GetLethalityDivisor(), 4.0f);
    // With a divisor of 4, an argument of 1 gives 1 / 4 = 0.25 and an argument of 2 halves that to
    // 0.125: a larger argument makes death less likely.
    EXPECT_FLOAT_EQ(fever->GetDeathChance(1.0f), 0.25f);
    EXPECT_FLOAT_EQ(fever->GetDeathChance(2.0f), 0.125f);

    const ::Disease* mild = Load<::Disease>("data/Diseases.rsc:mild");
    ASSERT_NE(mild, nullptr) << Errors();
    // A divisor of 0 has to be handled apart from the division, which would otherwise give
    // infinity instead of a chance of 0.
    EXPECT_EQ(mild->GetDeathChance(1.0f), 0.0f);
    // The fixed seed makes the thousand draws the same on each run, so a failure here can be
    // repeated.
    System::Random random(7);
    int deaths = 0;
    for (int i = 0; i < 1000; ++i) deaths += mild->IsFatal(random, 1.0f) ? 1 : 0;
    EXPECT_EQ(deaths, 0);
    // Each test draws once, fatal or not, so the game's sequence does not depend on the data.
    System::Random a(9), b(9);
    mild->IsFatal(a, 1.0f);
    fever->IsFatal(b, 1.0f);
    EXPECT_EQ(a, b);
}

TEST_F(GameData, ScenarioReadsItsAchievementPartThenItsGame) {
    const Scenario* valley = Load<Scenario>("data/Scenarios.rsc:valley");
    ASSERT_NE(valley, nullptr) << Errors();
    EXPECT_EQ(valley->GetTitle(), "ValleyTitle");
    EXPECT_EQ(valley->GetSeed(), 1234);
    EXPECT_EQ(valley->GetMapSizeIndex(), 2);
    EXPECT_EQ(valley->GetTownName(), "Millbrook");
    // The two generators are independent references: this scenario has one and leaves the other
    // null, so neither may be taken for granted.
    EXPECT_NE(valley->GetMapGenerator(), nullptr);
    EXPECT_EQ(valley->GetTerrainGenerator(), nullptr);
    EXPECT_FALSE(valley->HasDisasters());
    EXPECT_TRUE(valley->GetGroupFlag());
    EXPECT_FALSE(valley->StartsFromSave());

    const Scenario* saved = Load<Scenario>("data/Scenarios.rsc:saved");
    ASSERT_NE(saved, nullptr) << Errors();
    EXPECT_TRUE(saved->StartsFromSave());
    EXPECT_EQ(saved->GetStartSaveName(), "Scenario/Island");
    EXPECT_TRUE(saved->HasDisasters());
    // The mask covers two bits, 0x200 and 0x400, and both must be set. A plain test for non-zero
    // would pass with just one of them.
    EXPECT_EQ(saved->GetFileVersion() & 0x600, 0x600);
}

namespace {

// Despite its name it keeps no count. It supplies a scene and a generator with a fixed seed, and
// the test detects a draw by comparing the generator's state before and after.
struct CountingHost : AnimAudioEventHost {
    Audio::Scene scene;
    System::Random random{3};
    Audio::Scene* GetAudioScene() override { return &scene; }
    System::Random& GetPresentationRandom() override { return random; }
};

}  // namespace

TEST_F(GameData, AnimationSoundPlaysByChanceOnlyInsideAGame) {
    AnimAudioEvent* always = Load<AnimAudioEvent>("data/Events.rsc:always");
    AnimAudioEvent* never = Load<AnimAudioEvent>("data/Events.rsc:never");
    ASSERT_NE(always, nullptr) << Errors();
    ASSERT_NE(never, nullptr) << Errors();
    EXPECT_NE(always->GetSound(), nullptr);
    EXPECT_EQ(never->GetChance(), 0.0f);

    // The menu backdrop: no game, nothing plays and nothing crashes.
    AnimAudioEventHost::SetCurrent(nullptr);
    always->Trigger(Math::Transform());

    CountingHost host;
    int played = 0, neverPlayed = 0;
    for (int i = 0; i < 50; ++i) {
        // TriggerWith is given its host directly, so these calls work although the current host is
        // still null. Trigger, used before and after the loop, takes no host and depends on the
        // current one.
        played += always->TriggerWith(&host, Math::Transform()) ? 1 : 0;
        neverPlayed += never->TriggerWith(&host, Math::Transform()) ? 1 : 0;
    }
    EXPECT_EQ(played, 50);
    EXPECT_LE(neverPlayed, 1);   // only a draw of exactly 0 plays it

    // The current host now points at a local object. Only EXPECT checks follow, so no early return
    // can skip the reset at the end.
    AnimAudioEventHost::SetCurrent(&host);
    // A copy, not a reference: the call below advances the host's own generator, and a reference
    // would compare equal to itself.
    const System::Random before = host.random;
    always->Trigger(Math::Transform());
    EXPECT_FALSE(host.random == before);   // drew from the presentation generator it was given
    // Must come before host goes out of scope, or the current host would be left pointing at a
    // destroyed object.
    AnimAudioEventHost::SetCurrent(nullptr);
}

TEST_F(GameData, MusicListReadsTracksWithTheSoundLast) {
    const MusicList* list = Load<MusicList>("data/Music.rsc");
    ASSERT_NE(list, nullptr) << Errors();
    // Guards the two indexed reads below.
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->Get(0).highestMood, 0.5f);
    // Months count from 0, and 12 is refused as a month in the malformed cases below, so 3 to 8
    // means April to September.
    EXPECT_EQ(list->Get(1).firstMonth, 3);
    EXPECT_EQ(list->Get(1).lastMonth, 8);
    EXPECT_NE(list->Get(1).sound.Get(), nullptr);
    // Two different sounds show that each track resolved its own reference instead of sharing one.
    EXPECT_NE(list->Get(0).sound.Get(), list->Get(1).sound.Get());
}

// The helper texts and these expectations are tied together by line number: adding a field to
// ProfessionText or DiseaseText moves the lines expected here.
TEST_F(GameData, MalformedFieldsNameFileAndLine) {
    struct Case {
        const char* name;
        std::string text;
        // Both this and the next member are matched as substrings. Where a case gives "test.rsc:"
        // with no number, only the file name is checked.
        const char* where;
        const char* says;
    };
    const Case cases[] = {
        // Listed before carry capacity: the order the class declares them, not the file's.
        {"profession fields misordered",
         ProfessionText("", "    listed = true\n    carryCapacity = 100\n"), "test.rsc:12", "carryCapacity"},
        {"profession negative capacity", ProfessionText("    carryCapacity = -5\n"), "test.rsc:12", "below 0"},
        {"disease chance above 1", DiseaseText("spreadChance", "1.5"), "test.rsc:5", "between 0 and 1"},
        {"disease interval 0", DiseaseText("spreadInterval", "0.0"), "test.rsc:4", "not a period"},
        {"disease divisor negative", DiseaseText("lethalityDivisor", "-1.0"), "test.rsc:8", "never fatal"},
        {"disease weight text", DiseaseText("caseWeight", "\"heavy\""), "test.rsc:7", "caseWeight"},
        {"music month 12", Track("0", "12"), "test.rsc:3", "not a month"},
        {"music month negative", Track("-1", "4"), "test.rsc:3", "not a month"},
        {"animation chance", "AnimAudioEvent {\n    sound = null\n    chance = 1.5\n}\n", "test.rsc:3",
         "between 0 and 1"},
        {"scenario field out of order",
         "Scenario {\n    stringTable = null\n    spriteSheet = null\n    title = \"\"\n    description = \"\"\n"
         "    sprite = \"\"\n    goals = [ ]\n    seed = 1\n    townName = \"x\"\n    mapSizeIndex = 0\n}\n",
         "test.rsc:9", "mapSizeIndex"},
        {"name contexts out of order",
         "NameDatabase {\n    contexts = [ { letters = \"bbbb\" end = false mask = 1 }\n"
         "                 { letters = \"aaaa\" end = false mask = 1 } ]\n    starts = [ 0 ]\n    names = [ ]\n}\n",
         "test.rsc:", "ascend"},
        {"name start outside the table",
         "NameDatabase {\n    contexts = [ { letters = \"aaaa\" end = false mask = 1 } ]\n    starts = [ 4 ]\n"
         "    names = [ ]\n}\n",
         "test.rsc:", "start 0 names context 4"},
        {"name mask above the end bit",
         "NameDatabase {\n    contexts = [ { letters = \"aaaa\" end = false mask = 0x8000000 } ]\n"
         "    starts = [ 0 ]\n    names = [ ]\n}\n",
         "test.rsc:2", "end bit"},
        {"name letters too long",
         "NameDatabase {\n    contexts = [ { letters = \"abcde\" end = false mask = 1 } ]\n    starts = [ 0 ]\n"
         "    names = [ ]\n}\n",
         "test.rsc:2", "four letters"},
    };
    for (const Case& c : cases) {
        // If a malformed text were accepted, ReadObject would return "", in which neither
        // substring is found, so both checks below would fail.
        const std::string error = ReadObject(c.text);
        EXPECT_NE(error.find(c.where), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
    // The same checks through the factory name the fixture file.
    EXPECT_EQ(Load<::Disease>("data/bad/Disease.rsc"), nullptr);
    // The factory reports under the name of the file it loaded, unlike the cases above, where the
    // name is the "test.rsc" handed to the parser.
    EXPECT_NE(Errors().find("Disease.rsc:5"), std::string::npos) << Errors();
}
