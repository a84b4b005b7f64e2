/*
 * Keeps the installed backend pointer without owning or deleting it.
 */
#include "platform/Backend.h"

namespace Platform {

namespace {
Backend* g_backend = nullptr;
}

Backend* Backend::Get() { return g_backend; }
void Backend::Set(Backend* backend) { g_backend = backend; }

}  // namespace Platform
