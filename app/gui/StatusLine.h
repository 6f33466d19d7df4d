#pragma once

#include "engine/ValidatorAddressList.h"

#include <cstdint>
#include <string>

/// How many addresses a loaded list has, and how many of them each view of problems holds.
struct ListCounts {
    std::uint64_t addresses = 0;
    std::uint64_t bad = 0;
    std::uint64_t duplicates = 0;
    std::uint64_t toValidate = 0;
};

/// Counts the records of `list` by the selectors of the views (one pass each).
ListCounts CountAddresses(const ValidatorAddressList& list);

/// `number` in decimal with a comma between groups of three digits: "4,812", "1,000,000".
std::string GroupThousands(std::uint64_t number);

/// The status line of a loaded list: "4,812 addresses: 31 bad, 112 duplicates, 4,669 to
/// validate; showing Bad Addresses, 31 rows", with the view's status name from the view table
/// and "1 address", "1 duplicate" and "1 row" for one.
std::string ListStatusText(const ListCounts& counts, ValidatorView shown, std::uint64_t rows);
