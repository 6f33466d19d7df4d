#include "engine/ListPreview.h"

#include "engine/CountryTable.h"
#include "engine/JobControl.h"
#include "engine/ListEncoding.h"
#include "engine/ListLines.h"
#include "engine/ValidatorAddress.h"
#include "framework/base/FWFieldScanner.h"

#include <algorithm>
#include <optional>

namespace {

/// The preview reads this many times more bytes when a prefix holds too few records.
constexpr std::size_t kPrefixGrowth = 4;

/// The name of the encoding a load decodes with: the code page, or the Unicode shape with its
/// byte order ("utf-16" with a byte-order mark becomes "utf-16le" or "utf-16be").
std::string EncodingName(const ListEncoding& encoding) {
    if (!encoding.charset.empty()) return encoding.charset;
    const FWEncoding& shape = encoding.shape;
    if (shape.width == 1) return "utf-8";
    return std::string(shape.width == 2 ? "utf-16" : "utf-32") + (shape.littleEndian ? "le" : "be");
}

/// The encoding the file type of a detection names, when it names one ListEncodingNamed knows.
std::optional<std::string> EncodingOfFileType(std::string_view fileType, std::string_view bytes) {
    constexpr std::string_view kCharset = "charset=";
    const std::size_t at = fileType.find(kCharset);
    if (at == std::string_view::npos) return std::nullopt;
    const std::optional<ListEncoding> encoding = ListEncodingNamed(fileType.substr(at + kCharset.size()), bytes);
    if (!encoding) return std::nullopt;
    return EncodingName(*encoding);
}

/// True when the code unit of `width` bytes at `at` is a line feed.
bool IsLineFeed(std::string_view bytes, std::size_t at, int width, bool littleEndian) {
    for (int index = 0; index < width; ++index) {
        const bool low = littleEndian ? index == 0 : index == width - 1;
        if (bytes[at + static_cast<std::size_t>(index)] != (low ? '\n' : '\0')) return false;
    }
    return true;
}

/// The length of the longest prefix of `bytes` of at most `size` bytes that ends with a line
/// feed code unit; 0 when the prefix holds none. Code units are `width` bytes from the start
/// (a byte-order mark is a whole unit), so a cut never falls inside a character.
std::size_t AfterLastLineBreak(std::string_view bytes, std::size_t size, const FWEncoding& shape) {
    const auto width = static_cast<std::size_t>(shape.width);
    std::size_t end = std::min(size, bytes.size());
    end -= end % width;
    for (; end >= width; end -= width)
        if (IsLineFeed(bytes, end - width, shape.width, shape.littleEndian)) return end;
    return 0;
}

/// Removes the last record of a decoded prefix that ends with a line break: the file may go on
/// inside it (a quoted field that spans lines), and an open quote would also change how
/// detection reads the quotes of the records above it.
void DropLastRecord(std::string& text) {
    text.resize(LastLineStart(std::string_view(text).substr(0, text.empty() ? 0 : text.size() - 1)));
}

/// One name per field of the first records of a list text (the header row first, when it has one).
std::vector<std::string> ColumnNames(std::string_view text, char separator, bool header) {
    ListLineWalker walker(text);
    std::string_view record;
    std::vector<std::string_view> cells;
    std::vector<std::string> names;
    std::string scratch;
    std::size_t fieldCount = 0;
    for (std::size_t index = 0; index <= kPreviewRowCount && walker.Next(record); ++index) {
        SplitRawFields(record, separator, cells);
        if (separator == 0 && !record.empty()) cells.assign(1, record);
        if (index == 0 && header)
            for (const std::string_view cell : cells) names.emplace_back(TrimView(CookField(cell, scratch)));
        fieldCount = std::max(fieldCount, cells.size());
    }
    names.resize(fieldCount);
    for (std::size_t field = 0; field < names.size(); ++field)
        if (names[field].empty()) names[field] = "Column " + std::to_string(field + 1);
    return names;
}

}  // namespace

ListFormatFindings DetectListFormat(std::string_view bytes, const ListFormat& given) {
    JobControl job;
    job.format = given;
    std::string text(bytes);
    job.DetectBytes(text, 0);

    ListFormatFindings findings;
    findings.report = job.formatReport;
    ListFormat& format = findings.format;
    format.extendedDetection = given.extendedDetection;
    format.encoding = EncodingOfFileType(job.fileType, bytes);
    format.separator = job.separator;
    format.header = job.header;
    if (!job.listLanguage.empty()) format.language = job.listLanguage;
    for (std::size_t role = 0; role < format.columns.size(); ++role)
        format.columns[role] = role < job.columns.size() ? job.columns[role] : -1;
    findings.columnNames = ColumnNames(text, job.separator, job.header);
    return findings;
}

std::vector<ListPreviewRow> PreviewListRows(std::string_view bytes, const ListFormat& format, std::size_t rowCount,
                                            std::size_t prefixBytes) {
    const std::optional<ListEncoding> encoding = format.encoding ? ListEncodingNamed(*format.encoding, bytes) : std::nullopt;
    // A Unicode text whose length is no multiple of its code unit loads as empty: only the
    // whole list shows that.
    bool cheap = encoding && bytes.size() % static_cast<std::size_t>(encoding->shape.width) == 0;
    std::size_t size = std::max<std::size_t>(prefixBytes, 1);
    for (;;) {
        const bool whole = !cheap || size >= bytes.size();
        std::string text(whole ? bytes : bytes.substr(0, AfterLastLineBreak(bytes, size, encoding->shape)));
        ListFormat used = format;
        if (!whole) {
            if (text.empty()) {
                size *= kPrefixGrowth;
                continue;
            }
            // A code page the prefix is not valid in: the whole list decides what is shown.
            if (!DecodeListBytes(text, *encoding)) {
                cheap = false;
                continue;
            }
            DropLastRecord(text);
            used.encoding = "utf-8";
        }
        JobControl job;
        job.format = used;
        job.DetectBytes(text, 1);
        const std::uint64_t wanted = (job.header ? 1U : 0U) + rowCount;
        if (!whole && job.lineCount < wanted) {
            size *= kPrefixGrowth;
            continue;
        }
        job.lineCount = std::min(job.lineCount, wanted);
        std::vector<ValidatorAddress> addresses;
        job.ParseText(text, addresses, nullptr, 1);

        std::vector<ListPreviewRow> rows(addresses.size());
        for (std::size_t index = 0; index < addresses.size(); ++index) {
            const ValidatorAddress& address = addresses[index];
            rows[index].label = std::to_string(index + 1);
            rows[index].cells = {std::string(ValidatorAddress::GridText(address.GetStatus())),
                                 std::string(address.GetAddress1()),
                                 std::string(address.GetAddress2()),
                                 std::string(address.GetPostalCode()),
                                 std::string(address.GetCity()),
                                 std::string(address.GetState()),
                                 NormalizeCountry(address.GetCountry())};
        }
        return rows;
    }
}
