#include "system/Color.h"


namespace System {


}  // namespace System
