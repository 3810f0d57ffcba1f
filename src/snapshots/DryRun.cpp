// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "snapshots/DryRun.h"

#include "exchange/EntryFile.h"
#include "exchange/EntryImport.h"
#include "exchange/ResultsImport.h"
#include "platform/Dialogs.h"
#include "platform/Error.h"
#include "platform/FileCopy.h"
#include "platform/FileWrites.h"
#include "platform/RecordFile.h"
#include "store/Records.h"
#include "store/Store.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <unistd.h>

namespace swimreg::snapshots {

namespace fs = std::filesystem;
using platform::Error;
using platform::ErrorNumber;

namespace {

// Reads the whole file as bytes, using records of length 1. An empty path or a missing file gives
// an empty string, which counts as a file without entries.
std::string readAll(const fs::path& file)
{
    if (file.empty() || !fs::exists(file))
        return {};
    platform::RecordFile f(file, 1, platform::RecordFile::Mode::ReadOnly);
    return f.readRange(1, static_cast<std::size_t>(f.size()));
}

std::int32_t int32At(const std::string& bytes, std::size_t offset)
{
    // Fewer than four bytes read as a count of 0.
    return bytes.size() >= offset + 4 ? store::bytes::getInt32(bytes, offset) : 0;
}

std::string_view record(const std::string& bytes, std::int64_t k, std::size_t length)
{
    // Record k starts after the space of ten records: with length 100, record 1 starts at byte
    // 1000. A record past the end is empty, and one cut by the end is shortened.
    const std::size_t at = static_cast<std::size_t>(k + 10 - 1) * length;
    if (at >= bytes.size())
        return {};
    return std::string_view(bytes).substr(at, std::min(length, bytes.size() - at));
}

// Records equal when the shorter is the longer cut with zero bytes (reading past the end).
bool sameRecord(std::string_view a, std::string_view b)
{
    const std::size_t n = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        if ((i < a.size() ? a[i] : '\0') != (i < b.size() ? b[i] : '\0'))
            return false;
    }
    return true;
}

void registerChanges(Changes& c, const std::string& before, const std::string& after)
{
    constexpr std::size_t length = store::competitor::kLength;
    const std::int32_t oldCount = std::max(0, int32At(before, 0));
    const std::int32_t newCount = std::max(0, int32At(after, 0));
    // Only growth counts as created; a smaller count adds nothing.
    c.competitorsCreated += std::max(0, newCount - oldCount);
    // Only records inside both counts are compared, so a created record is never also counted as
    // updated.
    for (std::int32_t k = 1; k <= std::min(oldCount, newCount); ++k) {
        const std::string_view a = record(before, k, length);
        const std::string_view b = record(after, k, length);
        if (sameRecord(a, b))
            continue;
        ++c.competitorsUpdated;
        const std::string full(b);
        // Both sides are padded to a full record with zero bytes before decoding, as `sameRecord`
        // compares them.
        const auto oldR
            = store::CompetitorRecord::decode(std::string(a).append(length - a.size(), '\0'));
        const auto newR
            = store::CompetitorRecord::decode(full + std::string(length - b.size(), '\0'));
        // Each course and event whose time differs counts once, whatever the direction of the
        // change.
        for (int course = 0; course < store::kCourses; ++course) {
            for (int e = 0; e < store::kEvents; ++e) {
                if (oldR.Kiroku[course][e] != newR.Kiroku[course][e])
                    ++c.recordsImproved;
            }
        }
    }
}

void teamChanges(Changes& c, const std::string& before, const std::string& after)
{
    constexpr std::size_t length = store::team::kLength;
    auto count = [](const std::string& bytes) {
        // The team count is a 16-bit value at byte 0; files shorter than 10 bytes count as empty.
        return bytes.size() < 10 ? 0 : std::max<int>(0, store::bytes::getInt16(bytes, 0));
    };
    const int oldCount = count(before);
    const int newCount = count(after);
    c.teamsCreated += std::max(0, newCount - oldCount);
    for (int t = 1; t <= std::min(oldCount, newCount); ++t) {
        if (!sameRecord(record(before, t, length), record(after, t, length)))
            ++c.teamsUpdated;
    }
}

// Sends every file opened for writing to a copy in a temporary folder, and every later opening
// of it there too. A change that would reach a stored file some other way stops the dry run.
class Redirect : public platform::writes::Observer {
public:
    Redirect()
    {
        // mkdtemp replaces the X's with a unique folder name; failing to create it ends the dry
        // run with PathNotFound.
        std::string pattern = (fs::temp_directory_path() / "swimreg-dry-run-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw Error(ErrorNumber::PathNotFound, pattern);
        m_folder = pattern;
    }
    ~Redirect() override
    {
        // Errors are ignored, so the destructor never throws; all copies go with the folder.
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }
    Redirect(const Redirect&) = delete;
    Redirect& operator=(const Redirect&) = delete;

    fs::path openPath(const fs::path& file, bool forWriting) override
    {
        // Canonical paths make different spellings of one file share its copy.
        const fs::path key = fs::weakly_canonical(file);
        if (const auto it = m_copies.find(key); it != m_copies.end())
            return it->second;
        // A file not yet opened for writing is read where it is stored.
        if (!forWriting)
            return file;
        // A file whose folder is missing fails to open as it would in the real import.
        if (!fs::is_directory(key.parent_path()))
            return m_folder / "missing" / key.filename();
        // Copies are numbered 1, 2, ... in the order files are first opened for writing. A file
        // that does not exist yet gets no copy content and is created in the temporary folder.
        const fs::path copy = m_folder / std::to_string(m_copies.size() + 1);
        if (fs::exists(key))
            platform::files::copyFile(key, copy);
        m_copies.emplace(key, copy);
        return copy;
    }

    void beforeChange(const fs::path& file) override { check(file); }
    void beforeCreate(const fs::path& file) override { check(file); }

    // Original and copy of every file the import opened for writing.
    const std::map<fs::path, fs::path>& copies() const { return m_copies; }

private:
    void check(const fs::path& file) const
    {
        // Only files directly inside the temporary folder may change or be created.
        if (file.parent_path() != m_folder)
            throw Error(ErrorNumber::PermissionDenied, "dry run: " + file.string());
    }

    fs::path m_folder;
    std::map<fs::path, fs::path> m_copies;
};

} // namespace

exchange::ImportSummary runImport(
    ImportKind kind, store::WorkingValues& wv, platform::Dialogs& dialogs, std::string_view file)
{
    // ImportKind::Entries, and any value not listed, runs the entry import.
    switch (kind) {
    case ImportKind::Teams:
        return exchange::importTeams(wv, dialogs, file);
    case ImportKind::Results:
        return exchange::importResults(wv, dialogs, file);
    case ImportKind::Entries:
        break;
    }
    return exchange::importEntries(wv, dialogs, file);
}

std::string stopText(const Error& e)
{
    return "Err No." + std::to_string(e.number()) + " " + e.what();
}

std::string ChangeReport::text() const
{
    std::string out;
    for (const auto& [place, c] : places) {
        std::string line;
        // Only positive counts appear, joined by "、"; a place with none gives no line.
        auto add = [&](std::string_view label, std::int32_t n) {
            if (n > 0)
                line += (line.empty() ? "" : "、") + std::string(label) + " " + std::to_string(n);
        };
        add("競技者追加", c.competitorsCreated);
        add("競技者更新", c.competitorsUpdated);
        add("記録更新", c.recordsImproved);
        add("団体追加", c.teamsCreated);
        add("団体更新", c.teamsUpdated);
        add("管理外で読み飛ばし", c.skipped);
        if (!line.empty())
            out += place + ": " + line + "\n";
    }
    if (venuesAdded > 0)
        out += "競技場所追加 " + std::to_string(venuesAdded) + "\n";
    if (!firstMalformed.empty())
        out += "中断: " + firstMalformed + "\n";
    // Neither a changed place, an added venue nor a stop message gives "変更なし".
    return out.empty() ? "変更なし\n" : out;
}

void addChanges(
    ChangeReport& report, const fs::path& before, const fs::path& after, const fs::path& stored)
{
    // The kind of the stored file decides the comparison; files of any other kind add nothing.
    const Place where = placeOf(stored);
    const std::string place = where.text();
    Changes changes;
    if (where.isRegister) {
        registerChanges(changes, readAll(before), readAll(after));
    } else if (where.isTeamFile) {
        teamChanges(changes, readAll(before), readAll(after));
    } else if (where.isVenueFile) {
        // Added venues are the growth of the 32-bit count at byte 0.
        report.venuesAdded += std::max(0, int32At(readAll(after), 0) - int32At(readAll(before), 0));
    }
    // A file opened for writing and left as it was is no change of its place.
    if (!place.empty() && changes != Changes {}) {
        Changes& c = report.places[place];
        c.competitorsCreated += changes.competitorsCreated;
        c.competitorsUpdated += changes.competitorsUpdated;
        c.recordsImproved += changes.recordsImproved;
        c.teamsCreated += changes.teamsCreated;
        c.teamsUpdated += changes.teamsUpdated;
    }
}

ChangeReport changesSince(const Store& store, const Manifest& m)
{
    ChangeReport report;
    for (const FileEntry& f : m.files)
        addChanges(report, f.created ? fs::path() : store.path(m.id) / f.copy, f.path, f.path);
    return report;
}

void addSkipped(ChangeReport& report, const store::WorkingValues& wv, std::string_view file)
{
    const exchange::EntryFile entries(wv.host(file));
    const std::int32_t n = entries.header().count;
    for (std::int32_t i = 1; i <= n; ++i) {
        const exchange::EntryFileRecord entry = entries.entry(i);
        int code = 0;
        try {
            // Entries whose prefecture cannot be read are passed over here.
            code = exchange::entryPrefecture(entry, i);
        } catch (const Error&) {
            continue; // the import itself reports the malformed entry
        }
        if (!store::isManaged(wv, code))
            ++report.places["ken" + store::prefectureCodeText(code) + " " + entry.sexFolder()]
                  .skipped;
    }
}

ChangeReport dryRunImport(const store::WorkingValues& wv, ImportKind kind, std::string_view file)
{
    // A fresh set of working values carrying only these settings, so the import opens its own
    // files and `wv` is left untouched.
    store::WorkingValues scratch(wv.drives);
    scratch.dataFolder = wv.dataFolder;
    scratch.entryFolder = wv.entryFolder;
    scratch.entryFile = wv.entryFile;
    scratch.exchangeFolder = wv.exchangeFolder;
    scratch.webMode = wv.webMode;
    scratch.webBase = wv.webBase;
    scratch.managedFlags = wv.managedFlags;
    scratch.prefCode = wv.prefCode;
    scratch.sexFolder = wv.sexFolder;
    scratch.course = wv.course;
    scratch.sortOrder = wv.sortOrder;

    ChangeReport report;
    platform::ScriptedDialogs dialogs;
    // Lives until the end of the function, so the copies still exist when they are compared below.
    Redirect redirect;
    {
        // Writes go through `redirect` only inside this block.
        const platform::writes::Scope scope(redirect);
        try {
            runImport(kind, scratch, dialogs, file);
        } catch (const Error& e) {
            // An error stops the import; what it changed so far is still reported.
            report.firstMalformed = stopText(e);
        }
        // Closed while still redirected, so anything written on closing lands in the copies before
        // they are compared.
        scratch.registerFile.close();
        scratch.indexFile.close();
        scratch.teamFile.close();
    }
    for (const auto& shown : dialogs.shown()) {
        // A message the import told counts as the stop only when no error already named one.
        if (shown.kind == "tell" && report.firstMalformed.empty())
            report.firstMalformed = shown.text;
    }
    // Each stored file, as it is, is the "before" side and its copy is the "after".
    for (const auto& [original, copy] : redirect.copies())
        addChanges(report, original, copy, original);
    // Unmanaged entries are counted from the entry file itself, even when the import stopped
    // early.
    addSkipped(report, scratch, file);
    return report;
}

} // namespace swimreg::snapshots
