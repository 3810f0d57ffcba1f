// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/AtomicFile.h"

#include "platform/Error.h"
#include "platform/FileWrites.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace swimreg::platform {

AtomicFile::AtomicFile(std::filesystem::path file)
    : m_file(std::move(file))
{
    // Hidden, unique and in the same folder, so the rename cannot cross file systems.
    std::string name
        = (m_file.parent_path() / ("." + m_file.filename().string() + ".XXXXXX")).string();
    std::vector<char> pattern(name.begin(), name.end());
    pattern.push_back('\0');
    m_fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (m_fd < 0)
        throw systemError(errno, m_file.string());
    m_temporary = pattern.data();
    // mkostemp gives the owner alone access; the file takes what a newly created one gets.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(m_fd, 0666 & ~mask);
}

AtomicFile::~AtomicFile()
{
    discard();
}

void AtomicFile::discard() noexcept
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
}

void AtomicFile::write(std::string_view bytes)
{
    if (m_fd < 0)
        throw Error(ErrorNumber::BadFileName, m_file.string());
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            discard();
            throw systemError(err, m_file.string());
        }
        done += static_cast<std::size_t>(n);
    }
}

void AtomicFile::commit()
{
    if (m_fd < 0)
        throw Error(ErrorNumber::BadFileName, m_file.string());
    // A full disk can show only when the data reach it.
    if (::fsync(m_fd) != 0 && errno != EINVAL) {
        const int err = errno;
        discard();
        throw systemError(err, m_file.string());
    }
    // A snapshot keeps the old file before it is replaced.
    writes::aboutToChange(m_file);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        const int err = errno;
        discard();
        throw systemError(err, m_file.string());
    }
    if (::rename(m_temporary.c_str(), m_file.c_str()) != 0) {
        const int err = errno;
        discard();
        throw systemError(err == ENOENT ? EACCES : err, m_file.string());
    }
    m_temporary.clear();
}

void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes)
{
    AtomicFile out(file);
    out.write(bytes);
    out.commit();
}

} // namespace swimreg::platform
