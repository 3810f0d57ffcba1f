// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/Clock.h"
#include "platform/Printer.h"
#include "store/WorkingValues.h"

#include <string>
#include <string_view>

// The printing desk: the registration list, the tally, the competitor and team forms of the
// register of the current prefecture and sex, each one print job.
namespace swimreg::printing {

// What the print window holds when a printout starts: the ranges are compared as text, both ends
// included; the months are yyyy/mm.
struct PrintSettings {
    std::string txtKijun; // reference date yyyy/mm/dd of ages and grades
    std::string txtDanS; // team codes
    std::string txtDanE;
    std::string txtNitiS; // registration months
    std::string txtNitiE;
    std::string txtIdS; // ID issue months
    std::string txtIdE;
    std::string txtShozoku; // the submitting body, its short name and representative
    std::string txtRyakuna;
    std::string txtDaihyo;
    std::string today; // yyyy/mm/dd: the lists' header, the entry form's grades
    std::string now; // hh:mm:ss: the lists' header
};

// The main window's font, which the tally, the competitor forms and the cover sheet print in.
inline constexpr const char* kWindowFontName = "ＭＳ ゴシック";

// The window's values when it opens on `today`: ranges over the current prefecture's teams, the
// registration months of the fiscal year so far, ID months up to this one, and the names of the
// first team record of dantai.dat (blank when there is none; nothing is created).
PrintSettings loadPrintSettings(const store::WorkingValues& wv, const platform::Date& today);

// "男子" for the male register, else "女子".
std::string sexLabel(const store::WorkingValues& wv);

// The month of a stored yyyymm as the ranges compare it: 0 is "    / 0", before every month.
std::string monthKey(std::int32_t month);

// The local time of day as hh:mm:ss.
std::string currentTimeText();

enum class Printout {
    List, // cmdZikko 一覧
    Tally, // cmdShuke 集計
    KozinMain, // cmdKozinS 個人主
    KozinSub, // cmdKozinF 個人副
    TeamForm, // cmdDantai 団体
    Cover, // cmdKagami 鑑
    Entry, // cmdMoshi 申込書
};

// Whether the print window closes after the printout.
bool closesWindow(Printout printout);

// Runs one printout as one print job. Files open in the working values are closed first; the
// register is closed again at the end. A missing index or team file reads as empty. What was
// printed before an error goes out as it stands.
void print(store::WorkingValues& wv, Printout printout, const PrintSettings& settings,
    platform::Printer& printer);

// The team data file: every team record of the current prefecture whose code lies in the
// numbers of txtDanS..txtDanE and whose registration month is not before txtNitiS, in code
// order, written to `file` (a Windows-form or host path) as CP932 comma-separated lines. Returns
// the number of lines. A folder that does not exist or a file that cannot be created is an error
// naming the path; nothing is written then.
int WriteTeamData(
    const store::WorkingValues& wv, const PrintSettings& settings, std::string_view file);

// The file the team data window offers: the exchange folder, "dantai", the prefecture code, ".csv".
std::string teamDataFileName(const store::WorkingValues& wv);

} // namespace swimreg::printing
