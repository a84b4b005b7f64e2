/*
 * Registers the controller types; the base configuration has no fields, so its Serialize fails
 * only if the serializer does.
 */
#include "ui/DialogController.h"

#include "io/Serializer.h"

namespace UI {

OBJECT_REGISTER(DialogController, "Object::Internal");
OBJECT_REGISTER(DialogControllerConfig, "Object::External");

bool DialogControllerConfig::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    return !s.HasFailed();
}

}  // namespace UI
