#pragma once

#include <string>

class ValidatorAddressList;

/// A JSON object that sums up a loaded list: file type, line break, header, counts of bytes,
/// characters and lines, separator, the 0-based column of each address part (null when
/// absent) and the counts of bad addresses, duplicates and addresses that need validation.
/// Ends with a line break.
std::string JsonSummary(const ValidatorAddressList& list);
