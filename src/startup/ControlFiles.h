// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/Error.h"
#include "store/WorkingValues.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace swimreg::platform {
class Drives;
}

namespace swimreg::startup {

// The control folder "..\ctl" seen from the working folder: "c:\hakuten\ctl".
std::string controlFolder();

// Host path of a file in the control folder or the web-mode work folder.
std::filesystem::path controlFile(const platform::Drives& drives, std::string_view name);
std::filesystem::path workFile(const platform::Drives& drives, std::string_view name);

// Creates "c:\hakuten", its "temp" and its "ctl" folder where missing.
void ensureWorkFolders(const platform::Drives& drives);

// dr_tor.ctl: the registration data folder, kept with its drive ("c:").
struct RegistrationFolder {
    std::string drive;
    std::string folder;
};

// dr_mos.ctl: the entry data folder, the file pattern index of the start window and the chosen
// entry file name (empty when none was chosen).
struct EntrySettings {
    std::string drive;
    std::string folder;
    double patternIndex = 0;
    std::string fileName;
};

// A control file that is there but cannot be read as one: empty, cut short (a field missing),
// holding zero bytes or an empty folder. Error 62 naming the file; the start window writes the
// file's first-start content in its place instead of ending the program at every start.
class DamagedControlFile : public platform::Error {
public:
    explicit DamagedControlFile(std::string fileName);
    const std::string& fileName() const noexcept { return m_fileName; }

private:
    std::string m_fileName;
};

// Reading and writing the three control files of the start window. Reads throw the file errors
// (53, 62, 68, 76) for the caller to handle; writes replace the older file.
class ControlFiles {
public:
    explicit ControlFiles(const platform::Drives& drives);

    RegistrationFolder readRegistrationFolder() const; // dr_tor.ctl
    std::string readTransferFolder() const; // dr_ten.ctl
    EntrySettings readEntrySettings() const; // dr_mos.ctl

    void writeRegistrationFolder(std::string_view folder) const;
    void writeTransferFolder(std::string_view folder) const;
    void writeEntrySettings(
        std::string_view folder, int patternIndex, std::string_view fileName) const;

    // The control folder with the three files in their first-start content.
    void createFolder() const;
    void writeDefaults() const;
    // One of them (by its file name) in its first-start content.
    void writeDefault(std::string_view fileName) const;

private:
    const platform::Drives& m_drives;
};

// The main window's reading of the control files: the data folder (dr_tor.ctl), the entry folder
// and file (dr_mos.ctl) and the exchange folder (dr_ten.ctl) into the working values, each folder
// with a trailing "\". Read errors are thrown as they are.
void LoadWorkingFolders(const platform::Drives& drives, store::WorkingValues& wv);

} // namespace swimreg::startup
