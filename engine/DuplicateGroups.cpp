#include "engine/DuplicateGroups.h"

#include "engine/AddressNormalizer.h"
#include "engine/AddressWords.h"
#include "engine/KeyBlocks.h"
#include "engine/ListEvidence.h"
#include "engine/MatchPrefilter.h"
#include "engine/ParallelWork.h"
#include "engine/PostalCodeText.h"
#include "engine/RecordSummary.h"
#include "engine/ValidatorAddress.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace {

// A block up to this size compares all its pairs; a larger one compares each record with
// this many of its predecessors in the block, so that a key many records share (a big
// town's "1") costs linear time.
constexpr std::size_t kWholeBlock = 48;
constexpr std::size_t kPredecessors = 24;
// The bits of the table of keys that records without a house number have.
constexpr std::size_t kKeyTableBits = std::size_t{1} << 22;
// Threads pay from about this many records on.
constexpr std::size_t kRecordsPerPart = 20000;
// Records that a thread normalises before it takes the next run.
constexpr std::size_t kRecordsPerPiece = 8192;

/// Whether the record is an exact copy of an earlier one, by the originals FindExactOriginals
/// gives.
bool IsExactCopy(const std::vector<std::uint32_t>& exactOriginals, std::size_t record) {
    return exactOriginals[record] != record;
}

std::uint32_t ExactKey(const ValidatorAddress& address) {
    const ValidatorHashKey& digest = address.GetHashKey();
    const std::uint32_t key = (std::uint32_t{digest[0]} << 24) | (std::uint32_t{digest[1]} << 16) |
                              (std::uint32_t{digest[2]} << 8) | digest[3];
    return key == kNoKey ? 1 : key;
}

/// Calls `visit(record, parts)` with the normalised parts of every record that is not an exact
/// copy (exact copies follow their original) and `visitCopy(record)` for each copy, the list
/// cut into runs of kRecordsPerPiece that `parts` threads take one after another.
template <typename Visit, typename VisitCopy>
void ForEachNormalizedRecord(const std::vector<ValidatorAddress>& addresses, const std::vector<std::uint32_t>& exactOriginals,
                             unsigned parts, const Visit& visit, const VisitCopy& visitCopy,
                             const std::atomic<bool>* stop) {
    PieceDealer dealer((addresses.size() + kRecordsPerPiece - 1) / kRecordsPerPiece);
    RunInParallel(parts, [&](unsigned) {
        AddressNormalizer normalizer(AddressWords::Load());
        for (std::size_t piece = 0; !StopAsked(stop) && dealer.Next(piece);) {
            const std::size_t end = std::min(addresses.size(), (piece + 1) * kRecordsPerPiece);
            for (std::size_t record = piece * kRecordsPerPiece; record < end; ++record) {
                if (IsExactCopy(exactOriginals, record)) {
                    visitCopy(record);
                } else {
                    visit(record, normalizer.Normalize(addresses[record]).Parts());
                }
            }
        }
    });
}

/// The summaries of a list's records in fresh memory that no thread zeroes first: its pages
/// are mapped on all parts, and each summary is made by the part that summarises its record.
class SummaryTable {
public:
    SummaryTable(std::size_t records, unsigned parts) : count(records), data(std::allocator<RecordSummary>().allocate(records)) {
        PrepareFreshMemory(data, records * sizeof(RecordSummary), parts);
    }
    ~SummaryTable() { std::allocator<RecordSummary>().deallocate(data, count); }
    SummaryTable(const SummaryTable&) = delete;
    SummaryTable& operator=(const SummaryTable&) = delete;

    /// Makes the record's summary; each record's once, before All.
    void Set(std::size_t record, const RecordSummary& summary) { std::construct_at(data + record, summary); }
    std::span<const RecordSummary> All() const { return {data, count}; }

private:
    std::size_t count;
    RecordSummary* data;
};

void Summarize(const std::vector<ValidatorAddress>& addresses, const std::vector<std::uint32_t>& exactOriginals,
               unsigned parts, SummaryTable& summaries, const std::atomic<bool>* stop = nullptr) {
    const auto summarize = [&](std::size_t record, const AddressParts& addressParts) {
        summaries.Set(record, {MatchPrefilter(addressParts), PartHash(addressParts.street),
                               PartHash(PostalCodeForBlocks(addressParts.postalCode))});
    };
    ForEachNormalizedRecord(addresses, exactOriginals, parts, summarize,
                            [&](std::size_t record) { summaries.Set(record, RecordSummary()); }, stop);
}

/// The normalised parts of two records, made with buffers each thread keeps.
std::pair<AddressParts, AddressParts> NormalizedPair(const ValidatorAddress& a, const ValidatorAddress& b) {
    thread_local AddressNormalizer first(AddressWords::Load());
    thread_local AddressNormalizer second(AddressWords::Load());
    return {first.Normalize(a).Parts(), second.Normalize(b).Parts()};
}

/// Whether CompareAddresses matches the two records, from their normalised forms and what the
/// list says about them.
std::optional<AddressDifferences> CompareRecords(const std::vector<ValidatorAddress>& addresses,
                                                 const ListEvidence& evidence, std::uint32_t a, std::uint32_t b) {
    const auto [partsA, partsB] = NormalizedPair(addresses[a], addresses[b]);
    return CompareAddresses(partsA, partsB, evidence.ForPair(a, b));
}

/// Sets `originals[record]` (the record itself on entry) to the earliest record with the same
/// content key, where an earlier one has it. `keys` holds a key per record on return.
void FindExactOriginals(const std::vector<ValidatorAddress>& addresses, unsigned parts, std::vector<std::uint32_t>& keys,
                        std::vector<std::uint32_t>& originals, const std::atomic<bool>* stop = nullptr) {
    FillInParts(keys, parts, [first = addresses.data()](std::size_t record) { return ExactKey(first[record]); });
    // Few records share a key: the visits read the records of those few, and no others are
    // fetched ahead.
    const auto prefetch = [](std::uint32_t) {};
    const auto keyOf = [keyData = keys.data()](std::size_t record) { return keyData[record]; };
    ForEachBlock(addresses.size(), keyOf, parts, prefetch,
                 [&](unsigned, const KeyedRecord* begin, const KeyedRecord* end) {
        for (const KeyedRecord* later = begin + 1; later != end; ++later) {
            const ValidatorHashKey& key = addresses[later->record].GetHashKey();
            for (const KeyedRecord* earlier = begin; earlier != later; ++earlier) {
                if (addresses[earlier->record].GetHashKey() != key) continue;
                // The earliest record with this key, also when `earlier` is itself a copy.
                originals[later->record] = originals[earlier->record];
                break;
            }
        }
    }, stop);
}

/// The pairs (later << 32 | earlier) of records that CompareAddresses matches among the
/// candidates of all blocks where the rest of the list says nothing against them (the most a
/// pair may match), sorted, each once. `keys` (one per record) is overwritten.
std::vector<std::uint64_t> FindNearMatches(const std::vector<ValidatorAddress>& addresses,
                                           std::span<const RecordSummary> summaries, unsigned parts,
                                           std::vector<std::uint32_t>& keys, const std::atomic<bool>* stop) {
    const ListEvidence nothingKnown;
    std::vector<std::vector<std::uint64_t>> found(parts);
    std::vector<bool> keysWithoutNumber;
    for (std::size_t kind = 0; kind < kBlockKinds.size() && !StopAsked(stop); ++kind) {
        // Two records with house numbers match only with the same number, and then they share
        // a block keyed with it: blocks without the number only need the pairs where one has
        // none, so only the keys that a record without a number has are kept (marked in a
        // bit table by their low bits; a few other keys slip through, which costs only time).
        const BlockKind blockKind = kBlockKinds[kind];
        const bool withNumber = blockKind == BlockKind::PostalNumber || blockKind == BlockKind::StreetNumber ||
                                blockKind == BlockKind::TownNumber;
        if (!withNumber) {
            keysWithoutNumber.assign(kKeyTableBits, false);
            for (const RecordSummary& summary : summaries)
                if (const std::uint32_t key = summary.Key(blockKind); key != kNoKey && !summary.prefilter.HasHouseNumber())
                    keysWithoutNumber[key % kKeyTableBits] = true;
        }
        FillInParts(keys, parts, [&](std::size_t record) {
            const std::uint32_t key = summaries[record].Key(blockKind);
            return withNumber || keysWithoutNumber[key % kKeyTableBits] ? key : kNoKey;
        });
        const auto keyOf = [keyData = keys.data()](std::size_t record) { return keyData[record]; };
        // Each part gathers a block's prefilters next to each other before it compares its pairs.
        std::vector<std::vector<MatchPrefilter>> blockPrefilters(parts);
        const auto prefetch = [&](std::uint32_t record) { __builtin_prefetch(&summaries[record]); };
        ForEachBlock(summaries.size(), keyOf, parts, prefetch, [&](unsigned part, const KeyedRecord* begin, const KeyedRecord* end) {
            const auto size = static_cast<std::size_t>(end - begin);
            std::vector<MatchPrefilter>& local = blockPrefilters[part];
            local.resize(size);
            for (std::size_t member = 0; member < size; ++member) local[member] = summaries[begin[member].record].prefilter;
            for (std::size_t later = 1; later < size; ++later) {
                const bool laterNumbered = !withNumber && local[later].HasHouseNumber();
                const std::size_t first = size <= kWholeBlock || later < kPredecessors ? 0 : later - kPredecessors;
                for (std::size_t earlier = first; earlier < later; ++earlier) {
                    const bool mayMatch =
                        !(laterNumbered && local[earlier].HasHouseNumber()) && local[earlier].MayMatch(local[later]);
                    if (mayMatch && CompareRecords(addresses, nothingKnown, begin[earlier].record, begin[later].record))
                        found[part].push_back((std::uint64_t{begin[later].record} << 32) | begin[earlier].record);
                }
            }
        }, stop);
    }
    std::vector<std::uint64_t> matches;
    for (const auto& partMatches : found) matches.insert(matches.end(), partMatches.begin(), partMatches.end());
    std::sort(matches.begin(), matches.end());
    matches.erase(std::unique(matches.begin(), matches.end()), matches.end());
    return matches;
}

}  // namespace

std::string DuplicateGroups::Reason(std::size_t record) const {
    switch (match[record]) {
        case DuplicateMatch::Exact: return "exact";
        case DuplicateMatch::Near: return DescribeDifferences(differences[record]);
        case DuplicateMatch::None:
        case DuplicateMatch::First: return {};
    }
    return {};
}

std::size_t DuplicateGroups::GroupCount() const {
    return static_cast<std::size_t>(std::count(match.begin(), match.end(), DuplicateMatch::First));
}

DuplicateGroups FindDuplicateGroups(const std::vector<ValidatorAddress>& addresses, unsigned threads) {
    return *FindDuplicateGroups(addresses, threads, nullptr);
}

std::optional<DuplicateGroups> FindDuplicateGroups(const std::vector<ValidatorAddress>& addresses, unsigned threads,
                                                   const std::atomic<bool>* stop) {
    const std::size_t count = addresses.size();
    const unsigned parts = std::max(1U, WorkParts(threads, count, kRecordsPerPart));
    DuplicateGroups groups;
    groups.group.resize(count);
    for (std::size_t record = 0; record < count; ++record) groups.group[record] = static_cast<std::uint32_t>(record);

    // Until a record's turn in the list-order walk below, its group holds its exact original.
    // A key per record, for one search after the other.
    std::vector<std::uint32_t> keys(count);
    FindExactOriginals(addresses, parts, keys, groups.group, stop);
    const std::vector<std::uint32_t>& exactOriginals = groups.group;
    // The pairs that match where the list says nothing against them; then what the list says
    // of the records of those pairs, by which the walk below decides.
    std::vector<std::uint64_t> matches;
    ListEvidence evidence;
    {
        SummaryTable summaries(count, parts);
        Summarize(addresses, exactOriginals, parts, summaries, stop);
        matches = FindNearMatches(addresses, summaries.All(), parts, keys, stop);
        if (StopAsked(stop)) return std::nullopt;
        std::vector<std::uint32_t> paired;
        paired.reserve(2 * matches.size());
        for (const std::uint64_t match : matches) {
            paired.push_back(static_cast<std::uint32_t>(match >> 32));
            paired.push_back(static_cast<std::uint32_t>(match));
        }
        std::sort(paired.begin(), paired.end());
        paired.erase(std::unique(paired.begin(), paired.end()), paired.end());
        evidence = ListEvidence(summaries.All(), exactOriginals, paired, parts);
    }
    const auto compare = [&](std::uint32_t first, std::uint32_t record) {
        return CompareRecords(addresses, evidence, first, record);
    };
    // Made once the summaries are gone, so that the search's peak of memory holds neither.
    groups.match.assign(count, DuplicateMatch::None);
    groups.differences.assign(count, kSameForm);

    // In list order, so that each earlier record already has its group. An exact copy joins
    // its original's group: its address and what the list says of it are its original's.
    auto nextMatch = matches.begin();
    constexpr std::uint32_t kRecordsBetweenLooks = 1U << 16;
    for (std::uint32_t record = 0; record < count; ++record) {
        if (record % kRecordsBetweenLooks == 0 && StopAsked(stop)) return std::nullopt;
        if (IsExactCopy(exactOriginals, record)) {
            const std::uint32_t first = groups.group[exactOriginals[record]];
            groups.group[record] = first;
            groups.match[record] = DuplicateMatch::Exact;
            groups.match[first] = DuplicateMatch::First;
            continue;
        }
        for (; nextMatch != matches.end() && (*nextMatch >> 32) == record; ++nextMatch) {
            if (groups.match[record] != DuplicateMatch::None) continue;
            const auto earlier = static_cast<std::uint32_t>(*nextMatch);
            const std::uint32_t first = groups.group[earlier];
            if (first != earlier && !compare(earlier, record)) continue;
            if (const auto differences = compare(first, record)) {
                groups.group[record] = first;
                groups.match[record] = DuplicateMatch::Near;
                groups.differences[record] = *differences;
                groups.match[first] = DuplicateMatch::First;
            }
        }
    }
    return groups;
}

std::vector<std::vector<bool>> MatchesOfAllPairs(const std::vector<ValidatorAddress>& addresses) {
    const std::size_t count = addresses.size();
    std::vector<std::uint32_t> originals(count);
    for (std::size_t record = 0; record < count; ++record) originals[record] = static_cast<std::uint32_t>(record);
    std::vector<std::uint32_t> keys(count);
    FindExactOriginals(addresses, 1, keys, originals);
    SummaryTable summaries(count, 1);
    Summarize(addresses, originals, 1, summaries);
    std::vector<std::uint32_t> all(count);
    for (std::size_t record = 0; record < count; ++record) all[record] = static_cast<std::uint32_t>(record);
    const ListEvidence evidence(summaries.All(), originals, all, 1);
    std::vector<std::vector<bool>> matches(count, std::vector<bool>(count));
    for (std::uint32_t a = 0; a < count; ++a) {
        for (std::uint32_t b = 0; b < count; ++b) {
            const bool sameContent = originals[a] == originals[b];
            matches[a][b] = sameContent || CompareRecords(addresses, evidence, a, b).has_value();
        }
    }
    return matches;
}
