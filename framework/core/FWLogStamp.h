#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class FWStringConverter;

/// Makes the time stamp of a point in time exactly as the log writes it.
using FWStampMaker = std::function<std::string(std::int64_t time)>;

/// The start of the local day written by the time stamp at the start of `fileStart` (the first
/// bytes of a log file), for stamps made by `stamp`.
///
/// The stamp's first 22 bytes are read with ParseTime in the date order `order`. That reading
/// fails for layouts that put the year after the time of day or past the 22nd byte, such as
/// "%c" in the C locale ("Fri Nov 23 13:47:58 2029"), and for layouts whose date fields do not
/// follow `order`. Sample stamps tell whether it works for this stamp; when it does not, the
/// stamp is read by the places of year, month and day among its runs of digits and letters,
/// learnt from the samples. A stamp that neither way can read gives the 22-byte reading.
std::int64_t FWReadStampDay(std::string_view fileStart, const FWStampMaker& stamp, const FWStringConverter& converter,
                            std::string_view order);
