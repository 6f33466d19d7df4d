/*
 * Implements FWVariable for its two instantiations, int and bool. Get guards against null, and the
 * int and bool text conversions are specialized to call the converter. The comparisons share two
 * helpers: SameType for equality, which accepts nulls, and Orderable for orderings, which also
 * rejects them. The class template is explicitly instantiated at the end so the header's extern
 * declarations link.
 */
#include "framework/core/FWVariable.h"

#include "framework/base/FWException.h"
#include "framework/base/FWStringConverter.h"

template <typename T>
T FWVariable<T>::Get() const {
    // A null variable holds T{}, so returning it would hide the null; throwing keeps 0 or false
    // distinct from no value.
    if (isNull) FW_THROW(FWECastFromNull);
    return value;
}

template <>
std::string FWVariable<int>::ToString(const FWStringConverter& converter) const {
    // Always decimal; a null gives empty text, which FromString reads back as null, so null
    // round-trips.
    return isNull ? std::string() : converter.IntToString(value, 10);
}

template <>
std::string FWVariable<bool>::ToString(const FWStringConverter& converter) const {
    return isNull ? std::string() : converter.BoolToString(value);
}

template <>
void FWVariable<int>::FromString(std::string_view text, const FWStringConverter& converter) {
    if (text.empty()) {
        SetNull();
        return;
    }
    // Base 0 picks the base from the prefix: "0x1F" gives 31, "017" gives 15, "42abc" gives 42.
    Set(converter.StringToInt(text, 0));
}

template <>
void FWVariable<bool>::FromString(std::string_view text, const FWStringConverter& converter) {
    if (text.empty()) {
        SetNull();
        return;
    }
    Set(converter.StringToBool(text));
}

template <typename T>
const FWVariable<T>* FWVariable<T>::Orderable(const FWBaseType& other) const {
    const FWVariable* variable = SameType(other);
    // A null on either side, or a type mismatch, makes every ordering false; for example null < 5
    // and 5 < null are both false.
    return variable == nullptr || isNull || variable->isNull ? nullptr : variable;
}

template <typename T>
bool FWVariable<T>::Less(const FWBaseType& other) const {
    const FWVariable* variable = Orderable(other);
    return variable != nullptr && value < variable->value;
}

template <typename T>
bool FWVariable<T>::LessEqual(const FWBaseType& other) const {
    const FWVariable* variable = Orderable(other);
    return variable != nullptr && value <= variable->value;
}

template <typename T>
bool FWVariable<T>::Greater(const FWBaseType& other) const {
    const FWVariable* variable = Orderable(other);
    return variable != nullptr && value > variable->value;
}

template <typename T>
bool FWVariable<T>::GreaterEqual(const FWBaseType& other) const {
    const FWVariable* variable = Orderable(other);
    return variable != nullptr && value >= variable->value;
}

template <typename T>
bool FWVariable<T>::Equal(const FWBaseType& other) const {
    const FWVariable* variable = SameType(other);
    // operator== treats two nulls as equal, so Equal of two nulls is true while Less and the other
    // orderings stay false.
    return variable != nullptr && *this == *variable;
}

template <typename T>
bool FWVariable<T>::NotEqual(const FWBaseType& other) const {
    // Another type is neither equal nor unequal.
    const FWVariable* variable = SameType(other);
    // Null against 3 gives true; null against null gives false.
    return variable != nullptr && !(*this == *variable);
}

// Compiles every member for int and bool here, matching the header's extern template declarations.
template class FWVariable<int>;
template class FWVariable<bool>;
