// A key its table lacks shows as itself and is reported once, naming the table and the key.
#include <gtest/gtest.h>

#include <string>

#include "ui/String.h"
#include "ui/StringTable.h"

namespace {

TEST(StringKeys, AMissingKeyShowsItselfAndIsReportedOnce) {
    UI::StringTable table;
    table.Add(System::String("Here"), System::String("present"));
    // The count is shared by the whole process, so only its growth is compared.
    const int32 before = UI::String::CountMissingKeys();
    testing::internal::CaptureStderr();
    EXPECT_EQ(UI::String(&table, "Here").ToString(), System::String("present"));
    EXPECT_EQ(UI::String(&table, "Gone").ToString(), System::String("Gone"));
    EXPECT_EQ(UI::String(&table, "Gone").ToString(), System::String("Gone"));
    EXPECT_EQ(UI::String(&table, "AlsoGone").ToString(), System::String("AlsoGone"));
    const std::string said = testing::internal::GetCapturedStderr();
    // Three lookups miss, but "Gone" misses twice and counts once, which makes two.
    EXPECT_EQ(UI::String::CountMissingKeys(), before + 2);
    EXPECT_NE(said.find("no key \"Gone\""), std::string::npos) << said;
    // The first and last finds agree only when there is a single one; the opening quote keeps
    // "AlsoGone" from matching.
    EXPECT_EQ(said.find("\"Gone\""), said.rfind("\"Gone\"")) << "reported once: " << said;
    EXPECT_NE(said.find("no key \"AlsoGone\""), std::string::npos) << said;
}

}  // namespace
