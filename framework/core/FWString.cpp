/*
 * Implements FWString's value operations: the conversions copy the text and ignore the converter,
 * and all six comparisons share one byte-wise three-way compare.
 */
#include "framework/core/FWString.h"

#include "framework/base/FWException.h"

std::string FWString::ToString(const FWStringConverter&) const { return *this; }

void FWString::FromString(std::string_view text, const FWStringConverter&) { assign(text); }

int FWString::CompareWith(const FWBaseType& other) const {
    const auto* text = dynamic_cast<const FWString*>(&other);
    // Only an FWString compares; any other type, an FWVariant holding text included, throws
    // instead of ordering.
    if (text == nullptr) FW_THROW(FWEBadCast, "FWString");
    // std::string::compare gives the sign; for example "ab" against "abc" is negative because the
    // shorter prefix sorts first.
    return compare(text->Str());
}

bool FWString::Less(const FWBaseType& other) const { return CompareWith(other) < 0; }
bool FWString::LessEqual(const FWBaseType& other) const { return CompareWith(other) <= 0; }
bool FWString::Greater(const FWBaseType& other) const { return CompareWith(other) > 0; }
bool FWString::GreaterEqual(const FWBaseType& other) const { return CompareWith(other) >= 0; }
bool FWString::Equal(const FWBaseType& other) const { return CompareWith(other) == 0; }
bool FWString::NotEqual(const FWBaseType& other) const { return CompareWith(other) != 0; }
