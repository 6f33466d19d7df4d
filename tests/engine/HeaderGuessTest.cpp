/*
 * Checks extended column detection on whole texts. Each test builds a JobControl through Detected,
 * which turns on extendedDetection and runs DetectBytes, then reads header, columns and
 * formatReport. Expected columns are short lists of column indices per role, padded to
 * kAllRoleCount by AllRoles, so a case spells out roles only up to the last one it sets. The cases
 * cover header names that a surname, a record status or a municipality code could mislead, title
 * lines above a header, and headerless data judged by its values alone.
 */
#include "engine/JobControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// Extended detection of `text`.
JobControl Detected(std::string text) {
    // A default-constructed JobControl: only format.extendedDetection is changed before detection,
    // so every other setting keeps its default.
    JobControl job;
    // Set before DetectBytes, the call that fills header, columns and formatReport, so that run
    // sees the flag.
    job.format.extendedDetection = true;
    job.DetectBytes(text);
    // Returned by value; each test reads header, columns and formatReport from its own copy.
    return job;
}

using Columns = std::vector<std::int32_t>;

/// The columns of every role, the house number (absent unless given) included.
Columns AllRoles(Columns columns) {
    // Pads with -1, meaning no column, up to kAllRoleCount; a longer list would be cut. For
    // example {2, -1, 5, 3, 4, -1, -1} gains -1 for the house number at position 7 and for any
    // later role, while the register case's eighth entry 0 names column 0 as the house number.
    columns.resize(kAllRoleCount, -1);
    return columns;
}

// Table-driven: each text goes through Detected, and both the header flag and the padded columns
// are compared, with the case's description printed on failure.
TEST(HeaderGuess, NamesInAFirstLineOfDataMakeNoHeader) {
    struct Case {
        // Printed with each failed expectation; it is the only way to tell which row failed, since
        // the loop sets no SCOPED_TRACE.
        std::string what;
        // Whole file text with LF line ends; the separator varies between comma, semicolon and
        // tab, and detection must find it itself because Detected sets none.
        std::string text;
        // Whether the first kept line is taken as a header. It is false in the first case, where
        // Land and the city words sit in a line of ordinary data, and in the headerless Japanese
        // and name-list cases.
        bool header;
        // Column index per role, -1 for none. Read against the headers, position 0 is the street,
        // 1 the second street line, 2 the postal code, 3 the city, 4 the state, 5 the country, 7
        // the house number and 8 its suffix. In the Base Adresse Locale case voie_nom (column 1),
        // commune_nom (5), numero (2) and suffixe (3) give {1, -1, -1, 5, -1, -1, -1, 2, 3}.
        Columns columns;
    };
    // Worked example: the first case finds no header, so values decide. Street is column 2, postal
    // code is 5 with its five-digit ZIPs, city is 3 and state is 4, while column 1 (Land, Diaz,
    // Moon) takes no role. Many later cases pit two columns for one role against each other, such
    // as ZIP and ZIP4, City and Suburb, or billing and shipping groups, and fix which one keeps
    // the role.
    const std::vector<Case> cases = {
        {"a surname that is a country name in German beside a ZIP",
         "Ann,Land,12 Oak St,Austin,TX,73301\nBo,Diaz,9 Elm Ave,Boston,MA,02108\nCy,Moon,400 Pine Rd,Denver,CO,80202\n",
         false, {2, -1, 5, 3, 4, -1, -1}},
        {"qualified short names are no state, street or city",
         "Name,Ship Via,Ship By,Home St,Street,City\nAnn,UPS,Fri,x,12 Oak St,Austin\nBo,DHL,Mon,y,9 Elm Ave,Boston\n",
         true, {4, -1, -1, 5, -1, -1, -1}},
        {"a State column of record states is no address state",
         "Customer,Street,City,State,Zip\nAnn,12 Oak St,Austin,active,73301\nBo,9 Elm Ave,Boston,closed,02108\n"
         "Cy,400 Pine Rd,Denver,active,80202\n",
         true, {1, -1, 4, 2, -1, -1, -1}},
        {"a surname column named Land is no country",
         "Vorname,Land,Straße,PLZ,Ort\nAnn,Schmidt,Hauptstraße 5,10115,Berlin\nBo,Meier,Lindenallee 12,50968,Köln\n"
         "Cy,Huber,Am Mühlweg 3,80331,München\n",
         true, {2, -1, 3, 4, -1, -1, -1}},
        {"register columns: a house number column and a municipality code",
         "numero,nom_voie,code_postal,code_insee,nom_commune\n12,rue de la Paix,75002,75102,Paris\n"
         "4,place Bellecour,69002,69382,Lyon\n",
         true, {1, -1, 2, 4, -1, -1, -1, 0}},
        {"the post town wins over the municipality, the province over the region",
         "gmina;miejscowość;ulica;kod pocztowy;regione;provincia\nGmina X;Kraków;Floriańska;31-019;Lazio;RM\n"
         "Gmina Y;Gdańsk;Długa;80-827;Lazio;RM\n",
         true, {2, -1, 3, 1, 5, -1, -1}},
        {"a municipality alone names the city", "Straße;Gemeinde\nHauptstraße 5;Berlin\nLindenallee 12;Köln\n", true,
         {0, -1, -1, 1, -1, -1, -1}},
        {"the state name wins over a province the standard rules named and over a state code",
         "Name,State Code,Province,State,County,City\nA,ON,Ottawa P,Ontario,Carleton,Ottawa\nB,QC,Montreal P,Quebec,Island,Montreal\n"
         "C,AB,Calgary P,Alberta,Foothills,Calgary\n",
         true, {-1, -1, -1, 5, 3, -1, -1}},
        {"a column of state names wins over the column of their codes",
         "Street,City,State,State Name\n12 Oak St,Austin,TX,Texas\n9 Elm Ave,Boston,MA,Massachusetts\n400 Pine Rd,Denver,CO,Colorado\n",
         true, {0, -1, -1, 1, 3, -1, -1}},
        {"state codes alone stay the state",
         "Street,City,State,Zip\n12 Oak St,Austin,TX,73301\n9 Elm Ave,Boston,MA,02108\n400 Pine Rd,Denver,CO,80202\n",
         true, {0, -1, 3, 1, 2, -1, -1}},
        {"GeoNames postal codes: the first administrative level's name is the state",
         "country code\tpostal code\tplace name\tadmin name1\tadmin code1\tadmin name2\n"
         "DE\t01067\tDresden\tSachsen\tSN\tDresden\nDE\t80331\tMünchen\tBayern\tBY\tOberbayern\n"
         "DE\t10115\tBerlin\tBerlin\tBE\tBerlin\n",
         true, {-1, -1, 1, 2, 3, 0, -1}},
        {"the first of numbered address groups, with its second street line",
         "Name,Address 1 Street,Address 1 Street 2,Address 1 City,Address 1 Zip/Postal code,Address 2 Street,Address 2 City\n"
         "Ann,12 Oak St,Apt 4,Austin,73301,1 Bay Dr,Miami\nBo,9 Elm Ave,,Boston,02108,2 Sea Rd,Tampa\n"
         "Cy,400 Pine Rd,,Denver,80202,3 Lake St,Orlando\n",
         true, {1, 2, 4, 3, -1, -1, -1}},
        {"required-field markers and qualifiers joined in lower case",
         "Name,companystreet*,companycity*,*companystate,customerzip (required)\nAnn,12 Oak St,Austin,TX,73301\n"
         "Bo,9 Elm Ave,Boston,MA,02108\nCy,400 Pine Rd,Denver,CO,80202\n",
         true, {1, -1, 4, 2, 3, -1, -1}},
        {"Danish postal codes that lost their leading zero under a postal code name",
         "vejnavn;husnr;postnr;postnrnavn\nAllegade;3;800;Høje Taastrup\nStorgade;5;2630;Taastrup\nTorvet;1;555;Scanning\n"
         "Vestergade;2;5000;Odense C\n",
         true, {0, -1, 2, 3, -1, -1, -1, 1}},
        {"a street written as a JSON list by a shop export",
         "firstname,lastname,street,city,postcode,country_id\nAnn,Lee,\"[\"\"6146 Honey Bluff Parkway\"\",\"\"\"\"]\",Calder,49628,US\n"
         "Bo,Ray,\"[\"\"7 Oak St\"\",\"\"Apt 2\"\"]\",Austin,73301,US\nCy,Moe,\"[\"\"12\"\",\"\"\"\"]\",Miami,33101,US\n",
         true, {2, -1, 4, 3, -1, 5, -1}},
        {"a list of places: its name column is the city",
         "geonameid\tname\tasciiname\tcountry code\tadmin1 code\tpopulation\n2950159\tBerlin\tBerlin\tDE\t16\t3426354\n"
         "2867714\tMünchen\tMunich\tDE\t02\t1260391\n2886242\tKöln\tKoeln\tDE\t07\t963395\n",
         true, {-1, -1, -1, 1, -1, 3, -1}},
        {"a postal list whose first names are districts of one town: names that repeat beside the codes",
         "postnr;navn\n1050;København K\n1051;København K\n1052;København K\n1100;København K\n1150;København K\n",
         true, {-1, -1, 0, 1, -1, -1, -1}},
        {"a list of persons of several words each beside a postal code: no city",
         "Postal Code,Name\n73301,Ann Lee\n02108,Bo Ray\n80202,Cy Moe\n33101,Di Fox\n", true, {-1, -1, 0, -1, -1, -1, -1}},
        {"a list of persons: its name column is no city", "Name,Email,Zip\nAnn Lee,a@x.org,73301\nBo Ray,b@x.org,02108\n"
         "Cy Moe,c@x.org,80202\n", true, {-1, -1, 2, -1, -1, -1, -1}},
        {"a Base Adresse Locale list",
         "cle_interop;voie_nom;numero;suffixe;commune_insee;commune_nom;long;lat\n75102_0001_00012;rue de la Paix;12;;75102;Paris;2.33;48.87\n"
         "69382_0001_00004;place Bellecour;4;bis;69382;Lyon;4.83;45.75\n33063_0001_00001;cours Victor Hugo;1;;33063;Bordeaux;-0.57;44.83\n",
         true, {1, -1, -1, 5, -1, -1, -1, 2, 3}},
        {"an IGN commune layer: the commune's name is the city, its department the state",
         "INSEE_COM;NOM_COM;CODE_DEPT;NOM_DEPT;POPULATION\n01001;L'Abergement-Clémenciat;01;AIN;767\n"
         "75056;Paris;75;PARIS;2165423\n69123;Lyon;69;RHONE;513275\n",
         true, {-1, -1, -1, 1, 3, -1, -1}},
        {"ZIP+4 beside the ZIP is the add-on", "Street,City,Zip Code,ZIP4\n12 Oak St,Austin,73301,1234\n9 Elm Ave,Boston,02108,5678\n",
         true, {0, -1, 2, 1, -1, -1, -1}},
        {"ZIP+4 alone is the postal code", "Street,City,ZIP+4\n12 Oak St,Austin,73301-1234\n9 Elm Ave,Boston,02108-5678\n",
         true, {0, -1, 2, 1, -1, -1, -1}},
        {"the street's address group gives every role, the country among them",
         "Name,Home Country,Business Street,Business City,Business Postal Code,Business Country\n"
         "Ann,Canada,12 Oak St,Austin,73301,United States\nBo,Mexico,9 Elm Ave,Boston,02108,United States\n"
         "Cy,Canada,400 Pine Rd,Denver,80202,United States\n",
         true, {2, -1, 4, 3, -1, 5, -1}},
        {"a billing group whose country is often empty keeps its country beside a filled shipping one",
         "Account,Shipping Country,Billing Street,Billing City,Billing Zip,Billing Country\n"
         "Acme,USA,12 Oak St,Austin,73301,\nInitech,USA,9 Elm Ave,Boston,02108,\nUmbrella,USA,400 Pine Rd,Denver,80202,USA\n"
         "Hooli,USA,1 Bay Dr,Miami,33101,\n",
         true, {2, -1, 4, 3, -1, 5, -1}},
        {"German contact export: the qualifier after the name, the business group first",
         "Vorname,Nachname,Straße geschäftlich,Ort geschäftlich,Postleitzahl geschäftlich,Land/Region geschäftlich,"
         "Straße privat,Ort privat,Postleitzahl privat,Land/Region privat\n"
         "Ann,Lee,Hauptstraße 5,Berlin,10115,Deutschland,,,,\nBo,Ray,Lindenallee 12,Köln,50968,Deutschland,,,,\n"
         "Cy,Moe,Am Mühlweg 3,München,80331,Deutschland,Marktplatz 1,Bonn,53111,Deutschland\n",
         true, {2, -1, 4, 3, -1, 5, -1}},
        {"record-linkage columns of Australian addresses",
         "rec_id,given_name,surname,street_number,address_1,address_2,suburb,postcode,state\n"
         "rec-1-org,michaela,neumann,8,stanley street,miami,winston hills,4223,nsw\n"
         "rec-2-org,courtney,painter,12,pinkerton circuit,bega flats,richlands,4560,vic\n"
         "rec-3-org,charles,green,38,salkauskas crescent,,dapto,4566,nsw\n",
         true, {4, 5, 7, 6, 8, -1, -1, 3}},
        {"a suburb beside a city column stays no city", "Street,Suburb,City,Zip\n12 Oak St,Hyde Park,Austin,73301\n"
         "9 Elm Ave,Back Bay,Boston,02108\n400 Pine Rd,Capitol Hill,Denver,80202\n", true, {0, -1, 3, 2, -1, -1, -1}},
        {"title lines above a header with an Apt/Suite column",
         "Invoice clients,,,,,,\n,,,,,,\nClient,Address,Apt/Suite,City,State,Zip,Country\n"
         "Acme,12 Oak St,Suite 200,Austin,TX,73301,US\nInitech,9 Elm Ave,,Boston,MA,02108,US\n"
         "Umbrella,400 Pine Rd,Floor 3,Denver,CO,80202,US\n",
         true, {1, 2, 5, 3, 4, 6, -1}},
        {"a municipality register: the name beside its code and state", "codigo_ibge;nome;uf\n3550308;São Paulo;SP\n"
         "3304557;Rio de Janeiro;RJ\n3106200;Belo Horizonte;MG\n5300108;Brasília;DF\n", true, {-1, -1, -1, 1, 2, -1, -1}},
        {"a commune list: the name between its codes", "code_insee,nom,code_postal\n01001,L'Abergement-Clémenciat,01400\n"
         "02001,Abbécourt,02300\n13055,Marseille,13001\n", true, {-1, -1, 2, 1, -1, -1, -1}},
        {"postal numbers with their town", "postnr;navn\n8000;Aarhus C\n5000;Odense C\n9000;Aalborg\n6700;Esbjerg\n", true,
         {-1, -1, 0, 1, -1, -1, -1}},
        {"a city list with its country and subcountry",
         "name,country,subcountry,geonameid\nles Escaldes,Andorra,Escaldes-Engordany,3040051\n"
         "Andorra la Vella,Andorra,Andorra la Vella,3041563\nUmm al Qaywayn,United Arab Emirates,Umm al Qaywayn,290594\n"
         "Ras al-Khaimah,United Arab Emirates,Raʼs al Khaymah,291074\nKhawr Fakkān,United Arab Emirates,Ash Shāriqah,291696\n",
         true, {-1, -1, -1, 0, 2, 1, -1}},
        {"a municipality list names the city by the municipality alone",
         "Kommunekode;Kommune;Region\n0101;København;Region Hovedstaden\n0147;Frederiksberg;Region Hovedstaden\n"
         "0751;Aarhus;Region Midtjylland\n0461;Odense;Region Syddanmark\n",
         true, {-1, -1, -1, 1, 2, -1, -1}},
        {"persons' full names beside a postal code are no city", "Name;Postnr\nJens Hansen;8000\nMette Jensen;5000\n"
         "Ole Nielsen;9000\nAnne Larsen;6700\n", true, {-1, -1, 1, -1, -1, -1, -1}},
        {"customer numbers under a house-number name are no house numbers",
         "Nr;Straße;PLZ;Ort\n4417;Hauptstraße 5;10115;Berlin\n2093;Lindenallee 12;50968;Köln\n7731;Am Mühlweg 3;80331;München\n"
         "5208;Königstraße 1;90402;Nürnberg\n",
         true, {1, -1, 2, 3, -1, -1, -1}},
        {"a number column beside street lines that hold their numbers is no house number",
         "Number,Street,City,State,Zip\n1,12 Oak St,Austin,TX,73301\n3,9 Elm Ave,Boston,MA,02108\n8,400 Pine Rd,Denver,CO,80202\n",
         true, {1, -1, 4, 2, 3, -1, -1}},
        {"a room without a street is no second line",
         "Event,City,State,Room\nTalk,Princeton,NJ,Room 12\nFair,Austin,TX,Hall B\nShow,Denver,CO,Suite 4\n", true,
         {-1, -1, -1, 1, 2, -1, -1}},
        {"a place column beside the postal code names the city",
         "country_code,zipcode,place,state\nAT,1010,Wien,Wien\nAT,8010,Graz,Steiermark\nAT,4020,Linz,Oberösterreich\n"
         "AT,6020,Innsbruck,Tirol\n",
         true, {-1, -1, 1, 2, 3, 0, -1}},
        {"Japanese addresses in one column under 住所", "住所\n東京都千代田区丸の内1-9-1\n大阪府大阪市北区梅田3-1-1\n"
         "京都府京都市下京区東塩小路町901\n", true, {0, -1, -1, -1, -1, -1, -1}},
        {"Japanese addresses in one column without a header", "東京都千代田区丸の内１－９－１\n大阪府大阪市北区梅田3-1-1\n"
         "京都府京都市下京区東塩小路町901\n北海道札幌市中央区北五条西四丁目\n", false, {0, -1, -1, -1, -1, -1, -1}},
        {"a one-column list of names is no address", "Ann Lee\nBo Diaz\nCy Moon\nDee Ray\n", false,
         {-1, -1, -1, -1, -1, -1, -1}},
        {"a header whose one named role its values contradict falls back to the values",
         "Account,Where,State\nAcme,12 Oak St,active\nInitech,9 Elm Ave,closed\nUmbrella,400 Pine Rd,active\n", true,
         {1, -1, -1, -1, -1, -1, -1}},
        {"a header naming no role falls back to the values",
         "Kunde,Wo,Zone\nAnn,Hauptstraße 5,10115\nBo,Lindenallee 12,50968\n", true, {1, -1, 2, -1, -1, -1, -1}},
    };
    // Each case detects its own text in a fresh JobControl; nothing carries over from one case to
    // the next.
    for (const Case& c : cases) {
        const JobControl job = Detected(c.text);
        // EXPECT rather than ASSERT, so one wrong case does not hide the rest of the table.
        EXPECT_EQ(job.header, c.header) << c.what;
        // Compared as whole vectors, so job.columns must hold exactly kAllRoleCount entries; a
        // wrong count fails every case at once.
        EXPECT_EQ(job.columns, AllRoles(c.columns)) << c.what;
    }
}

// The header names a State column, but its values (active, closed, open) are not states, so the
// state role is dropped and the report must say why.
TEST(HeaderGuess, TheReportSaysWhichRolesWereDroppedOrGuessed) {
    const JobControl job = Detected("Street,City,State\n12 Oak St,Austin,active\n9 Elm Ave,Boston,closed\n1 Bay Dr,Miami,open\n");
    const auto& findings = job.formatReport.findings;
    // Takes the first finding whose item is the role name "state"; the ASSERT below stops the test
    // before the iterator is dereferenced if there is none.
    const auto dropped = std::find_if(findings.begin(), findings.end(), [](const FormatFinding& f) { return f.item == "state"; });
    ASSERT_NE(dropped, findings.end());
    // "none" records that no column keeps the role.
    EXPECT_EQ(dropped->value, "none");
    // Columns count from 1 in the message: State is index 2 in the row, reported as column 3 and
    // followed by its header text.
    EXPECT_EQ(dropped->why, "the values of column 3 (\"State\") are not of this part");
}

TEST(HeaderGuess, TitleLinesPaddedWithEmptyCellsAreSkipped) {
    // Three lines carry text only in their first cell, or none, padded with commas to the width of
    // the table below.
    const JobControl job = Detected(
        "Customer addresses,,,\n"
        ",,,\n"
        "As of 1 May,,,\n"
        "Name,Street,City,Zip\n"
        "Ann,12 Oak St,Austin,73301\n"
        "Bo,9 Elm Ave,Boston,02108\n");
    // All three lines above the Name row count as skipped, so the fourth line becomes the header.
    EXPECT_EQ(job.formatReport.skippedLines, 3U);
    EXPECT_TRUE(job.header);
    // Name is column 0 and takes no role; Street (1) fills the street, Zip (3) the postal code and
    // City (2) the city.
    EXPECT_EQ(job.columns, AllRoles({1, -1, 3, 2, -1, -1, -1}));

    // A single-cell first line over a table that names nothing and reads as data stays.
    const JobControl data = Detected("Ann,,,\nBo,12 Oak St,Austin,73301\nCy,9 Elm Ave,Boston,02108\n");
    // Ann,,, also fills a single cell, but the lines under it name no roles and read as addresses,
    // so nothing is skipped and the first line stays data.
    EXPECT_EQ(data.formatReport.skippedLines, 0U);
}

}  // namespace
