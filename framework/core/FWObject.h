#pragma once

#include "framework/base/FWNotification.h"

#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

class FWClass;

/// Root of reflected objects: classes that take part in persistence describe themselves with an
/// FWClass registered at start-up, and the INI machinery reads and writes them through it.
class FWObject {
public:
    /// A new default-constructed object of the same concrete class.
    virtual std::unique_ptr<FWObject> NewInstance() const = 0;
    /// A new copy of this object.
    virtual std::unique_ptr<FWObject> Clone() const = 0;
    virtual ~FWObject() = default;
    /// Copies `other`'s state into this object; throws FWEBadCast with this class's name when
    /// `other` is of another class.
    virtual void Assign(const FWObject& other) = 0;
    /// Member-wise equality; throws FWEBadCast with this class's name when `other` is of
    /// another class.
    virtual bool IsEqual(const FWObject& other) const = 0;
    /// `object` when it is of this object's concrete class, else null.
    virtual FWObject* Cast(FWObject* object) const = 0;
    virtual const FWObject* Cast(const FWObject* object) const = 0;
    /// Brings the object into its empty state; nothing by default.
    virtual void Reset() {}
    /// The registered descriptor of the concrete class; null for unregistered classes.
    virtual const FWClass* GetClass() const = 0;
    /// Appends one notification per problem found; nothing by default.
    virtual void Validate(std::vector<FWNotification>& messages) const;

protected:
    FWObject() = default;
    FWObject(const FWObject&) = default;
    FWObject& operator=(const FWObject&) = default;
};

/// Supplies the FWObject operations of an application class T that derives from
/// FWTypedObject<T> (directly or through `Base`). T provides a default constructor that sets
/// every member to its default, a copy constructor and assignment, `operator==`, and
/// `static constexpr std::string_view kClassName`. Its descriptor pointer is `classDescriptor`,
/// which FWTypedClass<T> fills at registration.
template <typename T, typename Base = FWObject>
class FWTypedObject : public Base {
public:
    static inline const FWClass* classDescriptor = nullptr;

    std::unique_ptr<FWObject> NewInstance() const override { return std::make_unique<T>(); }
    std::unique_ptr<FWObject> Clone() const override { return std::make_unique<T>(Self()); }
    void Assign(const FWObject& other) override {
        const T& source = Expect(other);
        if (&source != this) static_cast<T&>(*this) = source;
    }
    bool IsEqual(const FWObject& other) const override { return Self() == Expect(other); }
    FWObject* Cast(FWObject* object) const override { return dynamic_cast<T*>(object); }
    const FWObject* Cast(const FWObject* object) const override { return dynamic_cast<const T*>(object); }
    const FWClass* GetClass() const override { return classDescriptor; }

    /// Holds no data of its own, so T's defaulted `operator==` compares only what derives from here.
    friend bool operator==(const FWTypedObject& a, const FWTypedObject& b) {
        if constexpr (std::is_same_v<Base, FWObject>)
            return true;
        else
            return static_cast<const Base&>(a) == static_cast<const Base&>(b);
    }

    /// `object` as a T; throws FWEBadCast with T's name when it is not one.
    static const T& Expect(const FWObject& object);

private:
    const T& Self() const { return static_cast<const T&>(*this); }
};

/// Throws FWEBadCast with `className`.
[[noreturn]] void FWThrowBadCast(const char* sourceFile, int sourceLine, std::string_view className);

template <typename T, typename Base>
const T& FWTypedObject<T, Base>::Expect(const FWObject& object) {
    const auto* typed = dynamic_cast<const T*>(&object);
    if (typed == nullptr) FWThrowBadCast(__FILE__, __LINE__, T::kClassName);
    return *typed;
}
