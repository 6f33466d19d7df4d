// Detection with a format the caller gives and with extended detection. What is given is used
// as it stands; what is not given is found by the standard rules and, when extended detection
// is asked for, guessed where the rules find nothing. Every part found is noted with its reason.

#include "engine/JobControl.h"

#include "engine/ColumnGuess.h"
#include "engine/HeaderNames.h"
#include "engine/LenientFields.h"
#include "engine/ListDecoding.h"
#include "engine/ListEncoding.h"
#include "engine/ListLines.h"
#include "framework/base/FWFieldScanner.h"
#include "framework/os/FWFileSystem.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

/// The lines whose values extended detection looks at.
constexpr std::size_t kSampleRows = 200;
/// The extended separator candidates, in order of preference on a tie.
constexpr std::array<char, 4> kSeparatorCandidates = {',', ';', '\t', '|'};

constexpr std::string_view kStrayQuoteWhy =
    "a quote inside a field is read as a character: only a quote at the start of a field opens a quoted field";

std::string SeparatorName(char separator) {
    if (separator == 0) return "none";
    if (separator == '\t') return "tab";
    return std::string(1, separator);
}

/// The separator an Excel "sep=X" first line names, or 0.
char ExcelSeparator(std::string_view text) {
    const std::string_view line = FirstLine(text);
    if (line.size() != 5) return 0;
    const std::string lower = ToLower(line.substr(0, 4));
    return lower == "sep=" && line[4] != '"' ? line[4] : '\0';
}

/// The empty lines that follow the first `lines` lines of `text`.
std::size_t EmptyLinesAfter(std::string_view text, std::size_t lines) {
    ListLineWalker walker(text);
    walker.Skip(lines);
    return walker.SkipEmpty();
}

/// True when the text holds quotes and fewer records than lines: a quoted field spans lines,
/// or a stray quote joined them.
bool QuotesJoinLines(std::string_view text, std::uint64_t records) {
    if (text.find('"') == std::string_view::npos) return false;
    // memchr from break to break is several times faster than a byte loop on long lists.
    std::size_t lines = 1;
    for (const char* at = text.data(); (at = static_cast<const char*>(std::memchr(
                                            at, '\n', static_cast<std::size_t>(text.data() + text.size() - at)))) != nullptr;
         ++at)
        ++lines;
    for (std::size_t at = text.size(); at > 0 && text[at - 1] == '\n'; --at) --lines;
    return records < lines;
}

std::string ColumnText(std::int32_t column) { return column < 0 ? std::string("none") : "column " + std::to_string(column + 1); }

}  // namespace

FWEncoding JobControl::DetectWithFormat(std::string& bytes) {
    recordCuts.clear();
    const bool extended = format.extendedDetection;
    formatReport = ListFormatReport();
    byteCount = bytes.size();
    separator = 0;
    header = false;
    columns.assign(kAllRoleCount, -1);
    lineCount = 0;

    // 1. Encoding: the given one, else the standard rules, else (extended) ICU's guess.
    ListDecodingRequest request;
    request.encoding = format.encoding;
    request.guessCharset = extended;
    const DecodedList decoded = DecodeList(bytes, request);
    lineBreak = decoded.lineBreak;
    charCount = decoded.survey.charCount;
    fileType = decoded.fileType;
    formatReport.findings.push_back(decoded.finding);
    if (decoded.binary) {
        UseGivenColumns();
        return decoded.encoding.shape;
    }

    // 2. Separator: given, an Excel "sep=" line, the standard rules, or the best extended fit.
    std::size_t skipped = 0;
    bool standardSeparator = false;
    if (format.separator) {
        separator = *format.separator;
        formatReport.Add("separator", SeparatorName(separator), FindingSource::Given, "given");
    }
    const char excelSeparator = extended ? ExcelSeparator(bytes) : '\0';
    if (excelSeparator != 0) {
        skipped = 1;
        if (!format.separator) {
            separator = excelSeparator;
            formatReport.Add("separator", SeparatorName(separator), FindingSource::Guessed,
                             "the first line is Excel's \"sep=" + std::string(1, separator) + "\" directive");
        }
    }
    const std::string plainType = fileType;
    if (!format.separator && skipped == 0) {
        lineCount = CountRecords(bytes);
        DetectSeparator(bytes);
        // A stray quote may join lines into records that still split alike: read it as a
        // character and look again.
        if (extended && separator != 0 && QuotesJoinLines(bytes, lineCount) && RepairStrayQuotes(bytes, separator)) {
            formatReport.Add("quotes", "stray", FindingSource::Guessed, std::string(kStrayQuoteWhy));
            separator = 0;
            lineCount = CountRecords(bytes);
            DetectSeparator(bytes);
        }
        standardSeparator = separator != 0;
        if (standardSeparator)
            formatReport.Add("separator", SeparatorName(separator), FindingSource::Detected,
                             "every line splits into the same number of fields, 3 or more");
    }
    const std::size_t sizeRead = bytes.size();
    if (extended && !standardSeparator) skipped += GuessTableShape(bytes, skipped, !format.separator && skipped == 0);
    // Empty lines above the table are no records: the header row is judged on the first line
    // that holds something, so the list text starts there.
    if (extended) {
        const std::size_t empty = EmptyLinesAfter(bytes, skipped);
        if (empty > 0) {
            skipped += empty;
            formatReport.Add("skipped", std::to_string(empty) + (empty == 1 ? " line" : " lines"), FindingSource::Guessed,
                             "the lines above the table are empty");
        }
    }
    fileType = plainType;
    if (separator != 0) {
        const std::size_t plain = fileType.find("plain");
        if (plain != std::string::npos) fileType.replace(plain, 5, "csv");
    }

    // 3. Lines above the list are no part of it: the list text starts after them.
    if (extended && !format.header && separator != 0) {
        const std::size_t titles = PaddedTitleLines(std::string_view(bytes).substr(OffsetAfterLines(bytes, skipped)), separator);
        if (titles > 0)
            formatReport.Add("skipped", std::to_string(titles) + " lines", FindingSource::Guessed,
                             "title lines padded with empty cells stand above the header row");
        skipped += titles;
    }
    if (skipped > 0) {
        bytes.erase(0, OffsetAfterLines(bytes, skipped));
        formatReport.skippedLines = skipped;
    }
    // The lines are counted again only when the text changed (or were never counted).
    if (skipped > 0 || bytes.size() != sizeRead || !standardSeparator) lineCount = CountRecords(bytes);

    // 4. Header row and the columns its names give. The list's language (it orders a house
    // number and its street) is given, or taken from the header names, else none.
    listLanguage = format.language.value_or("");
    if (format.language) formatReport.Add("language", listLanguage, FindingSource::Given, "given");
    bool namedRoles = false;
    if (format.header) {
        if (*format.header && separator != 0) DetectHeader(bytes);
        header = *format.header;
        formatReport.Add("header", header ? "yes" : "no", FindingSource::Given, "given");
    } else {
        DetectHeader(bytes);
        if (header) formatReport.Add("header", "yes", FindingSource::Detected, "the first line names address parts");
    }
    namedRoles = std::any_of(columns.begin(), columns.end(), [](std::int32_t column) { return column >= 0; });
    const SampleRows rows = extended ? SampleListRows(bytes, separator, kSampleRows) : SampleRows();
    // A role the standard rules named may be dropped for values that contradict it.
    if (extended && !rows.empty() && (!format.header || *format.header))
        namedRoles = GuessHeader(rows) || std::any_of(columns.begin(), columns.end(), [](std::int32_t column) { return column >= 0; });
    if (!format.header && !header) formatReport.Add("header", "no", FindingSource::Detected, "the first line names nothing known");

    // 5. Given columns win; with nothing named, extended detection guesses roles from values.
    UseGivenColumns();
    if (extended && !namedRoles && separator != 0 && rows.size() > (header ? 1U : 0U)) {
        const SampleRows data(rows.begin() + (header ? 1 : 0), rows.end());
        for (const ColumnRoleGuess& guess : GuessColumnRoles(data, columns)) {
            if (format.columns[guess.role]) continue;  // given as absent
            columns[guess.role] = guess.column;
            formatReport.Add(std::string(kColumnRoles[guess.role].userName), ColumnText(guess.column), FindingSource::Guessed, guess.why);
        }
    }
    return decoded.encoding.shape;
}

void JobControl::UseGivenColumns() {
    for (std::size_t role = 0; role < kAllRoleCount; ++role)
        if (format.columns[role]) {
            columns[role] = *format.columns[role];
            formatReport.Add(std::string(kColumnRoles[role].userName), ColumnText(columns[role]), FindingSource::Given, "given");
        }
}

std::size_t JobControl::GuessTableShape(std::string& text, std::size_t skipped, bool chooseSeparator) {
    const std::string_view table = std::string_view(text).substr(OffsetAfterLines(text, skipped));
    SeparatorFit fit;
    std::vector<LenientRecord> records;
    if (chooseSeparator) {
        // The candidate whose table covers the largest share of its lines; more fields on a tie.
        const auto share = [](const SeparatorFit& f) {
            return static_cast<double>(f.matchingLines) / static_cast<double>(std::max<std::size_t>(f.tableLines, 1));
        };
        for (const char candidate : kSeparatorCandidates) {
            std::vector<LenientRecord> trialRecords = ScanLenientRecords(table, candidate, SIZE_MAX);
            const SeparatorFit trial = FitSeparator(trialRecords, candidate);
            if (trial.fields == 0) continue;
            if (fit.fields == 0 || share(trial) > share(fit) || (share(trial) == share(fit) && trial.fields > fit.fields)) {
                fit = trial;
                records.swap(trialRecords);
            }
        }
        separator = fit.separator;
        if (separator == 0) return 0;
        formatReport.Add("separator", SeparatorName(separator), FindingSource::Guessed,
                         std::to_string(fit.matchingLines) + " of " + std::to_string(fit.tableLines) + " lines split into " +
                             std::to_string(fit.fields) + " fields");
    } else {
        if (separator == 0) return 0;
        records = ScanLenientRecords(table, separator, SIZE_MAX);
        fit = FitSeparator(records, separator);
    }
    if (std::any_of(records.begin(), records.end(), [](const LenientRecord& record) { return record.oddQuotes; }) &&
        RepairStrayQuotes(text, separator))
        formatReport.Add("quotes", "stray", FindingSource::Guessed, std::string(kStrayQuoteWhy));
    if (fit.leadingLines > 0)
        formatReport.Add("skipped", std::to_string(fit.leadingLines) + " lines", FindingSource::Guessed,
                         "the lines above the table are empty or have fewer fields than its " + std::to_string(fit.fields));
    return fit.leadingLines;
}

bool JobControl::GuessHeader(const std::vector<std::vector<std::string>>& rows) {
    // Names the standard rules do not know fill the roles they left open (first match wins).
    // A first line holding a number, a date or a postal code is data whatever names it holds,
    // and a name whose column holds values its role never has is no match (a "State" column of
    // record states loses even the role the standard rules gave it).
    const HeaderNames& names = HeaderNames::Load();
    const bool dataLine = !header && HoldsTypedValue(rows[0]);
    for (std::size_t role = 0; role < kServiceRoleCount && header; ++role) {
        const std::int32_t column = columns[role];
        if (column < 0 || static_cast<std::size_t>(column) >= rows[0].size() ||
            !ValuesContradictRole(rows, 1, static_cast<std::size_t>(column), role))
            continue;
        columns[role] = -1;
        formatReport.Add(std::string(kColumnRoles[role].userName), "none", FindingSource::Guessed,
                         "the values of " + ColumnText(column) + " (\"" + rows[0][static_cast<std::size_t>(column)] +
                             "\") are not of this part");
    }
    bool anyName = header;
    bool namedRole = false;
    std::vector<std::pair<std::size_t, std::size_t>> named;  // (cell, role) of the names that gave a column
    std::string language;  // of the first name that gave a street or house-number column
    // A name marked as a fallback (a municipality beside the post town) comes second.
    for (std::size_t step = 0; step < 2 * rows[0].size() && !dataLine; ++step) {
        const std::size_t cell = step % rows[0].size();
        const std::optional<HeaderNames::Match> match = names.FindMatch(rows[0][cell]);
        if (!match || match->fallback != (step >= rows[0].size())) continue;
        const std::size_t role = match->role;
        if (ValuesContradictRole(rows, 1, cell, role)) continue;
        anyName = true;
        if (role == HeaderNames::kOtherRole) continue;
        // A house number alone (without a street) leaves the roles to be guessed from values.
        if (role != HouseNumberColumn) namedRole = true;
        if (columns[role] >= 0 && !TakesRoleFrom(rows, static_cast<std::size_t>(columns[role]), cell, *match)) continue;
        std::erase_if(named, [role](const auto& name) { return name.second == role; });
        columns[role] = static_cast<std::int32_t>(cell);
        named.emplace_back(cell, role);
        if (language.empty() && (role == Address1Column || role == HouseNumberColumn)) language = match->language;
    }
    std::string placeName;
    if (const auto place = dataLine ? std::nullopt : PlaceNameColumn(rows, columns)) {
        columns[CityColumn] = static_cast<std::int32_t>(*place);
        placeName = "\"" + rows[0][*place] + "\" (city: a list of places)";
    }
    // A house number is part of a street line: without a street column it is no address part.
    if (columns[Address1Column] < 0 && !format.columns[HouseNumberColumn]) {
        columns[HouseNumberColumn] = -1;
        std::erase_if(named, [](const auto& name) { return name.second == HouseNumberColumn; });
    }
    std::string matched;
    for (const auto& [cell, role] : named)
        matched += (matched.empty() ? "" : ", ") + ("\"" + rows[0][cell] + "\" (" + std::string(kColumnRoles[role].userName) + ")");
    if (!placeName.empty()) matched += (matched.empty() ? "" : ", ") + placeName;
    if (!format.language && !language.empty() && columns[HouseNumberColumn] >= 0) {
        listLanguage = language;
        formatReport.Add("language", listLanguage, FindingSource::Guessed,
                         "the language of the street and house-number names of the header row");
    }
    if (!format.header) {
        std::string why;
        if (!header && anyName) {
            header = true;
            why = "the first line holds known header names";
        } else if (!header && LooksLikeHeaderRow(rows, why)) {
            header = true;
        }
        if (header && !why.empty()) formatReport.Add("header", "yes", FindingSource::Guessed, why);
    }
    if (!matched.empty()) formatReport.Add("header names", matched, FindingSource::Guessed, "names of the header-names table");
    return namedRole;
}
