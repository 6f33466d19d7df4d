#pragma once

#include <memory>
#include <string>
#include <string_view>

class FWStringConverter;

/// Root of the nullable value types that reflected objects keep their data in. Every value
/// can be null, copied without knowing its type, written as text and read back through a
/// string converter, and compared with another value of the same concrete type.
class FWBaseType {
public:
    virtual ~FWBaseType() = default;

    virtual void SetNull() = 0;
    /// A heap copy of the same dynamic type.
    virtual std::unique_ptr<FWBaseType> Clone() const = 0;
    /// The text form; a null value gives an empty text.
    virtual std::string ToString(const FWStringConverter& converter) const = 0;
    virtual bool IsNull() const = 0;
    /// Sets the value from its text form; never fails on malformed text.
    virtual void FromString(std::string_view text, const FWStringConverter& converter) = 0;

    /// The comparisons first check that `other` has this value's concrete type; what happens
    /// when it has not (false or FWEBadCast) depends on the type.
    virtual bool Less(const FWBaseType& other) const = 0;
    virtual bool LessEqual(const FWBaseType& other) const = 0;
    virtual bool Greater(const FWBaseType& other) const = 0;
    virtual bool GreaterEqual(const FWBaseType& other) const = 0;
    virtual bool Equal(const FWBaseType& other) const = 0;
    virtual bool NotEqual(const FWBaseType& other) const = 0;

protected:
    FWBaseType() = default;
    FWBaseType(const FWBaseType&) = default;
    FWBaseType(FWBaseType&&) = default;
    FWBaseType& operator=(const FWBaseType&) = default;
    FWBaseType& operator=(FWBaseType&&) = default;
};
