#pragma once

#include <string_view>

/// A normalised postal code (folded, no spaces) without its leading zeros, which spreadsheets
/// drop: "01067" and "1067" give "1067".
std::string_view PostalCodeWithoutLeadingZeros(std::string_view code);

/// Whether `longer` is a nine-digit ZIP+4 code that extends the five-digit `shorter`.
bool ExtendsZipCode(std::string_view longer, std::string_view shorter);

/// The part of a normalised postal code that copies of one address share: without a ZIP+4
/// extension and without leading zeros.
std::string_view PostalCodeForBlocks(std::string_view code);

/// How two normalised postal codes relate.
enum class PostalRelation {
    Same,
    LeadingZero,  // equal without leading zeros
    Extension,    // a ZIP+4 code and its first five digits
    Mistyped,     // as long as each other, one character changed or two neighbours swapped
    Missing,      // one or both empty
    Different,
};
PostalRelation ComparePostalCodes(std::string_view a, std::string_view b);
