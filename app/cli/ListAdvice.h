#pragma once

#include <string>

class ValidatorAddressList;

/// Why the current view of `list` has no export text although the list has one to give (the
/// list is not valid UTF-8 under the rules in use, or its lines could not be paired with its
/// records, for example because the file changed during the run), with the option that would
/// read the list where one applies; empty when the export text is sound (also when it is
/// empty because the view of a readable list is empty). `name` is the list as the user gave it.
std::string MissingExportReason(const ValidatorAddressList& list, const std::string& name);

/// One line of advice for a list that the standard rules read poorly (no addresses, or no
/// separator), naming the option that would help; empty when there is nothing to say.
std::string ReadingHint(const ValidatorAddressList& list, const std::string& name);
