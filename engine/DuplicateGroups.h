#pragma once

#include "engine/AddressSimilarity.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class ValidatorAddress;

/// A record's place in the duplicate groups of a list.
enum class DuplicateMatch : std::uint8_t {
    None,   // in no group of two or more
    First,  // the first record (earliest line) of a group
    Exact,  // the same content key as an earlier record of its group
    Near,   // the same address as the group's first record, written differently
};

/// The duplicate groups of a list, per record (indices into the list's records).
struct DuplicateGroups {
    /// The index of the first record of the record's group; its own index when the record is
    /// a group's first or in no group.
    std::vector<std::uint32_t> group;
    std::vector<DuplicateMatch> match;
    /// For a near record: how it differs from the group's first record.
    std::vector<AddressDifferences> differences;

    /// Why the record is in its group: "exact", a near record's differences in words
    /// (DescribeDifferences), empty for a first record and one in no group.
    std::string Reason(std::size_t record) const;
    /// The number of groups (of two or more records).
    std::size_t GroupCount() const;
};

/// Groups the records that name the same delivery point. A record with the same content key
/// as an earlier one (ValidatorAddress::GetHashKey, the exact duplicate rule) joins that
/// record's group; any other record joins the group of the earliest earlier record it matches
/// (CompareAddresses, with what the list says of both: ListEvidence), provided it also
/// matches that group's first record, so a chain of small differences never joins two
/// different addresses. Only address parts decide: the other cells of a line (names,
/// customer numbers, dates) never make two addresses one. Candidates come from blocks of
/// records that share a key (postal code, street or town with the house number, street with
/// postal code or town); a large block compares each record with its nearest predecessors
/// only, so the work stays linear. The result is the same for any number of `threads`
/// (0: the machine's cores for a long list) and any order of the work.
DuplicateGroups FindDuplicateGroups(const std::vector<ValidatorAddress>& addresses, unsigned threads);
/// FindDuplicateGroups that looks at `stop` between its pieces of work (a few milliseconds
/// each on a million records) and, once it reads true, stops and returns nothing.
std::optional<DuplicateGroups> FindDuplicateGroups(const std::vector<ValidatorAddress>& addresses, unsigned threads,
                                                   const std::atomic<bool>* stop);

/// Whether each pair of records matches as FindDuplicateGroups decides a pair (CompareAddresses
/// with what the list says of both; exact copies match their originals), for every pair and not
/// only for the candidates of its blocks: row a, column b. For checking the decisions on small
/// lists; the work grows with the square of the records.
std::vector<std::vector<bool>> MatchesOfAllPairs(const std::vector<ValidatorAddress>& addresses);
