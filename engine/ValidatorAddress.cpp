/*
 * Holds one address record in compact form and derives its content key and local status from it.
 * Set is the single entry point that fills a record. It picks the earliest text inside the
 * caller's stable buffer as the base, then stores each text as an offset/length pair into either
 * that buffer or the record's own byte string, and normalises the country. It then computes the
 * SHA-1 content key and runs the local check, in that order, because both read the stored texts.
 * Records change hands only by move or by OwnedCopy.
 */
#include "engine/ValidatorAddress.h"

#include "engine/ContentDigest.h"
#include "engine/CountryTable.h"
#include "framework/base/FWStringUtils.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

// Results are rare (this system never receives any), so they sit apart from the owned
// texts, which many records of a list have.
struct ValidatorAddress::OwnStorage {
    std::string bytes;
    std::unique_ptr<AddressResult> result;
};

namespace {

constexpr std::string_view kEllipsis = "...";

/// The number of bytes of `text` that a cut at `limit` keeps, and whether "..." follows.
struct Cut {
    std::size_t keep;
    bool ellipsis;
};

// Example: a 10-byte text with limit 8 keeps at most 5 bytes, ending on a character boundary, plus
// "..." to make 8. With limit 3, at most 3 bytes are kept and no dots are added.
Cut CutFor(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return {text.size(), false};
    const bool ellipsis = limit > 3;
    return {Utf8PrefixLength(text, ellipsis ? limit - 3 : limit), ellipsis};
}

/// Texts are stored up to this many bytes, so that offsets and lengths fit 31 bits; only a
/// country text (the one value stored without a limit) can be that long.
constexpr std::size_t kLongestText = std::size_t{1} << 30;

// std::less_equal gives a total order even for pointers into unrelated buffers, where the built-in
// <= would not. An empty text or empty buffer never counts as inside, so empty texts are never
// referenced.
bool Inside(std::string_view text, std::string_view buffer) {
    if (text.empty() || buffer.empty()) return false;
    const std::less_equal<const char*> notAfter;
    return notAfter(buffer.data(), text.data()) && notAfter(text.data() + text.size(), buffer.data() + buffer.size());
}

// Countries the validation modes 'd' and 'u' cover; 'n' covers the United States and Canada.
constexpr std::array<std::string_view, 3> kGermanSpeaking = {"DE", "AT", "CH"};
constexpr std::array<std::string_view, 10> kUnitedStates = {"US", "AS", "FM", "GU", "MP", "MH", "PR", "PW", "UM", "VI"};

template <std::size_t size>
bool InGroup(std::string_view country, const std::array<std::string_view, size>& group) {
    return std::find(group.begin(), group.end(), country) != group.end();
}

bool InNorthAmerica(std::string_view country) { return country == "CA" || InGroup(country, kUnitedStates); }

}  // namespace

ValidatorAddress::ValidatorAddress() = default;
ValidatorAddress::~ValidatorAddress() = default;

// TakeFrom resets every field of other to its default-member value, which leaves other reading as
// a default-constructed record.
ValidatorAddress::ValidatorAddress(ValidatorAddress&& other) noexcept { TakeFrom(other); }

ValidatorAddress& ValidatorAddress::operator=(ValidatorAddress&& other) noexcept {
    // Without this check, TakeFrom would exchange the fields with themselves and then clear them,
    // emptying the record.
    if (this != &other) TakeFrom(other);
    return *this;
}

void ValidatorAddress::TakeFrom(ValidatorAddress& other) noexcept {
    base = std::exchange(other.base, nullptr);
    own = std::move(other.own);
    offsets = std::exchange(other.offsets, {});
    lengths = std::exchange(other.lengths, {});
    hashKey = std::exchange(other.hashKey, {});
    status = std::exchange(other.status, 0);
    mode = std::exchange(other.mode, 'i');
    countryIsCode = std::exchange(other.countryIsCode, false);
    countryCode = std::exchange(other.countryCode, {});
}

ValidatorAddress ValidatorAddress::OwnedCopy() const {
    ValidatorAddress copy;
    // Each StoreOwned call creates copy.own if needed. Because kTextCount is at least one,
    // copy.own exists before the result is copied below.
    for (std::size_t index = 0; index < kTextCount; ++index) {
        const auto text = static_cast<TextIndex>(index);
        copy.StoreOwned(text, Text(text));
    }
    if (own && own->result) copy.own->result = std::make_unique<AddressResult>(*own->result);
    copy.hashKey = hashKey;
    copy.status = status;
    copy.mode = mode;
    copy.countryIsCode = countryIsCode;
    copy.countryCode = countryCode;
    return copy;
}

std::string_view ValidatorAddress::Text(TextIndex index) const {
    const std::uint32_t offset = offsets[index];
    const std::size_t length = lengths[index];
    if (length == 0) return {};
    // The flag bit selects the record's own bytes. Example: offset 0x80000005 with length 3 reads
    // own->bytes[5..8).
    if ((offset & kOwnedFlag) != 0) return std::string_view(own->bytes).substr(offset & ~kOwnedFlag, length);
    return {base + offset, length};
}

std::string_view ValidatorAddress::GetCountry() const {
    if (countryIsCode) return {countryCode.data(), countryCode.size()};
    return Text(kCountry);
}

const AddressResult& ValidatorAddress::GetResult() const {
    static const AddressResult kNoResult;
    return own && own->result ? *own->result : kNoResult;
}

void ValidatorAddress::SetResult(const AddressResult& result) {
    if (!own) own = std::make_unique<OwnStorage>();
    own->result = std::make_unique<AddressResult>(result);
}

void ValidatorAddress::StoreOwned(TextIndex index, std::string_view first, std::string_view second) {
    if (!own) own = std::make_unique<OwnStorage>();
    std::string& bytes = own->bytes;
    // Every owned text is appended at the current end, so earlier offsets stay valid while more
    // texts are added.
    offsets[index] = static_cast<std::uint32_t>(bytes.size()) | kOwnedFlag;
    lengths[index] = static_cast<std::uint32_t>(first.size() + second.size());
    bytes.append(first);
    bytes.append(second);
}

void ValidatorAddress::Store(TextIndex index, std::string_view text, std::string_view stableBuffer) {
    text = text.substr(0, kLongestText);
    offsets[index] = 0;
    lengths[index] = 0;
    if (text.empty()) return;
    // Without a base (nothing lay in the buffer), every text is copied.
    if (base != nullptr && Inside(text, stableBuffer)) {
        const auto offset = static_cast<std::size_t>(text.data() - base);
        // Offsets at or above the flag value would be read back as owned offsets, so such a text
        // is copied instead.
        if (offset < kOwnedFlag) {
            offsets[index] = static_cast<std::uint32_t>(offset);
            lengths[index] = static_cast<std::uint32_t>(text.size());
            return;
        }
    }
    StoreOwned(index, text);
}

void ValidatorAddress::StoreTruncated(TextIndex index, std::string_view text, std::size_t limit, std::string_view stableBuffer) {
    const Cut cut = CutFor(text, limit);
    // An uncut text goes through Store so it can still be referenced. A cut text always needs new
    // bytes.
    if (!cut.ellipsis && cut.keep == text.size()) {
        Store(index, text, stableBuffer);
    } else {
        StoreOwned(index, text.substr(0, cut.keep), cut.ellipsis ? kEllipsis : std::string_view());
    }
}

void ValidatorAddress::Set(std::string_view modeText, std::string_view address1, std::string_view address2,
                           std::string_view postalCode, std::string_view city, std::string_view state,
                           std::string_view country, std::string_view locale, std::string_view stableBuffer) {
    status = kStatusUnknown;
    // The earliest text inside the stable buffer anchors the offsets of all the others.
    base = nullptr;
    // Offsets are unsigned distances from base, so base must be the lowest referenced pointer.
    for (const std::string_view text : {address1, address2, postalCode, city, state, country, locale})
        if (Inside(text, stableBuffer) && (base == nullptr || std::less<const char*>()(text.data(), base))) base = text.data();
    // Old owned bytes are dropped first, so offsets written below start again at 0.
    if (own) own->bytes.clear();
    StoreTruncated(kAddress1, address1, kStreetLimit, stableBuffer);
    StoreTruncated(kAddress2, address2, kStreetLimit, stableBuffer);
    StoreTruncated(kPostalCode, postalCode, kPostalCodeLimit, stableBuffer);
    StoreTruncated(kCity, city, kCityLimit, stableBuffer);
    StoreTruncated(kState, state, kStateLimit, stableBuffer);

    const std::string code = NormalizeCountry(country);
    countryIsCode = code.size() == 2;
    // A two-letter code is kept inline and occupies no text slot. A non-empty normalisation of any
    // other length is copied. When normalisation gives nothing, the raw text is stored, bounded
    // only by kLongestText.
    if (countryIsCode) {
        countryCode = {code[0], code[1]};
        offsets[kCountry] = 0;
        lengths[kCountry] = 0;
    } else if (!code.empty()) {
        StoreOwned(kCountry, code);
    } else {
        Store(kCountry, country, stableBuffer);
    }

    StoreTruncated(kLocale, locale, kLocaleLimit, stableBuffer);

    const char first = modeText.empty() ? 'i' : modeText.front();
    // Any other first character, and an empty mode text, fall back to 'i'.
    mode = (first == 'a' || first == 'u' || first == 'd' || first == 'n') ? first : 'i';

    ComputeHashKey();
    LocalCheck();
}

// Example: "ab" is written as bytes 02 00 00 00 'a' 'b', with the length little-endian.
void ValidatorAddress::ComputeHashKey() {
    // Each value is written as its 4-byte length followed by its bytes, so no two different
    // sets of values produce the same digest input (a comma inside a value cannot shift a
    // boundary the way it would in a plainly joined text).
    thread_local std::string input;
    input.clear();
    const auto append = [](std::string_view value) {
        const auto size = static_cast<std::uint32_t>(value.size());
        for (int shift = 0; shift < 32; shift += 8) input.push_back(static_cast<char>((size >> shift) & 0xFFU));
        input.append(value);
    };
    append(GetAddress1());
    append(GetAddress2());
    append(GetPostalCode());
    append(GetCity());
    append(GetState());
    // The country is hashed as stored, so two country spellings that normalise to the same code
    // give the same key.
    append(GetCountry());
    append(GetLocale());
    // The mode takes part in the key, so the same address under two modes gives two different
    // keys.
    append(std::string_view(&mode, 1));
    hashKey = Sha1Digest(input);
}

void ValidatorAddress::LocalCheck() {
    const std::string_view country = GetCountry();
    // The restriction is tested before completeness. Example: mode 'u' with country "CA" is
    // Restricted even when every street field is empty. Modes 'a' and 'i' have no country
    // restriction. When neither branch applies, the status stays as it was on entry.
    if ((mode == 'd' && !InGroup(country, kGermanSpeaking)) || (mode == 'n' && !InNorthAmerica(country)) ||
        (mode == 'u' && !InGroup(country, kUnitedStates))) {
        status = kStatusRestricted;
    } else if ((GetAddress1().empty() && GetAddress2().empty()) || (GetPostalCode().empty() && GetCity().empty())) {
        status = kStatusInvalid;
    }
}

std::string ValidatorAddress::Truncate(std::string_view text, std::size_t limit) {
    const Cut cut = CutFor(text, limit);
    // Example: "abcd" with limit 2 gives "ab"; with limit 4 it is returned whole.
    std::string result(text.substr(0, cut.keep));
    if (cut.ellipsis) result.append(kEllipsis);
    return result;
}
