// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "cli/Cli.h"
#include "cli/PrintCommands.h"
#include "cli/PrintTarget.h"
#include "exchange/Adjustment.h"
#include "exchange/DuplicateCheck.h"
#include "exchange/EntryImport.h"
#include "exchange/LinkExport.h"
#include "exchange/ResultsImport.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "platform/RecordFile.h"
#include "platform/Text.h"
#include "ranking/Ranking.h"
#include "reference/Venues.h"
#include "register/CommandReports.h"
#include "relay/RecordClearing.h"
#include "relay/RelayAdjust.h"
#include "relay/RelayInput.h"
#include "relay/RelayLists.h"
#include "snapshots/DryRun.h"
#include "snapshots/Restore.h"
#include "startup/DemoInstallation.h"
#include "store/Codes.h"
#include "store/Index.h"
#include "store/Store.h"
#include "teams/TeamList.h"

#include <filesystem>
#include <iomanip>
#include <optional>
#include <ostream>
#include <string_view>
#include <utility>

namespace swimreg::cli {

namespace {

using platform::Error;
using platform::ErrorNumber;

} // namespace

// The prefecture the options name, else the lowest managed code.
void choosePrefecture(Context& c)
{
    // The managed flags are read even when --pref is given, so later steps see them; the --pref
    // code is taken as given, whether or not it is managed.
    store::ReadManagedPrefectures(c.wv);
    if (c.options.pref) {
        c.wv.prefCode = *c.options.pref;
        return;
    }
    // Without --pref, codes are tried from 1 upward and the first managed one is used, in its text
    // form. With no managed code at all the command ends with an error.
    for (int code = 1; code <= store::kPrefectureCodes; ++code) {
        if (store::isManaged(c.wv, code)) {
            c.wv.prefCode = store::prefectureCodeText(code);
            return;
        }
    }
    throw Error(ErrorNumber::InvalidArgument, "管理県が設定されていません");
}

namespace {

void openCurrentRegister(Context& c)
{
    // OpenRegister opens the register for writing; only the commands that change the register use
    // this.
    choosePrefecture(c);
    store::OpenRegister(c.wv);
}

// A file a command only reads: missing (or no regular file) is error 53 with its host path,
// never an empty file created in its place.
std::filesystem::path existingFile(const Context& c, std::string_view windowsPath)
{
    // The Windows-form path is mapped through the drives first. A missing path, a folder, or a
    // failed status check (error_code form, so no exception) all give FileNotFound with the host
    // path.
    const std::filesystem::path path = c.wv.host(windowsPath);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw Error(ErrorNumber::FileNotFound, path.string());
    return path;
}

// The register of the current prefecture and sex for a command that only reads it, on a
// handle that cannot write.
void openRegisterForReading(Context& c)
{
    choosePrefecture(c);
    // The register is opened read-only with the competitor record length. A missing kozin.dat
    // fails in existingFile before any handle is created.
    c.wv.registerFile.open(existingFile(c, store::registerFilePath(c.wv, "kozin.dat")),
        store::competitor::kLength, platform::RecordFile::Mode::ReadOnly);
    // Record 1 carries the register count as a 32-bit integer at offset 0.
    c.wv.registerCount = store::bytes::getInt32(c.wv.registerFile.read(1), 0);
}

// Text of a record field for the terminal: control bytes (the zero bytes of a record beyond
// the end of the file, damage) are shown as \xNN, never written raw.
std::string printable(std::string_view text)
{
    // Lookup table for the two hex digits of an escaped byte.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        // Only control bytes and DEL are escaped; byte 0x1B prints as \x1B. Bytes 0x80 and above
        // pass through, so multibyte names stay readable.
        if (b < 0x20 || b == 0x7f) {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

std::int32_t competitorNumber(const std::string& text)
{
    const double v = platform::num::val(text);
    // The value must be a whole number of at least 1: "0", "2.5" and non-numeric text (which val
    // turns into a number below 1, or into a fraction) are refused.
    if (v < 1 || v != static_cast<double>(static_cast<std::int32_t>(v)))
        throw UsageError {"a competitor number 1 or more is needed: " + text};
    return static_cast<std::int32_t>(v);
}

int showCompetitor(Context& c, const std::vector<std::string>& args)
{
    if (args.size() != 1)
        throw UsageError {"show takes one competitor number"};
    const std::int32_t k = competitorNumber(args[0]);
    // The register is opened read-only before the record is read; a number beyond the register
    // count is still read and shown, with a note.
    openRegisterForReading(c);
    store::ReadCompetitor(c.wv, k);
    // A copy is escaped, so the record held in the working values keeps its bytes.
    store::CompetitorRecord r = c.wv.current;
    // Only text fields are escaped; the date and grade fields are printed as they are.
    for (std::string* field : {&r.Bango, &r.Namae, &r.Kanamei, &r.Sei, &r.Shubetu, &r.ZYuu,
             &r.ZZusho1, &r.ZZusho2, &r.ZDen, &r.KYuu, &r.KZusho1, &r.KZusho2, &r.KDen, &r.ImgNo})
        *field = printable(*field);
    for (std::string& team : r.Shozoku)
        team = printable(team);
    for (auto& course : r.Sho) {
        for (std::string& digit : course)
            digit = printable(digit);
    }
    std::ostream& o = c.out;
    o << "register  ken" << c.wv.prefCode << " " << c.wv.sexFolder << "  count "
      << c.wv.registerCount << "\n";
    // Competitor numbers are not checked against the count; the note marks a record past it, which
    // may be empty or stale.
    o << "competitor " << k << (k > c.wv.registerCount ? "  (beyond the register count)" : "")
      << "\n";
    o << "番号      [" << r.Bango << "]\n";
    o << "名前      [" << r.Namae << "]\n";
    o << "フリカナ  [" << r.Kanamei << "]\n";
    o << "生年月日  " << r.Seinen << "\n";
    o << "性別      [" << r.Sei << "]\n";
    o << "学年      " << r.Gakunen << "\n";
    o << "種別      [" << r.Shubetu << "]\n";
    for (int n = 0; n < store::kAffiliations; ++n)
        o << "所属" << n + 1 << "     [" << r.Shozoku[n] << "]\n";
    o << "自宅      [" << r.ZYuu << "] [" << r.ZZusho1 << "] [" << r.ZZusho2 << "] [" << r.ZDen
      << "]\n";
    o << "勤務先    [" << r.KYuu << "] [" << r.KZusho1 << "] [" << r.KZusho2 << "] [" << r.KDen
      << "]\n";
    o << "処理日    " << r.Shoribi << "\n";
    o << "登録月    " << r.Tavoru << "\n";
    o << "ＩＤ発行  " << r.Idbi << "\n";
    o << "写真      [" << r.ImgNo << "]\n";
    // Each course gets its own table of events, with each event's time, date, venue and
    // affiliation slot.
    for (int course = 0; course < store::kCourses; ++course) {
        o << store::courseName(course) << "  種目  記録  樹立日  樹立場所  樹立時所属\n";
        for (int e = 0; e < store::kEvents; ++e) {
            o << "  " << std::setw(2) << e << " " << store::EventName(e) << "  "
              << r.Kiroku[course][e] << "  " << r.Kizitu[course][e] << "  " << r.Basho[course][e]
              << "  [" << r.Sho[course][e] << "]\n";
        }
    }
    return 0;
}

// The value a command's table gives to an argument; any other argument is a usage error.
template<typename T, std::size_t N>
T byName(const std::pair<std::string_view, T> (&table)[N], const std::string& argument,
    const std::string& unknown)
{
    // Names are collected only while searching, so a match returns at once, and a miss has every
    // name for the suggestion.
    std::vector<std::string> names;
    for (const auto& [name, value] : table) {
        if (argument == name)
            return value;
        names.emplace_back(name);
    }
    throw UsageError {unknown + argument + didYouMean(argument, names)};
}

int rebuildIndex(Context& c, const std::vector<std::string>& args)
{
    if (!args.empty())
        throw UsageError {"rebuild-index takes no arguments"};
    // The register is read, not created: rebuilding from a missing one would empty every index.
    openRegisterForReading(c);
    // The rebuild starts from the read-only handle opened above and reports the counts the working
    // values hold afterwards.
    store::RebuildIndexes(c.wv);
    c.out << "index files of ken" << c.wv.prefCode << " " << c.wv.sexFolder
          << " rebuilt: " << c.wv.registerCount << " competitors, " << c.wv.indexCount
          << " old-number entries\n";
    return 0;
}

int findCompetitor(Context& c, const std::vector<std::string>& args)
{
    using Find = bool (*)(store::WorkingValues&, std::string_view);
    struct Routine {
        Find find;
        const store::IndexLayout* index;
    };
    // Each index name pairs a search routine with the layout of the index file it searches; the
    // layout names the file that must exist.
    static const std::pair<std::string_view, Routine> routines[] = {
        {"number", {store::FindByNumber, &store::index::B}},
        {"kana", {store::FindByKana, &store::index::K}},
        {"birth", {store::FindByBirth, &store::index::T}},
        {"old-number", {store::FindByOldNumber, &store::index::Q}},
    };
    if (args.size() != 2)
        throw UsageError {"find takes an index (number, kana, birth, old-number) and a key"};
    const Routine routine = byName(routines, args[0], "find: unknown index ");
    openRegisterForReading(c);
    // A missing index file is an error 53 for that file, rather than a search of an empty index.
    existingFile(c, store::registerFilePath(c.wv, routine.index->fileName));
    const bool hit = routine.find(c.wv, args[1]);
    // Index position and competitor number are printed even when nothing is found, as the search
    // left them.
    c.out << (hit ? "found" : "not found") << ": index position " << c.wv.indexPosition
          << ", competitor " << c.wv.currentNumber << "\n";
    return 0;
}

// Exit status 3 tells scripts that an installation is there already and nothing was changed.
int createDemo(Context& c, const std::vector<std::string>& args)
{
    if (!args.empty())
        throw UsageError {"demo takes no arguments"};
    const auto root = c.wv.drives.root().string();
    // An existing installation is left untouched and reported with status 3, so running demo twice
    // is harmless to scripts.
    if (startup::installationExists(c.wv.drives)) {
        c.out << "An installation exists already under " << root << "; nothing was changed.\n";
        return 3;
    }
    // The clock supplies the dates written into the demonstration data, so --today makes the
    // result repeatable.
    startup::createDemoInstallation(c.wv.drives, c.clock);
    c.out << "Demonstration installation created under " << root << "\n";
    return 0;
}

int checkDuplicates(Context& c, const std::vector<std::string>& args)
{
    static const std::pair<std::string_view, exchange::DuplicateKey> keys[] = {
        {"number", exchange::DuplicateKey::Number},
        {"old-number", exchange::DuplicateKey::OldNumber},
        {"kana", exchange::DuplicateKey::Kana},
        {"birth", exchange::DuplicateKey::Birth},
    };
    if (args.size() != 1)
        throw UsageError {"check-duplicates takes one key: number, old-number, kana or birth"};
    const exchange::DuplicateKey key = byName(keys, args[0], "check-duplicates: unknown key ");
    // The print target is set up from --print-to before the prefecture is chosen or the register
    // checked.
    PrintTarget target(c.options.printTo);
    choosePrefecture(c);
    // The check opens the register as the window does, which would create a missing one.
    existingFile(c, store::registerFilePath(c.wv, "kozin.dat"));
    // The duplicate groups go to the printer; only the summary text goes to standard output.
    c.out << exchange::CheckDuplicates(c.wv, key, target.printer()).text() << "\n";
    return 0;
}

// The menu's imports on a host file, from the register the window would have open; questions
// on the terminal or answered by --yes. The status line the window would show is printed.
// Exit status 1 when an entry or an error stopped the import. With --dry-run the import runs on
// copies and only its changes are told.
int runImport(Context& c, const std::vector<std::string>& args, std::string_view name,
    exchange::ImportKind kind)
{
    if (args.size() != 1)
        throw UsageError {std::string(name) + " takes one file"};
    // The register is opened (and so created if missing) before the dry-run branch, so a dry run
    // opens it as well.
    openCurrentRegister(c);
    // The import file is resolved to a host path here; a Windows-form argument stays as given for
    // the drive mapping.
    const std::string file = hostPath(args[0]);
    if (c.options.dryRun) {
        // The dry run returns 0 even when the import would have stopped, since nothing was
        // changed.
        c.out << snapshots::dryRunImport(c.wv, kind, file).text()
              << "dry run: nothing was changed\n";
        return 0;
    }
    exchange::ImportSummary s;
    try {
        s = snapshots::runImport(kind, c.wv, c.dialogs, file);
    } catch (const std::exception&) {
        // On any exception the stopped-import description is printed, and the exception is
        // rethrown for run to report. Under runRecorded that also leaves the snapshot unfinished
        // and adds the restore hint.
        c.out << exchange::describeStoppedImport(kind, file).text() << "\n";
        throw;
    }
    c.out << exchange::describeImport(kind, file, s).text() << "\n";
    if (kind == exchange::ImportKind::Entries) {
        // Only an entry import offers to rebuild the indexes, and a line is printed only when at
        // least one register was rebuilt.
        if (const int rebuilt = exchange::offerIndexRebuild(c.wv, c.dialogs, s); rebuilt > 0)
            c.out << platform::CommandSummary("索引").add("作り直し", rebuilt, "登録簿").text()
                  << "\n";
    }
    // failed gives status 1, which runRecorded treats as stopped part way and answers with the
    // restore hint.
    return s.failed ? 1 : 0;
}

int cleanTeamSlots(Context& c, const std::vector<std::string>& args)
{
    if (!args.empty())
        throw UsageError {"clean-team-slots takes no arguments"};
    openCurrentRegister(c);
    // The cleaning's own result feeds the description, which is printed as one summary.
    c.out << reg::describeCleaning(c.wv, exchange::CleanTeamSlots(c.wv)).text() << "\n";
    return 0;
}

// The menu item is never available in the window; here the command asks first.
int mergeDuplicates(Context& c, const std::vector<std::string>& args)
{
    if (!args.empty())
        throw UsageError {"merge-duplicates takes no arguments"};
    openCurrentRegister(c);
    // A declined merge still returns 0 and prints what was not done, so its recording finishes
    // with no change.
    if (!c.dialogs.askOkCancel(exchange::kMergeQuestion, "調整")) {
        c.out << reg::describeDeclinedMerge(c.wv).text() << "\n";
        return 0;
    }
    c.out << reg::describeMerge(c.wv, exchange::MergeDuplicates(c.wv)).text() << "\n";
    return 0;
}

// The template is a Windows-form path through the drives, or a host file.
int exportLink(Context& c, const std::vector<std::string>& args)
{
    if (args.size() > 1)
        throw UsageError {"export-link takes at most one template file"};
    std::string templatePath(exchange::kLinkTemplate);
    if (!args.empty()) {
        // A second character ':' or any backslash marks a Windows-form path: "c:\ctl\x.w" is kept
        // for the drives, while "./x.w" is resolved on the host.
        const bool windowsForm
            = args[0].size() >= 2 && (args[0][1] == ':' || args[0].find('\\') != std::string::npos);
        templatePath = windowsForm ? args[0] : hostPath(args[0]);
    }
    // The template path is settled before the register is opened.
    openCurrentRegister(c);
    c.out << reg::describeLinkExport(c.wv, exchange::ExportLink(c.wv, templatePath)).text() << "\n";
    return 0;
}

// The team list of the current prefecture as the window opens it; a team file that cannot be
// read ends the command.
teams::TeamList openTeamList(Context& c)
{
    choosePrefecture(c);
    teams::TeamList list(c.wv);
    // A team file that cannot be read is reported as a bad file name carrying the list's own
    // problem text.
    if (!list.view().problem.empty())
        throw Error(ErrorNumber::BadFileName, list.view().problem);
    return list;
}

int listTeams(Context& c, const std::vector<std::string>& args)
{
    if (!args.empty())
        throw UsageError {"teams takes no arguments"};
    const teams::TeamList list = openTeamList(c);
    const std::vector<store::TeamRecord> slots = list.teamSlots();
    // Slots are numbered from 1 in the listing, in the order the list returns them.
    for (std::size_t t = 0; t < slots.size(); ++t) {
        c.out << std::setw(5) << t + 1 << " " << platform::text::shown(slots[t].Bango) << " "
              << platform::text::shown(slots[t].Danmei2) << " " << slots[t].Torbi << "\n";
    }
    return 0;
}

int printTeamList(Context& c, const std::vector<std::string>& args)
{
    if (!args.empty())
        throw UsageError {"print-team-list takes no arguments"};
    PrintTarget target(c.options.printTo);
    openTeamList(c).print(target.printer());
    return 0;
}

// Needs no register or prefecture; the venue file is read through the working values' folders.
int listVenues(Context& c, const std::vector<std::string>& args)
{
    if (!args.empty())
        throw UsageError {"venues takes no arguments"};
    for (const auto& [number, name] : reference::readVenues(c.wv))
        c.out << std::setw(5) << number << " " << name << "\n";
    return 0;
}

// A whole number from `low` to `high` as an option's value.
int indexArgument(const std::string& text, int low, int high, const std::string& option)
{
    const double v = platform::num::val(text);
    // Only plain digits pass, so "-1", "+3", "1.5" and "" are refused before the range check.
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || v < low || v > high) {
        throw UsageError {option + " takes a number " + std::to_string(low) + " to "
            + std::to_string(high) + ": " + text};
    }
    return static_cast<int>(v);
}

// The ranking window's run: the sex and course of the options, the lists printed where
// --print-to says unless --no-print, files with --txt or --csv.
int rankLists(Context& c, const std::vector<std::string>& args)
{
    ranking::RankSettings s;
    s.course = c.options.course;
    s.print = true;
    // Consumes the next argument and advances i. A missing value names the option that lacked it.
    auto value = [&](std::size_t& i) -> const std::string& {
        if (i + 1 >= args.size())
            throw UsageError {"ranking: " + args[i] + " needs a value"};
        return args[++i];
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--first") {
            s.firstEvent = indexArgument(value(i), 0, 21, a);
        } else if (a == "--last") {
            s.lastEvent = indexArgument(value(i), 0, 21, a);
        } else if (a == "--grades") {
            // --grades takes two values in a row, LO then HI; each is range-checked, but LO above
            // HI is not refused.
            s.lowGrade = indexArgument(value(i), 0, ranking::kGradeCount - 1, a);
            s.highGrade = indexArgument(value(i), 0, ranking::kGradeCount - 1, a);
        } else if (a == "--limits") {
            // The four limits are stored as text, with no check here.
            s.limitS = value(i);
            s.limitC = value(i);
            s.limitK = value(i);
            s.limitM = value(i);
        } else if (a == "--txt" || a == "--csv") {
            // --txt and --csv share one flag, so giving either twice, or both, is refused.
            if (s.text)
                throw UsageError {"ranking takes one of --txt and --csv"};
            s.text = true;
            s.comma = a == "--csv";
        } else if (a == "--no-print") {
            s.print = false;
        } else {
            unknownArgument("ranking", a);
        }
    }
    // Ranking covers every managed register, so no prefecture is chosen and no register is opened
    // here.
    store::ReadManagedPrefectures(c.wv);
    // Without printing the lists go nowhere but to the files; no printer is opened for them.
    std::optional<PrintTarget> target;
    // Without printing, the ranking writes to this throwaway printer, and the page count in the
    // summary comes from it.
    platform::TracePrinter unused;
    if (s.print)
        target.emplace(c.options.printTo);
    platform::Printer& printer = target ? target->printer() : unused;
    const ranking::RankResult r = ranking::RunRanking(c.wv, s, printer, c.clock.today());
    c.out << reg::describeRanking(c.wv.sexFolder, s, r, printer.pagesPrinted()).text() << "\n";
    return 0;
}

// The relay commands of the menu work on every managed prefecture; they end, as in the window,
// with the first prefecture's register open.
void noArguments(const std::vector<std::string>& args, std::string_view command)
{
    if (!args.empty())
        throw UsageError {std::string(command) + " takes no arguments"};
}

int relayInput(Context& c, const std::vector<std::string>& args)
{
    // Reads the flags first, since the relays of every managed prefecture go to their files.
    noArguments(args, "relay-input");
    store::ReadManagedPrefectures(c.wv);
    c.out << reg::describeRelayInput(relay::transferRelays(c.wv)).text() << "\n";
    return 0;
}

int relayAdjust(Context& c, const std::vector<std::string>& args)
{
    noArguments(args, "relay-adjust");
    store::ReadManagedPrefectures(c.wv);
    // The summary uses the sex read before the call, not whatever the working values hold
    // afterwards.
    const std::string sex = c.wv.sexFolder;
    const relay::RelayAdjustSummary s = relay::adjustRelays(c.wv);
    c.out << reg::describeRelayAdjust(sex, c.options.course, s).text() << "\n";
    return 0;
}

int relayLists(Context& c, const std::vector<std::string>& args)
{
    noArguments(args, "relay-lists");
    store::ReadManagedPrefectures(c.wv);
    // As in relay-adjust, the sex is taken before the lists are written.
    const std::string sex = c.wv.sexFolder;
    const relay::RelayListsSummary s = relay::writeRelayLists(c.wv);
    c.out << reg::describeRelayLists(sex, c.options.course, s).text() << "\n";
    return 0;
}

// One line per snapshot, newest first, beginning with its ID.
int listSnapshots(Context& c, const std::vector<std::string>& args)
{
    // --dismiss loads the manifest first, then marks it dismissed; its files are left as they are.
    if (args.size() == 2 && args[0] == "--dismiss") {
        const snapshots::Manifest m = c.snapshots.load(args[1]);
        c.snapshots.settle(m.id, snapshots::Settled::Dismissed);
        c.out << m.id << " dismissed: its files stay as they are\n";
        return 0;
    }
    if (!args.empty())
        throw UsageError {"snapshots takes nothing, or --dismiss ID"};
    for (const snapshots::Manifest& m : c.snapshots.list()) {
        // The state words are padded to one width so the columns line up; any state other than
        // finished or running is shown in capitals as unfinished.
        const char* state = m.state == snapshots::State::Finished ? "finished  "
            : m.state == snapshots::State::Running                ? "running   "
                                                                  : "UNFINISHED";
        const char* settled = m.settled == snapshots::Settled::Restored ? "  (restored)"
            : m.settled == snapshots::Settled::Dismissed                ? "  (dismissed)"
                                                                        : "";
        c.out << m.id << "  " << state << "  " << m.started << "  " << m.commandLine() << "  ("
              << m.files.size() << " files, " << m.bytes() << " bytes)" << settled << "\n";
    }
    return 0;
}

// Asks first (the best records of a whole course go), unless --yes is given.
int clearCourseRecords(Context& c, const std::vector<std::string>& args)
{
    noArguments(args, "clear-records");
    choosePrefecture(c);
    // Clearing opens the register as the window does, which would create a missing one.
    existingFile(c, store::registerFilePath(c.wv, "kozin.dat"));
    c.out << reg::describeClearing(c.wv, relay::clearRecords(c.wv, c.dialogs)).text() << "\n";
    return 0;
}

int restoreSnapshot(Context& c, const std::vector<std::string>& args)
{
    if (args.size() != 1)
        throw UsageError {"restore takes one snapshot ID"};
    const snapshots::Manifest m = c.snapshots.load(args[0]);
    // Cancelling returns 0 with nothing changed; --yes answers OK.
    if (!c.dialogs.askOkCancel(restoreQuestion(m), "元に戻す")) {
        c.out << "cancelled: nothing was changed\n";
        return 0;
    }
    // The restore uses the ID from the loaded manifest and reports files restored, files removed
    // and registers whose indexes were rebuilt.
    const snapshots::RestoreSummary s = snapshots::restore(c.snapshots, m.id, c.wv);
    c.out << "restored " << s.restored << " files, removed " << s.removed
          << ", indexes rebuilt for " << s.registers << " registers";
    // A restore that took its own snapshot names it, so the restore can be undone the same way.
    if (!s.snapshotId.empty())
        c.out << "; undo with: swimreg-cli restore " << s.snapshotId;
    c.out << "\n";
    return 0;
}

} // namespace

const std::vector<Command>& commands()
{
    // Built once on first use; its order is the order of the usage text's command list.
    static const std::vector<Command> all {
        {"demo", "", createDemo, "create a demonstration installation under the drives root",
            "Makes the folders, control files, prefecture tables, venues, two managed prefectures\n"
            "with competitors and teams, and an entry file with its result file. Changes nothing\n"
            "(exit status 3) when an installation is there already.\n"
            "example:\n"
            "  SWIMREG_ROOT=$HOME/swimreg-demo swimreg-cli demo"},
        {"show", "K", showCompetitor,
            "show competitor number K of the current register with every record",
            "K is the competitor's place in the register (1 is the first), not the registration\n"
            "number; 'find' gives it. The register is that of --pref and --sex.\n"
            "example:\n"
            "  swimreg-cli --pref 14 --sex onna show 3"},
        {"rebuild-index", "", rebuildIndex, "rebuild the index files of the current register",
            "Reads the register of --pref and --sex and writes its index files anew, so that\n"
            "competitors added by an import are found by number, kana, birth and old number.\n"
            "example:\n"
            "  swimreg-cli --pref 14 rebuild-index"},
        {"find", "number|kana|birth|old-number KEY", findCompetitor,
            "search the current register by one of its indexes",
            "Prints whether the key was found, the index position and the competitor number.\n"
            "Birth dates are written yyyy/mm/dd, kana in half-width katakana as registered.\n"
            "example:\n"
            "  swimreg-cli --pref 14 find number 1410003"},
        {"check-duplicates", "number|old-number|kana|birth", checkDuplicates,
            "print the competitors of the current register that share a key",
            "Lists the groups of competitors with the same registration number, old number,\n"
            "kana name or birth date and kana, to the printer --print-to names.\n"
            "example:\n"
            "  swimreg-cli --pref 14 --print-to pdf:duplicates.pdf check-duplicates kana"},
        {"import-entries", "FILE",
            [](Context& c, const std::vector<std::string>& args) {
                return runImport(c, args, "import-entries", exchange::ImportKind::Entries);
            },
            "import the competitors of an entry file (*.mos) into the registers",
            "Finds each entered competitor by registration number, old number or birth date and\n"
            "kana, creates the missing ones and fills their team slots. Entries of prefectures\n"
            "that are not managed are skipped. Asks first unless --yes is given.\n"
            "example:\n"
            "  swimreg-cli --yes import-entries 'c:\\swim\\mos\\demo.mos'"},
        {"import-teams", "FILE",
            [](Context& c, const std::vector<std::string>& args) {
                return runImport(c, args, "import-teams", exchange::ImportKind::Teams);
            },
            "find or add the teams of an entry file (*.mos) in the team files",
            "Each team of a managed prefecture is found in its team file by number or added,\n"
            "and takes the short name and kana of the entry. Asks first unless --yes is given.\n"
            "example:\n"
            "  swimreg-cli --yes import-teams 'c:\\swim\\mos\\demo.mos'"},
        {"ranking",
            "[--first E] [--last E] [--grades LO HI] [--limits S C K M] [--txt | --csv] "
            "[--no-print]",
            rankLists, "rank the best times of every managed register, event by event",
            "Ranks the competitors of --sex and --course in the events E (0 to 21) from --first\n"
            "to --last and the grades LO to HI, down to the limits S C K M per age group.\n"
            "The lists are printed unless --no-print; --txt or --csv also writes one file per\n"
            "event into the exchange folder.\n"
            "example:\n"
            "  swimreg-cli --sex onna ranking --first 0 --last 4 --csv --no-print"},
        {"import-results", "FILE",
            [](Context& c, const std::vector<std::string>& args) {
                return runImport(c, args, "import-results", exchange::ImportKind::Results);
            },
            "import the times of a result file (*.kek) into the competitors' records",
            "A time replaces a competitor's best only when it is strictly faster; unknown\n"
            "venues are added to the venue list. Asks first unless --yes is given.\n"
            "example:\n"
            "  swimreg-cli --yes import-results 'c:\\swim\\mos\\demo.kek'"},
        {"clean-team-slots", "", cleanTeamSlots,
            "empty the other team slots that repeat a competitor's main or sub team",
            "The adjustment of the team slots (調整（団体）) on the register of --pref and --sex:\n"
            "other team slots 1 to 3 that repeat the main or sub team are emptied and the best\n"
            "records that named them point at the main or sub slot. No undo.\n"
            "example:\n"
            "  swimreg-cli --pref 14 clean-team-slots"},
        {"merge-duplicates", "", mergeDuplicates,
            "merge the competitors of the current register with equal kana and birth date",
            "Walks the kana index; a competitor whose kana and birth date equal the one before\n"
            "gives it what it lacks and faster best times, and is removed. The index files are\n"
            "rebuilt. No undo; asks first unless --yes is given.\n"
            "example:\n"
            "  swimreg-cli --pref 14 merge-duplicates"},
        {"export-link", "[TEMPLATE]", exportLink,
            "write the competitors of the current register as a link file for the meet program",
            "Writes ScmSwimmerdt.csv into the exchange folder, one line per competitor in\n"
            "old-number order, with the columns of the template (default "
            "c:\\ctl\\ScmSwimmerdt.w).\n"
            "example:\n"
            "  swimreg-cli --pref 14 --sex onna export-link"},
        {"teams", "", listTeams, "list the teams of the current prefecture",
            "One line per team slot: the slot, the team number, the name and the date it was\n"
            "registered.\n"
            "example:\n"
            "  swimreg-cli --pref 14 teams"},
        {"print-team-list", "", printTeamList, "print the team list of the current prefecture",
            "The team list window's printout, to the printer --print-to names.\n"
            "example:\n"
            "  swimreg-cli --pref 14 --print-to pdf:teams.pdf print-team-list"},
        {"venues", "", listVenues, "list the venues of the venue file",
            "One line per venue: its number and its name.\n"
            "example:\n"
            "  swimreg-cli venues"},
        {"relay-input", "", relayInput,
            "append the relays of a competition export to the relay record files",
            "Reads Games.dat (course, venue) and Results.Dat of the exchange folder and appends\n"
            "every relay of a managed prefecture to the file of its prefecture, sex, course and\n"
            "event. Reading the same export twice appends its relays twice; relay-adjust removes\n"
            "the repeats. An error stops the command; the relays appended before it stay.\n"
            "example:\n"
            "  swimreg-cli --exchange ./export relay-input"},
        {"relay-adjust", "", relayAdjust,
            "remove repeated relays (same four swimmers) from the relay record files",
            "For --sex and --course, in every managed prefecture and relay event, an entry of\n"
            "the same four swimmers as an earlier one is removed; the faster time stays, and a\n"
            "time of 0 is slower than any time. No undo.\n"
            "example:\n"
            "  swimreg-cli --sex onna --course 1 relay-adjust"},
        {"relay-lists", "", relayLists,
            "write the relay ranking lists of every managed prefecture, one per relay event",
            "Ranks the relays of --sex and --course by time over every managed prefecture and\n"
            "writes <M|F><L|S><code>.csv for the events 23 to 29 into the exchange folder.\n"
            "Relays with time 0 are not listed.\n"
            "example:\n"
            "  swimreg-cli --sex otoko --course 0 relay-lists"},
        {"clear-records", "", clearCourseRecords,
            "erase the best records of one course of every competitor of the current register",
            "Clears time, date, venue and affiliation of every event of --course for every\n"
            "competitor of the register of --pref and --sex; the other course stays. No undo;\n"
            "asks first unless --yes is given.\n"
            "example:\n"
            "  swimreg-cli --pref 14 --sex onna --course 1 clear-records"},
        {"snapshots", "[--dismiss ID]", listSnapshots,
            "list the snapshots taken before batch commands, newest first",
            "One line per snapshot: its ID, whether its command finished, when it started, the\n"
            "command and its files. --dismiss ID stops the warning about an unfinished one.\n"
            "example:\n"
            "  swimreg-cli snapshots"},
        {"restore", "ID", restoreSnapshot, "give the files of a snapshot back their bytes",
            "Every file the snapshot's command changed gets its bytes from before the command;\n"
            "files it created are removed; the indexes of restored registers are rebuilt. The\n"
            "restore is itself a snapshot, so it can be undone.\n"
            "example:\n"
            "  swimreg-cli --yes restore 20250720-101500-01"},
    };
    // The printing commands are appended after the table. findCommand returns the first match, so
    // a printing command that repeats a table name would never be found.
    static const std::vector<Command> withPrinting = [] {
        std::vector<Command> list = all;
        for (Command& c : printingCommands())
            list.push_back(std::move(c));
        return list;
    }();
    return withPrinting;
}

} // namespace swimreg::cli
