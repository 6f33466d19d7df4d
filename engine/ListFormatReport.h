#pragma once

#include <cstddef>
#include <string>
#include <vector>

/// How one part of a list's format was found.
enum class FindingSource {
    Given,     ///< the caller gave it
    Detected,  ///< the standard detection rules found it
    Guessed,   ///< extended detection guessed it
};

/// One part of a list's format (its encoding, separator, skipped lines, header row or the
/// column of a role), its value as text, how it was found and why, in words.
struct FormatFinding {
    std::string item;
    std::string value;
    FindingSource source = FindingSource::Detected;
    std::string why;
};

/// What a load with a given format or with extended detection found out, for a caller that
/// explains it; empty after a load with the standard rules alone.
struct ListFormatReport {
    /// Lines above the list that were neither header nor address (an Excel "sep=" line, titles,
    /// comments); they are not part of the list text and never exported.
    std::size_t skippedLines = 0;
    std::vector<FormatFinding> findings;

    bool empty() const { return findings.empty(); }
    void Add(std::string item, std::string value, FindingSource source, std::string why) {
        findings.push_back({std::move(item), std::move(value), source, std::move(why)});
    }
};
