// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "store/Codes.h"

#include "platform/Error.h"

#include <string>

namespace swimreg::store {
namespace {

using platform::Error;
using platform::ErrorNumber;

// Distance by step inside a stroke group; the medley group starts at step 2 (100m).
constexpr std::array<int, 7> kDistances {25, 50, 100, 200, 400, 800, 1500};
constexpr int kMedleyFirstStep = 2;

// Gives the index into kDistances from the event's place inside its stroke group. For example,
// event 21 lies in the medley group (19..21), so the step is 21 - 19 + 2 = 4, which reads 400;
// event 9 lies in the backstroke group (7..10), so the step is 2, which reads 100.
int distanceStep(int event)
{
    const StrokeGroup& group = strokeGroupOf(event);
    const int step = event - group.first;
    return group.stroke == Stroke::Medley ? step + kMedleyFirstStep : step;
}

void checkCourse(int course)
{
    // courseName and courseLetter call this before anything else, so they throw Error 9 for any
    // course but 0 or 1 and never fall through to the short-course text.
    if (course != kLongCourse && course != kShortCourse)
        throw Error(ErrorNumber::SubscriptOutOfRange, "course " + std::to_string(course));
}

} // namespace

const StrokeGroup& strokeGroupOf(int event)
{
    // The five groups cover 0..21 with no gaps, so any event in that range finds its group;
    // anything outside reaches the throw below.
    for (const StrokeGroup& group : kStrokeGroups) {
        if (event >= group.first && event <= group.last)
            return group;
    }
    throw Error(ErrorNumber::SubscriptOutOfRange, "event " + std::to_string(event));
}

int eventDistance(int event)
{
    return kDistances[static_cast<std::size_t>(distanceStep(event))];
}

std::string EventName(int event)
{
    return std::to_string(eventDistance(event)) + "m " + std::string(strokeGroupOf(event).name);
}

std::string_view courseName(int course)
{
    checkCourse(course);
    return course == kLongCourse ? "長水路" : "短水路";
}

std::string_view courseLetter(int course)
{
    checkCourse(course);
    return course == kLongCourse ? "L" : "S";
}

bool isMale(std::string_view sexDigit)
{
    // Compares as text, so "" and "10" are male, and any field starting with '5' or a higher
    // character is female.
    return sexDigit < std::string_view("5");
}

std::string_view sexLabel(std::string_view sexDigit)
{
    return isMale(sexDigit) ? " 男" : " 女";
}

int affiliationTeamSlot(std::string_view digit)
{
    // The size check rejects longer text such as "12", so only a single digit maps to a slot ('1'
    // gives 0, '5' gives 4).
    if (digit.size() == 1 && digit[0] >= '1' && digit[0] <= '5')
        return digit[0] - '1';
    return -1;
}

std::string_view affiliationLevel(std::string_view digit)
{
    if (digit == "6")
        return "県";
    if (digit == "7")
        return "地方";
    if (digit == "8")
        return "日本";
    return {};
}

} // namespace swimreg::store
