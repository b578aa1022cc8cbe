// Running-process lookup by image name.
#pragma once

#include <cstdint>

#include "base/texto.h"

namespace tessaly {

// The process ID of the first process in the snapshot whose image name
// matches, or 0. From Windows 2000 on the whole name compares exactly;
// on older systems the name after the last backslash, ANSI case ignored.
uint32_t FindProcess(wview imageName);

}  // namespace tessaly
