#pragma once

#include "framework/core/FWBaseType.h"

#include <memory>

/// A value of any FWBaseType type, owned, or none. Null when it holds nothing or a null value.
class FWVariant final : public FWBaseType {
public:
    FWVariant() = default;
    /// Takes ownership of `value` (which may be null: then the variant holds nothing).
    explicit FWVariant(std::unique_ptr<FWBaseType> value) : held(std::move(value)) {}
    FWVariant(const FWVariant& other) : FWBaseType(), held(other.held ? other.held->Clone() : nullptr) {}
    FWVariant(FWVariant&&) = default;
    FWVariant& operator=(const FWVariant& other);
    FWVariant& operator=(FWVariant&&) = default;

    /// The held value, or null when there is none.
    const FWBaseType* Get() const { return held.get(); }
    FWBaseType* Get() { return held.get(); }
    /// Replaces the held value, taking ownership.
    void Set(std::unique_ptr<FWBaseType> value) { held = std::move(value); }

    /// Deletes the held value.
    void SetNull() override { held.reset(); }
    std::unique_ptr<FWBaseType> Clone() const override { return std::make_unique<FWVariant>(*this); }
    /// The held value's text; empty when there is none.
    std::string ToString(const FWStringConverter& converter) const override;
    bool IsNull() const override { return held == nullptr || held->IsNull(); }
    /// Passes the text to the held value; throws FWECastFromNull when there is none.
    void FromString(std::string_view text, const FWStringConverter& converter) override;

    /// Orderings are false when `other` is not a variant or this holds nothing; otherwise the held
    /// value's operation on the other's held value, where a missing one counts as a value of
    /// another type (so a held FWString throws FWEBadCast).
    bool Less(const FWBaseType& other) const override;
    bool LessEqual(const FWBaseType& other) const override;
    bool Greater(const FWBaseType& other) const override;
    bool GreaterEqual(const FWBaseType& other) const override;
    /// False when `other` is not a variant. Holding nothing, this equals a variant that holds
    /// nothing or a null value; otherwise the held value's Equal decides.
    bool Equal(const FWBaseType& other) const override;
    /// False when `other` is not a variant. Holding nothing, this differs from a variant that
    /// holds a non-null value; otherwise the held value's NotEqual decides.
    bool NotEqual(const FWBaseType& other) const override;

private:
    std::unique_ptr<FWBaseType> held;
};
