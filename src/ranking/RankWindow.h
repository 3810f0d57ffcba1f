// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "ranking/Ranking.h"
#include "store/WorkingValues.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The ranking window frmRank without its widgets: the defaults it loads with, the rule between
// its two file check boxes, and its run.
namespace swimreg::ranking {

// What the window's controls hold.
struct RankView {
    int optSuiro = 0; // 0 長水路, 1 短水路
    int cbolpSta = 0;
    int cbolpEnd = kEventListTexts.size() - 1;
    int cbolpStGak = 0;
    int cbolpEdGak = kGradeCount - 1;
    std::string txtlpGakS = "1000"; // 学童
    std::string txtlpGakC = "1000"; // 中学
    std::string txtlpGakK = "1000"; // 高校
    std::string txtlpGakM = "1000"; // 無差別
    bool chklpPrn = true;
    bool chklpTxt = false;
    bool chklpKanma = false;
    bool chklpKanmaEnabled = false;
    // Shown only: no run reads them.
    std::array<std::string, 2> txtNengetu; // 登録年月, yyyymm
    std::string txtlpStNen = "0"; // 年齢
    std::string txtlpEdNen = "100";
    // Where a run stands.
    std::string lblJokyo;
};

class RankWindow {
public:
    static constexpr std::string_view caption = "ランキング";

    // Form_Load: the defaults, and the registration months of the fiscal year that contains
    // today (April to March).
    RankWindow(store::WorkingValues& wv, platform::Dialogs& dialogs, platform::Clock clock);

    RankView& view() { return m_view; }

    // chklpTxt_Click: the comma option is usable only with text output.
    void textToggled(bool checked);

    // The four limit boxes hold usable numbers; otherwise the operator is told which does not.
    bool checkLimits();

    enum class Outcome {
        Stay, // a limit box holds no usable number: nothing was done, the window stays open
        Close, // the run ended (also by an error or a cancel): the window closes
    };
    // cmdZiKKo_Click with the controls as the view holds them. The limits are checked first and
    // a bad one is told by its label. `printer` receives the lists when chklpPrn is checked.
    // `progress` is shown in lblJokyo and called back; it returns false to cancel. A cancelled
    // run is told, naming the lists that were finished. An error of the run is thrown after the
    // view is brought up to date; the window closes all the same.
    Outcome run(platform::Printer& printer, const std::function<bool()>& keepGoing);

    // The settings a run takes from the view.
    RankSettings settings() const;

    // What the last run did, for the main window's status line; none before a run began.
    struct LastRun {
        std::string sexFolder;
        RankSettings settings;
        RankResult result;
        int pages = 0; // printed in the run
        bool stopped = false; // an error ended it
    };
    const std::optional<LastRun>& lastRun() const { return m_lastRun; }

private:
    store::WorkingValues& m_wv;
    platform::Dialogs& m_dialogs;
    platform::Clock m_clock;
    RankView m_view;
    std::optional<LastRun> m_lastRun;
};

// The months of the fiscal year that contains a day: "200804" and "200903" for any day from
// April 2008 to March 2009.
std::array<std::string, 2> fiscalYearMonths(const platform::Date& day);

} // namespace swimreg::ranking
