// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "CliRun.h"
#include "exchange/EntryFile.h"
#include "store/Index.h"
#include "store/Store.h"
#include "support/DataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace swimreg {
namespace {

namespace fs = std::filesystem;
using test::CliRun;
using test::runCli;

// Prefecture 13 managed; its male register holds two competitors of team 13001, indexed.
class DamagedInputTest : public ::testing::Test {
protected:
    DamagedInputTest()
    {
        // All flags are zeroed before flag 12 is set, so prefecture 13 is the only managed one.
        folder.wv.managedFlags = std::string(store::kManagedFlagsLength, '0');
        folder.wv.managedFlags[12] = '1';
        store::WriteManagedPrefectures(folder.wv);
        // Competitors 0000001 and 0000002, kana ｶﾅ1 and ｶﾅ2, born 19950501 and 19950502.
        for (int k = 1; k <= 2; ++k) {
            store::CompetitorRecord r = store::CompetitorRecord::empty();
            r.Bango = "000000" + std::to_string(k);
            r.Kanamei = "ｶﾅ" + std::to_string(k);
            r.Seinen = 19950500 + k;
            r.Sei = "1";
            r.Shozoku[0] = "13001";
            folder.append(r);
        }
        store::RebuildIndexes(folder.wv);
        folder.wv.registerFile.close();
    }

    // --yes keeps a command from waiting on a question, since runCli gives it empty input here.
    CliRun cli(std::vector<std::string> args) const
    {
        args.insert(args.begin(),
            {"--root", folder.dir.path().string(), "--data", folder.data("").string(), "--yes"});
        return runCli(args);
    }

    // A result file improving competitor 1's 50 m freestyle, as a host path.
    fs::path resultFile(std::string_view name) const
    {
        exchange::EntryFileHeader h;
        h.date = "2008/06/01";
        h.venue = "市民プール";
        h.days[0] = 20080601;
        exchange::EntryFileRecord e;
        // Team 13001, birth date 19950501 and sex 1 written end to end, which names competitor 1;
        // 2500 is its first time.
        e.oldNumber = "13001199505011";
        e.times[0] = 2500;
        for (std::string& d : e.days)
            d = "1";
        const fs::path path = folder.dir / std::string(name);
        exchange::writeEntryFile(path, h, {e});
        return path;
    }

    test::DataFolder folder;
};

TEST_F(DamagedInputTest, ReadingCommandsCreateNothing)
{
    const fs::path otoko = folder.data("ken13/Otoko");
    // Without IndexK.dat a kana search fails with error 53 naming that path, and it must not
    // create the file again.
    fs::remove(otoko / "IndexK.dat");
    const CliRun noIndex = cli({"find", "kana", "ｶﾅ1"});
    EXPECT_EQ(noIndex.status, 1);
    EXPECT_NE(noIndex.err.find("Err No. 53"), std::string::npos) << noIndex.err;
    EXPECT_NE(noIndex.err.find((otoko / "IndexK.dat").string()), std::string::npos) << noIndex.err;
    EXPECT_FALSE(fs::exists(otoko / "IndexK.dat"));

    // Kept to show that the failing rebuild-index leaves IndexB.dat untouched.
    const std::string indexB = test::readFile(otoko / "IndexB.dat");
    // Without kozin.dat every reading command, rebuild-index included, fails with status 1, error
    // 53 and the register's path, and none of them creates a new register.
    fs::remove(otoko / "kozin.dat");
    const std::vector<std::vector<std::string>> commands {{"show", "1"},
        {"find", "number", "0000001"},
        {"--print-to", "trace:" + (folder.dir / "t").string(), "check-duplicates", "kana"},
        {"rebuild-index"}};
    for (const auto& command : commands) {
        const CliRun r = cli(command);
        EXPECT_EQ(r.status, 1) << command.front();
        EXPECT_NE(r.err.find("Err No. 53"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find((otoko / "kozin.dat").string()), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(otoko / "kozin.dat")) << command.front();
    }
    EXPECT_EQ(test::readFile(otoko / "IndexB.dat"), indexB);
    // Both sexes fail alike, and the female register, never written, stays absent.
    for (const char* sex : {"onna", "otoko"})
        EXPECT_EQ(cli({"--sex", sex, "show", "1"}).status, 1);
    EXPECT_FALSE(fs::exists(folder.data("ken13/Onna/kozin.dat")));
}

TEST_F(DamagedInputTest, ErrorsNameTheCommandAndTheFile)
{
    // A cut register: the results import refuses it before writing, with its path.
    const fs::path kozin = folder.data("ken13/Otoko/kozin.dat");
    // Cut to 11 record lengths while its header still counts 2, the register is refused before any
    // write, with its path and that count in the message.
    fs::resize_file(kozin, 11 * store::competitor::kLength);
    const std::string before = test::readFile(kozin);
    const fs::path kek = resultFile("r.kek");
    const CliRun cut = cli({"import-results", kek.string()});
    EXPECT_EQ(cut.status, 1) << cut.out;
    EXPECT_NE(cut.err.find("import-results " + kek.string()), std::string::npos) << cut.err;
    EXPECT_NE(cut.err.find(kozin.string() + " 件数 2"), std::string::npos) << cut.err;
    EXPECT_EQ(test::readFile(kozin), before);

    // An entry import that stops at its second entry says so, and where.
    fs::resize_file(kozin, 12 * store::competitor::kLength);
    exchange::EntryFileRecord good;
    good.oldNumber = "13001199505011";
    good.Kanamei = "ｶﾅ1";
    exchange::EntryFileRecord bad = good;
    // A letter among the prefecture digits makes entry 2 faulty; progress shows 1 / 2 (stopped)
    // and never reaches 2 / 2.
    bad.oldNumber = "1A001199505011";
    exchange::EntryFileHeader h;
    h.date = "2008/06/01";
    exchange::writeEntryFile(folder.dir / "e.mos", h, {good, bad});
    const CliRun stopped = cli({"import-entries", (folder.dir / "e.mos").string()});
    EXPECT_EQ(stopped.status, 1);
    EXPECT_NE(stopped.err.find("申込データ No.2に不備があります。"), std::string::npos)
        << stopped.err;
    EXPECT_NE(stopped.err.find("\r1 / 2 (stopped)\n"), std::string::npos) << stopped.err;
    EXPECT_EQ(stopped.err.find("2 / 2"), std::string::npos) << stopped.err;

    // A FIFO is refused at once instead of waited on; empty arguments are usage errors.
    ASSERT_EQ(::mkfifo((folder.dir / "pipe.mos").c_str(), 0600), 0);
    // Opening a FIFO for reading waits for a writer; runCli's 60-second kill would then give
    // status -1, so status 1 shows the file was refused first.
    const CliRun fifo = cli({"import-entries", (folder.dir / "pipe.mos").string()});
    EXPECT_EQ(fifo.status, 1);
    EXPECT_NE(fifo.err.find("pipe.mos"), std::string::npos) << fifo.err;
    EXPECT_EQ(cli({"import-entries", ""}).status, 2);
    // An empty --data is a usage error even with no --root given.
    EXPECT_EQ(runCli({"--data", "", "show", "1"}).status, 2);
}

TEST_F(DamagedInputTest, HostPathsFollowSymbolicLinks)
{
    // a/linkdir points to b/c/d: a/linkdir/../../r.kek is b/r.kek to the operating system, while
    // as text it would be a/../r.kek, which does not exist.
    fs::create_directories(folder.dir / "a");
    fs::create_directories(folder.dir / "b" / "c" / "d");
    fs::create_directory_symlink(folder.dir / "b" / "c" / "d", folder.dir / "a" / "linkdir");
    // The result file is written into b, which only resolving the link reaches.
    resultFile("b/r.kek");
    const CliRun r
        = cli({"import-results", (folder.dir / "a" / "linkdir" / ".." / ".." / "r.kek").string()});
    // The import finds competitor 1 through the linked path and improves one record.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
        "大会結果の読込 r.kek: 読込 1件、記録更新 1件、変更なし 0件、登録なし 0件、"
        "競技場所追加 1件、対象外 0件\n");
}

TEST_F(DamagedInputTest, ShowBeyondTheEndPrintsNoRawBytes)
{
    // Only two competitors exist, so slot 5 lies beyond them; its number prints as seven escaped
    // zero bytes rather than raw NULs.
    const CliRun r = cli({"show", "5"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find('\0'), std::string::npos);
    EXPECT_NE(r.out.find("番号      [\\x00\\x00\\x00\\x00\\x00\\x00\\x00]"), std::string::npos)
        << r.out;
}

} // namespace
} // namespace swimreg
