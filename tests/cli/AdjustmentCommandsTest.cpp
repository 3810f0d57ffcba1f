// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "CliRun.h"
#include "platform/Cp932.h"
#include "store/Index.h"
#include "store/Store.h"
#include "support/DataFolder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace swimreg {
namespace {

namespace fs = std::filesystem;
using store::CompetitorRecord;
using test::CliRun;

// Prefecture 13 managed; its male register holds one person twice and one competitor whose
// other team repeats the main team.
class AdjustmentCommandsTest : public ::testing::Test, protected test::DataFolder {
protected:
    // The managed-prefecture list is written before the register is filled, and the indexes are
    // rebuilt after the last append, so every command under test finds prefecture 13 complete.
    AdjustmentCommandsTest()
    {
        // Flag 12 stands for prefecture 13, one place below its code.
        wv.managedFlags[12] = '1';
        store::WriteManagedPrefectures(wv);
        // Competitor 1: its third team repeats the first and its first award mark is 3;
        // clean-team-slots is expected to blank that slot and set the mark to 1.
        append(person("0000001", "ﾔﾏﾀﾞ", {"13001", "     ", "13001"}, "3"));
        // Same kana as competitor 1 and the same birth date from person(), the pair that
        // merge-duplicates joins.
        append(person("0000000", "ﾔﾏﾀﾞ", {"13002"}, "1"));
        append(person("0000003", "ｻﾄｳ", {"13003"}, "1"));
        // The register is closed because each command runs as a separate swimreg-cli process that
        // opens it itself.
        store::RebuildIndexes(wv);
        wv.registerFile.close();
    }

    // Teams fill Shozoku from the first slot; the record goes through its byte form and back, so
    // it matches what the register would return.
    static CompetitorRecord person(std::string_view bango, std::string_view kana,
        std::vector<std::string> teams, std::string_view sho)
    {
        CompetitorRecord r = CompetitorRecord::empty();
        r.Bango = std::string(bango);
        r.Kanamei = std::string(kana);
        r.Seinen = 19990101;
        r.Sei = "1";
        for (std::size_t n = 0; n < teams.size(); ++n)
            r.Shozoku[n] = teams[n];
        r.Kiroku[0][0] = 3000;
        r.Sho[0][0] = std::string(sho);
        return CompetitorRecord::decode(r.encode());
    }

    // The folder options come first and a test's own arguments follow them; exchange files go to
    // dir/ten.
    CliRun cli(std::vector<std::string> args, const std::string& input = {}) const
    {
        args.insert(args.begin(),
            {"--root", dir.path().string(), "--data", data("").string(), "--exchange",
                (dir / "ten").string()});
        return test::runCli(args, input);
    }

    std::string kozin() const { return test::readFile(data("ken13/Otoko/kozin.dat")); }
    // Reopens the register the fixture closed; k counts competitors from 1.
    CompetitorRecord stored(std::int32_t k)
    {
        store::OpenRegister(wv);
        return store::competitorAt(wv, k);
    }
};

TEST_F(AdjustmentCommandsTest, CleanTeamSlotsReportsWhatChanged)
{
    const CliRun r = cli({"clean-team-slots"});
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out,
        "調整（団体） ken13 otoko: 競技者 3件、書き直し 1件、空けた他所属 1件、"
        "付け替えた記録 1件\n");
    const CompetitorRecord first = stored(1);
    EXPECT_EQ(first.Shozoku[2], "     ");
    EXPECT_EQ(first.Sho[0][0], "1");
    // An extra argument is a usage error, status 2.
    EXPECT_EQ(cli({"clean-team-slots", "now"}).status, 2);
}

TEST_F(AdjustmentCommandsTest, MergeDuplicatesAsksFirst)
{
    const std::string before = kozin();
    // The answer is read from the input; cancel must leave kozin.dat byte for byte unchanged.
    const CliRun cancelled = cli({"merge-duplicates"}, "cancel\n");
    ASSERT_EQ(cancelled.status, 0) << cancelled.out;
    EXPECT_EQ(cancelled.out, "調整 ken13 otoko: 取り消しました（変更なし）\n");
    EXPECT_EQ(kozin(), before);

    const CliRun merged = cli({"--yes", "merge-duplicates"});
    ASSERT_EQ(merged.status, 0) << merged.out;
    EXPECT_EQ(merged.out, "調整 ken13 otoko: まとめ 1件、削除 1件、残り 2件\n");
    store::OpenRegister(wv);
    // Three competitors less the one deleted.
    EXPECT_EQ(wv.registerCount, 2);
}

TEST_F(AdjustmentCommandsTest, ExportLinkFromTheDefaultOrAGivenTemplate)
{
    fs::create_directories(dir / "ten");
    std::string names;
    for (int i = 1; i <= 51; ++i)
        names += (i > 1 ? "," : "") + std::string("f") + std::to_string(i);
    fs::create_directories(dir / "c" / "ctl");
    // The run without a path finds its template here under dir/c/ctl, which the third run also
    // reaches as the drive path c:\ctl\ScmSwimmerdt.w; mine.w carries a 52nd name.
    test::writeFile(dir / "c" / "ctl" / "ScmSwimmerdt.w", names + "\r\n");
    test::writeFile(dir / "mine.w", names + ",g\r\n");

    const fs::path out = dir / "ten" / "ScmSwimmerdt.csv";
    for (const std::vector<std::string>& args :
        {std::vector<std::string> {"export-link"}, {"export-link", (dir / "mine.w").string()},
            {"export-link", "c:\\ctl\\ScmSwimmerdt.w"}}) {
        // Removed before each run, so every pass must write the file anew.
        fs::remove(out);
        const CliRun r = cli(args);
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(
            r.out, "SCM連携データ ken13 otoko: 競技者 4件、書き出し 1ファイル、ScmSwimmerdt.csv\n");
        const std::string file = test::readFile(out);
        EXPECT_TRUE(file.starts_with("\"f1\",\"f2\",")) << file.substr(0, 40);
        EXPECT_TRUE(file.ends_with(",2,,,\"     \"\r\n"));
    }
    // A missing template fails with status 1; two templates are a usage error.
    EXPECT_EQ(cli({"export-link", (dir / "none.w").string()}).status, 1);
    EXPECT_EQ(cli({"export-link", "a", "b"}).status, 2);
}

} // namespace
} // namespace swimreg
