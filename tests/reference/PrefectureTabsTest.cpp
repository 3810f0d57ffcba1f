// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "reference/PrefectureTabs.h"

#include "store/WorkingValues.h"

#include <gtest/gtest.h>

namespace swimreg::reference {
namespace {

// Builds an 80-character flag line with '1' at index code-1 for each code given and '0' everywhere
// else.
std::string flagsWith(std::initializer_list<int> codes)
{
    std::string flags(80, '0');
    for (const int code : codes)
        flags[static_cast<std::size_t>(code) - 1] = '1';
    return flags;
}

class PrefectureTabsTest : public ::testing::Test {
protected:
    // These tests set the flags in memory directly and read no file.
    store::WorkingValues wv {platform::Drives("/nonexistent")};
    PrefectureTabs tabs;
};

TEST_F(PrefectureTabsTest, OneTabPerManagedCodeInAscendingOrder)
{
    const struct {
        std::string flags;
        std::vector<std::string> captions;
    } cases[] = {
        {flagsWith({13, 14}), {"13", "14"}},
        {flagsWith({80, 1, 34}), {"01", "34", "80"}},
        // Any digit but 0 marks a managed code.
        {std::string(20, '0') + "2" + std::string(59, '0'), {"21"}},
    };
    for (const auto& c : cases) {
        // 99 is never managed, so the check below shows the current code moving to the first tab.
        wv.prefCode = "99";
        wv.managedFlags = c.flags;
        BuildPrefectureTabs(wv, tabs);
        EXPECT_TRUE(tabs.enabled);
        EXPECT_EQ(tabs.captions, c.captions);
        EXPECT_EQ(wv.prefCode, c.captions.front());
    }
}

TEST_F(PrefectureTabsTest, NoManagedCodeLeavesADisabledStripOfEightyAndTheCodeAsItWas)
{
    wv.managedFlags = flagsWith({13, 14});
    // A first build with managed codes enables the strip, so each case below must disable it
    // again.
    BuildPrefectureTabs(wv, tabs);
    // All zeros, all spaces and an empty line all count as having no managed code.
    for (const std::string& flags : {std::string(80, '0'), std::string(80, ' '), std::string()}) {
        wv.prefCode = "34";
        wv.managedFlags = flags;
        BuildPrefectureTabs(wv, tabs);
        EXPECT_FALSE(tabs.enabled);
        EXPECT_EQ(tabs.captions.size(), 80u);
        EXPECT_EQ(wv.prefCode, "34");
    }
}

} // namespace
} // namespace swimreg::reference
