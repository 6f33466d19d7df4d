/*
 * Loads each file of a test corpus and checks the detected format against shape labels taken from
 * the corpus README table. ReadLabels parses the table rows into Label records, using the latest
 * row that starts with "file" as the column names, and SeparatorByte turns a separator label into
 * a byte. The first test checks the default detection where its rules can apply, and that each
 * view's on-demand export matches the loaded text. The second holds extended detection to
 * near-complete accuracy and to no regression against the rules. The last checks duplicate
 * grouping on a list of neighbouring sales.
 */
#include "engine/DuplicateGroups.h"
#include "engine/ValidatorAddressList.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

// One README table row; every field keeps the table's text as-is.
struct Label {
    std::string file;
    std::string separator;  // ",", ";", "TAB" or "none"
    std::string header;     // "yes", "no" or "?"
    std::string fields;     // "12", or several counts for ragged files
};

// Trims surrounding spaces, then one enclosing pair of backticks: " `a.csv` " gives "a.csv".
std::string Cell(std::string text) {
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    // An all-space cell becomes empty; without this check substr would be called with npos.
    text = first == std::string::npos ? "" : text.substr(first, last - first + 1);
    if (text.size() >= 2 && text.front() == '`' && text.back() == '`') text = text.substr(1, text.size() - 2);
    return text;
}

/// The shape labels of the corpus README's table (columns file, sep, header, fields).
std::vector<Label> ReadLabels() {
    // README.md is looked for in the parent of the corpus directory.
    std::istringstream readme(corvanel::test::ReadBytes(corvanel::test::CorpusDir().parent_path() / "README.md"));
    std::vector<Label> labels;
    std::vector<std::string> names;
    for (std::string line; std::getline(readme, line);) {
        if (!line.starts_with("| ")) continue;
        std::vector<std::string> cells;
        // Dropping the leading '|' makes the first cell the file name, or "file" on a header row.
        std::stringstream row(line.substr(1));
        for (std::string cell; std::getline(row, cell, '|');) cells.push_back(Cell(cell));
        if (cells.empty()) continue;
        // A header row sets the column names for the rows after it, so a later table with other
        // columns is read by its own header.
        if (cells[0] == "file") {
            names = cells;
            continue;
        }
        // Skips rows before any header, rows shorter than the header, and rows whose first cell
        // has no '.', such as the "---" divider row.
        if (names.empty() || cells.size() < names.size() || cells[0].find('.') == std::string::npos) continue;
        Label label{cells[0], {}, {}, {}};
        // Fields are found by column name, so column order does not matter, and a missing column
        // leaves its field empty.
        for (std::size_t index = 0; index < names.size(); ++index) {
            if (names[index] == "sep") label.separator = cells[index];
            if (names[index] == "header") label.header = cells[index];
            if (names[index] == "fields") label.fields = cells[index];
        }
        labels.push_back(label);
    }
    return labels;
}

char SeparatorByte(const std::string& label) {
    if (label == ",") return ',';
    if (label == ";") return ';';
    if (label == "TAB") return '\t';
    // "none" and any unknown label give 0, which the tests treat as no separator to check.
    return 0;
}

// Files whose header row names address parts with the keywords the detection knows.
const std::set<std::string> kKeywordHeaders = {
    "sacramento_realestate.csv", "sales_jan2009.csv", "techcrunch_continental_usa.csv", "febrl_dataset1.csv",
    "oa_lake_man_3740.csv",      "oa_berkeley_parcels.csv"};

TEST(CorpusLoading, EveryFileLoadsWithTheLabelledShapeWhereTheRulesCanFindIt) {
    CORVANEL_REQUIRE_CORPUS();
    const std::vector<Label> labels = ReadLabels();
    // A floor on the label count, so that a README the parser misreads cannot pass with few files
    // checked.
    ASSERT_GE(labels.size(), 40U);
    for (const Label& label : labels) {
        SCOPED_TRACE(label.file);
        ValidatorAddressList list;
        list.Load((corvanel::test::CorpusDir() / label.file).string());
        ASSERT_EQ(list.GetLoadError(), "");
        const JobControl& job = list.GetJobControl();
        // Only non-empty files are held to one address per line, less the header line.
        if (job.charCount != 0) {
            EXPECT_EQ(list.GetAddresses().size(), job.lineCount - (job.header ? 1 : 0));
            EXPECT_FALSE(list.GetViewText().empty());
        }
        // The rules find a separator when every record has the same number (3 or more) of fields.
        const bool regular = label.fields.find_first_not_of("0123456789") == std::string::npos && !label.fields.empty();
        // Checked only with at least 3 fields per record and a real separator label.
        if (regular && std::stoi(label.fields) >= 3 && SeparatorByte(label.separator) != 0) {
            EXPECT_EQ(job.separator, SeparatorByte(label.separator));
        }
        if (label.header == "no") {
            EXPECT_FALSE(job.header);
        }
        // Files listed as having keyword headers must be detected with a header.
        if (kKeywordHeaders.count(label.file) != 0) {
            EXPECT_TRUE(job.header);
        }
        // The export built on demand from the loaded text equals the one read from disk.
        for (const ValidatorView view : {ValidatorView::Bads, ValidatorView::Duplicates, ValidatorView::NeedValidate,
                                         ValidatorView::All}) {
            list.Show(view);
            std::string written;
            // The callback returns true for each piece and collects the pieces; the whole export
            // must succeed.
            ASSERT_TRUE(list.WriteViewText([&](std::string_view piece) {
                written.append(piece);
                return true;
            }));
            EXPECT_EQ(written, list.GetViewText());
            // HasExportText must agree with whether this view produced any text.
            EXPECT_EQ(list.HasExportText(), !written.empty());
        }
    }
}

TEST(CorpusLoading, ExtendedDetectionReadsNearlyEveryFileAndNoneWorseThanTheRules) {
    CORVANEL_REQUIRE_CORPUS();
    const std::vector<Label> labels = ReadLabels();
    ListLoadOptions extended;
    extended.format.extendedDetection = true;
    std::size_t separators = 0;
    std::size_t headers = 0;
    std::size_t labelledHeaders = 0;
    for (const Label& label : labels) {
        SCOPED_TRACE(label.file);
        const std::string path = (corvanel::test::CorpusDir() / label.file).string();
        ValidatorAddressList rules;
        rules.Load(path);
        ValidatorAddressList list;
        list.Load(path, extended);
        ASSERT_EQ(list.GetLoadError(), "");
        const JobControl& job = list.GetJobControl();
        // Unlike the first test, extended detection must read every file as non-empty.
        ASSERT_NE(job.charCount, 0U);
        EXPECT_EQ(list.GetAddresses().size(), job.lineCount - (job.header ? 1 : 0));
        EXPECT_FALSE(list.GetViewText().empty());

        const char labelled = SeparatorByte(label.separator);
        separators += job.separator == labelled ? 1 : 0;
        // No regression: where the rules found the labelled separator, extended detection must
        // find it too.
        if (rules.GetJobControl().separator == labelled) {
            EXPECT_EQ(job.separator, labelled);
        }
        if (label.header == "yes" || label.header == "no") {
            // A skipped title line is not the header the label speaks of.
            const auto firstIsHeader = [](const JobControl& read) { return read.header && read.formatReport.skippedLines == 0; };
            const bool expected = label.header == "yes";
            ++labelledHeaders;
            headers += firstIsHeader(job) == expected ? 1 : 0;
            if (firstIsHeader(rules.GetJobControl()) == expected) {
                EXPECT_EQ(firstIsHeader(job), expected);
            }
        }
    }
    // A file labelled "none" counts only if no separator byte (0) was detected. At most two files
    // may miss their label.
    EXPECT_GE(separators, labels.size() - 2);
    EXPECT_GE(headers, 45U);
    // Exactly 52 rows are labelled "yes" or "no", and at least 45 of them must be read correctly.
    EXPECT_EQ(labelledHeaders, 52U);
}

}  // namespace

namespace {

/// The digits that start a street line ("4734 14TH AVE" gives "4734").
std::string LeadingNumber(std::string_view street) {
    // Stops at the first non-digit, so a street that starts with a letter gives "".
    std::string number;
    for (const char byte : street) {
        if (byte < '0' || byte > '9') break;
        number.push_back(byte);
    }
    return number;
}

}  // namespace

// A list of sales of neighbouring houses whose other cells agree (type, date, price, beds):
// the houses are different addresses, and no sale at another house number counts as a
// duplicate of another.
TEST(CorpusLoading, NeighbouringSalesAreNoNearDuplicates) {
    CORVANEL_REQUIRE_CORPUS();
    ValidatorAddressList list;
    ListLoadOptions options;
    options.format.extendedDetection = true;
    // FindAndCount asks the load to group duplicates, and the test requires the groups to exist.
    options.grouping = DuplicateGrouping::FindAndCount;
    ASSERT_TRUE(list.Load((corvanel::test::CorpusDir() / "sacramento_realestate.csv").string(), options));
    const DuplicateGroups* groups = list.GetDuplicateGroups();
    ASSERT_NE(groups, nullptr);
    const std::vector<ValidatorAddress>& addresses = list.GetAddresses();
    for (std::size_t record = 0; record < addresses.size(); ++record) {
        if (addresses[record].GetStatus() != kStatusDuplicate) continue;
        const std::string_view street = addresses[record].GetAddress1();
        // group[record] gives the index of the record that this duplicate is grouped with.
        const std::string_view first = addresses[groups->group[record]].GetAddress1();
        // Both street lines must start with the same number, so no duplicate joins a record at
        // another house number.
        EXPECT_EQ(LeadingNumber(street), LeadingNumber(first)) << street << " / " << first;
    }
}
