#include "systemevents/FreedMemory.h"

#include <malloc.h>

namespace velmoran::platform {

void returnFreedMemory() {
    // Every arena, the worker threads' included; what is in use stays where it is.
    malloc_trim(0);
}

}  // namespace velmoran::platform
