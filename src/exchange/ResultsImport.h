// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "exchange/EntryImport.h"
#include "store/WorkingValues.h"

#include <string_view>

namespace swimreg::platform {
class Dialogs;
}

namespace swimreg::exchange {

// mnuInThaku (転送 › 入力 › 競技個人（kek）): the results of a competition improve the best
// records of competitors already registered. The venue is found by family name in Basho.dat or
// added; each entry of a managed prefecture is found by old number only (results never create
// competitors), and for every event swum strictly faster than the best time of the header's
// course the time, the competition day's date, the venue and the affiliation digit are stored.
// Times of 0 and of 666666 or more are no times. An error ends the command (thrown to the
// caller) after the working values were put in their end state; records written before it stay
// written. Ends like the entry import.
ImportSummary importResults(store::WorkingValues& wv, platform::Dialogs& dialogs,
    std::string_view file, CompetitorLookup* lookup = nullptr);

// The venue number of a competition venue: the first stored venue whose family name equals the
// name's, else a new venue written under the next number.
std::int16_t venueNumber(store::WorkingValues& wv, std::string_view name);

} // namespace swimreg::exchange
