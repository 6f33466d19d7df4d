#include "engine/LenientFields.h"

#include <cstdint>
#include <map>

namespace {

constexpr char kQuote = '"';
constexpr double kTableShare = 0.8;
/// Tables of this many fields or more may have lines with one field more or less.
constexpr std::size_t kRaggedFrom = 4;

/// The end of a quoted field's closing quote that starts at `open` (a quote), or npos when
/// the quote is never closed.
std::size_t ClosingQuoteEnd(std::string_view text, std::size_t open) {
    std::size_t at = open + 1;
    while (true) {
        at = text.find(kQuote, at);
        if (at == std::string_view::npos) return at;
        if (at + 1 < text.size() && text[at + 1] == kQuote) {
            at += 2;
            continue;
        }
        return at + 1;
    }
}

/// Calls `field(begin, end)` for every field and `record(begin, end)` after the last field of
/// every record, under the extended quote rule; stops after `limit` records.
template <typename Field, typename Record>
void ScanLenient(std::string_view text, char separator, std::size_t limit, Field&& field, Record&& record) {
    std::size_t position = 0;
    std::size_t recordBegin = 0;
    std::size_t records = 0;
    while (position <= text.size() && records < limit) {
        const std::size_t fieldBegin = position;
        std::size_t at = position;
        while (at < text.size() && text[at] == ' ') ++at;
        if (at < text.size() && text[at] == kQuote) {
            const std::size_t closed = ClosingQuoteEnd(text, at);
            at = closed == std::string_view::npos ? fieldBegin : closed;
        } else {
            at = fieldBegin;
        }
        while (at < text.size() && text[at] != separator && text[at] != '\n') ++at;
        field(fieldBegin, at);
        if (at < text.size() && text[at] == separator) {
            position = at + 1;
            continue;
        }
        record(recordBegin, at);
        ++records;
        if (at >= text.size()) return;
        position = recordBegin = at + 1;
    }
}

}  // namespace

std::vector<LenientRecord> ScanLenientRecords(std::string_view text, char separator, std::size_t limit) {
    std::vector<LenientRecord> records;
    if (text.empty()) return records;
    LenientRecord current;
    ScanLenient(
        text, separator, limit,
        [&](std::size_t begin, std::size_t end) {
            ++current.fields;
            std::size_t quotes = 0;
            for (std::size_t at = begin; at < end; ++at) quotes += text[at] == kQuote ? 1U : 0U;
            if (quotes % 2 != 0) current.oddQuotes = true;
        },
        [&](std::size_t begin, std::size_t end) {
            current.begin = begin;
            current.end = end;
            if (begin == end) current.fields = 0;
            records.push_back(current);
            current = LenientRecord();
        });
    return records;
}

bool RepairStrayQuotes(std::string& text, char separator) {
    std::string repaired;
    std::size_t copied = 0;
    ScanLenient(
        text, separator, SIZE_MAX,
        [&](std::size_t begin, std::size_t end) {
            std::size_t quotes = 0;
            for (std::size_t at = begin; at < end; ++at) quotes += text[at] == kQuote ? 1U : 0U;
            if (quotes % 2 == 0) return;
            if (repaired.empty()) repaired.reserve(text.size() + text.size() / 64 + 16);
            repaired.append(text, copied, begin - copied);
            repaired.push_back(kQuote);
            for (std::size_t at = begin; at < end; ++at) {
                repaired.push_back(text[at]);
                if (text[at] == kQuote) repaired.push_back(kQuote);
            }
            repaired.push_back(kQuote);
            copied = end;
        },
        [](std::size_t, std::size_t) {});
    if (copied == 0 && repaired.empty()) return false;
    repaired.append(text, copied, std::string::npos);
    text.swap(repaired);
    return true;
}

SeparatorFit FitSeparator(const std::vector<LenientRecord>& records, char separator) {
    SeparatorFit fit;
    fit.separator = separator;
    std::map<std::size_t, std::size_t> counts;
    for (const LenientRecord& record : records)
        if (record.fields >= 2) ++counts[record.fields];
    std::size_t common = 0;
    std::size_t commonLines = 0;
    for (const auto& [fields, lines] : counts)
        if (lines >= commonLines) {
            common = fields;
            commonLines = lines;
        }
    if (common == 0) return fit;
    // Two fields are common in prose: they count only when every line has them. Wider tables
    // may be ragged by one field (trailing empty fields left out) and have lines with fewer
    // fields below them (totals, notes).
    const bool strict = common == 2;
    const auto matches = [&](std::size_t fields) {
        return strict || common < kRaggedFrom ? fields == common : fields + 1 >= common && fields <= common + 1;
    };
    std::size_t first = 0;
    while (records[first].fields != common) ++first;
    std::size_t last = records.size();
    if (!strict)
        while (last > first + 1 && !matches(records[last - 1].fields)) --last;
    for (std::size_t index = first; index < last; ++index) {
        if (records[index].fields == 0) continue;
        ++fit.tableLines;
        if (matches(records[index].fields)) ++fit.matchingLines;
    }
    const bool fits = strict ? fit.matchingLines == fit.tableLines
                             : static_cast<double>(fit.matchingLines) >= kTableShare * static_cast<double>(fit.tableLines);
    if (!fits) return fit;
    fit.fields = common;
    // Lines above the table are skipped only when none of them has as many fields as the table.
    bool shorter = true;
    for (std::size_t index = 0; index < first; ++index) shorter = shorter && !matches(records[index].fields) &&
                                                                   records[index].fields < common;
    fit.leadingLines = shorter ? first : 0;
    return fit;
}
