#include "engine/PostalCodeGuess.h"

#include "engine/JobControl.h"
#include "engine/ValueShapes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <set>
#include <utility>

namespace {

constexpr int kFirstYear = 1800;
constexpr int kLastYear = 2100;
/// What a postal code column gains for letters in its codes and for one fixed shape.
constexpr double kShapeBonus = 0.5;
/// The roles a postal code column stands near, and how much nearness to each counts.
constexpr std::array<std::pair<std::size_t, double>, 3> kPostalNeighbours = {
    {{JobControl::StateColumn, 1.5}, {JobControl::CountryCodeColumn, 1.5}, {JobControl::Address1Column, 1.0}}};

bool IsYear(std::string_view value) {
    int number = 0;
    return value.size() == 4 && IsAllDigits(value) && std::from_chars(value.data(), value.data() + value.size(), number).ec == std::errc() &&
           number >= kFirstYear && number <= kLastYear;
}

/// Bare numbers of a postal code column have one length, or up to two digits fewer than the
/// longest 4- or 5-digit codes where leading zeros were lost ("8075" beside "01105", "800"
/// beside "2630", "10" beside "0150").
bool HasPostalLengths(const ColumnValueList& values) {
    constexpr std::size_t kMostLostZeros = 2;
    std::set<std::size_t> lengths;
    for (const std::string_view value : values)
        if (IsAllDigits(value)) lengths.insert(value.size());
    if (lengths.size() <= 1) return true;
    const std::size_t longest = *lengths.rbegin();
    return (longest == 4 || longest == 5) && *lengths.begin() + kMostLostZeros >= longest;
}

/// Four-digit values that all end in a month, "0601", "9512", as dates of a code list do: ten
/// or more of them, since postal codes in one town can look so in a short list.
bool AreYearMonths(const ColumnValueList& values) {
    constexpr std::size_t kFewestDates = 10;
    return values.size() >= kFewestDates && Share(values, IsYearMonth) >= 1.0 && DistinctShare(values) < 1.0;
}

}  // namespace

double PostalCodeScore(const ColumnValueList& values, std::size_t column, std::span<const std::int32_t> roles) {
    const double shapes = Share(values, IsPostalShape);
    if (shapes < kTypedShare || !HasPostalLengths(values) || IsRunningNumber(values) || Share(values, IsYear) >= 1.0 ||
        Share(values, IsCompactDate) >= kTypedShare || AreYearMonths(values))
        return 0;
    double score = shapes + DistinctShare(values) / 4;
    if (Share(values, [](std::string_view value) { return IsPostalShape(value) && HasLetter(value); }) >= kHalfShare)
        score += kShapeBonus;
    if (Share(values, [&](std::string_view value) { return ValueShape(value) == ValueShape(values.front()); }) >= kTypedShare)
        score += kShapeBonus;
    double nearness = 0;
    for (const auto& [role, weight] : kPostalNeighbours)
        if (role < roles.size() && roles[role] >= 0) {
            const auto at = static_cast<std::size_t>(roles[role]);
            nearness = std::max(nearness, weight / static_cast<double>(at > column ? at - column : column - at));
        }
    return score + nearness;
}
