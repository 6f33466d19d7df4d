// Format detection alone, with the options a caller may give: the first five bytes of the
// input say what is given (extended detection, a separator or none, a header row or none, an
// encoding by name, the columns of up to two roles, the house number among them), the rest
// is the list's bytes. Detection must keep its findings within the list: a column it finds
// is a field of the text or -1, it never skips more lines than there are, and what the
// caller gave stands.

#include "engine/JobControl.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t kOptionBytes = 5;
const std::array<const char*, 8> kEncodings = {"utf-8",        "utf-16le",  "utf-16be",    "utf-32",
                                               "windows-1252", "shift_jis", "iso-8859-15", "no-such-set"};

/// The role and the column one option byte gives: the high three bits name one of the eight
/// roles, the low five the column (0 for "absent").
void GiveColumn(std::uint8_t option, ListFormat& format) {
    format.columns[(option >> 5U) % kAllRoleCount] = static_cast<int>(option & 31U) - 1;
}

/// The format the option bytes give: bit 0 extended detection, bit 1 a separator (byte 1; 0
/// for none), bit 2 a header row (bit 3 its value), bit 4 an encoding (byte 2), bits 5 and 6
/// a column each (bytes 3 and 4).
ListFormat FormatOf(const std::uint8_t* options) {
    ListFormat format;
    const std::uint8_t given = options[0];
    format.extendedDetection = (given & 1U) != 0;
    if ((given & 2U) != 0) format.separator = static_cast<char>(options[1]);
    if ((given & 4U) != 0) format.header = (given & 8U) != 0;
    if ((given & 16U) != 0) format.encoding = kEncodings[options[2] % kEncodings.size()];
    if ((given & 32U) != 0) GiveColumn(options[3], format);
    if ((given & 64U) != 0) GiveColumn(options[4], format);
    return format;
}

/// An upper bound of the fields of any line of `text`: every separator outside quotes ends
/// a field, so no line has more fields than the text has separators, plus one.
std::size_t FieldBound(std::string_view text, char separator) {
    if (separator == 0) return 1;
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), separator));
}

/// An upper bound of the lines of raw list bytes in any of the encodings: every line break
/// holds a CR or an LF byte.
std::size_t LineBound(std::string_view bytes) {
    return 1 + static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n') +
                                        std::count(bytes.begin(), bytes.end(), '\r'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kOptionBytes) return 0;
    JobControl job;
    job.format = FormatOf(data);
    const std::string_view bytes(reinterpret_cast<const char*>(data) + kOptionBytes, size - kOptionBytes);
    std::string text(bytes);
    job.DetectBytes(text, 1);

    if (job.columns.size() != kAllRoleCount) std::abort();
    const auto fields = static_cast<std::int64_t>(FieldBound(text, job.separator));
    for (std::size_t role = 0; role < kAllRoleCount; ++role) {
        const std::int32_t column = job.columns[role];
        if (const auto& given = job.format.columns[role]) {
            if (column != *given) std::abort();
        } else if (column < -1 || column >= fields) {
            std::abort();
        }
    }
    // Bytes that read as binary give no lines, and then no separator and no header row either.
    if (job.lineCount != 0) {
        if (job.format.separator && job.separator != *job.format.separator) std::abort();
        if (job.format.header && job.header != *job.format.header) std::abort();
    }
    if (job.formatReport.skippedLines > LineBound(bytes)) std::abort();
    if (job.lineCount > LineBound(bytes)) std::abort();

    // The job control text names the counts it was made from.
    const std::string control = job.ToText();
    if (control.empty() || control.back() != '\n') std::abort();
    if (control.find("LineCount=\"" + std::to_string(job.lineCount) + "\"\n") == std::string::npos) std::abort();
    return 0;
}
