// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "Installation.h"
#include "exchange/EntryFile.h"
#include "store/Store.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace swimreg::snapshots {
namespace {

namespace fs = std::filesystem;
using exchange::test::entry;
using exchange::test::header;
using exchange::test::Installation;

struct CliResult {
    // -1 when the command did not exit normally, or popen failed.
    int status = -1;
    std::string output; // standard output and error
};

// An installation of prefecture 13 with a register of `count` competitors, indexed, and an entry
// file of `entries` new competitors.
class CliInstallation : public Installation {
public:
    // The register and index files are closed after the setup, so the separate CLI process starts
    // from what is on disk.
    CliInstallation(int count, int entries)
        : Installation({13})
    {
        for (int k = 1; k <= count; ++k)
            add("13", "otoko",
                exchange::test::competitor(
                    "0000000", "ｱ" + std::to_string(k), 19990101, "1", {"13001"}));
        rebuildIndexes("13", "otoko");
        wv.registerFile.close();
        wv.indexFile.close();
        std::vector<exchange::EntryFileRecord> list;
        for (int i = 1; i <= entries; ++i)
            list.push_back(entry("13002", "20000101", '1', "ｲ" + std::to_string(i)));
        exchange::writeEntryFile(dir / "entries.mos", header(), list);
    }

    // Every command runs with --root, --data and --yes before its own words.
    std::vector<std::string> args(std::vector<std::string> command) const
    {
        std::vector<std::string> all {
            SWIMREG_CLI, "--root", dir.path().string(), "--data", data("").string(), "--yes"};
        all.insert(all.end(), command.begin(), command.end());
        return all;
    }

    CliResult cli(const std::vector<std::string>& command) const
    {
        std::string line;
        for (const std::string& a : args(command))
            line += "'" + a + "' ";
        // Standard error is merged into the output, and standard input is /dev/null, so no prompt
        // can wait for input.
        line += "2>&1 </dev/null";
        CliResult r;
        FILE* pipe = ::popen(line.c_str(), "r");
        char buffer[4096];
        for (std::size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            r.output.append(buffer, n);
        const int status = pipe ? ::pclose(pipe) : -1;
        // A command ended by a signal also gives -1.
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }

    // The import started and killed with SIGKILL once it reported its first progress.
    bool killImportPartWay() const
    {
        // The child's standard error goes to the pipe, where the progress appears, and its
        // standard output goes to /dev/null. If execv fails, the child ends with 127.
        int out[2];
        if (::pipe(out) != 0)
            return false;
        const std::vector<std::string> all
            = args({"import-entries", (dir / "entries.mos").string()});
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(out[1], 2);
            ::freopen("/dev/null", "w", stdout);
            ::close(out[0]);
            std::vector<char*> argv;
            for (const std::string& a : all)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        std::string seen;
        char buffer[256];
        // Reading stops at the first '\r' (a progress line) or at end of file, then the child is
        // killed.
        for (ssize_t n; seen.find('\r') == std::string::npos
             && (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
            seen.append(buffer, static_cast<std::size_t>(n));
        ::kill(pid, SIGKILL);
        ::close(out[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // This is true only for death by SIGKILL. An import that ends on its own, or an exec
        // failure, gives false.
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
};

std::string firstWord(const std::string& text)
{
    return text.substr(0, text.find(' '));
}

TEST(SnapshotCommands, AKilledImportIsReportedRestoredAndRunsAgainToTheSameEnd)
{
    constexpr int kRegister = 2000;
    // The sizes must let the kill land part way; the count checks below require a stored count
    // strictly between the two ends.
    constexpr int kEntries = 30000;
    CliInstallation killed(kRegister, kEntries);
    CliInstallation straight(kRegister, kEntries);
    swimreg::test::TempDir state;
    ::setenv("XDG_STATE_HOME", state.path().c_str(), 1);
    const auto before = killed.snapshot();

    ASSERT_TRUE(killed.killImportPartWay());
    const auto partWay = killed.snapshot();
    ASSERT_NE(partWay, before);
    const std::int32_t stored = killed.count("13", "otoko");
    killed.wv.registerFile.close();
    // Strictly between: some entries, but not all of them, reached the register before the kill.
    EXPECT_GT(stored, kRegister);
    EXPECT_LT(stored, kRegister + kEntries);

    // Every start names the unfinished snapshot and how to restore it, then does its work.
    const CliResult listing = killed.cli({"snapshots"});
    EXPECT_EQ(listing.status, 0);
    const std::size_t line = listing.output.find("UNFINISHED");
    ASSERT_NE(line, std::string::npos) << listing.output;
    // This is the start of the line holding "UNFINISHED". With no earlier newline, rfind gives
    // npos and +1 gives 0, the start of the output.
    const std::size_t start = listing.output.rfind('\n', line) + 1;
    const std::string id = firstWord(listing.output.substr(start));
    // Both the snapshot listing and another command print the restore command for this snapshot
    // id.
    EXPECT_NE(listing.output.find("swimreg-cli restore " + id), std::string::npos)
        << listing.output;
    EXPECT_NE(
        killed.cli({"show", "1"}).output.find("swimreg-cli restore " + id), std::string::npos);

    const CliResult restored = killed.cli({"restore", id});
    EXPECT_EQ(restored.status, 0) << restored.output;
    EXPECT_EQ(killed.snapshot(), before);
    // After the restore, the listing carries no warning.
    EXPECT_EQ(killed.cli({"snapshots"}).output.find("警告"), std::string::npos);

    const std::string file = (killed.dir / "entries.mos").string();
    EXPECT_EQ(killed.cli({"import-entries", file}).status, 0);
    EXPECT_EQ(straight.cli({"import-entries", (straight.dir / "entries.mos").string()}).status, 0);
    // The restored installation, imported again, ends identical to one imported without
    // interruption.
    EXPECT_EQ(killed.snapshot(), straight.snapshot());
    ::unsetenv("XDG_STATE_HOME");
}

} // namespace
} // namespace swimreg::snapshots
