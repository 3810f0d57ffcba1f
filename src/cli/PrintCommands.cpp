// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "cli/PrintCommands.h"

#include "cli/PrintTarget.h"
#include "printing/Printouts.h"

#include <ostream>
#include <string>
#include <utility>

namespace swimreg::cli {

namespace {

using printing::Printout;
using printing::PrintSettings;

// Which of the window's values a command takes as options.
enum class Takes { PrintWindow, TeamData };

// The print window's values: as the window loads them on the day of --today, changed by the
// options that follow the command. Arguments that are no option are left in `rest`.
PrintSettings windowValues(Context& c, const std::string& command, Takes takes,
    const std::vector<std::string>& args, std::vector<std::string>& rest)
{
    // Starts from the values the print window loads for c.clock.today(), so any option not given
    // keeps that default.
    PrintSettings s = printing::loadPrintSettings(c.wv, c.clock.today());
    // Returns the one argument after the option at i and moves i onto it; for args {"--kijun"},
    // i+1 is 1 and the size is 1, so it throws UsageError instead of reading past the end.
    const auto value = [&](std::size_t& i) -> const std::string& {
        if (i + 1 >= args.size())
            throw UsageError {command + ": " + args[i] + " needs a value"};
        return args[++i];
    };
    // Reads FROM and TO into the two fields and moves i past both; for "--dan 13001" with i at 0,
    // 0+2 >= 2 throws, so a range is never left half set.
    const auto range = [&](std::size_t& i, std::string& from, std::string& to) {
        if (i + 2 >= args.size())
            throw UsageError {command + ": " + args[i] + " needs two values, FROM and TO"};
        from = args[++i];
        to = args[++i];
    };
    // For TeamData, only --dan and --niti-s match, so window-only options such as --kijun fall
    // through to the "--" branch and go to unknownArgument like any other unknown option.
    const bool window = takes == Takes::PrintWindow;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Options are matched in order, and a repeated option simply overwrites the earlier value.
        if (a == "--dan")
            range(i, s.txtDanS, s.txtDanE);
        else if (window && a == "--kijun")
            s.txtKijun = value(i);
        else if (window && a == "--niti")
            range(i, s.txtNitiS, s.txtNitiE);
        else if (!window && a == "--niti-s")
            s.txtNitiS = value(i);
        else if (window && a == "--id")
            range(i, s.txtIdS, s.txtIdE);
        else if (window && a == "--shozoku")
            s.txtShozoku = value(i);
        else if (window && a == "--ryakuna")
            s.txtRyakuna = value(i);
        else if (window && a == "--daihyo")
            s.txtDaihyo = value(i);
        else if (window && a == "--now")
            s.now = value(i);
        else if (a.starts_with("--"))
            unknownArgument(command, a);
        else
            rest.push_back(a);
    }
    return s;
}

// The handler shared by every print command. Only print-forms replaces the given printout, using
// its positional kind; every other command prints the printout it was built with.
int runPrintout(
    Context& c, const std::vector<std::string>& args, const std::string& name, Printout printout)
{
    choosePrefecture(c);
    std::vector<std::string> rest;
    const PrintSettings s = windowValues(c, name, Takes::PrintWindow, args, rest);
    if (name == "print-forms") {
        // print-forms needs exactly one positional, "1" or "2"; "print-forms 2" yields KozinSub,
        // replacing the KozinMain that printingCommands passes in.
        if (rest.size() != 1 || (rest[0] != "1" && rest[0] != "2"))
            throw UsageError {"print-forms takes the kind: 1 (main) or 2 (sub)"};
        printout = rest[0] == "1" ? Printout::KozinMain : Printout::KozinSub;
    } else if (!rest.empty()) {
        // The other print commands take no positionals, so the first one left in rest goes to
        // unknownArgument.
        unknownArgument(name, rest[0]);
    }
    // The target is built only after the arguments are checked, so bad options fail before any
    // printing plugin is loaded. It stays alive through print, which uses its printer.
    PrintTarget target(c.options.printTo);
    printing::print(c.wv, printout, s, target.printer());
    return 0;
}

int teamCsv(Context& c, const std::vector<std::string>& args)
{
    choosePrefecture(c);
    std::vector<std::string> rest;
    const PrintSettings s = windowValues(c, "team-csv", Takes::TeamData, args, rest);
    // team-csv accepts zero or one positional, the output file.
    if (rest.size() > 1)
        throw UsageError {"team-csv takes at most one file"};
    // With no FILE, the name comes from teamDataFileName; a FILE that is given goes through
    // hostPath first.
    const std::string file = rest.empty() ? printing::teamDataFileName(c.wv) : hostPath(rest[0]);
    const int lines = printing::WriteTeamData(c.wv, s, file);
    // Reports the count that WriteTeamData returns, with the file shown as c.wv.host resolves it.
    c.out << lines << " teams written to " << c.wv.host(file).string() << "\n";
    return 0;
}

// The usage text shared by the six print commands; print-forms puts "1|2 " in front of it.
const char* const kWindowOptions
    = "[--kijun DATE] [--dan FROM TO] [--niti FROM TO] [--id FROM TO] [--shozoku TEXT] "
      "[--ryakuna TEXT] [--daihyo TEXT] [--now HH:MM:SS]";

// Every print command's help is this text followed by its own example.
const char* const kWindowHelp
    = "The print window's values, each as the window loads them on the day of --today unless\n"
      "given: --kijun reference date of ages and grades (yyyy/mm/dd), --dan team codes,\n"
      "--niti registration months and --id ID issue months (yyyy/mm, both ends included),\n"
      "--shozoku, --ryakuna and --daihyo the submitting body's name, short name and\n"
      "representative, --now the time in the lists' header.\n";

// The handler captures a std::string copy of the name together with the printout, so each command
// carries its own values into runPrintout.
Command printCommand(const char* name, std::string usage, Printout printout, const char* summary,
    const char* example)
{
    // Fields in order: name, usage, handler, summary, and help (window help plus the example).
    return {name, std::move(usage),
        [name = std::string(name), printout](Context& c, const std::vector<std::string>& args) {
            return runPrintout(c, args, name, printout);
        },
        summary, std::string(kWindowHelp) + "example:\n  " + example};
}

} // namespace

// team-csv is written out in full rather than through printCommand, because it has its own
// handler, its own options and its own help.
std::vector<Command> printingCommands()
{
    const std::string options = kWindowOptions;
    return {
        printCommand("print-list", options, Printout::List,
            "print the registration list of the current register",
            "swimreg-cli --pref 13 --print-to pdf:list.pdf print-list --niti 2008/04 2009/03"),
        printCommand("print-tally", options, Printout::Tally,
            "print the tally of main and sub registrations per team",
            "swimreg-cli --print-to pdf:tally.pdf print-tally"),
        printCommand("print-forms", "1|2 " + options, Printout::KozinMain,
            "print the competitor registration forms, main (1) or sub (2)",
            "swimreg-cli --sex onna --print-to pdf:forms.pdf print-forms 1"),
        printCommand("print-team-forms", options, Printout::TeamForm,
            "print the team registration forms",
            "swimreg-cli --print-to pdf:teams.pdf print-team-forms --dan 13001 13010"),
        printCommand("print-cover", options, Printout::Cover,
            "print the cover sheets, two teams to a page",
            "swimreg-cli --print-to pdf:cover.pdf print-cover"),
        printCommand("print-entry-forms", options, Printout::Entry,
            "print the competition entry forms, ten competitors to a page",
            "swimreg-cli --print-to pdf:entry.pdf print-entry-forms --dan 13001 13001"),
        {"team-csv", "[--dan FROM TO] [--niti-s YYYY/MM] [FILE]", teamCsv,
            "write the team data file of the current prefecture",
            "The teams whose number lies in that of --dan FROM to that of TO (default: 001 to\n"
            "999) and whose registration month is not before --niti-s (default: April of the\n"
            "fiscal year of --today), one comma-separated line each in code order, to FILE\n"
            "(default: dantai<NN>.csv in the exchange folder), replaced if it exists.\n"
            "example:\n"
            "  swimreg-cli --pref 13 team-csv --niti-s 2008/04 dantai13.csv"},
    };
}

} // namespace swimreg::cli
