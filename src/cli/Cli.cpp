// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "cli/Cli.h"

#include "platform/Error.h"
#include "startup/ControlFiles.h"
#include "store/Store.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string_view>

namespace swimreg::cli {

namespace {

// One row of the option table: the option as typed, the placeholder for its value (empty for a
// flag that takes none), and the help line shown beside it.
struct OptionHelp {
    std::string_view name;
    std::string_view value;
    std::string_view text;
};

// This table only produces the usage text and the names suggested for an unknown option;
// parseOptions has its own branch per option, so a new option needs both an entry here and a
// branch there.
constexpr OptionHelp kOptions[] = {
    {"--root", "DIR", "drives root (default $SWIMREG_ROOT, else the per-user default)"},
    {"--data", "DIR", "data folder as a host path (default: from the control files)"},
    {"--exchange", "DIR", "exchange folder as a host path"},
    {"--pref", "NN", "current prefecture code (default: the lowest managed code)"},
    {"--sex", "otoko|onna", "current register (default otoko)"},
    {"--course", "0|1", "course selector (default 0: long course)"},
    {"--today", "yyyy/mm/dd", "the date the program takes as today"},
    {"--yes", "", "answer OK to every question"},
    {"--dry-run", "", "imports only: report what would change, change nothing"},
    {"--print-to", "printer|pdf:FILE|trace:FILE", "where printouts go (default printer)"},
    {"--help", "", "this text; COMMAND --help explains one command"},
    {"--version", "", "the program's version"},
};

// Pads to the width and then always adds one space, so "ab" at width 4 becomes "ab" plus three
// spaces (5 bytes); text already longer than the width is kept whole, not cut.
std::string padded(std::string text, std::size_t width)
{
    // Counted in bytes: the option and command texts are ASCII.
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text + " ";
}

std::string usageText()
{
    // The option lines come first, then one two-line entry per command, then the pointer to
    // per-command help.
    std::string text = "usage: swimreg-cli [options] <command> [arguments]\n\noptions:\n";
    for (const OptionHelp& o : kOptions) {
        std::string left = "  " + std::string(o.name);
        if (!o.value.empty())
            left += " " + std::string(o.value);
        // A left part wider than the 26-byte column moves the help text to its own line, indented
        // by 27 bytes (26 plus padded's trailing space): "  --print-to
        // printer|pdf:FILE|trace:FILE" is 40 bytes, so its help starts on the next line.
        if (left.size() > 26)
            text += left + "\n" + padded("", 26) + std::string(o.text) + "\n";
        else
            text += padded(left, 26) + std::string(o.text) + "\n";
    }
    text += "\ncommands:\n";
    for (const auto& c : commands()) {
        // A command with no usage string shows its name alone, with no trailing space.
        text += "  " + c.name + (c.usage.empty() ? "" : " " + c.usage) + "\n";
        // Each summary is indented six spaces under its command; an empty summary still gets a
        // line, so the list keeps two lines per command.
        text += "      " + (c.summary.empty() ? std::string("(no description)") : c.summary) + "\n";
    }
    text += "\n'swimreg-cli COMMAND --help' explains one command with an example.\n";
    return text;
}

std::string commandUsage(const Command& c)
{
    // The same line heads both the command's --help text and the usage error reported in run.
    return "usage: swimreg-cli [options] " + c.name + (c.usage.empty() ? "" : " " + c.usage) + "\n";
}

std::string commandHelp(const Command& c)
{
    // Summary and help are each preceded by a blank line and are skipped when empty; a help text
    // is given a final newline only if it lacks one.
    std::string text = commandUsage(c);
    if (!c.summary.empty())
        text += "\n" + c.summary + "\n";
    if (!c.help.empty())
        text += "\n" + c.help + (c.help.back() == '\n' ? "" : "\n");
    return text;
}

const Command* findCommand(std::string_view name)
{
    // A linear search of the table commands() returns, so the first entry with a name wins. The
    // returned pointer refers into that function's static vector and stays valid for the rest of
    // the run.
    for (const auto& c : commands()) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

std::vector<std::string> commandNames()
{
    std::vector<std::string> names;
    for (const auto& c : commands())
        names.push_back(c.name);
    return names;
}

// The byte edit distance: the names it compares are ASCII.
std::size_t editDistance(std::string_view a, std::string_view b)
{
    // Levenshtein distance with a single row: row[j] holds the distance from the first i bytes of
    // a to the first j bytes of b. diagonal carries the previous row's value at j-1 from before it
    // was overwritten. There is no transposition step, so "--yse" against "--yes" costs 2: two
    // substitutions.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// A host folder as the data and exchange folders keep it: with its trailing separator.
std::string hostFolder(const std::string& path)
{
    // The test looks only for '/'. An empty result becomes "/", and every other result ends with
    // exactly one '/'.
    std::string abs = hostPath(path);
    if (abs.empty() || abs.back() != '/')
        abs += '/';
    return abs;
}

// The command line as the messages name it: the command and its arguments.
std::string commandLine(const Options& options)
{
    std::string text;
    for (const std::string& a : options.args)
        text += (text.empty() ? "" : " ") + a;
    return text;
}

// Every run names the snapshots of commands that did not finish, until they are restored or
// dismissed: the register may be half-changed.
void warnUnfinished(const snapshots::Store& store, std::ostream& err)
{
    // Warns once per snapshot the store reports as needing attention. The message gives the
    // snapshot ID, its start time and command line, then the restore command that undoes it and
    // the snapshots --dismiss command that silences it.
    for (const snapshots::Manifest& m : store.needingAttention()) {
        err << "警告: 終わらなかったコマンドがあります: " << m.id << "  " << m.started << "  "
            << m.commandLine() << "\n"
            << "  変更前の状態に戻すには swimreg-cli restore " << m.id
            << "、この警告を止めるには swimreg-cli snapshots --dismiss " << m.id << "\n";
    }
}

// Commands that manage snapshots or build a new installation run without one.
bool snapshotted(const std::string& name)
{
    // The three commands that run outside a recording, so only they can be used to act on a
    // half-finished one.
    return name != "demo" && name != "snapshots" && name != "restore";
}

// The command under a snapshot of the files it changes. One that stops part way (an error, an
// entry that stopped an import) leaves its snapshot unfinished, and the operator learns how to go
// back: `afterError` for an error the caller reports, else at once.
int runRecorded(const Command& command, Context& context, const std::vector<std::string>& args,
    std::ostream& err, std::string& afterError)
{
    // The recording is opened before the command runs. hint() marks it failed and returns a
    // restore line only when the recording holds something; a recording that captured no file
    // yields no line.
    snapshots::Recording recording(context.snapshots, context.wv, command.name, args);
    auto hint = [&] {
        recording.fail();
        return recording.empty()
            ? std::string()
            : "変更前の状態は swimreg-cli restore " + recording.id() + " で戻せます。\n";
    };
    int status = 0;
    try {
        // An exception is caught only to store the hint in afterError and is rethrown unchanged;
        // run's handlers then append the hint after their own message.
        status = command.run(context, args);
    } catch (...) {
        afterError = hint();
        throw;
    }
    // Status 1 means the command stopped part way, so the hint is printed now. Any other status
    // (0, or 2 from a command) finishes the recording and clears the warning for later runs.
    if (status == 1)
        err << hint();
    else
        recording.finish();
    return status;
}

} // namespace

// A drive letter of either case followed by ':' counts as Windows form. Anything else is made
// absolute against the current folder before resolution, so a relative argument depends on where
// the program was started.
std::string hostPath(const std::string& path)
{
    // A Windows-form path ("c:\\data\\x.mos") is left to the drive mapping of the working values.
    if (path.size() >= 2 && path[1] == ':'
        && ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z')))
        return path;
    // The operating system resolves the path as far as it exists, symbolic links included:
    // "link/../x" is the parent of the link's target, not the folder holding the link.
    return std::filesystem::weakly_canonical(std::filesystem::absolute(path)).string();
}

Options parseOptions(int argc, char** argv)
{
    Options o;
    // Consumes the next word as the option's value and advances i past it. A missing value, or an
    // empty one, is a usage error rather than an empty setting.
    auto value = [&](int& i, std::string_view name) -> std::string {
        if (i + 1 >= argc || *argv[i + 1] == '\0')
            throw UsageError {std::string(name) + " needs a value"};
        return argv[++i];
    };
    int i = 1;
    for (; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Options end at the first word that does not start with "--"; it and everything after it
        // become the command and its arguments.
        if (a.size() < 2 || a.substr(0, 2) != "--")
            break;
        if (a == "--root")
            o.root = value(i, a);
        else if (a == "--data")
            o.data = value(i, a);
        else if (a == "--exchange")
            o.exchange = value(i, a);
        else if (a == "--pref") {
            o.pref = value(i, a);
            // The code must be exactly two characters and its leading number 1 to
            // kPrefectureCodes, so "7" is refused for its length and must be written "07".
            const int code = std::atoi(o.pref->c_str());
            if (o.pref->size() != 2 || code < 1 || code > store::kPrefectureCodes)
                throw UsageError {"--pref takes a code 01 to 80"};
        } else if (a == "--sex") {
            o.sex = value(i, a);
            if (o.sex != "otoko" && o.sex != "onna")
                throw UsageError {"--sex takes otoko or onna"};
        } else if (a == "--course") {
            const std::string c = value(i, a);
            if (c != "0" && c != "1")
                throw UsageError {"--course takes 0 or 1"};
            // Only "0" and "1" reach this line, so the subtraction yields 0 or 1.
            o.course = c[0] - '0';
        } else if (a == "--today") {
            o.today = value(i, a);
            if (!platform::Date::parse(*o.today))
                throw UsageError {"--today takes a date yyyy/mm/dd"};
        } else if (a == "--yes")
            o.yes = true;
        else if (a == "--dry-run")
            o.dryRun = true;
        else if (a == "--print-to")
            o.printTo = value(i, a);
        else if (a == "--version" || a == "--help")
            break;
        else {
            // The suggestions for an unknown option come from kOptions, so an option parsed here
            // but missing from the table is never suggested.
            std::vector<std::string> names;
            for (const OptionHelp& option : kOptions)
                names.emplace_back(option.name);
            throw UsageError {"unknown option " + std::string(a) + didYouMean(a, names)};
        }
    }
    for (; i < argc; ++i) {
        if (*argv[i] == '\0')
            throw UsageError {"an empty argument"};
        // Every word after the options is kept as given, including words that start with "--"
        // (command options such as --help or --first); only an empty word is refused.
        o.args.emplace_back(argv[i]);
    }
    return o;
}

std::string didYouMean(std::string_view word, const std::vector<std::string>& candidates)
{
    // A beginning names every candidate it starts; else the nearest within a third of the word.
    std::vector<std::string> near;
    // Prefix matching needs at least three bytes: "imp" names import-entries, import-teams and
    // import-results, while "im" falls through to the edit distance.
    if (word.size() >= 3) {
        for (const auto& c : candidates) {
            if (c.starts_with(word))
                near.push_back(c);
        }
    }
    if (near.empty()) {
        // The limit is a third of the word, at least 1, and best starts one above it, so only
        // distances up to the limit qualify; ties are all kept. "rankin" (limit 2) is at distance
        // 1 from "ranking" and is suggested. "shwo" (limit 1) is at distance 2 from "show" and
        // gets no suggestion.
        const std::size_t limit = std::max<std::size_t>(1, word.size() / 3);
        std::size_t best = limit + 1;
        for (const auto& c : candidates) {
            const std::size_t d = editDistance(word, c);
            if (d < best) {
                best = d;
                near.clear();
            }
            if (d == best)
                near.push_back(c);
        }
    }
    if (near.empty())
        return {};
    std::string text = " (did you mean ";
    for (std::size_t n = 0; n < near.size(); ++n)
        text += (n == 0 ? "" : n + 1 == near.size() ? " or " : ", ") + near[n];
    return text + "?)";
}

void unknownArgument(std::string_view command, const std::string& argument)
{
    // Collects the "--" words of the command's usage line, each ending at a space, ']' or '|'. For
    // ranking this gives --first, --last, --grades, --limits, --txt, --csv and --no-print. A
    // command not in the table, or with no such words, gets no suggestion.
    std::vector<std::string> options;
    if (const Command* c = findCommand(command)) {
        std::size_t at = 0;
        while ((at = c->usage.find("--", at)) != std::string::npos) {
            const std::size_t end = c->usage.find_first_of(" ]|", at);
            options.push_back(c->usage.substr(at, end - at));
            at = end;
        }
    }
    throw UsageError {
        std::string(command) + ": unknown argument " + argument + didYouMean(argument, options)};
}

bool ConsoleDialogs::askOkCancel(std::string_view text, std::string_view title)
{
    std::cerr << (title.empty() ? "" : std::string(title) + ": ") << text << " [OK/cancel] ";
    // With --yes the answer is echoed after the question, so a log still shows what was asked and
    // answered.
    if (m_yes) {
        std::cerr << "OK\n";
        return true;
    }
    std::string line;
    // End of input counts as cancel; an empty line counts as OK.
    if (!std::getline(std::cin, line))
        return false;
    return line.empty() || line == "ok" || line == "OK" || line == "y" || line == "yes";
}

void ConsoleDialogs::tell(std::string_view text, std::string_view title)
{
    std::cerr << (title.empty() ? "" : std::string(title) + ": ") << text << "\n";
}

platform::Answer ConsoleDialogs::askCancelRetryContinue(
    std::string_view text, std::string_view title)
{
    std::cerr << (title.empty() ? "" : std::string(title) + ": ") << text
              << " [cancel/retry/continue] ";
    if (m_yes) {
        std::cerr << "continue\n";
        return platform::Answer::Continue;
    }
    std::string line;
    // End of input or "cancel" gives Cancel and "retry" gives Retry. Any other line, an empty one
    // included, gives Continue, the same answer --yes gives.
    if (!std::getline(std::cin, line) || line == "cancel")
        return platform::Answer::Cancel;
    return line == "retry" ? platform::Answer::Retry : platform::Answer::Continue;
}

void ConsoleDialogs::progressStopped(long long done, long long total)
{
    std::cerr << "\r" << done << " / " << total << " (stopped)\n" << std::flush;
}

void ConsoleDialogs::progress(long long done, long long total)
{
    // Redraws the same terminal line with a carriage return only at every 1000th item and at the
    // last, which also ends the line. A total of 0 or less prints nothing.
    if (total > 0 && (done == total || done % 1000 == 0))
        std::cerr << "\r" << done << " / " << total << (done == total ? "\n" : "") << std::flush;
}

// Exit status 0 on success, 2 for a usage error or an unknown command, 1 for any error; other
// statuses a command returns pass through unchanged.
int run(int argc, char** argv, std::ostream& out, std::ostream& err)
{
    // The one boundary of every command: whatever ends it is reported with the command line
    // (and so the file) it was given, never as a bare library message.
    std::string what = "swimreg-cli: ";
    // Stays null until a command is known, so a usage error during option parsing points to the
    // general help instead.
    const Command* usageOf = nullptr; // the command a usage error is about, once known
    std::string afterError; // how to go back, when a command stopped part way
    try {
        Options options = parseOptions(argc, argv);
        // Set only once parsing succeeds; an error raised earlier is reported with "swimreg-cli: "
        // alone.
        what += commandLine(options) + ": ";
        if (options.args.empty()) {
            err << "swimreg-cli: no command\n" << usageText();
            return 2;
        }
        const std::string& name = options.args.front();
        if (name == "--version") {
            out << "swimreg-cli " << SWIMREG_VERSION << "\n";
            return 0;
        }
        if (name == "--help") {
            // "--help COMMAND" is the same as "COMMAND --help".
            const Command* asked
                = options.args.size() == 2 ? findCommand(options.args[1]) : nullptr;
            out << (asked ? commandHelp(*asked) : usageText());
            return 0;
        }
        const Command* command = findCommand(name);
        if (!command) {
            err << "swimreg-cli: unknown command " << name << didYouMean(name, commandNames())
                << "\n'swimreg-cli --help' lists the commands.\n";
            return 2;
        }
        // --help anywhere among a command's arguments prints that command's help, and the command
        // does not run.
        if (std::find(options.args.begin() + 1, options.args.end(), "--help")
            != options.args.end()) {
            out << commandHelp(*command);
            return 0;
        }
        usageOf = command;
        // Any command whose name starts with "import-" accepts --dry-run; every other command
        // refuses it before any file is touched.
        if (options.dryRun && name.rfind("import-", 0) != 0)
            throw UsageError {"--dry-run is for import-entries, import-teams and import-results"};

        platform::Drives drives(
            options.root ? std::filesystem::path(*options.root) : platform::Drives::defaultRoot());
        store::WorkingValues wv(std::move(drives));
        // Folders come from the control files, as the main window takes them; options override.
        if (!options.data || !options.exchange) {
            try {
                startup::LoadWorkingFolders(wv.drives, wv);
            } catch (const platform::Error&) {
                // Without control files only commands given --data can find their data; they
                // report the missing folder themselves.
            }
        }
        if (options.data)
            wv.dataFolder = hostFolder(*options.data);
        if (options.exchange)
            wv.exchangeFolder = hostFolder(*options.exchange);
        wv.sexFolder = options.sex;
        wv.course = options.course;
        // --today was validated during parsing, so dereferencing the parsed date cannot find it
        // empty.
        platform::Clock clock = options.today
            ? platform::Clock(*platform::Date::parse(*options.today))
            : platform::Clock::fromEnvironment();
        ConsoleDialogs dialogs(options.yes);
        snapshots::Store store;
        // The warning comes before every command, including snapshots and restore, until the
        // unfinished snapshot is restored or dismissed.
        warnUnfinished(store, err);
        Context context {options, wv, clock, dialogs, out, store};
        const std::vector<std::string> args(options.args.begin() + 1, options.args.end());
        if (snapshotted(command->name))
            return runRecorded(*command, context, args, err, afterError);
        // These commands run unrecorded, so afterError stays empty for them.
        return command->run(context, args);
    } catch (const UsageError& e) {
        err << "swimreg-cli: " << e.text << "\n";
        // Once the command is known, the error is followed by that command's usage line and its
        // help hint.
        if (usageOf) {
            err << commandUsage(*usageOf) << "'swimreg-cli " << usageOf->name
                << " --help' explains it.\n";
        } else {
            err << "'swimreg-cli --help' lists the options and commands.\n";
        }
        return 2;
    } catch (const platform::Error& e) {
        // The error number and message come after the command line, and then any restore hint that
        // runRecorded left.
        err << what << "Err No. " << e.number() << ": " << e.what() << "\n" << afterError;
        return 1;
    } catch (const std::exception& e) {
        err << what << "unexpected error: " << e.what() << "\n" << afterError;
        return 1;
    } catch (...) {
        err << what << "unexpected error\n" << afterError;
        return 1;
    }
}

} // namespace swimreg::cli
