// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace swimreg::platform {

// A file of fixed-length records numbered from 1: record n starts at (n - 1) x length. Reading
// beyond the end gives zero bytes; writing beyond the end extends the file with zero bytes.
class RecordFile {
public:
    enum class Mode { ReadWrite, ReadOnly };

    RecordFile() = default;
    RecordFile(
        const std::filesystem::path& path, std::size_t recordLength, Mode mode = Mode::ReadWrite);
    ~RecordFile();
    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Read-write opening creates a missing file (error 76 when its folder is missing);
    // read-only opening of a missing file is error 53. Only regular files open: a FIFO, a
    // device or a socket is error 52.
    void open(
        const std::filesystem::path& path, std::size_t recordLength, Mode mode = Mode::ReadWrite);
    void close() noexcept;
    bool isOpen() const noexcept { return m_fd >= 0; }

    const std::filesystem::path& path() const noexcept { return m_path; }
    std::size_t recordLength() const noexcept { return m_length; }
    std::uint64_t size() const;

    std::string read(std::int64_t record) const;
    // `count` consecutive records from `first` in one read, for passes over a whole file.
    std::string readRange(std::int64_t first, std::size_t count) const;
    // Bytes shorter than a record are completed with zero bytes; longer is a caller's error.
    void write(std::int64_t record, std::string_view bytes);
    // Consecutive whole records from `first` in one write.
    void writeRange(std::int64_t first, std::string_view bytes);

private:
    std::uint64_t offsetOf(std::int64_t record) const;
    void readAt(std::uint64_t offset, char* buffer, std::size_t size) const;
    void writeAt(std::uint64_t offset, const char* buffer, std::size_t size);

    int m_fd = -1;
    std::size_t m_length = 0;
    std::filesystem::path m_path;
    // The write-observer scope last told about a change of this file (see FileWrites.h).
    std::uint64_t m_notified = 0;
};

} // namespace swimreg::platform
