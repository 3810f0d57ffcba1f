// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/Drives.h"

#include "platform/Error.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace swimreg::platform {

namespace {

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return lower(x) == lower(y);
    });
}

bool isDriveSpec(std::string_view p)
{
    return p.size() >= 2 && p[1] == ':'
        && ((p[0] >= 'a' && p[0] <= 'z') || (p[0] >= 'A' && p[0] <= 'Z'));
}

// Both kinds of slash separate parts and empty pieces are dropped, so "\a//b\" gives [a, b].
std::vector<std::string> splitComponents(std::string_view p)
{
    std::vector<std::string> parts;
    std::string current;
    for (char c : p) {
        if (c == '\\' || c == '/') {
            if (!current.empty())
                parts.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty())
        parts.push_back(std::move(current));
    return parts;
}

} // namespace

Drives::Drives(std::filesystem::path root)
    : m_root(std::move(root))
{
}

std::filesystem::path Drives::defaultRoot()
{
    // An empty variable counts as unset. When HOME is missing too, the chain ends at
    // "./.local/share/swimreg/drives".
    if (const char* env = std::getenv("SWIMREG_ROOT"); env && *env)
        return env;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "swimreg" / "drives";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "swimreg"
        / "drives";
}

std::string Drives::absolute(std::string_view p)
{
    // The result is always "x:" followed by backslash-separated parts. A path without a drive
    // letter takes the drive of workingFolder.
    char drive = workingFolder[0];
    std::vector<std::string> parts;
    std::string_view rest = p;
    if (isDriveSpec(p)) {
        drive = lower(p[0]);
        rest = p.substr(2);
        if (rest.empty() || (rest[0] != '\\' && rest[0] != '/')) {
            // "d:name" is relative to the drive's root: there is no per-drive current folder.
        }
    } else if (rest.empty() || (rest[0] != '\\' && rest[0] != '/')) {
        // Only a relative path with no drive starts from workingFolder's folders, taken after its
        // "x:". A rooted path starts from an empty list.
        parts = splitComponents(workingFolder.substr(2));
    }
    for (auto& part : splitComponents(rest)) {
        if (part == ".")
            continue;
        // A ".." above the root is ignored rather than treated as an error. With workingFolder
        // "c:\swim\data", "..\out\" becomes "c:\swim\out\".
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(std::move(part));
    }
    std::string out {drive, ':'};
    for (const auto& part : parts)
        out += "\\" + part;
    const bool trailing = !p.empty() && (p.back() == '\\' || p.back() == '/');
    // A trailing separator in the input is kept, and the bare root is written "c:\".
    if (trailing || parts.empty())
        out += "\\";
    return out;
}

std::filesystem::path Drives::driveFolder(char letter) const
{
    // Drive letters map to lower-case folder names under m_root, so "C:" and "c:" are the same
    // folder.
    return m_root / std::string(1, lower(letter));
}

bool Drives::driveAvailable(char letter) const
{
    std::error_code ec;
    return std::filesystem::is_directory(driveFolder(letter), ec);
}

std::vector<char> Drives::drives() const
{
    std::vector<char> letters;
    for (char c = 'a'; c <= 'z'; ++c) {
        if (driveAvailable(c))
            letters.push_back(c);
    }
    return letters;
}

std::filesystem::path Drives::toHost(std::string_view windowsPath) const
{
    const std::string full = absolute(windowsPath);
    const char letter = full[0];
    if (!driveAvailable(letter))
        throw Error(ErrorNumber::DeviceUnavailable, std::string {letter, ':'});
    std::filesystem::path host = driveFolder(letter);
    // Each component is matched without regard to case by findEntry, so "C:\Swim\A.TXT" can reach
    // an existing ".../c/swim/a.txt".
    for (const auto& part : splitComponents(std::string_view(full).substr(2)))
        host = findEntry(host, part);
    return host;
}

std::string Drives::toWindows(const std::filesystem::path& hostPath) const
{
    std::error_code ec;
    const auto rel = std::filesystem::weakly_canonical(hostPath, ec)
                         .lexically_relative(std::filesystem::weakly_canonical(m_root, ec));
    // A path that cannot be expressed relative to the root, or that lies above it, gives an empty
    // string.
    if (rel.empty() || *rel.begin() == "..")
        return {};
    auto it = rel.begin();
    const std::string drive = it->string();
    if (drive.size() != 1)
        return {};
    std::string out = drive + ":";
    for (++it; it != rel.end(); ++it)
        out += "\\" + it->string();
    if (out.size() == 2)
        out += "\\";
    return out;
}

std::filesystem::path findEntry(const std::filesystem::path& folder, std::string_view name)
{
    std::filesystem::path exact = folder / std::string(name);
    std::error_code ec;
    // symlink_status makes an existing link count even when its target is missing, so the exact
    // name wins without a directory scan.
    if (std::filesystem::exists(std::filesystem::symlink_status(exact, ec)))
        return exact;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        // The first entry in directory order whose name matches, ignoring ASCII case, is taken.
        if (equalsIgnoreCase(entry, name))
            return it->path();
    }
    // With no match, or a folder that cannot be read, the name keeps its given spelling, so a file
    // about to be created gets that spelling.
    return exact;
}

} // namespace swimreg::platform
