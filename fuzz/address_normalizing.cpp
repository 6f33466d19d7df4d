// Near-duplicate normalisation and comparison on arbitrary bytes: the input is cut at line
// feeds into the parts of two addresses (street line, second line, postal code, town,
// state, country, then the same for the second).
#include "engine/AddressNormalizer.h"
#include "engine/AddressSimilarity.h"
#include "engine/AddressText.h"
#include "engine/AddressWords.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

constexpr std::size_t kParts = 6;

std::array<std::string_view, kParts> TakeParts(std::string_view& bytes) {
    std::array<std::string_view, kParts> parts{};
    for (std::string_view& part : parts) {
        const std::size_t end = bytes.find('\n');
        part = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    }
    return parts;
}

NormalizedAddress Normalize(const std::array<std::string_view, kParts>& parts) {
    return NormalizeAddress(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], AddressWords::Load());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string folded = FoldAddressText(bytes);
    // No space at either end and never two in a row.
    Check(folded.empty() || (folded.front() != ' ' && folded.back() != ' '));
    Check(folded.find("  ") == std::string::npos);
    const NormalizedAddress first = Normalize(TakeParts(bytes));
    const NormalizedAddress second = Normalize(TakeParts(bytes));
    // The decisions are symmetric, and an address with a street (or, without one, the name of
    // its other piece) and a place matches itself.
    Check(CompareAddresses(first.Parts(), second.Parts()) == CompareAddresses(second.Parts(), first.Parts()));
    const bool named = !first.street.empty() || !first.otherWords.empty();
    const bool placed = named && (!first.postalCode.empty() || !first.town.empty());
    Check(CompareAddresses(first.Parts(), first.Parts()).has_value() == placed);
    return 0;
}
