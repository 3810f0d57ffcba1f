// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "Installation.h"
#include "exchange/EntryImport.h"
#include "exchange/ResultsImport.h"
#include "platform/CommandSummary.h"
#include "platform/Error.h"
#include "store/Store.h"

#include <gtest/gtest.h>

namespace swimreg::exchange {
namespace {

using platform::Answer;
using test::competitor;
using test::entry;
using test::header;
using test::Installation;

// `pages` and `files` add printed pages and written files after the counts. A count of 0 is still
// printed. `stop` appends the error suffix, and the copy keeps `s` itself unchanged. `cancel`
// drops the counts. A summary with no counts reports that it finished.
TEST(CommandSummary, CountsInOrderCancelAndStop)
{
    platform::CommandSummary s("リレー転送入力");
    s.add("作成", 3).add("更新", 0).pages(2).files(1).note("ken13.csv");
    EXPECT_EQ(s.text(),
        "リレー転送入力: 作成 3件、更新 0件、印刷 2ページ、書き出し 1ファイル、ken13.csv");
    EXPECT_EQ(s.count("作成"), 3);
    EXPECT_EQ(s.count("削除"), 0);
    EXPECT_EQ(platform::CommandSummary(s).stop().text(),
        "リレー転送入力: 作成 3件、更新 0件、印刷 2ページ、書き出し "
        "1ファイル、ken13.csv（エラーで中断）");
    EXPECT_EQ(platform::CommandSummary("記録の初期化").cancel().text(),
        "記録の初期化: 取り消しました（変更なし）");
    EXPECT_EQ(platform::CommandSummary("記録の初期化").stop().text(),
        "記録の初期化: エラーで中断しました");
    EXPECT_EQ(platform::CommandSummary("索引").text(), "索引: 終了しました");
}

class ImportSummaryTest : public ::testing::Test {
protected:
    // ken13 otoko: competitor 1 (team 13001, born 1996/06/15), indexed; 14 is not managed.
    ImportSummaryTest()
    {
        // The fixture competitor's old number is 13001 + 19960615 + 1. Prefecture 14 is not
        // managed here.
        inst.add("13", "otoko", competitor("0000123", "ﾔﾏﾀﾞ", 19960615, "1", {"13001"}));
        inst.rebuildIndexes("13", "otoko");
    }

    std::string file(std::string_view name, const std::vector<EntryFileRecord>& entries)
    {
        return inst.entryFile(name, header(), entries);
    }

    Installation inst {13};
};

TEST_F(ImportSummaryTest, EachImportSaysWhatItDid)
{
    // The registered competitor (already in team 13001: unchanged), one who gains a team, two
    // new ones of both sexes and one of a prefecture not managed here.
    const std::string entries = file("taikai.mos",
        {entry("13001", "19960615", '1', "ﾔﾏﾀﾞ", "3", "0000123"),
            entry("13001", "20000101", '1', "ｱｵｷ"), entry("13002", "20000101", '1', "ｱｵｷ"),
            entry("13002", "20010202", '5', "ｲﾄｳ"), entry("14001", "20010202", '5', "ｳｴﾉ")});
    // Counts worked out: the first ｱｵｷ entry creates a competitor and the second adds team 13002,
    // which counts as updated 1. ｲﾄｳ, sex 5, is created in onna. ﾔﾏﾀﾞ already has 13001 and is
    // unchanged. 14001 is outside the installation.
    const ImportSummary entered = importEntries(inst.wv, inst.dialogs, entries);
    EXPECT_EQ(describeImport(ImportKind::Entries, entries, entered).text(),
        "申込（個人）の読込 taikai.mos: 読込 5件、作成 2件、更新 1件、変更なし 1件、対象外 1件");
    // Registers are listed in the order the import first changed them.
    EXPECT_EQ(entered.changedRegisters,
        (std::vector<std::pair<std::string, std::string>> {{"13", "otoko"}, {"13", "onna"}}));

    // 13001 is created once for its two consecutive entries, and 13003 is created too. The 14001
    // entry is outside the installation, so nothing is updated.
    const std::string teams = file("dantai.mos",
        {entry("13001", "19960615", '1', "ﾔﾏﾀﾞ"), entry("13001", "20000101", '1', "ｱｵｷ"),
            entry("13003", "20010202", '5', "ｲﾄｳ"), entry("14001", "20010202", '5', "ｳｴﾉ")});
    EXPECT_EQ(
        describeImport(ImportKind::Teams, teams, importTeams(inst.wv, inst.dialogs, teams)).text(),
        "申込（団体）の読込 dantai.mos: 読込 4件、団体作成 2件、団体更新 0件、対象外 1件");

    EntryFileRecord faster = entry("13001", "19960615", '1', "ﾔﾏﾀﾞ");
    // A time of 3000 in event 0 on day 1 for the registered competitor.
    faster.times[0] = 3000;
    faster.days[0] = "1";
    EntryFileRecord noTime = entry("13001", "19960615", '1', "ﾔﾏﾀﾞ");
    EntryFileRecord unknown = entry("13001", "19990101", '1', "ﾀﾞﾚ");
    unknown.times[0] = 3000;
    const std::string results = file("taikai.kek", {faster, noTime, unknown});
    EXPECT_EQ(
        describeImport(ImportKind::Results, results, importResults(inst.wv, inst.dialogs, results))
            .text(),
        "大会結果の読込 taikai.kek: 読込 3件、記録更新 1件、変更なし 1件、登録なし 1件、"
        "競技場所追加 1件、対象外 0件");

    // The load question is cancelled, so the summary reports no change.
    inst.dialogs.queue(Answer::Cancel);
    EXPECT_EQ(
        describeImport(ImportKind::Results, results, importResults(inst.wv, inst.dialogs, results))
            .text(),
        "大会結果の読込 taikai.kek: 取り消しました（変更なし）");
    // Only the file name after the last backslash appears in the text.
    EXPECT_EQ(describeStoppedImport(ImportKind::Teams, "c:\\entry\\x.mos").text(),
        "申込（団体）の読込 x.mos: エラーで中断しました");
}

// The results import finds competitors through the old-number index, which the entry import
// leaves as it was: only the rebuild it offers lets the results reach the new competitors.
TEST_F(ImportSummaryTest, RebuildOfferedAfterEntriesLetsResultsFindNewCompetitors)
{
    std::vector<EntryFileRecord> entries;
    std::vector<EntryFileRecord> results;
    // Three births and two sexes give three new competitors in each of the otoko and onna
    // registers.
    for (const char* birth : {"20000101", "20000202", "20000303"}) {
        for (const char sex : {'1', '5'}) {
            entries.push_back(entry("13001", birth, sex, "ｱｵｷ"));
            EntryFileRecord r = entry("13001", birth, sex, "ｱｵｷ");
            r.times[0] = 3000;
            r.days[0] = "1";
            results.push_back(r);
        }
    }
    // The same import runs twice, once refusing the rebuild and once accepting it.
    for (const Answer answer : {Answer::Cancel, Answer::Ok}) {
        SCOPED_TRACE(answer == Answer::Ok ? "OK" : "Cancel");
        Installation fresh {13};
        const ImportSummary entered
            = importEntries(fresh.wv, fresh.dialogs, fresh.entryFile("a.mos", header(), entries));
        ASSERT_EQ(entered.created, 6);
        fresh.dialogs.queue(answer);
        const int rebuilt = offerIndexRebuild(fresh.wv, fresh.dialogs, entered);
        EXPECT_EQ(fresh.dialogs.texts().back(), kRebuildQuestion);
        // Accepting rebuilds the two changed registers.
        EXPECT_EQ(rebuilt, answer == Answer::Ok ? 2 : 0);
        // The window is left where the import left it.
        EXPECT_EQ(fresh.wv.sexFolder, "otoko");
        // Competitor 3 is the third new otoko competitor.
        EXPECT_EQ(fresh.wv.currentNumber, 3);
        EXPECT_TRUE(fresh.wv.registerFile.isOpen());

        const ImportSummary found
            = importResults(fresh.wv, fresh.dialogs, fresh.entryFile("a.kek", header(), results));
        // Without a rebuild, none of the six results finds its competitor.
        EXPECT_EQ(found.updated, answer == Answer::Ok ? 6 : 0);
        EXPECT_EQ(found.notFound, answer == Answer::Ok ? 0 : 6);
    }

    // Nothing added or changed: nothing to ask.
    Installation again {13};
    const std::string same = again.entryFile("b.mos", header(), {entries[0]});
    importEntries(again.wv, again.dialogs, same);
    // The second import of the same file changes nothing.
    const ImportSummary repeated = importEntries(again.wv, again.dialogs, same);
    EXPECT_EQ(repeated.unchanged, 1);
    const std::size_t asked = again.dialogs.shown().size();
    // No register changed, so no question is shown and 0 is returned.
    EXPECT_EQ(offerIndexRebuild(again.wv, again.dialogs, repeated), 0);
    EXPECT_EQ(again.dialogs.shown().size(), asked);
}

} // namespace
} // namespace swimreg::exchange
