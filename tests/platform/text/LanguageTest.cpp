/*
 * Checks translation from the bottom up: plural rules parsed from a header string, then a compiled
 * catalog that picks among plural forms, then the language switch that tr, trn and
 * Language::number read. The two lower layers are fed plain strings, damaged ones included. The
 * chosen language is shared by the whole process, so the fixture names the folder of test catalogs
 * before a test and puts English back after it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/text/Catalog.h"
#include "platform/text/Language.h"
#include "platform/text/PluralRule.h"
#include "platform/text/Tr.h"

namespace bs {
namespace {

// Binary mode keeps the catalog's bytes as they are on disk. A file that cannot be opened gives an
// empty string, which shows up in the caller as a failed parse.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The rules as catalogs of the game's languages write them, and counts where they differ.
TEST(PluralRuleTest, FormsFollowEachLanguagesRule) {
    struct Case {
        const char* header;
        std::vector<std::pair<unsigned long, int>> forms;
    };
    const Case cases[] = {
        {"nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}, {21, 1}}},
        {"nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}}},  // French: 0 takes the singular
        {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
         {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {11, 2}, {12, 2}, {21, 0}, {22, 1}, {25, 2}, {111, 2}, {1001, 0}}},
        {"Plural-Forms: nplurals=1; plural=0;\n", {{0, 0}, {1, 0}, {7, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        auto rule = PluralRule::parse(c.header);
        ASSERT_TRUE(rule);
        for (auto [n, form] : c.forms) EXPECT_EQ(rule->form(n), form) << "n = " << n;
    }
    // Damaged rules are refused, and a rule naming a form past the last falls back to it.
    for (const char* bad : {"nplurals=2;", "plural=n;", "nplurals=x; plural=n;", "nplurals=2; plural=(n;",
                            "nplurals=2; plural=n ? ;", "nplurals=9; plural=n;", "nplurals=2; plural=n m;"})
        EXPECT_FALSE(PluralRule::parse(bad)) << bad;
    // Deep nesting has to be refused, not followed: a parser that recursed once per parenthesis
    // could run out of stack here.
    EXPECT_FALSE(PluralRule::parse("nplurals=2; plural=" + std::string(100000, '(') + "n;"));
    // The 7 carries the result past the two forms, so index 1, the last one, comes back.
    EXPECT_EQ(PluralRule::parse("nplurals=2; plural=n%0+7;")->form(3), 1) << "no division by zero";
}

// A catalog compiled by msgfmt from tests/fixtures/po/ru.po.
TEST(CatalogTest, ReadsACompiledCatalogAndRefusesDamagedOnes) {
    const std::string bytes = slurp(BLOOMSHOT_TEST_LOCALE_DIR "/ru.mo");
    std::string why;
    auto c = Catalog::parse(bytes, why);
    ASSERT_TRUE(c) << why;
    ASSERT_NE(c->find("Play"), nullptr);
    EXPECT_EQ(*c->find("Play"), "Играть");
    EXPECT_EQ(c->find("Untranslated"), nullptr) << "an empty translation leaves the English";
    EXPECT_EQ(c->find("Missing"), nullptr);
    EXPECT_EQ(*c->plural("%d move", 1), "%d ход");
    EXPECT_EQ(*c->plural("%d move", 3), "%d хода");
    EXPECT_EQ(*c->plural("%d move", 11), "%d ходов");

    // The cuts fall before the magic number, inside it, inside the 28-byte header, and after the
    // header among the tables.
    for (size_t cut : {size_t{0}, size_t{3}, size_t{20}, size_t{40}}) {
        SCOPED_TRACE(cut);
        std::string reason;
        EXPECT_FALSE(Catalog::parse(bytes.substr(0, cut), reason));
        EXPECT_FALSE(reason.empty());
    }
    std::string farString = bytes;  // the first original's offset (table at 28) far past the end
    // The header holds this offset low byte first, and its two low bytes are enough for a small
    // file. The casts keep a byte above 127 from turning negative.
    const uint32_t originals = static_cast<uint8_t>(bytes[12]) | static_cast<uint8_t>(bytes[13]) << 8;
    // A table entry is a four-byte length followed by a four-byte offset, so +4 skips the length.
    farString[originals + 4] = farString[originals + 5] = farString[originals + 6] = '\x7f';
    EXPECT_FALSE(Catalog::parse(farString, why));
    std::string wrongMagic = bytes;
    wrongMagic[0] ^= 0x55;
    EXPECT_FALSE(Catalog::parse(wrongMagic, why));
    std::string huge = bytes;
    // 0x7f7f7f7f entries of eight bytes each overflow 32 bits, so a size check done in 32 bits
    // could wrap and pass.
    huge[8] = huge[9] = huge[10] = huge[11] = '\x7f';  // an entry count beyond the file
    EXPECT_FALSE(Catalog::parse(huge, why));
}

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override { Language::setFolder(BLOOMSHOT_TEST_LOCALE_DIR); }
    void TearDown() override { Language::set("en"); }
};

TEST_F(LanguageTest, SpeaksTheChosenLanguageAndFallsBackToEnglish) {
    EXPECT_EQ(tr("Play"), "Play");
    EXPECT_EQ(trn("%d move", "%d moves", 1), "1 move");
    EXPECT_EQ(trn("%d move", "%d moves", 1200), "1,200 moves");
    const uint64_t before = Language::generation();
    ASSERT_TRUE(Language::set("ru"));
    EXPECT_GT(Language::generation(), before);
    EXPECT_EQ(tr("Play"), "Играть");
    EXPECT_EQ(tr("Missing"), "Missing");
    // 22 takes the same form as 3, and 12450 the same as 11. Russian groups digits with a narrow
    // no-break space, not a comma.
    EXPECT_EQ(trn("%d move", "%d moves", 22), "22 хода");
    EXPECT_EQ(trn("%d move", "%d moves", 12450), "12\u202f450 ходов");
    // A language the game does not have, or whose catalog is missing, is English.
    EXPECT_FALSE(Language::set("xx"));
    EXPECT_EQ(Language::current(), "en");
    EXPECT_FALSE(Language::set("de")) << "no de.mo among the test catalogs";
    EXPECT_EQ(tr("Play"), "Play");
}

TEST_F(LanguageTest, NumbersAndPreferredLocales) {
    struct Case {
        const char* lang;
        long long n;
        const char* text;
    };
    Language::set("en");
    // INT64_MIN has no positive counterpart in 64 bits, so negating it before grouping the digits
    // would overflow.
    for (const Case& c : {Case{"en", 0, "0"}, Case{"en", 999, "999"}, Case{"en", 1000, "1,000"},
                          Case{"en", -1234567, "-1,234,567"}, Case{"en", INT64_MIN, "-9,223,372,036,854,775,808"}})
        EXPECT_EQ(Language::number(c.n), c.text);
    ASSERT_TRUE(Language::set("ru"));
    EXPECT_EQ(Language::number(1234567), "1\u202f234\u202f567");

    struct Pick {
        std::vector<std::string> preferred;
        const char* language;
    };
    // Preferences are tried in order: ja matches nothing, so fr-CA decides and gives fr. Case is
    // ignored, and an empty list gives en. A pick needs no catalog: de is chosen here although
    // setting it fails in the test above.
    for (const Pick& p : {Pick{{"de-AT", "en"}, "de"}, Pick{{"pt-PT"}, "pt_BR"}, Pick{{"pt_BR"}, "pt_BR"},
                          Pick{{"ja", "fr-CA"}, "fr"}, Pick{{"ja"}, "en"}, Pick{{}, "en"}, Pick{{"TR"}, "tr"}}) {
        SCOPED_TRACE(p.language);
        EXPECT_EQ(Language::pick(p.preferred), p.language);
    }
}

}  // namespace
}  // namespace bs
