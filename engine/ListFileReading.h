#pragma once

#include <cstdint>
#include <string>

class LoadProgress;

/// The largest list file, in bytes, that the list model can hold on this machine: loading
/// keeps the file's text, its records and a view's export in memory at once (about four times
/// the file), so a quarter of the physical memory; and never more than the records' 32-bit
/// row numbers can count.
std::uint64_t ListSizeLimit();

/// Memory a record takes besides its text: the record, its slots in the duplicate table
/// (kept at most half full, in a power of two) and its row in a view.
std::uint64_t RecordMemoryBytes();

/// Why a list of `fileBytes` bytes in `records` records cannot be loaded with `memoryBytes`
/// of memory (0: the machine's physical memory), in the words ReadListFile uses for a file too
/// large; empty when it fits. The list's text and a view's export take about twice the file,
/// each record RecordMemoryBytes() more.
std::string RecordsTooLarge(std::uint64_t fileBytes, std::uint64_t records, std::uint64_t memoryBytes = 0);

/// How reading a list file ended.
enum class ListReadResult { Read, Failed, Cancelled };

/// Reads the file at `path` whole into `bytes` (replaced), in chunks, reporting the phase
/// Reading to `progress` and stopping when it is cancelled. On failure `bytes` is empty and
/// `error` says why: the file could not be opened or read, or it is larger than
/// ListSizeLimit(), which is found out before anything is read for a regular file and after
/// reading one byte more than the limit for a pipe or device. Never throws std::bad_alloc: a
/// file whose buffer cannot be had fails with its size in `error`. The fresh buffer of a
/// regular file is prepared on `threads` threads (0: the machine's cores for a large file).
ListReadResult ReadListFile(const std::string& path, std::string& bytes, std::string& error, LoadProgress& progress,
                            unsigned threads = 1);
