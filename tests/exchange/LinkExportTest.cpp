// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "exchange/LinkExport.h"

#include "Installation.h"
#include "platform/Cp932.h"
#include "platform/Error.h"
#include "store/Store.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace swimreg::exchange {
namespace {

namespace fs = std::filesystem;
using store::CompetitorRecord;

// The name is padded to 16 first. Each pair of blanks then becomes an ideographic space followed
// by a blank. `familyNameLength` gives the position of the first ideographic space. For example,
// "AB    CD" gives 2, and 16 blanks give 0.
TEST(LinkName, PairsOfBlanksBeginWithAnIdeographicSpace)
{
    struct Case {
        const char* namae;
        const char* converted;
        const char* familyLength;
    };
    const Case cases[] = {
        // Padded to 16 first: the trailing blanks become pairs too.
        {"AB    CD", "AB\u3000 \u3000 CD\u3000 \u3000 \u3000 \u3000 ", "2"},
        {"AB   CD", "AB\u3000  CD\u3000 \u3000 \u3000 \u3000  ", "2"},
        {"山田\u3000太郎", "山田\u3000太郎\u3000 \u3000 \u3000 \u3000 \u3000  ", "2"},
        // No ideographic space at all: -1 without its first character.
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", "1"},
        {"A B C D E F G H ", "A B C D E F G H ", "1"},
        {"", "\u3000 \u3000 \u3000 \u3000 \u3000 \u3000 \u3000 \u3000 ", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.namae);
        const std::string converted = linkName(c.namae);
        EXPECT_EQ(converted, c.converted);
        EXPECT_EQ(familyNameLength(converted), c.familyLength);
    }
}

// The fixture is also the Installation, so `wv`, `add` and `data` are used directly. Exports go to
// c:\ten\, and a 51-name template is in place.
class LinkExportTest : public ::testing::Test, protected test::Installation {
protected:
    LinkExportTest()
        : test::Installation({13})
    {
        fs::create_directories(dir / "c" / "ten");
        wv.exchangeFolder = "c:\\ten\\";
        writeTemplate(51);
    }

    // A template of n column names, some quoted, over several lines.
    void writeTemplate(int n)
    {
        std::string t = "\"選手コード\"";
        for (int i = 2; i <= n; ++i) {
            const std::string name = "c" + std::to_string(i);
            t += i <= 3 ? ",\"" + name + "\"" : (i < 30 ? "," : "\r\n") + name;
        }
        if (n >= 51)
            t += "\r\nextra1,extra2";
        t += "\r\n";
        fs::create_directories(dir / "c" / "ctl");
        swimreg::test::writeFile(dir / "c" / "ctl" / "ScmSwimmerdt.w", platform::cp932::encode(t));
    }

    fs::path output() const { return dir / "c" / "ten" / "ScmSwimmerdt.csv"; }
    // Whatever the temporary file beside the output is called, none may be left behind.
    std::vector<fs::path> exchangeEntries() const
    {
        std::vector<fs::path> entries;
        for (const auto& e : fs::directory_iterator(output().parent_path()))
            entries.push_back(e.path().filename());
        return entries;
    }

    static CompetitorRecord swimmer(std::string_view bango, std::string_view namae,
        std::string_view kana, std::int32_t birth, std::string_view sei,
        std::vector<std::string> teams)
    {
        CompetitorRecord r = test::competitor(bango, kana, birth, sei, std::move(teams));
        r.Namae = std::string(namae);
        return CompetitorRecord::decode(r.encode());
    }

    // The register of the fixture: main, sub and other-team entries, a double-byte name,
    // blank kana, a grade label that is not empty.
    void fixtureRegister()
    {
        CompetitorRecord a = swimmer(
            "1234567", "山田\u3000太郎", "ﾔﾏﾀﾞ ﾀﾛｳ", 19990412, "4", {"13001", "13002", "13003"});
        a.Shubetu = "100100";
        a.Tavoru = 200804;
        add("13", "otoko", a);
        // Blank kana and Gakunen 2010 give competitor b the odd values the fixture covers.
        CompetitorRecord b = swimmer("7654321", "SUZUKI HANAKO ZZ", "", 20010203, "9", {"13002"});
        b.Shubetu = "010001";
        b.Gakunen = 2010;
        add("13", "otoko", b);
        // Competitor c has no registration number, and only slots 1 and 3 hold teams.
        CompetitorRecord c = swimmer(
            "", "佐藤 一", "ｻﾄｳ ﾊｼﾞﾒ", 19850707, "5", {"     ", "13001", "     ", "13005"});
        c.Tavoru = 200904;
        add("13", "otoko", c);
        rebuildIndexes("13", "otoko");
        // The other register of the prefecture is not exported.
        add("13", "onna", swimmer("1111111", "別人", "ﾍﾞﾂｼﾞﾝ", 19990412, "6", {"13001"}));
        rebuildIndexes("13", "onna");
        // The add for onna moved the window, so the export is pointed back at the otoko register.
        wv.sexFolder = "otoko";
    }

    // Fields of each competitor line (no field of these tests holds a comma).
    std::vector<std::vector<std::string>> lines() const
    {
        std::istringstream in(platform::cp932::decode(swimreg::test::readFile(output())));
        std::vector<std::vector<std::string>> out;
        std::string line;
        // The first line is skipped.
        std::getline(in, line);
        while (std::getline(in, line)) {
            std::vector<std::string> fields;
            // The last character of each line, the carriage return before the newline, is dropped
            // before splitting.
            std::istringstream split(line.substr(0, line.size() - 1));
            for (std::string f; std::getline(split, f, ',');)
                fields.push_back(f);
            out.push_back(fields);
        }
        return out;
    }
};

TEST_F(LinkExportTest, WritesTheSelectedRegisterInOldNumberOrder)
{
    fixtureRegister();
    // The stale file is longer than the new one and must be replaced entirely.
    swimreg::test::writeFile(output(), "an older, longer link file\r\n\r\n\r\n\r\n\r\n");
    const LinkExportSummary s = ExportLink(wv);
    // One line for each held team: competitor a has 3, b has 1 and c has 2, giving 6. The onna
    // register is left out.
    EXPECT_EQ(s.lines, 6);
    EXPECT_EQ(s.file, output());
    const std::string expected
        = swimreg::test::readFile(fs::path(SWIMREG_EXCHANGE_FIXTURES) / "ScmSwimmerdt.csv");
    EXPECT_EQ(swimreg::test::readFile(output()), expected);
    EXPECT_EQ(exchangeEntries(), std::vector<fs::path> {"ScmSwimmerdt.csv"});
}

TEST_F(LinkExportTest, SexDigitsOneToFourAreOneAndFiveToNineTwo)
{
    for (int sei = 1; sei <= 9; ++sei) {
        add("13", "otoko",
            swimmer("000000" + std::to_string(sei), "A", "A", 19990101, std::to_string(sei),
                {"1300" + std::to_string(sei)}));
    }
    rebuildIndexes("13", "otoko");
    ExportLink(wv);
    const auto l = lines();
    ASSERT_EQ(l.size(), 9U);
    for (int sei = 1; sei <= 9; ++sei) {
        SCOPED_TRACE(sei);
        const auto& f = l[static_cast<std::size_t>(sei - 1)];
        ASSERT_EQ(f.size(), 51U);
        // Field 5 is the quoted old number with a six-digit birth. For example, sex 3 gives
        // "1300399010103".
        EXPECT_EQ(f[5], "\"1300" + std::to_string(sei) + "990101" + std::to_string(sei) + "\"");
        EXPECT_EQ(f[9], sei <= 4 ? "\"1\"" : "\"2\"");
        EXPECT_EQ(f[30].substr(0, 2), sei <= 4 ? "\"1" : "\"2");
    }
}

// Spoils accumulate over the cases: competitor Z stays, and the last case removes IndexQ. Only the
// template is rewritten after each case.
TEST_F(LinkExportTest, FailuresNameTheFileAndKeepTheOldLinkFile)
{
    fixtureRegister();
    const std::string old = "the link file of the last export\r\n";
    struct Case {
        const char* what;
        std::function<void()> spoil;
        int number;
        const char* named;
    };
    const Case cases[] = {
        {"50 column names", [&] { writeTemplate(50); }, 62, "ScmSwimmerdt.w"},
        {"no template", [&] { fs::remove(dir / "c" / "ctl" / "ScmSwimmerdt.w"); }, 53,
            "ScmSwimmerdt.w"},
        // Six lines are written before the last competitor's grade overflows.
        {"a grade offset that overflows",
            [&] {
                // Competitor Z is the fourth competitor of the register, and the error names it.
                CompetitorRecord z = swimmer("9999999", "Z", "Z", 19990101, "1", {"13999"});
                z.Gakunen = -32768;
                z.Tavoru = 200804;
                add("13", "otoko", z);
                rebuildIndexes("13", "otoko");
            },
            6, "競技者 4"},
        {"no old-number index", [&] { fs::remove(data("ken13/Otoko/IndexQ.dat")); }, 53,
            "IndexQ.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        swimreg::test::writeFile(output(), old);
        c.spoil();
        try {
            ExportLink(wv);
            ADD_FAILURE() << "exported";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
        // The old link file stays byte for byte, and no file other than the link file is left in
        // the folder.
        EXPECT_EQ(swimreg::test::readFile(output()), old);
        EXPECT_EQ(exchangeEntries(), std::vector<fs::path> {"ScmSwimmerdt.csv"});
        writeTemplate(51);
    }
}

} // namespace
} // namespace swimreg::exchange
