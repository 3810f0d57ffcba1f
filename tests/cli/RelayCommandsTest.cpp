// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "CliRun.h"
#include "RelayInstallation.h"
#include "platform/Cp932.h"
#include "store/Store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace swimreg {
namespace {

namespace fs = std::filesystem;
using relay::test::Result;
using test::CliRun;

// Prefecture 13 managed, 27 not; the exchange folder holds a competition export with one relay
// of 13, one of 27 and an individual result.
class RelayCommandsTest : public ::testing::Test {
protected:
    RelayCommandsTest()
    {
        // The exchange folder gets a games file and a results file of three results. Field 31 set
        // to 27001 gives prefecture 27, and field 2 set to "1" makes an individual result.
        inst.writeGames("1", "市民プール");
        inst.writeResults({Result(), Result().set(31, "27001"), Result().set(2, "1")});
    }

    // Input is fed to the command's prompts, as clear-records does with "cancel".
    CliRun cli(std::vector<std::string> args, const std::string& input = {}) const
    {
        args.insert(args.begin(),
            {"--root", inst.dir.path().string(), "--data", inst.data("").string(), "--exchange",
                inst.exchange("").string()});
        return test::runCli(args, input);
    }

    std::size_t relays(std::string_view pref, int code = 23) const
    {
        // Counts the relays stored for the men's long course in one event, 23 unless another code
        // is given.
        return inst.relays(pref, "otoko", 0, code).size();
    }

    relay::test::RelayInstallation inst {13};
};

TEST_F(RelayCommandsTest, InputTwiceThenAdjustLeavesOneEntryAndListsRankIt)
{
    // Input does not look for entries already stored, so the second run adds the same relay again
    // and leaves two.
    for (int run = 1; run <= 2; ++run) {
        const CliRun r = cli({"relay-input"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "リレー転送入力: 読込 3件、追加 1件、対象外 2件\n");
        EXPECT_EQ(relays("13"), static_cast<std::size_t>(run));
    }
    EXPECT_EQ(relays("27"), 0u);
    // The out-of-scope relay of prefecture 27 creates no file at all.
    EXPECT_FALSE(fs::exists(inst.relayPath("27", "otoko", 0, 23)));

    // Another sex or course has nothing to adjust.
    const CliRun women = cli({"--sex", "onna", "relay-adjust"});
    ASSERT_EQ(women.status, 0) << women.err;
    EXPECT_EQ(women.out, "リレー調整 onna 長水路: 対象 0ファイル、重複削除 0件\n");
    EXPECT_EQ(relays("13"), 2u);

    const CliRun adjusted = cli({"relay-adjust"});
    ASSERT_EQ(adjusted.status, 0) << adjusted.err;
    // Adjusting removes the duplicate and leaves one entry.
    EXPECT_EQ(adjusted.out, "リレー調整 otoko 長水路: 対象 1ファイル、重複削除 1件\n");
    EXPECT_EQ(relays("13"), 1u);

    const CliRun lists = cli({"relay-lists"});
    ASSERT_EQ(lists.status, 0) << lists.err;
    // The lists command reports 7 files, and the loop checks one ML file for each entry in
    // kRelayEvents.
    EXPECT_EQ(lists.out, "リレー印刷 otoko 長水路: リレー 1件、書き出し 7ファイル\n");
    for (const relay::RelayEvent& e : relay::kRelayEvents) {
        const fs::path list = inst.exchange("ML" + std::to_string(e.code) + ".csv");
        // An event without relays still has its list, empty.
        EXPECT_EQ(fs::file_size(list) == 0, e.code != 23) << list;
    }
    const std::string ml23
        = platform::cp932::decode(swimreg::test::readFile(inst.exchange("ML23.csv")));
    EXPECT_NE(ml23.find(" 1, 1:45.23,ＳＣ水泳  ,山田　一郎   ,13,"), std::string::npos) << ml23;

    // An extra positional argument makes either command a usage error.
    EXPECT_EQ(cli({"relay-input", "now"}).status, 2);
    EXPECT_EQ(cli({"relay-lists", "x"}).status, 2);
}

TEST_F(RelayCommandsTest, FailedInputNamesTheFileAndKeepsWhatWasAppended)
{
    // Without Results.Dat the command fails with status 1, and the error names the missing file.
    fs::remove(inst.exchange("Results.Dat"));
    const CliRun missing = cli({"relay-input"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("Results.Dat"), std::string::npos) << missing.err;

    // The second result names prefecture "ab": the command stops there, the first stays.
    inst.writeResults({Result(), Result().set(31, "ab001"), Result()});
    // The error names both its number and the file and result that caused it. The first result's
    // relay was appended before the stop, so it stays.
    const CliRun invalid = cli({"relay-input"});
    EXPECT_EQ(invalid.status, 1);
    EXPECT_NE(invalid.err.find("Err No. 5"), std::string::npos) << invalid.err;
    EXPECT_NE(invalid.err.find("Results.Dat 結果 No.2"), std::string::npos) << invalid.err;
    EXPECT_EQ(relays("13"), 1u);
}

// A competitor with best records in both courses.
store::CompetitorRecord withRecords()
{
    // Only even event indexes get a time. Times differ by event and course (3000 + event +
    // course), so the comparison later shows which slots were cleared.
    store::CompetitorRecord r = store::CompetitorRecord::empty();
    for (int c = 0; c < store::kCourses; ++c) {
        for (int e = 0; e < store::kEvents; e += 2) {
            r.Kiroku[c][e] = 3000 + e + c;
            r.Kizitu[c][e] = 20080601;
            r.Basho[c][e] = 1;
            r.Sho[c][e] = "1";
        }
    }
    return r;
}

TEST_F(RelayCommandsTest, ClearRecordsAsksAndClearsOnlyTheChosenCourse)
{
    // No register: nothing is created, nothing asked.
    const CliRun none = cli({"--yes", "clear-records"});
    // Without a register the command fails before it asks anything, and it creates no register
    // file.
    EXPECT_EQ(none.status, 1);
    EXPECT_FALSE(fs::exists(inst.data("ken13/otoko/kozin.dat")));

    inst.append(withRecords());
    inst.append(withRecords());
    const std::vector<store::CompetitorRecord> originals {
        store::competitorAt(inst.wv, 1), store::competitorAt(inst.wv, 2)};
    // Closed so the CLI's own run of the command sees the appended bytes.
    inst.wv.registerFile.close();
    // host() maps the register's stored path to its place on disk, so the raw bytes can be
    // compared before and after.
    const fs::path kozin = inst.wv.host(store::registerFilePath(inst.wv, "kozin.dat"));
    const std::string before = swimreg::test::readFile(kozin);

    // An answer other than yes cancels the clearing, with status 0 and the file unchanged byte for
    // byte. The question goes to stderr.
    const CliRun cancelled = cli({"--course", "1", "clear-records"}, "cancel\n");
    ASSERT_EQ(cancelled.status, 0) << cancelled.err;
    EXPECT_EQ(cancelled.out, "記録の初期化 ken13 otoko 短水路: 取り消しました（変更なし）\n");
    EXPECT_NE(
        cancelled.err.find("県番号13・男子の短水路の記録をすべて消去します。"), std::string::npos)
        << cancelled.err;
    EXPECT_EQ(swimreg::test::readFile(kozin), before);

    const CliRun cleared = cli({"--pref", "13", "--course", "1", "--yes", "clear-records"});
    ASSERT_EQ(cleared.status, 0) << cleared.err;
    EXPECT_EQ(cleared.out, "記録の初期化 ken13 otoko 短水路: 初期化 2件\n");
    // Reopened because the register was closed above and the command rewrote it.
    store::OpenRegister(inst.wv);
    for (std::int32_t k = 1; k <= 2; ++k) {
        const store::CompetitorRecord r = store::competitorAt(inst.wv, k);
        // The expected record is the original with course 1 cleared in every event: time, date and
        // place 0, slot digit blank. Course 0 must come through untouched.
        store::CompetitorRecord expected = originals[static_cast<std::size_t>(k) - 1];
        for (int e = 0; e < store::kEvents; ++e) {
            expected.Kiroku[1][e] = 0;
            expected.Kizitu[1][e] = 0;
            expected.Basho[1][e] = 0;
            expected.Sho[1][e] = " ";
        }
        EXPECT_EQ(r.encode(), expected.encode()) << k;
    }
    // Positional arguments make clear-records a usage error.
    EXPECT_EQ(cli({"clear-records", "all"}).status, 2);
}

} // namespace
} // namespace swimreg
