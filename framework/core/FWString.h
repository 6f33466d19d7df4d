#pragma once

#include "framework/core/FWBaseType.h"

#include <string>

/// A UTF-8 text that is also a value: null exactly when empty. Comparisons are byte-wise
/// (unsigned bytes, then length); comparing with a value of another type throws FWEBadCast
/// "FWString".
class FWString final : public FWBaseType, public std::string {
public:
    using std::string::string;
    using std::string::operator=;

    FWString() = default;
    FWString(const std::string& text) : std::string(text) {}
    FWString(std::string&& text) : std::string(std::move(text)) {}
    FWString(std::string_view text) : std::string(text) {}
    FWString(const FWString&) = default;
    FWString(FWString&&) = default;
    FWString& operator=(const FWString&) = default;
    FWString& operator=(FWString&&) = default;

    void SetNull() override { clear(); }
    std::unique_ptr<FWBaseType> Clone() const override { return std::make_unique<FWString>(*this); }
    /// The text itself; the converter is not used.
    std::string ToString(const FWStringConverter& converter) const override;
    bool IsNull() const override { return empty(); }
    /// Replaces the text; the converter is not used.
    void FromString(std::string_view text, const FWStringConverter& converter) override;

    bool Less(const FWBaseType& other) const override;
    bool LessEqual(const FWBaseType& other) const override;
    bool Greater(const FWBaseType& other) const override;
    bool GreaterEqual(const FWBaseType& other) const override;
    bool Equal(const FWBaseType& other) const override;
    bool NotEqual(const FWBaseType& other) const override;

    const std::string& Str() const { return *this; }

private:
    /// Byte-wise three-way comparison with `other`, which must be an FWString.
    int CompareWith(const FWBaseType& other) const;
};
