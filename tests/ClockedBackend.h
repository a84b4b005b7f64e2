#pragma once
// The headless backend with a clock that the test moves, as a window's moves with real time: the
// main loop cuts the time that passed into fixed steps, as it does in a window, and a frame may
// run several updates or none.
#include "backend/headless/HeadlessBackend.h"

class ClockedBackend : public Headless::HeadlessBackend {
public:
    bool UsesFixedStep() const override { return false; }
};
