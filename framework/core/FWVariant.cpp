/*
 * Implements FWVariant's copying, text conversion and comparisons. Copies deep-clone the held
 * value. Every comparison first maps the other operand to its held value through HeldOf: a
 * non-variant makes the result false, and an empty variant is represented by the file-local Absent
 * value, so the held value's own typed comparison sees a foreign type. Only equality and
 * inequality handle an empty left side, by testing whether the other side is null.
 */
#include "framework/core/FWVariant.h"

#include "framework/base/FWException.h"

namespace {

// Stands for the missing held value of the other variant: a value of a type that no held value
// has, so typed comparisons see "another type".
class Absent final : public FWBaseType {
public:
    void SetNull() override {}
    std::unique_ptr<FWBaseType> Clone() const override { return std::make_unique<Absent>(); }
    std::string ToString(const FWStringConverter&) const override { return {}; }
    bool IsNull() const override { return true; }
    void FromString(std::string_view, const FWStringConverter&) override {}
    bool Less(const FWBaseType&) const override { return false; }
    bool LessEqual(const FWBaseType&) const override { return false; }
    bool Greater(const FWBaseType&) const override { return false; }
    bool GreaterEqual(const FWBaseType&) const override { return false; }
    bool Equal(const FWBaseType&) const override { return false; }
    bool NotEqual(const FWBaseType&) const override { return false; }
};

// One shared instance is enough, because Absent has no state and every method ignores its input.
const Absent kAbsent;

// The other variant's held value, or the stand-in when `other` is a variant holding nothing;
// null when `other` is not a variant at all.
const FWBaseType* HeldOf(const FWBaseType& other) {
    // Only variants are comparable; a bare FWVariable or FWString on the right yields null and
    // therefore false.
    const auto* variant = dynamic_cast<const FWVariant*>(&other);
    if (variant == nullptr) return nullptr;
    // Returning kAbsent rather than null keeps an empty variant distinguishable from a
    // non-variant.
    return variant->Get() != nullptr ? variant->Get() : &kAbsent;
}

}  // namespace

FWVariant& FWVariant::operator=(const FWVariant& other) {
    // Clone gives a deep copy, so the two variants never share a held value; an empty source
    // leaves this variant empty.
    if (this != &other) held = other.held ? other.held->Clone() : nullptr;
    return *this;
}

std::string FWVariant::ToString(const FWStringConverter& converter) const {
    return held ? held->ToString(converter) : std::string();
}

void FWVariant::FromString(std::string_view text, const FWStringConverter& converter) {
    // An empty variant has no type to parse into, so text cannot create a value here.
    if (!held) FW_THROW(FWECastFromNull);
    held->FromString(text, converter);
}

bool FWVariant::Less(const FWBaseType& other) const {
    const FWBaseType* otherHeld = HeldOf(other);
    // Example: holding FWVariable<int> 2 against a variant holding 5 gives true; against an empty
    // variant, the int's Less sees Absent and gives false.
    return otherHeld != nullptr && held && held->Less(*otherHeld);
}

bool FWVariant::LessEqual(const FWBaseType& other) const {
    const FWBaseType* otherHeld = HeldOf(other);
    return otherHeld != nullptr && held && held->LessEqual(*otherHeld);
}

bool FWVariant::Greater(const FWBaseType& other) const {
    const FWBaseType* otherHeld = HeldOf(other);
    return otherHeld != nullptr && held && held->Greater(*otherHeld);
}

bool FWVariant::GreaterEqual(const FWBaseType& other) const {
    const FWBaseType* otherHeld = HeldOf(other);
    return otherHeld != nullptr && held && held->GreaterEqual(*otherHeld);
}

bool FWVariant::Equal(const FWBaseType& other) const {
    const FWBaseType* otherHeld = HeldOf(other);
    if (otherHeld == nullptr) return false;
    if (held) return held->Equal(*otherHeld);
    // With nothing held, this is equal to an empty variant (Absent reports null) or to one holding
    // a null value, such as a null FWVariable or an empty FWString.
    return otherHeld->IsNull();
}

bool FWVariant::NotEqual(const FWBaseType& other) const {
    const FWBaseType* otherHeld = HeldOf(other);
    if (otherHeld == nullptr) return false;
    if (held) return held->NotEqual(*otherHeld);
    // For an empty left side this is the exact complement of Equal, unlike a held FWVariable,
    // where a type mismatch makes both Equal and NotEqual false.
    return !otherHeld->IsNull();
}
