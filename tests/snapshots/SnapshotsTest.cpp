// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "snapshots/Snapshots.h"

#include "Installation.h"
#include "exchange/Adjustment.h"
#include "exchange/EntryImport.h"
#include "exchange/ResultsImport.h"
#include "platform/Error.h"
#include "snapshots/DryRun.h"
#include "snapshots/Restore.h"
#include "store/Store.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace swimreg::snapshots {
namespace {

namespace fs = std::filesystem;
using exchange::test::competitor;
using exchange::test::entry;
using exchange::test::header;
using exchange::test::Installation;
using exchange::test::result;
using exchange::test::withoutIndexes;
using Files = std::map<std::string, std::string>;

// Prefectures 13 and 14 managed, two registers of 13 and a team file, indexes current.
struct Scene {
    Scene()
    {
        inst.add(
            "13", "otoko", competitor("0000001", "ｱｵｷ", 19990101, "1", {"13001", "", "13001"}));
        inst.add("13", "otoko", competitor("0000002", "ｲﾄｳ", 19980202, "1", {"13002"}));
        inst.add("13", "onna", competitor("0000003", "ｳｴﾉ", 19970303, "6", {"13001"}));
        inst.rebuildIndexes("13", "otoko");
        inst.rebuildIndexes("13", "onna");
        inst.wv.prefCode = "13";
        store::OpenTeamFile(inst.wv);
        store::TeamRecord t = store::TeamRecord::empty();
        t.Bango = "13001";
        store::WriteTeam(inst.wv, 1, t);
        inst.wv.teamFile.close();
        inst.wv.registerFile.close();
    }

    fs::path hostOf(const std::string& relative) const { return inst.data(relative); }

    // The manifest's files by their path relative to the data folder.
    std::map<std::string, FileEntry> recorded(const Manifest& m) const
    {
        std::map<std::string, FileEntry> out;
        const fs::path root = fs::weakly_canonical(inst.data(""));
        for (const FileEntry& f : m.files)
            out.emplace(f.path.lexically_relative(root).string(), f);
        return out;
    }

    swimreg::test::TempDir state;
    Store store {state / "snapshots"};
    Installation inst {13, 14};
};

class SnapshotTest : public ::testing::Test, protected Scene { };

struct CommandCase {
    const char* name;
    std::function<void(Installation&)> prepare;
    std::function<void(Installation&)> run;
};

// Each case builds its own Scene, so the file changes one command makes never leak into the next
// case.
TEST(Snapshot, KeepsExactlyTheFilesACommandChangesAndARestoreGivesThemBack)
{
    // Each case's prepare runs before the "before" snapshot and its run runs inside the recording.
    // The entry file written by import-entries therefore counts as already there, not as created
    // by the command.
    const CommandCase cases[] = {
        {"import-entries",
            [](Installation& i) {
                // One known competitor gains a team, one new competitor, one in an unmanaged
                // prefecture, and one in a prefecture without a register yet.
                i.entryFile("a.mos", header(),
                    {entry("13005", "19980202", '1', "ｲﾄｳ"), entry("13001", "20000101", '1', "ｴﾓﾄ"),
                        entry("15001", "20000101", '1', "ｵｵﾀ"),
                        entry("14001", "20010101", '6', "ｶﾄｳ")});
            },
            [](Installation& i) {
                exchange::importEntries(i.wv, i.dialogs, i.wv.entryFolder + "a.mos");
            }},
        {"clean-team-slots", [](Installation&) {},
            [](Installation& i) {
                // CleanTeamSlots works on the open register, so the prefecture and sex folder are
                // set and the register is opened first. In the scene, competitor 0000001 of
                // 13/otoko holds 13001, an empty slot and 13001 again, so the command has
                // something to change.
                i.wv.prefCode = "13";
                i.wv.sexFolder = "otoko";
                store::OpenRegister(i.wv);
                exchange::CleanTeamSlots(i.wv);
            }},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene fresh;
        Installation& i = fresh.inst;
        c.prepare(i);
        // The snapshot is taken after prepare, so input files written for the command are part of
        // the baseline.
        const Files before = i.snapshot();

        // The recording is constructed before the command runs and finished after it. The register
        // and index handles are closed only afterwards, so the "after" snapshot reads what was
        // written.
        Recording recording(fresh.store, c.name, {});
        c.run(i);
        recording.finish();
        i.wv.registerFile.close();
        i.wv.indexFile.close();
        const Files after = i.snapshot();

        // Every file that changed is kept with its old bytes; every new one is recorded as
        // created; nothing else is in the snapshot.
        std::map<std::string, bool> expected;
        // Only files present afterwards are classified. A new name maps to true (created), and
        // changed bytes map to false (kept with a copy). Unchanged files get no entry, which is
        // how the test demands that nothing else is recorded.
        for (const auto& [name, bytes] : after) {
            const auto old = before.find(name);
            if (old == before.end())
                expected[name] = true;
            else if (old->second != bytes)
                expected[name] = false;
        }
        const Manifest m = fresh.store.load(recording.id());
        EXPECT_EQ(m.state, State::Finished);
        // The manifest's absolute paths become data-relative keys, so they can be compared with
        // the names used by Installation::snapshot.
        const auto files = fresh.recorded(m);
        std::map<std::string, bool> got;
        for (const auto& [name, f] : files)
            got[name] = f.created;
        EXPECT_EQ(got, expected);
        for (const auto& [name, f] : files) {
            // Created files have no old bytes to keep, so only the copies of changed files are
            // compared against their contents before the command.
            if (!f.created) {
                EXPECT_EQ(swimreg::test::readFile(fresh.store.path(m.id) / f.copy), before.at(name))
                    << name;
            }
        }

        // The restore gives back every byte (the indexes were current, so rebuilding them
        // changes nothing) and removes what the command created.
        const RestoreSummary undo = restore(fresh.store, m.id, i.wv);
        // The restore is itself recorded, and its summary carries that new snapshot's id. The
        // ASSERT below stops the second restore from being called with an empty id.
        EXPECT_EQ(i.snapshot(), before);
        ASSERT_FALSE(undo.snapshotId.empty());

        // The restore is undone in turn: the command's result is back.
        restore(fresh.store, undo.snapshotId, i.wv);
        // Index files are left out here because restoring rebuilds them. After the command they
        // need not match a rebuild byte for byte.
        EXPECT_EQ(withoutIndexes(i.snapshot()), withoutIndexes(after));
    }
}

TEST_F(SnapshotTest, ACommandThatChangesNothingLeavesNoSnapshot)
{
    // The command only opens the onna register and reads record 1, writing nothing. finish
    // therefore leaves the recording empty, and the store keeps no manifest at all.
    Recording recording(store, "clean-team-slots", {});
    inst.wv.prefCode = "13";
    inst.wv.sexFolder = "onna";
    store::OpenRegister(inst.wv);
    store::ReadCompetitor(inst.wv, 1);
    recording.finish();
    EXPECT_TRUE(recording.empty());
    EXPECT_TRUE(store.list().empty());
}

// The Recording is destroyed during unwinding without finish being called, which is what leaves
// its manifest Unfinished. The id is copied out first because the Recording is gone once the catch
// is reached.
TEST_F(SnapshotTest, ACommandStoppedByAnErrorLeavesAnUnfinishedSnapshotUntilSettled)
{
    std::string id;
    try {
        Recording recording(store, "import-results", {"x.kek"});
        inst.wv.prefCode = "13";
        inst.wv.sexFolder = "otoko";
        store::OpenRegister(inst.wv);
        store::WriteCompetitor(inst.wv, 1);
        id = recording.id();
        throw platform::Error(platform::ErrorNumber::InvalidArgument, "entry 7");
    } catch (const platform::Error&) {
    }
    // An empty id would mean the throw came before the write, so the rest of the test would check
    // nothing.
    ASSERT_FALSE(id.empty());
    const auto attention = store.needingAttention();
    ASSERT_EQ(attention.size(), 1u);
    EXPECT_EQ(attention[0].id, id);
    EXPECT_EQ(attention[0].state, State::Unfinished);
    // commandLine joins the command name and its arguments with a single space: "import-results"
    // and {"x.kek"} give "import-results x.kek".
    EXPECT_EQ(attention[0].commandLine(), "import-results x.kek");
    // Dismissing only takes the snapshot off the attention list. Its stored state stays
    // Unfinished, as the last check shows.
    store.settle(id, Settled::Dismissed);
    EXPECT_TRUE(store.needingAttention().empty());
    EXPECT_EQ(store.load(id).state, State::Unfinished);
}

TEST_F(SnapshotTest, RetentionRemovesTheOldestFinishedSnapshotsOnly)
{
    // The file lives under the state folder, not the installation, so the test only depends on the
    // Recording seeing a RecordFile write.
    const fs::path file = state / "register.dat";
    int runs = 0;
    // Each call writes a different value to record 1 ("1001", "1002", and so on), so every
    // recording has a change and leaves a manifest. Only calls with finish set reach Settings,
    // which keeps 3 snapshots under a 1 GiB limit.
    auto command = [&](bool finish) {
        Recording recording(store, "clean-team-slots", {});
        platform::RecordFile f(file, 4);
        f.write(1, std::to_string(1000 + ++runs));
        if (finish)
            recording.finish(Settings {3, std::uint64_t {1} << 30});
        return recording.id();
    };
    // The first, unfinished run is the oldest snapshot. Retention must still keep it while it
    // drops finished[0] once the fourth finished run exceeds the count of three.
    const std::string oldestUnfinished = command(false);
    std::vector<std::string> finished;
    for (int n = 0; n < 4; ++n)
        finished.push_back(command(true));
    std::vector<std::string> ids;
    for (const Manifest& m : store.list())
        ids.push_back(m.id);
    // Newest first: the three newest count, the unfinished one stays although older.
    EXPECT_EQ(ids, (std::vector<std::string> {finished[3], finished[2], oldestUnfinished}));

    // Size: a limit smaller than two snapshots keeps only the newest finished one.
    Recording big(store, "clean-team-slots", {});
    // A second record is written so this recording also changes the file and is not empty.
    platform::RecordFile(file, 4).write(2, "efgh");
    // The count limit of 30 does not bind here, so only the 5-byte size limit decides. It removes
    // finished[2] and finished[3] but keeps the newest finished snapshot and the unfinished one.
    big.finish(Settings {30, 5});
    ids.clear();
    for (const Manifest& m : store.list())
        ids.push_back(m.id);
    EXPECT_EQ(ids, (std::vector<std::string> {big.id(), oldestUnfinished}));
}

TEST_F(SnapshotTest, ADamagedCopyStopsTheRestoreBeforeAnythingChanges)
{
    Recording recording(store, "clean-team-slots", {});
    inst.wv.prefCode = "13";
    inst.wv.sexFolder = "otoko";
    store::OpenRegister(inst.wv);
    exchange::CleanTeamSlots(inst.wv);
    recording.finish();
    inst.wv.registerFile.close();
    const Files after = inst.snapshot();
    const Manifest m = store.load(recording.id());
    // Only the first recorded copy is overwritten. The restore must detect this before it writes
    // any file, so the installation still matches "after".
    swimreg::test::writeFile(store.path(m.id) / m.files.front().copy, "damaged");
    EXPECT_THROW(restore(store, m.id, inst.wv), platform::Error);
    EXPECT_EQ(inst.snapshot(), after);
}

TEST_F(SnapshotTest, ADryRunReportsWhatTheImportThenChangesAndTouchesNothing)
{
    struct Case {
        const char* name;
        ImportKind kind;
        std::vector<exchange::EntryFileRecord> entries;
    };
    // The cases mix records the import applies with ones for prefectures outside the scene (15,
    // 16), for prefecture 14 with no register yet, and a malformed date. This way skipped and
    // stopped records appear in both reports.
    const Case cases[] = {
        {"entries", ImportKind::Entries,
            {entry("13005", "19980202", '1', "ｲﾄｳ"), entry("13001", "20000101", '1', "ｴﾓﾄ"),
                entry("13001", "20000101", '6', "ｴﾓﾄ"), entry("15001", "20000101", '1', "ｵｵﾀ"),
                entry("15001", "20000101", '6', "ｵｵﾀ"), entry("14001", "20010101", '6', "ｶﾄｳ")}},
        {"teams", ImportKind::Teams,
            {entry("13001", "20000101", '1', "ｴﾓﾄ"), entry("13009", "20000101", '1', "ｴﾓﾄ"),
                entry("14002", "20000101", '1', "ｴﾓﾄ")}},
        {"results", ImportKind::Results,
            {result("13001", "19990101", "ｱｵｷ", 5000), result("13002", "19980202", "ｲﾄｳ", 666666),
                result("16001", "19980202", "ｲﾄｳ", 5000)}},
        // An entry that stops the import part way is named, with what came before it.
        {"malformed", ImportKind::Entries,
            {entry("13001", "20000101", '1', "ｴﾓﾄ"), entry("13001", "2000x101", '1', "ｵﾉ")}},
    };
    // A fresh Scene per case is needed because the real import below changes the installation that
    // the next case's dry run would read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene fresh;
        Installation& i = fresh.inst;
        const std::string file = i.entryFile("a.mos", header(), c.entries);
        const Files before = i.snapshot();

        const ChangeReport dry = dryRunImport(i.wv, c.kind, file);
        EXPECT_EQ(i.snapshot(), before);
        // Every case is built so its dry run reports something rather than this fixed text. An
        // accidental empty comparison cannot pass.
        EXPECT_NE(dry.text(), "変更なし\n");

        // The real import is recorded so changesSince can derive the same kind of report from the
        // snapshot. finish is called even after a stop, so a part-way import's changes are still
        // in the manifest.
        Recording recording(fresh.store, c.name, {});
        std::string stopped;
        try {
            runImport(c.kind, i.wv, i.dialogs, file);
        } catch (const platform::Error& e) {
            stopped = stopText(e);
        }
        recording.finish();
        i.wv.registerFile.close();
        ChangeReport real = changesSince(fresh.store, fresh.store.load(recording.id()));
        // The report built from the snapshot lacks the stop reason and the skipped records, so
        // they are added here the way the dry run gathers them. A message shown through a "tell"
        // dialog stands in only when no exception set the stop text.
        real.firstMalformed = stopped;
        addSkipped(real, i.wv, file);
        for (const auto& shown : i.dialogs.shown()) {
            if (shown.kind == "tell" && real.firstMalformed.empty())
                real.firstMalformed = shown.text;
        }
        // The text is compared first so a failure prints a readable difference before the full
        // structural equality check.
        EXPECT_EQ(dry.text(), real.text());
        EXPECT_EQ(dry, real);
    }
}

} // namespace
} // namespace swimreg::snapshots
