#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

/// Status codes of the validation service an address list is prepared for. The local engine
/// assigns only kStatusUnknown, kStatusDuplicate, kStatusRestricted and kStatusInvalid.
inline constexpr std::int32_t kStatusUnknown = 100;
inline constexpr std::int32_t kStatusDelayed = 114;
inline constexpr std::int32_t kStatusRateLimitExceeded = 118;
inline constexpr std::int32_t kStatusApiKeyInvalidOrDepleted = 119;
inline constexpr std::int32_t kStatusValid = 200;
inline constexpr std::int32_t kStatusSuspect = 300;
inline constexpr std::int32_t kStatusInternalError = 311;
inline constexpr std::int32_t kStatusDuplicate = 316;
inline constexpr std::int32_t kStatusRestricted = 319;
inline constexpr std::int32_t kStatusInvalid = 400;

/// The class of a status code; codes outside the status table have NoCategory.
enum class StatusCategory : std::int32_t {
    NoCategory = 0,
    NeedValidate = 1,
    Invalid = 2,
    Problem = 3,
    Valid = 4,
};

/// What an online validation returns for an address, in the order of the result columns of
/// an exported view. This system never receives results, so all nine texts stay empty.
struct AddressResult {
    std::string formattedAddress;
    std::string street;
    std::string streetNumber;
    std::string postalCode;
    std::string city;
    std::string district;
    std::string county;
    std::string state;
    std::string country;

    bool operator==(const AddressResult&) const = default;
};

/// The SHA-1 digest (raw bytes) of an address's stored values.
using ValidatorHashKey = std::array<std::uint8_t, 20>;

/// One address of a list: its texts as the list gave them (truncated, country normalised),
/// the mode letter, the status and the content key that finds duplicates.
///
/// The record is small on purpose (lists have millions of lines): a text that lies inside
/// the `stableBuffer` handed to `Set` is kept as a reference into it, and only texts that
/// need new bytes (cut texts, a quoted text whose doubled quotes were made single) are
/// copied into storage of the record's own. The owner of the list keeps that buffer alive
/// and unchanged as long as its records live. So that no record outlives its buffer by
/// accident, records are not copied implicitly: `OwnedCopy` makes a self-contained copy,
/// and a moved-from record reads as a default-constructed one.
class ValidatorAddress {
public:
    /// Byte limits of the stored texts.
    static constexpr std::size_t kStreetLimit = 1000;
    static constexpr std::size_t kPostalCodeLimit = 100;
    static constexpr std::size_t kCityLimit = 1000;
    static constexpr std::size_t kStateLimit = 1000;
    static constexpr std::size_t kLocaleLimit = 20;

    ValidatorAddress();
    ValidatorAddress(const ValidatorAddress&) = delete;
    ValidatorAddress& operator=(const ValidatorAddress&) = delete;
    /// Takes over the record; `other` is left empty (as default-constructed).
    ValidatorAddress(ValidatorAddress&& other) noexcept;
    ValidatorAddress& operator=(ValidatorAddress&& other) noexcept;
    ~ValidatorAddress();

    /// A copy that holds every text in storage of its own, so it stays valid after the
    /// list (the stable buffer) it came from is gone.
    ValidatorAddress OwnedCopy() const;

    /// Fills the record from the (already trimmed) column values of one list line: status
    /// 100, texts truncated to their limits, country normalised to its two-letter code when
    /// it is recognised (else kept as given), mode letter from the first character of
    /// `modeText`, content key, then the local check. Every field but the result changes.
    /// Texts inside `stableBuffer` are referenced, all others copied (see the class note).
    void Set(std::string_view modeText, std::string_view address1, std::string_view address2,
             std::string_view postalCode, std::string_view city, std::string_view state,
             std::string_view country, std::string_view locale, std::string_view stableBuffer = {});

    /// Sets `status` from the mode's country restriction and the missing address parts;
    /// expects `status` 100 on entry. Run by `Set` as its last step.
    void LocalCheck();

    const ValidatorHashKey& GetHashKey() const { return hashKey; }
    std::int32_t GetStatus() const { return status; }
    /// The duplicate marking of the list parser is the only change after `Set`.
    void SetStatus(std::int32_t code) { status = code; }
    char GetMode() const { return mode; }
    std::string_view GetAddress1() const { return Text(kAddress1); }
    std::string_view GetAddress2() const { return Text(kAddress2); }
    std::string_view GetPostalCode() const { return Text(kPostalCode); }
    std::string_view GetCity() const { return Text(kCity); }
    std::string_view GetState() const { return Text(kState); }
    /// The two-letter code when the list's country was recognised, else the list's text.
    std::string_view GetCountry() const;
    std::string_view GetLocale() const { return Text(kLocale); }
    /// The nine result texts (all empty unless a result was stored).
    const AddressResult& GetResult() const;
    void SetResult(const AddressResult& result);

    /// The status's name ("UNKNOWN", "DUPLICATE", ...); empty for codes outside the table.
    static std::string_view StatusName(std::int32_t code);
    /// The status's category; NoCategory for codes outside the table.
    static StatusCategory CategoryOf(std::int32_t code);
    /// What the grid's Result column shows for a status.
    static std::string_view GridText(std::int32_t code);

    /// `text` when it has at most `limit` bytes; otherwise its first bytes followed by "..."
    /// (limit - 3 bytes when the limit is above 3, else the first `limit` bytes without dots),
    /// never cutting a UTF-8 character in two.
    static std::string Truncate(std::string_view text, std::size_t limit);

private:
    enum TextIndex : std::size_t { kAddress1, kAddress2, kPostalCode, kCity, kState, kCountry, kLocale, kTextCount };
    struct OwnStorage;

    std::string_view Text(TextIndex index) const;
    /// Stores `text` unchanged: as a reference into the stable buffer when it lies there,
    /// else as a copy.
    void Store(TextIndex index, std::string_view text, std::string_view stableBuffer);
    /// Stores the truncated form of `text`.
    void StoreTruncated(TextIndex index, std::string_view text, std::size_t limit, std::string_view stableBuffer);
    void StoreOwned(TextIndex index, std::string_view first, std::string_view second = {});
    void ComputeHashKey();
    /// Takes every field of `other` and leaves it as default-constructed.
    void TakeFrom(ValidatorAddress& other) noexcept;

    // Texts are (offset, length) pairs: offsets below kOwnedFlag count from `base`, those
    // with the flag set from the start of `own->bytes`, so copying a record only has to
    // copy its own storage. Offsets and lengths fit 32 bits: the stored texts are bounded
    // by their limits, and a country text is cut at 1 GiB.
    static constexpr std::uint32_t kOwnedFlag = 0x80000000U;
    const char* base = nullptr;
    std::unique_ptr<OwnStorage> own;
    std::array<std::uint32_t, kTextCount> offsets{};
    std::array<std::uint32_t, kTextCount> lengths{};
    ValidatorHashKey hashKey{};
    std::int32_t status = 0;
    char mode = 'i';
    bool countryIsCode = false;
    std::array<char, 2> countryCode{};
};
