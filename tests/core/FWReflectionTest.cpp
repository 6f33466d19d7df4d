/*
 * Tests the reflection layer: a process-wide class registry, class descriptors with typed members
 * and object-list members, and objects that report their descriptor. RegisterTestClasses adds a
 * small hierarchy once per process: TestSquare based on TestShape, a TestDrawing holding a list of
 * shapes, and two classes that name each other as base. Each fixture test calls it from SetUp, so
 * every test in the process shares the same registry. The tests drive lookups, member order,
 * base-class walks, text and variant access, copying, and the exceptions raised for wrong types or
 * unavailable operations.
 */
#include "framework/base/FWException.h"
#include "framework/base/FWStringConverter.h"
#include "framework/core/FWClass.h"
#include "framework/core/FWClassRegistry.h"
#include "framework/core/FWObjectListMember.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Every text conversion in these tests goes through the portable converter.
const FWStringConverter& Converter() { return FWPortableConverter(); }

// Registered with the members Width and FilePath; path starts as "C:/" and width starts null, as
// the member tests show.
class Shape : public FWTypedObject<Shape> {
public:
    static constexpr std::string_view kClassName = "TestShape";
    FWString path = FWString("C:/");
    FWVariable<int> width;
    friend bool operator==(const Shape&, const Shape&) = default;
};

class Square : public FWTypedObject<Square, Shape> {
public:
    static constexpr std::string_view kClassName = "TestSquare";
    // A new Square has side 3 rather than null, which shows later that Assign leaves side alone
    // when both sides already match.
    FWVariable<int> side = 3;
    // The defaulted == compares the Shape part first, then side.
    friend bool operator==(const Square&, const Square&) = default;
};

class Other : public FWTypedObject<Other> {
public:
    static constexpr std::string_view kClassName = "TestOther";
    friend bool operator==(const Other&, const Other&) = default;
};

class Drawing : public FWTypedObject<Drawing> {
public:
    static constexpr std::string_view kClassName = "TestDrawing";
    // Owns the shapes that are reached through the "Shapes" object member.
    FWObjectList shapes;
    friend bool operator==(const Drawing&, const Drawing&) = default;
};

// Wraps a pointer to a data member in a getter and setter pair, so the descriptor can read and
// write that field on any T; the 2 and false arguments are the same for every member added here.
template <typename V, typename T>
FWMember& AddMember(FWClass& owner, std::string_view name, std::string_view typeName, V T::*field) {
    return owner.AddMember(std::make_unique<FWTypedClassMember<V, T>>(
        name, &owner, typeName, 2, false, [field](const T& object) { return object.*field; },
        [field](T& object, const V& value) { object.*field = value; }));
}

// Registers the test classes once per process, the way an application does at start-up.
void RegisterTestClasses() {
    // A function-local static initialized by a lambda runs the body once, even when many tests, or
    // several threads, call this function.
    static const bool registered = [] {
        auto& registry = FWClassRegistry::Instance();
        // TestShape names "FWObject" as its base, and no class of that name is registered.
        auto& shape = registry.Add(std::make_unique<FWTypedClass<Shape>>("TestShape", "FWObject", "Shapes", "",
                                                                         &Shape::classDescriptor));
        // AddMember returns the member, so its caption can be set in the same statement.
        AddMember(shape, "Width", "FWInteger", &Shape::width).SetCaption("Width in pixels");
        AddMember(shape, "FilePath", "FWString", &Shape::path);
        auto& square = registry.Add(std::make_unique<FWTypedClass<Square>>("TestSquare", "TestShape", "", "",
                                                                           &Square::classDescriptor));
        AddMember(square, "Side", "FWInteger", &Square::side);
        // A dummy object member that only TestSquare has; its accessors refuse to move or read.
        square.AddObjectMember(std::make_unique<FWDummyMemberObject>("Corners"));
        registry.Add(std::make_unique<FWTypedClass<Other>>("TestOther", "FWObject", "", "", &Other::classDescriptor));
        // Since C++17 the object expression before .AddObjectMember is evaluated before the call's
        // arguments, so Find already sees TestDrawing; the accessor returns the Drawing's own list
        // by reference, so inserts through the member change drawing.shapes directly.
        registry
            .Add(std::make_unique<FWTypedClass<Drawing>>("TestDrawing", "FWObject", "", "", &Drawing::classDescriptor))
            .AddObjectMember(std::make_unique<FWTypedClassMemberObject<Drawing>>(
                "Shapes", registry.Find("TestDrawing"), "TestShape", FWVariable<int>(), false,
                [](Drawing& drawing) -> FWObjectList& { return drawing.shapes; }));
        // Two classes naming each other as base.
        registry.Add(std::make_unique<FWTypedClass<Other>>("TestCycleA", "TestCycleB", "", "", nullptr))
            .AddMember(std::make_unique<FWDummyMember>("A"));
        // Both cycle classes reuse Other's type with no class pointer to fill, so only their
        // names, bases and members matter.
        registry.Add(std::make_unique<FWTypedClass<Other>>("TestCycleB", "TestCycleA", "", "", nullptr))
            .AddMember(std::make_unique<FWDummyMember>("B"));
        return true;
    }();
    (void)registered;
}

// Runs `call`, which must throw E, and returns the exception's text.
template <typename E>
std::string ThrownText(const std::function<void()>& call) {
    try {
        call();
    } catch (const E& e) {
        return e.GetText();
    }
    // Reached only when call returns normally; an exception of another type leaves this function
    // instead.
    ADD_FAILURE() << "expected exception not thrown";
    return {};
}

std::vector<std::string> Names(const std::vector<const FWMember*>& members) {
    std::vector<std::string> names;
    for (const FWMember* member : members) names.push_back(member->GetName());
    return names;
}

class FWReflection : public ::testing::Test {
protected:
    // Registration happens on the first test only; later calls return at once.
    void SetUp() override { RegisterTestClasses(); }
    const FWClass& ShapeClass() const { return *FWClassRegistry::Instance().Find("TestShape"); }
    const FWClass& SquareClass() const { return *FWClassRegistry::Instance().Find("TestSquare"); }
};

}  // namespace

TEST_F(FWReflection, RegistryAndMemberLookupsIgnoreAsciiCase) {
    const auto& registry = FWClassRegistry::Instance();
    EXPECT_EQ(registry.Find("testshape"), &ShapeClass());
    EXPECT_EQ(registry.Find("TESTSQUARE"), &SquareClass());
    // A prefix of a registered name does not match.
    EXPECT_EQ(registry.Find("TestShap"), nullptr);
    // The base named by TestShape has no entry of its own.
    EXPECT_EQ(registry.Find("FWObject"), nullptr);
    EXPECT_EQ(Shape().GetClass(), &ShapeClass());

    struct Case {
        const FWClass& owner;
        std::string name;
        const char* found;  // the member's registered name, or null
        // The class that declares the member, which differs from the searched class when the
        // member is inherited.
        const char* foundOwner;
    };
    // Lookup ignores ASCII case but needs the whole name: neither a prefix nor a longer name
    // matches, and a subclass's member is not visible from its base.
    const Case cases[] = {
        {ShapeClass(), "filepath", "FilePath", "TestShape"},
        {ShapeClass(), "FILEPATH", "FilePath", "TestShape"},
        {ShapeClass(), "File", nullptr, nullptr},
        {ShapeClass(), "FilePaths", nullptr, nullptr},
        {ShapeClass(), "", nullptr, nullptr},
        {ShapeClass(), "side", nullptr, nullptr},
        {SquareClass(), "side", "Side", "TestSquare"},
        {SquareClass(), "WIDTH", "Width", "TestShape"},  // through the base class
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owner.GetName() + "." + c.name);
        const FWMember* member = c.owner.FindMember(c.name);
        if (c.found == nullptr) {
            EXPECT_EQ(member, nullptr);
            continue;
        }
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->GetName(), c.found);
        EXPECT_EQ(FWOwnerName(member->GetOwner()), c.foundOwner);
    }
    // Object members have their own lookup, which also ignores case.
    EXPECT_NE(SquareClass().FindObjectMember("corners"), nullptr);
    EXPECT_EQ(ShapeClass().FindObjectMember("corners"), nullptr);
}

TEST_F(FWReflection, MembersAreSortedIgnoringCaseAndIncludeBaseClasses) {
    // The base "FWObject" is not registered: only the class's own members.
    EXPECT_EQ(Names(ShapeClass().GetMembers()), (std::vector<std::string>{"FilePath", "Width"}));
    // Inherited members are mixed into the same sorted list rather than placed first or last.
    EXPECT_EQ(Names(SquareClass().GetMembers()), (std::vector<std::string>{"FilePath", "Side", "Width"}));

    FWDummyClass local("Local");
    for (const char* name : {"zeta", "Alpha", "alp", "_x", "ALPHA2", "Beta"})
        local.AddMember(std::make_unique<FWDummyMember>(name));
    // "_x" comes first, which fits comparing lower-cased names, since '_' sorts after the capital
    // letters but before the small ones; the shorter "alp" precedes "Alpha", which precedes
    // "ALPHA2".
    EXPECT_EQ(Names(local.GetMembers()), (std::vector<std::string>{"_x", "alp", "Alpha", "ALPHA2", "Beta", "zeta"}));
}

TEST_F(FWReflection, BaseNameCycleEndsTheWalk) {
    const auto& registry = FWClassRegistry::Instance();
    const FWClass& cycleA = *registry.Find("TestCycleA");
    const FWClass& cycleB = *registry.Find("TestCycleB");
    // Starting at A, the walk collects A's member, moves to B, and stops on reaching A again, so
    // each member appears once.
    EXPECT_EQ(Names(cycleA.GetMembers()), (std::vector<std::string>{"A", "B"}));
    // Inside the cycle, each class counts as a base of the other.
    EXPECT_TRUE(cycleA.IsBaseOf(&cycleB));
    EXPECT_FALSE(ShapeClass().IsBaseOf(&cycleA));
}

TEST_F(FWReflection, IsBaseOfAndIsInstanceFollowBaseNames) {
    const Shape shape;
    const Square square;
    const Other other;
    const FWClass& otherClass = *FWClassRegistry::Instance().Find("TestOther");
    // A Square is an instance of its base class, but a Shape is not an instance of its subclass.
    EXPECT_TRUE(ShapeClass().IsInstance(&square));
    EXPECT_TRUE(ShapeClass().IsInstance(&shape));
    EXPECT_FALSE(SquareClass().IsInstance(&shape));
    EXPECT_FALSE(otherClass.IsInstance(&square));
    EXPECT_TRUE(ShapeClass().IsBaseOf(&SquareClass()));
    EXPECT_FALSE(SquareClass().IsBaseOf(&ShapeClass()));

    // A null argument throws instead of giving false.
    EXPECT_EQ(ThrownText<FWECastFromNull>([&] { (void)ShapeClass().IsBaseOf(nullptr); }),
              "Illegal cast from null value");
    EXPECT_EQ(ThrownText<FWECastFromNull>([&] { (void)ShapeClass().IsInstance(nullptr); }),
              "Illegal cast from null value");
}

TEST_F(FWReflection, TypedMembersReadAndWriteThroughTextValuesAndVariants) {
    Square square;
    const FWMember& width = *SquareClass().FindMember("width");
    const FWMember& path = *SquareClass().FindMember("filepath");

    // A new Square's width is null and prints as empty text.
    EXPECT_TRUE(width.IsNull(square));
    EXPECT_EQ(width.GetText(square, Converter()), "");
    // The portable converter accepts a 0x prefix: "0x10" is read as 16 and written back in
    // decimal.
    width.SetText(square, "0x10", Converter());
    EXPECT_EQ(square.width.Get(), 16);
    EXPECT_EQ(width.GetText(square, Converter()), "16");
    // Empty text makes the member null again.
    width.SetText(square, "", Converter());
    EXPECT_TRUE(square.width.IsNull());

    FWVariable<int> value;
    width.SetValue(square, FWVariable<int>(640));
    width.GetValue(square, value);
    EXPECT_EQ(value.Get(), 640);

    // The variant holds the typed value, so setting it after the overwrite to 1 brings 640 back.
    const FWVariant variant = width.GetVariant(square);
    EXPECT_EQ(variant.ToString(Converter()), "640");
    width.SetValue(square, FWVariable<int>(1));
    width.SetVariant(square, variant);
    EXPECT_EQ(square.width.Get(), 640);
    // A variant holding another type (or nothing) makes the member null.
    width.SetVariant(square, FWVariant(std::make_unique<FWString>("12")));
    EXPECT_TRUE(square.width.IsNull());
    path.SetVariant(square, FWVariant());
    EXPECT_TRUE(square.path.IsNull());

    // Members added through AddMember count as stored, and the caption is the one set at
    // registration.
    EXPECT_TRUE(width.IsStored());
    EXPECT_EQ(width.GetCaption(), "Width in pixels");
}

TEST_F(FWReflection, WrongObjectsAndValuesThrowBadCast) {
    Other other;
    Shape shape;
    const FWMember& width = *ShapeClass().FindMember("Width");
    const FWMember& path = *ShapeClass().FindMember("FilePath");
    FWString text;
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string text;
    };
    // Each call passes an object or a value of the wrong class, and the message names the type the
    // code tried to cast to; class and member descriptors also refuse NewInstance and Clone with a
    // bad cast.
    const Case cases[] = {
        {"SetText on another class", [&] { width.SetText(other, "1", Converter()); }, "Cannot cast to TestShape"},
        {"GetText on another class", [&] { (void)path.GetText(other, Converter()); }, "Cannot cast to TestShape"},
        {"IsNull on another class", [&] { (void)width.IsNull(other); }, "Cannot cast to TestShape"},
        {"GetValue into a string", [&] { width.GetValue(shape, text); }, "Cannot cast to FWInteger"},
        {"SetValue from an int", [&] { path.SetValue(shape, FWVariable<int>(1)); }, "Cannot cast to FWString"},
        {"Assign from another class", [&] { shape.Assign(other); }, "Cannot cast to TestShape"},
        {"IsEqual with another class", [&] { (void)other.IsEqual(shape); }, "Cannot cast to TestOther"},
        {"NewInstance of a class", [&] { (void)ShapeClass().NewInstance(); }, "Cannot cast to FWClass"},
        {"Clone of a class", [&] { (void)ShapeClass().Clone(); }, "Cannot cast to FWClass"},
        {"Clone of a member", [&] { (void)width.Clone(); }, "Cannot cast to FWMember"},
        {"NewInstance of a member", [&] { (void)width.NewInstance(); }, "Cannot cast to FWMember"},
        {"Clone of an object member", [&] { (void)SquareClass().FindObjectMember("Corners")->Clone(); },
         "Cannot cast to FWMemberObject"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ThrownText<FWEBadCast>(c.call), c.text);
    }
    EXPECT_EQ(shape.path, "C:/");  // nothing changed
}

TEST_F(FWReflection, TypedObjectsCopyCompareAndCast) {
    Square square;
    square.width = 5;
    square.path = "x";
    // The clone keeps its dynamic class, so GetClass gives TestSquare's descriptor.
    const auto clone = square.Clone();
    EXPECT_TRUE(clone->IsEqual(square));
    EXPECT_EQ(clone->GetClass(), &SquareClass());

    auto fresh = square.NewInstance();
    // NewInstance gives a default Square, which differs because width and path differ.
    EXPECT_FALSE(fresh->IsEqual(square));
    fresh->Assign(square);
    EXPECT_TRUE(fresh->IsEqual(square));
    // Assign copied the fields, and side stays 3.
    EXPECT_EQ(dynamic_cast<Square&>(*fresh).side.Get(), 3);

    // The descriptor creates objects of its own class; Cast gives null for an object of another
    // class instead of throwing.
    const std::unique_ptr<FWObject> made = SquareClass().NewObject();
    EXPECT_NE(Square().Cast(made.get()), nullptr);
    EXPECT_EQ(Other().Cast(made.get()), nullptr);
    // A dummy class creates no objects.
    EXPECT_EQ(FWDummyClass("x").NewObject(), nullptr);
}

TEST_F(FWReflection, DummyObjectMemberGivesNullAccessors) {
    Square square;
    const FWMemberObject& corners = *SquareClass().FindObjectMember("Corners");
    // For the dummy member, begin and end compare equal and a clone equals its source, but every
    // access or move throws FWEOperationNotAvailable naming the operation.
    const auto begin = corners.Begin(square);
    const auto end = corners.End(square);
    EXPECT_TRUE(begin->IsEqual(*end));
    EXPECT_TRUE(begin->Clone()->IsEqual(*begin));
    struct Case {
        const char* operation;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"get", [&] { (void)begin->Get(); }},
        {"increment", [&] { begin->Increment(); }},
        {"decrement", [&] { begin->Decrement(); }},
        {"delete", [&] { begin->Delete(); }},
        {"insert", [&] { end->Insert(std::make_unique<Square>()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        EXPECT_EQ(ThrownText<FWEOperationNotAvailable>(c.call),
                  std::string("Operation ") + c.operation + " not available");
    }
}

TEST_F(FWReflection, ObjectListMembersInsertWalkAndCopyDeeply) {
    Drawing drawing;
    const FWMemberObject& shapes = *FWClassRegistry::Instance().Find("TestDrawing")->FindObjectMember("SHAPES");
    EXPECT_TRUE(shapes.IsStored());
    // Appending the way a reader does: insert at the end, then step past the new object.
    for (int width : {1, 2}) {
        const auto end = shapes.End(drawing);
        auto shape = std::make_unique<Shape>();
        shape->width = width;
        end->Insert(std::move(shape));
        // Increment after Insert steps past the object just added, so the accessor equals a fresh
        // end again, as a reader appending in a loop needs.
        end->Increment();
        EXPECT_TRUE(end->IsEqual(*shapes.End(drawing)));
    }
    // The list keeps insertion order: width 1, then width 2.
    const auto at = shapes.Begin(drawing);
    EXPECT_EQ(dynamic_cast<Shape&>(*at->Get()).width.Get(), 1);
    at->Increment();
    EXPECT_EQ(dynamic_cast<Shape&>(*at->Get()).width.Get(), 2);

    const auto copy = drawing.Clone();
    // Clone copies the shapes instead of sharing them, so changing an original shape afterwards
    // makes the two differ.
    EXPECT_TRUE(copy->IsEqual(drawing));
    dynamic_cast<Shape&>(*drawing.shapes[1]).width = 7;
    EXPECT_FALSE(copy->IsEqual(drawing));  // the copy holds its own shapes

    // at points at the second shape; deleting it leaves one shape and moves at to the end, where
    // Get throws FWEInternal.
    at->Delete();
    EXPECT_EQ(drawing.shapes.size(), 1u);
    EXPECT_TRUE(at->IsEqual(*shapes.End(drawing)));
    EXPECT_THROW((void)at->Get(), FWEInternal);
    Other other;
    // The member accepts only a Drawing.
    EXPECT_EQ(ThrownText<FWEBadCast>([&] { (void)shapes.Begin(other); }), "Cannot cast to TestDrawing");
}

TEST_F(FWReflection, ClassEqualityAndAssignment) {
    auto make = [](std::string_view caption) {
        auto descriptor = std::make_unique<FWDummyClass>("Same");
        descriptor->AddMember(std::make_unique<FWDummyMember>("M")).SetCaption(caption);
        return descriptor;
    };
    // Two descriptors with the same name and member names are equal only if their member captions
    // match too, and a class without the member differs.
    EXPECT_TRUE(make("a")->IsEqual(*make("a")));
    EXPECT_FALSE(make("a")->IsEqual(*make("b")));
    EXPECT_FALSE(make("a")->IsEqual(FWDummyClass("Same")));

    // Members cannot be cloned, so assigning a class with members fails and changes nothing.
    FWDummyClass target("Target");
    EXPECT_EQ(ThrownText<FWEBadCast>([&] { target.Assign(*make("a")); }), "Cannot cast to FWMember");
    // The failed Assign kept the old name.
    EXPECT_EQ(target.GetName(), "Target");
    // A class with no members can be assigned, and its name is copied.
    target.Assign(FWDummyClass("Plain"));
    EXPECT_EQ(target.GetName(), "Plain");
}

namespace {

// A type that no registration here adds; its only descriptor is the short-lived one in the test
// below.
struct Local : FWTypedObject<Local> {
    static constexpr std::string_view kClassName = "Local";
    friend bool operator==(const Local&, const Local&) = default;
};

}  // namespace

TEST(FWTypedClass, ClearsTheClassPointerWhenDestroyed) {
    {
        // Passing &Local::classDescriptor lets the descriptor set the class pointer that every
        // Local reports, and its destructor resets that pointer, so no Local points at a destroyed
        // descriptor.
        FWTypedClass<Local> descriptor("Local", "FWObject", "", "", &Local::classDescriptor);
        EXPECT_EQ(Local().GetClass(), &descriptor);
    }
    EXPECT_EQ(Local().GetClass(), nullptr);
}
