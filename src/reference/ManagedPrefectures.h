// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "store/Records.h"

#include <array>
#include <string>
#include <string_view>

namespace swimreg::store {
struct WorkingValues;
}

namespace swimreg::reference {

// What frmKanriken shows.
struct ManagedPrefecturesView {
    std::array<std::string, store::kPrefectureCodes> lblKen; // names of codes 1..80
    std::array<bool, store::kPrefectureCodes> chkKen {}; // managed codes 1..80
    // What could not be read when the window opened; empty when all was read.
    std::string problem;
};

// The managed-prefecture window frmKanriken: ticks for the 80 codes with the prefecture names of
// the fixed control folder's ken.ctl, and 確定, which stores and writes the flags. The main
// window then builds its prefecture tabs again.
class ManagedPrefectures {
public:
    static constexpr std::string_view caption = "管理県";
    // The caption of cmdKakutei, 21 blanks between its two characters.
    static constexpr std::string_view kakuteiCaption = "確                     定";
    static constexpr std::string_view tablePath = "c:\\hakuten\\ctl\\ken.ctl";

    // Opening: the names of ken.ctl and the flags of kanriken.ctl. A file that cannot be read is
    // told in the view; the names stay blank, the flags those in memory.
    explicit ManagedPrefectures(store::WorkingValues& wv);

    // 確定: the ticked codes become the flags in memory and kanriken.ctl of the data folder.
    void confirm(const std::array<bool, store::kPrefectureCodes>& chkKen);
    // The prefecture edit confirmed a new name for code `code` (1..80).
    void prefectureRenamed(int code, std::string_view name);

    const ManagedPrefecturesView& view() const { return m_view; }

    // "０１".."８０": the caption of chkKen(code - 1).
    static std::string checkCaption(int code);

private:
    store::WorkingValues& m_wv;
    ManagedPrefecturesView m_view;
};

// What frmKenShusei shows.
struct PrefectureEditView {
    std::string lblBango; // "07 "
    std::string txtKen;
    std::string txtKana;
    std::string txtChihou;
    std::string problem;
};

// The prefecture edit frmKenShusei: one record of the prefecture table, read from the fixed
// control folder and written, on 確定, to the ken.ctl of the data folder.
class PrefectureEdit {
public:
    static constexpr std::string_view caption = "県修正";
    static constexpr std::string_view bangoCaption = "県番号"; // lbllBango
    static constexpr std::string_view kenCaption = "県   名"; // lblKen
    static constexpr std::string_view kanaCaption = "ﾌ ﾘ ｶ ﾅ"; // lblKana
    static constexpr std::string_view chihouCaption = "地   方"; // lblChihou
    static constexpr std::string_view kakuteiCaption = "確定";

    // Opening for code `code` (1..80); a table that cannot be read leaves the boxes blank and is
    // told in the view.
    PrefectureEdit(store::WorkingValues& wv, int code);

    // 確定: the record written as code lblBango of the data folder's ken.ctl (created when
    // missing); returns the code written, for the managed-prefecture window's label.
    int confirm(std::string_view txtKen, std::string_view txtKana, std::string_view txtChihou);

    const PrefectureEditView& view() const { return m_view; }

private:
    store::WorkingValues& m_wv;
    PrefectureEditView m_view;
};

} // namespace swimreg::reference
