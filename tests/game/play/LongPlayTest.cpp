// The long play headless: the script of LongPlayScript.h through the program's own run.
#include "game/play/LongPlayScript.h"

namespace {


class LongPlay : public ::testing::Test, public LongPlayScript {
protected:
    void SetUp() override {
        m_backend.Install();
        Prepare((std::filesystem::temp_directory_path() / ("steading_longplay_" + std::to_string(::getpid()))).string(),
                m_hand, true);
    }
    void TearDown() override { Cleanup(); }

    Headless::HeadlessBackend m_backend;
    HeadlessHand m_hand{m_backend};
};

TEST_F(LongPlay, FromTheMenuToATownThatGrows) {
    // A year is 21600 frames at the fastest speed.
    EXPECT_EQ(RunPlay(), 0);
    EXPECT_TRUE(m_reached) << "the script stopped before its end";
    PrintTable();
    EXPECT_EQ(m_starved, 0) << "citizens starved";
    EXPECT_TRUE(m_deathsInReach.empty())
        << "citizens died of hunger or cold with food or fuel in a store they could walk to, or cut off from every store";
    // Whatever the start, a town played for years is larger than the one laid out.
    if (m_years >= 1) {
        EXPECT_GT(m_final.population, m_first.population) << "start " << m_start;
    }
    EXPECT_EQ(UI::String::CountMissingKeys(), 0) << "the play met a string its table lacks";
    if (m_years >= 10) {
        EXPECT_GE(m_final.population, 100);
    }
}

}  // namespace
