#pragma once

#include <cstddef>
#include <cstdint>

/// Asks the system to back the whole 2 MiB pages inside [data, data + size) with huge pages
/// before they are first touched. For large buffers filled once (a list file, its records,
/// an export) this cuts the cost of first touching fresh memory many times over. Only a hint:
/// does nothing where huge pages are unavailable, and never fails.
void AdviseHugePages(void* data, std::size_t size);

/// Maps the pages of [data, data + size) now, by writing a zero byte into each of them. Only
/// for memory whose contents do not matter yet (the spare capacity of a buffer about to be
/// filled): it lets the cost of first touching fresh memory, which can be high on a virtual
/// machine, be paid on several threads at once, each for its own piece.
void FaultInPages(void* data, std::size_t size);

/// The machine's physical memory in bytes (0 when the system does not tell).
std::uint64_t PhysicalMemoryBytes();
