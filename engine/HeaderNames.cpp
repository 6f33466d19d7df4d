#include "engine/HeaderNames.h"

#include "framework/base/FWCaseFolding.h"
#include "framework/base/FWTextDecoding.h"

#include <algorithm>

namespace corvanel::resources {
extern const std::string_view kHeaderNamesCsv;
}

namespace {

constexpr std::string_view kOtherRoleName = "other";
constexpr std::string_view kQualifierRole = "prefix";
constexpr std::string_view kNamingRole = "suffix";
constexpr std::string_view kMarkerRole = "marker";
constexpr std::string_view kWholeOnly = "whole";
constexpr std::string_view kFallback = "fallback";
constexpr std::string_view kNumberedPart = " - ";
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
/// Qualifier words that may stand before a name: "Billing Delivery City" at most.
constexpr int kMostQualifiers = 2;

/// `text` without blanks, no-break spaces, quotes, required-field asterisks and number signs
/// around it: ` "City"`, "City\u00A0", "City*", "*Zip", "Suite #".
std::string_view TrimCell(std::string_view text) {
    bool trimmed = true;
    while (trimmed && !text.empty()) {
        trimmed = false;
        for (const std::string_view edge : {std::string_view(" "), std::string_view("\t"), std::string_view("\""),
                                            std::string_view("'"), std::string_view("*"), std::string_view("#"), kNoBreakSpace}) {
            if (text.starts_with(edge)) text.remove_prefix(edge.size()), trimmed = true;
            if (text.ends_with(edge)) text.remove_suffix(edge.size()), trimmed = true;
        }
    }
    return text;
}

/// `text` split at `separator`, trimmed and without empty parts.
std::vector<std::string> Parts(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (const std::string& part : SplitText(text, std::string_view(&separator, 1)))
        if (!TrimCell(part).empty()) parts.emplace_back(TrimCell(part));
    return parts;
}

}  // namespace

HeaderNames::HeaderNames(std::string_view table) {
    for (const std::string& line : SplitText(NormalizeLineBreaks(table), "\n")) {
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string> fields = SplitText(line, ",");
        if (fields.size() < 2) continue;
        // "role,name" or "role,language,name[,whole|fallback]".
        const bool hasLanguage = fields.size() >= 3;
        const std::string key = Key(fields[hasLanguage ? 2 : 1]);
        if (key.empty()) continue;
        if (fields[0] == kQualifierRole || fields[0] == kNamingRole || fields[0] == kMarkerRole) {
            (fields[0] == kQualifierRole ? qualifiers : fields[0] == kNamingRole ? namingWords : markers).push_back(key);
            continue;
        }
        const std::optional<std::size_t> role =
            fields[0] == kOtherRoleName ? std::optional<std::size_t>(kOtherRole) : RoleOfUserName(fields[0]);
        if (!role) continue;
        Entry entry;
        entry.match.role = *role;
        if (hasLanguage) entry.match.language = Trim(fields[1]);
        const std::string flag = fields.size() >= 4 ? Trim(fields[3]) : std::string();
        entry.wholeOnly = flag == kWholeOnly;
        entry.match.fallback = flag == kFallback;
        entries.emplace(key, std::move(entry));
    }
}

const HeaderNames& HeaderNames::Load() {
    static const HeaderNames names(corvanel::resources::kHeaderNamesCsv);
    return names;
}

std::string HeaderNames::Key(std::string_view text) {
    std::string key;
    const std::string folded = FoldCase(TrimCell(text));
    for (std::size_t at = 0; at < folded.size(); ++at) {
        if (std::string_view(folded).substr(at).starts_with(kNoBreakSpace)) {
            ++at;
            continue;
        }
        const char byte = folded[at];
        if (byte != ' ' && byte != '_' && byte != '-' && byte != '.' && byte != '/' && byte != ':' && byte != '\t')
            key.push_back(byte);
    }
    return key;
}

std::optional<std::size_t> HeaderNames::Find(std::string_view cell) const {
    const std::optional<Match> match = FindMatch(cell);
    return match ? std::optional<std::size_t>(match->role) : std::nullopt;
}

std::optional<HeaderNames::Match> HeaderNames::FindMatch(std::string_view cell) const {
    cell = TrimCell(cell);
    if (const auto match = FindWhole(cell)) return match;
    if (const std::size_t part = cell.rfind(kNumberedPart); part != std::string_view::npos) {
        std::optional<Match> match = FindWhole(cell.substr(part + kNumberedPart.size()));
        if (match && match->group.empty()) match->group = Key(cell.substr(0, part));
        return match;
    }
    if (const std::size_t open = cell.find('('); open != std::string_view::npos && open > 0) {
        const std::size_t close = cell.find(')', open);
        std::string outside(cell.substr(0, open));
        if (close != std::string_view::npos) outside += cell.substr(close + 1);
        return FindWhole(outside);
    }
    if (const auto match = FindSlashed(cell)) return match;
    return FindCutAtDbaseLimit(cell);
}

std::optional<HeaderNames::Match> HeaderNames::FindCutAtDbaseLimit(std::string_view cell) const {
    constexpr std::size_t kDbaseFieldNameBytes = 10;
    if (cell.size() != kDbaseFieldNameBytes) return std::nullopt;
    const std::string key = Key(cell);
    if (key.empty()) return std::nullopt;
    const std::string* first = nullptr;  // the first longer name in byte order, for one answer
    std::optional<Match> found;
    for (const auto& [name, entry] : entries) {
        if (entry.wholeOnly || name.size() <= key.size() || !name.starts_with(key)) continue;
        if (found && found->role != entry.match.role) return std::nullopt;  // names of two roles
        if (!first || name < *first) {
            first = &name;
            found = entry.match;
        }
    }
    return found;
}

bool HeaderNames::GivesWay(std::string_view cell, const Match& other) const {
    const std::optional<Match> match = FindMatch(cell);
    return match && match->role == other.role && match->fallback && !other.fallback;
}

bool HeaderNames::IsNamingWord(std::string_view cell) const {
    return std::find(namingWords.begin(), namingWords.end(), Key(cell)) != namingWords.end();
}

std::optional<HeaderNames::Match> HeaderNames::FindWhole(std::string_view cell) const {
    const std::string key = Key(cell);
    if (key.empty()) return std::nullopt;
    if (const auto found = entries.find(key); found != entries.end()) return found->second.match;
    if (const auto match = FindQualified(key, kMostQualifiers)) return match;
    return FindMarked(key);
}

std::optional<HeaderNames::Match> HeaderNames::FindMarked(const std::string& key) const {
    for (const std::string& marker : markers)
        for (const std::string& written : {marker, "(" + marker + ")", "[" + marker + "]"}) {
            if (key.size() <= written.size() || !key.ends_with(written)) continue;
            const std::string rest = key.substr(0, key.size() - written.size());
            if (const auto found = entries.find(rest); found != entries.end()) return found->second.match;
            return FindQualified(rest, kMostQualifiers);
        }
    return std::nullopt;
}

std::optional<HeaderNames::Match> HeaderNames::FindQualified(const std::string& key, int qualifiersLeft) const {
    if (qualifiersLeft == 0) return std::nullopt;
    for (const std::string& naming : namingWords) {
        if (key.size() <= naming.size() || !key.ends_with(naming)) continue;
        const auto found = entries.find(key.substr(0, key.size() - naming.size()));
        if (found != entries.end() && !found->second.wholeOnly) return found->second.match;
    }
    // A qualifier after the name, as German contact exports write it: "Straße geschäftlich".
    for (const std::string& qualifier : qualifiers) {
        if (key.size() <= qualifier.size() || !key.ends_with(qualifier)) continue;
        const auto found = entries.find(key.substr(0, key.size() - qualifier.size()));
        if (found == entries.end() || found->second.wholeOnly) continue;
        Match match = found->second.match;
        match.group = qualifier;
        return match;
    }
    for (const std::string& qualifier : qualifiers) {
        if (key.size() <= qualifier.size() || !key.starts_with(qualifier)) continue;
        std::string rest = key.substr(qualifier.size());
        // A numbered group: "Address 1 Street", "Addresses 2 City".
        rest.erase(0, std::min(rest.find_first_not_of("0123456789"), rest.size()));
        const std::string group = key.substr(0, key.size() - rest.size());
        std::optional<Match> match;
        if (const auto found = entries.find(rest); found != entries.end() && !found->second.wholeOnly)
            match = found->second.match;
        else
            match = FindQualified(rest, qualifiersLeft - 1);
        if (match) {
            match->group = group + match->group;
            return match;
        }
    }
    return std::nullopt;
}

std::optional<HeaderNames::Match> HeaderNames::FindSlashed(std::string_view cell) const {
    const std::vector<std::string> parts = Parts(cell, '/');
    if (parts.size() < 2) return std::nullopt;
    std::optional<Match> agreed;
    for (const std::string& part : parts) {
        const std::optional<Match> match = FindWhole(part);
        if (!match || match->role == kOtherRole) continue;
        if (agreed && agreed->role != match->role) return std::nullopt;
        if (!agreed) agreed = match;
    }
    return agreed;
}
