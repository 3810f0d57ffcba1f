// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "store/Records.h"
#include "store/WorkingValues.h"

#include <cstdint>
#include <string>
#include <string_view>

// The two repairs of the duplicate-check menu on the register of the current prefecture and
// sex: the team-slot cleaning 調整（団体） (mnuCheckChosei1) and the merge of duplicate
// competitors 調整 (mnuCheckChosei). Both change kozin.dat in place, without undo, and end by
// rebuilding the register's index files. Errors are platform::Error and end the command where
// they happen; what was stored before stays stored.
namespace swimreg::exchange {

struct CleaningSummary {
    std::int32_t competitors = 0; // records looked at
    std::int32_t rewritten = 0; // records written back
    std::int32_t slotsCleared = 0; // other-team slots that named a team and were emptied
    std::int32_t recordsRepointed = 0; // best records moved to the main or sub slot
};

// Empties other 1..3 where they repeat the main team, then where they repeat the sub team, and
// points the best records that named the emptied slot at the main ("1") or sub ("2") slot.
// Slots compare as five characters with their blanks, so a blank other slot "repeats" a blank
// main or sub slot: it stays blank, but its best records still move. Returns whether anything
// changed.
bool cleanTeamSlots(store::CompetitorRecord& r, CleaningSummary& summary);

// mnuCheckChosei1: every competitor of the register cleaned as above; only changed records are
// written. The register stays open with its count; the current competitor is left as it was.
CleaningSummary CleanTeamSlots(store::WorkingValues& wv);

struct MergeSummary {
    std::int32_t merged = 0; // competitors merged into an earlier one of the same person
    std::int32_t removed = 0; // records that left the register (marked ones of earlier runs too)
    std::int32_t remaining = 0; // the new register count
};

// The question swimreg-cli asks before the merge (the menu item is never available).
inline constexpr std::string_view kMergeQuestion
    = "同じフリカナと生年月日の競技者を１件にまとめます。よろしいですか？";

// Takes into `into` what it lacks from `from`: registration number, registration month and
// team slots where `into` has none, and per event and course the best record when `into` has no
// time or `from` has a faster one (a zero time never replaces one).
void mergeCompetitor(store::CompetitorRecord& into, const store::CompetitorRecord& from);

// mnuCheckChosei: walks IndexK.dat; a competitor whose kana equals the previous entry's and
// whose birth date equals the reference competitor's is merged into it and marked deleted;
// any other entry becomes the reference. Marked records are then filled from the end of the
// register, the count shrinks (records past it stay in the file) and the indexes are rebuilt.
//
// Only the index is compared, so an index that no longer matches the register (an entry beyond
// the count, one competitor twice, a kana that is not the competitor's) would merge different
// people: that is an Error before anything is written, and rebuilding the index is the remedy.
MergeSummary MergeDuplicates(store::WorkingValues& wv);

} // namespace swimreg::exchange
