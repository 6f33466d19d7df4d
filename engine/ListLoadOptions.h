#pragma once

#include "engine/ColumnRoles.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

/// What a caller already knows about a list file's format. Every part that is given is used
/// as it stands; every part left empty is detected. With nothing given (the default) a load
/// detects everything exactly as it always has.
struct ListFormat {
    /// The character encoding by name ("utf-8", "utf-16le", "windows-1252", ...).
    std::optional<std::string> encoding;
    /// The field separator; '\0' means the lines have no separator (one field per line).
    std::optional<char> separator;
    /// Whether the first line is a header row.
    std::optional<bool> header;
    /// The 0-based field index of each column role, in the order of `JobControl::ColumnRole`;
    /// -1 marks a role the list does not have.
    std::array<std::optional<int>, kAllRoleCount> columns;
    /// The language of the list's words ("de", "fr", ...): it decides the order in which a
    /// house number is joined to the street of a record that names no known country.
    std::optional<std::string> language;
    /// Detection beyond the standard rules (more encodings, separators, header names and
    /// guessed column roles) for what is not given.
    bool extendedDetection = false;

    /// True when nothing is given and no extended detection is asked for.
    bool IsDefault() const {
        for (const auto& column : columns)
            if (column) return false;
        return !encoding && !separator && !header && !language && !extendedDetection;
    }
};

/// The steps of a load, in the order they run.
enum class LoadPhase { Reading, Decoding, Detecting, Checking, FindingDuplicates };

/// What a load does about duplicates beyond the exact ones.
enum class DuplicateGrouping {
    None,          // nothing (the default)
    Find,          // finds the duplicate groups and keeps them with the list
    FindAndCount,  // also counts near copies as duplicates, as MarkNearDuplicates does
};

/// How a list is loaded: its format, and how the caller follows and stops a long load.
struct ListLoadOptions {
    ListFormat format;
    /// With groups found at load time, the first view may be the groups view, and the view
    /// is made once. The grouping reports no progress and cannot be stopped.
    DuplicateGrouping grouping = DuplicateGrouping::None;
    /// Called from the loading thread with the phase and the fraction done of it (0 to 1); a
    /// few hundred calls per load at most. Empty: no reports.
    std::function<void(LoadPhase phase, double fraction)> progress;
    /// Checked between chunks of work; once it reads true the load stops, and the list it was
    /// loading into is left as it was before the load. Null: the load cannot be stopped.
    const std::atomic<bool>* cancel = nullptr;
    /// Worker threads for the parallel steps; 0 picks the machine's core count for a long list
    /// and the calling thread alone for a short one, 1 loads on the calling thread alone.
    unsigned threads = 0;
    /// The memory the load may count on, in bytes; 0: the machine's physical memory.
    std::uint64_t memoryBytes = 0;
};
