// Gives memory back to the system after a burst of work done once, such as the panel's view
// made and later dropped: the allocator keeps what was freed for allocations to come, and the
// process keeps the pages of code it ran, neither of which an app at rest in the tray needs.
//
//     platform::returnFreedMemory();   // in idle time, after the burst
//     platform::returnCodePages();     // once what ran that code has gone
//
// And the other way round, before a burst on the main thread that the user waits for (a view
// made at once): HeapRoom makes room in the heap and has its pages mapped and first touched on a
// thread of its own, rather than the burst taking a page fault for each fresh page it touches.
// What the burst leaves unused goes back with the next returnFreedMemory() once the room is
// released.
//
//     platform::HeapRoom room(16 << 20);   // on the main thread, before the burst
//     ... the burst ...
//     room.release();                      // once it has settled
//     platform::returnFreedMemory();
#pragma once

#include <cstddef>
#include <thread>

namespace velmoran::platform {

void returnFreedMemory();

// Lets go of this process's copies of the code and read-only data of the program and the
// libraries it has loaded. They are clean pages of files the system's page cache holds, as the
// kernel would take them under memory pressure: a later call into them reads them back from
// there. Objects whose code the loader patched keep theirs.
void returnCodePages();

class HeapRoom {
public:
    explicit HeapRoom(std::size_t bytes);
    ~HeapRoom() { release(); }
    HeapRoom(const HeapRoom&) = delete;
    HeapRoom& operator=(const HeapRoom&) = delete;

    // Lets the room's top go back to the system with the heap's other free pages.
    void release();

private:
    // The room's last block, held so that the free room below it stays out of the heap's top,
    // which the allocator would give back at once.
    void* fence_ = nullptr;
    std::thread worker_;
};

}  // namespace velmoran::platform
