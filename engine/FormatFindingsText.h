#pragma once

#include "engine/ListFormatReport.h"

#include <string>

/// What a load found beyond the standard rules, in plain words, one finding a line, for the
/// information report: "Read as windows-1252 text (guessed)", "First 3 lines skipped as a
/// title", "Columns guessed from their values: postal code (column 5), city (column 3)".
/// Findings of the standard rules are left out; empty when every part came from them.
std::string DescribeFindingsBeyondStandardRules(const ListFormatReport& report);
