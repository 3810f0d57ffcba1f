// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "exchange/DuplicateCheck.h"

#include "platform/Cp932.h"
#include "platform/Error.h"
#include "store/Index.h"
#include "store/RecordBytes.h"
#include "store/Store.h"
#include "support/DataFolder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace swimreg::exchange {
namespace {

namespace fs = std::filesystem;
using store::CompetitorRecord;
using store::IndexLayout;

// One index entry: the key as text and the record number it points at.
struct Entry {
    std::string key;
    std::int32_t number;
};

// The rule printed under each page's heading and after a page's last line.
const std::string kRule(96, '-');

// The data line of a trace, the three texts of one printed competitor joined.
struct PrintedLine {
    // Vertical position as the trace gives it. Data lines step by 240, starting from 480 on each
    // page.
    int y;
    std::string text;
};

class DuplicateCheckTest : public ::testing::Test, protected test::DataFolder {
protected:
    // The register is opened before any test adds competitors to it.
    DuplicateCheckTest() { store::OpenRegister(wv); }

    // The next competitor of the register (opened again after a check closed it).
    std::int32_t add(const CompetitorRecord& r) { return append(r); }
    // Adds a competitor whose only field is its number and returns the record number that append
    // gave it, which tests then put into index entries.
    std::int32_t addNumbered(std::string bango)
    {
        CompetitorRecord r = CompetitorRecord::empty();
        r.Bango = std::move(bango);
        return add(r);
    }

    // An index file with these entries in this order; the header counts them unless told.
    void writeIndex(const IndexLayout& layout, const std::vector<Entry>& entries,
        std::optional<std::int32_t> count = {})
    {
        // The file's first record is a header one record long, whose first four bytes hold the
        // count.
        std::string bytes(layout.recordLength(), '\0');
        // Passing a count lets the header disagree with the number of entries that follow.
        store::bytes::putInt32(bytes, 0, count.value_or(static_cast<std::int32_t>(entries.size())));
        for (const Entry& e : entries) {
            // Each record is the key encoded in CP932 to keyWidth bytes, then the 32-bit record
            // number at offset keyWidth, zero-filled up to recordLength.
            std::string record = platform::cp932::encodeField(e.key, layout.keyWidth);
            record.resize(layout.recordLength());
            store::bytes::putInt32(record, layout.keyWidth, e.number);
            bytes += record;
        }
        // The whole file is rewritten on each call, so a test can change an index between checks.
        test::writeFile(wv.host(store::registerFilePath(wv, layout.fileName)), bytes);
    }

    // Runs a check into a fresh TracePrinter, keeps the status text in summary and returns the
    // printed trace.
    std::string check(DuplicateKey key)
    {
        platform::TracePrinter printer;
        summary = CheckDuplicates(wv, key, printer).text();
        return printer.text();
    }

    // The status line of the last check.
    std::string summary;

    // The competitor numbers (REC column) of the printed lines, in order.
    static std::vector<int> printedNumbers(const std::string& trace)
    {
        std::vector<int> numbers;
        for (const PrintedLine& line : printedLines(trace))
            numbers.push_back(std::stoi(line.text.substr(7, 4)));
        return numbers;
    }

    static std::vector<PrintedLine> printedLines(const std::string& trace)
    {
        std::vector<PrintedLine> lines;
        std::istringstream in(trace);
        std::string op;
        while (std::getline(in, op)) {
            int x = 0;
            int y = 0;
            int at = 0;
            // Lines whose x is not 0 carry the kana and birth-date columns of the same printed
            // line, so skipping them counts each competitor once. %n records where the text after
            // y begins.
            if (std::sscanf(op.c_str(), "text %d %d%n", &x, &y, &at) != 2 || x != 0)
                continue;
            // Skips the single space that separates y from the text.
            const std::string t = op.substr(static_cast<std::size_t>(at) + 1);
            // The rules and the heading line, which contains 順番, are not data lines.
            if (t != kRule && t.find("順番") == std::string::npos)
                lines.push_back({y, t});
        }
        return lines;
    }
};

TEST_F(DuplicateCheckTest, PrintsBothCompetitorsOfAPairInTheListLayout)
{
    CompetitorRecord yamada = CompetitorRecord::empty();
    yamada.Bango = "0001234";
    yamada.Namae = "山田　太郎";
    yamada.Kanamei = "ﾔﾏﾀﾞ ﾀﾛｳ";
    yamada.Seinen = 19991122;
    yamada.Sei = "1";
    // Prints as -1 in the grade column, while sato's default prints as 0.
    yamada.Gakunen = -1;
    // 200304 prints as 2003-04; sato, who has no value here, prints "-".
    yamada.Tavoru = 200304;
    yamada.Shozoku = {"13001", "13002", "", "", ""};
    CompetitorRecord sato = CompetitorRecord::empty();
    sato.Bango = "0001234";
    sato.Namae = "佐藤花子";
    sato.Kanamei = "ｻﾄｳ ﾊﾅｺ";
    sato.Seinen = 20010305;
    sato.Sei = "5";
    sato.Shozoku = {"13005", "", "", "", ""};
    add(yamada);
    add(sato);
    // Checks by number read index B.
    writeIndex(store::index::B, {{"0001234", 1}, {"0001234", 2}});
    // The check must read records without touching wv.current.
    wv.current.Namae = "表示中";

    // Each empty team slot prints as six blanks: sato's four empty slots give 24, and yamada's
    // three give 18.
    const std::string blanks(24, ' ');
    EXPECT_EQ(check(DuplicateKey::Number),
        "job\n"
        "font 12 ＭＳ 明朝\n"
        "text 0 0   順番  REC 登録日 (番号)   名前         ﾌﾘｶﾅ       生年月日  性 学 主    副"
        "    他１  他２  他３\n"
        "text 0 240 "
            + kRule
            + "\n"
              "text 0 480      1    2     -   0001234 佐藤花子    \n"
              "text 4920 480 ｻﾄｳ ﾊﾅｺ         \n"
              "text 6240 480 2001-03-05 5  0 13005 "
            + blanks
            + "\n"
              "text 0 720      2    1 2003-04 0001234 山田　太郎   \n"
              "text 4920 720 ﾔﾏﾀﾞ ﾀﾛｳ        \n"
              "text 6240 720 1999-11-22 1 -1 13001 13002 "
            + std::string(18, ' ')
            + "\n"
              "text 0 960 "
            + kRule + "\nend\n");
    EXPECT_EQ(wv.current.Namae, "表示中") << "the current competitor must stay as it is";
}

// The parentheses in the heading mark the column, or span of columns, the key is built from. For
// the old number they run from the birth date to 主.
TEST_F(DuplicateCheckTest, HeadingsMarkTheColumnOfTheKey)
{
    CompetitorRecord r = CompetitorRecord::empty();
    add(r);
    add(r);
    const std::pair<DuplicateKey, std::string> cases[] = {
        {DuplicateKey::OldNumber,
            "  順番  REC 登録日  番号    名前         ﾌﾘｶﾅ      (生年月日  性)学(主   副)   他１  "
            "他２  他３"},
        {DuplicateKey::Kana,
            "  順番  REC 登録日  番号    名前        (ﾌﾘｶﾅ)      生年月日  性 学 主    副    他１  "
            "他２  他３"},
        {DuplicateKey::Birth,
            "  順番  REC 登録日  番号    名前         ﾌﾘｶﾅ      (生年月日) 性 学 主    副    他１  "
            "他２  他３"},
    };
    // Each index gets a pair of blank keys, so every check finds a pair and prints its heading.
    writeIndex(store::index::Q, {{"", 1}, {"", 2}});
    writeIndex(store::index::K, {{"", 1}, {"", 2}});
    writeIndex(store::index::T, {{"", 1}, {"", 2}});
    for (const auto& [key, heading] : cases)
        EXPECT_NE(check(key).find("\ntext 0 0 " + heading + "\n"), std::string::npos) << heading;
}

TEST_F(DuplicateCheckTest, FewerThanTwoEntriesPrintNothingButEndTheJob)
{
    addNumbered("0000001");
    addNumbered("0000001");
    struct Case {
        std::vector<Entry> entries;
        int count;
    };
    // Both the header count and the entries actually present must reach two. A count of 2 over one
    // entry, and a count of 1 or -5 over two entries, all print nothing.
    const Case cases[] = {
        {{}, 0},
        {{{"0000001", 1}}, 1},
        // The header claims two, the file holds one.
        {{{"0000001", 1}}, 2},
        {{{"0000001", 1}, {"0000001", 2}}, 1},
        {{{"0000001", 1}, {"0000001", 2}}, -5},
    };
    for (const Case& c : cases) {
        writeIndex(store::index::B, c.entries, c.count);
        // The job is still started and ended even when there are no lines.
        EXPECT_EQ(check(DuplicateKey::Number), "job\nend\n") << c.count;
        // The job still goes out, as one empty sheet.
        EXPECT_EQ(summary, "ダブリチェック（番号）: 該当 0件、印刷 1ページ");
    }
}

TEST_F(DuplicateCheckTest, WhichCompetitorsArePrinted)
{
    // Records 1 and 2 carry number 0000000, records 3 and 4 a blank number, and records 5 to 9
    // numbers of their own.
    for (const char* bango : {"0000000", "0000000", "       ", "       ", "0000005", "0000006",
             "0000007", "0000008", "0000009"})
        addNumbered(bango);
    struct Case {
        const char* what;
        DuplicateKey key;
        std::vector<Entry> entries;
        std::vector<int> printed;
    };
    // Each pair of equal neighbours prints the later entry, then the earlier one. Under the number
    // key, a competitor whose stored number is 0000000 or blank is left out. The first case's last
    // pair points at records 9 and 1, and only 9 prints, because record 1 holds 0000000.
    const Case cases[] = {
        {"numbers 0 and blank are left out; a stale entry's record decides", DuplicateKey::Number,
            {{"0000000", 1}, {"0000000", 2}, {"       ", 3}, {"       ", 4}, {"0000005", 5},
                {"0000005", 6}, {"0000009", 9}, {"0000009", 1}},
            {6, 5, 9}},
        {"blank kana are a pair like any other", DuplicateKey::Kana, {{"", 3}, {"", 4}, {"ｱ", 5}},
            {4, 3}},
        {"a run of three prints its middle competitor twice", DuplicateKey::Kana,
            {{"ｱｲ", 5}, {"ｱｲ", 6}, {"ｱｲ", 7}, {"ｲ", 8}}, {6, 5, 7, 6}},
        {"keys compare whole, blanks included", DuplicateKey::Kana,
            {{"ｱ ｲ", 5}, {"ｱｲ", 6}, {"ｱｲ ", 7}, {" ｱｲ", 8}}, {7, 6}},
        {"only neighbours are compared", DuplicateKey::Birth,
            {{"199901011", 5}, {"199901015", 6}, {"199901011", 7}}, {}},
        {"a competitor listed twice under one old number pairs with itself",
            DuplicateKey::OldNumber, {{"13001199901011", 5}, {"13001199901011", 5}}, {5, 5}},
    };
    for (const Case& c : cases) {
        // Each key reads its own index: number B, kana K, birth date T, old number Q.
        const IndexLayout& layout = c.key == DuplicateKey::Number ? store::index::B
            : c.key == DuplicateKey::Kana                         ? store::index::K
            : c.key == DuplicateKey::Birth                        ? store::index::T
                                                                  : store::index::Q;
        writeIndex(layout, c.entries);
        EXPECT_EQ(printedNumbers(check(c.key)), c.printed) << c.what;
    }
}

// 60 lines fill a page; the 61st closes it with a rule and opens the next one.
TEST_F(DuplicateCheckTest, SixtyLinesAPage)
{
    std::vector<Entry> entries;
    // 30 pairs of equal numbers make exactly the 60 lines one page holds.
    for (int pair = 0; pair < 30; ++pair) {
        const std::string bango = std::to_string(1000001 + pair);
        entries.push_back({bango, addNumbered(bango)});
        entries.push_back({bango, addNumbered(bango)});
    }
    writeIndex(store::index::B, entries);
    const std::string full = check(DuplicateKey::Number);
    EXPECT_EQ(printedLines(full).size(), 60u);
    EXPECT_EQ(full.find("\npage\n"), std::string::npos);
    EXPECT_EQ(summary, "ダブリチェック（番号）: 該当 60件、印刷 1ページ");
    EXPECT_TRUE(full.ends_with("text 0 14880 " + kRule + "\nend\n"))
        << full.substr(full.size() - 300);

    // One more pair whose second competitor has no number: 61 lines.
    entries.push_back({"1999999", addNumbered("1999999")});
    // The partner's number 0000000 leaves it out, so this pair adds one line, not two.
    entries.push_back({"1999999", addNumbered("0000000")});
    writeIndex(store::index::B, entries);
    const std::string trace = check(DuplicateKey::Number);
    const std::vector<PrintedLine> lines = printedLines(trace);
    ASSERT_EQ(lines.size(), 61u);
    EXPECT_EQ(summary, "ダブリチェック（番号）: 該当 61件、印刷 2ページ");
    EXPECT_EQ(lines[59].y, 14640);
    const std::string tail = trace.substr(trace.find("text 6240 14640 "));
    const std::string after60 = tail.substr(tail.find('\n') + 1);
    EXPECT_EQ(after60,
        "text 0 14880 " + kRule
            + "\n"
              "page\n"
              "text 0 0   順番  REC 登録日 (番号)   名前         ﾌﾘｶﾅ       生年月日  性 学 "
              "主    副    他１  他２  他３\n"
              "text 0 240 "
            + kRule
            + "\n"
              "text 0 480     61   61     -   1999999 "
            + std::string(8, ' ') + "\ntext 4920 480 " + std::string(16, ' ')
            + "\ntext 6240 480     -  -      0 " + std::string(30, ' ') + "\ntext 0 720 " + kRule
            + "\nend\n");
}

TEST_F(DuplicateCheckTest, MoreThan32767LinesIsAnOverflowThatStillEndsTheJob)
{
    addNumbered("0000001");
    // 16 384 pairs of one competitor with itself make 32 768 lines.
    writeIndex(store::index::B, std::vector<Entry>(16385, {"0000001", 1}));
    platform::TracePrinter printer;
    try {
        CheckDuplicates(wv, DuplicateKey::Number, printer);
        FAIL() << "no overflow";
    } catch (const platform::Error& e) {
        // The 32 768th line is not printed and the check throws. It still ends the job, so the
        // trace ends with "end" and no job is left started.
        EXPECT_EQ(e.number(), 6);
    }
    const std::vector<PrintedLine> lines = printedLines(printer.text());
    ASSERT_EQ(lines.size(), 32767u);
    // The running-number column of the last printed line.
    EXPECT_EQ(lines.back().text.substr(0, 6), " 32767");
    EXPECT_TRUE(printer.text().ends_with("\nend\n"));
    EXPECT_FALSE(printer.jobStarted());
}

// A missing index throws before any job starts, and the check does not create the index file.
TEST_F(DuplicateCheckTest, AMissingIndexIsAnErrorAndIsNotCreated)
{
    platform::TracePrinter printer;
    try {
        CheckDuplicates(wv, DuplicateKey::Kana, printer);
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 53);
    }
    EXPECT_FALSE(fs::exists(wv.host(store::registerFilePath(wv, "IndexK.dat"))));
    EXPECT_EQ(printer.text(), "");
}

} // namespace
} // namespace swimreg::exchange
