// Format detection in one flow: the parts the caller gives, the standard rules for the rest,
// and the steps of extended detection where it is asked for. With nothing given and no
// extended detection, only the standard rules run and nothing is reported.

#include "engine/ListFormatDetection.h"

#include "engine/ExtendedFormatRules.h"
#include "engine/HeaderRowGuess.h"
#include "engine/JobControl.h"
#include "engine/ListLines.h"
#include "engine/StandardFormatRules.h"
#include "engine/WholeAddressGuess.h"
#include "framework/base/FWFieldScanner.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

/// The lines whose values extended detection looks at.
constexpr std::size_t kSampleRows = 200;

/// Names the columns that hold parts of a delivery point the validation service has no column
/// for, which the parse joins to the street lines: "house number (column 2), unit (column 4)".
void ReportJoinedParts(DetectedFormat& found) {
    static constexpr std::array<std::pair<std::size_t, std::string_view>, 4> kParts = {{
        {JobControl::HouseNumberColumn, "house number"},
        {JobControl::HouseNumberSuffixColumn, "house number suffix"},
        {JobControl::FloorColumn, "floor"},
        {JobControl::UnitColumn, "unit"},
    }};
    std::string joined;
    for (const auto& [role, words] : kParts) {
        if (found.columns[role] < 0) continue;
        if (!joined.empty()) joined += ", ";
        joined += std::string(words) + " (" + ColumnText(found.columns[role]) + ")";
    }
    if (!joined.empty())
        found.report.Add("joined", joined, FindingSource::Detected,
                         "parts of the delivery point, joined to the street lines: the house number and its suffix to "
                         "the first, the floor and the unit to the second");
}

/// Puts the columns `format` gives in place of the detected ones.
void UseGivenColumns(const ListFormat& format, DetectedFormat& found) {
    for (std::size_t role = 0; role < kAllRoleCount; ++role)
        if (format.columns[role]) {
            found.columns[role] = *format.columns[role];
            found.report.Add(std::string(kColumnRoles[role].userName), ColumnText(found.columns[role]),
                             FindingSource::Given, "given");
        }
}

bool AnyColumn(const DetectedFormat& found) {
    return std::any_of(found.columns.begin(), found.columns.end(), [](std::int32_t column) { return column >= 0; });
}

}  // namespace

DetectedFormat GivenFormatOnly(const ListFormat& format, std::string fileType) {
    DetectedFormat found;
    found.fileType = std::move(fileType);
    UseGivenColumns(format, found);
    return found;
}

DetectedFormat DetectListFormat(std::string& text, const ListTextSurvey& survey, const ListFormat& format,
                                std::string fileType) {
    const bool extended = format.extendedDetection;
    // The standard rules alone explain nothing: their findings are reported only beside given
    // parts or extended detection.
    const bool reported = !format.IsDefault();
    DetectedFormat found;
    found.fileType = std::move(fileType);
    ListFormatReport& report = found.report;

    // 1. Separator: given, an Excel "sep=" line, the standard rules, or the best extended fit.
    std::size_t skipped = 0;
    bool standardSeparator = false;
    if (format.separator) {
        found.separator = *format.separator;
        report.Add("separator", SeparatorName(found.separator), FindingSource::Given, "given");
    }
    const char excelSeparator = extended ? ExcelSeparator(text) : '\0';
    if (excelSeparator != 0) {
        skipped = 1;
        if (!format.separator) {
            found.separator = excelSeparator;
            report.Add("separator", SeparatorName(found.separator), FindingSource::Guessed,
                       "the first line is Excel's \"sep=" + std::string(1, found.separator) + "\" directive");
        }
    }
    if (!format.separator && skipped == 0) {
        found.separator = StandardSeparator(text, survey.cuts);
        // A stray quote may join lines into records that still split alike: read it as a
        // character and look again.
        if (extended && found.separator != 0 && QuotesJoinLines(text, survey.recordCount) &&
            ReadStrayQuotesAsCharacters(text, found))
            found.separator = StandardSeparator(text);
        standardSeparator = found.separator != 0;
        if (standardSeparator && reported)
            report.Add("separator", SeparatorName(found.separator), FindingSource::Detected,
                       "every line splits into the same number of fields, 3 or more");
    }
    if (extended && !standardSeparator)
        skipped += GuessTableShape(text, skipped, !format.separator && skipped == 0, found);
    // Empty lines above the table are no records: the header row is judged on the first line
    // that holds something, so the list text starts there.
    if (extended) {
        const std::size_t empty = EmptyLinesAfter(text, skipped);
        if (empty > 0) {
            skipped += empty;
            report.Add("skipped", std::to_string(empty) + (empty == 1 ? " line" : " lines"), FindingSource::Guessed,
                       "the lines above the table are empty");
        }
    }
    if (found.separator != 0) {
        const std::size_t plain = found.fileType.find("plain");
        if (plain != std::string::npos) found.fileType.replace(plain, 5, "csv");
    }

    // 2. Lines above the list are no part of it: the list text starts after them.
    if (extended && !format.header && found.separator != 0) {
        const std::size_t titles =
            PaddedTitleLines(std::string_view(text).substr(OffsetAfterLines(text, skipped)), found.separator);
        if (titles > 0)
            report.Add("skipped", std::to_string(titles) + " lines", FindingSource::Guessed,
                       "title lines padded with empty cells stand above the header row");
        skipped += titles;
    }
    if (skipped > 0) {
        text.erase(0, OffsetAfterLines(text, skipped));
        report.skippedLines = skipped;
        found.textChanged = true;
    }
    // The lines are counted again only when the text changed.
    found.lineCount = found.textChanged ? CountRecords(text) : survey.recordCount;

    // 3. Header row and the columns its names give. The list's language (it orders a house
    // number and its street) is given, or taken from the header names, else none.
    found.listLanguage = format.language.value_or("");
    if (format.language) report.Add("language", found.listLanguage, FindingSource::Given, "given");
    if (format.header) {
        if (*format.header && found.separator != 0) FindStandardHeader(text, found);
        found.header = *format.header;
        report.Add("header", found.header ? "yes" : "no", FindingSource::Given, "given");
    } else {
        FindStandardHeader(text, found);
        if (found.header && reported)
            report.Add("header", "yes", FindingSource::Detected, "the first line names address parts");
    }
    bool namedRoles = AnyColumn(found);
    const SampleRows rows = extended ? SampleListRows(text, found.separator, kSampleRows) : SampleRows();
    // A role the standard rules named may be dropped for values that contradict it.
    if (extended && !rows.empty() && (!format.header || *format.header))
        namedRoles = GuessHeader(rows, format, found) || AnyColumn(found);
    if (!format.header && !found.header && reported)
        report.Add("header", "no", FindingSource::Detected, "the first line names nothing known");

    // 4. Given columns win; with nothing named, extended detection guesses roles from values.
    UseGivenColumns(format, found);
    if (extended && !namedRoles && found.separator != 0 && rows.size() > (found.header ? 1U : 0U)) {
        const SampleRows data(rows.begin() + (found.header ? 1 : 0), rows.end());
        for (const ColumnRoleGuess& guess : GuessColumnRoles(data, found.columns)) {
            if (format.columns[guess.role]) continue;  // given as absent
            found.columns[guess.role] = guess.column;
            report.Add(std::string(kColumnRoles[guess.role].userName), ColumnText(guess.column), FindingSource::Guessed,
                       guess.why);
        }
    }
    // A list of one column is read as the first address line when its values are whole addresses.
    std::string why;
    if (extended && !namedRoles && found.separator == 0 && !format.columns[JobControl::Address1Column] &&
        rows.size() > (found.header ? 1U : 0U) &&
        IsWholeAddressColumn(SampleRows(rows.begin() + (found.header ? 1 : 0), rows.end()), why)) {
        found.columns[JobControl::Address1Column] = 0;
        report.Add(std::string(kColumnRoles[JobControl::Address1Column].userName), ColumnText(0), FindingSource::Guessed, why);
    }
    if (reported) ReportJoinedParts(found);
    return found;
}
