/*
 * Builds the load report by walking the job control text line by line and turning each key=value
 * setting into a labelled line. It then appends three counts, made by running the bad, duplicate
 * and need-validate selectors over all records. Three keys get renamed labels; any other key is
 * shown as written.
 */
#include "engine/ValidatorInfoReport.h"

#include "engine/ValidatorAddressSelector.h"
#include "framework/base/FWTextDecoding.h"

std::string BuildInfoReport(std::string_view jobControlText, const std::vector<ValidatorAddress>& addresses) {
    std::string report;
    for (const std::string& line : SplitText(jobControlText, "\n")) {
        const std::size_t equals = line.find('=');
        // Blank lines, lines starting with '#' and lines without '=' are skipped. Only the first
        // '=' splits the line, so a value may itself hold '='. Example: 'Header=x' gives
        // 'CSV-Header:', a tab, and whatever Unquote returns for 'x'.
        if (line.empty() || line.front() == '#' || equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals);
        const std::string value = Unquote(std::string_view(line).substr(equals + 1));
        if (key == "Header") {
            report.append("CSV-Header:\t");
        } else if (key == "PostalCodeColumn") {
            report.append("PostalCodeColumn:\t");
        } else if (key == "CountryCodeColumn") {
            report.append("CountryColumn:\t");
        } else {
            // Other keys keep their spelling, followed by a colon, two blanks and a tab.
            report.append(key).append(":  \t");
        }
        report.append(value).append("\n");
    }
    // Each count is a full pass over the records, so the report costs three passes after the
    // settings.
    const auto count = [&addresses](const ValidatorAddressSelector& selector) {
        return std::to_string(CountSelected(addresses, selector));
    };
    report.append("Bad Addresses:\t").append(count(ValidatorAddressBadAddressSelector())).append(" Lines\n");
    report.append("Duplicates:\t").append(count(ValidatorAddressDuplicateSelector())).append(" Lines\n");
    report.append("Need Validate:\t")
        .append(count(ValidatorAddressStatusSelector({StatusCategory::NeedValidate})))
        .append(" Lines\n");
    return report;
}
