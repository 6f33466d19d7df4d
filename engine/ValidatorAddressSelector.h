#pragma once

#include "engine/ValidatorAddress.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

/// A predicate over address records that defines a view of the list.
class ValidatorAddressSelector {
public:
    virtual ~ValidatorAddressSelector() = default;
    virtual bool operator()(const ValidatorAddress& address) const = 0;

protected:
    ValidatorAddressSelector() = default;
    ValidatorAddressSelector(const ValidatorAddressSelector&) = default;
    ValidatorAddressSelector& operator=(const ValidatorAddressSelector&) = default;
};

/// Accepts bad addresses: category Invalid, or category Problem except duplicates.
class ValidatorAddressBadAddressSelector final : public ValidatorAddressSelector {
public:
    bool operator()(const ValidatorAddress& address) const override;
};

/// Accepts duplicates (status 316).
class ValidatorAddressDuplicateSelector final : public ValidatorAddressSelector {
public:
    bool operator()(const ValidatorAddress& address) const override;
};

/// Accepts records whose status category is in the set; an empty set accepts every record.
class ValidatorAddressStatusSelector final : public ValidatorAddressSelector {
public:
    ValidatorAddressStatusSelector() = default;
    ValidatorAddressStatusSelector(std::initializer_list<StatusCategory> categories);
    bool operator()(const ValidatorAddress& address) const override;

private:
    std::uint32_t categoryMask = 0;  // bit n set: category n accepted
};

/// The ascending indices of the records that `selector` accepts.
std::vector<std::uint32_t> Select(const std::vector<ValidatorAddress>& addresses, const ValidatorAddressSelector& selector);

/// The number of records that `selector` accepts.
std::uint64_t CountSelected(const std::vector<ValidatorAddress>& addresses, const ValidatorAddressSelector& selector);
