#pragma once

#include <string>

class ValidatorAddressList;

/// Why the current view of a list has no export text to write.
enum class ViewExportBlock {
    /// The view exports: its text may still be empty (an empty view of a list without header).
    None,
    /// No list is loaded.
    NoList,
    /// The file is not text: it holds zero bytes and is not valid Unicode.
    NotText,
    /// The bytes are not valid in the encoding in use, so the list has no addresses.
    NotInEncoding,
    /// The list file no longer holds the bytes it was loaded from.
    FileChanged,
    /// The file's lines do not pair with the records.
    LinesDoNotPair,
};

/// What stands in the way of exporting the current view of `list`. With `recheckFile`, a view
/// whose export would come from the loaded text also reads the list file again and gives
/// FileChanged when the file no longer holds those bytes (a save some time after the load);
/// without it nothing is read.
ViewExportBlock FindViewExportBlock(const ValidatorAddressList& list, bool recheckFile = false);

/// The block in words, naming the list as `name` ("customers.csv is not valid UTF-8 under the
/// rules in use (file contains non-Unicode characters)"); no advice on what to do, which
/// each program words itself. Empty for None.
std::string DescribeViewExportBlock(ViewExportBlock block, const ValidatorAddressList& list, const std::string& name);
