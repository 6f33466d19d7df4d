/*
 * Keeps the recent lists as a newest-first sequence in the preferences' fixed places. Each change
 * reads the used places into a vector with RecentLists, edits that vector, and writes it back with
 * Store. Store empties every place past the vector's end, and reading skips empty places, so a gap
 * never shows as a list.
 */
#include "app/gui/RecentLists.h"

#include "framework/os/FWPath.h"

#include <algorithm>

namespace {

// Writes `paths` into the eight places, the rest left unused.
void Store(ValidatorPreferences& preferences, const std::vector<std::string>& paths) {
    for (std::size_t i = 0; i < preferences.recentLists.size(); ++i)
        preferences.recentLists[i] = i < paths.size() ? paths[i] : std::string();
}

}  // namespace

std::vector<std::string> RecentLists(const ValidatorPreferences& preferences) {
    std::vector<std::string> paths;
    for (const FWString& path : preferences.recentLists)
        if (!path.empty()) paths.push_back(path.Str());
    return paths;
}

void RememberRecentList(ValidatorPreferences& preferences, const std::string& path) {
    std::vector<std::string> paths = RecentLists(preferences);
    // A path that is already listed is removed first, so it ends up once, at the front.
    std::erase(paths, path);
    paths.insert(paths.begin(), path);
    // With every place taken, the path pushed to the end, the oldest one, is dropped.
    if (paths.size() > preferences.recentLists.size()) paths.resize(preferences.recentLists.size());
    Store(preferences, paths);
}

void ForgetRecentList(ValidatorPreferences& preferences, const std::string& path) {
    std::vector<std::string> paths = RecentLists(preferences);
    std::erase(paths, path);
    Store(preferences, paths);
}

std::string RecentListLabel(std::size_t index, const std::string& path) {
    std::string label = "&" + std::to_string(index + 1) + " ";
    for (const char c : BaseName(path, '/')) {
        // Example: "a&b.csv" becomes "&1 a&&b.csv".
        if (c == '&') label += '&';
        label += c;
    }
    return label;
}
