#include "systemevents/FreedMemory.h"

#include <elf.h>
#include <link.h>
#include <malloc.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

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

}  // namespace velmoran::platform
