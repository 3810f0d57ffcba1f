// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "ranking/Ranking.h"

#include "platform/Cp932.h"
#include "platform/Printer.h"
#include "platform/Text.h"
#include "store/Dates.h"
#include "store/Index.h"
#include "store/Store.h"
#include "support/DataFolder.h"
#include "support/ExpectError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>

namespace swimreg::ranking {
namespace {

namespace fs = std::filesystem;
using store::CompetitorRecord;

// The run date is fixed, and the printed page header shows it as 2008/09/01.
constexpr platform::Date kToday {2008, 9, 1};

// A swimmer with one best time in `event` of the long course.
struct Swim {
    std::string name;
    // The default birth date makes the swimmer an adult of 28 on the record date.
    std::int32_t seinen = 19800101;
    // Times are written as digits of minutes, seconds and hundredths: 3000 prints as 30.00, 12345
    // as 1:23.45 and 50000 as 5:00.00.
    std::int32_t time = 3000;
    std::int32_t date = 20080815;
    std::int32_t venue = 1;
    // sho chooses the 所属 text. In these tests "8" shows 日本, "6" the prefecture name, "7" its
    // region and "1" the team's short name, and other values show blanks.
    std::string sho = "8";
    std::int16_t gakunen = 0;
    int event = 0;
    // Five blanks mean no team.
    std::string team = "     ";
};

// The swim fills only the long-course slot [0] of one event. The short-course test swaps the slots
// afterwards.
CompetitorRecord record(const Swim& s)
{
    CompetitorRecord r = CompetitorRecord::empty();
    r.Namae = s.name;
    r.Seinen = s.seinen;
    r.Gakunen = s.gakunen;
    r.Shozoku[0] = s.team;
    r.Kiroku[0][s.event] = s.time;
    r.Kizitu[0][s.event] = s.date;
    r.Basho[0][s.event] = s.venue;
    r.Sho[0][s.event] = s.sho;
    return r;
}

// Lines of a CP932 file with CR LF line ends, as UTF-8.
std::vector<std::string> lines(const std::string& bytes)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from < bytes.size()) {
        // Each line ends at the next CR LF, which is dropped. A page-break line of bytes 0D 0D 0A
        // therefore decodes to a single "\r".
        const std::size_t end = bytes.find("\r\n", from);
        out.push_back(platform::cp932::decode(bytes.substr(from, end - from)));
        from = end + 2;
    }
    return out;
}

// The inverse of lines(): it builds the exact CP932 bytes with CR LF line ends, so whole files can
// be compared byte for byte.
std::string crlf(const std::vector<std::string>& utf8Lines)
{
    std::string out;
    for (const std::string& l : utf8Lines)
        out += platform::cp932::encode(l) + "\r\n";
    return out;
}

// An 81-dash rule sits under the header and at the foot of a full page.
const std::string kDashes(81, '-');
const std::string kHeader
    = "順位  高  中  小   記 録   名  前       所  属      才学年 場  所       年月日";
const std::string kCommaHeader = "順位,高,中,小,記 録,名  前,所  属,才,学年,場  所,年月日";

// Each test gets an exchange folder "c:\ten\", a venue table holding venue 1, and a prefecture
// table whose 東京都 record follows twelve zero-filled ones.
class RankingTest : public ::testing::Test {
protected:
    RankingTest()
    {
        wv.exchangeFolder = "c:\\ten\\";
        fs::create_directories(data.dir / "c" / "ten");
        // Venue 1 and a ken.sys with prefecture 13.
        std::string basho = store::countHeader32(store::venue::kLength, 1);
        basho += store::VenueRecord {"辰巳国際水泳場"}.encode();
        test::writeFile(data.data("Basho.dat"), basho);
        std::string kenSys(12 * store::prefecture::kLength, '\0');
        kenSys += store::PrefectureRecord {"東京都", "ﾄｳｷｮｳ", "関東"}.encode();
        test::writeFile(data.data("ken.sys"), kenSys);
    }

    void manage(std::initializer_list<int> codes)
    {
        // There is one flag character per prefecture code, with '1' at position code-1. The flags
        // are written out so that the run knows which registers to collect.
        wv.managedFlags = std::string(store::kManagedFlagsLength, '0');
        for (const int c : codes)
            wv.managedFlags[static_cast<std::size_t>(c - 1)] = '1';
        store::WriteManagedPrefectures(wv);
    }

    // Appended to the register of prefecture `pref` and the current sex.
    void add(int pref, const Swim& s)
    {
        // The prefecture is switched only for the append and then reset to "13". The first ranking
        // test checks that a run also leaves it at "13".
        wv.prefCode = store::prefectureCodeText(pref);
        store::OpenRegister(wv);
        wv.current = record(s);
        // Record numbers start at 1: the count is raised first, and the record is written at the
        // new count.
        ++wv.registerCount;
        store::WriteCompetitor(wv, wv.registerCount);
        // Closing the register lets the next add open the register of another prefecture.
        wv.registerFile.close();
        wv.prefCode = "13";
    }

    void addTeams(std::string_view pref, const std::vector<store::TeamRecord>& teams)
    {
        fs::create_directories(data.data("ken" + std::string(pref)));
        // The team records start after ten record lengths of the file, counted from the start of
        // the header.
        std::string bytes
            = store::countHeader16(store::team::kLength, static_cast<std::int16_t>(teams.size()));
        bytes.resize(10 * store::team::kLength, '\0');
        for (const auto& t : teams)
            bytes += t.encode();
        test::writeFile(data.data("ken" + std::string(pref) + "/dantai.dat"), bytes);
    }

    fs::path exchange(std::string_view name) const { return data.dir / "c" / "ten" / name; }

    // Every run uses the fixed date kToday and prints to the fixture's trace. The progress
    // callback may be empty.
    RankResult run(RankSettings s, const ProgressCallback& progress = {})
    {
        return RunRanking(wv, s, trace, kToday, progress);
    }

    // The rows of a comma-separated list (title and header lines left out), split at commas.
    std::vector<std::vector<std::string>> csvRows(std::string_view name) const
    {
        std::vector<std::vector<std::string>> rows;
        for (const std::string& line : lines(test::readFile(exchange(name)))) {
            // Skips titles, comma headers, rules and the "\r" page-break line, so that only the
            // ranking rows remain.
            if (line.starts_with("男子") || line.starts_with("女子") || line == kCommaHeader
                || line == kDashes || line == "\r")
                continue;
            std::vector<std::string> fields;
            std::stringstream in(line);
            for (std::string f; std::getline(in, f, ',');)
                fields.push_back(f);
            // getline yields no field after a trailing comma, so an empty one is added; every row
            // then has 11 fields.
            if (line.ends_with(','))
                fields.emplace_back();
            rows.push_back(fields);
        }
        return rows;
    }

    // Settings for a comma-separated list only, with nothing printed, covering events first..last.
    static RankSettings commaOnly(int first = 0, int last = 0)
    {
        RankSettings s;
        s.firstEvent = first;
        s.lastEvent = last;
        s.text = true;
        s.comma = true;
        return s;
    }

    test::DataFolder data;
    store::WorkingValues& wv = data.wv;
    platform::TracePrinter trace;
};

TEST(RankingFormat, FileNames)
{
    // The name is built from the sex (M or F, taken from the folder), the course (L or S), the
    // event number plus one in two digits and the extension: for example "onna", 1, 21 and true
    // give FS22.csv.
    EXPECT_EQ(rankFileName("otoko", 0, 0, false), "ML01.txt");
    EXPECT_EQ(rankFileName("onna", 1, 21, true), "FS22.csv");
}

// The cells are computed on the numbers; they must be what the shared date routines give for
// the record date's text.
TEST(RankingFormat, AgeAndGradeCellsAsTheDateRoutinesGiveThem)
{
    // A fixed seed makes the random cases the same on every run.
    std::mt19937 random(7);
    // The edge values include zero, negative and out-of-range numbers, and dates on both sides of
    // April 1 and 2.
    std::vector<std::int32_t> births {
        0, 20000401, 20000402, 19900615, 1, 99991231, -19900615, 123456789, 20080815};
    std::vector<std::int32_t> dates {
        20080401, 20080402, 20080615, 20080614, 20080331, 1, 123456789, -20080101, 99990101};
    for (int i = 0; i < 300; ++i) {
        births.push_back(std::uniform_int_distribution<std::int32_t>(19000101, 20201231)(random));
        dates.push_back(std::uniform_int_distribution<std::int32_t>(19900101, 20301231)(random));
    }
    for (const std::int32_t birth : births) {
        for (const std::int32_t date : {dates[0], dates[1], dates[2], dates[3], dates[4], dates[5],
                 dates[6], dates[7], dates[8], dates[9 + (birth & 255)]}) {
            for (const std::int16_t offset : {0, -1, 3}) {
                SCOPED_TRACE(std::to_string(birth) + " " + std::to_string(date));
                const AgeAndGrade cells = rowAgeAndGrade(birth, offset, date);
                // The expected cells come from the date routines applied to the hyphenated text of
                // the date, while rowAgeAndGrade works on the number itself.
                const std::string text = store::hyphenDate(date);
                EXPECT_EQ(
                    cells.age, platform::text::fit(std::to_string(store::AgeAt(birth, text)), 2));
                EXPECT_EQ(cells.grade, store::GradeLabel(birth, offset, text));
            }
        }
    }
    // A date of 0 gives a blank two-character age and an empty grade.
    EXPECT_EQ(rowAgeAndGrade(19800101, 0, 0).age, "  ");
    EXPECT_EQ(rowAgeAndGrade(20000402, 0, 0).grade, "");
    // A grade offset of 32767 raises error 6, the same number parseLimit gives for values beyond
    // 16 bits.
    test::expectError(6, [] { rowAgeAndGrade(20000402, 32767, 20080101); });
}

TEST(RankingFormat, LimitBoxesHoldWholeNumbersOf16Bits)
{
    // Spaces around the number and a leading minus sign are accepted.
    EXPECT_EQ(parseLimit(" 12 ", "学童"), 12);
    EXPECT_EQ(parseLimit("1000", "学童"), 1000);
    EXPECT_EQ(parseLimit("-3", "学童"), -3);
    EXPECT_EQ(parseLimit("32767", "学童"), 32767);
    // An empty or blank box, letters, decimals, full-width digits or a space after the sign all
    // raise error 5, whose message names the box's label.
    for (const std::string bad : {"", "  ", "abc", "1.5", "12a", "１２", "- 3"}) {
        try {
            parseLimit(bad, "高校");
            ADD_FAILURE() << "accepted [" << bad << "]";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), 5) << bad;
            EXPECT_NE(std::string(e.what()).find("高校"), std::string::npos) << e.what();
        }
    }
    // Values outside the 16-bit range, however long they are, raise error 6.
    for (const std::string big : {"32768", "-32769", "99999999999999999999"})
        test::expectError(6, [&] { parseLimit(big, "無差別"); });
}

TEST_F(RankingTest, ThreeOutputsOfOneListByteForByte)
{
    manage({13, 27});
    addTeams("27", {[] {
        store::TeamRecord t = store::TeamRecord::empty();
        t.Bango = "27001";
        t.Danmei2 = "ｵｵｻｶｽｲﾐﾝｸﾞｸﾗﾌﾞ";
        return t;
    }()});
    // 鈴木 (prefecture 27) and 山田 (prefecture 13) tie at 30.00, and 山田 comes first because of the
    // lower prefecture code.
    add(27, {.name = "鈴木一郎"});
    add(13, {.name = "山田太郎"});
    // Born 1995-05-10, 高橋 is 13 and in 中1 on the record date. Venue 0 shows blanks, and sho "1"
    // shows the team's short name cut to six bytes.
    add(13,
        {.name = "高橋次郎",
            .seinen = 19950510,
            .time = 3050,
            .venue = 0,
            .sho = "1",
            .team = "27001"});
    // 加藤 swims event 1 with no record date, so the run writes a second list, ML02.
    add(13, {.name = "加藤", .time = 12345, .date = 0, .sho = "6", .event = 1});

    RankSettings s;
    s.lastEvent = 1;
    s.print = true;
    s.text = true;
    ASSERT_FALSE(run(s).cancelled);
    // Fields are fixed widths counted in CP932 bytes: the rank in 4, three level ranks in 4 each,
    // the time in 8, the name in 12 and the affiliation in 8.
    const std::string row1 = "   1"
                             "    "
                             "    "
                             "    "
                             " "
                             "   30.00"
                             " "
                             "山田太郎    "
                             "日本    "
                             "28"
                             " "
                             ""
                             "辰巳国際水泳"
                             "2008-08-15";
    const std::string row2 = "   1"
                             "    "
                             "    "
                             "    "
                             " "
                             "   30.00"
                             " "
                             "鈴木一郎    "
                             "日本    "
                             "28"
                             " "
                             ""
                             "辰巳国際水泳"
                             "2008-08-15";
    // With two rows tied at 1, the next overall rank is 3. 高橋 is the only 中 row, so his middle
    // rank is 1.
    const std::string row3 = "   3"
                             "    "
                             "   1"
                             "    "
                             " "
                             "   30.50"
                             " "
                             "高橋次郎    "
                             "ｵｵｻｶｽｲ"
                             "13"
                             " "
                             "中1"
                             "      "
                             "2008-08-15";
    EXPECT_EQ(test::readFile(exchange("ML01.txt")),
        crlf({"男子  25m 自由形", kHeader, kDashes, row1, row2, row3}));
    // Date 0: no date, no age, no grade.
    EXPECT_EQ(test::readFile(exchange("ML02.txt")),
        crlf({"男子  50m 自由形", kHeader, kDashes,
            "   1"
            "    "
            "    "
            "    "
            " "
            " 1:23.45"
            " "
            "加藤      "
            "東京都   "
            "  "
            " "
            ""
            "辰巳国際水泳"}));

    // The printed page puts the date after 71 spaces at y 480, the title at 1200, the header at
    // 1680 and the rule at 1920. Rows start at 2160 and step by 240, each split into texts at
    // fixed x positions.
    const std::string expectedTrace = "job\n"
                                      "font 12 ＭＳ 明朝\n"
                                      "text 960 480 "
        + std::string(71, ' ')
        + "2008/09/01\n"
          "text 960 1200 男子  25m 自由形\n"
          "text 960 1680 "
        + kHeader + "\ntext 960 1920 " + kDashes
        + "\n"
          "text 960 2160 "
          "   1"
          "    "
          "    "
          "    "
          " "
          "   30.00"
          " "
          "\n"
          "text 4080 2160 山田太郎    \n"
          "text 5640 2160 日本    \n"
          "text 7200 2160 28 \n"
          "text 8040 2160 辰巳国際水泳\n"
          "text 9480 2160 2008-08-15\n";
    EXPECT_EQ(trace.text().substr(0, expectedTrace.size()), expectedTrace);
    // The third row is at 2160 + 2 × 240 = 2640, and the job ends right after it.
    EXPECT_NE(trace.text().find("text 960 2640 "
                                "   3"
                                "    "
                                "   1"
                                "    "
                                " "
                                "   30.50"
                                " "
                                "\ntext 4080 2640 高橋次郎    \n"
                                "text 5640 2640 ｵｵｻｶｽｲ\ntext 7200 2640 13 中1\n"
                                "text 8040 2640       \ntext 9480 2640 2008-08-15\nend\n"),
        std::string::npos)
        << trace.text();
    // One job per list, no closing rule.
    std::size_t jobs = 0;
    // Counts the "job" lines: each of the two non-empty lists is printed as its own job.
    for (std::size_t at = 0; (at = trace.text().find("job\n", at)) != std::string::npos; ++at)
        ++jobs;
    EXPECT_EQ(jobs, 2U);
    EXPECT_EQ(trace.text().find(kDashes + "\nend"), std::string::npos);

    s.comma = true;
    run(s);
    // In the comma list the rank cells shrink to two characters, empty level ranks are empty
    // fields, and there is no rule.
    EXPECT_EQ(test::readFile(exchange("ML01.csv")),
        crlf({"男子,25m 自由形", kCommaHeader,
            " 1,,,,   30.00,山田太郎    ,日本    ,28,,辰巳国際水泳,2008-08-15",
            " 1,,,,   30.00,鈴木一郎    ,日本    ,28,,辰巳国際水泳,2008-08-15",
            " 3,, 1,,   30.50,高橋次郎    ,ｵｵｻｶｽｲ,13,中1,      ,2008-08-15"}));
    // The run keeps the current prefecture.
    EXPECT_EQ(wv.prefCode, "13");
}

TEST_F(RankingTest, TheFiftyFirstRowStartsAPageInEveryOutput)
{
    manage({13});
    // 51 rows are one more than the 50 a page holds.
    for (int i = 0; i < 51; ++i)
        add(13, {.name = "選手" + std::to_string(i), .time = 3000 + i});
    RankSettings s;
    s.print = true;
    s.text = true;
    run(s);
    const std::vector<std::string> text = lines(test::readFile(exchange("ML01.txt")));
    // The count is 3 heading lines and 50 rows, then a rule, the "\r" line and 3 heading lines,
    // then row 51: 59 lines in all.
    ASSERT_EQ(text.size(), 3U + 50 + 5 + 1);
    EXPECT_EQ(text[53], kDashes);
    EXPECT_EQ(text[54], "\r");
    EXPECT_EQ(text[55], "男子  25m 自由形");
    EXPECT_EQ(text[56], kHeader);
    EXPECT_EQ(text[57], kDashes);
    EXPECT_TRUE(text[58].starts_with("  51")) << text[58];
    // The carriage-return line is the bytes 0D 0D 0A.
    EXPECT_NE(test::readFile(exchange("ML01.txt"))
                  .find(kDashes + "\r\n\r\r\n" + platform::cp932::encode("男")),
        std::string::npos);

    // Row 50 at 1920 + 50 * 240, the rule below it, then the page and the block again.
    const std::string pageTurn = "text 9480 13920 2008-08-15\ntext 960 14160 " + kDashes
        + "\npage\ntext 960 480 " + std::string(71, ' ') + "2008/09/01\n";
    EXPECT_NE(trace.text().find(pageTurn), std::string::npos) << trace.text();
    // Row 51 is printed at the first row position of page 2.
    EXPECT_NE(trace.text().find("text 960 2160   51"), std::string::npos);

    s.comma = true;
    run(s);
    const std::vector<std::string> csv = lines(test::readFile(exchange("ML01.csv")));
    // The comma list has 2 heading lines without a rule, so it has 57 lines: the rows are at
    // indexes 2 to 51, and row 51 is at index 56.
    ASSERT_EQ(csv.size(), 2U + 50 + 4 + 1);
    EXPECT_EQ(csv[52], kDashes);
    EXPECT_EQ(csv[53], "\r");
    EXPECT_EQ(csv[54], "男子,25m 自由形");
    EXPECT_EQ(csv[55], kCommaHeader);
    EXPECT_TRUE(csv[56].starts_with(" 51,")) << csv[56];
}

// One expected row: the name and the four rank cells, exactly as the comma list writes them.
struct Expected {
    std::string name;
    std::string overall, high, middle, primary;
};

// Checks the row count, that each row has 11 fields, the trimmed name in field 5 and the rank
// cells in fields 0 to 3.
void expectRanks(const std::vector<std::vector<std::string>>& rows, const std::vector<Expected>& e)
{
    ASSERT_EQ(rows.size(), e.size());
    for (std::size_t i = 0; i < e.size(); ++i) {
        SCOPED_TRACE(e[i].name);
        ASSERT_EQ(rows[i].size(), 11U);
        EXPECT_EQ(platform::text::trim(rows[i][5]), e[i].name);
        EXPECT_EQ(rows[i][0], e[i].overall);
        EXPECT_EQ(rows[i][1], e[i].high);
        EXPECT_EQ(rows[i][2], e[i].middle);
        EXPECT_EQ(rows[i][3], e[i].primary);
    }
}

// Birth dates that make a competitor a pupil of this grade on 2008-08-15.
constexpr std::int32_t kHigh1 = 19920601; // 高1
constexpr std::int32_t kMiddle1 = 19950601; // 中1
constexpr std::int32_t kPrimary6 = 19960601; // 小6
constexpr std::int32_t kUniversity1 = 19890601; // 大1

// Every row ties overall. A level tie holds only with the row just above, so C, which follows B of
// another level, takes position 2 among the 高 rows, and D ties C.
TEST_F(RankingTest, LevelRanksStartAgainAfterAnotherLevel)
{
    manage({1, 2, 3, 4});
    // Equal times: the prefecture code orders them.
    add(1, {.name = "A", .seinen = kHigh1, .time = 3200});
    add(2, {.name = "B", .seinen = kMiddle1, .time = 3200});
    add(3, {.name = "C", .seinen = kHigh1, .time = 3200});
    add(4, {.name = "D", .seinen = kHigh1, .time = 3200});
    run(commaOnly());
    expectRanks(csvRows("ML01.csv"),
        {{"A", " 1", " 1", "", ""}, {"B", " 1", "", " 1", ""}, {"C", " 1", " 2", "", ""},
            {"D", " 1", " 2", "", ""}});
}

// The 高 limit of 3 keeps H4, which ties H3 at 3, and drops H5. The dropped row still counts, so
// Adult is ranked 6, not 5.
TEST_F(RankingTest, LimitsKeepTiesAndCountDroppedRows)
{
    manage({1, 2});
    add(1, {.name = "H1", .seinen = kHigh1, .time = 3000});
    add(1, {.name = "H2", .seinen = kHigh1, .time = 3100});
    add(1, {.name = "H3", .seinen = kHigh1, .time = 3200});
    add(2, {.name = "H4", .seinen = kHigh1, .time = 3200});
    add(1, {.name = "H5", .seinen = kHigh1, .time = 3300});
    add(1, {.name = "Adult", .time = 3400});
    RankSettings s = commaOnly();
    s.limitK = "3";
    run(s);
    expectRanks(csvRows("ML01.csv"),
        {{"H1", " 1", " 1", "", ""}, {"H2", " 2", " 2", "", ""}, {"H3", " 3", " 3", "", ""},
            {"H4", " 3", " 3", "", ""}, {"Adult", " 6", "", "", ""}});
}

// The overall limit of 1 drops Student and Adult2. The pupils stay, with a blank overall rank and
// their own level rank.
TEST_F(RankingTest, TheOverallLimitSparesPupils)
{
    manage({1});
    add(1, {.name = "Adult1", .time = 3000});
    add(1, {.name = "Pupil", .seinen = kPrimary6, .time = 3100});
    add(1, {.name = "Student", .seinen = kUniversity1, .time = 3200});
    add(1, {.name = "Adult2", .time = 3300});
    add(1, {.name = "Junior", .seinen = kMiddle1, .time = 3400});
    RankSettings s = commaOnly();
    s.limitM = "1";
    run(s);
    expectRanks(csvRows("ML01.csv"),
        {{"Adult1", " 1", "", "", ""}, {"Pupil", "", "", "", " 1"}, {"Junior", "", "", " 1", ""}});
}

// Grades are numbered so that 小6 is 6, 中1 is 7 and 高1 is 10. Pupils outside the range are removed,
// while the university student and the adult always stay.
TEST_F(RankingTest, TheGradeRangeRemovesPupilsOnly)
{
    manage({1});
    add(1, {.name = "Primary", .seinen = kPrimary6, .time = 3000});
    add(1, {.name = "Middle", .seinen = kMiddle1, .time = 3100});
    add(1, {.name = "High", .seinen = kHigh1, .time = 3200});
    add(1, {.name = "Student", .seinen = kUniversity1, .time = 3300});
    add(1, {.name = "Adult", .time = 3400});
    const struct {
        int low, high;
        std::vector<Expected> rows;
    } cases[] = {
        {7, 17,
            {{"Middle", " 1", "", " 1", ""}, {"High", " 2", " 1", "", ""},
                {"Student", " 3", "", "", ""}, {"Adult", " 4", "", "", ""}}},
        {0, 0, {{"Student", " 1", "", "", ""}, {"Adult", " 2", "", "", ""}}},
        {6, 6,
            {{"Primary", " 1", "", "", " 1"}, {"Student", " 2", "", "", ""},
                {"Adult", " 3", "", "", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + ".." + std::to_string(c.high));
        RankSettings s = commaOnly();
        s.lowGrade = c.low;
        s.highGrade = c.high;
        run(s);
        expectRanks(csvRows("ML01.csv"), c.rows);
    }
}

TEST_F(RankingTest, EveryListStartsItsOwnRanking)
{
    manage({1});
    add(1, {.name = "A", .seinen = kHigh1, .time = 3000});
    add(1, {.name = "B", .seinen = kHigh1, .time = 3100});
    add(1, {.name = "C", .seinen = kHigh1, .time = 3000, .event = 1});
    add(1, {.name = "D", .seinen = kHigh1, .time = 3100, .event = 2});
    run(commaOnly(0, 2));
    expectRanks(csvRows("ML01.csv"), {{"A", " 1", " 1", "", ""}, {"B", " 2", " 2", "", ""}});
    expectRanks(csvRows("ML02.csv"), {{"C", " 1", " 1", "", ""}});
    // The previous list ended on 31.00 of a 高 row: the new list's first row is still new.
    expectRanks(csvRows("ML03.csv"), {{"D", " 1", " 1", "", ""}});
}

TEST_F(RankingTest, AnEmptyListWritesAnEmptyFileAndPrintsNothing)
{
    manage({13});
    add(13, {.name = "A", .event = 1});
    RankSettings s = commaOnly(0, 0);
    s.comma = false;
    s.print = true;
    run(s);
    ASSERT_TRUE(fs::exists(exchange("ML01.txt")));
    EXPECT_EQ(fs::file_size(exchange("ML01.txt")), 0U);
    EXPECT_EQ(trace.text(), "");

    // A first event after the last does nothing at all.
    s.firstEvent = 1;
    s.lastEvent = 0;
    EXPECT_EQ(run(s).eventsFinished, 0);
    EXPECT_FALSE(fs::exists(exchange("ML02.txt")));
    EXPECT_EQ(trace.text(), "");
}

TEST_F(RankingTest, WomenShortCourseGoToTheirOwnFile)
{
    manage({13});
    wv.sexFolder = "onna";
    // Event 21 gives the number 22 in the file name. The swap moves the swim into the short-course
    // slot [1].
    Swim swim {.name = "花子", .time = 50000, .event = 21};
    CompetitorRecord r = record(swim);
    std::swap(r.Kiroku[0][21], r.Kiroku[1][21]);
    std::swap(r.Kizitu[0][21], r.Kizitu[1][21]);
    std::swap(r.Basho[0][21], r.Basho[1][21]);
    std::swap(r.Sho[0][21], r.Sho[1][21]);
    // The record is appended to the women's register that the sex folder selects, not through
    // add().
    data.append(r);
    wv.registerFile.close();
    RankSettings s = commaOnly(21, 21);
    // Course 1 selects the short-course slot and the letter S.
    s.course = 1;
    run(s);
    EXPECT_EQ(test::readFile(exchange("FS22.csv")),
        crlf({"女子,400m 個人メドレー", kCommaHeader,
            " 1,,,, 5:00.00,花子      ,日本    ,28,,辰巳国際水泳,2008-08-15"}));
}

TEST_F(RankingTest, AffiliationsAndVenuesFromTablesThatMayBeMissing)
{
    manage({13});
    // Venue 2 is not in the table and, like venues -1 and 0, shows blanks. sho values "9", "2" and
    // " " show no affiliation.
    add(13, {.name = "A", .time = 3000, .venue = 2, .sho = "7"});
    add(13, {.name = "B", .time = 3100, .venue = -1, .sho = "9"});
    add(13, {.name = "C", .time = 3200, .venue = 0, .sho = "2"});
    // A team of a prefecture the installation keeps no folder for.
    add(13, {.name = "D", .time = 3300, .sho = "1", .team = "45001"});
    add(13, {.name = "E", .time = 3400, .sho = " "});
    run(commaOnly());
    std::vector<std::vector<std::string>> rows = csvRows("ML01.csv");
    ASSERT_EQ(rows.size(), 5U);
    const std::pair<std::string, std::string> shown[]
        = {{"関東    ", "      "}, {"      ", "      "}, {"      ", "      "},
            {"      ", "辰巳国際水泳"}, {"      ", "辰巳国際水泳"}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][6], shown[i].first) << i;
        EXPECT_EQ(rows[i][9], shown[i].second) << i;
    }
    // Looking up the team of prefecture 45 does not create its folder.
    EXPECT_FALSE(fs::exists(data.data("ken45")));

    // Zero bytes in the tables read as blanks; without the files the texts are blank and the
    // files are not created.
    std::string basho(2 * store::venue::kLength, '\0');
    basho += std::string(5, '\0') + "ABC" + std::string(9, '\0');
    test::writeFile(data.data("Basho.dat"), basho);
    run(commaOnly());
    rows = csvRows("ML01.csv");
    EXPECT_EQ(rows[0][9], "ABC   ");
    fs::remove(data.data("Basho.dat"));
    fs::remove(data.data("ken.sys"));
    run(commaOnly());
    rows = csvRows("ML01.csv");
    EXPECT_EQ(rows[0][6], "      ");
    EXPECT_EQ(rows[3][9], "      ");
    EXPECT_FALSE(fs::exists(data.data("Basho.dat")));
    EXPECT_FALSE(fs::exists(data.data("ken.sys")));
}

TEST_F(RankingTest, MoreThanAThousandCandidatesAreAllRanked)
{
    manage({13});
    std::string bytes;
    for (int i = 0; i < 1500; ++i)
        bytes += record({.name = "S", .time = 3000 + i}).encode();
    wv.prefCode = "13";
    store::OpenRegister(wv);
    // The 1500 records go in as one write, and the count is stored separately, instead of making
    // 1500 appends.
    wv.registerFile.writeRange(11, bytes);
    wv.registerCount = 1500;
    store::WriteRegisterCount(wv);
    wv.registerFile.close();
    RankSettings s = commaOnly();
    // The highest limit keeps the overall limit from dropping any of the 1500 rows.
    s.limitM = "32767";
    run(s);
    const auto rows = csvRows("ML01.csv");
    ASSERT_EQ(rows.size(), 1500U);
    // The rank cell widens to hold 1500, and 3000 + 1499 prints as 44.99.
    EXPECT_EQ(rows[1499][0], " 1500");
    EXPECT_EQ(rows[1499][4], "   44.99");
}

// Equal keys come out in the order the shared Shell sort of their key texts gives.
TEST_F(RankingTest, EqualTimesOfOnePrefectureInTheSharedSortOrder)
{
    manage({13, 14});
    // The candidates as collected: prefecture by prefecture, each register in its order.
    std::vector<std::string> keys;
    std::vector<std::int32_t> numbers;
    std::vector<std::string> names;
    for (const int pref : {13, 14}) {
        for (int i = 0; i < 60; ++i) {
            // Every seventh candidate goes to prefecture 14 and the rest go to 13.
            if ((i % 7 == 0) != (pref == 14))
                continue;
            // Each time is one of 3000, 3100 or 3200, so many candidates share a key.
            const std::int32_t time = 3000 + (i * 37 % 3) * 100;
            const std::string name = "N" + std::to_string(i);
            add(pref, {.name = name, .time = time});
            // The key built here matches how the ranking orders its candidates: two blanks, the
            // time, then the prefecture code.
            keys.push_back("  " + std::to_string(time) + std::to_string(pref));
            numbers.push_back(static_cast<std::int32_t>(names.size()));
            names.push_back(name);
        }
    }
    // SortKeys reorders numbers along with keys, so numbers[i] becomes the collection position of
    // the i-th row.
    store::SortKeys(keys, numbers, keys.size());
    run(commaOnly());
    const auto rows = csvRows("ML01.csv");
    ASSERT_EQ(rows.size(), names.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(platform::text::trim(rows[i][5]), names[static_cast<std::size_t>(numbers[i])])
            << i;
}

TEST_F(RankingTest, ABadLimitStopsTheRunBeforeAnythingIsWritten)
{
    manage({13});
    add(13, {.name = "A"});
    RankSettings s = commaOnly();
    s.limitC = "abc";
    s.print = true;
    // An invalid limit raises error 5 before any file is opened or anything is printed.
    test::expectError(5, [&] { run(s); });
    EXPECT_FALSE(fs::exists(exchange("ML01.csv")));
    EXPECT_EQ(trace.text(), "");
}

TEST_F(RankingTest, ACancelKeepsTheFinishedListsOnly)
{
    manage({13});
    for (int e = 0; e < 3; ++e)
        add(13, {.name = "A", .event = e});
    int listsStarted = 0;
    // The callback counts each list as it starts listing with zero rows. Returning false at the
    // start of the second list cancels the run.
    const RankResult r = run(commaOnly(0, 2), [&](const RankProgress& p) {
        if (p.stage == RankProgress::Stage::Listing && p.rows == 0)
            ++listsStarted;
        return listsStarted < 2;
    });
    EXPECT_TRUE(r.cancelled);
    // Only the first list is counted as finished, and only its file exists.
    EXPECT_EQ(r.eventsFinished, 1);
    EXPECT_TRUE(fs::exists(exchange("ML01.csv")));
    EXPECT_FALSE(fs::exists(exchange("ML02.csv")));
    EXPECT_FALSE(fs::exists(exchange("ML03.csv")));
}

} // namespace
} // namespace swimreg::ranking
