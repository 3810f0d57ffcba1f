// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "CliRun.h"

#include "support/TempDir.h"

#include <cstdio>
#include <sys/wait.h>

namespace swimreg::test {

CliRun runCli(const std::vector<std::string>& args, const std::string& input)
{
    const TempDir errors;
    const auto errFile = errors / "stderr";
    // A program that hangs (on a FIFO, a stalled server) is killed rather than the test suite.
    std::string command = "printf '%s' '" + input + "' | timeout -s KILL 60 " SWIMREG_CLI;
    for (const std::string& a : args)
        command += " '" + a + "'";
    command += " 2>'" + errFile.string() + "'";
    CliRun r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return r;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        r.out.append(buffer, n);
    const int status = ::pclose(pipe);
    r.status = WIFEXITED(status) && WEXITSTATUS(status) != 137 ? WEXITSTATUS(status) : -1;
    r.err = readFile(errFile);
    return r;
}

} // namespace swimreg::test
