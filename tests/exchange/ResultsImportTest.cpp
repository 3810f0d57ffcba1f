// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "exchange/ResultsImport.h"

#include "Installation.h"
#include "platform/Clock.h"
#include "platform/Error.h"
#include "store/Store.h"

#include <gtest/gtest.h>

namespace swimreg::exchange {
namespace {

using store::CompetitorRecord;
using test::competitor;
using test::entry;
using test::header;
using test::Installation;

// Shared by the registered competitor and every result line, so the lookup matches them.
const std::string kKana = "ｻﾄｳ ｹﾝ";

void registerCompetitor(Installation& inst)
{
    // Competitor 1 of prefecture 13, teams 13001 and 13002; the indexes are rebuilt so that the
    // searches find it.
    CompetitorRecord r = competitor("0000001", kKana, 19950505, "1", {"13001", "13002"});
    // Kiroku, Kizitu, Basho and Sho are indexed [course][event]; course 0 is the one the header
    // uses by default.
    r.Kiroku[0][3] = 3000;
    r.Kizitu[0][3] = 20070505;
    r.Basho[0][3] = 7;
    r.Sho[0][3] = "1";
    inst.add("13", "otoko", r);
    inst.rebuildIndexes("13", "otoko");
}

class ResultsImportTest : public ::testing::Test {
protected:
    // Competitor 1 of ken13 otoko, teams 13001 and 13002, long-course best of event 3: 3000 on
    // 2007/05/05 at venue 7 for team 1. Venues 1 "市民プール", 2 "県営プール".
    ResultsImportTest()
    {
        registerCompetitor(inst);
        for (const char* name : {"市民プール", "県営プール"}) {
            inst.wv.venueName = name;
            // Each venue goes to number venueCount + 1, giving 1 and 2 as the fixture comment
            // states.
            store::WriteVenue(inst.wv, static_cast<std::int16_t>(inst.wv.venueCount + 1));
        }
    }

    // A result of competitor 1 swum for team 13002 on day 2.
    EntryFileRecord result(std::vector<std::pair<int, std::int32_t>> times)
    {
        // Team 13002 is the competitor's second team, which is why stored results carry Sho "2".
        EntryFileRecord e = entry("13002", "19950505", '1', kKana);
        // Every event is marked as swum on day 2.
        for (std::string& d : e.days)
            d = "2";
        for (const auto& [event, time] : times)
            e.times[static_cast<std::size_t>(event)] = time;
        return e;
    }

    ImportSummary run(const EntryFileHeader& h, const std::vector<EntryFileRecord>& entries)
    {
        // No lookup is passed, so importResults uses its default one.
        return importResults(inst.wv, inst.dialogs, inst.entryFile("r.kek", h, entries));
    }

    // Competitor 1 is the only one the fixture registers.
    CompetitorRecord stored() { return inst.competitor("13", "otoko", 1); }

    // An installation that manages prefecture 13 only.
    Installation inst {13};
};

TEST_F(ResultsImportTest, OnlyRealTimesBecomeRecords)
{
    // 666665 is stored while 666666, 700000 and -5 are not, so 666665 is the largest time accepted
    // here; 0 means no result.
    run(header(), {result({{0, 666666}, {1, 0}, {2, 666665}, {4, 700000}, {5, -5}})});
    const CompetitorRecord r = stored();
    EXPECT_EQ(r.Kiroku[0][0], 0);
    EXPECT_EQ(r.Kiroku[0][1], 0);
    EXPECT_EQ(r.Kiroku[0][2], 666665);
    // Date 20080602 comes from the header together with day 2; venue 1 and team slot "2" are
    // written along with the time.
    EXPECT_EQ(r.Kizitu[0][2], 20080602);
    EXPECT_EQ(r.Basho[0][2], 1);
    EXPECT_EQ(r.Sho[0][2], "2");
    EXPECT_EQ(r.Kiroku[0][4], 0);
    EXPECT_EQ(r.Kiroku[0][5], 0);
    // The only dialog shown is the confirmation question; rejected times produce no message.
    EXPECT_EQ(
        inst.dialogs.texts(), std::vector<std::string> {"r.kek の大会結果を読み込みますか？"});
}

TEST_F(ResultsImportTest, OnlyStrictlyFasterTimesReplaceTheRecordOfTheirCourse)
{
    struct Case {
        std::int16_t course;
        std::int32_t time;
        std::int32_t longCourse;
        std::int32_t shortCourse;
        std::int32_t longDate;
    };
    for (const Case& c : {
             // Equal (3000) and slower (3001) times keep the 2007 record; 2999 replaces it and
             // brings date 20080602, venue 1 and team "2".
             Case {0, 3000, 3000, 0, 20070505}, // equal keeps the old record
             Case {0, 3001, 3000, 0, 20070505}, Case {0, 2999, 2999, 0, 20080602},
             Case {1, 2999, 3000, 2999, 20070505}, // the short course leaves the long alone
         }) {
        SCOPED_TRACE(std::to_string(c.course) + " " + std::to_string(c.time));
        // Each case gets its own installation so earlier cases cannot affect later ones.
        Installation fresh {13};
        registerCompetitor(fresh);
        importResults(fresh.wv, fresh.dialogs,
            fresh.entryFile("s.kek", header(c.course), {result({{3, c.time}})}));
        const CompetitorRecord after = fresh.competitor("13", "otoko", 1);
        EXPECT_EQ(after.Kiroku[0][3], c.longCourse);
        EXPECT_EQ(after.Kizitu[0][3], c.longDate);
        // Venue 7 and team "1" survive exactly when the old date does.
        EXPECT_EQ(after.Basho[0][3], c.longDate == 20070505 ? 7 : 1);
        EXPECT_EQ(after.Sho[0][3], c.longDate == 20070505 ? "1" : "2");
        EXPECT_EQ(after.Kiroku[1][3], c.shortCourse);
    }
}

TEST_F(ResultsImportTest, ReadingTheSameFileTwiceChangesNothing)
{
    // The venue name is not among the two registered ones, so the first run adds it as venue 3 and
    // the second run finds it instead of adding another.
    const EntryFileHeader h = header(0, "新しいプール");
    run(h, {result({{0, 2500}, {3, 2900}})});
    const auto once = inst.snapshot();
    run(h, {result({{0, 2500}, {3, 2900}})});
    EXPECT_EQ(inst.snapshot(), once);
    EXPECT_EQ(stored().Basho[0][0], 3);
}

TEST_F(ResultsImportTest, VenueMatchesByFamilyName)
{
    for (const auto& [name, number] :
        std::vector<std::pair<std::string, std::int16_t>> {{"県営プール", 2}, {"県営プール 50m", 2},
            {"県営プール　第２", 2}, {"  市民プール", 1}, {"県営", 3}}) {
        EXPECT_EQ(venueNumber(inst.wv, name), number) << name;
    }
    store::ReadVenue(inst.wv, 3);
    // The stored name is padded with ten spaces.
    EXPECT_EQ(inst.wv.venueName, "県営" + std::string(10, ' '));
    EXPECT_EQ(inst.wv.venueCount, 3);
}

TEST_F(ResultsImportTest, ResultsNeverCreateCompetitors)
{
    // Competitor 2 was added after the last index rebuild: not found by old number.
    inst.add("13", "otoko", competitor("       ", "ｱ", 20000101, "1", {"13001"}));
    EntryFileRecord later = entry("13001", "20000101", '1', "ｱ");
    later.times[0] = 3100;
    EntryFileRecord unknown = entry("13001", "20000102", '1', "ｲ");
    unknown.times[0] = 3100;
    EntryFileRecord unmanaged = entry("14001", "20000102", '1', "ｲ");
    unmanaged.times[0] = 3100;
    // later and unknown are not found, unmanaged (prefecture 14) is skipped, and only competitor 1
    // is updated.
    const ImportSummary s = run(header(), {later, unknown, unmanaged, result({{0, 3200}})});
    EXPECT_EQ(s.notFound, 2);
    EXPECT_EQ(s.skipped, 1);
    EXPECT_EQ(s.updated, 1);
    EXPECT_EQ(inst.count("13", "otoko"), 2);
    EXPECT_EQ(inst.competitor("13", "otoko", 2).Kiroku[0][0], 0);
    // A skipped prefecture gets no register created.
    EXPECT_FALSE(std::filesystem::exists(inst.data("ken14")));
}

TEST_F(ResultsImportTest, BadDayOrCourseEndsTheCommandKeepingEarlierRecords)
{
    // Day of event 1 blanked, so the second record fails while the first, for event 0, has already
    // been written.
    EntryFileRecord badDay = result({{1, 3100}});
    badDay.days[1] = " ";
    for (const auto& [h, entries] :
        std::vector<std::pair<EntryFileHeader, std::vector<EntryFileRecord>>> {
            {header(), {result({{0, 2000}}), badDay}}, {header(5), {result({{0, 2000}})}}}) {
        try {
            run(h, entries);
            ADD_FAILURE() << "no error";
        } catch (const platform::Error& e) {
            // Both failures end the command with error 9.
            EXPECT_EQ(e.number(), 9);
        }
        // The register stays open and the sex folder is restored after the error.
        EXPECT_TRUE(inst.wv.registerFile.isOpen());
        EXPECT_EQ(inst.wv.sexFolder, "otoko");
    }
    EXPECT_EQ(stored().Kiroku[0][0], 2000);
    // 2000 came from the first record before the error; event 1 from the bad record was never
    // written.
    EXPECT_EQ(stored().Kiroku[0][1], 0);
}

TEST(SampleEntryFiles, GiveEverySampleCompetitorABestTime)
{
    Installation inst {21};
    // Writes a sample entry file and a matching results file for prefecture 21, dated 2025/07/20.
    const SampleEntryFiles files = writeSampleEntryFiles(
        inst.dir / "c" / "entry", "demo.mos", "21", *platform::Date::parse("2025/07/20"));
    const ImportSummary entered = importEntries(inst.wv, inst.dialogs, files.entries.string());
    EXPECT_EQ(files.results.filename(), "demo.kek");
    EXPECT_FALSE(entered.failed);
    for (const char* sex : {"otoko", "onna"})
        inst.rebuildIndexes("21", sex);
    const ImportSummary results = importResults(inst.wv, inst.dialogs, files.results.string());
    // Every created competitor receives a result and none are missing.
    EXPECT_EQ(results.updated, entered.created);
    EXPECT_EQ(results.notFound, 0);
    for (const char* sex : {"otoko", "onna"}) {
        ASSERT_GT(inst.count("21", sex), 0);
        for (std::int32_t k = 1; k <= inst.count("21", sex); ++k) {
            const CompetitorRecord r = inst.competitor("21", sex, k);
            EXPECT_GT(r.Kiroku[0][0], 0) << sex << k;
            EXPECT_EQ(r.Kizitu[0][0], 20250720);
            EXPECT_EQ(r.Basho[0][0], 1);
        }
    }
}

} // namespace
} // namespace swimreg::exchange
