#include "app/cli/JsonLayout.h"

#include <algorithm>

namespace {

using Json = nlohmann::ordered_json;

std::string Compact(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool HoldsOnlyScalars(const Json& container) {
    return std::ranges::none_of(container, [](const Json& member) { return member.is_structured(); });
}

void Append(std::string& out, const Json& value, std::size_t depth) {
    if (!value.is_structured()) {
        out += Compact(value);
        return;
    }
    const bool isObject = value.is_object();
    const bool oneLine = HoldsOnlyScalars(value);
    const std::string memberIndent = "\n" + std::string(2 * (depth + 1), ' ');
    out += isObject ? '{' : '[';
    bool first = true;
    for (const auto& member : value.items()) {
        if (!first) out += oneLine ? ", " : ",";
        first = false;
        if (!oneLine) out += memberIndent;
        if (isObject) out += Compact(Json(member.key())) + ": ";
        Append(out, member.value(), depth + 1);
    }
    if (!oneLine) out += "\n" + std::string(2 * depth, ' ');
    out += isObject ? '}' : ']';
}

}  // namespace

std::string LaidOutJson(const Json& value) {
    std::string out;
    Append(out, value, 0);
    return out;
}
