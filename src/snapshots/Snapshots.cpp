// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "snapshots/Snapshots.h"

#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/FileCopy.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace swimreg::snapshots {

namespace fs = std::filesystem;
using platform::Error;
using platform::ErrorNumber;

namespace {

// The first line of every manifest. parse treats any file without it as no snapshot.
constexpr std::string_view kMagic = "swimreg-snapshot 1";
constexpr std::string_view kManifestName = "manifest";

// Uses the variable when it is set and non-empty. Otherwise it uses $HOME joined with the
// fallback, and "./fallback" when HOME is also unset or empty.
fs::path homeFolder(const char* variable, std::string_view fallback)
{
    if (const char* env = std::getenv(variable); env && *env)
        return fs::path(env);
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / std::string(fallback);
}

// Formats the current local time into a 64-byte buffer. localtime_r avoids the shared buffer of
// localtime.
std::string localTime(std::string_view format)
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm {};
    localtime_r(&now, &tm);
    char text[64];
    std::strftime(text, sizeof text, std::string(format).c_str(), &tm);
    return text;
}

// Reads the Linux boot ID. If the file cannot be read, the result is empty.
std::string bootId()
{
    std::ifstream in("/proc/sys/kernel/random/boot_id");
    std::string id;
    std::getline(in, id);
    return id;
}

// A snapshot marked running whose process ended (or whose machine restarted) did not finish.
bool processGone(const Manifest& m)
{
    // A different boot means the recorded pid belongs to an earlier run and may have been reused,
    // so the process counts as gone.
    if (m.bootId != bootId())
        return true;
    if (m.pid <= 0)
        return true;
    // Signal 0 only tests whether the process exists. ESRCH alone means gone; EPERM (it exists but
    // belongs to another user) keeps the snapshot running.
    return ::kill(static_cast<pid_t>(m.pid), 0) != 0 && errno == ESRCH;
}

// The manifest is one key per line, so a newline inside a command, argument or path would start a
// false key.
std::string oneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

// The names written to the manifest. parse reads any unknown word back as unfinished.
std::string stateWord(State s)
{
    switch (s) {
    case State::Running:
        return "running";
    case State::Finished:
        return "finished";
    case State::Unfinished:
        break;
    }
    return "unfinished";
}

std::string settledWord(Settled s)
{
    switch (s) {
    case Settled::Restored:
        return "restored";
    case Settled::Dismissed:
        return "dismissed";
    case Settled::No:
        break;
    }
    return "no";
}

// Renders the manifest in the line format parse reads. In a "kept" line the path comes last, so it
// may hold spaces.
std::string render(const Manifest& m)
{
    std::ostringstream o;
    o << kMagic << "\n";
    o << "id " << m.id << "\n";
    o << "command " << oneLine(m.command) << "\n";
    for (const std::string& a : m.arguments)
        o << "argument " << oneLine(a) << "\n";
    o << "started " << m.started << "\n";
    if (!m.ended.empty())
        o << "ended " << m.ended << "\n";
    o << "state " << stateWord(m.state) << "\n";
    o << "settled " << settledWord(m.settled) << "\n";
    o << "pid " << m.pid << "\n";
    o << "boot " << m.bootId << "\n";
    for (const FileEntry& f : m.files) {
        if (f.created)
            o << "created " << oneLine(f.path.string()) << "\n";
        else
            o << "kept " << f.size << " " << f.sha256 << " " << f.copy << " "
              << oneLine(f.path.string()) << "\n";
    }
    return o.str();
}

// Nothing when the manifest is missing or not one of ours (a snapshot folder being created).
std::optional<Manifest> parse(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line) || line != kMagic)
        return std::nullopt;
    Manifest m;
    while (std::getline(in, line)) {
        // The key runs up to the first space. A line with no space gets an empty value, and
        // unknown keys are ignored.
        const std::size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        if (key == "id")
            m.id = value;
        else if (key == "command")
            m.command = value;
        else if (key == "argument")
            m.arguments.push_back(value);
        else if (key == "started")
            m.started = value;
        else if (key == "ended")
            m.ended = value;
        else if (key == "state")
            m.state = value == "finished" ? State::Finished
                : value == "running"      ? State::Running
                                          : State::Unfinished;
        else if (key == "settled")
            m.settled = value == "restored" ? Settled::Restored
                : value == "dismissed"      ? Settled::Dismissed
                                            : Settled::No;
        else if (key == "pid")
            m.pid = std::atol(value.c_str());
        else if (key == "boot")
            m.bootId = value;
        else if (key == "created")
            m.files.push_back(FileEntry {value, true, 0, {}, {}});
        else if (key == "kept") {
            std::istringstream fields(value);
            FileEntry f;
            // Reads "kept 1234 <sha256> 2 /d/ken13/otoko/kozin.dat" as size 1234, hash, copy name
            // "2", and leaves " /d/…" as the rest.
            fields >> f.size >> f.sha256 >> f.copy;
            std::string rest;
            std::getline(fields, rest);
            // Drops the single space left before the path. The path keeps any spaces it contains.
            f.path = rest.empty() ? rest : rest.substr(1);
            m.files.push_back(std::move(f));
        }
    }
    // Only the returned value changes. The file still says running until it is saved again.
    if (m.state == State::Running && processGone(m))
        m.state = State::Unfinished;
    return m;
}

std::string lower(std::string text)
{
    // The cast to unsigned char keeps tolower defined for bytes above 127, such as UTF-8 in file
    // names.
    std::transform(text.begin(), text.end(), text.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// "ken13": the two digits, or empty.
std::string prefectureOf(const std::string& folder)
{
    // "ken13" gives "13". "ken1a", "ken" and "ken134" give empty. Callers lowercase first, so
    // "KEN13" also works.
    if (folder.size() != 5 || folder.substr(0, 3) != "ken"
        || !std::isdigit(static_cast<unsigned char>(folder[3]))
        || !std::isdigit(static_cast<unsigned char>(folder[4])))
        return {};
    return folder.substr(3);
}

} // namespace

Place placeOf(const fs::path& file)
{
    // Matching is case-insensitive. For example, /d/KEN13/Otoko/KOZIN.DAT is the register "ken13
    // otoko", and sex is stored lowercased.
    const std::string name = lower(file.filename().string());
    const std::string parent = lower(file.parent_path().filename().string());
    Place place;
    if (name == "kozin.dat" && (parent == "otoko" || parent == "onna")) {
        place.prefCode = prefectureOf(lower(file.parent_path().parent_path().filename().string()));
        place.sex = parent;
        // A kozin.dat in an otoko or onna folder whose grandparent is not a kenNN folder is no
        // register.
        place.isRegister = !place.prefCode.empty();
    } else if (name == "dantai.dat") {
        place.prefCode = prefectureOf(parent);
        place.isTeamFile = !place.prefCode.empty();
    } else {
        place.isVenueFile = name == "basho.dat";
    }
    return place;
}

std::string Place::text() const
{
    if (isRegister)
        return "ken" + prefCode + " " + sex;
    return isTeamFile ? "ken" + prefCode : std::string();
}

std::vector<fs::path> storedFolders(const store::WorkingValues& wv)
{
    // wv.host may throw for a drive that is not there. The limited Recording constructor catches
    // that.
    std::vector<fs::path> folders {wv.host(wv.dataFolder)};
    if (wv.webMode)
        folders.push_back(wv.host(store::kWorkFolder));
    return folders;
}

fs::path defaultFolder()
{
    return homeFolder("XDG_STATE_HOME", ".local/state") / "swimreg" / "snapshots";
}

Settings readSettings()
{
    Settings s;
    std::ifstream in(homeFolder("XDG_CONFIG_HOME", ".config") / "swimreg" / "snapshots.conf");
    std::string key;
    long long value = 0;
    // Reads whitespace-separated key and number pairs, stopping at the first pair that does not
    // parse. Values below 1 are ignored, and a missing file gives the defaults.
    while (in >> key >> value) {
        if (key == "keep" && value >= 1)
            s.keep = static_cast<int>(std::min<long long>(value, 1000000));
        else if (key == "max-megabytes" && value >= 1)
            s.maxBytes = static_cast<std::uint64_t>(value) << 20;
    }
    return s;
}

std::uint64_t Manifest::bytes() const
{
    std::uint64_t total = 0;
    // Created entries have size 0, so only kept copies count toward the total.
    for (const FileEntry& f : files)
        total += f.size;
    return total;
}

std::string Manifest::commandLine() const
{
    std::string text = command;
    for (const std::string& a : arguments)
        text += " " + a;
    return text;
}

std::string stateText(const Manifest& m)
{
    switch (m.state) {
    case State::Running:
        return "実行中";
    case State::Finished:
        return "完了";
    case State::Unfinished:
        break;
    }
    switch (m.settled) {
    case Settled::Restored:
        return "未完了（復元済み）";
    case Settled::Dismissed:
        return "未完了（確認済み）";
    case Settled::No:
        break;
    }
    return "未完了";
}

Store::Store(fs::path folder)
    : m_folder(std::move(folder))
{
}

std::vector<Manifest> Store::list() const
{
    std::vector<Manifest> all;
    std::error_code ec;
    // An unreadable store folder ends the listing quietly. Folders without a valid manifest, such
    // as one newId has just made, are skipped.
    for (fs::directory_iterator it(m_folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (auto m = parse(it->path() / std::string(kManifestName)))
            all.push_back(std::move(*m));
    }
    // Sorts by descending ID string. IDs start with the time stamp, so this is newest first.
    std::sort(
        all.begin(), all.end(), [](const Manifest& a, const Manifest& b) { return a.id > b.id; });
    return all;
}

Manifest Store::load(std::string_view id) const
{
    // The ID must be a single, non-empty name other than "." or "..", so it names a direct
    // subfolder of the store folder.
    const bool plain
        = !id.empty() && id.find('/') == std::string_view::npos && id != "." && id != "..";
    if (plain) {
        if (auto m = parse(path(id) / std::string(kManifestName)))
            return *m;
    }
    throw Error(ErrorNumber::FileNotFound, "スナップショット " + std::string(id));
}

std::vector<Manifest> Store::needingAttention() const
{
    std::vector<Manifest> out;
    // list has already turned running snapshots whose process is gone into unfinished ones, so
    // they are included here.
    for (Manifest& m : list()) {
        if (m.needsAttention())
            out.push_back(std::move(m));
    }
    return out;
}

void Store::settle(std::string_view id, Settled how)
{
    // Rewrites the whole manifest with only its settled field changed. A missing ID throws from
    // load.
    Manifest m = load(id);
    m.settled = how;
    save(m);
}

void Store::prune(const Settings& settings)
{
    const std::vector<Manifest> all = list();
    std::size_t count = all.size();
    std::uint64_t bytes = 0;
    for (const Manifest& m : all)
        bytes += m.bytes();
    // Walks oldest first and stops once both limits hold. Snapshots that are not finished are
    // skipped but still count. For example, with keep 30 and 32 finished snapshots within the size
    // limit, the two oldest are removed.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (count <= static_cast<std::size_t>(settings.keep) && bytes <= settings.maxBytes)
            break;
        if (it->state != State::Finished)
            continue;
        std::error_code ec;
        fs::remove_all(path(it->id), ec);
        --count;
        bytes -= it->bytes();
    }
}

void Store::save(const Manifest& manifest) const
{
    // An atomic write means a reader sees either the old manifest or the new one, never half of
    // it.
    platform::writeFileAtomically(path(manifest.id) / std::string(kManifestName), render(manifest));
}

std::string Store::newId() const
{
    std::error_code ec;
    fs::create_directories(m_folder, ec);
    if (ec)
        throw Error(ErrorNumber::PathNotFound, m_folder.string() + ": " + ec.message());
    const std::string stamp = localTime("%Y%m%d-%H%M%S");
    // After the highest number of this second, so IDs sort in the order the commands ran even
    // when retention removed some of them.
    int last = 0;
    for (fs::directory_iterator it(m_folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // For example, with stamp-01 and stamp-03 present, last becomes 3 and the first ID tried
        // is stamp-04. atoi reads the digits after the dash.
        if (name.size() > stamp.size() + 1 && name.compare(0, stamp.size(), stamp) == 0)
            last = std::max(last, std::atoi(name.c_str() + stamp.size() + 1));
    }
    for (int n = last + 1;; ++n) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "-%02d", n);
        const std::string id = stamp + suffix;
        // create_directory returns false without an error when the folder exists, for instance
        // when another process took the name first. The loop then tries the next number.
        if (fs::create_directory(path(id), ec))
            return id;
        if (ec)
            throw Error(ErrorNumber::PathNotFound, path(id).string() + ": " + ec.message());
    }
}

Recording::Recording(Store& store, std::string command, std::vector<std::string> arguments)
    : m_store(store)
    , m_scope(*this)
{
    // No ID is assigned yet: the store is first touched on the first recorded change.
    m_manifest.command = std::move(command);
    m_manifest.arguments = std::move(arguments);
    m_manifest.started = localTime("%Y/%m/%d %H:%M:%S");
    // The pid and boot ID let a later run tell whether this process is still alive.
    m_manifest.pid = static_cast<long>(::getpid());
    m_manifest.bootId = bootId();
}

Recording::Recording(Store& store, const store::WorkingValues& wv, std::string command,
    std::vector<std::string> arguments)
    : Recording(store, std::move(command), std::move(arguments))
{
    // Limited stays true even if the folders could not be resolved. With no folders, outside holds
    // for every file, so nothing is recorded.
    m_limited = true;
    try {
        for (const fs::path& folder : storedFolders(wv))
            m_folders.push_back(fs::weakly_canonical(folder));
    } catch (const Error&) {
        // A data folder on a drive that is not there: the command cannot write to it either,
        // and says so itself.
    }
}

Recording::~Recording()
{
    // Reached without finish or fail, for example during stack unwinding: the snapshot is closed
    // as unfinished. The destructor must not throw, so errors are swallowed.
    if (!m_closed) {
        try {
            close(State::Unfinished);
        } catch (...) {
            // The snapshot stays marked running; the next start reports it as unfinished.
        }
    }
}

namespace {

bool under(const fs::path& folder, const fs::path& key)
{
    // Compares path components, so /d/ken13 is under /d but /d/ken1 is not a parent of /d/ken13/x.
    const auto [end, rest] = std::mismatch(folder.begin(), folder.end(), key.begin(), key.end());
    return end == folder.end();
}

} // namespace

// The snapshots' own manifests are written while the observer is installed.
bool Recording::ownFile(const fs::path& key) const
{
    // Without this, saving the manifest would notify the observer again and record the store's own
    // files.
    return under(fs::weakly_canonical(m_store.folder()), key);
}

bool Recording::outside(const fs::path& key) const
{
    return m_limited
        && std::none_of(m_folders.begin(), m_folders.end(),
            [&](const fs::path& folder) { return under(folder, key); });
}

bool Recording::known(const fs::path& key)
{
    // Returns false the first time a key is seen and records it. Later calls return true, so only
    // the first change of a file is kept.
    return !m_seen.insert(key).second;
}

void Recording::beforeChange(const fs::path& file)
{
    // Canonical paths let different spellings of one file share a single entry.
    const fs::path key = fs::weakly_canonical(file);
    if (ownFile(key) || outside(key) || known(key))
        return;
    try {
        if (m_manifest.id.empty())
            m_manifest.id = m_store.newId();
        FileEntry entry;
        entry.path = key;
        // Copies are named by their 1-based position in the manifest: "1", "2" and so on.
        entry.copy = std::to_string(m_manifest.files.size() + 1);
        const platform::files::Fingerprint print
            = platform::files::copyFile(key, m_store.path(m_manifest.id) / entry.copy);
        entry.size = print.size;
        entry.sha256 = print.sha256;
        m_manifest.files.push_back(std::move(entry));
        // Saving after every file means a crash leaves a manifest naming every copy made so far.
        m_store.save(m_manifest);
    } catch (...) {
        // Without its copy the file must not be changed: the command stops here.
        m_seen.erase(key);
        throw;
    }
}

void Recording::beforeCreate(const fs::path& file)
{
    const fs::path key = fs::weakly_canonical(file);
    if (ownFile(key) || outside(key) || known(key))
        return;
    try {
        if (m_manifest.id.empty())
            m_manifest.id = m_store.newId();
        // A created file has no copy or hash. A restore only removes it.
        m_manifest.files.push_back(FileEntry {key, true, 0, {}, {}});
        m_store.save(m_manifest);
    } catch (...) {
        m_seen.erase(key);
        throw;
    }
}

void Recording::close(State state)
{
    m_closed = true;
    // A recording that never stored anything writes no manifest.
    if (m_manifest.id.empty())
        return;
    m_manifest.state = state;
    m_manifest.ended = localTime("%Y/%m/%d %H:%M:%S");
    m_store.save(m_manifest);
}

void Recording::dropUnchanged()
{
    std::vector<FileEntry> changed;
    for (FileEntry& f : m_manifest.files) {
        std::error_code ec;
        const fs::path copy = m_store.path(m_manifest.id) / f.copy;
        // A cheap size comparison comes before the content comparison. A missing file sets ec and
        // keeps its entry, and created entries are always kept.
        if (!f.created && fs::file_size(f.path, ec) == f.size && !ec
            && platform::files::sameContent(copy, f.path)) {
            fs::remove(copy, ec);
            continue;
        }
        changed.push_back(std::move(f));
    }
    m_manifest.files = std::move(changed);
}

void Recording::finish(const Settings& settings)
{
    if (!m_manifest.id.empty()) {
        // Files written back with the bytes they had (an index rebuilt from an unchanged
        // register) are no change.
        dropUnchanged();
        // If every file came back unchanged, the whole snapshot folder is removed. The cleared ID
        // then makes close write nothing.
        if (m_manifest.files.empty()) {
            std::error_code ec;
            fs::remove_all(m_store.path(m_manifest.id), ec);
            m_manifest.id.clear();
        }
    }
    close(State::Finished);
    // Pruning runs even when this recording left no snapshot.
    m_store.prune(settings);
}

void Recording::fail()
{
    close(State::Unfinished);
}

} // namespace swimreg::snapshots
