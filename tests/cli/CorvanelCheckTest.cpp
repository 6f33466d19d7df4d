#include "engine/ListFileReading.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

using corvanel::test::ReadBytes;
using corvanel::test::TempDir;
using corvanel::test::TestDataDir;
using corvanel::test::WriteBytes;

namespace {

struct Result {
    int exitCode;
    std::string out;
    std::string err;
};

/// Runs corvanel-check with `arguments` (already quoted for the shell where needed).
Result Check(const std::string& arguments) {
    const TempDir dir;
    const std::string command = std::string(CORVANEL_CHECK_PATH) + " " + arguments + " >" + dir.File("out") + " 2>" +
                                dir.File("err");
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(dir.File("out")), ReadBytes(dir.File("err"))};
}

std::string Data(const std::string& name) { return (TestDataDir() / "cli" / name).string(); }

TEST(CorvanelCheck, PrintsAndExportsByteForByte) {
    struct Case {
        std::string list;
        std::string arguments;
        std::string expected;
    };
    std::vector<Case> cases;
    for (const std::string list : {"mixed", "tabs-utf16", "single-column"}) {
        const std::string file = list == "mixed" ? "mixed.csv" : list + ".txt";
        cases.push_back({file, "", list + ".report.txt"});
        cases.push_back({file, "--job-control", list + ".jobcontrol.txt"});
        cases.push_back({file, "--json", list + ".json"});
        for (const std::string view : {"all", "bad", "duplicates", "validate"})
            cases.push_back({file, "--output - --view " + view, list + "." + view + ".export"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list + " " + c.arguments);
        const Result result = Check(c.arguments + " " + Data(c.list));
        EXPECT_EQ(result.exitCode, 0);
        // A list without a separator gets one line of advice on stderr; stdout stays as it was.
        const std::string hint = c.list.starts_with("single-column")
                                     ? "corvanel-check: hint: no separator was found, so every line is one field; "
                                       "--format auto or --separator C may read " + Data(c.list) + "\n"
                                     : "";
        EXPECT_EQ(result.err, hint);
        EXPECT_EQ(result.out, ReadBytes(Data(c.expected)));
    }
}

TEST(CorvanelCheck, OutputFileIsWrittenWholeOrNotAtAll) {
    const TempDir dir;
    const std::string target = dir.File("view.csv");
    WriteBytes(target, "old content that is longer than the new one, so a partial write would show");
    Result result = Check("--view duplicates --output " + target + " " + Data("mixed.csv"));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(ReadBytes(target), ReadBytes(Data("mixed.duplicates.export")));

    // A folder that does not exist: nothing is written, the reason goes to stderr.
    const std::string missing = dir.File("no/such/folder/view.csv");
    result = Check("--output " + missing + " " + Data("mixed.csv"));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.starts_with("corvanel-check: cannot write " + missing + ": ")) << result.err;
    EXPECT_FALSE(std::filesystem::exists(missing));

    // A directory in place of the file stays a directory.
    std::filesystem::create_directory(dir.File("folder"));
    result = Check("--output " + dir.File("folder") + " " + Data("mixed.csv"));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);

    // A device is written into, never replaced by a regular file.
    result = Check("--output /dev/null " + Data("mixed.csv"));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST(CorvanelCheck, RefusesToWriteOverTheListItself) {
    const TempDir dir;
    const std::string list = dir.File("list.csv");
    const std::string original = ReadBytes(Data("mixed.csv"));
    WriteBytes(list, original);
    std::filesystem::create_symlink(list, dir.File("link.csv"));
    std::filesystem::create_hard_link(list, dir.File("hard.csv"));
    for (const std::string& output : {list, dir.File("link.csv"), dir.File("hard.csv"), dir.File("./list.csv")}) {
        SCOPED_TRACE(output);
        const Result result = Check("--view bad --output " + output + " " + list);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "corvanel-check: will not write the view over the list being checked: " + output +
                                  " is " + list + "; choose another output file\n");
        EXPECT_EQ(ReadBytes(list), original);
    }
    // Through a link to the list, the list itself as output is refused all the same.
    EXPECT_EQ(Check("--output " + list + " " + dir.File("link.csv")).exitCode, 1);
    EXPECT_EQ(ReadBytes(list), original);
}

TEST(CorvanelCheck, UnreadableListAndBadUsage) {
    const TempDir dir;
    Result result = Check(dir.File("missing.csv"));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(result.err.starts_with("corvanel-check: cannot read " + dir.File("missing.csv") + ": Cannot open file"))
        << result.err;
    EXPECT_TRUE(Check(dir.Path().string()).err.starts_with("corvanel-check: cannot read ")) << "a folder as LIST";
    // A disk image picked by mistake (sparse here) is refused before anything is read.
    WriteBytes(dir.File("huge.img"), "");
    std::filesystem::resize_file(dir.File("huge.img"), ListSizeLimit() + 1);
    result = Check(dir.File("huge.img"));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "corvanel-check: cannot read " + dir.File("huge.img") + ": The file is too large to load: " +
                              std::to_string(ListSizeLimit() + 1) + " bytes, more than the " +
                              std::to_string(ListSizeLimit()) + " bytes a list can have on this computer\n");

    for (const std::string& arguments : std::vector<std::string>{"", "--view nice " + Data("mixed.csv"), "--bogus " + Data("mixed.csv"),
                                        "--json --job-control " + Data("mixed.csv"),
                                        "--json --output - " + Data("mixed.csv")}) {
        SCOPED_TRACE(arguments);
        result = Check(arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("Usage: corvanel-check [OPTIONS] LIST"), std::string::npos);
    }
    result = Check("--help");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.out.find("--view"), std::string::npos);
    EXPECT_TRUE(Check("--version").out.starts_with("corvanel-check "));
}

std::string Formats(const std::string& name) { return (TestDataDir() / "formats" / name).string(); }

TEST(CorvanelCheckFormat, FormatOptionsReadAListTheRulesCannot) {
    const std::string list = Formats("windows-1252.csv");
    const std::string exported = ReadBytes(Formats("windows-1252.export"));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--encoding windows-1252 --output - " + list, exported},
        {"--encoding CP1252 --separator , --header --column address1=2 --output - " + list, exported},
        {"--control " + Formats("windows-1252.jcf") + " --output - " + list, exported},
        {"--format auto --output - " + list, exported},
        {"--encoding windows-1252 --output - - < " + list, exported},
        {"--bom --encoding windows-1252 --output - " + list, "\xEF\xBB\xBF" + exported},
    };
    for (const auto& [arguments, expected] : cases) {
        SCOPED_TRACE(arguments);
        const Result result = Check(arguments);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, expected);
    }
    // Explicit options win over the job control file.
    const Result result = Check("--control " + Formats("windows-1252.jcf") + " --no-header --json " + list);
    EXPECT_NE(result.out.find("\"header\": false"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("{\"item\": \"header\", \"value\": \"no\", \"how\": \"given\""), std::string::npos);
}

TEST(CorvanelCheckFormat, UsageErrorsNameTheValue) {
    const std::string list = Formats("two-columns.csv");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--encoding klingon", "--encoding: unknown encoding: klingon"},
        {"--column town=3", "--column: unknown role: town (roles: address1 address2 postalcode city state country locale housenumber housenumbersuffix floor unit)"},
        {"--column city=0", "--column: bad column number (1 or more, or 'none'): city=0"},
        {"--column city=two", "--column: bad column number (1 or more, or 'none'): city=two"},
        {"--column city", "--column: bad column number (1 or more, or 'none'): city"},
        {"--separator ab", "--separator: not one character, 'tab' or 'none': ab"},
        {"--separator ''", "an empty value names nothing"},
        // An empty file name is refused, not taken for an option that was not given.
        {"--output ''", "--output: an empty value names nothing"},
        {"--bom --output ''", "--output: an empty value names nothing"},
        {"--control ''", "--control: an empty value names nothing"},
        {"--format magic", "magic"},
        {"--header --no-header", "--no-header"},
        {"--bom", "--output"},
        {"--control /no/such/file.jcf", "/no/such/file.jcf"},
    };
    for (const auto& [arguments, named] : cases) {
        SCOPED_TRACE(arguments);
        const Result result = Check(arguments + " " + list);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(result.err.starts_with("corvanel-check: ")) << result.err;
        EXPECT_NE(result.err.find(named), std::string::npos) << result.err;
    }
}

TEST(CorvanelCheckFormat, AMissingExportIsRefusedAndTheOldFileStays) {
    const TempDir dir;
    const std::string target = dir.File("view.csv");
    const std::string old = "the view of yesterday";
    WriteBytes(target, old);
    const std::string list = Formats("windows-1252.csv");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", list + " is not valid UTF-8 under the rules in use (file contains non-Unicode characters); "
                    "--encoding windows-1252 or --format auto may read it"},
        {"--encoding utf-8 ", list + " is not valid utf-8 in the encoding given (file contains non-Unicode "
                                     "characters); --format auto without --encoding may read it"},
    };
    for (const auto& [arguments, reason] : cases) {
        SCOPED_TRACE(arguments);
        const Result result = Check(arguments + "--output " + target + " " + list);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "corvanel-check: nothing written to " + target + ": " + reason + "\n");
        EXPECT_EQ(ReadBytes(target), old);
    }
    // An empty view of a readable list is still written: here, no header and no bad address.
    const Result result = Check("--format auto --view bad --output " + target + " " + Formats("no-header.csv"));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(ReadBytes(target), "");
}

TEST(CorvanelCheckFormat, OneHintLineWhenTheRulesReadAListBadly) {
    const std::string list = Formats("windows-1252.csv");
    const Result plain = Check(list);
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_EQ(plain.err, "corvanel-check: hint: no addresses were read: " + list +
                             " is not valid UTF-8; --encoding windows-1252 or --format auto may read it\n");
    EXPECT_NE(plain.out.find("file contains non-Unicode characters"), std::string::npos);

    const Result guessed = Check("--format auto --json " + list);
    EXPECT_EQ(guessed.err, "");
    EXPECT_NE(guessed.out.find("\"detection\": {\n    \"skippedLines\": 0,\n    \"findings\": [\n      "
                               "{\"item\": \"encoding\", \"value\": \"windows-1252\", \"how\": \"guessed\""),
              std::string::npos)
        << guessed.out;
    EXPECT_EQ(Check(Formats("german-header.csv")).err, "");
}

TEST(CorvanelCheckFormat, JsonStaysValidForAListReadInTheWrongEncoding) {
    // Header cells of unknown names over postal codes: the findings quote them.
    const TempDir dir;
    // Shift_JIS: 住所,市区町村,郵便番号 over two addresses in Chiyoda.
    WriteBytes(dir.File("shift-jis.csv"), "\x8FZ\x8F\x8A,\x8Es\x8B\xE6\x92\xAC\x91\xBA,\x97X\x95\xD6\x94\xD4\x8D\x86\n"
                     "\x90\xE7\x91\xE3\x93" "c1-1,\x90\xE7\x91\xE3\x93" "c\x8B\xE6,100-0001\n"
                     "\x91\xE5\x8E\xE8\x92\xAC" "2-3,\x90\xE7\x91\xE3\x93" "c\x8B\xE6,100-0004\n");
    // windows-1252: Straße,Städte,Nümmer.
    WriteBytes(dir.File("windows-1252.csv"), "Stra\xDF" "e,St\xE4" "dte,N\xFCmmer\n"
                                             "Hauptstra\xDF" "e 5,M\xFCnchen,80331\nMarktplatz 1,K\xF6ln,50667\n");
    for (const std::string list : {"shift-jis.csv", "windows-1252.csv"}) {
        for (const std::string options : {"--encoding utf-8 --format auto", "--format auto", ""}) {
            SCOPED_TRACE(options + " " + list);
            const Result result = Check(options + " --json " + dir.File(list));
            EXPECT_EQ(result.exitCode, 0);
            nlohmann::json summary;
            EXPECT_NO_THROW(summary = nlohmann::json::parse(result.out)) << result.out;
            EXPECT_TRUE(summary.contains("columns")) << result.out;
            // Read as UTF-8, the bytes of the header cells show as U+FFFD.
            if (options.starts_with("--encoding utf-8")) {
                EXPECT_NE(result.out.find("\xEF\xBF\xBD"), std::string::npos) << result.out;
            }
        }
    }
}

TEST(CorvanelCheckFormat, JsonCarriesSeparatorsThatJsonMustEscape) {
    // A control character, a backslash and a tab as the given separator come back unchanged.
    const TempDir dir;
    for (const std::string separator : {"\x1F", "\\", "\t"}) {
        SCOPED_TRACE(static_cast<int>(separator[0]));
        const std::string list = dir.File("list.csv");
        WriteBytes(list, "a" + separator + "b" + separator + "c\n1" + separator + "2" + separator + "3\n");
        const Result result = Check("--separator '" + separator + "' --json " + list);
        EXPECT_EQ(result.exitCode, 0);
        nlohmann::json summary;
        ASSERT_NO_THROW(summary = nlohmann::json::parse(result.out)) << result.out;
        EXPECT_EQ(summary["separator"], separator);
        // The findings name a tab in words.
        const std::string shown = separator == "\t" ? "tab" : separator;
        bool reported = false;
        for (const nlohmann::json& finding : summary["detection"]["findings"])
            reported = reported || (finding["item"] == "separator" && finding["value"] == shown);
        EXPECT_TRUE(reported) << result.out;
    }
}

TEST(CorvanelCheckFormat, JsonNamesRolesAndColumnsAsColumnTakesThem) {
    // Given columns come back under the names and numbers --column took them in.
    const Result result =
        Check("--column postalcode=4 --column city=5 --column address1=none --json " + Data("mixed.csv"));
    EXPECT_EQ(result.exitCode, 0);
    const nlohmann::json summary = nlohmann::json::parse(result.out);
    EXPECT_EQ(summary["columns"]["postalcode"], 4) << result.out;
    EXPECT_EQ(summary["columns"]["city"], 5) << result.out;
    EXPECT_TRUE(summary["columns"]["address1"].is_null()) << result.out;
    bool found = false;
    for (const nlohmann::json& finding : summary["detection"]["findings"]) {
        if (finding["item"] != "postalcode") continue;
        found = true;
        EXPECT_EQ(finding["value"], "column 4");
    }
    EXPECT_TRUE(found) << result.out;
}

TEST(CorvanelCheckFormat, AListOfOnlyAByteOrderMarkIsEmptyNotBadlyEncoded) {
    const TempDir dir;
    const std::string target = dir.File("view.csv");
    for (const std::string bom : {"\xFF\xFE", "\xFE\xFF", "\xEF\xBB\xBF"}) {
        SCOPED_TRACE(bom);
        const std::string list = dir.File("bom-only.csv");
        WriteBytes(list, bom);
        const Result plain = Check(list);
        EXPECT_EQ(plain.exitCode, 0);
        EXPECT_EQ(plain.err, "corvanel-check: hint: no addresses were read: " + list + " is empty\n");

        // The export of an empty list is empty, as for a file of no bytes.
        WriteBytes(target, "the view of yesterday");
        const Result written = Check("--output " + target + " " + list);
        EXPECT_EQ(written.exitCode, 0);
        EXPECT_EQ(written.out, "");
        EXPECT_EQ(written.err.find("not valid"), std::string::npos) << written.err;
        EXPECT_EQ(ReadBytes(target), "");
    }
}

}  // namespace

TEST(CorvanelCheckGroups, GroupsViewAndNearDuplicatesByteForByte) {
    // groups.csv: an exact and a near copy of one address, near copies in two other groups
    // (a spelling, a street-type abbreviation), and neighbours that must stay apart: house
    // number 21 against 12, flat 4 against flat 2, the same street in another town.
    // groups-customers.csv: an order list whose other cells agree from line to line (one
    // customer, status, segment, language, county, date): only the same address written
    // differently ("12 N Main St" / "12 North Main Street") is a group; the customer's other
    // delivery addresses, the other directional, and streets one letter apart stay apart.
    // groups-lines.csv: Line and Group count the lines of the file, the title and empty
    // lines above the header and a name that holds a line break included.
    struct Case {
        std::string list;
        std::string arguments;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"groups.csv", "--output - --view groups", "groups.groups.export"},
        {"groups.csv", "--near-duplicates --output - --view groups", "groups.near.groups.export"},
        {"groups.csv", "--near-duplicates", "groups.near.report.txt"},
        {"groups.csv", "--near-duplicates --output - --view duplicates", "groups.near.duplicates.export"},
        {"groups.csv", "--near-duplicates --output - --view validate", "groups.near.validate.export"},
        {"groups.csv", "--near-duplicates --json", "groups.near.json"},
        {"groups-customers.csv", "--output - --view groups", "groups-customers.groups.export"},
        {"groups-customers.csv", "--format auto --output - --view groups", "groups-customers.groups.export"},
        {"groups-lines.csv", "--format auto --output - --view groups", "groups-lines.groups.export"},
        // units.csv: house letters and additions in columns of their own (a Dutch register's
        // huisletter and huisnummertoevoeging) are part of the address: 12a, 12b, 12 and 12
        // addition 2 are four addresses, 12a twice an exact duplicate, "dorpsstraat 12 A" a near one.
        {"units.csv", "--format auto --output - --view all", "units.all.export"},
        {"units.csv", "--format auto --output - --view groups", "units.groups.export"},
        {"units.csv", "--format auto --json", "units.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list + " " + c.arguments);
        const Result result = Check(c.arguments + " " + Data(c.list));
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, ReadBytes(Data(c.expected)));
    }
}

TEST(CorvanelCheckGroups, GroupsExportToAFileMatchesStandardOutput) {
    const TempDir dir;
    const std::string target = dir.File("groups.csv");
    const Result result = Check("--bom --view groups --output " + target + " " + Data("groups.csv"));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(ReadBytes(target), "\xEF\xBB\xBF" + ReadBytes(Data("groups.groups.export")));
}

TEST(CorvanelCheckGroups, JsonCountsGroupsOnlyWhenAskedAndAtTheEnd) {
    const auto parse = [](const std::string& arguments) {
        const Result result = Check(arguments + " " + Data("groups.csv"));
        EXPECT_EQ(result.exitCode, 0);
        return nlohmann::ordered_json::parse(result.out);
    };
    const auto plain = parse("--json");
    EXPECT_FALSE(plain.contains("duplicateGroups"));
    EXPECT_FALSE(plain.contains("nearCopies"));

    // The groups view leaves the statuses alone: only the two counts are added, last.
    auto grouped = parse("--json --view groups");
    ASSERT_GE(grouped.size(), 2U);
    EXPECT_EQ(std::prev(grouped.end(), 2).key(), "duplicateGroups");
    EXPECT_EQ(std::prev(grouped.end(), 1).key(), "nearCopies");
    EXPECT_EQ(grouped["duplicateGroups"], 3);
    EXPECT_EQ(grouped["nearCopies"], 3);
    grouped.erase("duplicateGroups");
    grouped.erase("nearCopies");
    EXPECT_EQ(grouped, plain);

    // Counted as duplicates, the near copies move from "needValidate" to "duplicates".
    const auto counted = parse("--json --near-duplicates");
    EXPECT_EQ(counted["duplicates"], plain["duplicates"].get<int>() + 3);
    EXPECT_EQ(counted["needValidate"], plain["needValidate"].get<int>() - 3);
}
