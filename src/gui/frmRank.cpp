// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "gui/frmRank.h"

#include "gui/BusyPointer.h"
#include "gui/QtText.h"
#include "register/MainWindow.h"
#include "store/Codes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace swimreg::gui {

namespace {

// Builds the modal ranking dialog from ranking::RankWindow's view and copies the controls back
// into that view before a run. execute() is the only path to a run: takeControls, then
// checkLimits, then setRunning(true), then RankWindow::run. The output goes through m_print when
// the printer box is on and into a TracePrinter when it is off. During the run, keepGoing updates
// lblJokyo and processes pending events, so 中止 or closing the window can set m_cancel. m_running
// and m_cancel are shared by execute, the 中止 button and reject(), and the dialog accepts itself
// only when the run's outcome is Close.
QLineEdit* box(const char* name, const std::string& text)
{
    auto* edit = new QLineEdit(toQ(text));
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaximumWidth(80);
    return edit;
}

template<std::size_t N>
QComboBox* list(const char* name, const std::array<std::string_view, N>& texts, int current)
{
    auto* combo = new QComboBox;
    combo->setObjectName(QString::fromLatin1(name));
    for (const std::string_view t : texts)
        combo->addItem(toQ(t));
    combo->setCurrentIndex(current);
    return combo;
}

} // namespace

frmRank::frmRank(store::WorkingValues& wv, platform::Dialogs& dialogs, platform::Clock clock,
    PrintRoute print, QWidget* parent)
    : QDialog(parent)
    , m_logic(wv, dialogs, clock)
    , m_dialogs(dialogs)
    , m_print(std::move(print))
{
    setObjectName(QStringLiteral("frmRank"));
    setWindowTitle(toQ(ranking::RankWindow::caption));
    setModal(true);
    const ranking::RankView& v = m_logic.view();

    auto* layout = new QGridLayout(this);
    auto* course = new QGroupBox(QStringLiteral("水路"));
    auto* courseLayout = new QHBoxLayout(course);
    // The object names carry the course index, in the style of the other controls' names.
    const char* courseNames[] = {"optSuiro(0)", "optSuiro(1)"};
    for (int c = 0; c < 2; ++c) {
        optSuiro[c] = new QRadioButton(toQ(store::courseName(c)));
        optSuiro[c]->setObjectName(QString::fromLatin1(courseNames[c]));
        // Only the radio button whose index equals v.optSuiro starts checked; takeControls reads
        // back only optSuiro[1], so any state other than course 1 becomes 0.
        optSuiro[c]->setChecked(c == v.optSuiro);
        courseLayout->addWidget(optSuiro[c]);
    }
    layout->addWidget(course, 0, 0, 1, 4);

    int row = 1;
    // `row` is captured by reference, so each range takes the next grid row. The four ranges fill
    // rows 1 to 4, the limits group takes row 5, the output boxes row 6, lblJokyo row 7 and the
    // buttons row 8.
    auto addRange = [&](const char* caption, QWidget* from, const char* between, QWidget* to) {
        layout->addWidget(new QLabel(QString::fromUtf8(caption)), row, 0);
        layout->addWidget(from, row, 1);
        layout->addWidget(new QLabel(QString::fromUtf8(between)), row, 2);
        layout->addWidget(to, row, 3);
        ++row;
    };
    cbolpSta = list("cbolpSta", ranking::kEventListTexts, v.cbolpSta);
    cbolpEnd = list("cbolpEnd", ranking::kEventListTexts, v.cbolpEnd);
    addRange("種目", cbolpSta, "～", cbolpEnd);
    cbolpStGak = list("cbolpStGak", ranking::kGradeTexts, v.cbolpStGak);
    cbolpEdGak = list("cbolpEdGak", ranking::kGradeTexts, v.cbolpEdGak);
    addRange("学年", cbolpStGak, "～", cbolpEdGak);
    txtNengetu[0] = box("txtNengetu(0)", v.txtNengetu[0]);
    txtNengetu[1] = box("txtNengetu(1)", v.txtNengetu[1]);
    addRange("登録年月", txtNengetu[0], "-->", txtNengetu[1]);
    txtlpStNen = box("txtlpStNen", v.txtlpStNen);
    txtlpEdNen = box("txtlpEdNen", v.txtlpEdNen);
    addRange("年齢", txtlpStNen, "～", txtlpEdNen);

    auto* limits = new QGroupBox(QStringLiteral("順位"));
    auto* limitLayout = new QGridLayout(limits);
    txtlpGakS = box("txtlpGakS", v.txtlpGakS);
    txtlpGakC = box("txtlpGakC", v.txtlpGakC);
    txtlpGakK = box("txtlpGakK", v.txtlpGakK);
    txtlpGakM = box("txtlpGakM", v.txtlpGakM);
    const std::pair<const char*, QLineEdit*> limitBoxes[]
        = {{"学童", txtlpGakS}, {"中学", txtlpGakC}, {"高校", txtlpGakK}, {"無差別", txtlpGakM}};
    // Each of the four limits gets a column: its caption in row 0 of the group and its box in row
    // 1.
    for (int i = 0; i < 4; ++i) {
        limitLayout->addWidget(new QLabel(QString::fromUtf8(limitBoxes[i].first)), 0, i);
        limitLayout->addWidget(limitBoxes[i].second, 1, i);
    }
    layout->addWidget(limits, row++, 0, 1, 4);

    chklpPrn = new QCheckBox(QStringLiteral("プリンター"));
    chklpPrn->setObjectName(QStringLiteral("chklpPrn"));
    chklpPrn->setChecked(v.chklpPrn);
    chklpTxt = new QCheckBox(QStringLiteral("テキスト"));
    chklpTxt->setObjectName(QStringLiteral("chklpTxt"));
    chklpTxt->setChecked(v.chklpTxt);
    chklpKanma = new QCheckBox(QStringLiteral("カンマ"));
    chklpKanma->setObjectName(QStringLiteral("chklpKanma"));
    chklpKanma->setChecked(v.chklpKanma);
    chklpKanma->setEnabled(v.chklpKanmaEnabled);
    layout->addWidget(chklpPrn, row, 0);
    layout->addWidget(chklpTxt, row, 1);
    layout->addWidget(chklpKanma, row, 2);
    ++row;
    // After the logic hears of the text toggle, カンマ takes both its check and its enabled state
    // from the view, so the logic alone decides whether it can be chosen.
    connect(chklpTxt, &QCheckBox::toggled, this, [this](bool checked) {
        m_logic.textToggled(checked);
        chklpKanma->setChecked(m_logic.view().chklpKanma);
        chklpKanma->setEnabled(m_logic.view().chklpKanmaEnabled);
    });

    lblJokyo = new QLabel;
    lblJokyo->setObjectName(QStringLiteral("lblJokyo"));
    layout->addWidget(lblJokyo, row++, 0, 1, 4);
    cmdZiKKo = new QPushButton(QStringLiteral("実行"));
    cmdZiKKo->setObjectName(QStringLiteral("cmdZiKKo"));
    cmdChushi = new QPushButton(QStringLiteral("中止"));
    cmdChushi->setObjectName(QStringLiteral("cmdChushi"));
    cmdChushi->setEnabled(false);
    layout->addWidget(cmdZiKKo, row, 2);
    layout->addWidget(cmdChushi, row, 3);
    connect(cmdZiKKo, &QPushButton::clicked, this, &frmRank::execute);
    connect(cmdChushi, &QPushButton::clicked, this, [this] { m_cancel = true; });
}

void frmRank::takeControls()
{
    ranking::RankView& v = m_logic.view();
    // Course 1 only when its button is checked; otherwise 0.
    v.optSuiro = optSuiro[1]->isChecked() ? 1 : 0;
    v.cbolpSta = cbolpSta->currentIndex();
    v.cbolpEnd = cbolpEnd->currentIndex();
    v.cbolpStGak = cbolpStGak->currentIndex();
    v.cbolpEdGak = cbolpEdGak->currentIndex();
    v.txtlpGakS = fromQ(txtlpGakS->text());
    v.txtlpGakC = fromQ(txtlpGakC->text());
    v.txtlpGakK = fromQ(txtlpGakK->text());
    v.txtlpGakM = fromQ(txtlpGakM->text());
    v.chklpPrn = chklpPrn->isChecked();
    v.chklpTxt = chklpTxt->isChecked();
    v.chklpKanma = chklpKanma->isChecked();
}

void frmRank::setRunning(bool running)
{
    m_running = running;
    // Disables every child except 中止 and the labels during a run. The same loop enables them all
    // again afterwards, which is why カンマ has to be reset next.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w != cmdChushi && w != lblJokyo && !qobject_cast<QLabel*>(w))
            w->setEnabled(!running);
    }
    // Without this, the loop above would enable カンマ even when the logic's view does not allow it.
    if (!running)
        chklpKanma->setEnabled(m_logic.view().chklpKanmaEnabled);
    cmdChushi->setEnabled(running);
}

void frmRank::execute()
{
    // A second call during a run returns at once; events are processed while a run goes on, so one
    // could arrive.
    if (m_running)
        return;
    takeControls();
    // When checkLimits refuses the input, nothing runs and the window stays open with the
    // operator's entries.
    if (!m_logic.checkLimits())
        return;
    // Clears a cancel left over from an earlier run or from a 中止 press between runs.
    m_cancel = false;
    setRunning(true);
    // Long runs keep the window answering, so that it shows where it stands and 中止 is heard.
    const auto keepGoing = [this] {
        lblJokyo->setText(toQ(m_logic.view().lblJokyo));
        QCoreApplication::processEvents();
        return !m_cancel;
    };
    // Starts as Close: if run throws, or the print route never calls back, the window closes after
    // any error message.
    auto outcome = ranking::RankWindow::Outcome::Close;
    try {
        // BusyPointer lives inside the try, so it is destroyed while the exception unwinds and the
        // message box below shows the normal pointer.
        BusyPointer busy;
        if (m_logic.view().chklpPrn) {
            // The route receives the window and a callback that gets the printer; `outcome` is
            // captured by reference and set by the run inside that callback.
            m_print(this,
                [&](platform::Printer& printer) { outcome = m_logic.run(printer, keepGoing); });
        } else {
            // run always needs a printer; when printing is off, a TracePrinter takes the output.
            platform::TracePrinter none;
            outcome = m_logic.run(none, keepGoing);
        }
    } catch (const std::exception& e) {
        m_dialogs.tell(reg::failureText(e), ranking::RankWindow::caption);
    }
    setRunning(false);
    lblJokyo->clear();
    // For any other outcome the window stays open and keeps its entries for another run.
    if (outcome == ranking::RankWindow::Outcome::Close)
        accept();
}

void frmRank::reject()
{
    // Closing the window while a run goes on cancels the run; the window closes when it stops.
    if (m_running) {
        // Closing only raises the cancel flag. keepGoing returns false at its next call, the run
        // stops, and execute() then accepts when the outcome is Close. This covers the close box
        // and Escape, since both reach reject().
        m_cancel = true;
        return;
    }
    QDialog::reject();
}

} // namespace swimreg::gui
