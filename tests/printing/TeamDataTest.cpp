// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/Error.h"
#include "platform/Text.h"
#include "printing/PrintFixture.h"
#include "support/ExpectError.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace swimreg::printing {
namespace {

// Team data tests get an exchange folder "c:\ten\" that really exists under the test's data
// folder, so the CSV written there can be read back from the host.
class TeamDataTest : public PrintFixture {
protected:
    TeamDataTest()
    {
        // The folder has to exist before WriteTeamData runs; the missing-folder test below depends
        // on a folder that is never created.
        std::filesystem::create_directories(dir / "c" / "ten");
        wv.exchangeFolder = "c:\\ten\\";
    }

    // dantai13.csv is the name teamDataFileName gives for prefecture 13, as the first test checks.
    std::string written() const { return test::readFile(dir / "c" / "ten" / "dantai13.csv"); }
};

TEST_F(TeamDataTest, DefaultSelectionWritesTheFiscalYearsTeamsInCodeOrder)
{
    writeTeams(fiscalYearTeams());
    EXPECT_EQ(teamDataFileName(wv), "c:\\ten\\dantai13.csv");
    // The return value is the number of teams written: three of the four fixture teams, because
    // the March team comes before the fiscal year.
    EXPECT_EQ(WriteTeamData(wv, settings, teamDataFileName(wv)), 3);
    EXPECT_EQ(written(),
        test::readFile(std::filesystem::path(SWIMREG_PRINTING_FIXTURES) / "dantai13.csv"));
}

TEST_F(TeamDataTest, UnsetMonthIsWrittenAsZeroSlashZero)
{
    writeTeams({team("13005", 0, "ZERO")});
    // With the start month cleared, the team registered in month 0 is still selected, so exactly
    // one team is written.
    settings.txtNitiS = "";
    ASSERT_EQ(WriteTeamData(wv, settings, teamDataFileName(wv)), 1);
    const std::string line = written();
    // The first 26 bytes are the code, the six sport flags and the month field "0/0" padded to
    // seven characters, each followed by a comma.
    EXPECT_EQ(line.substr(0, 26), "13005,0-0-0-0-0-0,0/0    ,");
    // A blank sport field reads as no sports.
    writeTeams({[] {
        store::TeamRecord t = team("13005", 202604, "");
        t.Shubetu = "      ";
        return t;
    }()});
    // Writing the team file again replaces the previous team, and the second run overwrites
    // dantai13.csv.
    WriteTeamData(wv, settings, teamDataFileName(wv));
    EXPECT_EQ(written().substr(0, 18), "13005,0-0-0-0-0-0,");
}

TEST_F(TeamDataTest, MissingFolderIsAnErrorNamingThePathAndWritesNothing)
{
    writeTeams({team("13001", 202604, "ONE")});
    try {
        WriteTeamData(wv, settings, "c:\\nowhere\\dantai13.csv");
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        // The error carries number 76, and its message names the file that could not be written.
        EXPECT_EQ(e.number(), 76);
        EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr("dantai13.csv"));
    }
    // A failed write leaves no folder behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "c" / "nowhere"));
}

} // namespace
} // namespace swimreg::printing
