#pragma once

// The first step of reading a list: its bytes decoded to a UTF-8 text with LF line breaks, by
// the given encoding, the standard rules or (extended detection) ICU's guess, with the counts
// the later steps take from the text.

#include "engine/ListEncoding.h"
#include "engine/ListFormatReport.h"
#include "engine/ListTextSurvey.h"

#include <cstdint>
#include <optional>
#include <string>

/// What the caller knows about the bytes of a list before they are decoded.
struct ListDecodingRequest {
    /// The encoding the caller names; an unknown name is reported and the rules decide.
    std::optional<std::string> encoding;
    /// A code page a job control file's type names, used when no encoding is named.
    std::string codePage;
    /// The line break a job control file names; empty: found in the text.
    std::string lineBreak;
    /// ICU's guess of a code page for bytes that are not valid UTF-8 and hold no zero byte.
    bool guessCharset = false;
    /// Threads for the survey of the text, as WorkParts takes them (0: the machine's cores
    /// for a long text); its cuts then cut the text into as many parts.
    unsigned threads = 1;
};

/// The decoded list and what was found on the way.
struct DecodedList {
    ListEncoding encoding;
    /// The file's line break ("\n", "\r\n" or "\r"); the text has LF breaks.
    std::string lineBreak;
    std::uint64_t byteCount = 0;
    /// The counts and cuts of the decoded text; its character count is 0 when the text is
    /// not valid UTF-8.
    ListTextSurvey survey;
    /// True when the text holds zero bytes and is not valid Unicode.
    bool binary = false;
    /// The file type before a separator is known ("text/plain; charset=...", or the octet
    /// stream type of a binary file).
    std::string fileType;
    /// How the encoding was found and why, as the format report lists it.
    FormatFinding finding;
};

/// Decodes `bytes` in place to the list text as `request` asks, and surveys it.
DecodedList DecodeList(std::string& bytes, const ListDecodingRequest& request);
