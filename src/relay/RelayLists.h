// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "relay/RelayFile.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace swimreg::store {
struct WorkingValues;
}

namespace swimreg::relay {

// One event's list, line by line, from its relays in ranked order: a block heading (title and
// column line) before the 1st, 26th, 51st ... relay, preceded from the second on by a line of 81
// "-" and a line holding one carriage return; two lines per relay. Relays whose formatted times
// are equal share a rank.
std::vector<std::string> relayListLines(
    std::string_view title, const std::vector<const RelayRecord*>& ranked);

// The file name of a list: "ML23.csv".
std::string relayListName(std::string_view sexFolder, int course, int code);

struct RelayListsSummary {
    std::array<std::int32_t, kRelayEvents.size()> listed {}; // relays per event
};

// mnuRPrn (リレー › 印刷): for each relay event, the relays with a time of every managed
// prefecture of the current sex and course, ranked by time and, for equal times, by prefecture
// code and then in file order, written to <sex><course><code>.csv in the exchange folder (always
// rewritten, empty for an event without relays). Each relay file is read once. Ends with the
// first prefecture's female register, its last competitor; an error ends the command after that
// end state was reached, the lists written before it stay.
RelayListsSummary writeRelayLists(store::WorkingValues& wv);

} // namespace swimreg::relay
