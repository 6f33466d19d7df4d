#include "engine/ListEvidence.h"

#include <algorithm>

ListEvidence::ListEvidence(std::span<const RecordSummary> summaries, const std::vector<std::uint32_t>& exactOriginals,
                           unsigned parts)
    : facts(summaries.size()) {
    std::vector<std::uint32_t> keys(summaries.size());
    const auto noPrefetch = [](std::uint32_t) {};
    // Each pass keys the records by one pair of parts; every record is in one block a pass,
    // so the threads write the facts of different records.
    const auto pass = [&](const auto& keyOf, const auto& visitBlock) {
        FillInParts(keys, parts, [&](std::size_t record) { return keyOf(summaries[record]); });
        ForEachBlock(keys.size(), [keyData = keys.data()](std::size_t record) { return keyData[record]; }, parts, noPrefetch,
                     [&](unsigned, const KeyedRecord* begin, const KeyedRecord* end) { visitBlock(begin, end); });
    };
    const auto markAll = [&](std::uint8_t flag) {
        return [this, flag](const KeyedRecord* begin, const KeyedRecord* end) {
            for (const KeyedRecord* member = begin; member != end; ++member) facts[member->record].flags |= flag;
        };
    };
    // A street's spelling is its name with its directionals ("Evelyn Ter E").
    const auto spelling = [](const RecordSummary& summary, BlockKind kind) {
        return PairKey(summary.Key(kind), summary.prefilter.Directionals() + 1U);
    };
    pass([&](const RecordSummary& summary) { return spelling(summary, BlockKind::PostalStreet); }, markAll(kStreetReal));
    pass([&](const RecordSummary& summary) { return spelling(summary, BlockKind::TownStreet); }, markAll(kStreetReal));
    pass([](const RecordSummary& summary) { return summary.prefilter.TownHash(); }, markAll(kTownReal));

    // Directionals: a pass only where the list writes any.
    const bool anyDirectional = std::any_of(summaries.begin(), summaries.end(),
                                            [](const RecordSummary& summary) { return summary.prefilter.Directionals() != 0; });
    if (anyDirectional) {
        const auto gatherDirectionals = [&](const KeyedRecord* begin, const KeyedRecord* end) {
            std::uint8_t nearby = 0;
            for (const KeyedRecord* member = begin; member != end; ++member)
                nearby = static_cast<std::uint8_t>(nearby | summaries[member->record].prefilter.Directionals());
            for (const KeyedRecord* member = begin; member != end; ++member)
                facts[member->record].directionalsNearby = static_cast<std::uint8_t>(facts[member->record].directionalsNearby | nearby);
        };
        pass([](const RecordSummary& summary) { return PairKey(summary.Key(BlockKind::PostalNumber), summary.street); },
             gatherDirectionals);
        pass([](const RecordSummary& summary) { return PairKey(summary.Key(BlockKind::TownNumber), summary.street); },
             gatherDirectionals);
    }

    // An exact copy is another record with its original's spellings, and knows what its
    // original knows.
    for (std::size_t record = 0; record < facts.size(); ++record)
        if (exactOriginals[record] != record) facts[exactOriginals[record]].flags |= kStreetReal | kTownReal;
    for (std::size_t record = 0; record < facts.size(); ++record)
        if (exactOriginals[record] != record) facts[record] = facts[exactOriginals[record]];
}
