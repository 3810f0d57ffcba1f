// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "Installation.h"
#include "RelayInstallation.h"
#include "SmallInstallation.h"
#include "exchange/EntryImport.h"
#include "platform/Dialogs.h"
#include "platform/Error.h"
#include "register/MainWindow.h"
#include "relay/RelayFile.h"
#include "snapshots/Restore.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace swimreg::reg {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;
using exchange::test::entry;
using exchange::test::header;
using exchange::test::result;
using exchange::test::withoutIndexes;

// Every file under a folder with its bytes, by relative path.
Files filesUnder(const fs::path& root)
{
    Files files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_regular_file())
            files[e.path().lexically_relative(root).string()] = test::readFile(e.path());
    }
    return files;
}

// The standard installation of the window tests, its entry file and a competition export in the
// exchange folder, and a state folder of its own for the snapshots.
struct Scene {
    Scene()
    {
        inst.writeStandard();
        fs::create_directories(inst.dir / "c" / "entry");
        fs::create_directories(inst.dir / "c" / "ten");
        relay::test::writeGamesFile(inst.dir / "c" / "ten" / "Games.dat");
        relay::test::writeResultsFile(inst.dir / "c" / "ten" / "Results.Dat",
            {relay::test::Result(), relay::test::Result().set(31, "27001")});
    }

    void entryFile(const std::vector<exchange::EntryFileRecord>& entries) const
    {
        exchange::writeEntryFile(inst.dir / "c" / "entry" / "taikai.mos", header(), entries);
    }

    test::SmallInstallation inst;
    test::TempDir state;
    store::WorkingValues wv {inst.drives};
    platform::ScriptedDialogs dialogs;
    MainWindow window {wv, dialogs, platform::Clock(platform::Date {2008, 7, 1}), {},
        snapshots::Store(state / "snapshots")};
};

struct MenuCase {
    const char* command;
    std::function<void(Scene&)> prepare; // before the window opens
    std::function<void(Scene&)> run;
};

// Each menu command that rewrites stored files keeps exactly the files it changes, with their
// bytes from before it, and records the files it creates; the restore gives every byte back.
TEST(SnapshotMenu, EachBatchCommandKeepsTheFilesItChanges)
{
    const MenuCase cases[] = {
        {"import-entries",
            [](Scene& s) {
                s.entryFile({entry("13001", "19991122", '1', "ﾔﾏﾀﾞ ﾀﾛｳ"),
                    entry("13002", "20030303", '1', "ﾆｼﾀﾞ ｹﾝ"),
                    entry("14002", "20040404", '6', "ｷﾀ ﾕｲ")});
            },
            [](Scene& s) { s.window.importFile(MainWindow::Import::Entries); }},
        {"import-teams",
            [](Scene& s) {
                s.entryFile({entry("13001", "19991122", '1', "ﾔﾏﾀﾞ ﾀﾛｳ"),
                    entry("13009", "20030303", '1', "ﾆｼﾀﾞ ｹﾝ")});
            },
            [](Scene& s) { s.window.importFile(MainWindow::Import::Teams); }},
        {"import-results",
            [](Scene& s) { s.entryFile({result("13001", "19991122", "ﾔﾏﾀﾞ ﾀﾛｳ", 2950)}); },
            [](Scene& s) { s.window.importFile(MainWindow::Import::Results); }},
        {"clean-team-slots",
            [](Scene& s) {
                s.inst.add("13", "otoko",
                    test::competitor(
                        "1312009", "木村", "ｷﾑﾗ", 19990303, "1", {"13001", "", "13001"}));
                s.inst.rebuildIndexes("13", "otoko");
            },
            [](Scene& s) { s.window.cleanTeamSlots(); }},
        {"relay-input", [](Scene&) {},
            [](Scene& s) { s.window.relayCommand(MainWindow::Relay::Input); }},
        {"relay-adjust",
            [](Scene& s) {
                store::WorkingValues w(s.inst.drives);
                relay::RelayFile file = relay::openRelayFile(
                    w, "13", "otoko", 0, 23, relay::RelayFile::Missing::Create);
                relay::RelayRecord r = relay::RelayRecord::empty();
                r.Kiro = 14523;
                file.write(1, r);
                r.Kiro = 14000;
                file.write(2, r);
                file.writeCount(2);
            },
            [](Scene& s) { s.window.relayCommand(MainWindow::Relay::Adjust); }},
        {"clear-records", [](Scene&) {}, [](Scene& s) { s.window.clearRecords(); }},
        // The restore of an import is itself a command that can be undone.
        {"restore",
            [](Scene& s) {
                s.entryFile({entry("13002", "20030303", '1', "ﾆｼﾀﾞ ｹﾝ")});
                store::WorkingValues w(s.inst.drives);
                store::ReadManagedPrefectures(w);
                platform::ScriptedDialogs answers;
                snapshots::Recording recording(s.window.snapshotStore(), w, "import-entries", {});
                exchange::importEntries(w, answers, "c:\\entry\\taikai.mos");
                recording.finish();
            },
            [](Scene& s) { s.window.restoreSnapshot(s.window.snapshotStore().list().front().id); }},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.command);
        Scene s;
        c.prepare(s);
        s.window.open("");
        const fs::path data = s.inst.data("");
        const Files before = filesUnder(data);
        const std::size_t earlier = s.window.snapshotStore().list().size();
        c.run(s);
        s.wv.registerFile.close();
        s.wv.indexFile.close();
        s.wv.teamFile.close();
        const Files after = filesUnder(data);
        ASSERT_NE(after, before);

        const std::vector<snapshots::Manifest> all = s.window.snapshotStore().list();
        ASSERT_GT(all.size(), earlier);
        const snapshots::Manifest& m = all.front();
        EXPECT_EQ(m.command, c.command);
        EXPECT_EQ(m.state, snapshots::State::Finished);
        std::map<std::string, bool> expected;
        for (const auto& [name, bytes] : after) {
            const auto o = before.find(name);
            if (o == before.end())
                expected[name] = true;
            else if (o->second != bytes)
                expected[name] = false;
        }
        std::map<std::string, bool> got;
        const fs::path root = fs::weakly_canonical(data);
        for (const snapshots::FileEntry& f : m.files) {
            const std::string name = f.path.lexically_relative(root).string();
            got[name] = f.created;
            if (!f.created) {
                EXPECT_EQ(
                    test::readFile(s.window.snapshotStore().path(m.id) / f.copy), before.at(name))
                    << name;
            }
        }
        EXPECT_EQ(got, expected);

        s.window.restoreSnapshot(m.id);
        s.wv.registerFile.close();
        s.wv.indexFile.close();
        // A restore rebuilds the indexes of the registers it gives back: indexes left stale by
        // an import before it come back current.
        if (std::string(c.command) == "restore")
            EXPECT_EQ(withoutIndexes(filesUnder(data)), withoutIndexes(before));
        else
            EXPECT_EQ(filesUnder(data), before);
    }
}

// A command stopped by an error leaves its snapshot unfinished and the operator learns how to go
// back; the next start offers the restore, which gives every byte back.
TEST(SnapshotMenu, AStoppedImportIsOfferedForRestoringAtTheNextStart)
{
    Scene s;
    // The second entry is malformed: the first is stored before the import stops.
    s.entryFile(
        {entry("13002", "20030303", '1', "ﾆｼﾀﾞ ｹﾝ"), entry("00001", "20000101", '1', "ｵﾉ")});
    s.window.open("");
    s.wv.registerFile.close();
    const Files before = filesUnder(s.inst.data(""));
    // The window tells an error the command throws, and then what takeAfterError gives.
    std::vector<std::string> told;
    try {
        s.window.importFile(MainWindow::Import::Entries);
        told = s.dialogs.texts();
    } catch (const platform::Error& e) {
        told = s.dialogs.texts();
        told.push_back(e.what());
        told.push_back(s.window.takeAfterError());
    }
    ASSERT_GE(told.size(), 3u) << told[0];
    EXPECT_NE(told[told.size() - 2].find("No.2"), std::string::npos) << told[told.size() - 2];
    // The question showed what the import would change.
    EXPECT_NE(told[0].find("変更の見込み"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("ken13 otoko: 競技者追加 1"), std::string::npos) << told[0];
    EXPECT_NE(told.back().find("元に戻す"), std::string::npos) << told.back();
    s.wv.registerFile.close();
    ASSERT_NE(filesUnder(s.inst.data("")), before);
    ASSERT_EQ(s.window.snapshotStore().needingAttention().size(), 1u);

    store::WorkingValues wv(s.inst.drives);
    platform::ScriptedDialogs dialogs;
    MainWindow next(
        wv, dialogs, platform::Clock(platform::Date {2008, 7, 1}), {}, s.window.snapshotStore());
    next.open("");
    ASSERT_FALSE(dialogs.texts().empty());
    EXPECT_NE(dialogs.texts()[0].find("import-entries"), std::string::npos) << dialogs.texts()[0];
    wv.registerFile.close();
    wv.indexFile.close();
    EXPECT_EQ(filesUnder(s.inst.data("")), before);
    EXPECT_TRUE(next.snapshotStore().needingAttention().empty());
    EXPECT_TRUE(next.view().registerOpen);
}

} // namespace
} // namespace swimreg::reg
