// text tables and string utilities.

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/Harness.h"
#include "startup/LanguageProvider.h"
#include "startup/StringUtils.h"

using namespace VetraUtils::Common;

TEST(TextTables, RomanianIsTheTableInUse) {
    platform::testing::Harness h;
    EXPECT_EQ(LanguageProvider::currentLanguage().getText("VIDEO_DOWNLOADING"), "Se descarcă animațiile...");
    // The cast gives null unless the table in use really is of that class, so a table of another
    // class with the same text would fail here.
    EXPECT_NE(dynamic_cast<RomanianLanguageProvider*>(&LanguageProvider::currentLanguage()), nullptr);
}

TEST(TextTables, BothTablesHaveTheSameLabels) {
    platform::testing::Harness h;
    RomanianLanguageProvider ro;
    EnglishLanguageProvider en;
    // Fixes the number of labels, so adding one to the Romanian table means changing this line;
    // the loop then demands the same label of the English table.
    ASSERT_EQ(ro.texts.size(), 9u);
    for (const auto& [label, text] : ro.texts) {
        EXPECT_TRUE(en.texts.count(label)) << label;
        EXPECT_FALSE(text.empty());
    }
    // CEHCK is the spelling of the key itself. Lookups go by the exact label, and the test below
    // uses the CHECK spelling as an unknown one.
    EXPECT_EQ(ro.getText("VIDEO_CEHCK_NOT_RUN"),
              "Vă rugăm să reporniți aplicația pentru a descărca animațiile.");
    EXPECT_EQ(ro.getText("VIDEO_DOWNLOAD_CHECK"), "Se verifică fișierele...");
    EXPECT_EQ(en.getText("VIDEO_DOWNLOADING"), "Downloading files...");
    EXPECT_EQ(en.getText("NO_SPACE"),
              "Not enough free storage space, they will not work. Please restart the app to try again.");
    EXPECT_EQ(
        ro.getText("NO_SPACE"),
        "Nu ați avut destul spațiu pentru a descărca animațiile, acestea vor fi indisponibile. Vă rugăm să "
        "reporniți aplicația pentru a reîncerca.");
}

TEST(TextTables, AnUnknownLabelGivesNothingAndAWarning) {
    platform::testing::Harness h;
    EXPECT_EQ(LanguageProvider::currentLanguage().getText("VIDEO_CHECK_NOT_RUN"), "");
    EXPECT_TRUE(h.log().contains(platform::LogLevel::Warning, "Invalid language label!"));
    EnglishLanguageProvider en;
    // Drops the warning of the first lookup, so the count of one belongs to the empty label alone.
    h.log().clear();
    EXPECT_EQ(en.getText(""), "");
    EXPECT_EQ(h.log().count("Invalid language label!"), 1u);
}

TEST(TextTables, TheTableCanBeChosen) {
    platform::testing::Harness h;
    LanguageProvider::setCurrentLanguage(std::make_shared<EnglishLanguageProvider>());
    EXPECT_EQ(LanguageProvider::currentLanguage().getText("VIDEO_DOWNLOAD_CHECK"), "Verifying files...");
}

TEST(StringUtils, ResolutionsRoundTrip) {
    EXPECT_EQ(StringUtils::resolutionToString({1024, 768, 60}), "1024x768");
    // The text carries no refresh rate: 60 is dropped on writing and 0 comes back on reading. The
    // round trip therefore starts from 0.
    const auto r = StringUtils::stringToResolution(StringUtils::resolutionToString({1024, 768, 0}));
    EXPECT_EQ(r.width, 1024);
    EXPECT_EQ(r.height, 768);
    EXPECT_EQ(r.refreshRate, 0);
    EXPECT_EQ(StringUtils::stringToResolution("1920x1080"), (platform::Resolution{1920, 1080, 0}));
}

TEST(StringUtils, MalformedResolutionsAreRefusedWithTheMessage) {
    // Covers too many and too few parts, missing or non-numeric sides, -1 on either side, a
    // capital X, which is no separator, and a width too large for a 32-bit int.
    for (const char* bad : {"1024x768x2", "1024", "", "x", "axb", "1024x", "x768", "-1x768", "1024x-1",
                            "1024X768", "99999999999x1"}) {
        try {
            StringUtils::stringToResolution(bad);
            // Reached only when nothing was thrown; an exception of another type leaves the loop
            // and fails the test too.
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Input string was in wrong format, accaptable format is for ex. 1024x768")
                << bad;
        }
    }
    EXPECT_NO_THROW(StringUtils::stringToResolution("-2x0"));  // only -1 is refused, as written
}

TEST(StringUtils, IsIntIsTrueForDigitsOnly) {
    for (char c = '0'; c <= '9'; ++c) EXPECT_TRUE(StringUtils::isInt(c)) << c;
    // The slash and the colon are the ASCII neighbours of '0' and '9', so a range check that is
    // off by one shows here.
    for (char c : std::string("aZx+- .\t/:")) EXPECT_FALSE(StringUtils::isInt(c)) << c;
    // The string form accepts exactly one digit: "12" is refused although both its characters are
    // digits.
    EXPECT_TRUE(StringUtils::isInt(std::string("7")));
    EXPECT_FALSE(StringUtils::isInt(std::string("12")));
    EXPECT_FALSE(StringUtils::isInt(std::string("")));
}

TEST(StringUtils, Base64RoundTripsAnyText) {
    // The length of 17 is given because the literal holds a zero byte; without it the string would
    // end after "break". The byte order marks must survive decoding, even at the start.
    for (const std::string& t : {std::string(""), std::string("a"), std::string("Vă rugăm să așteptați!"),
                                 std::string("ĂÂÎȘȚ ăâîșț €😀"), std::string("line\nbreak\0inside", 17),
                                 std::string("\xEF\xBB\xBF\xEF\xBB\xBF"), std::string("\xEF\xBB\xBFleading U+FEFF")})
        EXPECT_EQ(StringUtils::Base64Decode(StringUtils::Base64Encode(t)), t);
    // The letter is two bytes in UTF-8, C4 83, which fill three characters and leave one padding
    // sign.
    EXPECT_EQ(StringUtils::Base64Encode("ă"), "xIM=");
    EXPECT_THROW(StringUtils::Base64Decode("not base64!"), std::invalid_argument);
}
