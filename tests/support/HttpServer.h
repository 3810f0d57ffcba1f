// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace swimreg::test {

// The address of the HTTP server a ctest fixture started (tests/startup/http-server.sh), read
// from the port file in its state folder.
inline std::string httpServerRoot(const std::filesystem::path& state)
{
    std::ifstream in(state / "port");
    std::string port;
    in >> port;
    if (port.empty())
        throw std::runtime_error("the test HTTP server is not running");
    return "http://127.0.0.1:" + port;
}

} // namespace swimreg::test
