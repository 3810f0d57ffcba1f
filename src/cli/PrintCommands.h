// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "cli/Cli.h"

#include <vector>

namespace swimreg::cli {

// The print window's printouts and the team data file: print-list, print-tally, print-forms,
// print-team-forms, print-cover, print-entry-forms and team-csv, each taking the window's values
// as options (defaults as the window loads them on the day of --today).
std::vector<Command> printingCommands();

} // namespace swimreg::cli
