#include "systemevents/FreedMemory.h"

#include <elf.h>
#include <link.h>
#include <malloc.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace velmoran::platform {

void returnFreedMemory() {
    // Every arena, the worker threads' included; what is in use stays where it is.
    malloc_trim(0);
}

namespace {

// Code the loader relocated in place holds private, written pages: dropping them would lose
// the relocations.
bool hasTextRelocations(const dl_phdr_info& object) {
    for (ElfW(Half) i = 0; i < object.dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = object.dlpi_phdr[i];
        if (header.p_type != PT_DYNAMIC) continue;
        const auto* entry = reinterpret_cast<const ElfW(Dyn)*>(object.dlpi_addr + header.p_vaddr);
        for (; entry->d_tag != DT_NULL; ++entry) {
            if (entry->d_tag == DT_TEXTREL) return true;
            if (entry->d_tag == DT_FLAGS && (entry->d_un.d_val & DF_TEXTREL) != 0) return true;
        }
    }
    return false;
}

// Runs with the loader's lock held, so no object can be unloaded while its segments are
// advised.
int returnSegments(dl_phdr_info* object, size_t, void* context) {
    const auto pageSize = *static_cast<std::uintptr_t*>(context);
    // The kernel's own shared object is no file's.
    if (object->dlpi_addr == getauxval(AT_SYSINFO_EHDR) || hasTextRelocations(*object)) return 0;
    for (ElfW(Half) i = 0; i < object->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = object->dlpi_phdr[i];
        // A writable segment holds data, and its relocated part is read-only only after the
        // loader wrote it: those pages are the process's own.
        if (header.p_type != PT_LOAD || (header.p_flags & PF_W) != 0) continue;
        const std::uintptr_t begin = object->dlpi_addr + header.p_vaddr;
        // Whole pages inside the segment only.
        const std::uintptr_t first = (begin + pageSize - 1) & ~(pageSize - 1);
        const std::uintptr_t end = (begin + header.p_memsz) & ~(pageSize - 1);
        if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
    }
    return 0;
}

// A debugger writes its breakpoints into the code's pages: dropped, they would be lost.
bool isTraced() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0) return std::stoi(line.substr(10)) != 0;
    }
    return false;
}

}  // namespace

void returnCodePages() {
    if (isTraced()) return;
    auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    dl_iterate_phdr(returnSegments, &pageSize);
}

namespace {

// Under the allocator's least threshold for a block of its own mapping: a block this size comes
// from the heap.
constexpr std::size_t roomBlock = 120 * 1024;

// Maps in the pages of a block the caller holds and touches each once, as the burst's writes
// would: on a virtual machine the first touch of a page costs several microseconds more even
// once the kernel has mapped it. The mapping takes one call (Linux 5.14 and later; each touch
// faults its page in on older kernels).
void prepare(void* block, std::size_t length) {
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto first = (std::uintptr_t(block) + page - 1) & ~(page - 1);
    const auto end = std::uintptr_t(block) + length;
    if (end > first)
        madvise(reinterpret_cast<void*>(first), (end - first) & ~(page - 1), MADV_POPULATE_WRITE);
    for (std::uintptr_t at = first; at < end; at += page) *reinterpret_cast<volatile char*>(at) = 0;
}

}  // namespace

HeapRoom::HeapRoom(std::size_t bytes) {
    std::vector<void*> blocks;
    blocks.reserve(bytes / roomBlock + 1);
    for (std::size_t made = 0; made < bytes; made += roomBlock) {
        void* block = std::malloc(roomBlock);
        if (block == nullptr) break;
        blocks.push_back(block);
    }
    if (blocks.empty()) return;
    fence_ = blocks.back();
    blocks.pop_back();
    // The pages are made ready beside the burst, on a thread of their own: each block is the
    // thread's until it frees it into the heap, where the burst's allocations then find it.
    worker_ = std::thread([blocks = std::move(blocks)] {
        for (void* block : blocks) {
            prepare(block, roomBlock);
            std::free(block);
        }
    });
}

void HeapRoom::release() {
    if (worker_.joinable()) worker_.join();
    std::free(fence_);
    fence_ = nullptr;
}

}  // namespace velmoran::platform
