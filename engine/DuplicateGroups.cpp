#include "engine/DuplicateGroups.h"

#include "engine/AddressNormalizer.h"
#include "engine/AddressWords.h"
#include "engine/MatchPrefilter.h"
#include "engine/ParallelWork.h"
#include "engine/PostalCodeText.h"
#include "engine/ValidatorAddress.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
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

/// The keys that put records into one block: each pairs two parts, so that a copy with an
/// error in any one part still shares a block with its original.
enum class BlockKind { PostalNumber, StreetNumber, TownNumber, PostalStreet, TownStreet };
constexpr std::array<BlockKind, 5> kBlockKinds = {BlockKind::PostalNumber, BlockKind::StreetNumber, BlockKind::TownNumber,
                                                   BlockKind::PostalStreet, BlockKind::TownStreet};

constexpr std::uint32_t kNoKey = 0;

/// The block key of two parts from their hashes (PartHash); kNoKey when either is empty.
std::uint32_t PairKey(std::uint32_t first, std::uint32_t second) {
    if (first == 0 || second == 0) return kNoKey;
    const std::uint64_t mixed = ((std::uint64_t{first} * 0x9E3779B97F4A7C15ULL) ^ second) * 0xBF58476D1CE4E5B9ULL;
    const auto key = static_cast<std::uint32_t>(mixed ^ (mixed >> 32));
    return key == kNoKey ? 1 : key;
}

std::uint32_t PairKey(std::string_view first, std::string_view second) { return PairKey(PartHash(first), PartHash(second)); }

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

/// What the search keeps of each record: its prefilter and the hashes its block keys are
/// made of, 44 bytes. The texts of the normalised form are made again for the few pairs that
/// pass the prefilter, so a million records hold no texts of their own.
struct RecordSummary {
    MatchPrefilter prefilter;
    std::uint32_t street = 0;       // PartHash of the street's name
    std::uint32_t postalCode = 0;   // PartHash of PostalCodeForBlocks

    std::uint32_t Key(BlockKind kind) const {
        switch (kind) {
            case BlockKind::PostalNumber: return PairKey(postalCode, prefilter.HouseNumberHash());
            case BlockKind::StreetNumber: return PairKey(street, prefilter.HouseNumberHash());
            case BlockKind::TownNumber: return PairKey(prefilter.TownHash(), prefilter.HouseNumberHash());
            case BlockKind::PostalStreet: return PairKey(postalCode, street);
            case BlockKind::TownStreet: return PairKey(prefilter.TownHash(), street);
        }
        return kNoKey;
    }
};

/// Calls `visit(record, parts)` with the normalised parts of every record that is not an exact
/// copy (exact copies follow their original) and `visitCopy(record)` for each copy, the list
/// cut into runs of kRecordsPerPiece that `parts` threads take one after another.
template <typename Visit, typename VisitCopy>
void ForEachNormalizedRecord(const std::vector<ValidatorAddress>& addresses, const std::vector<std::uint32_t>& exactOriginals,
                             unsigned parts, const Visit& visit, const VisitCopy& visitCopy) {
    PieceDealer dealer((addresses.size() + kRecordsPerPiece - 1) / kRecordsPerPiece);
    RunInParallel(parts, [&](unsigned) {
        AddressNormalizer normalizer(AddressWords::Load());
        for (std::size_t piece = 0; dealer.Next(piece);) {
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
               unsigned parts, SummaryTable& summaries) {
    const auto summarize = [&](std::size_t record, const AddressParts& addressParts) {
        summaries.Set(record, {MatchPrefilter(addressParts), PartHash(addressParts.street),
                               PartHash(PostalCodeForBlocks(addressParts.postalCode))});
    };
    ForEachNormalizedRecord(addresses, exactOriginals, parts, summarize,
                            [&](std::size_t record) { summaries.Set(record, RecordSummary()); });
}

/// The normalised parts of two records, made with buffers each thread keeps.
std::pair<AddressParts, AddressParts> NormalizedPair(const ValidatorAddress& a, const ValidatorAddress& b) {
    thread_local AddressNormalizer first(AddressWords::Load());
    thread_local AddressNormalizer second(AddressWords::Load());
    return {first.Normalize(a).Parts(), second.Normalize(b).Parts()};
}

/// Whether CompareAddresses matches the two records, from their normalised forms.
std::optional<AddressDifferences> CompareRecords(const ValidatorAddress& a, const ValidatorAddress& b) {
    const auto [partsA, partsB] = NormalizedPair(a, b);
    return CompareAddresses(partsA, partsB);
}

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

/// The other cells of every record and their signatures; empty without other cells.
class Evidence {
public:
    /// `cells` of every record, or none (an empty table).
    Evidence(const OtherCellTable& cells, unsigned parts) : otherCells(cells), signatures(cells.Records()) {
        FillInParts(signatures, parts, [&](std::size_t record) { return SignatureOf(cells.Of(record)); });
    }
    bool Empty() const { return otherCells.Records() == 0; }
    EvidenceCells Of(std::size_t record) const { return otherCells.Of(record); }
    bool Agree(std::uint32_t a, std::uint32_t b) const {
        return MayAgree(signatures[a], signatures[b]) && OtherCellsAgree(otherCells.Of(a), otherCells.Of(b));
    }
    bool Confirm(std::uint32_t a, std::uint32_t b) const { return OtherCellsConfirm(otherCells.Of(a), otherCells.Of(b)); }

private:
    const OtherCellTable& otherCells;
    std::vector<OtherCellsSignature> signatures;
};

/// Whether two records match with the evidence of their other cells: CompareAddresses, one
/// slip (CompareAddressesWithSlip) when the other cells agree, the fields weighed together
/// (CompareConfirmedAddresses) when they confirm one customer.
std::optional<AddressDifferences> CompareRecordsWithCells(const std::vector<ValidatorAddress>& addresses,
                                                          const Evidence& evidence, std::uint32_t a,
                                                          std::uint32_t b) {
    if (!evidence.Agree(a, b)) return CompareRecords(addresses[a], addresses[b]);
    const auto [partsA, partsB] = NormalizedPair(addresses[a], addresses[b]);
    return evidence.Confirm(a, b) ? CompareConfirmedAddresses(partsA, partsB) : CompareAddressesWithSlip(partsA, partsB);
}

struct KeyedRecord {
    std::uint32_t key;
    std::uint32_t record;
};

/// Sorts by key, keeping the list order of records with the same key: three passes of a
/// radix sort on 11 bits each, through `spare` (left with unspecified contents). Counts of
/// 2,048 digits stay in the first-level cache, where 16-bit digits would need 256 KB of
/// counts cleared for each share.
void SortByKey(std::vector<KeyedRecord>& records, std::vector<KeyedRecord>& spare) {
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
/// the visits read is in the cache when they come.
template <typename KeyOf, typename Prefetch, typename VisitBlock>
void ForEachBlock(std::size_t records, const KeyOf& keyOf, unsigned parts, const Prefetch& prefetch,
                  const VisitBlock& visitBlock) {
    constexpr unsigned kRoundsPerPart = 4;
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
        for (std::size_t share = 0; dealer.Next(share);) {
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

/// Sets `originals[record]` (the record itself on entry) to the earliest record with the same
/// content key, where an earlier one has it. `keys` holds a key per record on return.
void FindExactOriginals(const std::vector<ValidatorAddress>& addresses, unsigned parts, std::vector<std::uint32_t>& keys,
                        std::vector<std::uint32_t>& originals) {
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
    });
}

/// The pairs (later << 32 | earlier) of records that CompareAddresses matches among the
/// candidates of all blocks, sorted, each once. `keys` (one per record) is overwritten.
std::vector<std::uint64_t> FindNearMatches(const std::vector<ValidatorAddress>& addresses,
                                           std::span<const RecordSummary> summaries, const Evidence& evidence,
                                           unsigned parts, std::vector<std::uint32_t>& keys) {
    // With other cells, a pair that the prefilter rules out may still match with one slip
    // when its other cells agree.
    const bool withCells = !evidence.Empty();
    const auto match = [&](std::uint32_t earlier, std::uint32_t later, bool mayMatch) {
        if (!withCells) return mayMatch && CompareRecords(addresses[earlier], addresses[later]).has_value();
        if (!mayMatch && !evidence.Agree(earlier, later)) return false;
        return CompareRecordsWithCells(addresses, evidence, earlier, later).has_value();
    };
    std::vector<std::vector<std::uint64_t>> found(parts);
    std::vector<bool> keysWithoutNumber;
    for (std::size_t kind = 0; kind < kBlockKinds.size(); ++kind) {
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
                    if (match(begin[earlier].record, begin[later].record, mayMatch))
                        found[part].push_back((std::uint64_t{begin[later].record} << 32) | begin[earlier].record);
                }
            }
        });
    }
    std::vector<std::uint64_t> matches;
    for (const auto& partMatches : found) matches.insert(matches.end(), partMatches.begin(), partMatches.end());
    std::sort(matches.begin(), matches.end());
    matches.erase(std::unique(matches.begin(), matches.end()), matches.end());
    return matches;
}

/// The pairs (later << 32 | earlier) of records that match only with the evidence of their
/// other cells, unsorted. Blocks pair the street, and the town, with each of a record's first
/// other cells, so a copy whose number, postal code or town slipped still meets its original,
/// and so does one that lost its number and misspelt its street; and they pair the first two
/// other cells, so a copy with errors in every address part meets it too.
std::vector<std::uint64_t> FindSlipMatches(const std::vector<ValidatorAddress>& addresses,
                                           const std::vector<std::uint32_t>& exactOriginals,
                                           const Evidence& evidence, unsigned parts) {
    constexpr std::size_t kPlaceKeys = kEvidenceCells * 2;
    constexpr std::size_t kKeysPerRecord = kPlaceKeys + 1;
    std::vector<std::array<std::uint32_t, kKeysPerRecord>> columnKeys(addresses.size());
    const auto slotKey = [](std::uint32_t key, std::size_t slot) {
        return key == kNoKey ? kNoKey : static_cast<std::uint32_t>(key * 31 + slot + 1);
    };
    const auto keyRecord = [&](std::size_t record, const AddressParts& addressParts) {
        const std::array<std::string_view, 2> places = {addressParts.street, addressParts.town};
        const EvidenceCells cells = evidence.Of(record);
        for (std::size_t column = 0; column < cells.size(); ++column) {
            for (std::size_t place = 0; place < places.size(); ++place) {
                const std::size_t slot = column * places.size() + place;
                columnKeys[record][slot] = slotKey(PairKey(places[place], cells[column]), slot);
            }
        }
        // The first two cells, in either order (a given name and a surname swapped): a copy
        // whose street, postal code and town all took typing errors still meets its original
        // through them. (One pass more; the other pairs of cells found no more copies.)
        const auto [low, high] = std::minmax(cells[0], cells[1]);
        columnKeys[record][kPlaceKeys] = slotKey(PairKey(low, high), kPlaceKeys);
    };
    ForEachNormalizedRecord(addresses, exactOriginals, parts, keyRecord, [](std::size_t) {});
    std::vector<std::vector<std::uint64_t>> found(parts);
    for (std::size_t slot = 0; slot < kKeysPerRecord; ++slot) {
        const auto keyOf = [keyData = columnKeys.data(), slot](std::size_t record) { return keyData[record][slot]; };
        const auto prefetch = [](std::uint32_t) {};  // the visits normalise the records, which costs far more
        ForEachBlock(columnKeys.size(), keyOf, parts, prefetch, [&](unsigned part, const KeyedRecord* begin, const KeyedRecord* end) {
            const auto size = static_cast<std::size_t>(end - begin);
            for (std::size_t later = 1; later < size; ++later) {
                const std::size_t first = size <= kWholeBlock || later < kPredecessors ? 0 : later - kPredecessors;
                for (std::size_t earlier = first; earlier < later; ++earlier) {
                    const std::uint32_t a = begin[earlier].record;
                    const std::uint32_t b = begin[later].record;
                    // Pairs without agreeing cells are the plain search's.
                    if (evidence.Agree(a, b) && CompareRecordsWithCells(addresses, evidence, a, b))
                        found[part].push_back((std::uint64_t{b} << 32) | a);
                }
            }
        });
    }
    std::vector<std::uint64_t> matches;
    for (const auto& partMatches : found) matches.insert(matches.end(), partMatches.begin(), partMatches.end());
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

DuplicateGroups FindDuplicateGroups(const std::vector<ValidatorAddress>& addresses, unsigned threads,
                                    const OtherCellTable& otherCells) {
    const std::size_t count = addresses.size();
    const unsigned parts = std::max(1U, WorkParts(threads, count, kRecordsPerPart));
    DuplicateGroups groups;
    groups.group.resize(count);
    groups.match.assign(count, DuplicateMatch::None);
    groups.differences.assign(count, kSameForm);
    for (std::size_t record = 0; record < count; ++record) groups.group[record] = static_cast<std::uint32_t>(record);

    // Until a record's turn in the list-order walk below, its group holds its exact original.
    // A key per record, for one search after the other.
    std::vector<std::uint32_t> keys(count);
    FindExactOriginals(addresses, parts, keys, groups.group);
    const std::vector<std::uint32_t>& exactOriginals = groups.group;
    const bool withCells = otherCells.Records() == count && count != 0;
    const OtherCellTable noCells;
    const Evidence evidence(withCells ? otherCells : noCells, parts);
    std::vector<std::uint64_t> matches;
    {
        SummaryTable summaries(count, parts);
        Summarize(addresses, exactOriginals, parts, summaries);
        matches = FindNearMatches(addresses, summaries.All(), evidence, parts, keys);
    }
    if (withCells) {
        const std::vector<std::uint64_t> slips = FindSlipMatches(addresses, exactOriginals, evidence, parts);
        matches.insert(matches.end(), slips.begin(), slips.end());
        std::sort(matches.begin(), matches.end());
        matches.erase(std::unique(matches.begin(), matches.end()), matches.end());
    }
    const auto compare = [&](std::uint32_t first, std::uint32_t record) {
        return withCells ? CompareRecordsWithCells(addresses, evidence, first, record)
                         : CompareRecords(addresses[first], addresses[record]);
    };

    // In list order, so that each earlier record already has its group. Every record of a
    // group matches the group's first record itself: an exact copy of a record that joined
    // its group only through evidence the copy does not share (its own other cells differ)
    // takes its original out of that group, and the two lead a group of their own, since
    // the same content is surer than the evidence.
    const auto join = [&](std::uint32_t record, std::uint32_t first, DuplicateMatch match, AddressDifferences differences) {
        groups.group[record] = first;
        groups.match[record] = match;
        groups.differences[record] = differences;
        groups.match[first] = DuplicateMatch::First;
    };
    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> copiesOfNearRecords;
    bool anyLeft = false;
    auto nextMatch = matches.begin();
    for (std::uint32_t record = 0; record < count; ++record) {
        if (IsExactCopy(exactOriginals, record)) {
            const std::uint32_t original = exactOriginals[record];
            const std::uint32_t first = groups.group[original];
            if (groups.match[original] != DuplicateMatch::Near || compare(first, record)) {
                join(record, first, DuplicateMatch::Exact, kSameForm);
                if (groups.match[original] == DuplicateMatch::Near) copiesOfNearRecords[original].push_back(record);
                continue;
            }
            join(original, original, DuplicateMatch::First, kSameForm);
            anyLeft = true;
            for (const std::uint32_t copy : copiesOfNearRecords[original]) join(copy, original, DuplicateMatch::Exact, kSameForm);
            join(record, original, DuplicateMatch::Exact, kSameForm);
            continue;
        }
        for (; nextMatch != matches.end() && (*nextMatch >> 32) == record; ++nextMatch) {
            if (groups.match[record] != DuplicateMatch::None) continue;
            const std::uint32_t first = groups.group[static_cast<std::uint32_t>(*nextMatch)];
            if (const auto differences = compare(first, record)) join(record, first, DuplicateMatch::Near, *differences);
        }
    }
    // A first record whose only other member left with its copies is in no group.
    if (!anyLeft) return groups;
    std::vector<bool> hasMembers(count);
    for (std::uint32_t record = 0; record < count; ++record)
        if (groups.group[record] != record) hasMembers[groups.group[record]] = true;
    for (std::uint32_t record = 0; record < count; ++record)
        if (groups.match[record] == DuplicateMatch::First && !hasMembers[record]) groups.match[record] = DuplicateMatch::None;
    return groups;
}
