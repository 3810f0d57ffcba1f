// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "store/Codes.h"

#include "platform/Error.h"
#include "support/ExpectError.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace swimreg::store {
namespace {

using test::expectError;

// Covers the first and last event of each stroke: freestyle 0 to 6, backstroke 7 to 10,
// breaststroke 11 to 14, butterfly 15 to 18, medley 19 to 21.
TEST(CodesTest, EventNames)
{
    const std::pair<int, const char*> cases[] = {
        {0, "25m 自由形"},
        {6, "1500m 自由形"},
        {7, "25m 背泳ぎ"},
        {10, "200m 背泳ぎ"},
        {11, "25m 平泳ぎ"},
        {14, "200m 平泳ぎ"},
        {15, "25m バタフライ"},
        {18, "200m バタフライ"},
        {19, "100m 個人メドレー"},
        {21, "400m 個人メドレー"},
    };
    for (const auto& [event, name] : cases)
        EXPECT_EQ(EventName(event), name) << event;
}

TEST(CodesTest, EveryEventHasItsOwnName)
{
    std::set<std::string> names;
    for (int event = 0; event < kEventCount; ++event)
        names.insert(EventName(event));
    // The set drops duplicates, so any two events sharing a name would make it smaller than
    // kEventCount.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kEventCount));
}

TEST(CodesTest, EventOutsideTheTableIsErrorNine)
{
    // Values below 0 or at kEventCount and beyond raise error 9 from both lookups.
    for (int event : {-1, kEventCount, 23, 1000}) {
        expectError(9, [event] { EventName(event); });
        expectError(9, [event] { eventDistance(event); });
    }
}

TEST(CodesTest, StrokeGroupsAndDistances)
{
    EXPECT_EQ(strokeGroupOf(6).stroke, Stroke::Freestyle);
    EXPECT_EQ(strokeGroupOf(7).stroke, Stroke::Backstroke);
    EXPECT_EQ(strokeGroupOf(14).stroke, Stroke::Breaststroke);
    EXPECT_EQ(strokeGroupOf(15).stroke, Stroke::Butterfly);
    EXPECT_EQ(strokeGroupOf(19).stroke, Stroke::Medley);
    // Distances follow the name table: event 5 is the sixth freestyle (800m), 13 is the third
    // breaststroke (100m), and 20 is the second medley (200m).
    EXPECT_EQ(eventDistance(5), 800);
    EXPECT_EQ(eventDistance(13), 100);
    EXPECT_EQ(eventDistance(20), 200);
}

TEST(CodesTest, Courses)
{
    EXPECT_EQ(courseName(kLongCourse), "長水路");
    EXPECT_EQ(courseName(kShortCourse), "短水路");
    EXPECT_EQ(courseLetter(0), "L");
    EXPECT_EQ(courseLetter(1), "S");
    // Course numbers run from 0 below kCourseCount; -1 and kCourseCount raise error 9 for both
    // name and letter.
    for (int course : {-1, kCourseCount}) {
        expectError(9, [course] { courseName(course); });
        expectError(9, [course] { courseLetter(course); });
    }
}

TEST(CodesTest, SexDigitIsComparedAsText)
{
    // The digit is compared as a string against "5". "49" and "10" sort below "5", as do the empty
    // string and a space, so they read as male. "5 " and anything sorting from "5" up read as
    // female.
    for (const char* male : {"1", "4", "0", "", " ", "49", "10"})
        EXPECT_EQ(sexLabel(male), " 男") << '"' << male << '"';
    // Full-width digits and letters sort above "5".
    for (const char* female : {"5", "6", "9", "5 ", "A", "１"})
        EXPECT_EQ(sexLabel(female), " 女") << '"' << female << '"';
}

TEST(CodesTest, AffiliationDigits)
{
    // Only the single characters "1" to "5" map to team slots 0 to 4. Longer texts such as "12",
    // full-width digits and blanks give -1.
    EXPECT_EQ(affiliationTeamSlot("1"), 0);
    EXPECT_EQ(affiliationTeamSlot("5"), 4);
    for (const char* other : {"0", "6", "8", "", " ", "12", "１"}) {
        EXPECT_EQ(affiliationTeamSlot(other), -1) << '"' << other << '"';
    }
    // Only "6", "7" and "8" name a level. Every other text, including "66", gives an empty string.
    EXPECT_EQ(affiliationLevel("6"), "県");
    EXPECT_EQ(affiliationLevel("7"), "地方");
    EXPECT_EQ(affiliationLevel("8"), "日本");
    for (const char* other : {"1", "5", "9", "", "66"})
        EXPECT_EQ(affiliationLevel(other), "") << '"' << other << '"';
}

} // namespace
} // namespace swimreg::store
