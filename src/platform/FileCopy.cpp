// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/FileCopy.h"

#include "platform/Error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <memory>
#include <openssl/evp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace swimreg::platform::files {

namespace {

// One megabyte per read, so files are hashed and copied without being held whole in memory.
constexpr std::size_t kChunk = std::size_t {1} << 20;

// Reads errno first, so it must be called right after the failing call. A missing entry here is
// 53, not the 76 that systemError gives.
Error fileError(const std::filesystem::path& file)
{
    const int err = errno;
    if (err == ENOSPC)
        return Error(ErrorNumber::DiskFull, file.string());
    if (err == ENOENT)
        return Error(ErrorNumber::FileNotFound, file.string());
    if (err == EACCES || err == EPERM || err == EROFS)
        return Error(ErrorNumber::PermissionDenied, file.string());
    return Error(ErrorNumber::DeviceUnavailable, file.string() + ": " + std::strerror(err));
}

// A constructed Fd always holds an open descriptor, because a failed open throws. The descriptor
// is closed once, on every exit path, and new files get mode 0644 before the umask.
class Fd {
public:
    Fd(const std::filesystem::path& file, int flags)
        : m_fd(::open(file.c_str(), flags | O_CLOEXEC, 0644))
    {
        if (m_fd < 0)
            throw fileError(file);
    }
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

class Sha256 {
public:
    Sha256()
        : m_ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free)
    {
        if (!m_ctx || EVP_DigestInit_ex(m_ctx.get(), EVP_sha256(), nullptr) != 1)
            throw Error(ErrorNumber::DeviceUnavailable, "SHA-256");
    }
    void add(const char* data, std::size_t size) { EVP_DigestUpdate(m_ctx.get(), data, size); }
    // Finalises the digest, so it is called once per pass. Each byte becomes two lower-case hex
    // digits, high nibble first, giving 64 characters for SHA-256.
    std::string hex()
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestFinal_ex(m_ctx.get(), digest, &length);
        static constexpr char digits[] = "0123456789abcdef";
        std::string text;
        for (unsigned int i = 0; i < length; ++i) {
            text += digits[digest[i] >> 4];
            text += digits[digest[i] & 15];
        }
        return text;
    }

private:
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> m_ctx;
};

// Returns 0 only at end of file; a read cut short by a signal is retried.
std::size_t readSome(int fd, char* buffer, std::size_t size, const std::filesystem::path& file)
{
    for (;;) {
        const ssize_t n = ::read(fd, buffer, size);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR)
            throw fileError(file);
    }
}

// write may take fewer bytes than asked, so the loop continues from where it stopped until nothing
// is left.
void writeAll(int fd, const char* data, std::size_t size, const std::filesystem::path& file)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw fileError(file);
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

// Reads `in` to its end, hashing it and, unless `out` is -1, writing it there.
Fingerprint pass(
    int in, int out, const std::filesystem::path& from, const std::filesystem::path& to)
{
    Sha256 sha;
    Fingerprint print;
    std::vector<char> buffer(kChunk);
    for (;;) {
        const std::size_t n = readSome(in, buffer.data(), buffer.size(), from);
        if (n == 0)
            break;
        sha.add(buffer.data(), n);
        if (out >= 0)
            writeAll(out, buffer.data(), n, to);
        print.size += n;
    }
    print.sha256 = sha.hex();
    return print;
}

void syncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

Fingerprint copyInto(const std::filesystem::path& from, const std::filesystem::path& to, int flags)
{
    const Fd in(from, O_RDONLY);
    const Fd out(to, O_WRONLY | O_CREAT | flags);
    Fingerprint print;
    // When the reflink succeeds, the data is already in `to` and the pass only reads `in` to
    // fingerprint it. On any failure the bytes are copied by hand.
    if (::ioctl(out.get(), FICLONE, in.get()) == 0) {
        print = pass(in.get(), -1, from, to);
    } else {
        print = pass(in.get(), out.get(), from, to);
    }
    // The data must reach the disk before the fingerprint is returned; a failure throws, naming
    // the target.
    if (::fdatasync(out.get()) != 0)
        throw fileError(to);
    return print;
}

} // namespace

Fingerprint copyFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // O_EXCL makes the open fail when `to` exists, so this call never overwrites a file.
    return copyInto(from, to, O_EXCL);
}

Fingerprint fingerprint(const std::filesystem::path& file)
{
    const Fd in(file, O_RDONLY);
    return pass(in.get(), -1, file, {});
}

bool sameContent(const std::filesystem::path& a, const std::filesystem::path& b)
{
    const Fd first(a, O_RDONLY);
    const Fd second(b, O_RDONLY);
    std::vector<char> x(kChunk);
    std::vector<char> y(kChunk);
    for (;;) {
        std::size_t n = 0;
        // Each side is filled to a whole chunk or to end of file, since one read may return less
        // than asked.
        while (n < kChunk) {
            const std::size_t got = readSome(first.get(), x.data() + n, kChunk - n, a);
            if (got == 0)
                break;
            n += got;
        }
        std::size_t m = 0;
        while (m < kChunk) {
            const std::size_t got = readSome(second.get(), y.data() + m, kChunk - m, b);
            if (got == 0)
                break;
            m += got;
        }
        if (n != m || std::memcmp(x.data(), y.data(), n) != 0)
            return false;
        // A short chunk here means both files ended together with equal bytes, so two empty files
        // give true. Sizes that are a multiple of the chunk take one more round, where both sides
        // read 0.
        if (n < kChunk)
            return true;
    }
}

Fingerprint replaceFile(const std::filesystem::path& from, const std::filesystem::path& target)
{
    std::filesystem::path part = target;
    part += ".restoring";
    Fingerprint print;
    try {
        // The temporary sits beside the target so the rename stays on one file system. O_TRUNC
        // lets a leftover temporary be reused.
        print = copyInto(from, part, O_TRUNC);
        std::filesystem::rename(part, target);
    } catch (...) {
        std::error_code ec;
        std::filesystem::remove(part, ec);
        throw;
    }
    // Runs after the rename so the new directory entry also reaches the disk. syncFolder passes
    // over a folder it cannot open.
    syncFolder(target.parent_path());
    return print;
}

} // namespace swimreg::platform::files
