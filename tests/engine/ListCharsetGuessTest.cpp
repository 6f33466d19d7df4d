// Extended detection of a list's code page when its bytes are not UTF-8: Cyrillic lists of
// names and places are read in their own code page, Western lists still as windows-1252.

#include "engine/ListDecoding.h"
#include "engine/ListEncoding.h"
#include "framework/base/FWCharsetDecoding.h"

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <string>
#include <vector>

namespace {

/// `utf8` written in the code page `charset`, as a program of that locale saves a list.
std::string InCodePage(const std::string& utf8, const char* charset) {
    // ICU calls do nothing when the status already holds an error, so it has to start as
    // U_ZERO_ERROR.
    UErrorCode status = U_ZERO_ERROR;
    // The buffer is twice the UTF-8 length plus 16 bytes. The code pages used here take one byte
    // per character, which the UTF-8 input never takes fewer of, so the room suffices.
    std::string bytes(utf8.size() * 2 + 16, '\0');
    const std::int32_t length = ucnv_convert(charset, "UTF-8", bytes.data(), static_cast<std::int32_t>(bytes.size()),
                                             utf8.data(), static_cast<std::int32_t>(utf8.size()), &status);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    // On failure the result is emptied, and the check above has already reported ICU's error name.
    bytes.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return bytes;
}

const std::string kRussian =
    "Фамилия;Имя;Улица;Город;Индекс\n"
    "Иванов;Сергей;ул. Ленина, д. 12, кв. 5;Москва;101000\n"
    "Петрова;Анна;пр. Мира, д. 45;Санкт-Петербург;190000\n"
    "Сидоров;Алексей;ул. Советская, д. 3;Новосибирск;630000\n"
    "Кузнецова;Мария;ул. Гагарина, д. 17, кв. 21;Екатеринбург;620000\n";
const std::string kBulgarian =
    "Име;Улица;Град;Пощенски код\n"
    "Иван Петров;ул. Витоша 15;София;1000\n"
    "Мария Иванова;бул. Христо Ботев 22;Пловдив;4000\n"
    "Георги Димитров;ул. Шипка 7;Варна;9000\n";
const std::string kUkrainian =
    "Прізвище;Ім'я;Вулиця;Місто;Індекс\n"
    "Шевченко;Олена;вул. Хрещатик, 22;Київ;01001\n"
    "Коваленко;Іван;вул. Сумська, 10;Харків;61000\n"
    "Ткаченко;Андрій;просп. Свободи, 14;Львів;79000\n";
const std::string kWestern =
    "Name;Straße;Ort\n"
    "Jürgen Müller;Hauptstraße 5;München\n"
    "François Lefèvre;Rue de l'Église 3;Besançon\n"
    "Søren Østergård;Nørregade 7;Århus\n"
    "José Núñez;Calle Mayor 7;Málaga\n";

// `text` refers to one of the constants above, which are initialised before kCases because they
// come first in this file.
struct Case {
    const char* list;
    const std::string& text;
    const char* charset;
};
const std::vector<Case> kCases = {
    {"Russian", kRussian, "windows-1251"},
    {"Bulgarian", kBulgarian, "windows-1251"},
    {"Ukrainian", kUkrainian, "windows-1251"},
    {"Russian", kRussian, "KOI8-R"},
    {"Western European", kWestern, "windows-1252"},
};

TEST(ListCharsetGuess, ReadsCyrillicListsInTheirCodePageAndWesternListsAsWindows1252) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.list) + " in " + c.charset);
        std::string bytes = InCodePage(c.text, c.charset);
        std::string why;
        // DecodeGuessedCharset returns the guessed charset, explains the choice in `why` and
        // rewrites `bytes` into UTF-8, as the next check shows. The Russian text appears in two
        // Cyrillic code pages, which must be told apart.
        EXPECT_EQ(DecodeGuessedCharset(bytes, why), CharsetCanonicalName(c.charset)) << why;
        EXPECT_EQ(bytes, c.text);
    }
}

TEST(ListCharsetGuess, ExtendedDetectionDecodesTheListAndSaysWhy) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.list) + " in " + c.charset);
        std::string bytes = InCodePage(c.text, c.charset);
        ListDecodingRequest request;
        request.guessCharset = true;
        // With guessCharset set, DecodeList also decodes the bytes in place and marks the charset
        // finding as Guessed.
        const DecodedList decoded = DecodeList(bytes, request);
        const std::string charset = CharsetCanonicalName(c.charset);
        EXPECT_EQ(decoded.encoding.charset, charset);
        // The file type names the guessed charset under text/plain.
        EXPECT_EQ(decoded.fileType, "text/plain; charset=" + charset);
        EXPECT_EQ(decoded.finding.source, FindingSource::Guessed);
        EXPECT_EQ(bytes, c.text);
        // A positive charCount shows the survey counted characters in the decoded text.
        EXPECT_GT(decoded.survey.charCount, 0U);
    }
}

}  // namespace
