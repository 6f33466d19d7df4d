#pragma once

#include <string>
#include <string_view>

/// Writes `text` to standard output, byte for byte; false with the reason in `error` when
/// the bytes could not all be written.
bool WriteStandardOutput(std::string_view text, std::string& error);

/// Writes `text` to the file at `path` ("-" is standard output). A regular or new file is
/// replaced atomically (a temporary file in the same folder, synced, renamed), so a failure
/// leaves the old file or none; a device or pipe (/dev/null, a FIFO) is written in place,
/// never replaced. False with the reason in `error` on failure.
bool WriteOutputFile(const std::string& path, std::string_view text, std::string& error);
