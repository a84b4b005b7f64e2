#include "game/session/Player.h"

#include "game/session/SessionLimits.h"
#include "io/Serializer.h"

bool Player::Persist(IO::Stream& stream) {
    IO::Serializer s(stream, SessionLimits::PlayerVersion);
    bool p = paused;
    int32 speed = gameSpeed;
    s.Serialize(p);
    s.Serialize(speed);
    if (s.HasFailed()) return false;
    if (s.IsReading()) {
        if (speed < 0 || speed > SessionLimits::FastestSpeed) {
            s.Fail("game speed out of range in the player block");
            return false;
        }
        paused = p;
        gameSpeed = speed;
    }
    return true;
}
