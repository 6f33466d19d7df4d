#include "app/cli/JsonSummary.h"

#include "engine/GroupsView.h"
#include "app/cli/JsonLayout.h"
#include "engine/ColumnRoles.h"
#include "engine/ValidatorAddressList.h"
#include "engine/ValidatorAddressSelector.h"
#include "framework/base/FWTextDecoding.h"

#include <nlohmann/json.hpp>

#include <array>

namespace {

using Json = nlohmann::ordered_json;

/// A list read in the wrong encoding puts its raw bytes into findings; JSON is UTF-8.
Json Text(std::string_view raw) { return ReplaceIllFormedUtf8(raw); }

std::string LineBreakName(const std::string& lineBreak) {
    if (lineBreak == "\n") return "Unix";
    if (lineBreak == "\r\n") return "DOS";
    return "Mac";
}

constexpr std::array<std::string_view, 3> kSourceNames = {"given", "detected", "guessed"};

/// The 1-based column of each address part, null when the list lacks it. A role the
/// validation service does not know (the house number) is named only when the list has it.
Json ColumnsJson(const JobControl& job) {
    Json columns = Json::object();
    for (std::size_t role = 0; role < kAllRoleCount; ++role) {
        const std::int32_t column = role < job.columns.size() ? job.columns[role] : -1;
        if (role >= kServiceRoleCount && column < 0) continue;
        columns[std::string(kColumnRoles[role].userName)] = column < 0 ? Json(nullptr) : Json(column + 1);
    }
    return columns;
}

/// How the format was found, for a load with a given format or extended detection.
Json DetectionJson(const ListFormatReport& report) {
    Json findings = Json::array();
    for (const FormatFinding& finding : report.findings) {
        findings.push_back({{"item", Text(finding.item)},
                            {"value", Text(finding.value)},
                            {"how", kSourceNames[static_cast<std::size_t>(finding.source)]},
                            {"why", Text(finding.why)}});
    }
    return {{"skippedLines", report.skippedLines}, {"findings", std::move(findings)}};
}

}  // namespace

std::string JsonSummary(const ValidatorAddressList& list, const DuplicateGroups* groups) {
    const JobControl& job = list.GetJobControl();
    const auto& addresses = list.GetAddresses();
    Json summary = Json::object();
    summary["fileType"] = Text(job.fileType);
    summary["lineBreak"] = LineBreakName(job.lineBreak);
    summary["header"] = job.header;
    summary["byteCount"] = job.byteCount;
    summary["charCount"] = job.charCount;
    summary["lineCount"] = job.lineCount;
    summary["separator"] = job.separator == 0 ? Json(nullptr) : Text(std::string(1, job.separator));
    summary["columns"] = ColumnsJson(job);
    summary["badAddresses"] = CountSelected(addresses, ValidatorAddressBadAddressSelector());
    summary["duplicates"] = CountSelected(addresses, ValidatorAddressDuplicateSelector());
    summary["needValidate"] =
        CountSelected(addresses, ValidatorAddressStatusSelector({StatusCategory::NeedValidate}));
    if (!job.formatReport.empty()) summary["detection"] = DetectionJson(job.formatReport);
    if (groups != nullptr) {
        summary["duplicateGroups"] = groups->GroupCount();
        summary["nearCopies"] = CountNearCopies(*groups);
    }
    return LaidOutJson(summary) + "\n";
}
