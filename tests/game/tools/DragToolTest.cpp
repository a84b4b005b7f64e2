// The drag tools' shared mouse handling, on a recording subclass driven by the scripted hand over a
// real town: what a press, a release, a second click, a cancel and a release off the terrain
// commit, and which placement sounds they make.
#include <utility>
#include <vector>

#include "game/PlayerDriver.h"
#include "game/session/SessionFixture.h"
#include "game/session/GlobalData.h"
#include "game/tools/DragTool.h"

using namespace SessionTest;

namespace {

class RecordingDrag : public DragTool {
public:
    void Activate(ToolSetting*) override {}
    void Deactivate(const ComponentDescription*) override {}
    void Update(const System::Time&, bool) override {}
    void Draw(Video::Context&, bool) override {}
    bool Commit(int32 startCell, int32 endCell) override {
        commits.emplace_back(startCell, endCell);
        return accept;
    }
    int32 Evaluate(int32, int32, DragEvaluation& out) override {
        out.mode = DragMode::OneNumber;
        out.sizeX = 1;
        return DragStatus::Allowed;
    }
    std::vector<std::pair<int32, int32>> commits;
    bool accept = true;
};

class DragSequences : public EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }
    void SetUp() override {
        EngineFixture::SetUp();
        m_game = &Start(RiverTradeStart(5));
        ASSERT_TRUE(m_game->HasLoaded());
        m_hand = std::make_unique<PlayerDriver>(m_backend, *m_game);
        m_size = m_game->GetMapSize();
        m_c = m_size / 2;
        m_hand->LookAtCell(m_c, m_c);
        m_tool.host = m_game->GetPlayer();
    }
    void TearDown() override {
        m_hand.reset();
        EngineFixture::TearDown();
    }
    // A frame of the game, then the tool's input as the Player hands it over.
    void Frame() {
        m_hand->Frame();
        m_tool.HandleInput(true);
    }
    void Point(int32 column, int32 row) {
        ASSERT_TRUE(m_hand->PointAtCell(column, row));
        Frame();
    }
    void Button(bool down) {
        m_hand->SetInput("MouseLeft", down);
        Frame();
    }
    int32 Cell(int32 column, int32 row) const { return column + row * m_size; }
    int32 Sounds(int32 sound) const { return m_game->GetPlayer()->GetSoundPlays(sound); }

    GameLoop* m_game = nullptr;
    std::unique_ptr<PlayerDriver> m_hand;
    RecordingDrag m_tool;
    int32 m_size = 0, m_c = 0;
};

TEST_F(DragSequences, PressMoveReleaseCommitsOnce) {
    Point(m_c, m_c);
    Button(true);
    EXPECT_TRUE(m_tool.IsDragging());
    EXPECT_NE(m_game->GetPlayer()->GetCreateBar(), nullptr);
    Point(m_c + 3, m_c);
    const int32 thunks = Sounds(SoundPlacementThunk);
    Button(false);
    ASSERT_EQ(m_tool.commits.size(), 1u);
    EXPECT_EQ(m_tool.commits[0], std::make_pair(Cell(m_c, m_c), Cell(m_c + 3, m_c)));
    EXPECT_FALSE(m_tool.IsDragging());
    EXPECT_EQ(Sounds(SoundPlacementThunk), thunks + 1);
    EXPECT_EQ(m_game->GetPlayer()->GetCreateBar(), nullptr);
    Frame();
    EXPECT_EQ(m_tool.commits.size(), 1u);
}

TEST_F(DragSequences, AClickWithoutMovingWaitsForTheSecond) {
    Point(m_c, m_c);
    Button(true);
    Button(false);
    EXPECT_TRUE(m_tool.IsTwoClick());
    EXPECT_TRUE(m_tool.commits.empty());
    Point(m_c, m_c + 2);
    EXPECT_EQ(m_tool.GetEndCell(), Cell(m_c, m_c + 2));
    m_tool.accept = false;   // a refused commit sounds the error and still ends the drag
    const int32 errors = Sounds(SoundPlacementError);
    Button(true);
    ASSERT_EQ(m_tool.commits.size(), 1u);
    EXPECT_EQ(m_tool.commits[0], std::make_pair(Cell(m_c, m_c), Cell(m_c, m_c + 2)));
    EXPECT_EQ(Sounds(SoundPlacementError), errors + 1);
    EXPECT_FALSE(m_tool.IsDragging());
    Button(false);
    EXPECT_EQ(m_tool.commits.size(), 1u);
}

TEST_F(DragSequences, CancelEndsOnlyTheDrag) {
    EXPECT_FALSE(m_tool.Cancel());   // nothing to cancel: the Player returns to its default tool
    Point(m_c, m_c);
    Button(true);
    Point(m_c + 2, m_c + 2);
    EXPECT_TRUE(m_tool.Cancel());
    EXPECT_FALSE(m_tool.IsDragging());
    EXPECT_EQ(m_game->GetPlayer()->GetCreateBar(), nullptr);
    Button(false);
    EXPECT_TRUE(m_tool.commits.empty());
}

// Released off the terrain, the drag complains once and commits when the pointer is back on a cell.
TEST_F(DragSequences, AReleaseOffTheTerrainWaitsForACell) {
    Point(m_c, m_c);
    Button(true);
    Point(m_c + 4, m_c);
    m_hand->PointAt(-20.0f, -20.0f);
    Frame();
    const int32 errors = Sounds(SoundPlacementError);
    Button(false);
    Frame();
    Frame();
    EXPECT_TRUE(m_tool.commits.empty());
    EXPECT_TRUE(m_tool.IsDragging());
    EXPECT_EQ(Sounds(SoundPlacementError), errors + 1);
    Point(m_c + 5, m_c);
    ASSERT_EQ(m_tool.commits.size(), 1u);
    EXPECT_EQ(m_tool.commits[0], std::make_pair(Cell(m_c, m_c), Cell(m_c + 5, m_c)));
}

}  // namespace
