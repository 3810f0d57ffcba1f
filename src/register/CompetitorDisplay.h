// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "store/Records.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace swimreg::store {
struct WorkingValues;
}

// The texts with which the main window shows the current competitor: every box and label of the
// personal data and the record grid of the selected course. Members carry the control names.
namespace swimreg::reg {

// yyyymmdd as "yyyy-mm-dd"; empty for 0.
std::string dateText(std::int32_t date);
// yyyymm as "yyyy-mm"; empty for 0.
std::string monthText(std::int32_t month);
// mmsshh in the grid's columns: "    9.99", "   22.33", " 1:22.33", "10:22.33"; empty for 0 to 9.
std::string timeText(std::int32_t time);
// What the grid shows for an affiliation-when-set code: the name now shown for the team slot the
// code names ("1".."5"), the level for "6".."8", else nothing.
std::string affiliationWhenSetText(
    std::string_view code, const std::array<std::string, store::kAffiliations>& teamNames);

struct CompetitorDisplay {
    std::string txtBango;
    std::string txtNamae;
    std::string txtKanamei;
    std::string txtSeinen;
    std::string txtSei;
    std::string lblTosi; // age today
    std::string lblSei; // " 男" / " 女"
    std::string txtGakunen;
    std::string lblGakunen; // school grade today
    std::array<bool, 6> chkShubetu {};
    std::array<std::string, store::kAffiliations> txtShozoku;
    std::array<std::string, store::kAffiliations> lblShozoku; // team short name
    std::array<std::string, store::kAffiliations> lblKanshozoku; // team short kana
    std::string txtZYuu;
    std::string txtZZusho1;
    std::string txtZZusho2;
    std::string txtZDen;
    std::string txtKYuu;
    std::string txtKZusho1;
    std::string txtKZusho2;
    std::string txtKDen;
    std::string txtShoribi;
    std::string txtTavoru;
    std::string txtIdbi;
    std::array<std::string, store::kEvents> txtKiroku;
    std::array<std::string, store::kEvents> txtKizitu;
    std::array<std::string, store::kEvents> txtBasho;
    std::array<std::string, store::kEvents> txtSho;
    std::string txtImgNo;

    // Team or venue files that could not be read: the labels they feed stay empty.
    std::vector<std::string> problems;
};

// The current competitor of the working values for the selected course, with age and grade on
// `today` (yyyy/mm/dd). Each team file and the venue table are opened once; the working values'
// open files and current prefecture code are left as they were, while the venue count and the
// current venue name end up as the venue reads of the old screen left them.
CompetitorDisplay displayCompetitor(store::WorkingValues& wv, std::string_view today);

// The photo imgKozin shows: the placeholder when the photo number reads 0 or 99999, else the
// competitor's photo in the register's img folder of the data folder (also in web mode).
std::string photoPath(const store::WorkingValues& wv);

} // namespace swimreg::reg
