// The steps of extended detection: a separator chosen by how well it fits, an Excel "sep="
// line, title and empty lines above the table, stray quotes, header names beyond the standard
// keywords and a header row judged by its content.

#include "engine/ExtendedFormatRules.h"

#include "engine/HeaderNames.h"
#include "engine/HeaderRowGuess.h"
#include "engine/JobControl.h"
#include "engine/LenientFields.h"
#include "engine/ListLines.h"
#include "engine/PlaceNameGuess.h"
#include "engine/ValueShapes.h"
#include "framework/base/FWTextDecoding.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

/// The extended separator candidates, in order of preference on a tie.
constexpr std::array<char, 4> kSeparatorCandidates = {',', ';', '\t', '|'};

constexpr std::string_view kStrayQuoteWhy =
    "a quote inside a field is read as a character: only a quote at the start of a field opens a quoted field";

using CellMatches = std::vector<std::optional<HeaderNames::Match>>;
/// The (cell, role) pairs of the header names that gave a column.
using NamedCells = std::vector<std::pair<std::size_t, std::size_t>>;

/// The cell of `matches` in address group `group` that names `role`; a fallback name only
/// when no other does.
std::optional<std::size_t> GroupCell(const CellMatches& matches, const std::string& group, std::size_t role) {
    std::optional<std::size_t> fallback;
    for (std::size_t cell = 0; cell < matches.size(); ++cell) {
        const auto& match = matches[cell];
        if (!match || match->role != role || match->group != group) continue;
        if (!match->fallback) return cell;
        if (!fallback) fallback = cell;
    }
    return fallback;
}

/// Whether `held` is another cell than `cell` that names its role in the same address group.
bool SameGroupElsewhere(const CellMatches& matches, std::int32_t held, std::size_t cell) {
    if (held < 0 || static_cast<std::size_t>(held) == cell) return false;
    const auto& heldMatch = matches[static_cast<std::size_t>(held)];
    return heldMatch && matches[cell] && heldMatch->group == matches[cell]->group;
}

/// Every role from the street's address group: when the street's cell names a group ("Billing
/// Street", "Address 1 - Street"), a role taken from another group or from none goes to the
/// cell of the street's group that names it, so that a billing street is never read with a
/// shipping country.
void KeepStreetGroup(const CellMatches& matches, std::vector<std::int32_t>& columns, NamedCells& named) {
    const std::int32_t street = columns[JobControl::Address1Column];
    if (street < 0 || static_cast<std::size_t>(street) >= matches.size() || !matches[static_cast<std::size_t>(street)]) return;
    const std::string& group = matches[static_cast<std::size_t>(street)]->group;
    if (group.empty()) return;
    for (std::size_t role = 0; role < kAllRoleCount; ++role) {
        const std::int32_t held = columns[role];
        if (held >= 0 && static_cast<std::size_t>(held) < matches.size() && matches[static_cast<std::size_t>(held)] &&
            matches[static_cast<std::size_t>(held)]->group == group)
            continue;
        const std::optional<std::size_t> cell = GroupCell(matches, group, role);
        if (!cell) continue;
        columns[role] = static_cast<std::int32_t>(*cell);
        std::erase_if(named, [role](const auto& name) { return name.second == role; });
        named.emplace_back(*cell, role);
    }
}

}  // namespace

std::string SeparatorName(char separator) {
    if (separator == 0) return "none";
    if (separator == '\t') return "tab";
    return std::string(1, separator);
}

std::string ColumnText(std::int32_t column) { return column < 0 ? std::string("none") : "column " + std::to_string(column + 1); }

char ExcelSeparator(std::string_view text) {
    const std::string_view line = FirstLine(text);
    if (line.size() != 5) return 0;
    const std::string lower = ToLower(line.substr(0, 4));
    return lower == "sep=" && line[4] != '"' ? line[4] : '\0';
}

std::size_t EmptyLinesAfter(std::string_view text, std::size_t lines) {
    ListLineWalker walker(text);
    walker.Skip(lines);
    return walker.SkipEmpty();
}

bool QuotesJoinLines(std::string_view text, std::uint64_t records) {
    if (text.find('"') == std::string_view::npos) return false;
    std::size_t lines = 1 + CountLineFeeds(text);
    for (std::size_t at = text.size(); at > 0 && text[at - 1] == '\n'; --at) --lines;
    return records < lines;
}

bool ReadStrayQuotesAsCharacters(std::string& text, DetectedFormat& found) {
    if (!RepairStrayQuotes(text, found.separator)) return false;
    found.textChanged = true;
    found.report.Add("quotes", "stray", FindingSource::Guessed, std::string(kStrayQuoteWhy));
    return true;
}

std::size_t GuessTableShape(std::string& text, std::size_t skipped, bool chooseSeparator, DetectedFormat& found) {
    ListFormatReport& formatReport = found.report;
    char& separator = found.separator;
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
    if (std::any_of(records.begin(), records.end(), [](const LenientRecord& record) { return record.oddQuotes; }))
        ReadStrayQuotesAsCharacters(text, found);
    if (fit.leadingLines > 0)
        formatReport.Add("skipped", std::to_string(fit.leadingLines) + " lines", FindingSource::Guessed,
                         "the lines above the table are empty or have fewer fields than its " + std::to_string(fit.fields));
    return fit.leadingLines;
}

bool GuessHeader(const SampleRows& rows, const ListFormat& format, DetectedFormat& found) {
    using enum JobControl::ColumnRole;
    ListFormatReport& formatReport = found.report;
    std::vector<std::int32_t>& columns = found.columns;
    bool& header = found.header;
    // Names the standard rules do not know fill the roles they left open (first match wins).
    // A first line holding a number, a date or a postal code is data whatever names it holds,
    // and a name whose column holds values its role never has is no match (a "State" column of
    // record states loses even the role the standard rules gave it).
    const HeaderNames& names = HeaderNames::Load();
    const bool dataLine = !header && HoldsTypedValue(rows[0]);
    const auto isStreetLinePart = [](std::size_t role) {
        return role == HouseNumberColumn || role == HouseNumberSuffixColumn || role == FloorColumn || role == UnitColumn;
    };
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
    NamedCells named;
    CellMatches matches(rows[0].size());  // of the cells whose values do not contradict their names
    std::string language;  // of the first name that gave a street or house-number column
    // A name marked as a fallback (a municipality beside the post town) comes second.
    for (std::size_t step = 0; step < 2 * rows[0].size() && !dataLine; ++step) {
        const std::size_t cell = step % rows[0].size();
        const std::optional<HeaderNames::Match> match = names.FindMatch(rows[0][cell]);
        if (!match || match->fallback != (step >= rows[0].size())) continue;
        std::size_t role = match->role;
        if (ValuesContradictRole(rows, 1, cell, role)) continue;
        matches[cell] = match;
        anyName = true;
        if (match->role == HeaderNames::kOtherRole) continue;
        // A part of a street line alone (a house number without a street) leaves the roles to
        // be guessed from values.
        if (!isStreetLinePart(role)) namedRole = true;
        // A second column of the same address's second line ("Address 2" and "Apt") holds its
        // unit, which the parse joins to the first.
        if (role == Address2Column && columns[UnitColumn] < 0 && SameGroupElsewhere(matches, columns[role], cell))
            role = UnitColumn;
        if (columns[role] >= 0 && !TakesRoleFrom(rows, static_cast<std::size_t>(columns[role]), cell, *match)) continue;
        std::erase_if(named, [role](const auto& name) { return name.second == role; });
        columns[role] = static_cast<std::int32_t>(cell);
        named.emplace_back(cell, role);
        if (language.empty() && (role == Address1Column || role == HouseNumberColumn)) language = match->language;
    }
    if (!dataLine) KeepStreetGroup(matches, columns, named);
    std::string placeName;
    if (const auto place = dataLine ? std::nullopt : PlaceNameColumn(rows, columns)) {
        columns[CityColumn] = static_cast<std::int32_t>(*place);
        placeName = "\"" + rows[0][*place] + "\" (city: a list of places)";
    }
    // A house number, its suffix, a floor, a unit and a second line belong to a street line:
    // without a street column they are no address part (a "Room" beside a city), and a street
    // column whose lines already hold their numbers leaves a "Number" column to be something
    // else (a record number).
    const bool streetHoldsNumbers =
        columns[Address1Column] >= 0 &&
        Share(ColumnValues(rows, 1, static_cast<std::size_t>(columns[Address1Column])), IsStreetLine) >= kHalfShare;
    for (const std::size_t role : {HouseNumberColumn, HouseNumberSuffixColumn, FloorColumn, UnitColumn, Address2Column}) {
        const bool without = columns[Address1Column] < 0 || (role == HouseNumberColumn && streetHoldsNumbers);
        if (!without || format.columns[role]) continue;
        columns[role] = -1;
        std::erase_if(named, [role](const auto& name) { return name.second == role; });
    }
    std::string matched;
    for (const auto& [cell, role] : named)
        matched += (matched.empty() ? "" : ", ") + ("\"" + rows[0][cell] + "\" (" + std::string(kColumnRoles[role].userName) + ")");
    if (!placeName.empty()) matched += (matched.empty() ? "" : ", ") + placeName;
    if (!format.language && !language.empty() && columns[HouseNumberColumn] >= 0) {
        found.listLanguage = language;
        formatReport.Add("language", found.listLanguage, FindingSource::Guessed,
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
