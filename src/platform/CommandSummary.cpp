// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/CommandSummary.h"

namespace swimreg::platform {

CommandSummary& CommandSummary::add(std::string_view label, long long count, std::string_view unit)
{
    // The label and unit are copied, so the caller's views need not outlive the summary. Adding
    // the same label twice keeps both entries.
    m_counts.push_back({std::string(label), count, std::string(unit)});
    return *this;
}

CommandSummary& CommandSummary::note(std::string_view text)
{
    m_notes.emplace_back(text);
    return *this;
}

CommandSummary& CommandSummary::cancel()
{
    m_cancelled = true;
    return *this;
}

CommandSummary& CommandSummary::stop()
{
    m_stopped = true;
    return *this;
}

long long CommandSummary::count(std::string_view label) const
{
    // With a repeated label, the first one added is the one returned.
    for (const Count& c : m_counts) {
        if (c.label == label)
            return c.value;
    }
    return 0;
}

std::string CommandSummary::text() const
{
    std::string line = m_command;
    // A cancelled command shows only its cancel message, and its counts, notes and stop flag are
    // dropped.
    if (m_cancelled)
        return line + (line.empty() ? "" : ": ") + "取り消しました（変更なし）";
    std::string rest;
    for (const Count& c : m_counts) {
        if (!rest.empty())
            rest += "、";
        rest += c.label + " " + std::to_string(c.value) + c.unit;
    }
    for (const std::string& n : m_notes) {
        if (!rest.empty())
            rest += "、";
        rest += n;
    }
    // A stop with nothing before it makes up the whole line. Otherwise it is appended with no
    // separator, as in "作成 2件（エラーで中断）".
    if (m_stopped)
        rest += rest.empty() ? "エラーで中断しました" : "（エラーで中断）";
    else if (rest.empty())
        rest = "終了しました";
    // Without a command name the line is only the rest, e.g. "終了しました".
    return line.empty() ? rest : line + ": " + rest;
}

} // namespace swimreg::platform
