// Reads arbitrary bytes as INI text into registered classes, one of which contains objects
// of its own class, so that nested sections are reached.
#include "framework/core/FWClass.h"
#include "framework/core/FWClassRegistry.h"
#include "framework/core/FWIniParser.h"
#include "framework/core/FWString.h"
#include "framework/core/FWVariable.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace {

class Node : public FWTypedObject<Node> {
public:
    static constexpr std::string_view kClassName = "Node";
    Node() = default;
    Node(const Node& other) : FWTypedObject(other), name(other.name), size(other.size) {
        for (const auto& child : other.children) children.push_back(child->Clone());
    }
    Node& operator=(const Node& other) {
        if (this == &other) return *this;
        name = other.name;
        size = other.size;
        children.clear();
        for (const auto& child : other.children) children.push_back(child->Clone());
        return *this;
    }
    bool operator==(const Node& other) const { return name == other.name && size == other.size; }

    FWString name;
    FWVariable<int> size{1};
    FWObjectList children;
};

class ChildAccessor final : public VirtualAccessor {
public:
    ChildAccessor(FWObjectList& list, std::size_t at) : items(&list), index(at) {}
    std::unique_ptr<VirtualAccessor> Clone() const override { return std::make_unique<ChildAccessor>(*this); }
    void Decrement() override { --index; }
    void Delete() override { items->erase(items->begin() + static_cast<std::ptrdiff_t>(index)); }
    FWObject* Get() const override { return (*items)[index].get(); }
    void Increment() override { ++index; }
    void Insert(std::unique_ptr<FWObject> object) override {
        items->insert(items->begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
    }
    bool IsEqual(const VirtualAccessor& other) const override {
        const auto* same = dynamic_cast<const ChildAccessor*>(&other);
        return same != nullptr && same->items == items && same->index == index;
    }

private:
    FWObjectList* items;
    std::size_t index;
};

class ChildrenMember final : public FWMemberObject {
public:
    explicit ChildrenMember(const FWClass* ownerClass) : FWMemberObject("Children", ownerClass, "Node") {}
    std::unique_ptr<VirtualAccessor> Begin(FWObject& object) const override {
        return std::make_unique<ChildAccessor>(Children(object), 0);
    }
    std::unique_ptr<VirtualAccessor> End(FWObject& object) const override {
        auto& children = Children(object);
        return std::make_unique<ChildAccessor>(children, children.size());
    }

private:
    static FWObjectList& Children(FWObject& object) { return const_cast<Node&>(Node::Expect(object)).children; }
};

bool Register() {
    FWClass& node =
        FWClassRegistry::Instance().Add(std::make_unique<FWTypedClass<Node>>("Node", "FWObject", "", "", &Node::classDescriptor));
    node.AddMember(std::make_unique<FWTypedClassMember<FWString, Node>>(
        "Name", &node, "FWString", FWVariable<int>(2), FWVariable<bool>(false),
        [](const Node& n) { return n.name; }, [](Node& n, const FWString& v) { n.name = v; }));
    node.AddMember(std::make_unique<FWTypedClassMember<FWVariable<int>, Node>>(
        "Size", &node, "FWInteger", FWVariable<int>(2), FWVariable<bool>(false),
        [](const Node& n) { return n.size; }, [](Node& n, const FWVariable<int>& v) { n.size = v; }));
    node.AddObjectMember(std::make_unique<ChildrenMember>(&node));
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = Register();
    (void)registered;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FWIniParser parser(size % 2 == 0 ? "" : "3.0");
    FWObjectList objects;
    try {
        parser.Read(objects, text);
    } catch (const FWException&) {
        return 0;
    }
    // What was read writes out and reads back to the same objects.
    const std::string written = parser.Write(objects);
    FWObjectList again;
    parser.Read(again, written);
    if (again.size() != objects.size()) __builtin_trap();
    return 0;
}
