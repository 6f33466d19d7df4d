#pragma once

#include <string>
#include <vector>

/// The encodings a user may choose for a list: the common ones first (Unicode, then the code
/// pages most lists come in), then every other converter ICU has, by its IANA name where it
/// has one, else by ICU's own name. No name twice (letter case aside).
const std::vector<std::string>& EncodingChoices();
