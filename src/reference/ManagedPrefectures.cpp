// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "reference/ManagedPrefectures.h"

#include "platform/Numbers.h"
#include "platform/Text.h"
#include "register/MainWindow.h"
#include "store/Store.h"
#include "store/WorkingValues.h"

namespace swimreg::reference {

namespace num = platform::num;
namespace text = platform::text;

// Each of the two reads has its own try, so a failed name table still lets the flags be read, and
// the reverse; every failure text ends up in the view.
ManagedPrefectures::ManagedPrefectures(store::WorkingValues& wv)
    : m_wv(wv)
{
    std::string problems;
    try {
        // Names come from the fixed control path tablePath, not from the data folder that
        // PrefectureEdit::confirm writes to.
        const auto table = store::ReadPrefectureTable(m_wv, tablePath);
        for (std::size_t k = 0; k < table.size(); ++k)
            m_view.lblKen[k] = text::shown(table[k].name);
    } catch (const std::exception& e) {
        problems = reg::failureText(e);
    }
    try {
        store::ReadManagedPrefectures(m_wv);
    } catch (const std::exception& e) {
        // The line break is added only when an earlier read already failed, so a lone problem has
        // no leading break.
        problems += (problems.empty() ? "" : "\n") + reg::failureText(e);
    }
    // Flag k is the k-th character of managedFlags, counted from 1, so flags "0100…" tick code 2
    // only.
    for (int k = 1; k <= store::kPrefectureCodes; ++k)
        m_view.chkKen[static_cast<std::size_t>(k) - 1]
            = num::val(text::mid(m_wv.managedFlags, static_cast<std::size_t>(k), 1)) != 0;
    m_view.problem = std::move(problems);
}

void ManagedPrefectures::confirm(const std::array<bool, store::kPrefectureCodes>& chkKen)
{
    // One character per box in order, '1' for ticked and '0' otherwise, so the flags hold one
    // character per code.
    std::string flags;
    for (const bool managed : chkKen)
        flags += managed ? '1' : '0';
    m_wv.managedFlags = flags;
    m_view.chkKen = chkKen;
    // Memory and view take the new ticks before the write, so they keep them even if writing
    // throws.
    store::WriteManagedPrefectures(m_wv);
}

void ManagedPrefectures::prefectureRenamed(int code, std::string_view name)
{
    if (code >= 1 && code <= store::kPrefectureCodes)
        m_view.lblKen[static_cast<std::size_t>(code) - 1] = std::string(name);
}

std::string ManagedPrefectures::checkCaption(int code)
{
    return text::fullWidthDigits(code, 2);
}

PrefectureEdit::PrefectureEdit(store::WorkingValues& wv, int code)
    : m_wv(wv)
{
    // Adding 100 and keeping the rightmost two characters zero-pads the code: 7 becomes "107",
    // then "07 ".
    m_view.lblBango = text::right(num::str(std::int64_t {code} + 100), 2) + " ";
    try {
        const auto table = store::ReadPrefectureTable(m_wv, ManagedPrefectures::tablePath);
        if (code >= 1 && code <= store::kPrefectureCodes) {
            const store::PrefectureRecord& r = table[static_cast<std::size_t>(code) - 1];
            m_view.txtKen = text::shown(r.name);
            m_view.txtKana = text::shown(r.kana);
            m_view.txtChihou = text::shown(r.region);
        }
    } catch (const std::exception& e) {
        m_view.problem = reg::failureText(e);
    }
}

int PrefectureEdit::confirm(
    std::string_view txtKen, std::string_view txtKana, std::string_view txtChihou)
{
    // The code is read back from the label, so "07 " gives 7.
    const int code = static_cast<int>(num::val(m_view.lblBango));
    store::WritePrefecture(m_wv, m_wv.dataFolder + "ken.ctl", code,
        {std::string(txtKen), std::string(txtKana), std::string(txtChihou)});
    m_view.txtKen = std::string(txtKen);
    m_view.txtKana = std::string(txtKana);
    m_view.txtChihou = std::string(txtChihou);
    return code;
}

} // namespace swimreg::reference
