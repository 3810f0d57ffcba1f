// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "exchange/ResultsImport.h"

#include "exchange/CompetitorLookup.h"
#include "exchange/EntryFile.h"
#include "exchange/ImportSteps.h"
#include "platform/Dialogs.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "store/Index.h"
#include "store/Store.h"

#include <filesystem>

namespace swimreg::exchange {

using platform::Error;
using platform::ErrorNumber;
using store::WorkingValues;
namespace num = platform::num;

namespace {

// Best records of competitor `wv.current` improved by one result entry; true when any was.
bool improve(WorkingValues& wv, const EntryFileHeader& header, const EntryFileRecord& entry,
    std::int32_t i, std::int16_t venue)
{
    // The course comes from the file header and is range-checked before it indexes Kiroku.
    const int c = header.course;
    if (c < 0 || c >= store::kCourses)
        throw Error(ErrorNumber::SubscriptOutOfRange, "コース " + std::to_string(c));
    store::CompetitorRecord& r = wv.current;
    const std::string team = entry.teamCode();
    bool improved = false;
    for (int e = 0; e < store::kEvents; ++e) {
        const std::int32_t t = entry.times[e];
        // A time counts only between 0 and kNoTime, and only when no record is stored (0) or the
        // stored one is slower. A stored 6543 is replaced by 6500, but not by 6543.
        if (t <= 0 || t >= kNoTime || (r.Kiroku[c][e] != 0 && r.Kiroku[c][e] <= t))
            continue;
        // The entry's day text is parsed and range-checked; day "2" selects header.days[1] as the
        // record date.
        const double day = num::val(entry.days[e]);
        if (day < 1 || day > kCompetitionDays)
            throw Error(ErrorNumber::SubscriptOutOfRange,
                "申込データ No." + std::to_string(i) + " 種目 " + std::to_string(e) + " 競技日 "
                    + entry.days[e]);
        r.Kiroku[c][e] = t;
        r.Kizitu[c][e] = header.days[static_cast<std::size_t>(day) - 1];
        r.Basho[c][e] = venue;
        // Sho gets the 1-based slot of the entry's team among Shozoku; a team in no slot leaves
        // Sho as it was.
        for (int n = 0; n < store::kAffiliations; ++n) {
            if (r.Shozoku[n] == team) {
                r.Sho[c][e] = std::to_string(n + 1);
                break;
            }
        }
        improved = true;
    }
    return improved;
}

// The number of venues in Basho.dat; a missing Basho.dat has no venues yet (the first new
// venue creates it).
std::int16_t storedVenues(WorkingValues& wv)
{
    if (!std::filesystem::exists(wv.host(store::dataFilePath(wv, "Basho.dat"))))
        return 0;
    // Reading venue 1 also sets wv.venueCount.
    store::ReadVenue(wv, 1);
    return wv.venueCount;
}

} // namespace

std::int16_t venueNumber(WorkingValues& wv, std::string_view name)
{
    // Names are matched by FamilyName, and the first stored venue that matches wins.
    const std::string wanted = store::FamilyName(name);
    const std::int16_t count = storedVenues(wv);
    for (std::int32_t v = 1; v <= count; ++v) {
        store::ReadVenue(wv, static_cast<std::int16_t>(v));
        if (store::FamilyName(wv.venueName) == wanted)
            return v;
    }
    // A new venue is appended as count + 1; checkedInt16 rejects a number beyond the int16 range.
    // wv.venueName is overwritten either way.
    const std::int16_t added = num::checkedInt16(std::int64_t {count} + 1);
    wv.venueName = std::string(name);
    store::WriteVenue(wv, added);
    return added;
}

ImportSummary importResults(
    WorkingValues& wv, platform::Dialogs& dialogs, std::string_view file, CompetitorLookup* given)
{
    RegisterLookup inMemory;
    CompetitorLookup& lookup = given ? *given : inMemory;
    ImportSummary summary;
    // Asked before any file is read or closed, so Cancel leaves everything as it was.
    if (!dialogs.askOkCancel(steps::fileName(file) + " の大会結果を読み込みますか？", {})) {
        summary.cancelled = true;
        return summary;
    }
    const EntryFile entries(wv.host(file));
    const EntryFileHeader& header = entries.header();
    steps::closeFiles(wv);
    try {
        steps::checkRegisters(wv, entries);
        // Counted before venueNumber, so a returned number above this count means it was just
        // added.
        const std::int16_t venues = storedVenues(wv);
        const std::int16_t venue = venueNumber(wv, header.venue);
        if (venue > venues)
            summary.venuesAdded = 1;
        const std::int32_t n = header.count;
        // Declared inside the try: on an error it is destroyed before endAfterError runs and
        // reports where the import stopped.
        steps::Progress progress(dialogs, n);
        steps::KeptRegisters registers;
        for (std::int32_t i = 1; i <= n; ++i) {
            const EntryFileRecord entry = entries.entry(i);
            // Set before the entry is processed, so after an error the summary names the entry
            // that stopped the import.
            summary.entries = i;
            progress.done(i);
            const int code = entryPrefecture(entry, i);
            if (!store::isManaged(wv, code)) {
                ++summary.skipped;
                continue;
            }
            // The lookup is told about each switch so it searches the register that is now
            // current.
            if (registers.select(wv, code, entry.sexFolder()))
                lookup.registerOpened(wv);
            const std::int32_t k = steps::inRegister(wv, lookup.byOldNumber(wv, entry.oldNumber));
            if (k == 0) {
                ++summary.notFound;
                continue;
            }
            store::ReadCompetitor(wv, k);
            wv.currentNumber = k;
            if (improve(wv, header, entry, i, venue)) {
                ++summary.updated;
                summary.registerChanged(wv);
            } else {
                ++summary.unchanged;
            }
            // Written back even when unchanged, and the lookup is told about every write.
            store::WriteCompetitor(wv, k);
            lookup.written(wv, k);
        }
    } catch (...) {
        // Entries written before the error stay written; the end state is reached as far as
        // possible, then the first error is rethrown.
        steps::endAfterError(wv);
        throw;
    }
    selectFirstRegister(wv);
    return summary;
}

} // namespace swimreg::exchange
