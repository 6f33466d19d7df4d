#pragma once

// The format of a decoded list text: its separator, header row, skipped lines and the column
// of every role. What the caller gives is used as it stands; the rest is found by the standard
// rules and, when extended detection is asked for, guessed where the rules find nothing.

#include "engine/ColumnRoles.h"
#include "engine/ListFormatReport.h"
#include "engine/ListLoadOptions.h"
#include "engine/ListTextSurvey.h"

#include <cstdint>
#include <string>
#include <vector>

/// What format detection found out about one list text.
struct DetectedFormat {
    /// The field separator; 0 when none was found.
    char separator = 0;
    bool header = false;
    /// 0-based field index of each role (in the order of kColumnRoles), -1 when absent.
    std::vector<std::int32_t> columns = std::vector<std::int32_t>(kAllRoleCount, -1);
    /// Lines of the list text as detection leaves it, trailing empty lines not counted.
    std::uint64_t lineCount = 0;
    /// The decoding's file type, "csv" in place of "plain" when a separator was found.
    std::string fileType;
    /// The language of the list's words (given or taken from the header names; empty: unknown).
    std::string listLanguage;
    /// The findings and why; empty when nothing was given and no extended detection asked for.
    ListFormatReport report;
    /// True when detection changed the text (skipped lines, stray quotes): the survey's counts
    /// and cuts no longer hold for it.
    bool textChanged = false;
};

/// Detects the format of `text`, the decoded list that `survey` counted and cut, as `format`
/// asks. `fileType` is the decoding's. Lines above the table are erased from `text` and stray
/// quotes repaired in it (extended detection only).
DetectedFormat DetectListFormat(std::string& text, const ListTextSurvey& survey, const ListFormat& format,
                                std::string fileType);
/// The format of a list that holds no text (a binary file): the columns `format` gives, no more.
DetectedFormat GivenFormatOnly(const ListFormat& format, std::string fileType);
