/*
 * Implements the view predicates and the two helpers that run them. The bad-address test takes
 * category Invalid, or category Problem with any status but the duplicate one. The duplicate test
 * matches that one status exactly, and the status selector keeps a bit mask of accepted
 * categories. Select and CountSelected run any selector over the records in order: Select gives
 * the accepted indices, which come out ascending, and CountSelected gives only their number.
 */
#include "engine/ValidatorAddressSelector.h"

#include <algorithm>

bool ValidatorAddressBadAddressSelector::operator()(const ValidatorAddress& address) const {
    const StatusCategory category = ValidatorAddress::CategoryOf(address.GetStatus());
    return category == StatusCategory::Invalid ||
           (category == StatusCategory::Problem && address.GetStatus() != kStatusDuplicate);
}

bool ValidatorAddressDuplicateSelector::operator()(const ValidatorAddress& address) const {
    return address.GetStatus() == kStatusDuplicate;
}

ValidatorAddressStatusSelector::ValidatorAddressStatusSelector(std::initializer_list<StatusCategory> categories) {
    // Each category sets the bit at its enum value, so naming a category twice sets the same bit
    // and changes nothing.
    for (const StatusCategory category : categories) categoryMask |= 1U << static_cast<unsigned>(category);
}

bool ValidatorAddressStatusSelector::operator()(const ValidatorAddress& address) const {
    if (categoryMask == 0) return true;
    return (categoryMask & (1U << static_cast<unsigned>(ValidatorAddress::CategoryOf(address.GetStatus())))) != 0;
}

std::vector<std::uint32_t> Select(const std::vector<ValidatorAddress>& addresses, const ValidatorAddressSelector& selector) {
    std::vector<std::uint32_t> rows;
    for (std::size_t index = 0; index < addresses.size(); ++index)
        if (selector(addresses[index])) rows.push_back(static_cast<std::uint32_t>(index));
    return rows;
}

std::uint64_t CountSelected(const std::vector<ValidatorAddress>& addresses, const ValidatorAddressSelector& selector) {
    return static_cast<std::uint64_t>(std::count_if(addresses.begin(), addresses.end(),
                                                    [&selector](const ValidatorAddress& address) { return selector(address); }));
}
