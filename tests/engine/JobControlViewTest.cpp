/*
 * Checks BuildView, which rebuilds a list's export from the data file. Each selected record's
 * original line is followed by its status name and nine empty result cells, written with the
 * file's separator. Lines are joined by the file's line break with none after the last, and the
 * header line comes first when there is one. BuildView re-reads the format from the file at the
 * given path and gives an empty string when that file is gone or its lines no longer match the
 * records.
 */
#include "engine/JobControl.h"
#include "engine/ValidatorAddressSelector.h"
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

using corvanel::test::LoadedList;
using corvanel::test::WriteBytes;

namespace {

// The ten names that follow the file's own header, shown here with commas.
const std::string kAppended = "Status,FormattedAddress,Street,StreetNumber,PostalCode,City,District,County,State,Country";

std::string View(const LoadedList& list, const ValidatorAddressSelector& selector) {
    // A fresh JobControl is passed, so the view takes its format from the file at list.path and
    // not from the settings the list detected.
    return JobControl().BuildView(list.addresses, selector, list.path);
}

TEST(JobControlBuildView, ViewsOfACrLfListWithDuplicates) {
    const LoadedList list("Street,City,Zip\r\n1 Main St,Springfield,12345\r\n1 Main St,Springfield,12345\r\n");
    // The duplicate selector keeps only the second record, and the header line stays on top.
    EXPECT_EQ(View(list, ValidatorAddressDuplicateSelector()),
              "Street,City,Zip," + kAppended + "\r\n1 Main St,Springfield,12345,DUPLICATE,,,,,,,,,");
    EXPECT_EQ(View(list, ValidatorAddressStatusSelector()),
              "Street,City,Zip," + kAppended + "\r\n1 Main St,Springfield,12345,UNKNOWN,,,,,,,,,\r\n" +
                  "1 Main St,Springfield,12345,DUPLICATE,,,,,,,,,");
    // With no bad addresses selected only the header remains, with no line break after it.
    EXPECT_EQ(View(list, ValidatorAddressBadAddressSelector()), "Street,City,Zip," + kAppended);
}

TEST(JobControlBuildView, KeepsSeparatorAndRequotesCells) {
    const LoadedList list("Street;City;Zip\n\"Main St\";Zürich;\"1;2\"\n\"say \"\"hi\"\"\";x;y\n");
    // Quotes are dropped from "Main St" and added around "Zürich" and around "1;2", which holds
    // the separator. The doubled quotes stay doubled inside the re-quoted cell.
    EXPECT_EQ(View(list, ValidatorAddressStatusSelector()),
              "Street;City;Zip;Status;FormattedAddress;Street;StreetNumber;PostalCode;City;District;County;State;Country\n"
              "Main St;\"Zürich\";\"1;2\";UNKNOWN;;;;;;;;;\n"
              "\"say \"\"hi\"\"\";x;y;UNKNOWN;;;;;;;;;");
    const LoadedList tabs("Street\tCity\tZip\na\tb\tc\n");
    EXPECT_EQ(View(tabs, ValidatorAddressStatusSelector()),
              "Street\tCity\tZip\tStatus\tFormattedAddress\tStreet\tStreetNumber\tPostalCode\tCity\tDistrict\tCounty\t"
              "State\tCountry\na\tb\tc\tUNKNOWN\t\t\t\t\t\t\t\t\t");
}

TEST(JobControlBuildView, ListsWithoutHeaderOrSeparator) {
    const LoadedList noHeader("1 Main St,Springfield,12345\n");
    // Without a header there is no header line, and the record's status is INVALID.
    EXPECT_EQ(View(noHeader, ValidatorAddressStatusSelector()), "1 Main St,Springfield,12345,INVALID,,,,,,,,,");
    // With no duplicates and no header the view is empty.
    EXPECT_EQ(View(noHeader, ValidatorAddressDuplicateSelector()), "");
    // Without a separator the single cell and the appended values are joined with commas.
    const LoadedList single("one line\n\"a,b\"\n");
    // With no columns mapped, both records hold the same empty address, so the second is marked
    // DUPLICATE. The quoted "a,b" stays one quoted cell.
    EXPECT_EQ(View(single, ValidatorAddressStatusSelector()), "one line,INVALID,,,,,,,,,\n\"a,b\",DUPLICATE,,,,,,,,,");
}

TEST(JobControlBuildView, EmptyWhenTheFileNoLongerMatchesTheRecords) {
    const LoadedList list("Street,City,Zip\nx,y,z\n");
    WriteBytes(list.path, "Street,City,Zip\nx,y,z\nu,v,w\n");
    // The file now holds two data lines for one record, so no view is built.
    EXPECT_EQ(View(list, ValidatorAddressStatusSelector()), "");
    EXPECT_EQ(JobControl().BuildView(list.addresses, ValidatorAddressStatusSelector(), list.path + ".missing"), "");
}

TEST(JobControlBuildView, JobPathTakesFormatFromControlFileAndLinesFromDataFile) {
    LoadedList list("x\ny\n", "list.job");  // two records, whatever the .job file holds
    const std::string dir = list.dir.File("");
    EXPECT_EQ(View(list, ValidatorAddressStatusSelector()), "");  // no control file yet

    // A .job path takes its settings from list.jcf and its lines from list.txt beside it. Header
    // puts "A;B" first, LineBreak="DOS" joins the lines with "\r\n", and the two data lines match
    // the two records.
    WriteBytes(dir + "list.jcf", "Header=\"true\"\nSeparator=\";\"\nLineBreak=\"DOS\"\n");
    WriteBytes(dir + "list.txt", "A;B\na;b\nc;d\n");
    EXPECT_EQ(View(list, ValidatorAddressStatusSelector()),
              "A;B;Status;FormattedAddress;Street;StreetNumber;PostalCode;City;District;County;State;Country\r\n"
              "a;b;INVALID;;;;;;;;;\r\nc;d;DUPLICATE;;;;;;;;;");

    // Without a LineBreak key the data file's own line break is used.
    WriteBytes(dir + "list.jcf", "Separator=\";\"\n");
    WriteBytes(dir + "list.txt", "a;b\r\nc;d\r\n");
    EXPECT_EQ(View(list, ValidatorAddressStatusSelector()), "a;b;INVALID;;;;;;;;;\r\nc;d;DUPLICATE;;;;;;;;;");
}

TEST(JobControlBuildView, Utf16ListExportsAsUtf8) {
    std::string bytes = "\xFF\xFE";
    for (const char byte : std::string_view("Street,City,Zip\r\nA,B,C\r\n")) bytes += std::string{byte, '\0'};
    const LoadedList list(bytes);
    // The UTF-16 bytes come out as UTF-8 text, with the file's "\r\n" between lines.
    EXPECT_EQ(View(list, ValidatorAddressStatusSelector()), "Street,City,Zip," + kAppended + "\r\nA,B,C,UNKNOWN,,,,,,,,,");
}

}  // namespace
