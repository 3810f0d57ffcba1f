// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "startup/StartWindow.h"

#include "platform/Clock.h"
#include "platform/ControlFile.h"
#include "platform/Dialogs.h"
#include "platform/Drives.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "store/WorkingValues.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <system_error>

namespace swimreg::startup {

using platform::Error;
using platform::ErrorNumber;

namespace {

// The old platform's "invalid property value", raised by a pattern index the list lacks.
constexpr int invalidPropertyValue = 380;

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool lessIgnoringCase(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return lower(x) < lower(y); });
}

// A file pattern with "*" and "?", letters matched without regard to case.
bool matches(std::string_view name, std::string_view pattern)
{
    if (pattern.empty())
        return name.empty();
    if (pattern[0] == '*') {
        for (std::size_t i = 0; i <= name.size(); ++i) {
            if (matches(name.substr(i), pattern.substr(1)))
                return true;
        }
        return false;
    }
    if (name.empty())
        return false;
    if (pattern[0] != '?' && lower(pattern[0]) != lower(name[0]))
        return false;
    return matches(name.substr(1), pattern.substr(1));
}

enum class EntryKind { Folder, File };

// Names of the folder's entries of one kind, sorted as the old file and folder lists showed them.
// Hidden host entries (".name") are left out.
std::vector<std::string> listEntries(const platform::Drives& drives, const std::string& folder,
    EntryKind kind, std::string_view pattern)
{
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::path host;
    try {
        host = drives.toHost(folder);
    } catch (const Error&) {
        return names;
    }
    for (std::filesystem::directory_iterator it(host, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        const bool isFolder = it->is_directory(ec);
        if (kind == EntryKind::Folder ? isFolder : (!isFolder && matches(name, pattern)))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    return names;
}

} // namespace

std::string downloadFailedText(const platform::DownloadError& e)
{
    using Failure = platform::DownloadError::Failure;
    // Reasons of our own, already in the operator's words.
    if (e.failure() == Failure::Implausible || e.failure() == Failure::Cancelled) {
        return "次のアドレスからファイルを取得できませんでした。\n" + e.address() + "\n"
            + e.reason() + "。\n前に取得したファイルはそのままです。";
    }
    std::string why;
    if (e.status() != 0) {
        why = "サーバーが HTTP " + std::to_string(e.status()) + " を返しました";
        if (e.status() == 404)
            why += "（ファイルがありません）";
        else if (e.status() == 401 || e.status() == 403)
            why += "（読むことを許されていません）";
        why += "。";
    } else {
        switch (e.failure()) {
        case Failure::HostNotFound:
            why = "サーバーの名前が見つかりません。アドレスを確かめてください。";
            break;
        case Failure::Refused:
            why = "サーバーに接続できません（接続を拒否されました）。";
            break;
        case Failure::TimedOut:
            why = "サーバーから時間内に応答がありません。";
            break;
        default:
            why = "通信に失敗しました。";
            break;
        }
    }
    // The library's own words only as a detail, for whoever looks into it.
    return "次のアドレスからファイルを取得できませんでした。\n" + e.address() + "\n" + why
        + "\n（詳細: " + e.reason() + "）";
}

int registrationYear(int year, int month)
{
    return month >= 4 ? year : year - 1;
}

const std::array<std::string_view, 3>& StartWindow::patterns()
{
    static const std::array<std::string_view, 3> list {"*.mos", "*.kek", "*.tor"};
    return list;
}

StartWindow::StartWindow(store::WorkingValues& wv, const platform::Clock& clock,
    platform::Dialogs& dialogs, platform::DownloadTimeouts timeouts)
    : m_wv(wv)
    , m_drives(wv.drives)
    , m_clock(clock)
    , m_dialogs(dialogs)
    , m_timeouts(timeouts)
    , m_files(wv.drives)
    , m_web(wv.drives)
{
    // Folder lists start in the working folder until the control files name theirs.
    m_folders.fill(std::string(platform::Drives::workingFolder));
}

std::string StartWindow::versionText() const
{
    return "Ver 3.10\r2008.03.12\rwww.example.com";
}

std::string damagedControlFileText(std::string_view fileName)
{
    return "制御ファイル " + std::string(fileName)
        + " が壊れていたため、初期設定で作り直しました。";
}

Outcome StartWindow::start()
{
    // A new user's drives root does not exist yet: without a drive c: every control folder would
    // be a drive without a medium. Making it gives the first start its own path (the control
    // folder missing, the defaults written); an existing root is the operator's to arrange.
    std::error_code ec;
    if (!std::filesystem::exists(m_drives.root(), ec) && !ec)
        std::filesystem::create_directories(m_drives.root() / "c", ec);

    const auto today = m_clock.today();
    m_year = std::to_string(registrationYear(today.year, today.month));
    m_wv.webMode = false;

    // The steps after the year, each one statement of the old start-up so that a retried step
    // repeats exactly what failed and a skipped one leaves the rest to run.
    std::optional<RegistrationFolder> tor;
    std::optional<std::string> ten;
    std::optional<EntrySettings> mos;
    const std::vector<std::function<void()>> steps {
        [&] { tor = m_files.readRegistrationFolder(); },
        [&] {
            if (tor)
                setFolder(0, tor->folder);
        },
        [&] { ten = m_files.readTransferFolder(); },
        [&] {
            if (ten)
                setFolder(1, *ten);
        },
        [&] { mos = m_files.readEntrySettings(); },
        [&] {
            if (mos)
                setFolder(2, mos->folder);
        },
        // The pattern before the file name: choosing a pattern clears the file name.
        [&] {
            if (mos)
                setPattern(mos->patternIndex);
        },
        [&] {
            if (mos)
                m_fileLabel = mos->fileName;
        },
        [&] { m_web.LoadWebList(); },
    };

    // Rewriting the defaults cures a missing control folder; more rounds mean it cannot be cured.
    int restarts = 0;
    for (std::size_t i = 0; i < steps.size();) {
        try {
            steps[i]();
            ++i;
            continue;
        } catch (const DamagedControlFile& e) {
            // As written the program would end at every start until someone mended the file by
            // hand: the file gets its first-start content, as a missing one does.
            if (++restarts > 3)
                return Outcome::Quit;
            m_dialogs.tell(damagedControlFileText(e.fileName()), caption);
            try {
                m_files.writeDefault(e.fileName());
            } catch (const Error& again) {
                m_dialogs.askOkCancel("Err No." + std::to_string(again.number()) + "です", caption);
                return Outcome::Quit;
            }
            tor.reset();
            ten.reset();
            mos.reset();
            i = 0;
        } catch (const Error& e) {
            if (!m_dialogs.askOkCancel("Err No." + std::to_string(e.number()) + "です", caption))
                return Outcome::Quit;
            switch (e.number()) {
            case static_cast<int>(ErrorNumber::PathNotFound):
            case 74: // rename across drives
                if (++restarts > 3)
                    return Outcome::Quit;
                try {
                    m_files.createFolder();
                    if (e.number() != 74)
                        m_files.writeDefaults();
                } catch (const Error& again) {
                    m_dialogs.askOkCancel(
                        "Err No." + std::to_string(again.number()) + "です", caption);
                    return Outcome::Quit;
                }
                tor.reset();
                ten.reset();
                mos.reset();
                i = 0;
                break;
            case static_cast<int>(ErrorNumber::DeviceUnavailable):
                // OK repeats the step once the operator has inserted the disk.
                if (!m_dialogs.askOkCancel(
                        " にフロッピーを入れてください。\rドライブ変更はキャンセル", caption))
                    ++i;
                break;
            default:
                return Outcome::Quit;
            }
        }
    }
    return Outcome::Stay;
}

void StartWindow::setFolder(int list, std::string_view path)
{
    const std::string full = platform::Drives::absolute(path);
    const auto host = m_drives.toHost(full);
    std::error_code ec;
    if (!std::filesystem::is_directory(host, ec))
        throw Error(ErrorNumber::PathNotFound, full);
    // Shown as the old folder list did: no trailing "\" except at the root, names as on disk.
    std::string shown {full[0], ':'};
    for (const auto& part : host.lexically_relative(m_drives.driveFolder(full[0]))) {
        if (!part.empty() && part != ".")
            shown += "\\" + part.string();
    }
    if (shown.size() == 2)
        shown += "\\";
    m_folders.at(static_cast<std::size_t>(list)) = shown;
}

void StartWindow::setPattern(double index)
{
    if (index < 0 || index >= static_cast<double>(patterns().size())
        || index != static_cast<int>(index))
        throw Error(invalidPropertyValue, "cboPatt3");
    patternChosen(static_cast<int>(index));
}

void StartWindow::driveChosen(int list, char letter)
{
    setFolder(list, std::string {letter, ':', '\\'});
}

void StartWindow::folderChosen(int list, std::string_view path)
{
    setFolder(list, path);
}

void StartWindow::fileChosen(std::string_view name)
{
    m_fileLabel = std::string(name);
    m_hint.clear();
}

void StartWindow::patternChosen(int index)
{
    if (index < 0 || index >= static_cast<int>(patterns().size()))
        return;
    m_pattern = index;
    m_fileLabel.clear();
}

void StartWindow::yearChanged(std::string text)
{
    m_year = std::move(text);
    followWebAddress(false);
}

void StartWindow::yearLeft()
{
    followWebAddress(true);
}

void StartWindow::modeChosen(int index)
{
    if (index == 1) {
        m_wv.webMode = true;
        m_wv.webBase = m_web.text() + m_year + "/";
        LoadPrefectureList();
    } else {
        m_wv.webMode = false;
        m_prefectures.clear();
        m_listedBase.clear();
    }
}

void StartWindow::followWebAddress(bool reload)
{
    // A new address or year counts at once: 登録 and the group list must not go on using the
    // address the mode was chosen with.
    if (!m_wv.webMode)
        return;
    const std::string base = m_web.text() + m_year + "/";
    if (base == m_listedBase) {
        // The address the groups came from: a group chosen from them stays chosen.
        if (m_wv.webBase.rfind(base, 0) != 0)
            m_wv.webBase = base;
        return;
    }
    m_wv.webBase = base;
    if (reload)
        LoadPrefectureList();
}

void StartWindow::webAddressChosen(int index)
{
    m_web.choose(index);
    followWebAddress(true);
}

void StartWindow::webTextEdited(std::string text)
{
    m_web.setText(std::move(text));
    followWebAddress(false);
}

void StartWindow::clubCodeEdited(std::string text)
{
    m_web.setClubCode(std::move(text));
}

void StartWindow::passwordEdited(std::string text)
{
    m_web.setPassword(std::move(text));
}

void StartWindow::webListLeft()
{
    m_web.SaveWebList();
    followWebAddress(true);
}

void StartWindow::prefectureChosen(int index)
{
    if (index < 0 || index >= static_cast<int>(m_prefectures.size()))
        return;
    m_wv.webBase
        = m_web.text() + m_year + "/" + m_prefectures[static_cast<std::size_t>(index)] + "/";
}

void StartWindow::LoadPrefectureList()
{
    m_prefectures.clear();
    m_listedBase = m_wv.webBase;
    // Each step may fail on its own; the list then simply offers less.
    std::filesystem::path file;
    try {
        ensureWorkFolders(m_drives);
        file = workFile(m_drives, "torlist.dat");
        platform::removeFile(file);
    } catch (const Error&) {
        return;
    }
    try {
        platform::WebDownload(m_wv.webBase + "torlist.dat", file, m_timeouts);
        auto in = platform::ControlFileReader::open(file);
        while (!in.atEnd())
            m_prefectures.push_back(in.next());
    } catch (const platform::DownloadError& e) {
        m_dialogs.tell(downloadFailedText(e), caption);
    } catch (const Error&) {
    }
}

bool StartWindow::checkLogin()
{
    // The folder the copy goes to may be missing on a new installation.
    ensureWorkFolders(m_drives);
    const auto file = workFile(m_drives, "pass.dat");
    // The login list holds every club's password: no copy stays behind, whatever happens.
    struct RemoveCopy {
        const std::filesystem::path& file;
        ~RemoveCopy()
        {
            std::error_code ec;
            std::filesystem::remove(file, ec);
        }
    } removeCopy {file};

    platform::removeFile(file);
    try {
        platform::WebDownload(m_wv.webBase + "pass.dat", file, m_timeouts);
    } catch (const platform::DownloadError& e) {
        m_dialogs.tell(downloadFailedText(e), caption);
        return false;
    }
    bool found = false;
    {
        auto in = platform::ControlFileReader::open(file);
        while (!found && !in.atEnd()) {
            const std::string code = in.next();
            // A club code without its password is no pair and never lets anyone in.
            if (in.atEnd())
                break;
            const std::string password = in.next();
            found = code == m_web.clubCode() && password == m_web.password();
        }
    }
    platform::removeFile(file);
    if (!found)
        m_dialogs.askCancelRetryContinue("パスワードが違います", caption);
    return found;
}

Outcome StartWindow::go()
{
    m_hint.clear();
    try {
        if (m_wv.webMode && !checkLogin())
            return Outcome::Stay;
        m_files.writeRegistrationFolder(m_folders[0]);
        m_files.writeTransferFolder(m_folders[1]);
        // Without an entry file the folders are kept but the main window is not opened, and the
        // window says why. Web mode works on the downloaded copies, not on the entry file: a
        // correct login opens the main window whether or not a file was ever chosen.
        if (m_fileLabel.empty() && !m_wv.webMode) {
            m_hint = noFileHint;
            return Outcome::Stay;
        }
        m_files.writeEntrySettings(m_folders[2], m_pattern, m_fileLabel);
        return Outcome::OpenMainWindow;
    } catch (const Error&) {
        // A file error ends the action; the window stays as it was.
        return Outcome::Stay;
    }
}

Outcome StartWindow::end()
{
    return Outcome::Quit;
}

int StartWindow::webMode() const
{
    return m_wv.webMode ? 1 : 0;
}

const std::string& StartWindow::webBaseAddress() const
{
    return m_wv.webBase;
}

std::vector<std::string> StartWindow::drives() const
{
    std::vector<std::string> out;
    for (char c : m_drives.drives())
        out.push_back(std::string {c, ':'});
    return out;
}

std::string StartWindow::drive(int list) const
{
    return m_folders.at(static_cast<std::size_t>(list)).substr(0, 2);
}

const std::string& StartWindow::folderPath(int list) const
{
    return m_folders.at(static_cast<std::size_t>(list));
}

std::vector<std::string> StartWindow::subfolders(int list) const
{
    return listEntries(m_drives, folderPath(list), EntryKind::Folder, {});
}

std::vector<std::string> StartWindow::files() const
{
    return listEntries(
        m_drives, m_folders[2], EntryKind::File, patterns()[static_cast<std::size_t>(m_pattern)]);
}

} // namespace swimreg::startup
