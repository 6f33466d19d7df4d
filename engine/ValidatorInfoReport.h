#pragma once

#include "engine/ValidatorAddress.h"

#include <string>
#include <string_view>
#include <vector>

/// The information report shown after a list is loaded: one "label:<TAB>value" line per
/// setting of the job control text (comments left out), then the counts of bad addresses,
/// duplicates and addresses that need online validation. Every line ends with LF.
std::string BuildInfoReport(std::string_view jobControlText, const std::vector<ValidatorAddress>& addresses);
