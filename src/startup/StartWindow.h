// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/WebDownload.h"
#include "startup/ControlFiles.h"
#include "startup/WebList.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace swimreg::platform {
class Clock;
class Dialogs;
class Drives;
} // namespace swimreg::platform

namespace swimreg::store {
struct WorkingValues;
}

namespace swimreg::startup {

// What the operator is told when a control file was damaged and got its first-start content.
std::string damagedControlFileText(std::string_view fileName);

// What the window does after an event.
enum class Outcome {
    Stay, // the start window stays open
    OpenMainWindow, // show frmKozin and close the start window
    Quit, // end the program
};

// The behaviour of the start window frmTorDr: it fixes the registration, transfer and entry
// folders, the entry file, local or web mode, and logs in for the web mode. The window forwards
// each event to one method and then shows what the accessors expose. Folder lists are numbered
// 0 (Dir1, registration data), 1 (Dir2, transfer data) and 2 (Dir3, entry data), like the drive
// lists Drive1 to Drive3 above them. The mode and the web base address go to the working values.
class StartWindow {
public:
    StartWindow(store::WorkingValues& wv, const platform::Clock& clock, platform::Dialogs& dialogs,
        platform::DownloadTimeouts timeouts = {});

    static constexpr std::string_view caption = "水泳（登録）";
    static const std::array<std::string_view, 3>& patterns(); // cboPatt3

    // Form_Load: the year from today, the control files, the web list. Quit when the operator
    // cancelled a start-up error or the error leaves nothing to go on with.
    Outcome start();

    // Events.
    void driveChosen(int list, char letter);
    // A folder of a folder list, as a Windows path ("c:\data").
    void folderChosen(int list, std::string_view path);
    void fileChosen(std::string_view name);
    void patternChosen(int index);
    void yearChanged(std::string text);
    // txtNendo lost the focus or Enter was pressed in it: web mode lists the groups of the year.
    void yearLeft();
    // optWeb: 0 local data, 1 web mode.
    void modeChosen(int index);
    void webAddressChosen(int index);
    void webTextEdited(std::string text);
    void clubCodeEdited(std::string text);
    void passwordEdited(std::string text);
    // cboWeb or txtPassW lost the focus.
    void webListLeft();
    void prefectureChosen(int index);
    Outcome go(); // cmdToro "登録"
    Outcome end(); // cmdOwari "終"

    // What the controls show.
    std::string versionText() const; // lblVersion
    std::vector<std::string> drives() const; // "a:", "c:", ...
    std::string drive(int list) const; // the drive of a folder list's path
    const std::string& folderPath(int list) const;
    std::vector<std::string> subfolders(int list) const;
    std::vector<std::string> files() const; // File3
    int patternIndex() const { return m_pattern; }
    const std::string& fileLabel() const { return m_fileLabel; } // lblFile3
    // Why 登録 left the window open, shown in the window itself; empty otherwise.
    const std::string& hint() const { return m_hint; } // lblHint
    static constexpr std::string_view noFileHint
        = "申込データのファイルが選ばれていません。ファイルを選んでから「登録」を押してください。";
    const std::string& year() const { return m_year; } // txtNendo
    int webMode() const;
    const std::string& webBaseAddress() const; // shown in lblWeb
    const WebList& webList() const { return m_web; } // cboWeb, txtPassO, txtPassW
    const std::vector<std::string>& prefectureList() const { return m_prefectures; } // lstKen
    // Drive, folder and file lists, cboPatt3 and lblFile3 are for local data only.
    bool localControlsEnabled() const { return webMode() == 0; }
    bool prefectureListEnabled() const { return webMode() == 1; }

    // Fills lstKen from the server's torlist.dat of the chosen year.
    void LoadPrefectureList();

private:
    bool checkLogin();
    void setFolder(int list, std::string_view path);
    void setPattern(double index);
    void tellDownloadFailed(const platform::DownloadError& e);
    // In web mode, the web base address from the address and the year now shown; `reload`
    // also lists the groups again when that address differs from the one they came from.
    void followWebAddress(bool reload);

    store::WorkingValues& m_wv;
    const platform::Drives& m_drives;
    const platform::Clock& m_clock;
    platform::Dialogs& m_dialogs;
    platform::DownloadTimeouts m_timeouts;
    ControlFiles m_files;
    WebList m_web;

    std::array<std::string, 3> m_folders;
    int m_pattern = 0;
    std::string m_fileLabel;
    std::string m_year;
    std::string m_hint;
    std::vector<std::string> m_prefectures;
    // The web base address the group list was loaded from.
    std::string m_listedBase;
};

// The registration year (年度) of a day: April to March.
int registrationYear(int year, int month);

// What the operator is told about a download that failed.
std::string downloadFailedText(const platform::DownloadError& e);

} // namespace swimreg::startup
