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
#include <optional>
#include <unordered_map>
#include <utility>

namespace {

constexpr std::uint32_t kNoRecord = UINT32_MAX;
// A block up to this size compares all its pairs; a larger one compares each record with
// this many of its predecessors in the block, so that a key many records share (a big
// town's "1") costs linear time.
constexpr std::size_t kWholeBlock = 48;
constexpr std::size_t kPredecessors = 24;
// The bits of the table of keys that records without a house number have.
constexpr std::size_t kKeyTableBits = std::size_t{1} << 22;
// Threads pay from about this many records on.
constexpr std::size_t kRecordsPerPart = 20000;

/// The keys that put records into one block: each pairs two parts, so that a copy with an
/// error in any one part still shares a block with its original.
enum class BlockKind { PostalNumber, StreetNumber, TownNumber, PostalStreet, TownStreet };
constexpr std::array<BlockKind, 5> kBlockKinds = {BlockKind::PostalNumber, BlockKind::StreetNumber, BlockKind::TownNumber,
                                                   BlockKind::PostalStreet, BlockKind::TownStreet};

constexpr std::uint32_t kNoKey = 0;

/// The block key of two texts; kNoKey when either is empty.
std::uint32_t PairKey(std::string_view first, std::string_view second) {
    if (first.empty() || second.empty()) return kNoKey;
    const std::hash<std::string_view> hash;
    const std::uint64_t mixed = (hash(first) * 0x9E3779B97F4A7C15ULL) ^ hash(second);
    const auto key = static_cast<std::uint32_t>(mixed ^ (mixed >> 32));
    return key == kNoKey ? 1 : key;
}

std::uint32_t BlockKey(BlockKind kind, const AddressParts& parts) {
    switch (kind) {
        case BlockKind::PostalNumber: return PairKey(PostalCodeForBlocks(parts.postalCode), parts.houseNumber);
        case BlockKind::StreetNumber: return PairKey(parts.street, parts.houseNumber);
        case BlockKind::TownNumber: return PairKey(parts.town, parts.houseNumber);
        case BlockKind::PostalStreet: return PairKey(PostalCodeForBlocks(parts.postalCode), parts.street);
        case BlockKind::TownStreet: return PairKey(parts.town, parts.street);
    }
    return kNoKey;
}

std::uint32_t ExactKey(const ValidatorAddress& address) {
    const ValidatorHashKey& digest = address.GetHashKey();
    const std::uint32_t key = (std::uint32_t{digest[0]} << 24) | (std::uint32_t{digest[1]} << 16) |
                              (std::uint32_t{digest[2]} << 8) | digest[3];
    return key == kNoKey ? 1 : key;
}

/// What the search keeps of each record: its block keys and its prefilter, about sixty bytes.
/// The texts of the normalised form are made again for the few pairs that pass the
/// prefilter, so a million records hold no texts of their own.
struct RecordSummary {
    std::array<std::uint32_t, kBlockKinds.size()> keys{};
    MatchPrefilter prefilter;
};

/// Calls `visit(record, parts)` with the normalised parts of every record that is not an exact
/// copy (exact copies follow their original), the list cut into `parts` runs worked on in
/// parallel.
template <typename Visit>
void ForEachNormalizedRecord(const std::vector<ValidatorAddress>& addresses, const std::vector<std::uint32_t>& exactOriginals,
                             unsigned parts, const Visit& visit) {
    const AddressWords& words = AddressWords::Load();
    const std::size_t partSize = (addresses.size() + parts - 1) / parts;
    RunInParallel(parts, [&](unsigned part) {
        const std::size_t end = std::min(addresses.size(), (part + 1) * partSize);
        for (std::size_t record = part * partSize; record < end; ++record) {
            if (exactOriginals[record] != kNoRecord) continue;
            const NormalizedAddress normalized = NormalizeAddress(addresses[record], words);
            visit(record, normalized.Parts());
        }
    });
}

std::vector<RecordSummary> Summarize(const std::vector<ValidatorAddress>& addresses,
                                     const std::vector<std::uint32_t>& exactOriginals, unsigned parts) {
    std::vector<RecordSummary> summaries(addresses.size());
    ForEachNormalizedRecord(addresses, exactOriginals, parts, [&](std::size_t record, const AddressParts& addressParts) {
        RecordSummary& summary = summaries[record];
        for (std::size_t kind = 0; kind < kBlockKinds.size(); ++kind) summary.keys[kind] = BlockKey(kBlockKinds[kind], addressParts);
        summary.prefilter = MatchPrefilter(addressParts);
    });
    return summaries;
}

/// Whether CompareAddresses matches the two records, from their normalised forms.
std::optional<AddressDifferences> CompareRecords(const ValidatorAddress& a, const ValidatorAddress& b) {
    const AddressWords& words = AddressWords::Load();
    return CompareAddresses(NormalizeAddress(a, words).Parts(), NormalizeAddress(b, words).Parts());
}

/// The other cells of every record and their signatures; empty without other cells.
class Evidence {
public:
    Evidence(std::span<const OtherCells> cells, unsigned parts) : otherCells(cells), signatures(cells.size()) {
        const std::size_t partSize = (cells.size() + parts - 1) / parts;
        RunInParallel(parts, [&](unsigned part) {
            const std::size_t end = std::min(cells.size(), (part + 1) * partSize);
            for (std::size_t record = part * partSize; record < end; ++record) signatures[record] = SignatureOf(cells[record]);
        });
    }
    bool Empty() const { return otherCells.empty(); }
    const OtherCells& Of(std::size_t record) const { return otherCells[record]; }
    bool Agree(std::uint32_t a, std::uint32_t b) const {
        return MayAgree(signatures[a], signatures[b]) && OtherCellsAgree(otherCells[a], otherCells[b]);
    }
    bool Confirm(std::uint32_t a, std::uint32_t b) const { return OtherCellsConfirm(otherCells[a], otherCells[b]); }

private:
    std::span<const OtherCells> otherCells;
    std::vector<OtherCellsSignature> signatures;
};

/// Whether two records match with the evidence of their other cells: CompareAddresses, one
/// slip (CompareAddressesWithSlip) when the other cells agree, the fields weighed together
/// (CompareConfirmedAddresses) when they confirm one customer.
std::optional<AddressDifferences> CompareRecordsWithCells(const std::vector<ValidatorAddress>& addresses,
                                                          const Evidence& evidence, std::uint32_t a,
                                                          std::uint32_t b) {
    if (!evidence.Agree(a, b)) return CompareRecords(addresses[a], addresses[b]);
    const AddressWords& words = AddressWords::Load();
    const NormalizedAddress first = NormalizeAddress(addresses[a], words);
    const NormalizedAddress second = NormalizeAddress(addresses[b], words);
    return evidence.Confirm(a, b) ? CompareConfirmedAddresses(first.Parts(), second.Parts())
                                  : CompareAddressesWithSlip(first.Parts(), second.Parts());
}

struct KeyedRecord {
    std::uint32_t key;
    std::uint32_t record;
};

/// Sorts by key, keeping the list order of records with the same key: two passes of a radix
/// sort on 16 bits each, through `spare` (left with unspecified contents).
void SortByKey(std::vector<KeyedRecord>& records, std::vector<KeyedRecord>& spare) {
    constexpr std::size_t kDigits = std::size_t{1} << 16;
    spare.resize(records.size());
    std::vector<std::uint32_t> starts(kDigits);
    for (const unsigned shift : {0U, 16U}) {
        std::fill(starts.begin(), starts.end(), 0);
        for (const KeyedRecord& record : records) ++starts[(record.key >> shift) & 0xFFFFU];
        std::uint32_t total = 0;
        for (std::uint32_t& start : starts) total += std::exchange(start, total);
        for (const KeyedRecord& record : records) spare[starts[(record.key >> shift) & 0xFFFFU]++] = record;
        records.swap(spare);
    }
}

/// Calls `visitBlock(part, begin, end)` for each block of records that share a key, each
/// part of the work taking the keys that fall to it, so a block is always seen whole by one
/// part. Records appear in each block in list order.
template <typename VisitBlock>
void ForEachBlock(const std::vector<std::uint32_t>& keys, unsigned parts, const VisitBlock& visitBlock) {
    RunInParallel(parts, [&](unsigned part) {
        std::vector<KeyedRecord> mine;
        mine.reserve(keys.size() / parts + 1);
        for (std::size_t record = 0; record < keys.size(); ++record)
            if (keys[record] != kNoKey && keys[record] % parts == part)
                mine.push_back({keys[record], static_cast<std::uint32_t>(record)});
        std::vector<KeyedRecord> spare;
        SortByKey(mine, spare);
        spare = {};
        for (std::size_t begin = 0; begin < mine.size();) {
            std::size_t end = begin + 1;
            while (end < mine.size() && mine[end].key == mine[begin].key) ++end;
            if (end - begin > 1) visitBlock(part, mine.data() + begin, mine.data() + end);
            begin = end;
        }
    });
}

/// For each record, the earliest record with the same content key; kNoRecord for the first
/// of its key.
std::vector<std::uint32_t> FindExactOriginals(const std::vector<ValidatorAddress>& addresses, unsigned parts) {
    std::vector<std::uint32_t> keys(addresses.size());
    for (std::size_t record = 0; record < addresses.size(); ++record) keys[record] = ExactKey(addresses[record]);
    std::vector<std::uint32_t> originals(addresses.size(), kNoRecord);
    ForEachBlock(keys, parts, [&](unsigned, const KeyedRecord* begin, const KeyedRecord* end) {
        for (const KeyedRecord* later = begin + 1; later != end; ++later) {
            const ValidatorHashKey& key = addresses[later->record].GetHashKey();
            for (const KeyedRecord* earlier = begin; earlier != later; ++earlier) {
                if (addresses[earlier->record].GetHashKey() != key) continue;
                // The earliest record with this key, also when `earlier` is itself a copy.
                const std::uint32_t original = originals[earlier->record];
                originals[later->record] = original == kNoRecord ? earlier->record : original;
                break;
            }
        }
    });
    return originals;
}

/// The pairs (later << 32 | earlier) of records that CompareAddresses matches among the
/// candidates of all blocks, sorted, each once.
std::vector<std::uint64_t> FindNearMatches(const std::vector<ValidatorAddress>& addresses,
                                           const std::vector<RecordSummary>& summaries, const Evidence& evidence,
                                           unsigned parts) {
    // With other cells, a pair that the prefilter rules out may still match with one slip
    // when its other cells agree.
    const bool withCells = !evidence.Empty();
    const auto match = [&](std::uint32_t earlier, std::uint32_t later, bool mayMatch) {
        if (!withCells) return mayMatch && CompareRecords(addresses[earlier], addresses[later]).has_value();
        if (!mayMatch && !evidence.Agree(earlier, later)) return false;
        return CompareRecordsWithCells(addresses, evidence, earlier, later).has_value();
    };
    std::vector<std::vector<std::uint64_t>> found(parts);
    std::vector<std::uint32_t> keys(summaries.size());
    for (std::size_t kind = 0; kind < kBlockKinds.size(); ++kind) {
        // Two records with house numbers match only with the same number, and then they share
        // a block keyed with it: blocks without the number only need the pairs where one has
        // none, so only the keys that a record without a number has are kept (marked in a
        // bit table by their low bits; a few other keys slip through, which costs only time).
        const BlockKind blockKind = kBlockKinds[kind];
        const bool withNumber = blockKind == BlockKind::PostalNumber || blockKind == BlockKind::StreetNumber ||
                                blockKind == BlockKind::TownNumber;
        for (std::size_t record = 0; record < keys.size(); ++record) keys[record] = summaries[record].keys[kind];
        if (!withNumber) {
            std::vector<bool> keysWithoutNumber(kKeyTableBits);
            for (std::size_t record = 0; record < keys.size(); ++record)
                if (keys[record] != kNoKey && !summaries[record].prefilter.HasHouseNumber())
                    keysWithoutNumber[keys[record] % kKeyTableBits] = true;
            for (std::size_t record = 0; record < keys.size(); ++record)
                if (keys[record] != kNoKey && !keysWithoutNumber[keys[record] % kKeyTableBits]) keys[record] = kNoKey;
        }
        // Each part gathers a block's prefilters next to each other before it compares its pairs.
        std::vector<std::vector<MatchPrefilter>> blockPrefilters(parts);
        ForEachBlock(keys, parts, [&](unsigned part, const KeyedRecord* begin, const KeyedRecord* end) {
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
    ForEachNormalizedRecord(addresses, exactOriginals, parts, [&](std::size_t record, const AddressParts& addressParts) {
        const std::array<std::string_view, 2> places = {addressParts.street, addressParts.town};
        const OtherCells& cells = evidence.Of(record);
        const std::size_t columns = std::min(kEvidenceCells, cells.size());
        for (std::size_t column = 0; column < columns; ++column) {
            for (std::size_t place = 0; place < places.size(); ++place) {
                const std::size_t slot = column * places.size() + place;
                columnKeys[record][slot] = slotKey(PairKey(places[place], cells[column]), slot);
            }
        }
        // The first two cells, in either order (a given name and a surname swapped): a copy
        // whose street, postal code and town all took typing errors still meets its original
        // through them. (One pass more; the other pairs of cells found no more copies.)
        if (columns >= 2) {
            const auto [low, high] = std::minmax(cells[0], cells[1]);
            columnKeys[record][kPlaceKeys] = slotKey(PairKey(low, high), kPlaceKeys);
        }
    });
    std::vector<std::vector<std::uint64_t>> found(parts);
    std::vector<std::uint32_t> keys(addresses.size());
    for (std::size_t slot = 0; slot < kKeysPerRecord; ++slot) {
        for (std::size_t record = 0; record < keys.size(); ++record) keys[record] = columnKeys[record][slot];
        ForEachBlock(keys, parts, [&](unsigned part, const KeyedRecord* begin, const KeyedRecord* end) {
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
                                    std::span<const OtherCells> otherCells) {
    const std::size_t count = addresses.size();
    const unsigned parts = std::max(1U, WorkParts(threads, count, kRecordsPerPart));
    DuplicateGroups groups;
    groups.group.resize(count);
    groups.match.assign(count, DuplicateMatch::None);
    groups.differences.assign(count, kSameForm);
    for (std::size_t record = 0; record < count; ++record) groups.group[record] = static_cast<std::uint32_t>(record);

    const std::vector<std::uint32_t> exactOriginals = FindExactOriginals(addresses, parts);
    const bool withCells = otherCells.size() == count && count != 0;
    const Evidence evidence(withCells ? otherCells : std::span<const OtherCells>(), parts);
    std::vector<std::uint64_t> matches =
        FindNearMatches(addresses, Summarize(addresses, exactOriginals, parts), evidence, parts);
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
        if (exactOriginals[record] != kNoRecord) {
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
