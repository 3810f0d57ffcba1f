// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace swimreg::store {
struct WorkingValues;
}

namespace swimreg::teams {

// The search window frmKensaku: competitors of the open register whose number, kana name or birth
// date contains the typed key, and the jump to one of them. The main window chooses which of the
// three key boxes txtKey(0..2) is usable.
class Search {
public:
    static constexpr std::string_view caption = "検索";
    // Caption over lstIchiran; the last column actually shows the name.
    static constexpr std::string_view heading = "   番号    団体   生年   性    ﾌ ﾘ ｶ ﾅ";
    static constexpr int kKeyCount = 3; // 0 番号, 1 フリカナ, 2 生年月日

    Search(store::WorkingValues& wv, int key);

    int activeKey() const { return m_key; }

    // Enter in the active key box: reads the register once and lists, in slot order, every
    // competitor whose compared text contains the key (an empty key lists everyone). A register
    // that cannot be read ends the search with the lines found so far and the error thrown.
    void search(std::string_view key);

    const std::vector<std::string>& lines() const { return m_lines; } // lstIchiran
    // The competitor number each line stands for.
    const std::vector<std::int32_t>& numbers() const { return m_numbers; }
    const std::string& hitCountText() const { return m_hitCount; } // lblKensu

    // Double-click in the list with the line selected (-1 for none): the current competitor
    // becomes that line's; without a selection nothing changes. The window closes either way.
    void choose(int line);

private:
    store::WorkingValues& m_wv;
    int m_key;
    std::vector<std::string> m_lines;
    std::vector<std::int32_t> m_numbers;
    std::string m_hitCount;
};

// The line lstIchiran shows for a competitor record (its stored bytes).
std::string searchLine(std::string_view record);

} // namespace swimreg::teams
