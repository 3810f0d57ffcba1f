// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "relay/RelayLists.h"

#include "exchange/EntryImport.h"
#include "exchange/ImportSteps.h"
#include "platform/ControlFile.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "store/Codes.h"
#include "store/Dates.h"
#include "store/Records.h"
#include "store/Store.h"
#include "store/WorkingValues.h"

#include <algorithm>

namespace swimreg::relay {

namespace text = platform::text;

namespace {

// Relays per block: a heading comes before the 1st, 26th, 51st ... relay, and the line count
// reserved below depends on it.
constexpr std::size_t kBlock = 25;
constexpr std::string_view kColumns = "順位,記 録,所  属,名  前,才,名  前,才,場  所,年月日";

std::string age(std::int16_t years)
{
    return text::fit(std::to_string(years), 2);
}

std::string name(const RelayRecord& r, int s)
{
    return text::fit(r.Namae[s], 8);
}

// A relay of the collected lists: its sort key (time right-aligned in 6 characters and the
// prefecture code, short enough to need no allocation) and where its entry was collected. The
// sort moves these, not the entries with their twenty texts.
struct Listed {
    std::string key;
    std::size_t at;
};

} // namespace

std::vector<std::string> relayListLines(
    std::string_view title, const std::vector<const RelayRecord*>& ranked)
{
    std::vector<std::string> lines;
    // Room for two lines per relay plus at most four heading lines per started block; for 30
    // relays that is 60 + 2 × 4 = 68, against the 66 actually written.
    lines.reserve(ranked.size() * 2 + (ranked.size() / kBlock + 1) * 4);
    std::string previousTime;
    std::size_t rank = 0;
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        const RelayRecord& r = *ranked[i];
        if (i % kBlock == 0) {
            if (i > 0) {
                lines.push_back(std::string(81, '-'));
                lines.push_back("\r");
            }
            lines.emplace_back(title);
            lines.emplace_back(kColumns);
        }
        // Ranks compare the formatted times, so times that format alike tie even if their stored
        // numbers differ.
        const std::string time = store::timeText(r.Kiro);
        // Competition ranking: a new time takes its position, and a repeated time keeps the rank
        // of its first holder. For three relays whose times format as A, A, B, the ranks are 1, 1,
        // 3.
        if (i == 0 || time != previousTime)
            rank = i + 1;
        previousTime = time;
        // First line of a relay: rank, time, team, swimmers 1 and 2 with their ages, venue and
        // date, each text fitted to its width.
        lines.push_back(platform::num::str(static_cast<std::int64_t>(rank)) + "," + time + ","
            + text::fit(r.Shozoku, 6) + "," + name(r, 0) + "," + age(r.Nenrei[0]) + "," + name(r, 1)
            + "," + age(r.Nenrei[1]) + "," + text::fit(r.Basho, 6) + "," + text::fit(r.Nichi, 10));
        // Second line: two empty fields, then the first swimmer's time in parentheses, then
        // swimmers 3 and 4 with their ages.
        lines.push_back(",,(" + store::timeText(r.kiro1ei) + ")," + name(r, 2) + ","
            + age(r.Nenrei[2]) + "," + name(r, 3) + "," + age(r.Nenrei[3]));
    }
    return lines;
}

std::string relayListName(std::string_view sexFolder, int course, int code)
{
    std::string name = relayFileName(sexFolder, course, code);
    // The list takes the relay file's name with its last four characters replaced by ".csv".
    return name.substr(0, name.size() - 4) + ".csv";
}

RelayListsSummary writeRelayLists(store::WorkingValues& wv)
{
    RelayListsSummary summary;
    // Any sex folder other than "otoko" is titled as the women's list.
    const std::string title = wv.sexFolder == "otoko" ? "男子" : "女子";
    try {
        for (std::size_t ev = 0; ev < kRelayEvents.size(); ++ev) {
            const RelayEvent& event = kRelayEvents[ev];
            std::vector<RelayRecord> entries;
            std::vector<Listed> listed;
            for (int pref = 1; pref <= store::kPrefectureCodes; ++pref) {
                if (!store::isManaged(wv, pref))
                    continue;
                const std::string code = store::prefectureCodeText(pref);
                // One file per managed prefecture and event. The lists stay empty when no managed
                // prefecture has relays for the event.
                const RelayFile file = openRelayFile(
                    wv, code, wv.sexFolder, wv.course, event.code, RelayFile::Missing::Empty);
                for (RelayRecord& r : file.entries()) {
                    // A relay without a time (0) is left out of the list.
                    if (r.Kiro == 0)
                        continue;
                    // The key puts the time first and the prefecture code after it, so the code
                    // only decides between equal times. `at` is read before the push below, so it
                    // is the index the entry gets.
                    listed.push_back(
                        {text::alignRight(std::to_string(r.Kiro), 6) + code, entries.size()});
                    entries.push_back(std::move(r));
                }
            }
            // Collected by prefecture and then in file order, which equal keys keep.
            std::stable_sort(listed.begin(), listed.end(),
                [](const Listed& a, const Listed& b) { return a.key < b.key; });
            // Pointers into `entries` stay valid because nothing is added to it after this.
            std::vector<const RelayRecord*> ranked;
            ranked.reserve(listed.size());
            for (const Listed& l : listed)
                ranked.push_back(&entries[l.at]);
            // The list is written even when empty, so an old list of the event never survives.
            platform::writeTextFile(
                wv.host(wv.exchangeFolder + relayListName(wv.sexFolder, wv.course, event.code)),
                relayListLines(title + std::string(event.name), ranked));
            summary.listed[ev] = static_cast<std::int32_t>(listed.size());
        }
    } catch (const platform::Error&) {
        // The female end state is set before the error goes on, matching the end state of a run
        // without error.
        exchange::steps::endAfterError(wv, "onna");
        throw;
    }
    exchange::selectFirstRegister(wv, "onna");
    return summary;
}

} // namespace swimreg::relay
