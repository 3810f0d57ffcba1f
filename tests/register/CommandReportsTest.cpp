// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "register/CommandReports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace swimreg::reg {
namespace {

// The status line of every batch command, from what the command returned: the counts in their
// order, a cancel, a stop, and the parts that depend on the settings of the run.
TEST(CommandReportsTest, EveryBatchCommandSaysWhatItDid)
{
    // The working values supply the prefecture, sex folder and course for the commands that take
    // them. In the expected texts, course 1 reads as 短水路 and course 0 as 長水路.
    store::WorkingValues wv {platform::Drives("/nonexistent")};
    wv.prefCode = "14";
    wv.sexFolder = "onna";
    wv.course = 1;
    ranking::RankSettings printOnly;
    // A print-only ranking reports pages, while a comma-separated text run reports written files
    // instead.
    printOnly.print = true;
    ranking::RankSettings csv;
    csv.text = csv.comma = true;
    csv.course = 0;
    relay::RelayListsSummary lists;
    // The relay counts at indexes 0 and 6 add up to the five relays the summary states.
    lists.listed[0] = 4;
    lists.listed[6] = 1;

    // A clearing count of -1 and a ranking result whose first member is true read as a cancel and
    // a stop. stop() adds a parenthesised note to a summary that has counts, and gives a sentence
    // of its own when the summary holds only the command name.
    const struct {
        platform::CommandSummary summary;
        std::string expected;
    } cases[] {
        {describeCleaning(wv, {120, 3, 4, 2}),
            "調整（団体） ken14 onna: 競技者 120件、書き直し 3件、空けた他所属 4件、付け替えた記録 "
            "2件"},
        {describeMerge(wv, {1, 2, 118}), "調整 ken14 onna: まとめ 1件、削除 2件、残り 118件"},
        {describeDeclinedMerge(wv), "調整 ken14 onna: 取り消しました（変更なし）"},
        {describeLinkExport(wv, {118, "/x/ten/ScmSwimmerdt.csv"}),
            "SCM連携データ ken14 onna: 競技者 118件、書き出し 1ファイル、ScmSwimmerdt.csv"},
        {describeRelayInput({12, 5, 7}), "リレー転送入力: 読込 12件、追加 5件、対象外 7件"},
        {describeRelayAdjust("otoko", 0, {2, 0}),
            "リレー調整 otoko 長水路: 対象 2ファイル、重複削除 0件"},
        {describeRelayLists("onna", 1, lists),
            "リレー印刷 onna 短水路: リレー 5件、書き出し 7ファイル"},
        {describeClearing(wv, 0), "記録の初期化 ken14 onna 短水路: 初期化 0件"},
        {describeClearing(wv, -1), "記録の初期化 ken14 onna 短水路: 取り消しました（変更なし）"},
        {describeRanking("otoko", printOnly, {false, 22}, 31),
            "ランキング otoko 長水路: 完了 22種目、印刷 31ページ"},
        {describeRanking("onna", csv, {true, 3}, 0),
            "ランキング onna 長水路: 完了 3種目、書き出し 3ファイル、中止しました"},
        {describeRelayInput({4, 2, 0}).stop(),
            "リレー転送入力: 読込 4件、追加 2件、対象外 0件（エラーで中断）"},
        {platform::CommandSummary(std::string(kRelayListsName)).stop(),
            "リレー印刷: エラーで中断しました"},
    };
    // Each text is compared whole, so the order of the counts and the separators are checked too.
    for (const auto& c : cases)
        EXPECT_EQ(c.summary.text(), c.expected);
}

} // namespace
} // namespace swimreg::reg
