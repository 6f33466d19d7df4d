#include "app/cli/JsonSummary.h"

#include "engine/ColumnRoles.h"
#include "engine/ValidatorAddressList.h"
#include "engine/ValidatorAddressSelector.h"
#include "framework/base/FWTextDecoding.h"

#include <array>
#include <cstdio>

namespace {

std::string Quoted(std::string_view raw) {
    // A list read in the wrong encoding puts its raw bytes into findings; JSON is UTF-8.
    const std::string text = ReplaceIllFormedUtf8(raw);
    std::string out = "\"";
    for (const char byte : text) {
        const auto value = static_cast<unsigned char>(byte);
        if (byte == '"' || byte == '\\') {
            out.push_back('\\');
            out.push_back(byte);
        } else if (value < 0x20U || value == 0x7FU) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(value));
            out.append(escaped);
        } else {
            out.push_back(byte);
        }
    }
    return out + "\"";
}

std::string LineBreakName(const std::string& lineBreak) {
    if (lineBreak == "\n") return "Unix";
    if (lineBreak == "\r\n") return "DOS";
    return "Mac";
}

constexpr std::array<std::string_view, 3> kSourceNames = {"given", "detected", "guessed"};

/// How the format was found, for a load with a given format or extended detection.
std::string DetectionJson(const ListFormatReport& report) {
    std::string json = "{\n    \"skippedLines\": " + std::to_string(report.skippedLines) + ",\n    \"findings\": [";
    for (std::size_t index = 0; index < report.findings.size(); ++index) {
        const FormatFinding& finding = report.findings[index];
        json.append(index == 0 ? "\n" : ",\n")
            .append("      {\"item\": ")
            .append(Quoted(finding.item))
            .append(", \"value\": ")
            .append(Quoted(finding.value))
            .append(", \"how\": ")
            .append(Quoted(kSourceNames[static_cast<std::size_t>(finding.source)]))
            .append(", \"why\": ")
            .append(Quoted(finding.why))
            .append("}");
    }
    return json + "\n    ]\n  }";
}

}  // namespace

std::string JsonSummary(const ValidatorAddressList& list) {
    const JobControl& job = list.GetJobControl();
    const auto& addresses = list.GetAddresses();
    std::string json = "{\n";
    const auto member = [&json](std::string_view name, const std::string& value, bool last = false) {
        json.append("  ").append(Quoted(name)).append(": ").append(value).append(last ? "\n" : ",\n");
    };
    member("fileType", Quoted(job.fileType));
    member("lineBreak", Quoted(LineBreakName(job.lineBreak)));
    member("header", job.header ? "true" : "false");
    member("byteCount", std::to_string(job.byteCount));
    member("charCount", std::to_string(job.charCount));
    member("lineCount", std::to_string(job.lineCount));
    member("separator", job.separator == 0 ? std::string("null") : Quoted(std::string(1, job.separator)));
    std::string columns = "{";
    for (std::size_t role = 0; role < kAllRoleCount; ++role) {
        const std::int32_t column = role < job.columns.size() ? job.columns[role] : -1;
        // A role the service does not know is named only when the list has it.
        if (role >= kServiceRoleCount && column < 0) continue;
        if (role != 0) columns.append(", ");
        columns.append(Quoted(kColumnRoles[role].userName)).append(": ").append(column < 0 ? "null" : std::to_string(column + 1));
    }
    member("columns", columns + "}");
    member("badAddresses", std::to_string(CountSelected(addresses, ValidatorAddressBadAddressSelector())));
    member("duplicates", std::to_string(CountSelected(addresses, ValidatorAddressDuplicateSelector())));
    const bool explained = !job.formatReport.empty();
    member("needValidate",
           std::to_string(CountSelected(addresses, ValidatorAddressStatusSelector({StatusCategory::NeedValidate}))),
           !explained);
    if (explained) member("detection", DetectionJson(job.formatReport), true);
    return json + "}\n";
}
