// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace swimreg::test {

TempDir::TempDir()
{
    // mkdtemp replaces the trailing XXXXXX in place, so it needs the string's writable buffer. The
    // resulting folder name is only known after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "swimreg-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir()
{
    // The error_code overload keeps the destructor from throwing. A folder that cannot be removed
    // is left behind without notice.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::string readFile(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes unchanged. A file that cannot be opened yields no characters, so
    // the result is an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const std::filesystem::path& path, std::string_view bytes)
{
    // Parent folders are created first, so a path deep under a fresh folder can be written. trunc
    // replaces any earlier content.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string hexBytes(std::string_view hex)
{
    std::string out;
    int nibble = -1;
    // Any character that is not a hex digit is skipped. So "41 42 8140" gives the four bytes 0x41,
    // 0x42, 0x81, 0x40, and a final unpaired digit is dropped.
    for (char c : hex) {
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else
            continue;
        // The first digit of a pair is held as the high half until its partner arrives.
        if (nibble < 0) {
            nibble = v;
        } else {
            out.push_back(static_cast<char>(nibble * 16 + v));
            nibble = -1;
        }
    }
    return out;
}

std::string toHex(std::string_view bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // Taking each byte as unsigned char keeps b >> 4 within 0-15 for bytes above 0x7F. The bytes
    // "AB" become "41 42".
    for (unsigned char b : bytes) {
        if (!out.empty())
            out.push_back(' ');
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

} // namespace swimreg::test
