#include "engine/StatusReasons.h"

#include "engine/DuplicateFilter.h"
#include "engine/DuplicateGroups.h"
#include "engine/ValidatorAddressList.h"

namespace {

/// The countries a validation mode covers, in words; empty for a mode without restriction.
std::string_view ModeCountries(char mode) {
    switch (mode) {
        case 'd': return "Germany, Austria and Switzerland";
        case 'n': return "the United States and Canada";
        case 'u': return "the United States";
        default: return {};
    }
}

std::string RestrictedReason(const ValidatorAddress& address) {
    const std::string_view country = address.GetCountry();
    return "Restricted: mode " + std::string(1, address.GetMode()) + " validates addresses in " +
           std::string(ModeCountries(address.GetMode())) + " only; " +
           (country.empty() ? std::string("this one names no country") : "this one is in " + std::string(country));
}

std::string InvalidReason(const ValidatorAddress& address) {
    const bool noStreet = address.GetAddress1().empty() && address.GetAddress2().empty();
    const bool noPlace = address.GetPostalCode().empty() && address.GetCity().empty();
    if (noStreet && noPlace) return "Invalid: no street line, and neither postal code nor city";
    if (noStreet) return "Invalid: no street line";
    if (noPlace) return "Invalid: neither postal code nor city";
    // Not set by the local check: the online validation found it invalid.
    return "Invalid: rejected by the online validation";
}

/// "row 17 (what; line 18 of the file)" with the parts that there are.
std::string OriginText(const DuplicateOrigin& origin, std::string what) {
    if (origin.line != origin.row)
        what += (what.empty() ? "" : "; ") + ("line " + std::to_string(origin.line) + " of the file");
    return "row " + std::to_string(origin.row) + (what.empty() ? "" : " (" + what + ")");
}

std::string DuplicateReason(const DuplicateOrigin& origin) {
    if (origin.difference.empty()) return "Duplicate of " + OriginText(origin, {});
    return "Near duplicate of " + OriginText(origin, origin.difference);
}

}  // namespace

std::string DescribeStatus(const ValidatorAddress& address, const DuplicateOrigin& origin) {
    const std::int32_t status = address.GetStatus();
    switch (status) {
        case kStatusUnknown: return "Need Online Validate: the local checks found nothing missing";
        case kStatusDuplicate: return DuplicateReason(origin);
        case kStatusRestricted: return RestrictedReason(address);
        case kStatusInvalid: return InvalidReason(address);
        default: break;
    }
    const std::string_view name = ValidatorAddress::StatusName(status);
    const std::string code = std::to_string(status);
    if (name.empty()) return "Status " + code;
    return std::string(name) + ": status " + code + " from the online validation";
}

StatusReasons::StatusReasons(const ValidatorAddressList& shown) : list(shown) {}

std::string StatusReasons::Explain(std::size_t record) {
    const std::vector<ValidatorAddress>& addresses = list.GetAddresses();
    if (record >= addresses.size()) return {};
    const ValidatorAddress& address = addresses[record];
    if (address.GetStatus() != kStatusDuplicate) return DescribeStatus(address);
    return DescribeStatus(address, OriginOf(record));
}

std::string StatusReasons::ExplainInGroups(std::size_t record) {
    const DuplicateGroups* groups = list.GetDuplicateGroups();
    const std::vector<ValidatorAddress>& addresses = list.GetAddresses();
    if (groups == nullptr || record >= groups->match.size() || record >= addresses.size() ||
        groups->match[record] != DuplicateMatch::Near || addresses[record].GetStatus() == kStatusDuplicate)
        return Explain(record);
    return "Near copy of " + OriginText(OriginOf(record), "not counted as duplicate; " + groups->Reason(record));
}

DuplicateOrigin StatusReasons::OriginOf(std::size_t record) {
    const DuplicateGroups* groups = list.GetDuplicateGroups();
    const bool near = groups != nullptr && record < groups->match.size() && groups->match[record] == DuplicateMatch::Near;
    const std::size_t origin = near ? groups->group[record] : FirstWithSameKey(record);
    return {origin + 1, LineOf(origin), near ? groups->Reason(record) : std::string()};
}

std::size_t StatusReasons::FirstWithSameKey(std::size_t record) {
    const std::vector<ValidatorAddress>& addresses = list.GetAddresses();
    if (firstWithKey.size() != addresses.size()) {
        // One pass over the content keys in list order: each key's first record stays in the
        // table, so every later record with that key finds it.
        DuplicateFilter firsts(addresses.size());
        firstWithKey.resize(addresses.size());
        for (std::size_t index = 0; index < addresses.size(); ++index)
            firstWithKey[index] = firsts.InsertOrFind(addresses, static_cast<std::uint32_t>(index));
    }
    return record < firstWithKey.size() ? firstWithKey[record] : record;
}

std::uint64_t StatusReasons::LineOf(std::size_t record) {
    if (!lines) {
        const JobControl& format = list.GetJobControl();
        lines.emplace(list.GetText(), format.formatReport.skippedLines, format.header);
    }
    return lines->LineOf(record);
}
