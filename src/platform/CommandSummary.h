// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace swimreg::platform {

// What a batch command did (an import, a check, an adjustment, a relay command, an export, a
// ranking), in one line: the main window shows it in its status line and swimreg-cli prints
// it. A command builds one as it goes and returns it; the counts keep the order they were
// added in. Counts that stayed 0 are shown too when added: "作成 0件" tells the operator
// that nothing was created, which is the point of the line.
//
//   CommandSummary s("申込（個人）の読込 demo.mos");
//   s.add("作成", created).add("更新", updated).add("対象外", skipped);
//   s.text()  // "申込（個人）の読込 demo.mos: 作成 3件、更新 2件、対象外 0件"
class CommandSummary {
public:
    CommandSummary() = default;
    explicit CommandSummary(std::string command)
        : m_command(std::move(command))
    {
    }

    // A count with its unit: "件" for entries and competitors, "ページ" for printed pages,
    // "ファイル" for files written.
    CommandSummary& add(std::string_view label, long long count, std::string_view unit = "件");
    // Pages printed and files written, the units every printing or exporting command shares.
    CommandSummary& pages(long long count) { return add("印刷", count, "ページ"); }
    CommandSummary& files(long long count) { return add("書き出し", count, "ファイル"); }
    // A free remark after the counts, such as the file written.
    CommandSummary& note(std::string_view text);
    // The operator answered Cancel before anything was changed.
    CommandSummary& cancel();
    // An error ended the command: the counts are what was done before it.
    CommandSummary& stop();

    bool cancelled() const { return m_cancelled; }
    bool stopped() const { return m_stopped; }
    const std::string& command() const { return m_command; }
    // The value of the count `label`, 0 when it was not added.
    long long count(std::string_view label) const;

    // The line shown and printed.
    std::string text() const;

private:
    struct Count {
        std::string label;
        long long value;
        std::string unit;
    };

    std::string m_command;
    std::vector<Count> m_counts;
    std::vector<std::string> m_notes;
    bool m_cancelled = false;
    bool m_stopped = false;
};

} // namespace swimreg::platform
