// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "register/MainWindow.h"

#include "exchange/Adjustment.h"
#include "exchange/EntryImport.h"
#include "exchange/LinkExport.h"
#include "exchange/ResultsImport.h"
#include "platform/Dialogs.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "platform/RecordFile.h"
#include "platform/Text.h"
#include "register/CommandReports.h"
#include "relay/RecordClearing.h"
#include "relay/RelayAdjust.h"
#include "relay/RelayInput.h"
#include "relay/RelayLists.h"
#include "snapshots/DryRun.h"
#include "snapshots/Restore.h"
#include "startup/ControlFiles.h"
#include "startup/StartWindow.h"
#include "store/DownloadedFiles.h"
#include "store/Index.h"
#include "store/Store.h"
#include "store/WorkingValues.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace swimreg::reg {

using platform::Error;
using platform::ErrorNumber;
namespace num = platform::num;

namespace {

// Downloads on the caller's thread, where no window gives them one of its own.
platform::Downloader directDownloader;

// Appends a backslash unless the folder already ends with one, so file names can be appended
// directly. An empty folder becomes "\".
std::string withBackslash(std::string folder)
{
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
    return folder;
}

// The registers a register download fetches besides dantai.dat.
constexpr std::array<std::string_view, 6> kRegisterFiles {
    "kozin.dat", "indexb.dat", "indexk.dat", "indexn.dat", "indexq.dat", "indext.dat"};

} // namespace

// The status line: the current number over the register count, then the index position over the
// index count in parentheses.
std::string positionLine(const store::WorkingValues& wv)
{
    return num::str(std::int64_t {wv.currentNumber}) + " /"
        + num::str(std::int64_t {wv.registerCount}) + "("
        + num::str(std::int64_t {wv.indexPosition}) + " /" + num::str(std::int64_t {wv.indexCount})
        + ")";
}

std::string supplierAddress(std::string_view webBase, std::string_view path)
{
    std::size_t hostStart = webBase.find("://");
    hostStart = hostStart == std::string_view::npos ? 0 : hostStart + 3;
    const std::size_t hostEnd = webBase.find('/', hostStart);
    return std::string(webBase.substr(0, hostEnd)) + std::string(path);
}

// Download failures get the startup's own wording, and numbered errors show "Err No." with the
// number on a line before their text. Any other exception shows only what().
std::string failureText(const std::exception& e)
{
    if (const auto* download = dynamic_cast<const platform::DownloadError*>(&e))
        return startup::downloadFailedText(*download);
    if (const auto* error = dynamic_cast<const Error*>(&e))
        return "Err No." + std::to_string(error->number()) + "\n" + error->what();
    return e.what();
}

namespace {

// The import's own question with what the import would change before OK; every other question
// and message passes as it is.
class SummaryInQuestion : public platform::Dialogs {
public:
    SummaryInQuestion(platform::Dialogs& dialogs, std::string summary)
        : m_dialogs(dialogs)
        , m_summary(std::move(summary))
    {
    }

    // The summary goes only into the first OK/Cancel question: std::exchange empties it, so any
    // later question passes unchanged.
    bool askOkCancel(std::string_view text, std::string_view title) override
    {
        if (m_summary.empty())
            return m_dialogs.askOkCancel(text, title);
        const std::string question = std::string(text) + "\n\n" + std::exchange(m_summary, {});
        return m_dialogs.askOkCancel(question, title);
    }
    void tell(std::string_view text, std::string_view title) override
    {
        m_dialogs.tell(text, title);
    }
    platform::Answer askCancelRetryContinue(std::string_view text, std::string_view title) override
    {
        return m_dialogs.askCancelRetryContinue(text, title);
    }
    void progress(long long done, long long total) override { m_dialogs.progress(done, total); }
    void progressStopped(long long done, long long total) override
    {
        m_dialogs.progressStopped(done, total);
    }

private:
    platform::Dialogs& m_dialogs;
    std::string m_summary;
};

// Tells the operator which snapshot undoes the command, by its id, through the restore menu.
std::string wayBackText(const std::string& id)
{
    return "変更前の状態は ﾒﾝﾃﾅﾝｽ › 元に戻す… で戻せます（" + id + "）。";
}

// The index line appears only when registers were reindexed. The undo line appears only when the
// restore recorded a snapshot of its own, that is when its id is not empty.
std::string restoredText(const snapshots::RestoreSummary& s)
{
    std::string text = std::to_string(s.restored) + " ファイルを元に戻し、"
        + std::to_string(s.removed) + " ファイルを削除しました。";
    if (s.registers > 0)
        text += "索引を作り直した登録: " + std::to_string(s.registers) + "。";
    if (!s.snapshotId.empty())
        text += "\nこの復元も ﾒﾝﾃﾅﾝｽ › 元に戻す… で取り消せます（" + s.snapshotId + "）。";
    return text;
}

} // namespace

// Downloads run on the caller's thread through directDownloader until setDownloader supplies
// another.
MainWindow::MainWindow(store::WorkingValues& wv, platform::Dialogs& dialogs, platform::Clock clock,
    platform::DownloadTimeouts timeouts, snapshots::Store snapshotStore)
    : m_wv(wv)
    , m_dialogs(dialogs)
    , m_clock(clock)
    , m_timeouts(timeouts)
    , m_downloader(&directDownloader)
    , m_snapshots(std::move(snapshotStore))
{
}

// Runs a command inside a snapshot recording. run returns true when the command finished. On an
// exception the recording fails, m_afterError keeps the way back for the caller's message, and the
// exception goes on. On false the way back is told here, after the command's own message.
void MainWindow::recorded(
    std::string_view command, std::vector<std::string> arguments, const std::function<bool()>& run)
{
    snapshots::Recording recording(m_snapshots, m_wv, std::string(command), std::move(arguments));
    auto stopped = [&] {
        recording.fail();
        // An empty recording saved nothing, so there is no state to go back to and no hint is
        // given.
        m_afterError = recording.empty() ? std::string() : wayBackText(recording.id());
    };
    bool finished = false;
    try {
        finished = run();
    } catch (...) {
        stopped();
        throw;
    }
    if (finished) {
        recording.finish();
        return;
    }
    // The command told its own stop; the way back follows it.
    stopped();
    if (const std::string text = takeAfterError(); !text.empty())
        m_dialogs.tell(text, caption);
}

// Asks about each unfinished recording in turn. A declined one is left as it is, and a failed
// restore is reported without stopping the ones after it.
void MainWindow::offerRecovery()
{
    for (const snapshots::Manifest& m : m_snapshots.needingAttention()) {
        const std::string question = m.started + " に始まった「" + m.commandLine()
            + "」は終わっていません。登録が途中まで変更されている可能性があります。\n"
              "コマンドの前の状態に戻しますか？";
        if (!m_dialogs.askOkCancel(question, caption))
            continue;
        try {
            m_dialogs.tell(restoredText(snapshots::restore(m_snapshots, m.id, m_wv)), caption);
        } catch (const std::exception& e) {
            m_dialogs.tell(failureText(e), caption);
        }
    }
}

// No handle of the register or the team file stays open while the restore rewrites files.
// Afterwards the prefectures, the tabs and the register are rebuilt from the restored files, on
// success and on failure alike.
snapshots::RestoreSummary MainWindow::restoreSnapshot(std::string_view id)
{
    closeRegister();
    m_wv.teamFile.close();
    snapshots::RestoreSummary summary;
    auto showAgain = [this] {
        store::ReadManagedPrefectures(m_wv);
        BuildPrefectureTabs();
        reset();
    };
    try {
        summary = snapshots::restore(m_snapshots, id, m_wv);
    } catch (...) {
        showAgain();
        throw;
    }
    showAgain();
    m_dialogs.tell(restoredText(summary), caption);
    return summary;
}

// The order matters: recovery is offered before any folder or register is read, so a restore lands
// before the register is opened. After that, web mode fetches the start files, and otherwise the
// local control files name the folders.
void MainWindow::open(std::string_view versionCaption)
{
    m_view.lblVersion = std::string(versionCaption);
    closeRegister();
    offerRecovery();
    if (m_wv.webMode)
        downloadStartFiles();
    else
        readFolders();
    store::ReadManagedPrefectures(m_wv);
    BuildPrefectureTabs();
    // From here on the start is the reset: tab 0, male, long course, kana order.
    reset();
}

// Each folder gets its trailing backslash, so entryFolder + entryFile and similar joins form
// paths.
void MainWindow::readFolders()
{
    const startup::ControlFiles files(m_wv.drives);
    m_wv.dataFolder = withBackslash(files.readRegistrationFolder().folder);
    const startup::EntrySettings entry = files.readEntrySettings();
    m_wv.entryFolder = withBackslash(entry.folder);
    m_wv.entryFile = entry.fileName;
    m_wv.exchangeFolder = withBackslash(files.readTransferFolder());
}

// Fetches into the work copy of that name and checks the result with that data file's check.
platform::Download MainWindow::workDownload(std::string address, std::string_view workName) const
{
    return {std::move(address), startup::workFile(m_wv.drives, workName),
        store::dataFileCheck(workName)};
}

void MainWindow::setDownloader(platform::Downloader& downloader)
{
    m_downloader = &downloader;
}

// basho.dat and kanriken.ctl come from the web base into checked work copies. ken.ctl and the
// placeholder photo come from the host's /swim/ctl/ into control files with no check.
void MainWindow::downloadStartFiles()
{
    startup::ensureWorkFolders(m_wv.drives);
    std::vector<platform::Download> downloads {
        workDownload(m_wv.webBase + "basho.dat", "basho.dat"),
        workDownload(m_wv.webBase + "kanriken.ctl", "kanriken.ctl")};
    for (const std::string_view name : {"ken.ctl", "dsc9999.jpg"}) {
        downloads.push_back({supplierAddress(m_wv.webBase, "/swim/ctl/" + std::string(name)),
            startup::controlFile(m_wv.drives, name), {}});
    }
    m_downloader->run(downloads, m_timeouts);
}

// dantai.dat sits at the prefecture level, and the six register files sit under the sex folder:
// web base + "ken13/otoko/kozin.dat".
void MainWindow::downloadRegister()
{
    startup::ensureWorkFolders(m_wv.drives);
    const std::string prefecture = m_wv.webBase + "ken" + m_wv.prefCode + "/";
    std::vector<platform::Download> downloads {
        workDownload(prefecture + "dantai.dat", "dantai.dat")};
    for (const std::string_view name : kRegisterFiles)
        downloads.push_back(
            workDownload(prefecture + m_wv.sexFolder + "/" + std::string(name), name));
    m_downloader->run(downloads, m_timeouts);
}

// Leaves no register open: the counts and the competitor are zeroed and cleared, so the screen
// then shows the empty competitor.
void MainWindow::closeRegister()
{
    m_wv.registerFile.close();
    m_wv.indexFile.close();
    m_wv.registerCount = 0;
    m_wv.currentNumber = 0;
    m_wv.indexCount = 0;
    m_wv.indexPosition = 0;
    store::ClearCompetitor(m_wv);
    m_view.registerOpen = false;
}

void MainWindow::loadRegister()
{
    // Until the register is open again nothing of the previous one stays on screen, and a
    // failed download or opening leaves no register open, so clicking the tab again retries.
    closeRegister();
    if (!m_view.tabKen.enabled) {
        // No managed prefecture: no register to open.
        HyjKozin();
        return;
    }
    try {
        if (m_wv.webMode)
            downloadRegister();
        store::OpenRegister(m_wv);
    } catch (...) {
        HyjKozin();
        throw;
    }
    m_view.registerOpen = true;
    // The last competitor is shown first; with an empty register the number is 0, the empty
    // competitor.
    m_wv.currentNumber = m_wv.registerCount;
    store::ReadCompetitor(m_wv, m_wv.currentNumber);
    store::LocateCurrent(m_wv);
    HyjKozin();
}

// Clicks out of range or on disabled tabs are ignored. Leaving the prefecture with web changes
// unsaved asks first, and a refusal puts the tab back.
void MainWindow::prefectureTabClicked(int tab)
{
    const auto& captions = m_view.tabKen.captions;
    if (!m_view.tabKen.enabled || tab < 0 || static_cast<std::size_t>(tab) >= captions.size())
        return;
    const std::string& code = captions[static_cast<std::size_t>(tab)];
    if (code != m_wv.prefCode && !mayDiscardWebChanges()) {
        syncPrefectureTab();
        return;
    }
    m_view.tabKenSelected = tab;
    if (code != m_wv.prefCode || !m_view.registerOpen) {
        m_wv.prefCode = code;
        loadRegister();
        return;
    }
    // A click on the open register's tab jumps to its last competitor. Passing the shown number
    // keeps a new competitor not yet stored: with count 121 and 121 shown but not yet in the file,
    // nothing is read.
    const std::int32_t shown = m_wv.currentNumber;
    m_wv.currentNumber = m_wv.registerCount;
    readCompetitor(shown);
    store::LocateCurrent(m_wv);
    HyjKozin();
}

// Toggles the sex register of the selected prefecture and loads it, after the same web-change
// question as a tab change.
void MainWindow::prefectureTabDoubleClicked()
{
    if (!m_view.tabKen.enabled || !mayDiscardWebChanges())
        return;
    if (m_wv.sexFolder == "otoko") {
        m_wv.sexFolder = "onna";
        m_view.tabKenTextColour = kFemaleTabColour;
    } else {
        m_wv.sexFolder = "otoko";
        m_view.tabKenTextColour = kMaleTabColour;
    }
    m_wv.prefCode = m_view.tabKen.captions.at(static_cast<std::size_t>(m_view.tabKenSelected));
    loadRegister();
}

// The argument is the tab selected before the click, so the course is the other one: previousTab 0
// gives course 1, and anything else gives 0.
void MainWindow::courseTabClicked(int previousTab)
{
    m_wv.course = previousTab == 0 ? 1 : 0;
    m_view.tabSuiroSelected = m_wv.course;
    if (m_view.registerOpen)
        readCompetitor(m_wv.currentNumber);
    HyjKozin();
}

// Labels 0 to 3 choose number, kana, birth date or team order; the key-field marks are cleared
// before the new ones are set. The current competitor is then located again in the chosen index.
void MainWindow::sortLabelClicked(int label)
{
    if (label < 0 || label > 3)
        return;
    KeyFields& k = m_view.keyFields;
    k = KeyFields {};
    switch (label) {
    case 0:
        k.txtBango = true;
        break;
    case 1:
        k.txtKanamei = true;
        break;
    case 2:
        k.txtSeinen = true;
        break;
    default:
        // Teams sort by team code, then birth date, then sex.
        k.txtShozoku0 = k.txtSeinen = k.txtSei = true;
        break;
    }
    m_wv.sortOrder = label;
    if (m_view.registerOpen)
        store::LocateCurrent(m_wv);
    refreshPosition();
}

// Only labels 0 to 2 search, and only with a register open. The shown number is kept so that
// searchClosed can keep a new competitor not yet stored if the search did not move away from it.
bool MainWindow::searchRequested(int label)
{
    if (label < 0 || label > 2 || !m_view.registerOpen)
        return false;
    KeyFields& k = m_view.keyFields;
    k.txtBango = label == 0;
    k.txtKanamei = label == 1;
    k.txtSeinen = label == 2;
    m_shownBeforeSearch = m_wv.currentNumber;
    return true;
}

// A number outside 1..registerCount is pulled back before reading: to 1 when there are
// competitors, to 0 when there are none.
void MainWindow::searchClosed()
{
    if (m_wv.currentNumber < 1 || m_wv.currentNumber > m_wv.registerCount) {
        // Competitor 1 of an empty register would be a slot nothing counts: show the empty
        // competitor instead.
        m_wv.currentNumber = m_wv.registerCount > 0 ? 1 : 0;
    }
    readCompetitor(m_shownBeforeSearch);
    store::LocateCurrent(m_wv);
    HyjKozin();
}

// Runs under a snapshot. Afterwards, as on opening, the last competitor is shown, and the line
// gives the competitor count.
void MainWindow::rebuildIndexes()
{
    if (!m_view.registerOpen)
        return;
    recorded("rebuild-index", {}, [this] {
        store::RebuildIndexes(m_wv);
        return true;
    });
    m_wv.currentNumber = m_wv.registerCount;
    store::ReadCompetitor(m_wv, m_wv.currentNumber);
    store::LocateCurrent(m_wv);
    ShowCommandSummary(platform::CommandSummary("索引の作り直し " + registerName(m_wv))
                           .add("競技者", m_wv.registerCount));
    HyjKozin();
}

// reopen runs on both paths, so the register is open again even after a check that stopped; a
// stopped check gets its own status line.
void MainWindow::checkDuplicates(exchange::DuplicateKey key, platform::Printer& printer)
{
    if (!m_view.registerOpen)
        return;
    // The check closes every file; the competitor in memory stays as it is.
    auto reopen = [this] {
        store::OpenRegister(m_wv);
        store::LocateCurrent(m_wv);
        HyjKozin();
    };
    try {
        ShowCommandSummary(exchange::CheckDuplicates(m_wv, key, printer));
    } catch (...) {
        ShowCommandSummary(exchange::describeStoppedCheck(key));
        reopen();
        throw;
    }
    reopen();
}

// The competitor shown before is read again afterwards, so the screen shows the slots as the
// cleaning left them.
void MainWindow::cleanTeamSlots()
{
    if (!m_view.registerOpen)
        return;
    const std::int32_t shown = m_wv.currentNumber;
    auto showAgain = [&] {
        readCompetitor(shown);
        store::LocateCurrent(m_wv);
        HyjKozin();
    };
    try {
        recorded("clean-team-slots", {}, [this] {
            ShowCommandSummary(describeCleaning(m_wv, exchange::CleanTeamSlots(m_wv)));
            return true;
        });
    } catch (...) {
        ShowCommandSummary(platform::CommandSummary(std::string(kCleaningName)).stop());
        showAgain();
        throw;
    }
    showAgain();
}

// A stopped export leaves a stop line under the export's name before the error goes on.
void MainWindow::exportLink()
{
    if (!m_view.registerOpen)
        return;
    try {
        ShowCommandSummary(describeLinkExport(m_wv, exchange::ExportLink(m_wv)));
    } catch (...) {
        ShowCommandSummary(platform::CommandSummary(std::string(kLinkExportName)).stop());
        throw;
    }
    HyjKozin();
}

// A dry run first works out what the import would change, for its question; if the dry run fails,
// the question is asked without it.
void MainWindow::importFile(Import kind)
{
    const std::string file = m_wv.entryFolder + m_wv.entryFile;
    // What the import would change, shown in its question; an import that cannot even start
    // reports why itself.
    std::string changes;
    try {
        changes = "変更の見込み:\n" + snapshots::dryRunImport(m_wv, kind, file).text();
    } catch (const std::exception&) {
    }
    SummaryInQuestion dialogs(m_dialogs, std::move(changes));
    // Indexed by the Import value, so this array must follow the order of that enum.
    static constexpr std::string_view names[] {"import-entries", "import-teams", "import-results"};
    exchange::ImportSummary summary;
    try {
        recorded(names[static_cast<int>(kind)], {file}, [&] {
            summary = snapshots::runImport(kind, m_wv, dialogs, file);
            // Returning false for a failed import marks the recording as stopped and tells the way
            // back.
            return !summary.failed;
        });
    } catch (...) {
        ShowCommandSummary(exchange::describeStoppedImport(kind, file));
        showImportResult();
        throw;
    }
    ShowCommandSummary(exchange::describeImport(kind, file, summary));
    if (kind == Import::Entries)
        m_importToIndex = std::move(summary);
    showImportResult();
}

// The kept import is taken once, so a second call finds nothing to offer. The current status line
// is extended rather than replaced, and a rebuild of 0 registers leaves it as it was.
void MainWindow::offerIndexRebuild()
{
    const exchange::ImportSummary summary = std::exchange(m_importToIndex, {});
    const std::string status = m_view.lblStatus;
    try {
        int rebuilt = 0;
        recorded("rebuild-index", {}, [&] {
            rebuilt = exchange::offerIndexRebuild(m_wv, m_dialogs, summary);
            return true;
        });
        if (rebuilt)
            ShowCommandSummary(status + " / 索引: " + std::to_string(rebuilt) + "登録簿作り直し");
    } catch (...) {
        ShowCommandSummary(status + " / 索引: エラーで中断");
        showImportResult();
        throw;
    }
    showImportResult();
}

void MainWindow::showImportResult()
{
    // Building the tabs makes the first prefecture current; an import that stopped before it
    // closed anything still has the register of another one open.
    const std::string open = m_wv.prefCode;
    BuildPrefectureTabs();
    const auto& captions = m_view.tabKen.captions;
    if (m_view.tabKen.enabled
        && std::find(captions.begin(), captions.end(), open) != captions.end())
        m_wv.prefCode = open;
    // A register counts as open only while tabs exist and its file handle is still open.
    m_view.registerOpen = m_view.tabKen.enabled && m_wv.registerFile.isOpen();
    HyjKozin();
}

void MainWindow::ShowCommandSummary(const platform::CommandSummary& summary)
{
    m_view.lblStatus = summary.text();
}

// The relay command's run is recorded under the command name chosen by kind, in the same order as
// the Relay values.
void MainWindow::relayCommand(Relay kind)
{
    // The commands end on another register: the sex and course they worked on, kept for the line.
    const std::string sex = m_wv.sexFolder;
    const int course = m_wv.course;
    static constexpr std::string_view commands[] {"relay-input", "relay-adjust", "relay-lists"};
    try {
        recorded(commands[static_cast<int>(kind)], {}, [&] {
            switch (kind) {
            case Relay::Input:
                ShowCommandSummary(describeRelayInput(relay::transferRelays(m_wv)));
                break;
            case Relay::Adjust:
                ShowCommandSummary(describeRelayAdjust(sex, course, relay::adjustRelays(m_wv)));
                break;
            case Relay::Lists:
                ShowCommandSummary(describeRelayLists(sex, course, relay::writeRelayLists(m_wv)));
                break;
            }
            return true;
        });
    } catch (...) {
        // The name of the stopped line follows the same order as the commands array.
        const std::string_view names[] {kRelayInputName, kRelayAdjustName, kRelayListsName};
        ShowCommandSummary(
            platform::CommandSummary(std::string(names[static_cast<int>(kind)])).stop());
        showImportResult();
        throw;
    }
    showImportResult();
}

// The competitor shown before is read back on both paths, so cleared records show at once.
void MainWindow::clearRecords()
{
    if (!m_view.registerOpen)
        return;
    const std::int32_t shown = m_wv.currentNumber;
    try {
        recorded("clear-records", {}, [this] {
            ShowCommandSummary(describeClearing(m_wv, relay::clearRecords(m_wv, m_dialogs)));
            return true;
        });
    } catch (...) {
        ShowCommandSummary(platform::CommandSummary(std::string(kClearingName)).stop());
        readCompetitor(shown);
        HyjKozin();
        throw;
    }
    readCompetitor(shown);
    HyjKozin();
}

// sortOrder 1 is the kana order that sortLabelClicked(1) chooses.
void MainWindow::reset()
{
    if (m_view.tabKen.enabled)
        m_wv.prefCode = m_view.tabKen.captions.front();
    m_view.tabKenSelected = 0;
    m_wv.sexFolder = "otoko";
    m_view.tabKenTextColour = kMaleTabColour;
    m_wv.course = 0;
    m_view.tabSuiroSelected = 0;
    m_wv.sortOrder = 1;
    loadRegister();
}

void MainWindow::BuildPrefectureTabs()
{
    reference::BuildPrefectureTabs(m_wv, m_view.tabKen);
}

void MainWindow::photoToggled(bool checked)
{
    m_view.chkImg = checked;
    m_view.photo.clear();
    HyjKozin();
}

void MainWindow::readCompetitor(std::int32_t shown)
{
    const std::int32_t k = m_wv.currentNumber;
    const std::uint64_t records = m_wv.registerFile.size() / store::competitor::kLength;
    // Until its first commit a new competitor lives only in memory; reading its slot would turn
    // it into the zero bytes beyond the end of the file, which the next commit would then store.
    if (k > 0 && k == shown
        && static_cast<std::uint64_t>(k) + store::competitor::kFirstRecordOffset > records)
        return;
    store::ReadCompetitor(m_wv, k);
}

bool MainWindow::hasCompetitor() const
{
    // Competitor 0 is the empty screen of an empty register: an edit would have no slot.
    return m_view.registerOpen && m_wv.currentNumber >= 1;
}

// Works on a copy of the record, so a value that fails to convert leaves the current competitor
// untouched. An overflow keeps the focus in the box and shows tooLarge, while any other error goes
// on. A change with no competitor (closed register or number 0) is shown but not written.
Box MainWindow::enterPressed(Box box, std::string_view text, std::size_t caret)
{
    const Box next = nextBox(box);
    if (entryRule(box.kind).when == CommitWhen::Never)
        return next;
    store::CompetitorRecord edited = m_wv.current;
    bool changed = false;
    try {
        changed = enterValue(box, text, caret, m_wv.course, edited);
    } catch (const Error& e) {
        if (e.number() != static_cast<int>(ErrorNumber::Overflow))
            throw;
        HyjKozin();
        m_dialogs.tell(tooLarge, caption);
        return box;
    }
    if (changed && hasCompetitor()) {
        if (!webChangeAllowed()) {
            HyjKozin();
            return box;
        }
        store::CompetitorRecord before = std::exchange(m_wv.current, std::move(edited));
        try {
            store::WriteCompetitor(m_wv, m_wv.currentNumber);
        } catch (...) {
            // Nothing was stored, so nothing different is shown either.
            m_wv.current = std::move(before);
            throw;
        }
        // Read back so the screen shows what was stored, for example a name fit to its width.
        store::ReadCompetitor(m_wv, m_wv.currentNumber);
    }
    HyjKozin();
    return next;
}

// Up and Down move only between the record boxes of the grid; every other box keeps the focus.
Box MainWindow::arrowPressed(Box box, bool up) const
{
    if (box.kind != BoxKind::txtKiroku)
        return box;
    return up ? recordBoxAbove(box.index) : recordBoxBelow(box.index);
}

// Stores the current competitor as it stands in memory; the box's text is not read here.
void MainWindow::boxLeft(Box box)
{
    if (!leavingWrites(box.kind) || !hasCompetitor())
        return;
    store::WriteCompetitor(m_wv, m_wv.currentNumber);
    store::ReadCompetitor(m_wv, m_wv.currentNumber);
}

void MainWindow::sportClicked(int k, bool checked)
{
    if (k < 0 || static_cast<std::size_t>(k) >= m_view.competitor.chkShubetu.size())
        return;
    if (!hasCompetitor()) {
        // Nothing to write to: the box shows the flag as it is again.
        HyjKozin();
        return;
    }
    if (!webChangeAllowed()) {
        HyjKozin();
        return;
    }
    const auto at = static_cast<std::size_t>(k);
    // Handled as code points, so a multibyte character counts as one flag. A string too short for
    // the box is padded with '0': "10" with k 4 becomes "100010".
    std::u32string flags = platform::text::toU32(m_wv.current.Shubetu);
    if (flags.size() <= at)
        flags.resize(m_view.competitor.chkShubetu.size(), U'0');
    flags[at] = checked ? U'1' : U'0';
    m_wv.current.Shubetu = platform::text::toUtf8(flags);
    // No redisplay: the box already shows what was stored.
    m_view.competitor.chkShubetu[at] = checked;
    store::WriteCompetitor(m_wv, m_wv.currentNumber);
}

// checkedInt32 throws on a count at the limit before anything is cleared. The new competitor's sex
// follows the register: "1" for otoko, "5" otherwise.
bool MainWindow::newCompetitor()
{
    if (!m_view.registerOpen || !webChangeAllowed() || !m_dialogs.askOkCancel(newQuestion, caption))
        return false;
    const std::int32_t slot = num::checkedInt32(std::int64_t {m_wv.registerCount} + 1);
    store::ClearCompetitor(m_wv);
    // The new slot reaches the file with the first commit, together with the new count.
    m_wv.registerCount = slot;
    m_wv.currentNumber = slot;
    m_wv.current.Sei = m_wv.sexFolder == "otoko" ? "1" : "5";
    HyjKozin();
    return true;
}

// Deleting the last competitor only shortens the count, which is then written. Any other one is
// overwritten by the last: with count 10, deleting 4 stores competitor 10 in slot 4, and the count
// becomes 9.
void MainWindow::deleteCompetitor()
{
    if (!m_view.registerOpen || !webChangeAllowed()
        || !m_dialogs.askOkCancel(deleteQuestion, caption))
        return;
    const std::int32_t k = m_wv.currentNumber;
    // A slot beyond the count (reached through an index older than a deletion) holds no counted
    // competitor; moving the last one there would drop it from the register.
    if (k < 1 || k > m_wv.registerCount) {
        HyjKozin();
        return;
    }
    if (k == m_wv.registerCount) {
        m_wv.registerCount -= 1;
        m_wv.currentNumber = m_wv.registerCount;
        store::ReadCompetitor(m_wv, m_wv.currentNumber);
        store::WriteRegisterCount(m_wv);
    } else {
        store::ReadCompetitor(m_wv, m_wv.registerCount);
        m_wv.registerCount -= 1;
        store::WriteCompetitor(m_wv, k);
        store::ReadCompetitor(m_wv, k);
    }
    HyjKozin();
}

void MainWindow::stepBack()
{
    if (!m_view.registerOpen)
        return;
    // Position 0 (the competitor shown is not in the index) has no entry before it either.
    if (m_wv.indexPosition <= 1 || m_wv.indexCount < 1) {
        m_dialogs.tell(firstReached, caption);
        return;
    }
    // min() keeps the step inside an index that has shrunk below the current position.
    showIndexPosition(std::min(m_wv.indexPosition - 1, m_wv.indexCount));
}

void MainWindow::stepForward()
{
    if (!m_view.registerOpen)
        return;
    if (m_wv.indexPosition >= m_wv.indexCount) {
        m_dialogs.tell(
            num::str(std::int64_t {m_wv.indexCount}) + std::string(lastReached), caption);
        return;
    }
    // From position 0 the first entry follows.
    showIndexPosition(std::max(m_wv.indexPosition + 1, 1));
}

// An unknown sort order has no index, so nothing changes. The competitor is taken by the number of
// entry p, and position and number are set only after that read succeeds.
void MainWindow::showIndexPosition(std::int32_t p)
{
    const store::IndexLayout* layout = store::layoutOfSortOrder(m_wv.sortOrder);
    if (!layout)
        return;
    // The index on a handle of its own: entry p is record p + 1, after the header.
    const platform::RecordFile index(m_wv.host(store::registerFilePath(m_wv, layout->fileName)),
        layout->recordLength(), platform::RecordFile::Mode::ReadOnly);
    const std::int32_t number
        = store::decodeIndexEntry(index.read(std::int64_t {p} + 1), *layout).number;
    m_wv.current = store::competitorAt(m_wv, number);
    m_wv.indexPosition = p;
    m_wv.currentNumber = number;
    HyjKozin();
}

// In web mode the question is asked once per window. Every allowed change marks the window as
// changed, so later prefecture or sex changes ask before discarding.
bool MainWindow::webChangeAllowed()
{
    if (!m_wv.webMode)
        return true;
    if (!m_webChangeAgreed && !m_dialogs.askOkCancel(webChangeQuestion, caption))
        return false;
    m_webChangeAgreed = true;
    m_webChanged = true;
    return true;
}

// Outside web mode, or with nothing changed, there is nothing to lose. Agreeing clears only the
// changed mark, not the earlier agreement to edit.
bool MainWindow::mayDiscardWebChanges()
{
    if (!m_wv.webMode || !m_webChanged)
        return true;
    if (!m_dialogs.askOkCancel(webDiscardQuestion, caption))
        return false;
    m_webChanged = false;
    return true;
}

// The handles are closed first, then the work copies of workCopies are removed one by one.
void MainWindow::close()
{
    closeRegister();
    m_wv.teamFile.close();
    // A copy that is not there is skipped; any other failure ends the clean-up quietly.
    for (const std::string_view name : workCopies) {
        try {
            std::error_code ec;
            std::filesystem::remove(startup::workFile(m_wv.drives, name), ec);
            if (ec)
                return;
        } catch (const Error&) {
            return;
        }
    }
}

void MainWindow::refreshPosition()
{
    m_view.lblKensu = positionLine(m_wv);
}

void MainWindow::syncPrefectureTab()
{
    // Whatever a command left behind, also one an error ended half-way, the tabs show the
    // register that is open: its prefecture selected, in the colour of its sex.
    m_view.tabKenTextColour = m_wv.sexFolder == "onna" ? kFemaleTabColour : kMaleTabColour;
    const auto& captions = m_view.tabKen.captions;
    if (!m_view.tabKen.enabled)
        return;
    const auto at = std::find(captions.begin(), captions.end(), m_wv.prefCode);
    if (at != captions.end())
        m_view.tabKenSelected = static_cast<int>(at - captions.begin());
}

// Redraws the whole window from the working values. Web mode shows the register's web folder
// instead of a local path. The photo is looked up only when chkImg is set, and files that could
// not be read for the display are reported together in one message.
void MainWindow::HyjKozin()
{
    syncPrefectureTab();
    if (m_wv.webMode)
        m_view.lblToro = m_wv.webBase + "ken" + m_wv.prefCode + "/" + m_wv.sexFolder + "/";
    else
        m_view.lblToro = store::sexFolderPath(m_wv);
    m_view.lblMosi = m_wv.entryFolder + m_wv.entryFile;
    m_view.lblTenso = m_wv.exchangeFolder;
    m_view.lblWebNotice = m_wv.webMode ? std::string(webNotice) : std::string();
    refreshPosition();
    m_view.competitor = displayCompetitor(m_wv, m_clock.today().text());
    if (m_view.chkImg) {
        try {
            m_view.photo = m_wv.host(photoPath(m_wv)).string();
        } catch (const Error&) {
            m_view.photo.clear();
        }
    }
    if (!m_view.competitor.problems.empty()) {
        std::string text = "表示に使うファイルを読めませんでした。";
        for (const std::string& problem : m_view.competitor.problems)
            text += "\n" + problem;
        m_dialogs.tell(text, caption);
    }
}

} // namespace swimreg::reg
