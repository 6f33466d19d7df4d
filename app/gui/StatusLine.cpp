/*
 * Builds the status line's text for a loaded list. CountAddresses makes one pass per selector over
 * the records. ListStatusText joins those counts with the shown view's status name from the view
 * table and the row count, with digits grouped by GroupThousands.
 */
#include "app/gui/StatusLine.h"

#include "app/gui/ProgramViews.h"
#include "engine/ValidatorAddressSelector.h"

namespace {

std::string Counted(std::uint64_t count, std::string_view one, std::string_view many) {
    // Only exactly one takes the singular: 0 gives "0 addresses".
    return GroupThousands(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

ListCounts CountAddresses(const ValidatorAddressList& list) {
    const std::vector<ValidatorAddress>& addresses = list.GetAddresses();
    ListCounts counts;
    counts.addresses = addresses.size();
    counts.bad = CountSelected(addresses, ValidatorAddressBadAddressSelector());
    counts.duplicates = CountSelected(addresses, ValidatorAddressDuplicateSelector());
    counts.toValidate = CountSelected(addresses, ValidatorAddressStatusSelector({StatusCategory::NeedValidate}));
    return counts;
}

std::string GroupThousands(std::uint64_t number) {
    const std::string digits = std::to_string(number);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit that has a multiple of three digits after it: 1234567
        // gives "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string ListStatusText(const ListCounts& counts, ValidatorView shown, std::uint64_t rows) {
    // The bad and to-validate counts have no singular form, unlike the others.
    return Counted(counts.addresses, "address", "addresses") + ": " + GroupThousands(counts.bad) + " bad, " +
           Counted(counts.duplicates, "duplicate", "duplicates") + ", " + GroupThousands(counts.toValidate) +
           " to validate; showing " + std::string(FindView(shown).statusName) + ", " + Counted(rows, "row", "rows");
}
