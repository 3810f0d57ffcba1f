// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/CommandSummary.h"
#include "platform/Printer.h"
#include "store/WorkingValues.h"

// The duplicate checks: lists of the competitors of the current register that share a key.
namespace swimreg::exchange {

// The key a check compares, with the menu item that runs it.
enum class DuplicateKey {
    Number, // mnuCheckB 番号: IndexB.dat
    OldNumber, // mnuCheckQ 旧番号: IndexQ.dat
    Kana, // mnuCheckK フリカナ: IndexK.dat
    Birth, // mnuCheckT 生年月日: IndexT.dat
};

// Prints, for the register of the current prefecture and sex, both competitors of every pair of
// adjacent index entries with equal keys: first the later entry's, then the earlier one's, so a
// run of three equal keys prints its middle competitor twice. The number check leaves out
// competitors whose registration number is 0 or blank. Only the index is compared: a stale
// index reports the pairs it holds. 60 competitors a page under the check's heading; the print
// job is ended even when nothing was printed. Nothing is written.
//
// All open files of the working values are closed first and the register is closed again at the
// end; the current competitor is left as it is. A missing index file, a printer failure or more
// than 32 767 lines is an Error that ends the check where it happens.
// Returns the status line: the lines listed and the pages printed.
platform::CommandSummary CheckDuplicates(
    store::WorkingValues& wv, DuplicateKey key, platform::Printer& printer);

// The status line of a check that an error ended.
platform::CommandSummary describeStoppedCheck(DuplicateKey key);

} // namespace swimreg::exchange
