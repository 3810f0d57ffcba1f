// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/Clock.h"
#include "platform/Printer.h"
#include "store/WorkingValues.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Ranking lists: for the current sex and one course, every competitor of every managed prefecture
// with a best time in an event, ranked overall and within the school levels 高, 中 and 小, one list
// per event to the printer and to a fixed-width or comma-separated file in the exchange folder.
namespace swimreg::ranking {

inline constexpr int kGradeCount = 18;

// The texts of the event lists cbolpSta and cbolpEnd, by event index.
extern const std::array<std::string_view, 22> kEventListTexts;
// The texts of the grade lists cbolpStGak and cbolpEdGak: 幼児, 小1..小6, 中1..中3, 高1..高3,
// 大1..大4, 一般.
extern const std::array<std::string_view, kGradeCount> kGradeTexts;

struct RankSettings {
    int course = 0;
    int firstEvent = 0;
    int lastEvent = 21;
    int lowGrade = 0;
    int highGrade = kGradeCount - 1;
    // The texts of the limit boxes, checked before a run starts.
    std::string limitS = "1000"; // 学童
    std::string limitC = "1000"; // 中学
    std::string limitK = "1000"; // 高校
    std::string limitM = "1000"; // 無差別
    bool print = false;
    bool text = false;
    // Comma-separated files instead of fixed width; only together with text.
    bool comma = false;
};

// Where a run stands, for a window that shows it.
struct RankProgress {
    enum class Stage { Reading, Listing };
    Stage stage = Stage::Reading;
    std::string prefCode; // the register being read
    int event = 0; // the list being made
    long long rows = 0; // rows of that list so far
};
// Called between registers, at the start of each list and every 50 rows; false cancels the run.
using ProgressCallback = std::function<bool(const RankProgress&)>;

struct RankResult {
    bool cancelled = false;
    // Lists completed: their files are written and their print jobs ended.
    int eventsFinished = 0;
};

// A limit box's text as a 16-bit number: a whole decimal number, blanks around it allowed.
// Anything else is an Error whose text names the box by its label.
std::int16_t parseLimit(std::string_view text, std::string_view label);

// "M" or "F", "L" or "S", the event number 01..22 and ".txt" or ".csv": ML01.txt.
std::string rankFileName(std::string_view sexFolder, int course, int event, bool comma);

// The age and grade cells of a row for a best time set on `date` (yyyymmdd): AgeAt and
// GradeLabel for the date's text, two blanks and no grade for a date of 0.
struct AgeAndGrade {
    std::string age;
    std::string grade;
};
AgeAndGrade rowAgeAndGrade(std::int32_t seinen, std::int16_t gakunen, std::int32_t date);

// The run of the window's 実行 for the sex of the current sex folder. The limits are checked
// first: a bad one stops the run before anything is written. Every managed prefecture's register
// is read once (missing register folders are created, as opening a register always does), each
// team file at most once; then the events firstEvent..lastEvent are listed in order. Files
// replace older ones of the same name; an event's file appears complete when its list is done,
// so a run stopped by an error or a cancel leaves the files of the finished events only, and
// the print job of the event under way is ended with what it holds. The current prefecture code
// is kept and the register file is left closed.
RankResult RunRanking(store::WorkingValues& wv, const RankSettings& settings,
    platform::Printer& printer, const platform::Date& today, const ProgressCallback& progress = {});

} // namespace swimreg::ranking
