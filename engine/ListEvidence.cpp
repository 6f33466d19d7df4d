#include "engine/ListEvidence.h"

#include "engine/ParallelWork.h"

#include <algorithm>
#include <bit>

namespace {

/// The keys of a record that the evidence counts by.
struct EvidenceKeys {
    std::uint32_t spelling = kNoKey;     // street name and directionals in the record's place
    std::uint32_t town = kNoKey;         // the town alone
    std::uint32_t streetNumber = kNoKey;  // street name and house number in the record's place
};

/// A record's place key for `postal`, or for `town` where it has no postal code.
std::uint32_t InPlace(const RecordSummary& summary, BlockKind postal, BlockKind town) {
    const std::uint32_t key = summary.Key(postal);
    return key != kNoKey ? key : summary.Key(town);
}

EvidenceKeys KeysOf(const RecordSummary& summary) {
    return {PairKey(InPlace(summary, BlockKind::PostalStreet, BlockKind::TownStreet), summary.prefilter.Directionals() + 1U),
            summary.prefilter.TownHash(), PairKey(InPlace(summary, BlockKind::PostalNumber, BlockKind::TownNumber), summary.street)};
}

/// A small table from keys to a tally (a count that stops at 2, or a set of directional bits),
/// by open addressing: the keys of the records asked about, looked up for every record of the
/// list in a few instructions.
class KeyTally {
public:
    KeyTally() = default;
    explicit KeyTally(std::size_t keys) : slots(std::bit_ceil(std::max<std::size_t>(4 * keys, 16))) {}

    void Add(std::uint32_t key) {
        if (key != kNoKey) slots[IndexOf(key)].key = key;
    }
    /// The tally of `key`, or null when it was not added.
    std::uint8_t* Find(std::uint32_t key) {
        if (key == kNoKey || slots.empty()) return nullptr;
        Slot& slot = slots[IndexOf(key)];
        return slot.key == key ? &slot.tally : nullptr;
    }
    std::uint8_t Tally(std::uint32_t key) const {
        if (key == kNoKey || slots.empty()) return 0;
        const Slot& slot = slots[IndexOf(key)];
        return slot.key == key ? slot.tally : 0;
    }
    /// Adds the tallies of `other`, a copy of this table tallied elsewhere: counts summed up to
    /// 2, bits joined.
    void Merge(const KeyTally& other, bool bits) {
        for (std::size_t index = 0; index < slots.size(); ++index) {
            std::uint8_t& tally = slots[index].tally;
            const std::uint8_t more = other.slots[index].tally;
            tally = bits ? static_cast<std::uint8_t>(tally | more) : static_cast<std::uint8_t>(std::min(2, tally + more));
        }
    }

private:
    struct Slot {
        std::uint32_t key = kNoKey;
        std::uint8_t tally = 0;
    };
    /// The slot that holds `key`, or the empty one where it would go.
    std::size_t IndexOf(std::uint32_t key) const {
        const std::size_t mask = slots.size() - 1;
        std::size_t index = (key * 0x9E3779B1U) & mask;
        while (slots[index].key != kNoKey && slots[index].key != key) index = (index + 1) & mask;
        return index;
    }
    std::vector<Slot> slots;
};

struct Tallies {
    KeyTally spellings;
    KeyTally towns;
    KeyTally directionals;

    void Count(const EvidenceKeys& keys, std::uint8_t directionalBits) {
        if (std::uint8_t* count = spellings.Find(keys.spelling)) *count = static_cast<std::uint8_t>(std::min(2, *count + 1));
        if (std::uint8_t* count = towns.Find(keys.town)) *count = static_cast<std::uint8_t>(std::min(2, *count + 1));
        if (std::uint8_t* bits = directionals.Find(keys.streetNumber)) *bits = static_cast<std::uint8_t>(*bits | directionalBits);
    }
    void Merge(const Tallies& other) {
        spellings.Merge(other.spellings, false);
        towns.Merge(other.towns, false);
        directionals.Merge(other.directionals, true);
    }
};

}  // namespace

ListEvidence::ListEvidence(std::span<const RecordSummary> summaries, const std::vector<std::uint32_t>& exactOriginals,
                           std::span<const std::uint32_t> records, unsigned parts) {
    Tallies asked{KeyTally(records.size()), KeyTally(records.size()), KeyTally(records.size())};
    for (const std::uint32_t record : records) {
        const EvidenceKeys keys = KeysOf(summaries[exactOriginals[record]]);
        asked.spellings.Add(keys.spelling);
        asked.towns.Add(keys.town);
        asked.directionals.Add(keys.streetNumber);
    }
    // Every record of the list is counted where its keys are among those asked about; an
    // exact copy with its original's summary.
    std::vector<Tallies> partTallies(parts, asked);
    const std::size_t partSize = (summaries.size() + parts - 1) / parts;
    RunInParallel(parts, [&](unsigned part) {
        Tallies& tallies = partTallies[part];
        const std::size_t end = std::min(summaries.size(), (part + 1) * partSize);
        for (std::size_t record = part * partSize; record < end; ++record) {
            const RecordSummary& summary = summaries[exactOriginals[record]];
            tallies.Count(KeysOf(summary), summary.prefilter.Directionals());
        }
    });
    Tallies& total = partTallies[0];
    for (unsigned part = 1; part < parts; ++part) total.Merge(partTallies[part]);
    facts.reserve(records.size());
    for (const std::uint32_t record : records) {
        const EvidenceKeys keys = KeysOf(summaries[exactOriginals[record]]);
        facts[record] = {total.spellings.Tally(keys.spelling) >= 2, total.towns.Tally(keys.town) >= 2,
                         total.directionals.Tally(keys.streetNumber)};
    }
}

ListEvidence::Facts ListEvidence::Of(std::uint32_t record) const {
    const auto found = facts.find(record);
    return found == facts.end() ? Facts() : found->second;
}

PairEvidence ListEvidence::ForPair(std::uint32_t a, std::uint32_t b) const {
    const Facts first = Of(a);
    const Facts second = Of(b);
    return {first.streetReal && second.streetReal, first.townReal && second.townReal,
            static_cast<std::uint8_t>(first.directionalsNearby | second.directionalsNearby)};
}
