// corvanel-check: loads an address list with the same engine as the desktop program and
// prints what it found (the information report, the job control text or a JSON summary),
// or writes the export text of one of its views.

#include "app/cli/CheckOutput.h"
#include "app/cli/FormatOptions.h"
#include "engine/GroupsView.h"
#include "app/cli/ListAdvice.h"
#include "app/cli/JsonSummary.h"
#include "engine/ValidatorAddressList.h"
#include "framework/base/FWForeignException.h"
#include "framework/os/FWFileSystem.h"
#include "FWBuildSettings.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <map>
#include <optional>

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

const std::map<std::string, ValidatorView> kViews = {
    {"all", ValidatorView::All},
    {"bad", ValidatorView::Bads},
    {"duplicates", ValidatorView::Duplicates},
    {"validate", ValidatorView::NeedValidate},
};
// The view of the records in duplicate groups: the load finds the groups and shows their members.
const std::string kGroupsView = "groups";

struct Options {
    std::string list;
    std::string view = "all";
    std::string output;
    bool jobControl = false;
    bool json = false;
    bool nearDuplicates = false;
    FormatOptions formats;
    ListFormat format;
};

int Fail(const std::string& message) {
    std::cerr << "corvanel-check: " << message << '\n';
    return kExitFailure;
}

/// True when `output` is the list file itself, under any name (a link, another path to it).
bool IsTheListItself(const std::string& output, const std::string& list) {
    return output != "-" && IsSameFile(output, list);
}

/// What the load does about near duplicates: the groups view and --near-duplicates need the
/// groups, and the latter counts near copies as duplicates, so that every view follows.
DuplicateGrouping GroupingFor(const Options& options) {
    if (options.nearDuplicates) return DuplicateGrouping::FindAndCount;
    return options.view == kGroupsView ? DuplicateGrouping::Find : DuplicateGrouping::None;
}

int Run(const Options& options) {
    if (!options.output.empty() && IsTheListItself(options.output, options.list))
        return Fail("will not write the view over the list being checked: " + options.output +
                    " is " + options.list + "; choose another output file");
    ValidatorAddressList list;
    ListLoadOptions loadOptions;
    loadOptions.format = options.format;
    // "-" is standard input, as with other Unix tools.
    loadOptions.grouping = GroupingFor(options);
    const ValidatorView loadView = options.view == kGroupsView ? ValidatorView::Groups : kViews.at(options.view);
    list.Load(options.list == "-" ? "/dev/stdin" : options.list, loadOptions, loadView);
    if (!list.GetLoadError().empty()) return Fail("cannot read " + options.list + ": " + list.GetLoadError());
    const DuplicateGroups* const groups = list.GetDuplicateGroups();

    std::string error;
    if (!options.output.empty()) {
        // An export that is missing is never written as an empty file: the old file stays.
        const std::string missing = MissingExportReason(list, options.list);
        if (!missing.empty()) return Fail("nothing written to " + options.output + ": " + missing);
        const std::string_view bom = options.formats.bom ? "\xEF\xBB\xBF" : "";
        const bool written =
            options.view == kGroupsView
                ? WriteExportFile(
                      options.output, [&](const JobControl::ViewSink& sink) { return WriteGroupsExport(list, *groups, sink); },
                      bom, error)
                : WriteViewFile(options.output, list, bom, error);
        if (!written) return Fail("cannot write " + options.output + ": " + error);
    }
    if (!options.formats.AnyGiven()) {
        const std::string hint = ReadingHint(list, options.list);
        if (!hint.empty()) std::cerr << "corvanel-check: hint: " << hint << '\n';
    }

    std::string text;
    if (options.jobControl) {
        text = list.GetJobControlText();
    } else if (options.json) {
        text = JsonSummary(list, groups);
    } else if (options.output.empty()) {
        text = list.GetInfo();
    }
    if (!WriteStandardOutput(text, error)) return Fail("cannot write to standard output: " + error);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Checks an address list file: detects its format and sorts its addresses into bad ones, "
                 "duplicates and those that need online validation.",
                 "corvanel-check");
    Options options;
    app.add_option("LIST", options.list, "the address list file")->required();
    auto* jobControl = app.add_flag("--job-control", options.jobControl, "print the job control text");
    app.add_option("--view", options.view,
                   "choose the view (default all); groups: the records in groups of the same address, group by group")
        ->check(CLI::IsMember({"all", "bad", "duplicates", "validate", "groups"}));
    app.add_flag("--near-duplicates", options.nearDuplicates,
                 "count the later records of near-duplicate groups (the same address written differently) as duplicates");
    auto* output = app.add_option("--output", options.output,
                                  "write the export text of the view to FILE, byte for byte; '-' is stdout");
    output->type_name("FILE")->check(NotEmptyValue());
    AddFormatOptions(app, options.formats, output);
    auto* json = app.add_flag("--json", options.json,
                              "print a JSON summary: format, counts, separator, columns (1-based) and classes");
    jobControl->excludes(json);
    app.set_version_flag("--version", std::string("corvanel-check ") + corvanel::build::kProductVersion);

    try {
        app.parse(argc, argv);
        if (options.output == "-" && (options.jobControl || options.json))
            throw CLI::ValidationError("--output -", "standard output already carries the printed text");
        options.format = BuildListFormat(options.formats);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::cout << app.version() << '\n';
        return 0;
    } catch (const CLI::ParseError& error) {
        std::cerr << "corvanel-check: " << error.what() << "\n\n" << app.help();
        return kExitUsage;
    }

    try {
        return Run(options);
    } catch (...) {
        return Fail(FWCurrentExceptionNotification().GetText());
    }
}
