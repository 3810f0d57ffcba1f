// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace swimreg::platform {

// Maps the Windows-form paths kept in control files ("c:\data\", "..\ctl") to host folders:
// drive x: is <root>/x/, a folder or a link. A drive whose folder is missing is a device without a
// medium. File names are matched without regard to case within a folder.
class Drives {
public:
    explicit Drives(std::filesystem::path root);

    // $SWIMREG_ROOT when set, else the per-user data folder.
    static std::filesystem::path defaultRoot();

    const std::filesystem::path& root() const noexcept { return m_root; }

    // The program's working folder; relative paths start here.
    static constexpr std::string_view workingFolder = "c:\\hakuten\\bin";

    // "c:\a\..\b" style path made absolute against the working folder and normalised:
    // lower-case drive letter, backslashes, no "." or "..". A trailing "\" is kept.
    static std::string absolute(std::string_view windowsPath);

    // The host path of a Windows-form path. Existing entries are found whatever the case of
    // their names; missing components keep the case written. Error 68 when the drive is absent.
    std::filesystem::path toHost(std::string_view windowsPath) const;

    // The Windows-form path of a host path under the root ("c:\data\"), or empty when outside.
    std::string toWindows(const std::filesystem::path& hostPath) const;

    bool driveAvailable(char letter) const;
    // Letters of the drives present under the root, in order.
    std::vector<char> drives() const;

    // Host path of the drive's folder (whether it exists or not).
    std::filesystem::path driveFolder(char letter) const;

private:
    std::filesystem::path m_root;
};

// Finds `name` in `folder` without regard to case; the path as written when nothing matches.
std::filesystem::path findEntry(const std::filesystem::path& folder, std::string_view name);

} // namespace swimreg::platform
