#include "engine/ListFileReading.h"

#include "engine/LoadProgress.h"
#include "engine/ParallelWork.h"
#include "engine/ValidatorAddress.h"
#include "framework/os/FWFile.h"
#include "framework/os/FWFileSystem.h"
#include "framework/os/FWMemoryAdvice.h"

#include <algorithm>
#include <limits>
#include <new>

namespace {

/// The file is read in pieces of this size, between which progress is reported.
constexpr std::uint32_t kChunkSize = 8U << 20;
/// More than the largest piece a file read appends at a time.
constexpr std::size_t kReadSlack = std::size_t{1} << 17;
/// The text, the records and an export of a view are in memory together.
constexpr std::uint64_t kMemoryPerFileByte = 4;

std::string TooLarge(std::uint64_t size, std::uint64_t limit) {
    return "The file is too large to load: " + std::to_string(size) + " bytes, more than the " + std::to_string(limit) +
           " bytes a list can have on this computer";
}

/// The list's text and a view's export beside the records.
constexpr std::uint64_t kTextCopies = 2;
/// Bytes of one slot of the duplicate table, and the most slots it keeps per record.
constexpr std::uint64_t kDuplicateSlotBytes = 8;
constexpr std::uint64_t kDuplicateSlotsPerRecord = 4;

}  // namespace

std::uint64_t RecordMemoryBytes() {
    return sizeof(ValidatorAddress) + kDuplicateSlotBytes * kDuplicateSlotsPerRecord + sizeof(std::uint32_t);
}

std::string RecordsTooLarge(std::uint64_t fileBytes, std::uint64_t records, std::uint64_t memoryBytes) {
    const std::uint64_t memory = memoryBytes != 0 ? memoryBytes : PhysicalMemoryBytes();
    if (memory == 0) return {};
    const std::uint64_t needed = fileBytes * kTextCopies + records * RecordMemoryBytes();
    if (needed <= memory) return {};
    return "The file is too large to load: " + std::to_string(fileBytes) + " bytes in " + std::to_string(records) +
           " lines, whose records need about " + std::to_string(needed) + " bytes of memory, more than the " +
           std::to_string(memory) + " bytes this computer has";
}

std::uint64_t ListSizeLimit() {
    // A line takes one byte at least, and rows are numbered in 32 bits.
    constexpr std::uint64_t kRowLimit = std::numeric_limits<std::uint32_t>::max() - 1;
    const std::uint64_t memory = PhysicalMemoryBytes();
    const std::uint64_t byMemory = memory == 0 ? kRowLimit : memory / kMemoryPerFileByte;
    return std::min(byMemory, kRowLimit);
}

ListReadResult ReadListFile(const std::string& path, std::string& bytes, std::string& error, LoadProgress& progress,
                            unsigned threads) {
    bytes.clear();
    error.clear();
    const std::uint64_t limit = ListSizeLimit();
    FWFileStat stat;
    FWNotification ignored;
    const bool regular = Stat(path, stat, kTimeKindNone, ignored) && stat.isFile;
    const std::uint64_t expected = regular ? static_cast<std::uint64_t>(stat.size) : 0;
    if (expected > limit) {
        error = TooLarge(expected, limit);
        return ListReadResult::Failed;
    }
    try {
        if (regular) {
            // Room for the whole file plus one read chunk, so the buffer never grows (and is
            // never copied) while it fills.
            bytes.reserve(static_cast<std::size_t>(expected) + kReadSlack);
            PrepareFreshMemory(bytes.data(), bytes.capacity(), WorkParts(threads, expected, kParallelMinimumBytes));
        }
        FWFile file(path, FWFile::kModeRead, false);
        while (true) {
            const std::size_t before = bytes.size();
            if (!file.Read(bytes, kChunkSize, FWStream::kCurrentPosition)) {
                bytes.clear();
                error = file.GetError().GetText();
                return ListReadResult::Failed;
            }
            if (bytes.size() > limit) {
                const std::uint64_t size = std::max<std::uint64_t>(bytes.size(), expected);
                std::string().swap(bytes);
                error = TooLarge(size, limit);
                return ListReadResult::Failed;
            }
            const bool atEnd = bytes.size() - before < kChunkSize;
            if (!progress.Report(LoadPhase::Reading, bytes.size(), std::max<std::uint64_t>(expected, bytes.size()))) {
                std::string().swap(bytes);
                return ListReadResult::Cancelled;
            }
            if (atEnd) break;
        }
    } catch (const std::bad_alloc&) {
        std::string().swap(bytes);
        error = "There is not enough memory to load the file of " + std::to_string(expected) + " bytes";
        return ListReadResult::Failed;
    }
    return progress.Finish(LoadPhase::Reading) ? ListReadResult::Read : ListReadResult::Cancelled;
}
