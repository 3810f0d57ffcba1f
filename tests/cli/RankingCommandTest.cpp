// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "CliRun.h"
#include "platform/Cp932.h"
#include "store/Store.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace swimreg {
namespace {

namespace fs = std::filesystem;

using test::runCli;

// Prefecture 13 managed; two men with a long-course 50m freestyle and a woman with a
// short-course one.
class RankingCommandTest : public ::testing::Test {
protected:
    // The managed flags hold one character per prefecture, so position 12 stands for prefecture
    // 13. The flags are written before any register is filled.
    RankingCommandTest()
        : wv(platform::Drives(dir / "drives"))
    {
        fs::create_directories(dir / "data");
        fs::create_directories(dir / "ten");
        wv.dataFolder = (dir / "data").string() + "/";
        // Every prefecture starts unmanaged, and only the flag set next is turned on.
        wv.managedFlags = std::string(store::kManagedFlagsLength, '0');
        wv.managedFlags[12] = '1';
        store::WriteManagedPrefectures(wv);
        wv.prefCode = "13";
        add("otoko", "山田", 0, 2950);
        add("otoko", "田中", 0, 2810);
        add("onna", "花子", 1, 3300);
    }

    // Opens the register of the given sex and writes one competitor after the last. The record has
    // a single best time at event 1 of the given course. A time of 2950 shows as 29.50, and the
    // date 20080815 shows as 2008-08-15.
    void add(const std::string& sex, const std::string& name, int course, std::int32_t time)
    {
        wv.sexFolder = sex;
        store::OpenRegister(wv);
        wv.current = store::CompetitorRecord::empty();
        wv.current.Namae = name;
        // Born 1980/01/01, so 28 years old on the fixed today 2008/09/01, as the CSV expects.
        wv.current.Seinen = 19800101;
        wv.current.Kiroku[course][1] = time;
        wv.current.Kizitu[course][1] = 20080815;
        wv.current.Sho[course][1] = "8";
        // The count is raised first, so the write goes to the new last place.
        ++wv.registerCount;
        store::WriteCompetitor(wv, wv.registerCount);
        wv.registerFile.close();
    }

    test::CliRun cli(std::vector<std::string> args)
    {
        // Same shape as the other CLI tests: a fixed today, and pages go to a trace file instead
        // of a printer.
        args.insert(args.begin(),
            {"--root", (dir / "drives").string(), "--data", (dir / "data").string(), "--exchange",
                (dir / "ten").string(), "--today", "2008/09/01", "--print-to",
                "trace:" + (dir / "trace.txt").string()});
        return runCli(args);
    }

    std::string exchangeFile(const std::string& name) const
    {
        // Exchange files are written in CP932, so they are decoded before they are compared with
        // the literals here.
        return platform::cp932::decode(test::readFile(dir / "ten" / name));
    }

    test::TempDir dir;
    store::WorkingValues wv;
};

TEST_F(RankingCommandTest, ListsOfTheChosenSexAndCourseToFilesAndPrinter)
{
    // --first 1 --last 1 picks event index 1 only, whose file is ML02. Index 0 (ML01) is skipped.
    const test::CliRun printed = cli({"ranking", "--first", "1", "--last", "1", "--csv"});
    ASSERT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(
        printed.out, "ランキング otoko 長水路: 完了 1種目、書き出し 1ファイル、印刷 1ページ\n");
    // Ranks follow time upward, so 28.10 comes before 29.50.
    EXPECT_EQ(exchangeFile("ML02.csv"),
        "男子,50m 自由形\r\n順位,高,中,小,記 録,名  前,所  属,才,学年,場  所,年月日\r\n"
        " 1,,,,   28.10,田中      ,日本    ,28,,      ,2008-08-15\r\n"
        " 2,,,,   29.50,山田      ,日本    ,28,,      ,2008-08-15\r\n");
    const std::string trace = test::readFile(dir / "trace.txt");
    EXPECT_NE(trace.find("男子  50m 自由形"), std::string::npos) << trace;
    EXPECT_FALSE(fs::exists(dir / "ten" / "ML01.csv"));

    // Files only: no printer is touched.
    fs::remove(dir / "trace.txt");
    // --sex and --course are global options placed before the command name. With them, the run
    // takes the women's short course, FS.
    const test::CliRun files
        = cli({"--sex", "onna", "--course", "1", "ranking", "--last", "1", "--txt", "--no-print"});
    ASSERT_EQ(files.status, 0) << files.err;
    EXPECT_EQ(files.out, "ランキング onna 短水路: 完了 2種目、書き出し 2ファイル\n");
    EXPECT_FALSE(fs::exists(dir / "trace.txt"));
    // The default first event is 0, so FS01 is written too, and it is empty because no one has a
    // time there.
    EXPECT_EQ(fs::file_size(dir / "ten" / "FS01.txt"), 0U);
    EXPECT_NE(exchangeFile("FS02.txt").find("花子"), std::string::npos);
}

TEST_F(RankingCommandTest, GradesAndLimitsAsTheWindowTakesThem)
{
    // With these grades and limits, 29.50 is left out and 28.10 kept. The box written " 1 " is
    // accepted despite its spaces.
    ASSERT_EQ(cli({"ranking", "--first", "1", "--last", "1", "--grades", "0", "17", "--limits",
                      "1000", "1000", "1000", " 1 ", "--csv", "--no-print"})
                  .status,
        0);
    EXPECT_EQ(exchangeFile("ML02.csv").find("山田"), std::string::npos);
    EXPECT_NE(exchangeFile("ML02.csv").find("田中"), std::string::npos);

    // A bad limit box is the run's error; nothing is written.
    fs::remove(dir / "ten" / "ML02.csv");
    // A box that is not a number makes the run fail with status 1, and it fails before any file is
    // written.
    EXPECT_EQ(cli({"ranking", "--limits", "1", "x", "1", "1", "--csv", "--no-print"}).status, 1);
    EXPECT_FALSE(fs::exists(dir / "ten" / "ML02.csv"));
}

TEST_F(RankingCommandTest, MalformedArgumentsAreUsageErrors)
{
    // Each argument list is a usage error with status 2: an event index past the range, a negative
    // last, a grade past 17, a single grade, both file kinds at once, three limits instead of
    // four, and an unknown option.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>> {
             {"ranking", "--first", "22"},
             {"ranking", "--last", "-1"},
             {"ranking", "--grades", "0", "18"},
             {"ranking", "--grades", "0"},
             {"ranking", "--txt", "--csv"},
             {"ranking", "--limits", "1", "2", "3"},
             {"ranking", "--fast"},
         }) {
        EXPECT_EQ(cli(args).status, 2) << args[1];
    }
}

} // namespace
} // namespace swimreg
