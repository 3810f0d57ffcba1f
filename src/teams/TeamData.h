// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "store/Records.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace swimreg::teams {

class TeamList;

// The text boxes of frmDantai in the order the operator goes through them.
enum class TeamBox : std::size_t {
    txtBango,
    txtDanmei1,
    txtDanmei2,
    txtKana1,
    txtKana2,
    txtNamae1,
    txtYubin1,
    txtZusho11,
    txtZusho12,
    txtDenwa1,
    txtNamae2,
    txtYubin2,
    txtZusho21,
    txtZusho22,
    txtDenwa2,
    txtNamae3,
    txtYubin3,
    txtZusho31,
    txtZusho32,
    txtDenwa3,
    txtTorbi,
};
inline constexpr std::size_t kTeamBoxes = 21;
inline constexpr std::size_t kTeamSports = 6;

// A text box of the window and the text field of the team record it shows (none for txtTorbi,
// the registration month as a number).
struct TeamBoxInfo {
    std::string_view name;
    std::string store::TeamRecord::*field;
};
extern const std::array<TeamBoxInfo, kTeamBoxes> kTeamBoxInfo;

// The contents of the window's boxes: texts, and the sport boxes chkShubetu(0..5) with the
// values 0 clear, 1 checked, 2 grey.
struct TeamForm {
    std::array<std::string, kTeamBoxes> text;
    std::array<int, kTeamSports> chkShubetu {};
    std::string lblRecord;

    std::string& operator[](TeamBox box) { return text[static_cast<std::size_t>(box)]; }
    const std::string& operator[](TeamBox box) const { return text[static_cast<std::size_t>(box)]; }
};

// The team data window frmDantai: the slot the team list chose, loaded whenever the window
// becomes active and written whenever it stops being active or closes. It has no buttons.
class TeamData {
public:
    static constexpr std::string_view caption = "登録団体";
    // Captions beside the boxes and rows.
    static constexpr std::string_view bangoCaption = "団体番号";
    static constexpr std::string_view danmeiCaption = "団 体 名";
    static constexpr std::string_view kanaCaption = "フリカナ";
    static constexpr std::string_view sportsCaption = "泳 飛 球 シ 日 オ";
    static constexpr std::array<std::string_view, 3> personCaptions {
        "代 表 者", "連 絡 者", "広 報 者"};
    static constexpr std::string_view torbiCaption = "登録日";
    static constexpr std::array<std::string_view, kTeamSports> sportLetters {
        "泳", "飛", "球", "シ", "日", "オ"};

    explicit TeamData(TeamList& list);

    // The list chose a slot: its code goes into txtBango and its line into lblRecord.
    void chosen(std::int16_t slot, std::string_view txtBango, std::string_view lblRecord);

    // Activation: the slot read into the form, with the code txtBango holds now kept.
    void activated(std::string_view txtBango);
    // Deactivation and closing: the form written as the slot, with the team count into the
    // header. A registration month that is not a whole number keeps the month loaded at the
    // last activation and the operator is told in message(). Errors are told the same way.
    void left(const TeamForm& form);

    const TeamForm& form() const { return m_form; }
    // The notice for the operator after the last event; empty when all went well.
    const std::string& message() const { return m_message; }
    std::int16_t slot() const { return m_slot; }

    // The record the form stands for; Torbi is `torbi` when txtTorbi is not a whole number.
    static store::TeamRecord recordOf(const TeamForm& form, std::int32_t torbi, bool& torbiValid);

private:
    TeamList& m_list;
    std::int16_t m_slot = 0;
    bool m_loaded = false;
    std::int32_t m_loadedTorbi = 0;
    TeamForm m_form;
    std::string m_message;
};

// The whole number a text stands for, with blanks around it allowed; nothing for an empty text,
// a fraction, any other character or a value beyond 32 bits.
std::optional<std::int32_t> wholeNumber(std::string_view text);

} // namespace swimreg::teams
