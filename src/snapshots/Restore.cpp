// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "snapshots/Restore.h"

#include "platform/Error.h"
#include "platform/FileCopy.h"
#include "platform/FileWrites.h"
#include "store/Index.h"
#include "store/Store.h"

namespace swimreg::snapshots {

namespace fs = std::filesystem;
using platform::Error;
using platform::ErrorNumber;

namespace {

// The working values that name the register of a restored kozin.dat.
bool registerOf(const fs::path& file, store::WorkingValues& wv)
{
    // Only a kozin.dat that placeOf recognises as a register (in an otoko or onna folder under a
    // kenNN folder) yields working values. Any other file returns false and leaves wv untouched.
    const Place place = placeOf(file);
    if (!place.isRegister)
        return false;
    wv.webMode = false;
    // Three parents up from the register is its data folder. For example, /d/ken13/otoko/kozin.dat
    // gives "/d/" with a trailing slash.
    wv.dataFolder = file.parent_path().parent_path().parent_path().string() + "/";
    wv.prefCode = place.prefCode;
    wv.sexFolder = place.sex;
    return true;
}

} // namespace

std::string restoreQuestion(const Manifest& m)
{
    // The count covers every manifest entry: both files given back and files that will be removed.
    return m.started + " の「" + m.commandLine() + "」の前の状態に戻します（"
        + std::to_string(m.files.size()) + " ファイル）。よろしいですか？";
}

RestoreSummary restore(Store& store, std::string_view id, store::WorkingValues& wv)
{
    const Manifest m = store.load(id);
    const fs::path folder = store.path(m.id);
    // Every kept copy is checked before any file is touched, so a damaged snapshot changes
    // nothing. Created entries have no copy to check.
    for (const FileEntry& f : m.files) {
        if (!f.created
            && platform::files::fingerprint(folder / f.copy)
                != platform::files::Fingerprint {f.size, f.sha256})
            throw Error(
                ErrorNumber::InputPastEnd, "スナップショット " + m.id + " の " + f.path.string());
    }

    // Closes the caller's open files before their bytes are replaced underneath them.
    wv.registerFile.close();
    wv.indexFile.close();
    wv.teamFile.close();

    RestoreSummary summary;
    // The constructor without working values records every file the restore changes, whatever
    // folder it is in.
    Recording recording(store, "restore", {m.id});
    std::vector<fs::path> registers;
    // Newest change first, so a file created and then kept cannot occur out of order.
    for (auto it = m.files.rbegin(); it != m.files.rend(); ++it) {
        const FileEntry& f = *it;
        // Announces the change first, so that the restore's own recording can keep the current
        // bytes before they are overwritten.
        platform::writes::aboutToChange(f.path);
        std::error_code ec;
        if (f.created) {
            // remove returns false without an error when the file is already gone. Such a file is
            // simply not counted.
            if (fs::remove(f.path, ec))
                ++summary.removed;
            if (ec)
                throw Error(ErrorNumber::PermissionDenied, f.path.string() + ": " + ec.message());
            continue;
        }
        // The parent folder is recreated in case it was removed after the snapshot. Its error is
        // not checked here.
        fs::create_directories(f.path.parent_path(), ec);
        platform::files::replaceFile(folder / f.copy, f.path);
        ++summary.restored;
        registers.push_back(f.path);
    }

    // Uses separate working values on the same drives, so the caller's wv is only closed, never
    // repointed.
    store::WorkingValues indexing(wv.drives);
    for (const fs::path& file : registers) {
        if (!registerOf(file, indexing))
            continue;
        store::OpenRegister(indexing);
        store::RebuildIndexes(indexing);
        indexing.registerFile.close();
        ++summary.registers;
    }
    // finish drops files whose bytes did not change. If none changed, the restore leaves no
    // snapshot and snapshotId is empty.
    recording.finish();
    summary.snapshotId = recording.id();
    // A restored unfinished snapshot is marked settled so it no longer triggers the warning at
    // start.
    if (m.state == State::Unfinished)
        store.settle(m.id, Settled::Restored);
    return summary;
}

} // namespace swimreg::snapshots
