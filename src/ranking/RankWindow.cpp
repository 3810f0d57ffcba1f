// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "ranking/RankWindow.h"

#include "platform/Error.h"
#include "store/Codes.h"

namespace swimreg::ranking {

std::array<std::string, 2> fiscalYearMonths(const platform::Date& day)
{
    // The fiscal year runs April to March, so a day in January to March belongs to the year that
    // began the previous April; 2010-05-01 gives "201004" and "201103".
    const int first = day.month <= 3 ? day.year - 1 : day.year;
    return {std::to_string(first) + "04", std::to_string(first + 1) + "03"};
}

RankWindow::RankWindow(store::WorkingValues& wv, platform::Dialogs& dialogs, platform::Clock clock)
    : m_wv(wv)
    , m_dialogs(dialogs)
    , m_clock(clock)
{
    m_view.txtNengetu = fiscalYearMonths(m_clock.today());
}

void RankWindow::textToggled(bool checked)
{
    m_view.chklpTxt = checked;
    // Unchecking also clears the comma box, so a comma choice never stays checked while its box is
    // disabled.
    m_view.chklpKanmaEnabled = checked;
    if (!checked)
        m_view.chklpKanma = false;
}

RankSettings RankWindow::settings() const
{
    RankSettings s;
    s.course = m_view.optSuiro;
    s.firstEvent = m_view.cbolpSta;
    s.lastEvent = m_view.cbolpEnd;
    s.lowGrade = m_view.cbolpStGak;
    s.highGrade = m_view.cbolpEdGak;
    s.limitS = m_view.txtlpGakS;
    s.limitC = m_view.txtlpGakC;
    s.limitK = m_view.txtlpGakK;
    s.limitM = m_view.txtlpGakM;
    s.print = m_view.chklpPrn;
    s.text = m_view.chklpTxt;
    // Comma output counts only with text output, so a leftover comma check cannot reach a run.
    s.comma = m_view.chklpTxt && m_view.chklpKanma;
    return s;
}

bool RankWindow::checkLimits()
{
    try {
        // The boxes are checked in this order, so the first bad one is the one told; parseLimit's
        // error text names its label.
        parseLimit(m_view.txtlpGakS, "学童");
        parseLimit(m_view.txtlpGakC, "中学");
        parseLimit(m_view.txtlpGakK, "高校");
        parseLimit(m_view.txtlpGakM, "無差別");
    } catch (const platform::Error& e) {
        m_dialogs.tell(e.context(), caption);
        return false;
    }
    return true;
}

RankWindow::Outcome RankWindow::run(
    platform::Printer& printer, const std::function<bool()>& keepGoing)
{
    if (!checkLimits())
        return Outcome::Stay;
    const RankSettings s = settings();
    const ProgressCallback progress = [&](const RankProgress& p) {
        if (p.stage == RankProgress::Stage::Reading) {
            m_view.lblJokyo = "読込中 ken" + p.prefCode;
        } else {
            m_view.lblJokyo = store::EventName(p.event);
            if (p.rows > 0)
                m_view.lblJokyo += "  " + std::to_string(p.rows) + "行";
        }
        // The window's keepGoing decides: false cancels the run.
        return keepGoing();
    };
    // Recorded as stopped before the run, so if RunRanking throws, lastRun still shows an
    // error-ended run with no result and no pages.
    m_lastRun = LastRun {m_wv.sexFolder, s, {}, 0, true};
    const int pagesBefore = printer.pagesPrinted();
    const RankResult r = RunRanking(m_wv, s, printer, m_clock.today(), progress);
    m_lastRun = LastRun {m_wv.sexFolder, s, r, printer.pagesPrinted() - pagesBefore, false};
    m_view.lblJokyo.clear();
    if (r.cancelled) {
        std::string text = "中止しました。";
        if (r.eventsFinished > 0) {
            text += "終わった種目（" + store::EventName(s.firstEvent);
            // Finished lists run consecutively from firstEvent: first event 2 with 3 finished
            // names events 2 to 4.
            if (r.eventsFinished > 1)
                text += " から " + store::EventName(s.firstEvent + r.eventsFinished - 1);
            text += "）のリストは出力済みです。";
        } else {
            text += "出力したリストはありません。";
        }
        m_dialogs.tell(text, caption);
    }
    // A cancelled run closes the window too.
    return Outcome::Close;
}

} // namespace swimreg::ranking
