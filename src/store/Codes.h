// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <array>
#include <string>
#include <string_view>

// Numbering of the individual events and courses, and the small code sets stored in competitor
// and team records. The event and course numbers are subscripts of the per-event record arrays,
// so their order is part of the file format.
namespace swimreg::store {

inline constexpr int kEventCount = 22;
inline constexpr int kCourseCount = 2;

enum class Stroke { Freestyle, Backstroke, Breaststroke, Butterfly, Medley };

// Strokes in event order: each group covers events first..last.
struct StrokeGroup {
    Stroke stroke;
    int first;
    int last;
    std::string_view name;
};

inline constexpr std::array<StrokeGroup, 5> kStrokeGroups {{
    {Stroke::Freestyle, 0, 6, "自由形"},
    {Stroke::Backstroke, 7, 10, "背泳ぎ"},
    {Stroke::Breaststroke, 11, 14, "平泳ぎ"},
    {Stroke::Butterfly, 15, 18, "バタフライ"},
    {Stroke::Medley, 19, 21, "個人メドレー"},
}};

// The group of an event; an index outside 0..21 throws Error 9.
const StrokeGroup& strokeGroupOf(int event);
// Distance in metres (25 to 1500); an index outside 0..21 throws Error 9.
int eventDistance(int event);
// "100m 個人メドレー": distance, one space, stroke. An index outside 0..21 throws Error 9.
std::string EventName(int event);

inline constexpr int kLongCourse = 0;
inline constexpr int kShortCourse = 1;
// "長水路" / "短水路"; a course other than 0 or 1 throws Error 9.
std::string_view courseName(int course);
// "L" / "S" as in file names and exchange files; a course other than 0 or 1 throws Error 9.
std::string_view courseLetter(int course);

// The sex digit is compared as text: below "5" is male (an empty or odd field included).
bool isMale(std::string_view sexDigit);
// " 男" / " 女" as the register shows it.
std::string_view sexLabel(std::string_view sexDigit);

// The six discipline flags ("0"/"1" each) of competitor and team records, in stored order.
inline constexpr int kDisciplineCount = 6;
inline constexpr std::array<std::string_view, kDisciplineCount> kDisciplineNames {
    "泳", "飛", "球", "シ", "日", "Ｏ"};
// Column headings of the printed forms: open water is headed 遠 there.
inline constexpr std::array<std::string_view, kDisciplineCount> kDisciplineHeadings {
    "泳", "飛", "球", "シ", "日", "遠"};

// Affiliation digit of a best time: "1".."5" name the competitor's team slot 0..4 at the time,
// "6".."8" a representative level.
inline constexpr int kTeamSlotCount = 5;
// Team slot 0..4 for "1".."5", -1 for any other text.
int affiliationTeamSlot(std::string_view digit);
// "県", "地方", "日本" for "6", "7", "8"; empty for any other text.
std::string_view affiliationLevel(std::string_view digit);

} // namespace swimreg::store
