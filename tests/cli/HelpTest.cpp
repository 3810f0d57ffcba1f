// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "CliRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace swimreg {
namespace {

using test::CliRun;
using test::runCli;

// The command names and their description lines as the list of commands shows them.
struct Listed {
    std::string name;
    std::string description;
};

// Reads the block after the commands: line up to its first empty line: a line indented two spaces
// starts a command whose name runs to the next space, and a line indented six is that command's
// description; a later description line replaces an earlier one.
std::vector<Listed> listedCommands(const std::string& help)
{
    std::vector<Listed> listed;
    // The added 11 skips the newline, commands: and its own newline.
    std::istringstream in(help.substr(help.find("\ncommands:\n") + 11));
    std::string line;
    while (std::getline(in, line) && !line.empty()) {
        if (line.starts_with("      "))
            listed.back().description = line.substr(6);
        else
            listed.push_back({line.substr(2, line.find(' ', 2) - 2), {}});
    }
    return listed;
}

TEST(HelpTest, EveryCommandIsListedWithADescriptionAndExplainedWithAnExample)
{
    const CliRun help = runCli({"--help"});
    ASSERT_EQ(help.status, 0) << help.err;
    // Each global option must appear in the general help.
    for (const char* option : {"--root DIR", "--pref NN", "--print-to", "--yes"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    const std::vector<Listed> listed = listedCommands(help.out);
    // At least 15 commands, so a parse that stops early is caught.
    ASSERT_GE(listed.size(), 15u) << help.out;
    for (const Listed& c : listed) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.description.empty());
        EXPECT_NE(c.description, "(no description)");
        // Help needs no installation: the tests' drives root does not exist.
        const CliRun one = runCli({c.name, "--help"});
        ASSERT_EQ(one.status, 0) << one.err;
        // Each command's help starts with its usage line and repeats the listed description.
        EXPECT_TRUE(one.out.starts_with("usage: swimreg-cli [options] " + c.name)) << one.out;
        EXPECT_NE(one.out.find(c.description), std::string::npos) << one.out;
        // The command's name must appear after the example: heading.
        const auto example = one.out.find("example:\n  ");
        ASSERT_NE(example, std::string::npos) << one.out;
        EXPECT_NE(one.out.find(c.name, example), std::string::npos) << one.out;
        // --help before or after the name gives the same text.
        EXPECT_EQ(runCli({"--help", c.name}).out, one.out);
    }
}

TEST(HelpTest, MistypedCommandsAndOptionsSuggestTheNearest)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Each mistyped word is answered with the known names nearest to it; import is near three
    // commands and names all of them.
    const Case cases[] = {
        {{"imprt-entries", "x.mos"},
            "unknown command imprt-entries (did you mean import-entries?)"},
        {{"import", "x.mos"},
            "unknown command import (did you mean import-entries, import-teams or "
            "import-results?)"},
        {{"--sexx", "onna", "show", "1"}, "unknown option --sexx (did you mean --sex?)"},
        {{"ranking", "--txtt"}, "ranking: unknown argument --txtt (did you mean --txt?)"},
        {{"find", "numbr", "1"}, "find: unknown index numbr (did you mean number?)"},
        {{"check-duplicates", "brith"},
            "check-duplicates: unknown key brith (did you mean birth?)"},
    };
    for (const Case& c : cases) {
        const CliRun run = runCli(c.args);
        // Every mistyped word is a usage error, status 2.
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // Nothing near: no guess.
    const CliRun far = runCli({"xyzzy"});
    EXPECT_EQ(far.status, 2);
    EXPECT_NE(far.err.find("unknown command xyzzy\n"), std::string::npos) << far.err;
    // A usage error of a known command shows that command's usage line.
    const CliRun show = runCli({"show"});
    EXPECT_EQ(show.status, 2);
    EXPECT_NE(show.err.find("usage: swimreg-cli [options] show K\n"), std::string::npos)
        << show.err;
}

} // namespace
} // namespace swimreg
