#pragma once

// Short names of the role indices that HeaderNames and the column guesses give, for tables of
// test cases.

#include "engine/HeaderNames.h"
#include "engine/JobControl.h"

namespace corvanel::test::roles {

constexpr std::size_t kStreet = JobControl::Address1Column;
constexpr std::size_t kExtra = JobControl::Address2Column;
constexpr std::size_t kPostal = JobControl::PostalCodeColumn;
constexpr std::size_t kCity = JobControl::CityColumn;
constexpr std::size_t kState = JobControl::StateColumn;
constexpr std::size_t kCountry = JobControl::CountryCodeColumn;
constexpr std::size_t kNumber = HeaderNames::kHouseNumberRole;
constexpr std::size_t kSuffix = JobControl::HouseNumberSuffixColumn;
constexpr std::size_t kFloor = JobControl::FloorColumn;
constexpr std::size_t kUnit = JobControl::UnitColumn;
constexpr std::size_t kOther = HeaderNames::kOtherRole;

}  // namespace corvanel::test::roles
