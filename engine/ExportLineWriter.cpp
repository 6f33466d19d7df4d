/*
 * Builds one export line from a raw list line and a validated address: the line's fields, any
 * leading values, then the status and nine result columns. A line that would rejoin unchanged is
 * copied whole, and any other line is split, each field cooked and quoted. Records without a
 * result reuse a cached suffix that is rebuilt only when their status changes.
 */
#include "engine/ExportLineWriter.h"

#include "framework/base/FWFieldScanner.h"

namespace {

/// True when splitting `line` and joining its fields again gives the line itself: it has
/// no quote (so no field holds the separator) and no byte that QuoteField would enclose.
bool RejoinsUnchanged(std::string_view line) {
    for (const char byte : line) {
        const auto value = static_cast<unsigned char>(byte);
        // Any byte from 0x7F up, every byte of a multi-byte UTF-8 character included, sends the
        // line down the split path.
        if (byte == '"' || value < 0x20U || value >= 0x7FU) return false;
    }
    return true;
}

/// Appends `values`, each in its quoted form, after a `joint` when fields come before
/// (`afterFields`); returns whether fields come before what follows.
template <typename Values>
bool AppendValues(std::string& out, bool afterFields, char joint, const Values& values) {
    for (const std::string_view value : values) {
        if (afterFields) out.push_back(joint);
        afterFields = true;
        AppendQuotedField(out, value, joint);
    }
    return afterFields;
}

}  // namespace

ExportLineWriter::ExportLineWriter(char listSeparator)
    : separator(listSeparator), joint(listSeparator == 0 ? ',' : listSeparator) {}

bool ExportLineWriter::AppendLineFields(std::string& out, std::string_view line) {
    // An empty line is split instead, so the returned flag comes from the cells it yields.
    if (separator == joint && !line.empty() && RejoinsUnchanged(line)) {
        out.append(line);
        return true;
    }
    SplitRawFields(line, separator, cells);
    for (std::size_t index = 0; index < cells.size(); ++index) {
        if (index != 0) out.push_back(joint);
        AppendQuotedField(out, CookField(cells[index], scratch), joint);
    }
    return !cells.empty();
}

void ExportLineWriter::AppendHeader(std::string& out, std::string_view line, std::initializer_list<std::string_view> leading) {
    // Each call hands on whether fields came before, so a joint is written only between two fields
    // and never before the first.
    AppendValues(out, AppendValues(out, AppendLineFields(out, line), joint, leading), joint, kAppendedColumns);
}

void ExportLineWriter::AppendRecord(std::string& out, std::string_view line, const ValidatorAddress& address,
                                    std::initializer_list<std::string_view> leading) {
    static const AddressResult kNoResult;
    const bool afterFields = AppendValues(out, AppendLineFields(out, line), joint, leading);
    const AddressResult& result = address.GetResult();
    // A default-built result counts as no result.
    if (afterFields && result == kNoResult) {
        if (!suffixSet || address.GetStatus() != suffixStatus) {
            emptyResultSuffix.clear();
            // Passing true starts the cached suffix with a joint, which is right here only because
            // afterFields is true.
            AppendValues(emptyResultSuffix, true, joint,
                         std::initializer_list<std::string_view>{ValidatorAddress::StatusName(address.GetStatus()), {}, {}, {}, {}, {}, {}, {}, {}, {}});
            suffixStatus = address.GetStatus();
            suffixSet = true;
        }
        out.append(emptyResultSuffix);
        return;
    }
    AppendValues(out, afterFields, joint,
                 std::initializer_list<std::string_view>{ValidatorAddress::StatusName(address.GetStatus()), result.formattedAddress, result.street,
                  result.streetNumber, result.postalCode, result.city, result.district, result.county, result.state,
                  result.country});
}
