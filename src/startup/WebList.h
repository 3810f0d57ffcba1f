// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace swimreg::platform {
class Drives;
}

namespace swimreg::startup {

// The root the list starts with on a new installation; the year and the group follow it.
inline constexpr std::string_view defaultWebRoot = "https://www.example.com/swim/";
// The last entry of the list, where a new address is typed.
inline constexpr std::string_view newEntry = "新規";

// The web address list of the start window (cboWeb) with the club code (txtPassO) and password
// (txtPassW) of the login, kept in dr_web.ctl in the control folder.
class WebList {
public:
    explicit WebList(const platform::Drives& drives);

    // Fills the list from dr_web.ctl, writing the default file first when there is none.
    void LoadWebList();
    // Writes dr_web.ctl from what the window shows, then loads it again.
    void SaveWebList();

    // The addresses followed by "新規".
    const std::vector<std::string>& entries() const { return m_entries; }
    int selectedIndex() const { return m_selected; }
    // The edit part of the combo box.
    const std::string& text() const { return m_text; }
    const std::string& clubCode() const { return m_clubCode; }
    const std::string& password() const { return m_password; }

    // An entry chosen from the list; its text goes to the edit part.
    void choose(int index);
    void setText(std::string text) { m_text = std::move(text); }
    void setClubCode(std::string text) { m_clubCode = std::move(text); }
    void setPassword(std::string text) { m_password = std::move(text); }

private:
    const platform::Drives& m_drives;
    std::vector<std::string> m_entries;
    int m_selected = 0;
    std::string m_text;
    std::string m_clubCode;
    std::string m_password;
};

} // namespace swimreg::startup
