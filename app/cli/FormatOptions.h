#pragma once

#include "engine/ListLoadOptions.h"

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

/// The options of corvanel-check that say how to read a list, as given on the command line.
struct FormatOptions {
    std::string format;
    std::string encoding;
    std::string separator;
    bool header = false;
    bool noHeader = false;
    std::vector<std::string> columns;
    std::string control;
    bool bom = false;

    /// True when any option that changes how the list is read was given.
    bool AnyGiven() const;
};

/// Refuses an empty value ("--output ''"), which would name no file and be taken for an
/// option that was not given.
CLI::Validator NotEmptyValue();

/// Adds --format, --encoding, --separator, --header, --no-header, --column, --control and
/// --bom to `app`; --bom needs `output`.
void AddFormatOptions(CLI::App& app, FormatOptions& options, CLI::Option* output);

/// The list format the options give: the job control file of --control first, the explicit
/// options over it. Throws CLI::ValidationError naming the value for an unknown encoding or
/// role, a bad separator or column number, and CLI::FileError for an unreadable control file.
ListFormat BuildListFormat(const FormatOptions& options);
