// Generated names: bounds, the source-name rule, the fault cases and loading.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TestResources.h"
#include "game/data/DataLimits.h"
#include "game/data/NameDatabase.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "system/Random.h"

namespace {

using NameDatabaseTest = TestResources::FreshResources;

// A model over the letters a and b: every four-letter context of them exists, may end and may be
// followed by either letter, so names of every length can come out.
NameDatabase TwoLetterModel(bool mayEnd = true) {
    Collection::Array<NameContext> contexts;
    Collection::Array<int32> starts;
    for (int bits = 0; bits < 16; ++bits) {
        NameContext c;
        for (int k = 0; k < 4; ++k) c.letters[k] = (bits >> (3 - k)) & 1 ? 'b' : 'a';
        c.end = mayEnd ? 1 : 0;
        c.mask = 0x1 | 0x2 | (mayEnd ? DataLimits::NameEndBit : 0);
        starts.Append(15 - bits);   // any order: Build sorts and remaps
        contexts.Append(c);
    }
    Collection::Array<System::String> names;
    names.Append("Abab");
    NameDatabase db;
    EXPECT_TRUE(db.Build(contexts, starts, names));
    return db;
}

bool OnlyLowerAfterFirst(const char* name) {
    for (const char* p = name + 1; *p; ++p)
        if (*p < 'a' || *p > 'z') return false;
    return true;
}

}  // namespace

TEST_F(NameDatabaseTest, CandidatesStayWithinTheirBoundsForEveryRange) {
    const NameDatabase db = TwoLetterModel();
    struct Range {
        int32 min, max;
    };
    // Ordinary ranges, then the faults: a maximum below min + 4 (an inverted draw range), maxima
    // at and beyond what the 256-byte buffer holds, and nonsense below zero.
    const Range ranges[] = {{3, 10}, {5, 12}, {0, 4}, {1, 1}, {3, 5},   {10, 6},  {8, 2},
                            {3, 126}, {3, 127}, {3, 128}, {3, 200}, {3, 100000}, {-5, -5}, {200, 300}};
    const NameDatabase endless = TwoLetterModel(false);
    for (const Range& r : ranges) {
        System::Random random(uint64(r.min * 1000 + r.max));
        const int32 clamped = std::min(r.max, DataLimits::MaxNameLength);
        const int32 limit = std::max(0, 2 * clamped - 3);
        for (int i = 0; i < 200; ++i) {
            char buffer[DataLimits::NameBufferSize + 8];
            std::memset(buffer, 0, sizeof buffer);
            // Guard bytes past the buffer stay untouched.
            std::memset(buffer + DataLimits::NameBufferSize, 0x5A, 8);
            db.GenerateCandidate(random, r.min, r.max, buffer);
            const int32 length = int32(strnlen(buffer, DataLimits::NameBufferSize));
            ASSERT_LT(length, DataLimits::NameBufferSize) << r.min << "," << r.max;
            for (int k = 0; k < 8; ++k) ASSERT_EQ(buffer[DataLimits::NameBufferSize + k], 0x5A);
            EXPECT_GE(length, 4) << r.min << "," << r.max;
            EXPECT_LE(length, 4 + std::max(limit, 0)) << r.min << "," << r.max;
            // Every context may end here, so no name grows past the maximum.
            EXPECT_LE(length, 4 + std::max(clamped, 0)) << r.min << "," << r.max;
            EXPECT_TRUE(buffer[0] == 'A' || buffer[0] == 'B') << buffer;
            EXPECT_TRUE(OnlyLowerAfterFirst(buffer)) << buffer;

            // A model that never lets a name end runs to the generator's cut: the longest names.
            std::memset(buffer, 0, sizeof buffer);
            std::memset(buffer + DataLimits::NameBufferSize, 0x5A, 8);
            endless.GenerateCandidate(random, r.min, r.max, buffer);
            for (int k = 0; k < 8; ++k) ASSERT_EQ(buffer[DataLimits::NameBufferSize + k], 0x5A);
            ASSERT_EQ(buffer[DataLimits::NameBufferSize - 1], 0) << r.min << "," << r.max;
            EXPECT_EQ(int32(strlen(buffer)), 4 + limit) << r.min << "," << r.max;
        }
    }
}

TEST_F(NameDatabaseTest, NamesRepeatWithTheSeedAndReachTheirMinimum) {
    const NameDatabase db = TwoLetterModel();
    System::Random a(42), b(42);
    for (int i = 0; i < 50; ++i) {
        const System::String first = db.GenerateName(a, 3, 10);
        EXPECT_EQ(first, db.GenerateName(b, 3, 10));
        EXPECT_GE(first.Length(), 4);
        EXPECT_NE(first, "Abab");   // a source name is never returned while others can come out
    }
}

TEST_F(NameDatabaseTest, FindsContextsAndStoredNames) {
    const NameDatabase db = TwoLetterModel();
    EXPECT_GE(db.FindContext("abba"), 0);
    EXPECT_EQ(db.FindContext("abca"), -1);
    EXPECT_EQ(db.GetContext(db.FindContext("bbbb")).GetKey(), db.GetContext(15).GetKey());
    EXPECT_TRUE(db.IsStoredName("Abab"));
    EXPECT_FALSE(db.IsStoredName("Aba"));
    EXPECT_FALSE(db.IsStoredName("Ababa"));
    EXPECT_FALSE(db.IsStoredName(""));
}

TEST_F(NameDatabaseTest, LoadsFromResourceTextWithSortedNames) {
    const NameDatabase* stored = Load<NameDatabase>("data/Names.ndb:stored");
    ASSERT_NE(stored, nullptr) << Errors();
    EXPECT_EQ(stored->GetContextCount(), 2);
    ASSERT_EQ(stored->GetNameCount(), 3);
    EXPECT_STREQ(stored->GetName(0), "Alder");
    EXPECT_STREQ(stored->GetName(1), "Brine");
    EXPECT_STREQ(stored->GetName(2), "Zed");
    for (const char* name : {"Alder", "Brine", "Zed"}) EXPECT_TRUE(stored->IsStoredName(name)) << name;

    // The only name the model makes is a source name: after 50 tries it is used anyway.
    System::Random random(1);
    EXPECT_EQ(stored->GenerateName(random, 3, 10), "Brine");
}

TEST_F(NameDatabaseTest, EmptyStartsAndOddFirstLettersGiveDefinedNames) {
    const NameDatabase* empty = Load<NameDatabase>("data/Names.ndb:empty");
    ASSERT_NE(empty, nullptr) << Errors();
    System::Random random(5);
    char buffer[DataLimits::NameBufferSize] = {};
    empty->GenerateCandidate(random, 3, 10, buffer);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(empty->GenerateName(random, 3, 10), "");

    const NameDatabase* odd = Load<NameDatabase>("data/Names.ndb:odd");
    ASSERT_NE(odd, nullptr) << Errors();
    bool sawDigit = false, sawCapital = false;
    for (int i = 0; i < 40; ++i) {
        const System::String name = odd->GenerateName(random, 3, 10);
        ASSERT_EQ(name.Length(), 4) << name.str();
        // Neither '9' nor 'O' is a lower-case letter: both stay as they are.
        sawDigit |= name == "9lin";
        sawCapital |= name == "Olin";
        EXPECT_TRUE(name == "9lin" || name == "Olin") << name.str();
    }
    EXPECT_TRUE(sawDigit);
    EXPECT_TRUE(sawCapital);
}

TEST_F(NameDatabaseTest, BinaryFormRoundTripsAndRejectsDamage) {
    const NameDatabase db = TwoLetterModel();
    IO::MemoryStream out;
    ASSERT_TRUE(const_cast<NameDatabase&>(db).Serialize(out));
    const std::vector<uint8> bytes = out.GetBytes();

    IO::MemoryStream in(bytes);
    NameDatabase read;
    ASSERT_TRUE(read.Serialize(in)) << in.GetError().str();
    EXPECT_EQ(read.GetContextCount(), 16);
    EXPECT_EQ(read.GetStartCount(), 16);
    EXPECT_TRUE(read.IsStoredName("Abab"));
    System::Random a(8), b(8);
    EXPECT_EQ(db.GenerateName(a, 3, 10), read.GenerateName(b, 3, 10));

    // Truncated at every length: each fails, none crashes.
    for (size_t cut = 0; cut < bytes.size(); cut += 7) {
        IO::MemoryStream shortStream(bytes.data(), cut);
        NameDatabase broken;
        EXPECT_FALSE(broken.Serialize(shortStream)) << cut;
    }
}

TEST_F(NameDatabaseTest, PersonNamesFallBackWhenTheDatabaseIsMissing) {
    System::Random random(3);
    // tests/data has no Game/Names/Male.ndb.
    EXPECT_EQ(GeneratePersonName(random, false), DataLimits::DefaultPersonName);
}
