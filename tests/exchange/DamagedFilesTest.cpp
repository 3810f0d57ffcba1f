// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "Installation.h"
#include "exchange/EntryImport.h"
#include "exchange/ResultsImport.h"
#include "platform/Error.h"
#include "store/Store.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace swimreg::exchange {
namespace {

namespace fs = std::filesystem;
using platform::Error;
using platform::ErrorNumber;
using test::competitor;
using test::entry;
using test::header;
using test::Installation;

// The error an import ended with, by number, with its text; none: 0.
struct Failure {
    int number = 0;
    std::string text;
};

// Runs f once and turns a thrown platform Error into its number and what() text, so a test can
// check both after the call without its own try and catch; exceptions of any other type are not
// caught here and reach the test framework.
template<typename F> Failure failureOf(F&& f)
{
    try {
        f();
    } catch (const Error& e) {
        return {e.number(), e.what()};
    }
    return {};
}

// Installations of ken13 and ken14 with a few competitors in each male register, indexed.
class DamagedFilesTest : public ::testing::Test {
protected:
    // For each of prefectures 13 and 14 this adds three male competitors, k = 1 to 3, then
    // rebuilds that register's indexes so imports can find them: k = 2 in "14" gives number
    // 0000002, kana ｶﾅ2, birth 19950502 and team 14001.
    DamagedFilesTest()
    {
        for (const char* pref : {"13", "14"}) {
            const std::string team = std::string(pref) + "001";
            for (int k = 1; k <= 3; ++k)
                inst.add(pref, "otoko",
                    competitor("000000" + std::to_string(k), "ｶﾅ" + std::to_string(k), 19950500 + k,
                        "1", {team}));
            // Rebuilt once per prefecture, after all three competitors are in the register.
            inst.rebuildIndexes(pref, "otoko");
        }
    }

    // ken14's register cut to 2 of its 3 competitors, its header still counting 3.
    fs::path cutRegister()
    {
        const fs::path kozin = inst.data("ken14/Otoko/kozin.dat");
        // The file keeps the length of 12 competitor records, which leaves room for two
        // competitors, so the third (kana ｶﾅ3) is cut off while the header still counts 3.
        fs::resize_file(kozin, (10 + 2) * store::competitor::kLength);
        return kozin;
    }

    // Members are initialised before the constructor body runs, so the installation exists by the
    // time the constructor adds competitors to it.
    Installation inst {13, 14};
};

TEST_F(DamagedFilesTest, CutRegisterIsRefusedBeforeAnyImportWrites)
{
    const fs::path kozin = cutRegister();
    // Entry 1 would update a sound register, entry 2 the cut one: neither is written.
    std::vector<EntryFileRecord> entries {
        entry("13001", "19950501", '1', "ｶﾅ1"), entry("14001", "19950503", '1', "ｶﾅ3")};
    // Each entry gets a time in its first event slot, so the results import has a result to write
    // for it.
    for (auto& e : entries)
        e.times[0] = 2500;
    // Taken after the cut, so an equal snapshot later shows that neither import wrote anything.
    const auto before = inst.snapshot();

    const Failure results = failureOf(
        [&] { importResults(inst.wv, inst.dialogs, inst.entryFile("r.kek", header(), entries)); });
    // The results import throws rather than reporting, and its message names the cut file.
    EXPECT_EQ(results.number, static_cast<int>(ErrorNumber::InputPastEnd));
    EXPECT_NE(results.text.find(kozin.string()), std::string::npos) << results.text;
    EXPECT_EQ(inst.snapshot(), before);

    // The entries import does not throw. It reports the failure in its summary and in a dialog
    // whose text carries the file path and the header's count of 3.
    const ImportSummary imported
        = importEntries(inst.wv, inst.dialogs, inst.entryFile("e.mos", header(), entries));
    EXPECT_TRUE(imported.failed);
    EXPECT_EQ(imported.entries, 0);
    EXPECT_EQ(inst.dialogs.texts().back(), "Err No.62です\n" + kozin.string() + " 件数 3");
    EXPECT_EQ(inst.snapshot(), before);
}

TEST_F(DamagedFilesTest, ABadDayDigitNamesItsEntry)
{
    EntryFileRecord first = entry("13001", "19950501", '1', "ｶﾅ1");
    EntryFileRecord second = entry("13001", "19950502", '1', "ｶﾅ2");
    // Only the second entry gets a time in event slot 3, with day "0". The error text numbers
    // entries from 1 and quotes that slot and day.
    second.times[3] = 3000;
    second.days[3] = "0";
    const Failure f = failureOf([&] {
        importResults(inst.wv, inst.dialogs, inst.entryFile("d.kek", header(), {first, second}));
    });
    EXPECT_EQ(f.number, static_cast<int>(ErrorNumber::SubscriptOutOfRange));
    EXPECT_NE(f.text.find("申込データ No.2 種目 3 競技日 0"), std::string::npos) << f.text;
}

TEST_F(DamagedFilesTest, ZeroBytesOfAShortManagedFileAreNotManaged)
{
    // Only the first 13 flags are there: 13 managed, 01..12 not, 14..80 zero bytes.
    swimreg::test::writeFile(inst.data("kanriken.ctl"), "0000000000001");
    // Flags past the end of the short file read back as not managed. Code 1 lies within the file,
    // but its flag is '0'.
    store::ReadManagedPrefectures(inst.wv);
    EXPECT_TRUE(store::isManaged(inst.wv, 13));
    for (int code : {1, 14, 31, 39, 80})
        EXPECT_FALSE(store::isManaged(inst.wv, code)) << code;

    // Prefectures 01 and 31 are unmanaged, and so is 14 now that the file was rewritten. All three
    // entries are therefore skipped, and no folder or register is made for any of them.
    const ImportSummary s = importEntries(inst.wv, inst.dialogs,
        inst.entryFile("m.mos", header(),
            {entry("01001", "20000101", '1', "ｲ"), entry("31001", "20000101", '1', "ﾛ"),
                entry("14001", "20000101", '6', "ﾊ")}));
    EXPECT_EQ(s.skipped, 3);
    EXPECT_EQ(s.created, 0);
    for (const char* folder : {"ken01", "ken31"})
        EXPECT_FALSE(fs::exists(inst.data(folder))) << folder;
    EXPECT_FALSE(fs::exists(inst.data("ken14/Onna/kozin.dat")));
}

TEST_F(DamagedFilesTest, TeamCountAtTheSixteenBitLimit)
{
    // A team file whose header claims 32 767 slots of which it holds one.
    inst.wv.prefCode = "13";
    // OpenTeamFile works on the team file of wv.prefCode, so the code is set first.
    store::OpenTeamFile(inst.wv);
    store::TeamRecord t = store::TeamRecord::empty();
    t.Bango = "13001";
    store::WriteTeam(inst.wv, 1, t);
    // Overwrites the count header with 32767 after the single team was written, so the file claims
    // far more slots than it holds.
    inst.wv.teamFile.write(1, store::countHeader16(store::team::kLength, 32767));
    inst.wv.teamFile.close();

    const ImportSummary known = importTeams(inst.wv, inst.dialogs,
        inst.entryFile("t.mos", header(), {entry("13001", "20000101", '1', "ｲ")}));
    // Team 13001 is already in the file, so it is updated in place and the large count does not
    // get in the way.
    EXPECT_EQ(known.updated, 1);
    // Set again before reopening, because OpenTeamFile takes the prefecture from wv.prefCode.
    inst.wv.prefCode = "13";
    store::OpenTeamFile(inst.wv);
    // The stored name is padded with blanks to the width of the field.
    EXPECT_EQ(store::ReadTeam(inst.wv, 1).Danmei2, "チーム" + std::string(9, ' '));
    inst.wv.teamFile.close();

    // A 32 768th team does not fit the 16-bit count: the overflow ends the import, which still
    // leaves the first tab's register open.
    const Failure added = failureOf([&] {
        // Team 13002 is new and would need the 32 768th slot, which the 16-bit count cannot hold.
        importTeams(inst.wv, inst.dialogs,
            inst.entryFile("u.mos", header(), {entry("13002", "20000101", '1', "ｲ")}));
    });
    EXPECT_EQ(added.number, static_cast<int>(ErrorNumber::Overflow));
    EXPECT_TRUE(inst.wv.registerFile.isOpen());
    EXPECT_EQ(inst.wv.prefCode, "13");
}

TEST_F(DamagedFilesTest, EntryFilesMustBeRegularAndHoldTheirCount)
{
    const fs::path entryFolder = inst.dir / "c" / "entry";
    // A FIFO sitting in the folder the imports read entry files from, named like an entry file.
    ASSERT_EQ(::mkfifo((entryFolder / "fifo.mos").c_str(), 0600), 0);
    // Opened without a writer, a FIFO would block for ever.
    const Failure fifo = failureOf([&] { EntryFile file(entryFolder / "fifo.mos"); });
    EXPECT_EQ(fifo.number, static_cast<int>(ErrorNumber::BadFileName));
    EXPECT_NE(fifo.text.find("fifo.mos"), std::string::npos) << fifo.text;
    // A character device is refused the same way as the FIFO: by the kind of file, before any
    // content is read.
    EXPECT_EQ(failureOf([&] { EntryFile file("/dev/zero"); }).number,
        static_cast<int>(ErrorNumber::BadFileName));

    const auto before = inst.snapshot();
    const std::string file
        = inst.entryFile("n.mos", header(), {entry("13001", "20000101", '1', "ｲ")});
    const fs::path host = entryFolder / "n.mos";
    std::string bytes = swimreg::test::readFile(host);
    // The first four bytes are the entry count. The first value has all bits set, which is
    // negative as a signed 32-bit value; the second is 2 while the file holds one entry. Either
    // import refuses both, with the host path in the message.
    for (const char* count : {"\xff\xff\xff\xff", "\x02\x00\x00\x00"}) {
        bytes.replace(0, 4, count, 4);
        swimreg::test::writeFile(host, bytes);
        const Failure f = failureOf([&] { importEntries(inst.wv, inst.dialogs, file); });
        EXPECT_EQ(f.number, static_cast<int>(ErrorNumber::InvalidArgument));
        EXPECT_NE(f.text.find(host.string()), std::string::npos) << f.text;
        EXPECT_EQ(failureOf([&] { importResults(inst.wv, inst.dialogs, file); }).number,
            static_cast<int>(ErrorNumber::InvalidArgument));
    }
    // Neither bad count changed anything in the installation.
    EXPECT_EQ(inst.snapshot(), before);
}

} // namespace
} // namespace swimreg::exchange
