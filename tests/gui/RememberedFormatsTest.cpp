/*
 * Tests RememberedFormats, which keeps the format chosen for each list in a file of its own. The
 * format covers encoding, separator, header flag, column map and extended detection. The files
 * live in a folder given to the constructor, or by default in a "formats/" folder inside the data
 * folder. Remember writes a file and returns false with error text on failure. Recall returns an
 * empty optional when there is no file or the file names another list. Forget deletes a file, and
 * FileOf derives the file's path from a digest of the list path. Each stored file can also be read
 * with ReadFormatFile.
 */
#include "app/gui/RememberedFormats.h"

#include "app/gui/PreferencesStore.h"
#include "engine/ListFormatFile.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using corvanel::test::ReadBytes;
using corvanel::test::TempDir;
using corvanel::test::WriteBytes;

namespace {

// Compares the five fields a remembered format is expected to keep.
void ExpectSameFormat(const ListFormat& actual, const ListFormat& expected) {
    EXPECT_EQ(actual.encoding, expected.encoding);
    EXPECT_EQ(actual.separator, expected.separator);
    EXPECT_EQ(actual.header, expected.header);
    EXPECT_EQ(actual.columns, expected.columns);
    EXPECT_EQ(actual.extendedDetection, expected.extendedDetection);
}

// Builds a format with every choice made and extended detection on. The columns vector is passed
// as given; the tests use eleven entries, with -1 for an unassigned role.
ListFormat Complete(std::string encoding, char separator, bool header, decltype(ListFormat::columns) columns) {
    ListFormat format;
    format.encoding = std::move(encoding);
    format.separator = separator;
    format.header = header;
    format.columns = columns;
    format.extendedDetection = true;
    return format;
}

// Counts the entries directly inside `folder`, without descending into subfolders.
std::size_t FileCount(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

}  // namespace

// The cases cover several encodings and separators, including '\0' for a single field and a space.
// They also cover list names with non-ASCII text, a newline and a backslash, which must all map to
// a usable file.
TEST(RememberedFormats, AFormatIsRecalledAsItWasChosen) {
    struct Case {
        std::string listName;
        ListFormat format;
    };
    ListFormat partial;
    partial.separator = ';';
    const std::vector<Case> cases = {
        {"list.csv", Complete("windows-1252", ',', true, {1, -1, 3, 2, -1, -1, -1, -1, -1, -1, -1})},
        {"Liste für München.txt", Complete("utf-16le", '\t', false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
        {"one field.txt", Complete("utf-8", '\0', false, {0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1})},
        {"pipes.csv", Complete("shift_jis", '|', true, {-1, -1, 7, -1, 11, -1, -1, -1, -1, -1, -1})},
        {"line\nbreak\\.csv", Complete("iso-8859-15", ' ', true, {2, -1, -1, 0, -1, -1, 1, -1, -1, -1, -1})},
        // Only what was chosen is kept; the rest is detected again at each load.
        {"partial.csv", partial},
    };
    const TempDir lists;
    const TempDir data;
    // The folder does not exist yet, so Remember has to create it.
    const RememberedFormats formats(data.File("formats") + "/");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listName);
        const std::string path = lists.File(c.listName);
        std::string error;
        ASSERT_TRUE(formats.Remember(path, c.format, error)) << error;
        const std::optional<ListFormat> recalled = formats.Recall(path);
        ASSERT_TRUE(recalled);
        ExpectSameFormat(*recalled, c.format);
        // The file is a job control text of its own.
        ListFormat read;
        ASSERT_TRUE(ReadFormatFile(formats.FileOf(path), read));
        EXPECT_EQ(read.encoding, c.format.encoding);
        EXPECT_EQ(read.columns, c.format.columns);
    }
    // Each list has its file, and nothing was written beside the lists.
    EXPECT_EQ(FileCount(data.File("formats")), cases.size());
    EXPECT_EQ(FileCount(lists.Path()), 0U);

    // A second choice replaces the first.
    const std::string path = lists.File("list.csv");
    std::string error;
    ASSERT_TRUE(formats.Remember(path, Complete("utf-8", ';', false, {0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}), error));
    EXPECT_EQ(formats.Recall(path)->separator, ';');
    EXPECT_EQ(FileCount(data.File("formats")), cases.size());
}

TEST(RememberedFormats, TheFileIsNamedByTheDigestOfThePathAndNamesIt) {
    const TempDir data;
    const RememberedFormats formats(data.File("f") + "/");
    // The file name depends only on the path text: for "abc" it is this fixed 40-digit hex name
    // with the ".jcf" extension.
    EXPECT_EQ(formats.FileOf("abc"), data.File("f") + "/a9993e364706816aba3e25717850c26c9cd0d89d.jcf");
    std::string error;
    ASSERT_TRUE(formats.Remember("/home/ann/lists/a.csv", Complete("utf-8", ',', true, {0, -1, -1, 1, -1, -1, -1, -1, -1, -1, -1}), error));
    // The first line names the list, which Recall uses to reject files belonging to other lists.
    // Columns are written from one: columns[0] = 0 becomes Address1Column="1" and columns[3] = 1
    // becomes CityColumn="2". Unassigned roles are written as commented-out lines with "0".
    EXPECT_EQ(ReadBytes(formats.FileOf("/home/ann/lists/a.csv")),
              "# List: /home/ann/lists/a.csv\n"
              "FileType=\"text/csv; charset=utf-8\"\n"
              "Header=\"true\"\n"
              "Separator=\",\"\n"
              "Address1Column=\"1\"\n"
              "#Address2Column=\"0\"\n"
              "#PostalCodeColumn=\"0\"\n"
              "CityColumn=\"2\"\n"
              "#StateColumn=\"0\"\n"
              "#CountryCodeColumn=\"0\"\n"
              "#LocaleColumn=\"0\"\n"
              "ExtendedDetection=\"true\"\n");

    // A file that names another list (as a digest collision would) is not this list's format.
    WriteBytes(formats.FileOf("/other.csv"), ReadBytes(formats.FileOf("/home/ann/lists/a.csv")));
    EXPECT_FALSE(formats.Recall("/other.csv"));
}

// Forget returns true only when it removed a file. Having nothing to remove returns false and
// leaves the error empty, so callers can tell that case from a failure.
TEST(RememberedFormats, ForgettingRemovesOnlyThatListsFormat) {
    const TempDir data;
    const RememberedFormats formats(data.File("formats") + "/");
    const ListFormat format = Complete("utf-8", ',', true, {0, -1, -1, 1, -1, -1, -1, -1, -1, -1, -1});
    std::string error;
    ASSERT_TRUE(formats.Remember("/lists/a.csv", format, error));
    ASSERT_TRUE(formats.Remember("/lists/b.csv", format, error));
    EXPECT_TRUE(formats.Forget("/lists/a.csv", error));
    EXPECT_FALSE(formats.Recall("/lists/a.csv"));
    EXPECT_TRUE(formats.Recall("/lists/b.csv"));
    // None left to forget: false, and no failure.
    error.clear();
    EXPECT_FALSE(formats.Forget("/lists/a.csv", error));
    EXPECT_EQ(error, "");
    EXPECT_FALSE(formats.Forget("/lists/never.csv", error));
    EXPECT_EQ(error, "");
}

// A folder path that runs through a regular file must fail, whether the file is the folder's
// parent or stands in its place. The failure must come with a reason, and nothing can be recalled.
TEST(RememberedFormats, AFolderThatCannotBeWrittenFailsWithAReason) {
    const TempDir data;
    WriteBytes(data.File("file"), "not a folder");
    const ListFormat format = Complete("utf-8", ',', true, {0, -1, -1, 1, -1, -1, -1, -1, -1, -1, -1});
    for (const std::string& folder : {data.File("file") + "/formats/", data.File("file") + "/"}) {
        SCOPED_TRACE(folder);
        const RememberedFormats formats(folder);
        std::string error;
        EXPECT_FALSE(formats.Remember("/lists/a.csv", format, error));
        EXPECT_NE(error, "");
        EXPECT_FALSE(formats.Recall("/lists/a.csv"));
    }
}

// With XDG_CONFIG_HOME set, the data folder lies under it, and a default-built RememberedFormats
// writes its files in that folder's "formats/" subfolder.
TEST(RememberedFormats, TheDefaultFolderIsInTheUsersDataFolder) {
    const TempDir home;
    const ScopedEnvironment config("XDG_CONFIG_HOME", home.File("config"));
    EXPECT_EQ(RememberedFormats::DefaultFolder(), GetDataFolder() + "formats/");
    EXPECT_EQ(RememberedFormats::DefaultFolder(), home.File("config") + "/Corvanel/formats/");
    const RememberedFormats formats;
    std::string error;
    ASSERT_TRUE(formats.Remember("/lists/a.csv", Complete("utf-8", ',', true, {0, -1, -1, 1, -1, -1, -1, -1, -1, -1, -1}), error)) << error;
    EXPECT_TRUE(std::filesystem::exists(formats.FileOf("/lists/a.csv")));
    EXPECT_EQ(formats.FileOf("/lists/a.csv").rfind(home.File("config") + "/Corvanel/formats/", 0), 0U);
}
