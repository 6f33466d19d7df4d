#include "engine/FormatFindingsText.h"

#include <map>
#include <string_view>

namespace {

/// The role keys of the findings as a user reads them.
const std::map<std::string_view, std::string_view> kRoleWords = {
    {"address1", "address 1"}, {"address2", "address 2"}, {"postalcode", "postal code"}, {"city", "city"},
    {"state", "state"},        {"country", "country"},     {"locale", "locale"},
    {"housenumber", "house number"}, {"housenumbersuffix", "house number suffix"}, {"floor", "floor"}, {"unit", "unit"},
};

std::string HowFound(FindingSource source) { return source == FindingSource::Given ? "chosen" : "guessed"; }

std::string SeparatorWords(const std::string& value) {
    if (value == "none") return "no separator: one field a line";
    if (value == "tab") return "separator tab";
    return "separator \"" + value + "\"";
}

}  // namespace

std::string DescribeFindingsBeyondStandardRules(const ListFormatReport& report) {
    std::string lines;
    std::string guessedRoles;
    std::string chosenRoles;
    const auto addLine = [&lines](const std::string& line) { lines += line + "\n"; };
    for (const FormatFinding& finding : report.findings) {
        if (finding.source == FindingSource::Detected && finding.item != "joined") continue;
        const std::string how = HowFound(finding.source);
        if (const auto role = kRoleWords.find(finding.item); role != kRoleWords.end()) {
            std::string& roles = finding.source == FindingSource::Given ? chosenRoles : guessedRoles;
            roles += (roles.empty() ? "" : ", ") + std::string(role->second) + " (" + finding.value + ")";
        } else if (finding.item == "encoding") {
            addLine("Read as " + finding.value + " text (" + how + ")");
        } else if (finding.item == "separator") {
            addLine("Fields split at the " + SeparatorWords(finding.value) + " (" + how + ")");
        } else if (finding.item == "skipped") {
            addLine("First " + finding.value + " skipped as a title (" + how + ")");
        } else if (finding.item == "header") {
            addLine(std::string(finding.value == "yes" ? "First line read as the header row"
                                                       : "First line read as an address, not a header") +
                    " (" + how + ")");
        } else if (finding.item == "header names") {
            addLine("Header names read: " + finding.value);
        } else if (finding.item == "joined") {
            addLine("Joined to the street lines: " + finding.value);
        } else if (finding.item == "quotes") {
            addLine("Quotes inside fields read as characters (" + how + ")");
        }
    }
    if (!chosenRoles.empty()) addLine("Columns chosen: " + chosenRoles);
    if (!guessedRoles.empty()) addLine("Columns guessed from their values: " + guessedRoles);
    return lines;
}
