#pragma once

// What near-duplicate finding keeps of each record of a list, and the block keys made of it.

#include "engine/KeyBlocks.h"
#include "engine/MatchPrefilter.h"

#include <array>
#include <cstdint>

/// The keys that put records into one block: each pairs two parts, so that a copy with an
/// error in any one part still shares a block with its original.
enum class BlockKind { PostalNumber, StreetNumber, TownNumber, PostalStreet, TownStreet };
constexpr std::array<BlockKind, 5> kBlockKinds = {BlockKind::PostalNumber, BlockKind::StreetNumber, BlockKind::TownNumber,
                                                   BlockKind::PostalStreet, BlockKind::TownStreet};

/// What the search keeps of each record: its prefilter and the hashes its block keys are
/// made of, 40 bytes. The texts of the normalised form are made again for the few pairs that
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
static_assert(sizeof(RecordSummary) == 40, "a million summaries are held at once");
