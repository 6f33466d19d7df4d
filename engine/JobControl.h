#pragma once

#include "engine/ColumnRoles.h"
#include "engine/ListFormatDetection.h"
#include "engine/ListFormatReport.h"
#include "engine/ListLoadOptions.h"
#include "engine/ListTextSurvey.h"
#include "engine/ValidatorAddress.h"
#include "framework/base/FWTextDecoding.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class LoadProgress;
class ValidatorAddressSelector;

/// The format descriptor of one address list file: what detection found out about it (or
/// what a job control file says), its job control text, and the export of a view of it. Its
/// reading entry points compose the reading steps (ListDecoding, ListFormatDetection,
/// ListRecordParse) with these fields. A plain object, made for one file and then dropped.
/// Nothing here raises an error of its own: an unreadable file reads as empty.
class JobControl {
public:
    /// Indices into `columns` and into kColumnRoles: the roles of the job control text in its
    /// order, then the parts of the delivery point that the parse joins to the street lines.
    enum ColumnRole : std::size_t {
        Address1Column,
        Address2Column,
        PostalCodeColumn,
        CityColumn,
        StateColumn,
        CountryCodeColumn,
        LocaleColumn,
        HouseNumberColumn,
        HouseNumberSuffixColumn,
        FloorColumn,
        UnitColumn,
    };
    static_assert(LocaleColumn + 1 == kServiceRoleCount && UnitColumn + 1 == kAllRoleCount);

    std::uint64_t byteCount = 0;
    /// UTF-16 code units of the decoded text; 0 when it is empty or not valid UTF-8.
    std::uint64_t charCount = 0;
    /// Lines, trailing empty lines not counted.
    std::uint64_t lineCount = 0;
    std::string countryCode;
    std::string fileType;
    std::string lineBreak;
    std::string locale;
    std::string mode;
    /// The language of the list's words ("de", "fr", ...; empty when unknown). It decides the
    /// order in which a house number is joined to the street of a record that names no known
    /// country (see HouseNumberOrder). Format detection may choose it; the default is empty.
    std::string listLanguage;
    /// 0-based field index of each role, -1 when absent; empty until detection ran.
    std::vector<std::int32_t> columns;
    bool header = false;
    /// The field separator; 0 when none was found.
    char separator = 0;
    /// The format the caller gives: what it holds is used, the rest detected (extended
    /// detection when it asks for it). `Detect`, `DetectBytes`, `Parse` and `BuildView` use it.
    ListFormat format;
    /// What a detection with a given format or extended detection found and why.
    ListFormatReport formatReport;
    /// Where the last `DetectBytes` cut its list text between records for work in parallel:
    /// empty when it surveyed the text in one part or changed it after the survey. They hold
    /// for that text as long as it is unchanged; `ParseText` takes them with it.
    std::vector<RecordCut> recordCuts;

    /// Finds encoding, line break, counts, file type, separator, header row and columns of
    /// the file at `path`.
    void Detect(const std::string& path);
    /// Reads the file again with the findings of `Detect` and rewrites `addresses`, one per
    /// data line, duplicates marked. The records refer into `text`, which receives the
    /// decoded file: keep it alive, unmoved and unchanged as long as the records live.
    void Parse(const std::string& path, std::vector<ValidatorAddress>& addresses, std::string& text);

    /// `Detect` on raw file bytes already in memory. `bytes` becomes the list text: decoded
    /// to UTF-8, line breaks unified when the file's break is not LF. Returns the encoding
    /// the bytes were decoded from. The text is counted and tested on `threads` threads as
    /// `ParseText` takes them (0: the machine's cores for a long text), with the same
    /// findings as on one; a `ParseText` of the same text on as many threads, handed
    /// `recordCuts`, then starts its parts where detection cut the text.
    FWEncoding DetectBytes(std::string& bytes, unsigned threads = 1);
    /// The record-building half of `Parse` on a list text as `DetectBytes` leaves it, with
    /// `charCount` and `lineCount` already known. The records refer into `text` (see `Parse`).
    /// Reports the phases Checking and FindingDuplicates to `progress` when one is given and
    /// returns false as soon as it is cancelled, leaving `addresses` half built. The list is
    /// parsed on `threads` threads (the calling one among them) with the same result as on
    /// one; 0 lets it choose: the machine's cores for a long list, one thread for a short one.
    /// `cuts` are the `recordCuts` of the `DetectBytes` that left `text` (none: the parse finds
    /// its own); when they cut it into as many parts as the parse uses, its parts start there.
    bool ParseText(std::string_view text, std::vector<ValidatorAddress>& addresses, LoadProgress* progress = nullptr,
                   unsigned threads = 1, std::span<const RecordCut> cuts = {});

    /// The job control text of the current fields ("no file loaded" before detection).
    std::string ToText() const;
    /// Reads a job control file into the fields; false when it cannot be read or is empty.
    bool ReadControlFile(const std::string& path);

    /// The export text of the view that `selector` defines (the file's lines of the accepted
    /// records, each extended by status and result columns); empty when the file's lines
    /// cannot be paired with the records.
    std::string BuildView(const std::vector<ValidatorAddress>& addresses, const ValidatorAddressSelector& selector,
                          const std::string& path);
    /// The export of `BuildView` from a list text already read with this object's findings
    /// (as `DetectBytes` leaves it, `lineCount` included), appended to `out`.
    void ExportView(std::string_view text, const std::vector<ValidatorAddress>& addresses,
                    const ValidatorAddressSelector& selector, std::string& out) const;

    /// Receives an export in pieces, in order; returns false to stop it (a failed write).
    using ViewSink = std::function<bool(std::string_view piece)>;

    /// The export of `ExportView` for the records at `rows` (ascending indices into
    /// `addresses`), appended to `out`.
    void ExportRows(std::string_view text, const std::vector<ValidatorAddress>& addresses,
                    const std::vector<std::uint32_t>& rows, std::string& out) const;
    /// The export of `ExportRows` handed to `sink` in pieces of a few megabytes at most, so
    /// that it is never in memory whole. When `text` is the text this object parsed last, the
    /// lines are prepared on `threads` threads (0: the machine's cores for a long view);
    /// the pieces are the same bytes in the same order either way. False when the sink
    /// stopped it.
    bool WriteRows(std::string_view text, const std::vector<ValidatorAddress>& addresses,
                   const std::vector<std::uint32_t>& rows, const ViewSink& sink, unsigned threads = 1) const;

    /// Reads a whole file as raw bytes; empty when it cannot be read or is too large to load
    /// (see ReadListFile), with the reason in `error` when one is given.
    static std::string ReadFileBytes(const std::string& path, std::string* error = nullptr);

private:
    /// Pieces handed to a view sink are about this large.
    static constexpr std::size_t kSinkPiece = std::size_t{1} << 20;

    /// True when the lines of the list text pair with `addresses` (a line per record, plus
    /// the header row), so that a view can be exported.
    bool Pairs(const std::vector<ValidatorAddress>& addresses) const;

    /// The export of the records at `rows`, appended to `out`; with a `sink`, `out` is a
    /// buffer handed to it whenever it holds a piece. False when the sink stopped it.
    bool ExportTo(std::string_view text, const std::vector<ValidatorAddress>& addresses,
                  const std::vector<std::uint32_t>& rows, std::string& out, const ViewSink* sink) const;
    /// WriteRows with the blocks of records prepared on `parts` threads.
    bool WriteBlocks(std::string_view text, const std::vector<ValidatorAddress>& addresses,
                     const std::vector<std::uint32_t>& rows, const ViewSink& sink, unsigned parts) const;
    /// Appends the export's header line when the list has a header row; returns where the
    /// first record's line starts in `text` (0 without a header row).
    std::size_t AppendHeader(std::string_view text, std::string& out) const;
    /// Appends the lines of the records at [nextRow, endRow) (ascending, none below `first`)
    /// from `text`, whose first line is that of record `first`; each line but the export's
    /// first starts with the line break (`firstLine` says whether none came yet).
    bool AppendRecordLines(std::string_view text, const std::vector<ValidatorAddress>& addresses, std::size_t first,
                           std::vector<std::uint32_t>::const_iterator nextRow,
                           std::vector<std::uint32_t>::const_iterator endRow, bool& firstLine, std::string& out,
                           const ViewSink* sink) const;
    /// Decodes a list text read with a job control file's findings (the code page its file
    /// type names, its line break) in place; fills byteCount, charCount and lineCount.
    void DecodeAsControlled(std::string& text);
    /// Takes the findings of a format detection into the fields.
    void UseDetected(DetectedFormat&& found);
    /// Where the line of every kRecordBlock-th record starts in the text parsed last.
    std::vector<std::size_t> blockStarts;
};
