// A system file that includes io, the layer above it.
#include "system/String.h"
#include "io/Serializer.h"
