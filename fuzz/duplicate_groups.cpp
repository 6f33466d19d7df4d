// Duplicate finding on a small list made of arbitrary bytes: each line is a record whose fields
// (street line, second line, postal code, town, country) are cut at tabs. The decision between
// two records is symmetric and does not depend on the order of the list, and the groups do not
// depend on the number of threads.
#include "engine/DuplicateGroups.h"
#include "engine/ValidatorAddress.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

constexpr std::size_t kMostRecords = 12;
constexpr std::size_t kFields = 5;

std::vector<ValidatorAddress> Records(std::string_view bytes, bool reversed) {
    std::vector<std::array<std::string_view, kFields>> lines;
    while (!bytes.empty() && lines.size() < kMostRecords) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        std::array<std::string_view, kFields>& fields = lines.emplace_back();
        for (std::string_view& field : fields) {
            const std::size_t tab = line.find('\t');
            field = line.substr(0, tab);
            line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
        }
    }
    if (reversed) std::reverse(lines.begin(), lines.end());
    std::vector<ValidatorAddress> records(lines.size());
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const auto& f = lines[index];
        records[index].Set("i", f[0], f[1], f[2], f[3], "", f[4], "");
    }
    return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<ValidatorAddress> records = Records(bytes, false);
    const std::vector<std::vector<bool>> matches = MatchesOfAllPairs(records);
    const std::vector<std::vector<bool>> reversed = MatchesOfAllPairs(Records(bytes, true));
    const std::size_t count = records.size();
    for (std::size_t a = 0; a < count; ++a) {
        for (std::size_t b = 0; b < count; ++b) {
            Check(matches[a][b] == matches[b][a]);
            Check(matches[a][b] == reversed[count - 1 - a][count - 1 - b]);
        }
    }
    const DuplicateGroups one = FindDuplicateGroups(records, 1);
    const DuplicateGroups several = FindDuplicateGroups(records, 3);
    Check(one.group == several.group && one.match == several.match && one.differences == several.differences);
    // Every record of a group matches the group's first record.
    for (std::size_t record = 0; record < count; ++record) Check(matches[record][one.group[record]]);
    return 0;
}
