#pragma once

// Turning the lines of a list text into address records and marking duplicates, on one thread
// or on several. Both ways give the same records, byte for byte.

#include "engine/ColumnRoles.h"
#include "engine/ListTextSurvey.h"
#include "engine/ValidatorAddress.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class LoadProgress;

/// Records are parsed and exported in blocks of this many; the parse notes where each starts.
inline constexpr std::size_t kRecordBlock = 16384;

/// How the lines of a list text become records: the format detection found or a job control
/// file gave, and the values every record shares.
struct RecordLayout {
    char separator = 0;
    bool header = false;
    /// 0-based field index of each role (in the order of kColumnRoles), -1 when absent.
    std::array<std::int32_t, kAllRoleCount> columns{};
    /// Lines of the text, the header row included; 0 when the text holds no records.
    std::size_t lineCount = 0;
    std::string_view mode;
    std::string_view countryCode;
    std::string_view locale;
    /// Orders a house number and its street for a record that names no known country.
    std::string_view listLanguage;
};

/// Rewrites `addresses`, one per data line of `text`, duplicates marked; the records refer into
/// `text`. `blockStarts` receives where the line of every kRecordBlock-th record starts, which
/// lets an export start its blocks there. Reports the phases Checking and FindingDuplicates to
/// `progress` when one is given and returns false as soon as it is cancelled, leaving
/// `addresses` half built. The list is parsed on `threads` threads (the calling one among them;
/// 0: the machine's cores for a long list) with the same result as on one. When `cuts` (a
/// survey's, of this very text) cut it into as many parts as the parse uses, its parts start
/// there.
bool ParseListRecords(std::string_view text, const RecordLayout& layout, std::vector<ValidatorAddress>& addresses,
                      std::vector<std::size_t>& blockStarts, LoadProgress* progress = nullptr, unsigned threads = 1,
                      std::span<const RecordCut> cuts = {});
