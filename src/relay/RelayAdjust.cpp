// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "relay/RelayAdjust.h"

#include "exchange/EntryImport.h"
#include "exchange/ImportSteps.h"
#include "platform/Error.h"
#include "store/Index.h"
#include "store/Records.h"
#include "store/Store.h"

#include <array>
#include <string>

namespace swimreg::relay {

namespace {

using Swimmers = std::array<std::string, kSwimmers>;

// The key is the four squeezed names in entry order, so the same swimmers in another order make
// another key and are never taken for a repeat.
Swimmers swimmersOf(const RelayRecord& r)
{
    Swimmers s;
    for (int i = 0; i < kSwimmers; ++i)
        s[i] = store::SqueezeName(r.Namae[i]);
    return s;
}

// A time of 0 is no time: any time beats it.
bool faster(std::int32_t time, std::int32_t than)
{
    // Example: faster(5000, 0) is true, faster(0, 5000) is false, and faster(5000, 5000) is false,
    // which is why of two equal times the earlier entry stays.
    return time != 0 && (than == 0 || time < than);
}

} // namespace

std::int32_t removeRepeats(std::vector<RelayRecord>& entries, std::vector<bool>& changed)
{
    const std::size_t count = entries.size();
    changed.assign(count, false);
    std::vector<Swimmers> keys;
    keys.reserve(count);
    for (const RelayRecord& r : entries)
        keys.push_back(swimmersOf(r));
    std::size_t n = count;
    // `n` shrinks as repeats are taken out, so the walk never reaches entries already moved past
    // the end; an empty or one-entry list skips the loop and returns its size.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        std::size_t j = i + 1;
        // `j` is not advanced after a removal, because the entry moved into position j from the
        // end must itself be compared with entry i.
        while (j < n) {
            if (keys[j] != keys[i]) {
                ++j;
                continue;
            }
            if (faster(entries[j].Kiro, entries[i].Kiro)) {
                // The whole later record replaces entry i, not only its time; `keys[i]` needs no
                // update since both keys are equal.
                entries[i] = entries[j];
                changed[i] = true;
            }
            // Example: with A, B, A2, C where A2 repeats A and is faster, A2 goes to position 0, C
            // moves to position 2, both are marked changed, and the count becomes 3. When the
            // repeat is the last entry, nothing moves and only the count drops.
            if (j + 1 < n) {
                entries[j] = entries[n - 1];
                keys[j] = keys[n - 1];
                changed[j] = true;
            }
            --n;
        }
    }
    return static_cast<std::int32_t>(n);
}

RelayAdjustSummary adjustRelays(store::WorkingValues& wv)
{
    RelayAdjustSummary summary;
    try {
        for (const RelayEvent& event : kRelayEvents) {
            for (int pref = 1; pref <= store::kPrefectureCodes; ++pref) {
                if (!store::isManaged(wv, pref))
                    continue;
                // Missing::Empty keeps prefectures without a file for this event from getting one
                // created.
                RelayFile file = openRelayFile(wv, store::prefectureCodeText(pref), wv.sexFolder,
                    wv.course, event.code, RelayFile::Missing::Empty);
                if (file.count() == 0)
                    continue;
                ++summary.files;
                std::vector<RelayRecord> entries = file.entries();
                std::vector<bool> changed;
                const std::int32_t n = removeRepeats(entries, changed);
                // The 1-based entry number k is index k - 1 in the vector; unchanged positions are
                // not rewritten.
                for (std::int32_t k = 1; k <= n; ++k) {
                    if (changed[static_cast<std::size_t>(k) - 1])
                        file.write(k, entries[static_cast<std::size_t>(k) - 1]);
                }
                // This runs before writeCount, while file.count() still gives the old count; the
                // records past the new count stay in the file but are no longer counted.
                summary.removed += file.count() - n;
                file.writeCount(n);
            }
        }
    } catch (const platform::Error&) {
        // The working values are put in the end state before the error goes on to the caller.
        exchange::steps::endAfterError(wv);
        throw;
    }
    // Reached only when every file was adjusted.
    exchange::selectFirstRegister(wv);
    return summary;
}

} // namespace swimreg::relay
