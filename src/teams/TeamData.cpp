// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "teams/TeamData.h"

#include "platform/Numbers.h"
#include "platform/Text.h"
#include "register/MainWindow.h"
#include "teams/TeamList.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace swimreg::teams {

namespace num = platform::num;
namespace text = platform::text;
using store::TeamRecord;

// Entries follow the TeamBox order, so text[b] of a form is the box that entry b names; txtTorbi
// has no text field and is converted on its own by activated and recordOf.
const std::array<TeamBoxInfo, kTeamBoxes> kTeamBoxInfo {{
    {"txtBango", &TeamRecord::Bango},
    {"txtDanmei1", &TeamRecord::Danmei1},
    {"txtDanmei2", &TeamRecord::Danmei2},
    {"txtKana1", &TeamRecord::Kana1},
    {"txtKana2", &TeamRecord::Kana2},
    {"txtNamae1", &TeamRecord::Namae1},
    {"txtYubin1", &TeamRecord::Yubin1},
    {"txtZusho11", &TeamRecord::Zusho11},
    {"txtZusho12", &TeamRecord::Zusho12},
    {"txtDenwa1", &TeamRecord::Denwa1},
    {"txtNamae2", &TeamRecord::Namae2},
    {"txtYubin2", &TeamRecord::Yubin2},
    {"txtZusho21", &TeamRecord::Zusho21},
    {"txtZusho22", &TeamRecord::Zusho22},
    {"txtDenwa2", &TeamRecord::Denwa2},
    {"txtNamae3", &TeamRecord::Namae3},
    {"txtYubin3", &TeamRecord::Yubin3},
    {"txtZusho31", &TeamRecord::Zusho31},
    {"txtZusho32", &TeamRecord::Zusho32},
    {"txtDenwa3", &TeamRecord::Denwa3},
    {"txtTorbi", nullptr},
}};

std::optional<std::int32_t> wholeNumber(std::string_view s)
{
    const std::string t = text::trim(s);
    const char* first = t.data();
    const char* last = t.data() + t.size();
    // One leading "+" is accepted and skipped; from_chars must then take every remaining
    // character, so " +12 " gives 12 and "-3" gives -3, while "12.5", "+" and an empty text give
    // nothing, and a value beyond 32 bits fails with result_out_of_range.
    if (first != last && *first == '+')
        ++first;
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || first == last)
        return std::nullopt;
    return value;
}

TeamData::TeamData(TeamList& list)
    : m_list(list)
{
}

void TeamData::chosen(std::int16_t slot, std::string_view txtBango, std::string_view lblRecord)
{
    m_slot = slot;
    // Until the window shows this slot, nothing it holds belongs to it.
    m_loaded = false;
    m_form[TeamBox::txtBango] = std::string(txtBango);
    m_form.lblRecord = std::string(lblRecord);
}

void TeamData::activated(std::string_view txtBango)
{
    m_message.clear();
    const std::string code(txtBango);
    try {
        // m_loaded is set only after the whole slot has been read into the form; a read that
        // throws leaves it unchanged, so after chosen it stays false and left writes nothing, and
        // the failure goes to message().
        const TeamRecord t = m_list.readSlot(m_slot);
        for (std::size_t b = 0; b < kTeamBoxes; ++b) {
            if (kTeamBoxInfo[b].field)
                m_form.text[b] = text::shown(t.*kTeamBoxInfo[b].field);
        }
        m_form[TeamBox::txtTorbi] = text::trimLeft(num::str(std::int64_t {t.Torbi}));
        for (std::size_t k = 0; k < kTeamSports; ++k) {
            // A box knows clear, checked and grey; any other digit reads as checked.
            const double v = num::val(text::mid(t.Shubetu, k + 1, 1));
            m_form.chkShubetu[k] = v == 0 ? 0 : v == 2 ? 2 : 1;
        }
        m_loadedTorbi = t.Torbi;
        m_loaded = true;
    } catch (const std::exception& e) {
        m_message = reg::failureText(e);
    }
    // A team being created keeps the code the list gave it, an existing one its own.
    m_form[TeamBox::txtBango] = code;
}

TeamRecord TeamData::recordOf(const TeamForm& form, std::int32_t torbi, bool& torbiValid)
{
    TeamRecord t = TeamRecord::empty();
    for (std::size_t b = 0; b < kTeamBoxes; ++b) {
        if (kTeamBoxInfo[b].field)
            t.*kTeamBoxInfo[b].field = form.text[b];
    }
    t.Shubetu.clear();
    for (const int v : form.chkShubetu)
        t.Shubetu += static_cast<char>('0' + std::clamp(v, 0, 2));
    const auto month = wholeNumber(form[TeamBox::txtTorbi]);
    torbiValid = month.has_value();
    // A month that is not a whole number keeps the `torbi` passed in, and torbiValid tells the
    // caller.
    t.Torbi = month.value_or(torbi);
    return t;
}

void TeamData::left(const TeamForm& form)
{
    m_message.clear();
    // Without a successful load since the slot was chosen, the form does not hold that slot's
    // data, and writing it would overwrite the team.
    if (!m_loaded)
        return;
    // The form is kept before the write, so form() shows the operator's text even when writing
    // fails.
    m_form = form;
    bool torbiValid = true;
    const TeamRecord t = recordOf(form, m_loadedTorbi, torbiValid);
    try {
        m_list.writeSlot(m_slot, t);
        if (!torbiValid)
            m_message = "登録日「" + form[TeamBox::txtTorbi] + "」は数値ではありません。登録日は "
                + text::trimLeft(num::str(std::int64_t {m_loadedTorbi}))
                + " のまま書き込みました。";
    } catch (const std::exception& e) {
        m_message = reg::failureText(e);
    }
}

} // namespace swimreg::teams
