#pragma once

#include "app/gui/ValidatorPreferences.h"

#include <cstddef>
#include <string>
#include <vector>

/// The recent lists of `preferences`, the newest first, without the unused entries.
std::vector<std::string> RecentLists(const ValidatorPreferences& preferences);

/// Puts `path` first among the recent lists: a list already there moves up, the others move
/// down one place, and the oldest goes when all eight places are taken.
void RememberRecentList(ValidatorPreferences& preferences, const std::string& path);

/// Removes `path` from the recent lists; the newer ones keep their order and close the gap.
void ForgetRecentList(ValidatorPreferences& preferences, const std::string& path);

/// The File menu's label of the recent list at `index` (0: the newest): "&1 customers.csv".
/// An "&" in the file name shows as itself, not as a mnemonic.
std::string RecentListLabel(std::size_t index, const std::string& path);
