// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "startup/WebList.h"

#include "Installation.h"

#include <gtest/gtest.h>

namespace swimreg::startup {
namespace {

using test::readFile;

class WebListTest : public ::testing::Test {
protected:
    // Creates the folder that holds the ctl files, so the tests can write dr_web.ctl there before
    // loading and SaveWebList has somewhere to write.
    WebListTest() { std::filesystem::create_directories(inst.ctl("").parent_path()); }

    test::Installation inst;
    // Declared after inst, so inst is already constructed when its drives are passed to the list.
    WebList list {inst.drives};
};

TEST_F(WebListTest, MissingFileGetsTheDefaults)
{
    list.LoadWebList();
    // With no file, loading writes the defaults at once. Here the address and the trailing "1,0"
    // share one line.
    EXPECT_EQ(readFile(inst.ctl("dr_web.ctl")),
        "19386,7350735073,\r\nhttps://www.example.com/swim/,1,0\r\n");
    EXPECT_EQ(list.clubCode(), "19386");
    EXPECT_EQ(list.password(), "7350735073");
    // The entries are the saved addresses followed by "新規", the new-entry item.
    EXPECT_EQ(list.entries(), (std::vector<std::string> {"https://www.example.com/swim/", "新規"}));
    EXPECT_EQ(list.selectedIndex(), 0);
    EXPECT_EQ(list.text(), "https://www.example.com/swim/");
}

TEST_F(WebListTest, SavedFileComesBackByteForByte)
{
    // Layout: club code and password, each address on its own CRLF line, then the address count
    // and the selected index. Index 1 selects the second address.
    const std::string bytes
        = "12345,abc,\r\nhttp://a.example.org/swim/\r\nhttp://b.example.org/swim/\r\n2,1\r\n";
    inst.writeCtl("dr_web.ctl", bytes);
    list.LoadWebList();
    EXPECT_EQ(list.text(), "http://b.example.org/swim/");
    list.SaveWebList();
    EXPECT_EQ(readFile(inst.ctl("dr_web.ctl")), bytes);
}

TEST_F(WebListTest, NewAddressTypedIntoTheNewEntryBecomesTheLastAddress)
{
    list.LoadWebList();
    // Index 1 is "新規", one past the only address.
    list.choose(1);
    EXPECT_EQ(list.text(), "新規");
    list.setText("http://new.example.org/swim/");
    list.setPassword("pw");
    list.SaveWebList();
    // Saving appends the typed text as a second address. The count becomes 2 and the index becomes
    // 1, and "新規" moves after the new address.
    EXPECT_EQ(readFile(inst.ctl("dr_web.ctl")),
        "19386,pw,\r\nhttps://www.example.com/swim/\r\nhttp://new.example.org/swim/\r\n2,1\r\n");
    EXPECT_EQ(list.entries(),
        (std::vector<std::string> {
            "https://www.example.com/swim/", "http://new.example.org/swim/", "新規"}));
    EXPECT_EQ(list.selectedIndex(), 1);
    EXPECT_EQ(list.text(), "http://new.example.org/swim/");
}

// Leaving the box with "新規" chosen and nothing typed must not save an index that the next
// start cannot select.
TEST_F(WebListTest, NewEntryLeftEmptyKeepsTheLastAddressSelected)
{
    inst.writeCtl(
        "dr_web.ctl", "1,2,\r\nhttp://a.example.org/\r\nhttp://b.example.org/\r\n2,0\r\n");
    list.LoadWebList();
    // Index 2 is "新規" with nothing typed. Saving stores 1, the last address, because 2 would
    // select nothing on the next load.
    list.choose(2);
    list.SaveWebList();
    EXPECT_EQ(readFile(inst.ctl("dr_web.ctl")),
        "1,2,\r\nhttp://a.example.org/\r\nhttp://b.example.org/\r\n2,1\r\n");
    EXPECT_EQ(list.selectedIndex(), 1);
    EXPECT_EQ(list.text(), "http://b.example.org/");
    EXPECT_EQ(list.entries().size(), 3U);
}

TEST_F(WebListTest, IndexOutsideTheAddressesFallsBackToTheFirst)
{
    // Each tail keeps count 2, but the index is one past the end, far beyond, negative, or not a
    // whole number (padded with spaces). Every one selects index 0.
    for (const char* tail : {"2,2", "2,7", "2,-1", " 2 , 0.5 "}) {
        SCOPED_TRACE(tail);
        inst.writeCtl("dr_web.ctl",
            std::string("1,2,\r\nhttp://a.example.org/\r\nhttp://b.example.org/\r\n") + tail
                + "\r\n");
        list.LoadWebList();
        EXPECT_EQ(list.selectedIndex(), 0);
        EXPECT_EQ(list.text(), "http://a.example.org/");
        // Saving then keeps both addresses.
        list.SaveWebList();
        // The fallback index 0, not the text read from the file, is what gets saved.
        EXPECT_EQ(readFile(inst.ctl("dr_web.ctl")),
            "1,2,\r\nhttp://a.example.org/\r\nhttp://b.example.org/\r\n2,0\r\n");
    }
}

} // namespace
} // namespace swimreg::startup
