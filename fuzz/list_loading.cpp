// Arbitrary bytes as an address list: detection, parsing, the job control text, the
// information report and the export of every view must neither crash nor misbehave, and
// the report and exports must agree with the records. An input that starts with the byte
// 0xFA carries a list format in its next four bytes (what is given, the separator, the
// encoding, a column), so the format options are fuzzed together with the list bytes.

#include "engine/JobControl.h"
#include "engine/ValidatorAddressSelector.h"
#include "engine/ValidatorInfoReport.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr unsigned char kFormatMark = 0xFA;
constexpr std::size_t kFormatBytes = 5;
const std::array<const char*, 8> kEncodings = {"utf-8",        "utf-16le",  "utf-16be",    "utf-32",
                                               "windows-1252", "shift_jis", "iso-8859-15", "no-such-set"};

/// The format the option bytes give: bit 0 extended detection, bit 1 a header (bit 2 its
/// value), bit 3 a separator, bit 4 an encoding, bit 5 a column for the role the column byte's
/// high bits name.
ListFormat FormatOf(const std::uint8_t* options) {
    ListFormat format;
    const std::uint8_t given = options[0];
    format.extendedDetection = (given & 1U) != 0;
    if ((given & 2U) != 0) format.header = (given & 4U) != 0;
    if ((given & 8U) != 0) format.separator = static_cast<char>(options[1]);
    if ((given & 16U) != 0) format.encoding = kEncodings[options[2] % kEncodings.size()];
    if ((given & 32U) != 0) format.columns[(options[3] >> 5U) % 7U] = static_cast<int>(options[3] & 31U) - 1;
    return format;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    JobControl job;
    if (size >= kFormatBytes && data[0] == kFormatMark) {
        job.format = FormatOf(data + 1);
        data += kFormatBytes;
        size -= kFormatBytes;
    }
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // Detected and parsed once on one thread and once on two: the findings, the text and the
    // records must be the same.
    JobControl twoThreads = job;
    std::string text = bytes;
    std::string parallelText = bytes;
    job.DetectBytes(text);
    twoThreads.DetectBytes(parallelText, 2);
    if (parallelText != text || twoThreads.ToText() != job.ToText()) std::abort();
    std::vector<ValidatorAddress> addresses;
    std::vector<ValidatorAddress> inParallel;
    job.ParseText(text, addresses);
    twoThreads.ParseText(parallelText, inParallel, nullptr, 2, twoThreads.recordCuts);
    if (inParallel.size() != addresses.size() || twoThreads.lineCount != job.lineCount) std::abort();
    for (std::size_t index = 0; index < addresses.size(); ++index)
        if (inParallel[index].GetHashKey() != addresses[index].GetHashKey() ||
            inParallel[index].GetStatus() != addresses[index].GetStatus())
            std::abort();
    const std::string report = BuildInfoReport(job.ToText(), addresses);
    if (report.empty() || report.back() != '\n') std::abort();
    if (job.charCount != 0 && job.lineCount > (job.header ? 1U : 0U) &&
        addresses.size() != job.lineCount - (job.header ? 1U : 0U))
        std::abort();
    for (std::size_t role = 0; role < kAllRoleCount; ++role)
        if (job.format.columns[role] && job.columns[role] != *job.format.columns[role]) std::abort();

    const ValidatorAddressStatusSelector all;
    const ValidatorAddressBadAddressSelector bad;
    const ValidatorAddressDuplicateSelector duplicates;
    const ValidatorAddressStatusSelector needValidate({StatusCategory::NeedValidate});
    for (const ValidatorAddressSelector* selector :
         std::initializer_list<const ValidatorAddressSelector*>{&all, &bad, &duplicates, &needValidate}) {
        std::string view;
        job.ExportView(text, addresses, *selector, view);
        if (!addresses.empty() && selector == &all && view.empty()) std::abort();
        // The export written in pieces on two threads is the same text.
        std::string written;
        twoThreads.WriteRows(parallelText, inParallel, Select(inParallel, *selector), [&](std::string_view piece) {
            written.append(piece);
            return true;
        }, 2);
        if (written != view) std::abort();
    }
    for (const ValidatorAddress& address : addresses) {
        if (address.GetAddress1().size() > ValidatorAddress::kStreetLimit) std::abort();
        if (address.GetStatus() != kStatusUnknown && address.GetStatus() != kStatusInvalid &&
            address.GetStatus() != kStatusDuplicate && address.GetStatus() != kStatusRestricted)
            std::abort();
    }
    return 0;
}
