// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "relay/RelayFile.h"

#include <cstdint>
#include <vector>

namespace swimreg::store {
struct WorkingValues;
}

namespace swimreg::relay {

struct RelayAdjustSummary {
    std::int32_t files = 0; // relay files with entries
    std::int32_t removed = 0; // repeated entries taken out
};

// The repeats among entries 1..n removed in place: for each entry i, every later entry with the
// same four swimmers (each name squeezed, compared name by name) is taken out, the last entry
// moving into its place; the better of the two times stays at i. A time of 0 (an entry dropped
// in the maintenance window) is slower than any time, and of equal times the earlier entry
// stays. Returns the new count; `changed` marks the positions (0-based) that now hold another
// entry. Positions from the new count on keep what they held.
std::int32_t removeRepeats(std::vector<RelayRecord>& entries, std::vector<bool>& changed);

// mnuRCho (リレー › 調整): removeRepeats on every relay file of the current sex and course, for
// each relay event and managed prefecture; only the positions that changed and the count are
// written. No question is asked. Ends like the transfer input; an error ends the command after
// the working values were put in that end state, files adjusted before it stay adjusted.
RelayAdjustSummary adjustRelays(store::WorkingValues& wv);

} // namespace swimreg::relay
