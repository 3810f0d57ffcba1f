// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "exchange/EntryImport.h"

#include "Installation.h"
#include "platform/Error.h"
#include "platform/Text.h"
#include "store/Store.h"

#include <gtest/gtest.h>

namespace swimreg::exchange {
namespace {

namespace fs = std::filesystem;
using platform::Answer;
using store::CompetitorRecord;
using test::competitor;
using test::entry;
using test::header;
using test::Installation;

const std::string kYamada = "ﾔﾏﾀﾞ ﾀﾛｳ";

// Puts competitor 1 in the ken13 otoko register of `inst`. The old number 13001 + 19960615 + 1
// comes from its main team, birth and sex. Tavoru 200704 is the month that only a .tor import may
// replace.
void registerYamada(Installation& inst)
{
    CompetitorRecord r = competitor("0000123", kYamada, 19960615, "1", {"13001", "13002"});
    r.Namae = "山田　太郎";
    r.Tavoru = 200704;
    inst.add("13", "otoko", r);
    // The indexes are rebuilt after the append, so lookups by registration number and by old
    // number find competitor 1 without walking the register.
    inst.rebuildIndexes("13", "otoko");
}

class EntryImportTest : public ::testing::Test {
protected:
    // Competitor 1 of ken13 otoko: number 0000123, main team 13001, sub 13002, registered
    // 2007/04, indexed.
    EntryImportTest() { registerYamada(inst); }

    // No answer is queued here. The imports below still store their entries, so a question left
    // unanswered lets the import go on.
    ImportSummary run(std::string_view name, const std::vector<EntryFileRecord>& entries)
    {
        return importEntries(inst.wv, inst.dialogs, inst.entryFile(name, header(), entries));
    }

    CompetitorRecord stored(std::int32_t k) { return inst.competitor("13", "otoko", k); }

    // Prefectures 13 and 14 are managed. Any other code, such as 15, is outside the installation.
    Installation inst {13, 14};
};

// A .tor file with kind 1 replaces the main team and sets the month from the header date
// 2008/06/01, giving 200806. Kind 2 replaces only the sub team. Both kinds replace the written
// name. A .mos file, or a .Tor in mixed case, leaves all of these as registered.
TEST_F(EntryImportTest, MainAndSubTeamAndMonthComeOnlyFromTorFiles)
{
    struct Case {
        const char* file;
        const char* kind;
        const char* main;
        const char* sub;
        std::int32_t tavoru;
        bool renamed;
    };
    for (const Case& c : {
             Case {"a.mos", "1", "13001", "13002", 200704, false},
             Case {"a.mos", "2", "13001", "13002", 200704, false},
             Case {"a.Tor", "1", "13001", "13002", 200704, false}, // only "tor" and "TOR"
             Case {"a.tor", "1", "13009", "13002", 200806, true},
             Case {"a.TOR", "2", "13001", "13009", 200704, true},
         }) {
        SCOPED_TRACE(std::string(c.file) + " kind " + c.kind);
        // Each case starts on its own installation, so a rename or team change from one case
        // cannot leak into the next.
        Installation fresh {13};
        registerYamada(fresh);
        EntryFileRecord e = entry("13009", "19960615", '1', kYamada, c.kind, "0000123");
        // This name differs from the registered one, so `renamed` shows whether the import wrote
        // it.
        e.Namae = "山田　太";
        importEntries(fresh.wv, fresh.dialogs, fresh.entryFile(c.file, header(), {e}));

        const CompetitorRecord after = fresh.competitor("13", "otoko", 1);
        EXPECT_EQ(fresh.count("13", "otoko"), 1);
        EXPECT_EQ(after.Shozoku[0], c.main);
        EXPECT_EQ(after.Shozoku[1], c.sub);
        EXPECT_EQ(after.Tavoru, c.tavoru);
        // Stored names come back padded, so the comparison trims them first.
        EXPECT_EQ(platform::text::trimRight(after.Namae), c.renamed ? "山田　太" : "山田　太郎");
        // Main and sub kinds never take an other slot.
        EXPECT_EQ(after.Shozoku[2], "     ");
    }
}

// The first queued answer accepts loading the file. The second cancels at the notice that teams
// and month will be read. The import reports cancelled, and the data folder is byte for byte as
// before.
TEST_F(EntryImportTest, TorFileAsksBeforeReadingTeamsAndMonth)
{
    const std::string file
        = inst.entryFile("b.tor", header(), {entry("13009", "20000101", '1', "ｱ")});
    inst.dialogs.queue(Answer::Ok);
    inst.dialogs.queue(Answer::Cancel);
    const auto before = inst.snapshot();
    const ImportSummary s = importEntries(inst.wv, inst.dialogs, file);
    EXPECT_TRUE(s.cancelled);
    EXPECT_EQ(inst.dialogs.texts(),
        (std::vector<std::string> {
            "b.torを読み込みますか？", "主・副登録団体、登録日も読み込みます"}));
    EXPECT_EQ(inst.snapshot(), before);
    // The register the window had open stays open.
    EXPECT_TRUE(inst.wv.registerFile.isOpen());
}

// Competitor 2's index key is 13005 + 19970101 + 1, the same as the second entry's old number. A
// mismatched kana therefore does not stop the match.
TEST_F(EntryImportTest, FindsByNumberThenOldNumberThenBirthAndKana)
{
    // Competitor 2: found by old number only (its kana differs from the entry's).
    inst.add("13", "otoko", competitor("       ", "ｽｽﾞｷ", 19970101, "1", {"13005"}));
    // The rebuild runs before competitor 3 is added, so competitor 3 has no index entries.
    inst.rebuildIndexes("13", "otoko");
    // Competitor 3 is not in the indexes: only the walk finds it.
    inst.add("13", "otoko", competitor("       ", "ｻﾄｳ", 19980202, "1"));

    // Entry 1 matches competitor 1 through 0000123 and puts 13007 in other slot 2. Entry 3 matches
    // competitor 3 only on birth 19980202 and kana. Entry 4 differs by one day of birth and
    // becomes competitor 4.
    const ImportSummary s = run("c.mos",
        {
            entry("13007", "20010101", '1', "ﾁｶﾞｳ", "3", "0000123"), // number
            entry("13005", "19970101", '1', "ﾍﾞﾂﾉ ｶﾅ"), // old number
            entry("13008", "19980202", '1', "ｻﾄｳ"), // walk
            entry("13008", "19980203", '1', "ｻﾄｳ"), // new
        });
    // Counts worked out: created 1 for entry 4, updated 2 for competitors 1 and 3, unchanged 1 for
    // competitor 2.
    EXPECT_EQ(s.created, 1);
    // Competitor 2 already plays for 13005: found and written back unchanged.
    EXPECT_EQ(s.updated, 2);
    EXPECT_EQ(s.unchanged, 1);
    EXPECT_EQ(stored(1).Shozoku[2], "13007");
    EXPECT_EQ(stored(1).Kanamei, kYamada + std::string(8, ' ')); // a .mos keeps the kana
    EXPECT_EQ(stored(2).Shozoku[0], "13005");
    EXPECT_EQ(stored(2).Shozoku[2], "     ");
    EXPECT_EQ(stored(3).Shozoku[2], "13008");
    ASSERT_EQ(inst.count("13", "otoko"), 4);
    EXPECT_EQ(stored(4).Seinen, 19980203);
}

// Sex digit 6 sends the new competitor to the onna register. Kind 3 places team 13004 in the first
// other slot.
TEST_F(EntryImportTest, NewCompetitorGetsTheEntryFieldsAndItsNumber)
{
    EntryFileRecord e = entry("13004", "20000705", '6', "ﾊﾅｺ", "3", "0000777");
    e.Namae = "花子";
    e.Shubetu = "010001";
    run("d.mos", {e});
    const CompetitorRecord r = inst.competitor("13", "onna", 1);
    EXPECT_EQ(r.Bango, "0000777");
    EXPECT_EQ(r.Namae, "花子" + std::string(14, ' '));
    EXPECT_EQ(r.Kanamei, "ﾊﾅｺ" + std::string(13, ' '));
    EXPECT_EQ(r.Seinen, 20000705);
    EXPECT_EQ(r.Sei, "6");
    EXPECT_EQ(r.Shubetu, "010001");
    EXPECT_EQ(r.Shozoku[2], "13004");
    // A new competitor from a .mos file gets no registration month.
    EXPECT_EQ(r.Tavoru, 0);
    // The otoko register still holds only the fixture competitor.
    EXPECT_EQ(inst.count("13", "otoko"), 1);
}

// The second entry matches the competitor made by the first, on birth and kana, and adds 13004.
// The third repeats 13003, which is already held. Only one record is created in the run.
TEST_F(EntryImportTest, SameCompetitorTwiceInOneFileMakesOneRecord)
{
    const EntryFileRecord first = entry("13003", "20020304", '1', "ｱﾗｲ");
    const EntryFileRecord second = entry("13004", "20020304", '1', "ｱﾗｲ");
    const ImportSummary s = run("e.mos", {first, second, first});
    EXPECT_EQ(s.created, 1);
    // Two records: the fixture competitor plus the one created here.
    ASSERT_EQ(inst.count("13", "otoko"), 2);
    const CompetitorRecord r = stored(2);
    EXPECT_EQ(r.Shozoku[2], "13003");
    EXPECT_EQ(r.Shozoku[3], "13004");
    // The third entry's team is already in slot 2, so slot 4 stays empty.
    EXPECT_EQ(r.Shozoku[4], "     ");
}

// Every entry matches competitor 1 on birth and kana. 13003, 13004 and 13005 fill slots 2 to 4.
// 13006 finds no free slot and is not stored.
TEST_F(EntryImportTest, TeamAlreadyInASlotGetsNoOtherAndAFourthOtherIsDropped)
{
    run("f.mos",
        {
            entry("13002", "19960615", '1', kYamada), // already the sub team
            entry("13003", "19960615", '1', kYamada), entry("13004", "19960615", '1', kYamada),
            entry("13003", "19960615", '1', kYamada), // already other 1
            entry("13005", "19960615", '1', kYamada),
            entry("13006", "19960615", '1', kYamada), // all three others taken
        });
    const CompetitorRecord r = stored(1);
    EXPECT_EQ(
        r.Shozoku, (std::array<std::string, 5> {"13001", "13002", "13003", "13004", "13005"}));
    // No entry created a new competitor.
    EXPECT_EQ(inst.count("13", "otoko"), 1);
}

// The first two digits of the team code pick the prefecture. 15 is not managed and 81 is outside
// the codes, so neither gets a folder or a dialog. The 14001 entry, sex 6, goes to ken14 onna.
TEST_F(EntryImportTest, UnmanagedPrefecturesAreSkippedWithoutFolders)
{
    const ImportSummary s = run("g.mos",
        {
            entry("15001", "20000101", '1', "ｱ"), // not ticked
            entry("81001", "20000101", '1', "ｲ"), // beyond the 80 codes
            entry("14001", "20000101", '6', "ｳ"),
        });
    EXPECT_EQ(s.skipped, 2);
    EXPECT_EQ(s.created, 1);
    // Only the load question is shown. Skipped entries raise no message.
    EXPECT_TRUE(inst.dialogs.texts().size() == 1);
    EXPECT_FALSE(fs::exists(inst.data("ken15")));
    EXPECT_FALSE(fs::exists(inst.data("ken81")));
    EXPECT_EQ(inst.count("14", "onna"), 1);
}

// The window is moved to ken14 onna first. This shows that the import itself returns it to ken13
// otoko, competitor 1, with the register open.
TEST_F(EntryImportTest, EmptyFileChangesNothingAndEndsOnTheFirstRegister)
{
    inst.wv.prefCode = "14";
    inst.wv.sexFolder = "onna";
    const auto before = inst.snapshot();
    const ImportSummary s = run("h.mos", {});
    EXPECT_FALSE(s.failed);
    EXPECT_EQ(s.entries, 0);
    EXPECT_EQ(inst.snapshot(), before);
    EXPECT_EQ(inst.dialogs.texts(), std::vector<std::string> {"h.mosを読み込みますか？"});
    EXPECT_EQ(inst.wv.prefCode, "13");
    EXPECT_EQ(inst.wv.sexFolder, "otoko");
    EXPECT_EQ(inst.wv.currentNumber, 1);
    EXPECT_EQ(inst.wv.current.Kanamei, kYamada + std::string(8, ' '));
    EXPECT_TRUE(inst.wv.registerFile.isOpen());
}

// Entries are stored in ken14 onna and ken13 otoko. The window still ends on ken13 otoko, on its
// last competitor, number 2, the new one.
TEST_F(EntryImportTest, EndsOnTheLastCompetitorOfTheFirstMaleRegister)
{
    run("i.mos", {entry("14001", "20000101", '6', "ｳ"), entry("13001", "20000101", '1', "ｴ")});
    EXPECT_EQ(inst.wv.prefCode, "13");
    EXPECT_EQ(inst.wv.sexFolder, "otoko");
    EXPECT_EQ(inst.wv.registerCount, 2);
    EXPECT_EQ(inst.wv.currentNumber, 2);
    EXPECT_EQ(inst.wv.current.Kanamei, "ｴ" + std::string(15, ' '));
}

// Gakunen holds the age the grade code stands for, minus the school-year age of 12. For example,
// 23 is junior high 3, age 15, stored as 3. Categories 7 and 9 count as age 26 when the code gives
// no age. Anything else counts as age 0, giving -12.
TEST_F(EntryImportTest, GradeOffsetFromTheGradeCode)
{
    // Born 1996/08/15: school-year age 12 on 2008/06/01.
    struct Case {
        const char* code;
        std::int16_t category;
        std::int16_t gakunen;
    };
    const std::vector<Case> cases {
        {"11", 0, -5}, {"16", 0, 0}, // elementary 1..6: ages 7..12
        {"21", 0, 1}, {"23", 0, 3}, // junior high 1..3: ages 13..15
        {"31", 0, 4}, {"35", 0, 8}, // high school 1..5: ages 16..20
        {"41", 0, 7}, {"46", 0, 12}, // university 1..6: ages 19..24
        {"51", 0, 14}, {"99", 0, 14}, // over 50: 26
        {"  ", 7, 14}, {"17", 9, 14}, {"50", 7, 14}, // no grade, adult category: 26
        {"  ", 6, -12}, {"24", 0, -12}, {"50", 0, -12}, {"1", 0, -12}, // else 0
    };
    std::vector<EntryFileRecord> entries;
    for (std::size_t n = 0; n < cases.size(); ++n) {
        // Each entry gets its own kana, so none matches another or the fixture. Each becomes a new
        // competitor, numbered from 2.
        EntryFileRecord e = entry("13001", "19960815", '1', "ｶﾅ" + std::to_string(n));
        e.gradeCode = cases[n].code;
        e.category = cases[n].category;
        entries.push_back(e);
    }
    run("j.mos", entries);
    for (std::size_t n = 0; n < cases.size(); ++n)
        EXPECT_EQ(stored(static_cast<std::int32_t>(n) + 2).Gakunen, cases[n].gakunen)
            << "code [" << cases[n].code << "] category " << cases[n].category;
}

// The entry count is checked against the entries the file holds before any entry is stored. The
// register keeps only its fixture competitor.
TEST_F(EntryImportTest, TruncatedFileIsRefusedBeforeAnythingIsStored)
{
    const std::string file = inst.entryFile("k.mos", header(),
        {entry("13001", "20000101", '1', "ｱ"), entry("13001", "20000102", '1', "ｲ"),
            entry("13001", "20000103", '1', "ｳ")});
    // Announce five entries in a file that holds three.
    const fs::path path = inst.dir / "c" / "entry" / "k.mos";
    std::string bytes = swimreg::test::readFile(path);
    // The first byte of the file now announces five entries while three follow.
    bytes[0] = 5;
    swimreg::test::writeFile(path, bytes);

    try {
        importEntries(inst.wv, inst.dialogs, file);
        ADD_FAILURE() << "a file holding fewer entries than its count was imported";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 5);
        EXPECT_EQ(e.context(), path.string() + " 件数 5");
    }
    EXPECT_EQ(inst.count("13", "otoko"), 1);
}

// In each case the second entry is malformed: a letter in the team code, prefecture 00, a letter
// in the number, or a non-digit birth. The first entry stays stored, so the count is 1 on the
// fresh installation. The message names entry No.2, and the register stays open.
TEST_F(EntryImportTest, MalformedEntriesAndOtherErrorsEndTheImport)
{
    struct Case {
        EntryFileRecord bad;
        const char* text;
    };
    EntryFileRecord code = entry("1A001", "20000101", '1', "ｲ");
    EntryFileRecord zero = entry("00001", "20000101", '1', "ｲ");
    EntryFileRecord number = entry("13001", "20000101", '1', "ｲ", "3", "9E99999");
    EntryFileRecord birth = entry("13001", "9E99    ", '1', "ｲ");
    for (const Case& c : {Case {code, "申込データ No.2に不備があります。"},
             Case {zero, "申込データ No.2に不備があります。"},
             Case {number, "申込データ No.2に不備があります。"},
             Case {birth, "申込データ No.2に不備があります。"}}) {
        Installation fresh {13};
        const ImportSummary s = importEntries(fresh.wv, fresh.dialogs,
            fresh.entryFile("l.mos", header(), {entry("13001", "20000101", '1', "ｱ"), c.bad}));
        EXPECT_TRUE(s.failed);
        EXPECT_EQ(fresh.dialogs.texts().back(), c.text);
        EXPECT_EQ(fresh.count("13", "otoko"), 1);
        EXPECT_TRUE(fresh.wv.registerFile.isOpen());
    }

    // A register header whose count is negative cannot take a new competitor.
    swimreg::test::writeFile(inst.data("ken14/Otoko/kozin.dat"),
        std::string("\xff\xff\xff\xff", 4) + std::string(1020, '\0'));
    const ImportSummary s = run("m.mos", {entry("14001", "20000101", '1', "ｱ")});
    EXPECT_TRUE(s.failed);
    EXPECT_EQ(inst.dialogs.texts().back(),
        "Err No.9です\n" + inst.data("ken14/Otoko/kozin.dat").string() + " 件数 -1");

    // A count far beyond the records the file holds would walk billions of empty records.
    const fs::path kozin = inst.data("ken13/Otoko/kozin.dat");
    std::string damaged = swimreg::test::readFile(kozin);
    // 0x7fffffff is read as 2147483647, as the expected message shows.
    damaged.replace(0, 4, std::string("\xff\xff\xff\x7f", 4));
    swimreg::test::writeFile(kozin, damaged);
    const ImportSummary beyond = run("o.mos", {entry("13001", "20010101", '1', "ﾍﾞﾂ")});
    EXPECT_TRUE(beyond.failed);
    EXPECT_EQ(inst.dialogs.texts().back(), "Err No.62です\n" + kozin.string() + " 件数 2147483647");
    // The import failed without writing to the damaged register.
    EXPECT_EQ(swimreg::test::readFile(kozin), damaged);
}

TEST_F(EntryImportTest, IndexEntryOutsideTheRegisterIsNotAHit)
{
    // A damaged index that sends registration number 0000123 to competitor 0 (the header
    // would be overwritten) and old number 13001... to competitor 99.
    const fs::path b = inst.data("ken13/Otoko/IndexB.dat");
    std::string index = swimreg::test::readFile(b);
    // These 4 bytes are the competitor number stored for registration number 0000123. They are set
    // to 0.
    index.replace(11 + 7, 4, std::string(4, '\0'));
    swimreg::test::writeFile(b, index);
    const fs::path q = inst.data("ken13/Otoko/IndexQ.dat");
    index = swimreg::test::readFile(q);
    // The old-number entry's competitor number becomes 0x63, which is 99, beyond the two-record
    // register.
    index.replace(18 + 14, 4, std::string("\x63\0\0\0", 4));
    swimreg::test::writeFile(q, index);

    // Both index hits are rejected, and the kana differs from competitor 1's. The entry becomes
    // new competitor 2, and competitor 1 keeps its kana.
    run("n.mos", {entry("13001", "19960615", '1', "ﾍﾞﾂ", "3", "0000123")});
    EXPECT_EQ(inst.count("13", "otoko"), 2);
    EXPECT_EQ(stored(1).Kanamei, kYamada + std::string(8, ' '));
    EXPECT_EQ(stored(2).Kanamei, "ﾍﾞﾂ" + std::string(13, ' '));
}

TEST_F(EntryImportTest, TeamImportAddsOrUpdatesEachTeamOncePerRun)
{
    inst.count("14", "otoko"); // the prefecture folder of ken14
    inst.wv.prefCode = "13";
    store::OpenTeamFile(inst.wv);
    store::TeamRecord old = store::TeamRecord::empty();
    old.Bango = "13002";
    old.Danmei1 = "緑丘中学校水泳部";
    old.Danmei2 = "旧名";
    old.Shubetu = "      ";
    store::WriteTeam(inst.wv, 1, old);

    // Every team entry carries the same kana "ｶﾅ", so only the name tells the writes apart.
    auto teamEntry = [](const char* team, const char* name) {
        EntryFileRecord e = entry(team, "20000101", '1', "ｱ");
        e.teamName = name;
        e.teamKana = "ｶﾅ";
        return e;
    };
    const std::string file = inst.entryFile("o.mos", header(),
        {teamEntry("13001", "青空"), teamEntry("13001", "無視"), teamEntry("13002", "緑丘"),
            teamEntry("15001", "管理外"), teamEntry("14001", "隣県"),
            teamEntry("13001", "青空２")});
    // Counts worked out: created 2 are 13001 and the ken14 team 14001; updated 2 are 13002 and the
    // sixth entry on 13001; skipped 1 is 15001. The "無視" entry, directly after the first 13001, is
    // neither counted nor written.
    const ImportSummary s = importTeams(inst.wv, inst.dialogs, file);
    EXPECT_EQ(inst.dialogs.texts(), std::vector<std::string> {"o.mosを読み込みますか？"});
    EXPECT_EQ(s.created, 1 + 1);
    EXPECT_EQ(s.updated, 2);
    EXPECT_EQ(s.skipped, 1);

    EXPECT_EQ(inst.wv.prefCode, "13");
    EXPECT_FALSE(inst.wv.teamFile.isOpen());
    const std::vector<store::TeamRecord> teams = inst.teams("13");
    ASSERT_EQ(teams.size(), 2u);
    // Danmei2 is replaced by the entry's team name. Danmei1 keeps its stored long name.
    EXPECT_EQ(teams[0].Danmei2, "緑丘" + std::string(10, ' '));
    EXPECT_EQ(teams[0].Danmei1, "緑丘中学校水泳部" + std::string(26, ' '));
    EXPECT_EQ(teams[0].Shubetu, "      "); // as stored, not as the team window shows it
    EXPECT_EQ(teams[1].Bango, "13001");
    EXPECT_EQ(teams[1].Danmei2, "青空２" + std::string(9, ' '));
    EXPECT_EQ(teams[1].Kana2, "ｶﾅ    ");
    // ken14 gets its team even though the window stays on prefecture 13.
    ASSERT_EQ(inst.teams("14").size(), 1u);
    EXPECT_FALSE(fs::exists(inst.data("ken15")));
}

TEST_F(EntryImportTest, TeamImportErrorEndsTheCommandAfterTheTeamsBefore)
{
    // The blank prefecture digits make the second entry malformed.
    EntryFileRecord bad = entry("  001", "20000101", '1', "ｱ");
    const std::string file
        = inst.entryFile("p.mos", header(), {entry("13001", "20000101", '1', "ｱ"), bad});
    try {
        importTeams(inst.wv, inst.dialogs, file);
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 5);
        EXPECT_EQ(e.context(), "申込データ No.2に不備があります。");
    }
    // The team from the first entry was written before the error ended the command.
    EXPECT_EQ(inst.teams("13").size(), 1u);
    // The window is back on the otoko register, and it is open.
    EXPECT_EQ(inst.wv.sexFolder, "otoko");
    EXPECT_TRUE(inst.wv.registerFile.isOpen());
}

} // namespace
} // namespace swimreg::exchange
