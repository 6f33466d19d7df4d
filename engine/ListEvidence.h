#pragma once

#include "engine/AddressSimilarity.h"
#include "engine/RecordSummary.h"

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

/// What a list says about some of its records' streets, towns and directionals beyond the
/// records themselves: whether the list shows a street's spelling, and a town's, to be real
/// (other records carry it), and which directionals the records of a street and number carry.
/// Near-duplicate finding asks it for the PairEvidence of every pair it decides. It gathers the
/// facts of the records it is asked about only, in one pass over the list, since the pairs
/// worth deciding are few.
class ListEvidence {
public:
    /// Knows nothing: every pair gets the default PairEvidence, the most a pair may match.
    ListEvidence() = default;
    /// Gathers the facts of `records` from the summaries of all records of the list (an empty
    /// summary for an exact copy, whose original `exactOriginals` names) on `parts` threads. A
    /// record's place is its postal code, or its town where it has none. A street's spelling
    /// (its name and directionals) is real when another record has it in the same place, and
    /// a town when another record has it anywhere in the list; an exact copy is such another
    /// record. The directionals nearby are those of the records of the same street and house
    /// number in the same place.
    ListEvidence(std::span<const RecordSummary> summaries, const std::vector<std::uint32_t>& exactOriginals,
                 std::span<const std::uint32_t> records, unsigned parts);

    /// The evidence of a pair; a record whose facts were not gathered counts as one the list
    /// says nothing of.
    PairEvidence ForPair(std::uint32_t a, std::uint32_t b) const;

private:
    struct Facts {
        bool streetReal = false;
        bool townReal = false;
        std::uint8_t directionalsNearby = 0;
    };
    Facts Of(std::uint32_t record) const;
    std::unordered_map<std::uint32_t, Facts> facts;
};
