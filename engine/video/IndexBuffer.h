#pragma once
#include "video/Buffers.h"
