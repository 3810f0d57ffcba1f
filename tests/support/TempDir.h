// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace swimreg::test {

// A fresh folder removed again at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(std::string_view name) const
    {
        return m_path / std::string(name);
    }

private:
    std::filesystem::path m_path;
};

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, std::string_view bytes);

// Bytes from a hex string with optional blanks: "41 42 8140".
std::string hexBytes(std::string_view hex);
// Hex text of bytes, for readable failure messages.
std::string toHex(std::string_view bytes);

} // namespace swimreg::test
