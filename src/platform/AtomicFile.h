// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <filesystem>
#include <string_view>

namespace swimreg::platform {

// A file replaced as a whole: the bytes go to a temporary file beside it, and commit() checks
// every write, flushes the data to the disk and renames the temporary file over the old one.
// A reader (or the next start of the program) finds the old file or the complete new one,
// never a file cut short by a full disk; without commit() the temporary file is removed and
// the old file stays as it was. Every output file of the program is written this way.
//
// Errors name the file with its path: 76 when its folder is missing, 70 when it cannot be
// created or renamed, 61 when the disk (or the file size limit) is full.
class AtomicFile {
public:
    // The temporary file is created at once, so a folder that cannot take the file fails here,
    // before any work is done for it.
    explicit AtomicFile(std::filesystem::path file);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    const std::filesystem::path& file() const noexcept { return m_file; }

    void write(std::string_view bytes);
    // Puts the written bytes in the file's place; nothing can be written after it.
    void commit();

private:
    void discard() noexcept;

    std::filesystem::path m_file;
    std::filesystem::path m_temporary;
    int m_fd = -1;
};

// `bytes` as the complete new content of `file`, through an AtomicFile.
void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

} // namespace swimreg::platform
