#pragma once

#include "framework/base/FWException.h"
#include "framework/core/FWObject.h"
#include "framework/core/FWString.h"
#include "framework/core/FWVariable.h"
#include "framework/core/FWVariant.h"

#include <functional>
#include <string>
#include <string_view>

/// Storage value of a member that is written to and read from INI files (a null storage
/// counts the same).
inline constexpr int kStorageStored = 2;

/// Describes one value member of a reflected class: its name (the INI key), display texts,
/// value type name ("FWString" or "FWInteger") and storage, and reads or writes the member on
/// any instance of the class. Owned by its FWClass.
class FWMember : public FWObject {
public:
    FWMember(std::string_view memberName, const FWClass* ownerClass, std::string_view valueTypeName,
             FWVariable<int> memberStorage, FWVariable<bool> memberFlag);

    /// Descriptors are not instantiated or cloned: both throw FWEBadCast "FWMember".
    std::unique_ptr<FWObject> NewInstance() const override;
    std::unique_ptr<FWObject> Clone() const override;
    /// Copies every field, the owner included; FWEBadCast "FWMember" for another class.
    void Assign(const FWObject& other) override;
    /// Compares caption, description, name, flag, storage and type name.
    bool IsEqual(const FWObject& other) const override;
    FWObject* Cast(FWObject* object) const override;
    const FWObject* Cast(const FWObject* object) const override;
    const FWClass* GetClass() const override { return nullptr; }

    /// The member's value on `object` as text; empty when null.
    virtual std::string GetText(const FWObject& object, const FWStringConverter& converter) const = 0;
    /// A variant holding a copy of the member's value on `object`.
    virtual FWVariant GetVariant(const FWObject& object) const = 0;
    /// Sets the member from text; an empty text makes it null.
    virtual void SetText(FWObject& object, std::string_view text, const FWStringConverter& converter) const = 0;
    /// Sets the member from the variant's held value; a missing or differently typed one makes
    /// it null.
    virtual void SetVariant(FWObject& object, const FWVariant& variant) const = 0;
    /// Copies the member's value into `value`, which must be of the member's value type.
    virtual void GetValue(const FWObject& object, FWBaseType& value) const = 0;
    virtual bool IsNull(const FWObject& object) const = 0;
    /// Sets the member from `value`, which must be of the member's value type.
    virtual void SetValue(FWObject& object, const FWBaseType& value) const = 0;

    const FWString& GetName() const { return name; }
    const FWString& GetCaption() const { return caption; }
    const FWString& GetDescription() const { return description; }
    const FWString& GetTypeName() const { return typeName; }
    const FWVariable<int>& GetStorage() const { return storage; }
    const FWVariable<bool>& GetFlag() const { return flag; }
    const FWClass* GetOwner() const { return owner; }
    /// Whether the member is written to and read from INI files (storage 2 or null).
    bool IsStored() const { return storage.IsNull() || storage.Get() == kStorageStored; }

    void SetCaption(std::string_view text) { caption = text; }
    void SetDescription(std::string_view text) { description = text; }

private:
    FWString caption;
    FWString description;
    FWString name;
    FWVariable<bool> flag;
    FWVariable<int> storage;
    FWString typeName;
    const FWClass* owner;
};

/// The search key of member lookups: a member made from a name alone, reading as null and
/// ignoring writes.
class FWDummyMember final : public FWMember {
public:
    explicit FWDummyMember(std::string_view memberName);

    std::string GetText(const FWObject&, const FWStringConverter&) const override { return {}; }
    FWVariant GetVariant(const FWObject&) const override { return {}; }
    void SetText(FWObject&, std::string_view, const FWStringConverter&) const override {}
    void SetVariant(FWObject&, const FWVariant&) const override {}
    void GetValue(const FWObject&, FWBaseType&) const override {}
    bool IsNull(const FWObject&) const override { return true; }
    void SetValue(FWObject&, const FWBaseType&) const override {}
};

/// The name of `owner` for messages; empty when there is none.
std::string FWOwnerName(const FWClass* owner);

/// A member of value type V (FWString or FWVariable<int>) on the application class T, read and
/// written through a getter and a setter given at registration.
/// Every operation throws FWEBadCast with the owner class's name when the object is not a T;
/// GetValue and SetValue throw FWEBadCast with the member's type name for a value that is not a V.
template <typename V, typename T>
class FWTypedClassMember final : public FWMember {
public:
    using Getter = std::function<V(const T&)>;
    using Setter = std::function<void(T&, const V&)>;

    /// Throws FWEInternal when the getter or the setter is missing.
    FWTypedClassMember(std::string_view memberName, const FWClass* ownerClass, std::string_view valueTypeName,
                       FWVariable<int> memberStorage, FWVariable<bool> memberFlag, Getter memberGetter,
                       Setter memberSetter)
        : FWMember(memberName, ownerClass, valueTypeName, memberStorage, memberFlag),
          getter(std::move(memberGetter)),
          setter(std::move(memberSetter)) {
        FW_CHECK(getter && setter);
    }

    std::string GetText(const FWObject& object, const FWStringConverter& converter) const override {
        return getter(Target(object)).ToString(converter);
    }
    FWVariant GetVariant(const FWObject& object) const override {
        return FWVariant(std::make_unique<V>(getter(Target(object))));
    }
    void SetText(FWObject& object, std::string_view text, const FWStringConverter& converter) const override {
        T& target = Target(object);
        V value;
        value.FromString(text, converter);
        setter(target, value);
    }
    void SetVariant(FWObject& object, const FWVariant& variant) const override {
        T& target = Target(object);
        const auto* held = dynamic_cast<const V*>(variant.Get());
        setter(target, held != nullptr ? *held : V());
    }
    void GetValue(const FWObject& object, FWBaseType& value) const override {
        const T& source = Target(object);
        Value<V>(value) = getter(source);
    }
    bool IsNull(const FWObject& object) const override { return getter(Target(object)).IsNull(); }
    void SetValue(FWObject& object, const FWBaseType& value) const override {
        T& target = Target(object);
        setter(target, Value<const V>(value));
    }

private:
    const T& Target(const FWObject& object) const { return CheckedCast<const T>(object, FWOwnerName(GetOwner())); }
    T& Target(FWObject& object) const { return CheckedCast<T>(object, FWOwnerName(GetOwner())); }
    template <typename Wanted, typename Given>
    Wanted& Value(Given& value) const { return CheckedCast<Wanted>(value, GetTypeName()); }

    template <typename Wanted, typename Given>
    static Wanted& CheckedCast(Given& given, std::string_view nameForError) {
        auto* wanted = dynamic_cast<Wanted*>(&given);
        if (wanted == nullptr) FWThrowBadCast(__FILE__, __LINE__, nameForError);
        return *wanted;
    }

    Getter getter;
    Setter setter;
};
