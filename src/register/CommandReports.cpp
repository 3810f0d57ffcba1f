// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "register/CommandReports.h"

#include "store/Codes.h"

#include <numeric>

namespace swimreg::reg {

using platform::CommandSummary;

namespace {

// Joins a command's name and what it worked on with one space: kMergeName and "ken13 otoko" give
// the heading "調整 ken13 otoko".
CommandSummary named(std::string_view name, const std::string& what)
{
    return CommandSummary(std::string(name) + " " + what);
}

} // namespace

// Built from the prefecture code and the sex folder of the working values: prefCode "13" and
// sexFolder "otoko" give "ken13 otoko".
std::string registerName(const store::WorkingValues& wv)
{
    return "ken" + wv.prefCode + " " + wv.sexFolder;
}

// The course word comes from store::courseName, so the line reads the same as wherever else that
// name is shown for a course number.
std::string sexAndCourse(std::string_view sexFolder, int course)
{
    return std::string(sexFolder) + " " + std::string(store::courseName(course));
}

// The four counts of the cleaning are added to the line in a fixed order, each under its own
// label.
CommandSummary describeCleaning(const store::WorkingValues& wv, const exchange::CleaningSummary& s)
{
    return named(kCleaningName, registerName(wv))
        .add("競技者", s.competitors)
        .add("書き直し", s.rewritten)
        .add("空けた他所属", s.slotsCleared)
        .add("付け替えた記録", s.recordsRepointed);
}

CommandSummary describeMerge(const store::WorkingValues& wv, const exchange::MergeSummary& s)
{
    return named(kMergeName, registerName(wv))
        .add("まとめ", s.merged)
        .add("削除", s.removed)
        .add("残り", s.remaining);
}

// Uses the same heading as describeMerge, so the line still names the register, but it is marked
// cancelled instead of carrying counts.
CommandSummary describeDeclinedMerge(const store::WorkingValues& wv)
{
    return named(kMergeName, registerName(wv)).cancel();
}

// Exactly one file is counted, and the note carries only the file's name: the folder part of the
// path is dropped by filename().
CommandSummary describeLinkExport(
    const store::WorkingValues& wv, const exchange::LinkExportSummary& s)
{
    return named(kLinkExportName, registerName(wv))
        .add("競技者", s.lines)
        .files(1)
        .note(s.file.filename().string());
}

// Only the command name heads this line; it names no register, unlike the commands that work on
// one.
CommandSummary describeRelayInput(const relay::RelayInputSummary& s)
{
    return CommandSummary(std::string(kRelayInputName))
        .add("読込", s.results)
        .add("追加", s.appended)
        .add("対象外", s.skipped);
}

CommandSummary describeRelayAdjust(
    std::string_view sexFolder, int course, const relay::RelayAdjustSummary& s)
{
    return named(kRelayAdjustName, sexAndCourse(sexFolder, course))
        .add("対象", s.files, "ファイル")
        .add("重複削除", s.removed);
}

// The relays of every list are summed from 0LL so the total adds up as long long. One file is
// counted for each entry of listed: {3, 0, 5} gives リレー 8 and 3 files.
CommandSummary describeRelayLists(
    std::string_view sexFolder, int course, const relay::RelayListsSummary& s)
{
    return named(kRelayListsName, sexAndCourse(sexFolder, course))
        .add("リレー", std::accumulate(s.listed.begin(), s.listed.end(), 0LL))
        .files(static_cast<long long>(s.listed.size()));
}

// The heading adds the course of the working values to the register name. A negative count is a
// cancel, so the line carries no 初期化 count.
CommandSummary describeClearing(const store::WorkingValues& wv, std::int32_t cleared)
{
    CommandSummary summary
        = named(kClearingName, registerName(wv) + " " + std::string(store::courseName(wv.course)));
    if (cleared < 0)
        return summary.cancel();
    return summary.add("初期化", cleared);
}

// Files are counted only when text output was chosen, one per finished event, and pages only when
// printing was chosen. A cancelled run still reports the events it finished, with a note.
CommandSummary describeRanking(std::string_view sexFolder, const ranking::RankSettings& settings,
    const ranking::RankResult& r, int pages)
{
    CommandSummary summary = named(kRankingName, sexAndCourse(sexFolder, settings.course));
    summary.add("完了", r.eventsFinished, "種目");
    if (settings.text)
        summary.files(r.eventsFinished);
    if (settings.print)
        summary.pages(pages);
    if (r.cancelled)
        summary.note("中止しました");
    return summary;
}

} // namespace swimreg::reg
