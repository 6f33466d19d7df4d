#pragma once

#include "framework/core/FWBaseType.h"

/// A nullable int (32-bit) or bool. Default-constructed it is null; made from a value it is not.
/// Comparing with a value of another type gives false and never throws. Ordering a null value
/// gives false; two nulls are equal, a null and a value are unequal.
template <typename T>
class FWVariable final : public FWBaseType {
public:
    FWVariable() = default;
    FWVariable(T initial) : isNull(false), value(initial) {}
    FWVariable(const FWVariable&) = default;
    FWVariable(FWVariable&&) = default;
    FWVariable& operator=(const FWVariable&) = default;
    FWVariable& operator=(FWVariable&&) = default;

    /// The value; throws FWECastFromNull when null.
    T Get() const;
    /// The value, or `fallback` when null.
    T GetOr(T fallback) const { return isNull ? fallback : value; }
    void Set(T newValue) {
        isNull = false;
        value = newValue;
    }

    void SetNull() override {
        isNull = true;
        value = T{};
    }
    std::unique_ptr<FWBaseType> Clone() const override { return std::make_unique<FWVariable>(*this); }
    /// Empty when null; else the decimal form of an int, "true" or "false" for a bool.
    std::string ToString(const FWStringConverter& converter) const override;
    bool IsNull() const override { return isNull; }
    /// An empty text makes the value null. An int is read in automatic base ("0x" hexadecimal,
    /// leading "0" octal), stopping at the first unfit character (no digits: 0); a bool is true
    /// exactly when the first character is one of "tTyY1".
    void FromString(std::string_view text, const FWStringConverter& converter) override;

    bool Less(const FWBaseType& other) const override;
    bool LessEqual(const FWBaseType& other) const override;
    bool Greater(const FWBaseType& other) const override;
    bool GreaterEqual(const FWBaseType& other) const override;
    bool Equal(const FWBaseType& other) const override;
    bool NotEqual(const FWBaseType& other) const override;

    /// Value equality with the same null rules as Equal.
    friend bool operator==(const FWVariable& a, const FWVariable& b) {
        return a.isNull == b.isNull && (a.isNull || a.value == b.value);
    }

private:
    /// `other` as a variable of the same T, or null when it is another type.
    static const FWVariable* SameType(const FWBaseType& other) { return dynamic_cast<const FWVariable*>(&other); }
    /// `other` as a variable of the same T when both this and it hold a value, else null.
    const FWVariable* Orderable(const FWBaseType& other) const;

    bool isNull = true;
    T value{};
};

template <>
std::string FWVariable<int>::ToString(const FWStringConverter& converter) const;
template <>
std::string FWVariable<bool>::ToString(const FWStringConverter& converter) const;
template <>
void FWVariable<int>::FromString(std::string_view text, const FWStringConverter& converter);
template <>
void FWVariable<bool>::FromString(std::string_view text, const FWStringConverter& converter);

extern template class FWVariable<int>;
extern template class FWVariable<bool>;
