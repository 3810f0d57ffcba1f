// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "relay/RelayInput.h"

#include "RelayInstallation.h"
#include "platform/Error.h"
#include "platform/Text.h"
#include "relay/RelayAdjust.h"
#include "support/ExpectError.h"

#include <gtest/gtest.h>

namespace swimreg::relay {
namespace {

using platform::text::fit;
using test::Result;

class RelayInputTest : public ::testing::Test {
protected:
    // Course code "1" sends results to course 0, as the relays() calls of these tests show. The
    // venue holds a full-width blank, and only the part before it is expected in Basho.
    RelayInputTest() { inst.writeGames("1", "市民プール　第２"); }

    std::vector<RelayRecord> relays(
        std::string_view pref, std::string_view sex, int course, int code)
    {
        return inst.relays(pref, sex, course, code);
    }

    // Prefectures 13 and 27 are managed, so results whose team code starts with any other
    // prefecture are skipped.
    test::RelayInstallation inst {13, 27};
};

// The default Result is team 13001's relay with field 2 "7" and field 3 "3", so it lands in the
// file ("13", "otoko", course 0, code 23).
TEST_F(RelayInputTest, RelayEntryTakesEveryFieldOfTheResult)
{
    Result r;
    r.set(9, "").set(10, "ＳＣ予備"); // no team name: the alternative field
    r.swimmer(3, "1300004", "田中　四郎", ""); // no birth date: no age either
    inst.writeResults({r});
    const RelayInputSummary s = transferRelays(inst.wv);
    EXPECT_EQ(s.results, 1);
    EXPECT_EQ(s.appended, 1);

    const auto entries = relays("13", "otoko", 0, 23);
    ASSERT_EQ(entries.size(), 1u);
    const RelayRecord& e = entries[0];
    // Kiro takes field 36 "1:45.23" as exportTime converts it (14523), and kiro1ei takes field 37
    // "25.50" the same way (2550).
    EXPECT_EQ(e.Kiro, 14523);
    EXPECT_EQ(e.kiro1ei, 2550);
    EXPECT_EQ(e.Shozoku, fit("ＳＣ予備", 12));
    // The venue's family name and eight blanks, cut at the field.
    EXPECT_EQ(e.Basho, fit("市民プール", 12));
    EXPECT_EQ(e.Nichi, "2008/06/01");
    EXPECT_EQ(e.Bango[0], "1300001");
    // Qbango is the team code 13001 followed by the birth date's digits 19950505, padded to 14.
    // Swimmer 3 has no birth date and keeps only the team code.
    EXPECT_EQ(e.Qbango[0], "1300119950505 ");
    EXPECT_EQ(e.Qbango[3], fit("13001", 14));
    EXPECT_EQ(e.Namae[1], fit("鈴木　二郎", 16));
    for (int s = 0; s < kSwimmers; ++s)
        EXPECT_EQ(e.Gakunen[s], "**");
    // Birthdays before, after and on the day of the race; none.
    EXPECT_EQ(e.Nenrei[0], 13);
    EXPECT_EQ(e.Nenrei[1], 11);
    EXPECT_EQ(e.Nenrei[2], 13);
    EXPECT_EQ(e.Nenrei[3], 0);

    // The working values end as after the imports: first prefecture, male, last competitor.
    EXPECT_EQ(inst.wv.prefCode, "13");
    EXPECT_EQ(inst.wv.sexFolder, "otoko");
    EXPECT_TRUE(inst.wv.registerFile.isOpen());
}

// Games code "2" moves every entry to course 1. The first result is field 1 "2" with fields 2 and
// 3 "6", which gives "onna" code 29. The second has prefecture 27 from team code 27005 and field 3
// "3", which gives code 26. The third, "7" with "6", falls to code 0. The fourth keeps code 23
// with the 12:34.56 time.
TEST_F(RelayInputTest, EachRelayGoesToTheFileOfItsPrefectureSexEventAndCourse)
{
    inst.writeGames("2"); // anything but "1" is the short course
    inst.writeResults({
        Result().set(1, "2").set(2, "6").set(3, "6"), // women's 800 m free
        Result().set(31, "27005").set(2, "6").set(3, "3"), // ken27 men's 100 m free
        Result().set(3, "6"), // a medley relay of no event code
        Result().set(36, "12:34.56"),
    });
    transferRelays(inst.wv);
    EXPECT_EQ(relays("13", "onna", 1, 29).size(), 1u);
    EXPECT_EQ(relays("27", "otoko", 1, 26).size(), 1u);
    // A combination without an event code still gets its own file, under code 0.
    EXPECT_TRUE(std::filesystem::exists(inst.relayPath("13", "otoko", 1, 0)));
    EXPECT_EQ(relays("13", "otoko", 1, 0).size(), 1u);
    const auto medley = relays("13", "otoko", 1, 23);
    ASSERT_EQ(medley.size(), 1u);
    EXPECT_EQ(medley[0].Kiro, 123456);
    // The course comes from Games.dat alone, so the course-0 file for code 23 is never created.
    EXPECT_FALSE(std::filesystem::exists(inst.relayPath("13", "otoko", 0, 23)));
}

TEST_F(RelayInputTest, IndividualResultsAndOtherPrefecturesAreIgnored)
{
    // Individual results, team code 14001 (prefecture not managed), team code 81001 (past the
    // prefecture codes) and field 1 "3" (neither sex) are the skipped cases. Only the default last
    // result is stored.
    inst.writeResults({
        Result().set(2, "1"), // an individual result
        Result().set(31, "14001"), // not managed
        Result().set(31, "81001"), // beyond the prefecture codes
        Result().set(1, "3"), // neither sex
        Result(),
    });
    const RelayInputSummary s = transferRelays(inst.wv);
    // results counts every line read (5), skipped the four rejected ones, appended the single
    // stored entry.
    EXPECT_EQ(s.results, 5);
    EXPECT_EQ(s.skipped, 4);
    EXPECT_EQ(s.appended, 1);
    EXPECT_EQ(relays("13", "otoko", 0, 23).size(), 1u);
    // A skipped prefecture leaves no data folder behind.
    EXPECT_FALSE(std::filesystem::exists(inst.data("ken14")));
}

TEST_F(RelayInputTest, TimesOfTheExport)
{
    // "m:ss.hh" and "ss.hh" become their digits as one integer: 1:45.23 → 14523, 12:34.56 →
    // 123456, 50.23 → 5023. Empty text gives 0.
    const std::pair<std::string_view, std::int32_t> cases[] = {
        {"1:45.23", 14523},
        {"12:34.56", 123456},
        {"50.23", 5023},
        {"", 0},
    };
    for (const auto& [text, time] : cases)
        EXPECT_EQ(exportTime(text), time) << text;
}

TEST_F(RelayInputTest, TwiceDoublesAndOneAdjustmentRestores)
{
    Result slower;
    slower.set(36, "1:50.00");
    Result other;
    other.swimmer(3, "1300009", "高橋　九郎", "1995/01/01").set(36, "1:48.00");
    inst.writeResults({slower, other, Result()});
    transferRelays(inst.wv);
    transferRelays(inst.wv);
    // Three results each run, two runs: six entries in all.
    ASSERT_EQ(relays("13", "otoko", 0, 23).size(), 6u);

    const RelayAdjustSummary s = adjustRelays(inst.wv);
    EXPECT_EQ(s.files, 1);
    // Four entries are removed: the two duplicates and both 1:50.00 entries, which have the same
    // four swimmers as the default. What remains is the default (14523) and the entry with another
    // fourth swimmer (14800).
    EXPECT_EQ(s.removed, 4);
    const auto left = relays("13", "otoko", 0, 23);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].Kiro, 14523);
    EXPECT_EQ(left[1].Kiro, 14800);
}

TEST_F(RelayInputTest, MalformedPrefectureEndsTheCommandKeepingEarlierEntries)
{
    // Each of these team codes is treated as malformed. Only the second result carries it, so the
    // first is stored before the error and the third is never read.
    for (const std::string code : {"00123", "1A001", "", "  001"}) {
        SCOPED_TRACE(code);
        // A fresh installation for each code keeps entries from earlier iterations out of the
        // count of 1.
        test::RelayInstallation fresh {13};
        fresh.writeGames();
        fresh.writeResults({Result(), Result().set(31, code), Result()});
        try {
            transferRelays(fresh.wv);
            ADD_FAILURE() << "no error";
        } catch (const platform::Error& e) {
            // Error 5 names the file and the result's 1-based position, "No.2".
            EXPECT_EQ(e.number(), 5);
            EXPECT_NE(std::string(e.what()).find("Results.Dat 結果 No.2"), std::string::npos)
                << e.what();
        }
        EXPECT_EQ(fresh.relays("13", "otoko", 0, 23).size(), 1u);
        // The end state is reached also after the error: the window stays usable.
        EXPECT_EQ(fresh.wv.sexFolder, "otoko");
        EXPECT_TRUE(fresh.wv.registerFile.isOpen());
    }
}

TEST_F(RelayInputTest, BadFilesEndTheCommandWithTheirName)
{
    // A missing Games.dat and a missing Results.Dat both end with error 53.
    inst.writeResults({Result()});
    std::filesystem::remove(inst.exchange("Games.dat"));
    swimreg::test::expectError(53, [&] { transferRelays(inst.wv); });

    inst.writeGames();
    std::filesystem::remove(inst.exchange("Results.Dat"));
    swimreg::test::expectError(53, [&] { transferRelays(inst.wv); });

    // A Games.dat shorter than its 188 fields.
    swimreg::test::writeFile(inst.exchange("Games.dat"), "1,1,x,x,venue\r\n");
    inst.writeResults({Result()});
    swimreg::test::expectError(62, [&] { transferRelays(inst.wv); });
    EXPECT_TRUE(inst.relays("13", "otoko", 0, 23).empty());

    // A malformed birth date, and a last result cut short: the results before stay.
    inst.writeGames();
    inst.writeResults({Result(), Result().swimmer(2, "1", "名前", "1995/5/5")});
    swimreg::test::expectError(5, [&] { transferRelays(inst.wv); });
    // The first result is stored. The second fails on its date "1995/5/5" with error 5.
    EXPECT_EQ(inst.relays("13", "otoko", 0, 23).size(), 1u);
    inst.writeResults({Result()});
    // A three-field line is added after one full result, which makes the file's second result the
    // cut one.
    swimreg::test::writeFile(inst.exchange("Results.Dat"),
        swimreg::test::readFile(inst.exchange("Results.Dat")) + "\"1\",\"7\",\"3\"\r\n");
    try {
        transferRelays(inst.wv);
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 62);
        EXPECT_NE(std::string(e.what()).find("Results.Dat 結果 No.2"), std::string::npos);
    }
    // One entry is kept from the birth-date run, plus the full result read before the cut line: 2
    // in all.
    EXPECT_EQ(inst.relays("13", "otoko", 0, 23).size(), 2u);
}

TEST_F(RelayInputTest, DamagedCountIsNeverAppendedTo)
{
    // The count is stored at the start of the file, so setting its first byte to 9 announces nine
    // entries where one is held.
    inst.writeRelays("13", "otoko", 0, 23, {test::relay(14500, {"a", "b", "c", "d"})});
    const auto path = inst.relayPath("13", "otoko", 0, 23);
    std::string bytes = swimreg::test::readFile(path);
    bytes[0] = 9; // nine entries announced, one there
    swimreg::test::writeFile(path, bytes);
    inst.writeResults({Result()});
    swimreg::test::expectError(62, [&] { transferRelays(inst.wv); });
    // The file is byte-for-byte unchanged, so nothing was written before the count check failed.
    EXPECT_EQ(swimreg::test::readFile(path), bytes);
}

} // namespace
} // namespace swimreg::relay
