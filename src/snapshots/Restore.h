// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "snapshots/Snapshots.h"
#include "store/WorkingValues.h"

#include <string_view>

namespace swimreg::snapshots {

// Gives every file of snapshot `id` back the bytes it had before the command and removes the
// files the command created. The kept copies are checked against the manifest before anything
// is touched (error 62 names a damaged one). The restore is itself recorded as a snapshot, so
// it can be undone; afterwards the indexes of every register given back are rebuilt. An
// unfinished snapshot counts as settled. The working values' open files are closed: the caller
// opens its register again.
// The question asked before a restore.
std::string restoreQuestion(const Manifest& m);

RestoreSummary restore(Store& store, std::string_view id, store::WorkingValues& wv);

} // namespace swimreg::snapshots
