// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "CliRun.h"
#include "printing/PrintFixture.h"
#include "store/Store.h"
#include "support/DataFolder.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace swimreg {
namespace {

namespace fs = std::filesystem;

using test::runCli;
using ::testing::HasSubstr;
using ::testing::Not;

// Prefecture 13 managed, its teams those of the team data fixture, a male register of three
// indexed competitors: one of 13002 registered in May, one of 13001 registered in March before
// the fiscal year, one of 13001 with 13002 as sub team registered in June.
class PrintCommandsTest : public ::testing::Test, protected test::DataFolder {
protected:
    // Builds the register every test starts from: the exchange folder, the managed prefecture,
    // three male competitors with their indexes, and then the team file. Each file is closed
    // before the next is opened and before any command runs.
    PrintCommandsTest()
    {
        // The folder passed as --exchange. It has to exist, because team-csv writes dantai13.csv
        // into it by default.
        fs::create_directories(dir / "ten");
        manage({13});
        // Set before the adds below, which all go into this sex's register.
        wv.sexFolder = "otoko";
        add("1312001", "山田太郎", "13002", "", 202605);
        add("1312002", "三月次郎", "13001", "", 202603);
        add("1312003", "中村三郎", "13001", "13002", 202606);
        // The indexes are rebuilt once, after all three appends, so they cover the whole register.
        store::RebuildIndexes(wv);
        wv.indexFile.close();
        wv.registerFile.close();
        store::OpenTeamFile(wv);
        // Teams are written at numbers 1, 2, … in the order the fixture lists them.
        const std::vector<store::TeamRecord> teams = printing::fiscalYearTeams();
        for (std::size_t k = 0; k < teams.size(); ++k)
            store::WriteTeam(wv, static_cast<std::int16_t>(k + 1), teams[k]);
        wv.teamFile.close();
    }

    // Every competitor gets the same birth date 2000/05/05 and sex "1". Only the number, name,
    // main and sub team and registration month vary. Tavoru is a year and month, so 202603 falls
    // before the default range that starts at 2026/04.
    void add(const char* bango, const char* namae, const char* main, const char* sub,
        std::int32_t tavoru)
    {
        store::CompetitorRecord r = store::CompetitorRecord::empty();
        r.Bango = bango;
        r.Namae = namae;
        r.Seinen = 20000505;
        r.Sei = "1";
        r.Shozoku[0] = main;
        r.Shozoku[1] = sub;
        r.Tavoru = tavoru;
        append(r);
    }

    // Prepends the options every run shares: root, data and exchange folders, a fixed today of
    // 2026/12/13, and a trace printer. The arguments are taken by value, so the insertion never
    // touches the caller's list.
    test::CliRun cli(std::vector<std::string> args)
    {
        args.insert(args.begin(),
            {"--root", dir.path().string(), "--data", (dir / "c" / "data").string(), "--exchange",
                (dir / "ten").string(), "--today", "2026/12/13", "--print-to",
                "trace:" + trace().string()});
        return runCli(args);
    }

    fs::path trace() const { return dir / "trace.txt"; }
    // Each run replaces the trace. The second print-list below expects 山田太郎 to be gone, and that
    // only holds if the first run's output is not kept.
    std::string traced() const { return test::readFile(trace()); }
};

// With no options, the list covers teams 13001–13999 and registration 2026/04 to today's month.
// Its reference date is today, and the ID range has an open start. 三月次郎, registered 202603, falls
// outside that range.
TEST_F(PrintCommandsTest, ListTakesTheWindowsDefaultsAndItsOptions)
{
    test::CliRun r = cli({"print-list", "--now", "10:20:30"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string t = traced();
    // Trace lines read "text x y string". This is the header with today's date and the time from
    // --now.
    EXPECT_THAT(t, HasSubstr("text 8000 1000 2026/12/13  10:20:30\n"));
    EXPECT_THAT(t, HasSubstr("text 8000 1480 基 準 日 : 2026/12/13\n"));
    EXPECT_THAT(t, HasSubstr("text 8000 1720 団    体 : 13001\ntext 10200 1720  - 13999\n"));
    EXPECT_THAT(t, HasSubstr("text 8000 1960 登 録 日 : 2026/04\ntext 10200 1960  - 2026/12\n"));
    EXPECT_THAT(t, HasSubstr("text 8000 2200 ID発行日 : \ntext 10200 2200  - 2026/12\n"));
    EXPECT_THAT(t, HasSubstr("山田太郎"));
    EXPECT_THAT(t, HasSubstr("中村三郎"));
    EXPECT_THAT(t, Not(HasSubstr("三月次郎")));
    // The whole list is one print job.
    EXPECT_EQ(printing::countLines(t, "job"), 1);

    // Team 13001 only and March only leave 三月次郎 alone. 山田太郎 belongs to 13002, and 中村三郎 was
    // registered in June.
    r = cli({"print-list", "--kijun", "2010/05/05", "--dan", "13001", "13001", "--niti", "2026/03",
        "2026/03", "--now", "01:02:03"});
    ASSERT_EQ(r.status, 0) << r.err;
    t = traced();
    EXPECT_THAT(t, HasSubstr("text 8000 1000 2026/12/13  01:02:03\n"));
    EXPECT_THAT(t, HasSubstr("基 準 日 : 2010/05/05\n"));
    EXPECT_THAT(t, HasSubstr("三月次郎"));
    EXPECT_THAT(t, Not(HasSubstr("山田太郎")));
    // The age at the reference date: born 2000/05/05, ten on 2010/05/05, in the 4th year.
    EXPECT_THAT(t, HasSubstr("text 5000 3160 10小4\n"));

    // An ID issue range from January leaves out the unset ID months.
    ASSERT_EQ(cli({"print-list", "--id", "2026/01", "2026/12"}).status, 0);
    // None of the three has an ID month, so a range that starts at January drops them all. The
    // open default start keeps them.
    t = traced();
    EXPECT_THAT(t, HasSubstr("ID発行日 : 2026/01\n"));
    EXPECT_THAT(t, Not(HasSubstr("山田太郎")));
}

// Each command is paired with a string its printout must contain. Every one of them must open and
// close exactly one job.
TEST_F(PrintCommandsTest, EveryPrintCommandPrintsOneJob)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"print-tally"}, "集  計  表   (男子)"},
        {{"print-forms", "1"}, "主登録"},
        {{"print-forms", "2"}, "副登録"},
        {{"print-team-forms", "--ryakuna", "東京都", "--shozoku", "東京都水泳協会", "--daihyo",
             "会長"},
            "日本水泳連盟(東京都)団体登録"},
        {{"print-cover", "--dan", "13001", "13002"}, "登録・競技会申込集計表"},
        {{"print-entry-forms", "--dan", "13001", "13001"}, "三月次郎"},
    };
    for (const auto& [args, mark] : cases) {
        const test::CliRun r = cli(args);
        ASSERT_EQ(r.status, 0) << args[0] << r.err;
        // The trace holds this command's output alone, because each run replaces it.
        const std::string t = traced();
        EXPECT_THAT(t, HasSubstr(mark)) << args[0];
        EXPECT_EQ(printing::countLines(t, "job"), 1) << args[0];
        EXPECT_EQ(printing::countLines(t, "end"), 1) << args[0];
    }
    // The submitting body and its representative below the title.
    EXPECT_THAT(traced(), Not(HasSubstr("東京都水泳協会")));
    // After the loop the trace is print-entry-forms', which lacks the body name. The run here,
    // with --shozoku and --daihyo but no --ryakuna, must put both into the team form.
    ASSERT_EQ(
        cli({"print-team-forms", "--shozoku", "東京都水泳協会", "--daihyo", "会長"}).status, 0);
    EXPECT_THAT(traced(), HasSubstr("東京都水泳協会"));
    EXPECT_THAT(traced(), HasSubstr("会長"));
}

// Each bad line exits with status 2, and its message names the command. None of them reaches a
// printer, as the last check shows.
TEST_F(PrintCommandsTest, MalformedCommandLinesAreUsageErrors)
{
    const std::vector<std::vector<std::string>> cases = {
        {"print-forms"},
        {"print-forms", "3"},
        {"print-list", "--niti", "2026/04"},
        {"print-list", "--kijun"},
        {"print-list", "--nitti", "2026/04", "2026/12"},
        {"print-list", "extra"},
        {"print-tally", "--niti-s", "2026/04"},
        {"team-csv", "a.csv", "b.csv"},
        {"team-csv", "--kijun", "2026/12/13"},
    };
    for (const auto& args : cases) {
        const test::CliRun r = cli(args);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_THAT(r.err, HasSubstr(args[0])) << args.back();
    }
    // Even a misspelt option with two values gets a message that brings up --niti.
    EXPECT_THAT(cli({"print-list", "--nitti", "a", "b"}).err, HasSubstr("--niti"));
    EXPECT_FALSE(fs::exists(trace()));
}

// With no arguments, team-csv writes dantai13.csv into the exchange folder byte for byte like the
// fixture file, and reports 3 teams.
TEST_F(PrintCommandsTest, TeamCsvWritesTheFixtureByDefaultAndTheFileItIsGiven)
{
    test::CliRun r = cli({"team-csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    const fs::path file = dir / "ten" / "dantai13.csv";
    EXPECT_THAT(r.out, HasSubstr("3 teams written to "));
    EXPECT_EQ(
        test::readFile(file), test::readFile(fs::path(SWIMREG_PRINTING_FIXTURES) / "dantai13.csv"));

    // From March on, the March team too; to the file named, relative to the working folder.
    const fs::path other = dir / "other.csv";
    // --niti-s moves the start of the range to March. --dan 13003 13003 keeps one team, and the
    // trailing path replaces the default file.
    r = cli({"team-csv", "--niti-s", "2026/03", "--dan", "13003", "13003", other.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("1 teams written to " + other.string()));
    // 26 characters cover the team code, the six-part field and the month: 5 + 1 + 11 + 1 + 7 + 1.
    EXPECT_EQ(test::readFile(other).substr(0, 26), "13003,0-0-0-0-0-0,2026/03,");
}

// A folder that does not exist is a run error (status 1), not a usage error (status 2). The error
// names the file, and the folder is not created.
TEST_F(PrintCommandsTest, TeamCsvIntoAMissingFolderNamesItAndWritesNothing)
{
    const fs::path missing = dir / "nowhere" / "dantai13.csv";
    const test::CliRun r = cli({"team-csv", missing.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.err, HasSubstr(missing.string()));
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
}

} // namespace
} // namespace swimreg
