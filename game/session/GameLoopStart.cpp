#include "game/session/GameLoopStart.h"

#include "game/economy/NatureStartCalls.h"
#include "game/session/GameLoop.h"

namespace {

constexpr uint32 FlagInstantConstruction = 0x1u;

// Nature covers the land (NatureStartCalls); the game holds its building flag.
class SessionStartNeighbours : public NatureStartCalls {
public:
    explicit SessionStartNeighbours(GameLoop& game) : m_game(game) {}

    void SetInstantConstruction(bool on) override {
        // The player's own switch survives the placement.
        if (on) {
            m_wasOn = (m_game.GetFlags() & FlagInstantConstruction) != 0;
            m_game.SetFlags(m_game.GetFlags() | FlagInstantConstruction);
        } else if (!m_wasOn) {
            m_game.SetFlags(m_game.GetFlags() & ~FlagInstantConstruction);
        }
    }

private:
    GameLoop& m_game;
    bool m_wasOn = false;
};

}  // namespace

std::unique_ptr<StartNeighbours> CreateStartNeighbours(GameLoop& game) {
    return std::make_unique<SessionStartNeighbours>(game);
}
