#pragma once

// Blocks of records that share a key: the search that near-duplicate finding and the facts it
// gathers about a list run on many threads, each block seen whole by one of them.

#include "engine/ParallelWork.h"
#include "engine/PartHash.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

constexpr std::uint32_t kNoKey = 0;

/// Whether the caller asked the work to stop (`stop` may be null: never).
inline bool StopAsked(const std::atomic<bool>* stop) { return stop != nullptr && stop->load(std::memory_order_relaxed); }

/// The block key of two parts from their hashes (PartHash); kNoKey when either is empty.
inline std::uint32_t PairKey(std::uint32_t first, std::uint32_t second) {
    if (first == 0 || second == 0) return kNoKey;
    const std::uint64_t mixed = ((std::uint64_t{first} * 0x9E3779B97F4A7C15ULL) ^ second) * 0xBF58476D1CE4E5B9ULL;
    const auto key = static_cast<std::uint32_t>(mixed ^ (mixed >> 32));
    return key == kNoKey ? 1 : key;
}

inline std::uint32_t PairKey(std::string_view first, std::string_view second) { return PairKey(PartHash(first), PartHash(second)); }

/// Sets `values[record]` to `valueOf(record)` for every record, the records cut into `parts`
/// runs, one a thread. Block keys made this way let the rounds of ForEachBlock read four bytes
/// a record and not the records.
template <typename Value, typename ValueOf>
void FillInParts(std::vector<Value>& values, unsigned parts, const ValueOf& valueOf) {
    const std::size_t partSize = (values.size() + parts - 1) / parts;
    RunInParallel(parts, [&](unsigned part) {
        const std::size_t end = std::min(values.size(), (part + 1) * partSize);
        for (std::size_t record = part * partSize; record < end; ++record) values[record] = valueOf(record);
    });
}

struct KeyedRecord {
    std::uint32_t key;
    std::uint32_t record;
};

/// Sorts by key, keeping the list order of records with the same key: three passes of a
/// radix sort on 11 bits each, through `spare` (left with unspecified contents). Counts of
/// 2,048 digits stay in the first-level cache, where 16-bit digits would need 256 KB of
/// counts cleared for each share.
inline void SortByKey(std::vector<KeyedRecord>& records, std::vector<KeyedRecord>& spare) {
    // A few records sort faster by comparison than by clearing the digit counts three times.
    constexpr std::size_t kFewRecords = 256;
    if (records.size() <= kFewRecords) {
        std::stable_sort(records.begin(), records.end(),
                         [](const KeyedRecord& a, const KeyedRecord& b) { return a.key < b.key; });
        return;
    }
    constexpr unsigned kDigitBits = 11;
    constexpr std::uint32_t kDigitMask = (1U << kDigitBits) - 1;
    spare.resize(records.size());
    std::array<std::uint32_t, std::size_t{1} << kDigitBits> starts;
    for (const unsigned shift : {0U, kDigitBits, 2 * kDigitBits}) {
        starts.fill(0);
        for (const KeyedRecord& record : records) ++starts[(record.key >> shift) & kDigitMask];
        std::uint32_t total = 0;
        for (std::uint32_t& start : starts) total += std::exchange(start, total);
        for (const KeyedRecord& record : records) spare[starts[(record.key >> shift) & kDigitMask]++] = record;
        records.swap(spare);
    }
}

/// Calls `visitBlock(part, begin, end)` for each block of records that share a key
/// (`keyOf(record)`, kNoKey for none of `records`). The keys fall into a few shares for each
/// part of the work, which the parts take one after another, so a block is always seen whole
/// by one part, and only the sorted records of a share are held at a time. Records appear in
/// each block in list order. The records of a block lie anywhere in the
/// list: `prefetch(record)` is called a few dozen records ahead of the blocks, so that what
/// the visits read is in the cache when they come. Once `stop` reads true no further share
/// is taken, and some blocks are never visited.
template <typename KeyOf, typename Prefetch, typename VisitBlock>
void ForEachBlock(std::size_t records, const KeyOf& keyOf, unsigned parts, const Prefetch& prefetch,
                  const VisitBlock& visitBlock, const std::atomic<bool>* stop = nullptr) {
    // Eight shares a part: each part holds one share's sorted records at a time, an eighth of
    // its half, which keeps the search's peak of memory low for a few more scans of the keys.
    constexpr unsigned kRoundsPerPart = 8;
    constexpr std::size_t kPrefetchAhead = 32;
    const unsigned shares = parts * kRoundsPerPart;
    // Keys are hashes, spread evenly over 32 bits: a key's share comes from its high bits by a
    // multiplication, where a remainder would cost a division per record and round.
    const auto shareOf = [shares](std::uint32_t key) { return static_cast<unsigned>((std::uint64_t{key} * shares) >> 32); };
    PieceDealer dealer(shares);
    RunInParallel(parts, [&](unsigned part) {
        // Room for a share and an eighth, made once: keys spread evenly over the shares, so
        // a share's records seldom outgrow it, and no doubling copies them on the way.
        std::vector<KeyedRecord> mine;
        mine.reserve(records / shares + records / shares / 8 + 1);
        std::vector<KeyedRecord> spare;
        // Copies of the callers' functions, which the appends below cannot change, so that the
        // scan keeps what they read in registers.
        const KeyOf localKeyOf = keyOf;
        const auto localShareOf = shareOf;
        for (std::size_t share = 0; !StopAsked(stop) && dealer.Next(share);) {
            mine.clear();
            for (std::size_t record = 0; record < records; ++record)
                if (const std::uint32_t key = localKeyOf(record); key != kNoKey && localShareOf(key) == share)
                    mine.push_back({key, static_cast<std::uint32_t>(record)});
            SortByKey(mine, spare);
            std::size_t prefetched = 0;
            for (std::size_t begin = 0; begin < mine.size();) {
                std::size_t end = begin + 1;
                while (end < mine.size() && mine[end].key == mine[begin].key) ++end;
                for (const std::size_t horizon = std::min(mine.size(), end + kPrefetchAhead); prefetched < horizon; ++prefetched)
                    prefetch(mine[prefetched].record);
                if (end - begin > 1) visitBlock(part, mine.data() + begin, mine.data() + end);
                begin = end;
            }
        }
    });
}

