#pragma once

// The counts detection takes of a whole list text (characters and records) in one pass that
// may run on several threads, with places to cut the text between records for further work
// in parallel. Records follow the rules of FWRecordScanner: an LF ends a record only outside
// quotes, and quote state is the parity of the quotes before it in the text.

#include <cstddef>
#include <string_view>
#include <vector>

/// A place where a list text may be cut between records: the index of the record that starts
/// there (counting from 0, empty records included) and its offset in the text.
struct RecordCut {
    std::size_t record = 0;
    std::size_t offset = 0;

    bool operator==(const RecordCut&) const = default;
};

struct ListTextSurvey {
    /// UTF-16 code units of the text, as CountCharacters gives them (0 when not valid UTF-8).
    std::size_t charCount = 0;
    /// Records without trailing empty ones, as CountRecords gives them.
    std::size_t recordCount = 0;
    /// Record starts that cut the text into parts of about the same number of bytes,
    /// ascending, none at offset 0; empty for a survey made in one part.
    std::vector<RecordCut> cuts;
};

/// Surveys `text` in `parts` pieces of about the same size, each on a thread of its own (the
/// calling one among them). The counts do not depend on the number of parts.
ListTextSurvey SurveyListText(std::string_view text, unsigned parts);
