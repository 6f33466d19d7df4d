#pragma once

#include "engine/AddressSimilarity.h"
#include "engine/RecordSummary.h"

#include <cstdint>
#include <span>
#include <vector>

/// What a list says about each of its records' street, town and directional beyond the record
/// itself: whether the list shows the street's spelling, and the town's, to be real (other
/// records carry it), and which directionals the records of its street and number carry.
/// Near-duplicate finding asks it for the PairEvidence of every pair it compares.
class ListEvidence {
public:
    /// Gathers the evidence from the summaries of the records (an empty summary for an exact
    /// copy, whose original `exactOriginals` names) on `parts` threads. A spelling is real in
    /// its place when another record has it in the same postal code or town, and a town when
    /// another record has it anywhere in the list; an exact copy makes its original's real.
    ListEvidence(std::span<const RecordSummary> summaries, const std::vector<std::uint32_t>& exactOriginals,
                 unsigned parts);

    PairEvidence ForPair(std::uint32_t a, std::uint32_t b) const {
        const Facts& first = facts[a];
        const Facts& second = facts[b];
        return {(first.flags & second.flags & kStreetReal) != 0, (first.flags & second.flags & kTownReal) != 0,
                static_cast<std::uint8_t>(first.directionalsNearby | second.directionalsNearby)};
    }

private:
    static constexpr std::uint8_t kStreetReal = 1;
    static constexpr std::uint8_t kTownReal = 2;
    struct Facts {
        std::uint8_t flags = 0;
        std::uint8_t directionalsNearby = 0;
    };
    std::vector<Facts> facts;
};
