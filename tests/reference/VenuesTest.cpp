// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "reference/Venues.h"

#include "platform/Error.h"
#include "store/Store.h"
#include "support/DataFolder.h"
#include "support/ExpectError.h"

#include <gtest/gtest.h>

namespace swimreg::reference {
namespace {

class VenuesTest : public ::testing::Test {
protected:
    // Basho.dat with its header count and these venues.
    void writeVenues(std::int32_t count, std::initializer_list<std::pair<int, std::string>> venues)
    {
        // Record 0 holds the count header and venue k is stored at byte k*kLength, so the file is
        // padded with zero bytes up to the end of the highest venue given.
        std::string bytes = store::countHeader32(store::venue::kLength, count);
        for (const auto& [k, name] : venues) {
            bytes.resize(std::max(bytes.size(), (k + 1) * store::venue::kLength), '\0');
            bytes.replace(k * store::venue::kLength, store::venue::kLength,
                store::VenueRecord {name}.encode());
        }
        test::writeFile(f.data("Basho.dat"), bytes);
    }
    std::int32_t storedCount() const
    {
        // The count is the 32-bit integer at the start of record 0.
        return store::bytes::getInt32(test::readFile(f.data("Basho.dat")), 0);
    }
    std::string record(int k) const
    {
        // k counts the file's records from 1, so record(1) is the header and record(k) is venue
        // k-1.
        return test::readFile(f.data("Basho.dat"))
            .substr(static_cast<std::size_t>(k - 1) * store::venue::kLength, store::venue::kLength);
    }

    test::DataFolder f;
};

TEST_F(VenuesTest, PagesShowTheirHundredVenuesEvenBeforeAnyVenueWasRead)
{
    writeVenues(305, {{1, "ﾀﾂﾐ"}, {99, "ｷｭｳｼﾞｭｳｷｭｳ"}, {100, "ﾋｬｸ"}, {305, "ｻﾝﾋﾞｬｸｺﾞ"}});
    // The venue count in memory is still 0, yet the pages show their venues; reading the file sets
    // the count to 305.
    ASSERT_EQ(f.wv.venueCount, 0);
    VenueList list(f.wv);
    list.open();
    EXPECT_EQ(list.view().page, 0);
    EXPECT_EQ(list.view().lblDantai[0], ""); // venue 0 is the header
    EXPECT_EQ(list.view().lblDantai[1], "ﾀﾂﾐ         ");
    EXPECT_EQ(list.view().lblDantai[99], "ｷｭｳｼﾞｭｳｷｭｳ  ");
    // Page p shows venues 100p to 100p+99, so place 0 of page 1 is venue 100 and place 5 of page 3
    // is venue 305.
    list.pageClicked(1);
    EXPECT_EQ(list.view().lblDantai[0], "ﾋｬｸ         ");
    EXPECT_EQ(list.view().lblDantai[1], "");
    list.pageClicked(3);
    EXPECT_EQ(list.view().lblDantai[5], "ｻﾝﾋﾞｬｸｺﾞ    ");
    EXPECT_EQ(f.wv.venueCount, 305);
}

TEST_F(VenuesTest, EditingPlaceFiveOfPageThreeWritesRecord306)
{
    writeVenues(10, {{1, "A"}});
    VenueList list(f.wv);
    list.open();
    list.pageClicked(3);
    // Place 5 of page 3 is venue 305, which lies past the stored count of 10 and so starts empty.
    const VenueEdit edit = list.placeDoubleClicked(5);
    EXPECT_EQ(edit.txtNo, "305");
    EXPECT_EQ(edit.txtBasho, "");
    list.editClosed(edit.txtNo, "ｼﾝﾌﾟｰﾙ");
    // record(306) is venue 305, because the header record comes before venue 1.
    EXPECT_EQ(record(306), store::VenueRecord {"ｼﾝﾌﾟｰﾙ"}.encode());
    EXPECT_EQ(storedCount(), 305);
    EXPECT_EQ(list.view().lblDantai[5], "ｼﾝﾌﾟｰﾙ      ");
}

TEST_F(VenuesTest, TheCountOnlyGrows)
{
    // Each row gives the file's count, the count set in memory, the number typed, and the count
    // expected afterwards in both file and memory. The stored count becomes the larger of the
    // file's count and the venue written.
    const struct {
        std::int32_t count;
        std::int16_t inMemory;
        std::string txtNo;
        std::int32_t after;
    } cases[] = {
        {120, 120, "150", 150}, // raised to the venue written
        {200, 0, "5", 200}, // a count in memory below the file's does not lower it
        {200, 3, "7", 200}, // the number typed is the venue written
        {200, 200, "0", 200}, // venue 0 is the header: its name is lost, the count kept
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.txtNo);
        writeVenues(c.count, {{2, "ﾌﾙｲ"}});
        f.wv.venueCount = c.inMemory;
        VenueList list(f.wv);
        list.open();
        // open may have read the file's count into memory, so the case's value is set again before
        // the edit.
        f.wv.venueCount = c.inMemory;
        list.editClosed(c.txtNo, "ﾅﾏｴ");
        EXPECT_EQ(storedCount(), c.after);
        EXPECT_EQ(f.wv.venueCount, c.after);
        if (c.txtNo != "0") {
            EXPECT_EQ(record(std::stoi(c.txtNo) + 1), store::VenueRecord {"ﾅﾏｴ"}.encode());
        }
        // Venue 2, written by the fixture, is left untouched by every case.
        EXPECT_EQ(record(3), store::VenueRecord {"ﾌﾙｲ"}.encode());
    }
    // Venues between the old count and the new one read as empty names.
    writeVenues(120, {});
    VenueList list(f.wv);
    list.open();
    list.editClosed("150", "X");
    list.pageClicked(1);
    // Places 21 to 49 of page 1 are venues 121 to 149: all lie beyond the old count of 120 and
    // none was ever written.
    for (int i = 21; i < 50; ++i)
        EXPECT_EQ(list.view().lblDantai[static_cast<std::size_t>(i)], "") << i;
    EXPECT_EQ(list.view().lblDantai[50], "X           ");
}

TEST_F(VenuesTest, ANumberBeyondSixteenBitsWritesNothing)
{
    writeVenues(3, {{1, "A"}});
    const std::string before = test::readFile(f.data("Basho.dat"));
    VenueList list(f.wv);
    list.open();
    // 40000 does not fit a signed 16-bit venue number (at most 32767), so the error is raised and
    // the file stays byte for byte as it was.
    test::expectError(6, [&] { list.editClosed("40000", "X"); });
    EXPECT_EQ(test::readFile(f.data("Basho.dat")), before);
}

TEST_F(VenuesTest, WithoutAVenueFileThePagesAreEmptyAndTheFirstSaveMakesIt)
{
    VenueList list(f.wv);
    list.open();
    for (const std::string& name : list.view().lblDantai)
        EXPECT_EQ(name, "");
    // Opening with no file shows empty pages and creates nothing.
    EXPECT_FALSE(std::filesystem::exists(f.data("Basho.dat")));
    list.editClosed("2", "ﾆ");
    // The first save creates the file with count 2. Venue 1, between the header and the new venue,
    // reads back as an empty name.
    EXPECT_EQ(storedCount(), 2);
    EXPECT_EQ(readVenues(f.wv),
        (std::vector<std::pair<int, std::string>> {{1, ""}, {2, "ﾆ           "}}));
}

} // namespace
} // namespace swimreg::reference
