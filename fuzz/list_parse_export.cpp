// A UTF-8 list text parsed with a format the first ten bytes give (a separator or none, a
// header row or none, the column of every role) and exported: once with all records and
// once with a few. Every data line must give one record, the export of all records one line
// per record (and the header row), and the export of a few the same lines as the export of
// all.

#include "engine/JobControl.h"
#include "engine/ListLines.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kOptionBytes = 2 + kAllRoleCount;

/// The format the option bytes give: bit 0 a header row (bit 1 its value), bit 2 a separator
/// (byte 1; 0 for none), bit 3 the columns (bytes 2 to 9, one per role, 0 for "absent").
/// The text is UTF-8 in any case. A line break or a double quote given as the separator is
/// taken for none given: the export's added fields would then be lines of their own or
/// open a quote that joins the next line.
ListFormat FormatOf(const std::uint8_t* options) {
    ListFormat format;
    format.encoding = "utf-8";
    const std::uint8_t given = options[0];
    if ((given & 1U) != 0) format.header = (given & 2U) != 0;
    const char separator = static_cast<char>(options[1]);
    if ((given & 4U) != 0 && separator != '\n' && separator != '\r' && separator != '"') format.separator = separator;
    if ((given & 8U) != 0)
        for (std::size_t role = 0; role < kAllRoleCount; ++role)
            format.columns[role] = static_cast<int>(options[2 + role] % 8U) - 1;
    return format;
}

/// The lines of an export, split where the line walker splits a list text.
std::vector<std::string_view> ExportLines(std::string_view exported) {
    std::vector<std::string_view> lines;
    ListLineWalker walker(exported);
    for (std::string_view line; walker.Next(line);) lines.push_back(line);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

/// The first, the middle and the last of `count` rows, each once.
std::vector<std::uint32_t> SomeRows(std::size_t count) {
    std::vector<std::uint32_t> rows;
    for (const std::size_t row : {std::size_t{0}, count / 2, count - 1})
        if (rows.empty() || rows.back() < row) rows.push_back(static_cast<std::uint32_t>(row));
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kOptionBytes) return 0;
    JobControl job;
    job.format = FormatOf(data);
    std::string text(reinterpret_cast<const char*>(data) + kOptionBytes, size - kOptionBytes);
    job.DetectBytes(text, 1);
    std::vector<ValidatorAddress> addresses;
    job.ParseText(text, addresses);

    const std::size_t headerLines = job.header ? 1 : 0;
    if (job.charCount == 0 || job.lineCount <= headerLines) return 0;
    if (addresses.size() != job.lineCount - headerLines) std::abort();

    std::vector<std::uint32_t> all(addresses.size());
    std::iota(all.begin(), all.end(), 0U);
    std::string exportedAll;
    job.ExportRows(text, addresses, all, exportedAll);
    std::string exportedSome;
    const std::vector<std::uint32_t> some = SomeRows(addresses.size());
    job.ExportRows(text, addresses, some, exportedSome);

    // A list whose breaks are CRs alone keeps them in the export, where the line walker
    // sees one line: its lines are checked through the records' count alone.
    if (job.lineBreak == "\r") return 0;
    const std::vector<std::string_view> allLines = ExportLines(exportedAll);
    const std::vector<std::string_view> someLines = ExportLines(exportedSome);
    if (allLines.size() != addresses.size() + headerLines) std::abort();
    if (someLines.size() != some.size() + headerLines) std::abort();
    if (headerLines != 0 && someLines.front() != allLines.front()) std::abort();
    for (std::size_t index = 0; index < some.size(); ++index)
        if (someLines[headerLines + index] != allLines[headerLines + some[index]]) std::abort();
    return 0;
}
