// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/Text.h"
#include "printing/PrintData.h"
#include "printing/PrintFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace swimreg::printing {
namespace {

class CompetitorTableTest : public PrintFixture { };

// Every number an index can name reads as a record read on its own does: the header area, 0,
// the competitors, a record the count leaves out, a last record cut short, and beyond the file.
TEST_F(CompetitorTableTest, ReadsWhatARecordReadOnItsOwnReads)
{
    add({"1300001", "山田太郎", 19991122, "1", "13001", "13002", 202605, 200701, 3});
    add({"1300002", "佐藤花子", 20020404, "5", "13002", "", 0, 0, -1});
    add({"1300003", "鈴木一郎", 19800101, "1", "13003", "13001", 202612, 202611, 0});
    store::CompetitorRecord uncounted = store::CompetitorRecord::empty();
    uncounted.Namae = "数外";
    uncounted.Shozoku[1] = "13009";
    wv.registerFile.write(14, uncounted.encode());
    wv.registerFile.close();
    {
        // The record after it cut short within its teams.
        std::ofstream out(data("ken13/Otoko/kozin.dat"), std::ios::binary | std::ios::app);
        const std::string half = uncounted.encode().substr(0, 55);
        out.write(half.data(), static_cast<std::streamsize>(half.size()));
    }
    store::OpenRegister(wv);
    const detail::CompetitorTable table(wv);
    for (std::int32_t k = -9; k <= 7; ++k) {
        SCOPED_TRACE(k);
        const store::CompetitorRecord r = store::competitorAt(wv, k);
        const detail::Competitor c = table.at(k);
        EXPECT_EQ(c.Bango, r.Bango);
        EXPECT_EQ(c.Namae, r.Namae);
        EXPECT_EQ(c.Kanamei, r.Kanamei);
        EXPECT_EQ(c.Seinen, r.Seinen);
        EXPECT_EQ(c.Sei, r.Sei);
        EXPECT_EQ(c.Gakunen, r.Gakunen);
        EXPECT_EQ(c.Shubetu, r.Shubetu);
        EXPECT_EQ(c.Shozoku[0], r.Shozoku[0]);
        EXPECT_EQ(c.Shozoku[1], r.Shozoku[1]);
        EXPECT_EQ(c.Tavoru, r.Tavoru);
        EXPECT_EQ(c.Idbi, r.Idbi);
    }
    EXPECT_EQ(platform::text::trimRight(table.at(4).Namae), "数外");
    EXPECT_EQ(platform::text::trimRight(table.at(5).Namae), "数外");
}

} // namespace
} // namespace swimreg::printing
