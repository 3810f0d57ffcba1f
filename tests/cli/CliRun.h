// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include <string>
#include <vector>

namespace swimreg::test {

struct CliRun {
    int status = -1; // -1 also when the program did not end within a minute
    std::string out;
    std::string err;
};

// swimreg-cli with its arguments in single quotes, standard output and standard error captured;
// `input` is what it reads from the terminal.
CliRun runCli(const std::vector<std::string>& args, const std::string& input = {});

} // namespace swimreg::test
