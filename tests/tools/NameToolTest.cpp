// The name databases: the checked-in files are what the tool makes of its lists, the tool's model
// is what the generator expects, and names drawn from the real databases keep to their bounds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "NameModel.h"
#include "NameSets.h"
#include "game/data/DataLimits.h"
#include "game/data/NameDatabase.h"
#include "game/session/GlobalData.h"
#include "object/ExternalFactory.h"
#include "system/Random.h"

namespace {

// Checks the name databases from both ends. The NameTool tests rebuild the databases from their
// source lists, compare them with the checked-in files and pin down the model's text on tiny
// lists. The RealNames tests load the shipped databases through the shared ExternalFactory, which
// the fixture empties before and after, and draw hundreds of names with fixed seeds, so a failure
// can be repeated.
std::string SourceDir() { return STEADING_SOURCE_DIR; }

class RealNames : public ::testing::Test {
protected:
    static Object::ExternalFactory& F() { return *Object::ExternalFactory::_singleton; }
    void SetUp() override {
        F().SetLoadBit(-1);
        F().Clean();
        F().SetSearchDirectories({System::String((SourceDir() + "/data").c_str())});
        F().SetQuiet(true);
        F().ClearErrors();
    }
    void TearDown() override {
        F().SetLoadBit(-1);
        F().Clean();
        F().SetQuiet(false);
    }
    static const NameDatabase* Load(const char* path) { return Object::Cast<NameDatabase>(F().FindOrLoad(path)); }
};

}  // namespace

TEST(NameTool, CheckedInDatabasesAreWhatTheListsMake) {
    for (const NameSets::Set& set : NameSets::All()) {
        std::string built, error, current;
        ASSERT_TRUE(NameSets::Build(SourceDir(), set, built, error)) << set.output << ": " << error;
        ASSERT_TRUE(NameSets::ReadText(SourceDir() + "/" + set.output, current, IO::FileKinds::Resource, error)) << error;
        // The texts are compared inside EXPECT_TRUE so that a mismatch prints the short advice and
        // not two whole databases.
        EXPECT_TRUE(built == current) << set.output << " differs from its lists: run namedb on the repository";
    }
}

TEST(NameTool, ModelOfASmallList) {
    std::string error;
    // Both long names start a name ("anna", "anni").
    const std::string text = NameModel::BuildDatabaseText({"Anna", "annie", "Bo"}, "test", error);
    ASSERT_TRUE(error.empty()) << error;
    // "anna" ends a name; "anni" is followed by e; "nnie" ends a name; "Bo" is too short to teach.
    EXPECT_NE(text.find("{ letters = \"anna\" end = true mask = 0x4000000 }"), std::string::npos) << text;
    // The mask has one bit per following letter, with a as bit 0. The letter e is bit 4, giving
    // 0x10; the end of a name is bit 26, one past z, giving 0x4000000.
    EXPECT_NE(text.find("{ letters = \"anni\" end = false mask = 0x0000010 }"), std::string::npos) << text;
    EXPECT_NE(text.find("{ letters = \"nnie\" end = true mask = 0x4000000 }"), std::string::npos) << text;
    // Source names are stored with a capital, so "annie" comes back as "Annie". "Bo" is kept in
    // this list although no letter group comes from it.
    EXPECT_NE(text.find("\"Anna\" \"Annie\" \"Bo\""), std::string::npos) << text;
    EXPECT_EQ(text.find("letters = \"bo"), std::string::npos);
}

TEST(NameTool, RefusesWhatTheModelCannotHold) {
    struct Case {
        std::vector<std::string> names;
        const char* why;
    } cases[] = {
        {{"Anne-Marie"}, "Anne-Marie"},
        {{"Zoë"}, "Zo"},
        {{"Al", "Bo"}, "four letters"},
        {{}, "four letters"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Refusal shows in two ways: the returned text is empty, and the error names the offending
        // entry or the missing length. A short name is refused only when no longer one stands
        // beside it, since "Bo" was accepted above.
        EXPECT_TRUE(NameModel::BuildDatabaseText(c.names, "test", error).empty());
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

TEST(NameTool, ListsAndCombination) {
    // A # starts a comment even in mid-line, blank lines vanish, and spaces and the carriage
    // return are trimmed.
    const auto names = NameModel::ReadList("# heading\nash  # a tree\n\n  elm \r\n");
    ASSERT_EQ(names, (std::vector<std::string>{"ash", "elm"}));
    // The order is fixed: the first list is the outer loop, so both endings of ash come before
    // elm.
    EXPECT_EQ(NameModel::Combine(names, {"ford", "by"}), (std::vector<std::string>{"ashford", "ashby", "elmford", "elmby"}));
}

// The generator gives up after 50 candidates and hands out the last one, which may be short or a
// source name; the lists must be rich enough that this stays rare.
TEST_F(RealNames, GeneratedNamesKeepToTheirBounds) {
    struct Case {
        const char* path;
        int32 minimum;
        int32 maximum;
        size_t distinctAtLeast;   // of 400 draws
    } cases[] = {
        {"Game/Names/Male.ndb", DataLimits::PersonNameMin, DataLimits::PersonNameMax, 40},
        {"Game/Names/Female.ndb", DataLimits::PersonNameMin, DataLimits::PersonNameMax, 40},
        {"Game/Names/Cities.ndb", DataLimits::TownNameMin, 12, 200},
        {"Game/Names/Cities.ndb", DataLimits::TownNameMin, 10, 200},
    };
    constexpr int Draws = 400;
    for (const Case& c : cases) {
        const NameDatabase* db = Load(c.path);
        ASSERT_NE(db, nullptr) << c.path << ": " << (F().GetErrors().empty() ? "" : F().GetErrors().back().c_str());
        // A new generator with the same seed for each case keeps its draws independent of the rows
        // before it.
        System::Random random(77);
        std::set<std::string> distinct;
        int fresh = 0;
        for (int i = 0; i < Draws; ++i) {
            const std::string name = db->GenerateName(random, c.minimum, c.maximum).c_str();
            ASSERT_GE(name.size(), 4u) << c.path << ": " << name;
            // The ceiling is looser than the requested maximum: for 12 it allows 4 + 24 - 3 = 25
            // letters, for 10 it allows 21.
            ASSERT_LE(int32(name.size()), 4 + 2 * c.maximum - 3) << c.path << ": " << name;
            ASSERT_TRUE(name[0] >= 'A' && name[0] <= 'Z') << name;
            for (size_t k = 1; k < name.size(); ++k) ASSERT_TRUE(name[k] >= 'a' && name[k] <= 'z') << name;
            if (int32(name.size()) >= c.minimum && !db->IsStoredName(name)) ++fresh;
            distinct.insert(name);
        }
        // Multiplying first matters in integer arithmetic: 400 * 85 / 100 is 340, while 85 / 100
        // alone would be 0. Up to 60 draws may therefore be short or stored names.
        EXPECT_GE(fresh, Draws * 85 / 100) << c.path << ": too many names fall back to a source name";
        EXPECT_GE(distinct.size(), c.distinctAtLeast) << c.path;
    }
}

TEST_F(RealNames, TownAndPersonNamesFromTheGameCalls) {
    System::Random random(5);
    for (int i = 0; i < 200; ++i) {
        const System::String town = GenerateTownName(random, 12);
        EXPECT_GE(town.Length(), DataLimits::TownNameMin) << town.c_str();
        // Getting the default name would mean that nothing was drawn from the database.
        EXPECT_NE(town.str(), DataLimits::DefaultTownName);
        // The flag alternates, so each of its values is used for 100 of the 200 names.
        const System::String person = GeneratePersonName(random, i % 2 == 0);
        EXPECT_GE(person.Length(), DataLimits::PersonNameMin) << person.c_str();
        EXPECT_NE(person.str(), DataLimits::DefaultPersonName);
    }
}
