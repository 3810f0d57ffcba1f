// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "store/WorkingValues.h"

namespace swimreg::store {

std::filesystem::path WorkingValues::host(std::string_view windowsPath) const
{
    // A leading "/" marks a host path: it is rebuilt from the root one part at a time instead of
    // going through the drive mapping.
    if (!windowsPath.empty() && windowsPath.front() == '/') {
        // Folders joined to a host path keep their "\" separators; both separate parts here,
        // and each part gets the same case-blind lookup as on a drive.
        std::filesystem::path out("/");
        std::string part;
        // The loop runs to i == size so the last part is flushed too; "/data\ken01" gives the
        // parts "data" and "ken01".
        for (std::size_t i = 1; i <= windowsPath.size(); ++i) {
            if (i == windowsPath.size() || windowsPath[i] == '/' || windowsPath[i] == '\\') {
                // ".." steps back with parent_path, which leaves "/" as it is; "." and the empty
                // parts from doubled or trailing separators are skipped.
                if (part == "..")
                    out = out.parent_path();
                else if (!part.empty() && part != ".")
                    out = platform::findEntry(out, part);
                part.clear();
            } else {
                part.push_back(windowsPath[i]);
            }
        }
        return out;
    }
    return drives.toHost(windowsPath);
}

std::string prefectureFolder(const WorkingValues& wv)
{
    // With dataFolder "c:\data\" and prefCode "01" this gives "c:\data\ken01\".
    return wv.dataFolder + "ken" + wv.prefCode + "\\";
}

std::string sexFolderPath(const WorkingValues& wv)
{
    return prefectureFolder(wv) + wv.sexFolder + "\\";
}

std::string registerFilePath(const WorkingValues& wv, std::string_view fileName)
{
    // In web mode the path names neither a prefecture nor a sex folder, so it is the same
    // whichever register is current.
    if (wv.webMode)
        return std::string(kWorkFolder) + std::string(fileName);
    return sexFolderPath(wv) + std::string(fileName);
}

std::string teamFilePath(const WorkingValues& wv)
{
    return teamFilePath(wv, wv.prefCode);
}

std::string teamFilePath(const WorkingValues& wv, std::string_view prefCode)
{
    if (wv.webMode)
        return std::string(kWorkFolder) + "dantai.dat";
    return wv.dataFolder + "ken" + std::string(prefCode) + "\\dantai.dat";
}

std::string dataFilePath(const WorkingValues& wv, std::string_view fileName)
{
    if (wv.webMode)
        return std::string(kWorkFolder) + std::string(fileName);
    return wv.dataFolder + std::string(fileName);
}

} // namespace swimreg::store
