// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/RecordFile.h"

#include "platform/Error.h"
#include "platform/FileWrites.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace swimreg::platform {

namespace {

// Turns an errno value into an Error that names only the file, not its folders, as most errors in
// this file do.
Error ioError(int err, const std::filesystem::path& path)
{
    return systemError(err, path.filename().string());
}

} // namespace

RecordFile::RecordFile(const std::filesystem::path& path, std::size_t recordLength, Mode mode)
{
    open(path, recordLength, mode);
}

RecordFile::~RecordFile()
{
    // close ignores a descriptor of -1, so destroying a default-constructed, moved-from or failed
    // object does nothing.
    close();
}

// std::exchange leaves -1 in the source, so its destructor cannot close the file this object now
// owns.
RecordFile::RecordFile(RecordFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_length(other.m_length)
    , m_path(std::move(other.m_path))
    , m_notified(other.m_notified)
{
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept
{
    // Without this test a self-assignment would close the descriptor and then take -1 from itself.
    if (this != &other) {
        close();
        m_fd = std::exchange(other.m_fd, -1);
        m_length = other.m_length;
        m_path = std::move(other.m_path);
        m_notified = other.m_notified;
    }
    return *this;
}

void RecordFile::open(const std::filesystem::path& path, std::size_t recordLength, Mode mode)
{
    // Reopening closes the previous file first; if a later step throws, the object stays closed
    // (isOpen is false).
    close();
    // A zero length would put every record at offset 0 and make the modulo in writeRange divide by
    // zero, so every open file has a length of at least 1.
    if (recordLength == 0)
        throw Error(ErrorNumber::InvalidArgument, path.filename().string());
    // Only read-write opening passes O_CREAT, so a missing file is created only then, with mode
    // 0644 less the umask.
    const int flags = mode == Mode::ReadOnly ? O_RDONLY : (O_RDWR | O_CREAT);
    // Non-blocking only for the opening itself: a FIFO given for a record file would otherwise
    // wait for a writer for ever.
    std::filesystem::path target = path;
    // With a write observer installed, the path actually opened is the one it returns. It hears of
    // a creation only when the file is missing and its folder exists, since only then can the open
    // create it.
    if (writes::Observer* o = writes::observer()) {
        target = o->openPath(path, mode == Mode::ReadWrite);
        struct stat before { };
        if (mode == Mode::ReadWrite && ::stat(target.c_str(), &before) != 0 && errno == ENOENT
            && std::filesystem::is_directory(target.parent_path()))
            o->beforeCreate(target);
    }
    const int fd = ::open(target.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        // A missing file is FileNotFound only for read-only opening in an existing folder; a
        // missing folder and any other failure go to ioError with the errno.
        if (errno == ENOENT && mode == Mode::ReadOnly
            && std::filesystem::is_directory(path.parent_path()))
            throw Error(ErrorNumber::FileNotFound, path.filename().string());
        throw ioError(errno, path);
    }
    struct stat st { };
    // A directory can be opened read-only, so fstat is what tells it apart; it is reported as
    // PathNotFound.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw Error(ErrorNumber::PathNotFound, path.filename().string());
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        throw Error(ErrorNumber::BadFileName, path.string() + ": 通常のファイルではありません");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    m_fd = fd;
    m_length = recordLength;
    // m_path keeps the path actually opened, which is what later errors name and what the observer
    // is told about on writes.
    m_path = std::move(target);
    // Zero stands for no scope reported yet, so the first write in any scope other than 0 tells
    // the observer.
    m_notified = 0;
}

void RecordFile::close() noexcept
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

std::uint64_t RecordFile::size() const
{
    struct stat st { };
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        throw Error(ErrorNumber::BadFileName, m_path.filename().string());
    return static_cast<std::uint64_t>(st.st_size);
}

std::uint64_t RecordFile::offsetOf(std::int64_t record) const
{
    if (m_fd < 0)
        throw Error(ErrorNumber::BadFileName, m_path.filename().string());
    if (record < 1)
        throw Error(ErrorNumber::BadRecordNumber,
            m_path.filename().string() + " " + std::to_string(record));
    // Example: with 64-byte records, record 3 starts at 2 x 64 = 128.
    return static_cast<std::uint64_t>(record - 1) * m_length;
}

void RecordFile::readAt(std::uint64_t offset, char* buffer, std::size_t size) const
{
    std::size_t done = 0;
    // pread may return fewer bytes than asked, so the loop continues until the buffer is full, the
    // file ends or an error occurs; EINTR just retries.
    while (done < size) {
        const ssize_t n
            = ::pread(m_fd, buffer + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw ioError(errno, m_path);
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    // Bytes past the end of the file are zeroed: reading 64 bytes where 20 remain gives those 20
    // and then 44 zero bytes.
    std::memset(buffer + done, 0, size - done);
}

void RecordFile::writeAt(std::uint64_t offset, const char* buffer, std::size_t size)
{
    // m_notified remembers the scope already reported, so the observer hears of this file once per
    // scope and before its first byte changes.
    if (writes::scopeId() != m_notified) {
        // The first change in this scope: the observer keeps the bytes before it.
        if (writes::Observer* o = writes::observer())
            o->beforeChange(m_path);
        m_notified = writes::scopeId();
    }
    std::size_t done = 0;
    // Partial writes are continued until every byte is written; a write past the end extends the
    // file and leaves any gap reading as zeros.
    while (done < size) {
        const ssize_t n
            = ::pwrite(m_fd, buffer + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw ioError(errno, m_path);
        }
        done += static_cast<std::size_t>(n);
    }
}

std::string RecordFile::read(std::int64_t record) const
{
    return readRange(record, 1);
}

std::string RecordFile::readRange(std::int64_t first, std::size_t count) const
{
    const std::uint64_t offset = offsetOf(first);
    // Example: three 64-byte records give a 192-byte buffer; a count of 0 gives an empty string
    // after the record number is still checked.
    std::string buffer(count * m_length, '\0');
    readAt(offset, buffer.data(), buffer.size());
    return buffer;
}

void RecordFile::write(std::int64_t record, std::string_view bytes)
{
    if (bytes.size() > m_length)
        throw Error(ErrorNumber::InvalidArgument, m_path.filename().string());
    const std::uint64_t offset = offsetOf(record);
    if (bytes.size() == m_length) {
        writeAt(offset, bytes.data(), bytes.size());
        return;
    }
    // Example: 5 bytes for an 8-byte record write those 5 and then 3 zero bytes, so no older bytes
    // stay in the record's tail.
    std::string full(bytes);
    full.resize(m_length, '\0');
    writeAt(offset, full.data(), full.size());
}

void RecordFile::writeRange(std::int64_t first, std::string_view bytes)
{
    // Empty bytes pass this check and write nothing, though the record number is still checked and
    // the observer may still be told.
    if (bytes.size() % m_length != 0)
        throw Error(ErrorNumber::InvalidArgument, m_path.filename().string());
    writeAt(offsetOf(first), bytes.data(), bytes.size());
}

} // namespace swimreg::platform
