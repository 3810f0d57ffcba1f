// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "exchange/ImportSteps.h"

#include "exchange/EntryFile.h"
#include "exchange/EntryImport.h"
#include "platform/Dialogs.h"
#include "platform/Error.h"
#include "store/RecordBytes.h"
#include "store/Store.h"

#include <filesystem>
#include <set>
#include <utility>

namespace swimreg::exchange::steps {

namespace {

// Progress::done reports only at entry counts that are multiples of this. A 200-entry import
// therefore shows 64, 128 and 192 before the destructor reports the end.
constexpr std::int32_t kProgressStep = 64;

} // namespace

std::string fileName(std::string_view path)
{
    // Cuts after whichever separator comes last, so Windows-form and host paths both work:
    // "c:\in\a.mos" gives "a.mos", and a path without a separator comes back whole.
    const std::size_t cut = path.find_last_of("\\/");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

void closeFiles(store::WorkingValues& wv)
{
    wv.registerFile.close();
    wv.indexFile.close();
    wv.teamFile.close();
}

// Outside the early return, the current register file is parked in m_files under its (prefecture,
// sex) key, and the wanted one is either taken back from m_files or opened by OpenRegister.
bool KeptRegisters::select(store::WorkingValues& wv, int code, std::string_view sexFolder)
{
    const std::string pref = store::prefectureCodeText(code);
    if (wv.registerFile.isOpen() && pref == wv.prefCode && sexFolder == wv.sexFolder)
        return false;
    if (wv.registerFile.isOpen())
        m_files[{wv.prefCode, wv.sexFolder}] = std::move(wv.registerFile);
    wv.prefCode = pref;
    wv.sexFolder = std::string(sexFolder);
    const auto kept = m_files.find({wv.prefCode, wv.sexFolder});
    if (kept == m_files.end()) {
        store::OpenRegister(wv);
    } else {
        wv.registerFile = std::move(kept->second);
        // Erasing keeps each file in one place only: either in m_files or in the working values.
        m_files.erase(kept);
        // wv.registerCount still holds the previous register's count, so the count of a file taken
        // back is read again from its record 1.
        wv.registerCount = store::bytes::getInt32(wv.registerFile.read(1), 0);
    }
    // Runs on every switch, for a freshly opened register and for one taken back alike.
    store::checkedRegisterCount(wv.registerFile, wv.registerCount);
    return true;
}

void checkRegisters(const store::WorkingValues& wv, const EntryFile& entries)
{
    std::set<std::string> checked;
    // Resolving a register's path looks through its folders, so each register once.
    std::set<std::pair<int, bool>> seen;
    const std::int32_t held = entries.held();
    for (std::int32_t i = 1; i <= held; ++i) {
        const EntryFileRecord entry = entries.entry(i);
        int code = 0;
        try {
            code = entryPrefecture(entry, i);
        } catch (const platform::Error&) {
            continue; // the import itself stops at this entry and says so
        }
        if (!store::isManaged(wv, code) || !seen.insert({code, entry.male()}).second)
            continue;
        // A separate set of working values built from wv's drives and folders, so registerFilePath
        // can resolve each register's path without changing wv's current prefecture or sex.
        store::WorkingValues scratch(wv.drives);
        scratch.dataFolder = wv.dataFolder;
        scratch.webMode = wv.webMode;
        scratch.prefCode = store::prefectureCodeText(code);
        scratch.sexFolder = entry.sexFolder();
        const std::filesystem::path path = wv.host(store::registerFilePath(scratch, "kozin.dat"));
        if (!checked.insert(path.string()).second || !std::filesystem::exists(path))
            continue; // a missing register is created empty, which is sound
        // Opened read-only; only the count in record 1 is read and checked against the file.
        const platform::RecordFile file(
            path, store::competitor::kLength, platform::RecordFile::Mode::ReadOnly);
        store::checkedRegisterCount(file, store::bytes::getInt32(file.read(1), 0));
    }
}

std::string errorText(const platform::Error& e)
{
    // For example, number 53 with context "kozin.dat No.12" gives two lines: "Err No.53です", then
    // "kozin.dat No.12". An empty context gives the first line only.
    std::string text = "Err No." + std::to_string(e.number()) + "です";
    if (!e.context().empty())
        text += "\n" + e.context();
    return text;
}

void endAfterError(store::WorkingValues& wv, std::string_view sexFolder)
{
    try {
        selectFirstRegister(wv, sexFolder);
    } catch (...) {
        closeFiles(wv);
    }
}

std::int32_t inRegister(const store::WorkingValues& wv, std::int32_t k)
{
    // With a count of 40, the values 0, -3 and 41 all become 0 and 1 through 40 are kept; 0 is
    // also what callers treat as "not found".
    return k >= 1 && k <= wv.registerCount ? k : 0;
}

Progress::Progress(platform::Dialogs& dialogs, std::int32_t total)
    : m_dialogs(dialogs)
    , m_total(total)
{
}

Progress::~Progress()
{
    // A total of 0 or less reports nothing. A finished run reports total of total; otherwise the
    // last count done is reported as stopped, e.g. 100 of 300.
    if (m_total <= 0)
        return;
    if (m_done >= m_total)
        m_dialogs.progress(m_total, m_total);
    else
        m_dialogs.progressStopped(m_done, m_total);
}

void Progress::done(std::int32_t entries)
{
    m_done = entries;
    // Reaching the total is left to the destructor: with a total of 128, done(64) reports and
    // done(128) does not.
    if (entries < m_total && entries % kProgressStep == 0)
        m_dialogs.progress(entries, m_total);
}

} // namespace swimreg::exchange::steps
