// Huge pages through madvise(MADV_HUGEPAGE): transparent huge pages are often enabled only on
// request. Pages are faulted in by a write from user space: on the virtual machines measured,
// writes from two threads map fresh memory in about half the time, where MADV_POPULATE_WRITE
// from two threads gained nothing. Physical memory from sysconf, counted in pages.
#include "framework/os/FWMemoryAdvice.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

void AdviseHugePages(void* data, std::size_t size) {
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t kHugePage = std::uintptr_t{1} << 21;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (begin + size) & ~(kHugePage - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}

void FaultInPages(void* data, std::size_t size) {
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    const auto step = static_cast<std::size_t>(pageSize > 0 ? pageSize : 4096);
    // The first byte, then the first byte of every page after it. Volatile, so that the
    // compiler keeps writes it would otherwise see as dead.
    volatile unsigned char* const bytes = static_cast<unsigned char*>(data);
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    for (std::size_t offset = 0; offset < size; offset = ((begin + offset) / step + 1) * step - begin) bytes[offset] = 0;
}

std::uint64_t PhysicalMemoryBytes() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}
