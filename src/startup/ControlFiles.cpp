// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "startup/ControlFiles.h"

#include "platform/ControlFile.h"
#include "platform/Drives.h"
#include "platform/Error.h"
#include "platform/Text.h"
#include "store/WorkingValues.h"

#include <system_error>

namespace swimreg::startup {

using platform::ControlFileReader;
using platform::writeTextFile;

namespace {

// The control files read and written below: the registration folder, the transfer folder and the
// entry settings.
constexpr std::string_view torFile = "dr_tor.ctl";
constexpr std::string_view tenFile = "dr_ten.ctl";
constexpr std::string_view mosFile = "dr_mos.ctl";

void createFolderOf(const platform::Drives& drives, const std::string& windowsPath)
{
    std::error_code ec;
    const auto host = drives.toHost(windowsPath);
    std::filesystem::create_directories(host, ec);
    // The error names the Windows path the caller gave, not the host path.
    if (ec)
        throw platform::Error(platform::ErrorNumber::PathNotFound, windowsPath);
}

} // namespace

std::string controlFolder()
{
    return platform::Drives::absolute("..\\ctl");
}

std::filesystem::path controlFile(const platform::Drives& drives, std::string_view name)
{
    return drives.toHost(controlFolder() + "\\" + std::string(name));
}

std::filesystem::path workFile(const platform::Drives& drives, std::string_view name)
{
    return drives.toHost(std::string(store::kWorkFolder) + std::string(name));
}

// Creates the folders in order and stops at the first one that fails.
void ensureWorkFolders(const platform::Drives& drives)
{
    createFolderOf(drives, "c:\\hakuten");
    createFolderOf(drives, std::string(store::kWorkFolder));
    createFolderOf(drives, controlFolder());
}

ControlFiles::ControlFiles(const platform::Drives& drives)
    : m_drives(drives)
{
}

DamagedControlFile::DamagedControlFile(std::string fileName)
    : platform::Error(platform::ErrorNumber::InputPastEnd, fileName + " が壊れています")
    , m_fileName(std::move(fileName))
{
}

namespace {

// The fields of a control file read by `read`; a file that opens but does not hold them (or
// holds zero bytes, or names no folder) is damaged.
template<typename Read>
auto readControlFile(const platform::Drives& drives, std::string_view name, Read read)
{
    // Opening is outside the try, so a failure to open passes through unchanged and is not
    // reported as a damaged file.
    auto in = ControlFileReader::open(controlFile(drives, name));
    try {
        auto out = read(in);
        // An empty folder or one with an embedded NUL counts as damaged, even when every field was
        // read.
        if (out.folder.empty() || out.folder.find('\0') != std::string::npos)
            throw DamagedControlFile(std::string(name));
        return out;
    } catch (const DamagedControlFile&) {
        throw;
    } catch (const platform::Error& e) {
        // Only an input that ended before all fields were read means damage. Other errors pass
        // through.
        if (e.number() != static_cast<int>(platform::ErrorNumber::InputPastEnd))
            throw;
        throw DamagedControlFile(std::string(name));
    }
}

} // namespace

RegistrationFolder ControlFiles::readRegistrationFolder() const
{
    return readControlFile(m_drives, torFile, [](ControlFileReader& in) {
        RegistrationFolder out;
        out.drive = in.next();
        out.folder = in.next();
        return out;
    });
}

std::string ControlFiles::readTransferFolder() const
{
    // A one-field struct gives readControlFile the folder member it checks.
    struct Folder {
        std::string folder;
    };
    return readControlFile(m_drives, tenFile, [](ControlFileReader& in) {
        return Folder {in.next()};
    }).folder;
}

EntrySettings ControlFiles::readEntrySettings() const
{
    return readControlFile(m_drives, mosFile, [](ControlFileReader& in) {
        EntrySettings out;
        out.drive = in.next();
        out.folder = in.next();
        out.patternIndex = in.nextNumber();
        out.fileName = in.next();
        return out;
    });
}

void ControlFiles::writeRegistrationFolder(std::string_view folder) const
{
    // The first two characters give the drive, then the full folder, matching the read order. For
    // example, "c:\data\" is written as "c:,c:\data\".
    writeTextFile(controlFile(m_drives, torFile),
        {platform::text::left(folder, 2) + "," + std::string(folder)});
}

void ControlFiles::writeTransferFolder(std::string_view folder) const
{
    writeTextFile(controlFile(m_drives, tenFile), {std::string(folder)});
}

void ControlFiles::writeEntrySettings(
    std::string_view folder, int patternIndex, std::string_view fileName) const
{
    // The fields are written in the order readEntrySettings reads them: drive, folder, pattern
    // index, file name.
    writeTextFile(controlFile(m_drives, mosFile),
        {platform::text::left(folder, 2) + "," + std::string(folder) + ","
            + std::to_string(patternIndex) + "," + std::string(fileName)});
}

void ControlFiles::createFolder() const
{
    createFolderOf(m_drives, controlFolder());
}

void ControlFiles::writeDefaults() const
{
    for (const std::string_view name : {torFile, tenFile, mosFile})
        writeDefault(name);
}

void ControlFiles::writeDefault(std::string_view fileName) const
{
    // Any other name writes nothing.
    if (fileName == torFile)
        writeRegistrationFolder("c:\\");
    else if (fileName == tenFile)
        writeTransferFolder("c:\\");
    else if (fileName == mosFile)
        writeEntrySettings("c:\\", 0, "");
}

namespace {

std::string withBackslash(std::string folder)
{
    // An empty folder becomes "\", and "c:\data" becomes "c:\data\".
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
    return folder;
}

} // namespace

void LoadWorkingFolders(const platform::Drives& drives, store::WorkingValues& wv)
{
    const ControlFiles control(drives);
    // The fields are set one by one, so if a later file is damaged, the earlier fields of wv are
    // already changed when the error is thrown.
    wv.dataFolder = withBackslash(control.readRegistrationFolder().folder);
    const EntrySettings entry = control.readEntrySettings();
    wv.entryFolder = withBackslash(entry.folder);
    wv.entryFile = entry.fileName;
    wv.exchangeFolder = withBackslash(control.readTransferFolder());
}

} // namespace swimreg::startup
