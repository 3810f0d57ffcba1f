// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "teams/Search.h"

#include "platform/Error.h"
#include "register/SmallInstallation.h"

#include <gtest/gtest.h>

namespace swimreg::teams {
namespace {

namespace fs = std::filesystem;

// Every test starts from the standard installation, searching prefecture 13, otoko. The count of 3
// is set by hand to match the three competitors the cases expect: numbers 1312001, 1312002 and
// 1399100.
class SearchTest : public ::testing::Test {
protected:
    SearchTest()
    {
        inst.writeStandard();
        wv.dataFolder = "c:\\data\\";
        wv.prefCode = "13";
        wv.sexFolder = "otoko";
        wv.registerCount = 3;
    }

    test::SmallInstallation inst;
    // wv is built from inst.drives, so inst must be declared before it, as it is here.
    store::WorkingValues wv {inst.drives};
};

// Key 0 compares the number, key 1 the kana name and key 2 the birth date text. The cases show the
// text may match at any position, and that the hits come back in slot order.
TEST_F(SearchTest, KeysMatchAnywhereInSlotOrder)
{
    const struct {
        int key;
        std::string text;
        std::vector<std::int32_t> numbers;
    } cases[] = {
        {0, "12", {1, 2}}, // 1312001, 1312002, not 1399100
        {0, "991", {3}}, // inside the number
        {0, "", {1, 2, 3}},
        {0, "1312002 ", {}}, // longer than the number's 7 characters
        {1, "ｻﾄｳ", {2}},
        {1, "ﾛｳ", {1, 2, 3}},
        {1, "ﾀﾛ", {1}},
        {2, "1999", {1, 3}},
        {2, " 2001", {2}}, // the sign blank is part of the compared text
        {2, "0101", {3}},
    };
    // Each case uses a fresh Search. The hit count text is a blank followed by the count, for
    // example " 2" for two hits.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + " [" + c.text + "]");
        Search search(wv, c.key);
        search.search(c.text);
        EXPECT_EQ(search.numbers(), c.numbers);
        EXPECT_EQ(search.lines().size(), c.numbers.size());
        EXPECT_EQ(search.hitCountText(), " " + std::to_string(c.numbers.size()));
    }
}

TEST_F(SearchTest, LinesShowNumberTeamBirthSexAndName)
{
    Search search(wv, 1);
    search.search("ﾔﾏﾀﾞ");
    ASSERT_EQ(search.lines().size(), 1u);
    // The line holds the number, the team, the birth date, the sex and the name, and the name is
    // padded with blanks to a fixed width.
    EXPECT_EQ(search.lines()[0], "1312001 13001  19991122 1 山田太郎" + std::string(12, ' '));

    // A blank number shows as zeros; a birth date of 0 as its sign blank and 0.
    inst.add("13", "otoko", test::competitor("", "空欄", "ｸｳﾗﾝ", 0, "5"));
    // The added competitor is slot 4. Raising the count lets the search reach that slot.
    wv.registerCount = 4;
    search.search("ｸｳﾗﾝ");
    ASSERT_EQ(search.lines().size(), 1u);
    // A blank number shows as seven zeros and the blank team as blanks. A birth date of 0 shows as
    // its sign blank followed by 0.
    EXPECT_EQ(search.lines()[0], "0000000        0 5 空欄" + std::string(14, ' '));
}

TEST_F(SearchTest, ASecondSearchReplacesTheFirstAndAChoiceSetsTheCompetitor)
{
    Search search(wv, 0);
    search.search("12");
    search.search("99");
    EXPECT_EQ(search.numbers(), (std::vector<std::int32_t> {3}));
    wv.currentNumber = 1;
    // A negative choice leaves the current competitor as it was. Choice 0 takes the first hit of
    // the latest search, which is slot 3.
    search.choose(-1);
    EXPECT_EQ(wv.currentNumber, 1);
    search.choose(0);
    EXPECT_EQ(wv.currentNumber, 3);
}

// A header counting more competitors than the file holds lists only those there are.
TEST_F(SearchTest, CountBeyondTheFileStopsAtItsEnd)
{
    // The header count is far beyond the three records in the file. The search still ends at the
    // end of the file and lists only slots 1 to 3.
    wv.registerCount = 2'000'000'000;
    Search search(wv, 0);
    search.search("");
    EXPECT_EQ(search.numbers(), (std::vector<std::int32_t> {1, 2, 3}));
}

TEST_F(SearchTest, MissingRegisterIsAnErrorWithAnEmptyList)
{
    wv.prefCode = "14";
    // Prefecture 14 has no register. The search must throw, leave the list empty and not create
    // the file.
    fs::remove(inst.data("ken14\\otoko\\kozin.dat"));
    Search search(wv, 0);
    EXPECT_THROW(search.search(""), platform::Error);
    EXPECT_TRUE(search.lines().empty());
    EXPECT_FALSE(fs::exists(inst.data("ken14\\otoko\\kozin.dat")));
}

} // namespace
} // namespace swimreg::teams
