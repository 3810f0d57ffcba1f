// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "exchange/Adjustment.h"
#include "exchange/LinkExport.h"
#include "platform/CommandSummary.h"
#include "ranking/Ranking.h"
#include "relay/RelayAdjust.h"
#include "relay/RelayInput.h"
#include "relay/RelayLists.h"
#include "store/WorkingValues.h"

#include <cstdint>
#include <string>
#include <string_view>

// The status lines of the batch commands that are not imports or checks (those describe
// themselves where they run): the main window shows them and swimreg-cli prints the same text.
// Each takes what the command returned and the working values it ran on.
namespace swimreg::reg {

// "ken13 otoko": the register a command worked on.
std::string registerName(const store::WorkingValues& wv);
// "otoko 長水路": the sex and course of the commands that go over every managed prefecture.
std::string sexAndCourse(std::string_view sexFolder, int course);

platform::CommandSummary describeCleaning(
    const store::WorkingValues& wv, const exchange::CleaningSummary& s);
platform::CommandSummary describeMerge(
    const store::WorkingValues& wv, const exchange::MergeSummary& s);
// The merge that the operator declined before it began.
platform::CommandSummary describeDeclinedMerge(const store::WorkingValues& wv);
platform::CommandSummary describeLinkExport(
    const store::WorkingValues& wv, const exchange::LinkExportSummary& s);

platform::CommandSummary describeRelayInput(const relay::RelayInputSummary& s);
platform::CommandSummary describeRelayAdjust(
    std::string_view sexFolder, int course, const relay::RelayAdjustSummary& s);
platform::CommandSummary describeRelayLists(
    std::string_view sexFolder, int course, const relay::RelayListsSummary& s);
// `cleared` as relay::clearRecords returns it: -1 when the operator cancelled.
platform::CommandSummary describeClearing(const store::WorkingValues& wv, std::int32_t cleared);

// `pages` is what the printer printed in the run (0 when nothing was printed).
platform::CommandSummary describeRanking(std::string_view sexFolder,
    const ranking::RankSettings& settings, const ranking::RankResult& r, int pages);

// The name each of these commands goes by in its line, for a line of a command that stopped.
inline constexpr std::string_view kCleaningName = "調整（団体）";
inline constexpr std::string_view kMergeName = "調整";
inline constexpr std::string_view kLinkExportName = "SCM連携データ";
inline constexpr std::string_view kRelayInputName = "リレー転送入力";
inline constexpr std::string_view kRelayAdjustName = "リレー調整";
inline constexpr std::string_view kRelayListsName = "リレー印刷";
inline constexpr std::string_view kClearingName = "記録の初期化";
inline constexpr std::string_view kRankingName = "ランキング";

} // namespace swimreg::reg
