#pragma once

#include "engine/JobControl.h"

#include <functional>
#include <string>
#include <string_view>

class ValidatorAddressList;

/// Writes `text` to standard output, byte for byte; false with the reason in `error` when
/// the bytes could not all be written.
bool WriteStandardOutput(std::string_view text, std::string& error);

/// Writes `prefix` and then the export text of the current view of `list` to the file at
/// `path` ("-" is standard output), piece by piece as it is made, so the whole export is
/// never in memory. A
/// regular or new file is replaced atomically (a temporary file in the same folder, synced,
/// renamed), so a failure leaves the old file or none; a device or pipe (/dev/null, a FIFO)
/// is written in place, never replaced. False with the reason in `error` on failure.
bool WriteViewFile(const std::string& path, const ValidatorAddressList& list, std::string_view prefix, std::string& error);

/// Produces an export text piece by piece into the sink it is given; false when the sink
/// stopped it.
using ExportProducer = std::function<bool(const JobControl::ViewSink& sink)>;

/// WriteViewFile for an export text that `produce` makes.
bool WriteExportFile(const std::string& path, const ExportProducer& produce, std::string_view prefix, std::string& error);
