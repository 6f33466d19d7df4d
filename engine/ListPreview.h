#pragma once

// What a list will look like when it is loaded with a format: the format detection completes
// from what the caller gives, and the first records as the grid will show them. A dialog that
// lets the user choose a format shows both and asks again whenever a choice changes.

#include "engine/ListFormatReport.h"
#include "engine/ListLoadOptions.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// Records a preview shows unless asked for another number.
inline constexpr std::size_t kPreviewRowCount = 20;
/// The bytes of a list a preview decodes at first; it reads further only when they hold too
/// few records.
inline constexpr std::size_t kPreviewPrefixBytes = std::size_t{256} * 1024;

/// The format of a whole list as a load with the given parts would read it.
struct ListFormatFindings {
    /// Every part given: the encoding's name ("utf-8", "utf-16le", "windows-1252", ...; left
    /// empty only for a file read as binary), the separator ('\0' for none), the header row,
    /// and the field of every role (-1 for a role the list does not have).
    /// `extendedDetection` is the one of the format asked with.
    ListFormat format;
    /// What was given, found or guessed, and why.
    ListFormatReport report;
    /// One name per field of the list's lines: the header row's cells (trimmed, quotes
    /// dropped), and "Column N" (1-based) for a field without a header cell.
    std::vector<std::string> columnNames;
};

/// A record as the grid shows it.
struct ListPreviewRow {
    /// The record's number in the list, 1-based, as the grid's row label.
    std::string label;
    /// The grid's cells: the status's grid text, address 1, address 2, postal code, city,
    /// state, country.
    std::array<std::string, 7> cells;
};

/// Detects the format of the list whose file holds `bytes`, using every part `given` holds
/// and detecting the rest (extended detection when it asks for it), exactly as a load with
/// `given` does. Reads the whole list; never throws for any content.
ListFormatFindings DetectListFormat(std::string_view bytes, const ListFormat& given);

/// The first `rowCount` records of the list whose file holds `bytes` as the grid shows them
/// after a load with `format`: the same texts, statuses (duplicates among them included) and
/// record numbers. Fewer when the list has fewer.
///
/// Cheap for a format that names its encoding, such as `DetectListFormat` returns: only the
/// first `prefixBytes` bytes (more when they hold too few records) are decoded, cut at a line
/// break and without the last record they hold, which may be cut short. Without a known
/// encoding the whole list is read.
std::vector<ListPreviewRow> PreviewListRows(std::string_view bytes, const ListFormat& format,
                                            std::size_t rowCount = kPreviewRowCount,
                                            std::size_t prefixBytes = kPreviewPrefixBytes);
