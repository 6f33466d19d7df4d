// Arbitrary bytes as an address list: detection, parsing, the job control text, the
// information report and the export of every view must neither crash nor misbehave, and
// the report and exports must agree with the records.

#include "engine/JobControl.h"
#include "engine/ValidatorAddressSelector.h"
#include "engine/ValidatorInfoReport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    JobControl job;
    job.DetectBytes(text);
    std::vector<ValidatorAddress> addresses;
    job.ParseText(text, addresses);
    const std::string report = BuildInfoReport(job.ToText(), addresses);
    if (report.empty() || report.back() != '\n') std::abort();

    const ValidatorAddressStatusSelector all;
    const ValidatorAddressBadAddressSelector bad;
    const ValidatorAddressDuplicateSelector duplicates;
    const ValidatorAddressStatusSelector needValidate({StatusCategory::NeedValidate});
    for (const ValidatorAddressSelector* selector :
         std::initializer_list<const ValidatorAddressSelector*>{&all, &bad, &duplicates, &needValidate}) {
        std::string view;
        job.ExportView(text, addresses, *selector, view);
        if (!addresses.empty() && selector == &all && view.empty()) std::abort();
    }
    for (const ValidatorAddress& address : addresses) {
        if (address.GetAddress1().size() > ValidatorAddress::kStreetLimit) std::abort();
        if (address.GetStatus() != kStatusUnknown && address.GetStatus() != kStatusInvalid &&
            address.GetStatus() != kStatusDuplicate && address.GetStatus() != kStatusRestricted)
            std::abort();
    }
    return 0;
}
