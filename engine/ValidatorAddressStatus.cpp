/*
 * Maps status codes to their names and categories through one fixed table that is searched from
 * the front. A code missing from the table has an empty name and NoCategory. GridText gives the
 * grid's column-0 text: every code below 300 reads as needing online validation, duplicates and
 * invalids get short words, and any other code shows its table name.
 */
#include "engine/ValidatorAddress.h"

#include <algorithm>

namespace {

struct StatusEntry {
    std::int32_t code;
    std::string_view name;
    StatusCategory category;
};

// Users and exported lists see these names byte for byte.
constexpr std::array<StatusEntry, 10> kStatusTable = {{
    {kStatusUnknown, "UNKNOWN", StatusCategory::NeedValidate},
    {kStatusDelayed, "DELAYED", StatusCategory::NeedValidate},
    {kStatusRateLimitExceeded, "RATE_LIMIT_EXCEEDED", StatusCategory::NeedValidate},
    {kStatusApiKeyInvalidOrDepleted, "API_KEY_INVALID_OR_DEPLETED", StatusCategory::NeedValidate},
    {kStatusValid, "VALID", StatusCategory::Valid},
    {kStatusSuspect, "SUSPECT", StatusCategory::Problem},
    {kStatusInternalError, "INTERNAL_ERROR", StatusCategory::Problem},
    {kStatusDuplicate, "DUPLICATE", StatusCategory::Problem},
    {kStatusRestricted, "RESTRICTED", StatusCategory::Problem},
    {kStatusInvalid, "INVALID", StatusCategory::Invalid},
}};

// Walks the ten entries in order and returns a pointer into the constexpr table, which lives as
// long as the program, or null when no entry has the code; if two entries shared a code, the first
// would win.
const StatusEntry* Find(std::int32_t code) {
    const auto* entry = std::find_if(kStatusTable.begin(), kStatusTable.end(),
                                     [code](const StatusEntry& candidate) { return candidate.code == code; });
    return entry == kStatusTable.end() ? nullptr : entry;
}

}  // namespace

std::string_view ValidatorAddress::StatusName(std::int32_t code) {
    const StatusEntry* entry = Find(code);
    return entry == nullptr ? std::string_view() : entry->name;
}

StatusCategory ValidatorAddress::CategoryOf(std::int32_t code) {
    const StatusEntry* entry = Find(code);
    return entry == nullptr ? StatusCategory::NoCategory : entry->category;
}

std::string_view ValidatorAddress::GridText(std::int32_t code) {
    // Checked before the table, so a code below 300 that the table lacks still gets this text
    // rather than an empty one.
    if (code < 300) return "Need Online Validate";
    if (code == kStatusDuplicate) return "Duplicate";
    if (code == kStatusInvalid) return "Invalid";
    // A code of 300 or more that the table lacks yields an empty view.
    return StatusName(code);
}
