#pragma once

#include "engine/RecordLines.h"
#include "engine/ValidatorAddress.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ValidatorAddressList;

/// The earlier record that a duplicate repeats.
struct DuplicateOrigin {
    /// Its number, as the grid's row labels give it (1-based, the first record 1).
    std::uint64_t row = 0;
    /// Its line in the list file (1-based, the header row counted).
    std::uint64_t line = 0;
    /// Empty when the duplicate has the same content as that record; for a near duplicate, how
    /// it differs from it in words ("street spelled differently").
    std::string difference;
};

/// Why `address` has its status, in words: "Invalid: no street line", "Duplicate of row 17
/// (line 18 of the file)", "Near duplicate of row 17 (street spelled differently; line 18 of the
/// file)", "Restricted: ...", and for a status set by the online validation its name. A
/// duplicate names its origin by the row number the grid shows, and by the file's line where
/// that differs. `origin` is read for a duplicate only.
std::string DescribeStatus(const ValidatorAddress& address, const DuplicateOrigin& origin = {});

/// The status reasons of the records of one loaded list, for a reviewer who selects one row at
/// a time. What a duplicate's reason needs (the first record of each content key, the records'
/// lines in the file) is found on the first duplicate asked about and kept, so asking again
/// costs a lookup. Holds a reference to the list: drop it before the list goes or changes.
class StatusReasons {
public:
    explicit StatusReasons(const ValidatorAddressList& list);

    /// DescribeStatus of record `record` (an index into the list's records); empty when there
    /// is no such record.
    std::string Explain(std::size_t record);
    /// Explain for the groups view, where a near copy that is not counted as a duplicate names
    /// its group's first record too: "Near copy of row 17 (not counted as duplicate; street
    /// spelled differently; line 18 of the file)".
    std::string ExplainInGroups(std::size_t record);
    /// The index of the earliest record with the same content key as `record` (its own index
    /// when none comes before it).
    std::size_t FirstWithSameKey(std::size_t record);
    /// The line of the list file where record `record` starts.
    std::uint64_t LineOf(std::size_t record);

private:
    /// The record that the duplicate `record` repeats. Exact duplicates name the first record
    /// of their content key; a near copy (once the list has its duplicate groups) names its
    /// group's first record and how it differs from it.
    DuplicateOrigin OriginOf(std::size_t record);

    const ValidatorAddressList& list;
    std::vector<std::uint32_t> firstWithKey;
    std::optional<RecordLines> lines;
};
