// Gives memory back to the system after a burst of work done once, such as the panel's view
// made and later dropped: the allocator keeps what was freed for allocations to come, and the
// process keeps the pages of code it ran, neither of which an app at rest in the tray needs.
//
//     platform::returnFreedMemory();   // in idle time, after the burst
//     platform::returnCodePages();     // once what ran that code has gone
#pragma once

namespace velmoran::platform {

void returnFreedMemory();

// Lets go of this process's copies of the code and read-only data of the program and the
// libraries it has loaded. They are clean pages of files the system's page cache holds, as the
// kernel would take them under memory pressure: a later call into them reads them back from
// there. Objects whose code the loader patched keep theirs.
void returnCodePages();

}  // namespace velmoran::platform
