// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "gui/frmInsatu.h"

#include "gui/BusyPointer.h"
#include "gui/Controls.h"
#include "gui/QtText.h"
#include "platform/Dialogs.h"
#include "register/MainWindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace swimreg::gui {

namespace {

// Title of the personal data print window, and the caption under which its print failures are
// told.
constexpr std::string_view kCaption = "個人データ";
// Title of the team data window, and the caption under which its write failures are told.
constexpr std::string_view kTeamDataCaption = "団体データ";

// Builds a named line edit holding a stored setting; a maxLength of zero or less leaves Qt's
// default limit, and a positive one cuts a longer loaded value down to the limit.
QLineEdit* box(const char* name, const std::string& value, int maxLength = 0)
{
    auto* edit = named(new QLineEdit(toQ(value)), QString::fromLatin1(name));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

// Enter in a box does not press a button: a printout starts only when its button is pressed.
QPushButton* button(const char* name, const char* caption)
{
    auto* b = named(new QPushButton(QString::fromUtf8(caption)), QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// Fills the range controls both print windows share and lays them out in rows 0 to 3: the register
// labels, the reference date, then the team range and the registration range, each as start, " ～"
// in column 2, end in column 3. Each caller places its own controls from row 4 down.
void addRanges(QGridLayout* grid, PrintRangeControls& c, const store::WorkingValues& wv,
    const printing::PrintSettings& s)
{
    // Both are plain labels: the prefecture code and the sex label that printing derives from the
    // working values, shown but not editable.
    c.lblKen = named(new QLabel(toQ(wv.prefCode)), QStringLiteral("lblKen"));
    c.lblSei = named(new QLabel(toQ(printing::sexLabel(wv))), QStringLiteral("lblSei"));
    c.txtKijun = box("txtKijun", s.txtKijun);
    c.txtDanS = box("txtDanS", s.txtDanS);
    c.txtDanE = box("txtDanE", s.txtDanE);
    c.txtNitiS = box("txtNitiS", s.txtNitiS);
    c.txtNitiE = box("txtNitiE", s.txtNitiE);
    grid->addWidget(c.lblKen, 0, 0);
    grid->addWidget(c.lblSei, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("基準日")), 1, 0);
    grid->addWidget(c.txtKijun, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("団体")), 2, 0);
    grid->addWidget(c.txtDanS, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral(" ～")), 2, 2);
    grid->addWidget(c.txtDanE, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("登録日")), 3, 0);
    grid->addWidget(c.txtNitiS, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral(" ～")), 3, 2);
    grid->addWidget(c.txtNitiE, 3, 3);
}

} // namespace

// Fills every box from the settings loaded for the working values and today, then adds the ID
// range in row 4, the print order in row 5, the name boxes in rows 6 and 7 and the button row in
// row 8.
frmInsatu::frmInsatu(store::WorkingValues& wv, const platform::Date& today,
    platform::Dialogs& dialogs, PrintRoute route, QWidget* parent)
    : QDialog(parent)
    , m_wv(wv)
    , m_dialogs(dialogs)
    , m_route(std::move(route))
{
    setObjectName(QStringLiteral("frmInsatu"));
    setWindowTitle(toQ(kCaption));
    setModal(true);
    // settings() reads only the boxes, so the date text the settings were loaded with is kept here
    // and stamped on every printout run from this window.
    const printing::PrintSettings s = printing::loadPrintSettings(wv, today);
    m_today = s.today;

    auto* grid = new QGridLayout(this);
    // The window is passed as its PrintRangeControls base, so addRanges stores the controls
    // straight into this window's fields.
    addRanges(grid, *this, wv, s);
    txtIdS = box("txtIdS", s.txtIdS);
    txtIdE = box("txtIdE", s.txtIdE);
    grid->addWidget(new QLabel(QStringLiteral("ＩＤ発行日")), 4, 0);
    grid->addWidget(txtIdS, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral(" ～")), 4, 2);
    grid->addWidget(txtIdE, 4, 3);

    // The print order is fixed: every printout walks its own index.
    frmJun = named(new QGroupBox(QStringLiteral("打出順")), QStringLiteral("frmJun"));
    auto* order = new QHBoxLayout(frmJun);
    const char* orders[] = {"番号", "旧番号", "ﾌﾘｶﾅ", "生年月日"};
    // Only index 1 (旧番号) is enabled, and it is checked below, so the operator sees the order but
    // cannot change it.
    for (std::size_t i = 0; i < optJun.size(); ++i) {
        optJun[i] = named(new QRadioButton(QString::fromUtf8(orders[i])), indexed("optJun", i));
        optJun[i]->setEnabled(i == 1);
        order->addWidget(optJun[i]);
    }
    optJun[1]->setChecked(true);
    grid->addWidget(frmJun, 5, 0, 1, 4);

    // The limits are 34 characters for the affiliation, 12 for the short name and 16 for the
    // representative.
    txtShozoku = box("txtShozoku", s.txtShozoku, 34);
    txtRyakuna = box("txtRyakuna", s.txtRyakuna, 12);
    txtDaihyo = box("txtDaihyo", s.txtDaihyo, 16);
    grid->addWidget(txtShozoku, 6, 0, 1, 4);
    grid->addWidget(txtRyakuna, 7, 0, 1, 2);
    grid->addWidget(txtDaihyo, 7, 2, 1, 2);

    auto* buttons = new QHBoxLayout;
    // Each entry pairs the address of a button field with its object name and caption; the loop
    // stores each new button through that address, and the table order is the left-to-right order
    // of the row.
    const std::pair<QPushButton**, std::pair<const char*, const char*>> made[] = {
        {&cmdZikko, {"cmdZikko", "一覧"}},
        {&cmdShuke, {"cmdShuke", "集計"}},
        {&cmdKozinS, {"cmdKozinS", "個人主"}},
        {&cmdKozinF, {"cmdKozinF", "個人副"}},
        {&cmdDantai, {"cmdDantai", "団体"}},
        {&cmdKagami, {"cmdKagami", "鑑"}},
        {&cmdMoshi, {"cmdMoshi", "申込書"}},
    };
    for (const auto& [slot, names] : made) {
        *slot = button(names.first, names.second);
        buttons->addWidget(*slot);
    }
    grid->addLayout(buttons, 8, 0, 1, 4);

    using printing::Printout;
    // Built after the buttons exist: it copies the button pointers, which would still be null
    // above.
    const std::pair<QPushButton*, Printout> printouts[] = {
        {cmdZikko, Printout::List},
        {cmdShuke, Printout::Tally},
        {cmdKozinS, Printout::KozinMain},
        {cmdKozinF, Printout::KozinSub},
        {cmdDantai, Printout::TeamForm},
        {cmdKagami, Printout::Cover},
        {cmdMoshi, Printout::Entry},
    };
    // printout = printout copies the structured binding into the lambda, since a structured
    // binding cannot be captured by name before C++20.
    for (const auto& [b, printout] : printouts)
        connect(b, &QPushButton::clicked, this, [this, printout = printout] { run(printout); });
}

// Copies every box's text into fresh settings; today and now stay at their defaults here, and
// run() fills them.
printing::PrintSettings frmInsatu::settings() const
{
    printing::PrintSettings s;
    s.txtKijun = fromQ(txtKijun->text());
    s.txtDanS = fromQ(txtDanS->text());
    s.txtDanE = fromQ(txtDanE->text());
    s.txtNitiS = fromQ(txtNitiS->text());
    s.txtNitiE = fromQ(txtNitiE->text());
    s.txtIdS = fromQ(txtIdS->text());
    s.txtIdE = fromQ(txtIdE->text());
    s.txtShozoku = fromQ(txtShozoku->text());
    s.txtRyakuna = fromQ(txtRyakuna->text());
    s.txtDaihyo = fromQ(txtDaihyo->text());
    return s;
}

// Reads the boxes, stamps the open-time date and the current time, then hands the route this
// window and a callback that prints the chosen printout onto whatever printer the route supplies.
// On an exception the failure is told and the window stays open.
void frmInsatu::run(printing::Printout printout)
{
    printing::PrintSettings s = settings();
    s.today = m_today;
    s.now = printing::currentTimeText();
    try {
        // Its scope ends with the try block, so it is gone before any failure is told.
        BusyPointer busy;
        m_route(
            this, [&](platform::Printer& printer) { printing::print(m_wv, printout, s, printer); });
    } catch (const std::exception& e) {
        m_dialogs.tell(reg::failureText(e), kCaption);
        return;
    }
    // Reached only after a print without an exception; whether the window closes depends on the
    // printout alone.
    if (printing::closesWindow(printout))
        accept();
}

// Same range rows as the print window, then the file name box across row 4 and the single button
// in row 5, column 3.
frmInsatu2::frmInsatu2(store::WorkingValues& wv, const platform::Date& today,
    platform::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent)
    , m_wv(wv)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmInsatu2"));
    setWindowTitle(toQ(kTeamDataCaption));
    setModal(true);
    const printing::PrintSettings s = printing::loadPrintSettings(wv, today);
    auto* grid = new QGridLayout(this);
    addRanges(grid, *this, wv, s);
    // The file name box starts from the name printing derives from the working values.
    txtDrFolder = box("txtDrFolder", printing::teamDataFileName(wv));
    grid->addWidget(txtDrFolder, 4, 0, 1, 4);
    cmdZikko = button("cmdZikko", "一覧");
    grid->addWidget(cmdZikko, 5, 3);
    connect(cmdZikko, &QPushButton::clicked, this, [this] { write(); });
}

// Builds settings from the team range and the start of the registration range only, and writes the
// team data to the file named in the box.
void frmInsatu2::write()
{
    printing::PrintSettings s;
    s.txtDanS = fromQ(txtDanS->text());
    s.txtDanE = fromQ(txtDanE->text());
    s.txtNitiS = fromQ(txtNitiS->text());
    try {
        BusyPointer busy;
        printing::WriteTeamData(m_wv, s, fromQ(txtDrFolder->text()));
    } catch (const std::exception& e) {
        // The window stays open, so that another file can be named.
        m_dialogs.tell(reg::failureText(e), kTeamDataCaption);
        return;
    }
    // Reached only when the write threw nothing.
    accept();
}

} // namespace swimreg::gui
