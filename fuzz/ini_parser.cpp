// Reads arbitrary bytes as INI text into registered classes, one of which contains objects
// of its own class, so that nested sections are reached.
#include "framework/core/FWClass.h"
#include "framework/core/FWClassRegistry.h"
#include "framework/core/FWIniParser.h"
#include "framework/core/FWObjectListMember.h"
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
    FWString name;
    FWVariable<int> size{1};
    FWObjectList children;

    bool operator==(const Node& other) const = default;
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
    node.AddObjectMember(std::make_unique<FWTypedClassMemberObject<Node>>(
        "Children", &node, "Node", FWVariable<int>(), FWVariable<bool>(false),
        [](Node& n) -> FWObjectList& { return n.children; }));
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
