// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "snapshots/Snapshots.h"
#include "store/WorkingValues.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace swimreg::cli {

// Raised for a malformed command line; exit status 2.
struct UsageError {
    std::string text;
};

struct Options {
    std::optional<std::string> root;
    std::optional<std::string> data;
    std::optional<std::string> exchange;
    std::optional<std::string> pref;
    std::string sex = "otoko";
    int course = 0;
    std::optional<std::string> today;
    bool yes = false;
    bool dryRun = false; // the imports only report what they would change
    std::string printTo = "printer";
    std::vector<std::string> args; // the command and its arguments
};

Options parseOptions(int argc, char** argv);

// " (did you mean X?)" naming the candidates nearest to a mistyped word, or "" when none is
// near enough to be what was meant.
std::string didYouMean(std::string_view word, const std::vector<std::string>& candidates);

// The usage error for an argument a command does not know, suggesting the options its usage
// line names.
[[noreturn]] void unknownArgument(std::string_view command, const std::string& argument);

// A host path given on the command line, made absolute and resolved by the operating system
// (symbolic links followed, never normalised as text); a Windows-form path stays as given.
std::string hostPath(const std::string& path);

// What a command works with: the working values set from the options, the clock, the
// questions seam and the output stream.
struct Context {
    Options options;
    store::WorkingValues& wv;
    platform::Clock clock;
    platform::Dialogs& dialogs;
    std::ostream& out;
    snapshots::Store& snapshots;
};

// One entry of the command table, from which both the program's list of commands and each
// command's own help are made: a new command needs nothing but its entry.
struct Command {
    std::string name;
    std::string usage;
    std::function<int(Context&, const std::vector<std::string>& args)> run;
    std::string summary = {}; // one line for the list of commands
    std::string help = {}; // what `COMMAND --help` adds: the arguments and an example
};

// The prefecture the options name, else the lowest managed code; the flags are read first.
void choosePrefecture(Context& c);

// Every command, in the order of the usage text.
const std::vector<Command>& commands();

// Asks on the terminal, or answers OK to everything with --yes.
class ConsoleDialogs : public platform::Dialogs {
public:
    explicit ConsoleDialogs(bool yes)
        : m_yes(yes)
    {
    }
    bool askOkCancel(std::string_view text, std::string_view title) override;
    void tell(std::string_view text, std::string_view title) override;
    platform::Answer askCancelRetryContinue(std::string_view text, std::string_view title) override;
    void progress(long long done, long long total) override;
    void progressStopped(long long done, long long total) override;

private:
    bool m_yes;
};

int run(int argc, char** argv, std::ostream& out, std::ostream& err);

} // namespace swimreg::cli
