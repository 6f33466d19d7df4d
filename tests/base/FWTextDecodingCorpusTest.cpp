// Encoding and line-break detection on real-world list files, checked against the shapes
// their README labels by hand.

#include "framework/base/FWTextDecoding.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

struct Label {
    std::string encoding;
    std::string lineBreak;
};

/// file name -> labelled encoding and line break, from the README's table rows
/// ("| `name` | bytes | repository | path | commit | licence | encoding | line break | ...").
std::map<std::string, Label> ReadLabels(const std::filesystem::path& readme) {
    std::map<std::string, Label> labels;
    for (const std::string& line : SplitText(NormalizeLineBreaks(corvanel::test::ReadBytes(readme)), "\n")) {
        if (line.rfind("| `", 0) != 0) continue;
        const std::vector<std::string> cells = SplitText(line, "|");
        if (cells.size() < 9) continue;
        std::string name = Trim(cells[1]);
        name = name.substr(1, name.size() - 2);  // drop the backticks
        labels[name] = {Trim(cells[7]), Trim(cells[8])};
    }
    return labels;
}

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

/// The shape the detector must report for a labelled encoding.
FWEncoding ExpectedEncoding(const std::string& label) {
    const bool bom = Contains(label, "with BOM");
    if (Contains(label, "UTF-16") || Contains(label, "UTF-32")) {
        return {Contains(label, "UTF-16") ? 2 : 4, Contains(label, "LE"), bom};
    }
    // ASCII, UTF-8 and every 8-bit code page (Latin-1, Windows-1252, Shift_JIS) are width 1:
    // the detector only tells byte-order marks and zero-byte patterns apart, so 8-bit files
    // read as width 1 without BOM and are passed through undecoded.
    return {1, false, bom};
}

/// The line break DetectLineBreak finds: that of the first break in the file, so a file
/// labelled "CR CR CR LF" reports CR, and "CRLF (n); bare CR inside quoted cells" reports
/// CRLF. A file without any break gets the fallback, here "".
std::string ExpectedLineBreak(const std::string& label) {
    const std::string first = label.substr(0, label.find_first_of(" ("));
    if (first == "CRLF") return "\r\n";
    if (first == "CR") return "\r";
    if (first == "LF") return "\n";
    return "";
}

}  // namespace

TEST(FWTextDecodingCorpus, DetectsTheLabelledEncodingAndLineBreak) {
    CORVANEL_REQUIRE_CORPUS();
    const auto labels = ReadLabels(corvanel::test::CorpusDir().parent_path() / "README.md");
    ASSERT_FALSE(labels.empty());

    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corvanel::test::CorpusDir())) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const auto label = labels.find(name);
        ASSERT_NE(label, labels.end()) << "no README row for this file";
        SCOPED_TRACE(label->second.encoding + " / " + label->second.lineBreak);

        const std::string bytes = corvanel::test::ReadBytes(entry.path());
        const FWEncoding expected = ExpectedEncoding(label->second.encoding);
        const FWEncoding found = DetectEncoding(bytes);
        EXPECT_EQ(found.width, expected.width);
        EXPECT_EQ(found.littleEndian, expected.littleEndian);
        EXPECT_EQ(found.hasBom, expected.hasBom);

        const std::string text = DecodeText(bytes);
        EXPECT_EQ(DetectLineBreak(text, ""), ExpectedLineBreak(label->second.lineBreak));

        const std::string& encoding = label->second.encoding;
        if (encoding.rfind("ASCII", 0) == 0) {
            EXPECT_TRUE(IsAscii(text));
        } else if (encoding.rfind("8-bit", 0) == 0 || encoding.rfind("Shift_JIS", 0) == 0) {
            EXPECT_EQ(text, bytes);
            EXPECT_EQ(CountCharacters(text), 0u) << "8-bit text is not valid UTF-8";
        } else {
            EXPECT_GT(CountCharacters(text), 0u) << "decoded text is not valid UTF-8";
        }
        ++checked;
    }
    EXPECT_EQ(checked, static_cast<int>(labels.size()));
}

TEST(FWTextDecodingCorpus, KeepsSupplementaryCharactersOfUtf16Files) {
    CORVANEL_REQUIRE_CORPUS();
    // This file's third line holds U+10400 as a surrogate pair, then U+FFFE and U+FFFF.
    const std::string text = DecodeText(corvanel::test::ReadBytes(
        corvanel::test::CorpusDir() / "ps_premiere_utf16le_nobom.csv"));
    EXPECT_NE(text.find("\xF0\x90\x90\x80"), std::string::npos);
    EXPECT_NE(text.find("\xEF\xBF\xBE"), std::string::npos);
    EXPECT_NE(text.find("\xEF\xBF\xBF"), std::string::npos);
    EXPECT_EQ(text.find("\xEF\xBF\xBD"), std::string::npos);
}
