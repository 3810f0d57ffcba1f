// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/FileWrites.h"
#include "store/WorkingValues.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Snapshots taken before batch commands rewrite stored files: each file's bytes before the
// command's first change of it, and the files it created, with a manifest saying what ran and
// whether it finished. They live in the user's state folder, never beside the data that other
// installations and the web server read.
namespace swimreg::snapshots {

// $XDG_STATE_HOME/swimreg/snapshots (default ~/.local/state/swimreg/snapshots).
std::filesystem::path defaultFolder();

// Retention, from $XDG_CONFIG_HOME/swimreg/snapshots.conf: lines "keep N" and "max-megabytes N".
struct Settings {
    int keep = 30;
    std::uint64_t maxBytes = std::uint64_t {2048} << 20;
};
Settings readSettings();

enum class State {
    Running, // its command is still at work (in this or another live process)
    Finished,
    Unfinished, // stopped by an error, killed, or the machine went down
};

// What became of an unfinished snapshot after the operator saw it.
enum class Settled { No, Restored, Dismissed };

struct FileEntry {
    std::filesystem::path path; // host path of the stored file
    bool created = false; // the command created it: a restore removes it
    std::uint64_t size = 0;
    std::string sha256;
    std::string copy; // name of the kept bytes in the snapshot's folder
};

struct Manifest {
    std::string id;
    std::string command;
    std::vector<std::string> arguments;
    std::string started; // local time "yyyy/mm/dd hh:mm:ss"
    std::string ended; // empty while not finished
    State state = State::Running;
    Settled settled = Settled::No;
    long pid = 0;
    std::string bootId;
    std::vector<FileEntry> files;

    std::uint64_t bytes() const;
    // Unfinished and not yet restored or dismissed: the operator is warned at every start.
    bool needsAttention() const { return state == State::Unfinished && settled == Settled::No; }
    // "import-entries /x/y.mos"
    std::string commandLine() const;
};

class Store {
public:
    explicit Store(std::filesystem::path folder = defaultFolder());

    const std::filesystem::path& folder() const noexcept { return m_folder; }

    // Every snapshot, newest first. One whose command's process is gone without finishing counts
    // as unfinished.
    std::vector<Manifest> list() const;
    // Error 53 naming the ID when there is none.
    Manifest load(std::string_view id) const;
    std::vector<Manifest> needingAttention() const;
    void settle(std::string_view id, Settled how);

    // Oldest finished snapshots removed until at most `keep` remain and their size is within
    // `maxBytes`; unfinished ones are never removed here.
    void prune(const Settings& settings);

    // Internal to the recording and the restore.
    std::filesystem::path path(std::string_view id) const { return m_folder / std::string(id); }
    void save(const Manifest& manifest) const;
    std::string newId() const;

private:
    std::filesystem::path m_folder;
};

// A command's snapshot while it runs: installed as the write observer, it keeps each existing
// file before its first change and records each file created. Nothing is written to the store
// until the first change; a command that changes nothing leaves no snapshot. Without finish()
// (an error, an exception) the snapshot is left unfinished.
//
// Every command that may rewrite stored files starts with one, for its whole run:
//     snapshots::Recording recording(store, wv, "relay-input", args);
//     ... the command ...
//     recording.finish();
class Recording : public platform::writes::Observer {
public:
    // Keeps the stored files of `wv` only (its data folder, and in web mode the working copies):
    // reports, lists and printouts a command writes elsewhere are no part of the register.
    Recording(Store& store, const store::WorkingValues& wv, std::string command,
        std::vector<std::string> arguments);
    // Keeps every file the command changes.
    Recording(Store& store, std::string command, std::vector<std::string> arguments);
    ~Recording() override;
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    // The command ran to its end: marked finished, then retention applies.
    void finish(const Settings& settings = readSettings());
    // The command stopped part way: left unfinished for the operator to restore.
    void fail();

    bool empty() const { return m_manifest.files.empty(); }
    const std::string& id() const { return m_manifest.id; }
    const Manifest& manifest() const { return m_manifest; }

    void beforeChange(const std::filesystem::path& file) override;
    void beforeCreate(const std::filesystem::path& file) override;

private:
    bool known(const std::filesystem::path& key);
    bool outside(const std::filesystem::path& key) const;
    bool ownFile(const std::filesystem::path& key) const;
    void dropUnchanged();
    void close(State state);

    Store& m_store;
    Manifest m_manifest;
    std::set<std::filesystem::path> m_seen;
    bool m_limited = false; // only files under m_folders are kept
    std::vector<std::filesystem::path> m_folders;
    bool m_closed = false;
    platform::writes::Scope m_scope;
};

// The host folders of the stored files of an installation.
std::vector<std::filesystem::path> storedFolders(const store::WorkingValues& wv);

// What a restore did.
struct RestoreSummary {
    std::string snapshotId; // the snapshot of the restore itself, to undo it
    std::int32_t restored = 0; // files given back their bytes
    std::int32_t removed = 0; // files the command had created
    std::int32_t registers = 0; // registers whose indexes were rebuilt
};

// Where a stored file belongs in a data folder: for <data>/ken13/Otoko/kozin.dat the register
// "ken13 otoko", for <data>/ken13/dantai.dat the team file "ken13"; empty for anything else.
struct Place {
    std::string prefCode; // "13"
    std::string sex; // "otoko" or "onna" for a register
    bool isRegister = false;
    bool isTeamFile = false;
    bool isVenueFile = false; // Basho.dat
    std::string text() const;
};
Place placeOf(const std::filesystem::path& file);

// The words shown for a snapshot's state: "完了" finished, "未完了" unfinished, "実行中".
std::string stateText(const Manifest& m);

} // namespace swimreg::snapshots
