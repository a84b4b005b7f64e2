// A backend includes its own headers and the engine's: allowed.
#include "backend/headless/HeadlessBackend.h"
#include "platform/Backend.h"
