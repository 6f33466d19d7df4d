#include "engine/HeaderNames.h"

#include "framework/base/FWCaseFolding.h"
#include "framework/base/FWTextDecoding.h"

#include <array>

namespace corvanel::resources {
extern const std::string_view kHeaderNamesCsv;
}

namespace {

constexpr std::string_view kOtherRoleName = "other";
constexpr std::string_view kPrefixRole = "prefix";
constexpr std::string_view kNumberedPart = " - ";

}  // namespace

HeaderNames::HeaderNames(std::string_view table) {
    for (const std::string& line : SplitText(NormalizeLineBreaks(table), "\n")) {
        if (line.empty() || line.front() == '#') continue;
        const std::size_t comma = line.find(',');
        if (comma == std::string::npos) continue;
        const std::string_view role = std::string_view(line).substr(0, comma);
        const std::string key = Key(std::string_view(line).substr(comma + 1));
        if (key.empty()) continue;
        if (role == kPrefixRole) {
            prefixes.push_back(key);
            continue;
        }
        if (role == kOtherRoleName) {
            roles.emplace(key, kOtherRole);
        } else if (const auto index = RoleOfUserName(role)) {
            roles.emplace(key, *index);
        }
    }
}

const HeaderNames& HeaderNames::Load() {
    static const HeaderNames names(corvanel::resources::kHeaderNamesCsv);
    return names;
}

std::string HeaderNames::Key(std::string_view text) {
    std::string key;
    for (const char byte : FoldCase(Trim(text)))
        if (byte != ' ' && byte != '_' && byte != '-' && byte != '.' && byte != '/' && byte != '\t') key.push_back(byte);
    return key;
}

std::optional<std::size_t> HeaderNames::Find(std::string_view cell) const {
    if (const auto role = FindKey(Key(cell))) return role;
    const std::size_t part = cell.rfind(kNumberedPart);
    if (part != std::string_view::npos) return FindKey(Key(cell.substr(part + kNumberedPart.size())));
    return std::nullopt;
}

std::optional<std::size_t> HeaderNames::FindKey(const std::string& key) const {
    if (key.empty()) return std::nullopt;
    if (const auto found = roles.find(key); found != roles.end()) return found->second;
    for (const std::string& prefix : prefixes) {
        if (key.size() <= prefix.size() || !key.starts_with(prefix)) continue;
        if (const auto found = roles.find(key.substr(prefix.size())); found != roles.end()) return found->second;
    }
    return std::nullopt;
}
