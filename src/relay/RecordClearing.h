// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <cstdint>
#include <string>

namespace swimreg::platform {
class Dialogs;
}

namespace swimreg::store {
struct WorkingValues;
}

namespace swimreg::relay {

// The question asked before the best records of a whole course go: it names the prefecture, the
// register and the course.
std::string clearRecordsQuestion(const store::WorkingValues& wv);

// mnuShokiKiro (初期化 › 記録): after the operator agreed, the best records (time, date, venue,
// affiliation digit) of the current course of every competitor of the current register are
// cleared; the other course and every other byte of the records stay as they are. Returns the
// number of competitors cleared, or -1 when the operator cancelled. The register is left open;
// an error ends the command with the competitors before it cleared.
std::int32_t clearRecords(store::WorkingValues& wv, platform::Dialogs& dialogs);

} // namespace swimreg::relay
