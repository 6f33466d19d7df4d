#pragma once

#include <string>

struct DuplicateGroups;
class ValidatorAddressList;

/// A JSON object that sums up a loaded list: file type, line break, header, counts of bytes,
/// characters and lines, separator, the 1-based column of each address part (null when
/// absent; the parts named as --column names them) and the counts of bad addresses,
/// duplicates and addresses that need validation. Bytes that are not UTF-8 (a list read in
/// the wrong encoding) appear as U+FFFD. With `groups`, the number of duplicate groups and of
/// near copies follow at the end. Ends with a line break.
std::string JsonSummary(const ValidatorAddressList& list, const DuplicateGroups* groups = nullptr);
