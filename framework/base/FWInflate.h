#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// How an inflation ended.
enum class FWInflateResult {
    kComplete,       // the stream ended properly within the limit
    kBadData,        // the stream is corrupt or ends early
    kLimitExceeded,  // the output would have passed the limit
};

/// Decompresses a zlib stream, or a gzip stream when `gzip` is set, up to its end. `output`
/// receives whatever was produced, at most `outputLimit` bytes, also when the result is not
/// kComplete. Callers that inflate data from the network pass a small limit: a small gzip body
/// can otherwise inflate to hundreds of megabytes. Never throws other than std::bad_alloc.
FWInflateResult Inflate(std::string_view data, bool gzip, std::size_t outputLimit, std::string& output);
