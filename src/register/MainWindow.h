// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "exchange/DuplicateCheck.h"
#include "exchange/EntryImport.h"
#include "platform/Clock.h"
#include "platform/CommandSummary.h"
#include "platform/WebDownload.h"
#include "reference/PrefectureTabs.h"
#include "register/CompetitorDisplay.h"
#include "register/FieldEntry.h"
#include "snapshots/Snapshots.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace swimreg::platform {
class Dialogs;
}

namespace swimreg::store {
struct WorkingValues;
}

namespace swimreg::reg {

// Text colours of the prefecture tabs (0xRRGGBB): which register of the prefecture is shown.
inline constexpr std::uint32_t kMaleTabColour = 0x404040;
inline constexpr std::uint32_t kFemaleTabColour = 0xFF0000;

// The boxes with the yellow background of the active sort key.
struct KeyFields {
    bool txtBango = false;
    bool txtKanamei = false;
    bool txtSeinen = false;
    bool txtSei = false;
    bool txtShozoku0 = false;

    friend bool operator==(const KeyFields&, const KeyFields&) = default;
};

// Everything frmKozin shows that changes; the window places it after every event.
struct MainView {
    std::string lblVersion;
    std::string lblToro; // register folder
    std::string lblMosi; // entry folder and file
    std::string lblTenso; // exchange folder
    std::string lblKensu; // position line
    reference::PrefectureTabs tabKen;
    int tabKenSelected = 0;
    std::uint32_t tabKenTextColour = kMaleTabColour;
    int tabSuiroSelected = 0;
    KeyFields keyFields;
    CompetitorDisplay competitor;
    bool chkImg = false;
    std::string photo; // host path of the picture of imgKozin; empty for none
    // A register is open: the competitor can be edited and stepped through.
    bool registerOpen = false;
    // The status line: what the last batch command did.
    std::string lblStatus;
    // In web mode, always shown: the data is a copy and nothing goes back to the server.
    std::string lblWebNotice;
};

// The behaviour of the main window frmKozin: opening (local or web mode), the prefecture, sex,
// course and sort-order switches, the search hand-over, the index rebuild, the reset after the
// waiting windows, the field entry, 新規, 削除, the stepping buttons and the close. One method per
// event; each may throw the core's errors, which end the event where they happen (the window
// reports them with failureText and stays usable). Every handler that changes the competitor,
// the register or the course ends with HyjKozin.
class MainWindow {
public:
    static constexpr std::string_view caption = "競技者";
    static constexpr std::array<std::string_view, 8> sortLabels {
        "番号", "フリカナ", "生年月日", "主", "他１", "他２", "副", "他３"}; // lblIdx(0..7)
    static constexpr std::array<std::string_view, 2> courseTabs {"長水路", "短水路"}; // tabSuiro
    // The copies of web mode, deleted from the work folder when the window closes.
    static constexpr std::array<std::string_view, 10> workCopies {"dantai.dat", "kozin.dat",
        "basho.dat", "indexb.dat", "indexk.dat", "indexn.dat", "indexq.dat", "indext.dat",
        "kanriken.ctl", "torlist.dat"};
    static constexpr std::string_view newQuestion = "個人データを新規に作成します";
    static constexpr std::string_view deleteQuestion = "削除します";
    static constexpr std::string_view firstReached = "１より小さいレコードはありません。";
    // After the index count with its sign blank.
    static constexpr std::string_view lastReached = "より大きいデータはありません。";
    static constexpr std::string_view tooLarge
        = "入力された値が大きすぎるため記録できません。データは変更されていません。";
    static constexpr std::string_view webNotice
        = "ｲﾝﾀｰﾈｯﾄ: サーバーから取得した写しです。変更はサーバーに送られません。";
    static constexpr std::string_view webChangeQuestion
        = "このデータはサーバーから取得した写しです。変更はサーバーに送られず、"
          "県・男女の切り替えや終わりで失われます。変更しますか？";
    static constexpr std::string_view webDiscardQuestion
        = "写しに加えた変更は破棄されます（サーバーには送られません）。よろしいですか？";

    MainWindow(store::WorkingValues& wv, platform::Dialogs& dialogs, platform::Clock clock,
        platform::DownloadTimeouts timeouts = {},
        snapshots::Store snapshotStore = snapshots::Store());

    // Where the web-mode downloads run; the window puts one in that keeps it responsive.
    void setDownloader(platform::Downloader& downloader);

    // Form_Load: folders from the control files (local) or the downloads (web), the prefecture
    // tabs, the male long-course register of the first prefecture in kana order, its last
    // competitor. Before that, each snapshot of a command that did not finish is offered for
    // restoring.
    void open(std::string_view versionCaption);

    // Click on tabKen; `tab` is the tab now selected.
    void prefectureTabClicked(int tab);
    // Double-click on tabKen: the other sex of the selected prefecture.
    void prefectureTabDoubleClicked();
    // Click on tabSuiro; `previousTab` is the tab that was selected before.
    void courseTabClicked(int previousTab);
    // Click on lblIdx(label): labels 0..3 choose the sort order.
    void sortLabelClicked(int label);
    // Double-click on lblIdx(label): true when the search window is to be shown with the key
    // box `label` (0..2); the window then calls searchClosed.
    bool searchRequested(int label);
    void searchClosed();
    // Menu 索引.
    void rebuildIndexes();
    // Menu ﾀﾞﾌﾞﾘﾁｪｯｸ: the pairs of the current register printed on `printer`; the register and its
    // index are opened again afterwards, on the competitor shown, also when the check fails.
    void checkDuplicates(exchange::DuplicateKey key, platform::Printer& printer);
    // Menu ﾀﾞﾌﾞﾘﾁｪｯｸ › 調整（団体）: the team slots of the register cleaned and its indexes
    // rebuilt; the competitor is shown again, also when the cleaning stopped, and the operator
    // is told what changed.
    void cleanTeamSlots();
    // Menu 転送 › SCM連携データ: the link file of the register in the exchange folder.
    void exportLink();
    // Menu 転送 › 入力: the imports of the entry file chosen in the start window. Afterwards, also
    // when an import stopped, the tabs are built again from the flags it re-read and the window
    // shows the register it left: the first prefecture's male register, its last competitor.
    using Import = exchange::ImportKind;
    void importFile(Import kind);
    // Menu リレー: 転送入力, 調整 and 印刷. Afterwards, also when the command stopped, the window
    // shows the first prefecture's male register (female after 印刷), its last competitor.
    enum class Relay { Input, Adjust, Lists };
    void relayCommand(Relay kind);
    // Menu 初期化 › 記録: the current course's best records of the register, after a question;
    // the competitor shown is read again.
    void clearRecords();
    // After the window showed an entry import's result: when it added or changed competitors,
    // the question whether to rebuild their registers' indexes now, and OK rebuilds them.
    void offerIndexRebuild();

    // The status line shows what a batch command did. Every menu command that works through
    // entries, records or pages (imports, checks, adjustments, relay commands, clearing,
    // exports, rankings) ends by calling it, also when it stopped on an error.
    void ShowCommandSummary(const platform::CommandSummary& summary);
    void ShowCommandSummary(std::string text) { m_view.lblStatus = std::move(text); }
    // Web mode: before the copies are fetched again or deleted (a switch of prefecture or sex,
    // 終わり), changes made to them are lost; the operator is asked first. False: stay.
    bool mayDiscardWebChanges();
    // After the print, team data file and ranking windows and after 管理県: the first prefecture,
    // male register, long course, kana order.
    void reset();
    // The managed-prefecture flags in memory turned into the prefecture tabs again.
    void BuildPrefectureTabs();
    // chkImg.
    void photoToggled(bool checked);

    // Enter in `box`, whose text is `text` with the caret after `caret` characters: the box's
    // entry rule, written through and shown again. Returns the box that gets the focus: the next
    // of the chain, or `box` itself when the value is too large for its field (the record keeps
    // its value and the operator is told).
    Box enterPressed(Box box, std::string_view text, std::size_t caret);
    // Up or Down in a 記録 box: the 記録 box above or below, wrapping around; any other box keeps
    // the focus.
    Box arrowPressed(Box box, bool up) const;
    // The focus leaves a box: a 記録, 樹立日 or txtShoribi box writes the current competitor and
    // reads it back, without taking anything from the box.
    void boxLeft(Box box);
    // Click on chkShubetu(k): the sport flag written at once.
    void sportClicked(int k, bool checked);
    // 新規: true when a new competitor was started and the focus goes to txtBango.
    bool newCompetitor();
    // 削除: the last competitor moves into the freed slot.
    void deleteCompetitor();
    // ∧ and ∨: the previous and next competitor of the active sort order.
    void stepBack();
    void stepForward();
    // Form_Unload (終わり or the close box): the files closed, the work copies deleted.
    void close();

    // Menu ﾒﾝﾃﾅﾝｽ › 元に戻す…, after the window asked: the files of snapshot `id` given back (the
    // restore is itself a snapshot), the first register shown again and the operator told what
    // was restored.
    snapshots::RestoreSummary restoreSnapshot(std::string_view id);
    // After an error that stopped a batch command part way: how to go back to the state before
    // it, told after the error; empty when nothing was changed. Read once.
    std::string takeAfterError() { return std::exchange(m_afterError, {}); }
    snapshots::Store& snapshotStore() { return m_snapshots; }

    // Shows the current competitor: every text of the view from the working values.
    void HyjKozin();

    const MainView& view() const { return m_view; }
    store::WorkingValues& workingValues() { return m_wv; }
    platform::Clock clock() const { return m_clock; }

private:
    // Web mode: the first change of the session asks whether to change a copy at all (once);
    // false when the operator declined. Marks the copies as changed.
    bool webChangeAllowed();
    bool m_webChangeAgreed = false;
    bool m_webChanged = false;
    void readFolders();
    void offerRecovery();
    // Runs a batch command under a snapshot of the stored files it changes. `run` returns false
    // when the command stopped part way and said so itself; an exception stops it as well. Either
    // way the snapshot stays unfinished and the operator learns how to go back.
    void recorded(std::string_view command, std::vector<std::string> arguments,
        const std::function<bool()>& run);
    void downloadStartFiles();
    void downloadRegister();
    // Opens the register of the current prefecture and sex on its last competitor.
    void loadRegister();
    void closeRegister();
    // A data file of the web base into the work folder, checked before it replaces the copy.
    platform::Download workDownload(std::string address, std::string_view workName) const;
    void refreshPosition();
    // The tabs built again from the flags an import or relay command re-read, and the register
    // it left shown.
    void showImportResult();
    // The prefecture tab of the current prefecture selected, in the colour of its sex folder.
    void syncPrefectureTab();
    // A competitor is shown whose edits have a slot to go to.
    bool hasCompetitor() const;
    // Reads the current competitor, except when it is still the one `shown` before the event and
    // its slot lies beyond the end of the file: a new competitor before its first commit.
    void readCompetitor(std::int32_t shown);
    // The competitor of index position p (1..index count) of the active sort order.
    void showIndexPosition(std::int32_t p);

    store::WorkingValues& m_wv;
    platform::Dialogs& m_dialogs;
    platform::Clock m_clock;
    platform::DownloadTimeouts m_timeouts;
    platform::Downloader* m_downloader;
    MainView m_view;
    std::int32_t m_shownBeforeSearch = 0;
    // The entry import whose registers still wait for offerIndexRebuild.
    exchange::ImportSummary m_importToIndex;
    snapshots::Store m_snapshots;
    std::string m_afterError;
};

// The position line: number / count (index position / index count), each number with its sign
// blank.
std::string positionLine(const store::WorkingValues& wv);

// The fixed address of a file of the supplier's control folder ("/swim/ctl/ken.ctl") on the host
// of the web address in use.
std::string supplierAddress(std::string_view webBase, std::string_view path);

// What the operator is told about an error that ended an event of the window.
std::string failureText(const std::exception& e);

} // namespace swimreg::reg
