// Gives the heap's free pages back to the system after a burst of work done once, such as the
// panel's view made ahead: the allocator keeps what was freed for allocations to come, which an
// app at rest in the tray does not make.
//
//     platform::returnFreedMemory();   // in idle time, after the burst
#pragma once

namespace velmoran::platform {

void returnFreedMemory();

}  // namespace velmoran::platform
